/*
 * Keeps an effect's active and alive switches, its locators with a backup, and its access to
 * renderers. FindLocatorComponentsAndSetting fills both locator lists together; afterwards
 * SetLocator changes the working list and ResetLocator restores it from the backup. While the list
 * is unfilled, ids are refused: reads give null and writes do nothing.
 */
#include "game/effects/runtime/EffectBase.h"

#include "game/effects/runtime/EffectManager.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

DEFINE_COMPONENT(EffectLocator) {}
DEFINE_COMPONENT(EffectBase) {}

bool EffectBase::Activate() {
    if (IsActive()) return false;
    m_isActive = true;
    return true;
}

bool EffectBase::Deactivate() {
    if (!IsActive()) return false;
    m_isActive = false;
    return true;
}

bool EffectBase::KillRequest() {
    // IsAlive also counts an active continuous effect, so such an effect answers true here and
    // stays alive until it is switched off.
    if (!IsAlive()) return false;
    m_isAlive = false;
    return true;
}

bool EffectBase::Kill() {
    // The play ends through the virtual call, so that a derived effect can stop what it runs;
    // clearing the switch then ends a continuous effect too.
    KillRequest();
    m_isActive = false;
    return true;
}

bool EffectBase::HasLocator(int id) const {
    return id >= 0 && id < GetLocatorCount() && id < std::ssize(m_transLocator);
}

Ref<SceneObject> EffectBase::GetLocator(int id) const {
    return HasLocator(id) ? m_transLocator[id] : nullptr;
}

void EffectBase::SetLocator(int id, const Ref<SceneObject>& locator) {
    if (HasLocator(id)) m_transLocator[id] = locator;
}

void EffectBase::ResetLocator(int id) {
    // The backup is copied whole from the list, so the two have the same length and one check of
    // the id serves both.
    if (HasLocator(id)) m_transLocator[id] = m_transLocatorBackup[id];
}

void EffectBase::ResetLocator() {
    for (int id = 0; id < GetLocatorCount(); ++id) ResetLocator(id);
}

void EffectBase::FindLocatorComponentsAndSetting() {
    const auto markers = Object()->GetComponentsInChildren<EffectLocator>();
    // Many effects are made without markers, and one that has too few keeps the ones it had: neither is worth a line
    // in the log, where the sand of every step would bury what matters.
    if (markers.empty() || std::ssize(markers) < GetLocatorCount()) return;
    m_transLocator.clear();
    for (const auto& marker : markers) m_transLocator.push_back(marker->GetTransform());
    m_transLocatorBackup = m_transLocator;
}

void EffectBase::Validate(std::vector<std::string>& problems) const {
    ValidateLocators(problems);
}

void EffectBase::ValidateLocators(std::vector<std::string>& problems) const {
    const auto markers = Object()->GetComponentsInChildren<EffectLocator>(Search::IncludeInactive);
    if (std::ssize(markers) < GetLocatorCount()) {
        problems.push_back(fmt::format("{} needs {} EffectLocator objects below it", Type().Name(), GetLocatorCount()));
    }
}

EffectRenderers EffectBase::FindRendererComponents() const {
    return Object()->GetComponents<EffectMeshRenderer>();
}

EffectRenderers EffectBase::FindRenderers(const std::vector<EffectMaterial>& materials) const {
    return EffectManager::RenderersFor(*Object(), materials);
}

Ref<EffectMeshRenderer> EffectBase::GetRenderer(const EffectMaterial& material) {
    return EffectManager::Instance ? EffectManager::Instance->GetRenderer(material) : nullptr;
}

EffectRenderers EffectBase::GetRenderers(const EffectMaterial& material) {
    // The list has one element even when the renderer is null, so testing it for emptiness does
    // not tell whether one was found.
    return {GetRenderer(material)};
}

EffectRenderers EffectBase::GetRenderers(const std::vector<EffectMaterial>& material) {
    return EffectManager::Instance ? EffectManager::Instance->GetRenderer(material) : EffectRenderers{};
}

void EffectBase::RendererDestroy(const Ref<EffectMeshRenderer>& renderer) {
    if (renderer) renderer->Object()->DestroyNow();
}

void EffectBase::RenderersDestroy(EffectRenderers& renderer) {
    for (Ref<EffectMeshRenderer>& each : renderer) {
        // Elements emptied by an earlier call are skipped, so a second call on the same list
        // destroys nothing more.
        RendererDestroy(each);
        each = nullptr;
    }
}

}  // namespace tw
