// Two small effects over a unit that a skill touches: the smoke in which it hides, after which it takes its hidden
// look, and the window that lists, as icons, the raised and lowered values that a skill has cancelled, fading once
// they have all shown. Neither ends by itself; the unit's presentation or the skill step deactivates them.
#pragma once

#include <memory>
#include <vector>

#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/battle/hud/BattleStatusIcons.h"

namespace tw {

class Atlas;
class Template;

class BattleBehindSmokeEffect : public SkillAnimEffect {
    COMPONENT(BattleBehindSmokeEffect, SkillAnimEffect);

public:
    /// The unit takes its hidden look this long after the smoke rises.
    static constexpr float kHideSeconds = 0.5f;

    /// At the world point `pos`, over `unit`, its particles sized by the board's zoom `scale`.
    void SetParams(Vector3 pos, BattleUnit* unit, float scale);
    void Deactivate() override;
    bool hidden() const { return m_StateCnt >= kHideSeconds; }

protected:
    void Update() override;

private:
    BattleUnit* m_target = nullptr;
    float m_StateCnt = 0;
};

class BattleCancelWindow : public AnimEffectBase {
    COMPONENT(BattleCancelWindow, AnimEffectBase);

public:
    using eChangeStatus = BattleStatusIcons::eChangeStatus;
    /// For each value type, whether a raise or a cut of it was cancelled.
    using Changes = BattleStatusIcons::Cancelled;

    /// Icons to a row (the C library takes the plain name for a macro), and their pitch.
    static constexpr int kLineMax = 8;
    static constexpr float kIconSize = 36.0f;
    /// The first icon shows after this long, each next one this much later; the window fades this fast.
    static constexpr float kFirstIcon = 1.5f, kIconStep = 0.15f, kFadeSeconds = 0.2f;
    static constexpr float kIconScale = 0.6f;

    /// Whether the changes hold anything to show: a window of none is not made.
    static bool AnyChange(const Changes& ch_st);
    /// The icons' sprites come from the first atlas.
    void SetAtlasArray(const std::vector<std::shared_ptr<Atlas>>& atl);
    void SetParam(Vector3 pos, const Changes& ch_st);

    const std::vector<Ref<SceneObject>>& icons() const { return m_icons; }
    /// The background's size in pixels.
    Vector2 backgroundSize() const;

private:
    std::shared_ptr<Template> m_iconTemplate;
    Ref<SceneObject> m_root;
    std::shared_ptr<Atlas> m_atlas;
    std::vector<Ref<SceneObject>> m_icons;
};

}  // namespace tw
