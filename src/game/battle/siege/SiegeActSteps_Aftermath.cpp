// What an act leaves behind: the next unit's state, the cells reserved for walkers, fierce points, the deaths
// with their words and drops, and the worn stages of buildings.
#include "game/battle/siege/SiegeActSteps.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/playback/ArmySteps.h"
#include "game/battle/playback/DeathSteps.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/siege/SiegeActSupport.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/rules/BattleBuilding.h"
#include "game/rules/BattleUnit.h"

namespace tw {

// Turns the outcome of a siege act into playback steps and screen state. Some methods change the
// screen or unit at once, such as the reserved cells and the fierce points, while others queue
// steps or callbacks that play later in order. When units die, DeadPushProc_US leads: it frames a
// fallen keep, has QueueFalls play the deaths, shows the words from DeathTexts, then queues the
// drops. Callbacks hold unit handles rather than raw pointers, because a unit may be gone by the
// time they run.
void SiegeActSteps::UpdateUnitState(const History& history) {
    if (history.turns.empty() || !history.nextParam) return;
    BattleUnit* next = UnitOf(history.turns.front());
    if (!next) return;
    QueueCallback([this, handle = HandleOf(next), param = history.nextParam] {
        const auto unit = handle.lock();
        if (!unit) return;
        unit->skillpoint = param->sp;
        // Without a statusChange the unit is reset to a default status rather than keeping its old
        // one.
        RDHTypes::StatusChange status =
            param->statusChange ? BattleUtil::CloneStatusChange(*param->statusChange) : RDHTypes::StatusChange{};
        // Only the reveal below ends a unit's hiding.
        if (unit->IsHidden()) status.incubation = 1;
        unit->SetStatusChange(status);
        unit->statusChangeRecord = param->statusChangeRecord;
        if (m_screen.GetIconManager()) {
            m_screen.GetIconManager()->SetDispSkill(*unit, false);
            m_screen.GetIconManager()->SetPUPIcon(*unit);
        }
    });
    // Both conditions are read while queueing, before the callback above has run. The reveal is
    // queued behind that callback, which keeps incubation at 1 on a hidden unit, so the unit stays
    // hidden until the reveal plays. A missing statusChange reveals nothing.
    const bool revealed = history.nextParam->statusChange && history.nextParam->statusChange->incubation == 0;
    if (next->IsHidden() && revealed)
        Queue(std::make_shared<PROC_WholeIncubationCancel>(false, std::vector<BattleUnit*>{next}));
}

// Works in two passes, and the second wins: a unit that both enters and walks ends with the last
// cell of its route as target. The cells are pushed only at the end, from a list without
// duplicates, so each walker adds one reservation per call. The player's own units reserve
// nothing.
void SiegeActSteps::SetMoveToGrid(const Histories& entries, const Histories& acts) {
    std::vector<BattleUnit*> walkers;
    for (const HistoryPtr& entry : entries) {
        BattleUnit* unit = entry ? UnitOf(entry->uid) : nullptr;
        if (!unit || unit->isSelf || !entry->act) continue;
        unit->moveTargetPos = siege::ActCell(*entry);
        AddOnce(walkers, unit);
    }
    for (const HistoryPtr& entry : acts) {
        BattleUnit* unit = entry ? UnitOf(entry->uid) : nullptr;
        if (!unit || unit->isSelf || unit->IsBuilding() || !siege::HasRoute(*entry)) continue;
        // A unit that entered in this same call has pushed no cell yet, so there is nothing of it
        // to release. A negative x marks a unit without an earlier target.
        if (std::ranges::find(walkers, unit) == walkers.end() && unit->moveTargetPos.x >= 0) RemoveMoveToGrid(*unit);
        unit->moveTargetPos = GridCell(entry->tracks.back().x, entry->tracks.back().y);
        AddOnce(walkers, unit);
    }
    for (const BattleUnit* unit : walkers) m_screen.m_moveToGrid.push_back(unit->moveTargetPos);
}

// Looks the reservation up by the cell the unit stands on, not by moveTargetPos, and erases at
// most one match, so an equal cell reserved by another walker stays.
void SiegeActSteps::RemoveMoveToGrid(const BattleUnit& unit) {
    if (unit.isSelf) return;
    std::vector<GridCell>& reserved = m_screen.m_moveToGrid;
    if (const auto found = std::ranges::find(reserved, unit.GetGridPos()); found != reserved.end())
        reserved.erase(found);
}

// Takes effect immediately, not as a queued step, so a later call in the same act starts from the
// points already updated here.
void SiegeActSteps::UpdateFiercePoint(const History& history, const BattleUnit& target) {
    if (m_screen.isUnitedFront()) return;
    const SiegeFierce after =
        SiegeFierceAfter(history, m_screen.fiercePoint, target.corps, target.fiercePoint, m_screen.ownCorps());
    m_screen.fiercePoint = after.points;
    m_screen.fiercePointLv = after.boxLv;
    m_screen.FPTreasureType = after.boxType;
}

// Appends to both outputs without clearing them. A unit hit twice is one target with two damages:
// hits of 120 and 80 on unit 7 give one entry in targets and damages[7] = {120, 80}.
void SiegeActSteps::createRangeAttackTargetAndDamageList_US(const History& history, std::vector<BattleUnit*>& targets,
                                                            std::map<int, std::vector<int>>& damages) {
    for (const siege::ActResult& result : history.results) {
        BattleUnit* unit = UnitOfResult(result);
        if (!unit) continue;
        AddOnce(targets, unit);
        damages[unit->uniqueID].push_back(result.damage);
    }
}

// The first death is queued and the others join it. Towers are then felled on the screen, and last
// the icons of the player's own corps are removed, both in callbacks that run after the deaths.
void SiegeActSteps::QueueFalls(BattleUnit* assailant, const std::vector<BattleUnit*>& dead) {
    // Everyone whom the act felled falls together.
    for (std::size_t i = 0; i < dead.size(); ++i) {
        auto die = std::make_shared<PROC_UnitDie>(dead[i], assailant);
        i == 0 ? Queue(std::move(die)) : Join(std::move(die));
    }
    std::vector<UnitHandle> towers;
    for (BattleUnit* unit : dead) {
        if (siege::IsTower(*unit)) towers.push_back(HandleOf(unit));
    }
    if (!towers.empty()) {
        QueueCallback([screen = BattleMainManager::Instance(), towers] {
            if (!screen) return;
            for (BattleUnit* tower : Units(towers)) FellSiegeTower(*screen, *tower);
        });
    }
    std::vector<UnitHandle> fallen;
    for (BattleUnit* unit : dead) fallen.push_back(HandleOf(unit));
    QueueCallback([screen = BattleMainManager::Instance(), fallen] {
        if (!screen || !screen->waitPlayerController()) return;
        for (BattleUnit* unit : Units(fallen)) {
            if (unit->corps == screen->ownCorps()) screen->waitPlayerController()->RemoveUnitIcon(*unit);
        }
    });
}

std::vector<std::string> SiegeActSteps::DeathTexts(const std::vector<BattleUnit*>& dead) {
    std::vector<std::string> texts;
    for (const BattleUnit* unit : dead) {
        // Towers are handled before the filter below, so an enemy tower is announced too, with its
        // owner's name in front when one is found.
        if (siege::IsTower(*unit)) {
            const BattleUnit* owner = siege::OwnerOf(m_screen.battle().units, *unit);
            texts.push_back((owner ? Named(*owner, siege::kTowerFell) : std::string{}) + unit->userName +
                            "が落とされました！！");
            continue;
        }
        // Of the garrison only its keep is announced.
        if (unit->isSelf || (unit->corps == siege::eCorps::Enemy && !siege::IsKeep(*unit))) continue;
        const std::string who = unit->corps == siege::eCorps::Enemy
                                    ? fmt::format("[ff4cff]敵軍 [-]{} を", unit->userName)
                                    : Named(*unit, siege::kFell);
        texts.push_back(who + (unit->IsBuilding() ? "制圧しました！！" : "撤退しました！！"));
    }
    return texts;
}

// Returns true only when keepResult is given and its remainHp is below 1. Only then is clipping
// switched off for the scene and back on at the end, so the two calls must stay paired. Callers
// without a keep or an assailant pass null, which skips the framing or the drops.
bool SiegeActSteps::DeadPushProc_US(BattleUnit* assailant, const History* history, const std::vector<BattleUnit*>& dead,
                                    const siege::ActResult* keepResult) {
    const bool keepFell = keepResult && keepResult->remainHp < 1;
    if (keepFell) {
        QueueClipping(false);
        Queue(MakeGridScaling(2));
        const BattleUnit* keep = UnitOfResult(*keepResult);
        Queue(MakeGridFocus(keep ? keep->GetNextGridPos(false, -1) : GridCell{}));
    }
    QueueFalls(assailant, dead);
    bool ownFell = false;
    for (BattleUnit* unit : dead) {
        if (!unit->isSelf) continue;
        ownFell = true;
        Queue(std::make_shared<PROC_DeadAnime>(unit, false));
    }
    // The texts are built now, while the dead pointers are at hand, and the callback carries
    // finished strings.
    const std::vector<std::string> texts = DeathTexts(dead);
    QueueCallback([screen = BattleMainManager::Instance(), messages = &m_messages, texts] {
        if (!screen) return;
        for (const std::string& text : texts)
            messages->AddWorldUnitMessage(*screen, text, Color::White(), siege::kDeathTextHeight, siege::kTextDelay,
                                          siege::kDeathTextSeconds);
    });
    if (ownFell) Queue(std::make_shared<PROC_WaitTime>(0.5f));
    // Drops appear only when the player's own unit did the felling. Each dead unit gets a step
    // with the act's whole drop list.
    if (assailant && assailant->isSelf && history && !history->drops.empty()) {
        for (BattleUnit* unit : dead) Queue(std::make_shared<PROC_Drop>(history->drops, unit));
    }
    if (!keepFell) return false;
    QueueClipping(true);
    Queue(std::make_shared<PROC_WaitTime>(1.0f));
    return true;
}

// Does nothing for a target without BuildingElem or when the hit costs no stage. With parallel set
// the change joins the previous step, so several buildings can wear down at the same moment;
// otherwise it waits its turn.
void SiegeActSteps::LessenPushProc_US(BattleUnit& target, const siege::ActResult& result, bool parallel) {
    if (!target.BuildingElem) return;
    const int lost = SiegeLessenNum(target.BuildingElem->m_Level, target.buildingLevel, target.maxHP, result.remainHp);
    if (lost <= 0) return;
    auto lessen = [handle = HandleOf(&target), lost] {
        if (const auto building = handle.lock())
            if (const auto figure = BattleBuildingUnitObject::Of(*building)) figure->Lessen(lost);
    };
    parallel ? JoinCallback(std::move(lessen)) : QueueCallback(std::move(lessen));
}

}  // namespace tw
