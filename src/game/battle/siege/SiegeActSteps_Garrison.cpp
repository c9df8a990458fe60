// The steps of the garrison's acts: its routes together, then its skills one by one, its blows and its poison.
#include "game/battle/siege/SiegeActSteps.h"

#include <algorithm>

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/playback/ArmySteps.h"
#include "game/battle/playback/AttackSteps.h"
#include "game/battle/playback/DeathSteps.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/MoveSteps.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/playback/skill/BattleSkillStage.h"
#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/battle/siege/SiegeActSupport.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/data/BattleEntryInfo.h"
#include "game/master/BattleSkillEffects.h"
#include "game/master/BattleSkillParam.h"
#include "game/rules/BattleUnit.h"

namespace tw {

// Queues the garrison's part of a siege turn: entering, marching, skills, blows and poison. Within
// a phase the first step is usually queued and later ones join it, so units act together, while
// skills play one after another. Deaths are gathered during a phase and handed to DeadPushProc_US.
// The skill phase sets keepDown when the keep falls, and the attack phase reads that flag and then
// plays no blows, so skills have to be queued first.
void SiegeActSteps::EnemyMovePushProc_US(const Histories& moves) {
    const BattleMapData& map = m_screen.battle().map;
    Queue(MakeGridScaling(2));
    Queue(MakeGridFocus(GridCell(map.mapWidth() / 2, map.mapHeight() / 2)));
    bool first = true;
    for (const HistoryPtr& entry : moves) {
        BattleUnit* unit = UnitOf(entry->uid);
        if (!unit || unit->IsBuilding()) continue;
        auto walk = std::make_shared<PROC_MoveUnitBackground>(unit->userID, unit->deckID, entry->tracks,
                                                              entry->act.get(), unit->isSelf);
        // The garrison marches all at once.
        first ? Queue(std::move(walk)) : Join(std::move(walk));
        // Cleared only once a walk has been queued. If it were cleared for a skipped building, the
        // first real walk would join the camera focus instead of starting after it.
        first = false;
    }
    Queue(std::make_shared<PROC_WaitTime>(0.1f));
}

// keepDown is read and written: true on entry leaves just the closing wait, and it becomes true
// when a skill brings the keep down. The skill that does so still gets its death scene and fierce
// valor, since the loop stops only before the next entry.
void SiegeActSteps::EnemySkillPushProc_US(const Histories& skills, bool& keepDown) {
    for (const HistoryPtr& entry : skills) {
        if (keepDown) break;
        if (!siege::ActIs(*entry, siege::eAct::Skill)) continue;
        BattleUnit* caster = UnitOf(entry->uid);
        if (!caster) continue;
        const BattleSkillParam::Ptr row =
            BattleSkillParam::GetByIntelligence(entry->act->actParam, caster->intelligence);
        Queue(std::make_shared<PROC_SetCurrentUnit>(caster));
        // The target's status is shown only for a plain damaging skill, with an area ID of at most
        // 1 and no status changes. The unit is looked up by cell when the callback runs, so it is
        // whoever stands there at that moment.
        if (row && row->DealsDamage() && caster->skillAreaID(*row) <= 1 &&
            BattleSkillParam::GetCnt_StatusChange(*row, true, 0) == 0) {
            QueueCallback([screen = BattleMainManager::Instance(), cell = siege::ActCell(*entry)] {
                if (!screen) return;
                if (BattleUnit* target = screen->battle().units.GetUnitByGridPos(cell, -1, false, true))
                    screen->DispTargetUnitStatus(target, true);
            });
        }
        if (!entry->results.empty()) {
            if (siege::IsKeep(*caster)) Queue(MakeGridScaling(2));
            Queue(std::make_shared<PROC_UseSkill>(BattleSkillStage::Make(), *entry));
            if (caster->IsBuilding()) QueueClearCompound(*caster);
            // Hits are tallied only for skills that deal damage or have a positive m_Soldier;
            // other skills play without a death check.
            if (row && (row->DealsDamage() || row->m_Soldier > 0)) {
                Queue(std::make_shared<PROC_WaitTime>(0.1f));
                std::vector<BattleUnit*> dead;
                const siege::ActResult* keepResult = nullptr;
                if (TallyHits(*entry, dead, keepResult)) keepDown = true;
                if (!dead.empty()) DeadPushProc_US(caster, entry.get(), dead, keepResult);
            }
        }
        QueueFierceValor(*caster, *entry);
    }
    Queue(std::make_shared<PROC_WaitTime>(0.2f));
}

// Goes over the attacks twice: first turning the units towards their target cells, then building
// the blows, so everyone faces the right way before the first strike. keepDown does not change in
// here, so a fallen keep skips both passes, and the closing steps still run.
void SiegeActSteps::EnemyAttackPushProc_US(const Histories& attacks, const bool& keepDown) {
    for (const HistoryPtr& entry : attacks) {
        if (keepDown) break;
        BattleUnit* unit = UnitOf(entry->uid);
        if (unit && !unit->IsBuilding())
            Queue(std::make_shared<PROC_SetDirectionBackground>(unit, siege::ActCell(*entry)));
    }
    Queue(std::make_shared<PROC_WaitTime>(0.1f));
    std::vector<int> survive, reflected;
    std::vector<BattleUnit*> dead, towers;
    bool setUp = false;
    for (const HistoryPtr& entry : attacks) {
        if (keepDown) break;
        BattleUnit* attacker = UnitOf(entry->uid);
        if (!attacker) continue;
        for (const int id : SurviveList(*entry)) {
            if (std::ranges::find(survive, id) == survive.end()) survive.push_back(id);
        }
        std::vector<BattleUnit*> targets;
        std::map<int, std::vector<int>> damages;
        for (const siege::ActResult& result : entry->results) {
            BattleUnit* hit = UnitOfResult(result);
            if (!hit) continue;
            // A reflected result hurts the attacker's side of the exchange, so it is kept out of
            // targets and damages and does not open the scene. It may still add to dead, which is
            // why the deaths are settled after the loop.
            if (siege::IsReflection(result)) {
                JoinReflection(*hit, *attacker, result, reflected, dead);
                continue;
            }
            AddOnce(targets, hit);
            damages[hit->uniqueID].push_back(result.damage);
            // The opening is queued once, at the first hit that is not a reflection, and ahead of
            // the first blow, which then joins the end of it.
            if (!setUp) {
                setUp = true;
                OpenGarrisonAttacks(*attacker, *hit);
            }
            if (result.remainHp < 1) AddOnce(dead, hit);
        }
        // All the garrison's blows land together.
        if (!targets.empty()) {
            Join(std::make_shared<PROC_AttackToTarget>(attacker, targets, siege::ActCell(*entry), damages,
                                                       siege::AsBattleHistory(*entry, *attacker)));
        }
        if (attacker->IsBuilding()) AddOnce(towers, attacker);
        QueueFierceValor(*attacker, *entry);
    }
    if (!reflected.empty()) QueueClipping(true);
    // A unit can survive one blow and fall to another in the same phase. Removing the dead here
    // keeps the survive effect off units that are about to fall.
    for (const BattleUnit* fallen : dead) std::erase(survive, fallen->uniqueID);
    Queue(std::make_shared<PROC_SurviveEffect>(survive));
    // With no assailant, history or keep result, this plays the falls and their texts but no drops
    // and no keep scene.
    if (!dead.empty()) DeadPushProc_US(nullptr, nullptr, dead, nullptr);
    std::vector<UnitHandle> towerHandles;
    for (BattleUnit* tower : towers) towerHandles.push_back(HandleOf(tower));
    // Runs after the deaths and undoes the attack display: the compound sprites of the buildings
    // that struck are cleared, and the range shown for a keep is hidden.
    QueueCallback([screen = BattleMainManager::Instance(), towerHandles] {
        for (BattleUnit* tower : Units(towerHandles)) {
            if (const auto figure = BattleBuildingUnitObject::Of(*tower)) figure->ClearCompoundAnimSprite();
        }
        if (screen) screen->HideAttackRange();
    });
}

// Called for the first attacker and first hit only, so whether the view moves on to the keep
// depends on who strikes first. The camera goes to the middle of the map, and for a keep then to
// the cell two before the keep's position on both axes: a keep at (20, 20) is framed at (18, 18).
void SiegeActSteps::OpenGarrisonAttacks(BattleUnit& attacker, BattleUnit& hit) {
    // The garrison strikes on a board seen whole, its marks out of the way.
    Queue(std::make_shared<PROC_SetCurrentUnit>(&attacker));
    Queue(std::make_shared<PROC_SetCurrentTargetUnit>(&hit));
    QueueCallback([screen = BattleMainManager::Instance(), handle = HandleOf(&attacker)] {
        const auto striking = handle.lock();
        if (!screen || !striking) return;
        if (siege::IsKeep(*striking)) screen->DispAttackRange();
        if (!striking->IsBuilding())
            if (const auto figure = BattleUnitObject::Of(*striking)) figure->DeployMembers();
    });
    QueueCallback([screen = BattleMainManager::Instance()] {
        if (!screen) return;
        screen->SetBattleStatusDisp(false);
        if (screen->GetIconManager()) screen->GetIconManager()->SetAllUnitIconAlpha(0);
    });
    const BattleMapData& map = m_screen.battle().map;
    Queue(MakeGridScaling(2));
    Queue(MakeGridFocus(GridCell((map.mapWidth() - 1) / 2, (map.mapHeight() - 1) / 2)));
    if (siege::IsKeep(attacker)) {
        GridCell keepCell{};
        for (const BattleUnit* enemy : m_screen.battle().units.unitList()) {
            if (enemy && enemy->corps == siege::eCorps::Enemy && siege::IsKeep(*enemy)) {
                keepCell = enemy->GetGridPos() - GridCell(2, 2);
                break;
            }
        }
        Queue(MakeGridFocus(keepCell));
        Queue(std::make_shared<PROC_WaitTime>(0.2f));
    }
}

bool SiegeActSteps::EnemyPoisonPushProc_US(const Histories& poison, bool focus) {
    const BattleMapData& map = m_screen.battle().map;
    if (focus) {
        // The corners start inverted, so the first unit found sets both. The centre is half the
        // span past the low corner: units from x 4 to x 9 give 4 + 5 / 2 = 6. If no unit is found,
        // the inverted corners still give the middle of the map, as 20 + (0 - 20) / 2 = 10.
        GridCell low(map.mapWidth(), map.mapHeight()), high(0, 0);
        for (const HistoryPtr& entry : poison) {
            if (const BattleUnit* unit = UnitOf(entry->uid)) {
                const GridCell at = unit->GetNextGridPos(false, -1);
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
        }
        const bool wide = high.x - low.x > map.mapWidth() || high.y - low.y > map.mapHeight();
        Queue(MakeGridScaling(wide ? 2 : 5));
        const int cx = static_cast<int>(low.x) + (static_cast<int>(high.x) - static_cast<int>(low.x)) / 2;
        const int cy = static_cast<int>(low.y) + (static_cast<int>(high.y) - static_cast<int>(low.y)) / 2;
        Queue(MakeGridFocus(GridCell(cx, cy)));
    }
    std::vector<BattleUnit*> dead;
    const siege::ActResult* keepResult = nullptr;
    bool first = true;
    for (const HistoryPtr& entry : poison) {
        BattleUnit* unit = UnitOf(entry->uid);
        if (!unit) continue;
        auto step = std::make_shared<PROC_Poison>(unit, siege::AsBattleHistory(*entry, *unit));
        // The poison works on every unit at once.
        first ? Queue(std::move(step)) : Join(std::move(step));
        first = false;
        if (entry->results.empty()) continue;
        const siege::ActResult& result = entry->results.front();
        // Against the CPU the remaining HP is worked out from the unit's HP at queueing time,
        // unless remainHp already says it fell. With HP 100, damage 120 leaves -20 and the unit
        // counts as dead; damage 30 leaves 70 and it stands. In other battles remainHp is taken as
        // it is.
        const int hpAfter =
            BattleEntryInfo::vsCPU() ? (result.remainHp < 1 ? 0 : unit->HP - result.damage) : result.remainHp;
        if (hpAfter <= 0) {
            AddOnce(dead, unit);
            if (siege::IsKeep(*unit)) keepResult = &result;
        }
    }
    bool firstLessen = true;
    // A separate pass, so the buildings start to wear only after every poison step is queued.
    // Those with remainHp below 1 are skipped, since they do not need a worn stage.
    for (const HistoryPtr& entry : poison) {
        BattleUnit* unit = UnitOf(entry->uid);
        if (!unit || !siege::WearsDown(*unit) || entry->results.empty() || entry->results.front().remainHp < 1)
            continue;
        LessenPushProc_US(*unit, entry->results.front(), !firstLessen);
        firstLessen = false;
    }
    if (!dead.empty()) DeadPushProc_US(nullptr, nullptr, dead, keepResult);
    return keepResult != nullptr;
}

// Entries without an act or a known unit are skipped and do not use up the first place, so the
// first real walk is queued and the rest join it. Clipping is off while they walk in and must be
// switched on again afterwards.
void SiegeActSteps::EnemyEnterPushProc_US(const Histories& entries) {
    if (entries.empty()) return;
    const BattleMapData& map = m_screen.battle().map;
    QueueClipping(false);
    Queue(MakeGridScaling(2));
    Queue(MakeGridFocus(GridCell(map.mapWidth() / 2 - 2, map.mapHeight() / 2 - 2)));
    bool first = true;
    for (const HistoryPtr& entry : entries) {
        BattleUnit* unit = entry && entry->act ? UnitOf(entry->uid) : nullptr;
        if (!unit) continue;
        WalkIn(*unit, *entry, !first);
        first = false;
    }
    QueueClipping(true);
}

}  // namespace tw
