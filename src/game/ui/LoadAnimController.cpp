/*
 * Runs one clip to its end and gives its time to callers that poll it. Play switches the object on
 * and has Req take the animation state, whose clock and speed the other methods then steer. Step,
 * run by Play and by each update, calls End once the clip is over.
 */
#include "game/ui/LoadAnimController.h"

#include "engine/anim/Animation.h"
#include "game/core/Helper.h"

namespace tw {

DEFINE_COMPONENT(LoadAnimController) {
    SETTINGS(m_AnimInfoArray);
}

void LoadAnimController::Start() {
    m_ThisAnimation = Object()->GetComponentInChildren<Animation>(Search::IncludeInactive);
    SetActive(false);
}

void LoadAnimController::Play(float startSec) {
    SetActive(true);
    if (!m_ThisAnimation) m_ThisAnimation = Object()->GetComponentInChildren<Animation>(Search::IncludeInactive);
    Req();
    // Must follow Req, which sets the time to 0; before it, a start at 2.5 would be lost.
    if (m_AnimStat) m_AnimStat->time = startSec;
    SetSpeed(ANIM_SPEED);
    m_bPlaying = true;
    m_bPause = false;
    Step();
}

void LoadAnimController::Req() {
    const ANIM_INFO& info = m_AnimInfoArray.at(0);
    m_AnimStat = Helper::InterpolateAnimation(*m_ThisAnimation, info.m_Name, info.m_Interpolate, info.m_WrapMode);
    if (!m_AnimStat) return;
    m_AnimStat->time = 0;
    m_AnimStat->speed = ANIM_SPEED;
}

void LoadAnimController::Pause(bool bOn) {
    m_bPause = bOn;
    SetSpeed(bOn ? 0 : ANIM_SPEED);
}

void LoadAnimController::End() {
    if (m_AnimStat) m_AnimStat->time = 0;
    SetSpeed(0);
    m_bPlaying = false;
    SetActive(false);
}

float LoadAnimController::GetAnimTime() const {
    return m_AnimStat ? m_AnimStat->time : 0;
}

void LoadAnimController::SetSpeed(float speed) {
    if (m_AnimStat) m_AnimStat->speed = speed;
}

void LoadAnimController::Update() {
    Step();
}

// A clamped clip's time runs on past its length, which is how the end is seen.
void LoadAnimController::Step() {
    if (!m_bPlaying || m_bPause) return;
    // With no state there is no clip to wait for, so it ends at once and IsPlaying does not stay
    // true.
    if (!m_AnimStat || m_AnimStat->time > m_AnimStat->Length()) End();
}

}  // namespace tw
