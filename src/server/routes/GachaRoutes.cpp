// Gachas: the list, the rates, draws for gems, gacha points and tickets, and the tutorial's one-card pick.
#include <fmt/format.h>

#include "game/api/GachaApi.h"
#include "game/master/CardParam.h"
#include "game/master/GachaParam.h"
#include "game/master/item_param.h"
#include "server/ServerContent.h"
#include "server/referee/Draws.h"
#include "server/routes/Route.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"

namespace tw::Server {
namespace {
namespace gacha {

constexpr int kMostPointDraws = 10;
constexpr int kPointsPerDraw = 500;  ///< What one draw of a point gacha costs, whatever its record says.
/// The bundle of the gachas' banners, whose version the list names for all of their pictures.
constexpr const char* kBannerBundle = "Banner/gacha_banner_0000a";

/// The page of the gachas on the server's site, which tells of their draws and their rates.
constexpr const char* kGachaPage = "gacha.html";
/// Followed by the gacha's id: the page of its rates, which the server writes from the tables it draws by.
constexpr const char* kGachaRatesPage = "gacha_rates/";

RDHTypes::Gacha RecordOf(const GachaRow& row, const DateTime& now) {
    return RDHTypes::Gacha{.id = row.m_Id,
                           .name = row.m_Name,
                           .short_name = row.m_ShortName,
                           .description = row.m_Description,
                           .startAt = now.Date() - TimeSpan::FromDays(row.m_StartDaysAgo),
                           .endAt = now.Date() + TimeSpan::FromDays(row.m_EndDaysAhead),
                           .order = row.m_Order,
                           .draw_count = row.m_DrawCount,
                           .limit_num = row.m_LimitNum,
                           .ryo = row.m_Ryo,
                           .firstRyo = row.m_FirstRyo,
                           .ticketId = row.m_TicketId,
                           .ticketCnt = row.m_TicketCnt,
                           .friendPoint = row.m_FriendPoint,
                           .dispId = row.m_DispId,
                           .banner_id = row.m_BannerId,
                           .limited_commander_id = row.m_LimitedCommanderId};
}

const GachaRow& FindGacha(int id) {
    const GachaParam::Ptr row = GachaParam::Get(id);
    if (!row) Refuse(GameServer::eResult::GACHA_NOT_AVAILABLE);
    return *row;
}

bool IsPointGacha(const GachaRow& row) {
    return row.m_Ryo <= 0 && row.m_FirstRyo <= 0 && row.m_TicketId <= 0 && row.m_FriendPoint > 0;
}

int DrawCard(const Call& call, Random& source, const GachaRow::Weights& weights) {
    const int card = call.drawnCard != 0 ? call.drawnCard : GachaParam::Draw(weights, source);
    RefuseIf(card == 0, GameServer::eResult::GACHA_NOT_AVAILABLE);
    return card;
}

int DrawsMade(const PlayerNotes& notes, int gachaId) {
    const auto drawn = notes.gachaDraws.find(std::to_string(gachaId));
    return drawn == notes.gachaDraws.end() ? 0 : drawn->second;
}

void GetList(Call& call, const NoBody&, RDHGachaGet_List& reply) {
    const PlayerNotes& notes = call.account.Notes();
    for (const GachaParam::Ptr& row : GachaParam::GetAll()) {
        const bool isUsedUp = row->m_LimitNum > 0 && DrawsMade(notes, row->m_Id) >= row->m_LimitNum;
        if (isUsedUp) continue;
        auto gacha = std::make_shared<RDHTypes::Gacha>(RecordOf(*row, call.now));
        gacha->gacha_url = call.siteAddress + kGachaPage;
        gacha->probability_url = call.siteAddress + kGachaRatesPage + std::to_string(row->m_Id);
        reply.gachas.push_back(std::move(gacha));
    }
    reply.bannerABVer = std::max(1, call.content.BundleVersion(kBannerBundle));
    reply.bannerNum = static_cast<int>(reply.gachas.size());
}

/// A card that a gacha with a guaranteed rarity always gives at least: its lineup marks it.
bool IsGuaranteed(const GachaRow& row, int rarity) {
    return row.m_GuaranteedRarity > 0 && rarity >= row.m_GuaranteedRarity;
}

void GetCommanderList(Call&, const GachaRatesBody& body, RDHGachaGet_Commander_List& reply) {
    const GachaRow& row = FindGacha(body.id);
    const bool isGuaranteed = body.kakuteiFlag == 1;
    const GachaRow::Weights weights = GachaParam::Chances(row, isGuaranteed);
    for (int rarity = 0; rarity < static_cast<int>(weights.size()); ++rarity) {
        const float rate = GachaParam::RateOfEach(weights, rarity);
        if (rate <= 0) continue;
        for (const CardParam::Ptr& card : GachaParam::Drawable(rarity)) {
            reply.commanders.push_back({.id = card->m_EnumValue,
                                        .name = card->m_Name,
                                        .rarity = card->m_Rarity,
                                        .type = static_cast<int>(card->m_JobType),
                                        .rate = rate,
                                        .pickup_flag = card->m_EnumValue == row.m_LimitedCommanderId ? 1 : 0,
                                        .kakutei_flag = isGuaranteed || IsGuaranteed(row, rarity) ? 1 : 0});
        }
    }
}

/// Takes the price of `draws` draws. A refusal leaves everything as it was, since the request's work is dropped.
void PayFor(Call& call, const GachaRow& row, int draws) {
    RDHTypes::Player& player = call.account.Record();
    if (row.m_Ryo > 0 || row.m_FirstRyo > 0) {
        SpendGems(player, row.m_Ryo > 0 ? row.m_Ryo : row.m_FirstRyo);
    } else if (row.m_TicketId > 0) {
        RefuseIf(ItemCount(call.account, row.m_TicketId) < row.m_TicketCnt, GameServer::eResult::INVALID_PARAMETERS);
        AddItems(call.account, row.m_TicketId, -row.m_TicketCnt);
    } else {
        Pay(player.friendPoint, int64_t{kPointsPerDraw} * draws, GameServer::eResult::FRIEND_POINT_SHORTAGE);
    }
}

void Play(Call& call, const GachaPlayBody& body, RDHGachaPlay& reply) {
    using GameServer::eResult;
    const GachaRow& row = FindGacha(body.id);
    const RDHTypes::Gacha gacha = RecordOf(row, call.now);
    RefuseIf(gacha.startAt > call.now || gacha.endAt < call.now, eResult::GACHA_NOT_AVAILABLE);
    RefuseIf(row.m_Ryo <= 0 && row.m_FirstRyo <= 0 && row.m_TicketId <= 0 && row.m_FriendPoint <= 0,
             eResult::GACHA_NOT_AVAILABLE);
    // Gem and ticket gachas draw what their record says; a point gacha as often as it is asked, up to ten.
    const bool isPoints = IsPointGacha(row);
    RefuseIf(body.cnt < 1 || (body.cnt > 1 && !isPoints) || body.cnt > kMostPointDraws, eResult::INVALID_PARAMETERS);

    PlayerNotes& notes = call.account.Notes();
    int& drawn = notes.gachaDraws[std::to_string(row.m_Id)];
    RefuseIf(row.m_LimitNum > 0 && drawn >= row.m_LimitNum, eResult::GACHA_COUNT_EXCEEDED);
    // The cards of the lord's next draw of this gacha are the same however often it is asked for and refused.
    Random source = KeptDraw(call, DrawOf::GachaCards, {row.m_Id, drawn});
    ++drawn;

    // The same test as the screen's: a full box may still take one more draw, however many cards it brings.
    RDHTypes::Player& player = call.account.Record();
    RefuseIf(static_cast<int>(call.account.Ids(Kind::kCard).size()) > CommanderCapacity(player),
             eResult::COMMANDER_MAX_COUNT);
    PayFor(call, row, body.cnt);

    const GachaRow::Weights weights = GachaParam::Chances(row, false);
    const GachaRow::Weights bonusWeights = GachaParam::Chances(row, true);
    const int cards = row.m_DrawCount * body.cnt;
    for (int card = 0; card < cards; ++card) {
        reply.commanders.push_back(GrantCard(call.account, DrawCard(call, source, weights), call.now));
    }
    for (int card = 0; card < row.m_BonusCards; ++card) {
        reply.commanders.push_back(GrantCard(call.account, DrawCard(call, source, bonusWeights), call.now));
    }
    // What the draw brings besides its cards, each item unit a record of its own.
    if (row.m_GiftGear > 0) reply.gears.push_back(GrantGear(call.account, row.m_GiftGear, 1, call.now));
    for (int item = 0; item < row.m_GiftItems; ++item) {
        AddItems(call.account, row.m_GiftItem, 1);
        reply.playersItems.push_back({.itemId = row.m_GiftItem, .count = 1});
    }
    TellGems(player, reply);
    reply.friendPoint = player.friendPoint;
    reply.resultItems = ItemList(call.account);
    // The flag asks the device for the close-up of the gacha's featured commander, so it is set only when the draw
    // brought him: a close-up of one who did not come would tell the lord that he had.
    const int featured = row.m_LimitedCommanderId;
    const bool broughtFeatured =
        featured > 0 && CardParam::Get(featured) &&
        std::ranges::any_of(reply.commanders, [&](const RDHTypes::DeckCard& card) { return card.cardId == featured; });
    reply.refresh = broughtFeatured ? 1 : 0;
}

// ---- The tutorial's pick: one card of a few, once ----

constexpr std::array<std::array<int, 2>, 5> kPicks = {{{1000, 20}, {2000, 20}, {3000, 20}, {10000, 20}, {5000, 20}}};

void FlyinggetList(Call&, const NoBody&, RDHGachaFlyingget_List& reply) {
    for (const auto& pick : kPicks) {
        if (CardParam::Get(pick[0])) reply.items.push_back(pick);
    }
}

void Flyingget(Call& call, const CardIdsBody& body, CommandersReply& reply) {
    using GameServer::eResult;
    PlayerNotes& notes = call.account.Notes();
    RefuseIf(notes.hasFlyingPick, eResult::GACHA_FLYING_GET_LIMIT_EXCEEDED);
    RefuseIf(body.cardIds.size() != 1, eResult::INVALID_PARAMETERS);
    const bool isOffered = std::ranges::any_of(kPicks, [&](const auto& pick) { return pick[0] == body.cardIds[0]; });
    RefuseIf(!isOffered || !CardParam::Get(body.cardIds[0]), eResult::GACHA_FLYING_CARD_NOT_EXIST);
    notes.hasFlyingPick = true;
    reply.commanders.push_back(GrantCard(call.account, body.cardIds[0], call.now));
    // The lord's draws come after his pick: their seed is kept before the first of them.
    KeepDrawSeed(call);
}

const RouteGroup kGacha([](Router& router) {
    router.On(GameServer::Gacha::Get_List, GetList).OnlyReads();
    router.On(GameServer::Gacha::Get_Commander_List, GetCommanderList).OnlyReads();
    router.On(GameServer::Gacha::Play, Play);
    router.On(GameServer::Gacha::Flyingget_List, FlyinggetList).OnlyReads();
    router.Pays(GameServer::Gacha::Flyingget, Flyingget, {{"cardIds", 1}});
});

}  // namespace gacha
}  // namespace
}  // namespace tw::Server
