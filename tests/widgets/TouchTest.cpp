/*
 * Drives lists, buttons, check boxes and text fields with simulated fingers, wheel and keys, and
 * checks what they report and where they come to rest. Each test loads a small piece of markup
 * under a TouchScreen, whose handlers the markup names, pushes input, lets frames pass and then
 * reads the shared list of heard events or the state of the widgets. Positions are in UI units
 * about the middle of the screen. The last tests also read captured pictures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/BoxCollider.h"
#include "engine/render/FontFace.h"
#include "engine/render/Graphics.h"
#include "platform/Device.h"
#include "widgets/CheckBox.h"
#include "widgets/Driving.h"
#include "widgets/Font.h"
#include "widgets/Label.h"
#include "widgets/ScrollBar.h"
#include "widgets/Stacking.h"
#include "widgets/TextInput.h"
#include "widgets/UICamera.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

/// Hears what the widgets of the test screens report.
class TouchScreen : public Component {
    COMPONENT(TouchScreen, Component);

public:
    // Static, so that TouchProbe can add to the same list and the order of events across objects
    // is kept. It outlives the scene, so each test has to start by emptying it.
    static inline std::vector<std::string> s_heard;
    Ref<UIDraggablePanel> m_Panel;
    Ref<TextInput> m_Input;

private:
    void OnClickCell(Ref<SceneObject> cell) { s_heard.push_back("click " + cell->Name()); }
    void OnDoubleClickCell(Ref<SceneObject> cell) { s_heard.push_back("double " + cell->Name()); }
    void OnChangeName(Ref<TextInput> input) { s_heard.push_back("change " + input->Text()); }
    void OnChangeBox(Ref<CheckBox> box) {
        s_heard.push_back(box->Object()->Name() + (box->IsChecked() ? " on" : " off"));
    }
};

DEFINE_COMPONENT(TouchScreen) {
    // Markup fills these fields by name, as in bindPanel="m_Panel" and bind="m_Input". A test may
    // follow one of them only if its markup binds it.
    SETTINGS(m_Panel, m_Input);
    // The names that click, doubleClick and change give in the markup are matched against this
    // list, so a new handler has to be added here too.
    HANDLERS(OnClickCell, OnDoubleClickCell, OnChangeName, OnChangeBox);
}

/// Hears the events that reach its own object.
class TouchProbe : public Component {
    COMPONENT(TouchProbe, Component);

private:
    void OnLongPress() { TouchScreen::s_heard.push_back("long " + Object()->Name()); }
};

DEFINE_COMPONENT(TouchProbe) {
    HANDLERS(OnLongPress);
}

struct TouchTest : testing::Test, Driving {
    TouchTest() { TouchScreen::s_heard.clear(); }

    // Wraps the body in a root and a TouchScreen and lets frames pass before returning, so callers
    // find the widgets laid out. The body goes in as an argument of the format, not as part of its
    // pattern, so braces such as {i} in it reach the markup reader untouched.
    Ref<TouchScreen> Load(std::string_view body) {
        const std::string text =
            fmt::format(R"(<UIRoot name="Root" layer="16"><TouchScreen name="Screen">{}</TouchScreen></UIRoot>)", body);
        const Ref<SceneObject> root = Scenes::LoadText("TouchTest", text);
        Frames();
        return root->FindRecursive("Screen")->GetComponent<TouchScreen>();
    }
};

// A list of ten cells 70 units apart in a clip 292 units high whose top is 146 units above the middle.
constexpr std::string_view kList = R"(
  <List size="400 300" bindPanel="m_Panel">
    <Repeat count="10">
      <Button name="Cell{i}" size="360 60" at="0 {-40 - 70 * i}" click="OnClickCell">行{i}</Button>
    </Repeat>
  </List>)";

/// How far the content stands below the top of its clip; 0 when it is in place.
float GapAtTop(UIDraggablePanel& panel) {
    const Rect clip = panel.GetPanel()->ClipRect();
    const Rect bounds = panel.Bounds();
    // Compares the two upper edges. Content pulled down gives a positive gap, content scrolled
    // upwards a negative one.
    return (clip.y + clip.height) - (bounds.y + bounds.height);
}

TEST_F(TouchTest, AListDragsFlingsAndSpringsBackAndADragNeverClicksACell) {
    const Ref<TouchScreen> screen = Load(kList);
    UIDraggablePanel& panel = *screen->m_Panel;
    panel.RestrictWithinBounds(true);
    const float rest = panel.Object()->LocalPosition().y;

    // The clip's top is at 146 and the first cell's middle 40 below it, hence 106. The second
    // cell's middle is at 36, where the drags below begin.
    Tap({-10, 106});
    EXPECT_THAT(TouchScreen::s_heard, testing::ElementsAre("click Cell0"));

    // A quick flick upwards: the content follows the finger and glides on after it lifts.
    Drag({-10, 36}, {0, 150}, 3);
    const float lifted = panel.Object()->LocalPosition().y;
    EXPECT_GT(lifted, rest + 100);
    Frames(10);
    const float glided = panel.Object()->LocalPosition().y;
    EXPECT_GT(glided, lifted + 20) << "a fling carries on";
    Frames(60);
    EXPECT_LT(std::abs(panel.CurrentMomentum().y), 0.01f);
    EXPECT_THAT(TouchScreen::s_heard, testing::ElementsAre("click Cell0")) << "a drag is no click";

    // The clip moves against the content, so the list stays where it is on the screen.
    const Vector4 clip = panel.GetPanel()->ClipRange();
    // The clip range starts with its centre, 146 below the top edge. When the content moves up by
    // 50, the clip's centre has to go down by 50 within it, so the sum stays at -146.
    EXPECT_NEAR(clip.y + panel.Object()->LocalPosition().y, -146, 1e-3f);

    // Pulled down past its top, it springs back.
    panel.SetDragAmount(0, 0);
    EXPECT_NEAR(GapAtTop(panel), 0, 0.01f);
    Drag({-10, 36}, {0, -120}, 6);
    // The drag lets the content leave its bounds while the finger holds it; the way back comes in
    // the frames after the release.
    EXPECT_GT(GapAtTop(panel), 20);
    Frames(45);
    EXPECT_NEAR(GapAtTop(panel), 0, 0.1f);
    EXPECT_FALSE(panel.IsSpringing());
    EXPECT_EQ(TouchScreen::s_heard.size(), 1u);
}

TEST_F(TouchTest, TheScrollBarFollowsTheListAndScrollsIt) {
    const Ref<TouchScreen> screen = Load(kList);
    UIDraggablePanel& panel = *screen->m_Panel;
    const Ref<ScrollBar> bar = World::Find("ScrollBar")->GetComponent<ScrollBar>();
    panel.SetDragAmount(0, 0.5f);
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-3f);
    // The last cell is centred at -40 - 630 = -670 and ends 30 lower, so the content is 700 long
    // and the thumb takes 292 / 700, about 0.42 of the track.
    EXPECT_NEAR(bar->BarSize(), 292.0f / 700, 1e-3f) << "ten cells and the margin of 10 above them";

    // Dragged from the top of its track to the bottom, it shows the end of the list.
    Drag({186, 140}, {0, -280}, 4);
    EXPECT_NEAR(bar->Value(), 1, 1e-3f);
    const Rect clip = panel.GetPanel()->ClipRect();
    // At a value of 1 the lower edges of clip and content meet.
    EXPECT_NEAR(clip.y, panel.Bounds().y, 0.01f);
    EXPECT_THAT(TouchScreen::s_heard, testing::IsEmpty());
}

// A list with nothing to scroll shows no bar: neither an empty one nor one whose rows fit. Rows that come later and
// run past the clip bring the bar back.
TEST_F(TouchTest, TheScrollBarShowsOnlyWhenThereIsMoreThanTheClipHolds) {
    const Ref<TouchScreen> screen = Load(R"(
      <List size="400 300" bindPanel="m_Panel">
        <Repeat count="6">
          <Sprite name="Row{i}" size="360 60" at="0 {-40 - 70 * i}" active="false"/>
        </Repeat>
      </List>)");
    UIDraggablePanel& panel = *screen->m_Panel;
    const Ref<ScrollBar> bar = World::Find("ScrollBar")->GetComponent<ScrollBar>();
    const auto shown = [&] { return World::Find("ScrollBar/Thumb")->IsActiveInTree(); };
    const auto showRows = [&](int count) {
        for (int i = 0; i < count; ++i) World::Find(fmt::format("Row{}", i))->SetActive(true);
        // No frame passes between this call and the checks, so the bar has to be up to date when
        // it returns.
        panel.ResetPosition();
    };
    EXPECT_FALSE(shown()) << "empty";
    EXPECT_FALSE(bar->Collider()->IsEnabled()) << "a hidden bar takes no touch";
    showRows(3);
    EXPECT_FALSE(shown()) << "three rows fit";
    showRows(6);
    EXPECT_TRUE(shown()) << "six rows do not";
    EXPECT_TRUE(bar->Collider()->IsEnabled());
    // Three rows end at 40 + 140 + 30 = 210 and fit into 292; six end at 420. The share would be
    // 292 / 420, about 0.7, but it is held at 0.5. The ten cells of the other list stay below that
    // limit.
    EXPECT_NEAR(bar->BarSize(), 0.5f, 1e-3f) << "292 of 420 units, at most half the track";
}

// A text set 8 units below the top of a clip 292 units high, and 290 units tall: with its margin it does not fit.
// A touch leaves the margin where the layout put it, and the wheel carries the text to its end, the thumb with it.
TEST_F(TouchTest, TheMarginAboveAListStaysAndTheThumbFollowsTheTextToItsEnd) {
    const Ref<TouchScreen> screen = Load(R"(
      <List size="400 300" bindPanel="m_Panel">
        <Sprite name="Text" size="360 290" at="0 -153"/>
      </List>)");
    UIDraggablePanel& panel = *screen->m_Panel;
    const Ref<ScrollBar> bar = World::Find("ScrollBar")->GetComponent<ScrollBar>();
    const float rest = panel.Object()->LocalPosition().y;
    Tap({-10, 0});
    Frames(60);
    EXPECT_NEAR(panel.Object()->LocalPosition().y, rest, 0.01f) << "a touch took the margin away";
    EXPECT_NEAR(bar->Value(), 0, 1e-3f);

    panel.Scroll(-3);
    Frames(60);
    // The text's foot lies at 153 + 145 = 298, which is 6 past the clip's 292. The wheel asks for
    // more than that, and the content still comes to rest exactly at its end.
    EXPECT_NEAR(panel.Object()->LocalPosition().y, rest + 6, 0.01f) << "the text's foot is at the clip's";
    EXPECT_NEAR(bar->Value(), 1, 1e-3f);
}

TEST_F(TouchTest, ACellOutsideTheClipCannotBeTouched) {
    Load(kList);
    // The fifth cell is centred at 146 - 320 = -174 and reaches from -204 to -144, while the clip
    // ends at -146. So -180 is on the cell but clipped away, and -145 falls in the strip of 2
    // units that shows.
    Tap({-10, -180});
    EXPECT_THAT(TouchScreen::s_heard, testing::IsEmpty()) << "the fifth cell lies below the clip there";
    Tap({-10, -145});
    EXPECT_THAT(TouchScreen::s_heard, testing::ElementsAre("click Cell4")) << "its top edge is inside";
}

// A cell that shows an icon drawn above the plates of the others leaves them as touchable as itself: the list takes
// only the touches that fall between its cells.
TEST_F(TouchTest, AnIconDrawnHighInOneCellLeavesTheOtherCellsTouchable) {
    Load(R"(
      <List size="400 300" bindPanel="m_Panel">
        <Button name="Cell0" size="360 60" at="0 -40" click="OnClickCell">行0</Button>
        <Button name="Cell1" size="360 60" at="0 -110" click="OnClickCell">行1
          <Sprite name="Icon" size="40 40" at="-150 0" depth="2"/>
        </Button>
      </List>)");
    // Both taps land on the plates, well to the right of the icon, which spans -170 to -130.
    Tap({-10, 106});
    Tap({-10, 36});
    EXPECT_THAT(TouchScreen::s_heard, testing::ElementsAre("click Cell0", "click Cell1"));
}

TEST_F(TouchTest, TheWheelScrollsTheListUnderThePointer) {
    const Ref<TouchScreen> screen = Load(kList);
    UIDraggablePanel& panel = *screen->m_Panel;
    panel.RestrictWithinBounds(true);
    const float rest = panel.Object()->LocalPosition().y;
    Push(InputEvent::Type::Move, {-10, 36});
    Input::Push({.type = InputEvent::Type::Wheel, .position = Pixel({-10, 36}), .wheel = -2});
    Frames();
    // The whole distance is covered in one frame: the wheel moves the list by fixed steps and does
    // not fling it. A negative turn carries the content up.
    EXPECT_FLOAT_EQ(panel.Object()->LocalPosition().y, rest + 2 * panel.wheelStep);
}

TEST_F(TouchTest, ABlockerSwallowsTheTouchesMeantForWhatIsBehindIt) {
    Load(R"(
      <Button name="Behind" size="200 60" click="OnClickCell">出陣</Button>
      <Shade name="Shade"/>)");
    Tap({0, 0});
    EXPECT_THAT(TouchScreen::s_heard, testing::IsEmpty());
    EXPECT_EQ(UICamera::LastHit()->Name(), "Shade");

    // Shows that the button was reachable all along and only the shade kept the touch from it.
    World::Find("Shade")->SetActive(false);
    Tap({0, 0});
    EXPECT_THAT(TouchScreen::s_heard, testing::ElementsAre("click Behind"));
}

TEST_F(TouchTest, AReleaseGoesToThePressedButtonAndClicksOnlyOverIt) {
    Load(R"(
      <Button name="Left" at="-150 0" size="200 60" click="OnClickCell">左</Button>
      <Button name="Right" at="150 0" size="200 60" click="OnClickCell">右</Button>)");
    Push(InputEvent::Type::Down, {-150, 0});
    Push(InputEvent::Type::Move, {-148, 0});
    EXPECT_TRUE(UICamera::GetTouch(0).pressed);
    // The finger lifts over the other button, so neither may click: the left one was left, and the
    // right one was never pressed.
    Push(InputEvent::Type::Up, {150, 0});
    EXPECT_THAT(TouchScreen::s_heard, testing::IsEmpty());
    // A plain tap afterwards proves that the broken-off press left nothing behind.
    Tap({150, 0});
    EXPECT_THAT(TouchScreen::s_heard, testing::ElementsAre("click Right"));
}

TEST_F(TouchTest, TwoQuickTapsMakeADoubleClickAndARestingFingerALongTouch) {
    Load(
        R"(<Button name="Twice" size="200 60" script="TouchProbe" click="OnClickCell" doubleClick="OnDoubleClickCell">二</Button>)");
    Tap({0, 0});
    Tap({0, 0});
    // The second tap still counts as a click of its own, and the double click follows it.
    EXPECT_THAT(TouchScreen::s_heard, testing::ElementsAre("click Twice", "click Twice", "double Twice"));

    TouchScreen::s_heard.clear();
    Push(InputEvent::Type::Down, {0, 0});
    Frames(30);
    // The long press is reported while the finger is still down, before the release below.
    EXPECT_THAT(TouchScreen::s_heard, testing::ElementsAre("long Twice"));
    Push(InputEvent::Type::Up, {0, 0});
}

TEST_F(TouchTest, OnlyTheFirstFingerClicks) {
    Load(R"(<Button name="Alone" size="200 60" click="OnClickCell">出陣</Button>)");
    Push(InputEvent::Type::Down, {0, 200}, 0);
    // The first finger rests beside the button, so the second one is the only one to press it, and
    // its full tap must stay without effect.
    Push(InputEvent::Type::Down, {0, 0}, 1);
    Push(InputEvent::Type::Up, {0, 0}, 1);
    Push(InputEvent::Type::Up, {0, 200}, 0);
    EXPECT_THAT(TouchScreen::s_heard, testing::IsEmpty());
    Tap({0, 0});
    EXPECT_THAT(TouchScreen::s_heard, testing::ElementsAre("click Alone"));
}

TEST_F(TouchTest, CheckBoxesOfAGroupAreRadioButtons) {
    Load(R"(
      <Object name="Group">
        <CheckBox name="First" at="-100 0" group="Group" change="OnChangeBox">甲</CheckBox>
        <CheckBox name="Second" at="100 0" group="Group" checked="true" change="OnChangeBox">乙</CheckBox>
      </Object>
      <CheckBox name="Alone" at="0 -100" change="OnChangeBox">丙</CheckBox>)");
    EXPECT_FALSE(World::Find("First/Mark")->IsActive());
    Tap({-100, 0});
    // The old choice reports before the new one, so a handler never sees two boxes on. The box
    // checked by the markup reported nothing while loading.
    EXPECT_THAT(TouchScreen::s_heard, testing::ElementsAre("Second off", "First on"));
    EXPECT_TRUE(World::Find("First/Mark")->IsActive());
    EXPECT_FALSE(World::Find("Second/Mark")->IsActive());
    Tap({-100, 0});
    EXPECT_EQ(TouchScreen::s_heard.size(), 2u) << "a chosen radio button stays chosen";

    Tap({0, -100});
    Tap({0, -100});
    EXPECT_THAT(TouchScreen::s_heard, testing::ElementsAre("Second off", "First on", "Alone on", "Alone off"));
}

// The strokes of a letter may reach the end of its advance, as 宗's right stroke does: the caret keeps a clear pixel
// from them.
TEST_F(TouchTest, TheCaretStandsClearOfTheLastLettersStrokes) {
    const Ref<TouchScreen> screen = Load(R"(<Input bind="m_Input" size="320 52" limit="6"/>)");
    TextInput& input = *screen->m_Input;
    const Label& label = *input.GetLabel();
    Tap({0, 0});
    Input::Push({.type = InputEvent::Type::Text, .text = "政宗"});
    Frames();
    ASSERT_EQ(label.Text(), "政宗");
    const Ref<SceneObject> caret = input.Object()->FindRecursive("Caret");
    ASSERT_TRUE(caret);
    const float size = label.FontSize();
    FontFace& face = label.GetFont()->FaceFor(U'宗');
    // EndOfText is measured in units of the font size, glyph bounds in pixels. Stepping back by
    // the advance gives the last letter's start, and dividing its ink by the size brings both to
    // one scale: at a size of 20, ink ending 19 pixels on lies 0.95 past the start.
    const float pen = label.EndOfText().x - face.Advance(U'宗');
    const Rect ink = face.GetGlyph(U'宗', static_cast<int>(size)).bounds;
    const float inkEnd = pen + (ink.x + ink.width) / size;
    const float caretStart = label.Object()->InverseTransformPoint(caret->Position()).x;
    EXPECT_GE((caretStart - inkEnd) * size, 1) << "in pixels";
}

TEST_F(TouchTest, ComposedJapaneseEntersAFieldAndStopsAtItsLimit) {
    const Ref<TouchScreen> screen =
        Load(R"(<Input bind="m_Input" size="320 52" limit="6" hint="お名前" change="OnChangeName"/>)");
    TextInput& input = *screen->m_Input;
    const Ref<Label> label = input.GetLabel();
    EXPECT_EQ(label->Text(), "お名前");

    Tap({0, 0});
    ASSERT_TRUE(input.IsSelected());
    Input::Push({.type = InputEvent::Type::Composition, .text = "にほんご"});
    Frames();
    // Unfinished text is kept out of the value, and no change is reported for it.
    EXPECT_EQ(input.Text(), "");
    EXPECT_EQ(label->Text(), "にほんご") << "the unfinished text shows in the field";

    Input::Push({.type = InputEvent::Type::Text, .text = "日本語"});
    Input::Push({.type = InputEvent::Type::Text, .text = "の城主です"});
    Frames();
    // The limit counts characters, not bytes: 3 are in, so of the 5 that follow just 3 are taken,
    // though each fills 3 bytes in UTF-8. The part that fits is kept instead of the whole text
    // being refused.
    EXPECT_EQ(input.Text(), "日本語の城主");
    EXPECT_EQ(label->Text(), "日本語の城主");
    EXPECT_THAT(TouchScreen::s_heard, testing::ElementsAre("change 日本語", "change 日本語の城主"));

    Input::Push({.type = InputEvent::Type::Key, .key = Key::Backspace});
    Frames();
    EXPECT_EQ(input.Text(), "日本語の城");

    Device::SetClipboard("主です");
    Input::Push({.type = InputEvent::Type::Key, .key = Key::Paste});
    Frames();
    EXPECT_EQ(input.Text(), "日本語の城主") << "pasting stops at the limit too";

    Tap({0, 200});
    EXPECT_FALSE(input.IsSelected()) << "a tap elsewhere takes the keyboard away";
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST_F(TouchTest, ADragMessageWithoutAReceiverFindsTheNearestHandlerAbove) {
    const auto knob = Template::FromBytes("Knob", R"(
      <Object name="Knob">
        <Button name="Grip" size="120 60" script="DragEventListener" send.name="OnClickCell">掴</Button>
      </Object>)");
    const Ref<TouchScreen> screen = Load("");
    knob->Instantiate(screen->Object());
    Frames();
    Drag({0, 0}, {40, 0}, 4);
    ASSERT_FALSE(TouchScreen::s_heard.empty());
    // The button has no click handler of its own, so this entry can come only from the listener's
    // message, which climbed from the grip past Knob to the screen. It carries the grip as its
    // argument.
    EXPECT_EQ(TouchScreen::s_heard.front(), "click Grip") << "the screen above heard the drag of the grip";
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

/// Whether any pixel of the screen is lit.
bool DrawsAnything(const Image& shot) {
    // Alpha is left out, so the check relies on an empty screen being pure black.
    return std::ranges::any_of(shot.pixels, [](const Pixel& pixel) { return pixel.r + pixel.g + pixel.b > 0; });
}

// A list and its bar vanish with an ancestor, also when the list's content and its bar change while it is off.
TEST_F(TouchTest, AListDrawsNothingOnceAnAncestorIsSwitchedOff) {
    Load(R"(
      <Object name="Terms">
        <List size="620 340">
          <Label name="Text" at="-286 -8" size="19" pivot="TopLeft" width="570">第一条</Label>
        </List>
      </Object>)");
    Frames(5);
    // Without a lit picture first, the dark ones below would prove nothing.
    ASSERT_TRUE(DrawsAnything(Graphics::Capture()));

    World::Find("Terms")->SetActive(false);
    Frames();
    EXPECT_FALSE(DrawsAnything(Graphics::Capture()));
    // So long a text would run past the clip and call for the bar, which must not bring either
    // back while the ancestor is off.
    World::Find("Text")->GetComponent<Label>()->SetText(std::string(2000, 'a'));
    World::Find("ScrollBar")->GetComponent<ScrollBar>()->SetValue(0.5f);
    Frames(30);
    EXPECT_FALSE(DrawsAnything(Graphics::Capture()));
    for (const Stacking::Entry& entry : Stacking::Gather(true)) {
        // An entry without a widget stands for something that takes touches, so the path is read
        // from there.
        const SceneObject& object = entry.widget ? *entry.widget->Object() : *entry.touch->Object();
        ADD_FAILURE() << object.Path() << " is still drawn or touched";
    }
}

}  // namespace
}  // namespace tw
