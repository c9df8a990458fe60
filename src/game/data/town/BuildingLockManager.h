// Which buildings the shop offers the lord, and why: opened by level, speciality, reward or purchase, or offered
// through the allies' specialities. Also what is new in the shop, what waits to be announced, the favourites, and
// how many of each limited kind the lord owns. A section of the user save.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "game/master/BuildingParam.h"

namespace tw {

struct RDHBattle_Point_ShopBuy;
struct RDHMissionGetreward;
struct RDHMissionGetlist;
struct RDHSearchGet_Histories;
struct RDHPresent_BoxTake;
struct RDHPresent_BoxTake_Many;
struct RDHRyo_ShopBuy;
struct RDHTicket_ShopBuy;
namespace RDHTypes {
struct SearchRewardData;
}

class BuildingLockManager {
public:
    /// The six texts of the save section, each a JSON array of building ids.
    void ExportJson(std::string& opened, std::string& openedByFriend, std::string& newBuildings,
                    std::string& notNotified, std::string& notNotifiedForSpeciality, std::string& favorites) const;
    /// Replaces the lists. A null leaves a notice list empty; an empty favourites text keeps the favourites. Throws
    /// JsonError for a text that is not an array of ids.
    void ImportJson(const std::string& opened, const std::string& openedByFriend, const std::string& newBuildings,
                    const std::string& notNotified, const std::string& notNotifiedForSpeciality,
                    const std::string& favorites);

    /// When the town screen is set up: what the player's level opens, and what the allies offer.
    void Initialize();
    /// Opens, in table order, each listed building that a lord of this level may build. With `announce`, those past
    /// level 1 wait to be told of, unless an ally already offered the building.
    void OnLevelUp(int level, bool announce = true);

    // Rewards and purchases open what they name, as new. A reply's list stops at an id without a row, except the
    // present box's, which passes over it.
    void OnGetMissionReward(const RDHMissionGetreward& reply);
    void OnGetMissionReward(const RDHTypes::SearchRewardData& reward);
    void OnGetPresent(const RDHPresent_BoxTake& reply);
    void OnGetPresent(const RDHPresent_BoxTake_Many& reply);
    void OnBuyBuilding(const RDHBattle_Point_ShopBuy& reply);
    void OnBuyBuilding(const RDHRyo_ShopBuy& reply);
    void OnBuyBuilding(const RDHTicket_ShopBuy& reply);
    /// What the allies' specialities offer; the changes since the last time become notices.
    void CreateFriendBuildingList();
    /// A check-in awarded the speciality: its building opens as new, with a notice when the shop lists it.
    void OnGetSpecialty(int specialityID);
    void OnGetSpecialtyByPresent(int specialityID);
    /// At login, with the server's specialities: closes what only specialities unknown to the server opened, and
    /// quietly opens what the server's open.
    void CorrectGotSpeciality(const std::vector<int>& serverIDs);
    // Login repairs: they open, not as new, the reward buildings of rewarded missions and of reached search routes.
    void CorrectMissionClear(const RDHMissionGetlist& reply);
    void CorrectMissionClear(int missionID);
    void CorrectSearchClear(const RDHSearchGet_Histories& reply);

    void MarkNewBuilding(BuildingParam::eID id);
    /// The shop has shown it.
    void MarkOldBuilding(BuildingParam::eID id);
    void OnSetFavoriteBuilding(BuildingParam::eID id, bool favorite);
    bool IsFavorite(BuildingParam::eID id) const;

    /// Opened for the lord, or offered through an ally.
    bool IsOpend(BuildingParam::eID id) const;
    bool IsOpendByFriend(BuildingParam::eID id) const;
    int GetOpenedNum() const { return static_cast<int>(m_OpenedBuildingList.size()); }
    int GetOpenedByFriendNum() const { return static_cast<int>(m_OpenedByFriendBuildingList.size()); }
    bool IsNewBuilding(BuildingParam::eID id) const;
    int GetNewBuildingNum() const { return static_cast<int>(m_NewBuildingList.size()); }
    /// The badge of a shop tab.
    int GetNewBuildingNumByItem(BuildingParam::eBuildingItem item) const;
    /// The shop lists castles once two listed ones are open.
    bool IsShopCastleMenuOpened() const;
    bool IsBuildingOpendByClass(BuildingParam::eBuildingClass buildingClass) const;

    // Notices: copies, empty when nothing waits; the announcement clears them.
    std::vector<int> GetNotNotifiedBuildingData() const { return m_NotNotifiedBuildingList; }
    void ClearNotNotifiedBuildingData() { m_NotNotifiedBuildingList.clear(); }
    std::vector<int> GetNotNotifiedBuildingDataForSpeciality() const { return m_NotNotifiedBuildingListForSpeciality; }
    void ClearNotNotifiedBuildingDataForSpeciality() { m_NotNotifiedBuildingListForSpeciality.clear(); }
    std::vector<int> GetNotNotifiedOpendFriendBuildingData() const { return m_NotNotifiedOpenedBuildingListOfFriend; }
    void ClearNotNotifiedOpendFriendBuildingData() { m_NotNotifiedOpenedBuildingListOfFriend.clear(); }
    std::vector<int> GetNotNotifiedClosedFriendBuildingData() const { return m_NotNotifiedClosedBuildingListOfFriend; }
    void ClearNotNotifiedClosedFriendBuildingData() { m_NotNotifiedClosedBuildingListOfFriend.clear(); }

    /// At login: counts every building of every town and of the storehouse.
    void LoadFromBuildCoundData();
    /// A count that falls below 1 forgets the kind; none rises above the kind's limit.
    void AddBuildCount(BuildingParam::eID id, int amount);
    /// How many more of the kind may be built; with `registered`, less the placements of a multi-build and the one
    /// being placed. Ask BuildingUtil::IsBuildLimit first.
    int GetBuildLimit(BuildingParam::eID id, std::span<const BuildingParam::eID> registered = {}) const;

private:
    bool IsOpendOwn(BuildingParam::eID id) const;
    void Open(BuildingParam::eID id, bool asNew);
    /// Opens each id in turn; an id without a row stops the list, or is passed over.
    void OpenAll(std::span<const int> ids, bool stopAtUnknown);

    std::vector<int> m_OpenedBuildingList;
    std::vector<int> m_NotNotifiedBuildingList;
    std::vector<int> m_NotNotifiedBuildingListForSpeciality;
    std::vector<int> m_OpenedByFriendBuildingList;
    std::vector<int> m_NotNotifiedOpenedBuildingListOfFriend;
    std::vector<int> m_NotNotifiedClosedBuildingListOfFriend;
    std::vector<int> m_NewBuildingList;
    std::vector<int> m_FavoriteBuildingList;
    /// By kind, which counts here by its rotation rule.
    std::map<int, int> m_BuildCountData;
};

}  // namespace tw
