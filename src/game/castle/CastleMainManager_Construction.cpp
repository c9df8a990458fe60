// Raising decided buildings: the coin check and deduction, the gem exchange with the server, the one-per-frame routine
// of a dragged trail, and the next building of a row offered one step further along. Only the buildings that are
// actually raised are paid for.
#include "game/api/PlayerApi.h"
#include "game/castle/BuildingObjectBuilder.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleBuildingRotationList.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/castle/ui/CastleReduceTimeConfirmWindow.h"
#include "game/core/SoundManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/OverlayCalls.h"

namespace tw {

namespace {

using eState = CastleMainManager::eState;
using eAnswor = eBuildingMenuAnswer;

constexpr const char* kShortRyoSubtitle = "両不足";
constexpr const char* kShortRyoText = "両が足りません。\n宝玉を使って建築しますか？";
constexpr const char* kConfirmTitleSprite = "UI_main_text_030";
constexpr auto kShortRyoDimmerLayer = clsCommonDefine::UiFrontGame;
// StartRoutine and StopRoutine both use this name, so buildSkip stops the very routine
// startBuildBegin started.
constexpr const char* kBuildRoutineName = "startBuildBuilding";

MissionManager& Missions() {
    return UserDataManager::Instance().GetMissionManager();
}

void PlayBuildSound() {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eBuild_Build, 1.0f, 1.0f);
}

}  // namespace

// ---- prices

bool CastleMainManager::IsHeadOnTrail() {
    // Pricing and raising both ask this question, which keeps a head that is about to be dropped
    // out of the bill as well as out of the town.
    return m_BuildingObjectList.IsFitBuilding();
}

// Price of everything now offered. The head is the base and the trail's IDs are handed along; a
// head with three trail pieces prices four buildings. If the head stands on its own trail, the
// first piece becomes the base and the other two follow, which prices three. Nothing to build
// costs 0.
int CastleMainManager::getBuildingCost() {
    const Ref<BuildingObject> head = getBuildingObject();
    const std::vector<BuildingParam::eID> registered = RegisteredIDs();
    if (head && head->GetBuildingData() && !IsHeadOnTrail())
        return BuildingUtil::GetBuildingCost(*head->GetBuildingData(), registered);
    // A head standing on a piece of its own trail is dropped unbuilt, and is not paid for.
    if (registered.empty()) return 0;
    // The first registration exists here because the empty list has just returned. It is the base
    // of the price, hence subspan(1), which keeps it from being counted twice.
    const auto& first = m_BuildingObjectList.GetRegisterGridList().front().m_BuildingObject;
    if (!first || !first->GetBuildingData()) return 0;
    return BuildingUtil::GetBuildingCost(*first->GetBuildingData(), std::span(registered).subspan(1));
}

// Price of what really stands, worked out the same way as getBuildingCost but from
// m_RaisedBuildings. Call it after raising: if four were offered and one was refused its place,
// three are charged. The first raised building is the base and the rest are passed by ID.
int CastleMainManager::RaisedCost() const {
    if (m_RaisedBuildings.empty() || !m_RaisedBuildings.front() || !m_RaisedBuildings.front()->GetBuildingData())
        return 0;
    std::vector<BuildingParam::eID> rest;
    for (size_t i = 1; i < m_RaisedBuildings.size(); ++i)
        if (m_RaisedBuildings[i]) rest.push_back(m_RaisedBuildings[i]->GetID());
    return BuildingUtil::GetBuildingCost(*m_RaisedBuildings.front()->GetBuildingData(), rest);
}

// Compares coins, the zeni, with the price of the whole offer. Buildings out of the storehouse and
// builds paid with gems pass without a look at the purse, so m_bBuildRyo and bBuildingStore must
// be set before asking.
bool CastleMainManager::IsShortOfRyo() {
    return !bBuildingStore && m_bBuildRyo && PlayerData().zeni < getBuildingCost();
}

// Offers gems when the coins don't reach. StepWaitErrorBuildingShortRyo takes the answer.
void CastleMainManager::OpenShortRyoConfirm() {
    if (ConfirmWindow::Instance) {
        ConfirmWindow::Instance->SetSubTitle(kShortRyoSubtitle);
        ConfirmWindow::Instance->SetText(kShortRyoText);
        ConfirmWindow::Instance->Open(kConfirmTitleSprite);
    }
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Disp(kShortRyoDimmerLayer);
    if (m_BGBarrier) m_BGBarrier->EnableCollider();
    // The present state has to be pushed before it is replaced; the answer step pops it to know
    // where the player came from.
    PushState(GetState());
    State(eState::eWaitErrorBuildingShortRyo);
}

// ---- the gem exchange

void CastleMainManager::openBuildingConfirmWindow() {
    // Shows the gem price of the head and its trail. The UI barrier raised here is lowered again
    // by StepWaitConfirmBuildingHouju, whichever answer is given.
    if (m_ReduceTimeConfirmWindow) {
        m_ReduceTimeConfirmWindow->SetupData(getBuildingObject(), m_BuildingObjectList.GetRegisterGridList(),
                                             CastleReduceTimeConfirmWindow::eDispState::eBuilding);
        m_ReduceTimeConfirmWindow->Open();
    }
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
}

// Reply to the gem payment of a placement. From here on the buildings are paid for, so they are
// raised with coin payment off, which also finishes them immediately.
void CastleMainManager::CallbackPlayerExchangeForBuilding(RDHPlayerExchange& reply) {
    overlay::ShowBusy(false);
    if (reply.IsErrorHappened() || reply.resultCode != GameServer::eResult::SUCCESS) {
        // Nothing was exchanged: the placement goes on as it was.
        if (m_BGBarrier) m_BGBarrier->DisableCollider();
        if (m_BuildingMenu) m_BuildingMenu->Disp(getBuildingObject(), bBuildingStore);
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        overlay::Undim();
        State(eState::eBuildPosSelect);
        return;
    }
    PlayerData().ryo = reply.Ryo();
    // Chooses between the two ways to build. A lone head gives 1 + 0 = 1 and is raised here and
    // now; a head with two trail pieces gives 3 and goes through the routine, one per frame.
    const size_t buildings =
        m_BuildingObjectList.GetBuildingObjectList().size() + m_BuildingObjectList.GetRegisterGridList().size();
    if (buildings != 1) {
        m_bBuildRyo = false;
        // The routine's end must pass through waitPlayerExchangeBuildEnd, which lowers the
        // barriers and dimmer that are still up at this point.
        m_eBuildEndState = eState::eWaitPlayerExchangeBuildEnd;
        State(eState::eStartBuildBegin);
    } else {
        StartBuildingSimple(false);
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        if (m_BGBarrier) m_BGBarrier->DisableCollider();
        overlay::Undim();
        OfferNextHead();
    }
    // The new gem balance is saved here even when the routine has yet to raise anything;
    // waitPlayerExchangeBuildEnd saves again afterwards.
    LocalSaveDataManager::Instance().SaveBoth();
}

void CastleMainManager::OfferNextHead() {
    const Ref<BuildingObject> head = getBuildingObject();
    // Without a head there is nothing to offer, and the state the build left behind, such as
    // eWaitTween, must not be overwritten.
    if (!head) return;
    dispBuildingMenu();
    State(eState::eBuildPosSelect);
    // The next head may have been set down where it can't stand; then the gem button and the
    // rotation window's decision are switched off until it is moved.
    if (m_ObjectManager && !m_ObjectManager->IsPuttable(*head)) {
        if (m_BuildingMenu) m_BuildingMenu->DisableButton(eAnswor::eBuildHouju);
        if (IsRotationWindowShown()) disableDecideBuildingRotationWindow();
    }
}

// ---- one building at once

bool CastleMainManager::RaiseBuilding(const Ref<BuildingObject>& building) {
    // Puts one building on the map and records it for RaisedCost. Only a true result may be
    // followed by a start call, since a refused building has been deleted by then.
    if (!building || !m_ObjectManager) return false;
    building->EnableCollider();
    if (!m_ObjectManager->AddObject(*building)) {
        // It cannot stand there after all: it is neither raised nor paid for.
        building->RemoveConnectOff();
        building->Delete();
        return false;
    }
    building->EndMove(true);
    // The order of this list matters: its first entry is the base of the price, and its last one
    // tells where the row ended.
    m_RaisedBuildings.push_back(building);
    return true;
}

// Removes a head that would double a piece of its trail. The trail piece in that place is raised
// instead.
void CastleMainManager::DropRedundantHead() {
    const Ref<BuildingObject> head = getBuildingObject();
    if (!head) return;
    head->RemoveConnectOff();
    head->Delete();
}

// Raises head and trail within one call, the counterpart of the routine for a single placement.
// With coins the buildings start their timers; with gems they are finished straight away.
void CastleMainManager::startBuildingList(bool bBuildingRyo) {
    // Emptied first, or the buildings of the previous round would be charged again.
    m_RaisedBuildings.clear();
    if (IsHeadOnTrail()) {
        DropRedundantHead();
    } else {
        for (const Ref<BuildingObject>& building : m_BuildingObjectList.GetBuildingObjectList())
            if (RaiseBuilding(building)) building->StartBuilding(true);
    }
    for (const auto& entry : m_BuildingObjectList.GetRegisterGridList())
        if (RaiseBuilding(entry.m_BuildingObject)) entry.m_BuildingObject->StartBuilding(true);
    if (!bBuildingRyo) buildImmediate();
    // Runs once after all buildings are in place, not for each one.
    BuildingObject::AllBufChipState();
}

void CastleMainManager::buildImmediate() {
    for (const Ref<BuildingObject>& building : m_RaisedBuildings)
        if (building) building->BuildImmediate(true, true, true);
}

// Pulls down the old castle when a new one is waiting, and does nothing for other builds. Its
// refund reaches the purse after the shortage test has been made, so it can't help to pay for the
// new castle.
void CastleMainManager::ReplaceOldCastle() {
    if (!m_ObjectManager || !m_ObjectManager->GetNextCastleObject()) return;
    const Ref<BuildingObject> old = m_ObjectManager->GetCastleObject();
    if (!old) return;
    if (const auto row = BuildingParam::Get(old->GetID())) {
        PlayerData().AddZeni(row->m_DestroyCost);
        Missions().OnGetKomeZeni(row->m_DestroyCost, 0);
    }
    old->StartDestruct();
    old->Disp();
    old->DestructImmediate();
}

// Builds the offer in one go: shortage test, position test, raising, payment, then one of four
// endings. A shortage or a blocked position leaves before anything is raised or charged.
void CastleMainManager::StartBuildingSimple(bool bBuildRyo) {
    // Set first, because IsShortOfRyo reads it.
    m_bBuildRyo = bBuildRyo;
    const Ref<BuildingObject> head = getBuildingObject();
    if (!head) return;
    if (IsShortOfRyo()) {
        OpenShortRyoConfirm();
        dispBuildingMenu();
        return;
    }
    if (!IsPuttable(*head)) return;
    // Row, castle flag and cell are read before raising, since the head may be deleted on the way,
    // either as a double of its trail or because its place is refused.
    const auto row = BuildingParam::Get(head->GetID());
    const bool bNewCastle = m_ObjectManager && m_ObjectManager->GetNextCastleObject();
    const GridCell builtAt = head->GetGridPos();
    ReplaceOldCastle();
    startBuildingList(bBuildRyo);
    PlayBuildSound();
    // Charged after raising, so that refused buildings cost nothing. Storehouse and gem builds
    // leave the coins alone.
    if (bBuildRyo && !bBuildingStore) PlayerData().zeni -= RaisedCost();
    if (m_EstateDisp) m_EstateDisp->UpdateDisp();
    // Cooperation is looked at before the new castle; each ending returns, so just one of them
    // runs.
    if (!bBuildingStore && row && row->m_Cooperation != 0) {
        closeBuildingMenu(true);
        StartCoopBuilding();
        return;
    }
    if (!bBuildingStore && bNewCastle) {
        FinishNewCastle(true);
        return;
    }
    if (bBuildingStore) {
        FinishStoreBuilding(head, true);
        return;
    }
    OfferNextOfRow(builtAt);
}

void CastleMainManager::FinishNewCastle(bool bCloseMenu) {
    // The waiting castle must become the current one before the waiting slot is emptied. Both
    // callers have checked m_ObjectManager, which is used here without a test.
    m_ObjectManager->SetCastleObject(m_ObjectManager->GetNextCastleObject());
    m_ObjectManager->SetNextCastleObject({});
    UpdatePlayerInfo();
    clearBuildingList();
    if (bCloseMenu)
        closeBuildingMenu(true);
    else if (m_BuildingMenu)
        m_BuildingMenu->Hide();
    BackToMainAfterBuild();
}

// Ends a placement out of the storehouse: the building is finished without a timer and its stored
// entry is removed, so it can't be placed twice.
void CastleMainManager::FinishStoreBuilding(const Ref<BuildingObject>& head, bool bCloseMenu) {
    if (head) head->BuildImmediate(false, true, true);
    if (const Ref<CastleListManager> list = List())
        if (const auto& stored = list->GetSelectedBuildingStorageData())
            UserDataManager::Instance().GetBuildingStoreManager().Delete(*stored);
    // Cleared after the payment steps have run; the next building is then charged as usual.
    bBuildingStore = false;
    clearBuildingList();
    Missions().RegularJudge();
    if (bCloseMenu)
        closeBuildingMenu(true);
    else if (m_BuildingMenu)
        m_BuildingMenu->Hide();
    BackToMainAfterBuild();
}

// Common way out of building. The state entered is eWaitTween, while eMain is noted in
// m_NextState.
void CastleMainManager::BackToMainAfterBuild() {
    m_NextState = eState::eMain;
    State(eState::eWaitTween);
    FadeAllButton(false);
    FadeMainViewButton(false);
    SetViewSprite(VIEW_SPRITE_NORMAL);
    if (m_GridManager) m_GridManager->HideLine();
}

// ---- the routine of a trail

void CastleMainManager::startBuildBegin() {
    // Resets the routine's progress before anything can leave this method, so a repeated start
    // doesn't inherit counts or a skip from the round before.
    m_bSkipBuild = false;
    m_bTouchEnable = true;
    m_bSelectBuildEnd = false;
    m_iBuildCount = 0;
    m_BuildStep = eBuildStep::eNone;
    // Kept apart from the head, which may be deleted before updateBuildDisp and startBuildEnd need
    // its row.
    buildElement = HeadRow();
    const Ref<BuildingObject> head = getBuildingObject();
    if (IsShortOfRyo()) {
        OpenShortRyoConfirm();
        if (m_BuildingMenu) m_BuildingMenu->Hide();
        return;
    }
    if (head && IsPuttable(*head)) {
        // The state is set before the routine starts because buildSkip completes the remaining
        // work only when it finds this state.
        State(eState::eStartBuildBuilding);
        StartRoutine(startBuildBuilding(), kBuildRoutineName);
    } else {
        State(eState::eBuildPosSelect);
    }
}

// Spreads a long trail over frames: preparation, head, then one trail piece per frame, then
// display and payment. A skip is noticed between frames and hands the rest to FinishBuildAtOnce.
Routine CastleMainManager::startBuildBuilding() {
    updateBuildBefore();
    co_await NextFrame();
    buildEndList.clear();
    m_RaisedBuildings.clear();
    co_await NextFrame();
    if (checkBuildSkip()) {
        FinishBuildAtOnce();
        co_return;
    }
    selectBuild(false);
    co_await NextFrame();
    const size_t count = m_BuildingObjectList.GetRegisterGridList().size();
    for (size_t i = 0; i < count; ++i) {
        if (checkBuildSkip()) {
            FinishBuildAtOnce();
            co_return;
        }
        // m_iBuildCount goes up after each piece, so it is also the index of the next one to
        // raise, which is where registGridBuild picks up after a skip.
        startBuild(m_BuildingObjectList.GetRegisterGridList()[i].m_BuildingObject, false);
        ++m_iBuildCount;
        co_await NextFrame();
    }
    updateBuildDisp();
    co_await NextFrame();
    updateBuildAfter();
    co_await NextFrame();
}

bool CastleMainManager::checkBuildSkip() const {
    return m_bSkipBuild;
}

// Does what the routine has not done yet, and relies on the eBuildStep values rising in this
// order. If a skip comes after the head and two of five pieces, the step is eSelect and the count
// 2: pieces 2, 3 and 4 are raised, then display and payment follow.
void CastleMainManager::FinishBuildAtOnce() {
    if (m_BuildStep < eBuildStep::eBefore) updateBuildBefore();
    if (m_BuildStep < eBuildStep::eSelect) selectBuild(true);
    if (m_BuildStep < eBuildStep::eRegist) registGridBuild();
    if (m_BuildStep < eBuildStep::eDisp) updateBuildDisp();
    if (m_BuildStep < eBuildStep::eAfter) updateBuildAfter();
}

// Puts up the busy overlay that updateBuildAfter takes down, and clears the old castle away before
// the first building is raised.
void CastleMainManager::updateBuildBefore() {
    m_BuildStep = eBuildStep::eBefore;
    overlay::ShowBusy(true);
    ReplaceOldCastle();
}

void CastleMainManager::selectBuild(bool bSkip) {
    // Keeps the head from being raised a second time if this is reached again in the same round.
    if (!m_bSelectBuildEnd) {
        if (IsHeadOnTrail())
            DropRedundantHead();
        else
            for (const Ref<BuildingObject>& building : m_BuildingObjectList.GetBuildingObjectList())
                startBuild(building, bSkip);
        m_bSelectBuildEnd = true;
    }
    m_BuildStep = eBuildStep::eSelect;
}

// Raises the trail pieces still outstanding in one call, starting at m_iBuildCount so that those
// already raised are not repeated.
void CastleMainManager::registGridBuild() {
    auto& registrations = m_BuildingObjectList.GetRegisterGridList();
    for (size_t i = static_cast<size_t>(m_iBuildCount); i < registrations.size(); ++i)
        startBuild(registrations[i].m_BuildingObject, true);
    m_iBuildCount = static_cast<int>(registrations.size());
    m_BuildStep = eBuildStep::eRegist;
}

// First half of a start. Buildings that took their place are gathered in buildEndList, and
// updateBuildDisp gives them all the second half together.
void CastleMainManager::startBuild(const Ref<BuildingObject>& building, bool bSkip) {
    if (!RaiseBuilding(building)) return;
    building->StartBuildingA(m_bBuildRyo);
    buildEndList.push_back(building);
    // Sounds on every other piece: counts 0, 2 and 4 of a trail of five are heard, 1 and 3 are
    // silent. A skip raises them all without sound.
    if (m_iBuildCount % 2 == 0 && !bSkip) PlayBuildSound();
}

// Gives the gathered buildings their second half, using the head's row for each. Gem builds are
// finished here, after both halves have run.
void CastleMainManager::updateBuildDisp() {
    m_BuildStep = eBuildStep::eDisp;
    for (const Ref<BuildingObject>& building : buildEndList)
        if (building && buildElement) building->StartBuildingB(*buildElement, true);
    if (!m_bBuildRyo) buildImmediate();
    BuildingObject::AllBufChipState();
}

// The routine's one payment. m_BuildStep keeps FinishBuildAtOnce from charging again when this has
// already run.
void CastleMainManager::updateBuildAfter() {
    m_BuildStep = eBuildStep::eAfter;
    if (m_bBuildRyo && !bBuildingStore) PlayerData().zeni -= RaisedCost();
    if (m_EstateDisp) m_EstateDisp->UpdateDisp();
    State(eState::eStartBuildEnd);
    overlay::ShowBusy(false);
}

// Picks the ending after the routine, in the same order as StartBuildingSimple, but hiding the
// menu instead of closing it for a new castle or a stored building.
void CastleMainManager::startBuildEnd() {
    const auto row = buildElement;
    const GridCell builtAt = LastRaisedCell();
    if (!bBuildingStore && row && row->m_Cooperation != 0) {
        if (m_BuildingMenu) m_BuildingMenu->Hide();
        StartCoopBuilding();
        return;
    }
    if (!bBuildingStore && m_ObjectManager && m_ObjectManager->GetNextCastleObject()) {
        FinishNewCastle(false);
        // This path returns before m_eBuildEndState is entered, so the barriers, the dimmer and
        // the save are dealt with directly.
        waitPlayerExchangeBuildEnd();
        return;
    }
    if (bBuildingStore) {
        FinishStoreBuilding(getBuildingObject(), false);
        return;
    }
    // Entered before the next head is offered; the end state then finds that head in place.
    State(m_eBuildEndState);
    OfferNextOfRow(builtAt);
}

// Looks from the back for the last building that still exists, so the row goes on from the end of
// the trail and not from its head. If none is left, the previous position serves.
GridCell CastleMainManager::LastRaisedCell() const {
    for (auto it = m_RaisedBuildings.rbegin(); it != m_RaisedBuildings.rend(); ++it)
        if (*it) return (*it)->GetGridPos();
    return m_LatestBuildPos;
}

// Lowers what a gem purchase had put up, then returns to positioning if a head is there. The save
// comes last and includes the buildings just raised.
void CastleMainManager::waitPlayerExchangeBuildEnd() {
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    overlay::Undim();
    if (const Ref<BuildingObject> head = getBuildingObject()) {
        dispBuildingMenu();
        State(eState::eBuildPosSelect);
        if (m_ObjectManager && !m_ObjectManager->IsPuttable(*head) && m_BuildingMenu)
            m_BuildingMenu->DisableButton(eAnswor::eBuildHouju);
    }
    LocalSaveDataManager::Instance().SaveBoth();
}

// Cuts the routine short. It is stopped first so that it can't raise pieces alongside
// FinishBuildAtOnce, which completes the round; the ending and a following end state then run in
// the same call instead of waiting their turn.
void CastleMainManager::buildSkip() {
    StopRoutine(kBuildRoutineName);
    if (GetState() == eState::eStartBuildBuilding) FinishBuildAtOnce();
    startBuildEnd();
    if (GetState() == eState::eWaitPlayerExchangeBuildEnd) {
        waitPlayerExchangeBuildEnd();
    } else if (GetState() == eState::eBuildPosSelectEnd) {
        StepBuildPosSelectEnd();
    }
}

// ---- the next building of a row

GridCell CastleMainManager::MoveBuildPos(GridCell pos, Vector2 size, eBuildingDirection dir) {
    // Steps one full building along the row, so neighbours touch without a gap. From (10, 10) with
    // size 2 by 3: eLB gives (10, 7), eLT (12, 10), eRT (10, 13) and eRB (8, 10). An invalid
    // direction stays where it is.
    switch (dir) {
        case eBuildingDirection::eLB: return {pos.x, pos.y - size.y};
        case eBuildingDirection::eLT: return {pos.x + size.x, pos.y};
        case eBuildingDirection::eRT: return {pos.x, pos.y + size.y};
        case eBuildingDirection::eRB: return {pos.x - size.x, pos.y};
        default: return pos;
    }
}

// Reverse of MoveBuildPos: reads the direction from the step between the last two buildings. With
// size 2 by 3, a step of (2, 0) is eLT and (0, -3) is eLB. A step that is not exactly one building
// long, such as (2, 3) or (0, 0), keeps the current direction.
CastleMainManager::eBuildingDirection CastleMainManager::RowDirection(GridCell step, Vector2 size,
                                                                      eBuildingDirection current) {
    eBuildingDirection direction = current;
    if (step.y < 0.5f) {
        if (step.x == size.x) direction = eBuildingDirection::eLT;
        if (step.x == -size.x) direction = eBuildingDirection::eRB;
    }
    if (step.x < 0.5f) {
        if (step.y == size.y) direction = eBuildingDirection::eRT;
        if (step.y == -size.y) direction = eBuildingDirection::eLB;
    }
    return direction;
}

// Creates another building of the selected kind and sets it beside the one just raised at gp,
// continuing the player's row where there is room.
void CastleMainManager::OfferNextOfRow(GridCell gp) {
    clearBuildingList();
    if (!m_ObjectBuilder) return;
    const Ref<SceneObject> created = m_ObjectBuilder->CreateObject(m_SelectedBuildObjectID);
    const Ref<BuildingObject> head = ComponentOf<BuildingObject>(created);
    if (!head) return;
    addBuildingList(head);
    head->SetSpriteDepth(FORGROUND_DRAG_BUILDING_DEPTH);
    if (!IsBuildingMenuShown() && IsRotationWindowShown() && m_BuildingRotationList) {
        m_BuildingRotationList->Setup(head, eAnswor::eBuildRyo);
        m_BuildingRotationList->SetUseHouju(m_BuildingMenu && m_BuildingMenu->IsUseHouju());
        m_BuildingRotationList->EnableDecide(&m_BuildingObjectList.GetRegisterGridList());
    }
    dispBuildingMenu();
    if (m_bBuildingRotate) head->Rotate();
    // Read after the rotation, so that the step and the position test use the size of the building
    // as it will stand.
    const Vector2 size = head->GetSize();
    // Cell 0 stands for no earlier building, and then the present direction is kept. With the last
    // one at (10, 10), gp at (12, 10) and size 2 by 2, the step (2, 0) gives eLT and the next head
    // goes to (14, 10).
    if (m_LatestBuildPos != GridCell(0))
        m_BuildingDirection = RowDirection(gp - m_LatestBuildPos, size, m_BuildingDirection);
    // Replaced only after the step has been measured; the other way round, the step would come out
    // as zero.
    m_LatestBuildPos = gp;
    const GridCell first = MoveBuildPos(gp, size, m_BuildingDirection);
    if (IsPuttable(first, size, head->GetDirection())) {
        head->SetGridPos(first);
        head->StartMove(false);
        return;
    }
    // The row is blocked, so the four sides are tried in this order. The first free one wins and
    // becomes the row's new direction.
    for (const eBuildingDirection direction :
         {eBuildingDirection::eLB, eBuildingDirection::eLT, eBuildingDirection::eRT, eBuildingDirection::eRB}) {
        const GridCell candidate = MoveBuildPos(gp, size, direction);
        if (!IsPuttable(candidate, size, head->GetDirection())) continue;
        head->SetGridPos(candidate);
        m_BuildingDirection = direction;
        head->StartMove(false);
        return;
    }
    // No side is free: the head is set on gp itself and can't be decided there, so the buttons are
    // switched off until the player moves it.
    head->SetGridPos(gp);
    head->StartMove(false);
    m_BuildingDirection = eBuildingDirection::eInvalid;
    DisableBuildButtons();
    disableDecideBuildingRotationWindow();
}

// ---- cooperation buildings

void CastleMainManager::StartCoopBuilding() {
    // Chooses the ending of a cooperation building by the helper's friendship. An accepted friend
    // is reported to the server; with no friendship, or a declined one, an application is offered
    // outside the tutorial. No helper at all counts as no friendship.
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
    using Friend = GameServer::eFriendState;
    const Friend relation = m_CooprateFriend ? m_CooprateFriend->state : Friend::None;
    clearBuildingList();
    closeBuildingMenu(true);
    if (relation == Friend::Accepted) {
        KickCoopBuildingBuild();
        overlay::ShowBusy(true);
        State(eState::eWaitCoopBuildingBuild);
    } else if ((relation == Friend::None || relation == Friend::Declined) && !TutorialMainManager::Instance()) {
        OpenFriendApplication();
    } else {
        // An application is pending already, or the tutorial offers the application itself.
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        BackToMainAfterBuild();
    }
    if (m_GridManager) m_GridManager->HideLine();
}

// Sent with the retry dialog, unlike the gem exchange, whose dialog can be cancelled.
void CastleMainManager::KickCoopBuildingBuild() {
    GameServer::Coop_Building::Build(Bind(this, &CastleMainManager::CallBackCoopBuildingBuild),
                                     {.playerId = m_CooprateFriend ? m_CooprateFriend->playerId : 0},
                                     GameServer::eRetry::DialogRetry);
}

void CastleMainManager::CallBackCoopBuildingBuild(RDHBase&) {
    // The building stands whatever the helper's server said.
    overlay::ShowBusy(false);
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    // Same way out as for a pending application, so the town is reached with or without a
    // successful reply.
    BackToMainAfterBuild();
}

// Notes the way of payment and enters the state that startBuildBegin belongs to; nothing is
// checked or raised yet.
void CastleMainManager::StartBuilding(bool bBuildRyo) {
    m_bBuildRyo = bBuildRyo;
    State(eState::eStartBuildBegin);
}

}  // namespace tw
