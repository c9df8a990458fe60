#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drive/pilot/ClientCommands.h"
#include "drive/pilot/Pilot.h"
#include "drive/pilot/PilotError.h"
#include "drive/pilot/Script.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "platform/Clock.h"
#include "support/TemporaryFolder.h"
#include "widgets/Button.h"
#include "widgets/Tweens.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

/// Counts the clicks of the buttons on the test screens.
class PilotScreen : public Component {
    COMPONENT(PilotScreen, Component);

public:
    static inline std::vector<std::string> s_clicked;

private:
    void OnClickButton(Ref<SceneObject> button) { s_clicked.push_back(button->Name()); }
    void OnDoubleClickButton(Ref<SceneObject> button) { s_clicked.push_back("twice " + button->Name()); }
};

DEFINE_COMPONENT(PilotScreen) {
    HANDLERS(OnClickButton, OnDoubleClickButton);
}

struct PilotTest : testing::Test {
    PilotTest() {
        Screen::SetSize(1136, 640);
        PilotScreen::s_clicked.clear();
    }
    ~PilotTest() override { World::Clear(); }

    void Load(std::string_view body) {
        Scenes::LoadText("PilotTest", fmt::format(R"(<UIRoot name="Root" layer="16"><PilotScreen name="Screen">{}
                                                     </PilotScreen></UIRoot>)",
                                                  body));
        pilot.Frames(1);
    }

    /// The message of the failure that a step gives.
    template <class Step>
    std::string FailureOf(Step&& step) {
        try {
            step();
        } catch (const PilotError& error) {
            return error.what();
        }
        return "no failure";
    }

    Pilot pilot;
};

constexpr std::string_view kTwoButtons = R"(
    <Button name="ButtonOk" size="200 60" at="-150 0" click="OnClickButton">決定</Button>
    <Button name="ButtonNo" size="200 60" at="150 0" click="OnClickButton" doubleClick="OnDoubleClickButton">
      やめる
    </Button>)";

// Taps in a row are apart, as a player's would be, and make no double tap.
TEST_F(PilotTest, TapsAControlByItsNameItsTextOrAPixel) {
    Load(kTwoButtons);
    pilot.Tap(Target::Object("ButtonOk"));
    pilot.Tap(Target::Object("Screen/ButtonNo"));
    pilot.Tap(Target::Text("やめる"));
    // 150 units right of the middle of a 640 pixel high screen is 150 pixels right of it.
    pilot.Tap(Target::Pixel({568 + 150, 320}));
    EXPECT_THAT(PilotScreen::s_clicked, testing::ElementsAre("ButtonOk", "ButtonNo", "ButtonNo", "ButtonNo"));
}

TEST_F(PilotTest, ACoveredHiddenOrClippedControlCannotBeTapped) {
    Load(R"(
        <Button name="Behind" size="200 60" at="-150 0" click="OnClickButton">出陣</Button>
        <Shade name="Shade" size="300 100" at="-150 0"/>
        <Button name="Asleep" active="false" click="OnClickButton">眠り</Button>
        <Button name="Unavailable" at="0 -200" click="OnClickButton">売却</Button>
        <Panel name="Faded" alpha="0"><Button name="Faint" at="150 0" click="OnClickButton">薄い</Button></Panel>
        <List size="300 100" at="0 200">
          <Button name="Inside" at="0 -50" size="200 60">中</Button>
          <Button name="Outside" at="0 -400" size="200 60">外</Button>
        </List>)");
    EXPECT_THAT(FailureOf([&] { pilot.Tap(Target::Object("Behind")); }),
                testing::HasSubstr("covered by Root/Screen/Shade"));
    EXPECT_THAT(FailureOf([&] { pilot.Tap(Target::Text("出陣")); }), testing::HasSubstr("covered by"));
    World::Find("Unavailable")->GetComponent<Button>()->SetAvailable(false);
    EXPECT_THAT(FailureOf([&] { pilot.Tap(Target::Text("売却")); }), testing::HasSubstr("takes no touches now"));
    for (const char* hidden : {"Asleep", "Faint", "Outside", "Nowhere"}) {
        EXPECT_THAT(FailureOf([&] { pilot.Tap(Target::Object(hidden)); }), testing::HasSubstr("is not on the screen"))
            << hidden;
    }
    EXPECT_TRUE(pilot.IsVisible(Target::Text("中")));
    EXPECT_FALSE(pilot.IsVisible(Target::Text("外")));
    EXPECT_THAT(PilotScreen::s_clicked, testing::IsEmpty());
}

// A touch area whose picture lies elsewhere, as a building of the town does, is found where it takes touches.
TEST_F(PilotTest, AControlWithoutPicturesIsTappedWhereItTakesTouches) {
    Load(R"(<TouchArea name="Plot" size="120 60" at="0 -150" click="OnClickButton"/>)");
    pilot.Tap(Target::Object("Plot"));
    EXPECT_THAT(PilotScreen::s_clicked, testing::ElementsAre("Plot"));
}

// The layout check names a text that its window does not hold, a text of a window that runs off the screen and a
// button that another of its window covers, and leaves alone what a list clips and what another window lies over.
TEST_F(PilotTest, TheLayoutCheckNamesTextsOutsideTheirWindowAndCoveredButtons) {
    Load(R"(
        <Frame name="Tidy" size="400 200" at="-300 0" title="見出し">
          <Text name="Inside" at="0 0">中の言葉</Text>
          <List size="300 100" at="0 -20"><Text name="Scrolled" at="0 -200">隠れた言葉</Text></List>
        </Frame>
        <Frame name="Messy" size="300 160" at="250 0">
          <Text name="Outside" at="0 120">はみ出た言葉</Text>
          <Button name="Under" at="0 -20" size="160 50" click="OnClickButton">下</Button>
          <Button name="Over" at="20 -20" size="160 50" click="OnClickButton">上</Button>
        </Frame>
        <Frame name="Low" size="300 160" at="0 -300"><Text name="Cut" at="0 -14">切れた言葉</Text></Frame>)");
    const std::vector<std::string> faults = pilot.LayoutFaults();
    EXPECT_THAT(faults, testing::ElementsAre(testing::HasSubstr("\"はみ出た言葉\" Root/Screen/Messy/Outside"),
                                             testing::HasSubstr("control Root/Screen/Messy/Under"),
                                             testing::HasSubstr("\"切れた言葉\" Root/Screen/Low/Cut")));
    EXPECT_THAT(faults[1], testing::EndsWith("is covered by Root/Screen/Messy/Over"));
    EXPECT_THAT(faults[2], testing::EndsWith("is cut by the edge of the screen"));

    World::Find("Outside")->SetActive(false);
    World::Find("Over")->SetActive(false);
    World::Find("Low")->SetActive(false);
    EXPECT_THAT(pilot.LayoutFaults(), testing::IsEmpty());
}

// A text that a clip carries in from beyond the screen's edge is left alone while it flies, and is named if it comes
// to rest where the edge cuts it.
TEST_F(PilotTest, TheLayoutCheckLeavesAFlyingTextAloneUntilItRests) {
    Load(R"(
        <Object name="Stage">
          <Add component="Animation" autoPlay="true"
               text="clip Fly 3 ClampForever; Card position 0: 800 0 0 | 2: 540 0 0"/>
          <Object name="Card"><Text name="Name" size="24">金の米俵丸</Text></Object>
        </Object>)");
    pilot.Frames(10);
    EXPECT_THAT(pilot.LayoutFaults(), testing::IsEmpty());
    pilot.Frames(200);
    EXPECT_THAT(pilot.LayoutFaults(),
                testing::ElementsAre(testing::HasSubstr("\"金の米俵丸\" Root/Screen/Stage/Card/Name")));
}

// So is a window that a tween slides in from beyond the edge, as a unit's window does on the battle board.
TEST_F(PilotTest, TheLayoutCheckLeavesASlidingWindowAloneUntilItRests) {
    Load(R"(
        <Frame name="Unit" size="200 160" at="700 0"><Text name="Name" at="0 0">堺の豪商</Text>
          <Add component="TweenPosition" from="700 0" to="440 0" duration="1"/>
        </Frame>
        <Frame name="Stuck" size="200 160" at="-400 0"><Text name="Name" at="0 0">野盗の弓隊</Text>
          <Add component="TweenPosition" from="-400 0" to="-580 0" duration="1"/>
        </Frame>)");
    pilot.Frames(10);
    EXPECT_THAT(pilot.LayoutFaults(), testing::IsEmpty());
    pilot.Frames(40);
    EXPECT_THAT(pilot.LayoutFaults(),
                testing::ElementsAre(testing::HasSubstr("\"野盗の弓隊\" Root/Screen/Stuck/Name")));
}

TEST_F(PilotTest, WaitsInFramesOfGameTimeAndNamesWhatDidNotCome) {
    Load(kTwoButtons);
    const DateTime before = Clock::UtcNow();
    EXPECT_EQ(FailureOf([&] { pilot.WaitFor(Target::Text("出陣"), 2); }),
              "\"出陣\" is still not on the screen after 2 s");
    EXPECT_NEAR((Clock::UtcNow() - before).TotalSeconds(), 2, 0.05);
    EXPECT_EQ(FailureOf([&] { pilot.WaitGone(Target::Object("ButtonOk"), 1); }),
              "ButtonOk is still on the screen after 1 s");

    World::Find("ButtonOk")->SetActive(false);
    pilot.WaitGone(Target::Object("ButtonOk"), 0);
    pilot.WaitFor(Target::Text("やめる"), 0);
}

// A wait sees a control only where a tap would reach it, so a curtain that blocks touches holds it until it lifts. A
// dull button is seen all the same, so that its look can be checked, and so is a text, which is there to be read.
TEST_F(PilotTest, AWaitSeesAControlOnlyOnceATapCouldReachIt) {
    Load(R"(
        <Button name="ButtonOk" size="200 60" at="-150 0" click="OnClickButton">決定</Button>
        <Button name="Dull" size="200 60" at="300 0" click="OnClickButton">売却</Button>
        <Shade name="Curtain" size="500 640" at="-300 0"/>)");
    World::Find("Dull")->GetComponent<Button>()->SetAvailable(false);
    pilot.WaitFor(Target::Object("Dull"), 0);
    pilot.WaitFor(Target::Text("決定"), 0);
    EXPECT_TRUE(pilot.IsVisible(Target::Object("ButtonOk")));
    EXPECT_THAT(FailureOf([&] { pilot.WaitFor(Target::Object("ButtonOk"), 1); }),
                testing::AllOf(testing::HasSubstr("covered by Root/Screen/Curtain"), testing::EndsWith("after 1 s")));

    int frames = 0;
    pilot.afterFrame = [&] {
        if (++frames == 10) World::Find("Curtain")->SetActive(false);
    };
    pilot.WaitFor(Target::Object("ButtonOk"), 2);
    EXPECT_EQ(frames, 10);
    // A wait for what is gone does not mind what covers it.
    World::Find("Curtain")->SetActive(true);
    World::Find("ButtonOk")->SetActive(false);
    pilot.WaitGone(Target::Object("ButtonOk"), 0);
}

// A wait for something to go passes at once when it is not shown, so a name that the scene never held would check
// nothing: it fails as misspelt, unless the line allows that the thing may never have come. A hidden object, a text
// that no one shows and a window that has been shown and destroyed since are real names.
TEST_F(PilotTest, AWaitForWhatGoesFailsOnANameThatTheSceneNeverHeld) {
    Load(R"(
        <Button name="ButtonOk" size="200 60" at="-150 0" click="OnClickButton">決定</Button>
        <Frame name="Notice" size="300 160" at="200 0"><Text name="Line">城が落ちました</Text></Frame>
        <Button name="Asleep" active="false">眠り</Button>)");
    pilot.Remember();
    World::Find("Notice")->Destroy();
    pilot.Frames(1);
    for (const Target& known : {Target::Object("Notice"), Target::Object("Screen/Notice/Line"),
                                Target::Text("城が落ちました"), Target::Object("Asleep"), Target::Text("眠り")}) {
        pilot.WaitGone(known, 0);
    }
    for (const Target& unknown : {Target::Object("Notise"), Target::Object("Other/Notice"), Target::Text("城が落ちた"),
                                  Target::Object("ButtonOk/Label/Missing")}) {
        EXPECT_THAT(FailureOf([&] { pilot.WaitGone(unknown, 0); }),
                    testing::StartsWith(unknown.Describe() + " was never in the scene"));
        pilot.WaitGone(unknown, 0, true);
    }
    // What is shown still holds the wait until it goes, or fails it.
    EXPECT_EQ(FailureOf([&] { pilot.WaitGone(Target::Text("決定"), 1); }), "\"決定\" is still on the screen after 1 s");

    // The next life of the client, after a restart or a kill, knows what this one noted.
    const TemporaryFolder folder;
    pilot.KeepKnownIn(folder / "known");
    World::Find("ButtonOk")->Destroy();
    pilot.Frames(1);
    pilot.Remember();
    World::Clear();
    Pilot later;
    later.KeepKnownIn(folder / "known");
    for (const Target& known : {Target::Object("Notice"), Target::Object("Screen/ButtonOk"), Target::Text("決定")})
        later.WaitGone(known, 0);
    EXPECT_THAT(FailureOf([&] { later.WaitGone(Target::Object("Notise"), 0); }), testing::HasSubstr("never"));
}

// A script's waits for something to go are all that it asks about the names that the scene held, so only those are
// watched for, with the same answers as a note of every name, in this life of the client and the next. A wait for a
// name that was not watched watches it from then on.
TEST_F(PilotTest, WatchedNamesAreKnownAsANoteOfTheWholeSceneKnowsThem) {
    const std::vector<Target> awaited = TargetsAwaitedToGo(ReadScript("script", R"(
        gone Notice/Line
        gone "城が落ちました" 3
        tap ButtonOk
        gone Asleep 1
        gone "眠り"
        gone Notise
        gone Window unseen)"));
    ASSERT_EQ(awaited.size(), 5u);
    EXPECT_EQ(awaited[1].Describe(), "\"城が落ちました\"");
    Load(R"(
        <Button name="ButtonOk" size="200 60" at="-150 0" click="OnClickButton">決定</Button>
        <Frame name="Notice" size="300 160" at="200 0"><Text name="Line">城が落ちました</Text></Frame>
        <Button name="Asleep" active="false">眠り</Button>
        <Button name="Sleeper" active="false">夢</Button>)");
    const TemporaryFolder folder;
    pilot.Watch(awaited);
    pilot.KeepKnownIn(folder / "known");
    pilot.Remember();
    World::Find("Notice")->Destroy();
    pilot.Frames(1);
    for (const Target& target : awaited) {
        if (target.name == "Notise") continue;
        pilot.WaitGone(target, 0);
    }
    // A name that was not watched is known once it is looked for while the scene holds it, and not from before.
    pilot.WaitGone(Target::Object("Sleeper"), 0);
    for (const Target& unknown : {Target::Object("Notise"), Target::Object("Notice")}) {
        EXPECT_THAT(FailureOf([&] { pilot.WaitGone(unknown, 0); }), testing::HasSubstr("was never in the scene"));
    }

    World::Clear();
    Pilot later;
    later.Watch(awaited);
    later.KeepKnownIn(folder / "known");
    later.Remember();
    for (const Target& known : {Target::Object("Notice/Line"), Target::Text("眠り"), Target::Object("Sleeper")})
        later.WaitGone(known, 0);
    EXPECT_THAT(FailureOf([&] { later.WaitGone(Target::Object("Notise"), 0); }), testing::HasSubstr("never"));
}

// A tap waits for the window that slides in, but not for what blinks for ever; what never stops fails it.
TEST_F(PilotTest, TapsWaitUntilNothingMovesAndWaitIdleDoesSoAlone) {
    Load(R"(
        <Button name="Sliding" size="200 60" at="-150 0" click="OnClickButton">決定
          <Add component="TweenPosition" from="-400 0" to="-150 0" duration="0.5"/>
        </Button>
        <Sprite name="Arrow" size="20 20" at="0 200"><Add component="TweenAlpha" from="0" to="1" style="Loop"/></Sprite>)");
    const DateTime before = Clock::UtcNow();
    pilot.Tap(Target::Object("Sliding"));
    EXPECT_GE((Clock::UtcNow() - before).TotalSeconds(), 0.5);
    EXPECT_THAT(PilotScreen::s_clicked, testing::ElementsAre("Sliding"));
    EXPECT_EQ(pilot.Motion(), std::nullopt);

    TweenPosition::Begin(World::Find("Sliding"), 100, Vector3(150, 0, 0));
    EXPECT_THAT(pilot.Motion(), testing::Optional(testing::HasSubstr("Root/Screen/Sliding (TweenPosition)")));
    EXPECT_EQ(FailureOf([&] { pilot.WaitIdle(1); }), "Root/Screen/Sliding (TweenPosition) still moves after 1 s");
    EXPECT_THAT(FailureOf([&] { pilot.Tap(Target::Object("Sliding")); }), testing::HasSubstr("still moves after"));
    EXPECT_THAT(PilotScreen::s_clicked, testing::ElementsAre("Sliding"));
}

// A list that springs back moves too, and a tween that runs once is named before it, wherever each stands.
TEST_F(PilotTest, MotionNamesATweenBeforeAMovingList) {
    Load(R"(
        <Panel name="List"><Add component="UIDraggablePanel" clip="0 0 100 400" drag="0 1 0"/></Panel>
        <Sprite name="Shown" size="20 20" at="0 200"/>)");
    const Ref<UIDraggablePanel> list = World::Find("List")->GetComponent<UIDraggablePanel>();
    list->SetContentBounds(Rect{-50, -1000, 100, 1200});
    list->Scroll(30);
    EXPECT_EQ(pilot.Motion(), "Root/Screen/List (scrolling)");

    TweenPosition::Begin(World::Find("Shown"), 100, Vector3(150, 0, 0));
    EXPECT_EQ(pilot.Motion(), "Root/Screen/Shown (TweenPosition)");
    World::Find("Shown")->SetActive(false);
    EXPECT_EQ(pilot.Motion(), "Root/Screen/List (scrolling)");
    pilot.WaitIdle(3);
}

TEST_F(PilotTest, TheDumpListsVisibleControlsAndTextsFromTheTopLeft) {
    Load(kTwoButtons);
    World::Find("ButtonNo")->SetActive(false);
    const std::string dump = pilot.Dump();
    // A 200 by 60 button whose middle is 150 pixels left of the screen's.
    EXPECT_THAT(dump, testing::HasSubstr("control Root/Screen/ButtonOk [318 290 200x60]\n"));
    EXPECT_THAT(dump,
                testing::ContainsRegex("text \"決定\" Root/Screen/ButtonOk/Label \\[[0-9]+ [0-9]+ [0-9]+x[0-9]+\\]"));
    EXPECT_THAT(dump, testing::Not(testing::HasSubstr("やめる")));
}

TEST(Script, ReadsWordsQuotesCommentsAndIncludes) {
    const TemporaryFolder folder;
    Files::CreateFolder(folder / "parts");
    Files::Write(folder / "parts/open.drive", "scene StyleSheet\n");
    const std::string main =
        "# a comment\n\ninclude parts/open.drive\ntap \"決定 する\"  # why\nwait 10 20 3\ndrag cell:12,8 cell:3,20\n";
    const std::vector<ScriptLine> lines = ReadScript(folder / "main.drive", main);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Where(), folder / "parts/open.drive" + ":1");
    EXPECT_EQ(lines[1].Where(), folder / "main.drive" + ":4");

    Words tap(lines[1].words);
    EXPECT_EQ(tap.Text("command"), "tap");
    const Target text = tap.TakeTarget();
    EXPECT_EQ(text.kind, Target::Kind::Text);
    EXPECT_EQ(text.name, "決定 する");
    tap.End();

    Words wait(lines[2].words);
    wait.Text("command");
    const Target pixel = wait.TakeTarget();
    EXPECT_EQ(pixel.kind, Target::Kind::Pixel);
    EXPECT_EQ(pixel.pixel, Vector2(10, 20));
    EXPECT_EQ(wait.OptionalNumber(), 3);
    EXPECT_TRUE(wait.AtEnd());

    Words drag(lines[3].words);
    drag.Text("command");
    const Target from = drag.TakeTarget();
    const Target to = drag.TakeTarget();
    EXPECT_EQ(from.kind, Target::Kind::Cell);
    EXPECT_EQ(from.cell, Vector2(12, 8));
    EXPECT_EQ(to.Describe(), "cell:3,20");
}

TEST(Script, MistakesNameTheirFileAndLine) {
    const TemporaryFolder folder;
    Files::Write(folder / "loop.drive", "include loop.drive\n");
    const auto failureOf = [](const std::string& file, std::string_view text) {
        try {
            ReadScript(file, text);
        } catch (const PilotError& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(failureOf("a.drive", "frames 1\ntap \"決定\n"), "a.drive:2: the quote is not closed");
    EXPECT_EQ(failureOf("a.drive", "include\n"), "a.drive:1: write include FILE");
    EXPECT_THAT(failureOf(folder / "a.drive", "include missing.drive\n"), testing::HasSubstr("there is no script"));
    EXPECT_THAT(failureOf(folder / "loop.drive", "include loop.drive\n"), testing::HasSubstr("in a loop"));

    const std::vector<ScriptLine> lines = ReadScript("a.drive", "frames many\nwait Ok 2 3\ntap cell:12\n");
    Words frames(lines[0].words);
    frames.Text("command");
    EXPECT_THROW(frames.Integer("The number of frames"), PilotError);
    Words wait(lines[1].words);
    wait.Text("command");
    wait.TakeTarget();
    wait.OptionalNumber();
    EXPECT_THROW(wait.End(), PilotError);
    Words tap(lines[2].words);
    tap.Text("command");
    EXPECT_THROW(tap.TakeTarget(), PilotError);
}

}  // namespace
}  // namespace tw
