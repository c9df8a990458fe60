/*
 * Plays battle hits and checks what they show and what they cost: number colours, shots in flight,
 * soldiers lost, buildings wearing down and the coloured overlays of cells. The rules of
 * BattleHitLook and the building picture names are checked as plain tables. The other cases build
 * on BoardFixture, create figures under `layer` and let time pass with Frames. A BattleAttackShow
 * advances through its own Update, so loops alternate Update with Frames; results are then read
 * from the units' HP and from the objects below `layer`.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "game/api/records/StatusChange.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/units/BattleAttackShow.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleDamageNumber.h"
#include "game/battle/units/BattleHitLook.h"
#include "game/battle/units/BattleShot.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/battle/view/BoardFixture.h"
#include "game/data/SystemDataManager.h"
#include "game/master/BattleTypes.h"
#include "game/master/cpu_building_unit.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"
#include "widgets/Stacking.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using eJobType = CardParam::eJobType;

/// The objects of a name below `root`, in tree order.
void Collect(const Ref<SceneObject>& root, std::string_view name, std::vector<Ref<SceneObject>>& found) {
    // Depth first: a match is stored before its own children are searched, and `root` itself is
    // not tested. Callers that take the last match rely on this order.
    for (const Ref<SceneObject>& child : root->GetChildren()) {
        if (child->Name() == name) found.push_back(child);
        Collect(child, name, found);
    }
}

std::vector<Ref<SceneObject>> FindAll(const Ref<SceneObject>& root, std::string_view name) {
    std::vector<Ref<SceneObject>> found;
    Collect(root, name, found);
    return found;
}

constexpr int kArcher = 101000, kLancer = 102000, kGunner = 1000, kNinja = 6000;

TEST(BattleHitLookTest, ColoursANumberByTheSkillTheToleranceAndTheGear) {
    BattleSkillParam::Element percent, fixed, resistBroken, defenceBroken;
    // Each element sets a single rate and leaves the others at their defaults, so a case shows the
    // effect of that one property.
    percent.m_PDamageRate = 0.2f;
    fixed.m_DamageRate = 150;
    resistBroken.m_ResistReductionRate = -0.5f;
    defenceBroken.m_DefenceReductionRate = -0.3f;
    struct Case {
        const char* what;
        BattleHitLook::NumberFacts facts;
        BattleHitLook::NumberLook look;
    };
    // The rows also fix which fact wins. A percentage skill stays Percent even at tolerance -1,
    // and damage-cutting gear overrides that skill. A resistance reduction of 0.5 outweighs a
    // tolerance of -0.2, giving the ordinary look, but not one of -0.8, which turns Red. Reflected
    // damage ignores the 1.5 that would otherwise give UP.
    const Case cases[] = {
        {"plain", {.tolerance = 1}, {BattleHitLook::eNumColor::Damage, 0.1f}},
        {"weak to the job", {.tolerance = 1.5f}, {BattleHitLook::eNumColor::UP, 0.1f}},
        {"resisting a plain attack", {.tolerance = -0.5f}, {BattleHitLook::eNumColor::DOWN, 0.1f}},
        {"immune", {.tolerance = -1}, {BattleHitLook::eNumColor::DOWN, 0.1f}},
        {"a percentage skill",
         {.skill = &percent, .skillDamage = true, .tolerance = -1},
         {BattleHitLook::eNumColor::Percent, 0.1f}},
        {"a fixed skill", {.skill = &fixed, .skillDamage = true}, {BattleHitLook::eNumColor::Fixed, 0.1f}},
        {"resistance broken through",
         {.skill = &resistBroken, .skillDamage = true, .tolerance = -0.2f},
         {BattleHitLook::eNumColor::Damage, 0.1f}},
        {"resistance broken short",
         {.skill = &resistBroken, .skillDamage = true, .tolerance = -0.8f},
         {BattleHitLook::eNumColor::Red, 0.125f}},
        {"defence broken by a skill",
         {.skill = &defenceBroken, .skillDamage = true},
         {BattleHitLook::eNumColor::Red, 0.125f}},
        {"defence ignored by a plain attack", {.defenceBroken = true}, {BattleHitLook::eNumColor::Red, 0.15f}},
        {"cut by gear, whatever else",
         {.skill = &percent, .skillDamage = true, .targetCutsDamage = true},
         {BattleHitLook::eNumColor::DAMAGE_CUT, 0.085f}},
        {"reflected keeps its size", {.tolerance = 1.5f, .reflected = true}, {BattleHitLook::eNumColor::Damage, 0.1f}},
    };
    for (const Case& c : cases) EXPECT_EQ(BattleHitLook::DamageNumberLook(c.facts), c.look) << c.what;
}

TEST(BattleHitLookTest, ATargetShowsItsRateAgainstTheJobOnlyOutsideZeroToOne) {
    // A rate of 0.5 lies between zero and one and is shown as a neutral 1, while 1.5 and -1 pass
    // through unchanged. An invalid job also yields 1, so callers need no special case for it.
    RDHTypes::StatusChange status;
    status.archer = 0.5f;
    status.gun = 1.5f;
    status.ninja = -1;
    EXPECT_EQ(BattleHitLook::ShownTolerance(BattleHitLook::JobRate(status, eJobType::eArcher)), 1);
    EXPECT_EQ(BattleHitLook::ShownTolerance(BattleHitLook::JobRate(status, eJobType::eArtillery)), 1.5f);
    EXPECT_EQ(BattleHitLook::ShownTolerance(BattleHitLook::JobRate(status, eJobType::eNinja)), -1);
    EXPECT_EQ(BattleHitLook::ShownTolerance(BattleHitLook::JobRate(status, eJobType::eInvalid)), 1)
        << "no job, no rate";

    // What each job throws, and whether its hit waits for the landing.
    EXPECT_EQ(BattleHitLook::ShotOf(eJobType::eArcher, true), BattleHitLook::eShot::Arrow);
    // The flag decides for the ninja and the gun cavalry: both send a shot with false and none
    // with true. The archer sends an arrow even with true.
    EXPECT_EQ(BattleHitLook::ShotOf(eJobType::eNinja, false), BattleHitLook::eShot::Kunai);
    EXPECT_EQ(BattleHitLook::ShotOf(eJobType::eNinja, true), BattleHitLook::eShot::None);
    EXPECT_EQ(BattleHitLook::ShotOf(eJobType::eGunCavalry, false), BattleHitLook::eShot::Shell);
    EXPECT_EQ(BattleHitLook::ShotOf(eJobType::eGunCavalry, true), BattleHitLook::eShot::None);
    EXPECT_EQ(BattleHitLook::ShotOf(eJobType::eCavalry, false), BattleHitLook::eShot::None);
    EXPECT_TRUE(BattleHitLook::HitsOnLanding(eJobType::eArcher));
    EXPECT_FALSE(BattleHitLook::HitsOnLanding(eJobType::eArtillery));
    EXPECT_EQ(BattleHitLook::MuzzleOffset(eDirection::eRT, true), Vector2(30, 92.5f));
}

TEST(BattleHitLookTest, AHitNeverLeavesFewerThanNoSoldiersAndAMarkTakesNone) {
    // The result is clamped, so 100 less 150 gives 0. MISS_DAMAGE and AVOID_SKILL_DMG travel in
    // the place of a damage value but are marks, and have to be recognised before any subtraction.
    EXPECT_EQ(BattleHitLook::HPAfterHit(100, 150), 0);
    EXPECT_EQ(BattleHitLook::HPAfterHit(100, 30), 70);
    EXPECT_EQ(BattleHitLook::HPAfterHit(100, BattleUtil::MISS_DAMAGE), 100);
    EXPECT_EQ(BattleHitLook::HPAfterHit(100, BattleUtil::AVOID_SKILL_DMG), 100);
}

class BattleHitsTest : public BoardFixture {
protected:
    // Figures are released through a static call, not by the fixture's members. This body runs
    // before BoardFixture is torn down, so the figures go while the fixture's units and layer
    // still exist.
    ~BattleHitsTest() override { BattleUnitObject::DeleteAll(); }

    /// Runs the attack until it is done, at most `frames` frames; the frames it took.
    int Play(BattleAttackShow& show, int frames = 600) {
        // The show is stepped first and the scene after it, a thirtieth of a second at a time. The
        // default 600 steps cover 20 seconds. A show that never ends returns `frames` rather than
        // failing, so callers check IsDone or the results themselves.
        for (int i = 0; i < frames; ++i) {
            if (show.Update(1.f / 30)) return i;
            Frames();
        }
        return frames;
    }

    // Counts by object name alone, so a text such as a dodge's is included along with the numeric
    // ones.
    int CountNumbers() const { return static_cast<int>(FindAll(layer, "Number").size()); }
};

TEST_F(BattleHitsTest, AnArchersHitLandsWithItsArrowAndLowersTheSoldiersNotBelowZero) {
    using BattleUtil::eCorps;
    BattleUnit& archer = AddUnit(eCorps::East, kArcher, {2, 2});
    BattleUnit& first = AddUnit(eCorps::West, kLancer, {2, 5}, 100);
    BattleUnit& second = AddUnit(eCorps::West, kLancer, {3, 5}, 500);
    BattleUnitObject::Create(layer, archer);
    BattleUnitObject::Create(layer, first);
    BattleUnitObject::Create(layer, second);
    Frames();
    // Targets and damages are passed separately and joined by uniqueID. Each unit's list holds one
    // value per hit, so both targets are struck once here.
    BattleAttackShow show(archer, {&first, &second}, {2, 5}, {{first.uniqueID, {150}}, {second.uniqueID, {40}}});
    // The arrows leave 0.2 s into the strike and take half a second: no hit before them.
    for (int i = 0; i < 12; ++i) {
        // Twelve steps make 0.4 s, after the arrows have left at 0.2 s but before they land at
        // about 0.7 s. The loop therefore stops with both arrows in the air.
        ASSERT_FALSE(show.Update(1.f / 30));
        Frames();
    }
    EXPECT_EQ(FindAll(layer, "Shot").size(), 2u) << "one arrow to each target";
    EXPECT_EQ(first.HP, 100);
    EXPECT_EQ(show.HitsShown(), 0);
    Play(show);
    EXPECT_TRUE(show.IsDone());
    EXPECT_EQ(first.HP, 0) << "150 of 100 leaves none, not -50";
    EXPECT_TRUE(first.isDead()) << "dead for the rules before the fall is shown";
    EXPECT_EQ(second.HP, 460);
    EXPECT_TRUE(FindAll(layer, "Shot").empty());
}

// Runs one attack per row against a fresh target, watching for a shot in flight and then checking
// the soldiers lost and the number's colour. The rows share one layer, so each must clear up
// before the next begins.
TEST_F(BattleHitsTest, EveryJobStrikesAndItsNumbersRiseInTheTargetsColour) {
    struct Case {
        int card;
        GridCell from;
        bool flies;
    };
    // The ninja appears twice with the same card: from (2, 2), three cells from the target, it
    // throws, and from the neighbouring cell (2, 4) it strikes without a shot.
    const Case cases[] = {
        {kArcher, {2, 2}, true}, {kLancer, {2, 4}, false}, {kGunner, {2, 2}, true},
        {kNinja, {2, 2}, true},  {kNinja, {2, 4}, false},
    };
    for (const Case& c : cases) {
        BattleUnit& attacker = AddUnit(BattleUtil::eCorps::East, c.card, c.from);
        BattleUnit& target = AddUnit(BattleUtil::eCorps::West, kLancer, {2, 5}, 900);
        // The weakness is set for every row but concerns archers, so the other jobs must still get
        // the ordinary Damage colour.
        target.GetStatusChange().archer = 1.5f;
        BattleUnitObject::Create(layer, attacker);
        BattleUnitObject::Create(layer, target);
        Frames();
        BattleAttackShow show(attacker, {&target}, {2, 5}, {{target.uniqueID, {100}}});
        bool flew = false;
        for (int i = 0; i < 600 && !show.Update(1.f / 30); ++i) {
            // Sampled on each step and remembered, because a shot is gone again by the time the
            // attack is done.
            flew = flew || !FindAll(layer, "Shot").empty();
            Frames();
        }
        EXPECT_EQ(flew, c.flies) << c.card;
        EXPECT_EQ(target.HP, 800) << c.card;
        const auto numbers = FindAll(layer, "Number");
        ASSERT_FALSE(numbers.empty()) << c.card;
        const Ref<BattleDamageNumber> number = numbers.back()->GetComponent<BattleDamageNumber>();
        EXPECT_EQ(number->Value(), 100);
        const Color expected = BattleHitLook::NumberColor(c.card == kArcher ? BattleHitLook::eNumColor::UP
                                                                            : BattleHitLook::eNumColor::Damage);
        EXPECT_EQ(number->GetColor(), expected) << "an archer meets a target weak to arrows";
        // Two seconds of frames outlast a number's life of a second and a half. Without this, the
        // searches for "Shot" and "Number" in the next row could find what this one left behind.
        BattleUnitObject::DeleteAll();
        Frames(60);
    }
}

TEST_F(BattleHitsTest, ADamageNumberCountsUpAndNumbersOnOneSpotStandInAColumn) {
    using BattleHitLook::eNumColor;
    const Ref<BattleDamageNumber> first = BattleDamageNumber::ShowNumber(layer, {0, 0, 0}, 250, {eNumColor::Damage});
    EXPECT_EQ(first->ShownValue(), 0);
    // Eight frames are about 0.27 s, inside the half-second count, so the value must be strictly
    // between 0 and 250. Eight more bring it to about 0.53 s, when the count is over.
    Frames(8);
    EXPECT_GT(first->ShownValue(), 0);
    EXPECT_LT(first->ShownValue(), 250);
    Frames(8);
    EXPECT_EQ(first->ShownValue(), 250) << "counted up in half a second";
    // Small damage, and every other kind of number, show their value at once.
    EXPECT_EQ(BattleDamageNumber::ShowNumber(layer, {400, 0, 0}, 9, {eNumColor::Damage})->ShownValue(), 9);
    EXPECT_EQ(BattleDamageNumber::ShowNumber(layer, {400, 0, 0}, 300, {eNumColor::Heal})->ShownValue(), 300);

    // A later hit's number on the same spot lifts the earlier one clear of itself; one elsewhere lifts nothing.
    const float alone = first->Object()->LocalPosition().y;
    // The delay of 0.1 s is three frames. After one frame the first number must still be in place;
    // after five the second is showing and has pushed it up by most of its height.
    const Ref<BattleDamageNumber> second =
        BattleDamageNumber::ShowNumber(layer, {0, 0, 0}, 120, {eNumColor::Damage}, 0.1f);
    Frames();
    EXPECT_NEAR(first->Object()->LocalPosition().y, alone, first->Height() * 0.1f) << "not before it shows";
    Frames(4);
    EXPECT_GT(first->Object()->LocalPosition().y - second->Object()->LocalPosition().y, first->Height() * 0.7f);
    Frames(60);
    EXPECT_TRUE(FindAll(layer, "Number").empty()) << "gone a second and a half after showing";
}

// What a number reads on the screen: its digits that are in sight.
std::string Reads(const BattleDamageNumber& number) {
    std::string read;
    for (const Ref<SceneObject>& digit : number.Object()->GetChildren()) {
        const Ref<Sprite> sprite = digit->GetComponent<Sprite>();
        // A digit's sprite name ends in the digit it draws, so joining the last characters of the
        // children in order gives the number. Inactive or fully transparent digits are skipped,
        // and a number with none in sight reads as an empty string.
        if (sprite && digit->IsActive() && sprite->GetColor().a > 0) read += sprite->SpriteName().back();
    }
    return read;
}

// A counting number must not show a lone 0, at its largest, in the frame that brings it, nor a delayed one in the
// frame that its delay ends: among the numbers of a run of hits it would read as a hit that did nothing.
TEST_F(BattleHitsTest, ACountingNumberNeverShowsALoneZero) {
    using BattleHitLook::eNumColor;
    const Ref<BattleDamageNumber> now = BattleDamageNumber::ShowNumber(layer, {0, 0, 0}, 266, {eNumColor::Damage});
    const Ref<BattleDamageNumber> later =
        BattleDamageNumber::ShowNumber(layer, {400, 0, 0}, 286, {eNumColor::Damage}, 0.05f);
    EXPECT_EQ(Reads(*now), "") << "nothing before its first frame";
    // Twenty frames are about 0.67 s, enough for the 0.05 s delay and the half-second count of the
    // later number. Its delay ends between two frames, which covers the moment at which a lone 0
    // could appear.
    for (int frame = 0; frame < 20; ++frame) {
        for (const Ref<BattleDamageNumber>& number : {now, later}) {
            const std::string read = Reads(*number);
            EXPECT_NE(read, "0") << "frame " << frame << " of " << number->Value();
            // An empty reading is allowed while a number waits, and std::stoi would throw on it.
            // Once digits are in sight they must agree with the value that the number reports.
            if (!read.empty()) {
                EXPECT_EQ(std::stoi(read), number->ShownValue());
            }
        }
        Frames();
    }
    EXPECT_EQ(Reads(*later), "286");
    // A hit that did no harm shows its 0 as it is.
    const Ref<BattleDamageNumber> none = BattleDamageNumber::ShowNumber(layer, {800, 0, 0}, 0, {eNumColor::DOWN});
    Frames();
    EXPECT_EQ(Reads(*none), "0");
}

TEST_F(BattleHitsTest, SkippingLandsEveryHitAtOnceWithTheSameSoldiers) {
    BattleUnit& lancer = AddUnit(BattleUtil::eCorps::East, kLancer, {2, 4});
    BattleUnit& target = AddUnit(BattleUtil::eCorps::West, kLancer, {2, 5}, 900);
    BattleUnitObject::Create(layer, lancer);
    BattleUnitObject::Create(layer, target);
    Frames();
    // Three hits on one target: 100, 50 and 25 make 175, so 900 soldiers come down to 725 by
    // either route.
    const BattleAttackShow::DamageList damages{{target.uniqueID, {100, 50, 25}}};
    BattleAttackShow watched(lancer, {&target}, {2, 5}, damages);
    Play(watched);
    EXPECT_EQ(watched.HitsShown(), 3) << "two pursuits follow the first hit";
    EXPECT_EQ(target.HP, 725);

    // The watched attack has already lowered this same unit, so its soldiers are restored before
    // the second attack is compared.
    target.HP = 900;
    BattleAttackShow skipped(lancer, {&target}, {2, 5}, damages);
    // One step starts the attack, so Skip has to finish a strike under way. It must land the three
    // hits itself, since no further Update follows.
    skipped.Update(1.f / 30);
    skipped.Skip();
    EXPECT_EQ(target.HP, 725);
    EXPECT_EQ(skipped.HitsShown(), 3);
    EXPECT_TRUE(skipped.IsDone());
}

TEST_F(BattleHitsTest, MarksShowTextsAndEmptyTargetsArePassedOver) {
    using BattleUtil::eCorps;
    BattleUnit& lancer = AddUnit(eCorps::East, kLancer, {2, 4});
    BattleUnit& target = AddUnit(eCorps::West, kLancer, {2, 5}, 300);
    // This unit is in the battle but is never given a figure, unlike the other two.
    BattleUnit& gone = AddUnit(eCorps::West, kLancer, {3, 5}, 300);
    BattleUnitObject::Create(layer, lancer);
    BattleUnitObject::Create(layer, target);
    Frames();
    // A hit on a unit without a figure still counts; an avoided one shows its text and takes nothing.
    BattleAttackShow show(
        lancer, {&target, nullptr, &gone}, {2, 5},
        {{target.uniqueID, {BattleUtil::AVOID_SKILL_DMG}}, {gone.uniqueID, {BattleUtil::MISS_DAMAGE}}});
    Play(show);
    EXPECT_EQ(target.HP, 300);
    EXPECT_EQ(gone.HP, 300);
    // The null target is passed over, and the miss on the unit without a figure adds no text,
    // which leaves one.
    EXPECT_EQ(CountNumbers(), 1) << "the dodge's text";
}

TEST_F(BattleHitsTest, AHitsNumberAndADodgesTextDrawOverTheBadgesOfTheUnits) {
    using BattleUtil::eCorps;
    BattleUnit& lancer = AddUnit(eCorps::East, kLancer, {2, 4});
    BattleUnit& hit = AddUnit(eCorps::West, kLancer, {2, 5}, 900);
    BattleUnit& dodging = AddUnit(eCorps::West, kLancer, {3, 5}, 900);
    // The badges hang from the same layer as the hits' numbers, so the drawing order between the
    // two can be compared.
    const Ref<BattleUnitIconManager> icons =
        SceneObject::Create("UnitIcons", layer)->AddComponent<BattleUnitIconManager>();
    for (BattleUnit* unit : {&lancer, &hit, &dodging}) {
        BattleUnitObject::Create(layer, *unit);
        icons->CreateIcon(*unit);
    }
    Frames();
    // Taken before the attack starts, as the reference point for the distance check at the end.
    const Vector3 feet = BattleUnitObject::ShownOf(hit)->Position();
    BattleAttackShow show(lancer, {&hit, &dodging}, {2, 5},
                          {{hit.uniqueID, {100}}, {dodging.uniqueID, {BattleUtil::AVOID_SKILL_DMG}}});
    const auto shownNumbers = [&] {
        std::vector<Ref<SceneObject>> shown;
        for (const Ref<SceneObject>& object : FindAll(layer, "Number")) {
            // The name alone is not proof of a hit's number, because the badges lie below the same
            // layer. An object counts when it also carries a BattleDamageNumber.
            if (object->GetComponent<BattleDamageNumber>()) shown.push_back(object);
        }
        return shown;
    };
    while (shownNumbers().size() < 2 && !show.Update(1.f / 30)) Frames();
    const std::vector<Ref<SceneObject>> numbers = shownNumbers();
    ASSERT_EQ(numbers.size(), 2u) << "the hit's number and the dodge's text";
    // Drawn back to front: every part of every badge comes before each number.
    const std::vector<Stacking::Entry> drawn = Stacking::Gather();
    // Gives the index of the last drawn widget that satisfies the test, or -1 if there is none.
    // Entries without a widget are skipped.
    const auto last = [&](auto&& belongs) {
        int at = -1;
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i].widget && belongs(drawn[i].widget->Object())) at = static_cast<int>(i);
        }
        return at;
    };
    // Gives the index at which drawing of the number begins, counting widgets inside it, or -1
    // when it is not drawn at all.
    const auto first = [&](const Ref<SceneObject>& number) {
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i].widget && drawn[i].widget->Object()->IsInside(number)) return static_cast<int>(i);
        }
        return -1;
    };
    const int lastBadge = last([&](const Ref<SceneObject>& object) { return object->IsInside(icons->Object()); });
    // Without this check, a -1 for missing badges would let any drawn number pass the comparison
    // below. With it, a number that is not drawn gives -1 and fails.
    ASSERT_GE(lastBadge, 0);
    for (const Ref<SceneObject>& number : numbers) EXPECT_GT(first(number), lastBadge) << number->Path();
    // Compares x and y and leaves depth out, so bringing a number to the front must not have moved
    // it away from its unit on the screen.
    EXPECT_LT(glm::distance(Vector2(numbers.front()->Position()), Vector2(feet)),
              40 * BattleMapChipManager::chipScale())
        << "still over its unit";
}

TEST(BattleBuildingLookTest, NamesEachBuildingsPictureAndTheStagesItsSoldiersCost) {
    using BattleUtil::eCorps;
    using B = BattleBuildingUnitObject;
    // For these towers the two digits are a stage and the letter follows the last argument, 0 for
    // a and 1 for b. The stage is not simply the level: a Turrent of level 5 has the picture 02,
    // as if levels ran in groups of three.
    EXPECT_EQ(B::SpriteName(eUnitType::Yagura, 2, eCorps::Enemy, eDirection::eRB, 0), "eBuilding_multi_arrow_02a");
    EXPECT_EQ(B::SpriteName(eUnitType::Turrent, 5, eCorps::Enemy, eDirection::eRB, 1), "eBuilding_multi_gun_02b");
    EXPECT_EQ(B::SpriteName(eUnitType::ReinforceYagura, 1, eCorps::Enemy, eDirection::eLB, 0),
              "eBuilding_multi_support_01a");
    // The keep's picture number is not its level either: level 3 gives lv1 while level 2 gives
    // lv2. With a last argument of 2 the name takes its idling form.
    EXPECT_EQ(B::SpriteName(eUnitType::Tenshu, 3, eCorps::Enemy, eDirection::eLB, 0), "commander_lv1_00");
    EXPECT_EQ(B::SpriteName(eUnitType::Tenshu, 2, eCorps::Enemy, eDirection::eLB, 2), "commander_lv2_idling_02");
    // Level and last argument are the same in both headquarters lines, so the colour and the
    // letter come from the side and the direction.
    EXPECT_EQ(B::SpriteName(eUnitType::Headquarters, 1, eCorps::Enemy, eDirection::eRT, 0), "unit_blue_honjin_c");
    EXPECT_EQ(B::SpriteName(eUnitType::Headquarters, 1, eCorps::East, eDirection::eLB, 0), "unit_red_honjin_a");
    EXPECT_EQ(B::SpriteName(eUnitType::Gate, 2, eCorps::East, eDirection::eLB, 0), "BattleBuildings_gate_02");
    // A storehouse stands as one picture for either side; it is the buildings' atlas's, not a name that draws nothing.
    const std::string store = B::SpriteName(eUnitType::FoodStorehouse, 1, eCorps::East, eDirection::eLB, 0);
    EXPECT_EQ(store, "BattleBuildings_storehouse_01");
    EXPECT_EQ(B::SpriteName(eUnitType::FoodStorehouse, 1, eCorps::Enemy, eDirection::eRT, 1), store);
    const std::shared_ptr<Atlas> atlas = Atlas::Load("BattleBuildings");
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->GetSprite(store));

    struct Case {
        eUnitType type;
        int level, hp, lost;
    };
    // With 1000 soldiers at full strength, the limits lie at equal shares. A level 2 watchtower
    // loses a stage at 500 but not at 501. At level 3, 667 keeps all stages and 666 loses one; a
    // level 6 Turrent with 333 loses two. Level 4 behaves like a first stage with nothing to lose,
    // and neither 0 soldiers nor a keep costs a stage.
    const Case cases[] = {
        {eUnitType::Yagura, 2, 500, 1},  {eUnitType::Yagura, 2, 501, 0}, {eUnitType::Yagura, 3, 600, 1},
        {eUnitType::Turrent, 6, 333, 2}, {eUnitType::Yagura, 3, 666, 1}, {eUnitType::Yagura, 3, 667, 0},
        {eUnitType::Yagura, 4, 10, 0},   {eUnitType::Yagura, 3, 0, 0},   {eUnitType::Tenshu, 3, 100, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(B::LessenFor(c.type, c.level, c.hp, 1000), c.lost) << c.level << " " << c.hp;
}

class BattleBuildingTest : public BattleHitsTest {
protected:
    // Runs before the base destructors, so building figures go first, then the unit figures, and
    // the board last.
    ~BattleBuildingTest() override { BattleBuildingUnitObject::DeleteAll(); }

    BattleUnit& AddBuilding(eUnitType type, int level, GridCell cell, cpu_building_unit::AttackType weapon = {}) {
        // The building takes its type, level and 900 soldiers from a row made here instead of
        // master data, which lets a case choose the level freely.
        auto row = std::make_shared<CpuBuildingRow>();
        row->m_typeID = type;
        row->m_Level = level;
        row->m_Soldier = 900;
        row->m_AttackType = weapon;
        auto unit = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::West, type, row);
        unit->userID = kPlayer + 150;
        unit->SetGridPos(cell);
        // Both soldier counts start out equal, as for a building that has not been hit yet.
        unit->HPinAI = unit->HP;
        return battle.units.Add(std::move(unit));
    }
};

TEST_F(BattleBuildingTest, AWornWatchtowerLosesItsStagesOneByOneAndAFallenOneLeavesRubble) {
    BattleUnit& tower = AddBuilding(eUnitType::Yagura, 3, {4, 4});
    const Ref<BattleBuildingUnitObject> figure = BattleBuildingUnitObject::Create(layer, tower);
    Frames();
    // The 25 characters are the whole of the expected name, so anything that follows it in the
    // sprite's name is ignored.
    EXPECT_EQ(figure->Body()->SpriteName().substr(0, 25), "eBuilding_multi_arrow_03a");
    // A stage stands for 300 of the 900 soldiers, so 250 leave one of three and two have to go.
    // The figure is not told of this; it notices the lower HP on its next frame.
    tower.HP = 250;
    Frames();
    EXPECT_EQ(figure->GetState(), BattleBuildingUnitObject::eState::WaitBuildingLessen);
    // Stages fall one at a time, half a second apart. After 19 frames, about 0.63 s, the first has
    // gone, and after 37, about 1.23 s, the second.
    Frames(18);
    EXPECT_EQ(figure->ShownLevel(), 2) << "the first stage after half a second";
    Frames(18);
    EXPECT_EQ(figure->GetState(), BattleBuildingUnitObject::eState::Idle);
    EXPECT_EQ(figure->ShownLevel(), 1);
    // The loss is written back to the unit, not just shown on the figure.
    EXPECT_EQ(tower.buildingLevel, 1);

    tower.HP = 0;
    tower.died = true;
    // No frame has run since the unit died, so its fall cannot have been shown yet. Code that
    // waits for a fall can rely on this staying false until the figure has finished.
    EXPECT_FALSE(BattleBuildingUnitObject::IsFallShown(tower));
    Frames(90);
    EXPECT_TRUE(BattleBuildingUnitObject::IsFallShown(tower));
    const auto* ruin = BattleMapChipManager::Instance->GetAdditionalChip(4, 4);
    ASSERT_TRUE(ruin && ruin->obj) << "its ruin lies on its cell";
    EXPECT_EQ(ruin->type, BattleMapChipManager::eAChipType::ruin);
}

TEST_F(BattleBuildingTest, TheKeepStandsLongInItsFallBurningOnTheBoardUntilItHasGone) {
    // The fall's fire comes from the template named here, so the effect manager has to be loaded
    // before the keep dies. The cases above do without it.
    Scenes::LoadText("Effects", R"(<UIRoot name="Effects" layer="17">
        <Object name="AnimEffects" script="BattleAnimEffectManager" CastleFallTemplate="BattleCastleFall"/>
      </UIRoot>)");
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    ASSERT_TRUE(effects);
    BattleUnit& keep = AddBuilding(eUnitType::Tenshu, 3, {4, 4});
    const Ref<BattleBuildingUnitObject> figure = BattleBuildingUnitObject::Create(layer, keep);
    Frames();
    keep.HP = 0;
    keep.died = true;
    Frames(20);
    // Looked up afresh at each call, because the object does not exist at first and is gone again
    // at the end.
    const auto fall = [&] { return layer->Find("BattleCastleFall"); };
    EXPECT_FALSE(fall()) << "the fire waits for the view to draw back";
    Frames(20);
    // Forty frames, about 1.3 s, have passed since the death. At 20 frames, about 0.67 s, there
    // was still no fire.
    ASSERT_TRUE(fall()) << "it burns on the board, which carries it as the view moves";
    EXPECT_NEAR(fall()->Position().x, figure->Object()->Position().x, 0.001f);
    EXPECT_GT(fall()->Position().y, figure->Object()->Position().y) << "from the keep's body, above its foot";
    const auto dust = fall()->FindRecursive("Dust")->GetComponent<ParticleSystem>();
    Frames(40);
    EXPECT_GT(fall()->FindRecursive("Smoke")->GetComponent<ParticleSystem>()->particleCount(), 0);
    // Smoke and dust are told apart by time: at 80 frames, about 2.7 s, there is smoke but no
    // dust, and at 110, about 3.7 s, the dust has begun.
    EXPECT_EQ(dust->particleCount(), 0) << "dust rolls out only as the keep sinks";
    Frames(30);
    EXPECT_GT(dust->particleCount(), 0);
    Frames(40);
    // The frames so far are 20, 20, 40, 30 and 40, which make 150, or five seconds. The fall must
    // be over by 210 frames, seven seconds.
    EXPECT_EQ(figure->GetState(), BattleBuildingUnitObject::eState::DisappearTenshu) << "still falling at 5 s";
    Frames(60);
    EXPECT_TRUE(BattleBuildingUnitObject::IsFallShown(keep));
    // One more frame lets the effect be removed after the fall is reported as shown.
    Frames();
    EXPECT_FALSE(fall()) << "nothing of it is left once the keep has gone";
}

TEST_F(BattleBuildingTest, ABuildingsVolleyLandsItsHitsAndWithSkillEffectsOffItEndsAtOnce) {
    BattleUnit& tower = AddBuilding(eUnitType::Yagura, 1, {2, 2});
    BattleUnit& first = AddUnit(BattleUtil::eCorps::East, kLancer, {2, 5}, 500);
    BattleUnit& second = AddUnit(BattleUtil::eCorps::East, kLancer, {3, 5}, 500);
    BattleBuildingUnitObject::Create(layer, tower);
    BattleUnitObject::Create(layer, first);
    BattleUnitObject::Create(layer, second);
    Frames();
    // The setting belongs to a singleton that outlives the case, so it is set explicitly here and
    // put back to 1 at the end.
    SystemDataManager::Instance().battleSkillEffect = 1;
    const BattleAttackShow::DamageList damages{{first.uniqueID, {60}}, {second.uniqueID, {70}}};
    BattleAttackShow shown(tower, {&first, nullptr, &second}, {2, 5}, damages);
    bool flew = false;
    for (int i = 0; i < 300 && !shown.Update(1.f / 30); ++i) {
        flew = flew || !FindAll(layer, "Shot").empty();
        Frames();
    }
    EXPECT_TRUE(flew) << "arrows from the roof";
    EXPECT_TRUE(shown.IsDone());
    EXPECT_EQ(first.HP, 440);
    EXPECT_EQ(second.HP, 430);

    SystemDataManager::Instance().battleSkillEffect = -1;
    BattleAttackShow off(tower, {&first, &second}, {2, 5}, damages);
    // A single Update must both land the hits and report the end. The first unit goes from 440 to
    // 380, since the same damages are applied again without restoring its soldiers.
    EXPECT_TRUE(off.Update(1.f / 30)) << "nothing is fired, and nothing is waited for";
    EXPECT_EQ(first.HP, 380);
    EXPECT_TRUE(FindAll(layer, "Shot").empty());
    SystemDataManager::Instance().battleSkillEffect = 1;
}

class BattleOverlayTest : public BoardFixture {
protected:
    // The builder sits on the layer itself, so every chip that a case asks for comes from one
    // builder.
    BattleOverlayTest() { builder = layer->AddComponent<BattleObjectBuilder>(); }

    Ref<BattleObject> Chip(GridCell cell) {
        // The chip is placed first and then built at once, so a case can set ranges on it without
        // waiting for frames.
        const Ref<BattleObject> chip = builder->CreateTerrain(0)->GetComponent<BattleObject>();
        chip->SetGridPos(cell);
        chip->BuildImmediate();
        return chip;
    }

    /// Frames as the map chip manager runs them, which steps a chip that waits for its ring.
    void Run(const Ref<BattleObject>& chip, int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames();
            // Frames alone does not advance a waiting chip here, so proc is called once after each
            // frame.
            chip->proc();
        }
    }

    static bool Pulsing(const BattleObject& chip) {
        // The overlay and its tween are used without a check, so this must not be called for a
        // chip whose overlay has been taken away. A disabled tween does not count as pulsing, even
        // if its style is still PingPong.
        const Ref<TweenAlpha> alpha = chip.Overlay()->GetComponent<TweenAlpha>();
        return alpha->IsEnabled() && alpha->style == UITweener::Style::PingPong;
    }

    Ref<BattleObjectBuilder> builder;
};

TEST_F(BattleOverlayTest, TheOwnUnitsRangePulsesAndClears) {
    const Ref<BattleObject> chip = Chip({2, 2});
    EXPECT_FALSE(chip->IsOverlayShown());
    chip->SetMoveArea(true, false, false);
    EXPECT_TRUE(chip->IsOverlayShown());
    EXPECT_EQ(chip->ChipColor(), BattleObject::eColor::MoveColor);
    EXPECT_TRUE(Pulsing(*chip));
    Run(chip, 12);
    const float a = chip->OverlayColor().a;
    EXPECT_LT(a, 1) << "the pulse fades";
    // Colour is compared without alpha, because the pulse changes alpha from frame to frame while
    // the hue must stay that of a move range.
    EXPECT_EQ(Vector3(chip->OverlayColor().r, chip->OverlayColor().g, chip->OverlayColor().b),
              Vector3(BattleObject::m_colorMove.r, BattleObject::m_colorMove.g, BattleObject::m_colorMove.b));
    // Clearing has to undo three things together: the overlay's visibility, the pulse and the
    // recorded colour. A tween left running would keep changing an overlay that is meant to be
    // hidden.
    chip->SetAreaNormal(false);
    EXPECT_FALSE(chip->IsOverlayShown());
    EXPECT_FALSE(Pulsing(*chip));
    EXPECT_EQ(chip->ChipColor(), BattleObject::eColor::None);

    // An enemy's reach stands steady in the battle's enemy colour.
    chip->SetAttackArea(0, 0, false, false, false);
    EXPECT_TRUE(chip->IsOverlayShown());
    EXPECT_FALSE(chip->Overlay()->GetComponent<TweenAlpha>()->IsEnabled());
    EXPECT_EQ(chip->ChipColor(), BattleObject::eColor::AttackColor);
}

TEST_F(BattleOverlayTest, ASkillAreasOuterRingsWaitThenPulse) {
    const Ref<BattleObject> near = Chip({2, 2}), far = Chip({3, 3});
    // The first argument sets the wait: 2 pulses at once, while 4 puts the chip into WaitDelay
    // until proc has counted the delay down.
    near->SetSkillArea(2, false);
    EXPECT_EQ(near->GetState(), BattleObject::eState::Idle);
    EXPECT_TRUE(Pulsing(*near));
    far->SetSkillArea(4, false);
    EXPECT_EQ(far->GetState(), BattleObject::eState::WaitDelay);
    // Fifteen steps are half a second and 23 are about 0.77 s, so the expected two thirds of a
    // second fall between the two checks.
    Run(far, 15);
    EXPECT_EQ(far->GetState(), BattleObject::eState::WaitDelay) << "two thirds of a second";
    Run(far, 8);
    EXPECT_EQ(far->GetState(), BattleObject::eState::Idle);
    EXPECT_TRUE(Pulsing(*far));
    EXPECT_EQ(far->ChipColor(), BattleObject::eColor::SkillColor);

    // A steady skill cell stays when the range is cleared; the danger colour never covers a shown range.
    const Ref<BattleObject> steady = Chip({4, 4});
    // The second argument makes the cell steady, and such a cell is not cleared by
    // SetAreaNormal(false), unlike the move range in the case above.
    steady->SetSkillArea(0, true);
    steady->SetAreaNormal(false);
    EXPECT_TRUE(steady->IsOverlayShown());
    // This chip still has its skill area, and the move range replaces its colour. Showing danger
    // must then leave MoveColor alone, and hiding it must not take the range away with it.
    near->SetMoveArea(true, false, false);
    near->DispDangerArea();
    EXPECT_EQ(near->ChipColor(), BattleObject::eColor::MoveColor);
    near->HideDangerArea();
    EXPECT_TRUE(near->IsOverlayShown());
    // On a chip without a range the danger colour does appear, and hiding it clears the overlay.
    const Ref<BattleObject> danger = Chip({5, 5});
    danger->DispDangerArea();
    EXPECT_EQ(danger->ChipColor(), BattleObject::eColor::DangerColor);
    danger->HideDangerArea();
    EXPECT_FALSE(danger->IsOverlayShown());
}

TEST_F(BattleOverlayTest, AChipWithoutAnOverlayIgnoresRangesButReturnsToIdle) {
    const Ref<BattleObject> chip = Chip({2, 2});
    // The object is destroyed at once and the chip's reference is then emptied, so the calls below
    // meet a chip that has no overlay at all.
    chip->Overlay()->Object()->DestroyNow();
    chip->SetOverlay({});
    chip->SetMoveArea(true, false, false);
    chip->SetSkillArea(5, false);
    EXPECT_EQ(chip->ChipColor(), BattleObject::eColor::None);
    chip->SetSelected(true);
    chip->SetAreaNormal(false);
    // The range calls left the colour at None, yet clearing must still bring the chip's state back
    // from the selection, whether or not there is an overlay to hide.
    EXPECT_EQ(chip->GetState(), BattleObject::eState::Idle);
}

}  // namespace
}  // namespace tw
