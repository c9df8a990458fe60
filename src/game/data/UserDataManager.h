#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/SaveDataManager.h"

namespace tw {

class BattleDataManager;
class BGManager;
class BuildingLockManager;
class BuildingStoreManager;
class CardManager;
class CastleDataManager;
class GearManager;
class LocationSaveManager;
class MissionManager;
class PlayerDataManager;
class SearchManager;
struct UserDataStrings;

/// The root of the user's data. It owns one manager for each feature and joins their texts into the user save.
/// Create replaces them all, so ask for a manager when you need it instead of keeping it.
class UserDataManager : public SaveDataManager {
public:
    static constexpr int DEFAULT_TOWN_MAX = 6;

    static UserDataManager& Instance();
    /// Puts a new player's data in place.
    static void Create() { Instance().Init(); }

    std::string ExportJson(bool save) override;
    /// The sections are made in the order of the save's fields, each written as soon as it is made.
    void ExportJsonParts(bool save, const std::function<void(std::string_view)>& sink) override;
    /// Does nothing for the empty text. An error ends it midway, with the earlier sections already replaced.
    void ImportJson(const std::string& json) override;

    PlayerDataManager& GetPlayerDataManager() const { return *m_PlayerDataManager; }
    CardManager& GetCardManager() const { return *m_CardManager; }
    GearManager& GetGearManager() const { return *m_GearManager; }
    MissionManager& GetMissionManager() const { return *m_MissionManager; }
    BGManager& GetBGManager() const { return *m_BGManager; }
    LocationSaveManager& GetLocationManager() const { return *m_LocationManager; }
    BuildingLockManager& GetBuildingLockManager() const { return *m_BuildingLockManager; }
    BuildingStoreManager& GetBuildingStoreManager() const { return *m_BuildingStoreManager; }
    BattleDataManager& GetBattleDataManager() const { return *m_battleDataManager; }
    SearchManager& GetSearchManager() const { return *m_SearchManager; }

    /// Throws std::out_of_range for a town that there is no record of.
    CastleDataManager& GetCastleDataManager(int index) const { return *m_CastleDataManager.at(index); }
    CastleDataManager& GetSelectedCastleDataManager() const;
    /// False for a slot without a town.
    bool HasCastleData(int index) const { return m_CastleDataManager.at(index) != nullptr; }
    int GetCastleDataManagerCount() const { return static_cast<int>(m_CastleDataManager.size()); }
    /// Gives the device what the lord's next level, the one after the last that it told of, brings: the town it
    /// opens, its coin and rice, and the buildings, backgrounds and effects it opens, kept to be told of when
    /// `announce`. The level counts as told from then on; the caller writes the save.
    void ReachNextLevel(bool announce = true);
    /// For a lord taken over from another device, which told him of each level as he reached it: every level up to
    /// his own counts as told, with what it brings, and none is told again.
    void TakeReachedLevelsAsTold();
    /// Appends one town when there are fewer than `castleID`.
    void AddCastleDataManager(int castleID);
    bool IsNewCastle() const;

    /// One flag for each of the server's decks, and at least one: its gear does not fit its leader.
    std::vector<bool> IsInvalidEquipGears() const;
    bool IsInvalidEquipGear() const;
    /// Likewise: it carries gear but has no leader.
    std::vector<bool> IsEmptyUnitEquipGears() const;
    bool IsEmptyUnitEquipGear() const;

private:
    UserDataManager() { Init(); }
    void Init();

    void ExportTowns(const std::function<void(std::string_view)>& piece) const;
    void ImportTowns(const UserDataStrings& texts);

    std::shared_ptr<PlayerDataManager> m_PlayerDataManager;
    std::shared_ptr<CardManager> m_CardManager;
    std::shared_ptr<GearManager> m_GearManager;
    std::vector<std::shared_ptr<CastleDataManager>> m_CastleDataManager;
    std::shared_ptr<MissionManager> m_MissionManager;
    std::shared_ptr<BGManager> m_BGManager;
    std::shared_ptr<LocationSaveManager> m_LocationManager;
    std::shared_ptr<BuildingLockManager> m_BuildingLockManager;
    std::shared_ptr<BuildingStoreManager> m_BuildingStoreManager;
    std::shared_ptr<BattleDataManager> m_battleDataManager;
    std::shared_ptr<SearchManager> m_SearchManager;
};

// The three that nearly every screen needs.
inline PlayerDataManager& PlayerData() {
    return UserDataManager::Instance().GetPlayerDataManager();
}
inline CardManager& OwnedCards() {
    return UserDataManager::Instance().GetCardManager();
}
inline GearManager& OwnedGear() {
    return UserDataManager::Instance().GetGearManager();
}

}  // namespace tw
