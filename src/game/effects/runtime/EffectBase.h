#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/effects/runtime/EffectMaterial.h"

namespace tw {

/// What the creator of an effect tells it; read each with `As<T>()`.
using EffectParams = std::vector<MessageArgument>;

/// Marks a place at which the effect above it plays. Locators are numbered in tree order.
class EffectLocator : public Component {
    COMPONENT(EffectLocator, Component);

public:
    Ref<SceneObject> GetTransform() const { return Object(); }
};

/// An effect that EffectManagerEx can drive. It is active between Activate and Deactivate or Kill, and alive while a
/// play runs. Most effects derive from BuilderEffect.
class EffectBase : public Component {
    COMPONENT(EffectBase, Component);

public:
    /// A continuous effect also counts as alive for as long as it is active.
    virtual bool IsAlive() const { return m_isAlive || (!IsOneShotType() && IsActive()); }
    /// The effect's own switch, not its object's.
    virtual bool IsActive() const { return m_isActive; }
    virtual bool IsOneShotType() const { return true; }
    virtual int GetStatus() const { return 0; }
    /// How far a projectile has flown, from 0 to 1.
    virtual float GetRatio() const { return 0; }

    // Each of these returns whether it changed anything, but for Kill, which is always true.
    virtual bool Activate();
    virtual bool Deactivate();
    /// Starts a play.
    virtual bool Request() { return false; }
    /// Ends the play.
    virtual bool KillRequest();
    /// Ends the play and switches the effect off.
    virtual bool Kill();

    virtual void SetParams([[maybe_unused]] const EffectParams& objs) {}

    /// How many locators the template must have. An id from there on is ignored, as are all when it has too few.
    virtual int GetLocatorCount() const { return 0; }
    virtual Ref<SceneObject> GetLocator(int id) const;
    void SetLocator(int id, const Ref<SceneObject>& locator);
    /// Back to the template's own.
    void ResetLocator(int id);
    void ResetLocator();

    void Validate(std::vector<std::string>& problems) const override;

protected:
    virtual void FindLocatorComponentsAndSetting();

    /// The renderers on this object itself.
    EffectRenderers FindRendererComponents() const;
    /// Those, or else the shared renderers of these styles; none at all when one is not to be had.
    EffectRenderers FindRenderers(const std::vector<EffectMaterial>& materials) const;
    static Ref<EffectMeshRenderer> GetRenderer(const EffectMaterial& material);
    /// One element, which may be empty.
    static EffectRenderers GetRenderers(const EffectMaterial& material);
    static EffectRenderers GetRenderers(const std::vector<EffectMaterial>& material);
    /// Destroy their objects at once; the list's elements are emptied.
    static void RendererDestroy(const Ref<EffectMeshRenderer>& renderer);
    static void RenderersDestroy(EffectRenderers& renderer);
    /// For the content check: whether the template has the locators that the effect needs.
    void ValidateLocators(std::vector<std::string>& problems) const;

    bool m_isAlive = false;
    bool m_isActive = false;
    std::vector<Ref<SceneObject>> m_transLocator;
    std::vector<Ref<SceneObject>> m_transLocatorBackup;

private:
    bool HasLocator(int id) const;
};

}  // namespace tw
