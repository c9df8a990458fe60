/*
 * Fills the two bundle tables from their CSV rows, one keyed by a number and the other by its
 * address text, and answers two lookups on bundle ids.
 */
#include "game/master/ABVersionParam.h"

namespace tw {
namespace {

void ReadVersion(const CsvRow& cells, ABVersionParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    rows.Add(cells.Int(1), {.m_FolderName = cells.Text(2),
                            .m_FileName = cells.Text(3),
                            .m_Version = cells.Int(4),
                            .m_FirstLoadKind = cells.Int(5),
                            .m_FileSize = cells.Int(6)});
}

// Unlike ReadVersion it tests no label, since column 0 already holds the key.
void ReadCached(const CsvRow& cells, CachedAssetBundleParam::Rows& rows) {
    rows.Add(cells.Text(0), {.m_URL = cells.Text(0), .m_Name = cells.Text(1), .m_Hash = cells.Text(2)});
}

}  // namespace

MASTER_TABLE(ABVersionParam, "ABVersionParam", ReadVersion);
MASTER_TABLE(CachedAssetBundleParam, "CachedABParam", ReadCached);

int ABVersionParam::GetCountOfSequentialElements(int id, int offset) {
    // A missing first id gives 0. The offset must not be 0, or an existing id would be found
    // forever.
    int count = 0;
    while (Get(id + count * offset)) ++count;
    return count;
}

ABVersionParam::eID ABVersionParam::GetTreasureboxID(int type) {
    // The ids do not follow the types: counting on from Tex01, type 5 would give 700009, which is
    // Tex10.
    switch (type) {
        case 1: return eABVersion_TreasureBox_Tex01;
        case 2: return eABVersion_TreasureBox_Tex02;
        case 3: return eABVersion_TreasureBox_Tex03;
        case 4: return eABVersion_TreasureBox_Tex04;
        case 5: return eABVersion_TreasureBox_Tex05;
        case 6: return eABVersion_TreasureBox_Tex06;
        case 10: return eABVersion_TreasureBox_Tex10;
        default: return eInvalid;
    }
}

}  // namespace tw
