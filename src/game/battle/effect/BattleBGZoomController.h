// The battlefield's zoom for the camera moves of attacks and skills: it changes the board's scale linearly over a time
// span and keeps a unit or a cell where it stands on the screen. The settled factor, which effects read to size
// themselves to the board, is the x of this object's own scale and changes only when a zoom has finished.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleGridManager;
class BattleUnit;

class BattleBGZoomController : public Component {
    COMPONENT(BattleBGZoomController, Component);

public:
    enum class eState { Idle = 0, WaitChangeValue = 1 };

    static inline Ref<BattleBGZoomController> Instance;

    /// Zooms to `value` over `timeSpan` seconds about the unit's cell, following it. A value equal to the settled
    /// factor starts nothing; a running zoom then goes on about the new centre.
    void SetUpValue(float value, float timeSpan, const BattleUnit& unit);
    /// The same about a fixed cell.
    void SetUpValue(float value, float timeSpan, GridCell cell);
    eState GetState() const { return m_State; }
    /// The factor of the last finished zoom, also when the board refused to take it.
    float GetCurrentValue() const;
    float GetPastValue() const { return m_pastValue; }
    void SetCenterPos(Vector2 pos) { m_centerPos = pos; }
    void SetUp() {}

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Begin(float value, float timeSpan, GridCell cell);
    void Apply(float value);
    Vector2 ScreenPosOf(GridCell cell);

    eState m_State = eState::Idle;
    float m_currentValue = 1;
    float m_pastValue = 1;
    float m_WaitCnt = 0;
    float m_Velocity = 0;
    float m_targetValue = 1;
    Vector2 m_centerPos{0};
    std::weak_ptr<const BattleUnit> m_unit;
    Ref<BattleGridManager> m_gridManager;
};

}  // namespace tw
