/*
 * Turns the platform's list of touches into state that the rest of the frame can query: finger
 * slots, hand records and double-touch records. Update first ages the double touches, then applies
 * the new touches, then frees the slots that got none, and last lets go of the hands whose slot
 * was freed. A finger finds its slot by its id, and a hand refers to a slot through m_HandIdToIdx
 * while keeping a record of its own. An ended touch stays available through its last frame, so
 * that callers can read a tap.
 */
#include "game/core/input/InputTouch.h"

#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace tw {
namespace {

InputTouch::eTouchPhase PhaseOf(Touch::Phase phase) {
    switch (phase) {
        case Touch::Phase::Began: return InputTouch::eTouchPhase::Began;
        case Touch::Phase::Moved: return InputTouch::eTouchPhase::Moved;
        case Touch::Phase::Stationary: return InputTouch::eTouchPhase::Stationary;
        case Touch::Phase::Ended: return InputTouch::eTouchPhase::Ended;
    }
    return InputTouch::eTouchPhase::Canceled;
}

}  // namespace

void InputTouch::Create() {
    if (!m_Instance) Create(Screen::Size());
}

void InputTouch::Create(Vector2 screen) {
    m_Instance.reset(new InputTouch(screen));
    m_Instance->Init();
}

InputTouch::InputTouch(Vector2 screen) : m_screen(screen) {
    // Distances scale with the shorter side, so turning the screen does not change them; only the
    // hand switch uses the width. At 1080 x 1920 a touch counts as moved from about 0.32 pixels, a
    // flick from 0.54 and a switch from 270.
    const float shorter = screen.x > screen.y ? screen.y : screen.x;
    THRESHOLD_SAMETOUCH_PIX = shorter * THRESHOLD_SAMETOUCH_RATIO;
    THRESHOLD_SAMEDBLTOUCH_PIX = shorter * THRESHOLD_SAMEDBLTOUCH_RATIO;
    THRESHOLD_FLICK = shorter * THRESHOLD_FLICK_RATIO;
    THRESHOLD_SWITCH_HAND = screen.x * THRESHOLD_SWITCH_HAND_COEFF;
}

void InputTouch::Init() {
    for (TOUCH_INFO& slot : m_TouchInfo) slot.m_bAvailable = false;
}

void InputTouch::Update() {
    std::vector<RawTouch> touches;
    for (const Touch& touch : Input::Touches()) touches.push_back({touch.finger, PhaseOf(touch.phase), touch.position});
    Update(touches, Time::Delta());
}

void InputTouch::Update(const std::vector<RawTouch>& touches, float deltaSeconds) {
    const size_t count = std::min<size_t>(touches.size(), TOUCH_MAX);
    // This comes before the new touches, so a double touch completed below stays readable until
    // the next Update.
    AgeDoubleTouches(deltaSeconds);
    std::array<bool, TOUCH_MAX> seen{};
    for (size_t i = 0; i < count; ++i) {
        const RawTouch& touch = touches[i];
        // A cancelled touch is not marked as seen, so the sweep below frees its slot and leaves
        // the last phase in it.
        if (touch.phase == eTouchPhase::Canceled) continue;
        int slot = FindSlot(touch.fingerId);
        const int doubleTouch = FindDoubleTouch(touch.fingerId);
        switch (touch.phase) {
            case eTouchPhase::Began:
                Begin(touch);
                // The first lookup came before Begin gave the finger a slot, so it is repeated; it
                // may still be negative when all slots are taken.
                slot = FindSlot(touch.fingerId);
                break;
            case eTouchPhase::Moved:
            case eTouchPhase::Stationary:
                if (slot < 0) continue;
                // A resting finger passes here too: m_OldPos catches up with m_CurrentPos, so one
                // flick is not reported again.
                Move(slot, touch.position);
                break;
            case eTouchPhase::Ended: End(slot, doubleTouch, touch.position); break;
            case eTouchPhase::Canceled: break;
        }
        if (slot < 0) continue;
        TOUCH_INFO& info = m_TouchInfo[slot];
        info.m_bAvailable = true;
        info.m_RawPos = touch.position;
        info.m_TouchPhase = touch.phase;
        seen[slot] = true;
    }
    m_AvailableTouchCnt = 0;
    for (int slot = 0; slot < TOUCH_MAX; ++slot) {
        if (!m_TouchInfo[slot].m_bAvailable) continue;
        // A slot freed here is still counted once more: a finger that ends in frame 2 gives a
        // count of 1 in frames 2 and 3, and 0 in frame 4.
        if (!seen[slot]) m_TouchInfo[slot].m_bAvailable = false;
        ++m_AvailableTouchCnt;
    }
    for (int hand = 0; hand < eMax; ++hand) {
        const int slot = m_HandIdToIdx[hand];
        if (slot == INVALIDATE_IDX || m_TouchInfo[slot].m_bAvailable) continue;
        m_HandIdToIdx[hand] = INVALIDATE_IDX;
        m_HandTouchInfo[hand].m_bAvailable = false;
    }
}

int InputTouch::FindSlot(int fingerId) const {
    for (int slot = 0; slot < TOUCH_MAX; ++slot) {
        if (m_TouchInfo[slot].m_FingerID == fingerId) return slot;
    }
    return INVALIDATE_IDX;
}

int InputTouch::FindDoubleTouch(int fingerId) const {
    for (int record = 0; record < TOUCH_MAX; ++record) {
        if (m_DblTouchInfo[record].m_FingerID == fingerId) return record;
    }
    return INVALIDATE_IDX;
}

void InputTouch::AgeDoubleTouches(float deltaSeconds) {
    for (DOUBLE_TOUCH_INFO& record : m_DblTouchInfo) {
        if (record.m_FingerID == INVALIDATE_IDX) continue;
        record.m_Time += deltaSeconds;
        if (record.m_Time >= THRESHOLD_DBLTOUCH_FRAME || record.m_TouchCnt >= 2) record.m_FingerID = INVALIDATE_IDX;
    }
}

// The slot that a new finger takes is marked live only after this, so its hand starts out unavailable.
void InputTouch::Begin(const RawTouch& touch) {
    const Vector2 pos = touch.position;
    for (int slot = 0; slot < TOUCH_MAX; ++slot) {
        TOUCH_INFO& info = m_TouchInfo[slot];
        if (info.m_bAvailable) continue;
        info.m_FingerID = touch.fingerId;
        info.m_StartPos = info.m_CurrentPos = info.m_OldPos = pos;
        info.m_DiffFromStart = Vector3(0);
        // IsAvailable is true for a hand that already holds a slot, so the negation asks for a
        // free one. With three fingers put down on the left half, the first becomes the left hand,
        // the second the right, and the third gets none.
        if (!IsAvailable(eLeft) && IsThisTouchOnHand(pos, eLeft)) {
            AssignHand(eLeft, slot, pos);
        } else if (!IsAvailable(eRight)) {
            AssignHand(eRight, slot, pos);
        }
        break;
    }
    for (DOUBLE_TOUCH_INFO& record : m_DblTouchInfo) {
        if (record.m_FingerID != INVALIDATE_IDX) continue;
        record = {pos, touch.fingerId, 0, 0};
        break;
    }
}

void InputTouch::Move(int slot, Vector2 pos) {
    UpdateRecord(m_TouchInfo[slot], pos, false);
    // The switch is judged against the hand's position from its last update, so it must come
    // before the loop that moves the hand records.
    SwitchHand(slot, pos);
    for (int hand = 0; hand < eMax; ++hand) {
        if (m_HandIdToIdx[hand] == slot) UpdateRecord(m_HandTouchInfo[hand], pos, false);
    }
}

// A hand that crosses to the other half, far enough, becomes the other hand if that one is free.
void InputTouch::SwitchHand(int slot, Vector2 pos) {
    const bool onLeft = IsThisTouchOnHand(pos, eLeft);
    for (const auto& [from, to] : {std::pair{eLeft, eRight}, std::pair{eRight, eLeft}}) {
        if (m_HandIdToIdx[from] != slot || onLeft == (from == eLeft)) continue;
        // At width 1080 a left hand last at x = 400 stays left when it jumps to 600, a step of
        // 200, but switches when it jumps to 700, a step of 300.
        if (std::abs(pos.x - m_HandTouchInfo[from].m_CurrentPos.x) < THRESHOLD_SWITCH_HAND) continue;
        if (!IsAvailable(to)) AssignHand(to, slot, pos);
        // The old hand is let go even when the other one is taken; the finger then goes on without
        // a hand.
        m_HandIdToIdx[from] = INVALIDATE_IDX;
        return;
    }
}

void InputTouch::End(int slot, int doubleTouch, Vector2 pos) {
    if (slot >= 0) {
        UpdateRecord(m_TouchInfo[slot], pos, true);
        for (int hand = 0; hand < eMax; ++hand) {
            if (m_HandIdToIdx[hand] == slot) UpdateRecord(m_HandTouchInfo[hand], pos, true);
        }
    }
    if (doubleTouch >= 0 && glm::distance(pos, m_DblTouchInfo[doubleTouch].m_StartPos) <= THRESHOLD_SAMEDBLTOUCH_PIX) {
        ++m_DblTouchInfo[doubleTouch].m_TouchCnt;
    }
}

void InputTouch::AssignHand(eHandID hand, int slot, Vector2 pos) {
    m_HandIdToIdx[hand] = slot;
    const TOUCH_INFO& from = m_TouchInfo[slot];
    TOUCH_INFO& record = m_HandTouchInfo[hand];
    record.m_bAvailable = from.m_bAvailable;
    // The hand starts where it is assigned, so after a switch its distance counts from there,
    // while the slot's still counts from the touch-down.
    record.m_StartPos = record.m_CurrentPos = record.m_OldPos = pos;
    record.m_DiffFromStart = Vector3(0);
    record.m_RawPos = from.m_RawPos;
    record.m_TouchPhase = eTouchPhase::Began;
    record.m_bTrigger = false;
}

void InputTouch::UpdateRecord(TOUCH_INFO& record, Vector2 pos, bool isEnd) const {
    const Vector2 diff = pos - record.m_StartPos;
    const float dist = glm::length(diff);
    Vector2 direction(0);
    // From a start of (100, 100), a finger at (103, 104) gives dist 5, direction (0.6, 0.8) and a
    // current position of (103, 104). Below the threshold the current position snaps back to the
    // start, which hides small jitter from drags and flicks.
    if (dist >= THRESHOLD_SAMETOUCH_PIX) {
        direction = diff / dist;
        record.m_DiffFromStart = Vector3(direction, dist);
    } else {
        record.m_DiffFromStart = Vector3(0);
        if (isEnd) record.m_bTrigger = true;
    }
    record.m_OldPos = record.m_CurrentPos;
    record.m_CurrentPos = record.m_StartPos + direction * (dist >= THRESHOLD_SAMETOUCH_PIX ? dist : 0.0f);
    record.m_RawPos = pos;
}

bool InputTouch::IsThisTouchOnHand(Vector2 position, eHandID hand) const {
    // The middle belongs to the left, and halving drops the fraction: at width 1081, x = 540 is
    // left and 541 is right.
    const bool onLeft = position.x <= HalfWidth(m_screen.x);
    return hand == eLeft ? onLeft : !onLeft;
}

bool InputTouch::DetectTriggerOfSingleTouch(Vector2& pos, int idx) const {
    const TOUCH_INFO& info = m_TouchInfo.at(idx);
    const Vector2 raw = info.m_RawPos;
    // A free slot keeps its Ended phase, so m_bAvailable is what stops an old tap from being
    // reported again.
    const bool isTap = info.m_bAvailable && info.m_TouchPhase == eTouchPhase::Ended &&
                       glm::distance(raw, info.m_StartPos) < THRESHOLD_SAMETOUCH_PIX && raw.x >= 0 && raw.y >= 0 &&
                       raw.x <= m_screen.x && raw.y <= m_screen.y;
    pos = isTap ? raw : Vector2(0);
    return isTap;
}

bool InputTouch::IsTriggerOfDoubleTouch(int idx) const {
    // The index is that of a double-touch record, which need not equal the slot of the same
    // finger.
    const DOUBLE_TOUCH_INFO& record = m_DblTouchInfo.at(idx);
    return record.m_FingerID != INVALIDATE_IDX && record.m_TouchCnt >= 2;
}

bool InputTouch::DectectTriggerOfDoubleTouch(Vector2& pos, int idx) const {
    const bool isDouble = IsTriggerOfDoubleTouch(idx);
    pos = isDouble ? m_DblTouchInfo[idx].m_StartPos : Vector2(0);
    return isDouble;
}

bool InputTouch::GetFlick(Vector3& dir, Vector3& start, Vector3& end, int idx) const {
    const TOUCH_INFO& info = m_TouchInfo.at(idx);
    const Vector2 movement = info.m_CurrentPos - info.m_OldPos;
    const float length = glm::length(movement);
    if (!info.m_bAvailable || length < THRESHOLD_FLICK) {
        dir = start = end = Vector3(0);
        return false;
    }
    // Unlike m_DiffFromStart, x and y hold the movement in pixels, not a unit direction: a step of
    // (3, 4) gives (3, 4, 5).
    dir = Vector3(movement, length);
    start = Vector3(info.m_OldPos, 0);
    end = Vector3(info.m_CurrentPos, 0);
    return true;
}

bool InputTouch::GetFlick(Vector3& dir, int idx) const {
    Vector3 start, end;
    return GetFlick(dir, start, end, idx);
}

}  // namespace tw
