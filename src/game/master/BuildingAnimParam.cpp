/*
 * Reads the sprite names and hold times of a building's animation from name and number pairs, and
 * files the row under the number in column 1.
 */
#include "game/master/BuildingAnimParam.h"

namespace tw {
namespace {

constexpr int kFirstPair = 2;
constexpr int kPairs = 20;

void ReadAnimation(const CsvRow& cells, BuildingAnimParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    BuildingAnimRow row;
    std::vector<std::string>& names = row.m_BuildingAnimationTextureNameArray;
    for (int pair = 0; pair < kPairs; ++pair) {
        if (std::string name = cells.Text(kFirstPair + 2 * pair); name != "-1") names.push_back(std::move(name));
    }
    for (int pair = 0; pair < std::ssize(names); ++pair) {
        if (const int hold = cells.Int(kFirstPair + 2 * pair + 1); hold > 0)
            row.m_BuildingAnimationFrameArray.push_back(hold);
    }
    // The twenty pairs fill columns 2 to 41, which puts this flag in column 42.
    row.m_bRandamAnim = cells.Int(kFirstPair + 2 * kPairs) != 0;
    rows.Add(cells.Int(1), std::move(row));
}

}  // namespace

MASTER_TABLE(BuildingAnimParam, "BuildingAnimParam", ReadAnimation);

}  // namespace tw
