// Builders made of other builders: their parts are stepped, killed and released together, and such a builder lives
// while any of its parts does.
#pragma once

#include <tuple>

#include "game/effects/runtime/EffectBuilderBase.h"

namespace tw {

/// Steps each part in the order given; whether any of them is still alive afterwards.
template <class... Parts>
bool UpdateParts(Parts&... parts) {
    bool living = false;
    ((parts.Update(), living = parts.IsAlive() || living), ...);
    return living;
}

template <class... Parts>
void KillParts(Parts&... parts) {
    (parts.Kill(), ...);
}

template <class... Parts>
void DestParts(Parts&... parts) {
    (parts.Dest(), ...);
}

/// The base of a builder whose life is that of its parts: each frame steps them all, and the builder dies once none
/// of them lives. `Derived` names its parts, in the order they step, with `auto Parts() { return std::tie(...); }`,
/// which this base may call as a friend.
template <class Derived>
class PartsBuilder : public EffectBuilderBase {
public:
    void Update() {
        if (m_isAlive && !StepParts()) Kill();
    }
    /// Kills every part; false when the builder was not alive.
    bool Kill() override {
        if (!m_isAlive) return false;
        std::apply([](auto&... part) { KillParts(part...); }, Self().Parts());
        m_isAlive = false;
        return true;
    }
    void Dest() {
        std::apply([](auto&... part) { DestParts(part...); }, Self().Parts());
    }

protected:
    /// Steps every part in order; whether any of them still lives. For a builder whose frame does more than this.
    bool StepParts() {
        return std::apply([](auto&... part) { return UpdateParts(part...); }, Self().Parts());
    }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace tw
