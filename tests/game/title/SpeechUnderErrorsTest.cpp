#include <gtest/gtest.h>

#include "game/core/screens/SpeechWindow.h"
#include "game/title/CharaMessage.h"
#include "game/ui/Overlays.h"

namespace tw {
namespace {

using State = CommonWindowController::eWindowState;

struct SpeechUnderErrors : testing::Test, Overlays {
    static CharaMessage& Speech() { return *CharaMessage::Instance; }

    static void Say(const std::string& text) {
        Speech().SetUp(text, CharaMessage::eEmission::eNormal, false);
        Speech().Open();
        ASSERT_TRUE(WaitFor(Speech(), State::eOpen));
    }
};

// The request queue closes the line in every frame of its error window and brings it back once the window is
// answered, so that a screen that waits for the end of the line goes on.
TEST_F(SpeechUnderErrors, ALineClosedForTheErrorComesBackAsItWas) {
    ASSERT_NE(SpeechWindow::Instance, nullptr);
    Say("鉄砲衆が構えておりますぞ");
    SpeechWindow::Instance->StepAside();
    EXPECT_EQ(Speech().GetWindowState(), State::eClosing);
    for (int frame = 0; frame < 30; ++frame) {
        SpeechWindow::Instance->StepAside();
        Frames();
    }
    EXPECT_EQ(Speech().GetWindowState(), State::eClose) << "a closing line is left to close";

    SpeechWindow::Instance->ComeBack();
    ASSERT_TRUE(WaitFor(Speech(), State::eOpen));
    EXPECT_EQ(Speech().GetText(), "鉄砲衆が構えておりますぞ");
    SpeechWindow::Instance->ComeBack();
    EXPECT_EQ(Speech().GetWindowState(), State::eOpen) << "it comes back once";
}

TEST_F(SpeechUnderErrors, ALineAnsweredWhileItClosesComesBackToo) {
    Say("敵の大将はあの丘におりまする");
    SpeechWindow::Instance->StepAside();
    SpeechWindow::Instance->ComeBack();
    ASSERT_TRUE(WaitFor(Speech(), State::eOpen));
    Frames(30);
    EXPECT_EQ(Speech().GetWindowState(), State::eOpen) << "the close that it cut short does not shut it later";
}

// A screen that set the window up or closed it meanwhile has moved on: nothing comes back over its choice.
TEST_F(SpeechUnderErrors, NothingComesBackOverWhatAScreenDidMeanwhile) {
    Say("鉄砲衆が構えておりますぞ");
    SpeechWindow::Instance->StepAside();
    ASSERT_TRUE(WaitFor(Speech(), State::eClose));
    Speech().SetUp("次の手番でござる", CharaMessage::eEmission::eNormal, false);
    SpeechWindow::Instance->ComeBack();
    Frames(30);
    EXPECT_EQ(Speech().GetWindowState(), State::eClose);

    SpeechWindow::Instance->StepAside();
    EXPECT_EQ(Speech().GetWindowState(), State::eClose) << "a closed line is left alone";
    SpeechWindow::Instance->ComeBack();
    Frames(30);
    EXPECT_EQ(Speech().GetWindowState(), State::eClose);
}

}  // namespace
}  // namespace tw
