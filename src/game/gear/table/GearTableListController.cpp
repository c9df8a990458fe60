/*
 * Joins the level 1 rows of the gear table with the gear the player owns into one record per kind,
 * and shows these records through cells that are reused as the grid scrolls. Setup builds the
 * list, and UpdateCell and GetGearInfo then translate between a cell and an index into it. The
 * choice is held as a record but compared by gear id, so a record from an earlier list still marks
 * the right cell. Setup drops the choice, so a caller that wants to keep it calls Select
 * afterwards.
 */
#include "game/gear/table/GearTableListController.h"

#include <algorithm>

#include "game/core/assets/GearIconLoader.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearUtil.h"
#include "game/ui/PartShown.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

/// Whether `a` goes before `b` in `sort`; owned kinds come before the others, which are equal among themselves.
bool Before(const GearTableInfo& a, const GearTableInfo& b, eGearSortType sort) {
    // The lock is compared before the sort key, so a kind that is not owned stays at the end in
    // each order.
    if (a.m_bLock != b.m_bLock) return !a.m_bLock;
    // Equal elements have to compare false both ways, or the sort's ordering requirement would be
    // broken.
    if (a.m_bLock) return false;
    // Id and kind run upwards; level, rank and date run downwards, so the highest or newest comes
    // first. The sort is not stable, so kinds with equal keys have no fixed order among
    // themselves.
    switch (sort) {
        case eGearSortType::eID: return a.m_GearID < b.m_GearID;
        case eGearSortType::eLevel: return a.m_GearLevel > b.m_GearLevel;
        case eGearSortType::eKind: return a.m_GearParam->m_Kind < b.m_GearParam->m_Kind;
        case eGearSortType::eRank: return a.m_GearParam->m_Rank > b.m_GearParam->m_Rank;
        case eGearSortType::eGet: return a.m_GetDate > b.m_GetDate;
    }
    return false;
}

}  // namespace

std::vector<GearTableInfoPtr> ListGearKinds(eGearSortType sort) {
    std::vector<GearTableInfoPtr> list;
    const std::vector<GearPtr> owned = OwnedGear().GetAllGearArray();
    for (const GearParam::Ptr& row : GearParam::GetAll()) {
        // The level 1 row stands for the whole kind; without this test a kind with five levels
        // would be listed five times.
        if (!row || row->m_GearLevel != 1) continue;
        auto info = std::make_shared<GearTableInfo>();
        info->m_GearID = row->m_EnumValue;
        // The first owned gear of the kind gives the level, the last the date and the management id.
        bool first = true;
        for (const GearPtr& gear : owned) {
            if (!gear || gear->gearId != info->m_GearID) continue;
            if (first) info->m_GearLevel = gear->level;
            first = false;
            info->m_bLock = false;
            info->m_GetDate = gear->getDate;
            info->m_ManagementID = gear->managementID;
        }
        // The row of the owned level supplies the rank and icon. The level 1 row is the fallback,
        // so m_GearParam is not null in the list; Before and UpdateInfo dereference it without a
        // check.
        info->m_GearParam = GearParam::Get(info->m_GearID, info->m_GearLevel);
        if (!info->m_GearParam) info->m_GearParam = row;
        info->m_isGrantExtraAbility = !info->m_bLock && !OwnedGear().GetExtraAbilities(info->m_GearID).empty();
        list.push_back(info);
    }
    std::ranges::sort(list,
                      [sort](const GearTableInfoPtr& a, const GearTableInfoPtr& b) { return Before(*a, *b, sort); });
    return list;
}

DEFINE_COMPONENT(GearTableListCellController) {
    BINDS(m_SpriteIcon, m_SpriteFrame, m_LabelLevel, m_SpriteLock, m_SpriteSelectCursor, m_SpriteNewIcon,
          m_SpriteSortieBG, m_ExtraAbilityIcon);
}

// A reused cell may have shown another kind before, so both branches set the icon and the frame,
// and the marks are shown or hidden afterwards. The level text of a locked kind is left as it was,
// because its label is hidden.
void GearTableListCellController::UpdateInfo(const GearTableInfoPtr& info, bool selected) {
    using PartShown::Show;
    m_GearInfo = info;
    if (info->m_bLock) {
        m_SpriteIcon->SetAtlas(nullptr);
        m_SpriteIcon->SetSpriteName("");
        m_SpriteFrame->SetSpriteName("SmallGear_flame_C");
    } else {
        const GearRow& row = *info->m_GearParam;
        m_SpriteIcon->SetAtlas(GearIconLoader::GetInstance().GetIcon(info->m_GearID, info->m_GearLevel));
        m_SpriteIcon->SetSpriteName(GearUtil::CreateGearIconTextureName(row.m_IconTextureID));
        m_SpriteFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row.m_Rank));
        m_LabelLevel->SetPlainText("Lv." + std::to_string(info->m_GearLevel));
    }
    m_LabelLevel->Object()->SetActive(!info->m_bLock);
    Show(m_SpriteLock, info->m_bLock);
    Show(m_SpriteNewIcon, !info->m_bLock && OwnedGear().IsNewGear(info->m_ManagementID));
    Show(m_SpriteSortieBG, !info->m_bLock && GearUtil::IsWorn(info->m_ManagementID));
    Show(m_ExtraAbilityIcon, info->m_isGrantExtraAbility);
    Select(selected);
}

void GearTableListCellController::Select(bool selected) {
    PartShown::Show(m_SpriteSelectCursor, selected);
}

DEFINE_COMPONENT(GearTableListController) {}

void GearTableListController::Setup(eGearSortType sort) {
    m_SelectGearInfo = nullptr;
    m_GearInfoList = ListGearKinds(sort);
    const auto owned = std::ranges::count_if(m_GearInfoList, [](const GearTableInfoPtr& i) { return !i->m_bLock; });
    if (m_LabelItemCount)
        m_LabelItemCount->SetPlainText(std::to_string(owned) + "/" + std::to_string(m_GearInfoList.size()));
    LayOutFromTop(static_cast<int>(m_GearInfoList.size()),
                  {CELLHEIGHT_ICON, CELLMAXPERLINE_ICON, CELLCHANGEOFFSET_ICON, FIRST_CELL, CELL_WIDTH});
}

void GearTableListController::UpdateCell(int cellIndex, int dataIndex) {
    const Ref<SceneObject>& object = m_CellArray.at(cellIndex);
    const auto cell = ComponentOf<GearTableListCellController>(object);
    if (!cell) return;
    // Cells beyond the end of the list are hidden instead of keeping their last content.
    const bool shown = dataIndex >= 0 && dataIndex < std::ssize(m_GearInfoList);
    object->SetActive(shown);
    if (!shown) return;
    const GearTableInfoPtr& info = m_GearInfoList[dataIndex];
    cell->UpdateInfo(info, m_SelectGearInfo && m_SelectGearInfo->m_GearID == info->m_GearID);
}

GearTableInfoPtr GearTableListController::GetGearInfo(const Ref<SceneObject>& touched) const {
    const int dataIndex = DataIndexOfTouched(touched);
    return dataIndex >= 0 && dataIndex < std::ssize(m_GearInfoList) ? m_GearInfoList[dataIndex] : nullptr;
}

void GearTableListController::Select(const GearTableInfoPtr& info) {
    m_SelectGearInfo = info;
    // The new mark is cleared before the redraw, because UpdateInfo asks IsNewGear again and would
    // otherwise still show the icon. A null choice just removes the cursor.
    if (info && !info->m_bLock) OwnedGear().MarkOldGear(info->m_ManagementID);
    UpdateCell();
}

}  // namespace tw
