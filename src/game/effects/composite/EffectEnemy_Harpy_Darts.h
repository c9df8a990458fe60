// The harpy's darts: a volley of thin streaks that fly at an even speed from beside the attacker to beside the
// target, heads first, and vanish on arrival. The paths are fixed when the volley leaves.
#pragma once

#include <memory>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/PrimLineBuilder.h"
#include "game/effects/runtime/UVRect.h"

namespace tw {

class EffectEnemy_Harpy_Darts_Builder : public EffectBuilderBase,
                                        public SingleRenderers<EffectEnemy_Harpy_Darts_Builder> {
public:
    struct Rule {
        float width = 0;
        /// Of a streak behind its head.
        float length = 0;
        /// How far beside the launch point the darts leave, and beside the target they arrive.
        float birthRadius = 0;
        float deadRadius = 0;
        float lifeSpanSec = 1;
        Color dartsColor;
        std::shared_ptr<UVRect> dartsUVRect = std::make_shared<UVRect>();
        FIELDS(width, length, birthRadius, deadRadius, lifeSpanSec, dartsColor, dartsUVRect);
    };

    struct Param {
        Vector3 startPos{0};
        Vector3 endPos{0};
        Vector3 dir{0};
    };

    bool Construct(const EffectRenderers& effectRenderer, int dartsCount);
    using SingleRenderers<EffectEnemy_Harpy_Darts_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetStartPos(const Vector3& pos) { m_startPos = pos; }
    void SetEndPos(const Vector3& pos) { m_endPos = pos; }

    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest() { m_darts.Dest(); }

    const std::vector<Param>& Params() const { return m_param; }
    const PrimLineBuilder& Darts() const { return m_darts; }

private:
    PrimLineBuilder m_darts;
    std::shared_ptr<Rule> m_rule;
    std::vector<Param> m_param;
    Vector3 m_startPos{0};
    Vector3 m_endPos{0};
    /// 1 at launch, 0 on arrival.
    float m_lifeSpanRate = 0;
};

/// From locator 0, the launch point, to locator 1, the target.
class EffectEnemy_Harpy_Darts : public RuledComposite<EffectEnemy_Harpy_Darts_Builder, 2, true> {
    COMPONENT(EffectEnemy_Harpy_Darts, RuledComposite);

public:
    /// Refused while a volley flies.
    bool Request() override;

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_dartsCount = 8;
};

}  // namespace tw
