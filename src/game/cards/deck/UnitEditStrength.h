#pragma once

#include <array>

#include "game/cards/deck/UnitEditDecks.h"
#include "game/master/CitySkillParam.h"
#include "game/master/cpu_special_busho.h"

namespace tw {

/// A deck's strength as the editor previews it: the five values from the commanders, the follower weights, the job
/// bonus, the arousal skills and the deck's gear. The battle computes its own.
struct UnitEditStrength {
    enum eValue { kSoldier, kAttack, kDefence, kIntelligence, kAgility, kValueNum };
    using Values = std::array<int, kValueNum>;

    /// What a follower of another commander than the leader adds of its values.
    static constexpr float kFollowerWeight = 0.5f;

    /// The final values; at least 1 each when the page holds a known commander.
    Values value{};
    /// The commanders and their arousal alone: the final value above it was raised by the bonuses, below it lowered.
    Values base{};
    /// By value: 1 when the bonuses raised it above its base, -1 when they lowered it, else 0.
    Values trend{};
    /// Of every card record on the page, blank ones included.
    int cost = 0;
    /// By slot: the job mark blinks (followers of the leader's job, and the leader when one matched).
    std::array<bool, UnitEditDecks::kSlotNum> jobBlink{};
    /// By slot: the follower is the leader's own commander, weighted by the login's coefficient.
    std::array<bool, UnitEditDecks::kSlotNum> same{};

    /// By slot: the bonus row of a commander that the battle being prepared favours, or null.
    using Specials = std::array<cpu_special_busho::Ptr, UnitEditDecks::kSlotNum>;

    /// `sameFollowerCoef` weights a follower that is the leader's own commander. `lordSkill` is the battle form of the
    /// town lord's skill, which raises or lowers attack and defence of the decks whose leader it concerns.
    static UnitEditStrength Calc(const UnitEditDecks::Page& page, const GearPtr& gear, float sameFollowerCoef,
                                 const CityBattleSkillRow* lordSkill = nullptr, const Specials& specials = {});
    /// Whether some slot holds a commander that the tables know; only such a page has values of at least 1.
    static bool isEnableUnit(const UnitEditDecks::Page& page);
    /// The lord's skill of the town shown, in its battle form; null without one.
    static CitySkillParam_Battle::Ptr LordBattleSkill();
    /// Whether the lord's skill concerns a deck led by this commander: it changes attack or defence, and the leader's
    /// job and clans are among those it names.
    static bool LordSkillApplies(const CityBattleSkillRow& skill, const CardPtr& leader);
    /// Above 1 a rate multiplies, below 0 it takes its share away, and from 0 to 1 it does nothing.
    static int ApplyLordRate(int value, float rate);

private:
    /// The page's values as the steps bring them: with the battle's favour and plain, for the trend between them, and
    /// what the aroused commanders add and multiply once the cards are summed.
    struct Sum {
        Values favoured{};
        Values plain{};
        std::array<int, CardParam::kArousalStatCount> arousalFix{};
        std::array<float, CardParam::kArousalStatCount> arousalRate;
    };
    /// Each card by its place, the leader in full and a follower weighted; notes the cost, the shared jobs and the
    /// followers that are the leader's own commander.
    void AddCards(const UnitEditDecks::Page& page, float sameFollowerCoef, const Specials& specials, Sum& sum);
    static void AddJobUnification(const UnitEditDecks::Page& page, Values& values);
    static void AddGear(const GearPtr& gear, Values& values);
};

}  // namespace tw
