// The strip of a building's directions that the town screen shows in place of the edit menu while a building is
// placed or moved. The middle cell is the chosen direction: scrolling turns the building at once and tapping a cell
// brings it to the middle.
#pragma once

#include <vector>

#include "game/castle/BuildingObjectList.h"
#include "game/castle/ui/CastleBuildingMenuButtonController.h"
#include "game/castle/ui/CastleBuildingRotationCell.h"
#include "game/ui/ListControler.h"

namespace tw {

/// Rows of the list: two empty ones, one per direction, two empty ones; cell i shows row loop number + i, so with the
/// strip at loop number d the middle of the five cells in view shows direction d. The town screen calls UpdateDisp
/// every frame, polls GetAnswer (which keeps its value) and clears it with ResetAnswer.
class CastleBuildingRotationList : public ListControler {
    COMPONENT(CastleBuildingRotationList, ListControler);

public:
    using eAnswor = eBuildingMenuAnswer;
    using BuildingTexture = CastleBuildingRotationCell::Texture;
    using RegistList = std::vector<BuildingObjectList::RegistBuilding>;

    static constexpr int CELLNUM_ICON = 6;
    static constexpr int CELLHEIGHT_ICON = 85;
    static constexpr int CELLMAXPERLINE_ICON = 1;
    static constexpr int CELLCHANGEOFFSET_ICON = 1;
    /// The cells in view, which the list base is set up with.
    static constexpr int VISIBLE_CELL_NUM = 5;
    static constexpr Vector4 CLIPRANGE{0, 0, 0, 425};
    static constexpr int DUMMY_OBJECT_NUM = 2;
    static constexpr float CELL_BASE_ALPHA = 0.5f;
    static constexpr float LERP_ALPHA = 0.5f;
    static constexpr float CELL_BASE_SCALE = 1.0f;
    static constexpr float LERP_SCALE = 0.5f;

    /// Opens the strip for a building; `eAnswer` is what the decide button gives: eOK for a move, eBuildRyo or
    /// eBuildHouju for a new building. The strip starts at the direction the placement began with.
    void Setup(const Ref<BuildingObject>& buildingObject, eAnswor eAnswer);
    /// Enables the decide button and shows its price; `buildingList` is the line being placed, or none.
    void EnableDecide(const RegistList* buildingList = nullptr);
    void DisableDecide();
    /// Switches the decide answer between coins and gems; eOK stays.
    void SetUseHouju(bool bUseHouju);
    /// Back to the building's recorded direction.
    void InitRotation();
    /// Fades and grows the cells towards the middle and turns the building to the middle direction.
    void UpdateDisp();
    /// Not cleared by reading.
    eAnswor GetAnswer() const { return m_eAnswer; }
    void ResetAnswer() { m_eAnswer = eAnswor::eNone; }
    void SetLimit(BuildingParam::eID id);
    bool isGetCallBack() const { return m_isGetCallBack; }
    void setIsGetCallBack(bool value) { m_isGetCallBack = value; }

    /// The direction of the cell nearest the middle, -1 when no direction is in view.
    int GetNearestRotation() const;
    const std::vector<BuildingTexture>& GetTextureList() const { return m_BuindingTextureList; }
    int GetMaxRotation() const { return m_iMaxRotation; }
    Ref<CastleBuildingMenuButtonController> GetDecideButton() const { return m_ButtonDecide; }

    void UpdateCell() override;

    void OnClickRotation(Ref<SceneObject> go);
    /// A touch going down on a cell stops the snapping to a cell.
    void OnPressRotation(Ref<SceneObject> go);
    void OnReleaseRotation(Ref<SceneObject> go);
    void OnClickDecide() { m_eAnswer = m_eDecideAnswer; }
    void OnClickCancel() { m_eAnswer = eAnswor::eCancel; }
    void OnClickBackButton() { m_eAnswer = eAnswor::eBack; }

private:
    void BuildTextures();
    void RefreshCells();
    void TurnToNearest();
    void ScrollTo(int rotation);
    /// The direction that row `row` shows, -1 for the empty rows.
    int RotationOfRow(int row) const;

    float m_ScaleIcon = 1;
    std::vector<Ref<CastleBuildingRotationCell>> m_CellArray;
    std::vector<Ref<SceneObject>> m_ButtonArray;
    std::vector<Ref<SceneObject>> m_ScaleButtonArray;
    Ref<CastleBuildingMenuButtonController> m_ButtonDecide;
    eAnswor m_eDecideAnswer = eAnswor::eOK;
    Ref<SceneObject> m_ButtonCancel;
    Ref<SceneObject> m_BuildLimit;
    Ref<Label> m_LabelBuildLimit;
    std::vector<BuildingTexture> m_BuindingTextureList;
    int m_iMaxRotation = 0;
    BuildingParam::Ptr m_BuildingElement;
    eAnswor m_eAnswer = eAnswor::eNone;
    Ref<BuildingObject> m_BuildingObject;
    Ref<SceneObject> m_BaseCell;
    Ref<SceneObject> m_BaseScaleCell;
    float m_fMinAlphaLength = 1;
    float m_fMinScaleLength = 1;
    bool m_isGetCallBack = false;
};

}  // namespace tw
