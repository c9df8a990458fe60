/*
 * Checks what is shown over units and buildings during a battle: bursts, wards, floating numbers,
 * messages, jolts, fades and the animations of attacking buildings. Most tests hand a skill to
 * BattleUnitEffects, which starts effects in the effect manager and holds the unit's figure in a
 * show state for the skill's wait. When that state ends or is skipped, the effects go with it, so
 * the tests count frames, at thirty to the second, and look on both sides of the expected moment.
 * A few more check plain calculations, such as due times and texts, without a board. The last test
 * compares captured pictures to prove that the bursts really draw.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleUnitEffect_ChangeScoutArea.h"
#include "game/battle/effect/BattleUnitEffect_ChangeTolerance.h"
#include "game/battle/effect/BattleUnitEffect_ChangeTurn.h"
#include "game/battle/effect/BattleUnitEffect_Reflect.h"
#include "game/battle/effect/BattleUnitMessage.h"
#include "game/battle/playback/skill/UnitEffectQueue.h"
#include "game/battle/units/BattleAttackShow.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleDamageNumber.h"
#include "game/battle/units/BattleFiercePoints.h"
#include "game/battle/units/BattleShot.h"
#include "game/battle/units/BattleUnitEffect.h"
#include "game/battle/units/BattleUnitEffects.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/battle/view/BoardFixture.h"
#include "game/data/SystemDataManager.h"
#include "game/master/cpu_building_unit.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eDisp = BattleSkillParam::eDispUnitEffect;
using eShow = BattleUnitObject::eShow;
using eTextType = BattleUnitEffect::eTextType;

/// A board with the battle's effect manager over it.
class BattleUnitShowTest : public BoardFixture {
protected:
    // The effect manager finds its effects by the template names given here, so an effect whose
    // name is missing could not be made by the tests that look for it. Two frames bring the scene
    // up, and time is set to its normal speed, because the tests below turn seconds into frames.
    BattleUnitShowTest() {
        Scenes::LoadText("Effects", R"(
            <UIRoot name="Battle" layer="17">
              <Object name="AnimEffects" script="BattleAnimEffectManager" UnitMessageTemplate="BattleUnitMessage"
                      battleGravityEffectTemplate="BattleGravity"
                      battleChangeScoutAreaEffectTemplate="BattleUnitEffect_ChangeScoutArea"
                      battleChangeTurnEffectTemplate="BattleUnitEffect_ChangeTurn"
                      battleChangeToleranceEffectTemplate="BattleUnitEffect_ChangeTolerance"
                      battleReflectEffectTemplate="BattleUnitEffect_Reflect"/>
            </UIRoot>)");
        Frames(2);
        Time::SetScale(1);
    }
    // The figures are deleted first, before the base class's destructor takes down the rest of the
    // board.
    ~BattleUnitShowTest() override { BattleUnitObject::DeleteAll(); }

    // Dereferences the instance at once, so it may be called only after the constructor has loaded
    // the scene with the manager.
    static BattleAnimEffectManager& Effects() { return *BattleAnimEffectManager::Instance(); }

    /// A unit and its figure, which stands on the board.
    struct Standing {
        // A reference to the unit that the battle's list owns, while the figure is held by a Ref
        // that turns empty when the object is gone.
        BattleUnit& unit;
        Ref<BattleUnitObject> figure;
    };
    /// A unit at 4,4 with its figure on the board, once a frame has laid the figure out.
    Standing StandFigure(BattleUtil::eCorps side = BattleUtil::eCorps::East, int soldiers = 500) {
        BattleUnit& unit = AddUnit(side, 2000, {4, 4}, soldiers);
        const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
        Frames();
        return {unit, figure};
    }
    // Everything but the type keeps its default, so each test sets just the fields that its effect
    // reads.
    static BattleSkillParam::Element SkillOf(BattleSkillParam::eSkillType type) {
        BattleSkillParam::Element skill;
        skill.m_Type = type;
        return skill;
    }
    Ref<Sprite> Body(const BattleUnitObject& figure) const {
        return figure.Object()->Find("Commander/Body")->GetComponent<Sprite>();
    }
    /// The numbers and texts that float over the board now.
    std::vector<Ref<BattleDamageNumber>> Floating() const {
        return layer->GetComponentsInChildren<BattleDamageNumber>();
    }
};

// Half a second is 15 frames. After 10 the state still holds, and after 20 it is over. The ids
// handed to StartShow tie the effects to the state, so its end also removes a burst that would
// have played on.
TEST_F(BattleUnitShowTest, APresentationHoldsTheUnitForItsTimeAndTakesItsEffectsWithIt) {
    const auto [unit, figure] = StandFigure();
    int id = 0;
    ASSERT_TRUE(BattleUnitEffect::Make(BattleUnitEffect::eLook::PowerUp, id));
    figure->StartShow(eShow::UnitEffect, 0.5f, {id});
    Frames(10);
    EXPECT_EQ(figure->GetShow(), eShow::UnitEffect);
    EXPECT_TRUE(Effects().IsPlaying(id));
    Frames(10);
    EXPECT_EQ(figure->GetShow(), eShow::None) << "over after half a second";
    // The state ends first, and the burst's object needs a few more frames until the manager no
    // longer knows it.
    Frames(2);
    EXPECT_FALSE(Effects().GetAnimEffect(id)) << "its burst went with it";

    // A skip that keeps the state takes the effects at once; the state runs out by itself.
    ASSERT_TRUE(BattleUnitEffect::Make(BattleUnitEffect::eLook::PowerDown, id));
    figure->StartShow(eShow::UnitEffect, 1, {id});
    // The flag decides whether the state ends with the skip. The result is -1 when there was
    // something to skip and 0 when there was not, so a caller can tell a used tap from one that
    // did nothing.
    EXPECT_EQ(BattleUnitEffects::Skip(unit, false), -1);
    Frames(2);
    EXPECT_FALSE(Effects().GetAnimEffect(id));
    EXPECT_EQ(figure->GetShow(), eShow::UnitEffect);
    EXPECT_EQ(BattleUnitEffects::Skip(unit, true), -1);
    EXPECT_EQ(figure->GetShow(), eShow::None);
    EXPECT_EQ(BattleUnitEffects::Skip(unit, true), 0) << "nothing to skip";
}

TEST_F(BattleUnitShowTest, EachKindShowsItsBurstAndAFallenUnitShowsNothing) {
    const auto [unit, figure] = StandFigure();
    BattleSkillParam::Element skill = SkillOf(BattleSkillParam::eSkillType::PowerUp);
    // Counts the burst objects below the manager, including those that an earlier call to Show
    // left playing.
    const auto bursts = [&] { return Effects().Object()->GetComponentsInChildren<BattleUnitEffect>().size(); };
    // Returns how long the caller has to wait, and lets one frame pass so that the burst exists
    // when the test looks for it.
    const auto shown = [&](eDisp kind) {
        const float wait = BattleUnitEffects::Show(unit, {.skill = &skill, .kind = kind, .wait = 2}, false);
        Frames();
        return wait;
    };
    EXPECT_FLOAT_EQ(shown(eDisp::PowerUp), 2);
    EXPECT_EQ(figure->GetShow(), eShow::UnitEffect);
    ASSERT_TRUE(BattleUnitEffects::Current(unit));
    EXPECT_EQ(BattleUnitEffects::Current(unit)->Object()->Name(), "BattleUnitEffect_PowerUp");
    shown(eDisp::PowerDown);
    EXPECT_EQ(BattleUnitEffects::Current(unit)->Object()->Name(), "BattleUnitEffect_PowerDown");
    Frames(2);
    EXPECT_EQ(bursts(), 2u) << "the burst before plays on beside the new one";
    // A new presentation restarts the time of the state. The last one holds for 2 seconds, that is
    // 60 frames, so 65 frames are past its end, and the bursts collected on the way are all
    // dropped together.
    shown(eDisp::NoDispEffect);
    EXPECT_EQ(figure->GetShow(), eShow::UnitEffect) << "held for its time even without a burst";
    Frames(65);
    EXPECT_EQ(figure->GetShow(), eShow::None);
    Frames(2);
    EXPECT_EQ(bursts(), 0u) << "both went at its end";

    BattleUnitObject::Die(unit);
    Frames(2);
    // No time to wait means that the battle goes on at once instead of pausing for a unit that is
    // no longer there.
    EXPECT_FLOAT_EQ(shown(eDisp::PowerUp), 0);
}

// The weight belongs to skills that take a share of the soldiers, here 0.3 of them, set by
// m_PDamageRate. The same attack with a rate of 0 is the counter-check.
TEST_F(BattleUnitShowTest, AShareOfTheSoldiersBearsDownOnItsTargetForThePresentationsTime) {
    const auto [unit, figure] = StandFigure();
    BattleSkillParam::Element skill = SkillOf(BattleSkillParam::eSkillType::AreaAttack_Bow);
    skill.m_PDamageRate = 0.3f;
    BattleUnitEffects::Show(unit, {.skill = &skill, .kind = eDisp::Attack, .wait = 1, .damageCnt = {0.5f}}, false);
    const auto weight = [&] { return Effects().Object()->Find("BattleGravity"); };
    ASSERT_TRUE(weight());
    // Compared in world space, because the weight hangs below the effect manager and the figure
    // below the board's layer.
    EXPECT_NEAR(weight()->Position().x, figure->Object()->Position().x, 0.001f) << "at the unit";
    Frames(6);
    EXPECT_GT(weight()->FindRecursive("Rings")->GetComponent<ParticleSystem>()->particleCount(), 0);
    // Six frames before and thirty here make 36, more than the single second the presentation
    // lasts.
    Frames(30);
    EXPECT_FALSE(weight()) << "it goes with the unit's presentation";

    // Damage that is not a share of the soldiers shows nothing of it.
    skill.m_PDamageRate = 0;
    BattleUnitEffects::Show(unit, {.skill = &skill, .kind = eDisp::Attack, .wait = 1}, false);
    Frames();
    EXPECT_FALSE(weight());
}

TEST_F(BattleUnitShowTest, ASightThatChangesShowsItsOwnLightAndSaysSoOnlyAtTheEnds) {
    const auto [unit, figure] = StandFigure();
    BattleSkillParam::Element skill = SkillOf(BattleSkillParam::eSkillType::PowerUp);
    const auto sight = [&] { return Effects().Object()->GetComponentInChildren<BattleUnitEffect_ChangeScoutArea>(); };
    // An inactive label counts as saying nothing. Its text is not read then, since it may still
    // hold what the template or an earlier use put there.
    const auto text = [&] {
        const Ref<SceneObject> label = sight()->Object()->FindRecursive("Text0");
        return label->IsActive() ? label->GetComponent<Label>()->Text() : std::string();
    };
    const auto playing = [&](const char* emitter) { return sight()->Object()->FindRecursive(emitter)->IsActive(); };
    struct Case {
        eDisp kind;
        int area;
        std::string said;
        bool widens;
    };
    // The kind chooses the light, while the words depend on the amount as well: widening by 402 is
    // announced, and widening by 2 shows the same light without a word.
    for (const Case& c :
         {Case{eDisp::ScoutAreaNarrow, 1, "索敵範囲 縮小！", false},
          Case{eDisp::ScoutAreaExtend, 402, "索敵範囲 拡大！", true}, Case{eDisp::ScoutAreaExtend, 2, "", true}}) {
        // Adds the amount to the message of a failed check inside the loop, as the cases share the
        // same lines.
        SCOPED_TRACE(c.area);
        skill.m_ScoutArea = c.area;
        BattleUnitEffects::Show(unit, {.skill = &skill, .kind = c.kind, .wait = 1}, false);
        Frames();
        ASSERT_TRUE(sight());
        EXPECT_EQ(text(), c.said);
        EXPECT_EQ(playing("Spread"), c.widens);
        EXPECT_EQ(playing("Close"), !c.widens);
        EXPECT_FALSE(Effects().Object()->GetComponentInChildren<BattleUnitEffect>()) << "no burst of its own";
        Frames(40);
        EXPECT_FALSE(sight()) << "it goes with the unit's presentation";
    }
}

// The emitters follow the kind, but the words also need the change to have the matching sign. A
// shortening with a change of +1 still winds down and says nothing.
TEST_F(BattleUnitShowTest, ChangedTurnsWindUpOrDownInTheirOwnColours) {
    const auto [unit, figure] = StandFigure();
    BattleSkillParam::Element skill = SkillOf(BattleSkillParam::eSkillType::Other);
    const auto turn = [&] { return Effects().Object()->GetComponentInChildren<BattleUnitEffect_ChangeTurn>(); };
    struct Case {
        eDisp kind;
        int change;
        std::string said;
        Color color;
        const char* emitter;
    };
    for (const Case& c :
         {Case{eDisp::UpEffectTurn, 1, "効果 延長！", BattleUnitEffect_ChangeTurn::UpTurnColor, "UpRing"},
          Case{eDisp::DownEffectTurn, -1, "効果 短縮！", BattleUnitEffect_ChangeTurn::DownTurnColor, "DownRing"},
          Case{eDisp::DownEffectTurn, 1, "", {}, "DownRing"}}) {
        SCOPED_TRACE(c.change);
        skill.m_ChangeTurn = c.change;
        BattleUnitEffects::Show(unit, {.skill = &skill, .kind = c.kind, .wait = 1}, false);
        Frames();
        ASSERT_TRUE(turn());
        const Ref<SceneObject> label = turn()->Object()->FindRecursive("Text0");
        EXPECT_EQ(label->IsActive() ? label->GetComponent<Label>()->Text() : "", c.said);
        if (!c.said.empty()) {
            // Its alpha is the fade's.
            const Color color = label->GetComponent<Label>()->GetColor();
            // The fade keeps changing the alpha, so it is replaced by 1 on the shown colour and
            // only red, green and blue are compared.
            EXPECT_EQ(Color(color.r, color.g, color.b, 1), c.color);
        }
        EXPECT_TRUE(turn()->Object()->FindRecursive(c.emitter)->IsActive());
        EXPECT_EQ(turn()->Object()->FindRecursive("UpStreaks")->IsActive(), c.kind == eDisp::UpEffectTurn);
        EXPECT_FALSE(Effects().Object()->GetComponentInChildren<BattleUnitEffect>()) << "no burst of its own";
        Frames(40);
        EXPECT_FALSE(turn());
    }
}

// A cancelled state uses the downward half of the ward, which is why its case expects DownRing and
// hides UpMotes. The ward stands in for the burst and does not join it.
TEST_F(BattleUnitShowTest, AChangedToleranceShowsItsOwnWardAndNoBurst) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {4, 4});
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    Frames();
    BattleSkillParam::Element skill;
    skill.m_Type = BattleSkillParam::eSkillType::PowerUp;
    const auto ward = [&] { return Effects().Object()->GetComponentInChildren<BattleUnitEffect_ChangeTolerance>(); };
    struct Case {
        eDisp kind;
        const char* shown;
        const char* hidden;
    };
    for (const Case& c :
         {Case{eDisp::UpTolerance, "UpWard", "DownShards"}, Case{eDisp::DownTolerance, "DownShards", "UpWard"},
          Case{eDisp::CancelState, "DownRing", "UpMotes"}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_FLOAT_EQ(BattleUnitEffects::Show(unit, {.skill = &skill, .kind = c.kind, .wait = 1}, false), 1);
        Frames();
        ASSERT_TRUE(ward());
        EXPECT_TRUE(ward()->Object()->FindRecursive(c.shown)->IsActive());
        EXPECT_FALSE(ward()->Object()->FindRecursive(c.hidden)->IsActive());
        EXPECT_FALSE(ward()->Object()->FindRecursive("Text0")->IsActive()) << "its words float from elsewhere";
        EXPECT_FALSE(Effects().Object()->GetComponentInChildren<BattleUnitEffect>()) << "no burst besides";
        EXPECT_EQ(figure->GetShow(), eShow::UnitEffect);
        Frames(40);
        EXPECT_FALSE(ward()) << "gone with the presentation";
    }
    // The short form of effects on others shows no ward, as it shows no burst.
    BattleUnitEffects::Show(unit, {.skill = &skill, .kind = eDisp::UpTolerance, .wait = 1}, true);
    Frames();
    EXPECT_FALSE(ward());
}

// One kind covers two events. When the user is the unit itself, the skill grants a ward, and its
// tint and words come from the skill. When an enemy uses the skill, the ward is already there, and
// its tint comes from the unit's status.
TEST_F(BattleUnitShowTest, AWardTakesTheTintOfWhatItSendsBackAndABouncedSkillFlashesItForItsWait) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {4, 4});
    BattleUnit& user = AddUnit(BattleUtil::eCorps::West, 2000, {4, 1});
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    BattleUnitObject::Create(layer, user);
    Frames();
    const auto ward = [&] { return Effects().Object()->GetComponentInChildren<BattleUnitEffect_Reflect>(); };
    const auto emitter = [&](const char* name) {
        return ward()->Object()->FindRecursive(name)->GetComponent<ParticleSystem>();
    };
    const auto said = [&](const char* name) {
        const Ref<SceneObject> label = ward()->Object()->FindRecursive(name);
        return label->IsActive() ? label->GetComponent<Label>()->Text() : std::string();
    };
    // Granted to itself: the ward in the tint of both, and both words in turn.
    BattleSkillParam::Element granting;
    granting.m_Type = BattleSkillParam::eSkillType::PowerUp;
    // Both kinds of reflection are granted at once, so neither single tint would be right, and the
    // ward needs its two text labels to name them one after the other.
    granting.m_ReflectSkill = granting.m_ReflectAttack = 1;
    BattleUnitEffects::Show(unit, {.skill = &granting, .user = &unit, .kind = eDisp::Reflect, .wait = 2}, false);
    Frames();
    ASSERT_TRUE(ward());
    EXPECT_EQ(emitter("Dome")->startColor(), BattleUnitEffect_Reflect::COLOR_REFLECT_BOTH);
    EXPECT_TRUE(emitter("Flash")->Object()->IsActive());
    EXPECT_EQ(said("Text0"), "スキル反射の構え！");
    EXPECT_EQ(said("Text1"), "攻撃反射の構え！");
    EXPECT_EQ(BattleUnitEffects::Skip(unit, true), -1) << "a ward's words are not read again";
    Frames(2);
    EXPECT_FALSE(ward());

    // A skill that bounces off: the dome in the skills' tint for four seconds, no words of its own, and the notice.
    RDHTypes::StatusChange reflecting;
    // The unit now sends back skills but not attacks, so the dome must take the skills' tint and
    // not the one for both.
    reflecting.reflect_skill = 1;
    unit.SetStatusChange(reflecting);
    BattleSkillParam::Element attack;
    attack.m_Type = BattleSkillParam::eSkillType::AreaAttack_Bow;
    BattleUnitEffects::Show(unit, {.skill = &attack, .user = &user, .kind = eDisp::Reflect, .wait = 5}, false);
    Frames();
    ASSERT_TRUE(ward());
    EXPECT_EQ(emitter("Dome")->startColor(), BattleUnitEffect_Reflect::COLOR_REFLECT_SKILL);
    // Both lifetimes stay below the wait of 5 seconds, with the heart going half a second before
    // the dome, so the flash is over before the presentation is.
    EXPECT_FLOAT_EQ(emitter("Dome")->startLifetime(), 4);
    EXPECT_FLOAT_EQ(emitter("Heart")->startLifetime(), 3.5f);
    EXPECT_FALSE(emitter("Flash")->Object()->IsActive());
    EXPECT_FALSE(emitter("Motes")->Object()->IsActive());
    EXPECT_EQ(said("Text0"), "");
    EXPECT_TRUE(Effects().Object()->GetComponentInChildren<BattleUnitMessage>()) << "it says the skill bounced";
    EXPECT_EQ(figure->GetShow(), eShow::UnitEffect);
}

// Uses skills from the game's own tables, to make sure that real data leads to the effects that
// the tests above reach with hand-made skills.
TEST_F(BattleUnitShowTest, TheContentsWardingSkillsReachTheirOwnEffects) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {4, 4});
    BattleUnit& enemy = AddUnit(BattleUtil::eCorps::West, 2000, {4, 1});
    BattleUnitObject::Create(layer, unit);
    BattleUnitObject::Create(layer, enemy);
    Frames();
    // The skill's queue holds the kind, and the unit shows it as the skill is granted.
    const auto grant = [&](int id, eDisp kind) {
        const BattleSkillParam::Ptr skill = BattleSkillParam::Get(id);
        // The assertion returns from this lambda only. A missing skill is reported, and the test
        // itself goes on behind the call.
        ASSERT_TRUE(skill) << id;
        UnitEffectQueue queue;
        float wait = 0;
        // Updating the queue turns the skill's fields into the kinds of effect it shows. The test
        // then looks for the expected kind before it plays it.
        queue.Update(*skill, {}, wait);
        EXPECT_TRUE(std::ranges::find(queue.kinds(), kind) != queue.kinds().end()) << id;
        BattleUnitEffects::Show(unit, {.skill = skill.get(), .user = &unit, .kind = kind, .wait = 1}, false);
        Frames();
    };
    // 心頭滅却 guards against a sealed skill: a raised tolerance, shown by its ward.
    grant(29001, eDisp::UpTolerance);
    EXPECT_TRUE(Effects().Object()->GetComponentInChildren<BattleUnitEffect_ChangeTolerance>());
    Frames(40);

    // 墨俣一夜 grants a ward against skills; being of no kind of its own it shows nothing as it is granted, but an
    // enemy's skill that bounces off the unit flashes the ward in the skills' tint.
    grant(11001, eDisp::Reflect);
    EXPECT_FALSE(Effects().Object()->GetComponentInChildren<BattleUnitEffect_Reflect>());
    // The wait was one second, so 40 frames end the first presentation, and what is found
    // afterwards comes from the enemy's skill alone.
    Frames(40);
    RDHTypes::StatusChange warded;
    warded.reflect_skill = 1;
    unit.SetStatusChange(warded);
    const BattleSkillParam::Ptr attack = BattleSkillParam::Get(1001);
    ASSERT_TRUE(attack);
    BattleUnitEffects::Show(unit, {.skill = attack.get(), .user = &enemy, .kind = eDisp::Reflect, .wait = 1}, false);
    Frames();
    const Ref<BattleUnitEffect_Reflect> flash = Effects().Object()->GetComponentInChildren<BattleUnitEffect_Reflect>();
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->Object()->FindRecursive("Dome")->GetComponent<ParticleSystem>()->startColor(),
              BattleUnitEffect_Reflect::COLOR_REFLECT_SKILL);
}

// DamageDueTimes works out when each hit of a target may land, in seconds from the start. For a
// multi-way shot the first entry of damageCnt sets the first blow, and the others follow at a
// fixed step; for other effects each entry is a share of the wait.
TEST(BattleUnitDamageTimesTest, AMultiWayShotsBlowsFollowItsFirstAndOtherEffectsTakeShares) {
    using E = BattleSkillParam::eAttackSkillEffectID;
    BattleSkillParam::Element multiWay, other;
    multiWay.m_EffectID = E::Area_MultiWay;
    other.m_EffectID = E::Area_Ricochet;
    // Lengths are compared first, because the loop indexes both lists. A small tolerance is
    // needed, as the times are sums of floats.
    const auto near = [](std::vector<float> got, std::vector<float> want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << i;
    };
    SkillStage::UnitEffectCall many{
        .skill = &multiWay, .effectWait = 0.5f, .attackNum = 12, .damageCnt = {0.4f, 0.4f, 0.4f}};
    // The first blow is due at 0.5 + 0.4 = 0.9, and with twelve shots the others follow 0.1 apart.
    // The repeated 0.4 entries therefore do not land together.
    near(BattleUnitEffects::DamageDueTimes(many, false), {0.9f, 1.0f, 1.1f});
    // The short form waits for nothing.
    near(BattleUnitEffects::DamageDueTimes(many, true), {0.4f, 0.45f, 0.5f});
    many.attackNum = 3;
    // Fewer shots are spread wider: with three of them the step grows to 0.2, giving 0.9, 1.1 and
    // 1.3.
    near(BattleUnitEffects::DamageDueTimes(many, false), {0.9f, 1.1f, 1.3f});
    // The delayed effect of a skill is the one that counts.
    SkillStage::UnitEffectCall delayed = many;
    // The copy keeps the timing fields of the first call but points to a skill whose main effect
    // is another one. The multi-way rule must still apply, because its delayed effect is the
    // multi-way shot.
    delayed.skill = &other;
    other.m_DelayEffectID = E::Area_MultiWay;
    delayed.effectNum = 2;
    near(BattleUnitEffects::DamageDueTimes(delayed, true), {0.4f, 0.5f, 0.6f});
    other.m_DelayEffectID = E::None;
    const SkillStage::UnitEffectCall shares{.skill = &other, .wait = 2, .effectWait = 0.3f, .damageCnt = {0.5f, 1.0f}};
    // Each hit waits for the effect and then for its share of the two seconds: 0.3 + 2 * 0.5 = 1.3
    // and 0.3 + 2 * 1.0 = 2.3.
    near(BattleUnitEffects::DamageDueTimes(shares, false), {1.3f, 2.3f});
    // No shares means no planned hits, and not one hit at time zero.
    EXPECT_TRUE(BattleUnitEffects::DamageDueTimes({.skill = &other, .wait = 2}, false).empty());
}

// The figure keeps the due times of its hits and a place in that list. IsNextDamageDue only asks
// about the current entry, and NextDamage moves on to the next, so a caller has to do both for
// each hit it applies.
TEST_F(BattleUnitShowTest, AnAttackAnimationTimesItsTargetsHitsAndAReflectionDropsThem) {
    const auto [unit, figure] = StandFigure();
    BattleUnit& user = AddUnit(BattleUtil::eCorps::West, 2000, {4, 1});
    BattleSkillParam::Element skill = SkillOf(BattleSkillParam::eSkillType::AreaAttack_Bow);
    skill.m_EffectID = BattleSkillParam::eAttackSkillEffectID::Area_MultiWay;
    EXPECT_FALSE(figure->IsNextDamageDue()) << "no times, nothing due";
    BattleUnitEffects::Show(
        unit,
        {.skill = &skill, .user = &user, .kind = eDisp::Attack, .wait = 1, .attackNum = 2, .damageCnt = {0.2f, 0.2f}},
        false, true);
    EXPECT_FALSE(figure->IsNextDamageDue());
    // Seven frames are about 0.23 seconds, past the first blow at 0.2. Three more make 0.33, past
    // the second at 0.3.
    Frames(7);
    ASSERT_TRUE(figure->IsNextDamageDue()) << "the first blow at 0.2 s";
    figure->NextDamage();
    EXPECT_FALSE(figure->IsNextDamageDue()) << "the second at 0.3 s";
    Frames(3);
    ASSERT_TRUE(figure->IsNextDamageDue());
    figure->NextDamage();
    EXPECT_FALSE(figure->IsNextDamageDue()) << "past the last, nothing more";

    // A share of 0 makes this hit due at once. It would therefore be due at the end of the test if
    // the reflection did not drop it, so the last check cannot pass just by being early.
    BattleUnitEffects::Show(unit, {.skill = &skill, .user = &user, .kind = eDisp::Attack, .wait = 1, .damageCnt = {0}},
                            false, true);
    RDHTypes::StatusChange reflecting;
    reflecting.reflect_skill = 1;
    unit.SetStatusChange(reflecting);
    BattleUnitEffects::Show(unit, {.skill = &skill, .user = &user, .kind = eDisp::Reflect, .wait = 1}, false);
    Frames(2);
    EXPECT_FALSE(figure->IsNextDamageDue()) << "a unit that sends the skill back takes none of its hits";
}

// The number comes from the effect before the rules add the soldiers. The figure has to remember
// the announced amount and take it off the gain it sees later, or the same 120 would float twice.
TEST_F(BattleUnitShowTest, ARecoveryFloatsItsNumberOnceAndTheSoldiersThatComeShowNoSecond) {
    const auto [unit, figure] = StandFigure(BattleUtil::eCorps::East, 300);
    const BattleSkillParam::Element heal = SkillOf(BattleSkillParam::eSkillType::Recovery);
    BattleUnitEffects::Show(unit, {.skill = &heal, .damage = 120, .kind = eDisp::Recovery, .wait = 4}, false);
    const Ref<BattleUnitEffect> effect = BattleUnitEffects::Current(unit);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->RecoveryPending());
    // Labels are picked by the object's name, since the figure may carry other labels that are not
    // floating numbers.
    const auto numbers = [&] {
        std::vector<std::string> shown;
        for (const Ref<Label>& label : figure->Object()->GetComponentsInChildren<Label>()) {
            if (label->Object()->Name() == "Number") shown.push_back(label->Text());
        }
        return shown;
    };
    // At thirty frames a second, 2.5 seconds are 75 frames. 70 frames are just before that and 78
    // just after.
    Frames(70);
    EXPECT_TRUE(numbers().empty()) << "not before 2.5 s";
    Frames(8);
    EXPECT_FALSE(effect->RecoveryPending());
    EXPECT_EQ(numbers(), std::vector<std::string>{"120"});
    EXPECT_EQ(effect->Skip(), -1);
    // 300 + 120 = 420 is exactly what was announced, so nothing new shows. The further rise to 450
    // is 30 beyond it and gets a number of its own.
    unit.HP = 420;
    Frames(2);
    EXPECT_EQ(numbers(), std::vector<std::string>{"120"}) << "the soldiers that came were announced already";
    unit.HP = 450;
    Frames(2);
    EXPECT_EQ(numbers().size(), 2u) << "what comes beyond it shows";
}

TEST_F(BattleUnitShowTest, TheRecoveryNumberFollowsItsSetUp) {
    BattleUnit& unit = StandFigure().unit;
    // Makes an effect, lets the given function set it up and reports whether a number is waiting.
    // The effect is deactivated at once, so the four set-ups do not influence each other.
    const auto pending = [&](auto setUp) {
        int id = 0;
        const Ref<BattleUnitEffect> effect = BattleUnitEffect::Make(BattleUnitEffect::eLook::Healing, id);
        setUp(*effect);
        const bool waiting = effect->RecoveryPending();
        Effects().Deactivate(id);
        return waiting;
    };
    // A healing of nothing shows no number; a recovery over time shows even 0, but not -1.
    EXPECT_FALSE(pending([&](BattleUnitEffect& e) { e.SetParam({}, 1, nullptr, eDisp::Recovery, 0, &unit, 0); }));
    EXPECT_TRUE(pending([&](BattleUnitEffect& e) { e.SetParam({}, 1, nullptr, eDisp::Recovery, 5, &unit, 0); }));
    EXPECT_TRUE(pending([&](BattleUnitEffect& e) { e.SetParam({}, 1, &unit, 0); }));
    EXPECT_FALSE(pending([&](BattleUnitEffect& e) { e.SetParam({}, 1, &unit, -1); }));
    // A skip shows a pending number at once, and only once.
    int id = 0;
    const Ref<BattleUnitEffect> effect = BattleUnitEffect::Make(BattleUnitEffect::eLook::Healing, id);
    effect->SetParam({}, 1, &unit, 30);
    effect->Skip();
    EXPECT_FALSE(effect->RecoveryPending());
    // Ninety frames are long enough for the number shown at the skip to disappear, so a label
    // found now would be a second one.
    Frames(90);
    int thirties = 0;
    // Each comparison adds 1 when the label reads 30 and 0 when it does not.
    for (const Ref<Label>& label : layer->GetComponentsInChildren<Label>()) thirties += label->Text() == "30";
    EXPECT_EQ(thirties, 0) << "shown at the skip, and gone by now; never a second time";
}

// The words depend on the status before and after the skill. From 0 to -1, or from 1 to -1, the
// unit ends up narrowed and that is said. From 1 to 0 it only loses its widening, which gets the
// words for an offset.
TEST(BattleUnitEffectTextsTest, ANarrowingSaysSoUnlessItOnlyCancelsAWidening) {
    BattleSkillParam::Element range;
    range.m_ChangeSRange = -1;
    BattleSkillParam::Element area;
    area.m_ChangeSArea = -1;
    RDHTypes::StatusChange plain, widened, cancelled, narrowed;
    widened.skill_range = widened.skill_area = 1;
    narrowed.skill_range = narrowed.skill_area = -1;
    using Text = BattleUnitEffect::Text;
    using Texts = std::vector<Text>;
    EXPECT_EQ(BattleUnitEffect::ShrinkTexts(eDisp::SkillRangeDown, range, plain, narrowed),
              (Texts{{"スキル射程縮小！", eTextType::Down}}));
    EXPECT_EQ(BattleUnitEffect::ShrinkTexts(eDisp::SkillRangeDown, range, widened, cancelled),
              (Texts{{"スキル射程拡大 相殺！", eTextType::OffSetting}}));
    EXPECT_EQ(BattleUnitEffect::ShrinkTexts(eDisp::SkillAreaDown, area, widened, narrowed),
              (Texts{{"スキル範囲縮小！", eTextType::Down}}));
    EXPECT_EQ(BattleUnitEffect::ShrinkTexts(eDisp::SkillAreaDown, area, widened, cancelled),
              (Texts{{"スキル範囲拡大 相殺！", eTextType::OffSetting}}));
    // The kind asks about the range, but the skill changes the area, so the skill's own field
    // decides and the list stays empty.
    EXPECT_TRUE(BattleUnitEffect::ShrinkTexts(eDisp::SkillRangeDown, area, plain, narrowed).empty())
        << "a skill that narrows no range says nothing of one";
    EXPECT_EQ(BattleUnitEffect::ColorOf(eTextType::Down), (Color{0, 0.75f, 1, 1}));
}

TEST_F(BattleUnitShowTest, AHitJoltsTheUnitADodgeTakesItAsideAndBothComeBack) {
    const auto [unit, figure] = StandFigure(BattleUtil::eCorps::West);
    const Vector3 home = figure->Object()->LocalPosition();
    unit.tolerance = 1;
    // The soldiers are taken before ShowLoss is called, which is the order the show expects: it
    // presents a loss that has already happened.
    unit.HP -= 50;
    BattleAttackShow::ShowLoss(nullptr, unit, 50);
    Frames(3);
    EXPECT_EQ(figure->Object()->LocalPosition(), home) << "the jolt waits for the blow";
    bool moved = false;
    // The jolt passes to and fro, and on a single frame the figure could be back at its place.
    // Looking at six frames in a row avoids depending on one of them.
    for (int i = 0; i < 6; ++i) {
        Frames();
        moved |= figure->Object()->LocalPosition() != home;
    }
    EXPECT_TRUE(moved);
    Frames(10);
    EXPECT_EQ(figure->Object()->LocalPosition(), home);

    figure->PlayAvoidAction();
    Frames(8);
    // Only the distance is checked, 48 times the chips' scale, and not the side the unit steps to.
    EXPECT_NEAR(std::abs(figure->Object()->LocalPosition().x - home.x), 48 * BattleMapChipManager::chipScale(), 0.01f);
    Frames(30);
    EXPECT_EQ(figure->Object()->LocalPosition(), home) << "back by itself";
    // A second dodge is broken off after four frames, before it could come back by itself, so the
    // return must be the work of ResetRootPosition.
    figure->PlayAvoidAction();
    Frames(4);
    figure->ResetRootPosition();
    Frames();
    EXPECT_EQ(figure->Object()->LocalPosition(), home);

    // A deadly blow shows its name, not the number.
    BattleAttackShow::ShowLoss(nullptr, unit, 80, {.deadlyBlow = true});
    const auto floating = Floating();
    ASSERT_FALSE(floating.empty());
    // The floating object is the same type as a number. A value of -1 marks that it carries a text
    // and no amount.
    EXPECT_EQ(floating.back()->Value(), -1);
}

// Hiding fades the body to an alpha of 0 within 8 frames and also makes the figure count as not
// drawn. Poison changes the colour and not the alpha, and switching it off must bring plain white
// back.
TEST_F(BattleUnitShowTest, AHiddenUserFadesOutAndBackAndPoisonBlinksItInItsColour) {
    const auto [unit, figure] = StandFigure();
    Frames(19);
    figure->SetUserHidden(true);
    Frames(8);
    EXPECT_EQ(Body(*figure)->GetColor().a, 0);
    EXPECT_FALSE(figure->IsDrawn());
    figure->SetUserHidden(false);
    Frames(8);
    EXPECT_EQ(Body(*figure)->GetColor().a, 1);
    figure->SetPoisonBlink(true);
    Frames();
    EXPECT_EQ(Body(*figure)->GetColor(), (Color{1, 0, 1, 1}));
    figure->SetPoisonBlink(false);
    Frames();
    EXPECT_EQ(Body(*figure)->GetColor(), Color::White());
}

TEST_F(BattleUnitShowTest, AFallenUnitShrinksIntoItsSmokeAndARevivedOneStandsFullSize) {
    const auto [unit, figure] = StandFigure();
    BattleUnitObject::Die(unit);
    // Six frames catch the fall half way: smaller than full size but still above a quarter. Red
    // has begun to sink while blue stays at 1, which gives the bluish tone.
    Frames(6);
    const float scale = figure->Object()->LocalScale().x;
    EXPECT_LT(scale, 1);
    EXPECT_GT(scale, 0.25f);
    EXPECT_LT(Body(*figure)->GetColor().r, 1) << "pales into blue";
    EXPECT_EQ(Body(*figure)->GetColor().b, 1);
    Frames(20);
    EXPECT_EQ(figure->GetUnitDisp(), BattleUnitObject::eUnitDisp::UnDisp);
    // The shrunken scale has to be reset, or the unit would come back as small as it vanished.
    BattleUnitObject::Revive(unit, {5, 5}, 100, true);
    Frames(2);
    EXPECT_EQ(figure->Object()->LocalScale().x, 1);
}

// The result is the time the message takes, with 0 for a message that was not shown. Only with
// changeState does the figure enter the message state, so a plain notice leaves other
// presentations alone.
TEST_F(BattleUnitShowTest, AMessageOverAUnitHoldsItOnlyWhenAskedAndAFallenUnitSaysNothing) {
    const auto [unit, figure] = StandFigure();
    EXPECT_GT(BattleUnitObject::UnitMessage(unit, {.text = "ミス！"}), 0);
    EXPECT_EQ(figure->GetShow(), eShow::None);
    EXPECT_GT(BattleUnitObject::UnitMessage(unit, {.text = "回復無効！", .changeState = true}), 0);
    EXPECT_EQ(figure->GetShow(), eShow::Message);
    // 80 frames are about 2.7 seconds and 92 about 3.1, which puts the end of the state between
    // the two checks.
    Frames(80);
    EXPECT_EQ(figure->GetShow(), eShow::Message);
    Frames(12);
    EXPECT_EQ(figure->GetShow(), eShow::None) << "three seconds";
    // The figure is merely switched off here and the unit keeps its soldiers; an inactive figure
    // is enough to refuse the message.
    figure->Object()->SetActive(false);
    EXPECT_EQ(BattleUnitObject::UnitMessage(unit, {.text = "ミス！"}), 0);
}

TEST_F(BattleUnitShowTest, InASiegeOfTwoSidesAUnitShowsItsWorthAndItsFallSendsItToTheFellersSide) {
    using BattleUtil::eCorps;
    // The points are shown only under certain battle settings. The regulation is reached through a
    // pointer, so the value is put back by hand at the end of the test.
    battle.settings.regulation->rb_id = 7;
    BattleUnit& lord = AddUnit(eCorps::East, 2000, {3, 4});
    BattleUnit& guard = AddUnit(eCorps::Enemy, 2000, {4, 4});
    guard.fiercePoint = 100;
    BattleUnitObject::Create(layer, lord);
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, guard);
    Frames();
    const Ref<BattleFierceBadge> badge = figure->Object()->GetComponentInChildren<BattleFierceBadge>();
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->IsShown());
    EXPECT_EQ(badge->Points()->Text(), "100");
    guard.fiercePoint = 130;
    Frames();
    EXPECT_EQ(badge->Points()->Text(), "130") << "it follows the points that the steps give";
    // The badge is hidden during the walk and must return when the walk is skipped, not just when
    // it ends by itself.
    figure->BeginMoving({{4, 4}, {4, 6}});
    guard.SetGridPos({4, 6});
    Frames();
    EXPECT_FALSE(badge->IsShown()) << "not while it walks";
    figure->SkipMoving();
    Frames();
    EXPECT_TRUE(badge->IsShown());

    // Who may take the points: a player's side that is not the fallen unit's own.
    struct Case {
        eCorps fallen, assailant;
        bool earned;
    };
    // The first two pairs are felled by the player side East and earn points. The third has Enemy
    // as the assailant, which takes none, and the fourth a unit of the same side, which would
    // otherwise earn by felling its own.
    for (const Case c : {Case{eCorps::Enemy, eCorps::East, true}, Case{eCorps::West, eCorps::East, true},
                         Case{eCorps::East, eCorps::Enemy, false}, Case{eCorps::East, eCorps::East, false}}) {
        BattleUnit& a = AddUnit(c.assailant, 2000, {0, 0});
        BattleUnit& f = AddUnit(c.fallen, 2000, {1, 0});
        EXPECT_EQ(BattleFiercePoints::Earned(battle, f, &a), c.earned);
    }
    EXPECT_FALSE(BattleFiercePoints::Earned(battle, guard, nullptr)) << "a fall without a feller";

    // The unit must have fallen before the rise is started. The rise first waits until the fall
    // has been shown and then sends the points off to the side of the one who felled it, here
    // East.
    BattleUnitObject::Die(guard);
    const Ref<BattleFierceRise> rise = BattleFierceRise::Start(guard, &lord);
    ASSERT_TRUE(rise);
    EXPECT_EQ(rise->Corps(), eCorps::East);
    Frames();
    EXPECT_FALSE(badge->IsShown()) << "a fallen unit's badge goes";
    EXPECT_EQ(rise->GetState(), BattleFierceRise::eState::WaitFall) << "the points wait for the fall";
    Frames(30);
    EXPECT_EQ(rise->GetState(), BattleFierceRise::eState::Rising);
    const auto texts = Effects().Object()->GetComponentsInChildren<BattleUnitMessage>();
    // The label is tested before its text is read, because a message need not have one. The text
    // is the guard's last value, 130, and not the 100 it began with.
    EXPECT_TRUE(std::ranges::any_of(
        texts, [](const Ref<BattleUnitMessage>& text) { return text->label() && text->label()->Text() == "+130"; }));
    Frames(40);
    EXPECT_FALSE(rise) << "done a second after the points leave";

    // The setting is changed while the badges exist, so the next frame has to hide them. The lord
    // is checked to be alive, which leaves the united front as the reason for its hidden badge.
    battle.settings.isUnitedFront = true;
    EXPECT_FALSE(BattleFiercePoints::Counted(battle)) << "a united front counts none";
    Frames();
    EXPECT_FALSE(lord.isDead());
    EXPECT_FALSE(BattleUnitObject::Of(lord)->Object()->GetComponentInChildren<BattleFierceBadge>()->IsShown());
    battle.settings.regulation->rb_id = 0;
}

/// A watchtower of the content's own row, whose attack plays the archer's animation.
class BattleCompoundAnimTest : public BattleUnitShowTest {
protected:
    // The effects setting lives in a single manager shared with other tests, and one test here
    // turns it off, so it is put back to 1. The base class's destructor deletes the units' figures
    // after this.
    ~BattleCompoundAnimTest() override {
        BattleBuildingUnitObject::DeleteAll();
        SystemDataManager::Instance().battleSkillEffect = 1;
    }
    // Builds the tower from row 2 of the building table and places it on the cell. Ownership moves
    // into the battle's list, and the returned reference stays usable as long as that list keeps
    // the unit.
    BattleUnit& AddTower(GridCell cell) {
        auto unit = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::West, eUnitType::Yagura,
                                                 cpu_building_unit::Get(2));
        unit->userID = kPlayer + 150;
        unit->SetGridPos(cell);
        unit->HPinAI = unit->HP;
        return battle.units.Add(std::move(unit));
    }
    // Counts the arrows in flight. References that have already turned empty are not counted.
    int Shots() const {
        int shots = 0;
        for (const Ref<BattleShot>& shot : layer->GetComponentsInChildren<BattleShot>()) shots += shot ? 1 : 0;
        return shots;
    }
};

TEST_F(BattleCompoundAnimTest, AFallenBuildingLeavesTheRuinOfItsKindAndOneFallenAlreadyStandsAsItsRuin) {
    // The ruin is the upper chip of the building's cell.
    const auto ruin = [](const BattleUnit& building) {
        const GridCell cell = building.GetGridPos();
        const auto* upper =
            BattleMapChipManager::Instance->GetAdditionalChip(static_cast<int>(cell.x), static_cast<int>(cell.y));
        const Ref<SceneObject> picture = upper && upper->obj ? upper->obj->Find("Picture") : Ref<SceneObject>{};
        return picture ? picture->GetComponent<Sprite>() : Ref<Sprite>{};
    };
    // A watchtower brought back with no soldiers, as a resumed raid brings it, does not fall again.
    BattleUnit& fallen = AddTower({2, 2});
    // The soldiers are taken away before the building's object is created, so it starts in the
    // dead state with its ruin in place and has no fall to play. IsFallShown is true at once, and
    // a step waiting for the fall does not stall.
    fallen.HP = 0;
    const Ref<BattleBuildingUnitObject> gone = BattleBuildingUnitObject::Create(layer, fallen);
    EXPECT_EQ(gone->GetState(), BattleBuildingUnitObject::eState::Dead);
    ASSERT_TRUE(ruin(fallen));
    EXPECT_EQ(ruin(fallen)->SpriteName(), "eBuilding_00000_001");
    EXPECT_FLOAT_EQ(ruin(fallen)->Object()->Parent()->LocalScale().x, 0.2f);
    EXPECT_TRUE(BattleBuildingUnitObject::IsFallShown(fallen));

    // One that falls now crumbles, fades and then leaves its ruin.
    BattleUnit& standing = AddTower({5, 2});
    const Ref<BattleBuildingUnitObject> falls = BattleBuildingUnitObject::Create(layer, standing);
    standing.HP = 0;
    // One frame starts the fall. The ruin must not appear yet, because the crumbling building
    // still stands on the same cell.
    Frames();
    EXPECT_NE(falls->GetState(), BattleBuildingUnitObject::eState::Dead);
    EXPECT_FALSE(ruin(standing));
    Frames(90);
    EXPECT_EQ(falls->GetState(), BattleBuildingUnitObject::eState::Dead);
    ASSERT_TRUE(ruin(standing));
    // Raised again, it stands where its ruin lay.
    standing.HP = 100;
    standing.died = false;
    // The ruin is part of the map and not of the building, so the building has to remove it when
    // it stands again.
    Frames();
    EXPECT_FALSE(ruin(standing));

    // Each kind its own ruin: a gate by the way it lies, none for a camp, a tower or a storehouse.
    using T = eUnitType;
    // A gate has two ruins, chosen by its size: {1, 2} takes 002 and {2, 1} takes 003. The types
    // below have none and give a null pointer, so a caller must test the result before it uses it
    // as a name.
    EXPECT_STREQ(BattleObjectBuilder::RuinSpriteName(T::Gate, {1, 2}), "eBuilding_00000_002");
    EXPECT_STREQ(BattleObjectBuilder::RuinSpriteName(T::Gate, {2, 1}), "eBuilding_00000_003");
    EXPECT_STREQ(BattleObjectBuilder::RuinSpriteName(T::Turrent, {1, 1}), "eBuilding_00000_001");
    EXPECT_STREQ(BattleObjectBuilder::RuinSpriteName(T::Tenshu, {2, 2}), "eBuilding_00000_001");
    for (const T type : {T::Headquarters, T::Tower, T::FoodStorehouse})
        EXPECT_EQ(BattleObjectBuilder::RuinSpriteName(type, {1, 1}), nullptr);
}

// Two clocks run side by side: Update moves the attack's logic by a thirtieth of a second, and a
// frame moves the pictures by the same time. The animation's steps release the arrows, and the
// hits are applied only after the arrows arrive.
TEST_F(BattleCompoundAnimTest, TheArcherComesUpLoosesAsHisStepComesAndTheHitsWaitForTheArrows) {
    BattleUnit& tower = AddTower({2, 2});
    BattleUnit& first = AddUnit(BattleUtil::eCorps::East, 2000, {2, 5}, 500);
    BattleUnit& second = AddUnit(BattleUtil::eCorps::East, 2000, {3, 5}, 500);
    const Ref<BattleBuildingUnitObject> building = BattleBuildingUnitObject::Create(layer, tower);
    BattleUnitObject::Create(layer, first);
    BattleUnitObject::Create(layer, second);
    Frames();
    SystemDataManager::Instance().battleSkillEffect = 1;
    ASSERT_EQ(BattleBuildingUnitObject::AttackAnimID(tower, 0), 1);
    // The empty entry among the targets must be passed over, which is why three entries give two
    // arrows. The damage is looked up by each unit's id and not by its position in the list.
    BattleAttackShow shown(tower, {&first, nullptr, &second}, {2, 5},
                           {{first.uniqueID, {60}}, {second.uniqueID, {70}}});
    ASSERT_TRUE(building->IsCompoundAnimRunning());
    ASSERT_EQ(building->CompoundAnimSprites().size(), 2u);
    const Ref<Sprite> archer = building->CompoundAnimSprites().front();
    EXPECT_EQ(archer->SpriteName(), "BattleBuildingAnim_archer_00");
    EXPECT_TRUE(archer->Object()->IsActive());
    // Updates the attack first and then the frame, for the given number of times, so that both
    // clocks stay together.
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            shown.Update(1.f / 30);
            Frames();
        }
    };
    // After 8 steps no arrow has left; by step 11 both have. The hits are checked at both moments,
    // so a loss tied to the release and not to the arrival would be noticed.
    step(8);
    EXPECT_EQ(Shots(), 0) << "the first step only shows the archer";
    EXPECT_EQ(first.HP, 500);
    step(3);
    EXPECT_EQ(Shots(), 2) << "one arrow to each target as the archer looses";
    EXPECT_EQ(first.HP, 500) << "the hits wait for the arrows";
    step(14);
    EXPECT_EQ(archer->SpriteName(), "BattleBuildingAnim_archer_01");
    // Runs until Update reports the end, with a limit so that an attack that never ends fails the
    // checks instead of hanging. The losses are then 500 - 60 = 440 and 500 - 70 = 430.
    int frames = 0;
    while (!shown.Update(1.f / 30) && frames < 120) Frames(), ++frames;
    EXPECT_EQ(first.HP, 440);
    EXPECT_EQ(second.HP, 430);
    EXPECT_FALSE(building->IsCompoundAnimRunning()) << "the attack ends with its animation";
    EXPECT_FALSE(archer->Object()->IsActive());
    // The end of the attack only hides the sprites. Clearing removes their objects, which takes a
    // frame.
    building->ClearCompoundAnimSprite();
    Frames();
    EXPECT_TRUE(building->CompoundAnimSprites().empty());
    EXPECT_FALSE(building->Object()->Find("Anim_0"));

    // With the battle's effects off no animation plays and the hits land at once.
    SystemDataManager::Instance().battleSkillEffect = -1;
    BattleAttackShow off(tower, {&first}, {2, 5}, {{first.uniqueID, {40}}});
    EXPECT_FALSE(building->IsCompoundAnimRunning());
    // The first Update both applies the damage and reports the end, so 440 - 40 = 400 holds
    // without a single frame in between.
    EXPECT_TRUE(off.Update(1.f / 30));
    EXPECT_EQ(first.HP, 400);
}

TEST_F(BattleCompoundAnimTest, AnIdWithoutStepsShowsNothingAndAWornBuildingPlaysTheAnimationOfItsLowerStage) {
    BattleUnit& tower = AddTower({2, 2});
    BattleUnit& target = AddUnit(BattleUtil::eCorps::East, 2000, {2, 5}, 500);
    const Ref<BattleBuildingUnitObject> building = BattleBuildingUnitObject::Create(layer, tower);
    BattleUnitObject::Create(layer, target);
    Frames();
    // An id of 0 and an id without steps are both refused, and the result tells the caller that no
    // animation will release the hits.
    EXPECT_FALSE(building->StartCompoundAnim(0));
    EXPECT_FALSE(building->StartCompoundAnim(999)) << "an id without steps shows nothing";
    EXPECT_TRUE(building->StartCompoundAnim(1));
    EXPECT_TRUE(building->TakeFiredSlots().empty()) << "its first step shows and never shoots";
    building->ClearCompoundAnimSprite();

    // The row is copied because Get hands out the table's own row, which other tests read too. The
    // tower then shares this copy, so later changes to its ids are seen without assigning it
    // again.
    auto row = std::make_shared<CpuBuildingRow>(*cpu_building_unit::Get(2));
    row->m_AnimID[0] = 40;
    tower.BuildingElem = row;
    // The second argument is the building's stage and is subtracted from the id: 40 - 2 = 38. With
    // an id of 2 the result would be 0, which means no animation, and an id of 0 stays 0.
    EXPECT_EQ(BattleBuildingUnitObject::AttackAnimID(tower, 2), 38);
    row->m_AnimID[0] = 2;
    EXPECT_EQ(BattleBuildingUnitObject::AttackAnimID(tower, 2), 0) << "no stage below the first";
    row->m_AnimID[0] = 0;
    EXPECT_EQ(BattleBuildingUnitObject::AttackAnimID(tower, 0), 0);
    // For a Tenshu the kind of its skill chooses another entry of the same list, here entry 9 for
    // the meteor, while entry 0 is still set to 0.
    row->m_AnimID[9] = 77;
    tower.UnitType = eUnitType::Tenshu;
    EXPECT_EQ(BattleBuildingUnitObject::AttackAnimID(tower, 0, cpu_building_unit::eTenshuSkillEffectType::Meteor), 77);
    // The type and the table's own row are given back, so the tower is an ordinary watchtower
    // again when the fixture is taken down.
    tower.UnitType = eUnitType::Yagura;
    tower.BuildingElem = cpu_building_unit::Get(2);
}

/// Each burst draws over its unit and leaves nothing once deactivated. With TW_SHOT_FOLDER set, the pictures are kept
/// there to be looked at.
TEST(BattleUnitEffectDrawTest, EachBurstDrawsAndLeavesNothingBehind) {
    // This test does not use the board's fixture, so it opens the window, sets the size, loads the
    // data and builds a small scene itself.
    Window::OpenOffscreen();
    Screen::SetSize(480, 320);
    LoadMasterData();
    Scenes::LoadText("Battle", R"(
        <Camera name="High" layers="17" depth="4" script="UICamera"/>
        <UIRoot name="Battle" layer="17">
          <Object name="AnimEffects" script="BattleAnimEffectManager"/>
        </UIRoot>)");
    Time::SetScale(1);
    for (int i = 0; i < 2; ++i) World::Step();
    // The picture without a burst is the reference for the comparisons below. It has to be taken
    // at the same screen size and after the scene has come up, because pixels are compared by
    // index.
    const Image empty = Graphics::Capture();
    BattleAnimEffectManager& effects = *BattleAnimEffectManager::Instance();
    using eLook = BattleUnitEffect::eLook;
    for (const auto& [look, name] : {std::pair{eLook::PowerUp, "PowerUp"}, std::pair{eLook::PowerDown, "PowerDown"},
                                     std::pair{eLook::Healing, "Healing"}}) {
        int id = 0;
        const Ref<BattleUnitEffect> effect = BattleUnitEffect::Make(look, id);
        ASSERT_TRUE(effect) << name;
        effect->SetParam({0, 0, 0}, 1, nullptr, eDisp::PowerUp, 0, nullptr, 0);
        // Twelve steps, 0.4 seconds at thirty a second, let the particles spread before the
        // picture is taken.
        for (int i = 0; i < 12; ++i) World::Step();
        const Image shot = Graphics::Capture();
        int lit = 0;
        for (size_t i = 0; i < shot.pixels.size(); ++i) {
            const Pixel a = shot.pixels[i], b = empty.pixels[i];
            // The differences of the three colour channels are added, and a pixel counts as lit
            // when the sum is above 48. Small variations between two captures stay below that, and
            // at least 201 lit pixels are needed.
            lit += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 48;
        }
        EXPECT_GT(lit, 200) << name;
        if (const char* folder = std::getenv("TW_SHOT_FOLDER"))
            std::ofstream(fmt::format("{}/BattleUnitEffect-{}.png", folder, name), std::ios::binary) << shot.ToPng();
        effects.Deactivate(id);
        // Deactivating takes effect over the following steps. Each burst must be gone before the
        // next one is made, or its pixels would count for the next picture too.
        for (int i = 0; i < 3; ++i) World::Step();
        EXPECT_FALSE(effects.GetAnimEffect(id)) << name;
        EXPECT_TRUE(effects.Object()->GetComponentsInChildren<BattleUnitEffect>().empty()) << name;
    }
    // The world and the screen's size are global, so both are set back for the tests that run
    // after this one.
    World::Clear();
    Screen::SetSize(1136, 640);
}

}  // namespace
}  // namespace tw
