#include "game/battle/playback/GenericSteps.h"

#include <algorithm>
#include <numbers>

#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/core/screens/TutorialFlow.h"
#include "widgets/Panel.h"

namespace tw {
namespace {

/// The tutorial scrolls at one pace, whatever its caller asked.
constexpr float kTutorialFocusSeconds = 0.4f;
constexpr float kScalingSeconds = 0.6f;

/// Eases from 0 to 1 as `elapsed` runs to `duration`.
float EaseOut(float elapsed, float duration) {
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    return std::sin(t * std::numbers::pi_v<float> / 2);
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

void PROC_WaitTime::ExecLocal() {
    m_cnt += Time::Delta();
}

// ---- The battle's opening and turn starts

void PROC_FirstmoveRoulette::Init() {
    if (s_battleMgr) s_battleMgr->StartFirstmoveRoulette();
}

bool PROC_FirstmoveRoulette::isFinished() const {
    return m_init && !(s_battleMgr && s_battleMgr->IsPlayingFirstmoveRouletteEffect());
}

void PROC_StartBattle::Init() {
    if (s_battleMgr) s_battleMgr->StartBattle();
}

bool PROC_StartBattle::isFinished() const {
    return m_init && !(s_battleMgr && s_battleMgr->IsPlayingBattleStartEffect());
}

void PROC_StartTurn::Init() {
    if (s_battleMgr) s_battleMgr->StartTurn();
}

bool PROC_StartTurn::isFinished() const {
    if (!m_init) return false;
    return BattleEntryInfo::isUnitedSiege() || !(s_battleMgr && s_battleMgr->IsPlayingChangeTurnEffect());
}

// ---- The view

PROC_GridFocusing::PROC_GridFocusing(GridCell grid, float x_Offset, float y_Offset, float waitTime)
    : m_grid(grid), m_offsetX(x_Offset), m_offsetY(y_Offset), m_waitTime(waitTime) {
    if (s_battleMgr) s_battleMgr->centeringEnd(false);
}

void PROC_GridFocusing::Init() {
    if (!s_battleMgr || !s_battleMgr->GetGridManager() || !s_battleMgr->bgPanel()) {
        m_localState = eLocalState::FinishedFocusing;
        return;
    }
    const Ref<Panel> panel = s_battleMgr->bgPanel();
    const Vector2 screen = ScreenSize();
    const Vector2 shown = s_battleMgr->GetGridManager()->GridPosToScreenPos(m_grid);
    const Vector2 wanted{screen.x * m_offsetX, screen.y * m_offsetY};
    const Vector2 d = wanted - shown;
    const Vector4 clip = panel->ClipRange();
    const Vector3 at = panel->Object()->LocalPosition();
    m_bgMoveEndPos = {clip.z / screen.x * d.x + at.x, clip.w / screen.y * d.y + at.y};
    m_bgMoveStartPos = {at.x, at.y};
    focusingW = 0;
}

void PROC_GridFocusing::ExecLocal() {
    if (m_localState != eLocalState::WaitFocusing) return;
    focusingW += Time::Delta();
    const float duration = TutorialFlow::Instance ? kTutorialFocusSeconds : m_waitTime;
    const Vector2 pos = glm::mix(m_bgMoveStartPos, m_bgMoveEndPos, EaseOut(focusingW, duration));
    // The content slides while the clip moves the other way, so the visible window stays put.
    const Ref<Panel> panel = s_battleMgr->bgPanel();
    if (panel) {
        panel->Object()->SetLocalPosition({pos.x, pos.y, 0});
        const Vector4 clip = panel->ClipRange();
        panel->SetClipRange({-pos.x, -pos.y, clip.z, clip.w});
    }
    if (focusingW >= duration) m_localState = eLocalState::FinishedFocusing;
    s_battleMgr->centeringEnd(true);
}

void PROC_GridScaling::Init() {
    const Ref<BattleGridManager> grid = s_battleMgr ? s_battleMgr->GetGridManager() : nullptr;
    if (!grid) {
        m_localState = eLocalState::FinishedScaling;
        return;
    }
    m_startGridScale = grid->currentScale();
    if (m_startGridScale == m_endGridScale) m_localState = eLocalState::FinishedScaling;
}

void PROC_GridScaling::ExecLocal() {
    if (m_localState != eLocalState::WaitScaling) return;
    scalingW += Time::Delta();
    const float scale = std::lerp(m_startGridScale, m_endGridScale, EaseOut(scalingW, kScalingSeconds));
    if (const Ref<BattleGridManager> grid = s_battleMgr->GetGridManager()) grid->Scaling(scale, ScreenSize() * 0.5f);
    if (scalingW >= kScalingSeconds) m_localState = eLocalState::FinishedScaling;
}

}  // namespace tw
