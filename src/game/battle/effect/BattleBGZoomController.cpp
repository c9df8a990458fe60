/*
 * Runs a zoom from a start value, a velocity and a countdown: Begin sets them, Update steps the
 * value each frame, and Apply multiplies it by the scale root's x and hands it to the board. The
 * object's own scale is written only at the end, so a zoom requested while another runs starts
 * from the last settled factor and not from the value then on the screen.
 */
#include "game/battle/effect/BattleBGZoomController.h"

#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/rules/BattleUnit.h"

namespace tw {

DEFINE_COMPONENT(BattleBGZoomController) {}

void BattleBGZoomController::Awake() {
    Instance = this;
}

void BattleBGZoomController::OnDestroy() {
    // A newer controller may have registered itself in Awake by now, and its registration must
    // survive this one.
    if (Instance.Get() == this) Instance = {};
}

float BattleBGZoomController::GetCurrentValue() const {
    return Object()->LocalScale().x;
}

void BattleBGZoomController::SetUpValue(float value, float timeSpan, const BattleUnit& unit) {
    m_unit = unit.weak_from_this();
    Begin(value, timeSpan, unit.GetGridPos());
}

void BattleBGZoomController::SetUpValue(float value, float timeSpan, GridCell cell) {
    m_unit.reset();
    Begin(value, timeSpan, cell);
}

void BattleBGZoomController::Begin(float value, float timeSpan, GridCell cell) {
    const float settled = GetCurrentValue();
    m_currentValue = settled;
    m_pastValue = settled;
    m_centerPos = ScreenPosOf(cell);
    if (settled == value) return;
    m_WaitCnt = timeSpan;
    m_State = eState::WaitChangeValue;
    m_targetValue = value;
    // A time span of 0 reaches the target in the first frame, through the end of the count below.
    m_Velocity = timeSpan > 0 ? (value - settled) / timeSpan : 0;
}

Vector2 BattleBGZoomController::ScreenPosOf(GridCell cell) {
    if (!m_gridManager) {
        if (const Ref<BattleMainManager> battle = BattleMainManager::Instance())
            m_gridManager = battle->GetGridManager();
    }
    // Without a board the old centre comes back, so assigning the result changes nothing.
    return m_gridManager ? m_gridManager->GridPosToScreenPos(cell) : m_centerPos;
}

void BattleBGZoomController::Update() {
    if (m_State != eState::WaitChangeValue) return;
    const float dt = Time::Delta();
    m_WaitCnt -= dt;
    m_currentValue += m_Velocity * dt;
    // The direction decides which side of the target counts as past it. From 1 to 1.5 in 0.5 s,
    // frames of 0.2 s give 1.2, 1.4 and then 1.6, which is cut to 1.5.
    const bool zoomingOut = m_targetValue < m_pastValue;
    if ((zoomingOut && m_currentValue <= m_targetValue) || (!zoomingOut && m_currentValue >= m_targetValue))
        m_currentValue = m_targetValue;
    if (const auto unit = m_unit.lock()) m_centerPos = ScreenPosOf(unit->GetGridPos());
    Apply(m_currentValue);
    // The countdown alone ends the zoom. Rounding can leave the value just short by then, so the
    // exact target is stored and applied once more.
    if (m_WaitCnt > 0) return;
    m_currentValue = m_targetValue;
    Object()->SetLocalScale({m_targetValue, m_targetValue, m_targetValue});
    Apply(m_targetValue);
    m_State = eState::Idle;
}

void BattleBGZoomController::Apply(float value) {
    if (!m_gridManager) return;
    const Ref<SceneObject> scaleRoot = m_gridManager->Object()->Find("View/ZoomRoot/BGScaleRoot");
    // The board takes only scales from 2 to 6; the factor settles all the same.
    if (scaleRoot) m_gridManager->Scaling(value * scaleRoot->LocalScale().x, m_centerPos);
}

}  // namespace tw
