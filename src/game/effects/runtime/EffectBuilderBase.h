#pragma once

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

}  // namespace tw
