#pragma once

#include <vector>

#include "engine/Component.h"

namespace tw {

class BattleUnit;
class TweenAlpha;

/// The arrow of a status window that tells how the shown unit's job fares against the other unit of an exchange: up
/// when its job factor against the other is above 1, down below 1. Each arrow has three parts that start blinking
/// one after another.
class BattleAdvantageArrow {
public:
    /// Fixed steps between the starts of two parts.
    static constexpr int STEP_COUNT = 25;

    BattleAdvantageArrow(Ref<SceneObject>& up, Ref<SceneObject>& down, std::vector<Ref<TweenAlpha>>& upTweens,
                         std::vector<Ref<TweenAlpha>>& downTweens)
        : m_up(up), m_down(down), m_upTweens(upTweens), m_downTweens(downTweens) {}

    /// Stops and hides both arrows, then shows the one for `unit` against `other`, if any, and starts its first part.
    /// No other unit, a reinforcement tower and the choice of a skill show none.
    void Show(const BattleUnit& unit, const BattleUnit* other);
    /// One fixed step of the sequence that starts the other two parts; false once it has ended.
    bool Step();
    /// Starts counting for the next parts from now.
    void Restart() { m_count = 0; }

private:
    Ref<SceneObject>& m_up;
    Ref<SceneObject>& m_down;
    std::vector<Ref<TweenAlpha>>& m_upTweens;
    std::vector<Ref<TweenAlpha>>& m_downTweens;
    int m_index = 0;
    int m_count = 0;
};

}  // namespace tw
