/*
 * Answers, from facts handed in, which decks may be chosen or swapped, what each card shows, who
 * may help and what goes into the entry records. SortieChoice holds one flag per deck number and
 * the limit; the state functions read it beside DeckFacts of the same numbering, and BattleState
 * also writes to it. Their tests run in order of precedence, so moving one changes what a card
 * shows. Once the choice is settled, CreateBattleEntryDecks and StoreEntryGear lay out decks and
 * gear, both with the helper in the last place.
 */
#include "game/lobby/sortie/SortieRules.h"

#include <algorithm>

#include "game/cards/deck/UnitEditDecks.h"
#include "game/cards/deck/UnitEditStrength.h"
#include "game/master/BattleSkillEffects.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/CardParam.h"
#include "game/master/CitySkillParam.h"
#include "game/rules/BattleUtil.h"
#include "messages/sortie.h"

namespace tw::sortie {
namespace {

constexpr int kCostLimitMax = 998;

// A number below 0 or past the end reads as false, so callers may pass a deck that the flags do
// not cover.
bool At(const std::vector<bool>& flags, int index) {
    return index >= 0 && index < std::ssize(flags) && flags[index];
}

// A deck number outside the list gets the default facts: not usable, cost 0, no leader. The result
// refers into `decks` or to the static, so it must not outlive the list.
const DeckFacts& FactsOf(const std::vector<DeckFacts>& decks, int deckNo) {
    static const DeckFacts kNone;
    return deckNo >= 0 && deckNo < std::ssize(decks) ? decks[deckNo] : kNone;
}

// A deck exactly at the limit still fits: with a limit of 100, cost 100 passes and 101 is over.
bool OverCost(const DeckFacts& deck, const Entry& entry) {
    return HasCostLimit(entry.cost) && deck.cost > entry.cost;
}

/// The value of a helper that the order ranks by. The squad values come from the helper's cards as the deck editor
/// sums them; a job ranks by its number.
int HelperValue(const RDHTypes::Friendship& helper, UnitEditListSort::eSortState order) {
    using enum UnitEditListSort::eSortState;
    // The level needs no cards, so it is answered before the squad is built.
    if (order == eLevel) return helper.level;
    const std::vector<CardPtr> squad = HelperSquad(helper);
    if (order == eJob) {
        // HelperSquad fills a fixed number of entries, so front() exists even for a helper whose
        // record holds no cards.
        const auto row = squad.front() ? CardParam::Get(squad.front()->cardID) : nullptr;
        return row ? static_cast<int>(row->m_JobType) : 0;
    }
    const UnitEditStrength values =
        UnitEditStrength::Calc(squad, nullptr, GlobalData::GetInstance().GetSameFollowerCoef());
    switch (order) {
        case eAttack: return values.value[UnitEditStrength::kAttack];
        case eDefence: return values.value[UnitEditStrength::kDefence];
        case eInteligence: return values.value[UnitEditStrength::kIntelligence];
        default: return values.value[UnitEditStrength::kSoldier];
    }
}

}  // namespace

bool IsClickEnable(eDispState state) {
    using enum eDispState;
    return state == eEmpty || state == eStandBy || state == eSortie || state == eSearch || state == eReserve;
}

bool IsSwapEnable(eDispState state) {
    using enum eDispState;
    return state == eEmpty || state == eStandBy || state == eSortie || state == eCantSelect || state == eSearch ||
           state == eOverCost || state == eDuplication;
}

bool HasCostLimit(int cost) {
    return cost >= 1 && cost <= kCostLimitMax;
}

int DeckCost(const std::vector<CardPtr>& deck) {
    return UnitEditDecks::CalcCost(deck);
}

int PlainDeckCost(const std::vector<CardPtr>& deck) {
    int cost = 0;
    for (const CardPtr& card : deck) {
        if (!card || card->cardID == 0) continue;
        const auto row = CardParam::Get(card->cardID);
        // The table's cost comes first because it is free of the arousal offset; the card's own
        // cost stands in when the table has no row.
        cost += row ? row->m_Cost : card->cost;
    }
    return cost;
}

// ---- The choice ----

void SortieChoice::Reset(int maxDeckNum, int limit, const std::vector<int>& saved) {
    // The flags get their size before the saved decks are set, because Set drops numbers outside
    // them: with 5 decks, a saved 7 is ignored.
    m_Flags.assign(std::max(0, maxDeckNum), false);
    m_Limit = limit;
    for (const int deck : saved) Set(deck, true);
}

bool SortieChoice::IsSortie(int deckNo) const {
    return At(m_Flags, deckNo);
}

void SortieChoice::Set(int deckNo, bool chosen) {
    if (deckNo >= 0 && deckNo < std::ssize(m_Flags)) m_Flags[deckNo] = chosen;
}

int SortieChoice::CalcSortieNum() const {
    return static_cast<int>(std::ranges::count(m_Flags, true));
}

std::vector<int> SortieChoice::CreateSortieUnitIDArray() const {
    std::vector<int> chosen;
    for (int deck = 0; deck < std::ssize(m_Flags); ++deck) {
        if (m_Flags[deck]) chosen.push_back(deck);
    }
    return chosen;
}

// The deck itself need not be chosen, so this also tells whether choosing it would make a
// duplicate. Decks without a leader (0) never count as copies of one another.
bool SortieChoice::IsDuplication(int deckNo, const std::vector<DeckFacts>& decks) const {
    const int leader = FactsOf(decks, deckNo).leaderCardID;
    if (leader == 0) return false;
    for (int other = 0; other < std::ssize(decks); ++other) {
        if (other != deckNo && IsSortie(other) && decks[other].leaderCardID == leader) return true;
    }
    return false;
}

void SortieChoice::Swap(int a, int b) {
    if (a < 0 || b < 0 || a >= Size() || b >= Size()) return;
    // The copy must be a plain bool: an element of vector<bool> taken with auto is a proxy that
    // would follow the next assignment, and both flags would end up equal.
    const bool first = m_Flags[a];
    m_Flags[a] = m_Flags[b];
    m_Flags[b] = first;
}

void SortieChoice::AutoSelect(const std::vector<DeckFacts>& decks, int regulationCost, bool hasLastBattle) {
    // Decks already chosen use up places: a limit of 3 with one chosen leaves 2. At 0 or below,
    // neither pass picks anything.
    int free = m_Limit - CalcSortieNum();
    // Any regulation cost of 1 or more binds here, 999 included, unlike in HasCostLimit.
    const auto fits = [&](int d) {
        const DeckFacts& deck = decks[d];
        return deck.usable && !deck.searching && !deck.battling && !IsSortie(d) &&
               (regulationCost < 1 || deck.cost <= regulationCost);
    };
    const auto pass = [&](bool lastBattleOnly) {
        for (int d = 0; d < std::ssize(decks) && free > 0; ++d) {
            if (!fits(d) || (lastBattleOnly && !decks[d].foughtLastCPUBattle)) continue;
            Set(d, true);
            --free;
        }
    };
    // The second pass walks all decks again, and `fits` skips those that the first has just set.
    // With decks 0 to 4 all fit, 3 free places, and decks 1 and 3 from the last battle, the picks
    // are 1, 3 and then 0.
    if (hasLastBattle) pass(true);
    pass(false);
}

// ---- What a card shows ----

bool CanSwapDecks(const std::vector<DeckFacts>& decks, int source, int dest, int raidLeader,
                  const std::vector<bool>& hasLeader) {
    const auto held = [&](int deckNo) {
        const DeckFacts& deck = FactsOf(decks, deckNo);
        return deck.searching || deck.battling || deck.raidLocked || deckNo == raidLeader;
    };
    if (held(source) || held(dest)) return false;
    const auto leads = [&](int deckNo) { return At(hasLeader, deckNo); };
    // After the swap deck 0 holds what the other deck had, so that other deck must have a leader.
    // Lifting deck 0 onto deck 2 and lifting deck 2 onto deck 0 both ask for a leader in deck 2.
    return !(source == 0 && !leads(dest)) && !(dest == 0 && !leads(source));
}

int ReserveDeck(int ownedNum, int maxDeckNum) {
    // Decks count from 0, so the first slot not owned has the number ownedNum: 3 owned of 5 gives
    // 3, and 5 of 5 gives -1.
    return ownedNum < maxDeckNum ? ownedNum : -1;
}

eDispState SortieState(const SortieChoice& choice, const std::vector<DeckFacts>& decks, int deckNo, int ownedNum,
                       int maxDeckNum, const Entry& entry, bool swapStarting) {
    using enum eDispState;
    const DeckFacts& deck = FactsOf(decks, deckNo);
    if (!deck.usable) return deckNo == ReserveDeck(ownedNum, maxDeckNum) ? eReserve : eEmpty;
    // Asked before the locks, so that a chosen deck stays clickable and can be freed; the lock
    // states take no click.
    if (choice.IsSortie(deckNo)) return eSortie;
    if (deck.searching) return eSearchLock;
    if (deck.raidLocked) return eRaidLock;
    // Against the computer a deck that fights elsewhere may still go, unless a search or a swap is under way.
    if (deck.battling && !(entry.vsCPU && !entry.search && !swapStarting)) return eBattleLock;
    // A full choice hides the reasons below it: with no place left, a deck that is too dear shows
    // eCantSelect, not eOverCost.
    if (choice.IsSortieFull()) return eCantSelect;
    if (OverCost(deck, entry)) return eOverCost;
    if (entry.single && choice.IsDuplication(deckNo, decks)) return eDuplication;
    return eStandBy;
}

// Judges a deck against the choice as earlier calls left it. If decks 1 and 3 are chosen with the
// same leader in a one-to-one battle and are asked in that order, 1 is taken out and 3, no longer
// a duplicate, stays. `takenOut` is only ever raised here, so the caller clears it before the
// first call.
eDispState BattleState(SortieChoice& choice, const std::vector<DeckFacts>& decks, int deckNo, const Entry& entry,
                       bool& takenOut) {
    using enum eDispState;
    const DeckFacts& deck = FactsOf(decks, deckNo);
    const bool overCost = OverCost(deck, entry);
    const bool duplicate = entry.single && choice.IsDuplication(deckNo, decks);
    if (choice.IsSortie(deckNo)) {
        if (!overCost && !duplicate) return eSortie;
        choice.Set(deckNo, false);
        takenOut = true;
        return overCost ? eOverCost : eDuplication;
    }
    const bool room = choice.CalcSortieNum() < choice.GetLimitUnitNum();
    if (deck.searching) return eSearchLock;
    if (deck.battling && !entry.vsCPU) return eBattleLock;
    if (deck.raidLocked) return eRaidLock;
    // Without room a deck over the cost shows eCantSelect, while a duplicate shows eDuplication
    // with or without room.
    if (overCost) return room ? eOverCost : eCantSelect;
    if (duplicate) return eDuplication;
    return room ? eStandBy : eCantSelect;
}

eDispState SearchState(const SortieChoice& choice, const std::vector<DeckFacts>& decks, int deckNo,
                       const Entry& entry) {
    using enum eDispState;
    const DeckFacts& deck = FactsOf(decks, deckNo);
    if (choice.IsSortie(deckNo)) return eSearch;
    if (deck.searching) return eSearchLock;
    if (deck.raidLocked) return eRaidLock;
    // Being in another battle holds a deck back only for a raid or a search. Cost and duplicates
    // play no part in this function.
    if (deck.battling && (entry.raid || entry.search)) return eBattleLock;
    return choice.CalcSortieNum() < choice.GetLimitUnitNum() ? eStandBy : eCantSelect;
}

// ---- The town lord's mark ----

namespace {

/// An area of the 500s reaches the whole army, which no range can widen or narrow.
bool IsArmyArea(int areaID) {
    return areaID >= 500 && areaID <= 599;
}

/// Whether the lord's skill changes any status or tolerance in this kind of battle, leaving out the kinds in `ignored`.
bool ChangesStatus(const CityBattleSkillRow& lord, bool vsCPU, int ignored) {
    // The row is first turned into a skill element for this kind of battle; a row that yields none
    // changes nothing.
    const BattleSkillParam::Ptr elem = BattleSkillParam::GetElemFromCBattleSkillParam(&lord, vsCPU);
    return elem && (BattleSkillParam::GetCnt_StatusChange(*elem, false, ignored) > 0 ||
                    BattleSkillParam::GetCnt_ChangeToleranceSkill(*elem) >= 1);
}

}  // namespace

bool IsAvailableSkill(const CityBattleSkillRow& lord, const BattleSkillParam::Element* own, bool vsCPU) {
    const int range = lord.m_ChangeSRange, area = lord.m_ChangeSArea;
    // A change of 0 asks for nothing and counts as working. Lengthening needs a range that is not
    // at the maximum, shortening one above the minimum, and an army-wide area rules out both.
    const bool rangeWorks = range == 0 || (own && !IsArmyArea(own->m_AreaID) &&
                                           (range > 0 ? own->m_SkillRange != BattleUtil::SKILL_RANGE_MAX
                                                      : own->m_SkillRange > BattleUtil::SKILL_RANGE_MIN));
    // Past this line a null `own` goes with an area change of 0, so the area test below never
    // reads through it.
    if (area != 0 && !own) return false;
    // Widening looks at the last two digits of the area id, so 203 is weighed as 3. Narrowing
    // computes the new id and works if it differs from the old one.
    const bool areaWorks =
        area == 0 || (area > 0 ? own->m_AreaID % 100 != BattleUtil::SKILL_AREA_MAX
                               : BattleSkillParam::CalcSkillAreaID(own->m_AreaID, area) != own->m_AreaID);
    // Both have to work together. When the lord changes neither range nor area, this holds even
    // for a leader without a skill.
    if (rangeWorks && areaWorks) return true;
    using namespace BattleSkillParam::eStatusChangeType;
    // Range and area are left out of the count because at least one of them has just failed;
    // another status or a tolerance must carry the skill.
    return own && ChangesStatus(lord, vsCPU, ChangeSRange | ChangeSArea);
}

bool LordSkillWorks(const CityBattleSkillRow& lord, int leaderJob, std::span<const CardParam::eFamily> families,
                    const BattleSkillParam::Element* own, const LordMarkBattle& battle) {
    const bool otherKindOnly =
        battle.vsCPU ? CitySkillParam_Battle::IsSkillPTPOnly(lord) : CitySkillParam_Battle::IsSkillCPUOnly(lord);
    // A skill that raises experience is judged by that alone, even if it is also marked for one
    // kind of battle.
    const bool servesBattle = lord.m_BattleExpUp > 0 ? !battle.search && !battle.vsCPU && !battle.raid : !otherKindOnly;
    if (!servesBattle && !ChangesStatus(lord, battle.vsCPU, 0)) return false;
    // The condition holds one bit per job: a value of 5 (binary 101) admits jobs 0 and 2. The
    // bounds keep the shift within 32 bits.
    if (leaderJob < 0 || leaderJob >= 32 || (lord.m_TargetCondition >> leaderJob & 1) == 0) return false;
    return IsAvailableSkill(lord, own, battle.vsCPU) &&
           BattleUtil::isClanRestrictionAvailable(lord.m_ClanRestriction, families);
}

int CalcSPPoint(int totalCost, float rate) {
    // Only the raise is truncated, not the sum: 55 at a rate of 0.25 gives 13.75, so 13 is added
    // and the result is 68.
    const float raised = rate * static_cast<float>(totalCost);
    return totalCost + static_cast<int>(raised);
}

// ---- The battle helper ----

bool IsUsableHelper(const std::vector<GlobalData::BattleHelperData>& used, int playerId, DateTime now) {
    return std::ranges::none_of(used, [&](const GlobalData::BattleHelperData& entry) {
        // The rest ends exactly at the fifth minute: help given at 12:00:00 blocks at 12:04:59 and
        // no longer at 12:05:00.
        return entry.userID == playerId && now < entry.useTime + kHelperRest;
    });
}

std::vector<FriendPtr> HelperCandidates(const std::vector<FriendPtr>& candidates, const std::vector<FriendPtr>& friends,
                                        const std::vector<GlobalData::BattleHelperData>& used, DateTime now) {
    std::vector<FriendPtr> all;
    for (const FriendPtr& candidate : candidates) {
        if (candidate && candidate->HasHelperDeck()) all.push_back(candidate);
    }
    for (const FriendPtr& ally : friends) {
        if (ally && ally->state == GameServer::eFriendState::Accepted && ally->HasHelperDeck()) all.push_back(ally);
    }
    // `all` holds no null entries, so the filter may read each player id directly. It is kept
    // beside the filtered list for the fallback.
    std::vector<FriendPtr> rested;
    std::ranges::copy_if(all, std::back_inserter(rested),
                         [&](const FriendPtr& helper) { return IsUsableHelper(used, helper->playerId, now); });
    // When everyone helped lately, everyone is offered again.
    return rested.empty() ? all : rested;
}

GameMessage::eID NoHelperText(const GlobalData::TempBattleEntryInfo& entry) {
    // The regulation is bound before any test, so it must be set even for a battle against the
    // computer.
    const RDHTypes::BattleRegulation& regulation = *entry.regulation;
    if (entry.vsCPU) return Msg::BattleUnitSelectCPU_Helper_NotSelect;
    if (regulation.rb_id >= 1) return Msg::BattleUnitSelectUS_Helper_NotSelect;
    if (regulation.id >= 1) return Msg::BattleUnitSelectEW_Helper_NotSelect;
    return entry.isSingle() ? Msg::BattleUnitSelectSB_Helper_NotSelect : Msg::BattleUnitSelectSearch_Helper_NotSelect;
}

void SortHelpers(std::vector<FriendPtr>& helpers, UnitEditListSort::eSortState order) {
    std::vector<std::pair<int, FriendPtr>> keyed;
    // Each value is worked out once, before sorting, since it may build a squad and sum it. A null
    // helper ranks as 0 and stays in the list.
    for (const FriendPtr& helper : helpers) keyed.emplace_back(helper ? HelperValue(*helper, order) : 0, helper);
    // Comparing the value alone keeps ties in place: levels 12, 30, 12 for helpers A, B, C give B,
    // A, C.
    std::ranges::stable_sort(keyed, std::greater<>(), &std::pair<int, FriendPtr>::first);
    helpers.clear();
    for (auto& [key, helper] : keyed) helpers.push_back(std::move(helper));
}

std::vector<CardPtr> HelperSquad(const RDHTypes::Friendship& helper) {
    std::vector<CardPtr> squad;
    for (int k = 0; k < GlobalData::DECK_CARD_NUM; ++k) {
        // Entries beyond the record's arrays read as empty cards.
        squad.push_back(k < std::ssize(helper.deck_ids) ? std::make_shared<CardData>(helper, k) : CardData::Empty());
    }
    return squad;
}

// ---- The one-to-one matching ----

eMatchOutcome MatchOutcome(GameServer::eResult result, int mapID) {
    using enum GameServer::eResult;
    if (result == PSBATTLE_MATCHING) return eMatchOutcome::eStillMatching;
    if (result == PSBATTLE_MATCHING_FAILED) return eMatchOutcome::eFailed;
    if (result != SUCCESS && result != BATTLE_FIELD_CLOSED) return eMatchOutcome::eRefused;
    // Just a success or a closed field gets this far, and the map decides between them and another
    // look.
    return mapID != 0 ? eMatchOutcome::eMade : eMatchOutcome::eStillMatching;
}

float NextMatchingSpan(float elapsedSeconds) {
    constexpr float kFirstSpan = 1.0f, kLaterSpan = 3.0f, kLaterFrom = 20.0f;
    // At 19.9 seconds the next pause is still 1 second; at 20.0 it is 3.
    return elapsedSeconds < kLaterFrom ? kFirstSpan : kLaterSpan;
}

// ---- Records ----

GearManager::Decks CreateSortieDeckCardArray(const PlayerDataManager& player, const GearManager::Decks& gear,
                                             int deckNum) {
    GearManager::Decks records(std::max(0, deckNum));
    for (int deck = 0; deck < deckNum && deck < std::ssize(player.unitDataArray); ++deck) {
        const auto& cards = player.unitDataArray[deck];
        // The record stays null but keeps its place, so the index remains the deck number.
        if (cards.empty()) continue;
        RDHTypes::Deck& record =
            records[deck].emplace(RDHTypes::Deck{.id = deck, .name = "部隊" + std::to_string(deck)});
        for (const CardPtr& card : cards) {
            // Empty places are closed up: cards with management ids 11, 0 and 13 are sent as 11,
            // 13.
            if (card && card->managementID > 0) record.manageIds.push_back(card->managementID);
        }
        record.gear_manageid = deck < std::ssize(gear) && gear[deck] ? gear[deck]->gear_manageid : 0;
    }
    return records;
}

std::vector<BattleDataManager::Deck> CreateBattleEntryDecks(PlayerDataManager& player, const SortieChoice& choice,
                                                            int deckNum, const RDHTypes::Friendship* helper) {
    const auto emptyDeck = [] {
        std::vector<CardPtr> cards(GlobalData::DECK_CARD_NUM);
        std::ranges::generate(cards, CardData::Empty);
        return cards;
    };
    // The extra last deck is the helper's, at index deckNum. Each deck starts out as empty cards,
    // so a deck skipped below still has its full number of entries.
    std::vector<BattleDataManager::Deck> decks(deckNum + 1);
    for (auto& deck : decks) deck = emptyDeck();
    for (int d = 0; d < deckNum && d < std::ssize(player.unitDataArray); ++d) {
        const CardPtr leader = player.GetLeader(d);
        // A chosen deck whose leader is missing or has no management id goes in as empty cards.
        if (!choice.IsSortie(d) || !leader || leader->managementID == 0) continue;
        decks[d] = player.unitDataArray[d];
    }
    if (helper) decks.back() = HelperSquad(*helper);
    return decks;
}

void StoreEntryGear(PlayerDataManager& player, GearManager& owned, const RDHTypes::Friendship* helper) {
    const GearManager::Decks& decks = owned.GetDeckArray();
    const size_t count = decks.size() + 1;
    // The three arrays are refilled at one common length, which clears the gear of an earlier
    // entry. A deck without gear keeps gear 0 at level 0. The sortie choice is not asked, so decks
    // that stay behind are stored too.
    player.entryDeckGearID.assign(count, 0);
    player.entryDeckGearLV.assign(count, 0);
    player.entryDeckGearExtraAbilities.assign(count, {});
    for (size_t d = 0; d < decks.size(); ++d) {
        if (!decks[d] || decks[d]->gear_manageid <= 0) continue;
        const GearPtr gear = owned.GetGearDataByManageId(decks[d]->gear_manageid);
        if (!gear) continue;
        player.entryDeckGearID[d] = gear->gearId;
        player.entryDeckGearLV[d] = gear->level;
        player.entryDeckGearExtraAbilities[d] = gear->extraAbilities;
    }
    // With no decks at all the arrays still have one entry, so back() is valid.
    player.entryDeckGearID.back() = helper ? helper->deck_gearId : 0;
    player.entryDeckGearLV.back() = helper ? helper->deck_gearLv : 1;
    if (helper) player.entryDeckGearExtraAbilities.back() = helper->deck_gearExtraAbilities;
}

}  // namespace tw::sortie
