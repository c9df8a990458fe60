// The town selection's frame step: one named step for each state, and the taps that start the flows.
#include <algorithm>

#include "game/castle/CastleStorehouse.h"
#include "game/castle/effects/GetEstateDirection.h"
#include "game/castle/select/CastleDispController.h"
#include "game/castle/select/CastleSelectInputWindow.h"
#include "game/castle/select/CastleSelectListController.h"
#include "game/castle/select/CastleSelectManager.h"
#include "game/castle/select/CastleSelectPreviewManager.h"
#include "game/core/SoundManager.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/BuildingParam.h"
#include "game/master/LevelParam.h"
#include "game/master/StoreParam.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingIndicater.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/TextInput.h"
#include "widgets/UICamera.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

using eWindowState = CommonWindowController::eWindowState;
using eTutorial = TutorialMainManager::eState;
using eAnim = GetEstateDirectionParticle::eAnim;

// A flight launches amount * kFlightScale / storeMax pieces, held between kFlightMin and
// kFlightMax, so a payment equal to the whole store gives 20 and a very small one still gives 5.
constexpr int kFlightScale = 20;
constexpr int kFlightMin = 5;
constexpr int kFlightMax = 20;
constexpr const char* kCastleLimitText = "これ以上城下町を\n増やせません";
// The length named in this prompt is plain text. The field itself is limited by the NAME_LIMIT
// that OnClickNameChangeButton passes on, so the two must change together; the same holds for the
// introduction's prompt and INTRODUCTION_LIMIT.
constexpr const char* kNameExplain = "城下町名(最大6文字)を\n入力してください";
constexpr const char* kIntroductionExplain = "紹介文(最大13文字)を\n入力してください";
constexpr auto kGemWindow = UseGemConfirmWindow::eDispState::eCastleLimitInclease;

// Does nothing without a LoadAnimManager, so a step that waits for the cover has to test the
// instance itself.
void Cover() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
}

void Uncover() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
}

PlayerDataManager& Player() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

/// The flight leaves `pos` for the counter's icon.
void LaunchEstateFlight(const Ref<GetEstateDirection>& flight, const Ref<SceneObject>& counterIcon, eAnim anim,
                        Vector3 pos, int number, int amount) {
    // A missing flight drops the effect and nothing else, as the payment was booked before the
    // launch. Without a counter icon the destination is left as it was last set.
    if (!flight) return;
    if (counterIcon) flight->SetDestinationPos(counterIcon->Position());
    flight->SetDeperturePos(pos);
    flight->Launch(anim, number, amount);
}

}  // namespace

// ---- the frame

CastleSelectManager::Step CastleSelectManager::StepOf(eState state) {
    // Indexed by the numeric value of the state, so the rows must stand in the order in which
    // eState declares its values. A state added to the enum needs a row at the same position, even
    // when it shares a step with its neighbours.
    static constexpr Step kSteps[] = {
        &CastleSelectManager::UpdateWaitInitDrawPreview,
        &CastleSelectManager::UpdateWaitLoadBuildingStoreHouse,
        &CastleSelectManager::UpdateWaitCalcProduct,
        &CastleSelectManager::UpdateCastleMain,
        &CastleSelectManager::UpdateWaitBlackBoardFadeIn,
        &CastleSelectManager::UpdateWaitDrawPreview,
        &CastleSelectManager::UpdateWaitBlackBoardFadeOut,
        &CastleSelectManager::UpdateWaitConfirmForCastleMove,
        &CastleSelectManager::UpdateWaitRequest,  // eWaitTownSaveForCastleMove
        &CastleSelectManager::UpdateWaitLoadSmallIconFromTownSave,
        &CastleSelectManager::UpdateWaitInputCastleName,
        &CastleSelectManager::UpdateWaitRequest,  // eWaitTownSaveForCastleName
        &CastleSelectManager::UpdateWaitInputIntroduction,
        &CastleSelectManager::UpdateWaitRequest,  // eWaitPlayerSetForIntroduction
        &CastleSelectManager::UpdateWaitConfirmForCastleAdd,
        &CastleSelectManager::UpdateWaitRequest,  // eWaitPlayerIncleaseTownCapacity
        &CastleSelectManager::UpdateGemShop,      // eShortRyo
        &CastleSelectManager::UpdateGemShop,      // eConfirmAdult
        &CastleSelectManager::UpdateGemShop,      // eWaitLoadAnimForRyoShop
        &CastleSelectManager::UpdateGemShop,      // eWaitShopGetList
        &CastleSelectManager::UpdateGemShop,      // eRyoShop
        &CastleSelectManager::UpdateGemShop,      // eWaitLoadAnimCloseForRyoShopReturn
        &CastleSelectManager::UpdateGemShop,      // eWaitLoadAnimOpenForRyoShopReturn
        &CastleSelectManager::UpdateCommonError,  // eCastleLimitOver
        &CastleSelectManager::UpdateCommonError,
    };
    return kSteps[static_cast<size_t>(state)];
}

// One step runs per frame, and a state set inside it is normally acted on in the next frame;
// StartGemShop is the exception, as it runs the shop's step itself. The move button and the gauges
// are refreshed after the step in every state, so they see the state it has just set.
void CastleSelectManager::UpdateMain() {
    (this->*StepOf(m_State))();
    UpdateMoveButton();
    UpdateStoreGauges();
}

// The town screen, and with it the storehouse's own work on the buttons, is switched off while this screen is up; the
// buttons here stand beside the storehouses and stay shown.
void CastleSelectManager::UpdateStoreGauges() {
    if (CastleStorehouse::Instance) CastleStorehouse::Instance->UpdateGauges();
}

// The way out for refusals and closed messages. Steps that opened no window through m_Modal set
// eCastleMain directly instead.
void CastleSelectManager::BackToMain() {
    m_Modal.End();
    m_State = eState::eCastleMain;
}

// Touch ids of 1 and above are refused, while 0 and negative ids pass. The list is part of the
// test, which is why OnPressCastleListButton can use m_CastleIconList without checking it again.
bool CastleSelectManager::IsListTouchTaken() const {
    return IsTapTaken() && UICamera::CurrentTouchID() < 1 && m_CastleIconList;
}

// The state changes even when there is no ErrorWindow to show the text, so the step belonging to
// `state` must cope with a message that was never opened.
void CastleSelectManager::ShowError(const std::string& text, eState state, clsCommonDefine::eLayer layer) {
    if (ErrorWindow::Instance) m_Modal.OpenMessage(text, layer);
    m_State = state;
}

// ---- entry

void CastleSelectManager::UpdateWaitInitDrawPreview() {
    // The preview notices that its background has arrived only inside its own UpdateMain, so it
    // has to be driven here before its state is tested. Without a preview manager the entry goes
    // straight on.
    if (m_PreviewManager) {
        m_PreviewManager->UpdateMain();
        if (m_PreviewManager->GetState() != CastleSelectPreviewManager::eState::eIdle) return;
    }
    SetupStoreHouse();
    m_State = eState::eWaitLoadBuildingStoreHouse;
}

// The castle covers the screen before it opens this one; a screen set up without the cover goes on at once rather
// than wait for a cover that never comes.
void CastleSelectManager::UpdateWaitLoadBuildingStoreHouse() {
    // A full cover is lifted and the entry moves on in the same frame, without waiting for the
    // fade out to finish. A cover that is still moving holds the state until it settles.
    if (LoadAnimManager::Covered()) {
        Uncover();
    } else if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsPlaying()) {
        return;
    }
    m_State = eState::eWaitCalcProduct;
}

// The entry credits what the town produced while nobody looked, capped by the pools, as the main state does; the
// product times that it moves on would otherwise lose that production.
void CastleSelectManager::UpdateWaitCalcProduct() {
    CatchUpProduction();
    m_State = eState::eCastleMain;
}

// The tutorial test is repeated on each frame of this state. Production is credited here as well
// as at entry, so the pools keep filling while the lord looks at the screen.
void CastleSelectManager::UpdateCastleMain() {
    if (UserDataManager::Instance().IsNewCastle() && TutorialMainManager::IsStartNewCastleTutorial()) {
        StartNewCastleTutorial();
    }
    UpdateArrivals();
    CatchUpProduction();
}

// Runs the same check for rice and money from a two-row table. A row gives the flight, the kind to
// look for in its list of arrived animations, the sound with its flag, and the counter icon to
// pulse.
void CastleSelectManager::UpdateArrivals() {
    struct Flight {
        Ref<GetEstateDirection> direction;
        GetEstateDirection::eAnim kind;
        // A reference to the manager's own flag: the loop works on a copy of the row, and a plain
        // bool would lose the mark when that copy goes.
        bool& played;
        SoundManager::eSE sound;
        void (CastleEstateDispController::*pulse)();
    };
    for (Flight flight : {Flight{m_GetEstateDirectionKome, GetEstateDirection::eAnim::eKome, m_bPlayKomeSE,
                                 SoundManager::eSE::eFlyKome, &CastleEstateDispController::TweenRiceIcon},
                          Flight{m_GetEstateDirectionZeni, GetEstateDirection::eAnim::eZeni, m_bPlayZeniSE,
                                 SoundManager::eSE::eFlyZeni, &CastleEstateDispController::TweenMoneyIcon}}) {
        if (!flight.direction || flight.direction->GetAnswer() != GetEstateDirection::eAnswer::eEnd) continue;
        const auto& arrived = flight.direction->GetKilledAnimList();
        if (std::ranges::find(arrived, flight.kind) == arrived.end()) continue;
        // The pulse comes before the flag test, so it starts whenever an arrival is reported,
        // while the sound plays once per payment.
        if (m_EstateDisp) (m_EstateDisp.Get()->*flight.pulse)();
        if (flight.played) continue;
        // Set even when no SoundManager exists. OnClickStoreIcon clears it after a payment, which
        // lets the next flight sound again.
        flight.played = true;
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(flight.sound, 1, 1);
    }
}

// ---- picking a town and redrawing the preview

void CastleSelectManager::OnPressCastleListButton(Ref<SceneObject> icon) {
    // The press only remembers the town and arms the release; OnReleaseCastleListButton makes the
    // choice visible.
    if (!IsListTouchTaken()) return;
    const CastleSelectDetailData* detail = m_CastleIconList->GetPressedDetailData(icon);
    if (!detail) return;
    // Stored by value, so the choice does not depend on the list entry it came from.
    // ReturnFromShop relies on this when it carries the choice across a new Setup.
    m_SelectedDetailData = *detail;
    SetupStoreHouse();
    m_bClickEnabled = true;
}

// Acts only after a press that found a town, since m_bClickEnabled is set there and cleared here;
// a second release without a new press does nothing. The miniature is not redrawn yet, as that
// waits for a tap on the preview cover.
void CastleSelectManager::OnReleaseCastleListButton(Ref<SceneObject>) {
    if (!IsListTouchTaken() || !m_bClickEnabled || !m_SelectedDetailData) return;
    const int picked = m_SelectedDetailData->m_TownID;
    if (m_CastleObject) m_CastleObject->UpdateData(&*m_SelectedDetailData);
    if (m_CastleIconList) {
        m_CastleIconList->SetSelectedTownID(picked);
        m_CastleIconList->UpdateSelectedDisp();
    }
    // The cover lies over the miniature while it shows another town than the picked one. With town
    // 2 drawn, picking 5 turns the cover on and picking 2 again turns it off.
    if (m_PreviewCover) m_PreviewCover->SetActive(picked != m_PreviewingCastleIndex);
    m_SelectedTownID = picked;
    m_bClickEnabled = false;
    TutorialMainManager::AdvanceFrom(eTutorial::eCastleSelect_01_TouchCastleIcon);
}

// Starts the redraw, which runs through three states: dim the screen, draw behind the dimmer, then
// lift it.
void CastleSelectManager::OnClickPreviewCover() {
    if (!IsTapTaken() || !CommonBlackBoardController::Instance) return;
    CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiFrontGame);
    // If the dimmer did not begin to appear, the tap is dropped before anything has changed.
    // Moving this test below the next lines would leave the busy sign and the touch blocker on
    // with no step to clear them.
    if (CommonBlackBoardController::Instance->GetState() != CommonBlackBoardController::eState::eDisping) return;
    kit::ShowBusy(true);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    // Recorded before the drawing starts, so a later pick is compared with the town that is about
    // to be shown.
    m_PreviewingCastleIndex = m_SelectedTownID;
    m_State = eState::eWaitBlackBoardFadeIn;
    TutorialMainManager::AdvanceFrom(eTutorial::eCastleSelect_03_TouchUpdate);
}

// Waits until the dimmer is fully up, so the sprites change out of sight. UpdateDisp may start a
// background load, which the next state waits for; if it starts none, the preview stays idle and
// that state passes at once.
void CastleSelectManager::UpdateWaitBlackBoardFadeIn() {
    const auto& dimmer = CommonBlackBoardController::Instance;
    if (dimmer && dimmer->GetState() != CommonBlackBoardController::eState::eDisp) return;
    if (m_PreviewManager && m_SelectedDetailData) m_PreviewManager->UpdateDisp(*m_SelectedDetailData);
    m_State = eState::eWaitDrawPreview;
}

void CastleSelectManager::UpdateWaitDrawPreview() {
    if (m_PreviewManager) {
        m_PreviewManager->UpdateMain();
        if (m_PreviewManager->GetState() != CastleSelectPreviewManager::eState::eIdle) return;
    }
    if (m_PreviewCover) m_PreviewCover->SetActive(false);
    if (LoadAnimManager::Covered() && LoadAnimManager::Instance) Uncover();
    kit::ShowBusy(false);
    // The dimmer is this screen's curtain while the miniature is redrawn, not a window's.
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    m_State = eState::eWaitBlackBoardFadeOut;
}

// The touch blocker from OnClickPreviewCover goes last, after both the dimmer and the loading
// indicator are hidden, so no tap reaches the screen during the redraw.
void CastleSelectManager::UpdateWaitBlackBoardFadeOut() {
    const auto& dimmer = CommonBlackBoardController::Instance;
    if (dimmer && dimmer->GetState() != CommonBlackBoardController::eState::eHide) return;
    if (LoadingIndicater::Instance && !LoadingIndicater::Instance->IsHide()) return;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eCastleMain;
}

// ---- moving to the picked town

void CastleSelectManager::OnClickCastleMoveButton() {
    // The window is shared, so its texts and buttons are set before each opening. Without an
    // instance the tap is ignored and the state stays as it is, because
    // UpdateWaitConfirmForCastleMove uses the window unchecked.
    if (!IsTapTaken() || !ConfirmWindow::Instance) return;
    ConfirmWindow& window = *ConfirmWindow::Instance;
    window.SetSubTitle("確認");
    window.SetText("城下町を移動しますか？");
    window.SetYesButtonText(YesNoWindow::eButtonText::eYes);
    window.SetNoButtonText(YesNoWindow::eButtonText::eNo);
    m_Modal.OpenConfirm(clsCommonDefine::UiHeightGame);
    m_State = eState::eWaitConfirmForCastleMove;
    TutorialMainManager::AdvanceFrom(eTutorial::eCastleSelect_05_TouchMove);
}

void CastleSelectManager::UpdateWaitConfirmForCastleMove() {
    // The cover starts with the yes, while the window closes; the town is saved once the screen is covered.
    const auto read = [this](ConfirmWindow& window) {
        const ConfirmWindow::eAnswer answer = window.GetAnswer();
        if (answer == ConfirmWindow::eAnswer::eYes) {
            Cover();
            kit::ShowBusy(true);
            TutorialMainManager::AdvanceFrom(eTutorial::eCastleSelect_06_TouchYes);
        }
        return answer;
    };
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, read, {ConfirmWindow::eAnswer::eYes});
    // A yes must not end here: it falls through to wait for the cover.
    if (answer && *answer != ConfirmWindow::eAnswer::eYes) return BackToMain();
    // Reached on every frame without a refusal, so the end of the fade in that the yes started is
    // what releases the save.
    if (!LoadAnimManager::Instance || !LoadAnimManager::Instance->IsEndFadeIn()) return;
    KickTownSaveForCastleMove();
    m_State = eState::eWaitTownSaveForCastleMove;
}

// Polled until the small icons have loaded, because the atlas is built from them. The busy sign
// raised by the yes ends here, and m_MoveState records that the town has changed; the cover is not
// lifted in this step.
void CastleSelectManager::UpdateWaitLoadSmallIconFromTownSave() {
    SmallIconLoader& icons = SmallIconLoader::GetInstance();
    if (!icons.IsEnd()) return;
    icons.CreateAtlas();
    kit::ShowBusy(false);
    m_State = eState::eCastleMain;
    m_MoveState = MOVE_CASTLE_CHANGED;
}

// ---- renaming and the introduction

void CastleSelectManager::OpenInput(const std::string& initial, int needLength, const std::string& explain, int limit,
                                    eState state) {
    // The name and the introduction share one window, so the start text, needed length,
    // explanation and limit are set at each opening and none is left from the other use. Without a
    // window the state is not changed.
    if (!m_InputWindow) return;
    m_InputWindow->SetInitialString(initial);
    m_InputWindow->NeedDecideStringLength(needLength);
    m_InputWindow->SetExplain(explain);
    if (m_InputWindow->GetInput()) m_InputWindow->GetInput()->SetLimit(limit);
    m_Modal.Open(*m_InputWindow, clsCommonDefine::UiHeightGame);
    m_State = state;
}

void CastleSelectManager::OnClickNameChangeButton() {
    if (!IsTapTaken()) return;
    UserDataManager& user = UserDataManager::Instance();
    // The count is tested first, so HasCastleData is asked only about an id below it. A picked
    // slot without a town opens the field empty.
    const std::string name = m_SelectedTownID < user.GetCastleDataManagerCount() && user.HasCastleData(m_SelectedTownID)
                                 ? user.GetCastleDataManager(m_SelectedTownID).name
                                 : std::string();
    OpenInput(name, 1, kNameExplain, NAME_LIMIT, eState::eWaitInputCastleName);
}

// The introduction belongs to the player and not to the picked town, so no town is looked up. Its
// needed length is 0, where the name asks for 1.
void CastleSelectManager::OnClickMessageModifyButton() {
    OpenInput(Player().introduction, 0, kIntroductionExplain, INTRODUCTION_LIMIT, eState::eWaitInputIntroduction);
}

void CastleSelectManager::UpdateWaitInputCastleName() {
    UpdateWaitInput(&CastleSelectManager::KickTownSaveForCastleName, eState::eWaitTownSaveForCastleName);
}

void CastleSelectManager::UpdateWaitInputIntroduction() {
    UpdateWaitInput(&CastleSelectManager::KickPlayerSetForIntroduction, eState::eWaitPlayerSetForIntroduction);
}

// A decided text goes to the server by `kick`, and the screen waits in `waitState` for the reply.
void CastleSelectManager::UpdateWaitInput(void (CastleSelectManager::*kick)(), eState waitState) {
    // Without the window no answer could ever come, so the wait is given up.
    if (!m_InputWindow) return BackToMain();
    using eAnswer = CastleSelectInputWindow::eAnswer;
    // The text goes to the server as it is decided, while the window closes; the reply ends the modal.
    const auto read = [this, kick, waitState](CastleSelectInputWindow& window) {
        const eAnswer answer = window.GetAnswer();
        if (answer == eAnswer::eComplete) {
            // The kick takes no arguments, so the text is left in m_InputText before it is called.
            m_InputText = window.GetInputText();
            kit::ShowBusy(true);
            (this->*kick)();
            m_State = waitState;
        }
        return answer;
    };
    if (const auto answer = m_Modal.Answer(*m_InputWindow, read, {eAnswer::eComplete})) {
        // Only a refusal goes back. After eComplete, `read` has already moved on to waitState, and
        // BackToMain would overwrite that and end the modal before the reply.
        if (*answer != eAnswer::eComplete) BackToMain();
    }
}

// The town limit's message and an error of the introduction both end on their button.
void CastleSelectManager::UpdateCommonError() {
    if (m_Modal.MessageDone()) BackToMain();
}

// ---- buying a town

void CastleSelectManager::OpenCastleAddWindow(clsCommonDefine::eLayer layer) {
    // The layer is the caller's choice: the first opening uses UiHeightGame, the one after the gem
    // shop UiFrontGame.
    if (!UseGemConfirmWindow::Instance) return;
    UseGemConfirmWindow::Instance->SetupData(kGemWindow);
    m_Modal.Open(*UseGemConfirmWindow::Instance, layer);
}

// At the limit the message stands over everything, on the front layer.
void CastleSelectManager::OnClickCastleAddButton() {
    if (!IsTapTaken()) return;
    const GlobalData& session = GlobalData::GetInstance();
    // Counts the extra places already bought, not the towns in use, and takes 0 when no player
    // data has been received. With a limit of 5, a count of 4 still opens the purchase and 5
    // brings the message.
    const int bought = session.playerGet ? session.playerGet->extraTownCapacity : 0;
    if (bought >= session.GetTownExtraLimit()) {
        return ShowError(kCastleLimitText, eState::eCastleLimitOver, clsCommonDefine::UiFrontGame);
    }
    OpenCastleAddWindow(clsCommonDefine::UiHeightGame);
    m_State = eState::eWaitConfirmForCastleAdd;
}

void CastleSelectManager::UpdateWaitConfirmForCastleAdd() {
    using eGemAnswer = UseGemConfirmWindow::eAnswerState;
    // A yes leads on at once, while the window closes: to the gem shop, which lifts the dimmer itself, or to the
    // purchase, whose reply ends the modal.
    const auto read = [this](UseGemConfirmWindow& window) {
        const eGemAnswer answer = window.GetPurchaseAnswer();
        if (answer != eGemAnswer::eYes) return answer;
        // Having exactly the cost is enough: at a cost of 100, 99 gems lead to the shop and 100 to
        // the purchase.
        if (Player().ryo < GlobalData::GetInstance().GetTownExtraCost()) {
            m_Modal.LeaveDimmer();
            // Must be set before StartGemShop, which runs UpdateGemShop at once and may already
            // read it there.
            m_OldState = eState::eWaitConfirmForCastleAdd;
            StartGemShop(true);
        } else {
            kit::ShowBusy(true);
            KickPlayerIncleaseTownCapacity();
            m_State = eState::eWaitPlayerIncleaseTownCapacity;
        }
        return answer;
    };
    if (const auto answer = m_Modal.Answer(*UseGemConfirmWindow::Instance, read, {eGemAnswer::eYes})) {
        if (*answer != eGemAnswer::eYes) BackToMain();
    }
}

// ---- the gem shop, which the shared flow runs

void CastleSelectManager::OnClickRyoButton() {
    // Remembered for the end of the flow, though UpdateGemShop treats just
    // eWaitConfirmForCastleAdd specially and turns any other value into the main state. The touch
    // blocker stays on until the flow ends or ReturnFromShop has rebuilt the screen.
    m_OldState = m_State;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    StartGemShop(false);
}

// With bShortage the flow opens by its ordinary entry, otherwise by the one without a
// confirmation. Either way it is given the callback that rebuilds this screen on the way back.
void CastleSelectManager::StartGemShop(bool bShortage) {
    const Ref<Label> gems = m_EstateDisp ? m_EstateDisp->GetRyoLabel() : Ref<Label>();
    const auto returnBack = [self = Ref<CastleSelectManager>(this)] {
        if (self) self->ReturnFromShop();
    };
    // Cleared before the flow opens, because the callback sets it. Its value at the end tells a
    // visit to the shop from a refusal.
    m_bBackFromShop = false;
    if (bShortage) {
        m_GemShop.Open(m_EditObject, gems, false, returnBack);
    } else {
        m_GemShop.OpenNoConfirm(m_EditObject, gems, returnBack, true);
    }
    // A first value only: the call below replaces it in the same frame with the state the flow is
    // really in.
    m_State = eState::eShortRyo;
    UpdateGemShop();
}

// Under the cover on the way back: the screen is set up again, since the gems bought may change what it shows.
void CastleSelectManager::ReturnFromShop() {
    m_bBackFromShop = true;
    // Setup starts the screen afresh, so the picked town and its details are kept aside and put
    // back before the storehouse, the town display and the list are filled from them.
    const int picked = m_SelectedTownID;
    const std::optional<CastleSelectDetailData> detail = m_SelectedDetailData;
    Setup();
    m_SelectedDetailData = detail;
    m_SelectedTownID = picked;
    SetupStoreHouse();
    if (m_CastleObject && m_SelectedDetailData) m_CastleObject->UpdateData(&*m_SelectedDetailData);
    if (m_CastleIconList) {
        m_CastleIconList->SetSelectedTownID(picked);
        m_CastleIconList->UpdateSelectedDisp();
    }
    // The miniature shows the current town again; the cover offers the picked one.
    if (m_PreviewCover) m_PreviewCover->SetActive(picked != m_PreviewingCastleIndex);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
}

// Copies the flow's state into m_State while it runs. The seven shop states all lead back to this
// step, so the copy does not alter which step runs next; only eNone and eEnd get past the switch.
void CastleSelectManager::UpdateGemShop() {
    using eFlow = GemShopFlow::eState;
    m_GemShop.UpdateMain();
    switch (m_GemShop.GetState()) {
        case eFlow::eShortRyo: m_State = eState::eShortRyo; return;
        case eFlow::eConfirmAdult: m_State = eState::eConfirmAdult; return;
        case eFlow::eWaitLoadAnimForRyoShop: m_State = eState::eWaitLoadAnimForRyoShop; return;
        case eFlow::eWaitShopGetList: m_State = eState::eWaitShopGetList; return;
        case eFlow::eRyoShop: m_State = eState::eRyoShop; return;
        case eFlow::eWaitLoadAnimCloseForRyoShopReturn: m_State = eState::eWaitLoadAnimCloseForRyoShopReturn; return;
        case eFlow::eWaitLoadAnimOpenForRyoShopReturn: m_State = eState::eWaitLoadAnimOpenForRyoShopReturn; return;
        case eFlow::eNone:
        case eFlow::eEnd: break;
    }
    // Back from the shop, or the lord declined it.
    m_Modal.End();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    // Read and reset in one go, so a later run of the shop cannot find an old return state.
    const eState back = std::exchange(m_OldState, eState::eCastleMain);
    // Both conditions are needed. A shortage followed by a visit to the shop opens the purchase
    // window again, where the next yes compares the gems with the cost anew; a shortage that was
    // declined goes to the main state.
    if (back == eState::eWaitConfirmForCastleAdd && m_bBackFromShop) {
        OpenCastleAddWindow(clsCommonDefine::UiFrontGame);
        m_State = eState::eWaitConfirmForCastleAdd;
        return;
    }
    m_State = eState::eCastleMain;
}

// ---- collecting

void CastleSelectManager::OnClickStoreIcon(Ref<SceneObject> button) {
    // The button's object name decides the kind: "ButtonCoin" collects money, "ButtonKome" rice,
    // and any other name is ignored before anything is paid.
    if (!IsTapTaken() || !button) return;
    CastleStorehouse* store = CastleStorehouse::Instance.Get();
    if (!store) return;
    const bool bCoin = button->Name() == "ButtonCoin";
    if (!bCoin && button->Name() != "ButtonKome") return;
    // The payment happens in this call, and the rest of the method only reports it. A result below
    // 1 means nothing was collected, so neither a flight nor a mission count follows.
    const int amount = bCoin ? store->PayMoney() : store->PayRice();
    if (amount < 1) {
        CastleStorehouse::ShowNothingPaidWarning(m_LabelWarning, m_WarningObject, bCoin);
        return;
    }
    const BuildingDataPtr storehouse = bCoin ? store->GetZeniStore() : store->GetKomeStore();
    const BuildingParam::Ptr row = storehouse ? BuildingParam::Get(storehouse->buildingID()) : nullptr;
    const StoreParam::Ptr capacity = row ? StoreParam::Get(row->m_BuildingLv, row->m_Class) : nullptr;
    // Stays 0 when the storehouse, its building row or its store row is missing; the count below
    // then skips the division and falls to the minimum.
    const int storeMax = capacity ? capacity->m_StoreMax : 0;
    // With a store of 1000, an amount of 300 gives 300 * 20 / 1000 = 6 pieces, 50 gives 1 and is
    // raised to 5, and 1000 gives 20.
    const int count = std::clamp(storeMax > 0 ? amount * kFlightScale / storeMax : 0, kFlightMin, kFlightMax);
    if (bCoin) {
        LaunchGetEstateDirectionZeni(eAnim::eZeni, button->Position(), button->LocalScale(), count, amount);
    } else {
        LaunchGetEstateDirectionKome(eAnim::eKome, button->Position(), button->LocalScale(), count, amount);
    }
    if (m_EstateDisp) m_EstateDisp->UpdateDisp();
    (bCoin ? m_bPlayZeniSE : m_bPlayKomeSE) = false;
    // Money is the first argument and rice the second, against the order in the method's name: 120
    // coins are passed as (120, 0), 120 rice as (0, 120).
    UserDataManager::Instance().GetMissionManager().OnGetKomeZeni(bCoin ? amount : 0, bCoin ? 0 : amount);
}

// Money and rice each have their own flight object and counter icon, so one can be launched while
// the other is still under way.
void CastleSelectManager::LaunchGetEstateDirectionZeni(eAnim anim, Vector3 pos, Vector3, int number, int amount) {
    LaunchEstateFlight(m_GetEstateDirectionZeni, m_IconZeni, anim, pos, number, amount);
}

void CastleSelectManager::LaunchGetEstateDirectionKome(eAnim anim, Vector3 pos, Vector3, int number, int amount) {
    LaunchEstateFlight(m_GetEstateDirectionKome, m_IconKome, anim, pos, number, amount);
}

}  // namespace tw
