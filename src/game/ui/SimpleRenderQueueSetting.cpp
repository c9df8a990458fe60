/*
 * Walks the configured entries once, on waking, and writes each positive queue into the renderer's
 * own material, passing over entries without a renderer.
 */
#include "game/ui/SimpleRenderQueueSetting.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace tw {

DEFINE_COMPONENT(SimpleRenderQueueSetting) {
    SETTINGS(m_renderQueueParam);
}

void SimpleRenderQueueSetting::Awake() {
    for (const RenderQueueParam& param : m_renderQueueParam) {
        if (param.m_renderQueue > 0 && param.m_renderer) param.m_renderer->OwnMaterial().queue = param.m_renderQueue;
    }
}

}  // namespace tw
