/*
 * Reads the table of buildings and lists the ids of those with a given item. ReadBuilding takes
 * the cells in column order, then derives the flags and limits that depend on them before it
 * stores the row.
 */
#include "game/master/BuildingParam.h"

#include <algorithm>

#include "game/master/ColumnReader.h"

namespace tw {
namespace {

constexpr int kHighestBuildLimit = 9;
constexpr int kGrowTextures = 3;

void ReadBuilding(const CsvRow& cells, BuildingParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    BuildingRow row;
    int display = 0;
    ColumnReader in(cells, 1);
    in.Read(row.m_ID, row.m_Name, row.m_Kana, row.m_Sort, row.m_Class, row.m_Item, row.m_BuildingLv, row.m_OpenLordLv,
            display, row.m_Cost, row.m_Meal, row.m_Commerce, row.m_ProductTime, row.m_BuildingTime, row.m_DestroyCost,
            row.m_GridNum, row.m_Cooperation, row.m_bDestruct, row.m_bStore, row.m_bConnect, row.m_RotateDirection,
            row.m_BuildingTextureID);
    for (int i = 0; i < kGrowTextures; ++i) {
        std::string name;
        in.Read(name);
        // Empty names are dropped, so the list can hold fewer than three and an index into it need
        // not match the column.
        if (!name.empty()) row.m_BuildingGrowTextureIDArray.push_back(std::move(name));
    }
    in.Read(row.m_ConstructTextureID, row.m_AnimID, row.m_SEID);
    row.m_Explanation = in.ReadLines();
    row.m_OpenExplanation = in.ReadLines();
    in.Read(row.m_SpriteOffsetX, row.m_SpriteOffsetY, row.m_TextureNum, row.m_BuildLimitNum);

    // One cell sets two flags: 1 sets only m_DispFlag, 2 sets m_LateDispFlg as well, and 0 sets
    // neither.
    row.m_DispFlag = display != 0;
    row.m_LateDispFlg = display == 2;
    row.m_bRotate = row.m_RotateDirection != 0;
    // Caps only from above: 15 becomes 9, while 0 or a negative number stays as it is.
    row.m_BuildLimitNum = std::min(row.m_BuildLimitNum, kHighestBuildLimit);
    rows.Add(cells.Int(1), std::move(row));
}

}  // namespace

MASTER_TABLE(BuildingParam, "BuildingParam", ReadBuilding);

std::vector<BuildingParam::eID> BuildingParam::GetIDListByItem(eBuildingItem item) {
    std::vector<eID> ids = GetIDList();
    // Get's result is used without a null test, which relies on the ids having just come from this
    // same table.
    std::erase_if(ids, [item](eID id) { return Get(id)->m_Item != item; });
    return ids;
}

}  // namespace tw
