#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "game/effects/runtime/EffectMaterial.h"

namespace tw {

class Template;
struct Material;

/// Makes the objects of the effect renderers from its templates, and keeps them below its own object.
class EffectMeshBank : public Component {
    COMPONENT(EffectMeshBank, Component);

public:
    static constexpr size_t kStyleCount = 18;

    static inline Ref<EffectMeshBank> Instance;

    /// The renderer of that style's template; empty when a mode is out of range or the template has none.
    Ref<EffectMeshRenderer> Create(EFFECT_RENDER_ORDER renderOrder, EFFECT_BLENDING_MODE blendingMode,
                                   EFFECT_WRITE_MODE writeMode);
    Ref<EffectMeshRenderer> Create(const EffectMaterial& material);
    /// A plain renderer, which its owner must upload, or a self-uploading one.
    Ref<EffectMeshRenderer> Create(bool isManualUpdate = false);
    Ref<EffectMeshRenderer> Create(const std::shared_ptr<Material>& material, bool isManualUpdate = false);
    /// At once; nothing for an empty one.
    static void Destroy(const Ref<EffectMeshRenderer>& renderer);

    void SetTransform() {}

    /// The flat place of a style: render order outermost, write mode innermost.
    static size_t FlatIndex(EFFECT_RENDER_ORDER r, EFFECT_BLENDING_MODE b, EFFECT_WRITE_MODE w) {
        return (size_t(r) * 2 + size_t(b)) * 3 + size_t(w);
    }

    void Validate(std::vector<std::string>& problems) const override;

protected:
    void Awake() override;

private:
    Ref<EffectMeshRenderer> Take(const std::shared_ptr<Template>& source);

    std::shared_ptr<Template> m_plainRenderer;
    std::shared_ptr<Template> m_autoRenderer;
    /// One for each style, in flat order from PRE BLEND ZTEST_ON to DEFERRED ADDITIVE SPRITE.
    std::vector<std::shared_ptr<Template>> m_renderers;
};

}  // namespace tw
