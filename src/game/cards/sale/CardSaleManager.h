#pragma once

#include <memory>
#include <vector>

#include "game/cards/CardListOrder.h"
#include "game/cards/CardPickScreen.h"
#include "game/cards/CommanderPopup.h"
#include "game/cards/CommanderRoomPurchase.h"
#include "game/cards/UnitEditListSort.h"
#include "game/cards/detail/CastleDragIconController.h"
#include "game/cards/enpower/CardAutoChoice.h"
#include "game/cards/enpower/CardEnpowerRules.h"
#include "game/cards/sale/CardSaleRules.h"
#include "game/core/screens/ExchangeRun.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/master/GameMessage.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Button;
class CardGenerateAnimManager;
class CardEnpowerAutoStateSelectWindow;
class CommonGageController;
class ConditionWindowController;
class Label;
class ListArrowController;
class Sprite;
class UnitEditIconListButtonController;
class UnitEditListController;
struct RDHCommanderGenerate;
struct RDHCommanderSell;
struct GenerateInfoReply;
class RDHBase;

/// The commander sale and generation screen. On the sale tab the lord sells up to ten chosen cards for rice and
/// battle points, after the cautions that apply (a cap that the rice or the points would pass, a rare card); on the
/// generation tab he feeds them to the golden rice-bale commander, whose progress the server keeps, until the grey card
/// comes to life and joins the collection. Favourites, deck cards and town lords cannot be chosen. The castle runs it
/// as a sub-scene.
///
/// Its parts are spread over CardSaleManager.cpp (set-up, tabs, slots, the list's touches, the windows) and
/// _Requests.cpp (the sale, the generation and their replies).
class CardSaleManager : public CardPickScreen {
    COMPONENT(CardSaleManager, CardPickScreen);

public:
    static constexpr const char* SCENE_NAME = "AddCardSale";

    enum class eTab { Sale, Generate };
    enum class eState {
        eSetup,
        eMain,
        eAutoSelect,
        eSortSelect,
        eWaitCaution,
        eWaitCommanderSale,
        eWaitWarningRare,
        eWaitGenerateConfirm,
        eWaitGenerate,
        eWaitSetAutoFavorites,
        eWaitGenerateAnim,
        eWaitGetGenerateInfo,
        /// A failed request asks whether to send it again or give up.
        eRetryQuestion,
        eErrorToTitle,
        eWaitLoadAnim,
        eWaitPointExchange,
        /// Buying room for more commanders; it ends in eMain.
        ePurchase,
        /// The small card of a long-touched commander, or the large panel opened from it.
        eDetail,
        /// The large panel of a chosen card, over the hidden screen.
        eCommanderDetail,
    };
    /// What a retry sends again.
    enum class eRequest { eSale, eGenerate, eFavorites, eGenerateInfo };

    static inline Ref<CardSaleManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    void Delete() override;
    bool IsReturnTitleEnable() const override;
    void DestructForReturnTitle() override;

    eScreen Screen() const override { return eScreen::eCardSale; }
    /// The generation never takes the card it makes.
    bool IsFilterCardList(const CardData& card) const override;

    eState state() const { return m_State; }
    eTab Tab() const { return m_TabState; }
    const EnpowerMaterialSlots& Slots() const { return m_Slots; }

    // ---- Buttons and touches ----

    void OnClickSaleTab();
    void OnClickGenerateTab();
    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickDecideButton();
    void OnClickGenerateButton();
    void OnClickResetButton();
    void OnClickAutoButton();
    void OnClickAutoSelectButton();
    void OnClickSortButton();
    void OnClickBattlePointButton();
    void OnClickLimitIncleaseButton();
    void OnLongTouchListButton(Ref<SceneObject> cell);
    void OnClickSkipButton();
    void OnPressListButton(Ref<SceneObject> cell);
    void OnDragListButton(Ref<SceneObject> cell);
    void OnReleaseListButton(Ref<SceneObject> cell);
    void OnPressUnitIcon(Ref<SceneObject> icon);
    void OnDragUnitIcon(Ref<SceneObject> icon);
    void OnLongTouchUnitIcon(Ref<SceneObject> icon);
    void OnReleaseUnitIcon(Ref<SceneObject> icon);

protected:
    void Awake() override;
    const char* SceneName() const override { return SCENE_NAME; }
    void ForgetInstance() override;

private:
    using StateHandler = void (CardSaleManager::*)();
    static StateHandler HandlerOf(eState state);

    // Set-up, tabs and slots (CardSaleManager.cpp).
    void UpdateTab(eTab tab);
    void RebuildList();
    void UpdateUnitsDisp();
    void SetEnableSelected(bool enable);
    /// The sale's totals in place of its explanation, with their tween or at once.
    void ShowTotals(bool shown, bool animated);
    void UpdateEstateDisp();
    void ResetSlots();
    bool IsMain() const { return m_State == eState::eMain && !m_Modal.IsHeld(); }
    /// Puts the card into slot `index` (or the first free one) and redraws the slots and the list.
    void AddUnitData(const CardPtr& card, int index);
    /// Takes a card out of the slots, closing the gap, and redraws.
    void RemoveUnitData(const CardPtr& card);
    /// Ends the press and any drag, giving the pressed cell or slot its look back.
    void ForgetPress() override;

    // States.
    void UpdateSetup() {}
    void UpdateMainState();
    void UpdatePurchase();
    void UpdateDetail();
    void UpdateCommanderDetail();
    void UpdateAutoSelect();
    void UpdateSortSelect();
    void UpdateWaitCaution();
    void UpdateWaitWarningRare();
    void UpdateWaitGenerateConfirm();
    void UpdateWaitGenerateAnim();
    void UpdateRetryQuestion();
    void UpdateErrorToTitle();
    void UpdateWaitPointExchange();
    void UpdateNothing() {}

    // Requests (CardSaleManager_Requests.cpp).
    void OpenNextCaution();
    void OpenQuestion(const std::string& text, const std::string& title, eState next);
    void KickCommanderSale();
    void CallbackCommanderSale(const RDHCommanderSell& reply);
    void KickGenerate();
    void CallbackGenerate(const RDHCommanderGenerate& reply);
    void KickCommanderFavorites();
    void KickGetGenerateInfo();
    void CallbackGetGenerateInfo(const GenerateInfoReply& reply);
    void OpenRetry(eRequest request, const std::string& text, const std::string& title);
    void Resend();
    void LeaveToTitle(GameMessage::eID text);
    void StartGenerateAnim();

    eState m_State = eState::eMain;
    eTab m_TabState = eTab::Sale;
    bool m_SelectEnable = true;
    bool m_bTotalsShown = false;
    CardListOrder m_Order;
    CardAutoChoice m_AutoChoice;
    EnpowerMaterialSlots m_Slots{CardSaleRules::ICON_NUM};
    /// The cards of the request in flight, which its reply removes or prices.
    std::vector<CardPtr> m_SentCards;
    std::vector<CardSaleRules::eCaution> m_Cautions;
    eRequest m_RetryRequest = eRequest::eSale;
    /// The sale in flight is a resend after a reply that never came, so the first may have been carried out.
    bool m_bResent = false;
    bool m_bLastFailedInTransit = false;
    int m_NeedGenerateValue = 30000;
    int m_GenerateValue = 0;
    bool m_bGenerateCompleted = false;
    CardPtr m_GeneratedCard;
    std::vector<CardPtr> m_SortieCardDataArray;
    std::vector<CardPtr> m_LordCardDataArray;
    /// What the finger pressed: a list cell or a slot, with its card (none for a greyed cell or an empty slot).
    enum class ePress { eNone, eList, eSlot };
    ePress m_Press = ePress::eNone;
    CardPtr m_PressedCard;
    int m_PressedSlot = -1;
    bool m_bClickEnabled = false;
    CommanderRoomPurchase m_RoomPurchase;
    CommanderPopup m_Popup;
    Ref<UnitEditDetailWindowController> m_DetailWindow;
    std::unique_ptr<ExchangeRun> m_PointExchangeFlow;

    // The scene.
    Ref<SceneObject> m_EditObject;
    Ref<Label> m_LabelRice;
    Ref<Label> m_LabelPoint;
    std::vector<Ref<UnitEditIconListButtonController>> m_UnitDispArray;
    std::vector<Ref<Sprite>> m_SelectedIconBGArray;
    /// The ten slots, which stand in another place on each tab.
    Ref<SceneObject> m_SelectedCardObjects;
    Ref<SceneObject> m_NumberObject;
    Ref<Label> m_LabelMoney;
    Ref<Label> m_LabelBattlePoint;
    Ref<Label> m_LabelSaleNum;
    Ref<Label> m_LabelExplain;
    Ref<CardEnpowerAutoStateSelectWindow> m_AutoSelect;
    std::vector<Ref<Sprite>> m_SpriteAutoStateArray;
    Ref<Button> m_ButtonSale;
    Ref<Button> m_ButtonGenerate;
    Ref<UnitEditListController> m_IconList;
    Ref<ConditionWindowController> m_SortSelect;
    Ref<Label> m_LabelSortType;
    Ref<ListArrowController> m_ArrowController;
    std::vector<Ref<SceneObject>> m_TabObjs;
    std::vector<Ref<Label>> m_TabLabels;
    std::vector<Ref<Sprite>> m_TabSprites;
    Ref<UnitEditIconListButtonController> m_GenerateCard;
    Ref<CommonGageController> m_GenerateGage;
    Ref<Label> m_LabelGenerateExplainMessage;
    Ref<Label> m_LabelNeedGenerateValue;
    Ref<CardGenerateAnimManager> m_Anim;
    Ref<SceneObject> m_SkipObject;
};

}  // namespace tw
