// Gachas: the list, the rates, draws for gems, gacha points and tickets, and the tutorial's one-card pick.
#include <fmt/format.h>

#include "game/api/GachaApi.h"
#include "game/master/CardParam.h"
#include "game/master/LevelParam.h"
#include "game/master/item_param.h"
#include "server/Amounts.h"
#include "server/Grants.h"
#include "server/Route.h"

namespace tw::Server {
namespace {

using RDHTypes::Gacha;

/// The chance of each rarity from N to UR, in hundredths of a percent.
using RarityWeights = std::array<int, CardParam::eRarity_UR + 1>;
// The index is the rarity, so the order of the numbers matters. Each table adds up to 10000, but
// DrawCard works with the sum of the rarities that have cards.
constexpr RarityWeights kGemWeights = {0, 0, 6000, 2500, 1100, 350, 50};
constexpr RarityWeights kPointWeights = {5000, 3000, 1500, 500, 0, 0, 0};
constexpr RarityWeights kFirstWeights = {0, 0, 0, 0, 7000, 2500, 500};
constexpr int kBonusCardOfTen = 1;  ///< A draw of ten gems' worth brings one more card.
constexpr int kMostPointDraws = 10;
constexpr int kFirstGacha = 1;

// The weights point at one of the constants above, so an offer can be copied or outlive the list
// it came from without losing them.
struct Offer {
    Gacha gacha;
    const RarityWeights* weights;
};

// The list is built anew for each request. Its dates move with the current day, from 30 days back
// to 365 days ahead, so these offers do not run out. Each has at most one price: gems, points or a
// ticket. The first has none and is held to one draw by its limit; a limit of 0 means no limit.
std::vector<Offer> Offers(const DateTime& now) {
    const DateTime start = now.Date() - TimeSpan::FromDays(30);
    const DateTime end = now.Date() + TimeSpan::FromDays(365);
    const auto make = [&](int id, const char* name, int order, int draws, int ryo, int points, int ticket, int limit) {
        return Gacha{.id = id,
                     .name = name,
                     .short_name = name,
                     .description = "戦国の名将が集う。",
                     .startAt = start,
                     .endAt = end,
                     .order = order,
                     .draw_count = draws,
                     .limit_num = limit,
                     .ryo = ryo,
                     .ticketId = ticket,
                     .ticketCnt = ticket > 0 ? 1 : 0,
                     .friendPoint = points,
                     .dispId = id};
    };
    return {
        {make(kFirstGacha, "初陣ガチャ", 1, 1, 0, 0, 0, 1), &kFirstWeights},
        {make(2, "武将ガチャ", 2, 1, 30, 0, 0, 0), &kGemWeights},
        {make(3, "武将ガチャ\"10連\"", 2, 10, 300, 0, 0, 0), &kGemWeights},
        {make(4, "ガチャPガチャ", 3, 1, 0, 500, 0, 0), &kPointWeights},
        {make(5, "十連チケットガチャ", 4, 10, 0, 0, item_param::e_GachaTicket10, 0), &kGemWeights},
    };
}

// The result refers into the caller's vector, which must therefore outlive it; passing a temporary
// list would leave it dangling. The function has no return after the loop because Refuse does not
// come back.
const Offer& FindOffer(const std::vector<Offer>& offers, int id) {
    for (const Offer& offer : offers) {
        if (offer.gacha.id == id) return offer;
    }
    Refuse(eResult::GACHA_NOT_AVAILABLE);
}

/// The commanders that a gacha may give: no materials, no event cards, none that may not drop.
std::vector<CardParam::Ptr> Drawable(int rarity) {
    // DrawCard and GetCommanderList both choose through this filter, which keeps the rates shown
    // in step with the cards drawn.
    return CardParam::Where([&](const CardRow& row) {
        return row.m_Rarity == rarity && row.m_Cost != CardParam::kReinforcingCost && !row.m_DropDisable &&
               !CardParam::IsEventCard(row);
    });
}

// Picks a rarity by weight, then one of its cards with equal chance. With kGemWeights and cards in
// every rarity the total is 10000; a draw of 8700 falls to 2700 after rarity 2, to 200 after
// rarity 3 and to -900 at rarity 4, which is taken.
int DrawCard(Call& call, const RarityWeights& weights) {
    int total = 0;
    for (size_t rarity = 0; rarity < weights.size(); ++rarity) total += Drawable(rarity).empty() ? 0 : weights[rarity];
    RefuseIf(total <= 0, eResult::GACHA_NOT_AVAILABLE);
    int draw = call.random.Range(0, total);
    for (size_t rarity = 0; rarity < weights.size(); ++rarity) {
        const std::vector<CardParam::Ptr> cards = Drawable(rarity);
        // The total left out the same empty rarities. Subtracting their weight here would shift
        // the chances of the rest.
        if (cards.empty()) continue;
        draw -= weights[rarity];
        // A rarity of weight 0 is never taken, since subtracting nothing cannot turn the draw
        // negative. Indexing with the result relies on Range leaving out its upper bound.
        if (draw < 0) return cards[call.random.Range(0, static_cast<int>(cards.size()))]->m_EnumValue;
    }
    Refuse(eResult::GACHA_NOT_AVAILABLE);
}

void GetList(Call& call, const NoBody&, RDHGachaGet_List& reply) {
    const PlayerNotes& notes = call.account.Notes();
    for (const Offer& offer : Offers(call.now)) {
        // Looked up with find, so that listing the gachas adds no count for one never drawn.
        const auto drawn = notes.gachaDraws.find(std::to_string(offer.gacha.id));
        const bool isUsedUp =
            offer.gacha.limit_num > 0 && drawn != notes.gachaDraws.end() && drawn->second >= offer.gacha.limit_num;
        if (!isUsedUp) reply.gachas.push_back(std::make_shared<Gacha>(offer.gacha));
    }
    reply.bannerABVer = 1;
    reply.bannerNum = static_cast<int>(reply.gachas.size());
}

void GetCommanderList(Call& call, const GachaRatesBody& body, RDHGachaGet_Commander_List& reply) {
    const std::vector<Offer> offers = Offers(call.now);
    const Offer& offer = FindOffer(offers, body.id);
    // Rarities without cards are never drawn, so the rates are shares of the others.
    int total = 0;
    for (size_t rarity = 0; rarity < offer.weights->size(); ++rarity) {
        total += Drawable(rarity).empty() ? 0 : (*offer.weights)[rarity];
    }
    for (size_t rarity = 0; rarity < offer.weights->size(); ++rarity) {
        const std::vector<CardParam::Ptr> cards = Drawable(rarity);
        if (cards.empty() || (*offer.weights)[rarity] == 0) continue;
        // The rate is a percentage for one card, not for its rarity. A weight of 50 in a total of
        // 10000, shared by 4 cards, gives 0.125 each. If rarity 2 had no cards, the total would be
        // 4000 and the weight of 2500 would make 62.5 for its rarity.
        const float rate = static_cast<float>((*offer.weights)[rarity]) * 100 / static_cast<float>(total) /
                           static_cast<float>(cards.size());
        for (const CardParam::Ptr& row : cards) {
            reply.commanders.push_back({.id = row->m_EnumValue,
                                        .name = row->m_Name,
                                        .rarity = row->m_Rarity,
                                        .type = static_cast<int>(row->m_JobType),
                                        .rate = rate});
        }
    }
}

void Play(Call& call, const GachaPlayBody& body, RDHGachaPlay& reply) {
    const std::vector<Offer> offers = Offers(call.now);
    const Offer& offer = FindOffer(offers, body.id);
    const Gacha& gacha = offer.gacha;
    RefuseIf(gacha.startAt > call.now || gacha.endAt < call.now, eResult::GACHA_NOT_AVAILABLE);
    // The order of prices matches the payment below: gems first, then a ticket, then points. Only
    // an offer paid in points may be drawn several times in one request.
    const bool isPoints = gacha.ryo <= 0 && gacha.ticketId <= 0 && gacha.friendPoint > 0;
    RefuseIf(body.cnt < 1 || (body.cnt > 1 && !isPoints) || body.cnt > kMostPointDraws, eResult::INVALID_PARAMETERS);

    PlayerNotes& notes = call.account.Notes();
    // The first play makes the entry at 0. The key must be written as in GetList, which hides a
    // used-up offer by it. Plays are counted, not cards: a request for ten point draws adds one.
    int& drawn = notes.gachaDraws[std::to_string(gacha.id)];
    RefuseIf(gacha.limit_num > 0 && drawn >= gacha.limit_num, eResult::GACHA_COUNT_EXCEEDED);
    ++drawn;

    RDHTypes::Player& player = call.account.Record();
    if (gacha.ryo > 0) {
        SpendGems(player, gacha.ryo);
    } else if (gacha.ticketId > 0) {
        AddItems(call.account, gacha.ticketId, -gacha.ticketCnt);
    } else if (gacha.friendPoint > 0) {
        // The product is taken in 64 bits, so price times count cannot overflow an int. Ten draws
        // at 500 cost 5000.
        Pay(player.friendPoint, int64_t{gacha.friendPoint} * body.cnt, eResult::FRIEND_POINT_SHORTAGE);
    }

    // An offer of ten gives 10 + 1 = 11 cards, whether paid in gems or by ticket. Ten point draws
    // give 10, as their draw_count is 1. The bonus is added once, since the offers of ten accept
    // only a cnt of 1.
    const int cards = gacha.draw_count * body.cnt + (gacha.draw_count >= 10 ? kBonusCardOfTen : 0);
    // The whole draw must fit before the first card is granted; no draw is cut short to fill the
    // last places.
    RefuseIf(static_cast<int>(call.account.Ids(Kind::kCard).size()) + cards > CommanderCapacity(player),
             eResult::COMMANDER_MAX_COUNT);
    for (int card = 0; card < cards; ++card) {
        reply.commanders.push_back(GrantCard(call.account, DrawCard(call, *offer.weights), call.now));
    }
    TellGems(player, reply);
    reply.friendPoint = player.friendPoint;
    reply.resultItems = ItemList(call.account);
    // Set for a limited offer, which GetList may now leave out, and for one paid by ticket.
    reply.refresh = gacha.limit_num > 0 || gacha.ticketId > 0 ? 1 : 0;
}

// ---- The tutorial's pick: one card of a few, once ----

constexpr std::array<std::array<int, 2>, 5> kPicks = {{{1000, 20}, {2000, 20}, {3000, 20}, {10000, 20}, {5000, 20}}};

void FlyinggetList(Call&, const NoBody&, RDHGachaFlyingget_List& reply) {
    for (const auto& pick : kPicks) {
        // A pick whose card has no row is not shown, and Flyingget refuses it too.
        if (CardParam::Get(pick[0])) reply.items.push_back(pick);
    }
}

void Flyingget(Call& call, const CardIdsBody& body, CommandersReply& reply) {
    PlayerNotes& notes = call.account.Notes();
    RefuseIf(notes.hasFlyingPick, eResult::GACHA_FLYING_GET_LIMIT_EXCEEDED);
    // Exactly one id is required before cardIds[0] is read below; an empty list must not get that
    // far.
    RefuseIf(body.cardIds.size() != 1, eResult::INVALID_PARAMETERS);
    const bool isOffered = std::ranges::any_of(kPicks, [&](const auto& pick) { return pick[0] == body.cardIds[0]; });
    RefuseIf(!isOffered || !CardParam::Get(body.cardIds[0]), eResult::GACHA_FLYING_CARD_NOT_EXIST);
    // Set only after the choice has passed, so a refused card does not use up the pick.
    notes.hasFlyingPick = true;
    reply.commanders.push_back(GrantCard(call.account, body.cardIds[0], call.now));
}

// The routes are written with GameServer:: because plain Gacha in this namespace is the record
// type RDHTypes::Gacha.
const RouteGroup kGacha([](Router& router) {
    router.On(GameServer::Gacha::Get_List, GetList);
    router.On(GameServer::Gacha::Get_Commander_List, GetCommanderList);
    router.On(GameServer::Gacha::Play, Play);
    router.On(GameServer::Gacha::Flyingget_List, FlyinggetList);
    router.On(GameServer::Gacha::Flyingget, Flyingget);
});

}  // namespace
}  // namespace tw::Server
