// Small rules of a battle that need no state. Colours and sprite names are in game/battle/view/BattleLook.h.
#pragma once

#include <span>
#include <string>

#include "game/api/records/Battle.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/BattleTypes.h"
#include "game/master/CardData.h"
#include "game/master/GridCell.h"

namespace tw::BattleUtil {

/// East for an unknown side.
eCorps GetCorps(GameServer::eSide side);
GameServer::eSide GetSide(eCorps corps);

/// The corps that acts in a turn. Turns count from 1 and alternate.
eCorps GetTurnCorps(GameServer::eSideFirst first, int turn);

/// A building's size in cells; 1 by 1 for an unknown code.
glm::ivec2 GetGridScaleSize(eGridScale scale);

/// The factor that a rate of a status, a skill or gear stands for: above 1 the rate itself, below 0 one plus the
/// rate, and otherwise 1.
constexpr float RateFactor(float rate) {
    return rate > 1 ? rate : rate < 0 ? rate + 1 : 1;
}

/// Whether a skill that is restricted to some clans suits a unit. A list of only None restricts nothing, but an
/// empty list suits nobody.
bool isClanRestrictionAvailable(std::span<const CardParam::eFamily> skill_restrict,
                                std::span<const CardParam::eFamily> unit_family);

/// Whether a target with the status `reflect_skill` throws a skill back. `penetrate` is the status of the skill's user.
bool IsReflect(int reflect_skill, const BattleSkillParam::Element* skill, int penetrate);

/// A copy of the lasting part of a status. It drops the marks of one result, the tolerances against headquarters,
/// towers and storehouses, and a changed scout area.
RDHTypes::StatusChange CloneStatusChange(RDHTypes::StatusChange status);

/// The skill that this card has in battle as a town's lord, or null.
std::shared_ptr<const CityBattleSkillRow> GetCityBattleSkill(const CardData& lord);

/// The scale at which a skill's effect is drawn. A chain grows by the distance from `pos` to the farthest target.
int GetScaleFromAreaID(int areaID, GridCell pos, std::span<const GridCell> targets,
                       BattleSkillParam::eSPAreaID SPAreaID);

}  // namespace tw::BattleUtil

namespace tw::BattleUnitUtil {

/// "第一部隊" for deck 0, and so on up to deck 9; empty for any other.
std::string GetUnitName(int deckNo);

}  // namespace tw::BattleUnitUtil
