#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drive/pilot/Pilot.h"
#include "drive/pilot/ResultWays.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

/// Stands in for a result with the balloon of a ranking row over it: a touch beside the balloon closes it, and every
/// touch that reaches a button is counted.
class BalloonScreen : public Component {
    COMPONENT(BalloonScreen, Component);

public:
    static inline std::vector<std::string> s_touched;

private:
    void OnClickButton(Ref<SceneObject> button) { s_touched.push_back(button->Name()); }
    void OnClickBlocker() {
        s_touched.push_back("beside");
        World::Find("BalloonBlocker")->SetActive(false);
    }
};

DEFINE_COMPONENT(BalloonScreen) {
    HANDLERS(OnClickButton, OnClickBlocker);
}

// The balloon is closed by a touch beside it once it stands still, never through its own buttons in the middle of the
// screen nor through the result's button under it.
TEST(ResultWays, ABalloonOverTheRankingIsClosedBesideItOnceItHasOpened) {
    Screen::SetSize(1136, 640);
    BalloonScreen::s_touched.clear();
    Scenes::LoadText("ResultWaysTest", R"(<UIRoot name="Root" layer="16"><BalloonScreen name="Screen">
        <Button name="ButtonNext" size="220 56" at="0 -250" click="OnClickButton">城下町へ戻る</Button>
        <Panel name="FriendBalloon" at="200 0">
          <Blocker name="BalloonBlocker" click="OnClickBlocker"/>
          <Button name="Button1" size="200 72" at="0 0" click="OnClickButton">友達申請</Button>
        </Panel>
      </BalloonScreen></UIRoot>)");
    Pilot pilot;
    pilot.Frames(1);
    TweenScale::Begin(World::Find("FriendBalloon"), 0.5f, Vector3(1));
    EXPECT_TRUE(CloseRankingBalloon(pilot));
    EXPECT_THAT(BalloonScreen::s_touched, testing::IsEmpty());

    pilot.WaitIdle();
    EXPECT_TRUE(CloseRankingBalloon(pilot));
    EXPECT_THAT(BalloonScreen::s_touched, testing::ElementsAre("beside"));
    EXPECT_FALSE(CloseRankingBalloon(pilot));
    EXPECT_THAT(BalloonScreen::s_touched, testing::ElementsAre("beside"));
    World::Clear();
}

}  // namespace
}  // namespace tw
