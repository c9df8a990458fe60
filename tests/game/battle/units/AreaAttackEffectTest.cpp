/*
 * Checks what the area attacks show on the board: which emitters play, whether the stroke appears,
 * and which colours and sizes the skill gives them. The fixture loads a scene with the effect
 * manager; a test then describes a skill, activates the effect, and waits in Started for the
 * component behind the returned id. Emitters are told apart only by their index in the effect's
 * tree, so reordering them in a template changes what these tests look at.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/particles/ParticleSystem.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/units/BattleUnitEffect.h"
#include "game/battle/view/BoardFixture.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using E = BattleSkillParam::eAttackSkillEffectID;
using eSkillType = BattleSkillParam::eSkillType;
using eColor = BattleSkillParam::eEffectColor;

/// The battle's effect manager with the three area attacks in their slots.
class AreaAttackEffectTest : public BoardFixture {
protected:
    AreaAttackEffectTest() {
        Scenes::LoadText("Effects", R"(
            <UIRoot name="Battle" layer="17">
              <Object name="AnimEffects" script="BattleAnimEffectManager"
                      battleSkillAttackEffectTemplate="BattleSkillAreaRush, BattleSkillAreaArrow, BattleSkillAreaGun"/>
            </UIRoot>)");
        // Lets the loaded object start before a test calls Effects(), which needs the manager's
        // instance to exist.
        Frames(2);
    }

    static BattleAnimEffectManager& Effects() { return *BattleAnimEffectManager::Instance(); }
    // Range 3 and area 1 are a baseline for a blow at a distance; tests overwrite the single
    // fields they are about.
    static BattleSkillParam::Element Skill(eSkillType type, E effect, eColor color = eColor::None) {
        BattleSkillParam::Element skill;
        skill.m_Type = type;
        skill.m_EffectID = effect;
        skill.m_EffectColor = color;
        skill.m_AttackNum = 1;
        skill.m_SkillRange = 3;
        skill.m_AreaID = 1;
        return skill;
    }
    /// The effect that the factory made, once it has started.
    Ref<BattleUnitEffect> Started(int id) {
        // An effect is looked at only after a frame has passed, since its emitters are set up when
        // it starts. An id without an effect gives an empty Ref.
        Frames();
        const Ref<AnimEffectBase> effect = Effects().GetAnimEffect(id);
        return effect ? effect->Object()->GetComponent<BattleUnitEffect>() : Ref<BattleUnitEffect>{};
    }
    // Inactive emitters are included so that an index means the same emitter whichever of them a
    // skill has switched off.
    static std::vector<Ref<ParticleSystem>> Emitters(const BattleUnitEffect& effect) {
        return effect.Object()->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
    }
    // Both conditions matter: an emitter may be switched off through a parent while its own state
    // still says that it plays.
    static bool Plays(const BattleUnitEffect& effect, int i) {
        const Ref<ParticleSystem> emitter = Emitters(effect)[static_cast<size_t>(i)];
        return emitter->Object()->IsActiveInTree() && emitter->IsPlaying();
    }
    // An effect without a "Sprites" object counts as showing no stroke.
    static bool StrokeShown(const BattleUnitEffect& effect) {
        const Ref<SceneObject> sprites = effect.Object()->Find("Sprites");
        return sprites && sprites->IsActiveInTree();
    }
};

// Emitter 0 is the flood and emitter 2 the flames or the blow's sparks; exactly one of the two is
// expected to play for fire and for water.
TEST_F(AreaAttackEffectTest, ACloseBlowBurnsFloodsOrStrikesByItsSkill) {
    const std::vector<BattleUnit*> none;
    // 火計: the flames burn with no stroke of steel and no water.
    BattleSkillParam::Element fire = Skill(eSkillType::AreaAttack_CloseRange, E::Area_Burn);
    fire.m_Name = "火計";
    const Ref<BattleUnitEffect> burn =
        Started(Effects().ActivateAreaRushAttackEffect({}, 1, fire, nullptr, {4, 4}, none, 1));
    ASSERT_TRUE(burn);
    EXPECT_TRUE(Plays(*burn, 2)) << "the flames";
    EXPECT_FALSE(Plays(*burn, 0)) << "no flood";
    EXPECT_FALSE(StrokeShown(*burn));

    // A blow at range strikes with its stroke; one at the user's own feet, not across the army, has none.
    BattleSkillParam::Element blow = Skill(eSkillType::AreaAttack_CloseRange, E::Area_Fall, eColor::Blue);
    const Ref<BattleUnitEffect> struck =
        Started(Effects().ActivateAreaRushAttackEffect({}, 1, blow, nullptr, {4, 4}, none, 1));
    EXPECT_TRUE(StrokeShown(*struck));
    EXPECT_TRUE(Plays(*struck, 2));
    // The stroke depends on range and area together. Range 0 with area 1 hides it; the next step
    // keeps range 0 and sets the area to SkillAllRange_All, which brings it back.
    blow.m_SkillRange = 0;
    EXPECT_FALSE(StrokeShown(*Started(Effects().ActivateAreaRushAttackEffect({}, 1, blow, nullptr, {4, 4}, none, 1))));
    blow.m_AreaID = BattleSkillParam::SkillAllRange_All;
    EXPECT_TRUE(StrokeShown(*Started(Effects().ActivateAreaRushAttackEffect({}, 1, blow, nullptr, {4, 4}, none, 1))));

    // 水攻め floods the cells instead.
    BattleSkillParam::Element water = Skill(eSkillType::AreaAttack_CloseRange, E::Area_Fall);
    // The type and effect id are the same as the blow's above; what sets this skill apart is its
    // name and its lack of a colour.
    water.m_Name = "水攻め";
    const Ref<BattleUnitEffect> flood =
        Started(Effects().ActivateAreaRushAttackEffect({}, 1, water, nullptr, {4, 4}, none, 1));
    EXPECT_TRUE(Plays(*flood, 0));
    EXPECT_FALSE(Plays(*flood, 2));

    // Sparks of a coloured blow take its colour as they fly.
    Frames(10);
    // `struck` was started before the flood and is still held, so the extra frames give its
    // emitter time to throw sparks. The assertion below must stop the test if there are none,
    // because front() on an empty list is undefined.
    const Ref<ParticleSystem> burst = Emitters(*struck)[2];
    ASSERT_GT(burst->particleCount(), 0);
    EXPECT_EQ(burst->Particles().front().color, Pixel::Of(BattleUnitEffect::AttackColor(eColor::Blue)));
}

TEST_F(AreaAttackEffectTest, TheArrowsFallAsWideAndThickAsTheArea) {
    const std::vector<BattleUnit*> none;
    // Returns emitter 2 of a fresh effect, the one that drops the arrows, for a skill that varies
    // only in its area id.
    const auto rain = [&](int area) {
        BattleSkillParam::Element bow = Skill(eSkillType::AreaAttack_Bow, E::Area_Arrow, eColor::Red);
        bow.m_AreaID = area;
        const Ref<BattleUnitEffect> effect =
            Started(Effects().ActivateAreaArrowAttackEffect({}, 1, bow, nullptr, {4, 4}, none, 1));
        return Emitters(*effect)[2];
    };
    // The narrow rain is checked against exact values, scale 0.5 and 128 particles; the wide one
    // only has to exceed both, so its numbers may be tuned freely.
    const Ref<ParticleSystem> narrow = rain(1000), wide = rain(201);
    EXPECT_FLOAT_EQ(narrow->Object()->LocalScale().x, 0.5f) << "a single cell";
    EXPECT_EQ(narrow->maxParticles(), 128);
    EXPECT_GT(wide->Object()->LocalScale().x, narrow->Object()->LocalScale().x);
    EXPECT_GT(wide->maxParticles(), narrow->maxParticles());
    EXPECT_EQ(wide->startColor(), Color(1, 0, 0, 1)) << "no start colour of its own: the skill's";
}

// Taken together, the rows tie each volley emitter to one part of the effect's name: 2 to DL, 5 to
// UR, 6 to UL and 7 to DR. For example, fDLUR plays 2 and 5, while fULUR plays 5 and 6 and leaves
// 2 silent.
TEST_F(AreaAttackEffectTest, TheGunsFireFromTheSidesThatTheEffectNames) {
    const std::vector<BattleUnit*> none;
    const struct {
        E effect;
        std::vector<int> played, hidden;
    } cases[] = {
        {E::Area_Gun, {2}, {5, 6, 7}},
        {E::Area_Gun_Pincer_fDLUR, {2, 5}, {6, 7}},
        {E::Area_Gun_Pincer_fDLDR, {2, 7}, {5, 6}},
        {E::Area_Gun_Pincer_fULUR, {5, 6}, {2, 7}},
        {E::Area_Gun_Pincer_fFour, {2, 5, 6, 7}, {}},
    };
    for (const auto& c : cases) {
        const BattleSkillParam::Element gun = Skill(eSkillType::AreaAttack_Gun, c.effect, eColor::Yellow);
        const Ref<BattleUnitEffect> effect =
            Started(Effects().ActivateAreaGunAttackEffect({}, 1, gun, nullptr, {4, 4}, none, 1));
        ASSERT_TRUE(effect);
        for (const int i : c.played) {
            EXPECT_TRUE(Plays(*effect, i)) << static_cast<int>(c.effect) << " " << i;
            // Yellow becomes (1, 1, 0, 1) on every volley that plays, not just the first.
            EXPECT_EQ(Emitters(*effect)[static_cast<size_t>(i)]->startColor(), Color(1, 1, 0, 1));
        }
        for (const int i : c.hidden) EXPECT_FALSE(Plays(*effect, i)) << static_cast<int>(c.effect) << " " << i;
        EXPECT_EQ(Emitters(*effect)[3]->maxParticles(), 192) << "a coloured volley's smoke";
    }
    // A skill with a particle colour of its own leaves the volleys as they are.
    BattleSkillParam::Element own = Skill(eSkillType::AreaAttack_Gun, E::Area_Gun);
    // The effect id is Area_Gun again, which played emitter 2 alone in the table. With a particle
    // start colour set and no effect colour, none of the four is switched off.
    own.m_ParticleStartColor = eColor::Green;
    const Ref<BattleUnitEffect> effect =
        Started(Effects().ActivateAreaGunAttackEffect({}, 1, own, nullptr, {4, 4}, none, 1));
    for (const int i : {2, 5, 6, 7}) EXPECT_TRUE(Plays(*effect, i));
}

}  // namespace
}  // namespace tw
