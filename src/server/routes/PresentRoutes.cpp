// The present box, which also holds the treasure boxes won in battle.
#include <fmt/format.h>

#include "game/api/PresentApi.h"
#include "server/routes/Route.h"
#include "server/routes/Terms.h"
#include "server/store/Grants.h"
#include "server/store/PresentBox.h"

namespace tw::Server {
namespace {

namespace presents {

constexpr int kDefaultPage = 50;

void GetList(Call& call, const PresentListBody& body, RDHPresent_BoxGet_List& reply) {
    RefuseIf(body.limit < 0 || body.offset < 0 || body.kind < 0, GameServer::eResult::INVALID_PARAMETERS);
    const int limit = body.limit == 0 ? kDefaultPage : std::min(body.limit, kMostBoxEntries);
    BoxPage presents =
        ReadBox(call.store, call.account,
                {.kind = body.kind, .limit = limit, .offset = body.offset, .dropsExpired = true}, call.now);
    BoxPage treasures =
        ReadBox(call.store, call.account, {.isTreasure = true, .kind = body.kind, .dropsExpired = true}, call.now);
    reply.entries = std::move(presents.entries);
    reply.entryCount = presents.count;
    reply.treasures = std::move(treasures.entries);
    reply.treasureCount = treasures.count;
}

/// Applies one entry and removes it. Throws the refusal of the entry.
void TakeEntry(Call& call, int id, Gains& gains) {
    const std::optional<RDHTypes::PresentBox> entry = call.account.Find<RDHTypes::PresentBox>(Kind::kPresent, id);
    RefuseIf(!entry, GameServer::eResult::PRESENT_BOX_ENTRY_NOT_FOUND);
    RefuseIf(entry->expireAt < call.now, GameServer::eResult::PRESENT_BOX_ENTRY_EXPIRATION);
    GiveReward(call.account, entry->kind, entry->itemId, entry->amount, entry->level, call.now, gains);
    call.account.Remove(Kind::kPresent, id);
}

/// The balances after the take, without the gems of level-ups, which the device adds itself.
template <class Reply>
void TellPlayer(Call& call, const Gains& gains, Reply& reply) {
    const RDHTypes::Player& player = call.account.Record();
    TellGems(player, reply);
    reply.limitedRyo -= gains.lvupRyo;
    reply.zeni = gains.zeni;
    reply.food = gains.food;
    reply.exp = gains.exp;
    reply.lvupRyo = gains.lvupRyo;
    reply.commanders = gains.commanders;
    reply.gears = gains.gears;
    reply.lv = player.level;
    reply.totalExp = player.exp;
    reply.friendPoint = player.friendPoint;
    reply.battlePoint = player.battlePoint;
}

void Take(Call& call, const IdBody& body, RDHPresent_BoxTake& reply) {
    Gains gains;
    TakeEntry(call, body.id, gains);
    TellPlayer(call, gains, reply);
    if (!gains.items.empty()) reply.item = gains.items.front();
    reply.buildingId = gains.buildingIds.empty() ? 0 : gains.buildingIds.front();
    reply.specialityId = gains.specialityIds.empty() ? 0 : gains.specialityIds.front();
    reply.bgId = gains.bgIds.empty() ? 0 : gains.bgIds.front();
    reply.effectId = gains.effectIds.empty() ? 0 : gains.effectIds.front();
}

/// Each entry is taken or refused on its own; the refused ones stay in the box with their code in `results`.
void TakeMany(Call& call, const IdListBody& body, RDHPresent_BoxTake_Many& reply) {
    using GameServer::eResult;
    RefuseIf(body.ids.size() > static_cast<size_t>(kMostBoxEntries), eResult::TOO_MANY_PRESENT_BOX_ENTRIES);
    Gains gains;
    for (const int id : body.ids) {
        const std::string key = std::to_string(id);
        if (reply.results.contains(key)) continue;
        // A refusal must leave no part of its entry behind, so each entry is tried on a copy of the gains first.
        const std::optional<RDHTypes::PresentBox> entry = call.account.Find<RDHTypes::PresentBox>(Kind::kPresent, id);
        if (!entry) {
            reply.results[key] = eResult::PRESENT_BOX_ENTRY_NOT_FOUND;
            continue;
        }
        try {
            Gains tried = gains;
            TakeEntry(call, id, tried);
            gains = std::move(tried);
            reply.results[key] = eResult::SUCCESS;
        } catch (const Refusal& refusal) {
            reply.results[key] = refusal.result;
        }
    }
    TellPlayer(call, gains, reply);
    reply.items = gains.items;
    reply.buildingIds = gains.buildingIds;
    reply.specialityIds = gains.specialityIds;
    reply.bgIds = gains.bgIds;
    reply.effectIds = gains.effectIds;
}

/// A take of many presents that finds none of them is answered, as one that takes some; sent again after its answer
/// was lost, it finds those that it took gone.
bool TookAny(const RDHPresent_BoxTake_Many& reply) {
    return std::ranges::any_of(reply.results,
                               [](const auto& result) { return result.second == GameServer::eResult::SUCCESS; });
}

}  // namespace presents
}  // namespace

void SendCompensation(Account& account, const DateTime& now) {
    using GameServer::ePresentKind;
    constexpr const char* kApology = "メンテナンスのお詫び";
    constexpr const char* kMessage = "メンテナンスにてご不便をおかけいたしました。\nお詫びの品をお納めください。";
    const RDHTypes::PresentBox gifts[] = {
        {.title = kApology, .message = kMessage, .kind = ePresentKind::RYO, .amount = 100},
        {.title = "お詫びの両", .message = kMessage, .kind = ePresentKind::ZENI, .amount = 800000},
        {.title = "お詫びの米", .message = kMessage, .kind = ePresentKind::FOOD, .amount = 20000},
        {.title = "お詫びのガチャP", .message = kMessage, .kind = ePresentKind::FRIEND_POINT, .amount = 200},
        {.title = "お詫びの黄金", .message = kMessage, .kind = ePresentKind::BATTLE_POINT, .amount = 300},
        {.title = "お詫びの武将",
         .message = kMessage,
         .kind = ePresentKind::COMMANDER,
         .itemId = Terms::kFirstCommander,
         .amount = 1},
        {.title = "早い者勝ちの宝玉",
         .message = "お急ぎお受け取りください。",
         .kind = ePresentKind::RYO,
         .amount = 50,
         .expireAt = now + TimeSpan::FromMinutes(2)},
    };
    for (const RDHTypes::PresentBox& gift : gifts) SendPresent(account, gift, now);
    // And the boxes of the battles that the maintenance cut short.
    constexpr const char* kBoxes = "中断した合戦の宝箱";
    constexpr int kBoxGear = 1001001;
    SendPresent(account,
                {.title = kBoxes,
                 .kind = ePresentKind::FOOD,
                 .amount = 2000,
                 .treasureBoxType = GameServer::eTreasureBoxType::IRON},
                now);
    SendPresent(account,
                {.title = kBoxes,
                 .kind = ePresentKind::RYO,
                 .amount = 30,
                 .treasureBoxType = GameServer::eTreasureBoxType::GOLD},
                now);
    SendPresent(account,
                {.title = kBoxes,
                 .kind = ePresentKind::BATTLE_POINT,
                 .amount = 100,
                 .treasureBoxType = GameServer::eTreasureBoxType::SILVER},
                now);
    SendPresent(account,
                {.title = kBoxes,
                 .kind = ePresentKind::GEAR,
                 .itemId = kBoxGear,
                 .amount = 1,
                 .level = 1,
                 .treasureBoxType = GameServer::eTreasureBoxType::MAKIE},
                now);
}

namespace {
namespace presents {

const RouteGroup kPresents([](Router& router) {
    router.On(GameServer::Present_Box::Get_List, GetList).MostlyReads();
    router.Pays(GameServer::Present_Box::Take, Take);
    router.Pays(GameServer::Present_Box::Take_Many, TakeMany,
                {{"ids", kMostBoxEntries, GameServer::eResult::TOO_MANY_PRESENT_BOX_ENTRIES}}, TookAny);
});

}  // namespace presents
}  // namespace
}  // namespace tw::Server
