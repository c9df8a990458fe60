#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/assets/Resources.h"
#include "widgets/Label.h"

namespace tw {
namespace {

class NameWindowForCheck : public Component {
    COMPONENT(NameWindowForCheck, Component);

public:
    Ref<Label> m_LabelTitle;

private:
    void OnClickButton() {}
    void OnTweenEnd() {}
};

DEFINE_COMPONENT(NameWindowForCheck) {
    BINDS(m_LabelTitle);
    HANDLERS(OnClickButton, OnTweenEnd);
}

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

TEST(ContentCheck, AMisspeltHandlerAnUnboundFieldAndAnUnknownSpriteFailAtTheirLines) {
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

TEST(ContentCheck, TheStyleSheetIsClean) {
    const std::optional<std::string> text = Resources::Read("Scenes/StyleSheet.xml");
    ASSERT_TRUE(text);
    EXPECT_THAT(Scenes::Check("StyleSheet.xml", *text), testing::IsEmpty());
}

}  // namespace
}  // namespace tw
