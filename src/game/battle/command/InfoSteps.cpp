#include "game/battle/command/InfoSteps.h"

#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/data/BattleEntryInfo.h"
#include "game/net/GameServer.h"
#include "game/ui/ScreenKit.h"

namespace tw {
namespace {

constexpr Color kOrange{1, 0.5921569f, 0, 1};
constexpr Color kYellow{1, 0.9215686f, 0.0156863f, 1};
/// The act stays over the unit until the player looks elsewhere, above the unit's icon.
constexpr float kActTextSeconds = 30;
constexpr float kActTextHeight = 62;

}  // namespace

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
    if (!unit->enteredMove && !unit->enteredAction) return mgr.DispMovableArea(false);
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
    if (mgr.IsPlayingEffect(mgr.m_actTextHandle) && mgr.m_actTextUnit == unit->serialID) return Abort();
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
    const int turn = mgr.turnCount();
    if (turn <= 0 || turn >= std::ssize(histories) || !histories[turn]) return;
    const RDHTypes::ActData* act = nullptr;
    for (const auto& entry : histories[turn]->actions) {
        if (entry && entry->act && entry->playerId == unit->userID && entry->deckId == unit->deckID)
            act = entry->act.get();
    }
    if (!act) return;
    // One unit's act shows at a time.
    if (mgr.m_actTextHandle != 0 && mgr.m_animEffectManager) mgr.m_animEffectManager->Deactivate(mgr.m_actTextHandle);
    const ActText shown = ActTextOf(act->act);
    if (act->act == GameServer::eAct::Skill) unit->skillTargetPos = {act->x, act->y};
    mgr.m_actTextHandle = BattleUnitObject::UnitMessage(
        *unit, {.text = shown.text, .color = shown.color, .yOffset = kActTextHeight, .duration = kActTextSeconds});
    mgr.m_actTextUnit = unit->serialID;
    mgr.PushProc(MakeGridFocus(unit->GetGridPos(), 0.5f, 0.1f, 0.25f));
}

void PROC_OnClickInfo::Abort() {
    ProcessBase::Abort();
    *m_alive = false;
    BattleMainManager& mgr = Manager();
    if (mgr.m_actTextHandle != 0 && mgr.m_animEffectManager) mgr.m_animEffectManager->Deactivate(mgr.m_actTextHandle);
    mgr.m_actTextHandle = 0;
    mgr.m_actTextUnit = 0;
}

}  // namespace tw
