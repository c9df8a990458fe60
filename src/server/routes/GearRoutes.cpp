// Gear and items: listing, enhancement, limit breaks, protection, sale, item generation and extra abilities.
#include <algorithm>
#include <set>

#include "game/api/GearApi.h"
#include "game/master/GearParam.h"
#include "game/master/item_param.h"
#include "server/referee/Decks.h"
#include "server/routes/Counts.h"
#include "server/routes/Route.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"

namespace tw::Server {
namespace {
namespace gear {

using RDHTypes::DeckGear;
using RDHTypes::DeckItem;

// Hands out a copy, so a caller's changes reach the account only when it puts the gear back with
// Put. An id of 0 or less is refused like one that the lord does not hold.
DeckGear OwnedGear(const Call& call, int manageId) {
    const std::optional<DeckGear> gear = call.account.Find<DeckGear>(Kind::kGear, manageId);
    RefuseIf(!gear || manageId <= 0, GameServer::eResult::GEAR_MANAGEID_NOT_EXIST);
    return *gear;
}

// Refuses a gear whose row is missing from the tables, so the callers may use the pointer without
// a test of their own.
GearParam::Ptr RowOf(const DeckGear& gear) {
    const GearParam::Ptr row = GearParam::Get(gear);
    RefuseIf(!row, GameServer::eResult::GEAR_INVALID_ID);
    return row;
}

// ---- Listing ----

void Getlist(Call& call, const NoBody&, RDHGearGetlist& reply) {
    reply.gears = call.account.All<DeckGear>(Kind::kGear);
    reply.items = ItemList(call.account);
}

void Getparam(Call& call, const ManageIdBody& body, GearReply& reply) {
    reply.gear = OwnedGear(call, body.manageId);
}

// ---- Enhancement and limit breaks ----

/// Raises the gear one level, spending the copies that the level costs, or one whetstone in their place: the screen
/// asks the lord to spend one stone and offers the stone whenever he holds any. The entry is the raised gear itself,
/// so its count may fall to 0, but not below the decks that carry it. Throws Refusal before any change.
void RaiseLevel(Call& call, DeckGear& gear, const GearRow& row, bool byWhetstones) {
    // Two different stops give the same answer: the highest level of the row, and a level at which
    // a limit break must come first. Limitbreak tests for the second one to let the gear go on.
    RefuseIf(gear.level >= row.m_GearLevelMax || GearParam::IsLimitBreakDue(gear.level, gear.limitBreakNum, row),
             GameServer::eResult::GEAR_LV_MAX);
    if (byWhetstones) {
        AddItems(call.account, item_param::e_GearEnpower, -1);
    } else {
        // The price comes out of the gear's own count: with 3 copies and a cost of 2, 1 is left.
        // The deck test must follow it, as it has to judge the count that remains. A whetstone
        // leaves the count alone, so that branch needs no such test.
        Pay(gear.count, row.m_GearLevelUpCount, GameServer::eResult::GEAR_COUNT_SHORTAGE);
        RefuseIf(DecksWearing(call.account, gear.manageId) > DecksGearAllows(gear),
                 GameServer::eResult::GEAR_ALREADY_ASSIGNED);
    }
    ++gear.level;
}

// The player's record is changed in place through the reference, while the gear is a copy that
// needs its Put. The Put comes after both prices are met, so a shortage of copies or of battle
// points ends the request with the stored gear untouched.
void Powerup(Call& call, const ManageIdBody& body, RDHGearPowerup& reply) {
    DeckGear gear = OwnedGear(call, body.manageId);
    const GearParam::Ptr row = RowOf(gear);
    RDHTypes::Player& player = call.account.Record();
    RaiseLevel(call, gear, *row, false);
    Pay(player.battlePoint, row->m_GearLevelUpOugon, GameServer::eResult::BATTLEPOINT_SHORTAGE);
    call.account.Put(Kind::kGear, gear.manageId, gear);
    reply.gear = gear;
    reply.battlePoint = player.battlePoint;
}

/// Whetstones stand in for the copies, and no battle points are paid.
void Powerupitem(Call& call, const ManageIdBody& body, GearAndItemsReply& reply) {
    DeckGear gear = OwnedGear(call, body.manageId);
    RaiseLevel(call, gear, *RowOf(gear), true);
    call.account.Put(Kind::kGear, gear.manageId, gear);
    reply.gear = gear;
    reply.items = ItemList(call.account);
}

// Enhancement and break take turns: RaiseLevel stops at a level where a break is due, and this
// adds to limitBreakNum without touching the level. The lord must then enhance again to gain the
// level itself.
void Limitbreak(Call& call, const ManageIdBody& body, GearAndItemsReply& reply) {
    DeckGear gear = OwnedGear(call, body.manageId);
    const GearParam::Ptr row = RowOf(gear);
    // The break lets the gear take the one level above where it stopped.
    RefuseIf(row->m_Rank != GearParam::RankS || gear.level >= row->m_GearLevelMax,
             GameServer::eResult::GEAR_LIMITBREAK_TARGET_FAILED);
    // The same test by which RaiseLevel refuses, here turned round, so a break cannot be bought
    // ahead of the level that calls for it.
    RefuseIf(!GearParam::IsLimitBreakDue(gear.level, gear.limitBreakNum, *row),
             GameServer::eResult::GEAR_LEVEL_SHORTAGE);
    AddItems(call.account, item_param::e_GearLimitBreak, -1);
    ++gear.limitBreakNum;
    call.account.Put(Kind::kGear, gear.manageId, gear);
    reply.gear = gear;
    reply.items = ItemList(call.account);
}

void Protect(Call& call, const ProtectBody& body, RDHBase&) {
    // The number is stored as it comes, and GiveUp takes only 1 as protected, so nothing but 0 and
    // 1 may get in.
    RefuseIf(body.enable != 0 && body.enable != 1, GameServer::eResult::INVALID_PARAMETERS);
    DeckGear gear = OwnedGear(call, body.manageId);
    gear.protect = body.enable;
    call.account.Put(Kind::kGear, gear.manageId, gear);
}

// ---- Giving pieces up ----

/// Takes one piece for each time a gear is named. Protected gear stays, and so does a piece for each deck that carries
/// the gear, wherever that deck stands.
template <class Value>
int GiveUp(Call& call, const std::vector<int>& manageIds, Value valueOfPiece) {
    using GameServer::eResult;
    RefuseIf(manageIds.empty(), eResult::INVALID_PARAMETERS);
    std::map<int, int> pieces;
    // Ids 7, 7 and 9 become two pieces of 7 and one of 9. Each gear is then read, tested and
    // written once with its full count, and a repeated id cannot be checked against a count that
    // is out of date.
    for (const int manageId : manageIds) ++pieces[manageId];
    int value = 0;
    for (const auto& [manageId, count] : pieces) {
        DeckGear gear = OwnedGear(call, manageId);
        // One protected gear refuses the whole request, not just its own pieces. Gears earlier in
        // the map may have been written by then, so this relies on a refusal dropping all the work
        // of the request.
        RefuseIf(gear.protect == 1, eResult::GEAR_PROTECTED);
        Pay(gear.count, count, eResult::GEAR_COUNT_SHORTAGE);
        // Compares what is left after the payment: of 3 pieces with 2 given up, 1 remains, which
        // is too few if two decks carry the gear.
        RefuseIf(gear.count < DecksWearing(call.account, manageId), eResult::GEAR_ALREADY_ASSIGNED);
        // The product is formed in 64 bits, so a large count times a high value does not overflow
        // before Gain receives it.
        Gain(value, int64_t{count} * valueOfPiece(*RowOf(gear)));
        // The test above lets a count of 0 through only when no deck carries the gear, so removing
        // the record leaves no deck pointing at it. Its level and abilities go with it. RaiseLevel
        // differs: there a count of 0 keeps the record.
        if (gear.count == 0) {
            call.account.Remove(Kind::kGear, manageId);
        } else {
            call.account.Put(Kind::kGear, manageId, gear);
        }
    }
    return value;
}

// A gear that the lord no longer holds is told apart from other refusals: the client then takes the sale as done.
void Sell(Call& call, const GearSaleBody& body, RDHGearSell& reply) {
    // Must run before GiveUp, where OwnedGear would answer the same missing gear with
    // GEAR_MANAGEID_NOT_EXIST. An empty list passes this loop and is refused in GiveUp.
    for (const int manageId : body.manageIds) {
        RefuseIf(manageId <= 0 || !call.account.Find<DeckGear>(Kind::kGear, manageId),
                 GameServer::eResult::COMMANDER_MANAGEID_NOT_EXIST);
    }
    reply.zeni = GiveUp(call, body.manageIds, [](const GearRow& row) { return row.m_SaleBaseMoney; });
    RDHTypes::Player& player = call.account.Record();
    FollowTotal(player, Purse::Coin, body.zeniTotal);
    AddToPurse(player, Purse::Coin, reply.zeni);
    // Read after the sale's coins are added, so zeni is the gain of this sale alone and zeniTotal
    // is the purse that includes it.
    reply.zeniTotal = player.zeni;
}

void Generateitem(Call& call, const GearMaterialsBody& body, ItemsReply& reply) {
    const GenerateItemRow terms = GenerateItemParam::Terms();
    const int value = GiveUp(call, body.manageIds,
                             [&](const GearRow& row) { return GenerateItemParam::ValueOfRank(terms, row.m_Rank); });
    PlayerNotes& notes = call.account.Notes();
    Gain(notes.generatedGear, value);
    // The value builds up in the notes from one request to the next. If an item needs 100 and 80
    // were kept, a gain of 250 makes 330: 3 items are made and 30 stay for the next time. The test
    // for more than 0 guards both the division and the remainder, and the number made must be
    // taken before the remainder replaces the sum.
    if (terms.m_RequireGenerate > 0 && notes.generatedGear >= terms.m_RequireGenerate) {
        const int made = notes.generatedGear / terms.m_RequireGenerate;
        notes.generatedGear %= terms.m_RequireGenerate;
        AddItems(call.account, item_param::e_GearGrantExtraAbility, made);
    }
    reply.items = ItemList(call.account);
}

void Getgenerateiteminfo(Call& call, const NoBody&, GenerateInfoReply& reply) {
    reply.requireCount = GenerateItemParam::Terms().m_RequireGenerate;
    // This is the value left over towards the next item, not a number of items or of gears given
    // up.
    reply.useCount = call.account.Notes().generatedGear;
}

// ---- Extra abilities ----

/// Draws one row of the gear's table by weight. A row that raises nothing is a draw that gives nothing.
std::shared_ptr<RDHTypes::ExtraAbility> DrawAbility(Call& call, int table) {
    const std::vector<GearExtraAbilityParam::Ptr> rows =
        GearExtraAbilityParam::Where([&](const GearExtraAbilityRow& row) { return row.m_TableID == table; });
    int total = 0;
    // Rates below 0 count as 0 here and in the walk below. Both must treat them alike, or the
    // total would no longer match the sum of the steps.
    for (const auto& row : rows) total += std::max(0, row->m_Rate);
    RefuseIf(total <= 0, GameServer::eResult::ABILITY_NOT_EXIST);
    int draw = call.random.Range(0, total);
    for (const auto& row : rows) {
        // Each row takes a stretch of the range as wide as its rate. With rates 10, 30 and 60, a
        // draw of 25 falls to 15 and then to -15, which picks the second row; a draw of 10 falls
        // to exactly 0 and also goes on to the second. A row of rate 0 can never be picked, as it
        // does not lower the draw.
        draw -= std::max(0, row->m_Rate);
        if (draw >= 0) continue;
        using enum GearExtraAbilityParam::eExtraAbilityType;
        const std::pair<int, GearExtraAbilityParam::eExtraAbilityType> stats[] = {{row->m_Strength, eStrength},
                                                                                  {row->m_Attack, eAttack},
                                                                                  {row->m_Defence, eDefence},
                                                                                  {row->m_Intelligence, eIntelligence},
                                                                                  {row->m_Agility, eAgility}};
        // A row gives one ability at most: the first value that is not 0, in the order of the list
        // above. A row with both strength and attack would give strength alone.
        for (const auto& [value, type] : stats) {
            if (value != 0) {
                return std::make_shared<RDHTypes::ExtraAbility>(
                    RDHTypes::ExtraAbility{.value = value, .abilityType = static_cast<int>(type)});
            }
        }
        // The caller stores this null as the pending ability, which leaves the gear free for
        // another draw at once.
        return nullptr;
    }
    Refuse(GameServer::eResult::ABILITY_NOT_EXIST);
}

/// Costs one grant item and the gear's battle points, also when the draw gives nothing.
void Getextraability(Call& call, const ManageIdBody& body, RDHGearGetextraability& reply) {
    using GameServer::eResult;
    DeckGear gear = OwnedGear(call, body.manageId);
    const GearParam::Ptr row = RowOf(gear);
    RefuseIf(row->m_ExtraAbilityNum <= 0, eResult::ABILITY_NOT_EXIST);
    RefuseIf(static_cast<int>(gear.extraAbilities.size()) >= row->m_ExtraAbilityNum, eResult::ABILITY_MAX_COUNT);
    // A drawn ability waits on the gear until Setextraability or Cancelextraability settles it.
    // Without this test a second draw would overwrite one that has been paid for.
    RefuseIf(gear.grantExtraAbility != nullptr, eResult::ABILITY_GRANT_EXIST);
    RDHTypes::Player& player = call.account.Record();
    Pay(player.battlePoint, row->m_GrantExtraAbilityCost, eResult::BATTLEPOINT_SHORTAGE);
    AddItems(call.account, item_param::e_GearGrantExtraAbility, -1);
    // Only the pending ability is set here; the list extraAbilities stays as it is until the lord
    // accepts the draw.
    gear.grantExtraAbility = DrawAbility(call, row->m_ExtraAbilityTableID);
    call.account.Put(Kind::kGear, gear.manageId, gear);
    reply.gear = gear;
    reply.items = ItemList(call.account);
    reply.battle_point = player.battlePoint;
}

// Asks no price, since the draw was paid for in Getextraability. The number of abilities needs no
// test either: a draw is made only while there is room, and only one can be pending, so a gear
// with one of two places filled ends with two.
void Setextraability(Call& call, const ManageIdBody& body, GearReply& reply) {
    DeckGear gear = OwnedGear(call, body.manageId);
    RefuseIf(!gear.grantExtraAbility, GameServer::eResult::ABILITY_NOT_EXIST);
    // Copies the ability into the list, so it must come before the reset, which gives up the
    // pointer.
    gear.extraAbilities.push_back(*gear.grantExtraAbility);
    gear.grantExtraAbility.reset();
    call.account.Put(Kind::kGear, gear.manageId, gear);
    reply.gear = gear;
}

// Drops the pending draw and gives back neither the item nor the battle points. The gear may then
// be drawn for again.
void Cancelextraability(Call& call, const ManageIdBody& body, GearReply& reply) {
    DeckGear gear = OwnedGear(call, body.manageId);
    RefuseIf(!gear.grantExtraAbility, GameServer::eResult::ABILITY_NOT_EXIST);
    gear.grantExtraAbility.reset();
    call.account.Put(Kind::kGear, gear.manageId, gear);
    reply.gear = gear;
}

void Resetextraability(Call& call, const ManageIdBody& body, RDHGearResetextraability& reply) {
    DeckGear gear = OwnedGear(call, body.manageId);
    const GearParam::Ptr row = RowOf(gear);
    // Counts only abilities already set: a gear with nothing but a pending draw is refused here,
    // and Cancelextraability is the way to clear it.
    RefuseIf(gear.extraAbilities.empty(), GameServer::eResult::ABILITY_NOT_EXIST);
    RDHTypes::Player& player = call.account.Record();
    Pay(player.battlePoint, row->m_ResetExtraAbilityCost, GameServer::eResult::BATTLEPOINT_SHORTAGE);
    gear.extraAbilities.clear();
    // A draw still pending is lost together with the set abilities, so the gear starts again with
    // all its places open.
    gear.grantExtraAbility.reset();
    call.account.Put(Kind::kGear, gear.manageId, gear);
    reply.gear = gear;
    reply.battle_point = player.battlePoint;
}

// ---- Items ----

void ItemGetlist(Call& call, const NoBody&, ItemsReply& reply) {
    reply.items = ItemList(call.account);
}

/// An item's stack has the item's id as its management id.
void ItemGetparam(Call& call, const ManageIdBody& body, ItemsReply& reply) {
    for (DeckItem& item : ItemList(call.account)) {
        if (item.manageId == body.manageId) reply.items.push_back(std::move(item));
    }
    // Tested after the whole list has been searched: an empty reply means that no stack has this
    // id.
    RefuseIf(reply.items.empty(), GameServer::eResult::COMMON_ITEM_NOT_EXIST);
}

// The routes marked OnlyReads are those whose handlers here change neither the account's holdings
// nor its notes. A handler that begins to write must lose the mark.
const RouteGroup kGear([](Router& router) {
    using namespace GameServer;
    router.On(Gear::Getlist, Getlist).OnlyReads();
    router.On(Gear::Getparam, Getparam).OnlyReads();
    router.On(Gear::Powerup, Powerup);
    router.On(Gear::Powerupitem, Powerupitem);
    router.On(Gear::Limitbreak, Limitbreak);
    router.On(Gear::Protect, Protect);
    router.Pays(Gear::Sell, Sell, {{"manageIds", &Counts::LordGear}, {"requestId", Counts::kRequestId}});
    router.Pays(Gear::Generateitem, Generateitem,
                {{"manageIds", &Counts::LordGear}, {"requestId", Counts::kRequestId}});
    router.On(Gear::Getgenerateiteminfo, Getgenerateiteminfo).OnlyReads();
    router.Pays(Gear::Getextraability, Getextraability);
    router.On(Gear::Setextraability, Setextraability);
    router.On(Gear::Cancelextraability, Cancelextraability);
    router.Pays(Gear::Resetextraability, Resetextraability);
    router.On(Item::Getlist, ItemGetlist).OnlyReads();
    router.On(Item::Getparam, ItemGetparam).OnlyReads();
});

}  // namespace gear
}  // namespace
}  // namespace tw::Server
