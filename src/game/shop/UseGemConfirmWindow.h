#pragma once

#include <optional>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class ScreenModal;
class Sprite;

/// The one window through which the game asks the player to confirm spending gems on one thing: more slots, another
/// town or deck, a change of side, a shorter or revived expedition, a continued battle or more challenges. It shows
/// the price, red when the player holds fewer gems, and reports the button pressed; the screen that opened it checks
/// the gems, buys, or starts the gem shortage flow. It never closes itself.
class UseGemConfirmWindow : public CommonWindowController {
    COMPONENT(UseGemConfirmWindow, CommonWindowController);

public:
    enum class eDispState {
        eFriendLimitInclease,
        eCardLimitInclease,
        eCastleLimitInclease,
        eBuildingStoreLimitInclease,
        eBuildingStoreLimitIncleaseForTown,
        eChangeCorps,
        eSearchShortening,
        eSearchRevive,
        eBuildingStoreLimitIncleaseMulti,
        eDeckLimitInclease,
        eBattleContinue,
        eChallengeLimitIncrease,
    };
    enum class eAnswerState { eNone, eYes, eClose, eReward };

    static inline Ref<UseGemConfirmWindow> Instance;

    /// Lays the window out and fills subtitle, text and price for a purchase; call it before opening. A state outside
    /// the list changes nothing.
    void SetupData(eDispState state);
    /// Not cleared by reading; it returns to eNone when the window opens and when it starts closing.
    eAnswerState GetAnswerState() const { return m_AnswerState; }
    /// The answer of a purchase: yes or close. The reward answer, which only the reward windows read, counts as none.
    eAnswerState GetPurchaseAnswer() const {
        return m_AnswerState == eAnswerState::eReward ? eAnswerState::eNone : m_AnswerState;
    }
    /// The purchase answer read through `modal`, which opened this window: nothing until the window has answered and
    /// closed, then whether the player said yes. A yes keeps the dimmer and the blocker up for what follows (the
    /// purchase, a shortage message or the gem shop); any other answer lifts them.
    static std::optional<bool> PurchaseAgreed(ScreenModal& modal);
    int GetUseRyoNum() const { return m_UseRyoNum; }
    /// The price of a purchase, as SetupData shows it; callers compare the player's gems with it.
    static int PriceOf(eDispState state);
    void OnClickButton(Ref<SceneObject> button);

    // Where the window's parts stand. Most purchases take the default layout; a revived expedition takes the taller
    // search layout with its three buttons, a continued battle the larger continue layout.
    static constexpr Vector3 DEFAULT_WINDOW_POS{0, 0, 0};
    static constexpr Vector3 DEFAULT_WINDOW_SCALE{520, 340, 1};
    static constexpr Vector3 DEFAULT_HEADER_POS{0, 138, 0};
    static constexpr Vector3 DEFAULT_HEADER_SIZE{530, 64, 0};
    static constexpr Vector3 DEFAULT_TITLE_POS{-120, 0, 0};
    static constexpr Vector3 DEFAULT_CLOSE_POS{235, 0, 0};
    // The sub-title stands on the header plate, level with the title: cream words read only on its dark ground.
    static constexpr Vector3 DEFAULT_SUBTITLE_POS{105, 138, 0};
    static constexpr Vector3 DEFAULT_BUTTON_POS{0, -80, 0};
    static constexpr Vector3 SEARCH_WINDOW_POS{0, -30, 0};
    static constexpr Vector3 SEARCH_WINDOW_SCALE{520, 400, 1};
    static constexpr Vector3 CONTINUE_WINDOW_POS{0, 0, 0};
    static constexpr Vector3 CONTINUE_WINDOW_SCALE{620, 420, 1};
    static constexpr Vector3 CONTINUE_HEADER_POS{0, 178, 0};
    static constexpr Vector3 CONTINUE_HEADER_SIZE{630, 64, 0};
    static constexpr Vector3 CONTINUE_TITLE_POS{-194, 0, 0};
    static constexpr Vector3 CONTINUE_CLOSE_POS{282, 0, 0};
    static constexpr Vector3 CONTINUE_SUBTITLE_POS{27, 178, 0};
    static constexpr Vector3 CONTINUE_BUTTON_POS{0, -145, 0};

protected:
    void Awake() override;
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    struct Layout;
    static const Layout& LayoutOf(eDispState state);
    void ApplyLayout(const Layout& layout, bool search);
    void FillTexts(eDispState state);
    void ShowPrice();

    Ref<Label> m_LabelSubTitle;
    Ref<Label> m_LabelText;
    Ref<Label> m_TextCost;
    Ref<Label> m_TextCostYes;
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_Header;
    Ref<Sprite> m_SpriteHeader;
    Ref<Sprite> m_SpriteTitle;
    Ref<SceneObject> m_ButtonOk;
    Ref<SceneObject> m_ButtonYes;
    Ref<SceneObject> m_ButtonNo;
    Ref<Sprite> m_SpriteWindow;
    Ref<SceneObject> m_ButtonClose;
    Ref<SceneObject> m_ButtonReward;
    Ref<Label> m_TextReward;
    int m_UseRyoNum = 0;
    eAnswerState m_AnswerState = eAnswerState::eNone;
};

ENUM_NAMES(UseGemConfirmWindow::eDispState, eFriendLimitInclease, eCardLimitInclease, eCastleLimitInclease,
           eBuildingStoreLimitInclease, eBuildingStoreLimitIncleaseForTown, eChangeCorps, eSearchShortening,
           eSearchRevive, eBuildingStoreLimitIncleaseMulti, eDeckLimitInclease, eBattleContinue,
           eChallengeLimitIncrease);
ENUM_NAMES(UseGemConfirmWindow::eAnswerState, eNone, eYes, eClose, eReward);

}  // namespace tw
