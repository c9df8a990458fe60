/*
 * Shows the owned gear in a grid of reused cells and remembers which one is picked. Setup takes
 * the sorted list from GearEnpowerRules and lays the grid out; UpdateCell then fills one cell from
 * one list entry and DrawMarks greys it as the mark mode asks. The pick is held as a management
 * id, not an index, so it can outlive a new order. Material marks are counted from the screen's
 * own slots, read through a pointer, so a change there shows once the cells are redrawn.
 */
#include "game/gear/enpower/GearEnpowerListController.h"

#include <algorithm>

#include "game/core/assets/GearIconLoader.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearUtil.h"
#include "game/gear/enpower/GearInfoParameter.h"
#include "game/ui/PartShown.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

constexpr Color kSelectedIcon{0.5f, 0.5f, 0.5f, 1};
constexpr const char* kSelectedCaption = "選択";
constexpr const char* kMaterialCaption = "素材x";

}  // namespace

DEFINE_COMPONENT(GearEnpowerListCellController) {
    BINDS(m_SpriteNewIcon, m_LabelParam, m_LabelSelect, m_SpriteGearIconFrame, m_SpriteGearIcon, m_GearCountGauge,
          m_SpriteSortieBG, m_ExtraAbilityIcon);
}

// Needs an entry whose gearData and gearParam are both set, as both are dereferenced at once. It
// leaves the selection caption and tint alone; UpdateCell calls DrawMarks afterwards for those.
void GearEnpowerListCellController::UpdateParameter(const GearInfoPtr& info, bool worn, bool isNew) {
    using PartShown::Show;
    m_GearInfo = info;
    const GearData& gear = *info->gearData;
    const GearRow& row = *info->gearParam;
    Show(m_SpriteNewIcon, isNew);
    m_SpriteGearIcon->SetAtlas(GearIconLoader::GetInstance().GetIcon(info->gearData));
    m_SpriteGearIcon->SetSpriteName(GearUtil::CreateGearIconTextureName(row.m_IconTextureID));
    m_SpriteGearIconFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row.m_Rank));
    m_LabelParam->SetPlainText("Lv." + std::to_string(gear.level));
    m_GearCountGauge->UpdateParameter(info.get());
    Show(m_SpriteSortieBG, worn);
    Show(m_ExtraAbilityIcon, GearExtraAbilityParam::IsActiveExtraAbilities(gear.extraAbilities));
}

// The caption is written only when it will be seen, so what is passed along with false is ignored.
// White has to be set back explicitly, since a reused cell may still carry the grey of its former
// gear.
void GearEnpowerListCellController::SetActiveState(bool selected, const std::string& caption) {
    if (selected) m_LabelSelect->SetPlainText(caption);
    m_LabelSelect->Object()->SetActive(selected);
    const Color tint = selected ? kSelectedIcon : Color::White();
    m_SpriteGearIcon->SetColor(tint);
    m_SpriteGearIconFrame->SetColor(tint);
}

DEFINE_COMPONENT(GearEnpowerListController) {
    BINDS(m_EmptyText);
}

void GearEnpowerListController::Setup(eGearSortType sort, bool resetSelect) {
    // The id and the list are both settled before the layout, because drawing a cell reads both.
    if (resetSelect) m_SelectManagementID = 0;
    m_GearInfoList = GearEnpowerRules::ListGear(OwnedGear().GetAllGearArray(), sort);
    if (m_EmptyText) m_EmptyText->SetActive(m_GearInfoList.empty());
    LayOutFromTop(static_cast<int>(m_GearInfoList.size()),
                  {CELLHEIGHT_ICON, CELLMAXPERLINE_ICON, CELLCHANGEOFFSET_ICON, FIRST_CELL, CELL_WIDTH});
}

void GearEnpowerListController::UpdateCell(int cellIndex, int dataIndex) {
    const Ref<GearEnpowerListCellController> cell = Cell(cellIndex);
    if (!cell) return;
    // With 5 gear, indexes 0 to 4 fill a cell, while -1 and 5 hide it. std::ssize is signed, so
    // the comparison with a negative index holds.
    const bool shown = dataIndex >= 0 && dataIndex < std::ssize(m_GearInfoList);
    cell->Object()->SetActive(shown);
    if (!shown) return;
    const GearInfoPtr& info = m_GearInfoList[dataIndex];
    const int managementID = info->gearData->managementID;
    cell->UpdateParameter(info, GearUtil::IsWorn(managementID), OwnedGear().IsNewGear(managementID));
    DrawMarks(*cell, dataIndex);
}

void GearEnpowerListController::DrawMarks(GearEnpowerListCellController& cell, int dataIndex) const {
    const GearData& gear = *m_GearInfoList[dataIndex]->gearData;
    // Materials are matched by kind, not by single gear: three slots holding this gearId give the
    // caption "素材x3".
    if (m_Mark == eGearListMark::eMaterials) {
        const int taken = GetSelectMaterialCount(gear.gearId);
        cell.SetActiveState(taken > 0, kMaterialCaption + std::to_string(taken));
        return;
    }
    // 0 stands for no pick, so it is ruled out before the ids are compared.
    cell.SetActiveState(m_SelectManagementID != 0 && gear.managementID == m_SelectManagementID, kSelectedCaption);
}

Ref<GearEnpowerListCellController> GearEnpowerListController::Cell(int cellIndex) const {
    const Ref<SceneObject>& cell = m_CellArray.at(cellIndex);
    return ComponentOf<GearEnpowerListCellController>(cell);
}

GearInfoPtr GearEnpowerListController::GetGearInfo(const Ref<SceneObject>& touched) const {
    const int dataIndex = DataIndexOfTouched(touched);
    return dataIndex >= 0 && dataIndex < std::ssize(m_GearInfoList) ? m_GearInfoList[dataIndex] : nullptr;
}

// A touch that finds no gear returns early and leaves the earlier pick in place.
GearInfoPtr GearEnpowerListController::Select(const Ref<SceneObject>& touched) {
    GearInfoPtr info = GetGearInfo(touched);
    if (!info) return nullptr;
    m_SelectManagementID = info->gearData->managementID;
    OwnedGear().MarkOldGear(m_SelectManagementID);
    // Redrawn last, so that the cells show both the new pick and the cleared new mark.
    UpdateCell();
    return info;
}

// Only repaints the active cells. Since m_SelectManagementID is kept, the next UpdateCell puts the
// mark back.
void GearEnpowerListController::UnSelectAll() {
    for (const Ref<SceneObject>& object : m_CellArray) {
        const auto cell = ComponentOf<GearEnpowerListCellController>(object);
        if (cell && object->IsActive()) cell->SetActiveState(false, "");
    }
}

// Searched anew at each call, so the answer is also null once the picked gear is no longer in the
// list.
GearInfoPtr GearEnpowerListController::Selected() const {
    const int index = GearEnpowerRules::IndexOfGear(m_GearInfoList, m_SelectManagementID);
    return index < 0 ? nullptr : m_GearInfoList[index];
}

// Counts up to the first empty slot: gear, gear, empty, gear gives 2. With no empty slot, find
// returns the end and the count is the full size.
int GearEnpowerListController::GetSelectMaterialCount() const {
    if (!m_SelectMaterialDataArray) return 0;
    const auto end = std::ranges::find(*m_SelectMaterialDataArray, nullptr);
    return static_cast<int>(end - m_SelectMaterialDataArray->begin());
}

// The search stops at the filled front part, so the comparison meets no empty slot. Slots of kinds
// 7, 7, 9 and then empty give 2 for kind 7.
int GearEnpowerListController::GetSelectMaterialCount(int gearID) const {
    const int used = GetSelectMaterialCount();
    return static_cast<int>(std::count_if(m_SelectMaterialDataArray->begin(), m_SelectMaterialDataArray->begin() + used,
                                          [&](const GearPtr& gear) { return gear->gearId == gearID; }));
}

void GearEnpowerListController::ForceDragEnd() {
    if (m_DraggablePanel) m_DraggablePanel->Press(false);
}

}  // namespace tw
