// The figures of the squad that an ally lends for a sortie: the whole deck with its bonuses, and the same figures
// before the job, lord-skill and gear bonuses, which the unit detail shows as the difference.
#pragma once

#include <optional>

#include "game/master/CardData.h"
#include "game/master/CardParam.h"

namespace tw {

namespace RDHTypes {
struct Friendship;
}  // namespace RDHTypes

class HelperUnitData {
public:
    /// Counted once from the lender's record: his deck of six, its gear and the lord of his town.
    explicit HelperUnitData(const RDHTypes::Friendship& data);

    int soldier() const { return m_Soldier; }
    int attack() const { return m_Attack; }
    int defense() const { return m_Defense; }
    int intelligence() const { return m_Intelligence; }
    int agility() const { return m_Agility; }
    int sol_ori() const { return m_SolOri; }
    int atk_ori() const { return m_AtkOri; }
    int def_ori() const { return m_DefOri; }
    int int_ori() const { return m_IntOri; }
    int agl_ori() const { return m_AglOri; }
    CardParam::eJobType job() const { return m_Job; }
    int level() const { return m_Level; }
    int playerId() const { return m_PlayerId; }

    /// The lord of the lender's own town, which is not the lord of the town the player looks at; none without one.
    static std::optional<CardData> LenderLord(const RDHTypes::Friendship& data);

    /// Lord skills of battle have ids above this one; the others concern the town alone.
    static constexpr int kBattleLordSkillBase = 10001000;

private:
    int m_Soldier = 0, m_Attack = 0, m_Defense = 0, m_Intelligence = 0, m_Agility = 0;
    int m_SolOri = 0, m_AtkOri = 0, m_DefOri = 0, m_IntOri = 0, m_AglOri = 0;
    CardParam::eJobType m_Job = CardParam::eJobType::eLancer;
    int m_Level = 0;
    int m_PlayerId = 0;
};

}  // namespace tw
