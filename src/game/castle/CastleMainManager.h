// The town screen: it sets the town's grid, background and buildings up from the selected town's record, runs the
// view and finds the building under a tap. The menus, windows and edit flows hang off the hooks marked for them.
#pragma once

#include "game/castle/BuildingObjectList.h"
#include "game/core/screens/TownScreen.h"

namespace tw {

class BuildingObjectBuilder;
class BuildingObjectManager;
class CastleBGManager;
class CastleStorehouse;
class GridManager;
class Label;

class CastleMainManager : public TownScreen {
    COMPONENT(CastleMainManager, TownScreen);

public:
    static inline Ref<CastleMainManager> Instance;
    /// While set, the town takes a building out of the storehouse: adding it does not count one more of its kind.
    static inline bool bBuildingStore = false;

    /// The steps of showing a town, one or more frames each.
    enum class eSetupState { eLoadAtlas, eWaitAtlas, eCreateAtlas, eSetupTown, eCreateBuilding, eMain };
    /// The side of the usable square when the lord's level has no row.
    static constexpr int DEFAULT_GRID_NUM = 14;

    void OnBeforeSave(bool bApplicationQuit) override;
    void OnPauseBegin() override;
    void OnPauseEnd() override;
    void OnAppricationPauseForCommonManage() override;
    void OnApplicationQuitForCommonManage() override;

    /// Shows the selected town again from its record, with the look of the time of day.
    void Setup();
    bool IsSetupEnd() const { return m_SetupState == eSetupState::eMain; }
    eSetupState GetSetupState() const { return m_SetupState; }

    Ref<GridManager> GetGridManager() const { return m_GridManager; }
    Ref<BuildingObjectManager> GetObjectManager() const { return m_ObjectManager; }
    Ref<BuildingObjectBuilder> GetObjectBuilder() const { return m_ObjectBuilder; }
    BuildingObjectList& GetBuildingObjectList() { return m_BuildingObjectList; }
    /// Gives the buildings of one size group their town atlas.
    void SetAtlasNormalForBuilding(int size);

    /// The building whose footprint or picture lies under a screen position (pixels from the lower left).
    Ref<BuildingObject> FindBuildingAt(Vector2 screenPos) const;
    /// The building that the last tap found.
    const Ref<BuildingObject>& GetTappedBuilding() const { return m_TappedBuilding; }

    // Touch messages of the background and of the buildings.
    void OnPressBG();
    void OnReleaseBG();
    void OnClickBG();
    void OnClickBuilding(Ref<SceneObject> sender);
    void OnPressBuilding(Ref<SceneObject> sender);
    void OnReleaseBuilding(Ref<SceneObject> sender);
    void OnDragBuilding(Ref<SceneObject> sender);

    // Placing, building, moving, storing and destroying buildings, one at a time or as a range.

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateLoadAtlas();
    void UpdateWaitAtlas();
    void UpdateCreateAtlas();
    void UpdateSetupTown();
    void UpdateCreateBuilding();
    void UpdateMain();
    void TapBuilding(const Ref<BuildingObject>& building);
    int TownGridNum() const;

    Ref<GridManager> m_GridManager;
    Ref<BuildingObjectManager> m_ObjectManager;
    Ref<BuildingObjectBuilder> m_ObjectBuilder;
    Ref<SceneObject> m_BGObject;
    Ref<CastleStorehouse> m_Storehouse;
    Ref<SceneObject> m_ButtonCoin;
    Ref<SceneObject> m_ButtonKome;
    Ref<Label> m_LabelBuildingName;
    Ref<SceneObject> m_BuildingNamePlate;
    BuildingObjectList m_BuildingObjectList;
    eSetupState m_SetupState = eSetupState::eLoadAtlas;
    Ref<BuildingObject> m_TappedBuilding;
    bool m_bPressBG = false;

    // Placing, building, moving, storing and destroying buildings, one at a time or as a range.
};

}  // namespace tw
