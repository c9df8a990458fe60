// The effects runtime with the catalogue's atlas, and a camera close enough to see effects of the game's sizes.
#pragma once

#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/effects/EffectScene.h"
#include "game/effects/catalogue/CatalogueAtlas.h"
#include "game/effects/runtime/BuilderEffect.h"

namespace tw {

class CatalogueScene : public EffectScene {
protected:
    /// From the camera to the effects: the view is then about 0.9 world units high.
    static constexpr float kNearDistance = 1.25F;
    /// The camera looks down on the effects a little, so that those that lie on the ground show too.
    static constexpr float kLookDown = 25;

    void SetUp() override {
        EffectScene::SetUp();
        const Quaternion look = Euler({kLookDown, 0, 0});
        m_camera->Object()->SetRotation(look);
        m_camera->Object()->SetPosition(look * Vector3(0, 0, -kNearDistance));
        m_atlas = Scenes::Load("EffectCatalogueAtlas");
        World::Step();
        ASSERT_TRUE(CatalogueAtlas::IsLoaded());
    }

    /// The first renderer of the catalogue's additive style.
    static EffectRenderers Style() {
        return EffectManager::Instance->GetRenderer(
            std::vector<EffectMaterial>{{CatalogueAtlas::kAtlasID, EFFECT_RENDER_ORDER::ORDINARY,
                                         EFFECT_BLENDING_MODE::ADDITIVE, EFFECT_WRITE_MODE::ZTEST_OFF}});
    }

    /// An effect made from template text, woken.
    template <class EffectT = BuilderEffect>
    static Ref<EffectT> Make(const std::string& name, const std::string& xml) {
        const Ref<SceneObject> object = Template::FromBytes(name, xml)->Instantiate();
        return object->GetComponent<EffectT>();
    }

    Ref<SceneObject> m_atlas;
};

}  // namespace tw
