// The drum that shows which side moves first, and the scroll banner that names it. The side is decided before; the
// roulette only presents it. A touch cuts the spin short, and the banner's wait once it has shown a moment.
#pragma once

#include <array>

#include "game/effects/runtime/AnimEffectBase.h"
#include "game/master/BattleTypes.h"

namespace tw {

class AudioSource;
class Label;
class MeshRenderer;
class Panel;
class Sprite;
class TweenAlpha;

class BattleFirstmoveRoulette : public AnimEffectBase {
    COMPONENT(BattleFirstmoveRoulette, AnimEffectBase);

public:
    enum class eState { Roulette = 0, Scrolling = 1, EndScroll = 2, Idle = 3 };
    static constexpr int EAST = 0;
    static constexpr int WEST = 1;
    static constexpr int MIX = 2;
    static constexpr int kShowGroup = 120;

    void SetParam(BattleUtil::eCorps fm_corps);
    void Deactivate() override;
    /// Bound to the touch area over the roulette: asks to cut it short.
    void OnClickSkip();

    eState state() const { return m_State; }
    float count() const { return m_Cnt; }
    /// The drum that shows the side: the West drum for West, the East drum otherwise.
    int ResultDrum() const { return m_fmCorps == BattleUtil::eCorps::West ? WEST : EAST; }
    const Ref<MeshRenderer>& drum(int index) const { return m_DrumMesh[static_cast<size_t>(index)]; }
    bool rolling() const;
    const Ref<AudioSource>& rollingSource() const { return m_rollingSe; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateRoulette();
    void Finish();
    void UpdateScrolling();
    void UpdateEndScroll();
    /// Whether the player touched since the flag was last taken.
    bool SkipTouched() const;
    void ClearSkipTouch();
    void ShowDrum(int index, bool shown);
    void SetDrumOffset(int index, float y);
    void SetDrumAlpha(int index, float alpha);
    float PanelAlpha() const;
    void StopTweens();
    void StopRollingSound();
    /// Fires once, the first time the count has reached `at`.
    bool Event(int index, float at);

    Ref<Sprite> m_BG;
    std::array<Ref<MeshRenderer>, 3> m_DrumMesh;
    Ref<Label> m_Explain;
    Ref<SceneObject> m_root;
    Ref<TweenAlpha> m_startTween;
    Ref<TweenAlpha> m_endTween;
    Ref<Panel> m_panel;
    Ref<AudioSource> m_rollingSe;
    BattleUtil::eCorps m_fmCorps = BattleUtil::eCorps::East;
    eState m_State = eState::Roulette;
    float m_Cnt = 0;
    std::array<bool, 5> m_eventFlag{};
    /// A touch on the roulette itself, for a battle screen that has none to give.
    bool m_touched = false;
};

}  // namespace tw
