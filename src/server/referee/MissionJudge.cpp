#include "server/referee/MissionJudge.h"

#include <algorithm>
#include <set>

#include "base/Lists.h"
#include "game/api/records/Battle.h"
#include "game/api/records/Cards.h"
#include "game/api/records/Mission.h"
#include "game/api/records/Player.h"
#include "game/master/AreaParam.h"
#include "game/master/CardParam.h"
#include "game/master/MissionParam.h"
#include "server/referee/Decks.h"
#include "server/referee/Deeds.h"
#include "server/referee/LocalBattles.h"
#include "server/routes/Route.h"
#include "server/store/Account.h"
#include "server/store/Social.h"
#include "server/store/Store.h"

namespace tw::Server {
namespace {

constexpr int kMetresPerKilometre = 1000;
/// The turns that the devices take for a series of battles never cleared.
constexpr int kNeverClearedTurns = 99;

/// The lord's battle totals, which each battle's and one-to-one's result tells the device as its own record too.
RDHTypes::BattleRecord Battles(const Account& account) {
    return account.Find<RDHTypes::BattleRecord>(Kind::kBattleRecord, 0).value_or(RDHTypes::BattleRecord{});
}

/// A total of the battles against its target, by the condition's kind.
struct BattleTest {
    int condition;
    int RDHTypes::BattleRecord::*total;
    int MissionRow::*target;
};
constexpr BattleTest kBattleTests[] = {
    {401, &RDHTypes::BattleRecord::count, &MissionRow::m_BattleJoin},
    {402, &RDHTypes::BattleRecord::win, &MissionRow::m_BattleWin},
    {403, &RDHTypes::BattleRecord::kill, &MissionRow::m_BattleDefeatOne},
    {404, &RDHTypes::BattleRecord::spearKill, &MissionRow::m_BattleDefeatLancer},
    {405, &RDHTypes::BattleRecord::gunKill, &MissionRow::m_BattleDefeatGanner},
    {406, &RDHTypes::BattleRecord::archerKill, &MissionRow::m_BattleDefeatArcher},
    {407, &RDHTypes::BattleRecord::horseKill, &MissionRow::m_BattleDefeatCavalry},
    {408, &RDHTypes::BattleRecord::kill, &MissionRow::m_BattleDefeatUnit},
    {409, &RDHTypes::BattleRecord::towerBuild, &MissionRow::m_BattleBuildTower},
    {410, &RDHTypes::BattleRecord::towerKill, &MissionRow::m_BattleDestroyTower},
    {411, &RDHTypes::BattleRecord::skill, &MissionRow::m_BattleUseSkill},
    {412, &RDHTypes::BattleRecord::count, &MissionRow::m_BattleJoin},
    {413, &RDHTypes::BattleRecord::win, &MissionRow::m_BattleWin},
    {414, &RDHTypes::BattleRecord::kill, &MissionRow::m_BattleDefeatUnit},
    {415, &RDHTypes::BattleRecord::skill, &MissionRow::m_BattleUseSkill},
};

/// The kinds that a mission counts over the battles since it started, each total beside its target.
struct BattleKind {
    int RDHTypes::BattleRecord::*total;
    int MissionRow::*target;
};
constexpr BattleKind kCountedKinds[] = {
    {&RDHTypes::BattleRecord::count, &MissionRow::m_BattleJoin},
    {&RDHTypes::BattleRecord::win, &MissionRow::m_BattleWin},
    {&RDHTypes::BattleRecord::kill, &MissionRow::m_BattleDefeatUnit},
    {&RDHTypes::BattleRecord::archerKill, &MissionRow::m_BattleDefeatArcher},
    {&RDHTypes::BattleRecord::spearKill, &MissionRow::m_BattleDefeatLancer},
    {&RDHTypes::BattleRecord::horseKill, &MissionRow::m_BattleDefeatCavalry},
    {&RDHTypes::BattleRecord::gunKill, &MissionRow::m_BattleDefeatGanner},
    {&RDHTypes::BattleRecord::ninjaKill, &MissionRow::m_BattleDefeatNinja},
    {&RDHTypes::BattleRecord::gunhorseKill, &MissionRow::m_BattleDefeatGunCavalry},
    {&RDHTypes::BattleRecord::skill, &MissionRow::m_BattleUseSkill},
};

/// The devices add each battle's record, which is the lord's totals, to the count of the mission: a kind whose total
/// is still nothing has counted nothing since the mission started.
bool CountedNothingOfAKind(const Account& account, const MissionRow& row) {
    const RDHTypes::BattleRecord battles = Battles(account);
    return std::ranges::any_of(
        kCountedKinds, [&](const BattleKind& kind) { return row.*kind.target > 0 && battles.*kind.total <= 0; });
}

int CountAllies(const Account& account) {
    int allies = 0;
    for (const int64_t other : account.Ids(Kind::kFriend)) {
        const auto link = account.Find<FriendLink>(Kind::kFriend, other);
        allies += link && link->state == GameServer::eFriendState::Accepted ? 1 : 0;
    }
    return allies;
}

/// Limit breaks, as the devices count them: those counted as they were made, or at least those that the held
/// commanders show, which covers breaks made before they were counted.
int LimitBreaks(const Account& account) {
    int shown = 0;
    for (const RDHTypes::DeckCard& card : account.All<RDHTypes::DeckCard>(Kind::kCard)) shown += card.break_count;
    return std::max(DeedsOf(account).limitBreaks, shown);
}

/// Likes given: those counted, or at least one for each lord whom he has liked.
int LikesGiven(const Account& account) {
    return std::max(DeedsOf(account).likesGiven, static_cast<int>(account.Ids(Kind::kLike).size()));
}

int Checkins(const Account& account) {
    int checkins = 0;
    for (const CheckinRecord& record : account.All<CheckinRecord>(Kind::kCheckin)) checkins += record.count;
    return checkins;
}

/// The areas that the lord's check-ins have reached, by the area numbers that the devices compare.
std::set<int> VisitedAreas(const Account& account) {
    std::set<int> visited;
    for (const int64_t id : account.Ids(Kind::kCheckin)) {
        if (const AreaParam::Ptr row = AreaParam::Get(static_cast<int>(id))) visited.insert(row->m_iArea);
    }
    return visited;
}

/// Every area of the list is visited; an event area is passed over when `smallIdsOnly`, and -1 is none.
bool AreAllVisited(const Account& account, const std::vector<int>& areas, bool smallIdsOnly) {
    const std::set<int> visited = VisitedAreas(account);
    return std::ranges::all_of(areas, [&](int area) {
        if (area == -1 || (smallIdsOnly && AreaParam::IsEventAreaID(area))) return true;
        const AreaParam::Ptr row = AreaParam::Get(area);
        return row && visited.contains(row->m_iArea);
    });
}

std::vector<int> DeckCards(const Account& account, const RDHTypes::Deck& deck) {
    std::vector<int> cardIds;
    for (const int manageId : deck.manageIds) {
        if (const auto card = account.Find<RDHTypes::DeckCard>(Kind::kCard, manageId)) cardIds.push_back(card->cardId);
    }
    return cardIds;
}

/// The lord's decks as the devices hold them, each a list of its commanders' card ids; a deck never stored is empty.
std::vector<std::vector<int>> Decks(Account& account) {
    std::vector<std::vector<int>> decks(DeckSlots(account));
    for (const RDHTypes::Deck& deck : account.All<RDHTypes::Deck>(Kind::kDeck)) {
        if (deck.id >= 0 && deck.id < std::ssize(decks)) decks[deck.id] = DeckCards(account, deck);
    }
    return decks;
}

/// The card entry is held in the deck: a card of its item and, unless any will do, its rarity.
bool Holds(const std::vector<int>& deck, const MissionParam::CardElem& entry) {
    return std::ranges::any_of(deck, [&](int cardId) {
        return cardId / 1000 == entry.m_CardItem && (entry.m_CardRarity < 0 || cardId % 1000 == entry.m_CardRarity);
    });
}

bool IsOfFamily(int cardId, int family) {
    const CardParam::Ptr row = CardParam::Get(cardId);
    return row && (static_cast<int>(row->m_Family1) == family || static_cast<int>(row->m_Family2) == family);
}

bool IsAccountLinked(Call& call) {
    const auto account =
        call.store.One("SELECT account FROM players WHERE id = ?", {static_cast<int64_t>(call.account.Id())});
    return account && !AsText(*account).empty();
}

int SeriesTurns(const Account& account, int seriesId) {
    const auto best = account.Find<RDHTypes::ConsecutiveBattlesTurn>(Kind::kSeries, seriesId);
    return best && best->turn >= 0 ? best->turn : kNeverClearedTurns;
}

/// The devices count a battle's kills only when it was won.
bool AsksForAWin(const MissionRow& row) {
    return std::ranges::any_of(kCountedKinds, [&](const BattleKind& kind) {
        return row.*kind.target > 0 && kind.total != &RDHTypes::BattleRecord::count &&
               kind.total != &RDHTypes::BattleRecord::skill;
    });
}

/// Whether the lord's battles cannot have reached the mission: 601 asks that he has won every battle that it lists,
/// 602 counts the battles of its list, or any battle when it lists none, from the first of them that he fought, so
/// that it asks for one of them won when it counts wins or kills, or else for one of them fought at all. The wins that
/// it counts are no more than those that the server counted of its battles, each battle once as the device adds it.
bool AreCpuBattlesUnmet(Account& account, const MissionRow& row) {
    const std::vector<int> listed = MissionParam::CpuBattlesOf(row);
    const auto won = [&](int battle) { return HasWonCpuBattle(account, battle); };
    if (row.m_ConditionID == MissionParam::kCpuClearCondition) return !std::ranges::all_of(listed, won);
    const RDHTypes::BattleRecord battles = Battles(account);
    if (listed.empty()) {
        const bool anyWon = HasWonAnyCpuBattle(account) || battles.win > 0;
        return AsksForAWin(row) ? !anyWon : !anyWon && battles.count <= 0 && !HasBegunAnyLocalBattle(account);
    }
    int wins = 0;
    for (const int battle : std::set<int>(listed.begin(), listed.end())) wins += CpuBattleWins(account, battle);
    if (row.m_BattleWin > 0 && wins < row.m_BattleWin) return true;
    const bool anyWon = wins > 0;
    return AsksForAWin(row) ? !anyWon : !anyWon && !std::ranges::any_of(listed, [&](int battle) {
        return IsLastLocalBattle(account, battle);
    });
}

bool AreCommandersUnmet(Account& account, const MissionRow& row) {
    switch (row.m_ConditionID) {
        case 201: return std::ssize(account.Ids(Kind::kCard)) < row.m_CardNum;
        case 202:
            return std::ranges::none_of(account.All<RDHTypes::DeckCard>(Kind::kCard),
                                        [&](const RDHTypes::DeckCard& card) { return card.level >= row.m_CardLv; });
        case 203: return LimitBreaks(account) < row.m_CardLimitBreakNum;
        case 204:
            // Some deck holds every entry that names a card, as the devices judge it.
            return std::ranges::none_of(Decks(account), [&](const std::vector<int>& deck) {
                return std::ranges::all_of(row.m_CardList, [&](const MissionParam::CardElem& entry) {
                    return entry.m_CardItem <= 0 || Holds(deck, entry);
                });
            });
        case 205:
            return std::ranges::none_of(Decks(account), [&](const std::vector<int>& deck) {
                return deck.size() >= kDeckPlaces &&
                       std::ranges::all_of(deck, [&](int cardId) { return IsOfFamily(cardId, row.m_CardFamily); });
            });
        default: return false;
    }
}

bool AreCheckinsUnmet(Account& account, const MissionRow& row) {
    const int kilometres = static_cast<int>(account.Record().totalMovement / kMetresPerKilometre);
    switch (row.m_ConditionID) {
        case 501: return !AreAllVisited(account, AreaParam::GetIDListByPrefID(row.m_LocationPrefID), true);
        case 502: return !AreAllVisited(account, row.m_LocationAreaIDList, false);
        case 504: return !AreAllVisited(account, AreaParam::GetIDListByDistrictID(row.m_LocationDistrict), true);
        // The distance and the check-ins since the mission started are no more than all of them.
        case 503:
        case 553: return kilometres < row.m_LocationTotalMove;
        case 505:
        case 555: return Checkins(account) < row.m_LocationCheckInCount;
        default: return false;
    }
}

}  // namespace

bool IsKnownUnmet(Call& call, const MissionRow& row) {
    Account& account = call.account;
    const int condition = row.m_ConditionID;
    if (condition >= 201 && condition <= 205) return AreCommandersUnmet(account, row);
    if (condition >= 501 && condition <= 555) return AreCheckinsUnmet(account, row);
    for (const BattleTest& test : kBattleTests) {
        if (test.condition == condition) return Battles(account).*test.total < row.*test.target;
    }
    switch (condition) {
        case 301: return CountAllies(account) < row.m_FriendNum;
        // The likes since the mission started are no more than all of them.
        case 302:
        case 352: return LikesGiven(account) < row.m_FriendGoodNum;
        case 601:
        case 602: return AreCpuBattlesUnmet(account, row);
        case 603:
        case 605: return CountedNothingOfAKind(account, row);
        case 604: return SeriesTurns(account, row.m_ConsecutiveBattleID) > row.m_ConsecutiveBattleClearTurn;
        case 701:
            return std::ranges::any_of(row.m_ClearSearchIDList,
                                       [&](int search) { return search >= 1 && !IsSearchCleared(account, search); });
        case 801: return !IsAccountLinked(call);
        case 901: return account.Record().level < row.m_ParamLevel;
        default: return false;
    }
}

namespace {

/// `seen` holds the missions before it already followed, each looked at once whatever the table's chains.
bool CouldHaveStartedAfter(Call& call, const MissionRow& row, std::set<int>& seen) {
    Account& account = call.account;
    if (account.Record().level < row.m_ConditionLv && std::ranges::none_of(row.m_SpecialityIDList, [&](int id) {
            return id > 0 && Contains(account.Notes().specialityIds, id);
        }))
        return false;
    if (row.m_LimitPeriodID >= 1 && !(row.m_LimitStartDateTime < call.now && call.now < row.m_LimitEndDateTime))
        return false;
    return std::ranges::all_of(row.m_MissionIDList, [&](int before) {
        if (before <= 0 || !seen.insert(before).second) return true;
        const auto mission = account.Find<RDHTypes::Mission>(Kind::kMission, before);
        if (mission && mission->clear > 0) return true;
        // The device may judge a mission and the one that it opens in one pass, and claim them in either order.
        const MissionParam::Ptr earlier = MissionParam::Get(before);
        return earlier && CouldHaveStartedAfter(call, *earlier, seen) && !IsKnownUnmet(call, *earlier);
    });
}

}  // namespace

bool CouldHaveStarted(Call& call, const MissionRow& row) {
    std::set<int> seen{row.m_ID};
    return CouldHaveStartedAfter(call, row, seen);
}

}  // namespace tw::Server
