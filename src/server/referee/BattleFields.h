// Field battles between East and West, refereed by the server. Fields open for entry, fill with computer-played
// lords, run and end on a schedule relative to the server's clock, several at a time. A field's turns are resolved by
// the game's own battle rules when their time is up, so that what a device plays back is what the rules decided.
//
// Everything lives in the store: the field and its rules, each entrant with its units, and each turn with the units
// as it began and the acts done in it. A turn that is due is resolved by the first request that looks at the field.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "game/api/BattleApi.h"
#include "game/api/records/Player.h"
#include "game/master/GridCell.h"
#include "server/routes/Route.h"

namespace tw {
class Battle;
class BattleUnit;
namespace BattleSkillParam {
struct Element;
}
}  // namespace tw

namespace tw::Server {

/// The player's battle settings. With `autoplay` the server acts for the player's units.
struct PlayerBattleConfig {
    int notification = 1;
    int autoplay = 0;
    int dummy_candidate = 0;
    /// While a one-to-one battle of the player runs, `autoplay` is that battle's switch, and this keeps the one of his
    /// field battles, which comes back when it ends; -1 outside a one-to-one.
    int fieldAutoplay = -1;
    FIELDS(notification, autoplay, dummy_candidate, fieldAutoplay);

    /// The switch of the battles of one kind.
    int AutoplayOf(bool single) const { return single || fieldAutoplay < 0 ? autoplay : fieldAutoplay; }
    /// Whether the computer plays for the player in a battle of this kind.
    bool PlaysFor(bool single) const { return AutoplayOf(single) == 1; }
    /// Sets the switch of one kind and leaves the other as it was: the one-to-one's own switch keeps the field
    /// battles' aside, as a match does, even when the match has just been given back.
    void SetAutoplay(bool single, int value) {
        if (single && fieldAutoplay < 0) fieldAutoplay = autoplay;
        (single || fieldAutoplay < 0 ? autoplay : fieldAutoplay) = value;
    }
};
inline constexpr const char* kBattleConfig = "battlesettings";

/// One lord in a field battle, with the units of his decks.
struct FieldEntry {
    int playerId = 0;
    GameServer::eSide side{};
    std::vector<int> deckIds;
    bool computer = false;
    std::vector<RDHTypes::BattleUnitData> units;  ///< As they begin the battle.
    bool rewarded = false;
    /// The lord of the town that the player had chosen when he entered, as every device rebuilds him: card, level and
    /// limit breaks. Empty for the computer's lords and in entries kept before lords were: his skill then does nothing.
    std::vector<int> townCommander;
    /// A player who lets the server put him in while he is away: the computer plays his deck, and what it earns waits
    /// for his next login.
    bool standIn = false;
    FIELDS(playerId, side, deckIds, computer, units, rewarded, townCommander, standIn);

    /// The entrant as the turn replies list him for every device of the battle.
    RDHTypes::BattlePlayerData Player() const {
        return {.playerId = playerId, .townCommander = townCommander, .dummy_player = computer || standIn};
    }
};

/// A unit of a field's entrant.
struct FieldUnitRef {
    int playerId = 0;
    int deckId = 0;
    FIELDS(playerId, deckId);
    bool operator==(const FieldUnitRef&) const = default;
};

/// A unit that met a hidden enemy on its way, as its device reported it.
struct FieldCollision {
    FieldUnitRef unit;
    int enemyPlayerId = 0;
    FIELDS(unit, enemyPlayerId);
};

/// One turn of a field: how it began, and the acts done in it. Once resolved, the acts carry their results.
struct FieldTurn {
    int turn = 0;
    std::vector<RDHTypes::BattleUnitData> initial_units;
    std::vector<RDHTypes::TowerData> initial_towers;
    std::vector<std::shared_ptr<RDHTypes::BattleHistory>> actions;
    std::array<int, 2> east_hp{};
    std::array<int, 2> west_hp{};
    bool resolved = false;
    /// When the turn ends, in a battle whose turns end as it is played; the schedule's end otherwise.
    DateTime ends;
    /// In a real-time battle, when every lord on turn had acted; the turn then ends a few seconds later.
    DateTime closing;
    /// Units met by hidden enemies this turn; each unit is reported once.
    std::vector<FieldCollision> collisions;
    /// Fallen units paid back into the battle: they stand again, at full strength, as the next turn begins.
    std::vector<FieldUnitRef> revivals;
    /// In a battle whose turns end in play, when a device that follows the battle has played the resolved turn back
    /// and opened the next one: the next side's time counts from then, not from the moment the turn was resolved.
    DateTime shown;
    FIELDS(turn, initial_units, initial_towers, actions, east_hp, west_hp, resolved, ends, closing, collisions,
           revivals, shown);
};

/// A field and its state; the state is kept in the regulation's own fields (status, turn, result).
struct Field {
    RDHTypes::BattleRegulation rules;
    int64_t seed = 0;

    bool Running() const { return rules.status == GameServer::eBattleStatus::BATTLE; }
    /// A one-to-one battle, whose turns end when the side on turn ends them or its time runs out.
    bool IsSingle() const;
    /// A real-time battle, whose turns end a few seconds after every lord on turn has acted, or on time.
    bool IsRealtime() const { return rules.realtime == 1; }
    /// The turns end as the battle is played, each at the time its own turn stores, not on a fixed schedule.
    bool TurnsEndInPlay() const { return IsSingle() || IsRealtime(); }
    bool Ended() const { return rules.status == GameServer::eBattleStatus::END; }
    /// The corps whose turn `turn` is, as a side.
    GameServer::eSide TurnSide(int turn) const;
    /// When `turn` ends: a second past the battle's start for turn 0.
    DateTime TurnEnd(int turn) const;
};

/// The computer lords of a field's entrants have ids from here on, so that no real player is ever one of them.
inline constexpr int kComputerLordIds = 900'000'000;
/// The ids of one-to-one battles count from here, above every field of the schedule and every battle against the
/// computer.
inline constexpr int kFirstSingleFieldId = 1'500'000'000;
/// The regulation type of a one-to-one battle.
inline constexpr int kSingleBattleType = 11;

namespace Fields {

/// Makes the fields of the schedule around `now` that the store lacks.
void KeepSchedule(Call& call);
/// The times of each East-West lane's field that has not ended at `now` and of the one after it, soonest first, as
/// the login tells them to the town's battle shortcuts.
std::vector<RDHTypes::BattleCampInfo> Periods(DateTime now);
/// The fields whose entry or battle is not long over, newest first, as the schedule has them now: a running field's
/// turns are resolved only when the field itself is looked at, which a list of them all need not wait for.
std::vector<Field> Listed(Call& call);
/// The field's counts, and its status and turn by the schedule, without resolving its turns.
void Peek(Call& call, Field& field);
/// The timed fields whose entry opened after `since` and which have ended by now, the latest `most` of them, oldest
/// first; those that nobody has looked at yet are made.
std::vector<int> EndedSince(Call& call, const DateTime& since, size_t most);
/// The player comes back: the timed fields that ran while he was away are brought to their end, and those that he
/// stood in for, if he lets the server put him in, have paid him into his notes, which this login tells. So have the
/// fields that had put him in before and have ended since, once each, whoever looked at them.
void StandInWhileAway(Call& call, const DateTime& lastSeen);

/// The field with its due turns resolved; nothing for an id that names none.
std::optional<Field> Load(Call& call, int fieldId);
void Save(Call& call, const Field& field);
/// Stores a new one-to-one battle between its two entrants and begins it.
void Open(Call& call, Field& field, const std::vector<FieldEntry>& entries);
/// When the running turn ends.
DateTime RunningTurnEnd(Call& call, const Field& field);
/// The player has just let the computer play for him: in each running battle of his whose side is on turn, it acts at
/// once for his units that have yet to act, and a one-to-one turn that it now plays whole ends as a computer's does.
void TakeOverForAutoplay(Call& call, int playerId);
/// The field battles' automatic play, which a one-to-one battle put aside at its match, comes back once it is over.
void GiveBackFieldAutoplay(Account& account);
/// Ends the running turn of a one-to-one battle now and resolves it.
void EndTurnNow(Call& call, Field& field);
/// In a real-time battle, once every lord on turn has acted by `when` the turn closes: it ends a few seconds later,
/// or on time if that comes first. Lords whom the computer plays act as their turn opens.
void CloseIfAllActed(Call& call, const Field& field, FieldTurn& turn, const DateTime& when);

/// The unit of one of the player's decks, its cards as a unit's record carries them, with the deck's gear; nothing for
/// a deck without cards.
std::optional<RDHTypes::BattleUnitData> DeckUnit(const Account& account, int deckId);

/// The lord of the player's chosen town as the battles list him (card, level, limit breaks); empty when the town has
/// none or he is no longer held.
std::vector<int> TownCommander(Account& account);

/// The player's entry with the units of the decks named, and the lord of his chosen town; refuses a deck that is
/// unknown, empty, named twice or away.
FieldEntry MakeEntry(Account& account, GameServer::eSide side, const std::vector<int>& deckIds);

std::vector<FieldEntry> Entries(Call& call, int fieldId);
std::optional<FieldEntry> EntryOf(Call& call, int fieldId, int playerId);
void PutEntry(Call& call, int fieldId, const FieldEntry& entry);
void RemoveEntry(Call& call, int fieldId, int playerId);
/// The field of the player's newest entry of his own, or 0: of a field battle, or of a one-to-one battle.
int CurrentFieldOf(Call& call, int playerId, bool single = false);

std::optional<FieldTurn> Turn(Call& call, int fieldId, int turn);
void PutTurn(Call& call, int fieldId, const FieldTurn& turn);

/// The units of the field as they stand now: the last turn's start, or the entrants' units before the battle.
std::vector<RDHTypes::BattleUnitData> UnitsNow(Call& call, const Field& field);

/// Refuses an act of the player that the rules would not allow now, with its code, and otherwise records it once in
/// the running turn.
void PostAct(Call& call, Field& field, const BattleActBody& body);
/// Notes that the player's unit met a hidden unit of the other side on its way this turn: 348 when it was noted
/// before, 341 for a unit or an enemy that is not in the field.
void ReportCollision(Call& call, Field& field, const HitEnemyBody& body);
/// Pays for a fallen unit of the player to come back when the running turn ends. Asked again in the same turn it
/// answers as before and charges nothing; 324 for a unit that stands, 209 when the gems do not reach.
void PayRevival(Call& call, Field& field, int deckId);
/// A route is a walk of single steps from the unit's cell, every cell of it within the unit's reach.
bool IsWalkable(BattleUnit& unit, const std::vector<RDHTypes::TrackData>& tracks);
/// The row of the unit's own skill that the act names; refuses a skill that is not one of the unit's own (325) or
/// that it lacks the points for (332).
std::shared_ptr<const BattleSkillParam::Element> CheckSkill(const BattleUnit& unit, const RDHTypes::ActData& act);
/// Refuses a blow or a skill that the rules do not let the unit reach once it stands on `from`, as every battle that
/// the server referees plays it: a sealed skill (354) or one that it cannot use (CheckSkill), a skill aimed beyond its
/// reach or at a unit that it does not work on (`noTarget`), a blow of a unit that may not attack or beyond its attack
/// range (368), and a blow at a cell that holds no living enemy (`noTarget`).
void CheckReach(BattleUnit& unit, GridCell from, const RDHTypes::ActData& act, GameServer::eResult noTarget);
/// The longest comment of a battle, in the characters that the game's input counts.
constexpr int kMostCommentCharacters = 15;
/// Refuses an empty comment, and one longer than a player can type.
void RefuseIfBadComment(const std::string& message);
/// The most comments of one lord in a turn: a comment is typed and sent, and its answer waited for, in no less than
/// three seconds, and a turn runs a minute.
constexpr int kMostCommentsPerTurn = 20;
/// Appends a comment of the player's unit to the running turn; UNAVAILABLE once he has said his most in it.
void PostComment(Call& call, Field& field, int deckId, const std::string& message);

/// For a test: in every running field battle, the unit of a computer's lord nearest to the cell, on the side whose turn
/// runs, plans its move onto the cell in place of its own plan, so that a player who has yet to act finds it taken.
void TakeCellForTest(Call& call, int x, int y);

/// For a test: every field battle that begins from now on is crowded to `units` units, half on each side, the places
/// that its players leave taken by the computer's lords with as many decks each as it takes, far beyond what a field
/// takes from players; the units that the starting places do not hold stand on the open ground around them. Refuses
/// (false) more units than any board is meant to show; 0 ends the crowding.
bool CrowdForTest(Call& call, int units);

/// A battle map's size and chips; 305 for an unknown map.
void TellMap(Call& call, const BattleMapBody& body, RDHBattleGetmap& reply);
/// The unit of one of the computer's parties, as its deck `deckId`.
RDHTypes::BattleUnitData PartyUnit(int partyId, int deckId);
/// The running turn as the devices ask for it: 307 before the battle and 308 after it, each with the whole body.
void TellTurn(Call& call, const Field& field, RDHBattleGetturninfo& reply);
/// A turn that has begun; 316 for any other.
void TellHistory(Call& call, const Field& field, int turn, RDHBattleGethistory& reply);
/// The result of the player's entry, paid the first time it is asked for; 314 before the end, 315 once paid.
void SettleResult(Call& call, int fieldId, RDHBattleGetresult& reply);
/// Marks the player's decks as in a battle (1) or free (0).
void MarkDecks(Account& account, const std::vector<int>& deckIds, int mark);

/// The rule state of the field at the start of its running turn, with the acts posted so far.
std::unique_ptr<Battle> Rebuild(Call& call, const Field& field);

}  // namespace Fields
}  // namespace tw::Server
