/*
 * Runs the layout check over small broken scenes and over the real style sheet, and delivers
 * button clicks by hand. Two components registered here give the check something to compare with:
 * one declares a bound field and handlers, the other a list of buttons. The broken scenes must
 * yield exactly the expected problems, each at its line of the XML.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/assets/Resources.h"
#include "widgets/Label.h"

namespace tw {
namespace {

class NameWindowForCheck : public Component {
    COMPONENT(NameWindowForCheck, Component);

public:
    // The first test's layout holds nothing for this field, so the check must report it at the
    // line of the element that carries the script.
    Ref<Label> m_LabelTitle;

private:
    void OnClickButton() {}
    void OnTweenEnd() {}
};

DEFINE_COMPONENT(NameWindowForCheck) {
    BINDS(m_LabelTitle);
    HANDLERS(OnClickButton, OnTweenEnd);
}

/// A screen whose buttons are declared, and which counts what each of them was told.
class DeclaredButtonsForCheck : public Component {
    COMPONENT(DeclaredButtonsForCheck, Component);

public:
    // Static, so presses outlive a component; the test that reads it clears it first.
    static inline std::vector<std::string> s_pressed;

private:
    void OnButtonDecide() { s_pressed.emplace_back("decide"); }
    void OnButtonClose() { s_pressed.emplace_back("close"); }
};

DEFINE_COMPONENT(DeclaredButtonsForCheck) {
    // A click arrives as OnClickButton with its sender, and the sender's name picks the method:
    // ButtonClose leads to OnButtonClose.
    BUTTONS(OnClickButton, ButtonDecide, ButtonClose);
}

TEST(ContentCheck, AMisspeltHandlerAnUnboundFieldAndAnUnknownSpriteFailAtTheirLines) {
    using testing::AllOf;
    using testing::Contains;
    using testing::HasSubstr;
    const std::vector<std::string> problems = Scenes::Check("Bad.xml", R"(<UIRoot>
  <Window name="Name" script="NameWindowForCheck" size="400 300" title="城主の名">
    <Sprite sprite="no_such_picture"/>
    <Button name="ButtonDecide" at="0 -90" click="OnClikButton">決定</Button>
  </Window>
</UIRoot>)");
    EXPECT_THAT(problems, Contains(AllOf(HasSubstr("Bad.xml:2:"), HasSubstr("m_LabelTitle"))));
    EXPECT_THAT(problems, Contains(AllOf(HasSubstr("Bad.xml:3:"), HasSubstr("no_such_picture"))));
    EXPECT_THAT(problems, Contains(AllOf(HasSubstr("Bad.xml:4:"), HasSubstr("OnClikButton"))));
    EXPECT_EQ(problems.size(), 3u) << testing::PrintToString(problems);
}

TEST(ContentCheck, AMisnamedSenderOfDeclaredButtonsAndADeclaredButtonMissingFromTheLayoutFailAtTheirLines) {
    using testing::HasSubstr;
    const std::vector<std::string> problems = Scenes::Check("Buttons.xml", R"(<UIRoot>
  <Object name="Screen" script="DeclaredButtonsForCheck">
    <Button name="ButtonDecide" at="-110 -90" click="OnClickButton">決定</Button>
    <Button name="ButtonClse" at="110 -90" click="OnClickButton">閉じる</Button>
  </Object>
</UIRoot>)");
    EXPECT_THAT(problems, testing::Contains(testing::AllOf(HasSubstr("Buttons.xml:4:"), HasSubstr("ButtonClse"),
                                                           HasSubstr("did you mean ButtonClose?"))));
    EXPECT_THAT(problems, testing::Contains(testing::AllOf(HasSubstr("Buttons.xml:2:"), HasSubstr("ButtonClose"),
                                                           HasSubstr("DeclaredButtonsForCheck"))));
    EXPECT_EQ(problems.size(), 2u) << testing::PrintToString(problems);
}

TEST(ContentCheck, AClickOfADeclaredButtonReachesItsOwnMethodAndAnUndeclaredOneReachesNone) {
    DeclaredButtonsForCheck::s_pressed.clear();
    DeclaredButtonsForCheck screen;
    const ComponentType& type = screen.Type();
    const auto holder = SceneObject::CreateDetached("Holder");
    const Ref<SceneObject> close = SceneObject::Create("ButtonClose", holder.get());
    const Ref<SceneObject> stray = SceneObject::Create("ButtonStray", holder.get());
    type.Deliver(screen, "OnClickButton", MessageArgument(close));
    EXPECT_THAT(DeclaredButtonsForCheck::s_pressed, testing::ElementsAre("close"));
    // Made only after the good click, so the single error counted below belongs to the stray one.
    const Log::ExpectedErrors errors;
    type.Deliver(screen, "OnClickButton", MessageArgument(stray));
    EXPECT_THAT(DeclaredButtonsForCheck::s_pressed, testing::ElementsAre("close"));
    EXPECT_EQ(errors.Count(), 1) << "a click that no declared button sent is logged";
    EXPECT_THAT(errors.Last(), testing::HasSubstr("ButtonStray"));
}

TEST(ContentCheck, TheStyleSheetIsClean) {
    const std::optional<std::string> text = Resources::Read("Scenes/StyleSheet.xml");
    // Ends the test when the sheet can't be read, as the next line dereferences the optional.
    ASSERT_TRUE(text);
    EXPECT_THAT(Scenes::Check("StyleSheet.xml", *text), testing::IsEmpty());
}

}  // namespace
}  // namespace tw
