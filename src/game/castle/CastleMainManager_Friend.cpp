// Visits to other players' towns: the visit and its reply, building the visited town, paging between allies, likes,
// the way home, and the alliance proposal after a cooperation building.
#include <fmt/format.h>
#include <algorithm>

#include "engine/render/Screen.h"
#include "game/api/FriendApi.h"
#include "game/cards/detail/CastleFriendApplicationController.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleMenuSupport.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/hub/clsCastleManage.h"
#include "game/castle/select/CastlePlayerInfoController.h"
#include "game/castle/ui/CastleBuildingInfoWindow.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/friends/FriendCastle.h"
#include "game/friends/FriendTableListController.h"
#include "game/master/CardData.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleBadgeController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/OverlayCalls.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

using eState = CastleMainManager::eState;

constexpr const char* kVisitFailedText = "遊びに行けませんでした。";
constexpr const char* kAlreadyLikedText = "「いいね」を送信済みです。";
constexpr const char* kLikedText = "「いいね」を送信しました。";

/// The ally page while it lists the allies or the applications, which a visit steps through; null otherwise.
FriendTableListController* SteppedList() {
    // Looked up afresh on each call, because the page and its mode can change during a visit.
    // Callers take null to mean that there is no list to step through, and leave paging off.
    FriendTableListController* page = FriendTableListController::Instance.Get();
    if (!page) return nullptr;
    const CastleList::eState mode = page->GetParentState();
    return mode == CastleList::eState::eFriendTable || mode == CastleList::eState::eFriendApplication ? page : nullptr;
}
/// The background every town has, shown when a visited record names none that the tables know.
constexpr int kFallbackBGID = 1;

/// The buttons of an ally's town do nothing in the map view, during the presentations and in every transition.
bool IsFriendButtonLocked(eState state) {
    // Guards the like, speciality and return buttons. Paging does not use it: StepToFriend is
    // stricter and accepts eFriendMain alone.
    return state == eState::eMapView || state == eState::eFriendMapView ||
           state == eState::eWaitBlackBoardFadeOutForScrollDirection || state == eState::eWaitScrollDirection ||
           state == eState::eWaitTween;
}

}  // namespace

// A record counts as a town only if it can be read and holds at least one building. Only
// std::invalid_argument is taken as a broken record; any other exception passes on to the caller.
bool CastleMainManager::IsVisitableTown(std::string_view gridData) {
    // Another player's record is read into a town of its own, which is not kept; a broken one is no town.
    CastleDataManager visited;
    try {
        visited.ImportBinary(gridData);
    } catch (const std::invalid_argument&) {
        return false;
    }
    return !visited.GetBuildingList().empty();
}

// The points line appears from 1 point upwards. A gain of 0 gives the plain sentence, while a gain
// of 5 adds a second line with the number 5.
std::string CastleMainManager::LikeSentText(int gainedFriendPoint) {
    if (gainedFriendPoint < 1) return kLikedText;
    return fmt::format("{}\nガチャPを {} 獲得!", kLikedText, gainedFriendPoint);
}

// ---- The visit

void CastleMainManager::VisitTown() {
    KickTownVisit();
    CloseList(true, true);
    kit::ShowBusy(true);
    State(eState::eWaitTownVisit);
}

void CastleMainManager::KickTownVisit() {
    // The retry mode depends on whether a tutorial flow exists: DialogRetry during one,
    // DialogCancel otherwise.
    const auto retry = TutorialFlow::Instance ? GameServer::eRetry::DialogRetry : GameServer::eRetry::DialogCancel;
    GameServer::Town::Visit(
        [self = Ref<CastleMainManager>(this)](RDHTownVisit& reply) {
            if (self) self->CallBackTownVisit(reply);
        },
        {.playerId = m_VisitFriendID, .townCd = m_VisitFriendTownID}, retry);
}

// Sorts the reply into three ways: a failed request reopens the list, a readable town goes on to
// eFriendSetup, and a reply without a usable town shows the message and waits for it to be
// dismissed. The reply is kept in every case, since the setup step reads the town from
// m_RDHTownVisit.
void CastleMainManager::CallBackTownVisit(RDHTownVisit& reply) {
    m_RDHTownVisit = std::make_shared<RDHTownVisit>(reply);
    if (!reply.Succeeded()) {
        // The request layer has told the player why; the indicator must not stay over the list.
        kit::ShowBusy(false);
        overlay::Undim();
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        OpenList();
        SetupListOnCurrentPage();
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
        State(eState::eList);
        return;
    }
    if (IsVisitableTown(reply.gridData)) {
        State(eState::eFriendSetup);
        return;
    }
    kit::ShowBusy(false);
    OpenErrorWindow(kVisitFailedText, clsCommonDefine::eLayer::UiFrontGame);
    State(eState::eWaitFriendCastleErrorWindow);
}

// Replaces everything on the grid with the town in m_RDHTownVisit. Both the first visit and paging
// come through here, so the reply must be stored before the call. It does not change the state;
// the caller does that and then waits for the background.
void CastleMainManager::BuildVisitedTown() {
    if (m_Storehouse) m_Storehouse->Hide();
    SetFlightActive(false);
    // The grid holds another lord's town now: whatever sets the town up again builds the lord's own afresh.
    m_CurrentTownID = kNoTownShown;
    std::shared_ptr<CastleDataManager> visited;
    BuildingParam::eID castle = BuildingParam::eInvalid;
    if (m_ObjectManager) {
        // The old buildings go and the grid is set up anew before the visited town is created, so
        // the two towns never share the grid.
        m_ObjectManager->DestroyAll();
        m_ObjectManager->Setup(OBJECT_GRID_NUM);
        if (m_RDHTownVisit) castle = m_ObjectManager->CreateFromFriendCastleData(m_RDHTownVisit->gridData, visited);
    }
    // Has to follow the creation above, which yields the castle ID the panel is given. Without a
    // reply or an object manager the ID stays eInvalid.
    FriendDisp(castle);
    // No town data means effect -1 here and the fallback background below, so a visit still has
    // something to stand on.
    m_FriendEffectID = visited ? visited->effectID : -1;
    if (m_GridManager) {
        if (visited) {
            m_GridManager->SetupBGManager(*visited);
        } else {
            m_GridManager->SetupBGManager(kFallbackBGID);
        }
    }
    if (m_MineUI) m_MineUI->SetActive(false);
    if (m_FriendUI) m_FriendUI->SetActive(true);
    if (m_ButtonSetting) m_ButtonSetting->SetActive(false);
    CastleBannerSetActive(false);
    m_bIIne = m_RDHTownVisit && m_RDHTownVisit->isLiked;
    SetLikeSprite();
    m_FriendCardData.reset();
    // A commander ID of 0 or less leaves the card empty, and a long press on the lord's icon then
    // opens nothing.
    if (m_RDHTownVisit && m_RDHTownVisit->commanderId > 0) m_FriendCardData = ShownCommander(*m_RDHTownVisit);
}

// Undoes part of what BuildVisitedTown hid. m_MineUI is not included, so the way home switches it
// on separately.
void CastleMainManager::ShowOwnTownButtons() {
    if (m_FriendUI) m_FriendUI->SetActive(false);
    if (m_ButtonSetting) m_ButtonSetting->SetActive(true);
    CastleBannerSetActive(true);
}

void CastleMainManager::FriendDisp(int castle) {
    if (m_Header) m_Header->SetActive(true);
    if (m_LabelPlayerName) m_LabelPlayerName->SetText(m_VisitFriendName);
    // The reply knows the visited lord's level as it is now.
    const int level = m_RDHTownVisit && m_RDHTownVisit->level > 0 ? m_RDHTownVisit->level : m_VisitFriendLv;
    if (m_LabelPlayerLevel) m_LabelPlayerLevel->SetText(fmt::format("Lv.{}", level));
    if (m_LabelTownName) m_LabelTownName->SetText(m_RDHTownVisit ? m_RDHTownVisit->name : "");
    if (m_BadgeCastle) m_BadgeCastle->Hide();
    if (const Ref<CastlePlayerInfoController> panel = LordPanel(); panel && m_RDHTownVisit) {
        panel->FriendDisp(castle, m_VisitFriendName, m_VisitFriendLv, *m_RDHTownVisit);
    }
}

void CastleMainManager::SetLikeSprite() {
    if (m_SpriteIineBack)
        m_SpriteIineBack->SetSpriteName(m_bIIne ? TEXTURE_NAME_IINE_BUTTON_PUSHED : TEXTURE_NAME_IINE_BUTTON_NORMAL);
}

// First step after a successful visit. It builds the town and decides on paging: from a stepped
// list the arrows are initialized, from anywhere else they are disabled. The loading cover and the
// busy sign stay until waitFriendLordBG lifts them.
void CastleMainManager::friendSetup() {
    BuildVisitedTown();
    if (m_FriendCastle) {
        const bool stepped = SteppedList() != nullptr;
        m_FriendCastle->Object()->SetActive(stepped);
        // The visit window asks this callback whether the town is idle, which holds in eFriendMain
        // alone; self is tested first because the callback may outlive the manager.
        m_FriendCastle->SetTownIdle(
            [self = Ref<CastleMainManager>(this)] { return self && self->m_State == eState::eFriendMain; });
        if (stepped) {
            m_FriendCastle->Initialize();
        } else {
            m_FriendCastle->DisableArrow();
        }
    }
    if (m_GridManager) m_GridManager->Scaling(1, {Screen::Width() / 2.0f, Screen::Height() / 2.0f});
    State(eState::eWaitFriendLordBG);
}

// Runs again on each step while the background loads, and only then uncovers the town, so the
// player does not see it half loaded.
void CastleMainManager::waitFriendLordBG() {
    if (const Ref<CastleBGManager> bg = BGManager(); bg && bg->IsLoading()) return;
    kit::ShowBusy(false);
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
    State(eState::eFriendMain);
}

// Leaves for the mail screen once a mail was asked for and the fade has fully covered the town.
// ResetState clears the request before control is handed over.
void CastleMainManager::updateFriendMain() {
    if (!m_FriendCastle || !m_FriendCastle->IsMailSend()) return;
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeIn()) return;
    m_FriendCastle->ResetState();
    HandOver(static_cast<int>(clsCastleManage::eState::InitMailSend));
}

// Works in two phases within one state. Dismissing the message reopens the list and sets
// m_bReopenListAfterVisit; later steps wait until the list window is open, then fill it and lift
// the cover. The second phase is reached only on steps where Dismissed returns false.
void CastleMainManager::StepWaitFriendCastleErrorWindow() {
    if (m_Message.Dismissed()) {
        overlay::Undim();
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        OpenList();
        State(eState::eWaitFriendCastleErrorWindow);
        m_bReopenListAfterVisit = true;
        return;
    }
    if (!m_bReopenListAfterVisit || !IsListWindowOpen()) return;
    // Cleared before leaving, so the next failed visit starts again with its message.
    m_bReopenListAfterVisit = false;
    SetupListOnCurrentPage();
    kit::ShowBusy(false);
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
    State(eState::eList);
}

// ---- Paging between allies

void CastleMainManager::OnClickPrevButton(Ref<SceneObject>) {
    StepToFriend(-1);
}

void CastleMainManager::OnClickNextButton(Ref<SceneObject>) {
    StepToFriend(1);
}

// Moves one row up or down the list the visit came from, and only from a town at rest with the
// visit window in its main state.
void CastleMainManager::StepToFriend(int step) {
    if (m_State != eState::eFriendMain) return;
    if (m_FriendCastle && m_FriendCastle->GetState() != FriendCastle::State::eMain) return;
    const FriendTableListController* page = SteppedList();
    if (!page) return;
    // A visited row that left the list stands before the row that took its place.
    const int from = page->GetSelectedDataIndex();
    const int index = step < 0 ? from - 1 : from + 1;
    // The list does not wrap around. Stepping back from row 0 gives -1, and stepping on from row 4
    // of 5 gives 5; both stop here.
    if (index < 0 || index >= page->GetFriendDispListCount()) return;
    const RDHTypes::Friendship& row = *page->GetFriendDispList()[static_cast<size_t>(index)];
    PageToFriend(index, row.playerId, row.level, row.name);
}

// Notes the wanted row and player apart from the visited one and sends the request.
// CallBackChangeTownVisit moves them over once a town has come.
void CastleMainManager::PageToFriend(int index, int playerId, int level, const std::string& name) {
    // The ally on screen stays the visited one until the next town has come.
    m_iNextFriendIndex = index;
    m_PagingFriend = {playerId, level, name};
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
    KickChangeTownVisit();
    State(eState::eWaitFriendChangeTownVisit);
}

void CastleMainManager::KickChangeTownVisit() {
    kit::ShowBusy(true);
    overlay::Dim(clsCommonDefine::eLayer::UiHeightGame);
    GameServer::Town::Visit(
        [self = Ref<CastleMainManager>(this)](RDHTownVisit& reply) {
            if (self) self->CallBackChangeTownVisit(reply);
        },
        {.playerId = m_PagingFriend.id, .townCd = 0}, GameServer::eRetry::DialogCancel);
}

void CastleMainManager::CallBackChangeTownVisit(RDHTownVisit& reply) {
    // Every reply takes the busy sign down first; the branch for a usable town puts it up again
    // for the time of the change.
    kit::ShowBusy(false);
    if (!reply.Succeeded()) {
        overlay::Undim();
        State(eState::eFriendMain);
    }
    if (reply.Succeeded() && IsVisitableTown(reply.gridData)) {
        // Only a town that came takes over the visited player and the reply.
        m_RDHTownVisit = std::make_shared<RDHTownVisit>(reply);
        m_VisitFriendTownID = 0;
        m_VisitFriendID = m_PagingFriend.id;
        m_VisitFriendLv = m_PagingFriend.level;
        m_VisitFriendName = m_PagingFriend.name;
        // The selection moves only now, so the next step counts from the town actually shown:
        // after going from row 3 to row 4, another step forward asks for row 5.
        if (FriendTableListController* page = SteppedList()) page->SetSelectedDataIndex(m_iNextFriendIndex);
        kit::ShowBusy(true);
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
        State(eState::eFriendChangeWaitLoadAnim);
        return;
    }
    OpenErrorWindow(kVisitFailedText, clsCommonDefine::eLayer::UiFrontGame);
    State(eState::eWaitFriendChangeCastleErrorWindow);
}

// The towns are exchanged behind the finished fade, so the player sees neither the emptied grid
// nor the new buildings appearing.
void CastleMainManager::friendChangeWaitLoadAnim() {
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeIn()) return;
    BuildVisitedTown();
    if (m_FriendCastle && SteppedList()) m_FriendCastle->Initialize();
    overlay::Undim();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    State(eState::eWaitFriendChangeLordBG);
    if (m_GridManager) m_GridManager->Scaling(1, {Screen::Width() / 2.0f, Screen::Height() / 2.0f});
}

// Ends like a first visit: once the background is loaded, the cover is lifted and the state
// becomes eFriendMain.
void CastleMainManager::waitFriendChangeLordBG() {
    waitFriendLordBG();
}

// ---- Likes

void CastleMainManager::OnClickIineButton() {
    if (IsFriendButtonLocked(m_State)) return;
    if (m_bIIne) {
        OpenErrorWindow(kAlreadyLikedText, clsCommonDefine::eLayer::UiFrontGame);
        m_StateStack.clear();
        PushState(m_State);
        State(eState::eWaitFriendErrorWindow);
        return;
    }
    KickLikeSend();
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
    State(eState::eWaitLikeSend);
    kit::ShowBusy(true);
    overlay::Dim(clsCommonDefine::eLayer::UiFrontGame);
    AdvanceTutorial();
}

void CastleMainManager::KickLikeSend() {
    // The code comes from the reply rather than from m_VisitFriendTownID, which is set to 0 after
    // paging.
    const int townCd = m_RDHTownVisit ? m_RDHTownVisit->townCd : 0;
    GameServer::Like::Send(
        [self = Ref<CastleMainManager>(this)](FriendPointReply& reply) {
            if (self) self->CallBackLikeSend(reply);
        },
        {.playerId = m_VisitFriendID, .townCd = townCd}, GameServer::eRetry::DialogCancel);
}

// A new state of the visit counts as visiting only once it is added to this list.
bool CastleMainManager::IsVisitingAlly() const {
    static constexpr eState kVisitStates[] = {eState::eFriendSetup,
                                              eState::eWaitFriendLordBG,
                                              eState::eFriendMain,
                                              eState::eFriendMapView,
                                              eState::eFriendSpeciality,
                                              eState::eFriendWaitLoadAnim,
                                              eState::eFriendWaitCreateBuildingReturn,
                                              eState::eWaitFriendOpenList,
                                              eState::eWaitFriendErrorWindow};
    return std::ranges::find(kVisitStates, m_State) != std::end(kVisitStates);
}

// Opens the details of the lord whose town is shown: the player's own card in eMain, the visited
// commander in eFriendMain. In any other state, or with no card, no details open.
void CastleMainManager::OnLongToughLordIcon() {
    // The list counts as the main view here, so the lookup below finds the player's own lord and
    // eMain is the state pushed for the way back.
    if (m_State == eState::eList) m_State = eState::eMain;
    std::shared_ptr<CardData> lord;
    if (m_State == eState::eMain) {
        lord = OwnedCards().GetCardDataByManageId(SelectedTown().loadManageID);
    } else if (m_State == eState::eFriendMain) {
        lord = m_FriendCardData;
    }
    if (!lord) return;
    if (m_MainObject) m_MainObject->SetActive(false);
    if (const Ref<CommanderDetailController> detail = CommanderDetailController::Instance) {
        detail->UpdateData(lord);
        detail->Disp();
    }
    // Pushed before State changes m_State, since afterwards the state to return to would be lost.
    PushState(m_State);
    State(eState::eCommanderDetail);
    StopTownEffect();
}

void CastleMainManager::CallBackLikeSend(FriendPointReply& reply) {
    kit::ShowBusy(false);
    if (!reply.Succeeded()) {
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        overlay::Undim();
        // A failed like leaves the town unliked, so the button shows its normal picture and can be
        // pressed again.
        m_bIIne = false;
        SetLikeSprite();
        State(eState::eFriendMain);
        return;
    }
    // The reply carries both the new total, stored here, and the gain, which only goes into the
    // message.
    PlayerData().friendPoint = reply.friendPoint;
    UserDataManager::Instance().GetMissionManager().OnUseIIneButton();
    m_Message.Open(LikeSentText(reply.gainedFriendPoint), "UI_main_text_030");
    State(eState::eWaitFriendErrorWindow);
    // Marks the like on the held friendship record too, if this player has one there.
    if (const GlobalData::FriendPtr friendship = GlobalData::GetInstance().SearchFriendData(m_VisitFriendID))
        friendship->liked = true;
    m_bIIne = true;
    SetLikeSprite();
}

void CastleMainManager::StepWaitFriendErrorWindow() {
    if (!m_Message.Dismissed()) return;
    overlay::Undim();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    State(eState::eFriendMain);
}

// ---- Specialities and the way home

void CastleMainManager::OnClickFriendSpecialityButton() {
    if (IsFriendButtonLocked(m_State)) return;
    // The speciality screen learns whose town it belongs to from this ID, so it is set before the
    // fade begins.
    SpecialityScreen::SetVisitFriendID(m_VisitFriendID);
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    State(eState::eWaitFriendSpecialityLoadAnim);
    AdvanceTutorial();
}

void CastleMainManager::OnClickReturnCastleButton() {
    if (IsFriendButtonLocked(m_State)) return;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    State(eState::eFriendWaitLoadAnim);
}

// Restores the visit after another screen from the stored reply, without asking the server again.
void CastleMainManager::waitFriendSpecialityFromReturnCastle() {
    std::shared_ptr<CastleDataManager> visited;
    BuildingParam::eID castle = BuildingParam::eInvalid;
    if (m_ObjectManager && m_RDHTownVisit)
        castle = m_ObjectManager->CreateFromFriendCastleData(m_RDHTownVisit->gridData, visited);
    // Back from another screen, the panel shows the visited lord and his town again, as on arrival.
    FriendDisp(castle);
    if (m_FriendCastle && SteppedList()) m_FriendCastle->Initialize(true);
    m_State = eState::eFriendMain;
}

// First of four steps home: cover the screen and open the list, clear the grid and request the own
// background, wait for it to load, then rebuild the own town. Each step holds until its condition
// is met, so the order must stay.
void CastleMainManager::StepFriendWaitLoadAnim() {
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeIn()) return Hold();
    OpenList();
    const Vector2 centre{Screen::Width() / 2.0f, Screen::Height() / 2.0f};
    if (m_GridManager) {
        m_GridManager->Scaling(1, centre);
        m_GridManager->Scaling(INITIAL_ZOOM_END, centre);
    }
    kit::ShowBusy(true);
    State(eState::eWaitFriendOpenList);
}

void CastleMainManager::StepWaitFriendOpenList() {
    if (!IsListWindowOpen()) return Hold();
    SetFlightActive(false);
    // Removes the visited town before the own one is created, as both use the same object manager.
    if (m_ObjectManager) {
        m_ObjectManager->DestroyAll();
        m_ObjectManager->Setup(OBJECT_GRID_NUM);
    }
    if (m_GridManager) m_GridManager->SetupBGManager(SelectedTown());
    State(eState::eFriendWaitLoadBGReturn);
}

void CastleMainManager::StepFriendWaitLoadBGReturn() {
    if (const Ref<CastleBGManager> bg = BGManager(); bg && bg->IsLoading()) return Hold();
    // Ends the visited town's effect before the player's own buildings return.
    m_FriendEffectID = -1;
    State(eState::eFriendWaitCreateBuildingReturn);
}

void CastleMainManager::StepFriendWaitCreateBuildingReturn() {
    if (m_ObjectManager) {
        // Called on each step until the manager reports the end of the building work. Everything
        // below therefore runs once, with the whole town standing.
        m_ObjectManager->CreateFromSaveData();
        if (!m_ObjectManager->IsEndCreateBuilding()) return Hold();
    }
    SetupStorehouse();
    // Valid again only now that the own town is complete; BuildVisitedTown had marked the grid as
    // showing none of the player's towns.
    m_CurrentTownID = PlayerData().selectedTownID;
    SetFlightActive(true);
    if (m_MainObject) m_MainObject->SetActive(false);
    if (m_MineUI) m_MineUI->SetActive(true);
    ShowOwnTownButtons();
    UpdatePlayerInfo();
    UpdateBadge();
    SetupListOnCurrentPage();
    kit::ShowBusy(false);
    // An ally table that the visit emptied tells so under the cover and goes back, which lifts it.
    const FriendTableListController* page = SteppedList();
    const bool emptied = page && page->GetFriendDispListCount() == 0;
    if (LoadAnimManager::Instance && !emptied) LoadAnimManager::Instance->FadeOut(true);
    StopTownEffect();
    State(eState::eList);
}

// ---- The building menu of an ally's town

void CastleMainManager::StepFriendBuildingMenu() {
    if (m_BuildingMenu && m_BuildingMenu->GetAnswor() == eBuildingMenuAnswer::eInfo) {
        const Ref<BuildingObject> building = getBuildingObject();
        if (m_BuildingInfoWindow && building && building->GetBuildingData()) {
            overlay::Dim(clsCommonDefine::eLayer::UiHeightGame);
            if (m_BGBarrier) m_BGBarrier->EnableCollider();
            // The visited commander's card is passed along, and may be null when the visited lord
            // has none.
            m_BuildingInfoWindow->SetupData(*building->GetBuildingData(), m_FriendCardData.get(), true);
            m_BuildingInfoWindow->Open();
            State(eState::eFriendBuildingInfo);
            HideBuildingMenu();
        }
    }
    EdgeScroll();
}

void CastleMainManager::StepFriendBuildingInfo() {
    if (castlemenu::AnswerOnceOpen(m_BuildingInfoWindow) != CastleBuildingInfoWindow::eAnswerState::eClose) return;
    m_BuildingInfoWindow->Close();
    DeselectBuilding();
    // The state popped is where the building was selected. The surrounding buttons fade in only
    // for eFriendMain, so a return to the map view leaves them hidden, while the view button comes
    // back in both cases.
    const eState popped = PopState();
    if (popped == eState::eFriendMain) FadeFriendGroups(false);
    FadeFriendViewButton(false);
    // The change goes through eWaitTween, which holds the buttons locked until the fades are over,
    // and the real target waits in m_NextState.
    m_NextState = popped;
    State(eState::eWaitTween);
    clearBuildingList();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    overlay::Undim();
}

// ---- The alliance proposal after a cooperation building

void CastleMainManager::StepFriendApplication() {
    const Ref<CastleFriendApplicationController> window = CastleFriendApplicationController::Instance;
    if (!window) return;
    using WindowState = CommonWindowController::eWindowState;
    // Opening is put off until the window is fully closed. This matters after a failed proposal,
    // when the same window may still be closing from the yes that sent it.
    if (m_bOpenFriendApplication) {
        if (window->GetWindowState() != WindowState::eClose) return;
        m_bOpenFriendApplication = false;
        if (m_CooprateFriend) window->UpdateData(*m_CooprateFriend);
        window->Open();
        return;
    }
    // An answer given while the window still grows waits for it, since only an open window can close.
    if (window->GetWindowState() != WindowState::eOpen) return;
    using Answer = CastleFriendApplicationController::eAnswer;
    switch (window->GetAnswer()) {
        case Answer::eYes:
            // After a yes the barrier stays up until CallBackFriendPropose answers; a no lifts it
            // at once.
            window->Close();
            KickFriendPropose();
            break;
        case Answer::eNo:
            window->Close();
            if (m_UIBarrier) m_UIBarrier->SetActive(false);
            TweenToMain();
            if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) tutorial->gotoNextState();
            break;
        case Answer::eNone: break;
    }
}

// Only notes the wish to open and sets the state; StepFriendApplication opens the window on a
// later step.
void CastleMainManager::OpenFriendApplication() {
    m_bOpenFriendApplication = true;
    State(eState::eFriendApplication);
}

void CastleMainManager::KickFriendPropose() {
    const int playerId = m_CooprateFriend ? m_CooprateFriend->playerId : 0;
    GameServer::Friend::Propose(
        [self = Ref<CastleMainManager>(this)](RDHBase& reply) {
            if (self) self->CallBackFriendPropose(reply);
        },
        {.playerId = playerId}, GameServer::eRetry::DialogCancel);
    State(eState::eWaitFriendPropose);
}

// A failed proposal puts the question to the player again, with the barrier still up. Success ends
// the same way as a no: back to the main view, and a running tutorial moves on.
void CastleMainManager::CallBackFriendPropose(RDHBase& reply) {
    kit::ShowBusy(false);
    if (!reply.Succeeded()) {
        OpenFriendApplication();
        return;
    }
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    TweenToMain();
    if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) tutorial->gotoNextState();
}

// ---- The ally town's fades: true hides, false shows

void CastleMainManager::FadeBottomFriendButton(bool bOut) {
    // A hidden button is not faded, and its tween flag then keeps its earlier value.
    if (m_ButtonIine && m_ButtonIine->IsActive())
        m_bBottomButtonTween = PlayGroupTween(m_ButtonIine, TWEEN_GROUP_FADE, bOut);
}

void CastleMainManager::FadeFriendChangeButton(bool bOut) {
    // Both paging arrows fade together, each only if it is active, since a visit from outside the
    // lists shows none.
    for (const Ref<SceneObject>& button : {m_FriendChangeLeft, m_FriendChangeRight}) {
        if (button && button->IsActive()) PlayGroupTween(button, TWEEN_GROUP_FADE, bOut);
    }
}

void CastleMainManager::FadeFriendApplyButton(bool bOut) {
    if (m_FriendApplyButton && m_FriendApplyButton->IsActive())
        PlayGroupTween(m_FriendApplyButton, TWEEN_GROUP_FADE, bOut);
}

void CastleMainManager::FadeRightFriendButton(bool bOut) {
    m_bRightButtonTween = PlayGroupTween(m_ButtonFriendSpeciality, TWEEN_GROUP_FADE, bOut);
}

void CastleMainManager::FadeLeftFriendButton(bool bOut) {
    m_bLeftButtonTween = PlayGroupTween(m_ButtonReturnCastle, TWEEN_GROUP_FADE, bOut);
}

void CastleMainManager::FadeFriendViewButton(bool bOut) {
    m_bViewButtonTween = PlayGroupTween(m_ButtonFriendView, TWEEN_GROUP_FADE, bOut);
}

// Fades the header and all of the ally town's buttons except the view button, which callers fade
// on its own because it is also needed in the map view.
void CastleMainManager::FadeFriendGroups(bool bOut) {
    FadeLeftFriendButton(bOut);
    FadeRightFriendButton(bOut);
    FadeFriendApplyButton(bOut);
    FadeFriendChangeButton(bOut);
    FadeBottomFriendButton(bOut);
    FadeHeader(bOut);
}

}  // namespace tw
