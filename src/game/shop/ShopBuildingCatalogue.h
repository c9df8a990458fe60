// What the building catalogue lists: the buildings of one shop tab, of a mission's condition or of a speciality, or
// the backgrounds and town effects; and how the player may arrange the buildings.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/shop/ShopBuildingArrangeWindow.h"

namespace tw {

struct SceneryRow;

class ShopBuildingCatalogue {
public:
    enum class eDataState {
        eMeal,
        eCommerce,
        eManufacture,
        eView,
        eCastle,
        eBG,
        eCooplation,
        eMission,
        eSpeciality,
        eMax
    };
    using eArrangeType = ShopBuildingArrangeWindow::eArrangeType;
    using eSortOrder = ShopBuildingArrangeWindow::eSortOrder;

    /// What the missions screen and the speciality collection chose before they switched to the catalogue.
    struct Selection {
        int missionID = -1;
        int conditionIndex = 0;
        int specialityID = -1;
    };

    /// The page that a mission's condition leads to; eMission for a condition that no tab answers. Nothing for a
    /// mission without a row.
    static std::optional<eDataState> DataStateForMission(int missionID);

    /// Builds the lists for a page. The building list is in table order; arrange it afterwards.
    void Setup(eDataState dataState, const Selection& selection);
    /// The building list from all building ids again, then arranged; a filter so always starts from the whole table.
    void ArrangeShopBuildingList(eArrangeType arrangeType, eSortOrder sortOrder);

    eDataState GetDataState() const { return m_DataState; }
    bool IsBG() const { return m_DataState == eDataState::eBG; }
    /// Buildings, or backgrounds followed by effects.
    int Count() const;
    const std::vector<int>& Buildings() const { return m_BuildingIDList; }
    const std::vector<int>& Backgrounds() const { return m_BGIDList; }
    const std::vector<int>& Effects() const { return m_EffectIDList; }
    /// A place of the scenery list, backgrounds first, with its row: none where the table lacks the id.
    struct SceneryEntry {
        int id = 0;
        bool isBG = false;
        std::shared_ptr<const SceneryRow> row;
    };
    SceneryEntry SceneryAt(int dataIndex) const;
    /// Every listed name in one text, for the font to prepare its glyphs before the cells draw them.
    const std::string& Names() const { return m_Names; }

    /// The arrange types that the page offers.
    std::span<const eArrangeType> OfferedTypes() const;

private:
    void SetupIDList();
    bool Matches(const struct BuildingRow& row) const;
    bool MatchesMission(const struct BuildingRow& row) const;
    void SetupSceneryLists();

    eDataState m_DataState = eDataState::eMeal;
    Selection m_Selection;
    std::vector<int> m_BuildingIDList;
    std::vector<int> m_BGIDList;
    std::vector<int> m_EffectIDList;
    std::string m_Names;
};

ENUM_NAMES(ShopBuildingCatalogue::eDataState, eMeal, eCommerce, eManufacture, eView, eCastle, eBG, eCooplation,
           eMission, eSpeciality, eMax);

}  // namespace tw
