// The scene language before anything is built: expressions, pieces and the containers that lay out their children,
// each written as a small file and the plain elements that it must stand for.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <map>

#include "engine/scenefile/Expression.h"
#include "engine/scenefile/SceneNode.h"
#include "engine/scenefile/TreeBuilder.h"

namespace tw {
namespace {

/// The expanded elements as one line each, indented by depth: `Tag a="1" b="2"`.
void Print(const std::vector<SceneNode>& nodes, int depth, std::string& text) {
    for (const SceneNode& node : nodes) {
        text += std::string(2 * depth, ' ') + node.tag;
        for (const auto& attribute : node.attributes)
            text += fmt::format(" {}=\"{}\"", attribute.name, attribute.value);
        text += "\n";
        Print(node.children, depth + 1, text);
    }
}

std::string Expanded(std::string_view source, Problems& problems) {
    std::string text;
    Print(ExpandSceneFile(ParseSceneFile("test.xml", source, problems), problems), 0, text);
    return text;
}

std::string Expanded(std::string_view source) {
    Problems problems;
    std::string text = Expanded(source, problems);
    EXPECT_THAT(problems, testing::IsEmpty()) << source;
    return text;
}

TEST(Expressions, StandForTheirValues) {
    const std::map<std::string, std::string, std::less<>> names = {
        {"size", "160 40"}, {"i", "3"}, {"icon", "coin"}, {"none", ""}, {"Gold", "#e8c468"}};
    const NameLookup lookup = [&](std::string_view name) -> std::optional<std::string> {
        const auto found = names.find(name);
        return found == names.end() ? std::nullopt : std::optional(found->second);
    };
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"{20 - size.x / 2} 0", "-60 0"},
        {"{size.y} {size.z}", "40 0"},
        {"Counter{i + 1:02}", "Counter04"},
        {"{floor(7 / 2)} {7 % 4} {(1 + 2) * 3}", "3 3 9"},
        {"{i == 3} {i != 3} {i >= 4} {!none}", "true false false true"},
        {"{icon ? 'on' : 'off'} {none ? 'on' : 'off'}", "on off"},
        {"{Gold}", "#e8c468"},
        {"a {0} place", "a {0} place"},
        {"no braces", "no braces"},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(Substitute(source, lookup), expected) << source;

    const std::pair<std::string_view, std::string_view> faults[] = {
        {"{missing}", "nothing is named \"missing\""},
        {"{(1 + 2}", "a ) is missing"},
        {"{icon * 2}", "\"coin\" is not a number"},
        {"{size.q}", "only .x, .y, .z or .w"},
        {"{1 2}", "cannot read"},
    };
    for (const auto& [source, message] : faults) {
        EXPECT_THAT([&] { Substitute(source, lookup); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(message)))
            << source;
    }
}

TEST(Pieces, ExpandWithTheirParametersSlotsAndConditions) {
    EXPECT_EQ(Expanded(R"(
<Constants Gold="#e8c468"/>
<Piece piece="Counter" size="160 40" icon="" text="">
  <Object bind="m_Inner">
    <Sprite sprite="plate" size="{size}"/>
    <Sprite if="{icon}" sprite="{icon}" at="{20 - size.x / 2} 0"/>
    <Label color="{Gold}">{text}</Label>
    <Slot/>
    <Group if="{icon == 'coin'}"><Object name="Shine"/></Group>
    <Object name="Foot"><Slot name="footer"/></Object>
  </Object>
</Piece>
<Counter name="Gold" bind="m_Outer" icon="coin" text="金" at="0 10">
  <Object name="Extra"/>
  <Object name="Note" slot="footer"/>
  <Add component="TweenAlpha"/>
</Counter>
<Counter size="80 20"/>
)"),
              R"(Object bind="m_Outer m_Inner" name="Gold" at="0 10"
  Sprite sprite="plate" size="160 40"
  Sprite sprite="coin" at="-60 0"
  Label color="#e8c468" text="金"
  Object name="Extra"
  Object name="Shine"
  Object name="Foot"
    Object name="Note"
  Add component="TweenAlpha"
Object bind="m_Inner"
  Sprite sprite="plate" size="80 20"
  Label color="#e8c468" text=""
  Object name="Foot"
)");
}

TEST(Pieces, RepeatOverACountOrAListAndMeanTheirComponentInsideThemselves) {
    EXPECT_EQ(Expanded(R"(
<Piece piece="Label" tint="#ffffff"><Label color="{tint}"/></Piece>
<Repeat count="2"><Object name="Row{i:02}" at="0 {-48 * i}"/></Repeat>
<Repeat each="coin, rice" as="n"><Label name="{item}" at="{170 * n} 0"/></Repeat>
)"),
              R"(Object name="Row00" at="0 0"
Object name="Row01" at="0 -48"
Label color="#ffffff" name="coin" at="0 0"
Label color="#ffffff" name="rice" at="170 0"
)");
}

TEST(Containers, PlaceTheirChildrenFromTheirOwnOrigin) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        // Points 46 apart from the first, and a child's own `at` moves it further.
        {R"(<Column at="90 56" spacing="46"><Object name="A"/><Object name="B" at="4 0"/><Object name="C"/></Column>)",
         "Object name=\"A\" at=\"90 56\"\nObject name=\"B\" at=\"94 10\"\nObject name=\"C\" at=\"90 -36\"\n"},
        // Measured children centred on the origin; a label's single size is no box.
        {R"(<Row align="Center" spacing="40"><Sprite size="200 60"/><Sprite size="200 60"/><Label size="20"/></Row>)",
         "Sprite size=\"200 60\" at=\"-140 0\"\nSprite size=\"200 60\" at=\"100 0\"\nLabel size=\"20\" at=\"240 0\"\n"},
        // A box, its padding and the end of it; the cell size holds over what the children measure.
        {R"(<Row size="300 50" padding="10" align="End" cell="40 40"><Object/><Sprite size="90 90"/></Row>)",
         "Object at=\"80 0\"\nSprite size=\"90 90\" at=\"120 0\"\n"},
        // Rows of three cells from the top left, keeping a depth that a child gives.
        {R"(<Table columns="3" cell="100 50" spacing="10 5">)"
         R"(<Repeat count="4"><Object name="Cell{i}"/></Repeat><Object name="Deep" at="0 0 -2"/></Table>)",
         "Object name=\"Cell0\" at=\"50 -25\"\nObject name=\"Cell1\" at=\"160 -25\"\n"
         "Object name=\"Cell2\" at=\"270 -25\"\nObject name=\"Cell3\" at=\"50 -80\"\n"
         "Object name=\"Deep\" at=\"160 -80 -2\"\n"},
        // A table measures its cells as the largest child, centred on its origin.
        {R"(<Table columns="2" align="Center"><Sprite size="20 10"/><Sprite size="10 30"/></Table>)",
         "Sprite size=\"20 10\" at=\"-10 0\"\nSprite size=\"10 30\" at=\"10 0\"\n"},
        // A container inside another measures as what it covers, and one with a name is an object.
        {R"(<Row spacing="10"><Sprite size="20 20"/><Column name="Pair" bind="m_Pair" spacing="4">)"
         R"(<Sprite size="30 10"/><Sprite size="30 10"/></Column></Row>)",
         "Sprite size=\"20 20\" at=\"10 0\"\nObject name=\"Pair\" bind=\"m_Pair\" at=\"45 0\"\n"
         "  Sprite size=\"30 10\" at=\"0 -5\"\n  Sprite size=\"30 10\" at=\"0 -19\"\n"},
        // One that is only bound is an object too, named after its tag.
        {R"(<Column bind="m_List" at="0 5"><Object name="A"/></Column>)",
         "Object bind=\"m_List\" at=\"0 5\" name=\"Column\"\n  Object name=\"A\" at=\"0 0\"\n"},
        // A child left out leaves no gap.
        {R"(<Column spacing="20"><Object name="A"/><Object if="0" name="B"/><Object name="C"/></Column>)",
         "Object name=\"A\" at=\"0 0\"\nObject name=\"C\" at=\"0 -20\"\n"},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(Expanded(source), expected) << source;
}

TEST(Containers, LayOutWhatAPieceExpandsTo) {
    EXPECT_EQ(Expanded(R"(
<Piece piece="Line" caption=""><Object><Label>{caption}</Label></Object></Piece>
<Piece piece="Buttons" gap="10"><Row align="Center" spacing="{gap}"><Slot/></Row></Piece>
<Column at="0 100" spacing="30"><Line name="A" caption="米"/><Line name="B" caption="銭"/></Column>
<Buttons gap="20" name="Bar" at="0 -50"><Sprite size="100 40"/><Sprite size="100 40"/></Buttons>
)"),
              R"(Object name="A" at="0 100"
  Label text="米"
Object name="B" at="0 70"
  Label text="銭"
Object name="Bar" at="0 -50"
  Sprite size="100 40" at="-60 0"
  Sprite size="100 40" at="60 0"
)");
}

TEST(SceneFaults, AreNamedAtTheirLineWithTheNearestKnownName) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<Column spacng=\"4\"/>", "test.xml:1: a Column has no attribute spacng (did you mean spacing?)"},
        {"<Table cell=\"4 4\"><Object/></Table>", "test.xml:1: a Table needs columns=\"N\", at least 1"},
        {"<Row align=\"Middle\"/>", "test.xml:1: align is Start, Center or End"},
        {"<Row>\n<Add component=\"TweenAlpha\"/></Row>", "test.xml:2: Add belongs to an object"},
        {"<Piece piece=\"P\" width=\"4\"><Object at=\"{widht / 2} 0\"/></Piece>\n<P/>",
         "test.xml:1: in {widht / 2}: nothing is named \"widht\" (did you mean width?)"},
        {"<Piece piece=\"Ping\"><Pong/></Piece><Piece piece=\"Pong\"><Ping/></Piece>\n<Ping/>", "a piece uses itself"},
        {"<Piece piece=\"P\"><Object/></Piece>\n<P>\n<Object slot=\"foot\"/></P>", "test.xml:3: P has no slot foot"},
    };
    for (const auto& [source, message] : cases) {
        Problems problems;
        Expanded(source, problems);
        EXPECT_THAT(problems, testing::ElementsAre(testing::HasSubstr(message))) << source;
    }
}

TEST(SceneFaults, AMisspeltParameterIsNamedAgainstThePieceWhereItIsUsed) {
    Problems problems;
    BuildTree("test.xml", R"(<Piece piece="Caption" caption="" tint="#ffffff">
  <Label color="{tint}">{caption}</Label>
</Piece>
<Object>
  <Caption captoin="米"
           tint="#000000"/>
  <Label colr="#ffffff"/>
</Object>)",
              problems);
    EXPECT_THAT(problems,
                testing::ElementsAre(
                    "test.xml:5: the piece Caption has no parameter captoin, nor has its Label (Label) such a "
                    "field (did you mean caption?)",
                    testing::HasSubstr("test.xml:7: Label (Label) has no field colr (did you mean m_color?)")));
}

}  // namespace
}  // namespace tw
