#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace tw {
namespace {

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct SpaceTest : testing::Test {
    ~SpaceTest() override { World::Clear(); }
};

TEST_F(SpaceTest, EulerAnglesTurnAboutZThenXThenY) {
    EXPECT_TRUE(NearlyEqual(Euler({90, 90, 0}) * Vector3(0, 1, 0), {1, 0, 0}));
    EXPECT_TRUE(NearlyEqual(Euler({0, 0, 90}) * Vector3(1, 0, 0), {0, 1, 0}));
    const Vector3 angles = ToEuler(Euler({30, 200, 10}));
    EXPECT_TRUE(NearlyEqual(Euler(angles) * Vector3(1, 2, 3), Euler({30, 200, 10}) * Vector3(1, 2, 3)));
}

TEST_F(SpaceTest, ZeroAndNegativeScalesGiveNoNaN) {
    const Ref<SceneObject> flat = SceneObject::Create("Flat");
    flat->SetLocalScale(Vector3(0));
    flat->SetLocalEulerAngles({0, 0, 45});
    const Ref<SceneObject> child = SceneObject::Create("Child", flat);
    child->SetLocalPosition({1, 1, 1});
    EXPECT_EQ(child->Position(), Vector3(0));
    EXPECT_TRUE(IsFinite(child->InverseTransformPoint({5, 5, 5})));
    EXPECT_TRUE(IsFinite(child->InverseTransformVector({5, 5, 5})));

    const Ref<SceneObject> mover = SceneObject::Create("Mover");
    mover->SetLocalPosition({3, 4, 0});
    mover->SetParentKeepingPlace(flat);
    EXPECT_TRUE(IsFinite(mover->LocalPosition()));
    EXPECT_TRUE(IsFinite(mover->LocalScale()));
    mover->SetPosition({1, 2, 3});
    EXPECT_TRUE(IsFinite(mover->LocalPosition()));

    const Ref<SceneObject> mirrored = SceneObject::Create("Mirrored");
    mirrored->SetLocalScale({-2, 1, 1});
    EXPECT_EQ(mirrored->TransformPoint({1, 1, 0}), Vector3(-2, 1, 0));
    EXPECT_EQ(mirrored->InverseTransformPoint({-2, 1, 0}), Vector3(1, 1, 0));
}

TEST_F(SpaceTest, RaysHitTheNearestBoxAndNothingThatIsScaledToZero) {
    Screen::SetSize(1136, 640);
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->SetLayers({21});
    const auto box = [](const char* name, float z, Vector3 scale, int layer = 21) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->SetLayer(layer);
        object->SetLocalPosition({0, 0, z});
        object->SetLocalScale(scale);
        return object->AddComponent<BoxCollider>();
    };
    const Ref<BoxCollider> far = box("Far", 5, {1, 1, 1});
    const Ref<BoxCollider> mirrored = box("Mirrored", 3, {-1, 1, 0});
    box("Squashed", 1, {0, 1, 1});
    box("Elsewhere", 0.5f, {1, 1, 1}, 15);
    const Ref<BoxCollider> scaledAway = box("ScaledAway", 2, {1, 1, 1});
    scaledAway->SetSize({1, 0, 1});

    const std::vector<BoxCollider::Hit> hits = BoxCollider::RaycastAll(*camera, Screen::Size() / 2.0f);
    ASSERT_EQ(hits.size(), 2U);
    EXPECT_EQ(hits[0].collider, mirrored);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_LT(hits[0].distance, hits[1].distance);

    // Screen points count from the lower left, and a camera's viewport takes only its part of the screen.
    EXPECT_TRUE(BoxCollider::RaycastAll(*camera, {0, 0}).empty());
    camera->SetViewport({0.5f, 0, 0.5f, 1});
    EXPECT_TRUE(BoxCollider::RaycastAll(*camera, {100, 320}).empty());
    EXPECT_EQ(BoxCollider::RaycastAll(*camera, {852, 320}).size(), 2U);
}

TEST_F(SpaceTest, CamerasMapBetweenTheWorldAndTheScreenBothWays) {
    Screen::SetSize(1136, 640);
    const Ref<SceneObject> object = SceneObject::Create("Camera");
    const Ref<Camera> camera = object->AddComponent<Camera>();
    object->SetLocalPosition({1, 2, -10});
    for (const float fieldOfView : {0.0f, 32.5f}) {
        camera->SetFieldOfView(fieldOfView);
        const Vector3 world(1.5f, 2.25f, 3);
        const Vector3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, 13, 1e-4f);
        EXPECT_GT(screen.x, 568);
        EXPECT_GT(screen.y, 320);
        EXPECT_TRUE(NearlyEqual(camera->ScreenToWorldPoint(screen), world));
        const Ray ray = camera->ScreenPointToRay(Vector2(screen));
        const Vector3 along = ray.origin + ray.direction * ((world.z - ray.origin.z) / ray.direction.z);
        EXPECT_TRUE(NearlyEqual(along, world)) << fieldOfView;
    }
}

}  // namespace
}  // namespace tw
