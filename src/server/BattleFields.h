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
#include "server/Route.h"

namespace tw {
class Battle;
}

namespace tw::Server {

/// The player's battle settings. With `autoplay` the server acts for the player's units.
struct PlayerBattleConfig {
    int notification = 1;
    int autoplay = 0;
    int dummy_candidate = 0;
    FIELDS(notification, autoplay, dummy_candidate);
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
    FIELDS(playerId, side, deckIds, computer, units, rewarded);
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
    FIELDS(turn, initial_units, initial_towers, actions, east_hp, west_hp, resolved);
};

/// A field and its state; the state is kept in the regulation's own fields (status, turn, result).
struct Field {
    RDHTypes::BattleRegulation rules;
    int64_t seed = 0;

    bool Running() const { return rules.status == GameServer::eBattleStatus::BATTLE; }
    bool Ended() const { return rules.status == GameServer::eBattleStatus::END; }
    /// The corps whose turn `turn` is, as a side.
    GameServer::eSide TurnSide(int turn) const;
    /// When `turn` ends; the battle's start for turn 0.
    DateTime TurnEnd(int turn) const;
};

/// The computer lords of a field's entrants have ids from here on, so that no real player is ever one of them.
inline constexpr int kComputerLordIds = 900'000'000;

namespace Fields {

/// Makes the fields of the schedule around `now` that the store lacks.
void KeepSchedule(Call& call);
/// The fields whose entry or battle is not long over, newest first.
std::vector<Field> Listed(Call& call);

/// The field with its due turns resolved; nothing for an id that names none.
std::optional<Field> Load(Call& call, int fieldId);
void Save(Call& call, const Field& field);

/// The unit of one of the player's decks, its cards as a unit's record carries them, with the deck's gear; nothing for
/// a deck without cards.
std::optional<RDHTypes::BattleUnitData> DeckUnit(const Account& account, int deckId);

std::vector<FieldEntry> Entries(Call& call, int fieldId);
std::optional<FieldEntry> EntryOf(Call& call, int fieldId, int playerId);
void PutEntry(Call& call, int fieldId, const FieldEntry& entry);
void RemoveEntry(Call& call, int fieldId, int playerId);
/// The field of the player's newest entry, or 0.
int CurrentFieldOf(Call& call, int playerId);

std::optional<FieldTurn> Turn(Call& call, int fieldId, int turn);
void PutTurn(Call& call, int fieldId, const FieldTurn& turn);

/// The units of the field as they stand now: the last turn's start, or the entrants' units before the battle.
std::vector<RDHTypes::BattleUnitData> UnitsNow(Call& call, const Field& field);

/// Refuses an act of the player that the rules would not allow now, with its code, and otherwise records it once in
/// the running turn. The reply echoes the route.
void PostAct(Call& call, Field& field, const BattleActBody& body, RDHBattleSetact& reply);
/// Appends a comment of the player's unit to the running turn.
void PostComment(Call& call, Field& field, int deckId, const std::string& message);

/// The rule state of the field at the start of its running turn, with the acts posted so far.
std::unique_ptr<Battle> Rebuild(Call& call, const Field& field);

}  // namespace Fields
}  // namespace tw::Server
