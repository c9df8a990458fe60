// The battle lesson's word on the three-way mark, on the battle screen itself: the guidance circles the mark, which
// swells while the navigator tells of it and settles back when the lesson moves on to the lord's unit.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/battle/BattleScreenFixture.h"
#include "game/title/TutorialMainManager.h"
#include "support/IdleTutorial.h"

namespace tw {
namespace {

using Step = TutorialMainManager::eState;

struct LessonMark : BattleScreenFixture {
    LessonMark() {
        tutorial = IdleTutorialUnder("BattleMaster");
        Frames();
        mark = World::Find("ThreeWayMark");
    }
    ~LessonMark() override { TutorialMainManager::EndTutorial(); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames();
            tutorial->UpdateMain();
        }
    }

    Ref<TutorialMainManager> tutorial;
    Ref<SceneObject> mark;
};

TEST_F(LessonMark, TheMarkSwellsInItsCircleWhileItIsToldOfAndSettlesWhenTheLessonGoesOn) {
    ASSERT_TRUE(mark && mark->IsActiveInTree());
    const Vector3 size = mark->LocalScale();
    tutorial->GoToStep(Step::eBattle_01_Explanation);
    Run(20);
    EXPECT_GT(mark->LocalScale().x, size.x * 1.1f) << "the mark does not swell";
    EXPECT_NEAR(tutorial->nextTouchablePos.x, mark->Position().x, 1e-4f) << "the circle is not round the mark";
    EXPECT_NEAR(tutorial->nextTouchablePos.y, mark->Position().y, 1e-4f) << "the circle is not round the mark";

    tutorial->GoToStep(Step::eBattle_02_TouchPlayerUnit);
    Run(20);
    EXPECT_FLOAT_EQ(mark->LocalScale().x, size.x) << "the mark stays swollen";
}

}  // namespace
}  // namespace tw
