// The area tab of the collection: the check-in areas with the number of check-ins there and the speciality that each
// yields. Normal areas are always listed; event areas only during their period.
#pragma once

#include <optional>
#include <vector>

#include "game/location/speciality/SpecialityCollectWindow.h"
#include "game/location/speciality/SpecialityFilters.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class Label;
class Sprite;
class SpecialityAreaPointWindow;
class SpecialityTableManager;

/// One row: the area's name, the count, and the speciality's picture and name.
class SpecialityAreaPointListCellController : public Component {
    COMPONENT(SpecialityAreaPointListCellController, Component);

public:
    static constexpr const char* SPRITENAME_SELECTED = "UI_main_window_menu_17";
    static constexpr const char* SPRITENAME_DESELECTED = "UI_main_window_menu_16";
    static constexpr Color TITLETEXT_COLOR_SELECTED{0.24313726f, 0.20392157f, 0.14117648f, 1};
    static constexpr Color TITLETEXT_COLOR_DESELECTED{1, 1, 1, 1};
    static constexpr Vector2 ICON_SCALE_BASE{49, 49};

    void Setup();
    /// A record of the area, or none for an area not visited.
    void UpdateData(int areaID, const SpecialityFilter::AreaPoint* data);
    void SetNew(int areaID);
    /// Touches the object only when the state changes.
    void SetDisp(bool flg);
    void SetSelected(bool flg);

private:
    Ref<Label> m_LabelAreaName;
    Ref<Label> m_LabelCount;
    Ref<Label> m_LabelSpeciality;
    Ref<Sprite> m_SpriteBG;
    Ref<Sprite> m_SpriteSpeciality;
    Ref<SceneObject> m_New;
};

class SpecialityAreaPointListController : public ListControlerLight {
    COMPONENT(SpecialityAreaPointListController, ListControlerLight);

public:
    using AreaPointData = SpecialityFilter::AreaPoint;

    static constexpr int CELLNUM_ICON = 8;
    static constexpr int CELLHEIGHT_ICON = 128;
    static constexpr int CELLMAXPERLINE_ICON = 1;
    static constexpr int CELLCHANGEOFFSET_ICON = 200;
    static constexpr Vector4 CLIPRANGE{0, -2, 480, 490};
    static constexpr int ARROW_DISP_NUM = 4;

    /// The reply's [area id, count] pairs. For the lord's own collection the save's visited areas become these.
    void SetAreaPointData(const std::vector<std::array<int, 2>>& records, bool bFriend);
    void Setup();

    void AbstractMine(bool bSortNormal);
    void AbstractPref(int pref, bool bSortNormal);
    void Abstract(int district, bool bSortNormal);

    void UpdateScroll();
    void UpdateDisp();
    using ListControlerLight::UpdateCell;
    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;

    int GetDispListNum() const { return static_cast<int>(m_DispIDList.size()); }
    int GetDispCheckinNum() const { return m_DispCheckinNum; }
    int GetSelectID() const { return m_SelectID; }
    void ResetSelect();
    void SetSelectDisp(int areaID);

    void OnClickListButton(Ref<SceneObject> go);

protected:
    void Awake() override;
    void Start() override;

private:
    void Show(SpecialityFilter::AreaView view, bool limitedFilter, bool bSortNormal);
    void UpdateLooks();
    void ShowArrow();

    std::vector<AreaPointData> m_CheckinList;
    std::vector<int> m_DispIDList;
    int m_DispCheckinNum = 0;
    int m_SelectID = -1;
    Ref<SpecialityAreaPointWindow> m_AreaPointWindow;
    Ref<SpecialityTableManager> m_Manager;
    std::vector<Ref<SpecialityAreaPointListCellController>> m_ButtonArray;
    Ref<SceneObject> m_Arrow;
    Ref<Label> m_LabelNotFoundLimit;
    Ref<Label> m_LabelNotFound;
    Vector2 m_FirstCell{0, -64};
    std::optional<Vector4> m_RestClip;
};

/// The area tab's window: the collection window's map and zoom with the area list in place of the grid.
class SpecialityAreaPointWindow : public SpecialityCollectWindow {
    COMPONENT(SpecialityAreaPointWindow, SpecialityCollectWindow);

public:
    static constexpr Color SPRITE_COLOR_DISABLED{0.24313726f, 0.20392157f, 0.14117648f, 1};
    static constexpr Color SPRITE_COLOR_ENABLED{0, 0, 0, 1};

    void SetAreaPointData(const std::vector<std::array<int, 2>>& records, bool bFriend);
    /// On each switch to the tab: the visited areas of the normal kind.
    void InitList();
    void UpdateSortData(const SortData& sortData) override;
    void OpenURL() override;
    void returnMapFunc() override;
    void dispScaleMap() override;

    void OnClickNormalButton(Ref<SceneObject> go);
    void OnClickSpecialButton(Ref<SceneObject> go);

protected:
    void BeforeClose() override;

private:
    void updateButton();
    void updateSortList();
    void updateDisp();

    Ref<SpecialityAreaPointListController> m_AreaPointList;
    bool m_bSortNormal = true;
    Ref<Button> m_ButtonNormal;
    Ref<Label> m_LabelNormal;
    Ref<Button> m_ButtonSpecial;
    Ref<Label> m_LabelSpecial;
};

/// Makes the area tab's window for the screen and gets rid of it again.
class SpecialityAreaPointFactory : public Component {
    COMPONENT(SpecialityAreaPointFactory, Component);

public:
    Ref<SpecialityAreaPointWindow> Create();
    void Destroy();

private:
    Ref<SceneObject> m_Template;
    Ref<SpecialityAreaPointWindow> m_AreaPointWindow;
};

}  // namespace tw
