// The texts that float over a unit when its status changes: which texts, in which order and of which kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/battle/effect/BattleStatusChangeTexts.h"
#include "game/master/GameMessage.h"
#include "messages/battle_status.h"
#include "messages/battle_status_texts.h"
#include "messages/skill_window.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using namespace StatusChangeTexts;
using K = eDispUnitEffect;
using T = eTextType;
using V = BattleSkillParam::eValueType;
using Skill = BattleSkillParam::Element;
using GameMessage::eID;

struct Shown {
    std::string text;
    T type;
    bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* os) {
    *os << s.text << " (" << static_cast<int>(s.type) << ")";
}

Shown M(eID id, T type) {
    return {GameMessage::Get(id), type};
}
Shown M(eID id, int number, T type) {
    return {GameMessage::Get(id, GameMessage::eKeyword::NUM1, std::to_string(number)), type};
}
Shown Tol(eID first, eID second, T type) {
    return {GameMessage::Get(first) + GameMessage::Get(second), type};
}

struct Case {
    const char* name;
    K kind;
    std::function<void(Skill&, Change&)> setUp;
    std::vector<Shown> expected;
};

class StatusTextsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { LoadMasterData(); }

    static std::vector<Shown> Build(K kind, const Change& change) {
        std::vector<T> types;
        const std::vector<std::string> texts = SetStatusChangeStr(types, kind, change);
        EXPECT_EQ(texts.size(), types.size());
        std::vector<Shown> shown;
        for (size_t i = 0; i < texts.size() && i < types.size(); ++i) shown.push_back({texts[i], types[i]});
        return shown;
    }
};

TEST_F(StatusTextsTest, EachRuleGivesItsTextsAndKinds) {
    namespace m = Msg;
    const std::vector<Case> cases = {
        {"attack x1.5 is great",
         K::PowerUp,
         [](Skill& s, Change&) { s.m_Attack = 1.5f; },
         {M(m::BattleText_UseSkill_AtkUp + 1, T::Up)}},
        {"attack x1.49 is plain",
         K::PowerUp,
         [](Skill& s, Change&) { s.m_Attack = 1.49f; },
         {M(m::BattleText_UseSkill_AtkUp, T::Up)}},
        {"attack -0.5 is a great down",
         K::PowerDown,
         [](Skill& s, Change&) { s.m_Attack = -0.5f; },
         {M(m::BattleText_UseSkill_AtkDownGreate, T::Down)}},
        {"attack -0.49 is a plain down",
         K::PowerDown,
         [](Skill& s, Change&) { s.m_Attack = -0.49f; },
         {M(m::BattleText_UseSkill_AtkDown, T::Down)}},
        {"an up that only undoes a down",
         K::PowerUp,
         [](Skill& s, Change& c) {
             s.m_Attack = 1.2f;
             c.sc.atk = -0.3f;
         },
         {M(m::BattleText_UseSkill_AtkUpOffsetDown, T::OffSetting)}},
        {"a down that only undoes an up",
         K::PowerDown,
         [](Skill& s, Change& c) {
             s.m_Diffence = -0.2f;
             c.sc.def = 1.3f;
         },
         {M(m::BattleText_UseSkill_DefDownOffsetUp, T::OffSetting)}},
        {"an up skill shows no downs", K::PowerUp, [](Skill& s, Change&) { s.m_Attack = -0.5f; }, {}},
        {"moves and ranges carry their squares",
         K::PowerDown,
         [](Skill& s, Change& c) {
             s.m_Move = -2;
             s.m_Range = -1;
             c.baseRange = 3;
         },
         {M(m::BattleText_UseSkill_MovDown, 2, T::Down), M(m::BattleText_UseSkill_RngDown, 1, T::Down)}},
        {"no range up at the job's cap",
         K::PowerUp,
         [](Skill& s, Change& c) {
             s.m_Range = 1;
             c.baseRange = c.maxAttackRange = 4;
         },
         {}},
        {"no range down at the smallest range",
         K::PowerDown,
         [](Skill& s, Change& c) {
             s.m_Range = -1;
             c.baseRange = 1;
         },
         {}},
        {"a keep wards off a skill-turn change",
         K::PowerUp,
         [](Skill& s, Change& c) {
             s.m_EffectSkillPoint = 1;
             c.unitType = eUnitType::Tenshu;
         },
         {M(m::BattleText_UseSkill_PreventSTurnReduce, T::OffSetting)}},
        {"several ups in the table's order",
         K::PowerUp,
         [](Skill& s, Change&) {
             s.m_OverCure = 0.1f;
             s.m_Cure = 0.1f;
             s.m_Diffence = 2;
             s.m_AddPenetrate = 1;
         },
         {M(m::BattleText_UseSkill_DefUpGreate, T::Up),
          M(m::BattleText_UseSkill_AutoRecovery, T::Up),
          {"超過" + GameMessage::Get(m::BattleText_UseSkill_AutoRecovery), T::Up},
          M(m::BattleText_UseSkill_Penetrate, T::Up)}},
        {"a narrowed skill area that took hold",
         K::PowerDown,
         [](Skill& s, Change& c) {
             s.m_ChangeSArea = -2;
             c.newSC.skill_area = -2;
         },
         {M(m::BattleText_UseSkill_SkillAreaDown, 2, T::Down)}},
        {"a pursuit that missed shows nothing",
         K::PowerUp,
         [](Skill& s, Change& c) {
             s.m_ProbabPursuitRate = 0.3f;
             c.succeeded = [](V v) { return v != V::ProbabPursuit; };
         },
         {}},
        {"tolerance down at exactly 1 shows nothing", K::DownTolerance, [](Skill& s, Change&) { s.m_Lancer = 1; }, {}},
        {"tolerance down 1.5 and 2",
         K::DownTolerance,
         [](Skill& s, Change&) {
             s.m_Lancer = 1.5f;
             s.m_Gunner = 2;
         },
         {Tol(m::BattleText_UseSkill_Tolerance1_Spea, m::BattleText_UseSkill_Tolerance2_Down, T::Down),
          Tol(m::BattleText_UseSkill_Tolerance1_Gun, m::BattleText_UseSkill_Tolerance2_DownGreate, T::Down)}},
        {"tolerance up: null, plain and an offset",
         K::UpTolerance,
         [](Skill& s, Change& c) {
             s.m_Skill = -1;
             s.m_Archer = -0.3f;
             s.m_Gate = -0.5f;
             c.sc.gate = 1.5f;
         },
         {Tol(m::BattleText_UseSkill_Tolerance1_Skill, m::BattleText_UseSkill_Tolerance2_UpNull, T::Up),
          Tol(m::BattleText_UseSkill_Tolerance1_Bow, m::BattleText_UseSkill_Tolerance2_Up, T::Up),
          Tol(m::BattleText_UseSkill_Tolerance1_Gate, m::BattleText_UseSkill_Tolerance2_UpOffsetDown, T::OffSetting)}},
        {"protections given",
         K::UpTolerance,
         [](Skill& s, Change&) {
             s.m_Revive = 1;
             s.m_PreventPoison = 2;
             s.m_PreventSealSkill = 1;
         },
         {M(m::BattleText_UseSkill_Revive, T::Up), M(m::BattleText_UseSkill_Add_PreventSealSkill, T::Up),
          M(m::BattleText_UseSkill_Add_PreventPoison, T::Up)}},
        {"a protection taken away shows its count, only when held",
         K::DownTolerance,
         [](Skill& s, Change& c) {
             s.m_PreventDisAttack = -2;
             s.m_PreventPoison = -1;
             c.sc.prevent_disable_attack = 3;
         },
         {M(m::BattleText_UseSkill_Remove_PreventDisAttack, -2, T::Down)}},
        {"cancels: an up reads as a down, a down as an up",
         K::CancelState,
         [](Skill& s, Change& c) {
             s.m_AtkCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::All);
             s.m_DefCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::Up);
             s.m_SSkCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::Down);
             s.m_LanCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::All);
             s.m_ReviveCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::Up);
             s.m_DomCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::Down);
             c.sc.atk = 1.3f;
             c.sc.def = -0.2f;  // only ups are cancelled
             c.sc.seal_skill = 1;
             c.sc.spear = -0.5f;
             c.sc.revive = 1;
             c.sc.doomCnt = 1;
         },
         {M(m::BattleText_UseSkill_AtkUpCancel, T::Down),
          Tol(m::BattleText_UseSkill_Tolerance1_Spea, m::BattleText_UseSkill_Tolerance2_UpCancel, T::Down),
          M(m::BattleText_UseSkill_SealSkillCancel, T::Up), M(m::BattleText_UseSkill_DoomCancel, T::Up),
          M(m::BattleText_UseSkill_ReviveCancel, T::Down)}},
        {"a longer effect", K::UpEffectTurn, [](Skill&, Change&) {}, {M(m::BattleText_UseSkill_SkillTurnUp, T::Up)}},
        {"seal, doom and poison on a plain unit",
         K::PowerDown,
         [](Skill& s, Change&) { s.m_StateChange = 1 << 0 | 1 << 4 | 1 << 7; },
         {M(m::BattleText_UseSkill_SealSkill, T::Down),
          {"死の宣告！", T::Down},
          M(m::BattleText_UseSkill_Poison, T::Down)}},
        {"ailments that missed read as ups",
         K::PowerDown,
         [](Skill& s, Change& c) {
             s.m_StateChange = 1 << 1 | 1 << 7 | 1 << 8;
             c.succeeded = [](V) { return false; };
         },
         {M(m::BattleText_UseSkill_DisCounterFailed, T::Up), M(m::BattleText_UseSkill_PoisonFailed, T::Up),
          M(m::BattleText_UseSkill_SealAvoidFailed, T::Up)}},
        {"protections against ailments",
         K::PowerDown,
         [](Skill& s, Change& c) {
             s.m_StateChange = 1 << 0 | 1 << 3 | 1 << 7;
             c.sc.prevent_seal_skill = 2;
             c.newSC.prevent_seal_skill = 1;
             c.sc.prevent_disable_attack = 1;
             c.sc.prevent_poison = 1;
         },
         {M(m::BattleText_UseSkill_PreventSealSkill, T::OffSetting),
          M(m::BattleText_UseSkill_PreventDisAttackEnd, T::Down),
          {"毒 無効解除！", T::Down}}},
        {"a building shrugs off seals and poison",
         K::PowerDown,
         [](Skill& s, Change& c) {
             s.m_StateChange = 1 << 0 | 1 << 7;
             c.unitType = eUnitType::Gate;
         },
         {M(m::BattleText_UseSkill_PreventSealSkill, T::OffSetting),
          M(m::BattleText_UseSkill_PreventPoison, T::OffSetting)}},
        {"a roulette shows only the state it landed on",
         K::PowerDown,
         [](Skill& s, Change& c) {
             s.m_SPMultiAtkID = BattleSkillParam::eSPMultiAtkID::Roulette;
             s.m_StateChange = 1 << 0 | 1 << 1 | 1 << 3 | 1 << 6;
             c.newSC.disable_counter = 1;
             c.newSC.disable_recovery = 1;
         },
         {M(m::BattleText_UseSkill_DisCounter, T::Down)}},
        {"nothing for a shortened effect, a narrowed range, a recovery or an attack",
         K::DownEffectTurn,
         [](Skill& s, Change&) { s.m_Attack = -0.5f; },
         {}},
        {"", K::SkillRangeDown, [](Skill& s, Change&) { s.m_Attack = -0.5f; }, {}},
        {"", K::SkillAreaDown, [](Skill& s, Change&) { s.m_Attack = -0.5f; }, {}},
        {"", K::Recovery, [](Skill& s, Change&) { s.m_Cure = 0.2f; }, {}},
        {"", K::Attack, [](Skill& s, Change&) { s.m_Attack = 1.5f; }, {}},
    };
    for (const Case& c : cases) {
        Skill skill;
        Change change;
        change.skill = &skill;
        change.baseRange = 2;
        change.maxAttackRange = 4;
        c.setUp(skill, change);
        EXPECT_EQ(Build(c.kind, change), c.expected) << c.name << " (kind " << static_cast<int>(c.kind) << ")";
    }
}

TEST_F(StatusTextsTest, GearChangesFollowTheirRecords) {
    GearParam::Element gear;
    gear.m_AtkAdd_Atk = 1.6f;
    gear.m_AtkAdd_Def = 1.2f;
    Change change;
    change.gear = &gear;
    change.newSCRecord = {{.changeType = 0}, {.changeType = 0}, {.changeType = 1}, {.changeType = 3}};
    EXPECT_EQ(Build(K::PowerUp, change), (std::vector<Shown>{M(Msg::BattleText_UseSkill_AtkUpGreate, T::Up),
                                                             M(Msg::BattleText_UseSkill_AtkUpGreate, T::Up),
                                                             M(Msg::BattleText_UseSkill_DefUp, T::Up)}));
    // A gear's down that only undoes an up.
    gear.m_AtkAdd_Atk = -0.6f;
    change.sc.atk = 1.2f;
    change.newSCRecord = {{.changeType = 0}};
    EXPECT_EQ(Build(K::PowerDown, change),
              (std::vector<Shown>{M(Msg::BattleText_UseSkill_AtkDownOffsetUp, T::OffSetting)}));
}

TEST_F(StatusTextsTest, EveryTextHasAMessage) {
    // Every id that the rules use has a text of its own rather than the table's placeholder for a missing id.
    for (const eID id : {Msg::BattleText_UseSkill_DoomCancel, Msg::BattleText_UseSkill_SkillTurnUp,
                         Msg::BattleText_UseSkill_Tolerance2_DownOffsetUp,
                         Msg::BattleText_UseSkill_Remove_PreventPoison, Msg::BattleText_UseSkill_Add_PreventDeadlyBlow})
        EXPECT_TRUE(GameMessage::GetOrNull(id).has_value()) << static_cast<int>(id);
}

}  // namespace
}  // namespace tw
