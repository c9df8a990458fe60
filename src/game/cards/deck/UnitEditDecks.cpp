/*
 * Keeps the deck editor's pages in a working copy and a committed copy, with gear held in parallel
 * arrays by page number. createDeckData and createDeckList have to fill both sides before edits,
 * comparison or revert. Edits touch the working copy alone; reflectionUnitFill commits it, Store
 * hands it to the player, and RevertUnitFilledArray brings the current page back. Friend pages are
 * for viewing, so commit, store, revert and checks pass over them.
 */
#include "game/cards/deck/UnitEditDecks.h"

#include <algorithm>

namespace tw {

namespace {

// GetPage returns a reference, so a page number out of range needs a lasting empty page to refer
// to.
const UnitEditDecks::Page kNoPage;

UnitEditDecks::Page EmptyPage() {
    return UnitEditDecks::Page(UnitEditDecks::kSlotNum);
}

std::vector<UnitEditDecks::GearPage> EmptyGearPages() {
    return std::vector<UnitEditDecks::GearPage>(UnitEditDecks::kGearPageNum,
                                                UnitEditDecks::GearPage(UnitEditDecks::kSlotNum));
}

}  // namespace

bool IsEquipable(const CardData& leader, const GearData& gear) {
    const CardParam::Ptr commander = leader.Param();
    const GearParam::Ptr row = GearParam::Get(std::make_shared<GearData>(gear));
    // A commander or gear without master data counts as fitting, so missing data never takes gear
    // off.
    return !commander || !row || row->Fits(*commander);
}

void UnitEditDecks::createDeckData(PlayerDataManager& player, int deckNum, bool bResetPage, bool tutorial,
                                   const CardDecks* friendPages) {
    m_bFriend = friendPages != nullptr;
    if (m_bFriend) {
        m_UnitFilledArray = *friendPages;
        // Without a committed copy HasBackup is false, which keeps IsChanged and revert from
        // indexing into it.
        m_UnitFilledBackup.clear();
        if (bResetPage) m_CurrentPage = 0;
        return;
    }
    const CardDecks& stored = player.unitDataArray;
    if (tutorial || stored.empty()) {
        m_UnitFilledArray.assign(deckNum, EmptyPage());
        if (bResetPage) m_CurrentPage = player.selectedUnitID;
        // A selected deck of 7 with five decks becomes 4. The inner max keeps the upper bound at 0
        // when there are no decks, as clamp needs bounds in order.
        m_CurrentPage = std::clamp(m_CurrentPage, 0, std::max(0, deckNum - 1));
        return;
    }
    // Starting from empty pages does both the cutting and the padding: with deckNum 3, stored
    // pages 3 and up are dropped, and a stored page of four cards ends with two empty slots.
    CardDecks decks(deckNum, EmptyPage());
    for (int page = 0; page < deckNum && page < std::ssize(stored); ++page) {
        const Page& source = stored[page];
        for (int slot = 0; slot < kSlotNum && slot < std::ssize(source); ++slot) decks[page][slot] = source[slot];
    }
    m_UnitFilledArray = decks;
    m_UnitFilledBackup = decks;
    // The move comes last because it empties the local set. The three sets have slots of their own
    // but share the card objects.
    player.unitDataArray = std::move(decks);
    if (bResetPage) m_CurrentPage = player.selectedUnitID;
    m_CurrentPage = std::clamp(m_CurrentPage, 0, std::max(0, deckNum - 1));
}

void UnitEditDecks::createDeckList(const GearManager& gear) {
    m_UnitGearFilledArray = EmptyGearPages();
    m_UnitGearFilledBackup = EmptyGearPages();
    auto& records = const_cast<GearManager&>(gear).GetDeckArray();
    for (int page = 0; page < kGearPageNum && page < std::ssize(records); ++page) {
        if (!records[page]) continue;
        const RDHTypes::Deck& record = *records[page];
        const GearPtr found = gear.GetGearDataByManageId(record.gear_manageid);
        // The record's own id picks the page, not its place in the list, so it needs a range check
        // of its own.
        if (!found || record.id < 0 || record.id >= kGearPageNum) continue;
        m_UnitGearFilledArray[record.id][0] = found;
        m_UnitGearFilledBackup[record.id][0] = found;
    }
}

bool UnitEditDecks::AddUnitData(const CardPtr& card, int index) {
    if (!card || m_UnitFilledArray.empty()) return false;
    Page& page = CurrentPage();
    if (index >= 0 && index < kSlotNum && IsFilled(page[index])) {
        page[index] = card;
        // Gear belongs to the leader who wore it, so a replaced leader leaves the page without
        // any.
        if (index == kLeaderSlot) RemoveUnitGear();
        return true;
    }
    for (int slot = 0; slot < kSlotNum; ++slot) {
        if (IsFilled(page[slot])) continue;
        if (page[slot] == card) return false;
        // With slot 1 filled and 0, 2 and 3 empty, a drop on slot 3 lands in slot 2: the leader
        // slot is passed over and the first free follower slot wins.
        if (index >= 1 && slot == kLeaderSlot) continue;
        page[slot] = card;
        return true;
    }
    return false;
}

bool UnitEditDecks::RemoveUnitData(const CardPtr& card) {
    if (!card || m_UnitFilledArray.empty()) return false;
    Page& page = CurrentPage();
    const auto found = std::ranges::find_if(
        page, [&](const CardPtr& slot) { return slot && (slot == card || slot->managementID == card->managementID); });
    if (found == page.end()) return false;
    const auto slot = found - page.begin();
    if (slot == kLeaderSlot) {
        // The leader slot is emptied without moving anyone up, so a follower does not become
        // leader by accident.
        page[kLeaderSlot] = nullptr;
    } else {
        // Taking a out of [L, a, b, c, -, -] gives [L, b, c, -, -, -]. Clearing the back matters
        // when the last slot itself is removed and nothing moves.
        std::move(found + 1, page.end(), found);
        page.back() = nullptr;
    }
    if (!IsFilled(page[kLeaderSlot])) RemoveUnitGear();
    return true;
}

bool UnitEditDecks::TradeUnitData(int dept, int dest) {
    if (dept == dest || dept < 0 || dest < 0 || dept >= kSlotNum || dest >= kSlotNum) return false;
    Page& page = CurrentPage();
    // A copy of the pointer, not a reference, because the removal below clears or overwrites the
    // slot it came from.
    const CardPtr dragged = page[dept];
    if (!IsFilled(dragged)) return false;
    if (!IsFilled(page[dest])) {
        // Removal closes the gap first, so the card may land before the slot it was dropped on:
        // dragging slot 1 to slot 4 in [L, a, b, -, -, -] leaves [L, b, a, -, -, -].
        RemoveUnitData(dragged);
        AddUnitData(dragged, dest);
        return true;
    }
    std::swap(page[dept], page[dest]);
    if (dept == kLeaderSlot || dest == kLeaderSlot) RemoveUnitGear();
    return true;
}

bool UnitEditDecks::AddUnitGear(const GearPtr& gear) {
    if (m_CurrentPage >= kGearPageNum || !CurrentPage()[kLeaderSlot]) return false;
    m_UnitGearFilledArray.at(m_CurrentPage)[0] = gear;
    return true;
}

void UnitEditDecks::RemoveUnitGear() {
    // The size test lets this run before createDeckList has made the gear pages, and on decks past
    // the tenth, which have none.
    if (m_CurrentPage < std::ssize(m_UnitGearFilledArray)) m_UnitGearFilledArray[m_CurrentPage][0] = nullptr;
}

void UnitEditDecks::Reset() {
    std::ranges::fill(CurrentPage(), nullptr);
    if (m_CurrentPage < std::ssize(m_UnitGearFilledArray))
        std::ranges::fill(m_UnitGearFilledArray[m_CurrentPage], nullptr);
}

void UnitEditDecks::reflectionUnitFill(bool tutorial) {
    if (tutorial || m_bFriend) return;
    m_UnitFilledBackup = m_UnitFilledArray;
    m_UnitGearFilledBackup = m_UnitGearFilledArray;
}

void UnitEditDecks::Store(PlayerDataManager& player) const {
    if (m_bFriend) return;
    // The page vectors are copied, so later edits reach the player's decks only through another
    // Store, while changes to a card object itself are seen by both.
    player.unitDataArray = m_UnitFilledArray;
}

bool UnitEditDecks::RevertUnitFilledArray(PlayerDataManager& player) {
    if (m_bFriend || !HasBackup() || !IsChanged()) return false;
    const Page& committed = m_UnitFilledBackup.at(m_CurrentPage);
    CurrentPage() = committed;
    if (m_CurrentPage < std::ssize(player.unitDataArray)) player.unitDataArray[m_CurrentPage] = committed;
    // The gear pages are indexed unchecked here and in IsChanged, which relies on createDeckList
    // having run.
    if (m_CurrentPage < kGearPageNum) m_UnitGearFilledArray[m_CurrentPage] = m_UnitGearFilledBackup[m_CurrentPage];
    player.selectedUnitID = m_CurrentPage;
    removeInvalidEquipGear();
    return true;
}

bool UnitEditDecks::IsChanged() const {
    if (m_bFriend || !HasBackup() || m_UnitFilledArray.empty()) return false;
    // Slots are compared by pointer, so another object for the same card counts as a change, and
    // new values inside the same object do not.
    if (CurrentPage() != m_UnitFilledBackup.at(m_CurrentPage)) return true;
    return m_CurrentPage < kGearPageNum &&
           m_UnitGearFilledArray[m_CurrentPage] != m_UnitGearFilledBackup[m_CurrentPage];
}

void UnitEditDecks::removeInvalidEquipGear() {
    if (m_bFriend) return;
    for (int page = 0; page < GetPageNum() && page < kGearPageNum; ++page) {
        const CardPtr& leader = m_UnitFilledArray[page][kLeaderSlot];
        const GearPtr& gear = m_UnitGearFilledArray[page][0];
        if (!leader || !gear || !leader->Param() || !GearParam::Get(gear)) continue;
        if (IsEquipable(*leader, *gear)) continue;
        m_UnitGearFilledArray[page][0] = nullptr;
        // The committed gear goes too, or a revert would put the unfit gear back on.
        m_UnitGearFilledBackup[page][0] = nullptr;
    }
}

UnitEditDecks::eCheck UnitEditDecks::Check(int costMax) const {
    if (m_bFriend || m_UnitFilledArray.empty()) return eCheck::Ok;
    // The cost is tested first, so a first deck that is too dear and has no leader reports
    // CostOver. A cost equal to the limit passes.
    if (CalcCurrentCost() > costMax) return eCheck::CostOver;
    if (m_CurrentPage == 0 && !IsFilled(m_UnitFilledArray[0][kLeaderSlot])) return eCheck::NoLeader;
    return eCheck::Ok;
}

int UnitEditDecks::CalcCost(const Page& page) {
    int cost = 0;
    for (const CardPtr& card : page) {
        if (card) cost += card->cost;
    }
    return cost;
}

int UnitEditDecks::CalcCurrentCost() const {
    return m_UnitFilledArray.empty() ? 0 : CalcCost(CurrentPage());
}

std::vector<CardPtr> UnitEditDecks::CreateSortieCardArray() const {
    std::vector<CardPtr> cards;
    // Empty slots stay in, so with six slots to a page the card in page 2, slot 3 is found at
    // index 15.
    for (const Page& page : m_UnitFilledArray) cards.insert(cards.end(), page.begin(), page.end());
    return cards;
}

std::vector<GearPtr> UnitEditDecks::CreateSortieGearArray() const {
    std::vector<GearPtr> gear;
    for (const GearPage& page : m_UnitGearFilledArray)
        std::ranges::copy_if(page, std::back_inserter(gear), [](auto& g) { return g != nullptr; });
    return gear;
}

GearManager::Decks UnitEditDecks::CreateSortieDeckCardArray(const PlayerDataManager& player, int deckNum) const {
    GearManager::Decks records(deckNum);
    for (int deck = 0; deck < deckNum && deck < std::ssize(player.unitDataArray); ++deck) {
        // Cards come from the player's stored decks but gear from the working copy, so edited
        // cards show up here only after Store.
        const Page& page = player.unitDataArray[deck];
        if (page.empty()) continue;
        RDHTypes::Deck& record =
            records[deck].emplace(RDHTypes::Deck{.id = deck, .name = "部隊" + std::to_string(deck)});
        for (const CardPtr& card : page) {
            // This is stricter than IsFilled, which accepts a negative id as well.
            if (card && card->managementID > 0) record.manageIds.push_back(card->managementID);
        }
        const GearPtr gear = GetGear(deck);
        record.gear_manageid = gear ? gear->managementID : 0;
    }
    return records;
}

int UnitEditDecks::PageAt(int offset) const {
    const int count = GetPageNum();
    if (count == 0) return 0;
    // The remainder of a negative number is negative in C++, hence the added count: from page 0 of
    // 5, offset -1 gives -1, then 4, and the last remainder keeps 4.
    return ((m_CurrentPage + offset) % count + count) % count;
}

const UnitEditDecks::Page& UnitEditDecks::GetPage(int page) const {
    return page >= 0 && page < GetPageNum() ? m_UnitFilledArray[page] : kNoPage;
}

CardPtr UnitEditDecks::GetLeader(int page) const {
    const Page& slots = GetPage(page);
    return slots.empty() ? nullptr : slots[kLeaderSlot];
}

GearPtr UnitEditDecks::GetGear(int page) const {
    return page >= 0 && page < std::ssize(m_UnitGearFilledArray) ? m_UnitGearFilledArray[page][0] : nullptr;
}

}  // namespace tw
