// The present box, a page of the castle hub's list window: the presents that the server holds for the lord, taken
// one at a time (with a warning when coin or rice would pass the level's cap) or all at once, applied to the lord's
// data, and shown in the receipt window. The page's list is the game's own present list, so a taken present leaves
// the town's badge at once.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/assets/AssetTicket.h"
#include "game/master/CardData.h"
#include "game/present/PresentApply.h"
#include "game/present/PresentTreasureBoxSwitcher.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class CastleEstateDispController;
class Label;
class PresentGetWindow;
class PresentTopCellController;
class PresentTopInfoWindow;
class PresentTreasureBoxSwitcher;

class PresentTopListController : public CastleMenuListController {
    COMPONENT(PresentTopListController, CastleMenuListController);

public:
    enum class eState {
        eMain = 1,
        eDetail = 2,
        eConfirmOverEstateLimit = 3,
        eWaitPresentBoxTake = 4,
        eWaitSetAutoFavorites = 6,
        eErrorSetAutoFavorites = 7,
        eResult = 8,
        eRegetPresentList = 9,
        eWaitGetPresentList = 10,
        /// A present's detail and a take of all first load the pictures that the receipt may show.
        eLoadTokusanResourceRequest = 11,
        eLoadTokusanResourceWait = 12,
        eLoadBGAndEffectResourceRequest = 13,
        eLoadBGAndEffectResourceWait = 14,
        eAllGetRequestWait = 16,
        ePresentGetWindowCloseWait = 17,
        ePresentGetErrorWindowCloseWait = 19,
        eGoldTutorial = 20,
        eGoldTutorialWaitLoad = 21,
        /// The treasure tab opens the taken boxes before their receipt.
        eOpening = 22,
        /// A taken commander is revealed before the receipt.
        eWaitCardGetDirection = 23,
    };
    /// The hub's answers: the battle-point exchange, the other tab of the box, and closing the box after the tip on
    /// gold.
    enum class eAnswerState { eUnknown = -1, ePointExchange = 0, eShowTreasure = 1, eShowPresents = 2, eCloseList = 3 };

    static constexpr int CELLNUM = 10;
    static constexpr int CELLHEIGHT = 96;
    static constexpr int CELLMAXPERLINE = 1;
    static constexpr int CELLCHANGEOFFSET = 210;
    /// The list's clipping area in the scene, which the scrolling and its bar measure by.
    static constexpr Vector4 CLIPRANGE{0, 0, 816, 382};
    static constexpr Vector2 FIRST_CELL{0, -52};
    /// The arrows show from this many presents on.
    static constexpr int ARROW_MIN_SHOWN = 6;
    /// The page size of a reload; a box that was this full is read again after a take.
    static constexpr int LIST_NUM_MAX = 50;

    int GetAnswer() override { return static_cast<int>(std::exchange(m_AnswerState, eAnswerState::eUnknown)); }
    bool IsReturnTitleEnable() override { return m_State == eState::eMain; }
    void OnChangeTab(eTabState tab) override;
    /// The other tab opens only from the main state (see AskForTab); a tab tapped under a detail or a take would
    /// otherwise be lit over the list that stays, as if that list were the other one.
    bool TakesTabChange() override { return m_State == eState::eMain; }
    void OnJustOpenWindow() override { recievedItems.clear(); }
    /// False while the tip on gold is up, and when gold came out of either box since it opened: then the tip opens.
    bool IsClosable() override;
    eState GetPageState() const { return m_State; }

    using CastleMenuListController::UpdateCell;
    void UpdateCell(int cellIndex, int dataIndex) override;
    /// A cell was touched: the present's detail, in the main state only.
    void OnClickButton(Ref<SceneObject> cell);
    /// The take-all and gold buttons, which the tab switch hands on to the page on show.
    void OnButtonAllGet();
    void OnButtonGold();
    /// Asks the hub for the treasure tab or the present tab, in the main state only.
    void AskForList(bool treasure) { AskForTab(treasure ? eAnswerState::eShowTreasure : eAnswerState::eShowPresents); }
    /// To where gold is spent, from the gold button and from the tip.
    void OnClickGoToGold();

protected:
    void Awake() override;
    void AfterSetup(CastleList::eState state) override;
    void AfterUpdateMain() override;
    void AfterDelete() override;

    // What the treasure tab does differently.
    /// The game's own list that the page shows and edits.
    virtual PresentList& List();
    virtual CastleList::eState ServedState() const { return CastleList::eState::ePresentTop; }
    virtual bool IsTreasure() const { return false; }
    virtual int CellCount() const { return static_cast<int>(m_ButtonArray.size()); }
    /// The data index of a touched cell, or -1.
    virtual int DataIndexOf(const Ref<SceneObject>& cell) const;
    virtual void LayOutCells();
    /// Asks the hub for the other tab, in the main state only.
    void AskForTab(eAnswerState tab);
    /// The tab that the page is.
    PresentTreasureBoxSwitcher::ListType TabType() const;
    /// Once the grant is applied: opens the receipt window and waits for it in `next`. The treasure tab first plays
    /// the opening of the taken boxes.
    virtual void ShowReceipt(eState next) { OpenReceiptWindow(next); }
    void OpenReceiptWindow(eState next);
    /// What the take that leads to `next` took: the tapped entry, or the accepted entries of a take of many.
    PresentList TakenPresents(eState next) const;
    void SetPageState(eState state) { m_State = state; }

private:
    void ShowList();
    void RefreshCounts();

    // One present
    void UpdateDetail();
    /// Loads the speciality pictures and the icons of backgrounds and effects, then opens the present's detail or
    /// takes all.
    void StartTake(bool all);
    void UpdateLoadTokusanResourceWait();
    void RequestBGAndEffectResource();
    void UpdateLoadBGAndEffectResourceWait();
    /// Whether the busy sign stands for pictures still loading, with no request sent yet.
    bool WaitsForPictures() const;
    void ReleaseResources();
    void UpdateConfirmOverEstateLimit();
    void KickPresentBoxTake();
    void CallbackPresentBoxTake(RDHPresent_BoxTake& reply);
    void PlayCardGetDirection(const std::vector<std::pair<CardPtr, bool>>& cards);
    void UpdateWaitCardGetDirection();
    void UpdateResult();
    void KickPresentGetList();
    void CallbackPresentGetList(RDHPresent_BoxGet_List& reply);

    // All of them
    void KickPresentBoxTakeMany();
    void CallbackPresentBoxTakeMany(RDHPresent_BoxTake_Many& reply);
    void UpdatePresentGetWindowCloseWait();
    void OpenAllGetError();
    void UpdateAllGetErrorCloseWait();

    // The tip on gold
    void OpenGoldTutorial();
    void UpdateGoldTutorialWaitLoad();
    void UpdateGoldTutorial();

    /// Opens the receipt, first storing the favourite flags of new commanders when some wait for them.
    void OpenReceipt(eState next);
    void KickCommanderFavorites();
    void UpdateErrorSetAutoFavorites();
    void BackToMain();

    std::vector<Ref<PresentTopCellController>> m_ButtonArray;
    Ref<PresentTopInfoWindow> m_InfoWindow;
    Ref<PresentGetWindow> m_PresentGetWindow;
    Ref<SceneObject> m_TouchBlocker;
    Ref<PresentTreasureBoxSwitcher> m_PresentTreasureBoxSwitcher;
    Ref<Label> m_LabelEmptyPresent;
    Ref<CastleEstateDispController> m_EstateDisp;

    ScreenModal m_Modal;
    eState m_State = eState::eMain;
    eAnswerState m_AnswerState = eAnswerState::eUnknown;
    int m_selectedDataIndex = -1;
    /// The flow of the resource loads was started by the take-all button.
    bool m_bAllGetFlag = false;
    bool m_bSpecialityLoaded = false;
    AssetTicket m_BGEffectIconHandle = kNoTicket;
    PresentPtr m_Selected;
    PresentList m_PresentGetSuccessList;
    std::string m_TakeManyErrorMessage;
    bool m_isRegetList = false;
    /// The state that the receipt leads to once the favourite flags are stored.
    eState m_AfterFavorites = eState::eMain;
    /// Counts the page's closings. An answer asked for before the last one finds the page no longer waiting for it,
    /// and is kept without a receipt.
    int m_Visit = 0;
    /// The tip's never-again box, as it stood when the tip answered.
    bool m_bGoldNeverAgain = false;
    /// What the presents page and the treasure page received since the box opened. The two pages share it: the tip
    /// on gold looks into both and empties both, and opening the box starts both anew.
    static inline PresentList recievedItems;
};

ENUM_NAMES(PresentTopListController::eState, eMain, eDetail, eConfirmOverEstateLimit, eWaitPresentBoxTake,
           eWaitSetAutoFavorites, eErrorSetAutoFavorites, eResult, eRegetPresentList, eWaitGetPresentList,
           eAllGetRequestWait, ePresentGetWindowCloseWait, ePresentGetErrorWindowCloseWait, eGoldTutorial,
           eGoldTutorialWaitLoad, eOpening, eWaitCardGetDirection);

}  // namespace tw
