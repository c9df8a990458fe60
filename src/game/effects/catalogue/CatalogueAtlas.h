#pragma once

#include "engine/Component.h"
#include "game/effects/runtime/EffectManager.h"

namespace tw {

/// The pictures of the catalogue's effects (glow, smoke, ring, streak, bolt, beam, fang, icicle...), packed into an
/// atlas of their own while an object that carries this lives, so that a screen that shows none of these effects
/// does not hold them. Templates draw with it as "1 ORDINARY ADDITIVE ZTEST_OFF".
class CatalogueAtlas : public Component {
    COMPONENT(CatalogueAtlas, Component);

public:
    static constexpr int kAtlasID = 1;

    /// Whether the atlas is there; another carrier may have built it.
    static bool IsLoaded(int atlasID = kAtlasID);

protected:
    /// The effect system may wake in the same frame; the atlas is built once it has started.
    void Start() override { Build(); }
    void Update() override { Build(); }
    void OnDestroy() override;

private:
    void Build();

    EffectManager::TextureList m_textureList;
    /// Another family of effects may build its own atlas with this component under another number.
    int m_atlasID = kAtlasID;
    /// This carrier built it, and takes it away again.
    bool m_owner = false;
    bool m_built = false;
};

}  // namespace tw
