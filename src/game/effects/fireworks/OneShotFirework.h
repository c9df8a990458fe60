// The effect object of a firework that goes off once from its locator.
#pragma once

#include <memory>

#include "game/effects/composite/CompositeEffect.h"

namespace tw {

/// A firework on one locator that plays once. A request while it burns is refused; one that is taken starts the play
/// whatever the builder answers, so that the effect runs its course, and ends, even when the builder could not start.
template <class BuilderT>
class OneShotFirework : public RuledComposite<BuilderT, 1, true> {
public:
    bool Request() override {
        if (this->m_isAlive || this->IsBroken()) return false;
        Pose();
        this->m_builder.Request();
        this->m_isAlive = true;
        return true;
    }

protected:
    void Pose() override { this->m_builder.SetPos(this->LocatorPos(0)); }
};

/// A one-shot firework whose builder is built from the template's `m_initParam` and then runs on its `m_rule`.
template <class BuilderT>
class RuledFirework : public OneShotFirework<BuilderT> {
protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override {
        if (!this->m_builder.Construct(renderers, m_initParam)) return false;
        this->m_builder.SetRule(this->m_rule);
        return true;
    }

    typename BuilderT::InitParam m_initParam;
};

}  // namespace tw
