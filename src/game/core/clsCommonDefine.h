// Numbers that many screens share: drawing layers and the bases of render queues.
#pragma once

namespace tw::clsCommonDefine {

/// The layers that the cameras draw. Effects made by name are put on theirs only when it is above `Edit`.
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

/// The bases of render queues, from the back to the front.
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
    GeneralFrameHeight = 6110,
    GeneralIconHeight = 6200,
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

}  // namespace tw::clsCommonDefine
