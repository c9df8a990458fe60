// The tutorial's front barrier and the windows that a failed request opens over a step that waits.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/core/CommonOverlays.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/Overlays.h"
#include "support/FreshLord.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

using Step = TutorialMainManager::eState;
using eState = CommonWindowController::eWindowState;

struct TutorialBarrier : testing::Test, Overlays {
    TutorialBarrier() {
        m_tutorial = World::FindComponent<TutorialMainManager>(Search::IncludeInactive);
        TutorialMainManager::RestartTutorial();
        m_tutorial->Object()->SetActive(true);
        // A step that holds every touch for six seconds while the lesson's enemy moves.
        m_tutorial->GoToStep(Step::eBattle_25_Explanation);
    }
    ~TutorialBarrier() override { TutorialMainManager::EndTutorial(); }

    static CommonOverlays& Shared() { return *CommonOverlays::Current(); }

    /// Frames of the overlays with the tutorial's own update, as the screen under it runs them.
    void Play(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Frames();
            m_tutorial->UpdateMain();
        }
    }
    bool PlayUntil(const CommonWindowController& window, eState state) {
        for (int frame = 0; frame < 60 && window.GetWindowState() != state; ++frame) Play(1);
        return window.GetWindowState() == state;
    }

    FreshLord m_lord;
    Ref<TutorialMainManager> m_tutorial;
};

TEST_F(TutorialBarrier, ARequestsErrorInAStepThatWaitsTakesItsPressAndTheBarrierComesBack) {
    Play(2);
    ASSERT_TRUE(m_tutorial->IsFrontBarrierShown());
    ErrorWindow& window = *ErrorWindow::Instance;
    Shared().OpenError("武将カード所持上限数オーバーです。", false);
    ASSERT_TRUE(PlayUntil(window, eState::eOpen));
    EXPECT_FALSE(m_tutorial->IsFrontBarrierShown());

    const Ref<SceneObject> button = window.Object()->FindRecursive("ButtonOk");
    Tap(Centre(button));
    m_tutorial->UpdateMain();
    ASSERT_TRUE(UICamera::LastHit());
    EXPECT_TRUE(UICamera::LastHit()->IsInside(button)) << UICamera::LastHit()->Path() << " took the touch";
    EXPECT_TRUE(Shared().PollError());
    ASSERT_TRUE(PlayUntil(window, eState::eClose));
    EXPECT_TRUE(m_tutorial->IsFrontBarrierShown()) << "the step still waits";
}

TEST_F(TutorialBarrier, AQuestionThatTheStepOpensItselfStaysBehindTheBarrier) {
    Play(2);
    ConfirmWindow& window = *ConfirmWindow::Instance;
    // The step points at its answer once it is ready; until then every touch stays with the barrier.
    window.SetText("合戦のチュートリアルを行いますか？");
    window.Open("UI_main_text_030");
    ASSERT_TRUE(PlayUntil(window, eState::eOpen));
    EXPECT_TRUE(m_tutorial->IsFrontBarrierShown());
}

TEST_F(TutorialBarrier, AStepThatLowersTheBarrierUnderAnOpenErrorKeepsItLowered) {
    Play(2);
    ErrorWindow& window = *ErrorWindow::Instance;
    Shared().OpenError("通信エラーが発生しました。\n再試行します。", false);
    ASSERT_TRUE(PlayUntil(window, eState::eOpen));
    // The navigator begins to speak meanwhile, which takes the barrier away for good.
    m_tutorial->HideCircleScope(false);
    window.OnClickButton();
    EXPECT_TRUE(Shared().PollError());
    ASSERT_TRUE(PlayUntil(window, eState::eClose));
    EXPECT_FALSE(m_tutorial->IsFrontBarrierShown());
}

}  // namespace
}  // namespace tw
