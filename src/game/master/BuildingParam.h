#pragma once

#include <string>
#include <vector>

#include "game/master/MasterTable.h"

namespace tw {

struct BuildingRow;

/// Every kind, level, facing and chip of building. An id is kind × 1000 + level, so the next level is id + 1.
struct BuildingParam : MasterTable<BuildingRow> {
    using eID = int;
    static constexpr eID eInvalid = -1;

    enum class eBuildingClass {
        eCastle,
        eStore,
        eMoneyStore,
        eRiceStore,
        ePaddy,
        eFarm,
        eTree,
        eCommerce,
        eDecoration,
        eSpecial,
        eBattle,
        eMeal,
        eBG,
        eStoneWall,
        eHedge,
        eRoad,
        eWatercourse,
        eRake,
        eNone,  ///< As the target of a lord's skill: every class.
        eEvent1,
        eEvent2,
        eEvent3,
        eEvent4,
        eEvent5,
        eEvent6,
        eEvent7,
        eEvent8,
        eEvent9,
        eEvent10
    };
    /// The shop's shelf.
    enum class eBuildingItem { eCastle, eStore, eMeal, eDecoration, eCommerce, eSpecial, eBattle };

    static std::vector<eID> GetIDListByItem(eBuildingItem item);

    /// The kind that all levels share, and for a rotatable building all facings and chips too.
    static constexpr int SpecID(eID id, bool rotatable) { return rotatable ? id / 100000 * 100 : id / 1000; }
    /// The first level of a kind, in its first facing.
    static constexpr eID FirstIDOfSpec(int specID) {
        const bool rotatable = (specID >= 2000 && specID <= 5200) || (specID >= 5300 && specID <= 10000);
        return (specID + (rotatable ? 1 : 0)) * 1000 + 1;
    }
    static Ptr GetBySpecID(int specID) { return Get(FirstIDOfSpec(specID)); }
};

struct BuildingRow {
    /// Cells along one side of the square footprint, which is also the size group of the sprites.
    int Side() const { return m_GridNum == 16 ? 4 : m_GridNum == 9 ? 3 : m_GridNum == 4 ? 2 : 1; }
    bool HasOutput() const { return m_Meal > 0 || m_Commerce > 0; }

    BuildingParam::eID m_ID = 0;
    std::string m_Name;
    std::string m_Kana;
    int m_Sort = 0;
    BuildingParam::eBuildingClass m_Class{};
    BuildingParam::eBuildingItem m_Item{};
    int m_BuildingLv = 0;
    /// Negative when no lord level opens it.
    int m_OpenLordLv = 0;
    /// Listed in the shop; with m_LateDispFlg, only once it is opened.
    bool m_DispFlag = false;
    bool m_LateDispFlg = false;
    int m_Cost = 0;

    // Rice and coins of one pay-out, and the seconds between two.
    int m_Meal = 0;
    int m_Commerce = 0;
    int m_ProductTime = 0;

    /// In seconds.
    int m_BuildingTime = 0;
    /// The coins that pulling it down gives back.
    int m_DestroyCost = 0;
    /// The cells that it covers: 1, 4, 9 or 16.
    int m_GridNum = 0;
    /// Not 0 when it is built with an ally's help.
    int m_Cooperation = 0;
    bool m_bDestruct = false;
    bool m_bStore = false;
    bool m_bConnect = false;
    /// The number of facings or chips.
    int m_RotateDirection = 0;
    bool m_bRotate = false;

    std::string m_BuildingTextureID;
    std::vector<std::string> m_BuildingGrowTextureIDArray;
    std::string m_ConstructTextureID;
    int m_AnimID = 0;
    int m_SEID = 0;
    std::string m_Explanation;
    std::string m_OpenExplanation;
    int m_SpriteOffsetX = 0;
    int m_SpriteOffsetY = 0;
    /// Which atlas of the size group holds the sprites.
    int m_TextureNum = 0;
    /// How many of the kind a player may own; 0 for any number.
    int m_BuildLimitNum = 0;
};

}  // namespace tw
