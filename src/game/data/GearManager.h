#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/api/records/Cards.h"
#include "game/master/GearParam.h"

namespace tw {

class RDHBase;

/// The player's gear, one entry for each kind, and the server's decks, because a deck names the gear that it carries.
class GearManager : public std::enable_shared_from_this<GearManager> {
public:
    /// By position, with a gap where a deck has no slots.
    using Decks = std::vector<std::optional<RDHTypes::Deck>>;

    // The decks are not saved.
    void ImportJson(const std::string& gear, const std::string& newGear, const std::string& gotGear);
    void ExportJson(std::string& gear, std::string& newGear, std::string& gotGear) const;

    // These replace the entries and leave the marks.
    void Import(const std::vector<GearDataStructure>& records);
    void Import(std::vector<GearPtr> gear) { m_GearList = std::move(gear); }
    void Clear() { m_GearList.clear(); }
    /// Fills an empty collection with one blank entry for every row of the table.
    void DebugImport();

    /// Gear of a kind that is held only gives that entry its count. A kind never held before is marked new.
    void Add(const GearPtr& gear);
    // These go by the management id, and ignore null.
    void Remove(GearPtr gear);
    void Replace(const GearPtr& gear);

    std::vector<GearPtr> GetAllGearArray() const { return m_GearList; }
    int GetGearNum() const { return static_cast<int>(m_GearList.size()); }
    GearPtr GetGearDataByManageId(int managementID) const;
    /// The id may be that of any level.
    GearPtr GetGearDataByGearId(int gearID) const;
    ExtraAbilities GetExtraAbilities(int gearID) const;
    /// The row of an entry at its level, or null.
    GearParam::Ptr GetElementForManageID(int managementID) const;
    /// How many extra abilities an entry has.
    int GetGrantExtraAbilityCount(int managementID) const;

    bool IsNewGear(int managementID) const;
    int GetNewGearNum() const { return static_cast<int>(m_NewGearManagementIDList.size()); }
    void MarkOldGear(int managementID);
    bool IsGotGear(int gearID) const;
    int GetGotGearNum() const { return static_cast<int>(m_GotGearIDList.size()); }

    /// Empty until the server has been asked.
    Decks& GetDeckArray() { return m_DeckArray; }
    /// The gear that a deck carries, or null.
    GearPtr GetGearOfDeck(int deckNo) const;
    /// Holds the decks and sends them. The reply hides the busy indicator.
    void SetDeckArray(Decks decks);

    // Each of these is sent again until the server answers, but not after a refusal.
    /// Adds the server's gear, so call Clear first.
    void KickGearGetlist();
    void KickGearGetdeck();
    /// When the server refuses the decks, its own are fetched again.
    void KickGearSetdecks();

private:
    template <class Reply, class Action>
    auto OnAnswer(void (GearManager::*resend)(), Action action);

    std::vector<GearPtr> m_GearList;
    std::vector<int> m_NewGearManagementIDList;
    std::vector<int> m_GotGearIDList;
    Decks m_DeckArray;
};

}  // namespace tw
