/*
 * Runs the deck editor's frame: it loads the decks and lists, asks the server which decks are
 * away, then dispatches one handler per frame from m_State. Touch handlers and window answers
 * change m_Decks, after which the lists and pages are redrawn from it. Leaving is signalled
 * through m_MoveState, which the owner polls, and the decks are sent only in Delete. Setup must
 * come before the frame updates, because it builds m_Decks and picks the first state. A friend's
 * decks share the same display and main handler but are not stored over the player's own.
 */
#include "game/cards/deck/UnitEditManager.h"

#include <array>
#include <utility>

#include "engine/Time.h"
#include "game/api/CommanderApi.h"
#include "game/cards/UnitEditAutoCompose.h"
#include "game/cards/UnitEditGearListController.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/deck/UnitEditAutoSelectController.h"
#include "game/cards/deck/UnitEditDetailWindowController.h"
#include "game/cards/deck/UnitEditPageObject.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/cards/detail/UnitStatusInfoWindow.h"
#include "game/cards/sort/ConditionWindowController.h"
#include "game/cards/sort/UnitEditGearSortSelectController.h"
#include "game/core/SoundManager.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/cards.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

using eLayer = clsCommonDefine::eLayer;

/// Told when the deck statuses could not be fetched: the editor cannot tell which decks are away.
constexpr const char* kDeckStatusFailedText = "部隊の状態を取得できませんでした。\nもう一度試しますか？";

// SoundManager may not exist, in which case the sound is skipped.
void PlaySe(SoundManager::eSE sound) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(sound);
}

}  // namespace

DEFINE_COMPONENT(UnitEditManager) {
    BINDS(m_EditObject, m_TouchBlocker, m_Units, m_UnitObjectArray, m_IconListCard, m_CardListArrows, m_IconListGear,
          m_ObjxDispUnitArray, m_ObjDispGearArray, m_AutoSelect, m_DetailWindow, m_ConditionWindow, m_SortGear,
          m_DragIconTemplate, m_labelUnitName, m_LabelCost, m_LabelDeck, m_LabelSortType, m_SearchingBlocker,
          m_SearchingBG, m_Searching, m_Battling, m_resetButton, m_RevertButton, m_AutoButton, m_EditButtonArray,
          m_PageIndicateSpriteArray, m_SpriteUnitEditTabBG, m_LabelUnitEditTab, m_SpriteGearEqiupTabBG,
          m_LabelGearEquipTab, m_ButtonReturn);
    SETTINGS(m_ObjCardCounter, m_SpriteCostBG, m_SpriteUnitBack, m_bShownAtLoad, m_StatusInfoWindow);
    HANDLERS(OnPressListButton, OnDragListButton, OnLongTouchListButton, OnLongTouchDisableListButton,
             OnReleaseListButton, OnPressUnitIcon, OnDragUnitIcon, OnLongTouchUnitIcon, OnReleaseUnitIcon,
             OnDragUnitWindow, OnReleaseUnitWindow, OnClickNextButton, OnClickBackButton, OnClickUnitEditTab,
             OnClickGearSelectTab, OnClickCloseButton, OnClickReturnButton, OnClickSortButton, OnClickAutoButton,
             OnClickResetButton, OnClickRevertButton, OnClickLimitIncleaseButton, OnClickDeckIncleaseButton,
             OnClickGearLimitIncleaseButton, OnClickBattleSkill1Tab, OnClickBattleSkill2Tab, OnClickBattleSkillButton1,
             OnClickBattleSkillButton2, OnClickStatusInfoButton);
}

void UnitEditManager::Awake() {
    Instance = Ref<UnitEditManager>(this);
    // The way back plays its own sound, by where it leads.
    if (m_ButtonReturn) m_ButtonReturn->SetSound(Button::kSilent);
    DeckEditor::Instance = Ref<DeckEditor>(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    if (!m_bShownAtLoad) Object()->SetActive(false);
}

void UnitEditManager::OnDestroy() {
    // Cleared only if it still points here, so that an editor which has registered itself since is
    // not wiped out by the old one's destruction.
    if (Instance.Get() == this) Instance = {};
    if (DeckEditor::Instance.Get() == this) DeckEditor::Instance = {};
}

// A run counts once its guide is on the screen: a run that is due but shows nothing restricts nothing.
bool UnitEditManager::IsTutorial() const {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    return tutorial && tutorial->Object()->IsActiveInTree();
}

int UnitEditManager::CostMax() const {
    const auto row = LevelParam::Get(PlayerData().level);
    // Without a master row for the player's level the limit is 0.
    return row ? row->cost_max : 0;
}

// ---- Set-up ----

void UnitEditManager::Setup() {
    // An earlier EndFlows may have set this; left true, it would stop Delete from sending the
    // decks edited in this opening.
    m_bEnded = false;
    GlobalData& session = GlobalData::GetInstance();
    // This must come before createDeckData, which reads the player's decks.
    if (PlayerData().unitDataArray.empty()) TakeServerDecks();
    // A null last argument selects the player's own decks. IsFriend asks m_Decks, so the branches
    // on it have to follow this call.
    m_Decks.createDeckData(PlayerData(), session.GetDeckNum(), true, IsTutorial(),
                           session.friendUnitArray ? &*session.friendUnitArray : nullptr);
    m_Decks.createDeckList(OwnedGear());
    for (const Ref<SceneObject>& button : m_EditButtonArray) button->SetActive(!IsFriend());

    m_LabelUnitEditTab->SetPlainText(GameMessage::Get(Msg::UnitEdit_TabName_UnitEdit));
    m_LabelGearEquipTab->SetPlainText(GameMessage::Get(Msg::UnitEdit_TabName_GearEquip));

    if (IsFriend()) {
        m_IconListCard->SetUp(UnitEditListSort::eLevel);
        // Nothing is marked as deployed in a friend's view: the player's own cards are not what
        // these decks are made of.
        m_IconListCard->SetSortieCardArray({});
        m_IconListGear->SetUp(true, UnitEditGearListSort::eName);
    } else {
        m_IconListCard->SetUp(m_SortState);
        m_IconListCard->SetSortieCardArray(m_Decks.CreateSortieCardArray());
        m_IconListGear->SetUp(m_SortGearState);
        m_IconListGear->Order().SetSortieGearArray(m_Decks.CreateSortieGearArray());
        // The gear list is limited by the leader of the page shown, so it has to be set again
        // whenever the leader or the page changes.
        m_IconListGear->Order().SetJobTypeLimit(m_Decks.GetLeader(m_Decks.GetCurrentPage()));
    }
    if (m_ObjCardCounter) m_ObjCardCounter->SetActive(!IsFriend());
    // Set ahead of the Sort call below, which is what puts the list in rarity order; the value
    // stays in m_SortState afterwards.
    if (IsTutorial()) m_SortState = UnitEditListSort::eRarity;
    // A card chosen in the roster leads the list once, in the sort that the editor opens with.
    if (const Ref<TownScreen>& town = TownScreen::Instance; town && !IsFriend()) {
        // The selection is taken from the town, not just read, so it applies to one opening. With
        // a friend's decks the condition fails first and the selection stays with the town.
        if (std::shared_ptr<CardData> chosen = town->TakeCardTableSelection()) {
            m_IconListCard->Order().SetChosenCard(std::move(chosen));
        }
    }
    m_IconListCard->Sort(m_SortState, m_SortType);
    m_IconListGear->Sort(m_SortGearState, true);
    UnitEditListController::ShowScrollArrows(m_CardListArrows);

    m_eSelectButton = SelectButton::eUnitSelect;
    m_MoveState = kMoveNone;
    // The player's own editor idles in eSetup until the status reply moves it to eGetListEnd. A
    // friend's view goes on to eFriendMain at the next frame without waiting for that reply.
    m_State = IsFriend() ? eState::eFriendSetup : eState::eSetup;
    m_bFlicked = false;
    SetListScroll(!IsTutorial());

    m_Units->SetLocalPosition(Vector3(0));
    updatePageIndicater();
    UpdateTab();
    updateSelectButton();
    updateDeckNum();
    UpdateUnitsDisp(false);
    SetAutoButtonDisp();
    LoadSkillIconAtlas();
    KickGetDeckStatus();
}

// A save without decks (a new device, a lost file) takes the decks that the server keeps, so that the player does not
// find them empty.
void UnitEditManager::TakeServerDecks() {
    CardDecks decks;
    for (const std::optional<RDHTypes::Deck>& record : OwnedGear().GetDeckArray()) {
        // A page is added even for an empty record, so that page numbers keep matching the
        // server's deck numbers. If the second of three records is empty, the third still lands on
        // index 2.
        UnitEditDecks::Page& page = decks.emplace_back(UnitEditDecks::kSlotNum);
        if (!record) continue;
        // Both bounds are needed, as a record may hold fewer or more ids than a page has slots;
        // ids beyond the page are dropped.
        for (size_t slot = 0; slot < record->manageIds.size() && slot < page.size(); ++slot) {
            page[slot] = OwnedCards().GetCardDataByManageId(record->manageIds[slot]);
        }
    }
    PlayerData().unitDataArray = std::move(decks);
}

void UnitEditManager::KickGetDeckStatus() {
    kit::ShowBusy(true);
    // Sent without the network layer's own retry, because callbackGetBattleDeckList asks the
    // player itself and allows leaving instead.
    GameServer::Commander::Getdeckstatus(
        [self = Ref<UnitEditManager>(this)](RDHCommanderGetdeckstatus& reply) {
            // The editor may have been destroyed before the reply came.
            if (!self) return;
            std::vector<int> status;
            for (const eDeckStatus s : reply.status) status.push_back(static_cast<int>(s));
            const bool succeeded = !reply.IsErrorHappened() && reply.Succeeded();
            // Stored before the callback, which redraws the blocker and the deck number from the
            // new state. A failed reply leaves the earlier statuses as they were.
            if (succeeded) GlobalData::GetInstance().SetDeckStatus(reply.status);
            self->callbackGetBattleDeckList(reply, succeeded, status);
        },
        GameServer::eRetry::None);
}

// After a failure the player is told, and may ask again or leave without anything being stored or sent, rather than
// be left behind the curtain.
void UnitEditManager::callbackGetBattleDeckList(RDHBase&, bool succeeded, const std::vector<int>&) {
    kit::ShowBusy(false);
    if (!succeeded) {
        // The loading curtain has to open first, or the question would be asked behind it.
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
        // Queued rather than opened directly: after a retry that fails quickly, the shared window
        // may still be closing from the previous Yes.
        QueueConfirm(kDeckStatusFailedText);
        m_State = eState::eDeckStatusError;
        return;
    }
    updateBlockerDisp();
    updateDeckNum();
    // A friend's decks stay read-only: they never reach the state in which slots and pages are edited.
    if (!IsFriend()) m_State = eState::eGetListEnd;
}

void UnitEditManager::UpdateDeckStatusError() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance);
    // No answer yet: the state stays and the question is checked again next frame.
    if (!answer) return;
    if (*answer == ConfirmWindow::eAnswer::eYes) {
        // The state is put back before the request goes out, so this handler stops polling the
        // window while the new reply is awaited.
        m_State = IsFriend() ? eState::eFriendSetup : eState::eSetup;
        KickGetDeckStatus();
        return;
    }
    // Leaving: the decks as they were stay, and Delete sends nothing.
    m_State = eState::eDeckStatusError;
    m_MoveState = MOVE_MAIN;
}

// ---- The frame's states ----

UnitEditManager::StateHandler UnitEditManager::HandlerOf(eState state) {
    using S = eState;
    // Each state has one handler, and states with no case here do nothing until something else,
    // such as a reply, changes m_State. A new state that must leave by itself needs its own case.
    switch (state) {
        case S::eSetup: return &UnitEditManager::UpdateSetup;
        case S::eGetListEnd: return &UnitEditManager::UpdateGetListEnd;
        case S::eMain: return &UnitEditManager::UpdateMainState;
        case S::eFriendSetup: return &UnitEditManager::UpdateFriendSetup;
        // A friend's decks can be looked at, gear windows included.
        case S::eFriendMain: return &UnitEditManager::UpdateMainState;
        case S::eUnitsMove: return &UnitEditManager::UpdateUnitsMove;
        case S::eCommanderDetail: return &UnitEditManager::UpdateCommanderDetail;
        case S::eConfirmLimitInclease: return &UnitEditManager::UpdateConfirmLimitInclease;
        case S::eShortRyo: return &UnitEditManager::UpdateShortRyo;
        // These five only show a message, and UpdateErrorWait takes them back once it is closed.
        case S::eCardLimitOver:
        case S::eGearLimitOver:
        case S::eErrorNormal:
        case S::eDeckAddEnd:
        case S::eAddDeckError: return &UnitEditManager::UpdateErrorWait;
        case S::eWaitLoadAnim: return &UnitEditManager::UpdateWaitLoadAnim;
        case S::eConfirmAddDeckLimit: return &UnitEditManager::UpdateConfirmAddDeckLimit;
        case S::eDeckStatusError: return &UnitEditManager::UpdateDeckStatusError;
        case S::eGemShopFlow: return &UnitEditManager::UpdateGemShopFlow;
        default: return &UnitEditManager::UpdateNothing;
    }
}

void UnitEditManager::UpdateMain() {
    // A queued text waits here until the shared window has closed from its last question.
    if (!m_PendingConfirm.empty() && ConfirmWindow::Instance && !ConfirmWindow::Instance->isOpen()) {
        // The exchange empties the queue, so the question opens once and not again in every frame.
        ConfirmWindow::Instance->SetText(std::exchange(m_PendingConfirm, {}));
        m_Modal.OpenConfirm();
    }
    // The portraits may arrive after the pages were drawn.
    if (m_bWaitIcons && SmallIconLoader::GetInstance().IsCreatedAtlasAll()) {
        // Cleared before drawing, so the pages are redrawn once when the atlases are ready.
        m_bWaitIcons = false;
        UpdateUnitsDisp(false);
    }
    UpdateSkillIconAtlas();
    (this->*HandlerOf(m_State))();
}

void UnitEditManager::QueueConfirm(std::string text) {
    // There is room for one text: a second call before the window opens replaces the first.
    m_PendingConfirm = std::move(text);
}

void UnitEditManager::UpdateGetListEnd() {
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut()) {
        // The curtain is opened only if it is not open already, since the editor can also be
        // entered without one.
        LoadAnimManager::Instance->FadeOut(true);
    }
    kit::ShowBusy(false);
    m_State = eState::eMain;
}

void UnitEditManager::UpdateFriendSetup() {
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut()) {
        LoadAnimManager::Instance->FadeOut(true);
    }
    m_State = eState::eFriendMain;
}

void UnitEditManager::UpdateMainState() {
    HandleWindowAnswers();
}

void UnitEditManager::HandleWindowAnswers() {
    // Windows are polled every frame in both the player's and the friend's main state. Each answer
    // is cleared as it is read, so it is acted on once.
    HandleListWindowAnswers();
    // The composition is made from what the window shows as it answers.
    m_ListModal.Answer(*m_AutoSelect, [this](UnitEditAutoSelectController& window) {
        // Read once into a variable, because GetAnswer clears the answer; a second call would
        // return none.
        const auto answer = window.GetAnswer();
        if (answer == UnitEditAutoSelectController::eAnswer::eDecide) SetAutoUnitEdit();
        return answer;
    });
    // Only going back closes the small card; the favourite mark and the large card keep it open.
    m_ListModal.Answer(*m_DetailWindow, [this](UnitEditDetailWindowController& window) {
        using Answer = UnitEditDetailWindowController::eAnswer;
        switch (window.GetAnswer()) {
            case Answer::eBack: return Answer::eBack;
            // The popup gives this answer only after the server has accepted the flip, so the
            // local flag may follow.
            case Answer::eFavorite: ToggleFavorite(); break;
            case Answer::eDetail:
                if (m_SelectedCardData) {
                    // The large card replaces the popup on the screen, so the popup's dimmer goes
                    // too; UpdateCommanderDetail brings it back.
                    m_ListModal.HideDimmerForNow();
                    OpenCommanderDetail(m_SelectedCardData);
                }
                break;
            default: break;
        }
        return Answer::eNone;
    });
}

void UnitEditManager::ToggleFavorite() {
    if (!m_SelectedCardData) return;
    m_SelectedCardData->isFavorite = !m_SelectedCardData->isFavorite;
    // Only marking removes the card from the automatic favourites; unmarking leaves that record
    // alone.
    if (m_SelectedCardData->isFavorite) OwnedCards().RemoveAutoFavorite(m_SelectedCardData);
    LocalSaveDataManager::Instance().Save();
    // The flag is read when the popup and the list cells are drawn, so both are redrawn after the
    // change.
    m_DetailWindow->UpdateData(m_SelectedCardData);
    m_IconListCard->UpdateCell();
}

// The large card covers the hidden editor until it answers; the small popup, if it opened it, comes back with it.
void UnitEditManager::OpenCommanderDetail(const CardPtr& card) {
    const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
    // Checked before anything is hidden; otherwise the editor would vanish with no card to bring
    // it back.
    if (!detail || !card) return;
    m_EditObject->SetActive(false);
    // Remembered because the large card can also be opened without the popup, and then no popup or
    // dimmer must appear on the way back.
    m_bDetailOverPopup = m_DetailWindow->isOpen();
    if (m_bDetailOverPopup) m_DetailWindow->Object()->SetActive(false);
    detail->UpdateData(DisplayCards({card}).front());
    detail->Disp();
    m_State = eState::eCommanderDetail;
}

void UnitEditManager::UpdateCommanderDetail() {
    if (!CommanderDetailController::TakeBack()) return;
    // The state is worked out again from IsFriend instead of being remembered, since the large
    // card is opened from both main states.
    m_State = IsFriend() ? eState::eFriendMain : eState::eMain;
    m_EditObject->SetActive(true);
    // Reading the flag also resets it, so the next large card starts afresh.
    if (std::exchange(m_bDetailOverPopup, false)) {
        m_DetailWindow->Object()->SetActive(true);
        m_ListModal.ShowDimmerAgain();
    }
}

void UnitEditManager::UpdateErrorWait() {
    if (m_Modal.MessageDone()) m_State = m_ErrorReturnState;
}

void UnitEditManager::UpdateWaitLoadAnim() {
    // Without a LoadAnimManager there is no curtain to wait for and the move is handed over at
    // once.
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeIn()) return;
    m_MoveState = m_NextMoveState;
}

void UnitEditManager::UpdateUnitsMove() {
    m_UnitsMoveSec += Time::Delta();
    const float t = m_UnitsMoveSec / UNITS_MOVE_SEC;
    // The slide ends by snapping the page objects back to the origin and redrawing them in the
    // same step, so the new page takes the centre without a jump. With UNITS_MOVE as the offset,
    // 0.05 of the 0.1 seconds gives t = 0.5 and x = -233.5.
    if (t > 1) {
        m_Units->SetLocalPosition(Vector3(0));
        UpdateUnitsDisp(false);
        m_State = eState::eMain;
        return;
    }
    m_Units->SetLocalPosition(m_UnitsMove * t);
}

// ---- Messages ----

void UnitEditManager::OpenError(const std::string& text, eState next) {
    m_Modal.OpenMessage(text);
    // The return state is reset on each call, so a caller that wants to end elsewhere must set
    // m_ErrorReturnState after this. The next state has to be one that HandlerOf gives to
    // UpdateErrorWait, or the closed message would lead nowhere.
    m_ErrorReturnState = eState::eMain;
    m_State = next;
}

// ---- Leaving ----

bool UnitEditManager::CheckLeave(const std::string& noLeaderText) {
    // On a failure the matching message is opened and false is returned, so the caller must stop
    // at once: m_State is already eErrorNormal.
    switch (m_Decks.Check(CostMax())) {
        case UnitEditDecks::eCheck::Ok: return true;
        case UnitEditDecks::eCheck::CostOver: OpenError(UnitEditDecks::kCostOverText, eState::eErrorNormal); break;
        case UnitEditDecks::eCheck::NoLeader: OpenError(noLeaderText, eState::eErrorNormal); break;
    }
    return false;
}

void UnitEditManager::StoreAndSave() {
    // Order matters: the pending edits are taken into the decks first, then invalid gear is
    // dropped, and only that result is copied to the player's data and written to the save.
    reflectionUnitFill();
    m_Decks.removeInvalidEquipGear();
    m_Decks.Store(PlayerData());
    PlayerData().selectedUnitID = m_Decks.GetCurrentPage();
    LocalSaveDataManager::Instance().Save();
}

void UnitEditManager::OnClickCloseButton() {
    // Ignored in other states, so a press during a message, a slide or a purchase cannot leave
    // halfway.
    if (m_State != eState::eMain && m_State != eState::eFriendMain) return;
    if (!IsFriend()) {
        if (!CheckLeave(UnitEditDecks::kNoLeaderText)) return;
        StoreAndSave();
        // Going back to the town ends the sortie that may have led here: no search stays chosen, and the search
        // screen lists every search again, not the one that a mission sent the lord to.
        UserDataManager::Instance().GetSearchManager().ResetSelectedData();
        SearchScreen::singleSearchID = -1;
    }
    SortieSelection::options.raidBattleReaderNo = 0;
    // The owner sees this on its next poll; the decks are sent later, when it calls Delete.
    m_MoveState = MOVE_MAIN;
}

// The way back sounds as it leads: on to the sortie, or back out of the editor.
void UnitEditManager::OnClickReturnButton() {
    if (m_State != eState::eMain && m_State != eState::eFriendMain) return;
    if (!IsFriend()) {
        if (!CheckLeave(UnitEditDecks::kNoLeaderText)) return PlaySe(SoundManager::eSE::eCancel);
        StoreAndSave();
    }
    if (m_bSortie) {
        // Going on to the sortie waits for the curtain: the target is parked here and
        // UpdateWaitLoadAnim hands it over once the fade has ended. Going back sets m_MoveState
        // directly.
        m_NextMoveState = kMoveBattleUnitSelect;
        m_State = eState::eWaitLoadAnim;
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
        PlaySe(SoundManager::eSE::eDecide);
    } else {
        m_MoveState = MOVE_LIST;
        PlaySe(SoundManager::eSE::eCancel);
    }
    // Reached only after the checks have passed, so a refused deck does not advance the tutorial.
    if (IsTutorial()) TutorialMainManager::Instance()->gotoNextState();
}

void UnitEditManager::SendDecks() {
    PlayerDataManager& player = PlayerData();
    // A friend's pages must not be written over the player's own decks.
    if (!IsFriend()) {
        m_Decks.Store(player);
        player.selectedUnitID = m_Decks.GetCurrentPage();
        m_Decks.removeInvalidEquipGear();
    }
    GearManager::Decks records = m_Decks.CreateSortieDeckCardArray(player, GlobalData::GetInstance().GetDeckNum());
    kit::ShowBusy(true);
    OwnedGear().SetDeckArray(std::move(records));
}

void UnitEditManager::Delete() {
    // A screen that could not learn its decks' states leaves them as they were.
    if (m_State != eState::eDeckStatusError && !std::exchange(m_bEnded, false)) SendDecks();
    // Runs on every way out, including those that send nothing, so no drag icon or atlas outlives
    // the visit.
    DestroyDragIcon();
    DestroySkillIconAtlas();
    m_State = eState::eSetup;
    // A move left standing would be read as a request to leave the next time the editor opens.
    m_MoveState = kMoveNone;
}

bool UnitEditManager::IsReturnTitleEnable() const {
    // Only the player's own main state qualifies; a friend's view, a message or a running slide
    // returns false.
    return m_State == eState::eMain && !m_AutoSelect->isOpen() && !m_DetailWindow->isOpen() && !IsAnyListWindowOpen();
}

void UnitEditManager::KeepDecksAndCloseDetail() {
    if (!IsFriend() && m_Decks.Check(CostMax()) == UnitEditDecks::eCheck::Ok) {
        // Looks at the first page whichever page is shown: decks whose first page has no owned
        // leader are not kept, and the player's data stays as it was.
        const CardPtr leader = m_Decks.GetLeader(0);
        if (leader && leader->managementID > 0) {
            m_Decks.Store(PlayerData());
            PlayerData().selectedUnitID = m_Decks.GetCurrentPage();
        }
    }
    // The large card is a separate object, so it would stay on the screen after the editor has
    // gone.
    if (m_State == eState::eCommanderDetail && CommanderDetailController::Instance) {
        CommanderDetailController::Instance->Hide();
    }
}

void UnitEditManager::EndFlows() {
    // Has to come first, while m_State still tells whether the large card is open.
    KeepDecksAndCloseDetail();
    m_Modal.EndAtOnce();
    m_ListModal.EndAtOnce();
    m_GemShopFlow.EndAtOnce();
    DestroyDragIcon();
    kit::ShowBusy(false);
    // Read by the next Delete, which then skips SendDecks and clears the flag.
    m_bEnded = true;
}

void UnitEditManager::DestructForReturnTitle() {
    KeepDecksAndCloseDetail();
    DestroySkillIconAtlas();
    Object()->Destroy();
    // Cleared here as well, so that nobody finds the editor through Instance from this point on,
    // whenever OnDestroy runs.
    Instance = {};
}

void UnitEditManager::OnAppricationPauseForCommonManage() {
    DestroyDragIcon();
    // The finger's release may not arrive after a pause, so the pressed object is told directly
    // that it is over.
    if (m_PressedObject) m_PressedObject->SendMessage("OnPress", false);
}

// ---- Reset, revert and automatic composition ----

void UnitEditManager::RefreshLists() {
    // Hands the lists what the decks now hold. It must follow every change to m_Decks, and each
    // list gets its new marks before it is redrawn from them.
    m_IconListCard->SetSortieCardArray(m_Decks.CreateSortieCardArray());
    m_IconListCard->UpdateSelectedDisp();
    m_IconListGear->Order().SetSortieGearArray(m_Decks.CreateSortieGearArray());
    m_IconListGear->Order().SetJobTypeLimit(m_Decks.GetLeader(m_Decks.GetCurrentPage()));
    m_IconListGear->UpdateSelectedDisp();
}

void UnitEditManager::OnClickResetButton() {
    // A deck that is away is locked and cannot be emptied, nor can a friend's.
    if (m_State != eState::eMain || IsLocked() || IsFriend()) return;
    m_Decks.Reset();
    RefreshLists();
    UpdateUnitsDisp(false);
    SetAutoButtonDisp();
    updateSelectButton();
}

void UnitEditManager::OnClickRevertButton() {
    if (m_State != eState::eMain || IsTutorial() || !m_RevertButton->IsAvailable()) return;
    // Both panels are backed up before the refresh and sort and resumed at the end, so keep every
    // list change between the two pairs of calls.
    m_IconListCard->GetDraggablePanel()->backupPanel();
    m_IconListGear->GetDraggablePanel()->backupPanel();
    // False means nothing was taken back, and the redraw is skipped.
    if (m_Decks.RevertUnitFilledArray(PlayerData())) {
        RefreshLists();
        m_IconListGear->Sort(m_SortGearState, true);
        UpdateUnitsDisp(false);
        SetAutoButtonDisp();
    }
    // Switched off in either case: after a revert there are no pending edits left to take back.
    m_RevertButton->SetAvailable(false);
    m_IconListCard->GetDraggablePanel()->resumePanel();
    m_IconListGear->GetDraggablePanel()->resumePanel();
}

void UnitEditManager::RevertUnitFilledArray() {
    // Does not depend on m_State, unlike the button's handler, because a pause can come in any
    // state. The gear list is not sorted again here.
    if (IsTutorial() || !m_RevertButton->IsAvailable()) return;
    if (m_Decks.RevertUnitFilledArray(PlayerData())) {
        RefreshLists();
        UpdateUnitsDisp(false);
        SetAutoButtonDisp();
    }
    updateSelectButton();
}

void UnitEditManager::OnClickAutoButton() {
    if (m_State != eState::eMain || m_eSelectButton != SelectButton::eUnitSelect || IsFriend()) return;
    if (!m_AutoSelect->isOpen()) {
        // The window opens on the choice made last time, which SetAutoUnitEdit keeps.
        m_AutoSelect->SetAutoState(static_cast<int>(m_AutoSelectParamType));
        m_ListModal.Open(*m_AutoSelect);
    } else if (m_AutoSelect->GetWindowState() == CommonWindowController::eWindowState::eOpen) {
        // A second press closes the window, but only when it is fully open; presses during its
        // opening or closing are ignored.
        m_ListModal.Dismiss();
    }
}

void UnitEditManager::SetAutoUnitEdit() {
    m_AutoSelectParamType = static_cast<eAutoSelectParamType>(m_AutoSelect->GetAutoState());
    // The composition works on a copy, so m_Decks stays untouched until a result exists.
    CardDecks pages = m_Decks.Pages();
    // The choice is passed on by casting between two enums, so both must keep the same order of
    // values.
    const auto followers =
        UnitEditAutoCompose::Compose(pages, m_Decks.GetCurrentPage(), m_IconListCard->GetCardDataArray(), CostMax(),
                                     static_cast<UnitEditAutoCompose::eAutoSelectParamType>(m_AutoSelectParamType));
    // No composition was found: the page keeps its present followers.
    if (!followers) return;
    UnitEditAutoCompose::WriteFollowers(m_Decks.CurrentPage(), *followers);
    RefreshLists();
    // True plays the skill tween, which the reset and revert paths leave out.
    UpdateUnitsDisp(true);
    updateSelectButton();
}

Ref<SceneObject> UnitEditManager::TutorialControl(int step) const {
    using Step = TutorialMainManager::eState;
    // The first step wants the icon of one given card, the second accepts any card shown, which is
    // what id 0 means to ShownCardIcon. Steps of other screens get an empty reference.
    switch (static_cast<Step>(step)) {
        case Step::eUnitEdit_04_TouchBusho: return ShownCardIcon(TutorialMainManager::STATIC_CARDID);
        case Step::eUnitEdit_041_TouchBusho: return ShownCardIcon(0);
        case Step::eUnitEdit_05_TouchReturn: return Object()->FindRecursive("ButtonReturn");
        default: return nullptr;
    }
}

Ref<SceneObject> UnitEditManager::ShownCardIcon(int cardID) const {
    if (!m_IconListCard) return nullptr;
    for (const Ref<UnitEditIconListButtonController>& cell : m_IconListCard->currentDispButtonArray()) {
        // The array can hold empty or hidden cells, and a guide must not point at those.
        if (!cell || !cell->Object()->IsActiveInTree()) continue;
        const CardPtr card = m_IconListCard->GetPushedButtonData(cell->Object());
        // Cells are tested in array order and the first match wins; a cell without a card is
        // passed over even for id 0.
        if (card && (cardID == 0 || card->cardID == cardID)) return cell->Object();
    }
    return nullptr;
}

}  // namespace tw
