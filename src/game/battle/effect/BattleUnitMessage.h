// The battle's floating texts and marks over the field. A unit message is a text at a cell or a point that may rise,
// sink or pulse, and either fades and removes itself after its time or stays until it is deactivated. The exclamation
// is a balloon that the caller places and scales and stops.
#pragma once

#include <string>

#include "game/effects/runtime/AnimEffectBase.h"
#include "widgets/UITweener.h"

namespace tw {

class Label;

class BattleUnitMessage : public AnimEffectBase {
    COMPONENT(BattleUnitMessage, AnimEffectBase);

public:
    enum class eMoveType { NoMove = 0, FromUnder_ToUp = 1, FromUp_ToUnder = 2 };
    /// Seconds before the end in which the text fades.
    static constexpr float kFadeSeconds = 0.4f;

    /// `localpos`: the message stands in its parent's space (a cell under the board's effect root) rather than at a
    /// world point. `delay` hides it first; with `unDispAtTime` it goes after `duration` seconds.
    void SetParam(const std::string& text, Color color, float delay, bool unDispAtTime, eMoveType movetype,
                  bool localpos, float duration, UITweener::Style style, float textScale, float interval_coef,
                  bool ignoreTimeScale);
    void PlayMoveTween();
    void Activate() override;

    const Ref<Label>& label() const { return m_label; }
    float interval() const { return interval_; }

protected:
    void Update() override;

private:
    float DISP_SECOND = 3;
    float interval_ = 0.5f;
    Ref<SceneObject> m_root;
    Ref<Label> m_label;
    float m_timeCnt = 0;
    float m_delayCnt = 0;
    bool m_UnDispAtTime = false;
    bool m_localpos = false;
    bool m_ignoreTimeScale = false;
    eMoveType m_MoveType = eMoveType::NoMove;
};

class BattleExclamation : public AnimEffectBase {
    COMPONENT(BattleExclamation, AnimEffectBase);

public:
    void SetParam(Vector3 scale);

private:
    Ref<SceneObject> m_root;
    Ref<SceneObject> m_window;
};

}  // namespace tw
