#include <gmock/gmock.h>

#include "game/battle/playback/skill/SkillTiming.h"
#include "game/battle/playback/skill/UnitEffectQueue.h"

namespace tw {
namespace {

BattleSkillParam::Element TimedSkill(int effect, int hits, int maxHits = 0) {
    BattleSkillParam::Element skill;
    skill.m_EffectID = static_cast<BattleSkillParam::eAttackSkillEffectID>(effect);
    skill.m_DelayEffectID = skill.m_EffectID;
    skill.m_AttackNum = hits;
    skill.m_AttackNumMax = maxHits;
    return skill;
}

std::vector<float> Timetable(int effect, int hits) {
    SkillTiming::HitTimetable table;
    SkillTiming::SetStartDamageCnt(TimedSkill(effect, hits), hits, false, table);
    EXPECT_TRUE(table.shares) << "effect " << effect;
    return table.shares.value_or(std::vector<float>{});
}

TEST(SkillTimingTest, HitsAreShownAtTheSharesOfTheirEffect) {
    struct Case {
        int effect, hits;
        std::vector<float> shares;
    };
    const Case cases[] = {
        {1, 4, {0.3f, 0.375f, 0.45f, 0.525f}},  // an early first hit leaves the last part of the effect free
        {25, 2, {0.7f, 0.85f}},                 // a late one spreads the rest over the end
        {22, 5, {0.35f, 0.4f, 0.45f, 0.5f, 0.55f}},
        {48, 2, {0.75f, 0.875f}},
        {4, 3, {0.08f, 0.12f, 0.9f}},              // the staged row is the timetable itself
        {4, 5, {0.08f, 0.12f, 0.9f, 0.9f, 0.9f}},  // and a longer skill shows its later hits with the last stage
        {10, 3, {}},                               // the wave shows no number of its own while it plays
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Timetable(c.effect, c.hits), testing::Pointwise(testing::FloatEq(), c.shares))
            << "effect " << c.effect;
    }
}

TEST(SkillTimingTest, AnUnknownEffectGivesAnEmptyTimetable) {
    using BattleSkillParam::eAttackSkillEffectID;
    for (int effect : {0, 54, 200}) EXPECT_THAT(Timetable(effect, 3), testing::IsEmpty()) << "effect " << effect;
    EXPECT_TRUE(SkillTiming::DamageShares(eAttackSkillEffectID{}).empty());
    EXPECT_TRUE(SkillTiming::EffectName(static_cast<eAttackSkillEffectID>(54)).empty());
    EXPECT_EQ(SkillTiming::EffectName(eAttackSkillEffectID::Crack), "Crack");
}

TEST(SkillTimingTest, OneHitOrOneDelayedHitKeepsTheTimetable) {
    SkillTiming::HitTimetable table;
    SkillTiming::SetStartDamageCnt(TimedSkill(1, 1), 1, false, table);
    EXPECT_FALSE(table.shares);

    // The first effect's two hits, then a delayed effect of one hit: its hit waits for the end of the effect.
    const auto skill = TimedSkill(1, 2, 3);
    SkillTiming::SetStartDamageCnt(skill, 3, false, table);
    table.shown = 2;
    SkillTiming::SetStartDamageCnt(skill, 3, true, table);
    EXPECT_THAT(*table.shares, testing::Pointwise(testing::FloatEq(), {0.3f, 0.45f}));
    EXPECT_EQ(table.shown, 2);
    EXPECT_FALSE(table.HasNext());

    // Two delayed hits get their own timetable, spread over the whole rest of the effect.
    SkillTiming::SetStartDamageCnt(TimedSkill(1, 1, 3), 3, true, table);
    EXPECT_THAT(*table.shares, testing::Pointwise(testing::FloatEq(), {0.3f, 0.65f}));
    EXPECT_EQ(table.shown, 0);
}

TEST(SkillTimingTest, EffectsPlayForTheirStatedTimes) {
    using BattleSkillParam::eAttackSkillEffectID;
    const auto two = SkillTiming::FixedClock(eAttackSkillEffectID::Area_Tornado);
    ASSERT_TRUE(two);
    EXPECT_FLOAT_EQ(two->Wait(false), 3.5f);
    EXPECT_FLOAT_EQ(two->Wait(true), 1.5f);
    EXPECT_FLOAT_EQ(*two->Quake(false), 1.5f);
    EXPECT_FLOAT_EQ(*two->Quake(true), 0.15f);
    // The keep's own attacks and the king's army leave the quake time of an earlier effect.
    EXPECT_FALSE(SkillTiming::FixedClock(eAttackSkillEffectID::Area_TenshuMeteor)->Quake(false));
    EXPECT_FALSE(SkillTiming::FixedClock(eAttackSkillEffectID::Area_Meteor));

    EXPECT_FLOAT_EQ(SkillTiming::MeteorWait(2, 20, 0), 3.5f);
    EXPECT_FLOAT_EQ(SkillTiming::MeteorWait(3, 20, 0), 5.0f);
    EXPECT_FLOAT_EQ(SkillTiming::MeteorWait(7, 20, 4.2f), 4.2f);
    EXPECT_FLOAT_EQ(SkillTiming::FanArrowWait(5), 7.0f);
    EXPECT_FLOAT_EQ(SkillTiming::HomingLaserWait(10), 4.5f);
    EXPECT_FLOAT_EQ(SkillTiming::HomingLaserWait(9), 5.6f);
    EXPECT_FLOAT_EQ(SkillTiming::RicochetWait(1), 3.5f);
    EXPECT_FLOAT_EQ(SkillTiming::RicochetWait(3), 6.5f);
}

TEST(SkillTimingTest, TheShortFormPlaysASkillsEffectsAndItsDelayedOneAfterItsGathering) {
    using E = BattleSkillParam::eAttackSkillEffectID;
    // Without a delayed effect unless one is named.
    const auto skill = [](E effect, int hits, E delayed = E::None, int maxHits = 0) {
        BattleSkillParam::Element made = TimedSkill(static_cast<int>(effect), hits, maxHits);
        made.m_DelayEffectID = delayed;
        return made;
    };
    BattleSkillParam::Element throughUnitEffects = skill(E::Area_Burn, 1);
    throughUnitEffects.m_PDamageRate = 1;
    const struct {
        const char* what;
        BattleSkillParam::Element skill;
        float seconds;
    } cases[] = {
        {"no attack effect", skill(E::None, 1), 0},
        {"a fixed effect", skill(E::Area_Burn, 1), 1.5f},
        {"one that keeps its length", skill(E::PneumaticSlash, 1), 4.5f},
        {"a fan of arrows, by its hits", skill(E::Area_FanArrow, 3), 5},
        {"a meteor", skill(E::Area_Meteor, 20), 1.5f},
        {"a delayed fan of arrows of the hits after the first two", skill(E::Area_Fall, 2, E::Area_FanArrow, 5),
         1.5f + 1.5f + 5},
        {"hits through the unit effects", throughUnitEffects, 1.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SkillTiming::ShortEffectsSeconds(c.skill), c.seconds) << c.what;
}

/// Runs the queue to its end: each kind with its wait.
std::vector<std::pair<BattleSkillParam::eDispUnitEffect, float>> Drain(const BattleSkillParam::Element& skill,
                                                                       const UnitEffectQueue::Context& context) {
    using BattleSkillParam::eDispUnitEffect;
    UnitEffectQueue queue;
    std::vector<std::pair<eDispUnitEffect, float>> shown;
    float wait = -1;
    for (eDispUnitEffect kind; (kind = queue.Update(skill, context, wait)) != eDispUnitEffect::NoDispEffect;)
        shown.emplace_back(kind, wait);
    EXPECT_EQ(queue.Update(skill, context, wait), eDispUnitEffect::NoDispEffect);
    if (!shown.empty()) {
        EXPECT_FLOAT_EQ(wait, shown.back().second) << "the wait after the end stays";
    }
    return shown;
}

MATCHER_P2(Shown, kind, wait, "") {
    return arg.first == kind && testing::Matches(testing::FloatEq(wait))(arg.second);
}

TEST(SkillTimingTest, UnitEffectsFollowEachOtherWithTheirWaits) {
    using BattleSkillParam::eDispUnitEffect;
    using testing::ElementsAre;
    using testing::IsEmpty;
    BattleSkillParam::Element reflect;
    reflect.m_ReflectSkill = 1;
    EXPECT_THAT(Drain(reflect, {}), ElementsAre(Shown(eDispUnitEffect::Reflect, 2.2f)));
    EXPECT_THAT(Drain(reflect, {.simple = true}), ElementsAre(Shown(eDispUnitEffect::Reflect, 1.1f)));

    BattleSkillParam::Element buff;
    buff.m_Turn = 3;
    buff.m_Attack = buff.m_Diffence = 1.2f;
    buff.m_Move = 1;
    buff.m_Lancer = buff.m_Cavalry = 1.2f;
    EXPECT_THAT(Drain(buff, {}),
                ElementsAre(Shown(eDispUnitEffect::PowerUp, 5.4f), Shown(eDispUnitEffect::DownTolerance, 5.445f)));
    EXPECT_THAT(Drain(buff, {.simpleIndirect = true}),
                ElementsAre(Shown(eDispUnitEffect::PowerUp, 1.0f), Shown(eDispUnitEffect::DownTolerance, 1.1f)));

    // An ambush is the smoke's to show: a skill that only hides its targets lists no raised value.
    BattleSkillParam::Element ambush;
    ambush.m_Turn = 2;
    ambush.m_StateChange = 1 << static_cast<int>(BattleSkillParam::eStateChange::Incubation);
    EXPECT_THAT(Drain(ambush, {}), IsEmpty());

    // A narrowed area is shown on each target that it narrows, one after the other.
    BattleSkillParam::Element narrow;
    narrow.m_ChangeSArea = -1;
    UnitEffectQueue::Context four;
    four.targetStatuses.resize(5);
    for (int i = 0; i < 4; ++i) four.targetStatuses[i].skill_area = -1;
    EXPECT_THAT(Drain(narrow, four), ElementsAre(Shown(eDispUnitEffect::SkillAreaDown, 15.4f)));

    // Scouting is shown only under fog, and a scout area of 2 is no change.
    BattleSkillParam::Element scout;
    scout.m_ScoutArea = 2;
    EXPECT_THAT(Drain(scout, {.fogOfWar = true}), IsEmpty());
    scout.m_ScoutArea = 1;
    EXPECT_THAT(Drain(scout, {}), IsEmpty());
    EXPECT_THAT(Drain(scout, {.fogOfWar = true}), ElementsAre(Shown(eDispUnitEffect::ScoutAreaNarrow, 4.4f)));
}

TEST(SkillTimingTest, AHealStopsAtTheCap) {
    EXPECT_EQ(RecoveredHP(700, 500, 1000, false, 0, 700), 1000);
    EXPECT_EQ(RecoveredHP(700, 200, 1000, false, 0, 700), 900);
    // A target that was over its maximum keeps what it had when the skill began.
    EXPECT_EQ(RecoveredHP(1100, 200, 1000, false, 0, 1080), 1080);
    // An over-heal may pass the maximum up to the job's share of it.
    EXPECT_EQ(RecoveredHP(900, 500, 1000, true, 1.25f, 900), 1250);
    EXPECT_EQ(RecoveredHP(900, 200, 1000, true, 1.25f, 900), 1100);
}

}  // namespace
}  // namespace tw
