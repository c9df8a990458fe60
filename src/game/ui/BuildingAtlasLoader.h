// The one loader of the building atlases: four size groups, by day or by night, each as the windows' atlases and as
// the town's copies in the buildings' render order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/LocalClock.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/BuildingParam.h"

namespace tw {

class Atlas;

class BuildingAtlasLoader {
public:
    enum class Usage { eCastle, eUI };
    enum class Quality { Normal, Low };

    static constexpr int GROUP_COUNT = 4;
    /// Further files of a group follow at this step of bundle ids.
    static constexpr int FILE_STEP = 10;
    static constexpr int CREATE_STEPS = GROUP_COUNT * 2;
    /// Bundle ids of the first file of each group.
    static constexpr int DAY_BUNDLES[GROUP_COUNT] = {0, 2, 3, 4};
    static constexpr int NIGHT_BUNDLES[GROUP_COUNT] = {5, 6, 7, 8};
    /// The frame of each group in atlas units.
    static constexpr int FRAME_SIZES[GROUP_COUNT] = {64, 128, 186, 256};

    struct BuildingAtlas {
        std::vector<AssetTicket> m_HandleList;
        std::vector<std::shared_ptr<Atlas>> m_AtlasList;
    };

    static BuildingAtlasLoader& GetInstance();

    /// Asks for the atlases of the day or of the night, after releasing the old ones.
    bool Load(LocalClock::eDayState eDayState);
    LocalClock::eDayState GetLoadedDayState() const { return m_DayState; }
    /// Every file of the four groups has arrived; false before any load.
    bool IsEnd() const;
    void CreateAtlas(int size);
    void CreateAtlasUI(int size);
    /// One build step; true once all eight are done. `onCopied` hears of each group's town copy.
    bool UpdateCreateAtlas(const std::function<void(int size)>& onCopied = {});
    bool IsCreated() const { return m_RestCreateAtlasCount == 0; }
    void Release();

    /// Null before the atlases are built and for a cell count that is no square of 1 to 4.
    std::shared_ptr<Atlas> GetAtlas(const BuildingRow& row, Usage eUsage) const;
    static int GetSpriteSize(const BuildingRow& row);
    /// The folder of a bundle in low quality: every "/" becomes "/QualityLow/".
    static std::string LowQualityFolder(const std::string& folder);

    Quality quality = Quality::Normal;

private:
    std::vector<BuildingAtlas> m_BuildingAtlas;
    int m_RestCreateAtlasCount = CREATE_STEPS;
    LocalClock::eDayState m_DayState = LocalClock::eDayState::eMax;
};

}  // namespace tw
