// United sieges. Units act one at a time and are named by their `uid`. Pairs hold the east side, then the west.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/api/records/Battle.h"

namespace tw::GameServer {

/// Whether the sides compete or form one front.
enum class eWTBFriendSide { ONLY_OWN, EAST_WEST };
enum class eWTBattleResult { NONE, WIN_EAST, WIN_WEST, WIN_ENEMY };
enum class eWTBattleResultReason { ABORT, TIMEUP, DESTROY, FALL };
/// A siege has begun from BATTLE on.
enum class eWTBattleStatus { NONE, ENTRY, WAIT, BATTLE, BATTLE_EXTEND, WAIT_EXTEND, END, ABORT };

}  // namespace tw::GameServer

namespace tw::RDHTypes {

/// The box that a defeated unit dropped.
struct TreasureBoxDropData {
    int playerId = 0;
    int deckId = 0;
    int uid = 0;
    int type = 0;  ///< An eTreasureBoxType; below 1 for none.
    FIELDS(playerId, deckId, uid, type);
};

/// The box that one side is fighting for.
struct TreasureBoxLvData {
    int lv = 0;
    int type = 0;
    std::string message;
    FIELDS(lv, type, message);
};

struct WTBUnitData {
    int uid = 0;
    int playerId = 0;
    int deckId = 0;
    std::string name;
    GameServer::eSide side{};
    std::string message;  ///< Its latest comment.

    // These replace what the cards would give.
    int str = 0;
    int atk = 0;
    int def = 0;
    int intl = 0;
    std::vector<float> coefficient;

    // The deck.
    std::vector<BattleUnitCard> deck_cards;
    int deck_gearId = 0;
    int deck_gearLv = 0;
    std::vector<ExtraAbility> deck_gearExtraAbilities;
    int job_type = 0;      ///< -1 keeps the leader's job.
    int buildingType = 0;  ///< The unit type plus 1, so 0 for a commander's unit.
    std::shared_ptr<BattleBuildingData> buildingData;
    int buildRemain = 0;  ///< A lord's tower: the garrison's rounds until it stands finished.

    // The state.
    int x = 0;
    int y = 0;
    int hp = 0;
    int hp_beforeRecovery = 0;
    int sp = 0;
    int valor = 0;  ///< Fierce points; 0 stands for 100.
    int presence = 0;
    int avoid_state = 0;
    int revive_gear_flg = 0;
    std::shared_ptr<StatusChange> statusChange;
    std::shared_ptr<StatusChangeTurn> statusChangeTurn;
    std::vector<StatusChangeRecord> statusChangeRecord;
    FIELDS(uid, playerId, deckId, name, side, message, str, atk, def, intl, coefficient, deck_cards, deck_gearId,
           deck_gearLv, deck_gearExtraAbilities, job_type, buildingType, buildingData, buildRemain, x, y, hp,
           hp_beforeRecovery, sp, valor, presence, avoid_state, revive_gear_flg, statusChange, statusChangeTurn,
           statusChangeRecord);
};

/// The values of a unit that change from act to act.
struct WTBUnitVariableParam {
    int uid = 0;
    int hp = 0;
    int hpBefore = 0;
    int sp = 0;
    std::shared_ptr<StatusChange> statusChange;
    std::vector<StatusChangeRecord> statusChangeRecord;
    FIELDS(uid, hp, hpBefore, sp, statusChange, statusChangeRecord);
};

/// One entry of a siege's history, mostly one unit's act.
struct WTBHistory {
    int id = 0;  ///< Rises from entry to entry.
    int uid = 0;
    std::vector<TrackData> tracks;
    std::shared_ptr<ActData> act;
    std::vector<ActResult> results;
    std::vector<TreasureBoxDropData> drops;
    std::string message;

    // Set when a player joins.
    std::shared_ptr<WTBUnitData> unit;
    std::shared_ptr<BattlePlayerData> player;

    // The acting unit afterwards.
    std::shared_ptr<WTBUnitVariableParam> enemyParam;
    int presence = 0;
    int avoid_state = 0;
    int valor = 0;
    int revive_gear_flg = 0;

    // The siege afterwards.
    std::vector<int> turns;                           ///< The acting order, the unit that acts now first.
    std::shared_ptr<WTBUnitVariableParam> nextParam;  ///< Of that unit.
    std::vector<int> FPs;                             ///< The sides' fierce points.
    std::vector<TreasureBoxLvData> boxLvs;
    std::vector<std::vector<int>> debugparams;
    FIELDS(id, uid, tracks, act, results, drops, message, unit, player, enemyParam, presence, avoid_state, valor,
           revive_gear_flg, turns, nextParam, FPs, boxLvs, debugparams);
};

/// For each side: its places, the players who have entered, and its share of the total shown.
using WTBEntries = std::array<std::array<int, 3>, 2>;

/// One siege in the list.
struct WTBListData {
    int id = 0;
    std::string name;
    DateTime start_date;
    DateTime end_date;
    std::array<int, 2> lv{};  ///< The lowest and highest level.
    WTBEntries entries{};
    GameServer::eWTBFriendSide friend_side{};
    int special_busho_type = 0;
    GameServer::eWTBattleStatus status{};
    GameServer::eWTBattleResult result{};
    int is_in = 0;     ///< Not 0 when the player takes part.
    int re_entry = 0;  ///< 1 when the player may enter again.
    FIELDS(id, name, start_date, end_date, lv, entries, friend_side, special_busho_type, status, result, is_in,
           re_entry);
};

}  // namespace tw::RDHTypes
