// The check-in world: the areas where a lord can check in, and the regional specialities that they give.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "game/master/MasterTable.h"
#include "game/master/PrefParam.h"

namespace tw {

struct AreaParam : MasterTable<struct AreaRow> {
    enum eID : int { eInvalid = -1, eMax = 11688 };
    /// Numbered as the prefecture table; Okinawa is 46.
    enum ePref {
        ePref_Invalid = -1,
        e_Hokkaido,
        e_Aomori,
        e_Akita,
        e_Iwate,
        e_Yamagata,
        e_Miyagi,
        e_Fukushima,
        e_Ibaraki,
        e_Tochigi,
        e_Gumma,
        e_Chiba,
        e_Saitama,
        e_Tokyo,
        e_Kanagawa,
        e_Yamanashi,
        e_Shizuoka,
        e_Nagano,
        e_Gihu,
        e_Aichi,
        e_Niigata,
        e_Toyama,
        e_Ishikawa,
        e_Fukui,
        e_Mie,
        e_Nara,
        e_Wakayama,
        e_Shiga,
        e_Kyoto,
        e_Osaka,
        e_Hyogo,
        e_Tottori,
        e_Okayama,
        e_Shimane,
        e_Hiroshima,
        e_Yamaguchi,
        e_Kagawa,
        e_Tokushima,
        e_Ehime,
        e_Kochi,
        e_Fukuoka,
        e_Saga,
        e_Nagasaki,
        e_Oita,
        e_Kumamoto,
        e_Miyazaki,
        e_Kagoshima,
        e_Okinawa,
        ePref_Max,
    };
    using eDistrict = tw::eDistrict;
    enum eColumn {
        e_Enum,
        e_EnumValue,
        e_District,
        e_Pref,
        e_Name,
        e_iArea,
        e_LimitStartDateTime,
        e_LimitEndDateTime,
        e_SpecialityID,
        e_ColMargin_00,
        e_ColMargin_08 = 17,
        e_MapX,
        e_MapY,
        e_MapURL,
    };

    /// Ids from here up are event areas, on offer for their period only.
    static constexpr int EVENT_AREA_ID = 10000;

    /// The first row, in table order, of an area number.
    static Ptr GetByiArea(int area);
    /// New lists, in table order.
    static std::vector<int> GetIDListByDistrictID(int district);
    static std::vector<int> GetIDListByPrefID(int pref);
    static bool IsEventAreaID(int id) { return id > EVENT_AREA_ID - 1; }
};

struct AreaRow {
    int m_ID = 0;
    int m_District = 0;
    int m_Pref = 0;
    std::string m_Name;
    /// The server's areaCode, and what the save records of a visit.
    int m_iArea = 0;
    DateTime m_LimitStartDateTime;
    DateTime m_LimitEndDateTime;
    int m_SpecialityID = 0;
    glm::vec2 m_MapPos{};
    std::string m_MapURL;
};

struct SpecialityParam : MasterTable<struct SpecialityRow> {
    enum eID : int { eInvalid = -1, eMax = 1160 };
    enum eSpecialityItem { e_Farm, e_Meat, e_Sea, e_Paddy, e_Tree, e_Meal, e_River };
    enum eColumn {
        e_Enum,
        e_EnumValue,
        e_Name,
        e_Item,
        e_Rice,
        e_Commerce,
        e_Product,
        e_BuildingID,
        e_TextureID,
        e_Explain,
        e_URL,
    };

    /// Name widths at which the name labels change their placement and scale.
    static inline float NORMAL_NAME_WIDTH = 200;
    static inline float LONG_NAME_WIDTH = 400;

    /// A new list, in table order.
    static std::vector<int> GetIDListByBuildingID(int buildingID);
};

struct SpecialityRow {
    int m_ID = 0;
    std::string m_Name;
    /// Never read from the file.
    SpecialityParam::eSpecialityItem m_Item = SpecialityParam::e_Farm;
    int m_Rice = 0;
    int m_Commerce = 0;
    int m_Product = 0;
    /// The building that the speciality opens.
    int m_BuildingID = 0;
    /// A stem, "_" and a number; the number divided by 1000 picks the atlas.
    std::string m_TextureName;
    std::string m_Explain;
    std::string m_MapURL;
};

namespace AreaUtil {
extern const std::array<const char*, 9> DISTRICT_NAME;
extern const std::array<const char*, 47> PREF_NAME;
}  // namespace AreaUtil

namespace SpecialityUtil {
extern const std::array<const char*, 7> SPECIALITYITEM_NAME;
}  // namespace SpecialityUtil

}  // namespace tw
