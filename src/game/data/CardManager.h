#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/master/CardData.h"

namespace tw {

class RDHBase;

/// The player's commander cards. It hands out its own card objects, not copies.
class CardManager : public std::enable_shared_from_this<CardManager> {
public:
    void ImportJson(const std::string& cards, const std::string& newCards, const std::string& gotCards);
    void ExportJson(std::string& cards, std::string& newCards, std::string& gotCards) const;

    /// Appends the server's cards, so call Clear first, and drops the new marks of those that are not among them.
    void Import(const std::vector<RDHTypes::DeckCard>& commanders);
    // These replace the cards and leave the marks.
    void Import(const std::vector<CardDataStructure>& records);
    void Import(std::vector<CardPtr> cards) { m_CardList = std::move(cards); }
    void Clear() { m_CardList.clear(); }
    /// Fills an empty collection with one card of every commander.
    void DebugImport();

    /// The first copy of a commander is marked new, and so is any further one while a copy still has its mark.
    void Add(const CardPtr& card);
    // These go by the management id, and ignore null.
    void Remove(CardPtr card);
    void Replace(const CardPtr& card);

    CardPtr GetCardDataByManageId(int managementID) const;
    std::vector<CardPtr> GetAllCardArray() const { return m_CardList; }
    int GetCardNum() const { return static_cast<int>(m_CardList.size()); }
    /// The lord of the selected town, or null.
    CardPtr GetSelectedCityLordData() const;

    bool IsNewCard(int managementID) const;
    int GetNewCardNum() const { return static_cast<int>(m_NewCardManagementIDList.size()); }
    /// When this copy is marked new, takes the mark off every copy of its commander.
    void MarkOldCard(int managementID);

    // The commanders that the player has ever owned.
    bool IsGotCard(int cardID) const;
    int GetGotCardNum() const { return static_cast<int>(m_GotCardIDList.size()); }
    void AddDefaultCard();

    /// Whether the settings make a new card of this rarity a favourite.
    static bool IsAutoFavorite(const CardData& card);
    /// Makes such a card a favourite here. The server hears of it with the next KickFavorites.
    void AddAutoFavorite(const CardPtr& card);
    void RemoveAutoFavorite(const CardPtr& card);
    bool IsExistAutoFavoriteList(const CardPtr& card) const;
    bool NeedSetAutoFavorite() const { return !m_SetAutoFavoriteManageIDList.empty(); }
    /// Sends all pending favourites. After a failure they stay pending. `callback` may be null.
    void KickFavorites(std::function<void(RDHBase& reply)> callback);

private:
    void ConfirmFavorites(const std::vector<int>& managementIDs);

    std::vector<CardPtr> m_CardList;
    std::vector<int> m_NewCardManagementIDList;
    std::vector<int> m_GotCardIDList;
    std::vector<int> m_SetAutoFavoriteManageIDList;
};

}  // namespace tw
