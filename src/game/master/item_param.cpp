/*
 * Loads the items and finds them by id or by type.
 */
#include "game/master/item_param.h"

#include "game/master/ColumnReader.h"

namespace tw {

static void ReadItem(const CsvRow& cells, item_param::Rows& rows) {
    ItemRow row;
    // Column 0 is both the key and the stored id. Column 1 is not read, and no label is asked for
    // here.
    row.m_ItemId = cells.Int(0);
    ColumnReader(cells, 2).Read(row.m_Name, row.m_Type, row.m_Description, row.m_Order, row.m_SmallABVersionID,
                                row.m_LargeABVersionID);
    rows.Add(cells.Int(0), std::move(row));
}
MASTER_TABLE(item_param, "item_param", ReadItem);

item_param::eType item_param::GetType(int itemID) {
    const Ptr row = Get(itemID);
    return row ? row->m_Type : eType::e_None;
}

std::vector<item_param::Ptr> item_param::GetList(eType type) {
    std::vector<Ptr> rows = GetAll();
    // Erasing works on the local list of pointers and keeps the order of GetAll.
    std::erase_if(rows, [type](const Ptr& row) { return row->m_Type != type; });
    return rows;
}

}  // namespace tw
