// What the game offers its developers, and what the tutorial's skip needs. Outside test mode only the tutorial's
// skip is open: its commanders, once, to the session's own player while he skips the tutorial. In test mode a request
// may name any player.
#include <algorithm>

#include "game/api/DebugApi.h"
#include "game/api/records/Town.h"
#include "game/master/LevelParam.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"
#include "server/store/Players.h"
#include "server/store/Social.h"

namespace tw::Server {
namespace {
namespace debug {

/// What one request of the developers' tools may grant or name: more than any lord holds, for the tools' own tests.
constexpr int kMostGranted = 1000;
/// The longest text that the sample echoes, as long as a letter.
constexpr int kEchoText = 200;

/// Runs `change` on the named player's data in test mode, which alone opens these routes: the session's own player or
/// any other.
template <class Change>
void ForPlayer(Call& call, int playerId, Change change) {
    RefuseIf(!call.isTestMode, GameServer::eResult::UNAVAILABLE);
    if (playerId == call.account.Id()) return change(call.account);
    RefuseIf(!PlayerExists(call.store, playerId), GameServer::eResult::PLAYER_NOT_FOUND);
    Account other(call.store, playerId);
    change(other);
    other.Flush();
}

void AddCommander(Call& call, const DebugCardBody& body, RDHDebugAdd_Commander& reply) {
    ForPlayer(call, body.playerId,
              [&](Account& account) { reply.manageId = GrantCard(account, body.cardId, call.now).manageId; });
}

/// The commanders that the tutorial's skip gives, and where the lord's account keeps what it gave him.
const std::vector<int> kSkipCards = {9002};
constexpr const char* kSkipGrant = "tutorialskip";

/// Outside test mode, the tutorial's skip: its commanders, once, to a lord who skips the tutorial. Its answer may be
/// lost on the way, and the same request is then answered as before.
void GrantSkipCards(Call& call, const DebugCardsBody& body, ManageIdsReply& reply) {
    using GameServer::eResult;
    RefuseIf(body.playerId != call.account.Id(), eResult::INVALID_TARGET_PLAYER);
    RefuseIf(body.cardIds != kSkipCards, eResult::UNAVAILABLE);
    if (const std::optional<ManageIdsReply> given = call.account.Find<ManageIdsReply>(kSkipGrant, 0)) {
        reply.manageIds = given->manageIds;
        return;
    }
    RefuseIf(!IsInTutorial(call.account), eResult::UNAVAILABLE);
    RefuseIf(
        std::ssize(call.account.Ids(Kind::kCard)) + std::ssize(kSkipCards) > CommanderCapacity(call.account.Record()),
        eResult::COMMANDER_MAX_COUNT);
    for (const int card : kSkipCards) reply.manageIds.push_back(GrantCard(call.account, card, call.now).manageId);
    call.account.Put(kSkipGrant, 0, reply);
}

/// The tutorial's skip gives the first commanders with this; test mode gives any cards to any player.
void AddCommanders(Call& call, const DebugCardsBody& body, ManageIdsReply& reply) {
    if (!call.isTestMode) return GrantSkipCards(call, body, reply);
    ForPlayer(call, body.playerId, [&](Account& account) {
        for (const int card : body.cardIds) reply.manageIds.push_back(GrantCard(account, card, call.now).manageId);
    });
}

void AddCommandersWithLevel(Call& call, const DebugLevelledCardsBody& body, ManageIdsReply& reply) {
    RefuseIf(body.cardIds.size() != body.cardLvs.size(), GameServer::eResult::INVALID_PARAMETERS);
    ForPlayer(call, body.playerId, [&](Account& account) {
        for (size_t index = 0; index < body.cardIds.size(); ++index) {
            reply.manageIds.push_back(GrantCard(account, body.cardIds[index], call.now, body.cardLvs[index]).manageId);
        }
    });
}

void AddGears(Call& call, const DebugGearsBody& body, ManageIdsReply& reply) {
    ForPlayer(call, body.playerId, [&](Account& account) {
        for (const int gear : body.gearIds) reply.manageIds.push_back(GrantGear(account, gear, 1, call.now).manageId);
    });
}

void AddItemsTo(Call& call, const DebugItemsBody& body, ItemsReply& reply) {
    RefuseIf(body.itemIds.size() != body.counts.size(), GameServer::eResult::INVALID_PARAMETERS);
    ForPlayer(call, body.playerId, [&](Account& account) {
        for (size_t index = 0; index < body.itemIds.size(); ++index)
            AddItems(account, body.itemIds[index], body.counts[index]);
        reply.items = ItemList(account);
    });
}

void GetItems(Call& call, const DebugItemListBody& body, ItemsReply& reply) {
    RefuseIf(body.limit < 0, GameServer::eResult::INVALID_PARAMETERS);
    ForPlayer(call, body.playerId, [&](Account& account) {
        reply.items = ItemList(account);
        if (body.limit > 0 && reply.items.size() > static_cast<size_t>(body.limit)) reply.items.resize(body.limit);
    });
}

void AddRyo(Call& call, const DebugGemsBody& body, RDHDebugAdd_Ryo& reply) {
    using GameServer::eResult;
    RefuseIf(body.limited_ryo < 0 || body.unlimited_ryo < 0, eResult::INVALID_RYO);
    ForPlayer(call, body.playerId, [&](Account& account) {
        RDHTypes::Player& player = account.Record();
        Gain(player.limitedRyo, body.limited_ryo, eResult::RYO_OVERFLOW);
        Gain(player.unlimitedRyo, body.unlimited_ryo, eResult::RYO_OVERFLOW);
        player.ryoLastAddedAt = call.now;
        reply.limited_ryo = player.limitedRyo;
        reply.unlimited_ryo = player.unlimitedRyo;
    });
}

void AddFriendPoint(Call& call, const DebugFriendPointBody& body, RDHDebugAdd_Friend_Point& reply) {
    ForPlayer(call, body.playerId, [&](Account& account) {
        RDHTypes::Player& player = account.Record();
        Change(player.friendPoint, body.friend_point, GameServer::eResult::FRIEND_POINT_SHORTAGE);
        reply.friend_point = player.friendPoint;
    });
}

void AddBattlePoint(Call& call, const DebugBattlePointBody& body, RDHDebugAdd_Battle_Point& reply) {
    ForPlayer(call, body.playerId, [&](Account& account) {
        RDHTypes::Player& player = account.Record();
        Change(player.battlePoint, body.point, GameServer::eResult::BATTLEPOINT_SHORTAGE);
        reply.battle_point = player.battlePoint;
    });
}

/// Raises the lord to a level of the table, with the experience at which it begins.
void Levelup(Call& call, const DebugLevelBody& body, LevelReply& reply) {
    const LevelParam::Ptr row = LevelParam::Get(body.level);
    RefuseIf(!row, GameServer::eResult::INVALID_PARAMETERS);
    ForPlayer(call, body.playerId, [&](Account& account) {
        RDHTypes::Player& player = account.Record();
        RefuseIf(body.level < player.level, GameServer::eResult::INVALID_PARAMETERS);
        reply.lvupRyo = AddPlayerExp(account, row->exp - player.exp);
        reply.lv = player.level;
        reply.exp = player.exp;
    });
}

void PutSpecialities(Call& call, const DebugSpecialitiesBody& body, RDHDebugPut_Specialities& reply) {
    ForPlayer(call, body.playerId, [&](Account& account) {
        std::vector<int>& held = account.Notes().specialityIds;
        for (const int id : body.specialityIds) {
            if (id > 0 && std::ranges::find(held, id) == held.end()) held.push_back(id);
        }
        reply.specialityIds = held;
    });
}

void ResetLastCheckinAt(Call& call, const PlayerBody& body, RDHBase&) {
    ForPlayer(call, body.playerId, [&](Account& account) { account.Record().lastCheckedInAt.reset(); });
}

/// Keeps only the first half of the selected town's record, so that a visit finds a record it cannot read.
void BreakTown(Call& call, const PlayerBody& body, RDHBase&) {
    ForPlayer(call, body.playerId, [&](Account& account) {
        auto town = account.Find<RDHTypes::TownData>(Kind::kTown, account.Notes().selectedTownCd);
        RefuseIf(!town, GameServer::eResult::TOWN_NOT_FOUND);
        town->gridData.resize(town->gridData.size() / 2);
        account.Put(Kind::kTown, town->townCd, *town);
    });
}

/// Accepts every proposal that waits for the player's answer, as the player's own answers would, one after another;
/// the reply holds each new ally's specialities as his answer's reply would. A side with no place left refuses the
/// whole request.
void ForceFriendAccept(Call& call, const PlayerBody& body, RDHDebugForce_Friend_Accept& reply) {
    ForPlayer(call, body.playerId, [&](Account& account) {
        for (const int64_t other : account.Ids(Kind::kFriend)) {
            const auto link = account.Find<FriendLink>(Kind::kFriend, other);
            if (!link || link->state != GameServer::eFriendState::Proposed) continue;
            reply.addedFriendSpecialityIds.push_back(
                AcceptProposal(call.store, account.Id(), static_cast<int>(other), call.now));
        }
    });
}

void EchoMessage(Call&, const EchoBody& body, RDHSampleEcho_Message& reply) {
    reply.message = body.message;
}

const RouteGroup kDebug([](Router& router) {
    using GameServer::eResult;
    using namespace GameServer;
    router.On(Debug::Add_Commander, AddCommander);
    router.On(Debug::Add_Commanders, AddCommanders, {{"cardIds", kMostGranted}});
    router.On(Debug::Add_Commanders_With_Level, AddCommandersWithLevel,
              {{"cardIds", kMostGranted}, {"cardLvs", kMostGranted}});
    router.On(Debug::Add_Gears, AddGears, {{"gearIds", kMostGranted}});
    router.On(Debug::Add_Items, AddItemsTo, {{"itemIds", kMostGranted}, {"counts", kMostGranted}});
    router.On(Debug::Getitems, GetItems).OnlyReads();
    router.On(Debug::Add_Ryo, AddRyo);
    router.On(Debug::Add_Friend_Point, AddFriendPoint);
    router.On(Debug::Add_Battle_Point, AddBattlePoint);
    router.On(Debug::Levelup, Levelup);
    router.On(Debug::Put_Specialities, PutSpecialities, {{"specialityIds", kMostGranted}});
    router.On(Debug::Reset_Last_Checkin_At, ResetLastCheckinAt);
    router.On(Debug::Force_Friend_Accept, ForceFriendAccept);
    router.On(Debug::Break_Town, BreakTown);
    // The developer routes that push a field battle or a united siege on are not served: this server moves its
    // battles by its own clock (the driver's in test mode), so each answers that there is no such field.
    Close(router, Debug::Battle_Getlist, eResult::BATTLE_FIELD_NOT_EXIST);
    Close(router, Debug::Turn_Advance, eResult::BATTLE_FIELD_NOT_EXIST);
    Close(router, Debug::Battle_Sync, eResult::BATTLE_FIELD_NOT_EXIST);
    Close(router, Debug::Battle_Setact, eResult::BATTLE_FIELD_NOT_EXIST);
    Close(router, Debug::Battle_Add_Dummy, eResult::BATTLE_FIELD_NOT_EXIST);
    Close(router, Debug::Battle_Add_Dummy_With_Deck, eResult::BATTLE_FIELD_NOT_EXIST);
    Close(router, Debug::Battle_Add_Dummy_With_Decks, eResult::BATTLE_FIELD_NOT_EXIST);
    Close(router, Debug::Wtb_Add_Dummy_With_Decks, eResult::BATTLE_FIELD_NOT_EXIST);
    Close(router, Debug::Wtb_Act, eResult::BATTLE_FIELD_NOT_EXIST);
    Close(router, Debug::Wtb_Retire, eResult::BATTLE_FIELD_NOT_EXIST);
    router.On(Sample::Echo_Message, EchoMessage, {{"message", kEchoText}}).OnlyReads();
});

}  // namespace debug
}  // namespace
}  // namespace tw::Server
