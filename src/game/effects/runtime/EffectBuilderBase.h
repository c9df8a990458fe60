#pragma once

#include <type_traits>
#include <utility>

#include "game/effects/runtime/EffectMaterial.h"

namespace tw {

/// The builder of an effect: a plain object that owns the effect's mesh slices and animates a play in them.
class EffectBuilderBase {
public:
    /// What a builder is built with: counts of elements and the like.
    struct InitParamBase {};

    virtual ~EffectBuilderBase() = default;

    virtual bool Kill() {
        m_isAlive = false;
        return true;
    }
    /// Starts a play.
    virtual bool Request() { return false; }
    bool IsAlive() const { return m_isAlive; }

protected:
    bool m_isAlive = false;
};

/// Builds a builder, or a part of one, with `args` and then hands it its rule; false, handing nothing, when it cannot
/// be built.
template <class Builder, class Rule, class... Args>
bool ConstructWithRule(Builder& builder, const Rule& rule, const Args&... args) {
    if (!builder.Construct(args...)) return false;
    builder.SetRule(rule);
    return true;
}

/// Gives a builder that is built from lists of renderers the same `Construct` with single renderers, each standing
/// for a list of one: `Construct(renderer, counts...)` builds as `Construct(EffectRenderers{renderer}, counts...)`, and
/// likewise for a builder of two lists. An empty renderer builds nothing and answers false. The builder derives from
/// `SingleRenderers<Builder>` and says `using SingleRenderers<Builder>::Construct;`.
template <class Builder>
class SingleRenderers {
public:
    template <class... Args>
    bool Construct(const Ref<EffectMeshRenderer>& renderer, Args&&... args) {
        if (!renderer || !(IsPresent(args) && ...)) return false;
        return static_cast<Builder&>(*this).Construct(EffectRenderers{renderer}, AsList(std::forward<Args>(args))...);
    }

private:
    template <class Arg>
    static constexpr bool kIsRenderer = std::is_same_v<std::remove_cvref_t<Arg>, Ref<EffectMeshRenderer>>;

    template <class Arg>
    static bool IsPresent(const Arg& arg) {
        if constexpr (kIsRenderer<Arg>)
            return static_cast<bool>(arg);
        else
            return true;
    }
    template <class Arg>
    static decltype(auto) AsList(Arg&& arg) {
        if constexpr (kIsRenderer<Arg>)
            return EffectRenderers{arg};
        else
            return std::forward<Arg>(arg);
    }
};

}  // namespace tw
