/*
 * Loads the check-in areas and the specialities from their CSV rows and searches them by fields
 * other than the key. Each reader stores the id both as the key and in the row, so the searches
 * can collect ids from the rows alone. The searches walk the whole table on each call and keep no
 * index. The name arrays at the end are plain lists read by position.
 */
#include "game/master/AreaParam.h"

namespace tw {
namespace {

void ReadArea(const CsvRow& cells, AreaParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    using C = AreaParam::eColumn;
    // The columns are found by position through eColumn, so its order must match the file. The
    // margin columns 9 to 17 are skipped, which puts e_MapX at 18.
    const int id = cells.Int(C::e_EnumValue);
    rows.Add(id, {.m_ID = id,
                  .m_District = cells.Int(C::e_District),
                  .m_Pref = cells.Int(C::e_Pref),
                  .m_Name = cells.Text(C::e_Name),
                  .m_iArea = cells.Int(C::e_iArea),
                  .m_LimitStartDateTime = cells.Date(C::e_LimitStartDateTime),
                  .m_LimitEndDateTime = cells.Date(C::e_LimitEndDateTime),
                  .m_SpecialityID = cells.Int(C::e_SpecialityID),
                  .m_MapPos = {static_cast<float>(cells.Int(C::e_MapX)), static_cast<float>(cells.Int(C::e_MapY))},
                  .m_MapURL = cells.Text(C::e_MapURL)});
}

void ReadSpeciality(const CsvRow& cells, SpecialityParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    using C = SpecialityParam::eColumn;
    const int id = cells.Int(C::e_EnumValue);
    // The kind in e_Item is not read: every row keeps e_Farm.
    rows.Add(id, {.m_ID = id,
                  .m_Name = cells.Text(C::e_Name),
                  .m_Rice = cells.Int(C::e_Rice),
                  .m_Commerce = cells.Int(C::e_Commerce),
                  .m_Product = cells.Int(C::e_Product),
                  .m_BuildingID = cells.Int(C::e_BuildingID),
                  .m_TextureName = cells.Text(C::e_TextureID),
                  .m_Explain = cells.Lines(C::e_Explain),
                  .m_MapURL = cells.Text(C::e_URL)});
}

// Walks AreaParam in table order and returns an empty list when no row passes the test.
template <class Test>
std::vector<int> AreaIDsWhere(Test test) {
    std::vector<int> ids;
    for (const AreaParam::Ptr& row : AreaParam::GetAll()) {
        if (test(*row)) ids.push_back(row->m_ID);
    }
    return ids;
}

}  // namespace

MASTER_TABLE(AreaParam, "AreaParam", ReadArea);
MASTER_TABLE(SpecialityParam, "SpecialityParam", ReadSpeciality);

// The table is keyed by id, so an area number needs this search through the rows.
AreaParam::Ptr AreaParam::GetByiArea(int area) {
    return First([area](const AreaRow& row) { return row.m_iArea == area; });
}

std::vector<int> AreaParam::GetIDListByDistrictID(int district) {
    return AreaIDsWhere([district](const AreaRow& row) { return row.m_District == district; });
}

std::vector<int> AreaParam::GetIDListByPrefID(int pref) {
    return AreaIDsWhere([pref](const AreaRow& row) { return row.m_Pref == pref; });
}

// Has its own loop because AreaIDsWhere walks only the areas. Several specialities may name the
// same building.
std::vector<int> SpecialityParam::GetIDListByBuildingID(int buildingID) {
    std::vector<int> ids;
    for (const Ptr& row : GetAll()) {
        if (row->m_BuildingID == buildingID) ids.push_back(row->m_ID);
    }
    return ids;
}

namespace AreaUtil {
const std::array<const char*, 9> DISTRICT_NAME = {"北海道", "東北", "関東甲信越", "北陸",      "東海",
                                                  "関西",   "中国", "四国",       "九州・沖縄"};
// Indexed by AreaParam::ePref, so the order must stay the same in both: e_Tokyo is 12 and so is
// 東京都. ePref_Invalid is -1 and must not be used as an index.
const std::array<const char*, 47> PREF_NAME = {
    "北海道", "青森県", "秋田県", "岩手県",   "山形県", "宮城県",   "福島県", "茨城県", "栃木県", "群馬県",
    "千葉県", "埼玉県", "東京都", "神奈川県", "山梨県", "静岡県",   "長野県", "岐阜県", "愛知県", "新潟県",
    "富山県", "石川県", "福井県", "三重県",   "奈良県", "和歌山県", "滋賀県", "京都府", "大阪府", "兵庫県",
    "鳥取県", "岡山県", "島根県", "広島県",   "山口県", "香川県",   "徳島県", "愛媛県", "高知県", "福岡県",
    "佐賀県", "長崎県", "大分県", "熊本県",   "宮崎県", "鹿児島県", "沖縄県"};
}  // namespace AreaUtil

namespace SpecialityUtil {
// In the order of eSpecialityItem, for example e_Tree is 4 and gives 木.
const std::array<const char*, 7> SPECIALITYITEM_NAME = {"畑", "肉", "海", "田んぼ", "木", "食品", "川"};
}  // namespace SpecialityUtil

}  // namespace tw
