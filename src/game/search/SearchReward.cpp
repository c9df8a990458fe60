/*
 * Drives what follows a deck's route as one state machine that UpdateMain steps: the treasure box,
 * the result text, the win, failure or abort animation, the list of what was found, and the
 * question whether to go on, claim or revive. Handlers named Wait or Update poll a window, banner
 * or effect and return until it answers; server requests instead park the machine in a state that
 * UpdateMain ignores, and the reply's callback moves it on. The run finishes in eEnd with
 * m_eAnswer set beforehand. The found list can be shown twice, before and after the claim, and
 * AfterFound decides by m_eRewardType which pass it was.
 */
#include "game/search/SearchReward.h"

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/core/SoundManager.h"
#include "game/core/screens/NavigatorWindow.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/gear/GearWindow.h"
#include "game/master/CardData.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/SearchParam.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/search/SearchCardController.h"
#include "game/search/SearchConfirmWindow.h"
#include "game/search/SearchResultEffect.h"
#include "game/search/SearchShared.h"
#include "game/search/SearchTableManager.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/ScrollDirectionController.h"
#include "game/ui/SearchStartBanner.h"
#include "messages/castle_notice.h"
#include "messages/search.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using Answer = SearchReward::Answer;
using eBoxState = SearchTreasureBox::eState;
using eEffectState = SearchResultEffect::State;
using Navi = NavigatorWindow;

// The x places of the banner's three text slots. BeginBanner fills only the middle one and blanks
// the other two.
constexpr float kBannerForwardX = -355, kBannerMiddleX = -190, kBannerEndX = -15;
constexpr Vector3 kBannerPosition{0, 195, 0};
constexpr float kFoundBannerWidth = 260;
constexpr float kOpenedBannerWidth = 200;

/// The scroll banner over the navigator's window, paused once it has unrolled.
void BeginBanner(const std::string& text, ScrollDirectionController::eTextState kind, float width) {
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    // Without a banner nothing is shown, and the states that wait for it to unroll let the
    // sequence go on at once.
    if (!banner) return;
    banner->SetForwardText("", kBannerForwardX);
    banner->SetMiddleText(text, kBannerMiddleX, {});
    banner->SetEndText("", kBannerEndX);
    banner->SetTextState(kind);
    banner->SetPos(kBannerPosition);
    banner->Begin(true, width, false, false, clsCommonDefine::eLayer::UiFrontGame);
}

void ShowBanner(bool shown) {
    // Toggles the banner's object without ending the banner, so it can come back after a detail
    // window closes.
    if (ScrollDirectionController::Instance) ScrollDirectionController::Instance->Object()->SetActive(shown);
}

/// The screen's tap prompt, at a place or hidden.
void TapText(std::optional<Vector3> at) {
    const Ref<SearchTableManager> screen = SearchTableManager::Instance;
    if (!screen) return;
    at ? screen->EnableTapText(*at) : screen->DisableTapText();
}

std::string SearchName(int id) {
    const SearchParam::Ptr row = SearchParam::Get(id);
    // An unknown id gives an empty name.
    return row ? row->m_Name : std::string();
}

}  // namespace

// ---- The sequence ----

SearchReward::SearchReward(ScreenModal& modal, Ref<SceneObject> edit, Ref<Label> ryoLabel)
    : m_Modal(modal), m_Edit(std::move(edit)), m_RyoLabel(std::move(ryoLabel)) {}

void SearchReward::Setup() {
    m_SearchResultEffect = SearchResultEffect::Instance;
    if (m_SearchResultEffect) m_SearchResultEffect->Setup();
}

// True only while the selected search is still open. Clearing the search therefore turns this
// false, which both CallbackGetReward and AfterFound depend on.
bool SearchReward::IsFinal() const {
    const auto& selected = SearchShared::Searches().GetSelectedData();
    return selected && SearchShared::Searches().IsOpenSearch(selected->m_eID) &&
           SearchShared::Searches().IsFinal(selected->m_eID);
}

void SearchReward::End(Answer answer) {
    // The screen comes out from behind the dimmer that the box and the results stood over.
    kit::Undim();
    // The answer is set before the state, so that eEnd is never entered here with an old answer.
    m_eAnswer = answer;
    Enter(State::eEnd);
}

// Gives up the sequence after a reply that cannot be used: the busy sign goes first, then the
// message opens and the answer becomes eError.
void SearchReward::Error(const RDHBase& reply) {
    kit::ShowBusy(false);
    m_Modal.OpenMessage(SearchShared::ErrorText(reply));
    End(Answer::eError);
}

void SearchReward::FadeInTreasureBox(const RDHTypes::SearchResultData& result) {
    m_SearchResultData = result;
    // Leftovers of an earlier run must go: an old eGet would make AfterFound skip the question
    // about going on, and old m_Opened entries would be announced again.
    m_eRewardType = RewardType::eNone;
    m_eAnswer = Answer::eNone;
    m_Opened = {};
    m_CardDataArray = CreateCardDataArray(result.commanders);
    m_SearchResultEffect = SearchResultEffect::Instance;
    // Every status except kFailure is passed as true here; an unknown status is only caught once
    // the box has ended, in UpdateTreasureBox.
    if (m_SearchResultEffect)
        m_SearchResultEffect->PlayTreasureBoxStartToWait(result.count, result.result_status != SearchShared::kFailure);
    Enter(State::eTreasureBoxFadeIn);
}

// An abort skips the box and the found list: its animation plays and UpdateAnim then ends with
// eClose, without a claim.
void SearchReward::PlayAbort() {
    m_eAnswer = Answer::eNone;
    m_SearchResultEffect = SearchResultEffect::Instance;
    Enter(State::eInitAbortAnim);
}

void SearchReward::StopEffect() {
    if (!m_SearchResultEffect) return;
    m_SearchResultEffect->StopEffect();
    m_SearchResultEffect->StopPaperSnow();
}

void SearchReward::Destroy() {
    // Replies still under way hold a weak pointer to this flag. Lowering and replacing it makes
    // their callbacks return without touching this object, while requests sent later get a fresh
    // flag.
    if (m_SearchResultEffect) m_SearchResultEffect->Destroy();
    *m_Alive = false;
    m_Alive = std::make_shared<bool>(true);
    m_eState = State::eNone;
}

void SearchReward::UpdateMain() {
    // One state is handled per call, so a state entered by a handler gets its first turn on the
    // next call.
    switch (m_eState) {
        case State::eTreasureBoxFadeIn:
        case State::eTreasureBoxTouch: UpdateTreasureBox(); break;
        case State::eTextEffect: UpdateTextEffect(); break;
        // The two states of an animation share a handler, which is given the first of the pair and
        // compares it with m_eState to tell starting from waiting.
        case State::eInitFailedAnim:
        case State::eFailedAnim: UpdateAnim(State::eInitFailedAnim); break;
        case State::eInitWinAnim:
        case State::eWinAnim: UpdateAnim(State::eInitWinAnim); break;
        case State::eInitAbortAnim:
        case State::eAbortAnim: UpdateAnim(State::eInitAbortAnim); break;
        case State::eInitGetCardSearchDirection: InitGetCardSearchDirection(); break;
        case State::eWaitGetCardSearchForward: WaitGetCardSearchForward(); break;
        case State::eWaitGetCardSearchPlayAnim: WaitGetCardSearchPlayAnim(); break;
        case State::eWaitGetCardSearchMessage: WaitGetCardSearchMessage(); break;
        case State::eCommanderDetail: UpdateCommanderDetail(); break;
        case State::eGearDetail: UpdateGearDetail(); break;
        case State::eWaitGetCardSearchClose: WaitGetCardSearchClose(); break;
        case State::eInitClearSearchOpenBuilding: InitClearSearchOpenBuilding(); break;
        case State::eWaitClearSearchOpenBuildingForward: WaitClearSearchOpenBuildingForward(); break;
        case State::eDispClearSearchOpenBuilding: DispClearSearchOpenBuilding(); break;
        // This way into eEnd does not pass through End, so whoever enters eWaitClose must have set
        // m_eAnswer and removed the dimmer already.
        case State::eWaitClose:
            if (m_CharaWindow) m_CharaWindow->UpdateMain();
            if (!m_CharaWindow || m_CharaWindow->GetWindowState() == Navi::eWindowState::eClose) {
                if (m_CharaWindow) m_CharaWindow->Delete();
                Enter(State::eEnd);
            }
            break;
        case State::eContinueConfirm: UpdateContinueConfirm(); break;
        case State::eConfirmRetryReward: UpdateRetryReward(); break;
        case State::eWaitContinueClose: WaitContinueClose(); break;
        case State::eWaitSearchScroll: WaitSearchScroll(); break;
        case State::eWaitConfirmSearch: WaitConfirmSearch(); break;
        case State::eConfirmRevive: UpdateConfirmRevive(); break;
        case State::eReviveGemShop:
            m_GemShopFlow.UpdateMain();
            // Whatever happened in the shop, the revive question is asked afresh, and the cost is
            // checked again on a yes.
            if (m_GemShopFlow.IsEnd()) OpenReviveDialog();
            break;
        case State::eResultText: UpdateResultText(); break;
        case State::eSetAutoFavorites: UpdateSetAutoFavorites(); break;
        case State::eErrorSetAutoFavorites:
            // Closing the message goes back to eSetAutoFavorites, which sends the request again if
            // it is still needed.
            if (m_Modal.MessageDone(true)) Enter(State::eSetAutoFavorites);
            break;
        default: break;  // The waits for replies, and the end.
    }
}

// ---- The box and the result text ----

void SearchReward::UpdateTreasureBox() {
    const Ref<SearchTreasureBox> box = m_SearchResultEffect ? m_SearchResultEffect->TreasureBox() : nullptr;
    if (!box) return;
    if (m_eState == State::eTreasureBoxFadeIn) {
        // Touch is enabled only when the box itself waits for it, so a tap during the fade-in
        // cannot open it.
        if (box->GetState() != eBoxState::eTouchWait) return;
        m_SearchResultEffect->SetActiveTreasureBoxTouch(true);
        return Enter(State::eTreasureBoxTouch);
    }
    // The box reaches eEnd by itself after the touch; until then this returns on every call.
    if (box->GetState() != eBoxState::eEnd) return;
    box->Stop();
    m_SearchResultEffect->SetActiveTreasureBoxTouch(false);
    switch (m_SearchResultData.result_status) {
        case SearchShared::kFailure: m_SearchResultEffect->PlayFailedEffect(); break;
        case SearchShared::kSuccess:
            // The last route of a search gets the clear effect, any other success the plain one.
            // The paper snow accompanies both.
            IsFinal() ? m_SearchResultEffect->PlayClearEffect() : m_SearchResultEffect->PlaySuccessEffect();
            m_SearchResultEffect->PlayPaperSnow();
            break;
        default:
            // A result that is neither would leave the lord waiting under the blocker; it is a failed reply.
            m_Modal.OpenMessage(kConnectionErrorText);
            return End(Answer::eError);
    }
    Enter(State::eTextEffect);
}

void SearchReward::UpdateTextEffect() {
    if (m_SearchResultEffect->GetState() != eEffectState::eTextEnd) return;
    // The text effect and the snow stop before the failure or win animation starts.
    StopEffect();
    Enter(m_SearchResultData.result_status == SearchShared::kFailure ? State::eInitFailedAnim : State::eInitWinAnim);
}

// Runs one animation in two steps: the init state starts it and moves on, the play state updates
// it until it ends. What comes next depends on which init state was passed.
void SearchReward::UpdateAnim(State init) {
    if (!m_SearchResultEffect) return;
    if (m_eState == init) {
        if (init == State::eInitFailedAnim) m_SearchResultEffect->PlayFailed();
        if (init == State::eInitWinAnim) m_SearchResultEffect->PlayWin();
        if (init == State::eInitAbortAnim) m_SearchResultEffect->PlayAbort();
        // Adds one to the init state, so each play state has to follow its init state directly in
        // the enum: eInitWinAnim leads to eWinAnim.
        Enter(static_cast<State>(static_cast<int>(init) + 1));
        return;
    }
    m_SearchResultEffect->UpdateMain();
    if (!m_SearchResultEffect->IsEnd()) return;
    switch (init) {
        case State::eInitFailedAnim: {
            const auto& selected = SearchShared::Searches().GetSelectedData();
            // A failure on the first route has found nothing to revive for.
            if (selected && selected->m_iLevel == 1) return KickRetire();
            return OpenReviveDialog();
        }
        case State::eInitWinAnim:
            // The last route leaves nothing to go on to, so the reward is claimed without asking.
            // Its effects keep running until CallbackGetReward stops them; on other routes they
            // stop here.
            if (IsFinal()) return GetRewardCommon();
            StopEffect();
            return Enter(State::eInitGetCardSearchDirection);
        default: return End(Answer::eClose);
    }
}

// ---- What was found ----

void SearchReward::InitGetCardSearchDirection() {
    const SearchManager& searches = SearchShared::Searches();
    const bool commanders = searches.IsFindRewardCommander(), treasure = searches.IsFindRewardTreasure();
    // Both kinds, then commanders alone; the treasure text serves the rest, including the case
    // where neither flag is set.
    BeginBanner(GameMessage::Get(commanders && treasure ? Msg::SearchText_Success_Find_Both
                                 : commanders           ? Msg::SearchText_Success_Find_Commander
                                                        : Msg::SearchText_Success_Find_Treasure),
                ScrollDirectionController::eTextState::eSearchSuccess, kFoundBannerWidth);
    SearchShared::PlaySe(SoundManager::eSE::eEnpower_Absorption);
    m_CharaWindow = NavigatorWindow::Instance;
    // The icons are loaded while the banner still unrolls, ahead of the window that needs them.
    if (m_CharaWindow && m_CharaWindow->GetBGIDListCount() > 0) m_CharaWindow->StartLoadBGEffectIcon();
    Enter(State::eWaitGetCardSearchForward);
}

void SearchReward::WaitGetCardSearchForward() {
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    // ePauseOn means that the banner has unrolled and holds. Only then does the window open over
    // it.
    if (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOn) return;
    if (!m_CharaWindow) return AfterFound();
    // On the first pass these are the finds of the route, on the second the amounts and cards of
    // the claim, since CallbackGetReward overwrites both members.
    m_CharaWindow->SetSearchCardList(m_CardDataArray, m_SearchResultData);
    m_CharaWindow->SetDispState(Navi::eDispState::eSearchGetCard, false);
    m_CharaWindow->DispImmidiate();
    m_CharaWindow->Disp(clsCommonDefine::eLayer::UiHeightGame);
    Enter(State::eWaitGetCardSearchPlayAnim);
}

void SearchReward::WaitGetCardSearchPlayAnim() {
    m_CharaWindow = NavigatorWindow::Instance;
    if (!m_CharaWindow) return AfterFound();
    m_CharaWindow->UpdateMain();
    // The icons start popping up only once the window is fully open.
    if (m_CharaWindow->GetWindowState() != Navi::eWindowState::eOpen) return;
    m_CharaWindow->PlaySearchCardAnim();
    Enter(State::eWaitGetCardSearchMessage);
}

// Finds can be opened only while the list is up and its icons have finished. A true result also
// guarantees that m_CharaWindow is set, which WaitGetCardSearchMessage relies on.
bool SearchReward::IsEnableCheckCard() const {
    return m_eState == State::eWaitGetCardSearchMessage && m_CharaWindow && m_CharaWindow->IsEndSearchCardAnim();
}

void SearchReward::WaitGetCardSearchMessage() {
    // The banner's answer is read first and so lost while the icons still pop up.
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    // With no banner to tap, the answer counts as ePauseOff, so the list closes as soon as its
    // icons are done, unless a detail was asked for.
    const auto bannerAnswer = banner ? banner->GetAnswer() : ScrollDirectionController::eAnswer::ePauseOff;
    if (!IsEnableCheckCard()) return;
    // A tapped find goes before a tapped banner: the detail cases return, so a banner answer read
    // in the same call is dropped.
    switch (m_CharaWindow->GetAnswer()) {
        case Navi::eAnswer::eGearDetail: {
            const std::shared_ptr<GearData> gear = m_CharaWindow->GetGearData();
            if (!gear || !GearWindow::Instance) return;
            TapText(std::nullopt);
            ShowBanner(false);
            // The window is hidden at once but kept in m_CharaWindow, because BackToFound brings
            // the same one back.
            m_CharaWindow->HideImmidiate();
            GearWindow::Instance->UpdateData(gear);
            GearWindow::Instance->Open();
            return Enter(State::eGearDetail);
        }
        case Navi::eAnswer::eDetail: {
            TapText(std::nullopt);
            const std::shared_ptr<CardData> card = m_CharaWindow->GetSearchCard();
            if (!card || !CommanderDetailController::Instance) return;
            ShowBanner(false);
            m_CharaWindow->HideImmidiate();
            // The edit screen is hidden as well for a commander's detail; UpdateCommanderDetail
            // turns it on again.
            if (m_Edit) m_Edit->SetActive(false);
            CommanderDetailController::Instance->UpdateData(card);
            CommanderDetailController::Instance->Disp();
            if (banner) banner->SetTouchBlockerActive(false);
            return Enter(State::eCommanderDetail);
        }
        default: break;
    }
    if (bannerAnswer == ScrollDirectionController::eAnswer::ePauseOff) CardPauseOff();
}

// The common way back from both details. It enters the message state directly, so the icons'
// animation is not played a second time.
void SearchReward::BackToFound() {
    ShowBanner(true);
    if (m_CharaWindow) m_CharaWindow->DispImmidiate();
    TapText(SearchTableManager::GET_CARD_TAP_POS);
    Enter(State::eWaitGetCardSearchMessage);
}

void SearchReward::UpdateCommanderDetail() {
    const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
    // If the detail controller has gone, that counts as going back, so the sequence does not hang
    // here.
    if (detail && detail->GetAnswer() != CommanderDetailController::eAnswer::eBack) return;
    if (detail) detail->Hide();
    if (m_Edit) m_Edit->SetActive(true);
    BackToFound();
}

void SearchReward::UpdateGearDetail() {
    const Ref<GearWindow> window = GearWindow::Instance;
    if (window && kit::AnswerOnceOpen(window) != GearWindow::eAnswer::eBack) return;
    if (window) window->Close();
    BackToFound();
}

void SearchReward::CardPauseOff() {
    TapText(std::nullopt);
    if (m_CharaWindow) m_CharaWindow->Hide();
    // The banner and the window close side by side; WaitGetCardSearchClose goes on only when both
    // have finished.
    if (ScrollDirectionController::Instance) ScrollDirectionController::Instance->PauseOff();
    Enter(State::eWaitGetCardSearchClose);
}

void SearchReward::WaitGetCardSearchClose() {
    // The window is stepped before the banner is tested, so that its closing advances even while
    // the banner still plays.
    if (m_CharaWindow) m_CharaWindow->UpdateMain();
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    if (banner && banner->IsPlay()) return;
    if (m_CharaWindow && m_CharaWindow->GetWindowState() != Navi::eWindowState::eClose) return;
    AfterFound();
}

void SearchReward::AfterFound() {
    // The order of these tests matters. A failure returns to the revive question, since its finds
    // were only being looked at. After a success the first pass has m_eRewardType eNone and asks
    // about going on; a no claims the reward and shows the list again, and this time eGet leads to
    // the end or to what was opened.
    if (SearchShared::Searches().m_SearchResultData.result_status == SearchShared::kFailure) return OpenReviveDialog();
    // After a final claim the search has been cleared, so this is false on the second pass. Were
    // it still true, the same reward would be claimed again.
    if (IsFinal()) return GetRewardCommon();
    if (m_eRewardType != RewardType::eGet) return OpenContinueDialog();
    if (m_Opened.IsNone()) return End(Answer::eClose);
    Enter(State::eInitClearSearchOpenBuilding);
}

// ---- What the reward opened ----

void SearchReward::InitClearSearchOpenBuilding() {
    BeginBanner(GameMessage::Get(Msg::SearchText_Add_Building_Scroll), ScrollDirectionController::eTextState::eItemAdd,
                kOpenedBannerWidth);
    SearchShared::PlaySe(SoundManager::eSE::eMissionClear);
    Enter(State::eWaitClearSearchOpenBuildingForward);
}

void SearchReward::WaitClearSearchOpenBuildingForward() {
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    if (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOn) return;
    m_CharaWindow = NavigatorWindow::Instance;
    if (!m_CharaWindow) return End(Answer::eClose);
    // The three lists are handed over before the window is displayed, with the contents that
    // ApplySearchReward returned.
    m_CharaWindow->SetBuildingIDList(m_Opened.buildings);
    m_CharaWindow->SetBGIDList(m_Opened.backgrounds);
    m_CharaWindow->SetEffectIDList(m_Opened.effects);
    m_CharaWindow->SetDispState(Navi::eDispState::eLevelUpBuilding, false);
    m_CharaWindow->Disp(clsCommonDefine::eLayer::UiHeightGame);
    Enter(State::eDispClearSearchOpenBuilding);
}

void SearchReward::DispClearSearchOpenBuilding() {
    m_CharaWindow->UpdateMain();
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    const bool bannerTapped = banner && banner->GetAnswer() == ScrollDirectionController::eAnswer::ePauseOff;
    const bool closed = m_CharaWindow->GetAnswer() == Navi::eAnswer::eClose;
    // A tap on the banner or the window's own close will do, but neither counts before the window
    // is fully open.
    if (m_CharaWindow->GetWindowState() != Navi::eWindowState::eOpen || (!bannerTapped && !closed)) return;
    if (banner) banner->PauseOff();
    m_CharaWindow->Hide();
    kit::Undim();
    // The dimmer and the answer are settled here because eWaitClose enters eEnd without calling
    // End.
    m_eAnswer = Answer::eClose;
    Enter(State::eWaitClose);
}

// ---- Going on, or coming home ----

void SearchReward::OpenContinueDialog() {
    ConfirmWindow& window = *ConfirmWindow::Instance;
    window.SetText(GameMessage::Get(Msg::SearchText_Success_Continue_Confirm_Text, GameMessage::eKeyword::STR1,
                                    SearchName(SearchShared::Searches().GetRewardSearchID())));
    window.SetSubTitle(GameMessage::Get(Msg::SearchText_Success_Continue_Confirm_SubTitle));
    // These button texts are put on a shared window, so UpdateContinueConfirm resets them on every
    // answer; otherwise the retry question, which sets none, would show them.
    window.SetButtonText(GameMessage::Get(Msg::SearchText_Success_Continue_Confirm_Btn_Yes),
                         GameMessage::Get(Msg::SearchText_Success_Continue_Confirm_Btn_No));
    m_Modal.OpenConfirm();
    Enter(State::eContinueConfirm);
}

void SearchReward::UpdateContinueConfirm() {
    using eAnswer = ConfirmWindow::eAnswer;
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {eAnswer::eYes, eAnswer::eNo, eAnswer::eClose});
    if (!answer) return;
    ConfirmWindow::Instance->ResetButtonText();
    if (*answer == eAnswer::eYes) return Enter(State::eWaitContinueClose);
    // Both no and closing the window mean coming home, which claims the reward.
    GetRewardCommon();
}

void SearchReward::WaitContinueClose() {
    using eWindowState = CommonWindowController::eWindowState;
    const Ref<SearchConfirmWindow>& warning = SearchConfirmWindow::Instance;
    if (warning && warning->GetWindowState() != eWindowState::eClose) return;
    // The banner names the next route, and the navigator asks once more before the deck sets out.
    const auto& selected = SearchShared::Searches().GetSelectedData();
    // Without a selected search the banner is given 0 for both the id and the level.
    SearchStartBanner::Play(selected ? selected->m_eID : 0, selected ? selected->m_iLevel : 0);
    SearchShared::PlaySe(SoundManager::eSE::eMissionClear);
    Enter(State::eWaitSearchScroll);
}

void SearchReward::WaitSearchScroll() {
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    if (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOn) return;
    m_CharaWindow = NavigatorWindow::Instance;
    // If the navigator's window is not there to ask, the yes already given is enough and the deck
    // goes on.
    if (!m_CharaWindow) return End(Answer::eContinue);
    const auto& selected = SearchShared::Searches().GetSelectedData();
    // Keeps the message id within five consecutive texts: level 3 gives SearchText_Start_Text1 +
    // 2, level 7 is cut to 5 and gives + 4, and no selection uses the first. The five ids must
    // stay in sequence.
    const int level = std::clamp(selected ? selected->m_iLevel : 1, 1, 5);
    m_CharaWindow->SetDispState(Navi::eDispState::eSearchStartConfirm, false);
    m_CharaWindow->SetMessage(
        GameMessage::Get(static_cast<GameMessage::eID>(static_cast<int>(Msg::SearchText_Start_Text1) + level - 1)),
        eEmission::eHappy, false);
    m_CharaWindow->DispImmidiate();
    m_CharaWindow->Disp(clsCommonDefine::eLayer::UiHeightGame);
    Enter(State::eWaitConfirmSearch);
}

void SearchReward::WaitConfirmSearch() {
    const auto state = m_CharaWindow->GetWindowState();
    // While the window moves it is only updated; its answer is read once it has settled.
    if (state == Navi::eWindowState::eOpening || state == Navi::eWindowState::eClosing) {
        return m_CharaWindow->UpdateMain();
    }
    const Navi::eAnswer answer = m_CharaWindow->GetAnswer();
    if (answer != Navi::eAnswer::eSearchStart && answer != Navi::eAnswer::eClose) return;
    if (ScrollDirectionController::Instance) ScrollDirectionController::Instance->PauseOff();
    m_CharaWindow->Hide();
    if (answer == Navi::eAnswer::eSearchStart) return End(Answer::eContinue);
    // Declining to set out does not claim anything: it leads back to the question about going on.
    OpenContinueDialog();
}

// ---- A failed route ----

void SearchReward::OpenReviveDialog() {
    UseGemConfirmWindow& window = *UseGemConfirmWindow::Instance;
    // This is reached from the failure animation, from the list of finds and from the gem shop, so
    // the shared window is closed before it is set up again.
    window.ForceClose();
    window.SetupData(UseGemConfirmWindow::eDispState::eSearchRevive);
    m_Modal.Open(window);
    Enter(State::eConfirmRevive);
}

void SearchReward::UpdateConfirmRevive() {
    using eAnswer = UseGemConfirmWindow::eAnswerState;
    const auto answer = m_Modal.Answer(*UseGemConfirmWindow::Instance, &UseGemConfirmWindow::GetAnswerState,
                                       {eAnswer::eYes, eAnswer::eReward, eAnswer::eClose});
    if (!answer) return;
    // Yes tries to revive, eReward shows what was found and returns here through AfterFound, and
    // closing gives the route up.
    switch (*answer) {
        case eAnswer::eYes: return ReviveRequest();
        case eAnswer::eReward: return Enter(State::eInitGetCardSearchDirection);
        default: return KickRetire();
    }
}

void SearchReward::ReviveRequest() {
    // Having exactly the cost is enough: with a cost of 100, 99 ryo opens the shop and 100
    // revives. Nothing is deducted here; the sequence only ends with eRevived.
    if (PlayerData().ryo < GlobalData::GetInstance().GetSearchContinueCost()) {
        m_Modal.LeaveDimmer();
        m_GemShopFlow.Open(m_Edit, m_RyoLabel, false);
        return Enter(State::eReviveGemShop);
    }
    End(Answer::eRevived);
}

void SearchReward::KickRetire() {
    kit::ShowBusy(true);
    // The callback holds this as a plain pointer, so it checks the alive flag before using it.
    // Until the reply comes the machine rests in eWaitRetire.
    GameServer::Search::Retire(
        [this, alive = std::weak_ptr<bool>(m_Alive)](RDHBase& reply) {
            if (alive.lock() && *alive.lock()) CallbackRetire(reply);
        },
        {.startData = SearchShared::StartData()}, GameServer::eRetry::None);
    Enter(State::eWaitRetire);
}

void SearchReward::CallbackRetire(RDHBase& reply) {
    kit::ShowBusy(false);
    // A lost connection and a refusal are treated alike here, unlike in the claim, which offers to
    // try again after a lost one.
    if (reply.IsErrorHappened() || !reply.Succeeded()) return Error(reply);
    const auto& selected = SearchShared::Searches().GetSelectedData();
    if (selected) {
        // The index is one above the deck number, so deck 0 becomes index 1. Both this and the
        // cancelling happen only after the server has accepted, and are then saved.
        PlayerData().SetRaidDataIndex(selected->m_iDeckNo + 1);
        if (const auto search = SearchShared::Searches().GetData(selected->m_eID)) search->Cancel();
    }
    SearchShared::Save();
    End(Answer::eClose);
}

// ---- The claim ----

void SearchReward::GetRewardCommon() {
    kit::ShowBusy(true);
    GameServer::Search::Get_Reward(
        [this, alive = std::weak_ptr<bool>(m_Alive)](RDHSearchGet_Reward& reply) {
            if (alive.lock() && *alive.lock()) CallbackGetReward(reply);
        },
        {.startData = SearchShared::StartData()}, GameServer::eRetry::None);
    Enter(State::eWaitGetReward);
}

void SearchReward::CallbackGetReward(RDHSearchGet_Reward& reply) {
    kit::ShowBusy(false);
    // An answer lost on the way may have brought the deck home already: the same claim again is answered as it was.
    if (reply.IsErrorHappened()) return OpenRetryReward(SearchShared::ErrorText(reply));
    // A reply that arrived but refused the claim ends the sequence; only a lost one leads to the
    // retry question.
    if (!reply.Succeeded()) return Error(reply);
    const RDHTypes::SearchRewardData& reward = reply.rewardData;
    m_CardDataArray = CreateCardDataArray(reward.commanders);
    // Decided before the search is cleared, which ends its last route.
    const bool final = IsFinal();
    // Needs the cards built just above, and must run before the ryo label and the save below so
    // that both take in the reward.
    m_Opened = ApplySearchReward(UserDataManager::Instance(), reward, m_CardDataArray, reply.serverTime);
    // Marks the claim as done, which makes AfterFound finish instead of asking about going on.
    m_eRewardType = RewardType::eGet;
    // Only the amounts, commanders and gears are replaced. The status and count of the route's
    // result stay as they were.
    m_SearchResultData.zeni = reward.zeni;
    m_SearchResultData.food = reward.food;
    m_SearchResultData.exp = reward.exp;
    m_SearchResultData.ryo = reward.ryo;
    m_SearchResultData.gacha_point = reward.gacha_point;
    m_SearchResultData.battle_point = reward.battle_point;
    m_SearchResultData.commanders = reward.commanders;
    m_SearchResultData.gears = reward.gears;
    if (m_RyoLabel) m_RyoLabel->SetText(std::to_string(PlayerData().ryo));
    SearchShared::Save();
    // A final route has had its clear effect and win animation, so it skips the result text and
    // goes to the favourites or the list. Any other claim plays the result effect first.
    if (final) {
        StopEffect();
        return Enter(OwnedCards().NeedSetAutoFavorite() ? State::eSetAutoFavorites
                                                        : State::eInitGetCardSearchDirection);
    }
    if (m_SearchResultEffect) {
        m_SearchResultEffect->PlayResultEffect();
        m_SearchResultEffect->PlayPaperSnow();
    }
    Enter(State::eResultText);
}

void SearchReward::OpenRetryReward(std::string failure) {
    // The text is kept because it is shown only if the player declines to try again.
    m_RewardFailure = std::move(failure);
    ConfirmWindow& window = *ConfirmWindow::Instance;
    window.SetText(kConnectionRetryQuestion);
    window.SetSubTitle("エラー");
    m_Modal.OpenConfirm();
    Enter(State::eConfirmRetryReward);
}

void SearchReward::UpdateRetryReward() {
    using eAnswer = ConfirmWindow::eAnswer;
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {eAnswer::eYes, eAnswer::eNo, eAnswer::eClose});
    if (!answer) return;
    // A yes sends the claim again, and another lost reply comes back to this question, with no
    // limit on the number of tries.
    if (*answer == eAnswer::eYes) return GetRewardCommon();
    m_Modal.OpenMessage(m_RewardFailure);
    End(Answer::eError);
}

void SearchReward::UpdateResultText() {
    // The counterpart of the final branch in CallbackGetReward: once the text has ended, the
    // effects stop and the favourites come before the list.
    if (!m_SearchResultEffect || m_SearchResultEffect->GetState() != eEffectState::eTextEnd) return;
    StopEffect();
    Enter(OwnedCards().NeedSetAutoFavorite() ? State::eSetAutoFavorites : State::eInitGetCardSearchDirection);
}

void SearchReward::UpdateSetAutoFavorites() {
    // Tested again although the callers have tested it, because the error state also returns here
    // and the need may be gone by then.
    if (!OwnedCards().NeedSetAutoFavorite()) return Enter(State::eInitGetCardSearchDirection);
    kit::ShowBusy(true);
    OwnedCards().KickFavorites([this, alive = std::weak_ptr<bool>(m_Alive)](RDHBase& reply) {
        // A reply that comes after Destroy leaves even the busy sign alone.
        if (!alive.lock() || !*alive.lock()) return;
        kit::ShowBusy(false);
        // A refusal is a failure as much as a lost connection: the favourites are sent again.
        if (reply.IsErrorHappened() || !reply.Succeeded()) {
            m_Modal.OpenMessage(kConnectionErrorText);
            return Enter(State::eErrorSetAutoFavorites);
        }
        Enter(State::eInitGetCardSearchDirection);
    });
    Enter(State::eWaitSetAutoFavorites);
}

}  // namespace tw
