// The balloon over a badge: the players' comments, and the act that a unit chose this turn.
#include "game/battle/hud/BattleUnitIcon.h"

#include <algorithm>

#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/battle/command/InfoSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleUnitIconSupport.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

constexpr Color kNewComment{0, 1, 0, 1};
/// The room that a balloon keeps from the screen's edges, in pixels.
constexpr float kBalloonEdgeRoom = 4;

}  // namespace

// ---- The balloon

Ref<TweenScale> BattleUnitIcon::BalloonTween() const {
    return ComponentOf<TweenScale>(m_MessageTween);
}

bool BattleUnitIcon::IsPlayingMessageTween() const {
    const Ref<TweenScale> tween = BalloonTween();
    return tween && tween->IsEnabled();
}

bool BattleUnitIcon::IsMessageShown() const {
    return m_MessageTween && m_MessageTween->IsActive() && m_MessageWindow->Object()->IsActive();
}

const std::string& BattleUnitIcon::messageText() const {
    static const std::string none;
    return m_Message ? m_Message->Text() : none;
}

Color BattleUnitIcon::messageColor() const {
    return m_MessageWindow ? m_MessageWindow->GetColor() : Color{};
}

void BattleUnitIcon::SizeBalloon() {
    const float width = m_Message->PrintedSize().x + uniticon::kBalloonRoom * m_px;
    m_MessageWindow->SetSize({width, uniticon::kBalloonHeight * m_px});
    m_MessageWindow->Object()->SetActive(true);
}

namespace {

/// How much further a balloon that spans `span` across and `rise` up the screen slides to keep clear of the screen's
/// panels over the board, staying between `left` and `right`: to whichever side of a panel leaves it nearer its
/// badge, and not at all where neither side has room for it.
float ClearOfPanels(Vector2 span, Vector2 rise, float left, float right) {
    float slide = 0;
    for (const Rect& panel : BalloonClearance::Shown()) {
        const float from = span.x + slide, to = span.y + slide;
        const bool meets =
            from < panel.x + panel.width && panel.x < to && rise.x < panel.y + panel.height && panel.y < rise.y;
        if (!meets) continue;
        const float leftward = panel.x - kBalloonEdgeRoom - to,
                    rightward = panel.x + panel.width + kBalloonEdgeRoom - from;
        const bool leftFits = from + leftward >= left, rightFits = to + rightward <= right;
        if (leftFits && (!rightFits || -leftward <= rightward)) {
            slide += leftward;
        } else if (rightFits) {
            slide += rightward;
        }
    }
    return slide;
}

}  // namespace

void BattleUnitIcon::KeepBalloonOnScreen() {
    if (!IsMessageShown()) return;
    const Ref<Camera> camera = Camera::ForLayer(m_MessageTween->Layer());
    if (!camera) return;
    // The balloon reaches right from over the badge's left end. Where the screen's edge would cut it, it slides along
    // as far as it must to stand whole on the screen, its left end first where it is wider than the screen; one that
    // would lie wholly off the screen stays there with its badge.
    const auto screenX = [&](float x) { return camera->WorldToScreenPoint(m_Body->TransformPoint({x, 0, 0})).x; };
    const float origin = screenX(0);
    const float pixelsPerUnit = screenX(1) - origin;
    if (pixelsPerUnit <= 0) return;
    const float width = m_MessageWindow->Size().x * pixelsPerUnit;
    const Rect screen = camera->PixelRect();
    const bool inSight = origin + width > screen.x && origin < screen.x + screen.width;
    const float left = screen.x + kBalloonEdgeRoom;
    const float right = screen.x + screen.width - kBalloonEdgeRoom;
    float shift = inSight ? std::max(left - origin, std::min(0.0f, right - width - origin)) : 0.0f;
    // Nor is it read cut under a panel of the screen that stands over the board, such as the time until the enemy
    // acts at the top right: it slides on past the panel's side.
    if (inSight) {
        const Rect balloon = m_MessageWindow->ScreenRect();
        shift += ClearOfPanels({origin + shift, origin + shift + width}, {balloon.y, balloon.y + balloon.height}, left,
                               right);
    }
    Vector3 at = m_MessageTween->LocalPosition();
    at.x = shift / pixelsPerUnit;
    m_MessageTween->SetLocalPosition(at);
}

void BattleUnitIcon::SetActMessageShown(bool shown) {
    m_actMessage = shown;
    if (m_MessageTouch) m_MessageTouch->SetEnabled(shown);
}

void BattleUnitIcon::CloseBalloonNow() {
    if (!m_MessageTween) return;
    m_MessageTween->SetActive(false);
    m_Message->Object()->SetActive(false);
    m_MessageWindow->Object()->SetActive(false);
    m_Message->SetPlainText("");
}

void BattleUnitIcon::OpenBalloon() {
    const Ref<TweenScale> tween = BalloonTween();
    tween->ForceReset(true);
    tween->Play(true);
}

void BattleUnitIcon::SetMessage(const std::optional<std::string>& message, bool withAnime) {
    if (!m_MessageTween) return;
    SetActMessageShown(false);
    if (message && !message->empty()) {
        const bool hidden = allAlpha() == 0;
        m_MessageTween->SetActive(true);
        m_Message->Object()->SetActive(true);
        // Other players' words are text, never markup.
        m_Message->SetPlainText(*message);
        m_Message->SetColor({1, 1, 1, hidden ? 0.0f : 1.0f});
        SizeBalloon();
        if (!withAnime || IsPlayingMessageTween() || hidden) {
            m_MessageTween->SetLocalScale({1, 1, 1});
        } else {
            OpenBalloon();
            m_MessageWindow->SetColor(kNewComment);
        }
        return;
    }
    if (message && m_Message->Text().empty()) return;
    if (withAnime && m_MessageTween->IsActive()) {
        const Ref<TweenScale> tween = BalloonTween();
        tween->ForceReset(false);
        tween->Play(false);
        return;
    }
    CloseBalloonNow();
}

void BattleUnitIcon::SetActMessage(const std::string& message, Color color) {
    if (!m_MessageTween) return;
    m_pastMessage = m_actMessage ? m_pastMessage : m_Message->Text();
    if (message.empty()) {
        CloseBalloonNow();
        SetActMessageShown(false);
        return;
    }
    m_MessageTween->SetActive(true);
    m_Message->Object()->SetActive(true);
    m_Message->SetPlainText(message);
    m_Message->SetColor(color);
    SizeBalloon();
    SetActMessageShown(true);
    if (!IsPlayingMessageTween()) OpenBalloon();
}

void BattleUnitIcon::RestoreComment() {
    const std::string past = std::move(m_pastMessage);
    m_pastMessage.clear();
    SetMessage(past, false);
}

void BattleUnitIcon::OnClickMessage(Ref<SceneObject>) {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!m_actMessage || !unit || !battle) return;
    const RDHTypes::BattleHistory* entry = TurnActOf(*battle, unit->userID, unit->deckID, battle->turnCount());
    if (entry) ShowTurnAct(*battle, *unit, *entry->act);
}

void BattleUnitIcon::ResetMessage() {
    const std::shared_ptr<BattleUnit> unit = m_unit.lock();
    const eUnitType type = unit ? unit->UnitType : eUnitType::Normal;
    const bool fixture = type == eUnitType::Gate || type == eUnitType::Turrent || type == eUnitType::Yagura ||
                         type == eUnitType::ReinforceYagura || type == eUnitType::Tenshu;
    if (fixture) {
        SetMessage(std::string{}, false);
        CloseBalloonNow();
    } else if (m_actMessage) {
        const std::string past = m_pastMessage;
        if (past.empty()) {
            SetMessage(std::string{"-"}, false);
            SetMessage(std::string{}, true);
        } else {
            SetMessage(past, false);
        }
    }
    SetActMessageShown(false);
    m_pastMessage.clear();
}

void BattleUnitIcon::SetMessageColor(Color color) {
    if (m_MessageWindow && allAlpha() != 0) m_MessageWindow->SetColor(color);
}

void BattleUnitIcon::TweenEnd_WindowAnime(UITweener& tween) {
    if (tween.IsForward()) return;
    CloseBalloonNow();
}

}  // namespace tw
