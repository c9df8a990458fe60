// Other players, as allies, in likes and mail, and in the rankings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Fields.h"
#include "game/api/records/Codes.h"
#include "game/api/records/Gear.h"

#define PROFILE_FIELDS(...)                                                                                 \
    FIELDS(playerId, name, level, gender, location, introduction, lastLoginAt, commanderId, commanderLevel, \
           commanderArousal, commanderBreakCount, p_commanderBreakCount,                                    \
           sp_commanderBreakCount __VA_OPT__(, ) __VA_ARGS__)
#define FRIENDSHIP_FIELDS(...)                                                                                   \
    PROFILE_FIELDS(state, liked, deck_name, deck_ids, deck_levels, deck_arousals, deck_break_counts,             \
                   p_deck_break_counts, sp_deck_break_counts, deck_gearId, deck_gearLv, deck_gearExtraAbilities, \
                   town_commanderId, town_commanderLevel, town_commanderArousal, town_commanderBreakCount,       \
                   p_town_commanderBreakCount, sp_town_commanderBreakCount __VA_OPT__(, ) __VA_ARGS__)
#define RANKING_FIELDS(...) PROFILE_FIELDS(rank __VA_OPT__(, ) __VA_ARGS__)

namespace tw::GameServer {

/// Seen from the local player: Proposing waits for the other's answer, Proposed for the local player's.
enum class eFriendState { None, Proposing, Proposed, Accepted, Declined };

}  // namespace tw::GameServer

namespace tw::RDHTypes {

/// What every list shows of another player.
struct PlayerProfile {
    int playerId = 0;
    std::string name;
    int level = 0;
    GameServer::eGender gender{};
    int location = 0;  ///< The prefecture.
    std::string introduction;
    std::optional<DateTime> lastLoginAt;

    // The commander that stands for the player.
    int commanderId = 0;
    int commanderLevel = 0;
    int commanderArousal = 0;
    int commanderBreakCount = 0;
    int p_commanderBreakCount = 0;
    int sp_commanderBreakCount = 0;
    PROFILE_FIELDS();
};

struct Friendship : PlayerProfile {
    GameServer::eFriendState state{};
    bool liked = false;  ///< The local player has sent a like.

    // The helper deck. The lists run in parallel, the leader first, but nothing makes a server keep them equally long.
    std::string deck_name;
    std::vector<int> deck_ids;
    std::vector<int> deck_levels;
    std::vector<int> deck_arousals;
    std::vector<int> deck_break_counts;
    std::vector<int> p_deck_break_counts;
    std::vector<int> sp_deck_break_counts;
    int deck_gearId = 0;
    int deck_gearLv = 0;
    std::vector<ExtraAbility> deck_gearExtraAbilities;

    // The lord of the player's town, whose skill applies to that deck.
    int town_commanderId = 0;
    int town_commanderLevel = 0;
    int town_commanderArousal = 0;
    int town_commanderBreakCount = 0;
    int p_town_commanderBreakCount = 0;
    int sp_town_commanderBreakCount = 0;
    FRIENDSHIP_FIELDS();

    bool HasHelperDeck() const { return !deck_ids.empty() && deck_ids.front() > 0; }
};

/// A player found by a building. It comes without gear and town lord, and with its own key for the deck's arousals.
struct FriendWithSpecialities : Friendship {
    std::vector<int> deck_arousal;
    std::vector<int> specialityIds;
    FRIENDSHIP_FIELDS(deck_arousal, specialityIds);
};

/// A like that the player's town has received.
struct LikeHistory : PlayerProfile {
    int townCd = 0;
    DateTime createdAt;
    PROFILE_FIELDS(townCd, createdAt);
};

/// A letter without its text. The profile is the sender's in the received list and the recipient's in the sent list.
struct Mail : PlayerProfile {
    int id = 0;
    bool isRead = false;
    DateTime createdAt;
    PROFILE_FIELDS(id, isRead, createdAt);
};

/// What the rows of all rankings have in common. Each ranking has its own key for the score.
struct RankingRow : PlayerProfile {
    int rank = 0;
    RANKING_FIELDS();
};

struct LikeRanking : RankingRow {
    int like = 0;
    RANKING_FIELDS(like);

    int Score() const { return like; }
};

struct VisitorRanking : RankingRow {
    int visitor = 0;
    RANKING_FIELDS(visitor);

    int Score() const { return visitor; }
};

struct MovementRanking : RankingRow {
    int movement = 0;  ///< In metres.
    RANKING_FIELDS(movement);

    int Score() const { return movement; }
};

struct SpecialityRanking : RankingRow {
    int speciality = 0;
    RANKING_FIELDS(speciality);

    int Score() const { return speciality; }
};

struct consecutiveBattleTurnRanking : RankingRow {
    int turn = 0;
    RANKING_FIELDS(turn);

    int Score() const { return turn; }
};

struct SingleBattleRanking : RankingRow {
    int rate = 0;
    RANKING_FIELDS(rate);

    int Score() const { return rate; }
};

struct BattleListRanking : RankingRow {
    int point = 0;
    RANKING_FIELDS(point);

    int Score() const { return point; }
};

}  // namespace tw::RDHTypes
