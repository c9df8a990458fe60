// United sieges, refereed by the server. Each siege of the content's plan opens for entry, runs and ends on a
// schedule relative to the server's clock, one round after another. Lords bring one unit each onto the map of an
// enemy castle and act one at a time in a fixed order; the castle's garrison, its buildings and commanders, acts at
// fixed times between. Computer-played lords enter, act and comment as players would, so that one person can play a
// siege alone.
//
// A siege is one record in the store with its units and acting order, and a log of history entries with ids rising
// from 1. Whatever is due by the clock (a computer's act, a missed deadline, the garrison's act, the end) is done by
// the first request that looks at the siege, in the order of its own times, so the log is the same however often the
// devices ask.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/api/BattleApi.h"
#include "game/api/WtbApi.h"
#include "server/routes/Route.h"

namespace tw::Server {

/// A building of the castle as the plan places it.
struct SiegeBuildingPlan {
    std::string name;
    int type = 0;  ///< The unit type: 3 gate, 4 turret, 5 watchtower, 6 reinforcing watchtower, 7 keep.
    int lv = 1;
    int x = 0;
    int y = 0;
    int gridScale = 0;
    int soldier = 0;
    int attack = 0;
    int defence = 0;
    int intelligence = 0;
    int range = 0;  ///< 0 for a building that does not shoot.
    int attackType = 0;
    int scoutArea = 0;
    std::vector<int> skills;
    std::vector<int> anim;
    FIELDS(name, type, lv, x, y, gridScale, soldier, attack, defence, intelligence, range, attackType, scoutArea,
           skills, anim);
};

/// A commander of the garrison.
struct SiegeEnemyPlan {
    int cardId = 0;
    int lv = 1;
    int x = 0;
    int y = 0;
    int soldier = 0;  ///< 0 takes the card's strength at its level.
    FIELDS(cardId, lv, x, y, soldier);
};

/// A computer-played lord who joins each round.
struct SiegeComputerPlan {
    std::string name;
    int cardId = 0;
    int lv = 1;
    int enterSeconds = 0;  ///< After the round's entry opens; negative before the battle is never needed.
    std::string comment;   ///< Said on entering.
    FIELDS(name, cardId, lv, enterSeconds, comment);
};

/// One siege of the content, repeated in rounds.
struct SiegePlan {
    int id = 0;
    std::string name;
    std::string desc;
    int map_id = 0;
    /// What the sides are to one another, as the wire's eWTBFriendSide says it: 0 each side for itself, its fierce
    /// points its own; 1 East and West as one front, with no fierce points shown. Every lord stands on the East, so a
    /// siege of 0 is fought on one front against the castle, its West without places.
    int friend_side = 0;
    int special_busho_type = 0;
    std::array<int, 2> lv{1, 999};
    int places = 6;         ///< Lords on each side.
    int offsetMinutes = 0;  ///< Where in the period this siege's rounds begin.
    int periodMinutes = 60;
    int entryMinutes = 5;  ///< Entry before the battle.
    int battleMinutes = 30;
    int turnSeconds = 30;         ///< A lord's time to act.
    int enemySeconds = 90;        ///< Between the garrison's acts.
    int contSeconds = 20;         ///< The time that a fallen lord has to pay for a continue; 0 offers none.
    int contPrice = 10;           ///< Gems.
    int ejectLimit = 2;           ///< Missed turns after which a lord is sent away.
    std::vector<int> entryCells;  ///< Pairs x, y where the lords come in, in turn.
    std::vector<SiegeBuildingPlan> buildings;
    std::vector<SiegeEnemyPlan> enemies;
    std::vector<SiegeComputerPlan> computers;
    std::vector<int> rewards;  ///< Kinds of treasure boxes for each lord at the end; the last is the clear bonus.
    FIELDS(id, name, desc, map_id, friend_side, special_busho_type, lv, places, offsetMinutes, periodMinutes,
           entryMinutes, battleMinutes, turnSeconds, enemySeconds, contSeconds, contPrice, ejectLimit, entryCells,
           buildings, enemies, computers, rewards);
};

/// A lord in a siege.
struct SiegeLord {
    int playerId = 0;
    std::string name;
    int computer = -1;  ///< The index of its plan among the computers, or -1 for a player.
    int uid = 0;        ///< Its unit.
    int deckId = 0;
    int missed = 0;  ///< Turns let run out: 1 is a yellow card.
    /// His last turn ran out, so his device may have been away or behind: when it next shows him the field, a turn of
    /// his that runs then begins anew.
    bool backAwaited = false;
    /// When his device last asked for the siege's rules, as it does on its way into the field from the battle table or
    /// a new start; empty once it has shown him the field. A turn of his that runs out in between is not his fault.
    std::optional<DateTime> onHisWay;
    bool retired = false;
    bool rewarded = false;
    /// While it may still pay to go on: when he fell, and from when his device has played the log that tells it.
    std::optional<DateTime> fellAt;
    bool fallFetched = false;  ///< His device has asked for the log since he fell.
    std::vector<int> drops;    ///< Kinds of the boxes gained.
    /// The lord of the town that the player had chosen when he entered (card, level, limit breaks); empty for the
    /// computer's lords and for lords kept before these were.
    std::vector<int> townCommander;
    FIELDS(playerId, name, computer, uid, deckId, missed, retired, rewarded, fellAt, fallFetched, drops, townCommander,
           backAwaited, onHisWay);

    /// The lord as the siege's replies list him for every device.
    RDHTypes::BattlePlayerData Player() const {
        return {.playerId = playerId, .townCommander = townCommander, .dummy_player = computer >= 0};
    }
};

/// The state of one round of a siege.
struct Siege {
    int id = 0;
    int planId = 0;
    GameServer::eWTBattleStatus status = GameServer::eWTBattleStatus::ENTRY;
    DateTime entryStart;
    DateTime battleStart;
    DateTime endDate;
    std::vector<RDHTypes::WTBUnitData> units;
    std::vector<SiegeLord> lords;
    std::vector<int> order;  ///< Uids in acting order; the first acts now.
    DateTime turnStart;
    /// The uid of a lord who came into the running siege while no lord held the turn: his turn waits until his device
    /// shows him the field, `turnStart` at the latest. 0 while no turn waits so.
    int turnAwaits = 0;
    DateTime nextEnemy;
    /// How long after the battle's start the devices will have played every batch of entries logged so far, to the
    /// tick, as a date keeps only its seconds. A device plays the batches one after another, each as it comes or once
    /// it is through the one before, so a lord's turn shows on his device only after all that it still has to play.
    TimeSpan devicesBusy;
    /// The garrison acted while a player's lord held the turn: his device, which asks nothing in his turn, takes up its
    /// acts only when it next asks for the log, and plays them then. Until it does, `heldFor` is his uid, `heldUntil`
    /// the garrison's last entry and `heldShown` how long the devices take to play its acts. 0 while no turn is held.
    int heldFor = 0;
    int heldUntil = 0;
    TimeSpan heldShown;
    int lastHistory = 0;
    int nextUid = 1;
    int computersIn = 0;  ///< Computers of the plan that have entered.
    GameServer::eWTBattleResult result = GameServer::eWTBattleResult::NONE;
    GameServer::eWTBattleResultReason reason = GameServer::eWTBattleResultReason::ABORT;
    std::vector<RDHTypes::WTBUnitData> beginning;  ///< The units as the battle began.
    std::array<int, 2> fiercePoints{};
    int64_t seed = 0;
    /// Towers that the lords have raised; each is a round of the garrison nearer done.
    std::vector<RDHTypes::TowerData> towers;
    FIELDS(id, planId, status, entryStart, battleStart, endDate, units, lords, order, turnStart, nextEnemy, lastHistory,
           nextUid, computersIn, result, reason, beginning, fiercePoints, seed, towers, turnAwaits, devicesBusy,
           heldFor, heldUntil, heldShown);

    bool Running() const { return status == GameServer::eWTBattleStatus::BATTLE; }
    bool Ended() const { return status == GameServer::eWTBattleStatus::END; }
    RDHTypes::WTBUnitData* Unit(int uid);
    SiegeLord* Lord(int playerId);
    const SiegeLord* Lord(int playerId) const;
    SiegeLord* LordOfUnit(int uid);
    /// When the acting lord's time runs out; nothing while no lord's turn runs.
    std::optional<DateTime> TurnEnd(const SiegePlan& plan) const;
    /// The missed turns of the lords in acting order.
    std::vector<int> EjectLimits() const;
};

/// Where a turn begins at `at`: on the next whole second, as the siege's record and the devices keep dates to the
/// second. Rounded down, a turn would end up to a second before its time, and its lord's device would show it short.
DateTime TurnStartAt(DateTime at);

/// Siege ids begin here, far above every battle id of the computer's tables.
inline constexpr int kSiegeIds = 800'000'000;

namespace Sieges {

/// The plan of the content; empty when the content has none. Read once.
const std::vector<SiegePlan>& Plans(const ServerContent& content);
const SiegePlan* PlanOf(const ServerContent& content, int planId);

/// The rounds around `now` of every plan, made where the store lacks them, each brought up to `now`.
std::vector<Siege> Listed(Call& call);
/// The times of every plan's round that has not ended at `now` and of the round after it, soonest first, as the
/// login tells them to the town's battle shortcuts.
std::vector<RDHTypes::BattleCastleInfo> Periods(const ServerContent& content, DateTime now);

/// When the next round of any plan opens for entry after `now`.
std::optional<DateTime> NextOpening(const ServerContent& content, DateTime now);

/// The siege with everything due by now done and kept; nothing for an id that names none.
std::optional<Siege> Load(Call& call, int id);
void Save(Call& call, const Siege& siege);

/// Does what is due by `now`, in time order. Appends the entries to the log.
void Advance(Call& call, Siege& siege, const SiegePlan& plan, DateTime now);

/// The entries after `after`, oldest first.
std::vector<std::shared_ptr<RDHTypes::WTBHistory>> HistoryAfter(Call& call, int siegeId, int after);

/// Brings the player's unit of the deck in. Refuses 302 when the side is full and 304 after entry closes.
void Enter(Call& call, Siege& siege, const SiegePlan& plan, int deckId);

/// The player's device asks for the siege's rules, on its way to show him the field. Tells whether the siege changed.
bool OnHisWay(Siege& siege, int playerId, DateTime now);

/// The player's device shows him the siege: a turn of his that waited for it begins now, and so does one that runs
/// while he is awaited back after a turn that ran out, or one that the garrison acted in while his device went on
/// showing the turn before (the field comes whole, so none of its acts are played). Tells whether the siege changed.
bool Shown(Siege& siege, int playerId, DateTime now);

/// The player's device asks for the log after `historyId`: when that brings it the garrison's acts that came in his
/// running turn, his turn begins again once it has played them. Tells whether the siege changed.
bool TakesUpGarrison(Siege& siege, int playerId, int historyId, DateTime now);
/// The player's device asks for the log after `historyId`: when his lord has fallen since it last asked, it offers him
/// the continue once it has played all that the log holds, and the offer's time runs from then. Tells whether the
/// siege changed.
bool TakesUpFall(Siege& siege, int playerId, int historyId, DateTime now);

/// Whether the player's lord holds the running turn with time left to act in it on his device, which ends a turn
/// some seconds before the server does.
bool HasTimeToAct(const Siege& siege, const SiegePlan& plan, int playerId, DateTime now);

/// Refuses an act that the rules would not allow now with its code; otherwise resolves it and passes the turn.
void Act(Call& call, Siege& siege, const SiegePlan& plan, const SiegeActBody& body);

/// A build of the player's lord, which comes as a field battle's act: in his turn, after the walk that it names, on
/// free ground for towers where he stops. Refuses as `Act` does, and 304 once the siege is over, 326 elsewhere.
void Build(Call& call, Siege& siege, const SiegePlan& plan, const BattleActBody& body);

/// When a fallen lord's time to pay for his return runs out; nothing for a lord who stands or has left, a computer's
/// lord, or in a siege that offers no return.
std::optional<DateTime> ContinueCloses(const SiegeLord& lord, const SiegePlan& plan);

/// A fallen player's paid return: a revival entry for its unit.
void Continue(Call& call, Siege& siege, const SiegePlan& plan, const SiegeContinueBody& body);

/// Takes the player out of the siege.
void Retire(Call& call, Siege& siege, const SiegePlan& plan, int playerId);

/// What the player sees of the siege now.
void FillNow(Call& call, const Siege& siege, const SiegePlan& plan, RDHWtbNow& reply);

/// For tests: every player's lord (not the computers') in every siege stands at the cell with these soldiers, as if
/// the siege had gone so; a device learns it from the next whole state.
void PlaceLords(Store& store, int hp, int x, int y);
/// For tests: the garrison's unit on the cell, a building by any cell of its footprint, or a lord's tower there, keeps
/// these soldiers in every siege, as if the siege had worn it down so far.
void WearGarrison(Store& store, int hp, int x, int y);
/// For tests: the garrison's first commander still standing stands on the cell in every siege, as if he had marched
/// there.
void MusterGarrison(Store& store, int x, int y);
/// For tests: the garrison's unit on the cell throws every plain blow back on the one who strikes it, in every siege,
/// as if a skill of the castle had raised it so.
void ReflectGarrison(Store& store, int x, int y);
/// For tests: every computer-played lord in every running siege falls where he stands at `now`, as if the garrison had
/// struck him down, so that a player comes into a siege where no lord holds the turn.
void FellComputers(Store& store, DateTime now);

/// The unit of a map cell, if any; buildings cover their footprint.
const RDHTypes::WTBUnitData* UnitAt(const Siege& siege, int x, int y);

}  // namespace Sieges
}  // namespace tw::Server
