// The question of a united siege whether to pay gems for one more try: to carry on after the player's own unit has
// fallen, or to buy the siege more time. It asks on the shared scroll banner with the player's gems, the price, yes
// and no and a held explanation, and answers no by itself when its countdown runs out.
#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"
#include "game/battle/hud/ContinueCountdown.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;
class UITweener;

class BattleConfirmContinueWindow : public CommonWindowController {
    COMPONENT(BattleConfirmContinueWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eYes, eNo };

    /// Where and how large the banner's four lines stand while the window asks: front, forward, middle and end. The
    /// title and the question share the banner's left edge, the title over the question.
    static constexpr std::array<Vector3, 4> ScrollDirectionTextPos{Vector3{0, 0, 0}, Vector3{-170, 22, -1},
                                                                   Vector3{-170, -18, -1}, Vector3{0, 0, 0}};
    static constexpr std::array<Vector3, 4> ScrollDirectionTextSize{Vector3{0, 0, 0}, Vector3{27, 27, 1},
                                                                    Vector3{17, 17, 1}, Vector3{0, 0, 0}};

    Ref<SceneObject> m_TouchBlocker;
    std::vector<Ref<Label>> m_LabelHogyoku;  ///< The player's gems and the price.
    Ref<Label> m_LabelCnt;

    /// Fills the texts and the price and sets the clock; call before opening.
    void Setup(bool timeExtension, int contiTime);
    /// The answer while the window is open; none otherwise. It is cleared in every case.
    eAnswer GetAnswer();
    void OnButtonYes();
    void OnButtonNo();
    void OnPressExpl(Ref<SceneObject> pressed);
    void OnReleaseExpl();
    /// The application's resume while the window is open: the explanation balloon closes.
    void OnApplicationPauseProc(bool pause);

protected:
    void UpdateMain() override;
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    void Answer(eAnswer answer);

    eAnswer m_Answer = eAnswer::eNone;
    std::vector<Vector3> m_textPosPast, m_textSizePast;
    ContinueCountdown m_countdown;
    bool m_CloseBallooninUpdate = false;
    bool m_TimeExtend = false;
    int m_ContinueTime = 0;
};

/// A small animated button whose two titles take turns while it is shown.
class BattleContinueButton : public Component {
    COMPONENT(BattleContinueButton, Component);

public:
    static constexpr int TWEEN_GROUP = 120;
    static constexpr int FONT_TWEEN_GROUP = 151;

    std::vector<Ref<Sprite>> m_spriteFont;

    void Open(bool reset = true);
    void Close();
    bool disp() const { return m_disp; }
    void OnTweenEnd(Ref<UITweener> tween);
    void OnTweenEnd_Font00(Ref<UITweener> tween);
    void OnTweenEnd_Font01(Ref<UITweener> tween);

protected:
    void Start() override;

private:
    void FontTweenEnd(int index, bool forward);

    bool m_disp = false;
};

}  // namespace tw
