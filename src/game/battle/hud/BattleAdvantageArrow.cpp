/*
 * Compares the jobs of two battle units and shows the result as a blinking up or down arrow. Show
 * clears both arrows, picks one by the job factor and starts its first tween; Step, called once
 * per fixed step, then starts the second and third. They share m_index, the next tween to start,
 * while the active flag of the arrow objects tells Step which list to use.
 */
#include "game/battle/hud/BattleAdvantageArrow.h"

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/data/BattleEntryInfo.h"
#include "game/master/BattleJobParam.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

// A building's job is looked up by its unit type; other units carry their own.
CardParam::eJobType JobOf(const BattleUnit& unit) {
    return unit.IsBuilding() ? BattleJobParam::GetBuildingJobType(unit.UnitType) : unit.jobType;
}

bool IsSkillChoice(const BattleMainManager& battle) {
    const BattleState state = battle.state();
    return state == BattleState::WaitSkillSelect || state == BattleState::WaitSkillDecision;
}

}  // namespace

void BattleAdvantageArrow::Show(const BattleUnit& unit, const BattleUnit* other) {
    for (auto* tweens : {&m_upTweens, &m_downTweens}) {
        for (const Ref<TweenAlpha>& tween : *tweens) {
            if (!tween) continue;
            tween->ForceReset(true);
            tween->SetEnabled(false);
        }
    }
    if (m_up) m_up->SetActive(false);
    if (m_down) m_down->SetActive(false);
    // Show leaves m_count alone, so Restart is what times the second part from this moment.
    m_index = 0;
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!other || (battle && IsSkillChoice(*battle))) return;
    const bool own = battle && unit.corps == battle->ownCorps();
    const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    // Without a battle the unit counts as the enemy's, and without a current entry the factor type
    // is 0.
    const int factorType = slot ? (own ? slot->playerFactorTypeID : slot->enemyFactorTypeID) : 0;
    const BattleJobParam::Ptr row = BattleJobParam::Get(JobOf(unit), factorType);
    const std::optional<float> factor = row ? BattleStatusText::JobFactor(*row, JobOf(*other)) : std::nullopt;
    // A factor of 1.5 shows the up arrow and 0.8 the down arrow; exactly 1, or no factor at all,
    // shows neither.
    if (!factor || *factor == 1) return;
    const bool up = *factor > 1;
    const Ref<SceneObject>& arrow = up ? m_up : m_down;
    if (arrow) arrow->SetActive(true);
    const std::vector<Ref<TweenAlpha>>& tweens = up ? m_upTweens : m_downTweens;
    if (!tweens.empty() && tweens[0]) tweens[0]->Play(true);
    m_index = 1;
}

bool BattleAdvantageArrow::Step() {
    // Counted from Restart after an arrow was shown, call 25 starts tween 1 and call 50 starts
    // tween 2, which takes m_index to 3 and returns false.
    if (++m_count < STEP_COUNT) return true;
    m_count = 0;
    const std::vector<Ref<TweenAlpha>>* tweens = m_up && m_up->IsActive()       ? &m_upTweens
                                                 : m_down && m_down->IsActive() ? &m_downTweens
                                                                                : nullptr;
    // With no arrow shown the count runs on and starts nothing.
    if (!tweens) return true;
    if (m_index < static_cast<int>(tweens->size()) && (*tweens)[m_index]) (*tweens)[m_index]->Play(true);
    return ++m_index <= 2;
}

}  // namespace tw
