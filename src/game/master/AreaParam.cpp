#include "game/master/AreaParam.h"

namespace tw {
namespace {

void ReadArea(const CsvRow& cells, AreaParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    const int id = cells.Int(1);
    rows.Add(id, {.m_ID = id,
                  .m_District = cells.Int(2),
                  .m_Pref = cells.Int(3),
                  .m_Name = cells.Text(4),
                  .m_iArea = cells.Int(5),
                  .m_LimitStartDateTime = cells.Date(6),
                  .m_LimitEndDateTime = cells.Date(7),
                  .m_SpecialityID = cells.Int(8),
                  .m_MapPos = {static_cast<float>(cells.Int(18)), static_cast<float>(cells.Int(19))},
                  .m_MapURL = cells.Text(20)});
}

void ReadSpeciality(const CsvRow& cells, SpecialityParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    const int id = cells.Int(1);
    // The kind in column 3 is not read: every row keeps e_Farm.
    rows.Add(id, {.m_ID = id,
                  .m_Name = cells.Text(2),
                  .m_Rice = cells.Int(4),
                  .m_Commerce = cells.Int(5),
                  .m_Product = cells.Int(6),
                  .m_BuildingID = cells.Int(7),
                  .m_TextureName = cells.Text(8),
                  .m_Explain = cells.Lines(9),
                  .m_MapURL = cells.Text(10)});
}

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

AreaParam::Ptr AreaParam::GetByiArea(int area) {
    return First([area](const AreaRow& row) { return row.m_iArea == area; });
}

std::vector<int> AreaParam::GetIDListByDistrictID(int district) {
    return AreaIDsWhere([district](const AreaRow& row) { return row.m_District == district; });
}

std::vector<int> AreaParam::GetIDListByPrefID(int pref) {
    return AreaIDsWhere([pref](const AreaRow& row) { return row.m_Pref == pref; });
}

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
const std::array<const char*, 47> PREF_NAME = {
    "北海道", "青森県", "秋田県", "岩手県",   "山形県", "宮城県",   "福島県", "茨城県", "栃木県", "群馬県",
    "千葉県", "埼玉県", "東京都", "神奈川県", "山梨県", "静岡県",   "長野県", "岐阜県", "愛知県", "新潟県",
    "富山県", "石川県", "福井県", "三重県",   "奈良県", "和歌山県", "滋賀県", "京都府", "大阪府", "兵庫県",
    "鳥取県", "岡山県", "島根県", "広島県",   "山口県", "香川県",   "徳島県", "愛媛県", "高知県", "福岡県",
    "佐賀県", "長崎県", "大分県", "熊本県",   "宮崎県", "鹿児島県", "沖縄県"};
}  // namespace AreaUtil

namespace SpecialityUtil {
const std::array<const char*, 7> SPECIALITYITEM_NAME = {"畑", "肉", "海", "田んぼ", "木", "食品", "川"};
}  // namespace SpecialityUtil

}  // namespace tw
