// The rice and coin merchant: the screen with the day's rates, the window that sets how much to give, and the
// confirmation that makes the trade.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/screens/FeatureScreens.h"
#include "game/net/RequestId.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class CastleEstateDispController;
class Label;
struct RDHMerchantExchange;
struct RDHMerchantGetlist;

namespace merchant {

/// Which way a trade goes: rice given for coins, or coins given for rice.
enum class TradeType { Kome, Zeni };

/// What the rate per 100 of the given currency yields for `given`, in single precision as the merchant has always
/// reckoned: the rate is divided by 100 first, and the product is cut toward zero.
int64_t Yield(int64_t given, float ratePer100);
/// The given amount after a step of `step` (negative to take off), held between 0 and the holding.
int64_t Stepped(int64_t given, int64_t step, int64_t holding);
/// The confirmation's text; `done` ends it with the trade made.
std::string TradeText(TradeType type, int64_t given, int64_t received, bool done);
/// What the player holds of the currency that a trade gives.
int64_t Holding(TradeType type);

}  // namespace merchant

/// The amount window: six step buttons up and down, the amount to give in red once it is the whole holding, and the
/// amount to receive counting up to its new value. It answers eTrade only with something to give and to receive.
class KomeZeniTradeWindow : public CommonWindowController {
    COMPONENT(KomeZeniTradeWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eTrade, eClose };
    /// The count-up reaches the new amount in this many steps of a frame.
    static constexpr float COUNT_UP_STEP = 0.1f;
    static constexpr Vector3 UPPER_PICTURE{-175, 190, 0};
    static constexpr Vector3 LOWER_PICTURE{-175, 90, 0};

    /// Fills the window for one direction at a rate per 100; the screen then opens it.
    void Setup(merchant::TradeType type, float rate);
    /// Read once.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    int64_t GetInputValue() const { return m_InputValue; }
    int64_t GetOutputValue() const { return m_OutputValue; }

    void OnClickAddButton(Ref<SceneObject> button);
    void OnClickSubButton(Ref<SceneObject> button);

protected:
    void UpdateMain() override;
    void JustOpen() override;

private:
    void OnButtonClose();
    void OnButtonTrade();
    void Step(const Ref<SceneObject>& button, int sign);
    void updateLabelText();

    Ref<Label> m_LabelOutputValue;
    Ref<Label> m_LabelOutputText;
    Ref<Label> m_LabelInputValue;
    Ref<Label> m_LabelInputText;
    Ref<SceneObject> m_ButtonTrade;
    Ref<CastleEstateDispController> m_CastleEstateDispController;
    Ref<SceneObject> m_Money;
    Ref<SceneObject> m_Meal;
    merchant::TradeType m_TradeType = merchant::TradeType::Kome;
    float m_fTradeRate = 0;
    eAnswer m_Answer = eAnswer::eNone;
    int64_t m_InputValue = 0;
    int64_t m_OutputValue = 0;
    int64_t m_OldOutputValue = 0;
    int64_t m_DispOutputValue = 0;
    float m_TimeCount = 0;
};

/// The confirmation of a trade. Yes sends it; the holdings change, and the save is written, only when the merchant
/// takes it, and the text says which way it went.
class KomeZeniTradeConfirmWindow : public CommonWindowController {
    COMPONENT(KomeZeniTradeConfirmWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eClose };

    void Setup(merchant::TradeType type, int64_t input, int64_t output);
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    const std::string& GetText() const;

protected:
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }

private:
    void OnButtonYes();
    void OnButtonNo();
    void OnButtonConfirm();
    void CallbackExchange(RDHMerchantExchange& reply);

    Ref<Label> m_LabelText;
    Ref<SceneObject> m_ButtonConfirm;
    Ref<SceneObject> m_ButtonYes;
    Ref<SceneObject> m_ButtonNo;
    merchant::TradeType m_TradeType = merchant::TradeType::Kome;
    int64_t m_InputValue = 0;
    int64_t m_OutputValue = 0;
    bool m_bSending = false;
    RequestId m_RequestId;
    eAnswer m_Answer = eAnswer::eNone;
};

/// The merchant's screen, which the castle runs as a sub-scene from the shop page of the hub list.
class KomeZeniTradeManager : public SubSceneScreen {
    COMPONENT(KomeZeniTradeManager, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddKomeZeniTrade";

    enum class eState { eMain, eOpenTradeWindow, eCommonError, eConfirm, eWaitList };
    enum class eAnswer { eNone, eReturn, eClose };

    static inline Ref<KomeZeniTradeManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override;
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }
    void DestructForReturnTitle() override;
    eAnswer GetAnswer() const { return m_Answer; }
    eState GetState() const { return m_State; }

    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickKomeTradeButton();
    void OnClickZeniTradeButton();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CallbackGetList(RDHMerchantGetlist& reply);
    void OpenTradeWindow(merchant::TradeType type, float rate);
    void UpdateTradeWindow();
    void UpdateConfirm();

    eState m_State = eState::eMain;
    eAnswer m_Answer = eAnswer::eNone;
    Ref<Label> m_LabelKomeTradeRate;
    Ref<Label> m_LabelZeniTradeRate;
    Ref<Label> m_Terop;
    Ref<KomeZeniTradeWindow> m_KomeZeniTradeWindow;
    Ref<KomeZeniTradeConfirmWindow> m_KomeZeniTradeConfirmWindow;
    Ref<CastleEstateDispController> m_CastleEstateDispController;
    Ref<SceneObject> m_TouchBlocker;
    merchant::TradeType m_TradeType = merchant::TradeType::Kome;
    float m_fKomeTradeRate = 0;
    float m_fZeniTradeRate = 0;
    ScreenModal m_Modal;
    bool m_bShownAtLoad = false;
};

ENUM_NAMES(KomeZeniTradeManager::eState, eMain, eOpenTradeWindow, eCommonError, eConfirm, eWaitList);

}  // namespace tw
