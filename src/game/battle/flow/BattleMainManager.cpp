#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/ui/BGBarrierController.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/WaitConfirmWindow.h"

#include "game/battle/hud/BattleAimWindow.h"
#include "game/battle/hud/BattleConfirmContinueWindow.h"
#include "game/battle/hud/BattleEstateDispController.h"
#include "game/battle/hud/BattlePlayerSettingController.h"
#include "game/battle/hud/BattleSkillStringWindow.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/core/assets/BundleDownloaders.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/BattleEntryInfo.h"
#include "game/rules/turn/LocalBattle.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleMainManager) {
    BINDS(m_GridManager, m_MapChipManager, m_ObjectBuilder, m_bgPanel, m_ABLoader, m_QuakeTween, m_battleStatus,
          m_eastUnitStatusWindow, m_westUnitStatusWindow, m_playerSettingController, m_logWindow,
          m_waitPlayerController, m_confirmContinueWindow, m_replayWindow);
    SETTINGS(m_EStateDispController, m_aimWindow, m_SkillNameWindow, m_playerListWindow);
    SETTINGS(m_BGBarrier, m_BGBarrierHi, m_BGBarrierFF, m_BGBarrierCommand, m_root, m_Futter, m_spriteFixedBG,
             m_rightButtons, m_rightButtons2, m_rightButtons3, m_rightButtons4, m_leftButtons, m_leftButtons2,
             m_leftButtons3, m_bottomButtons, m_BLeftButtons, m_rootCommandList, m_DecideCancelCommandList,
             m_attackCommandList, m_buttonRTCastle, m_buttonDispDangerRange, m_buttonAuto, m_buttonView, m_buttonSpeed,
             m_buttonUpdate, m_spriteAutoText, m_spriteSpeed, m_SkillInfoWindow, m_SkillInfoName, m_SkillInfoText,
             m_SkillInfoTurn, m_SkillInfoAct, m_SkillInfoBack, m_buttonReplay, m_spriteView, m_spriteUpdateGauge,
             m_buttonRebootForce, m_spriteRebootForce, m_buttonSkipBTalk, m_buttonTransparent, m_buttonNext,
             m_battleAnimeIcon, m_3wayDLMark, m_remainEnemy, m_labelRemainEnemy, m_ObjEndTime, m_returnWaitNote);
    SETTINGS(m_commandCloseRangeAttack, m_commandRushAttack, m_commandShootBowAttack, m_commandShootGunAttack,
             m_commandAttackCancel);
    HANDLERS(OnClickBG, OnClickAttackList, OnClickAvoid, OnClickWait, OnClickBuild, OnClickCancelR, OnClickDecide,
             OnClickCancel, OnClickDispDangerRange, OnClickSkill, OnClickSkill2, OnClickSkillActButton,
             OnClickSkillInfoButton);
    HANDLERS(OnClickRetry, OnClickRevive, OnClickSelectHelperClose, OnClickNext, OnClickAuto, OnClickReturnToCastle,
             OnClickSpeed, OnClickReplay, OnClickResultUpdate, OnClickSkip);
    HANDLERS(OnPressFF, OnReleaseFF, OnClickBarrierHi, OnClickView, OnClickUpdate, OnClickRebootForceToBattleUS,
             OnClickInfo, OnClickBattleTalkSkip, OnClickTransparent);
    HANDLERS(OnClickCloseRangeAttack, OnClickRushAttack, OnClickShootBowAttack, OnClickShootGunAttack,
             OnClickNinjaAttack, OnClickGunHorseAttack, OnClickAttackCancel);
    BINDS(m_animEffectManager);
}

BattleMainManager::BattleMainManager() : m_battle(std::make_unique<Battle>()) {}

BattleMainManager::~BattleMainManager() = default;

BattleEstateDispController* BattleMainManager::estateDisp() {
    return m_EStateDispController.Get();
}

void BattleMainManager::Awake() {
    BattleController::Instance = this;
}

void BattleMainManager::OnDestroy() {
    // The resolver's worker reads the battle: it must end before the battle does.
    if (m_localBattle) m_localBattle->Join();
    // Whether a tap picks a figure or falls through to its cell is this screen's choice, kept with the figures; the
    // figures of the next board take taps until that screen chooses otherwise.
    BattleUnitObject::SetAllTouchable(true);
}

int BattleMainManager::turnCount() const {
    if (replayMode != eReplayMode::None) return m_playlistTurn;
    if (m_battle->settings.regulation->rule == GameServer::eBattleRule::TurnElapsed) return m_turnCount;
    return turnCount_fixed();
}

int BattleMainManager::turnCount_fixed() const {
    const int limit = m_battle->settings.regulation->turn_max;
    if (limit > 0 && m_turnCount > limit) return limit;
    return isFinished ? m_turnCount - 1 : m_turnCount;
}

BattleEntryInfo::Turns& BattleMainManager::turnHistories() {
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    if (!slot->turnHistories) slot->turnHistories.emplace();
    return *slot->turnHistories;
}

void BattleMainManager::PushCallback(Callback callback) {
    PushProc(std::make_shared<PROC_Callback>(std::move(callback)));
}

void BattleMainManager::Delete() {
    if (m_localBattle) m_localBattle->Join();
    ClearProc();
    m_siegeFlow.reset();
    // The next battle of a series is set up on the same screen and must not find this one's result.
    m_resultData = {};
    m_resultStored = false;
    m_raidLossKept = false;
    if (BattleResultWindow::Instance) BattleResultWindow::Instance->Delete();
    if (m_MapChipManager) m_MapChipManager->Delete();
    if (m_logWindow) m_logWindow->Delete();
    if (m_waitPlayerController) m_waitPlayerController->Delete();
    // The effects are found through the figures, so they go first. Figures, effects and icons are listed outside
    // the screen's objects, and would hold the battle's units and pictures after the screen is gone.
    DeleteEffect();
    BattleUnitObject::DeleteAll();
    BattleBuildingUnitObject::DeleteAll();
    if (m_iconManager) m_iconManager->Clear();
    ReleaseLoadedAtlases();
    m_MoveState = -1;
}

// The loader keeps an atlas by its file's name until it is given back. One still loading stays with it, so that the
// next battle's request finds that load instead of starting another.
void BattleMainManager::ReleaseLoadedAtlases() {
    DynamicAssetMaker* assets = DynamicAssetMaker::Instance.Get();
    if (assets && m_fixedBgHandle && !m_loadFixedBG && assets->Sync(m_fixedBgHandle)) {
        if (m_spriteFixedBG) m_spriteFixedBG->SetAtlas(nullptr);
        assets->DestroyAsset(m_fixedBgHandle);
    }
    m_fixedBgHandle = 0;
    if (assets && m_skillIconHandle && !m_loadSkillIcon && assets->Sync(m_skillIconHandle)) {
        assets->DestroyAsset(m_skillIconHandle);
    }
    m_skillIconHandle = 0;
}

void BattleMainManager::DestructForReturnTitle() {
    Delete();
    EmptyBattleAtlas();
    ProcessBase::s_battleMgr = nullptr;
    BattleController::Instance = nullptr;
    Object()->Destroy();
}

void BattleMainManager::SetAtlasMapChip00(std::shared_ptr<Atlas> atlas) {
    m_mapChipAtlas = std::move(atlas);
}

void BattleMainManager::SetAtlasUnit(std::vector<std::shared_ptr<Atlas>> atlases) {
    m_unitAtlases = std::move(atlases);
}

void BattleMainManager::EmptyBattleAtlas() {
    m_mapChipAtlas.reset();
    m_unitAtlases.clear();
}

bool BattleMainManager::IsReturnTitleEnable() const {
    return m_mode != eMode::SetUp && IsProcEnded();
}

bool BattleMainManager::IsContinueWindowOpen() const {
    return m_confirmContinueWindow &&
           m_confirmContinueWindow->GetWindowState() == CommonWindowController::eWindowState::eOpen;
}

void BattleMainManager::OnContinueWindowPause(bool pause) {
    if (m_confirmContinueWindow) m_confirmContinueWindow->OnApplicationPauseProc(pause);
}

bool BattleMainManager::IsPlayingTurn() const {
    return replayMode == eReplayMode::None && !IsProcEnded();
}

void BattleMainManager::HideCommandDisplays() {
    for (const Ref<SceneObject>& list : {m_DecideCancelCommandList, m_rootCommandList, m_attackCommandList}) {
        if (list) list->SetActive(false);
    }
    HideSkillInfoWindow();
    HideBuildRange();
    // The ground alone: no movable area, attack range or skill marks. The reach of a unit whose command was dropped,
    // as at the end of the turn, would otherwise stay on the board through the turn's playback.
    HideMovableArea();
    HideSkillArea(false);
    HideUnitStatus();
    HideTargetUnitStatus();
}

void BattleMainManager::DeployMembers(BattleUnit& unit) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->DeployMembers();
}

bool BattleMainManager::IsUnitDeployed(const BattleUnit& unit) const {
    // A unit without a figure has no members to wait for.
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    return !figure || figure->IsDeployed();
}

void BattleMainManager::CallUpMembers(const BattleUnit& unit) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->CallUpMembers();
}

void BattleMainManager::CallUpMembersAll() {
    for (const auto& unit : m_battle->units.unitList()) CallUpMembers(*unit);
}

void BattleMainManager::CallUpImmediateAll() {
    if (!m_battle) return;
    for (const auto& unit : m_battle->units.unitList()) {
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->CallUpImmediate();
    }
}

void BattleMainManager::ResetAllUnitColor() {
    ReplayWindow::ResetAllUnitColor(*this);
}

void BattleMainManager::CloseStepDialogs() {
    // An aborted step may have left its question open; nothing would ever read its answer.
    if (ConfirmWindow::Instance && ConfirmWindow::Instance->isOpen()) {
        ConfirmWindow::Instance->Close();
        if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    }
    if (WaitConfirmWindow::Instance && WaitConfirmWindow::Instance->isOpen()) WaitConfirmWindow::Instance->Close();
    if (ErrorWindow::Instance && ErrorWindow::Instance->isOpen()) ErrorWindow::Instance->CloseImmediate();
}

bool BattleMainManager::IsWindowOpen() const {
    return (ConfirmWindow::Instance && ConfirmWindow::Instance->isOpen()) ||
           (WaitConfirmWindow::Instance && WaitConfirmWindow::Instance->isOpen()) ||
           (ErrorWindow::Instance && ErrorWindow::Instance->isOpen());
}

}  // namespace tw
