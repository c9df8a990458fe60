#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "game/gear/GearIconGridList.h"
#include "game/gear/enpower/GearEnpowerRules.h"
#include "game/master/GearParam.h"

namespace tw {

class Label;
class Sprite;

/// One kind of gear in the roster, owned or not.
struct GearTableInfo {
    int m_GearID = 0;
    /// The owned gear's level; 1 when none is owned.
    int m_GearLevel = 1;
    bool m_bLock = true;
    int64_t m_GetDate = 0;
    int m_ManagementID = -1;
    GearParam::Ptr m_GearParam;
    bool m_isGrantExtraAbility = false;
};
using GearTableInfoPtr = std::shared_ptr<GearTableInfo>;

/// Every kind of gear that the tables know, in `sort`'s order with the kinds not owned last.
std::vector<GearTableInfoPtr> ListGearKinds(eGearSortType sort);

/// A cell of the roster: the owned gear's icon and level, or a lock.
class GearTableListCellController : public Component {
    COMPONENT(GearTableListCellController, Component);

public:
    void UpdateInfo(const GearTableInfoPtr& info, bool selected);
    void Select(bool selected);
    const GearTableInfoPtr& GetGearInfo() const { return m_GearInfo; }

    Ref<Sprite> m_SpriteIcon;
    Ref<Sprite> m_SpriteFrame;
    Ref<Label> m_LabelLevel;
    Ref<Sprite> m_SpriteLock;
    Ref<Sprite> m_SpriteSelectCursor;
    Ref<Sprite> m_SpriteNewIcon;
    Ref<Sprite> m_SpriteSortieBG;
    Ref<Sprite> m_ExtraAbilityIcon;

private:
    GearTableInfoPtr m_GearInfo;
};

/// The roster's grid of every gear kind, over a ring of cells.
class GearTableListController : public GearIconGridList {
    COMPONENT(GearTableListController, GearIconGridList);

public:
    static constexpr int CELLHEIGHT_ICON = 115;
    static constexpr int CELLMAXPERLINE_ICON = 4;
    static constexpr int CELLCHANGEOFFSET_ICON = 100;
    static constexpr Vector2 FIRST_CELL{-171, -CELLHEIGHT_ICON / 2.0f};
    static constexpr float CELL_WIDTH = 114;

    /// Rebuilds, sorts and redraws the grid and scrolls it back to the top; the choice is forgotten.
    void Setup(eGearSortType sort);
    using GearIconGridList::UpdateCell;
    void UpdateCell(int cellIndex, int dataIndex) override;
    /// The kind shown by a touched cell; null for none.
    GearTableInfoPtr GetGearInfo(const Ref<SceneObject>& cell) const;
    /// Moves the cursor to the kind, and clears its new mark.
    void Select(const GearTableInfoPtr& info);
    const std::vector<GearTableInfoPtr>& List() const { return m_GearInfoList; }

    /// The count of owned kinds against all kinds; the screen hands it over.
    Ref<Label> m_LabelItemCount;

private:
    std::vector<GearTableInfoPtr> m_GearInfoList;
    GearTableInfoPtr m_SelectGearInfo;
};

}  // namespace tw
