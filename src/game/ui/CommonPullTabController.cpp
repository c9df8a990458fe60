/*
 * Slides a drawer between two places, by the finger or by itself. OnDragTab moves it by each
 * finger step and keeps that step in m_delta; a release, a tap, Open or Close then sets
 * autoProcessing, and Update speeds the drawer up until Move reports an end. During that phase
 * isOpened holds the state being left, which is why Open clears it and Close sets it. Touches are
 * refused during a battle turn, but a move already under way goes on.
 */
#include "game/ui/CommonPullTabController.h"

#include <algorithm>

#include "game/core/Frame.h"
#include "game/core/screens/BattleController.h"
#include "widgets/Button.h"
#include "widgets/UICamera.h"
#include "widgets/UIRoot.h"

namespace tw {

DEFINE_COMPONENT(CommonPullTabController) {
    BINDS(m_pullObject, m_contentsRoot);
    SETTINGS(m_pullTab, m_closedPos, m_openedPos);
    HANDLERS(OnClickTab, OnDragTab, OnReleaseButton);
}

bool CommonPullTabController::IsGuarded() {
    return BattleController::Instance && BattleController::Instance->IsPlayingTurn();
}

void CommonPullTabController::Awake() {
    m_pullObjectTransform = m_pullObject;
}

void CommonPullTabController::Start() {
    const Vector2 way = m_openedPos - m_closedPos;
    m_fullDistance = glm::length(way);
    // Two equal places would mean a division by zero, so the direction is zero then.
    m_openDir = m_fullDistance > 0 ? way / m_fullDistance : Vector2(0);
}

void CommonPullTabController::ShowContents() {
    if (!m_contentsRoot->IsActive()) m_contentsRoot->SetActive(true);
}

bool CommonPullTabController::Move(Vector2 delta) {
    SceneObject& object = *m_pullObjectTransform;
    const Vector3 from = object.LocalPosition();
    const Vector2 low = glm::min(m_closedPos, m_openedPos);
    const Vector2 high = glm::max(m_closedPos, m_openedPos);
    // The places may lie either way round. With closed at 0 and opened at -300, a step of -30 from
    // -290 is cut to exactly -300, so the comparison below sees the end.
    const Vector2 place = glm::clamp(Vector2(from) + delta, low, high);
    object.SetLocalPosition({place, from.z});
    return place != m_closedPos && place != m_openedPos;
}

void CommonPullTabController::OnDragTab() {
    if (autoProcessing || IsGuarded()) return;
    ShowContents();
    dragging = true;
    const UITouch* touch = UICamera::CurrentTouch();
    m_delta = touch ? touch->delta * UIRoot::PixelSizeAdjustment() : Vector2(0);
    Move(m_delta);
}

// A tap moves the drawer to the other state.
void CommonPullTabController::OnClickTab() {
    if (IsGuarded()) return;
    ShowContents();
    dragging = false;
    autoProcessing = true;
    m_delta = Vector2(0);
}

void CommonPullTabController::OnReleaseButton() {
    if (!dragging || autoProcessing || IsGuarded()) return;
    Release();
}

// The last step of the finger decides, so a flick always wins and a still release goes back to where it started.
void CommonPullTabController::Release() {
    autoProcessing = true;
    // Positive means towards the opened place. From closed, a last step of 4 that way leaves
    // isOpened false and the drawer opens, while a step of 0 sets it true and the drawer closes.
    // m_delta is not cleared, so the finger's last step is also the starting speed.
    const float along = glm::dot(m_delta, m_openDir);
    if (!isOpened) {
        // Opening starts from the closed state; closing again from the open one.
        isOpened = !(along > 0);
    } else {
        isOpened = !(along >= 0);
    }
    dragging = false;
}

void CommonPullTabController::ChangeState() {
    autoProcessing = false;
    dragging = true;
    m_delta = Vector2(0);
    if (!IsGuarded()) Release();
}

void CommonPullTabController::Open() {
    if (autoProcessing) return;
    autoProcessing = true;
    isOpened = false;
    dragging = false;
    m_delta = Vector2(0);
    ShowContents();
}

void CommonPullTabController::Close(bool force) {
    if (autoProcessing && !force) return;
    autoProcessing = true;
    isOpened = true;
    dragging = false;
    m_delta = Vector2(0);
}

void CommonPullTabController::CloseImmediate() {
    autoProcessing = false;
    isOpened = false;
    dragging = false;
    m_pullObjectTransform->SetLocalPosition({m_closedPos, 0});
    m_contentsRoot->SetActive(false);
}

void CommonPullTabController::Update() {
    if (dragging) {
        // A finger lifted outside the tab sends no release.
        if (UICamera::TouchCount() == 0 && UICamera::DragCount() == 0) {
            dragging = false;
            autoProcessing = true;
        }
        return;
    }
    if (!autoProcessing) return;
    // From rest at time scale 1 the steps are 15, 30 and 45, which puts the drawer 90 units along
    // after three frames.
    m_delta += m_openDir * kAcceleration * Frame::GetTimeScale() * (isOpened ? -1.0f : 1.0f);
    if (Move(m_delta)) return;
    autoProcessing = false;
    if (isOpened) {
        isOpened = false;
        // Hidden at the end of the move, so the contents stay visible while the drawer slides
        // shut.
        m_contentsRoot->SetActive(false);
    } else {
        isOpened = true;
    }
}

}  // namespace tw
