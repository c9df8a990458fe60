/*
 * Runs the trip to the gem menu as a state machine that one Open call starts and the owner's
 * per-frame UpdateMain moves on. The question windows, the loading cover and the gem menu are
 * shared instances that report by being polled, so a step asks for something and later frames wait
 * for its result. The full cover hides both swaps: the owner's screen goes off before the packs
 * are requested, and comes back before the cover lifts. A refusal at either question skips the
 * shop states and goes straight to the last wait before the end.
 */
#include "game/shop/GemShopFlow.h"

#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/shop/ChargeConfirmWindow.h"
#include "game/shop/CommonChargeMenu.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/OverlayCalls.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eWindowState = CommonWindowController::eWindowState;

// Reads the stored flag that UpdateConfirmAdult sets; while it is false, each trip passes through
// the age question.
bool IsAdult() {
    return SystemDataManager::Instance().adult;
}

LoadAnimManager& Cover() {
    return *LoadAnimManager::Instance;
}

bool IsClosed(const CommonWindowController& window) {
    return window.GetWindowState() == eWindowState::eClose;
}

}  // namespace

// Only stores what the later steps need and puts the question up; the answer is picked up by
// UpdateShortRyo. The screen object and the label may be null, as they are tested before use.
void GemShopFlow::Open(Ref<SceneObject> editObject, Ref<Label> label, bool cbb, std::function<void()> returnBack) {
    m_EditObject = std::move(editObject);
    m_returnBackCallback = std::move(returnBack);
    m_Label = std::move(label);
    m_bNeedlessCBBC = cbb;
    ConfirmWindow& window = *ConfirmWindow::Instance;
    window.SetText("宝玉が足りません。\nお店で購入しますか？");
    window.SetSubTitle("宝玉不足");
    window.SetYesButtonText(YesNoWindow::eButtonText::eYes);
    window.SetNoButtonText(YesNoWindow::eButtonText::eNo);
    window.Open("UI_main_text_030");
    m_State = eState::eShortRyo;
}

// There is no shortage question here, so an adult starts directly at the cover and anyone else at
// the age question. The dimmer is raised for the age question only when `cbb` is set, while
// without it the adult path takes the dimmer down at once.
void GemShopFlow::OpenNoConfirm(Ref<SceneObject> editObject, Ref<Label> label, std::function<void()> returnBack,
                                bool cbb) {
    m_bNeedlessCBBC = cbb;
    m_Label = std::move(label);
    if (IsAdult()) {
        if (!cbb) overlay::Undim();
        Cover().FadeIn(true);
        m_State = eState::eWaitLoadAnimForRyoShop;
    } else {
        if (cbb) overlay::Dim(clsCommonDefine::UiHeightGame);
        AskAge();
    }
    m_returnBackCallback = std::move(returnBack);
    m_EditObject = std::move(editObject);
}

// Does nothing when no trip is running or it has already ended, so an eEnd that the owner has not
// read yet is kept. Otherwise it closes what the current state can have open and finishes at
// eNone, not eEnd, so IsEnd stays false and the return callback does not run.
void GemShopFlow::EndAtOnce() {
    if (m_State == eState::eNone || m_State == eState::eEnd) return;
    if (m_State == eState::eShortRyo && ConfirmWindow::Instance && ConfirmWindow::Instance->isOpen()) {
        ConfirmWindow::Instance->CloseImmediate();
    }
    if (m_State == eState::eConfirmAdult && ChargeConfirmWindow::Instance && ChargeConfirmWindow::Instance->isOpen()) {
        ChargeConfirmWindow::Instance->CloseImmediate();
    }
    // The menu is tested in whatever state the flow is, because it can be open while the flow
    // still waits for the packs, while it shows the shop, or on the way back.
    if (CommonChargeMenu::Instance && CommonChargeMenu::Instance->isOpen())
        CommonChargeMenu::Instance->CloseImmediate();
    if (m_EditObject) m_EditObject->SetActive(true);
    m_State = eState::eNone;
}

void GemShopFlow::AskAge() {
    ChargeConfirmWindow::Instance->Open();
    m_State = eState::eConfirmAdult;
}

// Shared by both questions once they are answered with yes. With `cbb` set the dimmer stays up
// here and is taken down in UpdateMain when the cover is full.
void GemShopFlow::GoToShop() {
    if (!m_bNeedlessCBBC) overlay::Undim();
    Cover().FadeIn(true);
    m_State = eState::eWaitLoadAnimForRyoShop;
}

void GemShopFlow::UpdateMain() {
    switch (m_State) {
        case eState::eShortRyo: return UpdateShortRyo();
        case eState::eConfirmAdult: return UpdateConfirmAdult();
        case eState::eWaitLoadAnimForRyoShop:
            // The screen may be switched off only behind a full cover, or the player would see it
            // vanish. The packs are requested in the same step, so the cover also hides the wait
            // for the server.
            if (!Cover().IsEndFadeIn()) return;
            overlay::Undim();
            if (m_EditObject) m_EditObject->SetActive(false);
            CommonChargeMenu::Instance->KickShopGetList();
            m_State = eState::eWaitShopGetList;
            return;
        case eState::eWaitShopGetList: return UpdateWaitShopGetList();
        case eState::eRyoShop:
            // GetAnswerState clears the answer as it returns it, so eBack is seen once; the state
            // has to change in this same pass.
            if (CommonChargeMenu::Instance->GetAnswerState() != CommonChargeMenu::eAnswerState::eBack) return;
            Cover().FadeIn(true);
            m_State = eState::eWaitLoadAnimCloseForRyoShopReturn;
            return;
        case eState::eWaitLoadAnimCloseForRyoShopReturn: return UpdateComeBack();
        case eState::eWaitLoadAnimOpenForRyoShopReturn:
            if (!Cover().IsPlaying()) m_State = eState::eEnd;
            return;
        case eState::eNone:
        case eState::eEnd: return;
    }
}

void GemShopFlow::UpdateShortRyo() {
    ConfirmWindow& window = *ConfirmWindow::Instance;
    switch (window.GetAnswer()) {
        case ConfirmWindow::eAnswer::eNo:
            overlay::Undim();
            window.Close();
            break;
        case ConfirmWindow::eAnswer::eYes:
            window.Close();
            if (IsAdult()) {
                GoToShop();
            } else {
                AskAge();
            }
            break;
        default: break;
    }
    // GoToShop and AskAge have already changed m_State after a yes, so this holds only after a no,
    // and then only once the window has finished closing. The next state waits out any cover
    // movement and ends the flow.
    if (m_State == eState::eShortRyo && IsClosed(window)) m_State = eState::eWaitLoadAnimOpenForRyoShopReturn;
}

void GemShopFlow::UpdateConfirmAdult() {
    ChargeConfirmWindow& window = *ChargeConfirmWindow::Instance;
    switch (window.GetAnswerState()) {
        case ChargeConfirmWindow::eAnswerState::eNo:
        case ChargeConfirmWindow::eAnswerState::eClose:
            window.Close();
            overlay::Undim();
            break;
        case ChargeConfirmWindow::eAnswerState::eYes:
            // A yes without the tick still leads to the shop, but nothing is stored, so the
            // question returns on the next trip.
            if (window.IsCheckedAdult()) {
                SystemDataManager::Instance().adult = true;
                // The flag lives in the device's record, which the user save does not hold.
                LocalSaveDataManager::Instance().SaveBoth();
            }
            window.Close();
            GoToShop();
            break;
        case ChargeConfirmWindow::eAnswerState::eNone: break;
    }
    if (m_State == eState::eConfirmAdult && IsClosed(window)) m_State = eState::eWaitLoadAnimOpenForRyoShopReturn;
}

void GemShopFlow::UpdateWaitShopGetList() {
    CommonChargeMenu& menu = *CommonChargeMenu::Instance;
    switch (menu.GetAnswerState()) {
        // The cover is still up from the way in, so a failed request joins the normal way back
        // without a new fade.
        case CommonChargeMenu::eAnswerState::eError: m_State = eState::eWaitLoadAnimCloseForRyoShopReturn; return;
        case CommonChargeMenu::eAnswerState::eReady:
            menu.Setup();
            menu.Open();
            break;
        default: break;
    }
    // Opening takes time: eReady is read once, and later frames find no new answer and only test
    // the window here. The cover lifts when the menu is fully open.
    if (menu.GetWindowState() == eWindowState::eOpen) {
        Cover().FadeOut(true);
        m_State = eState::eRyoShop;
    }
}

void GemShopFlow::UpdateComeBack() {
    CommonChargeMenu& menu = *CommonChargeMenu::Instance;
    if (Cover().IsEndFadeIn()) {
        if (m_returnBackCallback) m_returnBackCallback();
        if (m_EditObject) m_EditObject->SetActive(true);
        if (menu.GetWindowState() == eWindowState::eOpen) menu.Close();
        ShowGems();
        // The cover stays until the menu is fully closed; until then the state is kept and the
        // next frame comes through here again.
        if (!IsClosed(menu)) return;
        Cover().FadeOut(true);
        m_State = eState::eWaitLoadAnimOpenForRyoShopReturn;
    } else if (!Cover().IsPlaying()) {
        if (m_EditObject) m_EditObject->SetActive(true);
        m_State = eState::eWaitLoadAnimOpenForRyoShopReturn;
        ShowGems();
    }
}

// Writes the purse's current count, so gems bought in the menu show when the screen reappears;
// without a label it does nothing.
void GemShopFlow::ShowGems() {
    if (m_Label) m_Label->SetText(std::to_string(UserDataManager::Instance().GetPlayerDataManager().ryo));
}

}  // namespace tw
