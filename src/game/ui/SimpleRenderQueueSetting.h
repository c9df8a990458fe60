#pragma once

#include <vector>

#include "engine/Component.h"

namespace tw {

class Renderer;

/// Gives chosen renderers fixed render queues when its object wakes.
class SimpleRenderQueueSetting : public Component {
    COMPONENT(SimpleRenderQueueSetting, Component);

public:
    struct RenderQueueParam {
        Ref<Renderer> m_renderer;
        /// 0 or less leaves the renderer alone.
        int m_renderQueue = 0;

        FIELDS(m_renderer, m_renderQueue);
    };

protected:
    void Awake() override;

private:
    std::vector<RenderQueueParam> m_renderQueueParam;
};

}  // namespace tw
