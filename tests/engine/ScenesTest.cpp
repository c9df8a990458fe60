#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/TemporaryFolder.h"

namespace tw {
namespace {

class Greeter : public Component {
    COMPONENT(Greeter, Component);

public:
    static inline std::vector<std::string> s_loads;
    static inline int s_awake = 0;

protected:
    void Awake() override { ++s_awake; }
    void OnSceneLoaded(const std::string& name) override { s_loads.push_back(name); }
};

DEFINE_COMPONENT(Greeter) {}

struct ScenesTest : testing::Test {
    ScenesTest() {
        Paths::SetContent(content.Path());
        Files::CreateFolder(content / "resources/Scenes/menus");
        Files::Write(content / "resources/Scenes/menus/Title.xml",
                     R"(<Greeter name="TitleRoot"><Object name="Logo"/></Greeter><Object name="Second"/>)");
        Greeter::s_loads.clear();
        Greeter::s_awake = 0;
    }
    ~ScenesTest() override {
        World::Clear();
        Paths::SetContent({});
    }

    TemporaryFolder content;
};

TEST_F(ScenesTest, LoadsAddToTheSceneAndLoadAgainAfterTheirRootWasDestroyed) {
    const Ref<SceneObject> root = Scenes::Load("Title");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Path(), "TitleRoot");
    EXPECT_TRUE(World::Find("Second"));
    EXPECT_EQ(Greeter::s_awake, 1);
    EXPECT_THAT(Greeter::s_loads, testing::ElementsAre("Title"));

    root->DestroyNow();
    const Ref<SceneObject> again = Scenes::Load("Title");
    ASSERT_TRUE(again);
    EXPECT_NE(again, root);
    EXPECT_EQ(Greeter::s_awake, 2);
    EXPECT_EQ(SceneObject::Top().ChildCount(), 3) << "loads are additive";
}

TEST_F(ScenesTest, AnAsyncLoadReportsItsProgressOverFrames) {
    const auto load = Scenes::LoadAsync("Title");
    EXPECT_EQ(load->progress, 0);
    World::Step();
    EXPECT_FALSE(load->isDone);
    EXPECT_GT(load->progress, 0);
    EXPECT_FALSE(World::Find("TitleRoot")) << "nothing wakes before the load is done";
    World::Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(load->progress, 1);
    EXPECT_EQ(load->root, World::Find("TitleRoot"));
    ASSERT_EQ(load->roots.size(), 2u) << "every object at the top of the file";
    EXPECT_EQ(load->roots[0], load->root);
    EXPECT_EQ(load->roots[1], World::Find("Second"));
    EXPECT_EQ(Greeter::s_awake, 1);

    const Log::ExpectedErrors errors;
    const auto missing = Scenes::LoadAsync("Nowhere");
    World::Step();
    EXPECT_TRUE(missing->isDone);
    EXPECT_FALSE(missing->root);
    EXPECT_THAT(errors.Last(), testing::HasSubstr("There is no scene Nowhere"));
}

TEST_F(ScenesTest, ASingleLoadSparesOnlyWhatIsKept) {
    const Ref<SceneObject> cameras = SceneObject::Create("Cameras", SceneObject::Create("Holder"));
    cameras->SetLocalPosition({1, 2, 3});
    Scenes::KeepAcrossLoads(cameras);
    EXPECT_FALSE(cameras->Parent());
    const Ref<SceneObject> old = Scenes::Load("Title");

    const Ref<SceneObject> fresh = Scenes::LoadSingle("Title");
    World::Step();
    EXPECT_FALSE(old);
    EXPECT_FALSE(World::Find("Holder"));
    EXPECT_TRUE(fresh);
    EXPECT_EQ(cameras->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(SceneObject::Top().ChildCount(), 3);
}

}  // namespace
}  // namespace tw
