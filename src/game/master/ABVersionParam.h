// The two tables that say which bundles the asset server has. The packer writes both.
#pragma once

#include "game/master/MasterTable.h"

namespace tw {

struct ABVersionRow {
    std::string m_FolderName;  // With its trailing slash.
    std::string m_FileName;    // Without an extension.
    int m_Version = 0;
    int m_FirstLoadKind = 0;  // 1 or 2: the batch of downloads that it belongs to. Otherwise loaded when needed.
    int m_FileSize = 0;       // Kilobytes.

    /// As DynamicAssetMaker takes it.
    std::string Path() const { return m_FolderName + m_FileName; }
};

struct ABVersionParam : MasterTable<ABVersionRow> {
    /// The ids that code names. Of a numbered run only the first is here; the others are found by adding to it.
    enum eID : int {
        eInvalid = -1,
        eABVersion_Building11 = 0,
        eABVersion_Building12 = 1,
        eABVersion_Building22 = 2,
        eABVersion_Building33 = 3,
        eABVersion_Building44 = 4,
        eABVersion_nightBuilding11 = 5,
        eABVersion_nightBuilding22 = 6,
        eABVersion_nightBuilding33 = 7,
        eABVersion_nightBuilding44 = 8,
        eABVersion_CommanderIcon = 10000,
        eABVersion_CommanderBG000 = 11000,
        eABVersion_CommanderLimitBG000 = 12000,
        eABVersion_CommanderFrame000 = 13000,
        eABVersion_BG00000_001 = 100000,
        eABVersion_SPItem000 = 200000,
        eABVersion_Effect00001_001 = 300000,
        eABVersion_BEffect00001_001 = 400000,
        eABVersion_MapData_001 = 500000,
        eABVersion_EventChara_001 = 600000,
        eABVersion_BattleChara = 700000,
        eABVersion_BattleMap = 700001,
        eABVersion_BattleSkillIcon = 700002,
        eABVersion_ShopBGEffectIcon = 700003,
        eABVersion_BattleChara_Raid = 700004,
        eABVersion_TreasureBox_Tex01 = 700005,
        eABVersion_TreasureBox_Tex02 = 700006,
        eABVersion_TreasureBox_Tex03 = 700007,
        eABVersion_TreasureBox_Tex04 = 700008,
        eABVersion_TreasureBox_Tex10 = 700009,
        eABVersion_BattleChara_Wait = 700010,
        eABVersion_TreasureBox_Tex05 = 700011,
        eABVersion_TreasureBox_Tex06 = 700012,
        eABVersion_GearSmallIcon = 900000,
        eABVersion_Info_000 = 920000,
        eABVersion_Tips_000 = 920001,
        eABVersion_GachaTicketSmall_000 = 930000,
        eABVersion_GachaTicketLarge_000 = 940000,
        eABVersion_GachaButton_000 = 950000,
        eABVersion_GachaBanner_000 = 950010,
        eABVersion_GachaLargeImage_000 = 950020,
    };

    /// How many of the rows id, id + offset, id + 2 × offset and so on exist before the first gap.
    static int GetCountOfSequentialElements(int id, int offset);

    /// eInvalid for a type of treasure box that has no picture.
    static eID GetTreasureboxID(int type);
};

struct CachedAssetBundleRow {
    std::string m_URL;  // The address after the platform folder, with the file name in lower case.
    std::string m_Name;
    std::string m_Hash;
};

/// The bundles that are cached by name and hash instead of by version, by their m_URL.
struct CachedAssetBundleParam : MasterTable<CachedAssetBundleRow, std::string> {};

}  // namespace tw
