// The hub list window's answers, the hand-over to other scenes through the move state, and the loading-animation
// waits in front of them.
#include <optional>

#include "engine/render/Screen.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"

#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/banner/CastleBanner.h"
#include "game/castle/effects/GetEstateDirection.h"
#include "game/castle/hub/clsCastleManage.h"
#include "game/castle/location/LocationManager.h"
#include "game/castle/navi/CastleEventChara.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/clsGameMaster.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/friends/FriendCastle.h"
#include "game/master/LevelParam.h"
#include "game/shop/gacha/ShopGachaManager.h"
#include "game/social/OtherTopListController.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingIndicater.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

using eState = CastleMainManager::eState;

// What the town asks of the castle mode: one of its states, which it enters when it next looks.
using eCastle = clsCastleManage::eState;
// The enum value becomes a plain int because moves from two different enums, eState and
// eNextUnitEditState, travel through the same hand-over.
constexpr int Ask(eCastle state) {
    return static_cast<int>(state);
}
/// The deck editor in its sortie form.
constexpr int kMoveSortieDeckEdit = static_cast<int>(clsCastleManage::eNextUnitEditState::eSortie);

/// The scene that a list's answer hands over to, for the answers that do nothing else.
std::optional<int> HandOverOf(CastleList::eAnswerState answer) {
    using eAnswer = CastleList::eAnswerState;
    // AnswerList asks this table before its own switch, so an answer listed here never reaches a
    // case there. Answers that must set something up before the scene change, such as eGacha or
    // eRaidTable, therefore stay out of it.
    static constexpr std::pair<eAnswer, int> kHandOvers[] = {
        {eAnswer::eBattle, kMoveSortieDeckEdit},
        {eAnswer::eBattleTable, Ask(eCastle::InitBattleTable)},
        {eAnswer::eUnitEdit, Ask(eCastle::InitUnitEdit)},
        {eAnswer::eUnitSelect, Ask(eCastle::InitBattleUnitSelect)},
        {eAnswer::eCardEnpower, Ask(eCastle::InitCardEnpower)},
        {eAnswer::eCardTable, Ask(eCastle::InitCardTable)},
        {eAnswer::eCardSale, Ask(eCastle::InitCardSale)},
        {eAnswer::eGearSale, Ask(eCastle::InitGearSale)},
        {eAnswer::eLordSelect, Ask(eCastle::InitLordSelect)},
        {eAnswer::eMailReceive, Ask(eCastle::InitMailRecieve)},
        {eAnswer::eMailSend, Ask(eCastle::InitMailSend)},
        {eAnswer::eMailSendInfo, Ask(eCastle::InitMailSendInfo)},
        {eAnswer::eProfile, Ask(eCastle::InitProfile)},
        {eAnswer::eGameSetting, Ask(eCastle::InitGameSetting)},
        {eAnswer::eTitle, Ask(eCastle::Title)},
        {eAnswer::eSearchTable, Ask(eCastle::InitSearchTable)},
        {eAnswer::eGearTable, Ask(eCastle::InitGearTable)},
        {eAnswer::eGearEnpower, Ask(eCastle::InitGearEnpower)},
        {eAnswer::eRyoExchange, Ask(eCastle::InitRyoExchange)},
        {eAnswer::eKomeZeniTrade, Ask(eCastle::InitKomeZeniTrade)},
    };
    for (const auto& [handOver, move] : kHandOvers) {
        if (answer == handOver) return move;
    }
    // An empty result is no error: it sends the answer on to the switch in AnswerList.
    return std::nullopt;
}

// Dividing by 2.0f keeps the half pixel of an odd size: a width of 1125 gives 562.5.
Vector2 ScreenCentre() {
    return {Screen::Width() / 2.0f, Screen::Height() / 2.0f};
}

// With no load animation present the fade counts as finished, so the waiting steps go on at once
// instead of hanging.
bool LoadAnimFadedIn() {
    return !LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeIn();
}

// Starts the fade that LoadAnimFadedIn polls for. Call it once on entering a wait, not from the
// waiting step itself.
void FadeLoadAnimIn() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
}

}  // namespace

// ---- The list and its hand-overs

EventCharaStore* CastleMainManager::EventCharas() const {
    return &clsCastleManage::Instance().GetEventChara();
}

// The member wins over the shared instance. Both may be empty, so callers test the result before
// they use it.
Ref<CastleListManager> CastleMainManager::List() const {
    return m_List ? m_List : CastleListManager::Instance;
}

// Builds the page the list already stands on once more; passing false keeps its stack of earlier
// pages.
void CastleMainManager::SetupListOnCurrentPage() {
    if (const Ref<CastleListManager> list = List()) list->Setup(list->GetState(), false);
}

void CastleMainManager::SetupList(CastleList::eState listState, bool clearStack) {
    if (const Ref<CastleListManager> list = List()) list->Setup(listState, clearStack);
}

// Without a list the answer is false, the same as for a list that was opened another way.
bool CastleMainManager::IsListFromConsecutiveList() const {
    const Ref<CastleListManager> list = List();
    return list && list->fromConsecutiveList();
}

bool CastleMainManager::IsListOnHelperList() const {
    const Ref<CastleListManager> list = List();
    return list && list->GetState() == CastleList::eState::eBattleHelperList;
}

// Opening takes two stages: the state is eWaitTween while the window moves, and m_NextState names
// eList as the state to follow. It chooses no page, so callers set one up just before or just
// after.
void CastleMainManager::OpenList() {
    if (GetEstateDirection::Instance) GetEstateDirection::Instance->ForceKill();
    if (const Ref<CastleListManager> list = List()) list->Open();
    // A close whose tween never ran, as when the town handed the screen over as its window closed, lets nothing go
    // now: the page that opens has just found the icons there and is about to show them.
    m_CloseListUnloadResources = false;
    m_NextState = eState::eList;
    State(eState::eWaitTween);
    StopTownEffect();
    ForceEndTween(m_WarningObject, TWEEN_GROUP_WARNING);
}

// Puts the town back in order and starts the closing tween. It leaves m_NextState alone, so the
// caller names the state that follows, before or after the call. A caller that must not wait for
// the tween sets its own state afterwards, as PreviewEffectFromList does.
void CastleMainManager::CloseList(bool bPlayEffect, bool setBalloon) {
    // Missions are judged before the badges and player info are refreshed, so that these can show
    // the outcome.
    UserDataManager::Instance().GetMissionManager().RegularJudge();
    RefreshBadges();
    UpdatePlayerInfo();
    SetupEstate();
    if (m_MainObject) m_MainObject->SetActive(true);
    // The hub window comes back from beside a feature screen before it closes: a closing tween on a hidden window
    // never ends, and eWaitTween would wait for it for ever.
    State(eState::eWaitTween);
    if (const Ref<CastleListManager> list = List()) list->Close();
    if (m_ObjectManager) m_ObjectManager->CorrectAllAnimFrame();
    // Callers that put on another effect, or that leave the town, pass false so that the town's
    // own effect does not start.
    if (bPlayEffect) PlayTownEffect(SelectedTown().effectID);
    if (m_GridManager) m_GridManager->ChangeGridSize(TownGridNum());
    // The balloon stays down during a raid re-entry, even when the caller asks for it.
    if (!RaidMultiReEntryFlag && setBalloon) SetBalloonBattleActive(true);
    SetupStorehouse();
    SetupSearchButton();
    // Marks this close as one whose resources may be let go; OpenList takes the mark back if the
    // list opens again first.
    m_CloseListUnloadResources = true;
}

// The order matters: the storehouse gets the town's buildings and their objects before its limits
// are worked out, and it is shown last, with those limits in place.
void CastleMainManager::SetupStorehouse() {
    if (!m_Storehouse) return;
    m_Storehouse->Setup();
    m_Storehouse->SetStorehouses(SelectedTown().GetBuildingList());
    if (m_ObjectManager) m_Storehouse->SetBuildingObjectStore(m_ObjectManager->GetObjectArray());
    m_Storehouse->UpdateStoreMax(false);
    m_Storehouse->Disp();
}

// Tests for eOpen alone, so a window in any other state counts as not open.
bool CastleMainManager::IsListWindowOpen() const {
    const Ref<CastleListManager> list = List();
    return list && list->GetWindowState() == CommonWindowController::eWindowState::eOpen;
}

bool CastleMainManager::IsListTweening() const {
    const Ref<CastleListManager> list = List();
    return list && list->IsTweening();
}

void CastleMainManager::OpenDefaultList() {
    if (const Ref<CastleListManager> list = List()) list->SetupOtherObject(false);
}

void CastleMainManager::SetupListBackFromScene() {
    const Ref<CastleListManager> list = List();
    if (!list) return;
    // The battle menu shows what the screen just left changed; the mission list, back from a search mission's jump,
    // is built again from the missions' counts (a search brought home there may have fulfilled one) and put back
    // where the lord left it, as it is when he comes back to it through the town.
    const CastleList::eState page = list->GetState();
    // Any other page is left as it stands; for these two, false keeps the stack, so the way back
    // from the page survives the rebuild.
    if (page == CastleList::eState::eBattleTop || page == CastleList::eState::eQuestTop) list->Setup(page, false);
}

// Ignored unless the list is up or another scene covers it. It leads to the login bonus check,
// where the list's own back answer leads to eMain.
void CastleMainManager::CloseListForBaseManager(bool bPlayEffect) {
    if (m_State != eState::eList && m_State != eState::eOtherScene) return;
    m_NextState = eState::eCheckDispLoginBonus;
    CloseList(bPlayEffect, true);
}

// There are three routes: the consecutive ranking opens from any state, the speciality catalogue
// can open a closed list, and other pages change a list already in use. The int must hold a
// CastleList::eState value, as it is cast unchecked.
void CastleMainManager::ChangeListForBaseManager(int listState) {
    const bool inList = m_State == eState::eList || m_State == eState::eOtherScene;
    const auto page = static_cast<CastleList::eState>(listState);
    const Ref<CastleListManager> list = List();
    // Handled before the inList guard, so this page can also be reached straight from the town.
    if (page == CastleList::eState::eConsecutiveRankingTop) {
        if (inList) {
            State(eState::eList);
            // A list already in use goes to the ranking top first; the consecutive page is then
            // set up over it with the stack kept.
            if (list) list->ChangeStateForMainManager(CastleList::eState::eRankingTop);
        }
        SetupList(page, false);
        // The town is hidden behind the list here; CloseList switches the same object on again.
        if (m_MainObject) m_MainObject->SetActive(false);
        OpenList();
        return;
    }
    // From here on a request is dropped unless the state is eList or eOtherScene.
    if (!inList) return;
    // The speciality collection opens from the town's button as well as from the list: with no list up, the list
    // opens on the catalogue of the speciality's buildings.
    if (page == CastleList::eState::eSpecialityBuildingShop && list && !list->isOpen()) {
        SetupList(page, false);
        if (m_MainObject) m_MainObject->SetActive(false);
        OpenList();
        return;
    }
    // Brings eOtherScene back to eList as well, so that StepList handles the answers of the new
    // page.
    State(eState::eList);
    if (list) list->ChangeStateForMainManager(page);
}

void CastleMainManager::ReturnFriendMainForBaseManager() {
    State(eState::eFriendFromReturnCastle);
    if (m_FriendCastle) m_FriendCastle->ResetMainState();
    // The friend's effect is played here, not that of the lord's selected town, which CloseList
    // uses.
    PlayTownEffect(m_FriendEffectID);
}

void CastleMainManager::OpenGacha() {
    // Raised before the hand-over so that the gacha scene finds it when it starts; the list's
    // eGacha answer does the same.
    ShopGachaManager::m_InitSelectedIndex = true;
    HandOver(Ask(eCastle::InitGacha));
}

void CastleMainManager::OpenBattleTop() {
    OpenListOn(CastleList::eState::eBattleTop);
}

void CastleMainManager::OpenHelp() {
    OpenList();
    // The flag goes up before eOtherTop is set up, so the page finds it while it is being built.
    // The stack is cleared, so no earlier page remains behind the help.
    OtherTopListController::SetOpenHelpFlag();
    SetupList(CastleList::eState::eOtherTop, true);
}

// Shows the window and the dimmer at once, but the state reaches eLocation by way of eWaitTween.
void CastleMainManager::OpenLocationWindow() {
    m_NextState = eState::eLocation;
    SetBalloonBattleActive(false);
    if (m_LocationManager) m_LocationManager->Disp();
    if (CommonBlackBoardController::Instance)
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
    State(eState::eWaitTween);
    if (m_BGBarrier) m_BGBarrier->EnableCollider();
}

// Returns true when the friend application was opened, which needs a chosen friend whose state is
// None. With no friend, or one in another state, the barrier is lifted, the view tweens back to
// the town and the result is false.
bool CastleMainManager::OpenFriendApp() {
    if (m_CooprateFriend && m_CooprateFriend->state == GameServer::eFriendState::None) {
        OpenFriendApplication();
        return true;
    }
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    TweenToMain();
    return false;
}

// The current state is saved and the list hidden before State() is called, because both steps read
// m_State. Called from eList, it stores eList, hides the window and then waits in
// eWaitPointExchange.
void CastleMainManager::OpenPointExchange(bool returnBackLoadAnim) {
    m_OldState = m_State;
    HideListForExchange();
    m_PointExchangeFlow.OpenNoConfirm(Object(), {}, Bind(this, &CastleMainManager::ReturnBackFromExchange),
                                      returnBackLoadAnim);
    State(eState::eWaitPointExchange);
}

// Shares m_OldState with the point exchange, so the two must not overlap: opening one while the
// other waits would store a wait state as the place to return to.
void CastleMainManager::OpenTicketExchange(bool returnBackLoadAnim) {
    m_OldState = m_State;
    HideListForExchange();
    m_TicketExchangeFlow.OpenNoConfirm(Object(), {}, Bind(this, &CastleMainManager::ReturnBackFromExchange),
                                       returnBackLoadAnim);
    State(eState::eWaitTicketExchange);
}

void CastleMainManager::HideListForExchange() {
    // The exchange's window stands where the hub window was; the way back shows it again.
    if (m_State != eState::eList) return;
    if (const Ref<CastleListManager> list = List()) list->Object()->SetActive(false);
}

// Any answer but eClose resumes the state the exchange was opened from. eClose ends in the town
// instead, through the list's closing tween if the list was the starting point, or directly
// otherwise.
void CastleMainManager::EndExchange(ExchangeFlow::eAnswer answer) {
    // std::exchange reads and clears the flag in one go and runs before the banner test, so the
    // flag is spent even when there is no banner to unblock.
    if (std::exchange(BootPointExchangeFromMainFlag, false) && m_CastleBanner) {
        if (const Ref<CastleBanner> banner = m_CastleBanner->GetComponent<CastleBanner>()) banner->SetTouchBlock(false);
    }
    if (answer != ExchangeFlow::eAnswer::eClose) return State(m_OldState);
    if (m_OldState == eState::eList) {
        // The hub window closes with its tween, which a hidden window never ends. The tween's end leads to the town,
        // not back to the list, which would hide the town's map again.
        if (const Ref<CastleListManager> list = List()) list->Object()->SetActive(true);
        m_NextState = eState::eMain;
        return CloseList(false, true);
    }
    State(eState::eMain);
    ReturnToMain();
}

void CastleMainManager::BackConsecutiveBattleTable() {
    if (const Ref<CastleListManager> list = List()) list->BackConsecutiveBattleTable();
}

// The table's opening condition is set before the move state asks for the scene, so the table
// opens on the consecutive battles.
void CastleMainManager::OpenConsecutiveList() {
    StopTownEffect();
    GlobalData::GetInstance().InitSPBushoList();
    BattleTableScreen::opening.conditionIndex = BattleTableOpening::ConditionIndex_Consecutive;
    m_MoveState = Ask(eCastle::InitBattleTable);
    FadeLoadAnimIn();
}

// A busy banner swallows the request. Otherwise the steps run from eOnClickRaidMultiButton, which
// starts the fade, to eWaitRaidMultiLoadAnim, which hands over once the fade is done.
void CastleMainManager::ToRaidMultiEnter() {
    const Ref<CastleBanner>& banner = CastleBanner::Instance;
    if (banner && banner->IsBusy()) return;
    if (banner) banner->StopAutoScroll();
    State(eState::eOnClickRaidMultiButton);
}

void CastleMainManager::RaidMultiReEntry() {
    // The entry is restored first because the battle is asked for directly, with no table screen
    // in between to fill it.
    BattleEntryInfo::LoadFromPlayerData();
    m_MoveState = Ask(eCastle::Battle);
}

// ---- Steps

void CastleMainManager::StepList() {
    const Ref<CastleListManager> list = List();
    if (!list) return;
    using eWindowState = CommonWindowController::eWindowState;
    // After the battle table was booted from the town's button, the list may still be closed on
    // return; it is opened here, or the next check would stop this step on every pass.
    if (BootBattleTableFromMainFlag && list->GetWindowState() == eWindowState::eClose) list->Open();
    if (list->GetWindowState() != eWindowState::eOpen) return;
    list->UpdateList();
    // Checked a second time because UpdateList can itself start a close, and an answer read after
    // that would be acted on with the window already going.
    if (list->GetWindowState() != eWindowState::eOpen) return;
    AnswerList(*list, list->GetAnswerState());
}

// Plain scene changes are settled by the table; the switch holds the answers with work of their
// own. An answer found in neither, such as one meaning that nothing was chosen yet, does nothing.
void CastleMainManager::AnswerList(CastleListManager& list, CastleList::eAnswerState answer) {
    using eAnswer = CastleList::eAnswerState;
    if (const std::optional<int> move = HandOverOf(answer)) {
        HandOver(*move);
        return;
    }
    switch (answer) {
        case eAnswer::eBack:
            clsCastleManage::Instance().GetEventChara().ReleaseChara();
            m_NextState = eState::eMain;
            CloseList(true, true);
            if (m_BGBarrier) m_BGBarrier->DisableCollider();
            break;
        case eAnswer::eBuildingAnswer:
        case eAnswer::eBuildingStore: StartPlacementFromList(list, answer == eAnswer::eBuildingStore); break;
        case eAnswer::eBGAnswer: PreviewBGFromList(list); break;
        case eAnswer::eEffectAnswer: PreviewEffectFromList(list); break;
        case eAnswer::eGacha:
            ShopGachaManager::m_InitSelectedIndex = true;
            HandOver(Ask(eCastle::InitGacha));
            break;
        case eAnswer::eRaidTable:
            // The opening settings are static and outlive a visit, so a value left by an earlier
            // opening is overwritten before the hand-over.
            RaidTableScreen::opening.noReturn = false;
            HandOver(Ask(eCastle::InitRaidTable));
            break;
        case eAnswer::eSpecialityTable:
            SpecialityScreen::SetVisitFriendID(-1);
            HandOver(Ask(eCastle::InitSpecialityTable));
            break;
        case eAnswer::eVisitFriend:
        case eAnswer::eVisitOtherTown: VisitTown(); break;
        case eAnswer::eCommanderDetail:
            // The list is pushed before the state changes, so that the detail view has it to come
            // back to; the window is only hidden, not closed.
            PushState(eState::eList);
            State(eState::eCommanderDetail);
            list.Object()->SetActive(false);
            // The list's page has filled the detail with its card.
            if (CommanderDetailController::Instance) CommanderDetailController::Instance->Disp();
            break;
        case eAnswer::eCPUBattle:
            // No effect and no balloon, as the battle takes over from the town; eMain is left as
            // the state to follow the tween.
            CloseList(false, false);
            m_MoveState = Ask(eCastle::Battle);
            m_NextState = eState::eMain;
            break;
        case eAnswer::eGPS: OpenLocationFromList(); break;
        default: break;
    }
}

// Turns the chosen building into an object to be placed. A stored building differs from a bought
// one: it is looked up by its storage data, does not use houju, takes no cooperating friend and
// does not replace the castle.
void CastleMainManager::StartPlacementFromList(CastleListManager& list, bool fromStore) {
    PushState(eState::eList);
    if (fromStore) {
        const auto& stored = list.GetSelectedBuildingStorageData();
        // If the storage entry is gone the ID becomes 0 rather than keeping the previous choice.
        m_SelectedBuildObjectID = stored ? stored->buildingId : 0;
    } else {
        m_SelectedBuildObjectID = list.GetSelectedBuildingID();
    }
    bBuildingStore = fromStore;
    CloseList(true, true);
    // CloseList has just set eWaitTween; position selection begins after that wait.
    m_NextState = eState::eBuildPosSelect;
    ResolveTownWindows();
    const auto row = BuildingParam::Get(m_SelectedBuildObjectID);
    // A castle from the shop takes the old castle's place: its cells are freed and it is hidden meanwhile.
    const bool bNewCastle = !fromStore && row && row->m_Item == BuildingParam::eBuildingItem::eCastle;
    const Ref<BuildingObject> oldCastle = m_ObjectManager ? m_ObjectManager->GetCastleObject() : Ref<BuildingObject>();
    if (bNewCastle && oldCastle) {
        // The cells are freed before the new castle is created and set on the same grid position,
        // otherwise the old one would still occupy them.
        m_ObjectManager->ChangeGridFilledArray(*oldCastle, false);
        oldCastle->Object()->SetActive(false);
    }
    if (m_BuildingMenu) m_BuildingMenu->SetUseHouju(!fromStore && list.IsUseHoujuForBuilding());
    // Assigned on every placement, so a friend chosen for an earlier building is cleared.
    // OpenFriendApp reads this value later.
    m_CooprateFriend = !fromStore && row && row->m_Cooperation ? list.GetCooperateFriend() : nullptr;
    CreateBuildingObject();
    const Ref<BuildingObject> head = getBuildingObject();
    if (m_ObjectManager) {
        if (bNewCastle && oldCastle && head) head->SetGridPos(oldCastle->GetGridPos());
        // An ordinary building passes an empty reference, which drops any castle replacement noted
        // before.
        m_ObjectManager->SetNextCastleObject(bNewCastle ? head : Ref<BuildingObject>());
    }
    FadeAllButton(true);
    FadeMainViewButton(true);
    // In this tutorial step the building goes to a fixed cell, whatever position it had been
    // given.
    if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
        tutorial && tutorial->GetState() == static_cast<int>(TutorialMainManager::eState::eMakeFarm_03_TouchDecision))
        SetGridPos_Proc(TutorialMainManager::GRID_TARGET_POS_X, TutorialMainManager::GRID_TARGET_POS_Y);
    if (m_GridManager) m_GridManager->DispLine();
    // Comes last, since the view centres on the building and its position may have changed in the
    // steps above.
    SetBGScrollToCenteringBuilding();
}

// Unlike the other previews, this one does not close the list here: the state waits in eWaitLoadBG
// with the indicator on and the barrier up, and eBGPreview is named to follow.
void CastleMainManager::PreviewBGFromList(CastleListManager& list) {
    PushState(eState::eList);
    // Zoom goes back to 1 about the screen's centre before the background is exchanged.
    if (m_GridManager) m_GridManager->Scaling(1, ScreenCentre());
    if (m_BuildingMenu) m_BuildingMenu->SetUseHouju(list.IsUseHoujuForBuilding());
    m_SelectedBGID = list.GetSelectedBGID();
    if (m_MainObject) m_MainObject->SetActive(true);
    if (m_GridManager) m_GridManager->SetupBGManager(m_SelectedBGID);
    m_NextState = eState::eBGPreview;
    State(eState::eWaitLoadBG);
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Activate(true);
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
}

void CastleMainManager::PreviewEffectFromList(CastleListManager& list) {
    PushState(eState::eList);
    if (m_BuildingMenu) m_BuildingMenu->SetUseHouju(list.IsUseHoujuForBuilding());
    m_SelectedEffectID = list.GetSelectedEffectID();
    if (m_MainObject) m_MainObject->SetActive(true);
    // Passing false keeps the town's own effect from starting, as the chosen one is played on the
    // next line.
    CloseList(false, true);
    PlayTownEffect(m_SelectedEffectID);
    m_bPreviewIsEffect = true;
    ShowLookOffer();
    FadeAllButton(true);
    FadeMainViewButton(true);
    // Replaces the eWaitTween that CloseList set, so the preview begins while the window is still
    // closing.
    State(eState::eEffectPreview);
}

void CastleMainManager::OpenLocationFromList() {
    CloseList(true, true);
    if (CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Hide();
        // Ends the hiding at once, so that the dimmer can be shown again below without a running
        // fade-out cutting in.
        CommonBlackBoardController::Instance->ForceHideEnd();
    }
    if (TutorialMainManager::IsStartGPSTutorial()) {
        // The chapter opens the check-in itself; the town waits for it behind the dimmer.
        RestartMainTutorial(PlayerData().gpsTutorialState);
        m_NextState = eState::eLocation;
        SetBalloonBattleActive(false);
        if (CommonBlackBoardController::Instance)
            CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
        // The state is still eWaitTween from CloseList, so the early return needs no State() call;
        // the location window itself is not shown here.
        return;
    }
    OpenLocationWindow();
}

// The flag is used up on the first return: a visit to the settings from the town goes back to the
// town, and any later return goes to the list.
void CastleMainManager::StepOtherScene() {
    if (FromOtherSceneToMain) {
        FromOtherSceneToMain = false;
        State(eState::eMain);
        return;
    }
    State(eState::eList);
}

// The fade is started in a step of its own that runs once; the wait step then polls. The east-west
// and setting buttons follow the same pair of steps.
void CastleMainManager::StepOnClickRaidMultiButton() {
    FadeLoadAnimIn();
    State(eState::eWaitRaidMultiLoadAnim);
}

void CastleMainManager::StepWaitRaidMultiLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    HandOver(Ask(eCastle::InitRaidMultiTable));
}

void CastleMainManager::StepOnClickEastWestButton() {
    FadeLoadAnimIn();
    State(eState::eWaitEastWestLoadAnim);
}

void CastleMainManager::StepWaitEastWestLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    BattleTableScreen::opening.Reset();
    // Set after Reset(), which could otherwise wipe it.
    BattleTableScreen::opening.initSelected = true;
    if (m_MainObject) m_MainObject->SetActive(false);
    // Tells StepList to open the list if it finds it closed on the way back.
    BootBattleTableFromMainFlag = true;
    HandOver(Ask(eCastle::InitBattleTable));
}

void CastleMainManager::StepOnClickSettingButton() {
    FadeLoadAnimIn();
    State(eState::eWaitSettingLoadAnim);
}

void CastleMainManager::StepWaitSettingLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    // Read by StepOtherScene, so that leaving the settings leads to the town and not to a list
    // that was never opened.
    FromOtherSceneToMain = true;
    HandOver(Ask(eCastle::InitGameSetting));
}

void CastleMainManager::StepWaitLordSelectLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    HandOver(Ask(eCastle::InitLordSelect));
}

// Without a storehouse there is nothing to warn of: the result is false and coins and rice keep
// the caller's values.
bool CastleMainManager::IsWarningUpdateStoreMax(const CardData* lord, int& coins, int& rice) const {
    return m_Storehouse && m_Storehouse->IsWarningUpdateStoreMax(lord, coins, rice);
}

// The new lord's town skill changes what the buildings make and how much the stores hold; the stock above the new
// limits is cut here, as the lord was warned.
void CastleMainManager::OnLordChanged() {
    // Done before the storehouse test, so production times follow the new lord even when there is
    // no storehouse.
    if (m_ObjectManager) m_ObjectManager->SetupSelectedCastleAllProductTime();
    if (!m_Storehouse) return;
    m_Storehouse->Setup();
    m_Storehouse->UpdateStoreMax(false);
}

void CastleMainManager::StepWaitCastleSelectLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    HandOver(Ask(eCastle::InitCastleSelect));
}

void CastleMainManager::StepWaitFriendSpecialityLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    HandOver(Ask(eCastle::InitSpecialityTable));
}

void CastleMainManager::StepWaitSpecialityLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    HandOver(Ask(eCastle::InitSpecialityTable));
}

void CastleMainManager::StepWaitSearchListLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    HandOver(Ask(eCastle::InitSearchTable));
}

// Unlike its neighbours, this wait ends in a page of the hub list, not in another scene.
void CastleMainManager::StepWaitMissionLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    OpenListOn(CastleList::eState::eQuestTop);
    GlobalData::GetInstance().InitSPBushoList();
}

// The flow is advanced before its end is tested, so an exchange that ends in this pass is answered
// in the same pass. EndExchange then changes the state, which stops this step from answering
// twice.
void CastleMainManager::StepWaitPointExchange() {
    m_PointExchangeFlow.UpdateMain();
    if (m_PointExchangeFlow.IsEnd()) EndExchange(m_PointExchangeFlow.GetAnswer());
}

void CastleMainManager::StepWaitTicketExchange() {
    m_TicketExchangeFlow.UpdateMain();
    if (m_TicketExchangeFlow.IsEnd()) EndExchange(m_TicketExchangeFlow.GetAnswer());
}

}  // namespace tw
