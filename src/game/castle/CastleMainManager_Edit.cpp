// Editing one finished building from its menu: destroy with its smoke, extend (with coins or gems), information,
// move, store in the building storehouse and the start of a range selection; finishing a running timer, with gems or
// at once; and the collect buttons of the coin and rice pools. Every way back from an edit shows the side and collect
// buttons again.
#include "engine/Time.h"
#include "game/api/PlayerApi.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/effects/CastleBuildingEffectManager.h"
#include "game/castle/ui/BuildDestructConfirmWindow.h"
#include "game/castle/ui/BuildExtentionConfirmWindow.h"
#include "game/castle/ui/CastleBuildingInfoWindow.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleBuildingRotationList.h"
#include "game/core/SoundManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/master/StoreParam.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/OverlayCalls.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

using TownLesson = TutorialMainManager::eState;

using eState = CastleMainManager::eState;
using eAnswor = eBuildingMenuAnswer;

constexpr auto kEditDimmerLayer = clsCommonDefine::UiHeightGame;
constexpr const char* kStoreFullText = "これ以上建物倉庫を\n拡張できません。";
constexpr const char* kErrorTitleSprite = "UI_main_text_030";
constexpr const char* kButtonCoinName = "ButtonCoin";
constexpr const char* kButtonKomeName = "ButtonKome";
/// A turned kind is stored as its first variant of the same level: kind × 100000 + 1000 + level.
constexpr int kKindDivisor = 100000;
constexpr int kFirstVariant = 1000;
/// How many coins or rice fly to the counter: the pay-out over the pool's capacity, times this, within 5 to 20.
constexpr int64_t kFlightScale = 20;
constexpr int64_t kFlightMin = 5;
constexpr int64_t kFlightMax = 20;

MissionManager& Missions() {
    return UserDataManager::Instance().GetMissionManager();
}

}  // namespace

// ---- helpers

int CastleMainManager::StoredBuildingID(BuildingParam::eID id) {
    // An unknown id, or a kind whose row has a rotate direction of 1 or less, is stored unchanged.
    const auto row = BuildingParam::Get(id);
    if (!row || row->m_RotateDirection <= 1) return id;
    // The integer division drops the variant and level, which are then put back as the first
    // variant and the row's level. For example, 1203007 at level 7 becomes 1200000 + 1000 + 7 =
    // 1201007.
    return id / kKindDivisor * kKindDivisor + kFirstVariant + row->m_BuildingLv;
}

// Multiplying before the integer division keeps small shares from becoming 0 too early. A payout
// of 500 from a capacity of 1000 gives 10 icons; 100 gives 2, raised to 5. A capacity of 0 skips
// the division and also ends at 5.
int64_t CastleMainManager::FlightIconCount(int64_t paid, int64_t storeMax) {
    const int64_t quotient = storeMax > 0 ? paid * kFlightScale / storeMax : 0;
    return std::clamp(quotient, kFlightMin, kFlightMax);
}

// Finds the building through the list, so it has to be called before clearBuildingList.
void CastleMainManager::DeselectBuilding() {
    if (const Ref<BuildingObject> building = getBuildingObject()) building->SetSelected(false);
}

void CastleMainManager::ShowCollectButtons() {
    if (m_Storehouse) m_Storehouse->Disp();
}

// The building is not deselected here. A caller that wants this, such as editBuildingCancel, must
// do it first, while the list still holds the building.
void CastleMainManager::EndEdit() {
    ReturnFromEdit();
    HideBuildingMenu();
    clearBuildingList();
    ShowCollectButtons();
}

// ---- the menu

void CastleMainManager::dispBuildingMenu() {
    const Ref<BuildingObject> building = getBuildingObject();
    const bool bMenuHidden = !IsBuildingMenuShown();
    // Read from the menu even when the rotation window is the one on show, so the window takes
    // over the same setting.
    const bool bHouju = m_BuildingMenu && m_BuildingMenu->IsUseHouju();
    // Three cases: a rotation window already open is only refreshed, a building that can be
    // rotated gets the window faded in, and any other case falls to the menu, which needs a
    // building in hand.
    if (bMenuHidden && IsRotationWindowShown() && m_BuildingRotationList) {
        m_BuildingRotationList->SetUseHouju(bHouju);
        m_BuildingRotationList->EnableDecide(&m_BuildingObjectList.GetRegisterGridList());
    } else if (bMenuHidden && isEnableRotationBuilding()) {
        fadeInBuildingRotationWindow(eAnswor::eBuildRyo);
        if (m_BuildingRotationList) {
            m_BuildingRotationList->SetUseHouju(bHouju);
            m_BuildingRotationList->EnableDecide(&m_BuildingObjectList.GetRegisterGridList());
        }
    } else if (m_BuildingMenu && building) {
        m_BuildingMenu->Disp(building, m_BuildingObjectList.GetRegisterGridList(), bBuildingStore);
    }
}

// Passes the result of the placement test to whichever control is on show: the menu while it is
// visible, otherwise the rotation window. dragBuildingNormal calls it each time the target cell
// differs from the building's.
void CastleMainManager::SetMoveDecision(bool bFits) {
    if (IsBuildingMenuShown()) {
        if (bFits)
            m_BuildingMenu->DispMove(getBuildingObject());
        else
            m_BuildingMenu->DisableButton(eAnswor::eOK);
    } else if (bFits) {
        enableDecideBuildingRotationWindow();
    } else {
        disableDecideBuildingRotationWindow();
    }
    if (m_BuildingRotationList) m_BuildingRotationList->InitRotation();
}

// ---- the commands of eEditBuilding

void CastleMainManager::editBuildingDestruct() {
    overlay::Dim(kEditDimmerLayer);
    // The smoke is prepared while the question is still open, so playBuildingDestroyEffect only
    // has to start it.
    createBuildingDestroyEffect();
    if (m_BGBarrier) m_BGBarrier->EnableCollider();
    const Ref<BuildingObject> building = getBuildingObject();
    if (m_BuildDestructConfirmWindow && building && building->GetBuildingData()) {
        m_BuildDestructConfirmWindow->SetupData(*building->GetBuildingData());
        m_BuildDestructConfirmWindow->Open();
    }
    State(eState::eWaitConfirmDestruct);
    if (m_BuildingMenu) m_BuildingMenu->Hide();
}

void CastleMainManager::editBuildingExtention() {
    overlay::Dim(kEditDimmerLayer);
    // The dimmer and this collider stay on while the window waits for an answer. After an exchange
    // of gems, CallbackPlayerExchangeForExtention takes both back.
    if (m_BGBarrier) m_BGBarrier->EnableCollider();
    const Ref<BuildingObject> building = getBuildingObject();
    if (m_BuildExtentionConfirmWindow && building && building->GetBuildingData()) {
        m_BuildExtentionConfirmWindow->SetupData(*building->GetBuildingData());
        m_BuildExtentionConfirmWindow->Open();
    }
    State(eState::eWaitConfirmExtension);
    if (m_BuildingMenu) m_BuildingMenu->Hide();
    TutorialMainManager::AdvanceFrom(TownLesson::eReduceTime_011_TouchExtension);
}

void CastleMainManager::editBuildingInfo() {
    overlay::Dim(kEditDimmerLayer);
    if (m_BGBarrier) m_BGBarrier->EnableCollider();
    const Ref<BuildingObject> building = getBuildingObject();
    if (m_BuildingInfoWindow && building && building->GetBuildingData()) {
        m_BuildingInfoWindow->SetupData(*building->GetBuildingData());
        m_BuildingInfoWindow->Open();
    }
    State(eState::eWaitBuildingInfo);
    if (m_BuildingMenu) m_BuildingMenu->Hide();
}

void CastleMainManager::editBuildingCancel() {
    DeselectBuilding();
    EndEdit();
}

// Starts a move in a fixed order: remember the old state, show the controls, free the cells, then
// change state. buildMoveDecide is the counterpart that settles the building at its new place.
void CastleMainManager::editBuildingMove() {
    const Ref<BuildingObject> building = getBuildingObject();
    if (!building) return;
    // Chips and cell are buffered while the building still stands at its old place; after
    // StartMove and the first drag those values would be gone.
    BuildingObject::AllBufChipState();
    building->BufChipState();
    building->BufGridPos();
    if (isEnableRotationBuilding()) {
        fadeInBuildingRotationWindow(eAnswor::eOK);
        HideBuildingBackButton();
    } else if (m_BuildingMenu) {
        m_BuildingMenu->DispMove(building);
    }
    // The building's own cells are released for the length of the move, or its old footprint would
    // count as occupied in the placement test. buildMoveDecide marks the cells again at the new
    // position.
    if (m_ObjectManager) m_ObjectManager->ChangeGridFilledArray(*building, false);
    State(eState::eMoveBuilding);
    building->StartMove(true);
    if (m_GridManager) m_GridManager->DispLine();
}

// Returns true when a window has taken over, with the screen dimmed and a waiting state set. It
// returns false when the building was stored at once or when there was none in hand.
bool CastleMainManager::editBuildingStore() {
    const Ref<BuildingObject> building = getBuildingObject();
    if (!building) return false;
    BuildingStoreManager& store = UserDataManager::Instance().GetBuildingStoreManager();
    // The count must be below the capacity: with room for 10, the tenth building still goes in,
    // and with 10 stored the code below decides.
    if (store.GetDataCount() < store.GetCapacity()) {
        building->StartAddStore();
        store.Add(store.CreateStorageData(StoredBuildingID(building->GetID())));
        ReturnFromEdit();
        clearBuildingList();
        if (m_BGBarrier) m_BGBarrier->DisableCollider();
        if (m_BuildingMenu) m_BuildingMenu->Hide();
        overlay::Undim();
        ShowCollectButtons();
        m_bPlayStoreInTween = true;
        return false;
    }
    eState next;
    const GlobalData& global = GlobalData::GetInstance();
    // Without player data the extra capacity counts as 0, so an extension is offered as long as
    // the limit is above 0.
    const int extra = global.playerGet ? global.playerGet->extraBldgStorCapacity : 0;
    if (extra < global.GetBuildingStorageLimit()) {
        if (m_BuildingMenu) m_BuildingMenu->Hide();
        OpenStoreCapacityConfirm();
        next = eState::eWaitConfirmExtentionBuildingStore;
    } else {
        m_Message.Open(kStoreFullText, kErrorTitleSprite);
        // Only this branch lets go of the building. While an extension is being offered it stays
        // in the list, still in hand when the answer comes.
        DeselectBuilding();
        clearBuildingList();
        if (m_BuildingMenu) m_BuildingMenu->Hide();
        next = eState::eWaitErrorWindow;
    }
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
    overlay::Dim(kEditDimmerLayer);
    State(next);
    return true;
}

void CastleMainManager::editBuildingRangeSelection() {
    const Ref<BuildingObject> building = getBuildingObject();
    if (!building) return;
    if (m_BuildingMenu) m_BuildingMenu->DispRangeSelection();
    if (m_GridManager) m_GridManager->DispLine();
    building->StartRangeSelect();
    m_BeginGridPos = building->GetGridPos();
    // Both corners belong to the range, hence the minus 1: a building at (4, 6) of size 3 by 2
    // ends at (6, 7).
    m_EndGridPos = building->GetGridPos() + building->GetSize() - Vector2(1);
    // The drag corners start out equal to the selected ones, so isInDragEndGridPos already gives
    // the right answer before the block has moved.
    m_BeginDragEndGridPos = m_BeginGridPos;
    m_EndDragEndGridPos = m_EndGridPos;
    State(eState::eRangeSelection);
    m_bTouchEnable = true;
}

// ---- moving

void CastleMainManager::buildMoveDecide() {
    const Ref<BuildingObject> building = getBuildingObject();
    if (!building) return;
    // The move is closed first, then the building passes through the start of building and is
    // finished at once. All three flags are false here, while ReduceTime_Proc passes true for a
    // timer that was really cut short.
    building->EndMove(true);
    building->StartBuilding(false);
    building->BuildImmediate(false, false, false);
    // Has to follow the drag's last change of cell, because it marks the footprint at the
    // building's current position.
    if (m_ObjectManager) m_ObjectManager->ChangeGridFilledArray(*building, true);
    ReturnFromEdit();
    if (m_BuildingMenu) m_BuildingMenu->Hide();
    closeBuildingRotationWindow();
    clearBuildingList();
    if (m_GridManager) m_GridManager->HideLine();
    ShowCollectButtons();
    // Starts the animation on all idle buildings of the town, not just the moved one. Buildings in
    // another state, such as one with a running timer, are left alone.
    if (m_ObjectManager)
        for (const Ref<BuildingObject>& each : m_ObjectManager->GetObjectArray())
            if (each && each->GetState() == eBuildingState::eIdle) each->BeginAnimation();
}

void CastleMainManager::buildMoveCancel() {
    CancelMove();
}

// ---- the smoke of one building

void CastleMainManager::createBuildingDestroyEffect() {
    // Clearing the previous effect first leaves this building as the single entry in the list,
    // which is why playBuildingDestroyEffect can start smoke 0 and read the front entry.
    destroyBuildingDestroyEffect();
    if (const Ref<BuildingObject> building = getBuildingObject()) {
        m_DestructList.push_back(building);
        if (const Ref<CastleBuildingEffectManager> effects = CastleBuildingEffectManager::Instance())
            effects->CreateBuildingSmoke(*building, m_GridManager ? m_GridManager->GetBGScale() : 1.0f);
    }
}

void CastleMainManager::playBuildingDestroyEffect() {
    if (const Ref<CastleBuildingEffectManager> effects = CastleBuildingEffectManager::Instance())
        effects->StartSmoke(0);
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eBuild_Destroy, 1.0f, 1.0f);
    // Only the sprite is hidden. The reference in the list keeps the object reachable until the
    // effect is cleared.
    if (!m_DestructList.empty() && m_DestructList.front())
        if (const Ref<Sprite>& sprite = m_DestructList.front()->GetSprite()) sprite->SetEnabled(false);
    m_eEffectState = EffectState::eEffectPlayEndCheck;
    m_fAnimationTime = 0;
}

// Time is counted only in the main and tween states, so a smoke that is playing when another state
// begins is cleared later, once one of these two returns and the rest of the time has run.
void CastleMainManager::updateBuildingDestroyEffect() {
    if (GetState() != eState::eMain && GetState() != eState::eWaitTween) return;
    if (m_eEffectState != EffectState::eEffectPlayEndCheck) return;
    m_fAnimationTime += Time::Delta();
    if (m_fAnimationTime > BUILDING_DESTRUCT_ANIMATION_TIME) destroyBuildingDestroyEffect();
}

void CastleMainManager::destroyBuildingDestroyEffect() {
    // Smoke, list and effect state are reset together; with the state back at none,
    // updateBuildingDestroyEffect does nothing until the next play.
    if (const Ref<CastleBuildingEffectManager> effects = CastleBuildingEffectManager::Instance())
        effects->ReleaseSmokes();
    clearDestructList();
    m_eEffectState = EffectState::eEffectNone;
}

void CastleMainManager::clearDestructList() {
    m_DestructList.clear();
}

// ---- finishing a timer

void CastleMainManager::ReduceTime_Proc() {
    // Which timer is finished depends on the building's state: a destruction and an extension have
    // their own endings, and every other state is treated as construction. The building must still
    // be in the list, so callers clear the list afterwards.
    const Ref<BuildingObject> building = getBuildingObject();
    if (!building) return;
    switch (building->GetState()) {
        case eBuildingState::eWaitDestruct: building->DestructImmediate(); break;
        case eBuildingState::eWaitExtention: building->ExtentionImmediate(); break;
        default: building->BuildImmediate(true, true, true); break;
    }
}

// Makes the building at a cell the one in hand, replacing whatever was there. An empty result
// means that nothing was changed, as both ways out come before the first change.
Ref<BuildingObject> CastleMainManager::TakeBuildingAt(float x, float y, bool bStateTest) {
    const Ref<BuildingObject> building = m_ObjectManager ? m_ObjectManager->GetObjectByGridPos({x, y}) : nullptr;
    if (!building) return {};
    const eBuildingState state = building->GetState();
    // With the test on, a building that cannot be selected, is being moved or is already selected
    // is refused. The destruct path passes false and takes the building in any state.
    if (bStateTest &&
        (!building->IsSelectable() || state == eBuildingState::eMove || state == eBuildingState::eSelected))
        return {};
    // The earlier building is deselected before the list is cleared, since it can be found only
    // through that list.
    if (bStateTest) DeselectBuilding();
    clearBuildingList();
    addBuildingList(building);
    building->SetSelected(true);
    m_ObjectManager->ChangeGridFilledArray(*building, false);
    return building;
}

void CastleMainManager::ReduceTimeTargetGridBuilding(float x, float y) {
    // The building stays in hand afterwards, whereas DestructTargetGridBuilding empties the list
    // once the destruction has started.
    if (TakeBuildingAt(x, y, true)) ReduceTime_Proc();
}

void CastleMainManager::DestructTargetGridBuilding(float x, float y) {
    if (const Ref<BuildingObject> building = TakeBuildingAt(x, y, false)) {
        building->StartDestruct();
        clearBuildingList();
    }
}

// ---- the gem exchanges of one building

void CastleMainManager::CallbackPlayerExchangeForExtention(RDHPlayerExchange& reply) {
    overlay::ShowBusy(false);
    // Both conditions are needed: a reply can arrive without an error and still carry a result
    // other than success.
    const bool bSuccess = !reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::SUCCESS;
    const Ref<BuildingObject> building = getBuildingObject();
    if (bSuccess) {
        // The balance is taken from the reply instead of being reduced locally, so it matches what
        // the server holds.
        PlayerData().ryo = reply.Ryo();
        if (building) {
            // The extension is started and finished in one go, because gems pay for the whole
            // waiting time.
            building->StartExtension();
            building->ExtentionImmediate();
        }
        if (m_EstateDisp) m_EstateDisp->UpdateDisp();
    } else {
        DeselectBuilding();
    }
    // From here on the steps are the same for success and failure, so a refused exchange also
    // gives the town back to the player.
    overlay::Undim();
    ReturnFromEdit();
    clearBuildingList();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    ShowCollectButtons();
    if (bSuccess) LocalSaveDataManager::Instance().SaveBoth();
}

// Only sends the request. The callback gets no building passed along and finds it through the
// list, so the one in hand must stay there until the reply arrives.
void CastleMainManager::KickPlayerExchangeForReduceTime(int time, int houju, int buildingID) {
    GameServer::Player::Exchange(Bind(this, &CastleMainManager::CallbackPlayerExchangeForReduceTime),
                                 {.kome = 0, .sec = time, .subid = buildingID, .zeni = 0, .ryo = houju},
                                 GameServer::eRetry::DialogCancel);
}

void CastleMainManager::CallbackPlayerExchangeForReduceTime(RDHPlayerExchange& reply) {
    overlay::ShowBusy(false);
    if (!reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::SUCCESS) {
        PlayerData().ryo = reply.Ryo();
        if (m_EstateDisp) m_EstateDisp->UpdateDisp();
        // Must run before the list is cleared below, or there would be no building left whose
        // timer could be finished.
        ReduceTime_Proc();
    }
    ReturnFromEdit();
    clearBuildingList();
    if (m_GridManager) m_GridManager->HideLine();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    ShowCollectButtons();
    LocalSaveDataManager::Instance().SaveBoth();
}

// ---- the collect buttons

void CastleMainManager::OnClickStoreIcon(Ref<SceneObject> button) {
    if (!button || !m_Storehouse) return;
    const bool bCoin = button->Name() == kButtonCoinName;
    // Any object that is neither of the two buttons is ignored before the touch lock is set or
    // anything is paid.
    if (!bCoin && button->Name() != kButtonKomeName) return;
    m_bLockBuildingTouch = true;
    const int64_t paid = bCoin ? m_Storehouse->PayMoney() : m_Storehouse->PayRice();
    // With nothing paid out, only the warning appears: no icons fly, and neither the missions nor
    // the tutorial hear of the tap.
    if (paid < 1) {
        CastleStorehouse::ShowNothingPaidWarning(m_LabelWarning, m_WarningObject, bCoin);
        return;
    }
    // The capacity is found through the store's building row and then its level and class. If any
    // link is missing it counts as 0, and FlightIconCount falls back to its minimum of 5, so the
    // payout is still shown.
    const BuildingDataPtr store = bCoin ? m_Storehouse->GetZeniStore() : m_Storehouse->GetKomeStore();
    const auto storeRow = store ? BuildingParam::Get(store->buildingID()) : nullptr;
    const auto capacity = storeRow ? StoreParam::Get(storeRow->m_BuildingLv, storeRow->m_Class) : nullptr;
    const int64_t storeMax = capacity ? capacity->m_StoreMax : 0;
    const int64_t icons = FlightIconCount(paid, storeMax);
    LaunchGetEstateDirection(bCoin ? 0 : 1, button->Position(), Vector2(0), static_cast<int>(icons),
                             static_cast<int>(paid));
    if (m_EstateDisp) m_EstateDisp->UpdateDisp();
    if (bCoin)
        m_bPlayZeniSE = false;
    else
        m_bPlayKomeSE = false;
    // One tap collects one kind, so the other amount is reported as 0: collecting 300 rice is
    // passed on as (0, 300).
    Missions().OnGetKomeZeni(bCoin ? static_cast<int>(paid) : 0, bCoin ? 0 : static_cast<int>(paid));
    TutorialMainManager::AdvanceFrom({TownLesson::eCollect_01_TouchRiceHouse, TownLesson::eCollect_02_TouchMoneyHouse});
}

}  // namespace tw
