// Search expeditions: a deck goes out through up to five stages. Each stage takes its time, then succeeds or fails;
// after a success the deck may go deeper, after a failure it may go on for gems. It brings back what its successful
// stages found, unless it turns back after a failure.
#include <algorithm>

#include "game/api/DebugApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/SearchApi.h"
#include "game/master/CardParam.h"
#include "game/master/SearchParam.h"
#include "server/referee/CardLevels.h"
#include "server/referee/Decks.h"
#include "server/referee/Deeds.h"
#include "server/referee/LocalBattles.h"
#include "server/referee/SearchGates.h"
#include "server/routes/Counts.h"
#include "server/routes/Route.h"
#include "server/routes/Terms.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"

namespace tw::Server {
namespace {
namespace searches {

using RDHTypes::SearchHistory;
using RDHTypes::SearchResultData;
using RDHTypes::SearchScheduleData;

// Each stage takes the travel time of its route in the search table, succeeds by the route's chance in a hundred and
// finds what the route promises.
constexpr int kStages = SearchParam::SEARCH_COUNT_MAX;
constexpr float kCardChance = 0.25F;
constexpr float kPercent = 100;
constexpr int kDropsShown = 3;

enum class Stage { Travelling, Succeeded, Failed, Retired };

/// An expedition under way, kept by the deck that is out.
struct Expedition {
    SearchScheduleData schedule;
    Stage stage = Stage::Travelling;
    std::vector<SearchResultData> found;  ///< The stages that succeeded.
    int departures = 0;                   ///< Routes set out on, revivals included.
    /// What the route set out on decides, fixed as it sets out: the battle met and the outcome, drawn from it however
    /// often and in whichever request the stage is asked, so that asking again, or after a refusal, reads the same.
    int64_t seed = 0;
    FIELDS(schedule, stage, found, departures, seed);
};

/// What a draw of a route decides.
enum class Draw { kBattle = 1, kOutcome = 2, kCard = 3, kCardPick = 4 };

/// The seed of the route that the expedition sets out on. Under the driver it follows from the search, the route and
/// the departure alone, so that a journey meets the same battles, successes, failures and found commanders on every
/// run.
int64_t RouteSeed(Call& call, const Expedition& expedition) {
    if (!call.isTestMode) return static_cast<int64_t>(call.random.Next());
    // The offset is chosen so that the journeys' expeditions meet a failure, a revival and a battle on the way.
    constexpr int64_t kDriverOffset = 189;
    return int64_t{expedition.schedule.search_id} * 1000003 + int64_t{expedition.schedule.count} * 1009 +
           expedition.departures + kDriverOffset;
}

/// A draw of the route under way, from its seed.
float RouteDraw(const Expedition& expedition, Draw draw) {
    const uint64_t seed = static_cast<uint64_t>(expedition.seed) + static_cast<uint64_t>(draw) * 7919U;
    // Nearby seeds give nearby first draws, so the draw is taken under a seed that one step of the generator mixed.
    return Random(Random(seed).Next()).Value();
}

int GemsOf(eLoginParam param) {
    return Terms::kLoginParams[static_cast<int>(param)];
}

Expedition Find(const Call& call, const RDHTypes::SearchStartData& data) {
    const std::optional<Expedition> expedition = call.account.Find<Expedition>(Kind::kSearch, data.deck_id);
    RefuseIf(!expedition, GameServer::eResult::SEARCH_NOT_EXIST);
    RefuseIf(expedition->schedule.search_id != data.search_id, GameServer::eResult::SEARCH_AREA_MISMATCH);
    return *expedition;
}

void Keep(Call& call, const Expedition& expedition) {
    call.account.Put(Kind::kSearch, expedition.schedule.deck_id, expedition);
}

const SearchParam::RootData& RouteOf(const RDHTypes::SearchScheduleData& schedule) {
    const SearchParam::Ptr row = SearchParam::Get(schedule.search_id);
    RefuseIf(!row, GameServer::eResult::SEARCH_AREA_NOT_EXIST);
    return row->Root(std::clamp(schedule.count, 1, kStages));
}

/// Sets out on the next route; a route with a battle rate meets its first battle by that chance in a hundred.
void Depart(Call& call, Expedition& expedition) {
    const SearchParam::RootData& route = RouteOf(expedition.schedule);
    expedition.stage = Stage::Travelling;
    ++expedition.departures;
    expedition.seed = RouteSeed(call, expedition);
    expedition.schedule.return_time = call.now + TimeSpan::FromMinutes(route.m_SearchTime);
    expedition.schedule.resultData.reset();
    expedition.schedule.battle_id = 0;
    const SearchParam::SearchBattleData& battles = route.m_BattleData;
    if (battles.m_BattleRate > 0 &&
        RouteDraw(expedition, Draw::kBattle) * kPercent < static_cast<float>(battles.m_BattleRate)) {
        const auto met = std::ranges::find_if(battles.m_BattleID, [](int id) { return id > 0; });
        if (met != battles.m_BattleID.end()) expedition.schedule.battle_id = *met;
    }
    Keep(call, expedition);
}

/// The cards that an area may bring back: a few commanders of the lower rarities, picked by the area's id.
std::vector<int> DropsOf(int searchId) {
    const std::vector<CardParam::Ptr> cards = CardParam::Where([](const CardRow& row) {
        return row.m_Rarity <= CardParam::eRarity_HR && row.m_Cost != CardParam::kReinforcingCost &&
               !row.m_DropDisable && !CardParam::IsEventCard(row);
    });
    std::vector<int> drops;
    for (int pick = 0; pick < kDropsShown && !cards.empty(); ++pick) {
        drops.push_back(cards[(searchId * 7 + pick * 3) % cards.size()]->m_EnumValue);
    }
    return drops;
}

/// Settles a stage whose time has come, by chance unless its outcome is forced.
void Arrive(Call& call, Expedition& expedition, std::optional<bool> isForcedSuccess = {}) {
    if (expedition.stage != Stage::Travelling) return;
    RefuseIf(call.now < expedition.schedule.return_time, GameServer::eResult::SEARCH_NOT_FINISHED);
    const SearchScheduleData& schedule = expedition.schedule;
    auto result = std::make_shared<SearchResultData>();
    result->search_id = schedule.search_id;
    result->deck_id = schedule.deck_id;
    result->count = schedule.count;
    const SearchParam::RootData& route = RouteOf(schedule);
    if (isForcedSuccess.value_or(RouteDraw(expedition, Draw::kOutcome) * kPercent <
                                 static_cast<float>(route.m_Probability))) {
        result->result_status = 1;
        result->zeni = route.m_RewardZeni;
        result->food = route.m_RewardRice;
        result->exp = route.m_RewardEXP;
        result->ryo = route.m_RewardRyo;
        result->battle_point = route.m_RewardPoint;
        result->gacha_point = route.m_RewardFreeGacha;
        result->card_exp = route.m_CardExp;
        if (RouteDraw(expedition, Draw::kCard) < kCardChance) {
            const std::vector<int> drops = DropsOf(schedule.search_id);
            const auto pick =
                static_cast<size_t>(RouteDraw(expedition, Draw::kCardPick) * static_cast<float>(drops.size()));
            if (!drops.empty()) result->commanderIds.push_back(drops[std::min(pick, drops.size() - 1)]);
        }
        // What the route itself promises comes with every success on it.
        if (route.m_RewardCardID > 0) result->commanderIds.push_back(route.m_RewardCardID);
        if (route.m_RewardGearID > 0) result->gears.push_back({.gearId = route.m_RewardGearID, .count = 1});
        // The lord sees what was found before he takes it: cards as they will come, at their first level.
        for (const int card : result->commanderIds) result->commanders.push_back({.cardId = card, .level = 1});
        expedition.found.push_back(*result);
        expedition.stage = Stage::Succeeded;
    } else {
        expedition.stage = Stage::Failed;
    }
    expedition.schedule.resultData = result;
    Keep(call, expedition);
}

// ---- Lists ----

void GetStatusList(Call& call, const NoBody&, RDHSearchGet_Status_List& reply) {
    for (const Expedition& expedition : call.account.All<Expedition>(Kind::kSearch)) {
        reply.searchs.push_back(expedition.schedule);
    }
}

void GetHistories(Call& call, const NoBody&, RDHSearchGet_Histories& reply) {
    reply.histories = call.account.All<SearchHistory>(kSearchHistory);
}

void GetDropdataList(Call&, const SearchIdsBody& body, RDHSearchGet_Dropdata_List& reply) {
    for (const int id : body.searchIDList) {
        RefuseIf(id <= 0, GameServer::eResult::SEARCH_AREA_NOT_EXIST);
        RDHTypes::SearchDropData drops{.searchID = id};
        for (const int card : DropsOf(id)) drops.cardList.push_back({.cardId = card, .level = 1});
        // What a route promises comes with every success on it, so the list names it too.
        if (const SearchParam::Ptr row = SearchParam::Get(id)) {
            for (const SearchParam::RootData& route : row->m_RootDataList) {
                if (route.m_RewardCardID > 0) drops.cardList.push_back({.cardId = route.m_RewardCardID, .level = 1});
                if (route.m_RewardGearID > 0) drops.gearList.push_back({.gearId = route.m_RewardGearID, .level = 1});
            }
        }
        reply.dropDataList.push_back(std::move(drops));
    }
}

// ---- The course ----

void Start(Call& call, const ExpeditionBody& body, RDHSearchStart& reply) {
    using GameServer::eResult;
    const RDHTypes::SearchStartData& data = body.startData;
    const SearchParam::Ptr row = data.search_id > 0 ? SearchParam::Get(data.search_id) : nullptr;
    RefuseIf(!row, eResult::SEARCH_AREA_NOT_EXIST);
    // One deck goes on a search at a time; the device offers a search under way only to follow its deck.
    const std::vector<Expedition> away = call.account.All<Expedition>(Kind::kSearch);
    RefuseIf(std::ranges::any_of(away,
                                 [&](const Expedition& out) {
                                     return out.schedule.deck_id == data.deck_id ||
                                            out.schedule.search_id == data.search_id;
                                 }),
             eResult::SEARCH_DECK_USING_IN_SEARCH);
    RefuseClosedSearch(call, *row);
    TakeOut(call, {Outing::Kind::Search, data.deck_id}, {data.deck_id});
    const std::optional<RDHTypes::Deck> deck = call.account.Find<RDHTypes::Deck>(Kind::kDeck, data.deck_id);
    RefuseIf(!deck, eResult::COMMANDER_DECK_NOT_EXIST);
    RefuseIf(deck->manageIds.empty(), eResult::COMMANDER_DECK_MAIN_EMPTY);
    RefuseUnfitDeck(call.account, *deck);
    Expedition expedition{.schedule = {.search_id = data.search_id, .deck_id = data.deck_id, .count = 1}};
    Depart(call, expedition);
    reply.startResult = expedition.schedule;
}

void GetStatus(Call& call, const ExpeditionBody& body, RDHSearchGet_Status& reply) {
    Expedition expedition = Find(call, body.startData);
    Arrive(call, expedition);
    reply.resultData = *expedition.schedule.resultData;
}

void Skip(Call& call, const ExpeditionBody& body, GemReply& reply) {
    Expedition expedition = Find(call, body.startData);
    RefuseIf(expedition.stage != Stage::Travelling || expedition.schedule.return_time <= call.now,
             GameServer::eResult::SEARCH_CANT_SKIP);
    RDHTypes::Player& player = call.account.Record();
    SpendGems(player, GemsOf(eLoginParam::SearchSkipCost));
    expedition.schedule.return_time = call.now;
    Keep(call, expedition);
    TellGems(player, reply);
}

/// Ends the wait for gems and tells the stage's outcome at once.
void ForceClear(Call& call, const ExpeditionBody& body, RDHSearchForce_Clear& reply) {
    Expedition expedition = Find(call, body.startData);
    RefuseIf(expedition.stage != Stage::Travelling, GameServer::eResult::SEARCH_CANT_SKIP);
    RDHTypes::Player& player = call.account.Record();
    if (expedition.schedule.return_time > call.now) {
        SpendGems(player, GemsOf(eLoginParam::SearchSkipCost));
        expedition.schedule.return_time = call.now;
    }
    Arrive(call, expedition);
    reply.resultData = *expedition.schedule.resultData;
    TellGems(player, reply);
}

void Abort(Call& call, const ExpeditionBody& body, RDHBase&) {
    const Expedition expedition = Find(call, body.startData);
    RefuseIf(expedition.stage != Stage::Travelling, GameServer::eResult::SEARCH_FINISHED);
    call.account.Remove(Kind::kSearch, expedition.schedule.deck_id);
}

void Proceed(Call& call, const ExpeditionBody& body, RDHSearchStart& reply) {
    using GameServer::eResult;
    Expedition expedition = Find(call, body.startData);
    Arrive(call, expedition);
    RefuseIf(expedition.stage == Stage::Failed, eResult::SEARCH_FAILED);
    RefuseIf(expedition.stage != Stage::Succeeded, eResult::SEARCH_FINISHED);
    RefuseIf(expedition.schedule.count >= kStages, eResult::SEARCH_DEPTH_MAX);
    ++expedition.schedule.count;
    Depart(call, expedition);
    reply.startResult = expedition.schedule;
}

void Cont(Call& call, const ExpeditionBody& body, RDHSearchCont& reply) {
    Expedition expedition = Find(call, body.startData);
    Arrive(call, expedition);
    RefuseIf(expedition.stage == Stage::Succeeded, GameServer::eResult::SEARCH_SUCCEEDED);
    RefuseIf(expedition.stage != Stage::Failed, GameServer::eResult::SEARCH_FINISHED);
    RDHTypes::Player& player = call.account.Record();
    SpendGems(player, GemsOf(eLoginParam::SearchContinueCost));
    Depart(call, expedition);
    reply.startResult = expedition.schedule;
    TellGems(player, reply);
}

void Retire(Call& call, const ExpeditionBody& body, RDHBase&) {
    Expedition expedition = Find(call, body.startData);
    Arrive(call, expedition);
    RefuseIf(expedition.stage == Stage::Retired, GameServer::eResult::SEARCH_FINISHED);
    // Turning back after a failure loses what the earlier stages found, and frees the deck.
    call.account.Remove(Kind::kSearch, expedition.schedule.deck_id);
}

/// Gives each card of the deck the experience that its stages earned; the cards as they now stand, in deck order.
/// The device tells the lord who rose when the deck comes home, from these cards, so the login does not again.
std::vector<RDHTypes::DeckCard> RaiseDeck(Account& account, int deckId, int exp) {
    std::vector<RDHTypes::DeckCard> cards;
    const std::optional<RDHTypes::Deck> deck = account.Find<RDHTypes::Deck>(Kind::kDeck, deckId);
    if (!deck) return cards;
    for (const int manageId : deck->manageIds) {
        std::optional<RDHTypes::DeckCard> card = account.Find<RDHTypes::DeckCard>(Kind::kCard, manageId);
        if (!card) continue;
        Gain(card->exp, exp);
        LevelUp(*card);
        account.Put(Kind::kCard, manageId, *card);
        cards.push_back(*card);
    }
    return cards;
}

/// Gives the lord what one successful stage of an expedition found.
void GiveFinds(Call& call, const SearchResultData& stage, Gains& gains) {
    using GameServer::ePresentKind;
    GiveReward(call.account, ePresentKind::ZENI, 0, stage.zeni, 0, call.now, gains);
    GiveReward(call.account, ePresentKind::FOOD, 0, stage.food, 0, call.now, gains);
    GiveReward(call.account, ePresentKind::EXP, 0, stage.exp, 0, call.now, gains);
    if (stage.ryo > 0) GiveReward(call.account, ePresentKind::RYO, 0, stage.ryo, 0, call.now, gains);
    if (stage.battle_point > 0)
        GiveReward(call.account, ePresentKind::BATTLE_POINT, 0, stage.battle_point, 0, call.now, gains);
    if (stage.gacha_point > 0)
        GiveReward(call.account, ePresentKind::FRIEND_POINT, 0, stage.gacha_point, 0, call.now, gains);
    for (const int card : stage.commanderIds) {
        GiveReward(call.account, ePresentKind::COMMANDER, card, 1, 1, call.now, gains);
    }
    for (const RDHTypes::DeckGear& gear : stage.gears) {
        GiveReward(call.account, ePresentKind::GEAR, gear.gearId, gear.count, 1, call.now, gains);
    }
}

/// Brings home what the successful stages found, and frees the deck.
void GetReward(Call& call, const ExpeditionBody& body, RDHSearchGet_Reward& reply) {
    Expedition expedition = Find(call, body.startData);
    Arrive(call, expedition);
    // After any route that has ended the deck may come home with what it found.
    RefuseIf(expedition.stage == Stage::Travelling, GameServer::eResult::SEARCH_NOT_FINISHED);
    if (expedition.stage == Stage::Failed) expedition.found.clear();

    RDHTypes::SearchRewardData& reward = reply.rewardData;
    reward.search_id = expedition.schedule.search_id;
    reward.deck_id = expedition.schedule.deck_id;
    reward.count = expedition.schedule.count;
    Gains gains;
    int depth = 0;
    for (const SearchResultData& stage : expedition.found) {
        depth = std::max(depth, stage.count);
        GiveFinds(call, stage, gains);
    }
    reward.exp = gains.exp;
    reward.zeni = gains.zeni;
    reward.food = gains.food;
    reward.ryo = gains.ryo + gains.lvupRyo;
    reward.battle_point = gains.battlePoint;
    reward.gacha_point = gains.friendPoint;
    reward.commanders = gains.commanders;
    reward.gears = gains.gears;
    const RDHTypes::Player& player = call.account.Record();
    reward.lv = player.level;
    reward.exp_total = player.exp;
    reward.ryo_total = player.Ryo();
    reward.gacha_point_total = player.friendPoint;
    reward.battle_point_total = player.battlePoint;
    int cardExp = 0;
    for (const SearchResultData& stage : expedition.found) cardExp += std::max(0, stage.card_exp);
    reward.deckcards = RaiseDeck(call.account, reward.deck_id, cardExp);

    // The clear of the last route uses a try of the mission that limits the search, which the device reports as
    // ended when this answer says; the server takes it itself, so that a device that does not report it uses it too.
    if (reward.count == kStages) {
        if (const int limiting = LimitingMissionOf(call, reward.search_id)) {
            TakeTryOfEnd(call, limiting, call.now.ToString("yyyy-MM-dd HH:mm:ss"));
        }
    }

    SearchHistory history = call.account.Find<SearchHistory>(kSearchHistory, reward.search_id)
                                .value_or(SearchHistory{.search_id = reward.search_id});
    history.depth = std::max(history.depth, depth);
    call.account.Put(kSearchHistory, reward.search_id, history);
    call.account.Remove(Kind::kSearch, reward.deck_id);
}

void Post(Call& call, const SearchPostBody& body, FriendPointReply& reply) {
    using GameServer::eResult;
    RefuseIf(body.sns_post != 1, eResult::SEARCH_POST_INVALID);
    const std::optional<SearchHistory> history = call.account.Find<SearchHistory>(kSearchHistory, body.search_id);
    RefuseIf(!history || history->depth <= 0, eResult::SEARCH_AREA_NOT_CLEARED);
    std::vector<int>& posted = call.account.Notes().postedSearches;
    RefuseIf(std::ranges::find(posted, body.search_id) != posted.end(), eResult::SEARCH_AREA_ALREADY_POSTED_SNS);
    posted.push_back(body.search_id);
    PayForPost(call.account, reply);
}

/// For developers, in test mode: ends the wait of the session's own expedition, with its outcome forced (1 success,
/// 2 failure) or drawn (0).
void DebugSkip(Call& call, const DebugSearchBody& body, RDHSearchGet_Status& reply) {
    using GameServer::eResult;
    RefuseIf(!call.isTestMode, eResult::UNAVAILABLE);
    RefuseIf(body.playerId != call.account.Id(), eResult::INVALID_TARGET_PLAYER);
    RefuseIf(body.forceResult < 0 || body.forceResult > 2, eResult::INVALID_PARAMETERS);
    Expedition expedition = Find(call, body.startData);
    RefuseIf(expedition.stage != Stage::Travelling, eResult::SEARCH_CANT_SKIP);
    expedition.schedule.return_time = call.now;
    Arrive(call, expedition, body.forceResult == 0 ? std::nullopt : std::optional(body.forceResult == 1));
    reply.resultData = *expedition.schedule.resultData;
}

const RouteGroup kSearches([](Router& router) {
    using namespace GameServer;
    router.On(Search::Get_Status_List, GetStatusList).OnlyReads();
    router.On(Search::Get_Histories, GetHistories).OnlyReads();
    router.On(Search::Get_Dropdata_List, GetDropdataList, {{"searchIDList", &Counts::Searches}}).OnlyReads();
    router.On(Search::Start, Start);
    router.Pays(Search::Skip, Skip);
    router.On(Search::Abort, Abort);
    router.On(Search::Get_Status, GetStatus);
    router.On(Search::Proceed, Proceed);
    router.Pays(Search::Cont, Cont);
    router.On(Search::Retire, Retire);
    router.Pays(Search::Get_Reward, GetReward);
    router.Pays(Search::Force_Clear, ForceClear);
    router.Pays(Search::Post, Post);
    router.On(Debug::Search_Skip, DebugSkip);
});

}  // namespace searches
}  // namespace
}  // namespace tw::Server
