/*
 * Loads one map from the game's content, lays out its ground, and puts a name and a cursor on the
 * cell that is tapped. Start runs in a fixed order: the map data first, then the grid, then the
 * chips that the grid places, then the towers and the cursor, which become children of the chip
 * manager. After that the grid is stepped each frame, and OnTapCell reads the same map data to
 * find the words for the label.
 */
#include "game/battle/view/BattleMapView.h"

#include <fmt/format.h>

#include "engine/assets/Resources.h"
#include "game/api/records/Battle.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/rules/BattleMapObject.h"
#include "widgets/Label.h"

namespace tw {
namespace {

constexpr const char* kCursorSprite = "BattleMapCursor";
constexpr int kBuilding = 0;
constexpr int kEast = 1;
constexpr int kWest = 2;
constexpr int kTowerHP = 30;
constexpr int kTurnsToBuild = 2;

/// What the ground of a chip is called, for the cell that a tap finds.
std::string GroundName(int chip) {
    using namespace BattleMapObject;
    // Single ids are tested before the groups, so the shallows keep a name of their own even if
    // IsWater holds for them too.
    if (chip == eForest1) return "林";
    if (chip == eRiver1) return "浅瀬";
    if (IsWater(chip)) return "川";
    // Bridge ids run from eBridge1 up to the one just below eTowerArea1, so an id added between
    // the two is named a bridge.
    if (chip >= eBridge1 && chip < eTowerArea1) return "橋";
    if (chip == eTowerArea1 || chip == eTowerArea2) return "櫓台";
    if (IsWall(chip)) return "石垣";
    if (chip >= eInitialPosEast1 && chip <= eInitialPosEast30) return "東軍の陣";
    if (chip >= eInitialPosWest1 && chip <= eInitialPosWest30) return "西軍の陣";
    if (chip == eEmpty) return "崖";
    return "平地";
}

}  // namespace

DEFINE_COMPONENT(BattleMapView) {
    BINDS(m_Grid, m_Chips, m_Builder, m_LabelCell);
    SETTINGS(m_MapID);
    HANDLERS(OnTapCell);
}

// The id is padded to four digits: map 7 reads Maps/map_0007.bytes. The map is filled only once
// both files have been read, so a missing file leaves it untouched.
bool BattleMapView::LoadMap(BattleMapData& map, int mapID) {
    const auto file = Resources::Read(fmt::format("Maps/map_{:04}.bytes", mapID));
    const auto costs = Resources::Read("Maps/BattleMapObjectParam.bytes");
    return file && costs && map.InitFromFile(*costs, *file);
}

void BattleMapView::BuildChips(const BattleMapData& map, BattleGridManager& grid, BattleMapChipManager& chips,
                               BattleObjectBuilder& builder) {
    chips.Setup(map.mapWidth(), map.mapHeight(), BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
    // Has to be set before the loop, because SetGridPos asks this grid for the chip's position and
    // depth.
    BattleObject::s_Grid = &grid;
    for (int y = map.mapHeight() - 1; y >= 0; --y) {
        for (int x = map.mapWidth() - 1; x >= 0; --x) {
            const Ref<BattleObject> chip = builder.CreateTerrain(map.getMapData({x, y}))->GetComponent<BattleObject>();
            // The cell is set before Add, which is given no cell and has to take it from the chip.
            chip->SetGridPos({x, y});
            chips.Add(chip);
        }
    }
}

void BattleMapView::Start() {
    if (!LoadMap(m_Map, m_MapID)) {
        m_LabelCell->SetText(fmt::format("戦場{}の地図がありません", m_MapID));
        return;
    }
    m_Grid->Setup(m_Map.mapWidth(), m_Map.mapHeight(), BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
    BuildChips(m_Map, *m_Grid, *m_Chips, *m_Builder);
    RaiseTowers();
    // The cursor is not handed to AddAdditionalChip, so it is not listed among the upper chips and
    // takes no cell from them. It stays hidden until a tap finds a cell of the map.
    m_Cursor = m_Builder->CreateUpperChip(kCursorSprite);
    m_Cursor->SetParent(m_Chips->Object());
    m_Cursor->SetActive(false);
}

void BattleMapView::RaiseTowers() {
    for (int x = 0; x < m_Map.mapWidth(); ++x) {
        for (int y = 0; y < m_Map.mapHeight(); ++y) {
            // Only eTowerArea1 gets a tower; eTowerArea2 stays bare and is named as a platform.
            if (m_Map.getMapData({x, y}) != BattleMapObject::eTowerArea1) continue;
            const Ref<BattleBuildingObject> tower =
                m_Builder->CreateObject(kBuilding)->GetComponent<BattleBuildingObject>();
            tower->Object()->SetParent(m_Chips->Object());
            const bool east = IsEastTower(y);
            tower->Build({.x = x,
                          .y = y,
                          .kind = 1,
                          .hp = kTowerHP,
                          .maxhp = kTowerHP,
                          .buildRemain = east ? 0 : kTurnsToBuild,
                          .belonging = east ? kEast : kWest});
            m_Grid->AddObject(Ref<GridableObject>(tower.Get()));
        }
    }
    // Here a tap always names the cell, also under a tower.
    m_Grid->SetObjectSelectionEnable(false);
}

bool BattleMapView::IsEastTower(int y) const {
    // Doubling the row avoids a rounded half. With a height of 10, rows 5 and up are east; with
    // 15, row 7 gives 14 and is west, row 8 gives 16 and is east.
    return y * 2 >= m_Map.mapHeight();
}

std::string BattleMapView::CellName(Vector2 cell) const {
    const int chip = m_Map.getMapData(cell);
    if (chip != BattleMapObject::eTowerArea1) return GroundName(chip);
    if (IsEastTower(static_cast<int>(cell.y))) return "東軍の櫓";
    // The number is the constant that RaiseTowers gave to Build, not a value read back from the
    // tower.
    return fmt::format("西軍の櫓（完成まであと{}ターン）", kTurnsToBuild);
}

void BattleMapView::Update() {
    m_Grid->UpdateMain();
}

void BattleMapView::OnTapCell(Vector2 cell) {
    // A tap off the map hides the cursor but leaves m_NamedCell at the last cell that was named.
    if (!m_Map.HasCell(cell)) {
        m_LabelCell->SetText("戦場の外");
        m_Cursor->SetActive(false);
        return;
    }
    m_NamedCell = cell;
    m_LabelCell->SetText(CellName(cell));
    m_Cursor->GetComponent<BattleObject>()->SetGridPos(cell);
    m_Cursor->SetActive(true);
}

}  // namespace tw
