// The prices, limits, kinds and captions that the town's edit flows share.
#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <optional>
#include <span>
#include <string_view>

#include "game/master/BuildingParam.h"
#include "game/master/TownRecord.h"

namespace tw {

class BuildingData;
struct AtlasSprite;

namespace BuildingUtil {

/// The shop's shelf of a building, and its class, as the information windows name them: item, "・", class.
inline constexpr std::array<std::string_view, 7> BUILDING_ITEM_TEXT_ARRAY{
    "城", "蔵", "食糧建物", "装飾建物", "商業建物", "特殊建物", "合戦建物"};
inline constexpr std::array<std::string_view, 29> BUILDING_CLASS_TEXT_ARRAY{
    "城",        "蔵",        "両蔵",      "食糧蔵",    "田",        "畑",        "木",        "商業",
    "装飾",      "特殊",      "合戦",      "食糧",      "背景",      "石垣",      "生垣",      "道",
    "水路",      "泉",        "なし",      "イベント1", "イベント2", "イベント3", "イベント4", "イベント5",
    "イベント6", "イベント7", "イベント8", "イベント9", "イベント10"};
std::string_view ItemText(BuildingParam::eBuildingItem item);
std::string_view ClassText(BuildingParam::eBuildingClass buildingClass);

/// Gems for what a build costs in coins, or for the seconds that a timer has left, at the login's exchange rates.
/// Nothing when the login gave no usable rate: then no exchange is offered.
std::optional<int> CalcHoujuNumForBuilding(int cost);
std::optional<int> CalcHoujuNumForBuildingID(BuildingParam::eID building);
std::optional<int> CalcHoujuNumForReduceTime(int secondsLeft);

/// The coins for a building and for each further placement registered with it.
int GetBuildingCost(const BuildingData& building, std::span<const BuildingParam::eID> registered = {});

/// Whether the kind counts against a limit; its first level's row says.
bool IsBuildLimit(BuildingParam::eID building);
/// The first level of a kind, in its first facing for one that rotates.
BuildingParam::eID GetBuildingID(int specID);
/// Idle and selected buildings produce; those under work or on the move do not.
bool IsProductableState(const BuildingDataStructure& record);

/// The frame in atlas units of the sprites of each size group 1 to 4; any other size takes group 1's.
int SpriteFrameSize(int gridSize);
/// Where a sprite lies in its group's frame: (x shift of its ink's centre, share of the frame below its ink, width,
/// height), all in frames. The width and height are the whole picture's, the margins that the atlas trimmed off
/// included: the size to give the sprite, which draws its ink at its place inside. Without a sprite (1, 1, 1, 1).
glm::vec4 CalcClippedGeometry(int gridSize, const AtlasSprite* sprite);

}  // namespace BuildingUtil
}  // namespace tw
