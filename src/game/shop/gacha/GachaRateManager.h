#pragma once

#include <array>

#include "game/api/GachaApi.h"
#include "game/core/assets/AssetTicket.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/shop/gacha/GachaFilterWindow.h"
#include "game/shop/gacha/ShopGachaDispData.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Button;
class GachaRateListController;
class Label;
class Sprite;

/// The commanders that the gacha selected on the gacha screen can give, in rarity tabs from UR to R, each with its
/// rate as the server states it: the lineup of the single draw or of the ten-draw, of all jobs or of one, and of the
/// guaranteed draw where the gacha has one. Everything on it comes from the server on each visit. It answers the
/// castle 101 to go back to the gacha screen and 100 to go back to the town.
class GachaRateManager : public SubSceneScreen {
    COMPONENT(GachaRateManager, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddGachaRate";

    enum class eState {
        eMain = 0,
        eGetGachaRequest = 1,
        eGetGachaResponse = 2,
        eCreateAtlas = 3,
        eSyncAtlas = 4,
        eGetSingleGachaRateRequest = 5,
        eGetSingleGachaRateResponse = 6,
        eGetMultiGachaRateRequest = 7,
        eGetMultiGachaRateResponse = 8,
        eWaitFadeOut = 9,
        eWaitFadeIn = 10,
        eSelectFilterType = 11,
        eOpenErrorWindow = 12,
        eCommonError = 13,
    };
    enum class eAnswer { eNone = 0, eReturn = 1, eClose = 2 };

    static constexpr int TAB_NUM = 5;
    static constexpr int TAB_FRONT_DEPTH = 38;
    static constexpr int TAB_BACK_DEPTH = 37;
    static constexpr const char* TAB_FRONT_SPRITE_NAME = "UI_main_window_menu_tab02";
    static constexpr const char* TAB_BACK_SPRITE_NAME = "UI_main_window_menu_tab03";

    static inline Ref<GachaRateManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    /// 100 on the close button, 101 once the return has covered the screen.
    int GetMoveState() const override;
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }
    void DestructForReturnTitle() override;

    eState GetState() const { return m_State; }
    const GachaRateListController* List(int tab) const;

    /// The tabs' width and pitch: narrower when the R tab is shown.
    static std::pair<int, int> TabGeometry(bool isDispRareTab) {
        return isDispRareTab ? std::pair{130, 105} : std::pair{150, 130};
    }

    // Handlers of the scene
    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickSwitchTypeButton();
    void OnClickKakuteiButton();
    void OnClickFilterButton();
    void OnClickTab(Ref<SceneObject> tab);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CallbackGetGachaList(RDHGachaGet_List& reply);
    void KickGetSingleGachaCommanderList(int singleGachaID);
    void KickGetMultiGachaCommanderList(int multiGachaID);
    void CallbackGetSingleGachaCommanderList(RDHGachaGet_Commander_List& reply);
    void CallbackGetMultiGachaCommanderList(RDHGachaGet_Commander_List& reply);
    void UpdateCreateAtlas();
    void UpdateSyncAtlas();
    void UpdateSelectFilterType();
    void UpdateCommonError();
    void ShowLineups();
    bool isKakuteiGacha() const;
    void updateKakuteiPrintMode();
    void updateKakuteiButton();
    void setupGachaRateListControllers();
    void updateTab(int selectIndex);
    void ShowVisibleContent();
    void ShowEmptyText();
    void releaseAtlas();
    const ShopGachaDispData::Content& Visible() const;

    eState m_State = eState::eMain;
    eAnswer m_Answer = eAnswer::eNone;
    int m_SelectTabIndex = 0;
    GachaFilterWindow::eFilterType m_FilterType = GachaFilterWindow::eFilterType::eAll;
    bool m_VisibleSingle = true;
    bool m_kakuteiPrintMode = false;
    bool m_isDispRareTab = false;
    ShopGachaDispData m_GachaDispData;
    RDHGachaGet_List m_RDHGachaGetList;
    RDHGachaGet_Commander_List m_GetSingleGachaCommanderList;
    RDHGachaGet_Commander_List m_GetMultiGachaCommanderList;
    int m_ErrorCode = 0;
    AssetTicket m_LargeImageAtlasHandle = kNoTicket;
    std::string m_LargeImageStem;

    std::vector<Ref<SceneObject>> m_ScrollViews;
    std::vector<Ref<GachaRateListController>> m_GachaRateListControllers;
    std::vector<Ref<Sprite>> m_SpriteTabs;
    std::vector<Ref<Label>> m_LabelTabs;
    Ref<Label> m_LabelEmptyText;
    Ref<Label> m_LabelGachaName;
    Ref<GachaFilterWindow> m_GachaFilterWindow;
    Ref<Label> m_LabelFilterButtonName;
    Ref<Label> m_LabelKakutei;
    Ref<Button> m_ButtonKakutei;
    Ref<Sprite> m_SpriteLargeImage;
    Ref<Button> m_ButtonSwitchType;
    Ref<Label> m_LabelSwitchType;
    Ref<SceneObject> m_TouchBlocker;
    ScreenModal m_Modal;
};

ENUM_NAMES(GachaRateManager::eState, eMain, eGetGachaRequest, eGetGachaResponse, eCreateAtlas, eSyncAtlas,
           eGetSingleGachaRateRequest, eGetSingleGachaRateResponse, eGetMultiGachaRateRequest,
           eGetMultiGachaRateResponse, eWaitFadeOut, eWaitFadeIn, eSelectFilterType, eOpenErrorWindow, eCommonError);

}  // namespace tw
