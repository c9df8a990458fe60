#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace tw {

class Atlas;
class Label;
class ShopGachaAnimTweenController;
class Sprite;

/// The draw's clip, played by time: the sliding doors come near, stop for the swipe, slide open on the armour that
/// shines in the colour of the batch's best rarity, which bursts into the card. The time runs on past the clip's end
/// as a clamped clip's does, so that the caller can tell how long ago it ended.
///
///     0.00 to 2.07  the doors come near          (the full play stops at PAUSE_SEC for the swipe)
///     2.07 to 3.40  the doors slide open
///     3.40 to 6.60  the armour rises and glows
///     6.60 to 7.73  the flash
///     7.73 to 9.40  the card is revealed         (every later card and the short play start at 7.73)
class ShopGachaAnim : public Component {
    COMPONENT(ShopGachaAnim, Component);

public:
    enum class eKind { eFree = 0, eRare = 1 };

    static constexpr float PAUSE_SEC = 62.0f / 30;
    static constexpr float DOOR_OPEN_END_SEC = 102.0f / 30;
    static constexpr float FLASH_START_SEC = 198.0f / 30;
    static constexpr float REVEAL_SEC = 232.0f / 30;
    static constexpr float LENGTH_SEC = 282.0f / 30;
    /// The rarity's words start this long before the clip's end, and the clip ends this long after its end at the
    /// earliest, once the words are done.
    static constexpr float TEXT_BEFORE_END_SEC = 0.7f;
    static constexpr float END_AFTER_SEC = 3.0f;

    /// Stands still at `time` with nothing revealed.
    void Initialize(float time);
    void Play(float time);
    /// From the reveal, without the doors.
    void PlayShort(float time);
    void Pause(bool pause) { m_bPaused = pause; }
    /// Jumps to the end.
    void End();
    /// False once the rarity's words are done and the time is END_AFTER_SEC past the clip's end.
    bool IsPlaying() const;
    float GetTime() const { return m_Time; }
    void SetKind(eKind kind);
    eKind GetKind() const { return m_Kind; }
    /// The card's rarity, which picks the reveal's colour and sound.
    void SetRarity(int rarity) { m_Rarity = rarity; }
    /// The batch's best rarity, which picks the armour.
    void SetArmorRarity(int rarity);
    void SetChara(std::shared_ptr<Atlas> atlas, const std::string& sprite, const std::string& name, int rarity);
    /// The get sound of a later card, which starts at the reveal.
    void PlayShortSE();

    /// The armour of a rarity: 0 for up to R, then HR, SR, SSR and UR.
    static int ArmorIndex(int rarity);
    /// Which of the two ornaments of the reveal a rarity shows: the turning rays (A) and the ring of light (B).
    struct Ornaments {
        bool a = false;
        bool b = false;
        bool operator==(const Ornaments&) const = default;
    };
    static Ornaments OrnamentsOf(int rarity);

protected:
    void Update() override;

private:
    void Pose();
    void PrepareTexts();
    void Cue(float from, float to);

    Ref<SceneObject> m_Doors;
    Ref<SceneObject> m_DoorLeft;
    Ref<SceneObject> m_DoorRight;
    std::vector<Ref<Sprite>> m_DoorSprites;
    Ref<Sprite> m_Armor;
    Ref<Sprite> m_Glow;
    Ref<Sprite> m_Flash;
    Ref<SceneObject> m_Card;
    Ref<Sprite> m_CardChara;
    Ref<Sprite> m_CardFrame;
    Ref<Sprite> m_RendererItemA;
    Ref<Sprite> m_RendererItemB;
    Ref<Label> m_CardName;
    Ref<Label> m_CardRarity;
    std::vector<Ref<SceneObject>> m_Messages;
    Ref<ShopGachaAnimTweenController> m_Tween;
    bool m_bStartTextTween = false;

    float m_Time = 0;
    bool m_bPlaying = false;
    bool m_bPaused = false;
    bool m_bShort = false;
    eKind m_Kind = eKind::eRare;
    int m_Rarity = 0;
    int m_ArmorRarity = 0;
};

}  // namespace tw
