#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/GearManager.h"
#include "game/data/PlayerDataManager.h"

namespace tw {

/// The decks that the deck editor works on: a working copy that every edit changes, a committed copy that revert goes
/// back to, and the gear of each deck, worn by its leader. It knows no screen; the editor draws after each change.
///
/// A slot is filled when it holds a card whose management id is not 0; a blank record counts as empty. Storing puts
/// the working copy's own page arrays into the player's decks, so later edits show there at once; the committed copy
/// is the only record of the last committed state.
class UnitEditDecks {
public:
    using Page = std::vector<CardPtr>;
    using GearPage = std::vector<GearPtr>;

    static constexpr int kSlotNum = 6;
    static constexpr int kLeaderSlot = 0;
    /// Gear pages are fixed, whatever the number of decks.
    static constexpr int kGearPageNum = 10;

    /// Why a page may not be left.
    enum class eCheck { Ok, CostOver, NoLeader };
    static constexpr const char* kCostOverText = "部隊の合計コストが\n最大値を超えています。\n編成を変えてください。";
    static constexpr const char* kNoLeaderText = "第一部隊の総大将は\n空にできません。\n総大将を設定してください。";
    static constexpr const char* kNoLeaderPagingText =
        "メイン部隊の総大将は\n空にできません。\n総大将を設定してください。";

    static bool IsFilled(const CardPtr& card) { return card && card->managementID != 0; }

    /// Builds both copies from the player's stored decks, cut or padded to `deckNum` pages of six slots, and puts the
    /// padded set back as the stored decks. A friend's pages are shown as they are, without a committed copy. While
    /// the tutorial runs, or without stored decks, the pages start empty and the stored decks stay as they were.
    void createDeckData(PlayerDataManager& player, int deckNum, bool bResetPage, bool tutorial,
                        const CardDecks* friendPages);
    /// The gear pages from the server's deck records: record i carries the gear of deck `id`.
    void createDeckList(const GearManager& gear);

    // ---- Editing the current page. Each returns whether the page changed. ----

    /// Into slot `index` when it is filled (a new leader takes the gear off); else into the first free slot, where a
    /// drop onto a follower slot never fills the leader slot. Index -1 means the first free slot.
    bool AddUnitData(const CardPtr& card, int index = -1);
    /// Takes the card out; followers behind it move up. An empty leader slot takes the gear off.
    bool RemoveUnitData(const CardPtr& card);
    /// A drag from slot `dept` to slot `dest`: onto an empty slot it moves, onto a filled one the two swap.
    bool TradeUnitData(int dept, int dest);
    /// Only onto a page whose leader slot holds a card record.
    bool AddUnitGear(const GearPtr& gear);
    void RemoveUnitGear();
    /// Empties the page and its gear; revert can undo it.
    void Reset();

    // ---- Commit, store, revert. ----

    /// The committed copy takes every page and every gear page. Nothing while the tutorial runs.
    void reflectionUnitFill(bool tutorial);
    /// The stored decks become a shallow copy of the working copy.
    void Store(PlayerDataManager& player) const;
    /// The current page and its gear go back to the committed copy, in the stored decks too. False when there is
    /// nothing to go back to.
    bool RevertUnitFilledArray(PlayerDataManager& player);
    /// Some slot or gear entry of the current page holds another card than the committed copy.
    bool IsChanged() const;
    /// Drops every deck's gear that its leader may not wear, from both gear copies.
    void removeInvalidEquipGear();

    // ---- Reading. ----

    /// The first check that the current page fails before it may be left: the cost limit, then the leader of deck 0.
    eCheck Check(int costMax) const;
    int CalcCurrentCost() const;
    static int CalcCost(const Page& page);
    /// Every slot of every page, empty ones included; and every gear that a deck carries.
    std::vector<CardPtr> CreateSortieCardArray() const;
    std::vector<GearPtr> CreateSortieGearArray() const;
    /// The records that the server keeps, from the stored decks: one per deck, null for a missing page, with the
    /// management ids above 0 in slot order and the gear of each deck.
    GearManager::Decks CreateSortieDeckCardArray(const PlayerDataManager& player, int deckNum) const;

    /// The page `offset` steps from the current one, wrapping round.
    int PageAt(int offset) const;
    /// The next button goes to the lower index, wrapping round.
    void Turn(bool bNext) { m_CurrentPage = PageAt(bNext ? -1 : 1); }

    int GetPageNum() const { return static_cast<int>(m_UnitFilledArray.size()); }
    int GetCurrentPage() const { return m_CurrentPage; }
    void SetCurrentPage(int page) { m_CurrentPage = page; }
    bool IsFriend() const { return m_bFriend; }
    bool HasBackup() const { return !m_UnitFilledBackup.empty(); }

    const Page& GetPage(int page) const;
    Page& CurrentPage() { return m_UnitFilledArray.at(m_CurrentPage); }
    const Page& CurrentPage() const { return m_UnitFilledArray.at(m_CurrentPage); }
    CardPtr GetLeader(int page) const;
    GearPtr GetGear(int page) const;
    const std::vector<Page>& Pages() const { return m_UnitFilledArray; }

private:
    std::vector<Page> m_UnitFilledArray;
    std::vector<Page> m_UnitFilledBackup;
    std::vector<GearPage> m_UnitGearFilledArray;
    std::vector<GearPage> m_UnitGearFilledBackup;
    int m_CurrentPage = 0;
    bool m_bFriend = false;
};

/// Whether a leader may wear the gear: its job, its person and its clan.
bool IsEquipable(const CardData& leader, const GearData& gear);

}  // namespace tw
