/*
 * Starts a primitive component and passes outside controls on to its renderer. Start fetches the
 * renderers for the object and its materials and hands them to the subclass's Build. SetTRS and
 * SetRenderFlg act on m_effectRenderer alone and do nothing while it is empty.
 */
#include "game/effects/runtime/EffectPrimBase.h"

#include "game/effects/runtime/EffectManager.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

DEFINE_COMPONENT(EffectPrimBase) {
    SETTINGS(m_effectRenderer, m_material);
}

void EffectPrimBase::Start() {
    Build(EffectManager::RenderersFor(*Object(), m_material));
}

void EffectPrimBase::SetTRS(const Vector3& pos, const Vector3& rot, const Vector3& scale) {
    if (!m_effectRenderer) return;
    SceneObject& node = *m_effectRenderer->Object();
    node.SetLocalPosition(pos);
    node.SetLocalEulerAngles(rot);
    node.SetLocalScale(scale);
}

bool EffectPrimBase::RenderFlg() const {
    return m_effectRenderer && m_effectRenderer->RenderFlg();
}

void EffectPrimBase::SetRenderFlg(bool on) {
    if (m_effectRenderer) m_effectRenderer->SetRenderFlg(on);
}

void EffectPrimBase::Validate(std::vector<std::string>& problems) const {
    ValidateMaterials(m_material, problems);
    ValidateData(problems);
}

void ValidateMaterials(const std::vector<EffectMaterial>& materials, std::vector<std::string>& problems) {
    for (const EffectMaterial& material : materials) {
        // Each bad material adds its own entry, so the same message can appear several times.
        if (material.m_textureAtlasID < 0 || !material.IsInRange()) {
            problems.push_back("m_material holds a style that does not exist");
        }
    }
}

}  // namespace tw
