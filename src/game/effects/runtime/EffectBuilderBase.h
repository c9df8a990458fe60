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

}  // namespace tw
