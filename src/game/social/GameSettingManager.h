// The lord's settings: sound, battle, town and notification switches and the automatic favourite marks of rare cards.
// Most are the device's own and are saved the moment they change; three belong to the account and are kept by the
// server. The castle runs it as a sub-scene: Setup once the screen is shown, UpdateMain every frame followed by
// GetMoveState, Delete when it is left.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/api/BattleApi.h"
#include "game/core/screens/FeatureScreens.h"

namespace tw {

class CommonSliderController;
class Label;
class ListHintLine;
class SystemDataManager;

class GameSettingManager : public SettingsScreen {
    COMPONENT(GameSettingManager, SettingsScreen);

public:
    static constexpr const char* SCENE_NAME = "AddGameSetting";

    enum class eState { eSetup = 0, eWaitConfig = 1, eWaitQualityConfig = 2, eMain = 3 };

    void Setup() override;
    void UpdateMain() override;
    /// Not cleared by reading.
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override { m_MoveState = MOVE_NONE; }
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }
    void DestructForReturnTitle() override;

    void OnClickReturnButton() { m_MoveState = MOVE_RETURN; }
    void OnClickCloseButton() { m_MoveState = MOVE_CLOSE; }

    eState GetState() const { return m_State; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// A switch that shows and stores one field of the device record.
    struct DeviceSwitch;
    static const std::vector<DeviceSwitch>& DeviceSwitches();

    void initText();
    void ShowDeviceSwitches();
    void ReadDeviceSwitches();
    void StartQualityReload();
    void OnBgmChanged(bool on);

    void KickGetConfig();
    void CallbackGetConfig(RDHBattleGetconfig& reply);
    /// Sends the three account switches, or first reads them when they have not been read yet, so that a switch the
    /// lord never touched is not overwritten with a guess.
    void KickSetConfig(bool dim);
    void CallbackSetConfig(RDHBattleGetconfig& reply);
    void ShowConfig();

    Ref<SceneObject> m_EditObject;
    Ref<CommonSliderController> m_SliderBGM;
    Ref<CommonSliderController> m_SliderSE;
    Ref<CommonSliderController> m_SliderCPU;
    Ref<CommonSliderController> m_SliderEW;
    Ref<CommonSliderController> m_SliderDummy;
    Ref<CommonSliderController> m_SliderBTalk;
    Ref<CommonSliderController> m_SliderSingleChat;
    Ref<CommonSliderController> m_SliderCPUAutoSelectSortie;
    Ref<CommonSliderController> m_SliderBattleSkillEffect;
    Ref<CommonSliderController> m_SliderCastle;
    Ref<CommonSliderController> m_SliderRaidMulti;
    Ref<CommonSliderController> m_SliderEastWest;
    Ref<CommonSliderController> m_SliderSearchEnd;
    Ref<CommonSliderController> m_SliderAutoConnect;
    Ref<CommonSliderController> m_SliderContinuous;
    Ref<CommonSliderController> m_SliderTouchBuilding;
    Ref<CommonSliderController> m_SliderQualityLow;
    Ref<CommonSliderController> m_SliderAutoFavoriteSR;
    Ref<CommonSliderController> m_SliderAutoFavoriteSSR;
    Ref<CommonSliderController> m_SliderAutoFavoriteUR;
    Ref<Label> m_LabelSound;
    Ref<Label> m_LabelBattle;
    Ref<Label> m_LabelCastle;
    Ref<Label> m_LabelNotify;
    Ref<Label> m_LabelSoundBGM;
    Ref<Label> m_LabelSoundSE;
    Ref<Label> m_LabelBattleCPU;
    Ref<Label> m_LabelBattleNormal;
    Ref<Label> m_LabelBattleDummy;
    Ref<Label> m_LabelBattleTalk;
    Ref<Label> m_LabelBattleEffect;
    Ref<Label> m_LabelCastleAutoConnect;
    Ref<Label> m_LabelCastleContinuous;
    Ref<Label> m_LabelCastleTouchBuilding;
    Ref<Label> m_LabelNotifyCastle;
    Ref<Label> m_LabelNotifyRaidMulti;
    Ref<Label> m_LabelNotifyEastWest;
    Ref<Label> m_LabelNotifySearchEnd;
    Ref<SceneObject> m_NotifiObject;
    Ref<SceneObject> m_TouchBlocker;
    Ref<ListHintLine> m_Terop;

    eState m_State = eState::eMain;
    int m_MoveState = MOVE_NONE;
    RDHBattleGetconfig m_configData;
    /// The account switches have been read from the server during this visit; nothing is sent before.
    bool m_bConfigRead = false;
    /// The account switches that the lord changed and the server has not been told of yet.
    struct Pending {
        std::optional<int> notification;
        std::optional<int> autoplay;
        std::optional<int> dummy_candidate;
        bool Any() const { return notification || autoplay || dummy_candidate; }
    } m_Pending;
    bool m_bDimmed = false;
    /// The dimmer shows while the building pictures load again in the other quality.
    bool m_bDimmedForQuality = false;
};

ENUM_NAMES(GameSettingManager::eState, eSetup, eWaitConfig, eWaitQualityConfig, eMain);

}  // namespace tw
