// Battles against the computer and local raids: the device resolves them, and the server books what they bring. The
// device tells the server of each battle as it begins it, and what the battle's claims ask for is granted only for the
// lord's last battle of its kind, once, and only what its rows of the tables can give: the cards that its parties hold,
// at their levels, and as many as may fall; its own card; its treasure box; its raid's rewards.
#include <algorithm>

#include "game/api/LocalBattleApi.h"
#include "game/api/PlayerApi.h"
#include "game/master/BattleTypes.h"
#include "game/master/CardParam.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_building_unit.h"
#include "game/master/cpu_party_list.h"
#include "server/Amounts.h"
#include "server/Grants.h"
#include "server/RewardBook.h"
#include "server/Social.h"
#include "server/Terms.h"

namespace tw::Server {
namespace {
namespace localbattles {

constexpr int kSupportGachaPoints = 5;

/// The cards and gear that one claim may name, in the lists `fields`: no more than may fall in a battle.
Bounds DropBounds(std::initializer_list<std::string_view> fields, GameServer::eResult refusal) {
    Bounds bounds;
    for (const std::string_view field : fields) bounds.push_back({field, BattleUtil::DROP_CARD_MAX, refusal});
    return bounds;
}

// ---- The battles that the lord has begun ----

/// A battle that the device began for the lord, and what its claims have been granted so far.
struct BegunBattle {
    int battleId = 0;  ///< Its row of the computer's battles.
    int cards = 0;     ///< Cards granted for what fell.
    bool battleCard = false;
    bool treasureBox = false;
    bool raidReward = false;
    FIELDS(battleId, cards, battleCard, treasureBox, raidReward);
};
/// The lord's last battle of each kind, by kind: 0 a battle against the computer, 1 a local raid's. A device keeps a
/// raid aside while its lord fights other battles.
constexpr const char* kBegunBattles = "localbattle";
enum BattleKind { kBattle, kRaid };

BattleKind KindOf(const CpuBattleRow& row) {
    return row.m_RaidBattleID > 0 ? kRaid : kBattle;
}

void Start(Call& call, const LocalBattleStartBody& body, RDHBase&) {
    const cpu_battle_list::Ptr row = cpu_battle_list::Get(body.battleId);
    RefuseIf(!row, GameServer::eResult::BATTLE_LOCAL_NOT_EXIST);
    call.account.Put(kBegunBattles, KindOf(*row), BegunBattle{.battleId = body.battleId});
}

/// The lord's last battle of the kind, with its row; refuses with `none` when he has begun none.
std::pair<BegunBattle, cpu_battle_list::Ptr> BegunOrRefuse(Call& call, BattleKind kind, GameServer::eResult none) {
    const std::optional<BegunBattle> begun = call.account.Find<BegunBattle>(kBegunBattles, kind);
    const cpu_battle_list::Ptr row = begun ? cpu_battle_list::Get(begun->battleId) : nullptr;
    RefuseIf(!row, none);
    return {*begun, row};
}

void Keep(Call& call, BattleKind kind, const BegunBattle& begun) {
    call.account.Put(kBegunBattles, kind, begun);
}

/// The computer's parties of a battle or a raid's stage: those of its places, and those that come to reinforce it.
std::vector<int> PartiesOf(const CpuBattleStage& stage) {
    std::vector<int> parties;
    for (int slot = 0; slot < cpu_battle_list::kSlotCount; ++slot) {
        if (stage.m_Party[slot] != 0 && stage.m_Reference[slot] == cpu_battle_list_raid_battle::eReference::PartyID)
            parties.push_back(stage.m_Party[slot]);
    }
    for (const int group : stage.m_reinforceID) {
        if (group <= 0) continue;
        for (const auto& reinforcement : cpu_reinforce_list::Get(group)) parties.push_back(reinforcement->m_PartyID);
    }
    return parties;
}

/// The gear that the buildings of a raid's stage may leave when they fall.
std::vector<int> GearOf(const CpuBattleStage& stage) {
    std::vector<int> gear;
    for (int slot = 0; slot < cpu_battle_list::kSlotCount; ++slot) {
        if (stage.m_Reference[slot] != cpu_battle_list_raid_battle::eReference::BuildingID) continue;
        const auto building = cpu_building_unit::Get(stage.m_Party[slot]);
        if (building && building->m_DropGearID > 0) gear.push_back(building->m_DropGearID);
    }
    return gear;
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
    using GameServer::eResult;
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

/// The claimed cards of what fell, each one that a party of the battle holds at the level claimed, no more than may
/// fall in one battle.
std::vector<RDHTypes::DeckCard> GrantFallen(Call& call, BegunBattle& begun, const std::vector<int>& parties,
                                            const std::vector<int>& cardIds, const std::vector<int>& levels,
                                            GameServer::eResult refusal) {
    RefuseIf(levels.size() != cardIds.size() || begun.cards + std::ssize(cardIds) > BattleUtil::DROP_CARD_MAX, refusal);
    for (size_t index = 0; index < cardIds.size(); ++index)
        RefuseIf(!PartiesHold(parties, cardIds[index], levels[index]), refusal);
    begun.cards += static_cast<int>(cardIds.size());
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
    using GameServer::eResult;
    RefuseIf(body.cardArousals.size() != body.cardIds.size(), eResult::BATTLE_LOCAL_GET_CARDS_FAILED);
    auto [begun, row] = BegunOrRefuse(call, kBattle, eResult::BATTLE_LOCAL_NOT_EXIST);
    const std::vector<int> parties = PartiesOf(*row);
    RefuseIf(std::ranges::count(parties, body.partyId) == 0, eResult::BATTLE_LOCAL_PARTY_NOT_EXIST);
    reply.commanders =
        GrantFallen(call, begun, {body.partyId}, body.cardIds, body.cardLvs, eResult::BATTLE_LOCAL_GET_CARDS_FAILED);
    Keep(call, kBattle, begun);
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
    using GameServer::eResult;
    auto [begun, row] = BegunOrRefuse(call, kBattle, eResult::BATTLE_LOCAL_NOT_EXIST);
    RefuseIf(begun.battleCard || body.battleId != begun.battleId || row->m_CardID <= 0 ||
                 body.cardIds != std::vector<int>{row->m_CardID} || body.cardArousals.size() != 1,
             eResult::BATTLE_LOCAL_GET_CARDS_FAILED);
    reply.commanders = GrantCards(call, body.cardIds, {});
    begun.battleCard = true;
    Keep(call, kBattle, begun);
    BookCards(call, body.requestId, reply);
}

/// A treasure box of the lot of a battle of a series, once, to the present box, holding coin by its kind.
void GetTreasureBox(Call& call, const TreasureLotBody& body, RDHLocal_BattleGet_Treasure_Box_Consecutive& reply) {
    using GameServer::eTreasureBoxType;
    auto [begun, row] = BegunOrRefuse(call, kBattle, GameServer::eResult::BATTLE_LOCAL_TREASUREBOX_NOT_EXIST);
    RefuseIf(begun.treasureBox || row->m_ConsecutiveBattleID <= 0 || body.treasureBoxLotId <= 0 ||
                 body.treasureBoxLotId != row->m_TreasureboxLotID,
             GameServer::eResult::BATTLE_LOCAL_TREASUREBOX_NOT_EXIST);
    begun.treasureBox = true;
    Keep(call, kBattle, begun);
    constexpr eTreasureBoxType kBoxes[] = {eTreasureBoxType::IRON, eTreasureBoxType::SILVER, eTreasureBoxType::GOLD};
    constexpr int kCoinPerKind = 1000;
    const eTreasureBoxType box = kBoxes[call.random.Range(0, static_cast<int>(std::size(kBoxes)))];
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

void ClearAllConsecutive(Call& call, const SeriesClearBody& body, RDHBase&) {
    RefuseIf(body.turn <= 0 || body.consecutiveBattleId <= 0, GameServer::eResult::INVALID_PARAMETERS);
    RDHTypes::ConsecutiveBattlesTurn best =
        call.account.Find<RDHTypes::ConsecutiveBattlesTurn>(Kind::kSeries, body.consecutiveBattleId)
            .value_or(RDHTypes::ConsecutiveBattlesTurn{body.consecutiveBattleId, 0});
    if (best.turn == 0 || body.turn < best.turn) best.turn = body.turn;
    call.account.Put(Kind::kSeries, body.consecutiveBattleId, best);
}

/// The ally whose unit helped earns gacha points.
void SetSupportBonus(Call& call, const PlayerBody& body, RDHBase&) {
    PayAllyForHelp(call, body.playerId, kSupportGachaPoints, &RDHTypes::SocialBonus::supportCnt,
                   &RDHTypes::SocialBonus::supportFriendPt);
}

/// What the raid's battle brought, once: the cards that fell from the parties of its stage at their levels, the gear
/// that its buildings left, and the battle points of the stage.
void RaidReward(Call& call, const RaidRewardBody& body, RDHLocal_RaidGetreward& reply) {
    using GameServer::eResult;
    auto [begun, row] = BegunOrRefuse(call, kRaid, eResult::BATTLE_LOCAL_RAID_NOT_EXIST);
    const cpu_battle_list_raid_battle::Ptr stage = cpu_battle_list_raid_battle::Get(body.battleId);
    RefuseIf(begun.raidReward || !stage ||
                 !cpu_battle_list_raid_battle::IsStageOf(body.battleId, row->m_RaidBattleID) || body.retireCnt < 0,
             eResult::BATTLE_LOCAL_RAID_NOT_EXIST);
    const std::vector<int> gear = GearOf(*stage);
    RefuseIf(std::ssize(body.gearIds) > BattleUtil::DROP_GEAR_MAX ||
                 std::ranges::any_of(body.gearIds, [&](int id) { return std::ranges::count(gear, id) == 0; }),
             eResult::BATTLE_LOCAL_RAID_GET_CARDS_FAILED);
    reply.commanders = GrantFallen(call, begun, PartiesOf(*stage), body.cardIds, body.cardLvs,
                                   eResult::BATTLE_LOCAL_RAID_GET_CARDS_FAILED);
    begun.raidReward = true;
    Keep(call, kRaid, begun);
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
    RefuseIf(body.raidId <= 0, GameServer::eResult::BATTLE_LOCAL_RAID_NOT_EXIST);
    RDHTypes::Player& player = call.account.Record();
    SpendGems(player, Terms::kLoginParams[static_cast<int>(eLoginParam::BattleContinueCost)]);
    TellGems(player, reply);
}

const RouteGroup kLocalBattles([](Router& router) {
    using namespace GameServer;
    using GameServer::eResult;
    router.On(Local_Battle::Start, Start);
    router.Pays(Local_Battle::Getcard_With_Level, GetcardWithLevel,
                DropBounds({"cardArousals", "cardIds", "cardLvs"}, eResult::BATTLE_LOCAL_GET_CARDS_FAILED));
    router.Pays(Local_Battle::Getcard, Getcard, DropBounds({"cardIds"}, eResult::BATTLE_LOCAL_GET_CARDS_FAILED));
    router.Pays(Local_Battle::Getbattlecard, Getbattlecard,
                DropBounds({"cardArousals", "cardIds"}, eResult::BATTLE_LOCAL_GET_CARDS_FAILED));
    router.Pays(Local_Battle::Get_Treasure_Box_Consecutive, GetTreasureBox);
    router.On(Local_Battle::Clear_All_Consecutive, ClearAllConsecutive);
    router.On(Local_Battle::Set_Support_Bonus, SetSupportBonus);
    router.Pays(Local_Raid::Getreward, RaidReward,
                DropBounds({"gearIds", "cardIds", "cardLvs"}, eResult::BATTLE_LOCAL_RAID_GET_CARDS_FAILED));
    router.Pays(Local_Raid::Cont, RaidCont);
});

}  // namespace localbattles
}  // namespace
}  // namespace tw::Server
