/*
 * Makes effect renderers by instantiating templates below the bank's own object. A style picks its
 * template by a flat index, and the other overloads pick the plain or the self-uploading one; all
 * of them end in Take. Each may return an empty reference, which callers must expect.
 */
#include "game/effects/runtime/EffectMeshBank.h"

#include "engine/Scenes.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

DEFINE_COMPONENT(EffectMeshBank) {
    SETTINGS(m_plainRenderer, m_autoRenderer, m_renderers);
}

void EffectMeshBank::Awake() {
    // A second bank removes its whole object, not just this component.
    if (Instance) return Object()->DestroyNow();
    Instance = this;
    Object()->ResetTransform();
}

void EffectMeshBank::Validate(std::vector<std::string>& problems) const {
    if (m_renderers.size() != kStyleCount) problems.push_back("m_renderers needs one template for each of 18 styles");
}

Ref<EffectMeshRenderer> EffectMeshBank::Create(EFFECT_RENDER_ORDER renderOrder, EFFECT_BLENDING_MODE blendingMode,
                                               EFFECT_WRITE_MODE writeMode) {
    // FlatIndex does not check its input: PRE BLEND with write mode 3 gives 3, which is the place
    // of PRE ADDITIVE ZTEST_ON.
    if (!EffectMaterial{0, renderOrder, blendingMode, writeMode}.IsInRange()) return nullptr;
    const size_t index = FlatIndex(renderOrder, blendingMode, writeMode);
    // DEFERRED ADDITIVE SPRITE gives (2 * 2 + 1) * 3 + 2 = 17, the last place; a shorter list
    // yields an empty reference.
    return index < m_renderers.size() ? Take(m_renderers[index]) : nullptr;
}

Ref<EffectMeshRenderer> EffectMeshBank::Create(const EffectMaterial& material) {
    return Create(material.m_renderOrder, material.m_blendingMode, material.m_writeMode);
}

Ref<EffectMeshRenderer> EffectMeshBank::Create(bool isManualUpdate) {
    return Take(isManualUpdate ? m_plainRenderer : m_autoRenderer);
}

Ref<EffectMeshRenderer> EffectMeshBank::Create(const std::shared_ptr<Material>& material, bool isManualUpdate) {
    const auto renderer = Create(isManualUpdate);
    if (renderer) renderer->SetMaterial(material);
    return renderer;
}

void EffectMeshBank::Destroy(const Ref<EffectMeshRenderer>& renderer) {
    if (renderer) renderer->Object()->DestroyNow();
}

Ref<EffectMeshRenderer> EffectMeshBank::Take(const std::shared_ptr<Template>& source) {
    if (!source) return nullptr;
    const Ref<SceneObject> object = source->Instantiate(Object());
    const auto renderer = object->GetComponent<EffectMeshRenderer>();
    // Otherwise an object that nobody holds would stay below the bank.
    if (!renderer) object->DestroyNow();
    return renderer;
}

}  // namespace tw
