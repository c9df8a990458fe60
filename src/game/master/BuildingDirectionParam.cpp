#include "game/master/BuildingDirectionParam.h"

#include <algorithm>
#include <unordered_map>

#include "base/Lists.h"

namespace tw {
namespace {

void ReadDirections(const CsvRow& cells, BuildingDirectionParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    BuildingDirectionRow row;
    cells.Fill(row.m_BuildingIDDictionary, 2);
    // The file lists the four ends, and then the two lone pieces, backwards.
    const auto at = [&](eConnectChipItem chip) { return row.m_BuildingIDDictionary.begin() + static_cast<int>(chip); };
    std::reverse(at(eConnectChipItem::eLTEnd), at(eConnectChipItem::eLBLineAlone));
    std::reverse(at(eConnectChipItem::eLBLineAlone), at(eConnectChipItem::eRT_RT));
    rows.Add(cells.Int(1), row);
}

}  // namespace

MASTER_TABLE(BuildingDirectionParam, "BuildingDirectionParam", ReadDirections);

int BuildingDirectionRow::BuildingID(eConnectChipItem chip) const {
    return At(m_BuildingIDDictionary, static_cast<int>(chip), -1);
}

BuildingDirectionParam::Ptr BuildingDirectionParam::GetByBuildingID(int buildingID) {
    // Holding the first row keeps its address from being reused, so a reload always shows.
    thread_local Ptr indexedFirstRow;
    thread_local std::unordered_map<int, Ptr> index;
    if (const Ptr first = At(GetAll(), 0); first != indexedFirstRow) {
        indexedFirstRow = first;
        index.clear();
        for (const Ptr& row : GetAll()) {
            for (const int id : row->m_BuildingIDDictionary) index.try_emplace(id, row);
        }
    }
    const auto found = index.find(buildingID);
    return found == index.end() ? nullptr : found->second;
}

}  // namespace tw
