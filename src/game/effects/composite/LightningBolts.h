// A pool of straight lightning bolts that all play on one shared rule.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectLightning.h"

namespace tw {

/// Bolts that share one rule, which their owner shapes before it starts one; a bolt copies the rule when it starts.
/// The pool steps, kills and releases its bolts together and lives while any of them plays.
class LightningBolts {
public:
    using Bolt = EffectStraightLightningBuilder;

    /// A fresh rule for the bolts, for the owner to set up before Construct hands it to them.
    Bolt::Rule& NewRule() {
        m_rule = std::make_shared<Bolt::Rule>();
        return *m_rule;
    }
    /// `count` bolts of `lineCount` lines of `jointCount` joints each.
    bool Construct(const EffectRenderers& renderers, int count, int lineCount, int jointCount) {
        m_bolts.clear();
        for (int i = 0; i < count; ++i) {
            auto bolt = std::make_unique<Bolt>();
            if (!bolt->Construct(renderers, {lineCount, jointCount, true})) return false;
            bolt->SetRule(m_rule);
            m_bolts.push_back(std::move(bolt));
        }
        return true;
    }
    bool HasRule() const { return m_rule != nullptr; }
    Bolt::Rule& Rule() { return *m_rule; }
    const Bolt::Rule& Rule() const { return *m_rule; }
    /// A bolt that is not playing, or null.
    Bolt* Free() {
        const auto free = std::ranges::find_if(m_bolts, [](const auto& bolt) { return !bolt->IsAlive(); });
        return free == m_bolts.end() ? nullptr : free->get();
    }

    void Update() {
        for (const auto& bolt : m_bolts) bolt->Update();
    }
    bool IsAlive() const {
        return std::ranges::any_of(m_bolts, [](const auto& bolt) { return bolt->IsAlive(); });
    }
    void Kill() {
        for (const auto& bolt : m_bolts) bolt->Kill();
    }
    void Dest() {
        for (const auto& bolt : m_bolts) bolt->Dest();
    }

    const std::vector<std::unique_ptr<Bolt>>& All() const { return m_bolts; }

private:
    std::vector<std::unique_ptr<Bolt>> m_bolts;
    std::shared_ptr<Bolt::Rule> m_rule;
};

}  // namespace tw
