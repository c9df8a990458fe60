#pragma once

#include <vector>

#include "game/core/assets/AssetTicket.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/location/speciality/SpecialitySortSelectWindow.h"
#include "game/ui/ConfirmWindowLight.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Atlas;
class CastleBadgeController;
class Label;
class ListHintLine;
class Sprite;
class SpecialityAreaPointFactory;
class SpecialityAreaPointWindow;
class SpecialityCollectFactory;
class SpecialityCollectWindow;
class SpecialityDetailWindow;
struct RDHLocationGetrecords;
struct RDHPlayerGet_Specialities;

/// One tab button of the collection.
class SpecialityTableTab : public Component {
    COMPONENT(SpecialityTableTab, Component);

public:
    static constexpr const char* SPRITENAME_TAB_ACTIVE = "UI_main_window_menu_tab02";
    static constexpr const char* SPRITENAME_TAB_PASSIVE = "UI_main_window_menu_tab03";
    static constexpr Color kSelectedText{1, 0.96f, 0.85f, 1};
    static constexpr Color kUnselectedText{0.78f, 0.72f, 0.6f, 1};

    void Enable();
    void Disable();
    void SetLabel(const std::string& text);

private:
    Ref<Label> m_Label;
    Ref<Sprite> m_TabBG;
};

/// The collection of regional specialities on a map of Japan, with a tab of specialities and a tab of check-in areas;
/// the lord's own, or when opened from an ally's town, the ally's. The castle runs it as a sub-scene: Setup when it is
/// shown, UpdateMain every frame followed by GetMoveState, Delete when it is left. The screen brings its own pictures
/// (the speciality atlases and the map) when it is shown and lets go of them when it is left.
///
/// The screen's states are spread over this file's .cpp (set-up, tabs, replies) and SpecialityTableManager_States.cpp.
class SpecialityTableManager : public SpecialityScreen {
    COMPONENT(SpecialityTableManager, SpecialityScreen);

public:
    enum class eState {
        eWaitFriendGetSpecialities = 0,
        eWaitGetRecored = 1,
        eSetup = 2,
        eMain = 3,
        eCommanderDetail = 4,
        eBuildingInfo = 5,
        eCollect = 6,
        eWaitTween = 7,
        eWaitLoadAnim = 8,
        eConfirmJumpMap = 9,
        eConfirmJumpMapAreaPoint = 10,
        eCheckinError = 11,
        eCheckinErrorRetry = 12,
        eChangeTabAnim = 13,
        /// Waits for the screen's pictures before anything else.
        eLoadTexture = 14,
    };
    enum class Tab { eCollect = 0, eAreaPoint = 1, eMax = 2 };

    /// The castle's next states that the screen asks for.
    static constexpr int MOVE_FRIEND_MAIN = 107;
    static constexpr int MOVE_LIST_BUILDING = 108;
    /// The map atlas of the screen, a resource of the game.
    static constexpr const char* kMapAtlas = "Texture/Castle/Speciality";

    static inline Ref<SpecialityTableManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return m_MoveState; }
    /// Lets go of the windows and the pictures.
    void Delete() override;
    bool IsReturnTitleEnable() const override;
    void DestructForReturnTitle() override;
    /// Its question or message, the windows over the collection, the busy sign and its blockers go at once; a reply
    /// that comes afterwards finds the collection gone and does nothing.
    void EndFlows() override;

    void UpdateBadge();
    eState GetState() const { return m_State; }

    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickSortButton();
    void OnClickTab(Ref<SceneObject> go);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsFriend() const { return GetVisitFriendID() > 0; }

    // Pictures and windows
    void RequestPictures();
    void ReleasePictures();
    void Create();
    void Destroy();
    void UpdateLoadTexture();
    void StartScreen();

    // Requests
    void KickGetRecords();
    void CallbackGetRecords(RDHLocationGetrecords& reply);
    void CallbackFriendSpecialities(RDHPlayerGet_Specialities& reply);

    // Tabs
    void setTab(Tab tab);
    void tabCollect();
    void tabAreaPoint();
    bool IsMapBusy() const;
    /// The window of the open tab.
    Ref<SpecialityCollectWindow> OpenWindow() const;
    void ResetSortData();

    // The states, in SpecialityTableManager_States.cpp
    void UpdateSetup();
    void UpdateMainState();
    void UpdateSortWindow();
    void UpdateDetailWindow();
    void UpdateBuildingInfo();
    void UpdateWaitLoadAnim();
    void UpdateConfirmJumpMap(bool areaPoint);
    void UpdateCheckinError();
    void UpdateCheckinErrorRetry();
    void UpdateChangeTabAnim();
    void AskJumpMap(eState next);
    /// The building window, which the catalogue provides.
    BuildingInfoView* InfoView() const;
    void OpenDialog(const ConfirmWindowLight::DIALOG_ARG& arg);

    eState m_State = eState::eMain;
    eState m_NextState = eState::eMain;
    int m_MoveState = MOVE_NONE;
    int m_NextMoveState = MOVE_NONE;
    Tab m_eTabType = Tab::eCollect;
    SpecialitySortSelectWindow::SortData m_SortData = SpecialitySortSelectWindow::kWholeCountry;
    int m_SetupCount = 0;
    ConfirmWindowLight m_Dialog;
    /// The sort, detail and building windows over the dimmer.
    ScreenModal m_Modal;

    Ref<SpecialityCollectFactory> m_CollectFactory;
    Ref<SpecialityAreaPointFactory> m_AreaPointFactory;
    Ref<SpecialitySortSelectWindow> m_SortSelect;
    Ref<SpecialityDetailWindow> m_DetailWindow;
    Ref<CommonWindowController> m_InfoWindow;
    Ref<Label> m_LabelSortType;
    Ref<ListHintLine> m_Terop;
    std::vector<Ref<SpecialityTableTab>> m_Tab;
    std::vector<Ref<Label>> m_TabText;
    std::vector<Ref<CastleBadgeController>> m_Badge;
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_TouchBlockerInfo;
    Ref<SceneObject> m_EditObject;

    Ref<SpecialityCollectWindow> m_CollectWindow;
    Ref<SpecialityAreaPointWindow> m_AreaPointWindow;

    AssetTicket m_JapanMap = kNoTicket;
    std::shared_ptr<Atlas> m_Atlas;
    bool m_bLoadingSpecialityIcon = false;
};

ENUM_NAMES(SpecialityTableManager::eState, eWaitFriendGetSpecialities, eWaitGetRecored, eSetup, eMain, eCommanderDetail,
           eBuildingInfo, eCollect, eWaitTween, eWaitLoadAnim, eConfirmJumpMap, eConfirmJumpMapAreaPoint, eCheckinError,
           eCheckinErrorRetry, eChangeTabAnim, eLoadTexture);
ENUM_NAMES(SpecialityTableManager::Tab, eCollect, eAreaPoint, eMax);

}  // namespace tw
