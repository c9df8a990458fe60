// The written turns of the tutorial's first battle.
#include "game/rules/turn/TutorialBattleScript.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "game/master/BattleSkillParam.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "game/rules/BattleUtil.h"

namespace tw {
namespace {

using Script = TutorialBattleScript;

/// The computer's units, counted from the player's id.
constexpr int kFirstEnemy = 100;
constexpr int kSecondEnemy = 101;
/// What the first strike and the last deal.
constexpr int kFirstStrikeDamage = 200;
constexpr int kLastStrikeDamage = 250;
/// The first skill raises the attack by half.
constexpr float kSkillAttackRate = 1.5f;

/// The skill points that each reply gives every unit.
constexpr int kStartPoints = 2;
constexpr int kPlayerTurn01Points = 2;
constexpr int kEnemyTurn01Points = 5;
constexpr int kPlayerTurn02Points = 5;
constexpr int kEnemyTurn02Points = 0;
/// The records cover the first units of the battle's list.
constexpr size_t kRecordedUnits = 4;

struct Cast {
    BattleUnit* p0 = nullptr;
    BattleUnit* p1 = nullptr;
    BattleUnit* e0 = nullptr;
    BattleUnit* e1 = nullptr;
    bool complete() const { return p0 && p1 && e0 && e1; }
};

BattleUnit* FirstOf(const Battle& battle, int userID, int skip = 0) {
    for (BattleUnit* unit : battle.units.unitList()) {
        if (unit->userID != userID) continue;
        if (skip-- == 0) return unit;
    }
    return nullptr;
}

Cast CastOf(const Battle& battle) {
    const int player = battle.settings.playerID;
    return {FirstOf(battle, player), FirstOf(battle, player, 1), FirstOf(battle, player + kFirstEnemy),
            FirstOf(battle, player + kSecondEnemy)};
}

GridCell Offset(GridCell cell, int x, int y, int sign) {
    return {cell.x + static_cast<float>(x * sign), cell.y + static_cast<float>(y * sign)};
}

RDHTypes::TrackData Track(GridCell cell) {
    return {.y = static_cast<int>(cell.y), .x = static_cast<int>(cell.x)};
}

std::shared_ptr<RDHTypes::ActData> Act(GameServer::eAct act, GridCell at, int param = 0, int card = 0) {
    return std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{
        .deckCardId = card, .actParam = param, .y = static_cast<int>(at.y), .act = act, .x = static_cast<int>(at.x)});
}

std::shared_ptr<RDHTypes::BattleHistory> Entry(const BattleUnit& actor, std::shared_ptr<RDHTypes::ActData> act) {
    auto entry = std::make_shared<RDHTypes::BattleHistory>();
    entry->playerId = actor.userID;
    entry->deckId = actor.deckID;
    entry->act = std::move(act);
    return entry;
}

RDHTypes::ActResult Hit(const BattleUnit& target, int damage, int remain) {
    return {.playerId = target.userID, .deckId = 0, .damage = damage, .remainHp = remain, .hp = target.HP};
}

/// Whether a skill reaches every unit of its user's side wherever it stands.
bool ReachesOwnSide(const BattleSkillParam::Element* skill) {
    if (!skill) return false;
    return skill->m_AreaID == BattleSkillParam::SkillAllRange_Own ||
           (skill->m_AreaID == BattleSkillParam::SkillAllRange_All &&
            skill->m_TargetType == BattleSkillParam::eTargetType::Player);
}

/// A strike that the script has defeat its target. The rules take a unit's loss from the damage, so a target with
/// more soldiers than the written damage loses them all, and the rules agree with the playback that it falls.
RDHTypes::ActResult Defeat(const BattleUnit& target, int damage) {
    return Hit(target, std::max(damage, target.HP), 0);
}

/// Where the unit stood as `turn` began, when the turn's records say.
std::optional<GridCell> StartCell(const Battle& battle, const BattleUnit& unit, int turn) {
    const auto& histories = battle.turnHistories;
    if (turn >= std::ssize(histories) || !histories[turn]) return std::nullopt;
    for (const RDHTypes::BattleUnitData& record : histories[turn]->initial_units) {
        if (record.playerId == unit.userID && record.deck_id == unit.deckID)
            return GridCell(static_cast<float>(record.x), static_cast<float>(record.y));
    }
    return std::nullopt;
}

/// The reply's frame, before its history and units.
void Frame(RDHBattleGetturninfo& reply, int turn) {
    reply.serverVersion = 0;
    reply.turn = turn;
    reply.towers.clear();
    reply.initial_towers.clear();
    reply.initial_units.clear();
    reply.resultCode = GameServer::eResult::SUCCESS;
}

/// The reply's unit records and the sides' soldiers. In the enemy's turns the second enemy is recorded at the end of
/// its move, `move` times the sign.
void Units(Battle& battle, RDHBattleGetturninfo& reply, int points, bool opening, GridCell move, bool byUserName) {
    const int sign = Script::Sign(battle);
    const int movingEnemy = battle.settings.playerID + kSecondEnemy;
    std::array<int, 2> east{}, west{};
    const auto& list = battle.units.unitList();
    for (size_t i = 0; i < list.size() && i < kRecordedUnits; ++i) {
        BattleUnit& unit = *list[i];
        unit.skillpoint = points;
        RDHTypes::BattleUnitData record{
            .playerId = unit.userID,
            .deck_id = unit.deckID,
            .name = unit.userName,
            .playerLv = unit.userLv,
            .side = BattleUtil::GetSide(unit.corps),
            .deck_name = byUserName ? unit.userName : unit.userName + std::to_string(unit.deckID),
            .job_type = static_cast<int>(unit.jobType),
            .hp = unit.HP,
            .hp_beforeRecovery = opening ? 0 : unit.HP,
            .sp = unit.skillpoint,
        };
        for (const RDHTypes::BattleUnitCard& card : unit.deckCards) {
            RDHTypes::BattleUnitCard slot;
            if (card.cardId != 0) slot = {.cardId = card.cardId, .lv = card.lv};
            record.deck_cards.push_back(slot);
        }
        record.statusChange = std::make_shared<RDHTypes::StatusChange>();
        record.statusChangeTurn = std::make_shared<RDHTypes::StatusChangeTurn>();
        GridCell cell = unit.GetGridPos();
        if (unit.userID == movingEnemy) cell = Offset(cell, static_cast<int>(move.x), static_cast<int>(move.y), sign);
        record.x = static_cast<int>(cell.x);
        record.y = static_cast<int>(cell.y);
        auto& sums = unit.corps == BattleUtil::eCorps::East ? east : west;
        sums[0] += record.hp;
        sums[1] += unit.maxHP;
        reply.units.push_back(std::move(record));
    }
    reply.east_hp = east;
    reply.west_hp = west;
}

}  // namespace

int TutorialBattleScript::Sign(const Battle& battle) {
    return battle.settings.ownCorps == BattleUtil::eCorps::West ? -1 : 1;
}

RDHBattleGetturninfo TutorialBattleScript::Getturninfo(Battle& battle, bool opening, int turn, DateTime now) {
    RDHBattleGetturninfo reply;
    if (turn == 0) turn = battle.turnCount;
    if (opening) {
        SetTurnInfo_Battle01_Start(battle, reply);
    } else if (CastOf(battle).complete()) {
        switch (turn) {
            case 1: SetTurnInfo_Battle01_PlayerTurn01(battle, reply); break;
            case 2: SetTurnInfo_Battle01_EnemyTurn01(battle, reply); break;
            case 3: SetTurnInfo_Battle01_PlayerTurn02(battle, reply); break;
            case 4: SetTurnInfo_Battle01_EnemyTurn02(battle, reply); break;
            default: return reply;
        }
    } else {
        return reply;
    }
    reply.serverTime = now;
    return reply;
}

void TutorialBattleScript::SetTurnInfo_Battle01_Start(Battle& battle, RDHBattleGetturninfo& reply) {
    Frame(reply, 1);
    Units(battle, reply, kStartPoints, true, {}, false);
}

void TutorialBattleScript::SetTurnInfo_Battle01_PlayerTurn01(Battle& battle, RDHBattleGetturninfo& reply) {
    const Cast cast = CastOf(battle);
    const int sign = Sign(battle);
    Frame(reply, 2);
    // The first unit walks where the lesson has the player move it, two rows forward, and strikes the first enemy
    // down from there. The walk goes with the strike, so that the playback and the rules leave it where the player
    // put it, whatever the turn's end did with the trial move on the board.
    const GridCell start = StartCell(battle, *cast.p0, 1).value_or(cast.p0->GetGridPos());
    auto strike = Entry(*cast.p0, Act(GameServer::eAct::Attack, cast.e0->GetGridPos()));
    strike->tracks = {Track(
        Offset(start, STATIC_BATTLE01_EASTTURN01_MOVE_OFFSET_X_01, STATIC_BATTLE01_EASTTURN01_MOVE_OFFSET_Y_01, sign))};
    strike->results = std::vector<RDHTypes::ActResult>{Defeat(*cast.e0, kFirstStrikeDamage)};
    strike->drops = {RDHTypes::DropData{.cardId = kDroppedCard}};
    reply.history.push_back(std::move(strike));
    // The second unit advances.
    auto advance = Entry(*cast.p1, Act(GameServer::eAct::Wait, cast.p1->GetGridPos()));
    advance->tracks = {Track(Offset(cast.p1->GetGridPos(), STATIC_BATTLE01_EASTTURN01_MOVE_OFFSET_X_01,
                                    STATIC_BATTLE01_EASTTURN01_MOVE_OFFSET_Y_01, sign))};
    reply.history.push_back(std::move(advance));
    Units(battle, reply, kPlayerTurn01Points, false, {}, false);
}

void TutorialBattleScript::SetTurnInfo_Battle01_EnemyTurn01(Battle& battle, RDHBattleGetturninfo& reply) {
    const Cast cast = CastOf(battle);
    const int sign = Sign(battle);
    Frame(reply, 3);
    // The second enemy closes in.
    const GridCell to = Offset(cast.e1->GetGridPos(), STATIC_BATTLE01_WESTTURN01_MOVE_OFFSET_X_01,
                               STATIC_BATTLE01_WESTTURN01_MOVE_OFFSET_Y_01, sign);
    auto advance = Entry(*cast.e1, Act(GameServer::eAct::Wait, to));
    advance->tracks = {Track(to)};
    reply.history.push_back(std::move(advance));
    Units(battle, reply, kEnemyTurn01Points, false,
          {STATIC_BATTLE01_WESTTURN01_MOVE_OFFSET_X_01, STATIC_BATTLE01_WESTTURN01_MOVE_OFFSET_Y_01}, false);
}

void TutorialBattleScript::SetTurnInfo_Battle01_PlayerTurn02(Battle& battle, RDHBattleGetturninfo& reply) {
    const Cast cast = CastOf(battle);
    Frame(reply, 4);
    // The first unit strengthens itself with its first skill, and its ally too when the skill reaches the whole side:
    // every unit that the skill names shows the rise and has it.
    const int card = cast.p0->deckCards.empty() ? 0 : cast.p0->deckCards[0].cardId;
    const GridCell at = cast.p0->GetGridPos();
    auto skill = Entry(*cast.p0, Act(GameServer::eAct::Skill, at, cast.p0->GetBattleSkillID(0), card));
    std::vector<const BattleUnit*> reached{cast.p0};
    if (ReachesOwnSide(cast.p0->GetBattleSkill(0).get())) reached.push_back(cast.p1);
    std::vector<RDHTypes::ActResult> raised;
    for (const BattleUnit* unit : reached) {
        RDHTypes::ActResult result = Hit(*unit, 0, unit->HP);
        // The ally is the player's second squad; the first unit is written as the first.
        if (unit == cast.p1) result.deckId = unit->deckID;
        result.statusChange = std::make_shared<RDHTypes::StatusChange>();
        result.statusChange->atk = kSkillAttackRate;
        raised.push_back(std::move(result));
    }
    skill->results = std::move(raised);
    skill->tracks = {Track(at)};
    reply.history.push_back(std::move(skill));
    Units(battle, reply, kPlayerTurn02Points, false, {}, false);
}

void TutorialBattleScript::SetTurnInfo_Battle01_EnemyTurn02(Battle& battle, RDHBattleGetturninfo& reply) {
    using RDHTypes::ActResult;
    const Cast cast = CastOf(battle);
    const int sign = Sign(battle);
    Frame(reply, 5);
    const GridCell to = Offset(cast.e1->GetGridPos(), STATIC_BATTLE01_WESTTURN02_MOVE_OFFSET_X_00,
                               STATIC_BATTLE01_WESTTURN02_MOVE_OFFSET_Y_00, sign);
    // The second enemy steps up and halves the first unit,
    auto charge = Entry(*cast.e1, Act(GameServer::eAct::Attack, cast.p0->GetGridPos()));
    charge->tracks = {Track(to)};
    const int half = cast.p0->HP / 2;
    ActResult hit = Hit(*cast.p0, half, half);
    charge->results = std::vector<ActResult>{hit};
    reply.history.push_back(std::move(charge));
    // which strikes back and defeats it.
    auto back = Entry(*cast.p0, Act(GameServer::eAct::Attack, to));
    back->results = std::vector<ActResult>{Defeat(*cast.e1, kLastStrikeDamage)};
    back->drops = {RDHTypes::DropData{.zeni = kLastDropZeni}};
    reply.history.push_back(std::move(back));
    Units(battle, reply, kEnemyTurn02Points, false,
          {STATIC_BATTLE01_WESTTURN02_MOVE_OFFSET_X_00, STATIC_BATTLE01_WESTTURN02_MOVE_OFFSET_Y_00}, true);
    battle.isFinished = true;
}

}  // namespace tw
