/*
 * Loads the labelled prefecture rows, keyed by the number in column 1, and finds a district's
 * prefectures by going through the loaded keys.
 */
#include "game/master/PrefParam.h"

namespace tw {

static void ReadPrefecture(const CsvRow& cells, PrefParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    rows.Add(cells.Int(1), {cells.Text(2), {cells.Float(4), cells.Float(5)}, cells.As<eDistrict>(6)});
}
MASTER_TABLE(PrefParam, "PrefParam", ReadPrefecture);

std::vector<int> PrefParam::GetDistrictPref(eDistrict district, bool okinawa) {
    // The district is not looked at in this case.
    if (okinawa) return {ePref_Okinawa};
    std::vector<int> prefectures;
    for (int id : GetKeys()) {
        if (id != ePref_Okinawa && Get(id)->m_District == district) prefectures.push_back(id);
    }
    return prefectures;
}

}  // namespace tw
