// Battles against the computer and local raids: the device resolves them, and the server books what they bring. The
// device tells the server of each battle as it begins it, and the server begins it only as the battle's row allows:
// within its levels, its period and the tries of the mission that limits it. What the battle's claims ask for is
// granted only for the lord's last battle of its kind, once, no sooner than its playback could have ended, and only
// what that battle holds: a card for each of its computer's units that falls, at its level, gear from the buildings
// that leave it, its own card, its treasure box, its raid's rewards, the help of the ally whose unit it took along,
// and, after the whole of a series begun in order, that series' clear. Each battle whose win the server sees, by such
// a claim or by the device's report, is kept among those that the lord has won, for the missions that ask for them.
#include <algorithm>

#include "game/api/LocalBattleApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/records/Mission.h"
#include "game/master/BattleTypes.h"
#include "game/master/CardParam.h"
#include "game/master/MissionParam.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_building_unit.h"
#include "game/master/cpu_party_list.h"
#include "server/referee/Deeds.h"
#include "server/referee/Draws.h"
#include "server/referee/LocalBattles.h"
#include "server/referee/MissionJudge.h"
#include "server/referee/PlaybackTimes.h"
#include "server/routes/Terms.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"
#include "server/store/RewardBook.h"
#include "server/store/Social.h"
#include "server/store/Store.h"

namespace tw::Server {
namespace {
namespace localbattles {

using GameServer::eResult;

constexpr int kSupportGachaPoints = 5;

/// The cards and gear that one claim may name, in the lists `fields`: no more than may fall in a battle.
Bounds DropBounds(std::initializer_list<std::string_view> fields, GameServer::eResult refusal) {
    Bounds bounds;
    for (const std::string_view field : fields) bounds.push_back({field, BattleUtil::DROP_CARD_MAX, refusal});
    return bounds;
}

// ---- The battles that the lord has begun ----

/// A battle that the device began for the lord, and what its claims have been granted so far. Each kind keeps only
/// its last battle, which a new one replaces: a lord fights one battle of a kind at a time.
struct BegunBattle {
    int battleId = 0;  ///< Its row of the computer's battles.
    /// When it began, in ticks: the claims are timed from it, and a date's record keeps whole seconds only.
    int64_t begunTicks = 0;
    int helperId = 0;  ///< The ally whose unit the lord took along; 0 for none.
    bool supportPaid = false;
    std::vector<int> fallenParties;  ///< The party of each card granted for what fell.
    std::vector<int> fallenGear;     ///< Each piece of gear granted for a building that fell.
    bool battleCard = false;
    bool treasureBox = false;
    bool raidReward = false;
    /// The series' battles that the lord has begun in order up to this one, when it is one of a series.
    std::vector<int> series;
    bool seriesCleared = false;
    int limitMission = 0;  ///< The mission whose tries limit the battle; 0 for none.
    bool won = false;      ///< A claim of a win was granted.
    bool tryTaken = false;
    /// The mission of the battle before this one, won and not reported, whose try was taken when this one began.
    int priorTryMission = 0;
    FIELDS(battleId, begunTicks, helperId, supportPaid, fallenParties, fallenGear, battleCard, treasureBox, raidReward,
           series, seriesCleared, limitMission, won, tryTaken, priorTryMission);

    DateTime BegunAt() const { return DateTime::FromTicks(begunTicks); }
};
/// The lord's last battle of each kind, by kind: 0 a battle against the computer, 1 a local raid's. A device keeps a
/// raid aside while its lord fights other battles.
constexpr const char* kBegunBattles = "localbattle";
enum BattleKind { kBattle, kRaid };

BattleKind KindOf(const CpuBattleRow& row) {
    return row.m_RaidBattleID > 0 ? kRaid : kBattle;
}

// ---- What a battle holds ----

/// The computer's parties of a battle or a raid's stage, one for each unit that it fields: those of its places, and
/// those of the waves that come to its side. A wave that joins the lord brings units of his own, which leave nothing.
std::vector<int> PartiesOf(const CpuBattleStage& stage) {
    std::vector<int> parties;
    for (int slot = 0; slot < cpu_battle_list::kSlotCount; ++slot) {
        if (stage.m_Party[slot] != 0 && stage.m_Reference[slot] == cpu_battle_list_raid_battle::eReference::PartyID)
            parties.push_back(stage.m_Party[slot]);
    }
    for (int wave = 0; wave < cpu_battle_list::REINFORCE_MAX; ++wave) {
        if (stage.m_reinforceID[wave] <= 0 || stage.m_reinforceAlly[wave] == 1) continue;
        for (const auto& unit : cpu_reinforce_list::Get(stage.m_reinforceID[wave])) parties.push_back(unit->m_PartyID);
    }
    return parties;
}

/// The gear that the buildings of a raid's stage may leave when they fall, once for each building.
std::vector<int> GearOf(const CpuBattleStage& stage) {
    std::vector<int> gear;
    for (int slot = 0; slot < cpu_battle_list::kSlotCount; ++slot) {
        if (stage.m_Reference[slot] != cpu_battle_list_raid_battle::eReference::BuildingID) continue;
        const auto building = cpu_building_unit::Get(stage.m_Party[slot]);
        if (building && building->m_DropGearID > 0) gear.push_back(building->m_DropGearID);
    }
    return gear;
}

/// How many of the computer's units must fall before the lord can win the battle by its rule: every unit of its
/// places that is no building, or one, the boss or the headquarters. A raid keeps what fell in the attempts before,
/// so that its last attempt may need no more than one, and the tutorial's battle pays whatever its end.
int FallsToWin(const CpuBattleRow& row) {
    using GameServer::eBattleRule;
    if (row.m_Type == cpu_battle_list::CPU_Tutorial) return 0;
    if (row.m_RaidBattleID > 0) return 1;
    switch (static_cast<eBattleRule>(row.m_Rule)) {
        case eBattleRule::Extermination: {
            int units = 0;
            for (int slot = 0; slot < cpu_battle_list::kSlotCount; ++slot)
                units += row.m_Party[slot] != 0 && cpu_party_list::Get(row.m_Party[slot]) ? 1 : 0;
            return units;
        }
        case eBattleRule::Occupy:
        case eBattleRule::BossBattle: return 1;
        default: return 0;
    }
}

/// Refuses a claim that comes before the battle's playback, with what the claims have granted for it so far and the
/// units that its win needs fallen, could have ended on the device.
void RefuseIfTooSoon(const Call& call, const BegunBattle& begun, const CpuBattleRow& row) {
    const int falls = std::max(FallsToWin(row), static_cast<int>(begun.fallenParties.size() + begun.fallenGear.size()));
    RefuseIf(call.now - begun.BegunAt() < playback::LeastLocalPlaybackOf(falls), eResult::BATTLE_NOT_FINISHED);
}

// ---- Beginning a battle ----

/// The setting of the store that opens every level, in test mode.
constexpr const char* kEveryLevelSetting = "test.everyLevel";

bool OpensEveryLevel(Call& call) {
    return call.isTestMode && call.store.One("SELECT value FROM settings WHERE name = ?", {kEveryLevelSetting});
}

/// The levels and the period in which the battle is open to the lord.
void RefuseIfClosed(Call& call, const CpuBattleRow& row) {
    const int level = call.account.Record().level;
    const bool anyLevel = (row.m_LvMin == 0 && row.m_LvMax == 0) || OpensEveryLevel(call);
    RefuseIf(!anyLevel && level < row.m_LvMin, eResult::BATTLE_ENTRY_UNDER_LV);
    RefuseIf(!anyLevel && level > row.m_LvMax, eResult::BATTLE_ENTRY_OVER_LV);
    RefuseIf(row.m_LimitPeriodID > 0 && (call.now < row.m_LimitStartDateTime || call.now >= row.m_LimitEndDateTime),
             eResult::BATTLE_FIELD_CLOSED);
}

/// Whether a mission that opens the battle, by `opens`, could have started for the lord: the battle table lists a
/// battle against the computer outside a series only while a mission of won battles that lists it runs, and the raid
/// table a raid only while a mission opens it. The driver's way past the lobby goes past both tables.
template <class Opens>
bool IsOpenedByAMission(Call& call, Opens&& opens) {
    if (OpensEveryLevel(call)) return true;
    return std::ranges::any_of(MissionParam::GetAll(), [&](const MissionParam::Ptr& mission) {
        return mission && opens(*mission) && CouldHaveStarted(call, *mission);
    });
}

/// The missions' gate of the battle tables.
void RefuseIfNoMissionOpens(Call& call, const CpuBattleRow& row) {
    if (row.m_RaidBattleID > 0) {
        RefuseIf(!IsOpenedByAMission(call,
                                     [&](const MissionRow& mission) {
                                         return MissionParam::RaidOpenedBy(mission) == row.m_RaidBattleID;
                                     }),
                 eResult::BATTLE_LOCAL_RAID_NOT_EXIST);
    } else if (row.m_ConsecutiveBattleID <= 0 && row.m_Type != cpu_battle_list::CPU_Tutorial) {
        RefuseIf(!IsOpenedByAMission(call,
                                     [&](const MissionRow& mission) {
                                         return std::ranges::count(MissionParam::CpuBattlesOpenedBy(mission),
                                                                   row.m_ID) > 0;
                                     }),
                 eResult::BATTLE_LOCAL_NOT_EXIST);
    }
}

/// Whether one of the lord's expeditions has met the battle on its route: the search opens it to him, whatever the
/// battle table's levels and period for it.
bool SearchMeets(Call& call, int battleId) {
    return call.store
        .One("SELECT 1 FROM holdings WHERE player = ? AND kind = ? AND json_extract(value, '$.schedule.battle_id') = ?",
             {int64_t{call.account.Id()}, std::string(Kind::kSearch), int64_t{battleId}})
        .has_value();
}

bool IsCleared(const Call& call, int missionId) {
    const auto state = call.account.Find<RDHTypes::Mission>(Kind::kMission, missionId);
    return state && state->clear > 0;
}

/// Whether the lord is on the mission, as his device starts it: it has not cleared it, his level has reached it and
/// he has cleared those that come before it.
bool IsOnMission(Call& call, const MissionRow& row) {
    if (IsCleared(call, row.m_ID) || call.account.Record().level < row.m_ConditionLv) return false;
    return std::ranges::all_of(row.m_MissionIDList,
                               [&](int before) { return before == -1 || IsCleared(call, before); });
}

/// The mission that the lord is on whose tries limit the battle, the one with the most tries when several do, as the
/// device chooses it; 0 for none.
int LimitingMission(Call& call, int battleId) {
    MissionParam::Ptr limiting;
    for (const MissionParam::Ptr& row : MissionParam::GetAll()) {
        if (!row || row->m_LimitChallengeNum <= 0 || std::ranges::count(row->m_ClearCPUBattleIDList, battleId) == 0)
            continue;
        if (!IsOnMission(call, *row)) continue;
        if (!limiting || row->m_LimitChallengeNum > limiting->m_LimitChallengeNum) limiting = row;
    }
    return limiting ? limiting->m_ID : 0;
}

/// The series' battles begun in order up to `row`: from its first, each the next of the one begun before it, no sooner
/// than that one could have been won, or the same one again after a loss. Empty for a battle of no series, or one begun
/// out of order.
std::vector<int> SeriesUpTo(const Call& call, const CpuBattleRow& row, const std::optional<BegunBattle>& previous) {
    if (row.m_ConsecutiveBattleID <= 0) return {};
    const cpu_battle_list::Ptr before = previous ? cpu_battle_list::Get(previous->battleId) : nullptr;
    const bool again = before && before->m_ID == row.m_ID;
    const bool continues =
        before && !previous->series.empty() && before->m_ConsecutiveBattleID == row.m_ConsecutiveBattleID &&
        (again || before->m_NextBattleID == row.m_ID) &&
        call.now - previous->BegunAt() >= playback::LeastLocalPlaybackOf(again ? 0 : FallsToWin(*before));
    if (continues) {
        std::vector<int> series = previous->series;
        if (series.back() != row.m_ID) series.push_back(row.m_ID);
        return series;
    }
    const auto battles = cpu_battle_list::GetConsecutiveBattleList(row.m_ConsecutiveBattleID);
    const bool first =
        std::ranges::none_of(battles, [&](const auto& other) { return other->m_NextBattleID == row.m_ID; });
    return first ? std::vector<int>{row.m_ID} : std::vector<int>{};
}

/// A won battle's try that the device did not report before this battle began is taken now; its mission, or 0.
int TakeUnreportedTry(Call& call, const std::optional<BegunBattle>& previous) {
    if (!previous || previous->limitMission <= 0 || !previous->won || previous->tryTaken) return 0;
    TakeTry(call, previous->limitMission);
    return previous->limitMission;
}

void Start(Call& call, const LocalBattleStartBody& body, RDHBase&) {
    const cpu_battle_list::Ptr row = cpu_battle_list::Get(body.battleId);
    RefuseIf(!row, eResult::BATTLE_LOCAL_NOT_EXIST);
    const BattleKind kind = KindOf(*row);
    const std::optional<BegunBattle> previous = call.account.Find<BegunBattle>(kBegunBattles, kind);
    BegunBattle begun{.battleId = row->m_ID, .begunTicks = call.now.Ticks()};
    begun.series = SeriesUpTo(call, *row, previous);
    // A series that goes on was opened to the lord with its first battle, whatever his level has become since; the
    // battle table that offers the others offers none to a lord with more commanders than he may hold, but the
    // tutorial's.
    if (begun.series.size() < 2 && !SearchMeets(call, row->m_ID)) {
        RefuseIfClosed(call, *row);
        RefuseIfNoMissionOpens(call, *row);
        if (row->m_Type != cpu_battle_list::CPU_Tutorial) RefuseIfOverCommanderCapacity(call.account);
    }
    begun.priorTryMission = TakeUnreportedTry(call, previous);
    begun.limitMission = LimitingMission(call, row->m_ID);
    RefuseIf(begun.limitMission > 0 && TriesLeft(call, begun.limitMission) <= 0, eResult::CHALLENG_NUM_SHORTAGE);
    if (row->m_reinforce && body.helperId != call.account.Id() && PlayerExists(call.store, body.helperId))
        begun.helperId = body.helperId;
    call.account.Put(kBegunBattles, kind, begun);
    // What the battle's claims draw is drawn from a seed kept before them.
    KeepDrawSeed(call);
}

// ---- Claims ----

/// The lord's last battle of the kind, with its row; refuses with `none` when he has begun none.
std::pair<BegunBattle, cpu_battle_list::Ptr> BegunOrRefuse(Call& call, BattleKind kind, eResult none) {
    const std::optional<BegunBattle> begun = call.account.Find<BegunBattle>(kBegunBattles, kind);
    const cpu_battle_list::Ptr row = begun ? cpu_battle_list::Get(begun->battleId) : nullptr;
    RefuseIf(!row, none);
    return {*begun, row};
}

/// Keeps what a granted claim of a win has paid, once its playback could have ended, and the battle among those that
/// the lord has won: its win counts once, whether a claim, the device's report or both tell it, and however often.
void KeepWon(Call& call, BattleKind kind, BegunBattle& begun, const CpuBattleRow& row) {
    RefuseIfTooSoon(call, begun, row);
    const bool counted = begun.won;
    begun.won = true;
    call.account.Put(kBegunBattles, kind, begun);
    if (!counted) NoteCpuBattleWon(call.account, row.m_ID, call.now.Ticks());
}

/// The device's report of a win, which a battle that brings nothing to claim sends alone: it counts for the lord's
/// last battle of the row's kind, when that is the battle reported.
void Won(Call& call, const LocalBattleWonBody& body, RDHBase&) {
    const cpu_battle_list::Ptr reported = cpu_battle_list::Get(body.battleId);
    RefuseIf(!reported, eResult::BATTLE_LOCAL_NOT_EXIST);
    const BattleKind kind = KindOf(*reported);
    auto [begun, row] = BegunOrRefuse(call, kind, eResult::BATTLE_LOCAL_NOT_EXIST);
    RefuseIf(row->m_ID != reported->m_ID, eResult::BATTLE_LOCAL_NOT_EXIST);
    KeepWon(call, kind, begun, *row);
}

/// Whether one of the parties holds the card at that level: as its leader, or as a member.
bool PartiesHold(const std::vector<int>& parties, int cardId, int level) {
    return std::ranges::any_of(parties, [&](int id) {
        const cpu_party_list::Ptr party = cpu_party_list::Get(id);
        if (!party) return false;
        if (party->m_LeaderID == cardId && party->m_LeaderLv == level) return true;
        for (size_t member = 0; member < party->m_CommanderID.size(); ++member) {
            const int held = member < party->m_CommanderLv.size() ? party->m_CommanderLv[member] : 1;
            if (party->m_CommanderID[member] == cardId && held == level) return true;
        }
        return false;
    });
}

/// The claimed cards, each checked against the table: its id, and a level within the commander's maximum.
std::vector<RDHTypes::DeckCard> GrantCards(Call& call, const std::vector<int>& cardIds,
                                           const std::vector<int>& levels) {
    RefuseIf(static_cast<int>(call.account.Ids(Kind::kCard).size() + cardIds.size()) >
                 CommanderCapacity(call.account.Record()),
             eResult::COMMANDER_MAX_COUNT);
    std::vector<RDHTypes::DeckCard> granted;
    for (size_t index = 0; index < cardIds.size(); ++index) {
        const CardParam::Ptr row = CardParam::Get(cardIds[index]);
        const int level = levels.empty() ? 1 : levels[index];
        RefuseIf(!row || level < 1 || level > std::max(1, row->m_MaxLv), eResult::BATTLE_LOCAL_GET_CARDS_FAILED);
        granted.push_back(GrantCard(call.account, cardIds[index], call.now, level));
    }
    return granted;
}

/// The party among `parties` that holds the card at that level and has a unit whose fall no card was granted for yet.
std::optional<int> FallenPartyOf(const std::vector<int>& parties, const BegunBattle& begun,
                                 const std::vector<int>& claimed, int cardId, int level) {
    for (const int party : parties) {
        const auto units = std::ranges::count(parties, party);
        const auto granted = std::ranges::count(begun.fallenParties, party) + std::ranges::count(claimed, party);
        if (granted < units && PartiesHold({party}, cardId, level)) return party;
    }
    return std::nullopt;
}

/// The claimed cards of what fell: each held at the level claimed by a party of the battle, one card for each of its
/// units, and no more than may fall in one battle.
std::vector<RDHTypes::DeckCard> GrantFallen(Call& call, BegunBattle& begun, const std::vector<int>& parties,
                                            const std::vector<int>& cardIds, const std::vector<int>& levels,
                                            eResult refusal) {
    RefuseIf(levels.size() != cardIds.size() ||
                 std::ssize(begun.fallenParties) + std::ssize(cardIds) > BattleUtil::DROP_CARD_MAX,
             refusal);
    std::vector<int> claimed;
    for (size_t index = 0; index < cardIds.size(); ++index) {
        const std::optional<int> party = FallenPartyOf(parties, begun, claimed, cardIds[index], levels[index]);
        RefuseIf(!party, refusal);
        claimed.push_back(*party);
    }
    begun.fallenParties.insert(begun.fallenParties.end(), claimed.begin(), claimed.end());
    return GrantCards(call, cardIds, levels);
}

/// What a claim granted, booked under its request id.
BookedReward ClaimBooking(int64_t requestId) {
    return {.battle = fmt::format("claim {}", requestId)};
}

void BookCards(Call& call, int64_t requestId, const CommandersReply& reply) {
    BookedReward booked = ClaimBooking(requestId);
    booked.cards = static_cast<int>(reply.commanders.size());
    BookReward(call, booked);
}

/// The cards that fell from one of the battle's parties, each at its level in the party.
void GetcardWithLevel(Call& call, const DroppedCardsBody& body, CommandersReply& reply) {
    RefuseIf(body.cardArousals.size() != body.cardIds.size(), eResult::BATTLE_LOCAL_GET_CARDS_FAILED);
    auto [begun, row] = BegunOrRefuse(call, kBattle, eResult::BATTLE_LOCAL_NOT_EXIST);
    const std::vector<int> parties = PartiesOf(*row);
    RefuseIf(std::ranges::count(parties, body.partyId) == 0, eResult::BATTLE_LOCAL_PARTY_NOT_EXIST);
    std::vector<int> units(std::ranges::count(parties, body.partyId), body.partyId);
    reply.commanders =
        GrantFallen(call, begun, units, body.cardIds, body.cardLvs, eResult::BATTLE_LOCAL_GET_CARDS_FAILED);
    KeepWon(call, kBattle, begun, *row);
    BookCards(call, body.requestId, reply);
}

/// The level of the card in the party: its leader's, or that of its first member of the card; 1 for one that it lacks.
int LevelInParty(int partyId, int cardId) {
    const cpu_party_list::Ptr party = cpu_party_list::Get(partyId);
    if (!party) return 1;
    if (party->m_LeaderID == cardId) return party->m_LeaderLv;
    const auto member = std::ranges::find(party->m_CommanderID, cardId);
    const auto index = static_cast<size_t>(member - party->m_CommanderID.begin());
    return index < party->m_CommanderLv.size() ? party->m_CommanderLv[index] : 1;
}

/// As the cards with their levels, each at its level in the party.
void Getcard(Call& call, const PartyCardsBody& body, CommandersReply& reply) {
    DroppedCardsBody levelled{.cardArousals = std::vector<int>(body.cardIds.size()),
                              .partyId = body.partyId,
                              .cardIds = body.cardIds,
                              .requestId = body.requestId};
    for (const int card : body.cardIds) levelled.cardLvs.push_back(LevelInParty(body.partyId, card));
    GetcardWithLevel(call, levelled, reply);
}

/// The battle's own card, once.
void Getbattlecard(Call& call, const RewardCardsBody& body, CommandersReply& reply) {
    auto [begun, row] = BegunOrRefuse(call, kBattle, eResult::BATTLE_LOCAL_NOT_EXIST);
    RefuseIf(begun.battleCard || body.battleId != begun.battleId || row->m_CardID <= 0 ||
                 body.cardIds != std::vector<int>{row->m_CardID} || body.cardArousals.size() != 1,
             eResult::BATTLE_LOCAL_GET_CARDS_FAILED);
    reply.commanders = GrantCards(call, body.cardIds, {});
    begun.battleCard = true;
    KeepWon(call, kBattle, begun, *row);
    BookCards(call, body.requestId, reply);
}

/// A treasure box of the lot of a battle of a series, once, to the present box, holding coin by its kind.
void GetTreasureBox(Call& call, const TreasureLotBody& body, RDHLocal_BattleGet_Treasure_Box_Consecutive& reply) {
    using GameServer::eTreasureBoxType;
    auto [begun, row] = BegunOrRefuse(call, kBattle, eResult::BATTLE_LOCAL_TREASUREBOX_NOT_EXIST);
    RefuseIf(begun.treasureBox || row->m_ConsecutiveBattleID <= 0 || body.treasureBoxLotId <= 0 ||
                 body.treasureBoxLotId != row->m_TreasureboxLotID,
             eResult::BATTLE_LOCAL_TREASUREBOX_NOT_EXIST);
    begun.treasureBox = true;
    KeepWon(call, kBattle, begun, *row);
    constexpr eTreasureBoxType kBoxes[] = {eTreasureBoxType::IRON, eTreasureBoxType::SILVER, eTreasureBoxType::GOLD};
    constexpr int kCoinPerKind = 1000;
    // The box is drawn for the battle: a claim refused and sent again finds the same box.
    Random source = KeptDraw(call, DrawOf::SeriesTreasureBox, {begun.battleId, begun.begunTicks});
    const eTreasureBoxType box = kBoxes[source.Range(0, static_cast<int>(std::size(kBoxes)))];
    reply.TreasureBoxId = static_cast<int>(box);
    SendPresent(call.account,
                {.title = "宝箱",
                 .message = "戦の褒美です。",
                 .kind = GameServer::ePresentKind::ZENI,
                 .amount = kCoinPerKind * reply.TreasureBoxId,
                 .treasureBoxType = box},
                call.now);
    BookedReward booked = ClaimBooking(body.requestId);
    booked.presents = 1;
    BookReward(call, booked);
}

/// Whether the turns told for a whole series could have been taken: one at least in each of its battles, and no more
/// than all of their limits together.
bool IsSeriesTurnPossible(const std::vector<int>& series, int turn) {
    int most = 0;
    for (const int battle : series) {
        const cpu_battle_list::Ptr row = cpu_battle_list::Get(battle);
        most += row ? std::max(1, row->m_Turn) : 0;
    }
    return turn >= std::ssize(series) && turn <= most;
}

/// The clear of a whole series counts for its ranking once for the lord's last battle, when that is the series' last
/// and he began every battle of the series in order, and no sooner than that last battle could have been won.
void ClearAllConsecutive(Call& call, const SeriesClearBody& body, RDHBase&) {
    RefuseIf(body.turn <= 0 || body.consecutiveBattleId <= 0, eResult::INVALID_PARAMETERS);
    auto [begun, row] = BegunOrRefuse(call, kBattle, eResult::BATTLE_LOCAL_NOT_EXIST);
    std::vector<int> whole;
    for (const auto& battle : cpu_battle_list::GetConsecutiveBattleList(body.consecutiveBattleId))
        whole.push_back(battle->m_ID);
    RefuseIf(begun.seriesCleared || row->m_ConsecutiveBattleID != body.consecutiveBattleId ||
                 row->m_NextBattleID != 0 || begun.series.size() != whole.size() ||
                 !std::ranges::is_permutation(begun.series, whole),
             eResult::BATTLE_LOCAL_NOT_EXIST);
    RefuseIf(!IsSeriesTurnPossible(begun.series, body.turn), eResult::COMMANDER_INVALID_BATTLE_LOCAL_TURN);
    begun.seriesCleared = true;
    KeepWon(call, kBattle, begun, *row);
    RDHTypes::ConsecutiveBattlesTurn best =
        call.account.Find<RDHTypes::ConsecutiveBattlesTurn>(Kind::kSeries, body.consecutiveBattleId)
            .value_or(RDHTypes::ConsecutiveBattlesTurn{body.consecutiveBattleId, 0});
    if (best.turn == 0 || body.turn < best.turn) best.turn = body.turn;
    call.account.Put(Kind::kSeries, body.consecutiveBattleId, best);
}

/// The ally whose unit helped earns gacha points, once for each battle that the lord began with that unit, once it
/// could have ended.
void SetSupportBonus(Call& call, const PlayerBody& body, RDHBase&) {
    for (const BattleKind kind : {kBattle, kRaid}) {
        std::optional<BegunBattle> begun = call.account.Find<BegunBattle>(kBegunBattles, kind);
        if (!begun || begun->supportPaid || begun->helperId <= 0 || begun->helperId != body.playerId) continue;
        RefuseIf(call.now - begun->BegunAt() < playback::LeastLocalPlaybackOf(0), eResult::BATTLE_NOT_FINISHED);
        begun->supportPaid = true;
        call.account.Put(kBegunBattles, kind, *begun);
        return PayAllyForHelp(call, body.playerId, kSupportGachaPoints, &RDHTypes::SocialBonus::supportCnt,
                              &RDHTypes::SocialBonus::supportFriendPt);
    }
    Refuse(eResult::BATTLE_LOCAL_NOT_EXIST);
}

/// What the raid's battle brought, once: the cards that fell from the parties of its stage at their levels, the gear
/// that its buildings left, and the battle points of the stage.
void RaidReward(Call& call, const RaidRewardBody& body, RDHLocal_RaidGetreward& reply) {
    auto [begun, row] = BegunOrRefuse(call, kRaid, eResult::BATTLE_LOCAL_RAID_NOT_EXIST);
    const cpu_battle_list_raid_battle::Ptr stage = cpu_battle_list_raid_battle::Get(body.battleId);
    RefuseIf(begun.raidReward || !stage ||
                 !cpu_battle_list_raid_battle::IsStageOf(body.battleId, row->m_RaidBattleID) || body.retireCnt < 0,
             eResult::BATTLE_LOCAL_RAID_NOT_EXIST);
    // Each building leaves its gear once.
    const std::vector<int> gear = GearOf(*stage);
    RefuseIf(std::ssize(body.gearIds) > BattleUtil::DROP_GEAR_MAX ||
                 std::ranges::any_of(
                     body.gearIds,
                     [&](int id) { return std::ranges::count(body.gearIds, id) > std::ranges::count(gear, id); }),
             eResult::BATTLE_LOCAL_RAID_GET_CARDS_FAILED);
    reply.commanders = GrantFallen(call, begun, PartiesOf(*stage), body.cardIds, body.cardLvs,
                                   eResult::BATTLE_LOCAL_RAID_GET_CARDS_FAILED);
    begun.fallenGear = body.gearIds;
    begun.raidReward = true;
    KeepWon(call, kRaid, begun, *row);
    for (const int gearId : body.gearIds) {
        const RDHTypes::DeckGear granted = GrantGear(call.account, gearId, 1, call.now);
        std::erase_if(reply.gears, [&](const RDHTypes::DeckGear& held) { return held.manageId == granted.manageId; });
        reply.gears.push_back(granted);
    }
    RDHTypes::Player& player = call.account.Record();
    // A won raid pays the battle points that the raid table promised for its stage: the stage's own, halved for each
    // retreat from it that the device counted, as the table shows them. The device reads a result without any as that
    // of a lost raid, and offers to fight on for gems; every stage of the content promises some.
    reply.battle_point = cpu_battle_list_raid_battle::BattlePointsAfter(stage->m_RewardBattlePoint, body.retireCnt);
    Gain(player.battlePoint, reply.battle_point);
    reply.battle_point_total = player.battlePoint;
    BookedReward booked = ClaimBooking(body.requestId);
    booked.cards = static_cast<int>(reply.commanders.size());
    booked.gears = static_cast<int>(body.gearIds.size());
    booked.battlePoint = reply.battle_point;
    BookReward(call, booked);
}

void RaidCont(Call& call, const RaidBody& body, GemReply& reply) {
    RefuseIf(body.raidId <= 0, eResult::BATTLE_LOCAL_RAID_NOT_EXIST);
    RDHTypes::Player& player = call.account.Record();
    SpendGems(player, Terms::kLoginParams[static_cast<int>(eLoginParam::BattleContinueCost)]);
    TellGems(player, reply);
}

const RouteGroup kLocalBattles([](Router& router) {
    using namespace GameServer;
    using GameServer::eResult;
    router.On(Local_Battle::Start, Start);
    router.On(Local_Battle::Won, Won);
    router.Pays(Local_Battle::Getcard_With_Level, GetcardWithLevel,
                DropBounds({"cardArousals", "cardIds", "cardLvs"}, eResult::BATTLE_LOCAL_GET_CARDS_FAILED));
    router.Pays(Local_Battle::Getcard, Getcard, DropBounds({"cardIds"}, eResult::BATTLE_LOCAL_GET_CARDS_FAILED));
    router.Pays(Local_Battle::Getbattlecard, Getbattlecard,
                DropBounds({"cardArousals", "cardIds"}, eResult::BATTLE_LOCAL_GET_CARDS_FAILED));
    router.Pays(Local_Battle::Get_Treasure_Box_Consecutive, GetTreasureBox);
    router.Pays(Local_Battle::Clear_All_Consecutive, ClearAllConsecutive);
    router.Pays(Local_Battle::Set_Support_Bonus, SetSupportBonus);
    router.Pays(Local_Raid::Getreward, RaidReward,
                DropBounds({"gearIds", "cardIds", "cardLvs"}, eResult::BATTLE_LOCAL_RAID_GET_CARDS_FAILED));
    router.Pays(Local_Raid::Cont, RaidCont);
});

}  // namespace localbattles
}  // namespace

// ---- The tries of a limited battle, as the missions see them ----

void OpenEveryLevel(Store& store, bool open) {
    Store::Transaction transaction(store);
    if (open) {
        store.Run("INSERT OR REPLACE INTO settings(name, value) VALUES(?, '1')", {localbattles::kEveryLevelSetting});
    } else {
        store.Run("DELETE FROM settings WHERE name = ?", {localbattles::kEveryLevelSetting});
    }
    transaction.Commit();
}

bool IsTryTakenAlready(Call& call, int missionId, DateTime end) {
    std::optional<localbattles::BegunBattle> begun =
        call.account.Find<localbattles::BegunBattle>(localbattles::kBegunBattles, localbattles::kBattle);
    if (!begun) return false;
    const bool ofThisBattle = begun->limitMission == missionId && end >= begun->BegunAt();
    if (ofThisBattle) return begun->tryTaken;
    if (begun->priorTryMission != missionId || end >= begun->BegunAt()) return false;
    // A report of the battle before, whose try was taken when this one began: answered once without a take.
    begun->priorTryMission = 0;
    call.account.Put(localbattles::kBegunBattles, localbattles::kBattle, *begun);
    return true;
}

bool IsLastLocalBattle(const Account& account, int battleId) {
    return std::ranges::any_of(std::initializer_list{localbattles::kBattle, localbattles::kRaid}, [&](auto kind) {
        const auto begun = account.Find<localbattles::BegunBattle>(localbattles::kBegunBattles, kind);
        return begun && begun->battleId == battleId;
    });
}

bool HasBegunAnyLocalBattle(const Account& account) {
    return !account.Ids(localbattles::kBegunBattles).empty();
}

void NoteTryReported(Call& call, int missionId) {
    std::optional<localbattles::BegunBattle> begun =
        call.account.Find<localbattles::BegunBattle>(localbattles::kBegunBattles, localbattles::kBattle);
    if (!begun || begun->limitMission != missionId) return;
    begun->tryTaken = true;
    call.account.Put(localbattles::kBegunBattles, localbattles::kBattle, *begun);
}

}  // namespace tw::Server
