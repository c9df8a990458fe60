/*
 * Turns the touch tracker's first slot into a drag vector for each frame and keeps button presses
 * readable for a short while. Update reads what InputTouch has already stored, so the tracker must
 * be updated earlier in the frame. Buttons fill the two logs by message, and both logs age even
 * while the input is sealed.
 */
#include "game/core/input/CommonInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/core/input/InputTouch.h"

namespace tw {
namespace {

/// One pixel nearer to zero, without passing it.
float RunDown(float value) {
    return value > 0 ? std::max(0.0f, value - 1) : std::min(0.0f, value + 1);
}

}  // namespace

DEFINE_COMPONENT(CommonInput) {
    HANDLERS(ButtonOn, ButtonPushLong);
}

void CommonInput::Awake() {
    if (!Instance) Instance = this;
}

bool CommonInput::GetBackButton() const {
    return Input::WasPressed(Key::Escape);
}

bool CommonInput::IsScreenTouch() const {
    if (mSealFlag || !InputTouch::Instance()) return false;
    const InputTouch::TOUCH_INFO touch = InputTouch::Instance()->GetInfo(0);
    const Vector2 start = touch.m_StartPos;
    // A slot that no finger has used yet also reads as Began, with its start at 0; the strict
    // comparison with 0 keeps it from counting as a touch.
    return touch.m_TouchPhase == InputTouch::eTouchPhase::Began && start.x > 0 && start.y > 0 &&
           start.x < Screen::Width() && start.y < Screen::Height();
}

void CommonInput::Update() {
    UpdateFrameVector();
    Age(mButtonPushLog);
    Age(mButtonRepeatLog);
}

void CommonInput::UpdateFrameVector() {
    if (mSealFlag || !InputTouch::Instance()) {
        mFrameVector = Vector2(0);
        return;
    }
    const InputTouch::TOUCH_INFO touch = InputTouch::Instance()->GetInfo(0);
    switch (touch.m_TouchPhase) {
        case InputTouch::eTouchPhase::Began: mOldPos = touch.m_StartPos; break;
        case InputTouch::eTouchPhase::Moved:
            mFrameVector = touch.m_CurrentPos - mOldPos;
            mOldPos = touch.m_CurrentPos;
            break;
        case InputTouch::eTouchPhase::Stationary:
            mOldPos = touch.m_CurrentPos;
            mFrameVector = Vector2(0);
            break;
        // The slot keeps this phase after the finger is gone, so the run-down goes on in later
        // frames: 2.5 gives 1.5, 0.5, then 0.
        case InputTouch::eTouchPhase::Ended: mFrameVector = {RunDown(mFrameVector.x), RunDown(mFrameVector.y)}; break;
        case InputTouch::eTouchPhase::Canceled: break;
    }
}

bool CommonInput::Holds(const std::vector<clsBtnLog>& log, std::string_view name) {
    return std::ranges::any_of(log, [name](const clsBtnLog& entry) { return entry.obj && entry.obj->Name() == name; });
}

bool CommonInput::Holds(const std::vector<clsBtnLog>& log, const Ref<SceneObject>& obj) {
    return std::ranges::any_of(log, [&obj](const clsBtnLog& entry) { return entry.obj && entry.obj == obj; });
}

void CommonInput::Age(std::vector<clsBtnLog>& log) {
    // Erasing comes before the countdown, so an entry pushed with life 1 outlasts the next Update
    // at 0 and goes in the one after.
    std::erase_if(log, [](const clsBtnLog& entry) { return entry.life < 1; });
    for (clsBtnLog& entry : log) --entry.life;
}

}  // namespace tw
