#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/effects/runtime/EffectMaterial.h"

namespace tw {

/// The base of the components that show primitives laid out in a template, facing the camera, for as long as they
/// exist. They draw with the renderers on their own object, or else with the shared renderers of their materials.
class EffectPrimBase : public Component {
    COMPONENT(EffectPrimBase, Component);

public:
    /// Of the renderer's node.
    void SetTRS(const Vector3& pos, const Vector3& rot, const Vector3& scale);
    /// The renderer's drawing switch; false, and unchangeable, without a renderer.
    bool RenderFlg() const;
    void SetRenderFlg(bool on);
    /// Gives the slices back.
    void Dest() { DestBuilders(); }

    void Validate(std::vector<std::string>& problems) const override;

protected:
    void Start() override;
    void LateUpdate() override { UpdateBuilders(); }
    void OnDestroy() override { DestBuilders(); }

    /// Constructs the builders; a builder that cannot be built shows nothing.
    virtual void Build(const EffectRenderers& renderers) = 0;
    virtual void UpdateBuilders() = 0;
    virtual void DestBuilders() = 0;
    /// What is wrong with the laid-out shapes.
    virtual void ValidateData(std::vector<std::string>& problems) const = 0;

    Ref<EffectMeshRenderer> m_effectRenderer;
    std::vector<EffectMaterial> m_material;
};

/// A primitive component with one builder for each entry of its template; a builder that could not be built is
/// passed over.
template <class BuilderT>
class EffectPrimGroups : public EffectPrimBase {
protected:
    void UpdateBuilders() override {
        for (BuilderT& builder : m_builders) {
            if (builder.IsConstructed()) builder.Update();
        }
    }
    void DestBuilders() override {
        for (BuilderT& builder : m_builders) builder.Dest();
    }

    std::vector<BuilderT> m_builders;
};

/// What is wrong with materials that a template gives.
void ValidateMaterials(const std::vector<EffectMaterial>& materials, std::vector<std::string>& problems);

}  // namespace tw
