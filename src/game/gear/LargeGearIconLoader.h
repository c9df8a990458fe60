#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/core/assets/AssetTicket.h"
#include "game/master/ABVersionParam.h"

namespace tw {

class Atlas;

/// The large pictures of one gear, one for each of its levels, for the screens that show how a gear looks as it
/// grows. LoadStart once, Loading every frame until IsLoadEnd, GetLoadInfo for each level, and Unload when the
/// screen leaves or before the next gear. A level whose row or picture the tables lack is skipped, so the loading
/// always ends; GetLoadInfo is false for it.
class LargeGearIconLoader {
public:
    enum class LoadState { Idle, LoadStart, Loading, LoadComplete };

    struct LoadInfo {
        int nGearLevel = 0;
        AssetTicket unLoadHandle = kNoTicket;
        std::optional<ABVersionRow> loadABVersionParam;
        std::shared_ptr<Atlas> atlas;
    };

    static constexpr float LARGE_ICON_SIZE = 256;

    /// Starts with level 1 of the gear. The tickets of an earlier load stay; Unload them first.
    void LoadStart(int eLoadGearID);
    /// One step: asks for the picture of the current level, or takes it once it has arrived.
    void Loading();
    bool IsLoadEnd() const { return m_eLoadState == LoadState::LoadComplete; }
    LoadState GetLoadState() const { return m_eLoadState; }
    /// The picture and bundle row of a level; false, with the outputs untouched, for a level without one.
    bool GetLoadInfo(int level, std::shared_ptr<Atlas>& atlas, std::optional<ABVersionRow>& loadABVersionParam) const;
    /// Frees the pictures; a ticket that several levels share is freed once.
    void Unload();

private:
    void StartLevel();
    void TakeLevel();
    /// Moves on to the next level, or ends after the gear's last.
    void NextLevel();

    int m_eLoadGearID = -1;
    int m_nLoadGearLevel = 1;
    /// The gear's last level, as its rows say.
    int m_nLoadGearLevelMax = 0;
    LoadState m_eLoadState = LoadState::Idle;
    LoadInfo m_LoadInfo;
    std::optional<std::vector<LoadInfo>> m_LoadInfoList;
};

}  // namespace tw
