/*
 * Steps one window, either the navigator's or the one of opened buildings, through a single
 * showing: wait for the town, load, open, take one answer, close. Update runs the handler of the
 * current step once a frame, and a handler that is not ready returns without changing m_Step, so
 * it is tried again next frame. The settings choose the window and its contents. The event
 * character's faces are requested before loading, made into atlases before the window opens, and
 * released after the navigator's window has closed.
 */
#include "game/castle/navi/CastleNaviPreview.h"

#include <utility>

#include "game/castle/hub/clsCastleManage.h"
#include "game/castle/navi/CastleEventChara.h"
#include "game/core/clsGameMaster.h"
#include "game/core/screens/TownScreen.h"
#include "game/master/MissionParam.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eDispState = CastleCharaWindowController::eDispState;
constexpr clsCommonDefine::eLayer kLayer = clsCommonDefine::UiHeightGame;
/// The faces that the preview asks of an event character.
constexpr eEmission kEventFaces[] = {eEmission::eNormal, eEmission::eHappy, eEmission::eAngry, eEmission::eSad,
                                     eEmission::eSuprise};

// Of the display states, these two make the preview start loading the background and effect icons.
bool NeedsIcons(eDispState state) {
    return state == eDispState::eLevelUpBuilding || state == eDispState::eSearchGetCard;
}

}  // namespace

DEFINE_COMPONENT(CastleNaviPreview) {
    SETTINGS(m_DispState, m_Message, m_Emission, m_MissionID, m_EventChara, m_Buildings, m_BGs, m_Effects, m_bCountUp,
             m_bRewardWindow, m_RewardState, m_LabelAnswer);
}

void CastleNaviPreview::Awake() {
    s_Current = this;
}

void CastleNaviPreview::Update() {
    // Awake makes the latest preview the current one. An earlier preview notices here on its next
    // update, switches its parent object off and takes no further step.
    if (s_Current.Get() != this) {
        if (const Ref<SceneObject> root = Object()->Parent()) root->SetActive(false);
        return;
    }
    switch (m_Step) {
        case eStep::eWaitTown: StepWaitTown(); break;
        case eStep::eLoading: StepLoading(); break;
        case eStep::eOpen: StepOpen(); break;
        case eStep::eClosing: StepClosing(); break;
        case eStep::eDone: break;
    }
}

void CastleNaviPreview::StepWaitTown() {
    const Ref<TownScreen> town = TownScreen::Instance;
    if (!town || !town->IsSetupEnd() || !CastleCharaWindowController::Instance) return;
    // The windows set themselves up closed in their first update, which comes after this scene's first.
    if (!std::exchange(m_bStarted, true)) return;
    CastleCharaWindowController& window = *CastleCharaWindowController::Instance;
    window.Setup();
    if (m_EventChara > 0) {
        for (const eEmission face : kEventFaces)
            clsCastleManage::Instance().GetEventChara().LoadChara(face, m_EventChara);
    }
    if (NeedsIcons(m_DispState) && !m_bRewardWindow) window.StartLoadBGEffectIcon();
    m_Step = eStep::eLoading;
}

void CastleNaviPreview::StepLoading() {
    CastleCharaWindowController& window = *CastleCharaWindowController::Instance;
    // downloadAsset is called only while the window reports that it is loading, and this step
    // repeats for as long as it returns true.
    if (window.GetLoadingState() == CastleCharaWindowController::eLoadingState::eLoading && window.downloadAsset())
        return;
    CastleEventChara& eventChara = clsCastleManage::Instance().GetEventChara();
    // With no event character requested the slots are empty and this passes at once.
    if (!eventChara.IsEndChara()) return;
    // Must come before the window is shown, so that its event sprites already have their atlases
    // when it opens.
    eventChara.CreateAtlas();
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Disp(kLayer);
    if (m_bRewardWindow) {
        LevelUpRewardWindow& rewards = *LevelUpRewardWindow::Instance;
        rewards.SetIDList(m_Buildings);
        rewards.SetDispState(m_RewardState);
        rewards.Open();
    } else {
        Fill(window);
        window.Disp(kLayer);
    }
    m_Step = eStep::eOpen;
}

// A mission id of 0 or an empty message skips that call, leaving what SetDispState laid out.
// m_Emission is cast without a check, so it must be a valid expression number.
void CastleNaviPreview::Fill(CastleCharaWindowController& window) {
    window.SetBuildingIDList(m_Buildings);
    window.SetBGIDList(m_BGs);
    window.SetEffectIDList(m_Effects);
    const bool bEvent = m_EventChara > 0;
    window.SetDispState(m_DispState, bEvent);
    if (m_MissionID > 0) window.SetMissionID(m_MissionID, true);
    if (!m_Message.empty()) window.SetMessage(m_Message, static_cast<eEmission>(m_Emission), bEvent);
}

void CastleNaviPreview::StepOpen() {
    if (m_bRewardWindow) {
        LevelUpRewardWindow& rewards = *LevelUpRewardWindow::Instance;
        // eNone keeps this step waiting; any other answer is taken as the close press.
        if (kit::AnswerOnceOpen(&rewards, &LevelUpRewardWindow::GetAnswer) == LevelUpRewardWindow::eAnswer::eNone)
            return;
        if (m_LabelAnswer) m_LabelAnswer->SetText("答え eClose");
        rewards.Close();
        m_Step = eStep::eClosing;
        return;
    }
    CastleCharaWindowController& window = *CastleCharaWindowController::Instance;
    // The preview drives the navigator's window itself, so this must run each frame before the
    // state and the answer are read.
    window.UpdateMain();
    if (window.GetWindowState() != CastleCharaWindowController::eWindowState::eOpen) return;
    // The exchange lets the gauge animation begin once, on the first frame that finds the window
    // open, and not again while the answer is awaited.
    if (m_bCountUp && !std::exchange(m_bCounted, true)) window.BeginRewardGageAnimation();
    const CastleCharaWindowController::eAnswer answer = window.GetAnswer();
    if (answer == CastleCharaWindowController::eAnswer::eNone) return;
    if (m_LabelAnswer) m_LabelAnswer->SetText("答え " + std::string(NamesOf(answer).NameOf(static_cast<int>(answer))));
    window.Hide();
    m_Step = eStep::eClosing;
}

void CastleNaviPreview::StepClosing() {
    if (m_bRewardWindow) {
        if (LevelUpRewardWindow::Instance->GetWindowState() != CommonWindowController::eWindowState::eClose) return;
    } else {
        CastleCharaWindowController& window = *CastleCharaWindowController::Instance;
        // The window still has to be stepped after Hide, or it would not get as far as eClose.
        window.UpdateMain();
        if (window.GetWindowState() != CastleCharaWindowController::eWindowState::eClose) return;
        window.Delete();
        // Released only after the window has closed, so the faces stay available while it is still
        // on screen.
        clsCastleManage::Instance().GetEventChara().ReleaseChara();
    }
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    // Nothing leads out of eDone, so one preview shows its window once.
    m_Step = eStep::eDone;
}

}  // namespace tw
