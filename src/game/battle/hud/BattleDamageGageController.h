#pragma once

#include "game/ui/CommonGageController.h"

namespace tw {

/// The soldier gauge of the status windows: its bar holds its start for ANIM_WAIT and then moves for ANIM_SEC, and a
/// number counts along with it, which the windows show as the soldiers while it runs.
class BattleDamageGageController : public CommonGageController {
    COMPONENT(BattleDamageGageController, CommonGageController);

public:
    static constexpr float ANIM_WAIT = 0.3f;
    static constexpr float ANIM_SEC = 1.0f;

    /// Stops any movement where the bar stands.
    void Init();
    /// From the bar's present fill to `toW`, at most 1; the number from `fromW_num` to `toW_num`.
    void SetValueWithAnim(float toW, float fromW_num, float toW_num);
    /// From `fromW` to `toW`, uncapped; the number stays.
    void SetValueWithAnim(float fromW, float toW);

    bool isPlaying() const { return m_animCnt > 0; }
    float numberValue() const { return m_nowW_num; }

protected:
    void Update() override;

private:
    float m_animCnt = 0;
    float m_fromW = 0, m_toW = 0;
    float m_fromW_num = 0, m_toW_num = 0, m_nowW_num = 0;
};

/// A single-bar gauge with the same movement, for layouts whose gauge has no number.
class BattleSkillGageController : public AnimGageController {
    COMPONENT(BattleSkillGageController, AnimGageController);

public:
    /// The second bar is not drawn: both ratios are the bar's fill.
    void AdjustSize(float ratio, float) { CommonGageController::AdjustSize(ratio); }
    float GetProgressBarRatio() const { return GetBarRatio(); }
};

}  // namespace tw
