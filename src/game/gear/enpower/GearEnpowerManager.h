#pragma once

#include <string>
#include <vector>

#include "game/api/GearApi.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/gear/LargeGearIconLoader.h"
#include "game/gear/enpower/GearEnpowerRules.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Button;
class GearEnpowerAnimManager;
class GearEnpowerListController;
class GearInfoParameter;
class GearCountGauge;
class Label;
class Sprite;

/// The gear enhancement screen. The lord picks one of his gear from the list and raises its level with copies of it
/// and battle points, or with the level-up item; a rank-S gear whose level limit is reached has it broken with the
/// limit-break item, and a presentation follows. Every change is the server's: one request per operation, and the
/// reply is what the screen shows. The castle runs it as a sub-scene.
///
/// The screen is spread over GearEnpowerManager.cpp (entry, the list, the detail window, leaving, the frame) and
/// _LevelUp.cpp (the level-up panel, the level-ups and the limit break).
class GearEnpowerManager : public SubSceneScreen {
    COMPONENT(GearEnpowerManager, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddGearEnpower";

    enum class eState {
        eMain = 0,
        eSetup = 1,
        eGearDetailWindowCloseWait = 5,
        eGearLevelUpConfirm = 6,
        eGearLevelUpApiResponseWait = 7,
        eGearGetListRequest = 9,
        eGearGetListResponseWait = 10,
        eConfirmGearLimitBreak = 15,
        eWaitGearLimitBreak = 16,
        eWaitLimitBreakLoadTexture = 17,
        eWaitLimitBreakAnimation = 18,
        eErrorCommon = 40,
    };
    enum class eTab { eEnpower, eGenerate, eGrant, eReset, eMax };

    // Move states handed to the castle.
    static constexpr int kMoveMain = 100;
    static constexpr int kMoveList = 101;

    static constexpr const char* kLevelUpQuestion = "家宝合成を行いますか？";
    static constexpr const char* kLimitBreakHint = "兎破の小槌で限界突破可能";
    static constexpr const char* kCommunicationError = "通信エラーが発生しました";

    static inline Ref<GearEnpowerManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }
    void DestructForReturnTitle() override;

    eState state() const { return m_State; }
    eTab tab() const { return m_Tab; }
    const GearInfoPtr& SelectedGear() const { return m_SelectGearInfo; }

    // ---- Buttons and touches ----

    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickListButton(Ref<SceneObject> cell);
    void OnLongTouchListButton(Ref<SceneObject> cell);
    void OnLongTouchBaseIcon();
    void OnReleaseBaseIcon();
    void OnClickLevelUpButton();
    void OnClickLimitBreakButton();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using StateHandler = void (GearEnpowerManager::*)();
    static StateHandler HandlerOf(eState state);

    // Entry and the list (GearEnpowerManager.cpp).
    void CallbackGetList(const RDHGearGetlist& reply);
    void Refresh();
    void RebuildList(bool resetSelect);
    void OpenDetail(const GearInfoPtr& gear);
    void OpenErrorWindow(const std::string& text);
    void ShowPoints();
    void UpdateDetailWindow();
    void UpdateErrorCommon();
    void UpdateNothing() {}

    // The level-up panel and its operations (GearEnpowerManager_LevelUp.cpp).
    void setActiveGearInfoWindow(const GearInfoPtr& gear);
    GearEnpowerRules::Holdings Holdings() const;
    void UpdateLevelUpConfirm();
    void levelUpRequest();
    void CallbackGearLevelupRequest(const RDHGearPowerup& reply);
    void UpdateGearGetListRequest();
    void UpdateGearGetListResponseWait();
    void UpdateConfirmLimitBreak();
    void KickGearLimitBreak();
    void CallbackGearLimitBreak(const GearAndItemsReply& reply);
    void UpdateWaitLimitBreakLoadTexture();
    void UpdateWaitLimitBreakAnimation();

    eState m_State = eState::eMain;
    eTab m_Tab = eTab::eEnpower;
    int m_MoveState = MOVE_NONE;
    eGearSortType m_SortType = eGearSortType::eID;
    GearInfoPtr m_SelectGearInfo;
    GearInfoPtr m_LevelUpGearInfo;
    int m_LevelUpOugon = 0;
    int m_LevelUpItemNum = 0;
    int m_LimitBreakItemNum = 0;
    int m_GrantExtraAbilityItemNum = 0;
    std::string m_LevelUpItemName;
    std::string m_LimitBreakItemName;
    std::string m_GrantExtraAbilityItemName;
    ScreenModal m_Modal;
    LargeGearIconLoader m_LargeGearIconLoader;

    // The scene.
    Ref<SceneObject> m_EditObject;
    Ref<SceneObject> m_TouchBlocker;
    Ref<GearEnpowerListController> m_GearEnpowerListController;
    Ref<GearInfoParameter> m_GearInfoParameter;
    Ref<GearInfoParameter> m_GearInfoParameterLevelUp;
    Ref<SceneObject> m_LevelUpArrow;
    Ref<Button> m_ButtonLevelUp;
    Ref<Button> m_ButtonLevelUp2;
    Ref<Button> m_ButtonLimitBreak;
    Ref<Label> m_LabelLevelUpItemNum;
    Ref<Label> m_LabelLimitBreakItemNum;
    Ref<Sprite> m_SpriteLevelUpMask;
    Ref<SceneObject> m_OugonCost;
    Ref<Label> m_LabelOugonConst;
    Ref<Label> m_LabelExplain;
    Ref<Label> m_LabelPointNum;
    Ref<Label> m_LabelSortName;
    Ref<GearEnpowerAnimManager> m_Anim;
};

}  // namespace tw
