/*
 * Keeps the settings sliders in step with two stores: switches saved on the device and three
 * values held by the server. Setup shows the device's values and asks for the server's; UpdateMain
 * then polls the sliders while the state is eMain. A device change is stored and saved at once,
 * whereas a server change waits in m_Pending until the server's values have been read and can be
 * sent back as a whole. The other states hold the polling back while a dimmer goes away or the
 * town's pictures reload.
 */
#include "game/social/GameSettingManager.h"

#include "game/core/LocalClock.h"
#include "game/core/SoundManager.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/CommonSliderController.h"
#include "game/ui/ListHintLine.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "messages/settings.h"
#include "widgets/Label.h"

namespace tw {

// Ties a slider to its saved flag through member pointers, so that one loop can show such switches
// and another can read them.
struct GameSettingManager::DeviceSwitch {
    Ref<CommonSliderController> GameSettingManager::*slider;
    bool SystemDataManager::*field;
    /// The field says "not": it holds the opposite of the switch.
    bool inverse = false;
};

namespace {

using eRetry = GameServer::eRetry;

constexpr float kMusicFade = 1;

SystemDataManager& Device() {
    return SystemDataManager::Instance();
}

// Without a save manager the change still holds in memory and only the writing is skipped.
void SaveDevice() {
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().SaveSystem();
}

void SetLabel(const Ref<Label>& label, GameMessage::eID id) {
    if (label) label->SetText(GameMessage::Get(id));
}

}  // namespace

DEFINE_COMPONENT(GameSettingManager) {
    BINDS(m_EditObject, m_SliderBGM, m_SliderSE, m_SliderCPU, m_SliderEW, m_SliderDummy, m_SliderBTalk,
          m_SliderSingleChat, m_SliderCPUAutoSelectSortie, m_SliderBattleSkillEffect, m_SliderCastle, m_SliderRaidMulti,
          m_SliderEastWest, m_SliderSearchEnd, m_SliderAutoConnect, m_SliderContinuous, m_SliderTouchBuilding,
          m_SliderQualityLow, m_SliderAutoFavoriteSR, m_SliderAutoFavoriteSSR, m_SliderAutoFavoriteUR, m_LabelSound,
          m_LabelBattle, m_LabelCastle, m_LabelNotify, m_LabelSoundBGM, m_LabelSoundSE, m_LabelBattleCPU,
          m_LabelBattleNormal, m_LabelBattleDummy, m_LabelBattleTalk, m_LabelBattleEffect, m_LabelCastleAutoConnect,
          m_LabelCastleContinuous, m_LabelCastleTouchBuilding, m_LabelNotifyCastle, m_LabelNotifyRaidMulti,
          m_LabelNotifyEastWest, m_LabelNotifySearchEnd, m_NotifiObject, m_TouchBlocker, m_Terop);
    HANDLERS(OnClickReturnButton, OnClickCloseButton);
}

const std::vector<GameSettingManager::DeviceSwitch>& GameSettingManager::DeviceSwitches() {
    using S = SystemDataManager;
    using G = GameSettingManager;
    // The table holds member pointers and no objects, so building it once is enough for any
    // instance. A plain on/off flag needs just a line here, with true at the end if the flag means
    // the opposite of its slider.
    static const std::vector<DeviceSwitch> switches = {
        {&G::m_SliderBGM, &S::bgmON},
        {&G::m_SliderSE, &S::seON},
        {&G::m_SliderCPU, &S::AI_ON_inCPU},
        {&G::m_SliderBTalk, &S::battleTalkOn},
        {&G::m_SliderSingleChat, &S::singleChatOn},
        {&G::m_SliderCPUAutoSelectSortie, &S::cpuAutoSelectSortie},
        {&G::m_SliderCastle, &S::pushBattleRemind},
        {&G::m_SliderRaidMulti, &S::pushBattleTurn},
        {&G::m_SliderSearchEnd, &S::nopushSearchEnd, true},
        {&G::m_SliderAutoConnect, &S::manualConnect, true},
        {&G::m_SliderContinuous, &S::onceBuild, true},
        {&G::m_SliderTouchBuilding, &S::touchBuilding, true},
        {&G::m_SliderAutoFavoriteSR, &S::autoFavoriteSR},
        {&G::m_SliderAutoFavoriteSSR, &S::autoFavoriteSSR},
        {&G::m_SliderAutoFavoriteUR, &S::autoFavoriteUR},
    };
    return switches;
}

void GameSettingManager::Awake() {
    Instance = Ref<SettingsScreen>(this);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
}

void GameSettingManager::OnDestroy() {
    // Clears the shared pointer only while it still names this object, so a successor that has
    // registered itself is left alone.
    if (Instance.Get() == this) Instance = {};
}

void GameSettingManager::DestructForReturnTitle() {
    Object()->Destroy();
    // Cleared at once, so nobody can reach the screen through Instance after this call, whenever
    // OnDestroy itself runs.
    Instance = {};
}

// ---- Set-up

void GameSettingManager::Setup() {
    initText();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eWaitConfig;
    m_MoveState = MOVE_NONE;
    // Each set-up reads the server's values anew; until that succeeds, KickSetConfig sends nothing
    // of its own.
    m_bConfigRead = false;
    m_Pending = {};
    // 0 stands for a choice not yet made and becomes 1, which is on. An explicit off is stored as
    // -1 and so survives this step.
    if (Device().battleSkillEffect == 0) {
        Device().battleSkillEffect = 1;
        SaveDevice();
    }
    ShowDeviceSwitches();
    if (m_NotifiObject) m_NotifiObject->SetActive(true);
    if (m_Terop) m_Terop->UpdateText(CastleList::eState::eOtherGameSetting);
    KickGetConfig();
}

void GameSettingManager::initText() {
    SetLabel(m_LabelSound, Msg::Setting_Sound);
    SetLabel(m_LabelBattle, Msg::Setting_Battle);
    SetLabel(m_LabelCastle, Msg::Setting_Castle);
    SetLabel(m_LabelNotify, Msg::Setting_Notify);
    SetLabel(m_LabelSoundBGM, Msg::Setting_Sound_BGM);
    SetLabel(m_LabelSoundSE, Msg::Setting_Sound_SE);
    SetLabel(m_LabelBattleCPU, Msg::Setting_Battle_CPU);
    SetLabel(m_LabelBattleNormal, Msg::Setting_Battle_Normal);
    SetLabel(m_LabelBattleDummy, Msg::Setting_Battle_DummyCandidate);
    SetLabel(m_LabelBattleTalk, Msg::Setting_Battle_Talk);
    SetLabel(m_LabelBattleEffect, Msg::Setting_Battle_SkillEffect);
    SetLabel(m_LabelCastleAutoConnect, Msg::Setting_Castle_AutoConnect);
    SetLabel(m_LabelCastleContinuous, Msg::Setting_Castle_Continuous);
    SetLabel(m_LabelCastleTouchBuilding, Msg::Setting_Castle_TouchBuilding);
    SetLabel(m_LabelNotifyCastle, Msg::Setting_Notify_Castle);
    SetLabel(m_LabelNotifyRaidMulti, Msg::Setting_Notify_Battle_Turn);
    SetLabel(m_LabelNotifyEastWest, Msg::Setting_Notify_Battle_End);
    SetLabel(m_LabelNotifySearchEnd, Msg::Setting_Notify_Search_End);
}

void GameSettingManager::ShowDeviceSwitches() {
    // Comparing with != flips the inverse flags: manualConnect true with inverse true gives false,
    // so the slider shows off, while bgmON true with inverse false gives true.
    for (const DeviceSwitch& each : DeviceSwitches())
        (this->*each.slider)->SetState(Device().*each.field != each.inverse);
    // These three stay out of the table: the first is a number and not a flag, the second also
    // goes to the server, and the third starts a picture reload.
    m_SliderBattleSkillEffect->SetState(Device().battleSkillEffect == 1);
    m_SliderEastWest->SetState(Device().pushBattleEnd);
    m_SliderQualityLow->SetState(Device().qualityLow);
}

// ---- The step

void GameSettingManager::UpdateMain() {
    // One step of the screen. Sliders are read in eMain only, so a change made during another
    // state is not handled before the state returns there.
    switch (m_State) {
        case eState::eSetup:
            if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
            if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) {
                LoadAnimManager::Instance->FadeOut(true);
            }
            m_State = eState::eMain;
            return;
        case eState::eWaitConfig: {
            CommonBlackBoardController* dimmer = CommonBlackBoardController::Instance.Get();
            // This waits for the dimmer, not for the reply. With no dimmer of its own the state
            // ends on the next step even if the server hasn't answered, and this is why changes
            // can arrive before the first read and need m_Pending. With one, it lasts until the
            // dimmer reports that it is hidden.
            if (!m_bDimmed || !dimmer || dimmer->GetState() == CommonBlackBoardController::eState::eHide) {
                m_bDimmed = false;
                if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
                m_State = eState::eMain;
            }
            return;
        }
        case eState::eWaitQualityConfig:
            // Asked again at each step until the reload reports its end. Without a town there is
            // nothing to wait for.
            if (TownScreen::Instance && !TownScreen::Instance->UpdateBuildingPictureReload()) return;
            if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
            kit::ShowBusy(false);
            // Takes the dimmer down only if the reload put it up; one that belongs to a server
            // request is left to that request.
            if (std::exchange(m_bDimmedForQuality, false) && CommonBlackBoardController::Instance) {
                CommonBlackBoardController::Instance->Hide();
            }
            m_State = eState::eMain;
            return;
        case eState::eMain: return ReadDeviceSwitches();
    }
}

/// The town's buildings are drawn again from the pictures of the new quality; the screen waits under the dimmer.
void GameSettingManager::StartQualityReload() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    kit::ShowBusy(true);
    // A dimmer already up for a server request is shared and not shown twice. The separate flag
    // records who has to hide it.
    if (!m_bDimmed && !m_bDimmedForQuality && CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiFrontGame);
        m_bDimmedForQuality = true;
    }
    if (TownScreen::Instance) TownScreen::Instance->ReloadBuildingPictures();
    m_State = eState::eWaitQualityConfig;
}

void GameSettingManager::ReadDeviceSwitches() {
    using eAnswer = CommonSliderController::eAnswer;
    bool changed = false;
    for (const DeviceSwitch& each : DeviceSwitches()) {
        CommonSliderController& slider = *(this->*each.slider);
        if (slider.GetAnswer() != eAnswer::eChanged) continue;
        // The same flip as when showing, in the other direction: turning the search-end slider on
        // stores true != true, so nopushSearchEnd becomes false.
        Device().*each.field = slider.GetState() != each.inverse;
        changed = true;
        // Music has to react right away, while the other switches in the table are only stored
        // here.
        if (each.slider == &GameSettingManager::m_SliderBGM) OnBgmChanged(slider.GetState());
    }
    if (m_SliderBattleSkillEffect->GetAnswer() == eAnswer::eChanged) {
        // Off must be -1 and not 0, since Setup would turn a 0 back into on.
        Device().battleSkillEffect = m_SliderBattleSkillEffect->GetState() ? 1 : -1;
        changed = true;
    }
    if (m_SliderQualityLow->GetAnswer() == eAnswer::eChanged) {
        Device().qualityLow = m_SliderQualityLow->GetState();
        changed = true;
        StartQualityReload();
    }
    // However many sliders changed in this step, the device data is written once for them.
    if (changed) SaveDevice();

    // This switch lives in both places: the device flag is what the slider shows on the next
    // visit, and the server gets it as 1 or 0. It is sent without the dimmer.
    if (m_SliderEastWest->GetAnswer() == eAnswer::eChanged) {
        Device().pushBattleEnd = m_SliderEastWest->GetState();
        SaveDevice();
        m_Pending.notification = m_SliderEastWest->GetState() ? 1 : 0;
        KickSetConfig(false);
    }
    // Both answers are fetched before either is tested, so two changes in the same step travel in
    // one request.
    const bool autoplay = m_SliderEW->GetAnswer() == eAnswer::eChanged;
    const bool dummy = m_SliderDummy->GetAnswer() == eAnswer::eChanged;
    if (autoplay) m_Pending.autoplay = m_SliderEW->GetState() ? 1 : 0;
    if (dummy) m_Pending.dummy_candidate = m_SliderDummy->GetState() ? 1 : 0;
    if (autoplay || dummy) KickSetConfig(true);
}

// Turning music on starts the town's tune for the current time of day, night or day; turning it
// off fades out whatever plays.
void GameSettingManager::OnBgmChanged(bool on) {
    if (!SoundManager::Instance) return;
    if (!on) return SoundManager::Instance->StopBgm(kMusicFade);
    const bool night = LocalClock::GetDayState() == LocalClock::eDayState::eNight;
    SoundManager::Instance->PlayBgm(night ? eBgmIdx::TownNight : eBgmIdx::TownDay, 1, 1, kMusicFade);
}

// ---- The account's switches

void GameSettingManager::KickGetConfig() {
    kit::ShowBusy(true);
    GameServer::Battle::Getconfig(Bind(this, &GameSettingManager::CallbackGetConfig),
                                  {.singlebattle = kFieldBattlesAutoplay}, eRetry::DialogCancel);
}

void GameSettingManager::CallbackGetConfig(RDHBattleGetconfig& reply) {
    kit::ShowBusy(false);
    if (!reply.IsErrorHappened() && reply.Succeeded()) {
        m_configData.notification = reply.notification;
        m_configData.autoplay = reply.autoplay;
        m_configData.dummy_candidate = reply.dummy_candidate;
        m_bConfigRead = true;
        // A change that waited for the read goes out now, over what the server holds.
        if (m_Pending.Any()) return KickSetConfig(m_bDimmed);
        ShowConfig();
    } else {
        // After a failed read the two sliders fall back to fixed positions and waiting changes are
        // dropped. m_bConfigRead stays false, so the next change to a server switch tries the read
        // again.
        m_SliderEW->SetState(false);
        m_SliderDummy->SetState(true);
        m_Pending = {};
        if (std::exchange(m_bDimmed, false) && CommonBlackBoardController::Instance) {
            CommonBlackBoardController::Instance->Hide();
        }
    }
    // A picture reload in progress keeps its own state; replacing it would end the wait for the
    // buildings early.
    if (m_State == eState::eWaitConfig || m_State == eState::eMain) m_State = eState::eSetup;
}

void GameSettingManager::KickSetConfig(bool dim) {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    if (dim && !m_bDimmed && CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiFrontGame);
        m_bDimmed = true;
    }
    m_State = eState::eWaitConfig;
    // A request carries all the values together, so sending before a read would overwrite settings
    // that the player never touched. The change stays in m_Pending and CallbackGetConfig comes
    // back here once the values are known.
    if (!m_bConfigRead) return KickGetConfig();
    // Lays the waiting changes over the last known values and empties them. If the server holds
    // notification 1, autoplay 0 and dummy_candidate 1 and only autoplay 1 is pending, the request
    // carries 1, 1 and 1.
    for (auto [field, pending] : {std::pair{&m_configData.notification, &m_Pending.notification},
                                  std::pair{&m_configData.autoplay, &m_Pending.autoplay},
                                  std::pair{&m_configData.dummy_candidate, &m_Pending.dummy_candidate}}) {
        if (*pending) *field = **pending;
        pending->reset();
    }
    kit::ShowBusy(true);
    GameServer::Battle::Config(Bind(this, &GameSettingManager::CallbackSetConfig),
                               {.notification = m_configData.notification,
                                .autoplay = m_configData.autoplay,
                                .dummy_candidate = m_configData.dummy_candidate,
                                .singlebattle = kFieldBattlesAutoplay},
                               eRetry::DialogCancel);
}

void GameSettingManager::CallbackSetConfig(RDHBattleGetconfig& reply) {
    kit::ShowBusy(false);
    if (!reply.IsErrorHappened() && reply.Succeeded()) {
        // The reply's values replace the ones sent, so the sliders show what the server reports.
        m_configData.notification = reply.notification;
        m_configData.autoplay = reply.autoplay;
        m_configData.dummy_candidate = reply.dummy_candidate;
        ShowConfig();
    }
    // m_bDimmed stays set while the dimmer is going away; UpdateMain clears it once the dimmer is
    // hidden and only then unblocks touches.
    if (m_bDimmed && CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Hide();
    } else {
        m_bDimmed = false;
    }
}

// Only an exact 1 shows as on. The notification value has no slider here, because its switch
// follows the device's pushBattleEnd.
void GameSettingManager::ShowConfig() {
    m_SliderEW->SetState(m_configData.autoplay == 1);
    m_SliderDummy->SetState(m_configData.dummy_candidate == 1);
}

}  // namespace tw
