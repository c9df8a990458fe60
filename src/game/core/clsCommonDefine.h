// Constants that screens of every part of the game share.
#pragma once

#include <string>

#include "base/DateTime.h"
#include "game/core/SoundManager.h"

namespace tw::clsCommonDefine {

inline constexpr float VolumMax = 1.0f;
inline constexpr float VolumHalf = 0.5f;
inline constexpr float VolumOff = 0.0f;
inline constexpr float PitchNormal = 1.0f;

// What remaining times append to their numbers.
inline constexpr const char* STRING_DAY = "日";
inline constexpr const char* STRING_HOUR = "時間";
inline constexpr const char* STRING_MIN = "分";
inline constexpr const char* STRING_SEC = "秒";

inline constexpr int INITIAL_BUILDING_STORE_CAPACITY = 8;
inline constexpr int PLAYER_LV_MAX = 100;
inline constexpr TimeSpan GPS_CHECKIN_INTERVAL{0, 3, 0};
inline constexpr float CEIL_MARGIN = 0.0001f;
inline constexpr int REQUIRE_STRAGE_SIZE = 500;

/// Layouts are authored in the edit layers, which no camera draws; the game layers are drawn, one by each camera.
enum eLayer {
    Invalid = -1,
    UiLowestEdit = 9,
    UiLowEdit = 10,
    EffectMiddleEdit = 11,
    UiHeightEdit = 12,
    EffectFrontEdit = 13,
    Edit = 13,
    UiFrontEdit = 14,
    UiLowGame = 15,
    EffectMiddleGame = 16,
    UiHeightGame = 17,
    EffectFrontGame = 18,
    UiFrontGame = 19,
    AnimMiddleGame = 20,
    UiLowestGame = 21,
    AnimFrontGame = 22,
    UiMiddleEdit = 23,
    UiMiddleGame = 24,
};

/// The render queues of materials and runtime atlases. Several share a value.
enum eRenderOrder {
    BackGround = 1000,
    MapChip = 1100,
    BuildingBaseLow = 1200,
    BuildingBaseLowSelect = 1210,
    CommonTexLow = 2000,
    TitleTexLow = 2100,
    CastleTexLow = 2100,
    BattleTexLow = 2100,
    GachaLow = 3000,
    GeneralBackLow = 3100,
    GeneralIconLow = 3110,
    GeneralRareEffect = 3120,
    GeneralFrameLow = 3130,
    BuildingUILow = 3200,
    SpecialiteLow = 3200,
    CharactersLow = 3200,
    GeneralAddLow = 3210,
    EffectLow = 3300,
    GameFontLow = 4000,
    SystemFontLow = 4100,
    CutInLow = 4200,
    CommonTexHeight = 5000,
    TitleTexHeight = 5100,
    CastleTexHeight = 5100,
    BattleTexHeight = 5100,
    GachaHeight = 6000,
    GeneralBackHeight = 6100,
    GeneralIconHeight = 6200,
    GeneralFrameHeight = 6110,
    BuildingUIHeight = 6200,
    SpecialiteHeight = 6200,
    CharactersHeight = 6200,
    GeneralAddHeight = 6210,
    EffectHeight = 6300,
    GameFontHeight = 7000,
    SystemFontHeight = 7100,
    CutInHeight = 7200,
    FadeTexFront = 8000,
};

using ::tw::eBgmIdx;

enum class eSeIdx { SysOk, SysCancel };
enum class eExchangeRate { eKome, eRyo, eTime };
enum class eBuildingStoreInfo { eRyoCost, eCapacityIncrease, eCapacityMax };
enum class eDay { eSunday, eMonday, eTuesday, eWednesday, eThursday, eFriday, eSaturday, eMax };

}  // namespace tw::clsCommonDefine

namespace tw::clsCommonMember {

/// A shared key that nothing reads or writes yet.
inline std::string mUniqeKey;

}  // namespace tw::clsCommonMember
