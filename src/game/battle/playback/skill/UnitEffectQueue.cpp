/*
 * Turns a skill into an ordered list of presentations with their lengths, and hands them out one
 * at a time. The first Update() builds the list from the skill and the context, and each later one
 * moves a step on, so both arguments count only on that first call. Current() and Previous() look
 * at the same position without moving it. RecoveredHP() stands apart and works out a healed unit's
 * soldiers.
 */
#include "game/battle/playback/skill/UnitEffectQueue.h"

#include <algorithm>

#include "game/master/BattleSkillEffects.h"

namespace tw {
namespace {

// The lengths of the presentations, in seconds.
constexpr float kScoutAreaTime = 3.0f;   // the scout-area effect's own length
constexpr float kChangeTurnTime = 4.0f;  // the effect-turn effect's own length
constexpr float kSkillRangeAreaTime = 3.0f;
/// Messages on one page of the short presentation.
constexpr int kMessagesPerPage = 4;

}  // namespace

UnitEffectQueue::eDispUnitEffect UnitEffectQueue::Update(const BattleSkillParam::Element& skill, const Context& context,
                                                         float& wait) {
    if (m_built) {
        ++m_index;
    } else {
        Build(skill, context);
    }
    // Past the end `wait` is left untouched, so the caller must test for NoDispEffect before using
    // it. Further calls still advance the index.
    if (m_index >= std::ssize(m_kinds)) return eDispUnitEffect::NoDispEffect;
    const bool lastOne = m_index == std::ssize(m_kinds) - 1;
    // The last presentation is held a tenth longer, so 3.5 seconds become 3.85; a list of one
    // entry counts as last too.
    wait = m_waits[m_index] * (lastOne ? 1.1f : 1.0f);
    return m_kinds[m_index];
}

UnitEffectQueue::eDispUnitEffect UnitEffectQueue::Current() const {
    return m_built && m_index < std::ssize(m_kinds) ? m_kinds[m_index] : eDispUnitEffect::NoDispEffect;
}

// On the call that first runs off the end this still gives the last kind shown; one Update() later
// it gives NoDispEffect.
UnitEffectQueue::eDispUnitEffect UnitEffectQueue::Previous() const {
    return m_built && m_index >= 1 && m_index - 1 < std::ssize(m_kinds) ? m_kinds[m_index - 1]
                                                                        : eDispUnitEffect::NoDispEffect;
}

// The order of the add() calls is the order of showing. The lists are not cleared here, so this
// must run only once per queue, which `m_built` ensures.
void UnitEffectQueue::Build(const BattleSkillParam::Element& skill, const Context& context) {
    using namespace BattleSkillParam;
    m_built = true;
    m_index = 0;
    const auto add = [&](eDispUnitEffect kind, float full, float brief, bool useBrief) {
        m_kinds.push_back(kind);
        m_waits.push_back(useBrief ? brief : full);
    };
    const bool s = context.simple;
    const bool si = context.simpleIndirect;
    // Whole pages only, by integer division: 3 messages count 0, 4 count 1 and 8 count 2. Four
    // raised values thus take 1.75 seconds in brief, against 6.35 in full.
    const auto pages = [](int count) { return static_cast<float>(count / kMessagesPerPage); };

    // The scout-narrowing and effect-turn presentations take each other's lengths, as they always have.
    if (skill.m_ScoutArea >= 3 && context.fogOfWar) add(eDispUnitEffect::ScoutAreaExtend, kScoutAreaTime, 1.5f, s);
    if (skill.m_ScoutArea == 1 && context.fogOfWar) add(eDispUnitEffect::ScoutAreaNarrow, kChangeTurnTime, 1.5f, s);
    if (skill.m_ChangeTurn > 0) add(eDispUnitEffect::UpEffectTurn, kScoutAreaTime, 1.5f, s);
    if (skill.m_ChangeTurn < 0) add(eDispUnitEffect::DownEffectTurn, kScoutAreaTime, 1.5f, s);
    if (skill.m_Soldier > 0 && !skill.DealsDamage()) add(eDispUnitEffect::Recovery, 3.5f, 1.5f, s);
    // Excludes Recovery above, since DealsDamage() parts the two: a damaging skill that gains
    // soldiers is an absorption, and it is dropped when the user is dead.
    if (skill.m_Soldier > 0 && skill.DealsDamage() && context.userAlive) add(eDispUnitEffect::Absorb, 2.0f, 1.25f, s);
    if (const int a = GetCnt_ChangeCancelSkill(skill); a > 0)
        add(eDispUnitEffect::CancelState, 3.0f + 0.25f * static_cast<float>(a), 1.0f + 0.4f * pages(a), si);
    // An ambush is shown by the smoke, not among the raised values.
    if (const int b = GetCnt_PowerUpStatus(skill) - (skill.Inflicts(eStateChange::Incubation) ? 1 : 0); b > 0)
        add(eDispUnitEffect::PowerUp, 3.5f + 0.95f * static_cast<float>(b - 1), 1.0f + 0.75f * pages(b), si);
    if (const int c = GetCnt_PowerDownStatus(skill, si); c > 0)
        add(eDispUnitEffect::PowerDown, 3.5f + 0.95f * static_cast<float>(c - 1), 1.0f + 0.75f * pages(c), si);
    // These two depend on the outcome as well as on the skill: at least one target's status must
    // really show the lowered value. They have no brief form, so simple indirect effects leave
    // them out.
    if (!si) {
        const auto& statuses = context.targetStatuses;
        if (skill.m_ChangeSRange < 0 &&
            std::ranges::any_of(statuses, [](const RDHTypes::StatusChange& sc) { return sc.skill_range < 0; }))
            add(eDispUnitEffect::SkillRangeDown, kSkillRangeAreaTime, kSkillRangeAreaTime, false);
        // Counted rather than merely found, because the length grows with the number of targets:
        // one takes 5 seconds, two take 8.
        const auto narrowed =
            std::ranges::count_if(statuses, [](const RDHTypes::StatusChange& sc) { return sc.skill_area < 0; });
        if (skill.m_ChangeSArea < 0 && narrowed > 0)
            add(eDispUnitEffect::SkillAreaDown,
                std::max(3.0f, static_cast<float>(narrowed) * kSkillRangeAreaTime + 2.0f), 0, false);
    }
    if (const int d = GetCnt_UpToleranceSkill(skill); d > 0)
        add(eDispUnitEffect::UpTolerance, 4.0f + 0.95f * static_cast<float>(d - 1), 1.0f + 0.75f * pages(d), si);
    if (const int e = GetCnt_DownToleranceSkill(skill, false); e > 0)
        add(eDispUnitEffect::DownTolerance, 4.0f + 0.95f * static_cast<float>(e - 1), 1.0f + 0.75f * pages(e), si);
    // Either kind of reflection queues the same single entry, so a skill with both shows it once.
    if (skill.m_ReflectSkill != 0 || skill.m_ReflectAttack != 0) add(eDispUnitEffect::Reflect, 2.0f, 1.0f, s);
}

// With `overMax` the cap is maxHP times the rate, rounded down: 1001 at 1.5 gives 1501. Without it
// healing stops at maxHP, and a unit already above maxHP gets `hpAtStart` back with no amount
// added.
int RecoveredHP(int hp, int amount, int maxHP, bool overMax, float overRate, int hpAtStart) {
    const int healed = hp + amount;
    if (overMax) {
        const int cap = static_cast<int>(static_cast<float>(maxHP) * overRate);
        return std::min(healed, cap);
    }
    if (hp > maxHP) return hpAtStart;
    return std::min(healed, maxHP);
}

}  // namespace tw
