// Battles against the computer and local raids: the device resolves them, and the server books what they bring.
// Only cards and levels that the tables know are granted.
#include <algorithm>

#include "game/api/LocalBattleApi.h"
#include "game/api/PlayerApi.h"
#include "game/master/CardParam.h"
#include "game/master/GearParam.h"
#include "game/master/cpu_battle_list.h"
#include "server/Amounts.h"
#include "server/Grants.h"
#include "server/RewardBook.h"
#include "server/Social.h"
#include "server/Terms.h"

namespace tw::Server {
namespace {
namespace localbattles {

constexpr size_t kMostDrops = 20;
constexpr int kSupportGachaPoints = 5;

/// The claimed cards, each checked against the table: its id, and a level within the commander's maximum.
std::vector<RDHTypes::DeckCard> GrantCards(Call& call, const std::vector<int>& cardIds,
                                           const std::vector<int>& levels) {
    using GameServer::eResult;
    RefuseIf(cardIds.size() > kMostDrops || (!levels.empty() && levels.size() != cardIds.size()),
             eResult::BATTLE_LOCAL_GET_CARDS_FAILED);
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

/// What a claim granted, booked under its request id: the device tells the server of no battle of its own.
BookedReward ClaimBooking(int64_t requestId) {
    return {.battle = fmt::format("claim {}", requestId)};
}

void BookCards(Call& call, int64_t requestId, const CommandersReply& reply) {
    BookedReward booked = ClaimBooking(requestId);
    booked.cards = static_cast<int>(reply.commanders.size());
    BookReward(call, booked);
}

void GetcardWithLevel(Call& call, const DroppedCardsBody& body, CommandersReply& reply) {
    RefuseIf(body.cardArousals.size() != body.cardIds.size(), GameServer::eResult::BATTLE_LOCAL_GET_CARDS_FAILED);
    reply.commanders = GrantCards(call, body.cardIds, body.cardLvs);
    BookCards(call, body.requestId, reply);
}

void Getcard(Call& call, const PartyCardsBody& body, CommandersReply& reply) {
    reply.commanders = GrantCards(call, body.cardIds, {});
    BookCards(call, body.requestId, reply);
}

void Getbattlecard(Call& call, const RewardCardsBody& body, CommandersReply& reply) {
    RefuseIf(body.cardArousals.size() != body.cardIds.size(), GameServer::eResult::BATTLE_LOCAL_GET_CARDS_FAILED);
    reply.commanders = GrantCards(call, body.cardIds, {});
    BookCards(call, body.requestId, reply);
}

/// A treasure box of the lot goes to the present box, holding coin by its kind.
void GetTreasureBox(Call& call, const TreasureLotBody& body, RDHLocal_BattleGet_Treasure_Box_Consecutive& reply) {
    using GameServer::eTreasureBoxType;
    RefuseIf(body.treasureBoxLotId <= 0, GameServer::eResult::BATTLE_LOCAL_TREASUREBOX_NOT_EXIST);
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

void RaidReward(Call& call, const RaidRewardBody& body, RDHLocal_RaidGetreward& reply) {
    RefuseIf(body.battleId <= 0 || body.retireCnt < 0 || body.gearIds.size() > kMostDrops,
             GameServer::eResult::BATTLE_LOCAL_RAID_GET_CARDS_FAILED);
    reply.commanders = GrantCards(call, body.cardIds, body.cardLvs);
    for (const int gear : body.gearIds) {
        RefuseIf(!GearParam::Get(gear), GameServer::eResult::BATTLE_LOCAL_RAID_GET_CARDS_FAILED);
        const RDHTypes::DeckGear granted = GrantGear(call.account, gear, 1, call.now);
        std::erase_if(reply.gears, [&](const RDHTypes::DeckGear& held) { return held.manageId == granted.manageId; });
        reply.gears.push_back(granted);
    }
    RDHTypes::Player& player = call.account.Record();
    // A won raid pays the battle points that the raid table promised for its stage: the stage's own, halved for each
    // retreat from it that the device counted, as the table shows them. The device reads a result without any as that
    // of a lost raid, and offers to fight on for gems; every stage of the content promises some.
    const auto stage = cpu_battle_list_raid_battle::Get(body.battleId);
    const int promised = stage ? stage->m_RewardBattlePoint : 0;
    reply.battle_point = cpu_battle_list_raid_battle::BattlePointsAfter(promised, body.retireCnt);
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
    router.Pays(Local_Battle::Getcard_With_Level, GetcardWithLevel);
    router.Pays(Local_Battle::Getcard, Getcard);
    router.Pays(Local_Battle::Getbattlecard, Getbattlecard);
    router.Pays(Local_Battle::Get_Treasure_Box_Consecutive, GetTreasureBox);
    router.On(Local_Battle::Clear_All_Consecutive, ClearAllConsecutive);
    router.On(Local_Battle::Set_Support_Bonus, SetSupportBonus);
    router.Pays(Local_Raid::Getreward, RaidReward);
    router.Pays(Local_Raid::Cont, RaidCont);
});

}  // namespace localbattles
}  // namespace
}  // namespace tw::Server
