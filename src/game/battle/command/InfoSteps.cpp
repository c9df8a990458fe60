#include "game/battle/command/InfoSteps.h"

#include "game/battle/command/CommandSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/data/BattleEntryInfo.h"
#include "game/net/GameServer.h"
#include "game/ui/ScreenKit.h"

namespace tw {
namespace {

constexpr Color kOrange{1, 0.5921569f, 0, 1};
constexpr Color kYellow{1, 0.9215686f, 0.0156863f, 1};
/// A skill over the whole map names what it takes in by its kind of target, added to this area id.
constexpr int kWholeMapArea = BattleSkillParam::SkillAllRange_All;

Ref<BattleUnitIcon> IconOf(BattleMainManager& mgr, const BattleUnit& unit) {
    const Ref<BattleUnitIconManager> icons = mgr.GetIconManager();
    return icons ? icons->Get(&unit) : Ref<BattleUnitIcon>();
}

/// The act's kind in the unit's status window.
void DispActWindow(BattleMainManager& mgr, BattleUnit& unit, GameServer::eAct act,
                   const BattleSkillParam::Element* skill) {
    if (const Ref<BattleUnitStatusWindow> window = mgr.GetUnitStatusWindow(unit)) window->SetActInfo(act, skill);
}

/// Midway between the unit and the cell of its act, where the view goes.
GridCell FocusOf(const BattleUnit& unit, GridCell aim) {
    const GridCell own = unit.GetGridPos();
    return {(own.x + aim.x) / 2, (own.y + aim.y) / 2};
}

void ShowAttack(BattleMainManager& mgr, BattleUnit& unit, BattleUnit& target, const RDHTypes::ActData& act) {
    const GridCell aim{act.x, act.y};
    if (const Ref<BattleMapChipManager> chips = mgr.GetMapChipManager()) {
        if (const Ref<BattleObject> chip = chips->Get(aim)) chip->SetAttackArea(0, 0, true, false, false);
    }
    if (aim != unit.GetGridPos()) PROC_SetDirection(&unit, aim).Exec();
    mgr.SetCurrentTargetUnit(&target);
    mgr.DispUnitStatus(&unit, false, false);
    DispActWindow(mgr, unit, act.act, nullptr);
    if (act.act == GameServer::eAct::RangeAttack && unit.IsEquipAttackRangeGear()) {
        BattleRangeUtility reach;
        reach.CalcEquipGearAttackRangeMap(unit, target.GetGridPos());
        ShowGearAttackArea(mgr, reach, unit, target);
    }
    mgr.DispTargetUnitStatus(&target, true);
    // The crossed blades stand where the row of the player's units does, as while an attack is aimed.
    mgr.HideBottomButtons();
    mgr.DispBattleAnimeIcon();
    mgr.PlayThreeWayDLMark(false);
    mgr.m_turnActShown = true;
    mgr.PushProc(MakeGridFocus(FocusOf(unit, aim)));
}

void ShowSkill(BattleMainManager& mgr, BattleUnit& unit, BattleUnit* target, const RDHTypes::ActData& act) {
    const GridCell aim{act.x, act.y};
    // A skill that the unit no longer knows at its intelligence has nothing to show.
    const BattleSkillParam::Ptr skill = BattleSkillParam::GetByIntelligence(act.actParam, unit.intelligence);
    if (!skill) return;
    unit.battleSkillParam = skill;
    if (const Ref<BattleUnitIconManager> icons = mgr.GetIconManager()) icons->SetAllUnitIconAlpha(0);
    int areaID = unit.skillAreaID(*skill);
    if (areaID == kWholeMapArea) {
        areaID = kWholeMapArea + static_cast<int>(skill->m_TargetType);
    } else if (aim != unit.GetGridPos()) {
        PROC_SetDirection(&unit, aim).Exec();
    }
    if (areaID >= 1000 && areaID <= 1099) {
        // Laid round one chosen unit: the cell alone.
        mgr.InitSkillArea();
        mgr.SetSkillArea(aim);
        mgr.DispSkillArea();
    } else {
        mgr.DispSkillArea(areaID, aim, skill);
    }
    if (areaID <= 1 && target && skill->DealsDamage()) {
        mgr.SetCurrentTargetUnit(target);
        mgr.DispUnitStatus(&unit, false, true);
        mgr.DispTargetUnitStatus(target, false);
    }
    DispActWindow(mgr, unit, act.act, skill.get());
    if (areaID != kWholeMapArea) mgr.PushProc(MakeGridFocus(FocusOf(unit, aim)));
}

}  // namespace

const RDHTypes::BattleHistory* TurnActOf(BattleMainManager& mgr, int playerId, int deckId, int turn) {
    const auto& histories = mgr.battle().turnHistories;
    if (turn <= 0 || turn >= std::ssize(histories) || !histories[turn]) return nullptr;
    const RDHTypes::BattleHistory* found = nullptr;
    for (const auto& entry : histories[turn]->actions) {
        if (entry && entry->act && entry->playerId == playerId && entry->deckId == deckId) found = entry.get();
    }
    return found;
}

void ShowTurnAct(BattleMainManager& mgr, BattleUnit& unit, const RDHTypes::ActData& act) {
    const Ref<BattleUnitIcon> icon = IconOf(mgr, unit);
    if (!icon) return;
    // The act is shown for the unit that chose it.
    if (mgr.GetCurrentUnit() != &unit) mgr.SetCurrentUnit(&unit);
    BattleUnit* target = mgr.GetUnitManager().GetUnitByGridPos({act.x, act.y});
    using enum GameServer::eAct;
    switch (act.act) {
        case Wait:
            mgr.PushProc_UnSelectUnit(true);
            icon->ResetMessage();
            return;
        case Attack:
        case RangeAttack:
            if (!target) return;
            ShowAttack(mgr, unit, *target, act);
            icon->ResetMessage();
            return;
        case Skill:
            icon->RestoreComment();
            ShowSkill(mgr, unit, target, act);
            return;
        default: return;
    }
}

ActText ActTextOf(GameServer::eAct act) {
    using enum GameServer::eAct;
    switch (act) {
        case Wait: return {" 待機 ", kOrange};
        case Attack:
        case RangeAttack: return {" 攻撃 ", kOrange};
        case Skill: return {"スキル発動", kYellow};
        case Avoid: return {" 回避 ", kOrange};
        default: return {"", kYellow};
    }
}

PROC_OnClickInfo::PROC_OnClickInfo(bool callByCommand) {
    BattleMainManager& mgr = Manager();
    mgr.m_WaitCallByCommand = callByCommand;
    if (BattleUnit* unit = mgr.GetCurrentUnit()) mgr.DispUnitStatus(unit, true, true);
}

void PROC_OnClickInfo::Init() {
    BattleMainManager& mgr = Manager();
    mgr.HideRootCommandList();
    mgr.HideSkillInfoWindow();
    BattleUnit* unit = mgr.GetCurrentUnit();
    if (!unit) return;
    if (unit->UnitType != eUnitType::Normal) return mgr.DispMovableArea(false);
    // A unit whose badge is hidden shows nothing of its act.
    if (const Ref<BattleUnitIcon> icon = IconOf(mgr, *unit); !icon || icon->allAlpha() != 1) return;
    // Opened from the unit's own commands, the reach is the one from where its turn began, as the commands show it:
    // measured again from the cell of a walk on trial it would stand there when the commands come back.
    if (!unit->enteredMove && !unit->enteredAction) return mgr.DispMovableArea(false, !mgr.m_WaitCallByCommand);
    // What an enemy did stays its own.
    if (unit->corps != mgr.ownCorps()) return;
    if (BattleEntryInfo::vsCPU() || mgr.localBattle()) return CallbackGetTurnInfo(nullptr);
    const auto answer = [this, alive = std::weak_ptr<bool>(m_alive)](RDHBattleGetturninfo& reply) {
        const std::shared_ptr<bool> live = alive.lock();
        const Ref<BattleMainManager> screen = BattleMainManager::Instance();
        if (!live || !*live || !screen || screen->mode() == BattleMode::None) return kit::ShowBusy(false);
        CallbackGetTurnInfo(&reply);
    };
    const FieldBody field{.fieldId = BattleEntryInfo::battleFieldId()};
    if (BattleEntryInfo::isSingle()) {
        GameServer::Psb::Now(answer, field, GameServer::eRetry::DialogRetry, {});
    } else {
        GameServer::Battle::Getturninfo(answer, field, GameServer::eRetry::DialogRetry, {});
    }
    kit::ShowBusy(true, false);
}

void PROC_OnClickInfo::CallbackGetTurnInfo(const RDHBattleGetturninfo* reply) {
    kit::ShowBusy(false);
    BattleMainManager& mgr = Manager();
    BattleUnit* unit = mgr.GetCurrentUnit();
    if (!unit) return;
    // The act already shows: this touch takes it away.
    if (const Ref<BattleUnitIcon> icon = IconOf(mgr, *unit); icon && icon->IsActMessageDisp()) return Abort();
    auto& histories = mgr.battle().turnHistories;
    if (reply) {
        if (reply->IsErrorHappened()) return;
        // Only an answer that the server accepted, for a turn that the store keeps, replaces what is held.
        const int t = reply->turn;
        if (reply->resultCode == GameServer::eResult::SUCCESS && t >= 0 && t < BattleMainManager::TURN_SLOTS) {
            if (std::ssize(histories) <= t) histories.resize(t + 1);
            if (!histories[t]) histories[t] = std::make_shared<TurnHistory>();
            if (!reply->history.empty()) {
                TurnHistory& history = *histories[t];
                history.actions = reply->history;
                history.east_hp.assign(reply->east_hp.begin(), reply->east_hp.end());
                history.west_hp.assign(reply->west_hp.begin(), reply->west_hp.end());
                history.initial_towers = reply->initial_towers;
                history.initial_units = reply->initial_units;
            }
        }
    }
    const RDHTypes::BattleHistory* entry = TurnActOf(mgr, unit->userID, unit->deckID, mgr.turnCount());
    const Ref<BattleUnitIcon> icon = IconOf(mgr, *unit);
    if (!entry || !icon) return;
    const RDHTypes::ActData& act = *entry->act;
    const ActText shown = ActTextOf(act.act);
    if (act.act == GameServer::eAct::Skill) unit->skillTargetPos = {act.x, act.y};
    icon->SetActMessage(shown.text, shown.color);
    icon->SetMessageColor(Color::White());
    mgr.PushProc(MakeGridFocus(unit->GetGridPos(), 0.5f, 0.1f, 0.25f));
}

void PROC_OnClickInfo::Abort() {
    ProcessBase::Abort();
    *m_alive = false;
    BattleMainManager& mgr = Manager();
    BattleUnit* unit = mgr.GetCurrentUnit();
    if (!unit || unit->UnitType != eUnitType::Normal) return;
    if (const Ref<BattleUnitIcon> icon = IconOf(mgr, *unit)) icon->ResetMessage();
}

}  // namespace tw
