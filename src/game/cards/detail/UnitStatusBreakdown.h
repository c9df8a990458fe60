#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/master/CardData.h"
#include "game/master/CitySkillParam.h"
#include "game/master/GearParam.h"
#include "game/master/cpu_special_busho.h"

namespace tw {

/// Where a squad's five values come from: the cards weighted by their place and by the battle's favour, the bonus of a
/// shared job, the arousal skills, a skill factor, the gear and its extra abilities, and the total. It works the squad
/// out again from its cards, in single precision, each product cut toward zero as it is stored.
struct UnitStatusBreakdown {
    /// The columns.
    enum eParamType { Total, Base, JobUnification, Arousal, Arousal_fix, Skill, Gear, GearExtraAbility, kColumnNum };
    /// Soldiers, attack, defence, intelligence, agility.
    static constexpr int kStatNum = 5;
    using Texts = std::array<std::array<std::string, kColumnNum>, kStatNum>;

    /// What the breakdown takes of a battle unit.
    struct Unit {
        /// A siege unit's factors on its first four values; empty for none.
        std::vector<float> coefficient;
        /// An enemy's members, and against the computer those of the other side, all count half.
        bool halfWeight = false;
        /// The computer's party allows the bonus of a shared job, and the unit is no enemy of a united siege.
        bool jobUnification = true;
        /// The unit's status factors on attack and defence.
        float atk = 0, def = 0;
    };

    struct Source {
        /// The leader first; null places are skipped.
        std::vector<CardPtr> cards;
        /// By card: the favour of the battle, or null.
        std::vector<cpu_special_busho::Ptr> specials;
        GearParam::Ptr gear;
        ExtraAbilities extraAbilities;
        /// The weight of a follower that is the leader's own commander.
        float sameFollowerCoef = 0.5f;
        /// Without a unit: the battle form of the town lord's skill, or null.
        const CityBattleSkillRow* skill = nullptr;
        std::optional<Unit> unit;
    };

    static constexpr const char* kNone = "-";
    static constexpr float kFollowerWeight = 0.5f;

    static Texts Calc(const Source& source);
    /// "×" and two decimals for a rate other than 1; "-" for 1.
    static std::string GetAddValueText(float value);
    /// Two decimals, halves away from zero, for integers too.
    static std::string F2(float value);
};

}  // namespace tw
