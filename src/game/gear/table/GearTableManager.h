#pragma once

#include "game/core/screens/FeatureScreens.h"
#include "game/gear/enpower/GearEnpowerRules.h"
#include "game/gear/table/GearTableInfoListController.h"
#include "game/gear/table/GearTableListController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class GearSortSelectWindow;
class Label;

/// The gear roster: every kind of gear that the game has, the owned ones with their icon and level and the others
/// locked, in one of five orders. It only shows; choosing a kind clears its new mark. The castle runs it as a
/// sub-scene.
class GearTableManager : public SubSceneScreen {
    COMPONENT(GearTableManager, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddGearTable";
    enum class eState { eMain, eWaitOpenLoadAnim, eSelectSortType, eOnClickReturnButton, eOnClickCloseButton };
    /// The level pages are set up with this kind while none is chosen.
    static constexpr int kPlaceholderGear = 1001001;
    static constexpr int kPlaceholderLevels = 5;

    static inline Ref<GearTableManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain && !m_Modal.IsHeld(); }
    void DestructForReturnTitle() override;

    eState state() const { return m_State; }

    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickSortButton();
    void OnClickListButton(Ref<SceneObject> cell);
    void OnClickPageLeftButton();
    void OnClickPageRightButton();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowExplain(const std::string& text);
    void ShowLevelPages(const GearTableInfoPtr& info);
    /// Leaves once the level pages' pictures are released, waiting for a load in progress to end first.
    bool ReleaseLevelPages();
    void ShowSortName();

    eState m_State = eState::eMain;
    int m_MoveState = MOVE_NONE;
    eGearSortType m_SortType = eGearSortType::eID;
    GearTableInfoPtr m_SelectGearInfo;
    ScreenModal m_Modal;

    Ref<GearTableListController> m_GearTableListController;
    Ref<GearTableInfoListController> m_GearTableInfoListController;
    Ref<SceneObject> m_ScrollViewObjects;
    Ref<GearSortSelectWindow> m_GearSortSelectWindow;
    Ref<Label> m_LabelExplain;
    Ref<Label> m_LabelSortButtonName;
    Ref<Label> m_LabelItemCount;
};

}  // namespace tw
