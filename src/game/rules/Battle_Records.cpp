// From a status-change record back to the skill that made it.
#include <algorithm>

#include "game/master/BattleSkillEffects.h"
#include "game/master/CitySkillParam.h"
#include "game/rules/Battle.h"

namespace tw {
namespace {

/// As a record's user: the record's skill_id names the row itself.
constexpr int kNoUser = -1;

using LordSkill = std::shared_ptr<const CityBattleSkillRow>;

// The order of the tests matters: a unit of another corps takes its own city skill whatever the
// record says, and for the own corps a recorded id goes before the helper lord's skill and the
// settings' skill.
LordSkill LordSkillAgainstComputer(const BattleSettings& settings, const BattleUnit& unit, int recordedID) {
    if (unit.corps != settings.ownCorps) return CitySkillParam_Battle::Get(unit.enemyCitySkillID);
    if (recordedID != 0) return CitySkillParam_Battle::Get(recordedID);
    if (unit.isAllied) return settings.helperLord ? settings.helperLord->GetCityBattleSkillParam() : nullptr;
    return settings.citySkillParam;
}

}  // namespace

// Null for a player who isn't in the battle, and for one whose commander list is too short or
// starts with card 0.
LordSkill Battle::TownLordSkillOf(int playerID) const {
    const auto player = std::ranges::find(settings.playerData, playerID, &RDHTypes::BattlePlayerData::playerId);
    if (player == settings.playerData.end()) return nullptr;
    // The card, its level and its limit breaks, which do not change the intelligence.
    const std::vector<int>& lord = player->townCommander;
    return lord.size() < 2 || lord[0] == 0 ? nullptr : BattleUtil::GetCityBattleSkill(CardData(lord[0], lord[1]));
}

// The lord's deck number is tested first, because such a record names a town's lord and not a unit
// on the board. Otherwise the skill comes from the row itself or from the slot of the unit that
// used it, and is null when that unit is not found.
BattleSkillParam::Ptr Battle::GetRecordSkill(const BattleUnit& unit, const RDHTypes::StatusChangeRecord& record) const {
    if (record.deck_id == CitySkillParam_Battle::LORD_DECK_ID) {
        const LordSkill skill =
            settings.vsCPU ? LordSkillAgainstComputer(settings, unit, record.skill_id) : TownLordSkillOf(unit.userID);
        return BattleSkillParam::GetElemFromCBattleSkillParam(skill.get(), true);
    }
    if (record.user_id == kNoUser) return BattleSkillParam::Get(record.skill_id);
    const BattleUnit* user = units.GetUnit(record.user_id, record.deck_id);
    return user ? user->GetBattleSkill(record.skill_index) : nullptr;
}

// The first pursuit record whose skill can be found decides, and later ones are not compared with
// it. A record without a skill is passed over; with none left the maximum is 1.
int Battle::GetProbabPursuitMax(const BattleUnit& unit, std::span<const RDHTypes::StatusChangeRecord> records) const {
    for (const RDHTypes::StatusChangeRecord& record : records) {
        if (record.changeType != static_cast<int>(BattleSkillParam::eValueType::ProbabPursuit)) continue;
        if (const auto skill = GetRecordSkill(unit, record)) return skill->m_ProbabPursuitMax;
    }
    return 1;
}

}  // namespace tw
