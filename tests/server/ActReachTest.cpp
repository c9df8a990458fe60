// A blow or a skill sent into a field battle or a one-to-one battle lands only where the rules let the unit reach:
// one aimed past its attack range, a skill centred past its reach or naming a unit that it does not work on, is
// refused and leaves the battle as it was, and a blow or a skill within reach is taken as before.
#include <gmock/gmock.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdlib>
#include <regex>

#include <glm/vector_relational.hpp>

#include "game/api/BattleApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PsbApi.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/CardParam.h"
#include "game/net/KWwww.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {
namespace actreach {

using GameServer::eAct;
using GameServer::eResult;

constexpr int kLancer = 2000;    ///< Strikes only the cells beside it.
constexpr int kArcher = 101001;  ///< Shoots two cells.
constexpr int kEveryJob = 16383;

enum class eKind { Field, OneToOne };

/// A card whose first skill is of the area class and kind of target asked for, with a reach of a cell or more.
struct SkillCard {
    int card = 0;
    int skill = 0;
    int range = 0;
};

SkillCard FindSkillCard(bool pickOne) {
    using BattleSkillParam::eArea;
    for (const auto& row : CardParam::GetAll()) {
        const auto skill = BattleSkillParam::GetSkillParam(row->m_BattleSkill1, 0);
        // One that works on every enemy, whatever his job and clan.
        const bool everyEnemy =
            skill && skill->m_TargetType == BattleSkillParam::eTargetType::Enemy &&
            skill->m_TargetCondition == kEveryJob &&
            (skill->m_ClanDamageRate != 0 || skill->m_ClanRestriction[0] == CardParam::eFamily::None);
        if (!everyEnemy || skill->m_SkillRange < 1 || skill->m_SkillRange >= BattleSkillParam::kLineRange) continue;
        const eArea area = BattleSkillParam::AreaType(skill->m_AreaID);
        const bool wanted = pickOne ? area == eArea::Select : area == eArea::Rect && skill->m_AreaID > 1;
        if (wanted) return {row->m_EnumValue, skill->m_ID, skill->m_SkillRange};
    }
    ADD_FAILURE() << "no card leads with such a skill";
    return {};
}

/// A stocked lord in the first turn of a battle of the kind, whose side is on turn, with the clock standing. Each case
/// stands the lord's unit and one enemy where it wants them, in the turn as the server stored it.
class ServerActReach : public testing::TestWithParam<eKind> {
protected:
    ServerActReach() {
        LoadMasterData();
        EXPECT_EQ(server.LogInStocked().resultCode, eResult::SUCCESS);
        playerId = server.Send(GameServer::Player::Get_All).player.id;
        GetParam() == eKind::Field ? EnterField() : EnterOneToOne();
        start = TurnInfo();
        EXPECT_EQ(start.turn, 1);
        pristine = Query(fmt::format("SELECT value FROM battle_turns WHERE field = {} AND turn = 1", fieldId));
        EXPECT_FALSE(pristine.empty());
    }

    void EnterField() { fieldId = server.EnterTurnBasedField().id; }

    void EnterOneToOne() {
        namespace Psb = GameServer::Psb;
        const RDHPsbInfo lobbies = server.Send(Psb::Info);
        ASSERT_FALSE(lobbies.regulation.empty());
        EXPECT_EQ(server.Send(Psb::Enter, {.deckIds = {0}, .regulationId = lobbies.regulation.front().regulation_id})
                      .resultCode,
                  eResult::SUCCESS);
        // Nobody else comes, and the computer's lord takes up the challenge; the challenger's side opens.
        double offset = 0;
        for (int poll = 0; poll < 40 && fieldId == 0; ++poll) {
            const RDHPsbMatch match = server.Send(Psb::Match, {.debug = 0});
            if (match.resultCode == eResult::SUCCESS) fieldId = match.fieldId;
            server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", offset += 1));
        }
        ASSERT_GT(fieldId, 0);
        RDHBattleGetturninfo now = TurnInfo();
        for (int wait = 0; wait < 20 && now.turn < 1; ++wait) {
            server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", offset += 1));
            now = TurnInfo();
        }
        server.StopClockAt(now.serverTime);
    }

    RDHBattleGetturninfo TurnInfo() {
        if (GetParam() == eKind::Field) return server.Send(GameServer::Battle::Getturninfo, {.fieldId = fieldId});
        return server.Send(GameServer::Psb::Now, {.fieldId = fieldId});
    }
    /// The turn as every lord and watcher of the battle is sent it.
    std::string Record() {
        const char* path = GetParam() == eKind::Field ? "battle/getturninfo" : "psb/now";
        const httplib::Result reply = server.Post(path, fmt::format(R"({{"fieldId":{}}})", fieldId));
        return reply ? std::regex_replace(reply->body, std::regex("\"serverTime\":\"[^\"]*\""), "") : "no reply";
    }
    eResult Act(const RDHTypes::ActData& act) {
        const BattleActBody body{.deckId = 0, .fieldId = fieldId, .act = act, .turn = 1};
        if (GetParam() == eKind::Field) return server.Send(GameServer::Battle::Setact, body).resultCode;
        return server.Send(GameServer::Psb::Act, body).resultCode;
    }

    std::string Query(const std::string& sql) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((server.DataFolder() + "/server.sqlite").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        std::string value;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        const int step = sqlite3_step(statement);
        EXPECT_THAT(step, testing::AnyOf(SQLITE_ROW, SQLITE_DONE)) << sqlite3_errmsg(db);
        if (step == SQLITE_ROW && sqlite3_column_text(statement, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }

    /// The turn as it was stored when the battle began, with the lord's unit led by `card` amid the field, without
    /// gear and with points for any skill, and the first enemy `distance` cells away from it on a cell that nobody
    /// holds; a distance of 0 leaves the enemy where it stood. Returns the enemy's cell.
    glm::ivec2 Stand(int card, int distance) {
        const auto mine = std::ranges::find(start.units, playerId, &RDHTypes::BattleUnitData::playerId);
        const auto enemy = std::ranges::find_if(start.units, [&](const auto& unit) { return unit.side != mine->side; });
        EXPECT_TRUE(mine != start.units.end() && enemy != start.units.end());
        glm::ivec2 low{mine->x, mine->y}, high = low;
        for (const auto& unit : start.units) {
            low = glm::min(low, glm::ivec2{unit.x, unit.y});
            high = glm::max(high, glm::ivec2{unit.x, unit.y});
        }
        me = FreeCellNear((low + high) / 2, 0, low, high);
        away = {enemy->x, enemy->y};
        const glm::ivec2 cell = distance > 0 ? FreeCellNear(me, distance, low, high) : away;
        const auto at = [&](const RDHTypes::BattleUnitData& unit, const char* field) {
            return fmt::format(
                "'$.initial_units[' || (SELECT key FROM json_each(battle_turns.value, '$.initial_units') "
                "WHERE json_extract(json_each.value, '$.playerId') = {} AND "
                "json_extract(json_each.value, '$.deck_id') = {}) || '].{}'",
                unit.playerId, unit.deck_id, field);
        };
        const std::string stored = std::regex_replace(pristine, std::regex("'"), "''");
        Query(
            fmt::format("UPDATE battle_turns SET value = json_set(json('{}'), {}, {}, {}, 0, {}, 99, {}, {}, {}, {}) "
                        "WHERE field = {} AND turn = 1",
                        stored, at(*mine, "deck_cards[0].cardId"), card, at(*mine, "deck_gearId"), at(*mine, "sp"),
                        at(*mine, "x"), me.x, at(*mine, "y"), me.y, fieldId));
        Query(
            fmt::format("UPDATE battle_turns SET value = json_set(value, {}, {}, {}, {}) WHERE field = {} AND turn = 1",
                        at(*enemy, "x"), cell.x, at(*enemy, "y"), cell.y, fieldId));
        return cell;
    }

    /// A cell `distance` steps from `centre` inside the box from `low` to `high`, which lies on the map, where no unit
    /// stood as the battle began.
    glm::ivec2 FreeCellNear(glm::ivec2 centre, int distance, glm::ivec2 low, glm::ivec2 high) const {
        for (int reach = distance; reach <= distance + (distance == 0 ? 4 : 0); ++reach) {
            for (int dx = -reach; dx <= reach; ++dx) {
                for (const int sign : {1, -1}) {
                    const glm::ivec2 cell = centre + glm::ivec2{dx, sign * (reach - std::abs(dx))};
                    const bool onMap =
                        glm::all(glm::greaterThanEqual(cell, low)) && glm::all(glm::lessThanEqual(cell, high));
                    const bool taken = std::ranges::any_of(
                        start.units, [&](const auto& unit) { return unit.x == cell.x && unit.y == cell.y; });
                    if (onMap && !taken) return cell;
                }
            }
        }
        ADD_FAILURE() << "no free cell " << distance << " steps from " << centre.x << "," << centre.y;
        return centre;
    }

    ServerProcess server;
    int playerId = 0;
    int fieldId = 0;
    RDHBattleGetturninfo start;  ///< The first turn as the battle began.
    std::string pristine;        ///< And as the server stored it.
    glm::ivec2 me{}, away{};
};

TEST_P(ServerActReach, ABlowOrASkillOutOfReachIsRefusedWithTheBattleUnchangedAndOneWithinReachIsTaken) {
    const SkillCard pick = FindSkillCard(true);
    const SkillCard square = FindSkillCard(false);
    enum class eAim { Enemy, Self, WhereTheEnemyStood };
    struct Case {
        const char* what;
        int card;
        int distance;  ///< Of the enemy from the lord's unit; 0 where it stood.
        eAct act;
        int skill;
        eAim aim;
        eResult expected;
    };
    const Case cases[] = {
        {"a spear three cells off", kLancer, 3, eAct::Attack, 0, eAim::Enemy, eResult::BATTLE_ATTACK_DISABLED},
        {"a spear across the field", kLancer, 0, eAct::Attack, 0, eAim::Enemy, eResult::BATTLE_ATTACK_DISABLED},
        {"a bow four cells off", kArcher, 4, eAct::Attack, 0, eAim::Enemy, eResult::BATTLE_ATTACK_DISABLED},
        {"a ranged attack across the field", kArcher, 0, eAct::RangeAttack, 0, eAim::Enemy,
         eResult::BATTLE_ATTACK_DISABLED},
        {"an area skill centred past its reach", square.card, square.range + 2, eAct::Skill, square.skill, eAim::Enemy,
         eResult::BATTLE_TARGET_NOT_EXIST},
        {"an area skill on empty ground across the field", square.card, 1, eAct::Skill, square.skill,
         eAim::WhereTheEnemyStood, eResult::BATTLE_TARGET_NOT_EXIST},
        {"a skill on one enemy naming its own user", pick.card, 1, eAct::Skill, pick.skill, eAim::Self,
         eResult::BATTLE_TARGET_NOT_EXIST},
        {"a skill on one enemy naming ground afar", pick.card, 1, eAct::Skill, pick.skill, eAim::WhereTheEnemyStood,
         eResult::BATTLE_TARGET_NOT_EXIST},
        {"a spear beside", kLancer, 1, eAct::Attack, 0, eAim::Enemy, eResult::SUCCESS},
        {"a bow two cells off", kArcher, 2, eAct::Attack, 0, eAim::Enemy, eResult::SUCCESS},
        {"an area skill at the edge of its reach", square.card, square.range, eAct::Skill, square.skill, eAim::Enemy,
         eResult::SUCCESS},
        {"a skill on one enemy, wherever he stands", pick.card, 0, eAct::Skill, pick.skill, eAim::Enemy,
         eResult::SUCCESS},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const glm::ivec2 enemy = Stand(each.card, each.distance);
        const glm::ivec2 aim = each.aim == eAim::Enemy ? enemy : each.aim == eAim::Self ? me : away;
        if (each.distance == 0) {
            EXPECT_GT(std::abs(aim.x - me.x) + std::abs(aim.y - me.y), 10);
        }
        const std::string before = Record();
        const RDHTypes::ActData act{
            .deckCardId = each.card, .actParam = each.skill, .y = aim.y, .act = each.act, .x = aim.x};
        EXPECT_EQ(Act(act), each.expected);
        const std::string after = Record();
        if (each.expected != eResult::SUCCESS) {
            EXPECT_EQ(after, before);
        } else {
            const RDHBattleGetturninfo info = TurnInfo();
            EXPECT_TRUE(std::ranges::any_of(info.history, [&](const auto& entry) {
                return entry->playerId == playerId && entry->act && entry->act->act == each.act &&
                       entry->act->x == aim.x && entry->act->y == aim.y;
            }));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ServerActReach, testing::Values(eKind::Field, eKind::OneToOne),
                         [](const auto& kind) { return kind.param == eKind::Field ? "FieldBattle" : "OneToOne"; });

}  // namespace actreach
}  // namespace
}  // namespace tw
