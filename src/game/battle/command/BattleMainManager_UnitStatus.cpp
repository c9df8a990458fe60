// The two status windows as the commands use them: the chosen unit in its side's window, and the unit it aims at in
// the other, each with the forecast of what the other would deal.
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "game/data/BattleEntryInfo.h"

namespace tw {

namespace {

bool IsNormal(const BattleUnit* unit) {
    return unit && unit->UnitType == eUnitType::Normal;
}

/// Whether the target strikes back, so that its answer is worth a forecast in the unit's window.
bool AnswersBack(const BattleUnit& unit, const BattleUnit* target, BattleState state) {
    if (BattleEntryInfo::isUnitedSiege() || state == BattleState::WaitSkillDecision || !target) return false;
    const auto& status = target->GetStatusChange();
    if (status.disable_counter >= 1 || status.disable_attack >= 1 || target->avoidState == 1) return false;
    return !target->IsEquipAttackRangeGear() && !unit.IsEquipAttackRangeGear();
}

}  // namespace

Ref<BattleUnitStatusWindow> BattleMainManager::GetUnitStatusWindow(const BattleUnit& unit) const {
    using BattleUtil::eCorps;
    if (unit.corps == eCorps::East) return m_eastUnitStatusWindow;
    if (unit.corps == eCorps::West) return m_westUnitStatusWindow;
    // A unit of the army of both sides' enemy stands opposite its counterpart.
    const BattleUnit* target = m_targetObject.get();
    const eCorps other = target ? target->corps : m_ownCorps;
    return other == eCorps::East ? m_westUnitStatusWindow : m_eastUnitStatusWindow;
}

Ref<BattleUnitStatusWindow> BattleMainManager::GetTargetUnitStatusWindow() const {
    using BattleUtil::eCorps;
    const BattleUnit* target = m_targetObject.get();
    const BattleUnit* unit = m_battleUnit.get();
    if (target && target->corps != eCorps::Enemy) return GetUnitStatusWindow(*target);
    if (unit && unit->corps != eCorps::Enemy) {
        return unit->corps == eCorps::East ? m_westUnitStatusWindow : m_eastUnitStatusWindow;
    }
    return m_ownCorps == eCorps::East ? m_westUnitStatusWindow : m_eastUnitStatusWindow;
}

void BattleMainManager::DispUnitStatus(BattleUnit* unit, bool reset, bool withGauge) {
    if (!IsNormal(unit)) return;
    const Ref<BattleUnitStatusWindow> window = GetUnitStatusWindow(*unit);
    if (!window) return;
    if (BattleUnit* shown = window->unit(); shown && shown != unit) CallUpMembers(*shown);
    window->Object()->SetActive(true);
    if (replayMode != eReplayMode::None) {
        window->UpdateInfo(unit, nullptr, false, withGauge);
    } else {
        BattleUnit* target = m_targetObject.get();
        window->UpdateInfo(unit, target, AnswersBack(*unit, target, m_state), false);
    }
    window->Open(reset);
    DeployMembers(*unit);
}

bool BattleMainManager::IsDispUnitStatus(const BattleUnit* unit) const {
    if (!unit) return true;
    const Ref<BattleUnitStatusWindow> window = GetUnitStatusWindow(*unit);
    // Without the window there is nothing to wait for.
    if (!window) return true;
    const BattleUnit* shown = window->unit();
    if (!shown || !shown->IsSameUnit(*unit)) return false;
    return IsNormal(unit) ? window->disp() && !window->tweening() : window->sub_disp() && !window->sub_tweening();
}

void BattleMainManager::DispTargetUnitStatus(BattleUnit* unit, bool reset, bool calcDamageFlag) {
    if (!IsNormal(unit)) return;
    const Ref<BattleUnitStatusWindow> window = GetTargetUnitStatusWindow();
    if (!window) return;
    window->Object()->SetActive(true);
    if (replayMode != eReplayMode::None) {
        window->UpdateInfo(unit, nullptr, false, false);
    } else {
        bool skillDamage = false;
        const std::vector<int> damage =
            window->UpdateInfo(unit, m_battleUnit.get(), true, false, calcDamageFlag, skillDamage);
        // The target's own badge previews the same damage on its gauge.
        if (m_iconManager) m_iconManager->SetDamageGageDisp(*unit, true, damage, skillDamage);
    }
    window->Open(reset);
}

bool BattleMainManager::IsDispTargetUnitStatus(const BattleUnit* unit) const {
    const Ref<BattleUnitStatusWindow> window = GetTargetUnitStatusWindow();
    if (!unit || !window) return true;
    return IsNormal(unit) ? window->disp() && !window->tweening() : window->sub_disp() && !window->sub_tweening();
}

void BattleMainManager::HideUnitStatus() {
    HideUnitStatus(m_battleUnit.get(), true);
}

void BattleMainManager::HideUnitStatus(BattleUnit* unit, bool callUpMembers) {
    if (!IsNormal(unit)) return;
    if (const Ref<BattleUnitStatusWindow> window = GetUnitStatusWindow(*unit)) window->Close();
    if (callUpMembers) CallUpMembers(*unit);
}

bool BattleMainManager::IsActiveUnitStatusWindow(const BattleUnit& unit) const {
    const Ref<BattleUnitStatusWindow> window = GetUnitStatusWindow(unit);
    // A closed window stays active, so what counts is whether it shows or is on its way.
    return window && window->Object()->IsActive() && (window->disp() || window->tweening());
}

void BattleMainManager::HideTargetUnitStatus() {
    const Ref<BattleUnitStatusWindow> window = GetTargetUnitStatusWindow();
    if (!window) return;
    if (BattleUnit* shown = window->unit()) {
        CallUpMembers(*shown);
        if (m_iconManager) {
            m_iconManager->SetDamageGageDisp(*shown, false, {}, false);
            m_iconManager->SetTargetDisp(*shown, false, false);
        }
    }
    window->Close();
}

}  // namespace tw
