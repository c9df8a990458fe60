// The two commands that end a unit's turn without touching an enemy, each asked first: wait where the walk on trial
// has taken the unit, or take the avoiding stance there.
#include "game/battle/command/ActSender.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "messages/battle_commands.h"

namespace tw {

namespace {

bool WaitNeedsNoQuestion() {
    return BattleEntryInfo::isUnitedSiege() || BattleEntryInfo::vsCPU() ||
           UserDataManager::Instance().GetPlayerDataManager().waitNotConfirm;
}

/// A ticked box stops the question for later waits, whichever the answer.
void RememberNotToAsk() {
    UserDataManager::Instance().GetPlayerDataManager().waitNotConfirm = true;
    LocalSaveDataManager::Instance().Save();
}

void ShowRootCommandList(bool shown) {
    BattleMainManager& mgr = Manager();
    shown ? mgr.DispRootCommandList() : mgr.HideRootCommandList();
}

}  // namespace

// ---- PROC_OnClickWait

void PROC_OnClickWait::Init() {
    Manager().HideSkillInfoWindow();
    // Too late for the turn: its change, next in the queue, lets the unit go back where it stood.
    if (Manager().IsTurnChanging()) {
        m_finished = true;
        return;
    }
    if (WaitNeedsNoQuestion()) return Decide();
    m_question.AskWithCheckBox(GameMessage::Get(Msg::BattleConfirmWait01), GameMessage::Get(Msg::BattleConfirmWait02));
    if (!m_question.IsAsking()) return Decide();
    ShowRootCommandList(false);
}

void PROC_OnClickWait::OnAnswer(bool yes) {
    if (m_question.Checked()) RememberNotToAsk();
    if (yes) return Decide();
    m_finished = true;
    BattleMainManager& mgr = Manager();
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_WaitAfterMove>());
    ShowRootCommandList(true);
}

void PROC_OnClickWait::Decide() {
    BattleMainManager& mgr = Manager();
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_OnClickDecideDest>(false));
    mgr.HideMovableArea();
    mgr.HideUnitStatus();
    mgr.HideRootCommandList();
    mgr.ChangeSelectionMode(BattleSelectionMode::Object, true);
    m_finished = true;
}

// ---- PROC_OnClickAvoid

void PROC_OnClickAvoid::Init() {
    BattleMainManager& mgr = Manager();
    mgr.HideSkillInfoWindow();
    if (mgr.IsTurnChanging()) {
        m_finished = true;
        return;
    }
    // The avoid's question has always stood under the same subtitle as the question of a taken cell.
    m_question.Ask(GameMessage::Get(Msg::BattleOverlappedPos), GameMessage::Get(Msg::BattleConfirmAvoid));
    ShowRootCommandList(false);
    if (!m_question.IsAsking()) {
        m_finished = true;
        mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_WaitAfterMove>());
    }
}

void PROC_OnClickAvoid::OnAnswer(bool yes) {
    m_finished = true;
    BattleMainManager& mgr = Manager();
    if (!yes) {
        // The walk on trial stays: the unit's commands come back where it stands.
        mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_WaitAfterMove>());
        ShowRootCommandList(true);
        return;
    }
    BattleUnit* unit = mgr.GetCurrentUnit();
    if (!unit) return Abort();
    mgr.HideMovableArea();
    mgr.HideAttackRange();
    mgr.HideUnitStatus();
    mgr.ChangeSelectionMode(BattleSelectionMode::Object, true);
    ActSender::Send(ActSender::eKind::Avoid, *unit);
}

void PROC_OnClickAvoid::Abort() {
    QuestionStep::Abort();
    BattleMainManager& mgr = Manager();
    if (BattleUnit* unit = mgr.GetCurrentUnit()) ActSender::Unwind(mgr, *unit);
}

// ---- PROC_OnClickAttackType

PROC_OnClickAttackType::PROC_OnClickAttackType(BattleAttackType type, bool updateAttackRange)
    : m_updateAttackRange(updateAttackRange) {
    Manager().selectAttackType = type;
}

BattleAttackType PROC_OnClickAttackType::OfJob(const BattleUnit& unit) {
    using J = CardParam::eJobType;
    using A = BattleAttackType;
    switch (unit.jobType) {
        case J::eArcher: return A::ShootBowAttack;
        case J::eLancer: return A::CloseRangeAttack;
        case J::eCavalry: return A::RushAttack;
        case J::eArtillery: return A::ShootGunAttack;
        case J::eNinja: return A::NinjaAttack;
        case J::eGunCavalry: return A::GunCavalryAttack;
        default: return A::None;
    }
}

void PROC_OnClickAttackType::Init() {
    BattleMainManager& mgr = Manager();
    mgr.HideRootCommandList();
    mgr.HideAttackCommandList();
    mgr.HideSkillInfoWindow();
    if (BattleUnit* unit = mgr.GetCurrentUnit()) {
        unit->battleSkillParam = nullptr;
        unit->battleSkillIndex = 0;
    }
    // Every kind of attack draws the same range: the close-range overlay has never looked different.
    if (m_updateAttackRange) mgr.DispAttackRange();
    mgr.ChangeSelectionMode(BattleSelectionMode::Object, true);
}

}  // namespace tw
