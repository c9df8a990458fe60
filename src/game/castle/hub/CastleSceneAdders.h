// The sub-scene adders of the castle's slots. Each names its feature screen's additive scene, how the scene loads and
// which icon atlases the screen needs; AddCastleSceneManager does the rest.
#pragma once

#include "game/castle/hub/AddCastleSceneManager.h"

namespace tw {

// Defines one adder class whose constructor fills in Kind. Load and Icons are bare enumerator
// names, which the macro prefixes with eLoad:: and eIcons::. The optional last argument becomes
// bNoIconStep; without it, ## drops the comma before it and the default false applies. The scene
// name must be a string that lives as long as the adder, since Kind keeps only the pointer; a
// literal does.
#define TW_CASTLE_ADDER(Class, Scene, Load, Icons, ...)                                                \
    class Class : public AddCastleSceneManager {                                                       \
    public:                                                                                            \
        static constexpr const char* MY_SCENE_NAME = Scene;                                            \
        Class() : AddCastleSceneManager({MY_SCENE_NAME, eLoad::Load, eIcons::Icons, ##__VA_ARGS__}) {} \
    }

TW_CASTLE_ADDER(AddCastleShopGachaManager, "AddShopGacha", eAsync, eNone);
// Expands to the Kind {"AddUnitEdit", eAsync, eSmallAndGear}, so the screen opens only after both
// icon loaders are done.
TW_CASTLE_ADDER(AddCastleUnitEditManager, "AddUnitEdit", eAsync, eSmallAndGear);
TW_CASTLE_ADDER(AddCastleCardEnpowerManager, "AddCardEnpower", eAsync, eSmall);
TW_CASTLE_ADDER(AddCastleCardTableManager, "AddCardTable", eAsync, eSmall);
TW_CASTLE_ADDER(AddCastleCardSaleManager, "AddCardSale", eAsync, eSmall);
// With eSync and eNone this slot never touches the busy indicator itself.
TW_CASTLE_ADDER(AddCastleMailReceiveManager, "AddMailReceive", eSync, eNone);
TW_CASTLE_ADDER(AddCastleMailSendManager, "AddMailSend", eSync, eNone);
TW_CASTLE_ADDER(AddCastleMailSendInfoManager, "AddMailSendInfo", eSync, eNone);
TW_CASTLE_ADDER(AddCastleSelectManager, "AddCastleSelect", eSync, eNone);
// The trailing true sends Initialize straight to InitMain. Other eNone adders, such as the one
// above, normally spend one update in LoadTexture first.
TW_CASTLE_ADDER(AddCastleProfileManager, "AddProfile", eAsync, eNone, true);
TW_CASTLE_ADDER(AddCastleGearSaleManager, "AddGearSale", eAsync, eSmallAndGear);

// The screens of these slots belong to other features; their adders follow the same pattern.
TW_CASTLE_ADDER(AddLordSelectManager, "AddLordSelect", eAsync, eSmall);
TW_CASTLE_ADDER(AddSpecialityTableManager, "AddSpecialityTable", eAsync, eNone);
TW_CASTLE_ADDER(AddBattleTableManager, "AddBattleTable", eAsync, eSmall);
TW_CASTLE_ADDER(AddBattleUnitSelectManager, "AddBattleUnitSelect", eAsync, eSmallAndGear);
TW_CASTLE_ADDER(AddSearchTableManager, "AddSearchTable", eAsync, eSmallAndGear);
TW_CASTLE_ADDER(AddRaidTableManager, "AddRaidTable", eAsync, eNone);
TW_CASTLE_ADDER(AddRaidMultiTableManager, "AddRaidMultiTable", eAsync, eNone);
TW_CASTLE_ADDER(AddGearEnpowerManager, "AddGearEnpower", eAsync, eSmallAndGear);
TW_CASTLE_ADDER(AddGearTableManager, "AddGearTable", eAsync, eSmallAndGear);
// eSmall waits for the small icons only; the state of the gear loader does not hold this screen
// back.
TW_CASTLE_ADDER(AddGachaRateManager, "AddGachaRate", eAsync, eSmall);
TW_CASTLE_ADDER(AddKomeZeniTradeManager, "AddKomeZeniTrade", eAsync, eNone);
TW_CASTLE_ADDER(AddRyoExchangeManager, "AddRyoExchange", eAsync, eNone);

#undef TW_CASTLE_ADDER

}  // namespace tw
