#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/cards/UnitEditGearListSort.h"
#include "game/cards/UnitEditListSort.h"
#include "game/cards/deck/UnitEditDecks.h"
#include "game/cards/deck/UnitEditStrength.h"
#include "game/core/assets/AssetTicket.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/data/GlobalData.h"
#include "game/shop/GemShopFlow.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Atlas;
class Button;
class ConditionWindowController;
class Label;
class ListArrowController;
class Sprite;
class UIDraggablePanel;
class UnitEditAutoSelectController;
class UnitEditDetailWindowController;
class UnitEditGearSortSelectController;
class UnitEditGearListController;
class UnitEditListController;
class UnitEditPageObject;
class UnitStatusInfoWindow;
struct RDHBase;

/// The deck editor: the lord arranges commanders into decks under the cost limit, gives each leader a piece of gear,
/// lets the followers be chosen automatically, buys decks and commander room, and looks at a friend's decks without
/// changing them. The castle runs it as a sub-scene: Setup once the screen is shown, UpdateMain every frame followed by
/// GetMoveState, and Delete when it leaves, which sends the decks to the server.
///
/// The deck rules live in UnitEditDecks; this class holds the screen, its states and its touches. Its parts are spread
/// over UnitEditManager_Touch.cpp (gestures and paging), _Display.cpp (the pages, skill panel, tabs and dots),
/// _Purchase.cpp (decks and commander room) and _Windows.cpp (the sort windows and the gear window).
class UnitEditManager : public DeckEditor {
    COMPONENT(UnitEditManager, DeckEditor);

public:
    enum class eState {
        eSetup,
        eGetListEnd,
        eMain,
        eFriendSetup,
        eFriendMain,
        eUnitsMove,
        eCommanderDetail,
        eConfirmLimitInclease,
        eWaitLimitInclease,
        eShortRyo,
        eConfirmAdult,
        eWaitLoadAnimForRyoShop,
        eWaitShopGetList,
        eRyoShop,
        eWaitLoadAnimCloseForRyoShopReturn,
        eWaitLoadAnimOpenForRyoShopReturn,
        eCardLimitOver,
        eGearLimitOver,
        eErrorCommanderEnpty,
        eErrorEntryClosed,
        eErrorNormal,
        eWaitConfirmSortie,
        eWaitLoadAnim,
        eConfirmAddDeckLimit,
        eGemShopFlow,
        eWaitAddDeckLimit,
        eDeckError,
        eDeckErrorRetry,
        eDeckAddEnd,
        eOpenSkillWindow,
        eAddDeckError,
        /// The deck statuses could not be had: the error is shown, then the request goes again or the screen goes.
        eDeckStatusError,
    };
    enum class SelectButton { eUnitSelect, eGearSelect };
    enum class eAutoSelectParamType { Soldier, Attack, Defence, Intelligence };
    enum class eSkillTab { BattleSkill1, BattleSkill2 };

    /// Move states handed to the castle.
    static constexpr int kMoveNone = -1;
    static constexpr int kMoveBattleUnitSelect = 43;

    /// The slide of the three page objects when the page changes, and its length.
    static constexpr Vector3 UNITS_MOVE{-467, 0, 0};
    static constexpr float UNITS_MOVE_SEC = 0.1f;
    /// Screen pixels a press on a filled slot must move before its commander is dragged.
    static constexpr float SELECT_MODE_MAGNITUDE = 20;
    static constexpr float DRAG_TOTAL_MAGNITUDE = SELECT_MODE_MAGNITUDE;

    /// Tells what a drag that began on a slot icon has become. The editor only tells a pick (eSelect) from nothing yet;
    /// eScroll is the third answer of the classifier, which this screen never gives.
    class TouchController {
    public:
        enum class TouchState { eNone, eScroll, eSelect };

        void SetSelect() { m_eState = TouchState::eSelect; }
        void Reset() { m_eState = TouchState::eNone; }
        bool IsNone() const { return m_eState == TouchState::eNone; }
        bool IsScroll() const { return m_eState == TouchState::eScroll; }
        bool IsSelect() const { return m_eState == TouchState::eSelect; }
        TouchState GetState() const { return m_eState; }

    private:
        TouchState m_eState = TouchState::eNone;
    };
    static constexpr int kPageObjectNum = 3;
    static constexpr int kCenterObject = 1;

    static inline Ref<UnitEditManager> Instance;

    /// Another player's decks to look at; empty returns to the player's own. Kept across openings.
    static void SetFriendUnitArray(std::optional<CardDecks> array) {
        GlobalData::GetInstance().friendUnitArray = std::move(array);
    }
    void SetSortie(bool flg) override { m_bSortie = flg; }
    /// Drops the uncommitted edits of the page shown, as before the user save is written on a pause.
    void RevertUnitFilledArray() override;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return m_MoveState; }
    /// Sends the decks and lets go of the lists' cells; after EndFlows it sends nothing.
    void Delete() override;
    /// Only while waiting for input with no window of the editor open.
    bool IsReturnTitleEnable() const override;
    void DestructForReturnTitle() override;
    /// Its windows and messages, the large card and the dragged icon go at once. The decks are kept on the device as
    /// on a teardown, and not sent: the battle that takes the screen has taken its decks already, and the server
    /// would refuse a change to them over its board.
    void EndFlows() override;
    Ref<SceneObject> TutorialControl(int step) const override;
    /// The first shown icon of the commander list whose card has the id, or of any card for 0; empty for none.
    Ref<SceneObject> ShownCardIcon(int cardID) const;
    /// Gives a pressed cell its released look and drops the drag icon, for a pause of the application.
    void OnAppricationPauseForCommonManage();

    eState GetState() const { return m_State; }
    const UnitEditDecks& Decks() const { return m_Decks; }

    // ---- Editing by touch (UnitEditManager_Touch.cpp). ----

    /// The slot of a slot icon by its name: "BaseIcon" 0, "Icon1" to "Icon10", "IconGear" -10, else -1.
    static int GetPressedUnitIndex(const Ref<SceneObject>& object);
    void AddUnitData(const CardPtr& card, int index = -1);
    void RemoveUnitData(const CardPtr& card);
    void TradeUnitData(int dept, int dest);
    void AddUnitGear(const GearPtr& gear);
    void RemoveUnitGear();
    void reflectionUnitFill();
    void updateSelectButton();
    bool UnitPaging(bool bNext);

    void OnPressListButton(Ref<SceneObject> cell);
    void OnDragListButton(Ref<SceneObject> cell);
    void OnLongTouchListButton(Ref<SceneObject> cell);
    /// The long touch of a greyed cell, which the cell itself hands on: its detail, without picking it.
    void OnLongTouchDisableListButton(Ref<SceneObject> cell);
    void OnReleaseListButton(Ref<SceneObject> cell);
    void OnPressUnitIcon(Ref<SceneObject> icon);
    void OnDragUnitIcon(Ref<SceneObject> icon);
    void OnLongTouchUnitIcon(Ref<SceneObject> icon);
    void OnReleaseUnitIcon(Ref<SceneObject> icon);
    void OnDragUnitWindow();
    void OnReleaseUnitWindow();
    void OnClickNextButton();
    void OnClickBackButton();
    void OnClickUnitEditTab();
    void OnClickGearSelectTab();

    // ---- Buttons of the frame (UnitEditManager.cpp). ----

    void OnClickCloseButton();
    void OnClickReturnButton();
    void OnClickSortButton();
    void OnClickAutoButton();
    void OnClickResetButton();
    void OnClickRevertButton();
    /// The composition of the followers of the page shown.
    void SetAutoUnitEdit();

    // ---- Purchases (UnitEditManager_Purchase.cpp). ----

    void OnClickLimitIncleaseButton();
    void OnClickDeckIncleaseButton();
    void OnClickGearLimitIncleaseButton() {}

    // ---- Drawing (UnitEditManager_Display.cpp). ----

    void UpdateUnitsDisp(bool bPlaySkillTween);
    void OnClickBattleSkill1Tab();
    void OnClickBattleSkill2Tab();
    void OnClickBattleSkillButton1();
    void OnClickBattleSkillButton2();
    void ChangeTab(eSkillTab tab);
    /// Opens the breakdown of the page's values, or closes it when it is open.
    void OnClickStatusInfoButton();
    void CallbackCloseStatusInfo();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using StateHandler = void (UnitEditManager::*)();

    // States.
    void UpdateSetup() {}
    void UpdateGetListEnd();
    void UpdateMainState();
    void UpdateFriendSetup();
    void UpdateUnitsMove();
    void UpdateCommanderDetail();
    void UpdateErrorWait();
    void UpdateWaitLoadAnim();
    void UpdateConfirmLimitInclease();
    void UpdateShortRyo();
    void UpdateConfirmAddDeckLimit();
    void UpdateDeckStatusError();
    void UpdateGemShopFlow();
    void UpdateNothing() {}
    static StateHandler HandlerOf(eState state);

    // Set-up and leaving.
    void TakeServerDecks();
    void KickGetDeckStatus();
    void callbackGetBattleDeckList(RDHBase& reply, bool succeeded, const std::vector<int>& status);
    /// The checks of the page shown; on a failure the error window and false.
    bool CheckLeave(const std::string& noLeaderText);
    void StoreAndSave();
    void SendDecks();
    void OpenError(const std::string& text, eState next);
    /// Opens the shared confirmation as soon as it has closed from its last question.
    void QueueConfirm(std::string text);
    bool IsFriend() const { return m_Decks.IsFriend(); }
    bool IsTutorial() const;
    int CostMax() const;
    void RefreshLists();
    void HandleWindowAnswers();
    /// The favourite mark of the commander in the small card.
    void ToggleFavorite();

    // The sort windows and the gear window (UnitEditManager_Windows.cpp).
    void HandleListWindowAnswers();
    bool IsAnyListWindowOpen() const;
    void OpenGearWindow(const GearPtr& gear);
    /// The gear window for a gear of the list, whose new mark goes; the list's marks follow for the leader.
    void OpenGearDetail(const GearPtr& gear);

    // Touch. A deck that is away on a search, in a battle or entered in a raid is locked: nothing of it changes.
    bool isSearchingDeck() const;
    bool isBattlingDeck() const;
    bool isSearchingRaidDeck() const;
    bool IsLocked() const;
    void StartDragIcon(const CardPtr& card, Vector2 startPosition);
    void MoveDragIcon();
    void DestroyDragIcon();
    void SetListScroll(bool enabled);
    Vector2 TouchInUnits(Vector2 pixels) const;
    void OpenDetail(const CardPtr& card);
    /// Hides the editor under the large card of a commander, until the card answers.
    void OpenCommanderDetail(const CardPtr& card);
    /// The decks as edited stay on the device when they are whole; the large card closes.
    void KeepDecksAndCloseDetail();
    bool TryLeavePage();

    // Drawing.
    void UpdateUnitsDisp(int objIdx, int pageNum, bool bPlaySkillTween);
    /// The gear values of a page: what its gear adds, its agility, level and effect, or dashes without gear.
    void ShowGearValues(UnitEditPageObject& object, const GearPtr& gear);
    void updateSkillDisp(int objIdx, int pageNum, bool bPlaySkillTween, int inteligence);
    /// The skill panel of a page whose leader is a known commander.
    void updateSkillDispBattleSkill(int objIdx, int pageNum, bool bPlaySkillTween, int inteligence);
    /// The objects of the present mode on one page object.
    void updateSelectDisp(int objIdx, int pageNum);
    /// The gear icon and name of one page object in gear mode, and the gear list's marks for the current leader.
    void updateSelectDispGearSelect(int objIdx, int pageNum);
    /// The gear icon and name of a page: its gear when it has a leader, else nothing.
    void ShowPageGear(UnitEditPageObject& object, int pageNum);
    bool isEnableUnit(int pageNum) const;
    void UpdateTab();
    void updatePageIndicater();
    void updateBlockerDisp();
    void updateDeckNum();
    void SetAutoButtonDisp();
    bool IsSecondSkillOpen(const CardPtr& leader) const;
    bool IsLevel30() const;
    UnitEditDecks::Page DisplayCards(const UnitEditDecks::Page& page) const;
    UnitEditStrength::Specials SpecialsOf(const UnitEditDecks::Page& page) const;
    void OpenSkillDetail(bool second);
    /// The skill window's icons come with the screen, and go when it closes or returns to the title.
    void LoadSkillIconAtlas();
    void UpdateSkillIconAtlas();
    void DestroySkillIconAtlas();

    // Purchases.
    void AnswerPurchase(int cost, eState shortOfGems, void (UnitEditManager::*send)(), eState waiting);
    void kickAddDeck();
    void callbackAddDeck(bool transportFailed, int result, const std::string& netError, int extraDeckCapacity,
                         int gems);
    void KickLimitInclease();

    UnitEditDecks m_Decks;

    /// Takes the player to the gem shop and back when gems run short.

    GemShopFlow m_GemShopFlow;
    /// The shared confirmation and messages, over the dimmer and m_TouchBlocker.
    ScreenModal m_Modal;
    /// The sort, auto, detail and status windows and the gear window, over the dimmer, which leave the lists alone.
    ScreenModal m_ListModal;
    eState m_State = eState::eMain;
    int m_MoveState = kMoveNone;
    int m_NextMoveState = kMoveNone;
    /// What the error window returns to once it has closed.
    eState m_ErrorReturnState = eState::eMain;
    bool m_bSortie = false;
    SelectButton m_eSelectButton = SelectButton::eUnitSelect;
    UnitEditListSort::eSortState m_SortState = UnitEditListSort::eLevel;
    int m_SortType = 1;
    UnitEditGearListSort::eSortState m_SortGearState = UnitEditGearListSort::eName;
    eAutoSelectParamType m_AutoSelectParamType = eAutoSelectParamType::Attack;
    eSkillTab m_SelectSkill = eSkillTab::BattleSkill1;
    CardPtr m_SelectedCardData;
    GearPtr m_SelectedGearData;
    std::string m_PendingConfirm;
    /// The castle shows the screen once it is set up; a scene that runs the editor by itself shows it at once.
    bool m_bShownAtLoad = false;
    bool m_bWaitIcons = false;
    /// Another mode took the screen: the leave that follows sends no decks.
    bool m_bEnded = false;
    /// The large card was opened from the small popup, which is hidden under it and shown again after.
    bool m_bDetailOverPopup = false;

    // Touch.
    Ref<SceneObject> m_PressedObject;
    CardPtr m_DraggingUnitData;
    GearPtr m_DraggingUnitGear;
    bool m_bClickEnabled = false;
    bool m_bDragStarted = false;
    bool m_bFlicked = false;
    TouchController m_TouchController;
    Vector2 m_DragStartedPos{0};
    Ref<SceneObject> m_DragIcon;
    Vector3 m_UnitsMove{0};
    float m_UnitsMoveSec = 0;

    // The scene.
    Ref<SceneObject> m_EditObject;
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_Units;
    std::vector<Ref<UnitEditPageObject>> m_UnitObjectArray;
    Ref<UnitEditListController> m_IconListCard;
    /// Over the commander list's scroll bar; only a long list shows them.
    Ref<ListArrowController> m_CardListArrows;
    Ref<UnitEditGearListController> m_IconListGear;
    /// Shown in commander mode only, and in gear mode only.
    std::vector<Ref<SceneObject>> m_ObjxDispUnitArray;
    std::vector<Ref<SceneObject>> m_ObjDispGearArray;
    Ref<SceneObject> m_ObjCardCounter;
    Ref<UnitEditAutoSelectController> m_AutoSelect;
    Ref<UnitEditDetailWindowController> m_DetailWindow;
    Ref<UnitStatusInfoWindow> m_StatusInfoWindow;
    AssetTicket m_skillIconTicket = kNoTicket;
    std::shared_ptr<Atlas> m_skillIconAtlas;
    bool m_bSkillIconLoading = false;
    Ref<ConditionWindowController> m_ConditionWindow;
    Ref<UnitEditGearSortSelectController> m_SortGear;
    Ref<SceneObject> m_DragIconTemplate;
    Ref<Label> m_labelUnitName;
    Ref<Label> m_LabelCost;
    Ref<Label> m_LabelDeck;
    Ref<Label> m_LabelSortType;
    Ref<Sprite> m_SpriteCostBG;
    Ref<Sprite> m_SpriteUnitBack;
    Ref<SceneObject> m_SearchingBlocker;
    Ref<SceneObject> m_SearchingBG;
    Ref<SceneObject> m_Searching;
    Ref<SceneObject> m_Battling;
    Ref<Button> m_ButtonReturn;
    Ref<Button> m_resetButton;
    Ref<Button> m_RevertButton;
    Ref<Button> m_AutoButton;
    std::vector<Ref<SceneObject>> m_EditButtonArray;
    std::vector<Ref<Sprite>> m_PageIndicateSpriteArray;
    Ref<Sprite> m_SpriteUnitEditTabBG;
    Ref<Label> m_LabelUnitEditTab;
    Ref<Sprite> m_SpriteGearEqiupTabBG;
    Ref<Label> m_LabelGearEquipTab;
};

}  // namespace tw
