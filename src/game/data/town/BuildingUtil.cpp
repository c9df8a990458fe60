/*
 * Works out prices, limits, captions and sprite geometry from the tables and the login's data, and
 * keeps no state of its own. Gem prices all go through GemsAt, which reads the exchange rates at
 * each call, so there is no price until a login is there. Unknown ids cost 0, and values out of
 * range get an empty caption or the smallest frame.
 */
#include "game/data/town/BuildingUtil.h"

#include <cmath>

#include "game/api/PlayerApi.h"
#include "game/data/GlobalData.h"
#include "game/data/town/BuildingData.h"
#include "widgets/Atlas.h"

namespace tw::BuildingUtil {
namespace {

// Entries of the login's exchange rates.
constexpr size_t kCoinsPerGem = 1;
constexpr size_t kSecondsPerGem = 2;

/// A rate of 0 or less, or none, would divide by nothing.
std::optional<int> GemsAt(size_t rate, int amount) {
    const auto& login = GlobalData::GetInstance().playerLogin();
    if (!login || login->exchangeRate.size() <= rate || login->exchangeRate[rate] <= 0) return std::nullopt;
    // Rounds up, so a started gem is paid in full: at a rate of 100, an amount of 250 gives 2.5
    // and costs 3.
    return static_cast<int>(std::ceil(static_cast<float>(amount) / static_cast<float>(login->exchangeRate[rate])));
}

int CostOf(BuildingParam::eID building) {
    const auto row = BuildingParam::Get(building);
    return row ? row->m_Cost : 0;
}

}  // namespace

std::string_view ItemText(BuildingParam::eBuildingItem item) {
    // The cast to an unsigned type turns a negative value into a huge one, so the single
    // comparison below covers both ends.
    const auto index = static_cast<size_t>(item);
    return index < BUILDING_ITEM_TEXT_ARRAY.size() ? BUILDING_ITEM_TEXT_ARRAY[index] : "";
}

std::string_view ClassText(BuildingParam::eBuildingClass buildingClass) {
    const auto index = static_cast<size_t>(buildingClass);
    return index < BUILDING_CLASS_TEXT_ARRAY.size() ? BUILDING_CLASS_TEXT_ARRAY[index] : "";
}

std::optional<int> CalcHoujuNumForBuilding(int cost) {
    return GemsAt(kCoinsPerGem, cost);
}

std::optional<int> CalcHoujuNumForBuildingID(BuildingParam::eID building) {
    return CalcHoujuNumForBuilding(CostOf(building));
}

std::optional<int> CalcHoujuNumForReduceTime(int secondsLeft) {
    return GemsAt(kSecondsPerGem, secondsLeft);
}

int GetBuildingCost(const BuildingData& building, std::span<const BuildingParam::eID> registered) {
    int cost = CostOf(building.buildingID());
    for (const BuildingParam::eID other : registered) cost += CostOf(other);
    return cost;
}

bool IsBuildLimit(BuildingParam::eID building) {
    // The last three digits are the place within the kind: 12034 - 34 + 1 gives 12001, the row
    // that holds the limit.
    const auto firstLevel = BuildingParam::Get(building - building % 1000 + 1);
    return firstLevel && firstLevel->m_BuildLimitNum > 0;
}

BuildingParam::eID GetBuildingID(int specID) {
    return BuildingParam::FirstIDOfSpec(specID);
}

bool IsProductableState(const BuildingDataStructure& record) {
    return record.state == eBuildingState::eIdle || record.state == eBuildingState::eSelected;
}

int SpriteFrameSize(int gridSize) {
    constexpr int kFrames[] = {64, 128, 186, 256};
    return gridSize >= 1 && gridSize <= 4 ? kFrames[gridSize - 1] : kFrames[0];
}

glm::vec4 CalcClippedGeometry(int gridSize, const AtlasSprite* sprite) {
    if (!sprite) return glm::vec4(1);
    const float frame = static_cast<float>(SpriteFrameSize(gridSize));
    const float w = sprite->outer.width;
    const float h = sprite->outer.height;
    // The paddings are fractions of the trimmed size. A width of 100 with 0.2 left and 0.1 right
    // makes 130 in all, and the ink's centre lies 100 * 0.1 / 2 = 5 units right of the middle. In
    // group 2 both are then divided by 128.
    const float wholeWidth = w * (1 + sprite->paddingLeft + sprite->paddingRight);
    const float wholeHeight = h * (1 + sprite->paddingTop + sprite->paddingBottom);
    return {w * (sprite->paddingLeft - sprite->paddingRight) / 2 / frame, h * sprite->paddingBottom / frame,
            wholeWidth / frame, wholeHeight / frame};
}

}  // namespace tw::BuildingUtil
