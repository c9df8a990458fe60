// The skill step played frame by frame on a stage that records what it is asked to show.
#include <gmock/gmock.h>

#include <functional>

#include "RecordingStage.h"
#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/rules/BattleUtil.h"
#include "game/rules/turn/RulesFixture.h"
#include "messages/battle_skill.h"
#include "messages/skill_window.h"

namespace tw {
namespace {

namespace C = SkillColumn;

// Used both as the row's ID and as the act's parameter, which is how the step finds the row that a
// test has loaded.
constexpr int kSkill = 13001;
constexpr int MISS = BattleUtil::MISS_DAMAGE;
/// A charge from the user's cell (2, 2) three cells to the right.
const std::vector<RDHTypes::TrackData> kChargeRoute{{.y = 2, .x = 3}, {.y = 2, .x = 4}, {.y = 2, .x = 5}};

// The step and the test share one recording stage, whose clock moves only in Play. A step keeps
// the stage it was made with, so a test that wants fresh records replaces the stage and sets its
// switches before it calls Make.
class UseSkillTest : public RulesFixture {
protected:
    UseSkillTest()
        : stage(std::make_shared<RecordingStage>(battle)),
          user(AddUnit(BattleUtil::eCorps::East, kCard, {2, 2})),
          a(AddUnit(BattleUtil::eCorps::West, kCard, {5, 5}, 1000)),
          b(AddUnit(BattleUtil::eCorps::West, kCard, {6, 5}, 1000)) {}

    /// A damaging skill of the given attack effect and hits, aimed at the enemies.
    static void UseDamageSkill(int effect, int hits, std::map<int, std::string> more = {}) {
        std::map<int, std::string> cells{{C::ID, std::to_string(kSkill)},
                                         {C::Type, "4"},
                                         {C::TargetType, "2"},
                                         {C::DamageRate, "1"},
                                         {C::AreaID, "1"},
                                         {C::AttackNum, std::to_string(hits)},
                                         {C::EffectID, std::to_string(effect)}};
        cells.merge(more);
        UseSkills({SkillLine(cells)});
    }

    // No remaining soldiers are given, so the expected totals below come from the damage alone. A
    // neutral status is attached when none is passed.
    static RDHTypes::ActResult Hit(const BattleUnit& unit, int damage, RDHTypes::StatusChange status = {}) {
        return {.playerId = unit.userID,
                .deckId = unit.deckID,
                .damage = damage,
                .statusChange = std::make_shared<RDHTypes::StatusChange>(status)};
    }

    /// The user's skill aimed at (5, 5); a charge also has its route.
    std::shared_ptr<PROC_UseSkill> Make(std::vector<RDHTypes::ActResult> results, int skillID = kSkill,
                                        std::optional<std::vector<RDHTypes::TrackData>> route = std::nullopt) {
        // The results are handed on in the order given, grouped by target in these tests. Without
        // a route the act has no track at all, which is not the same as an empty one.
        auto history = std::make_shared<RDHTypes::BattleHistory>();
        history->playerId = user.userID;
        history->deckId = user.deckID;
        history->act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{
            .actParam = skillID, .actTrack = std::move(route), .y = 5, .act = GameServer::eAct::Skill, .x = 5});
        history->results = std::move(results);
        return std::make_shared<PROC_UseSkill>(stage, history);
    }

    /// A charge of the skill along its route from the user's cell, at a fresh stage whose charge strikes after
    /// `strikes` seconds (0: at its end).
    std::shared_ptr<PROC_UseSkill> Charge(float strikes = 0) {
        // An earlier charge leaves the user on (5, 2) and its target hurt, so both are put back
        // before the next one is made.
        user.SetGridPos({2, 2});
        a.HP = 1000;
        stage = std::make_shared<RecordingStage>(battle);
        stage->chargeStrikes = strikes;
        return Make({Hit(a, 30)}, kSkill, kChargeRoute);
    }

    /// Runs the step a frame at a time until it finishes; `each` runs before every frame.
    int Play(PROC_UseSkill& step, const std::function<void(PROC_UseSkill&)>& each = {}) {
        // The hook runs before Exec and the clock moves after it, so a hook sees the state that
        // the previous frame left together with the current time. A step that hangs stops at 3000
        // frames and fails below with the phase it was stuck in.
        int frames = 0;
        while (!step.isFinished() && frames < 3000) {
            if (each) each(step);
            step.Exec();
            stage->now += kFrame;
            ++frames;
        }
        EXPECT_TRUE(step.isFinished()) << "still in phase " << static_cast<int>(step.localState());
        return frames;
    }

    std::shared_ptr<RecordingStage> stage;
    BattleUnit& user;
    BattleUnit& a;
    BattleUnit& b;
};

TEST_F(UseSkillTest, HitsAppearOnTheirEffectsTimetable) {
    UseDamageSkill(1, 4);  // the fall: a 3.5 s effect whose hits come at 0.3, 0.375, 0.45 and 0.525 of it
    auto step = Make({Hit(a, 10), Hit(a, 20), Hit(a, 30), Hit(a, 40)});
    Play(*step);
    ASSERT_EQ(stage->hits.size(), 4u);
    // Worked back from the first hit, so hit 0 fits by construction and the other three test the
    // spacing: 0.375 of 3.5 s is 1.3125 s, 0.45 is 1.575 s and 0.525 is 1.8375 s.
    const float start = stage->hits[0].time - 1.05f;  // when the effect began
    const float expected[] = {1.05f, 1.3125f, 1.575f, 1.8375f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(stage->hits[k].damage, 10 * (k + 1));
        // Hits can appear only on a frame, hence the leeway of two frames.
        EXPECT_THAT(stage->hits[k].time - start, testing::FloatNear(expected[k], 2 * kFrame)) << "hit " << k;
    }
    EXPECT_EQ(a.HP, 900);
    EXPECT_EQ(stage->effects, 1);
    EXPECT_EQ(stage->quakes, 1);
}

TEST_F(UseSkillTest, SkippingEndsWithTheSameSoldiersAndStatus) {
    UseDamageSkill(1, 3, {{C::Turn, "2"}, {C::Attack, "-0.2"}});
    RDHTypes::StatusChange weakened;
    weakened.atk = -0.2f;
    // Three results for a, then three for b. a loses 100 + 50 and ends at 850, b loses 70 + 80 +
    // 90 and ends at 760. The weakening comes with the last result of each, for a on a miss, so it
    // has to be applied even where no damage lands.
    const std::vector<RDHTypes::ActResult> results{Hit(a, 100), Hit(a, 50), Hit(a, MISS, weakened),
                                                   Hit(b, 70),  Hit(b, 80), Hit(b, 90, weakened)};
    struct Way {
        const char* name;
        std::function<void(RecordingStage&)> setUp;
        std::function<void(PROC_UseSkill&)> each;
    };
    // The tapped way calls Skip before every frame, the first included, so Skip has to bear being
    // called in any phase and more than once.
    const Way ways[] = {
        {"played", {}, {}},
        {"tapped", {}, [](PROC_UseSkill& s) { s.Skip(); }},
        {"fast-forward", [](RecordingStage& st) { st.fastForward = true; }, {}},
        {"effects off", [](RecordingStage& st) { st.skillEffect = -1; }, {}},
        {"short", [](RecordingStage& st) { st.simple = true; }, {}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Soldiers and status outlive a round, so they are put back; otherwise a later way could
        // pass on what an earlier one wrote.
        a.HP = b.HP = 1000;
        a.SetStatusChange(RDHTypes::StatusChange{});
        b.SetStatusChange(RDHTypes::StatusChange{});
        stage = std::make_shared<RecordingStage>(battle);
        if (way.setUp) way.setUp(*stage);
        auto step = Make(results);
        Play(*step, way.each);
        EXPECT_EQ(a.HP, 850);
        EXPECT_EQ(b.HP, 760);
        // Six results less the one miss.
        EXPECT_EQ(stage->hits.size(), 5u) << "each landing hit is shown once";
        EXPECT_FLOAT_EQ(a.GetStatusChange().atk, -0.2f);
        EXPECT_FLOAT_EQ(b.GetStatusChange().atk, -0.2f);
    }
}

TEST_F(UseSkillTest, EveryHitIsShownWhenTheEffectHasNoTimetable) {
    // The wave line shows no number while it runs and is no effect that collects them at its end.
    UseDamageSkill(10, 2);
    // The miss shows no number but must not hold back the others: a ends at 1000 - 70, b at 1000 -
    // 5.
    auto step = Make({Hit(a, 30), Hit(a, 40), Hit(b, 5), Hit(b, MISS)});
    Play(*step);
    EXPECT_EQ(stage->hits.size(), 3u);
    EXPECT_EQ(a.HP, 930);
    EXPECT_EQ(b.HP, 995);
}

TEST_F(UseSkillTest, AnUnknownEffectOrAChargeWithoutARouteStillShowsItsHits) {
    // 0 and 60 lie outside the effects 1 to 53 that have samples; 45 is the charge, made here
    // without a route.
    for (int effect : {0, 60, 45}) {
        SCOPED_TRACE(effect);
        a.HP = 1000;
        stage = std::make_shared<RecordingStage>(battle);
        UseDamageSkill(effect, 1);
        auto step = Make({Hit(a, 30)});
        Play(*step);
        EXPECT_EQ(a.HP, 970);
    }
}

TEST_F(UseSkillTest, AChargeLeavesItsUserAtTheEndOfItsRoute) {
    UseDamageSkill(45, 1, {{C::AreaID, "103"}});
    // The skipped round taps before the first frame, so the user may never be seen moving and
    // still has to be set on the route's last cell, (5, 2).
    for (bool skipped : {false, true}) {
        SCOPED_TRACE(skipped);
        auto run = Charge();
        Play(*run, [&](PROC_UseSkill& s) {
            if (skipped) s.Skip();
        });
        EXPECT_EQ(user.GetGridPos(), GridCell(5, 2));
        EXPECT_EQ(a.HP, 970);
    }
}

TEST_F(UseSkillTest, AChargesHitShowsOnceWhenItStrikesOrOnceAtTheEndWhenSkipped) {
    UseDamageSkill(45, 1, {{C::AreaID, "103"}});
    for (bool skipped : {false, true}) {
        SCOPED_TRACE(skipped);
        // The charge strikes two seconds after it sets off, which leaves room to skip it half a
        // second in, before the hit is due.
        auto run = Charge(2);
        // A copy that is cleared after use, so Skip is called once and the rest of the step runs
        // untapped.
        bool skip = skipped;
        Play(*run, [&](PROC_UseSkill& s) {
            // Skipped once the charge has set off, before it strikes.
            if (skip && stage->chargeBegan > 0 && stage->now > stage->chargeBegan + 0.5f) {
                s.Skip();
                skip = false;
            }
        });
        // Exactly one: the hit shown at the strike must not be shown again at the end, and a
        // skipped strike must not lose it.
        ASSERT_EQ(stage->hits.size(), 1u);
        EXPECT_EQ(a.HP, 970);
        if (!skipped) {
            EXPECT_THAT(stage->hits.front().time, testing::FloatNear(stage->chargeBegan + 2, 2 * kFrame));
        } else {
            // Skipping has to end the running charge on the stage, and only once.
            EXPECT_EQ(stage->chargeEnds, 1);
        }
    }
}

TEST_F(UseSkillTest, AGunnersHitCracksWhereTheTargetsToleranceNullifiedIt) {
    using SE = SoundManager::eSE;
    UseDamageSkill(1, 2);
    user.jobType = CardParam::eJobType::eArtillery;
    // Only the sign matters here: below zero both hits give the cracking sound, otherwise both
    // give the ordinary one. The damage is the same in either case.
    for (const float tolerance : {1.0f, -1.0f}) {
        a.HP = 1000;
        stage = std::make_shared<RecordingStage>(battle);
        stage->tolerance = tolerance;
        auto step = Make({Hit(a, 10), Hit(a, 20)});
        Play(*step);
        ASSERT_EQ(stage->hits.size(), 2u);
        const bool nullified = tolerance < 0;
        EXPECT_EQ(std::ranges::count(stage->sounds, SE::eEnpower_Crack), nullified ? 2 : 0) << tolerance;
        EXPECT_EQ(std::ranges::count(stage->sounds, SE::Attack), nullified ? 0 : 2) << tolerance;
    }
}

TEST_F(UseSkillTest, AReflectedSkillHurtsItsUserOnce) {
    UseDamageSkill(1, 1);
    b.GetStatusChange().reflect_skill = 1;
    RDHTypes::StatusChange reflecting;
    reflecting.reflect_skill = 1;
    RDHTypes::StatusChange back;
    back.reflect_num = 1;
    // The user was added without a number of soldiers, so the loss is measured from whatever the
    // fixture gave it.
    const int before = user.HP;
    // The results name three units. b's entry has no damage and uses up its reflection, and the
    // user's entry carries the 45 that came back, marked by the reflection count. That leaves a
    // and the user as targets.
    auto step = Make({Hit(a, 30), Hit(b, 0, reflecting), Hit(user, 45, back)});
    Play(*step);
    EXPECT_EQ(a.HP, 970);
    EXPECT_EQ(b.HP, 1000);
    EXPECT_EQ(user.HP, before - 45);
    ASSERT_EQ(step->targets().size(), 2u) << "the reflecting target leaves, the user comes last";
    EXPECT_EQ(step->targets().back().unit.get(), &user);
}

TEST_F(UseSkillTest, AHealIsWrittenOnceAndStopsAtTheCap) {
    UseSkills({SkillLine({{C::ID, std::to_string(kSkill)},
                          {C::Type, "3"},
                          {C::TargetType, "1"},
                          {C::Soldier, "0.5"},
                          {C::AreaID, "1"}})});
    AddUnit(BattleUtil::eCorps::East, kCard, {3, 2}, 1000, 1);
    // Fetched by its deck number, since the user is also the player's unit.
    BattleUnit& ally = *battle.units.GetUnit(kPlayer, 1);
    ally.maxHP = 1000;
    struct Case {
        bool simple;
        int before, after;
    };
    // The amount healed is the 500 of the result: 700 + 500 stops at the maximum of 1000, and 300
    // + 500 gives 800 in the full and in the short presentation.
    for (const Case& c : {Case{false, 700, 1000}, Case{false, 300, 800}, Case{true, 300, 800}}) {
        SCOPED_TRACE(testing::Message() << c.simple << " " << c.before);
        ally.HP = c.before;
        stage = std::make_shared<RecordingStage>(battle);
        stage->simple = c.simple;
        auto step = Make({Hit(ally, 500)});
        // Tapped before every frame, so a heal written both by Skip and by the normal course would
        // show up as 1000 in place of 800.
        Play(*step, [](PROC_UseSkill& s) { s.Skip(); });
        EXPECT_EQ(ally.HP, c.after);
        EXPECT_EQ(std::ranges::count(stage->sounds, SoundManager::eSE::eEnpower_Intence), 1);
    }
}

TEST_F(UseSkillTest, AProtectionThatStopsADeadlyBlowHoldsTheStep) {
    UseDamageSkill(1, 1, {{C::StateChange, "4"}, {C::ChangeRate, "1"}});
    a.GetStatusChange().prevent_deadly_blow = 1;
    RDHTypes::StatusChange stopped;
    stopped.prevent_deadly_blow = 0;
    // A run on b, which has no protection, gives the length to compare with. The two skills are
    // otherwise alike, so the difference is the hold alone.
    auto plain = Make({Hit(b, 30)});
    const int plainFrames = Play(*plain);
    auto blocked = Make({Hit(a, 30, stopped)});
    const int blockedFrames = Play(*blocked);
    // Compared in seconds, with three frames of leeway because both runs are rounded to whole
    // frames.
    EXPECT_NEAR((blockedFrames - plainFrames) * kFrame, BattleSkillParam::WAIT_TIME_PREVENT_END, 3 * kFrame);
    EXPECT_THAT(stage->messages, testing::Contains(GameMessage::Get(Msg::BattleText_UseSkill_PreventDeadlyBlowEnd)));
}

TEST_F(UseSkillTest, AProtectionThatTheSkillLowersIsShownLoweredAndHoldsOnItsTargetInEveryPresentation) {
    UseDamageSkill(1, 1, {{C::PreventDeadlyBlow, "-1"}});
    // 0 is the full presentation, 1 the short one and 2 the one with skill effects switched off.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        stage = std::make_shared<RecordingStage>(battle);
        stage->simple = way == 1;
        stage->skillEffect = way == 2 ? -1 : 1;
        a.HP = 1000;
        a.GetStatusChange().prevent_deadly_blow = 2;
        // The record matches the status, both at 2, so the lowering to 1 has an entry to work on.
        // Both are set again in each round because the step changes them.
        a.statusChangeRecord = {
            {.turn = 3, .changeType = static_cast<int>(BattleSkillParam::eValueType::PDeadlyBlow), .pt = 2}};
        RDHTypes::StatusChange lowered;
        lowered.prevent_deadly_blow = 1;
        auto step = Make({Hit(a, 30, lowered)});
        const int frames = Play(*step);
        // The lower bound proves that the step held for the lowering; the upper one catches a hold
        // that lasts too long.
        EXPECT_GT(frames * kFrame, 1.0f) << "the lowering is shown before the blow";
        EXPECT_LT(frames * kFrame, 20.0f);
        EXPECT_EQ(a.GetStatusChange().prevent_deadly_blow, 1);
        EXPECT_EQ(a.HP, 970) << "the blow still lands after the lowering";
    }
}

TEST_F(UseSkillTest, ARouletteSpinsOnEachTargetOverTheAilmentsThatTheSkillMayInflict) {
    // Sealing and the deadly blow.
    UseDamageSkill(1, 2, {{C::SPMultiAtkID, "2"}, {C::StateChange, "5"}});
    // Two hits on each target but one roulette for each, so the spin goes by target and not by
    // result.
    auto step = Make({Hit(a, 30), Hit(a, 20), Hit(b, 10), Hit(b, 10)});
    EXPECT_LT(Play(*step) * kFrame, 20.0f);
    // A state change of 5 has bits 0 and 2 set, which match the first and third of the five
    // places.
    const std::vector<bool> offered{true, false, true, false, false};
    EXPECT_THAT(stage->roulettes, testing::ElementsAre(testing::Pair(&a, offered), testing::Pair(&b, offered)));
    EXPECT_EQ(a.HP, 950);
    EXPECT_EQ(b.HP, 980);
}

TEST_F(UseSkillTest, EverySampleSkillPlaysItsEffectToTheEnd) {
    // The game's own sample of each attack effect, in full, short and without effects.
    for (int effect = 1; effect <= 53; ++effect) {
        // Effect 1 has the sample 101001 and effect 53 has 153001.
        const int id = (100 + effect) * 1000 + 1;
        const auto skill = BattleSkillParam::Get(id);
        ASSERT_TRUE(skill) << id;
        // Stops the test if the table and the numbering disagree, since the loop would otherwise
        // play a different effect from the one it reports.
        ASSERT_EQ(static_cast<int>(skill->m_EffectID), effect);
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(testing::Message() << "effect " << effect << " way " << way);
            a.HP = 1000;
            stage = std::make_shared<RecordingStage>(battle);
            stage->simple = way == 1;
            stage->skillEffect = way == 2 ? -1 : 1;
            std::vector<RDHTypes::ActResult> results;
            // One result for each hit that the skill makes, all on a: a skill of four hits has to
            // leave 960 soldiers and four shown numbers.
            for (int k = 0; k < SkillHitCount(*skill); ++k) results.push_back(Hit(a, 10));
            auto step = Make(results, id);
            EXPECT_LT(Play(*step) * kFrame, 20.0f);
            EXPECT_EQ(a.HP, 1000 - 10 * SkillHitCount(*skill));
            EXPECT_EQ(std::ssize(stage->hits), SkillHitCount(*skill));
        }
    }
}

TEST_F(UseSkillTest, AHiddenUserIsRevealedBeforeItsCutIn) {
    UseDamageSkill(1, 1);
    auto seen = Make({Hit(a, 30)});
    Play(*seen);
    // The time of the first hit with a user in plain sight; the hidden run is measured against it.
    const float plain = stage->hits.at(0).time;

    stage = std::make_shared<RecordingStage>(battle);
    user.GetStatusChange().incubation = 1;
    // The state and its record are set together, because the reveal has to clear both.
    user.statusChangeRecord = {{.changeType = static_cast<int>(BattleSkillParam::eValueType::Incubation)}};
    auto hidden = Make({Hit(b, 30)});
    Play(*hidden);
    EXPECT_EQ(user.GetStatusChange().incubation, 0);
    EXPECT_TRUE(user.statusChangeRecord.empty());
    EXPECT_THAT(stage->messages, testing::Contains(GameMessage::Get(Msg::BattleText_DispRecord1_Ambush) + "解除！"));
    // The reveal pushes the whole step back by a second and a half. The target is a different one,
    // which does not matter as only the time is compared.
    EXPECT_NEAR(stage->hits.at(0).time - plain, 1.5f, 3 * kFrame);
}

TEST_F(UseSkillTest, AnAmbushEndsWithItsBannerUnlessEveryTargetAvoided) {
    UseSkills({SkillLine({{C::ID, std::to_string(kSkill)},
                          {C::Type, "1"},
                          {C::TargetType, "2"},
                          {C::Turn, "2"},
                          {C::StateChange, "32"},
                          {C::AreaID, "1"}})});
    RDHTypes::StatusChange hidden;
    hidden.incubation = 1;
    // The hit has no damage and only brings the hidden state, which the step has to write to the
    // target and announce with one banner.
    auto hides = Make({Hit(a, 0, hidden)});
    const int full = Play(*hides);
    EXPECT_EQ(a.GetStatusChange().incubation, 1);
    EXPECT_EQ(stage->banners, 1);

    a.SetStatusChange(RDHTypes::StatusChange{});
    stage = std::make_shared<RecordingStage>(battle);
    // The only target avoided, so there is no state to write and no banner to show.
    auto avoided = Make({Hit(a, BattleUtil::AVOID_SKILL_DMG)});
    const int shortened = Play(*avoided);
    EXPECT_EQ(a.GetStatusChange().incubation, 0);
    EXPECT_EQ(stage->banners, 0);
    // 4.5 s less the remaining 0.5 s makes the full run four seconds longer.
    EXPECT_NEAR((full - shortened) * kFrame, 4.5f - 0.5f, 3 * kFrame) << "the banner's time is cut to half a second";
}

TEST_F(UseSkillTest, AJobChangeOnATargetOfThatJobReturnsItToItsCardsJob) {
    UseSkills({SkillLine({{C::ID, std::to_string(kSkill)},
                          {C::Type, "8"},
                          {C::TargetType, "2"},
                          {C::ChangeJob, "3"},  // the table counts jobs from 1
                          {C::AreaID, "1"}})});
    const auto own = a.jobType;
    // Without this the change could not be told from no change at all.
    ASSERT_NE(own, CardParam::eJobType::eCavalry);
    // b is given the new job by hand while its card stays the same as a's, so the card's own job,
    // held in own, is what it has to return to.
    b.jobType = CardParam::eJobType::eCavalry;
    // One skill works in both directions in a single run: a takes the new job and b loses it,
    // under one shared banner.
    auto step = Make({Hit(a, 0), Hit(b, 0)});
    Play(*step);
    EXPECT_EQ(a.jobType, CardParam::eJobType::eCavalry);
    EXPECT_EQ(b.jobType, own);
    EXPECT_EQ(stage->banners, 1);
}

TEST_F(UseSkillTest, TheUserAbsorbsItsLandedHitsUnlessItsRecoveryIsDisabled) {
    UseDamageSkill(1, 2, {{C::Soldier, "0.5"}});
    // Well above what the user can gain, so the cap cannot hide a wrong amount.
    user.maxHP = 2000;
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        user.HP = 500;
        user.GetStatusChange().disable_recovery = disabled ? 1 : 0;
        a.HP = b.HP = 1000;
        stage = std::make_shared<RecordingStage>(battle);
        // 33 times 0.5 is 16.5, cut to 16, so 500 becomes 516. The miss adds nothing, and b
        // avoided the skill, so its second entry is not counted either; with those 20 the user
        // would stand at 526.
        auto step = Make({Hit(a, 33), Hit(a, MISS), Hit(b, BattleUtil::AVOID_SKILL_DMG), Hit(b, 20)});
        Play(*step);
        EXPECT_EQ(a.HP, 967);
        EXPECT_EQ(user.HP, disabled ? 500 : 516) << "half of 33, truncated; nothing from the target that avoided";
        // The notice comes once for the user and not once for each hit.
        EXPECT_EQ(std::ranges::count(stage->messages, "回復無効！"), disabled ? 1 : 0);
    }
}

TEST_F(UseSkillTest, AUnitThatOutlivesTheBlowIsShownSurvivingOnce) {
    UseDamageSkill(1, 2);
    RDHTypes::StatusChange survived;
    survived.survive = 1;
    auto lives = Hit(a, 600, survived);
    // Two blows of 600 are more than the 1000 that a has, so taking off the damage cannot give the
    // right result; the remaining 1 has to win.
    lives.remainHp = 1;
    // Both results carry the surviving state, yet the message is expected a single time.
    auto step = Make({lives, lives});
    Play(*step);
    EXPECT_EQ(a.HP, 1);
    EXPECT_EQ(std::ranges::count(stage->messages, GameMessage::Get(Msg::BattleText_SuｒviveInvocate)), 1);
}

TEST_F(UseSkillTest, CancelledStatesAreWrittenInTheLastEighthOfTheirPresentation) {
    UseSkills({SkillLine({{C::ID, std::to_string(kSkill)},
                          {C::Type, "8"},
                          {C::TargetType, "2"},
                          {C::AtkCngCancel, "1"},
                          {C::AreaID, "1"}})});
    a.GetStatusChange().atk = 1.5f;
    // A neutral status: writing it is what clears the raised attack, so attack reaching 0 marks
    // the moment of writing.
    RDHTypes::StatusChange cancelled;
    auto step = Make({Hit(a, 0, cancelled)});
    // -1 stands for not seen yet. Both moments are caught by the same hook, so its lag of one
    // frame cancels out in the difference.
    float shown = -1, written = -1;
    Play(*step, [&](PROC_UseSkill& s) {
        if (shown < 0 && s.localState() == PROC_UseSkill::eLocalState::DispUnitEffect) shown = stage->now;
        if (written < 0 && a.GetStatusChange().atk == 0) written = stage->now;
    });
    ASSERT_GE(shown, 0);
    // One kind to cancel: 3.25 s, a tenth longer as the last entry.
    const float wait = (3.0f + 0.25f) * 1.1f;
    // 3.25 s times 1.1 is 3.575 s, and seven eighths of that is about 3.13 s after the phase
    // began.
    EXPECT_NEAR(written - shown, wait * 7 / 8, 2 * kFrame);
    EXPECT_FLOAT_EQ(a.GetStatusChange().atk, 0);
}

TEST_F(UseSkillTest, ABuffOnItsOwnSideShowsTheUsersOwnStatusAndHoldsTheTutorial) {
    UseSkills({SkillLine({{C::ID, std::to_string(kSkill)},
                          {C::Type, "1"},
                          {C::TargetType, "1"},
                          {C::Turn, "2"},
                          {C::Attack, "1.2"},
                          {C::AreaID, "2"}})});
    BattleUnit& ally = AddUnit(BattleUtil::eCorps::East, kCard, {3, 2}, 1000, 1);
    RDHTypes::StatusChange allyBuff, userBuff;
    allyBuff.atk = 1.1f;
    userBuff.atk = 1.2f;
    stage->tutorial = true;
    user.skillpoint = 5;
    // The ally comes first on purpose: a step that took the first result for the window would show
    // 1.1 and not the user's 1.2.
    auto step = Make({Hit(ally, 0, allyBuff), Hit(user, 0, userBuff)});
    Play(*step);
    ASSERT_THAT(stage->statusWindows, testing::ElementsAre(&user));
    EXPECT_FLOAT_EQ(user.GetStatusChange().atk, 1.2f) << "the window shows the user's own entry";
    EXPECT_FLOAT_EQ(ally.GetStatusChange().atk, 1.1f);
    // The tutorial flag on the stage is what makes the step pause the queue.
    EXPECT_TRUE(stage->queuePaused);
    // The 5 points set above are spent by using the skill.
    EXPECT_EQ(user.skillpoint, 0);
}

TEST_F(UseSkillTest, AbortIsSafeBeforeTheStartAndAfterTheEnd) {
    UseDamageSkill(1, 1);
    auto early = Make({Hit(a, 30)});
    early->Abort();
    EXPECT_TRUE(early->aborted());
    auto done = Make({Hit(a, 30)});
    Play(*done);
    done->Abort();
    // Two steps with a hit of 30 were made but only one was played. 970 and not 940 shows that the
    // early Abort wrote nothing and that the late one did not repeat the hit.
    EXPECT_EQ(a.HP, 970);

    // Without its skill's row, a step has nothing to show and ends at once.
    UseSkills({});
    auto none = Make({Hit(a, 30)});
    // One frame and not zero: the step is unfinished when made and ends in its first Exec.
    EXPECT_EQ(Play(*none), 1);
}

}  // namespace
}  // namespace tw
