// The effects runtime as the game sets it up, with a camera that looks at the origin from the front.
#pragma once

#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "game/core/CameraMaster.h"
#include "game/effects/runtime/EffectBase.h"
#include "game/effects/runtime/EffectManager.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

class EffectScene : public testing::Test {
protected:
    static constexpr float kCameraDistance = 5;
    static constexpr int kFps = Time::kFramesPerSecond;

    void SetUp() override {
        m_system = Scenes::Load("EffectSystem");
        const Ref<SceneObject> cameras = SceneObject::Create("Cameras");
        const auto eye = SceneObject::Create("CameraMid", cameras);
        eye->SetPosition({0, 0, -kCameraDistance});
        m_camera = eye->AddComponent<Camera>();
        m_camera->SetLayers({0, 16});
        m_camera->SetFieldOfView(40);
        cameras->AddComponent<CameraMaster>()->m_CameraMid = m_camera;
        World::Step();
    }

    void TearDown() override { World::Clear(); }

    static void Run(int frames) {
        for (; frames > 0; --frames) World::Step();
    }

    /// Every slice that any shared renderer holds.
    static int SliceCount() {
        int slices = 0;
        for (const auto& set : EffectManager::Instance->RendererSets()) {
            for (const auto& renderer : set.effectRenderer) {
                if (renderer) slices += renderer->meshBufferCount();
            }
        }
        return slices;
    }

    /// Effects that show nothing still answer as a live effect does: they take no request, are killed, and once their
    /// objects are gone leave no slice in the shared renderers.
    static void ExpectKilledAndGone(const std::vector<Ref<EffectBase>>& effects) {
        for (const auto& effect : effects) {
            SCOPED_TRACE(effect->Object()->Name());
            EXPECT_FALSE(effect->Request());
            EXPECT_TRUE(effect->Kill());
            EXPECT_FALSE(effect->IsAlive());
            EXPECT_FALSE(effect->IsActive());
            effect->Object()->DestroyNow();
        }
        Run(1);
        EXPECT_EQ(SliceCount(), 0);
    }

    Ref<SceneObject> m_system;
    Ref<Camera> m_camera;
};

}  // namespace tw
