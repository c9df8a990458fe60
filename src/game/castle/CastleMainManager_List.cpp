// The hub list window's answers, the hand-over to other scenes through the move state, and the loading-animation
// waits in front of them.
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/model/CastleDataManager.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/LevelParam.h"
#include "game/mission/MissionManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingIndicater.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

using eState = CastleMainManager::eState;

// What the town asks of the castle mode.
constexpr int kMoveInitGacha = 16;
constexpr int kMoveInitLordSelect = 32;
constexpr int kMoveInitCastleSelect = 34;
constexpr int kMoveInitSpecialityTable = 36;
constexpr int kMoveInitBattleTable = 39;
constexpr int kMoveBattle = 45;
constexpr int kMoveInitGameSetting = 49;
constexpr int kMoveInitSearchTable = 51;
constexpr int kMoveInitRaidMultiTable = 60;

bool LoadAnimFadedIn() {
    return !LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeIn();
}

void FadeLoadAnimIn() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
}

}  // namespace

// ---- The list and its hand-overs

void CastleMainManager::OpenList() {
    // TODO(castle): cut the rice and coin flight short
    // TODO(castle): open the hub list window
    m_NextState = eState::eList;
    State(eState::eWaitTween);
    StopTownEffect();
    ForceEndTween(m_WarningObject, TWEEN_GROUP_WARNING);
}

void CastleMainManager::CloseList(bool bPlayEffect, bool setBalloon) {
    UserDataManager::Instance().GetMissionManager().RegularJudge();
    if (m_ButtonPresent) m_ButtonPresent->SetActive(GlobalData::GetInstance().GetPresentAndTreasureBoxCount() > 0);
    UpdateBadge();
    UpdatePlayerInfo();
    SetupEstate();
    if (m_MainObject) m_MainObject->SetActive(true);
    // TODO(castle): close the hub list window
    State(eState::eWaitTween);
    if (m_ObjectManager) m_ObjectManager->CorrectAllAnimFrame();
    if (bPlayEffect) PlayTownEffect(SelectedTown().effectID);
    if (m_GridManager) m_GridManager->ChangeGridSize(TownGridNum());
    if (!RaidMultiReEntryFlag && setBalloon) SetBalloonBattleActive(true);
    SetupStorehouse();
    SetupSearchButton();
    m_CloseListUnloadResources = true;
}

void CastleMainManager::SetupStorehouse() {
    if (!m_Storehouse) return;
    m_Storehouse->Setup();
    m_Storehouse->SetStorehouses(SelectedTown().GetBuildingList());
    if (m_ObjectManager) m_Storehouse->SetBuildingObjectStore(m_ObjectManager->GetObjectArray());
    m_Storehouse->UpdateStoreMax(false);
    m_Storehouse->Disp();
}

bool CastleMainManager::IsListWindowOpen() const {
    // TODO(castle): the hub list window is fully open; until it exists the town does not wait for it
    return true;
}

void CastleMainManager::OpenDefaultList() {
    // TODO(castle): open the hub list in its normal frame, not the present box's
}

void CastleMainManager::SetupBattleTopList() {
    // TODO(castle): set the hub list up again on its battle page when it shows that page
}

void CastleMainManager::CloseListForBaseManager(bool bPlayEffect) {
    if (m_State != eState::eList && m_State != eState::eOtherScene) return;
    m_NextState = eState::eCheckDispLoginBonus;
    CloseList(bPlayEffect, true);
}

void CastleMainManager::ChangeListForBaseManager(int listState) {
    const bool inList = m_State == eState::eList || m_State == eState::eOtherScene;
    if (listState == LIST_CONSECUTIVE_RANKING_TOP) {
        if (inList) State(eState::eList);
        // TODO(castle): the list changes to the ranking page for its stack and is set up on the consecutive ranking
        if (m_MainObject) m_MainObject->SetActive(false);
        OpenList();
        return;
    }
    if (!inList) return;
    State(eState::eList);
    // TODO(castle): tell the hub list to change to this page
}

void CastleMainManager::ReturnFriendMainForBaseManager() {
    State(eState::eFriendFromReturnCastle);
    // TODO(castle): reset the ally display's own state
    PlayTownEffect(m_FriendEffectID);
}

void CastleMainManager::OpenGacha() {
    // TODO(castle): the gacha list starts on its first entry
    m_MoveState = kMoveInitGacha;
    State(eState::eOtherScene);
}

void CastleMainManager::OpenBattleTop() {
    OpenListOn(LIST_BATTLE_TOP);
}

void CastleMainManager::OpenHelp() {
    OpenList();
    // TODO(castle): the other-menu page opens its help
    OpenListOn(LIST_OTHER_TOP);
}

void CastleMainManager::OpenLocationWindow() {
    m_NextState = eState::eLocation;
    SetBalloonBattleActive(false);
    // TODO(castle): show the location check-in screen
    if (CommonBlackBoardController::Instance)
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
    State(eState::eWaitTween);
    if (m_BGBarrier) m_BGBarrier->EnableCollider();
}

bool CastleMainManager::OpenFriendApp() {
    // TODO(castle): offer the alliance application to the player who helped to build, unless already related
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    m_NextState = eState::eMain;
    State(eState::eWaitTween);
    ReturnToMain();
    return false;
}

void CastleMainManager::OpenPointExchange(bool) {
    // TODO(castle): run the battle-point exchange over the town (eWaitPointExchange)
}

void CastleMainManager::OpenTicketExchange(bool) {
    // TODO(castle): run the ticket exchange over the town (eWaitTicketExchange)
}

void CastleMainManager::OpenConsecutiveList() {
    StopTownEffect();
    GlobalData::GetInstance().InitSPBushoList();
    // TODO(castle): the battle table opens on its consecutive-battle condition
    m_MoveState = kMoveInitBattleTable;
    FadeLoadAnimIn();
}

void CastleMainManager::ToRaidMultiEnter() {
    // TODO(castle): wait while the banner is busy, and stop its automatic scrolling
    State(eState::eOnClickRaidMultiButton);
}

void CastleMainManager::RaidMultiReEntry() {
    // TODO(castle): reload the battle store from the player record
    m_MoveState = kMoveBattle;
}

// ---- Steps

void CastleMainManager::StepList() {
    // TODO(castle): run the hub list window and act on its answers
}

void CastleMainManager::StepOtherScene() {
    if (FromOtherSceneToMain) {
        FromOtherSceneToMain = false;
        State(eState::eMain);
        return;
    }
    State(eState::eList);
}

void CastleMainManager::StepOnClickRaidMultiButton() {
    FadeLoadAnimIn();
    State(eState::eWaitRaidMultiLoadAnim);
}

void CastleMainManager::StepWaitRaidMultiLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    m_MoveState = kMoveInitRaidMultiTable;
    State(eState::eOtherScene);
}

void CastleMainManager::StepOnClickEastWestButton() {
    FadeLoadAnimIn();
    State(eState::eWaitEastWestLoadAnim);
}

void CastleMainManager::StepWaitEastWestLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    // TODO(castle): reset the battle table's entry: no mission, first condition, first selection, no target battle
    if (m_MainObject) m_MainObject->SetActive(false);
    BootBattleTableFromMainFlag = true;
    m_MoveState = kMoveInitBattleTable;
    State(eState::eOtherScene);
}

void CastleMainManager::StepOnClickSettingButton() {
    FadeLoadAnimIn();
    State(eState::eWaitSettingLoadAnim);
}

void CastleMainManager::StepWaitSettingLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    m_MoveState = kMoveInitGameSetting;
    FromOtherSceneToMain = true;
    State(eState::eOtherScene);
}

void CastleMainManager::StepWaitLordSelectLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    m_MoveState = kMoveInitLordSelect;
    State(eState::eOtherScene);
}

void CastleMainManager::StepWaitCastleSelectLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    m_MoveState = kMoveInitCastleSelect;
    State(eState::eOtherScene);
}

void CastleMainManager::StepWaitFriendSpecialityLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    m_MoveState = kMoveInitSpecialityTable;
    State(eState::eOtherScene);
}

void CastleMainManager::StepWaitSpecialityLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    m_MoveState = kMoveInitSpecialityTable;
    State(eState::eOtherScene);
}

void CastleMainManager::StepWaitSearchListLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    m_MoveState = kMoveInitSearchTable;
    State(eState::eOtherScene);
}

void CastleMainManager::StepWaitMissionLoadAnim() {
    if (!LoadAnimFadedIn()) return;
    OpenListOn(LIST_QUEST_TOP);
    GlobalData::GetInstance().InitSPBushoList();
}

void CastleMainManager::StepWaitPointExchange() {
    // TODO(castle): run the battle-point exchange flow and act on its answer
}

void CastleMainManager::StepWaitTicketExchange() {
    // TODO(castle): run the ticket exchange flow and act on its answer
}

}  // namespace tw
