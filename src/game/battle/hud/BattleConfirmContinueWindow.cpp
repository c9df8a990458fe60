/*
 * Asks the player, against a countdown, whether to pay gems to continue a battle or extend its
 * time, and runs the button that flips between two titles. Setup fills in prices, countdown and
 * the shared banner, BeforeOpen clears the screen around the window, and UpdateMain applies each
 * countdown frame to the number. Taps and the timeout both end up in m_Answer, which the owner
 * polls through GetAnswer. The banner, balloon and blackboard are shared objects, so JustClose has
 * to hand them back as they were.
 */
#include "game/battle/hud/BattleConfirmContinueWindow.h"

#include "base/Number.h"
#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/LogWindow.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/PressBalloon.h"
#include "game/ui/ScrollDirectionController.h"
#include "messages/battle_waitbar.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using eLayer = clsCommonDefine::eLayer;

// Used both for a gem balance below the price and for the last, urgent part of the countdown.
constexpr Color kShortfall{1, 0.5f, 0, 1};
constexpr Color kUrgentEdge{64.0f / 255, 0, 0, 1};
constexpr Vector3 kBannerAt{0, 164, 0};
constexpr float kForwardX = -170, kMiddleX = -170, kEndX = -15;
constexpr float kBalloonY = -25;
/// The number grows in from this size, and then settles to its own.
constexpr Vector3 kCountFrom{112, 112, 0}, kCountTo{80, 80, 0};

ScrollDirectionController* Banner() {
    return ScrollDirectionController::Instance.Get();
}

PressBalloon* Balloon() {
    return PressBalloon::Instance.Get();
}

}  // namespace

DEFINE_COMPONENT(BattleConfirmContinueWindow) {
    BINDS(m_TouchBlocker, m_LabelHogyoku, m_LabelCnt);
    HANDLERS(OnPressExpl, OnReleaseExpl);
    BUTTONS(OnClickButton, ButtonYes, ButtonNo);
}

// One window serves both offers; timeExtension picks the price, the banner texts and the
// explanation. Setup has to be paired with JustClose: a second call in between would save this
// window's own banner layout as the earlier one.
void BattleConfirmContinueWindow::Setup(bool timeExtension, int contiTime) {
    m_TimeExtend = timeExtension;
    m_ContinueTime = contiTime;
    const int gems = UserDataManager::Instance().GetPlayerDataManager().ryo;
    const GlobalData& global = GlobalData::GetInstance();
    const int price = timeExtension ? global.GetWTBTimeExtendCost() : global.GetWTBContinueCost();
    // The first label holds the player's gems and the second the price.
    if (m_LabelHogyoku.size() > 1) {
        m_LabelHogyoku[0]->SetText(FormatNumber(gems));
        // With 30 gems and a price of 50 the balance turns orange; with exactly 50 it stays white.
        // Nothing but the colour depends on this comparison.
        m_LabelHogyoku[0]->SetColor(gems < price ? kShortfall : Color{1, 1, 1, 1});
        m_LabelHogyoku[1]->SetText(FormatNumber(price));
    }
    m_countdown.Setup(timeExtension, contiTime);
    if (ScrollDirectionController* banner = Banner()) {
        banner->SetForwardText(timeExtension ? "[0da105]　　　　時間延長" : "[0da105]　　　コンティニュー", kForwardX);
        banner->SetMiddleText("[000000]" + GameMessage::Get(timeExtension ? Msg::BattleMessageUSTimeExtension00
                                                                          : Msg::BattleMessageUSContinue00),
                              kMiddleX, {});
        banner->SetEndText("", kEndX);
        banner->SetTextState(ScrollDirectionController::eTextState::eNone);
        banner->SetPos(kBannerAt);
        // The banner's former text positions and sizes are kept in these two lists until JustClose
        // puts them back, so they are sized to match the new layout first.
        m_textPosPast.assign(ScrollDirectionTextPos.size(), {});
        m_textSizePast.assign(ScrollDirectionTextSize.size(), {});
        banner->SetTextPosition({ScrollDirectionTextPos.begin(), ScrollDirectionTextPos.end()}, m_textPosPast);
        banner->SetTextSize({ScrollDirectionTextSize.begin(), ScrollDirectionTextSize.end()}, m_textSizePast);
    }
    // Whatever was waiting to be sent, the answer goes first.
    GameServer::ClearAllRequest();
}

// Reading takes the answer away, so a tap is reported once. An answer read while the window is not
// fully open is dropped and reported as none.
BattleConfirmContinueWindow::eAnswer BattleConfirmContinueWindow::GetAnswer() {
    const eAnswer answer = m_WindowState == eWindowState::eOpen ? m_Answer : eAnswer::eNone;
    m_Answer = eAnswer::eNone;
    return answer;
}

// The number is blanked and the old answer cleared here, so nothing from an earlier showing
// appears before the first countdown frame.
void BattleConfirmContinueWindow::BeforeOpen() {
    if (ScrollDirectionController* banner = Banner()) banner->Begin(true, false, eLayer::UiFrontGame);
    if (const Ref<BattleMainManager> battle = BattleMainManager::Instance(); battle && battle->logWindow())
        battle->logWindow()->DispOff();
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->ExclusiveDisp(eLayer::UiMiddleGame);
    if (m_LabelCnt) m_LabelCnt->SetText("");
    m_Answer = eAnswer::eNone;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    m_CloseBallooninUpdate = false;
}

void BattleConfirmContinueWindow::UpdateMain() {
    if (m_WindowState != eWindowState::eOpen) return;
    // Unscaled time keeps the countdown running at its normal pace when the game's time scale is
    // changed.
    const ContinueCountdown::Frame frame = m_countdown.Advance(Time::UnscaledDelta());
    if (m_LabelCnt) {
        // A newly started number replays its grow-in and movement from the beginning.
        if (frame.started) {
            for (const Ref<UITweener>& tween : {Ref<UITweener>(m_LabelCnt->Object()->GetComponent<TweenScale>()),
                                                Ref<UITweener>(m_LabelCnt->Object()->GetComponent<TweenPosition>())}) {
                if (!tween) continue;
                tween->ForceReset(true);
                tween->Play(true);
            }
        }
        if (frame.shown) m_LabelCnt->SetText(FormatNumber(*frame.shown));
        if (frame.urgent) {
            m_LabelCnt->SetColor(kShortfall);
            m_LabelCnt->SetEffectColor(kUrgentEdge);
        }
        // The movement is stopped first, and the shrink starts from the present scale so that the
        // number does not jump. This overwrites the range of the scale tween, which JustClose
        // restores.
        if (frame.shrink) {
            if (const Ref<TweenPosition> move = m_LabelCnt->Object()->GetComponent<TweenPosition>())
                move->SetEnabled(false);
            if (const Ref<TweenScale> size = m_LabelCnt->Object()->GetComponent<TweenScale>()) {
                size->from = m_LabelCnt->Object()->LocalScale();
                size->to = {0, 0, 0};
                size->ForceReset(true);
                size->Play(true);
            }
        }
        // The number is cleared before the banner resumes, as it would otherwise hang over a
        // banner that is rolling on.
        if (frame.releaseBanner && Banner() && Banner()->IsDisp()) {
            if (const Ref<TweenScale> size = m_LabelCnt->Object()->GetComponent<TweenScale>()) size->SetEnabled(false);
            m_LabelCnt->SetText("");
            Banner()->PauseOff();
        }
    }
    // Nobody answered in time: the player declines.
    if (frame.answerNo) m_Answer = eAnswer::eNo;
    // Finishes a release that came while the balloon was still opening. The request is dropped if
    // the balloon has gone or is already closing, so it cannot shut a balloon opened by a later
    // press.
    if (m_CloseBallooninUpdate && Balloon()) {
        if (Balloon()->GetWindowState() == eWindowState::eOpen) {
            m_CloseBallooninUpdate = false;
            Balloon()->Close();
        } else if (!Balloon()->isOpen() || Balloon()->GetWindowState() == eWindowState::eClosing) {
            m_CloseBallooninUpdate = false;
        }
    }
}

// Both buttons pass through this check, while the timeout in UpdateMain writes m_Answer directly.
// A later tap replaces an answer that has not been read yet.
void BattleConfirmContinueWindow::Answer(eAnswer answer) {
    // A tap before the banner has unrolled is not yet an answer.
    if (m_WindowState != eWindowState::eOpen || !Banner() || !Banner()->IsDisp()) return;
    m_Answer = answer;
}

void BattleConfirmContinueWindow::OnButtonYes() {
    Answer(eAnswer::eYes);
}

void BattleConfirmContinueWindow::OnButtonNo() {
    Answer(eAnswer::eNo);
}

// The balloon takes its horizontal place from the pressed object, or 0 without one. Unlike an
// answer, it does not wait for the banner.
void BattleConfirmContinueWindow::OnPressExpl(Ref<SceneObject> pressed) {
    if (m_WindowState != eWindowState::eOpen || !Balloon()) return;
    const std::string text =
        GameMessage::Get(m_TimeExtend ? Msg::BattleMessageUSTimeExtension01 : Msg::BattleMessageUSContinue01);
    // Beside the button and clear of the banner above.
    Balloon()->SetUp("", text, {pressed ? pressed->LocalPosition().x : 0, kBalloonY, 0}, {1, 0, 0});
    Balloon()->Open();
}

void BattleConfirmContinueWindow::OnReleaseExpl() {
    if (!Balloon()) return;
    // A balloon still opening closes as soon as it has opened.
    if (Balloon()->GetWindowState() != eWindowState::eOpen) m_CloseBallooninUpdate = true;
    Balloon()->Close();
}

// Returning from a pause counts as letting go, so the balloon does not stay up if the real release
// never arrived.
void BattleConfirmContinueWindow::OnApplicationPauseProc(bool pause) {
    if (!pause) OnReleaseExpl();
}

// An answer nobody has read is discarded, and the paused banner is released so that it can finish.
void BattleConfirmContinueWindow::BeforeClose() {
    m_Answer = eAnswer::eNone;
    if (Banner()) Banner()->PauseOff();
}

// Undoes what Setup, BeforeOpen and the countdown changed, leaving the label and the banner ready
// for the next use.
void BattleConfirmContinueWindow::JustClose() {
    // UpdateMain does nothing once the window is no longer open, so a pending balloon close would
    // not be carried out there.
    if (Balloon() && Balloon()->isOpen()) Balloon()->CloseImmediate();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    if (m_LabelCnt) {
        m_LabelCnt->SetColor({1, 1, 1, 1});
        m_LabelCnt->SetEffectColor({0, 0, 0, 1});
        // The tweens are stopped before the scale range is rewritten, so none is still running on
        // the shrink's values.
        for (const Ref<UITweener>& tween : m_LabelCnt->Object()->GetComponents<UITweener>()) tween->SetEnabled(false);
        if (const Ref<TweenScale> size = m_LabelCnt->Object()->GetComponent<TweenScale>()) {
            size->from = kCountFrom;
            size->to = kCountTo;
            size->method = UITweener::Method::EaseInOut;
        }
    }
    if (ScrollDirectionController* banner = Banner()) {
        banner->SetForwardText("", kForwardX);
        banner->SetMiddleText("", kMiddleX, {});
        banner->SetEndText("", kEndX);
        // The setters also hand back the layout they replace; here that is this window's own, and
        // it is thrown away.
        std::vector<Vector3> ours(ScrollDirectionTextPos.size());
        // Empty lists mean that Setup found no banner, and then there is no earlier layout to put
        // back.
        if (!m_textPosPast.empty()) banner->SetTextPosition(m_textPosPast, ours);
        if (!m_textSizePast.empty()) banner->SetTextSize(m_textSizePast, ours);
        m_textPosPast.clear();
        m_textSizePast.clear();
    }
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
}

// ---- The continue button

DEFINE_COMPONENT(BattleContinueButton) {
    BINDS(m_spriteFont);
    HANDLERS(OnTweenEnd, OnTweenEnd_Font00, OnTweenEnd_Font01);
}

// Both titles start hidden; Open brings up the first.
void BattleContinueButton::Start() {
    for (const Ref<Sprite>& title : m_spriteFont) title->Object()->SetActive(false);
}

// Every opening begins with the first title, whichever was showing at the last close. With fewer
// than two titles the button opens without touching them.
void BattleContinueButton::Open(bool reset) {
    Object()->SetActive(true);
    if (reset) ResetTween(Object(), true, TWEEN_GROUP);
    PlayTween(Object(), true, TWEEN_GROUP);
    if (m_spriteFont.size() < 2) return;
    m_spriteFont[0]->Object()->SetActive(true);
    m_spriteFont[1]->Object()->SetActive(false);
}

void BattleContinueButton::Close() {
    PlayTween(Object(), false, TWEEN_GROUP);
}

// After the button has faded in, the first title, already visible, is played backwards, which sets
// off the alternation in FontTweenEnd. After the fade-out the whole object is hidden.
void BattleContinueButton::OnTweenEnd(Ref<UITweener> tween) {
    m_disp = tween->IsForward();
    if (!m_disp) {
        Object()->SetActive(false);
        return;
    }
    if (!m_spriteFont.empty()) PlayTween(m_spriteFont[0]->Object(), false, FONT_TWEEN_GROUP);
}

// The end of one tween starts the next: title 0 fades out, title 1 fades in and out, then title 0
// fades in again. A forward end turns the same title round; a backward end hands over to the
// other.
void BattleContinueButton::FontTweenEnd(int index, bool forward) {
    if (m_spriteFont.size() < 2) return;
    const Ref<SceneObject> self = m_spriteFont[index]->Object();
    if (forward) {
        PlayTween(self, false, FONT_TWEEN_GROUP);
        return;
    }
    // The titles take turns for as long as the button is shown.
    self->SetActive(false);
    // 1 - index swaps 0 and 1, so this works for exactly two titles.
    const Ref<SceneObject> other = m_spriteFont[1 - index]->Object();
    // The object is activated before its tween is played, since a tween on an inactive object
    // would not advance.
    other->SetActive(true);
    PlayTween(other, true, FONT_TWEEN_GROUP);
}

void BattleContinueButton::OnTweenEnd_Font00(Ref<UITweener> tween) {
    FontTweenEnd(0, tween->IsForward());
}

void BattleContinueButton::OnTweenEnd_Font01(Ref<UITweener> tween) {
    FontTweenEnd(1, tween->IsForward());
}

}  // namespace tw
