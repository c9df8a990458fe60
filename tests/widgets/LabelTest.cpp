#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Text.h"
#include "engine/World.h"
#include "engine/render/FontFace.h"
#include "widgets/Font.h"
#include "widgets/Label.h"
#include "widgets/TextLayout.h"

namespace tw {
namespace {

struct LabelTest : testing::Test {
    LabelTest() {
        const Ref<SceneObject> object = SceneObject::Create("Label");
        object->SetActive(false);
        label = object->AddComponent<Label>();
        label->SetFontSize(20);
    }
    ~LabelTest() override { World::Clear(); }

    Ref<Label> label;
};

TEST_F(LabelTest, MeasuresAtOnceEvenWhileInactive) {
    label->SetText("城");
    const Vector2 one = label->PrintedSize();
    EXPECT_GT(one.x, 10);
    EXPECT_FLOAT_EQ(one.y, 20);
    label->SetText("城下町");
    EXPECT_NEAR(label->PrintedSize().x, 3 * one.x, 0.5f);
    label->SetText("城\n下");
    EXPECT_FLOAT_EQ(label->PrintedSize().y, 20 * (2 + Label::kDefaultSpacing));
}

TEST_F(LabelTest, ColourMarksHoldAcrossLinesUntilClosedAndAreNotPrinted) {
    label->SetText("[ff0000]赤\nまだ赤[-]黒");
    EXPECT_EQ(label->VisibleText(), "赤\nまだ赤黒");
    const std::vector<MarkedCharacter> marked = ReadMarkup(label->Text(), true);
    ASSERT_EQ(marked.size(), 6u);
    EXPECT_TRUE(marked[4].marked);
    EXPECT_EQ(marked[4].color, Color::FromBytes(255, 0, 0));
    EXPECT_FALSE(marked[5].marked);

    label->SetPlainText("[ff0000]");
    EXPECT_EQ(label->VisibleText(), "[ff0000]") << "what players wrote is never markup";
}

TEST_F(LabelTest, WrapsJapaneseKeepingPunctuationOffTheStartOfALine) {
    const float glyph = label->GetFont()->Advance(U'城') * 20;
    label->SetLineWidth(glyph * 4.5f);
    label->SetText("城下町に、兵が集まる。");
    EXPECT_EQ(label->LineCount(), 3);
    const auto lines = TextLayout::Make({label->Text(), label->GetFont().get(), true, 4.5f * glyph / 20, 0, 0, false,
                                         Label::kDefaultSpacing},
                                        *label->GetFont())
                           .lines;
    for (const auto& line : lines) EXPECT_NE(line.characters.front().character, U'、');

    label->SetMaxLines(2);
    EXPECT_EQ(label->LineCount(), 2);
    EXPECT_LE(label->PrintedSize().x, glyph * 4.5f + 0.01f);
}

// A letter or two alone under full lines read as a mistake: the line before gives the last one some of its own, and
// the text takes no more lines for it.
TEST_F(LabelTest, TheLastLineOfAParagraphCarriesMoreThanALetterOrTwo) {
    const float glyph = label->GetFont()->Advance(U'城') * 20;
    label->SetLineWidth(glyph * 4.5f);
    const auto lines = [&](const std::string& text) {
        std::vector<size_t> counts;
        for (const auto& line : TextLayout::Make({text, label->GetFont().get(), true, 4.5f * glyph / 20, 0, 0, false,
                                                  Label::kDefaultSpacing},
                                                 *label->GetFont())
                                    .lines) {
            counts.push_back(line.characters.size());
        }
        return counts;
    };
    EXPECT_THAT(lines("城下町の城下町の城下"), testing::ElementsAre(4, 3, 3));
    EXPECT_THAT(lines("城下町の城下町の城"), testing::ElementsAre(4, 2, 3)) << "however far the break moves back";
    EXPECT_THAT(lines("城下町の城下町の\n城"), testing::ElementsAre(4, 4, 1)) << "a paragraph of its own stays";
    EXPECT_THAT(lines("城下町の城下町の"), testing::ElementsAre(4, 4));
    EXPECT_THAT(lines("城下町の城下町の12"), testing::ElementsAre(4, 3, 3)) << "the figures go together";
}

TEST_F(LabelTest, ACharacterThatTheBrushLeavesBlankComesFromTheDefaultFace) {
    const std::shared_ptr<Font> brush = Font::Named("brush");
    ASSERT_TRUE(brush);
    // The brush maps 謳 to a glyph without strokes, and has no parts to set it from; a text with it would show a gap.
    EXPECT_EQ(&brush->FaceFor(U'謳'), &Font::Default()->FaceFor(U'謳'));
    EXPECT_NE(&brush->FaceFor(U'濃'), &Font::Default()->FaceFor(U'濃'));
    EXPECT_NE(&brush->FaceFor(U' '), &Font::Default()->FaceFor(U' '));
}

// The brush lacks 誾 of 立花誾千代, which it sets together from its own 門 and 言, as wide as 門.
TEST_F(LabelTest, TheBrushSetsTheGateOfGinchiyoTogetherFromItsOwnStrokes) {
    const std::shared_ptr<Font> brush = Font::Named("brush");
    ASSERT_TRUE(brush);
    FontFace& face = brush->FaceFor(U'誾');
    EXPECT_EQ(&face, &brush->FaceFor(U'門')) << "drawn by the brush";
    EXPECT_FLOAT_EQ(face.Advance(U'誾'), face.Advance(U'門'));
    const Rect gate = face.GetGlyph(U'門', 40).bounds;
    const Rect whole = face.GetGlyph(U'誾', 40).bounds;
    EXPECT_NEAR(whole.x, gate.x, 1);
    EXPECT_NEAR(whole.width, gate.width, 2);
    EXPECT_NEAR(whole.y + whole.height, gate.y + gate.height, 1);
    EXPECT_GT(whole.height, 30);
}

// The letters of the commanders' names and titles that the brush lacks are set from parts of its own: each fills
// most of its square, within the width of its first part, and none is the picture of another.
TEST_F(LabelTest, TheBrushSetsTheLettersOfTheCommandersThatItLacksFromItsOwnStrokes) {
    const std::shared_ptr<Font> brush = Font::Named("brush");
    ASSERT_TRUE(brush);
    FontFace& face = brush->FaceFor(U'門');
    constexpr int kSize = 40;
    std::vector<Rect> seen;
    for (const char32_t letter : std::u32string_view(U"誾蝮蛛蜻蛉麒站檄剋穢咫梟巫衾賤")) {
        SCOPED_TRACE(Text::Encode(std::u32string(1, letter)));
        ASSERT_EQ(&brush->FaceFor(letter), &face) << "drawn by the brush";
        const Glyph& glyph = face.GetGlyph(letter, kSize);
        ASSERT_TRUE(glyph.texture);
        EXPECT_GT(glyph.bounds.width, kSize * 0.6f);
        EXPECT_GT(glyph.bounds.height, kSize * 0.5f);
        EXPECT_LT(glyph.bounds.x + glyph.bounds.width, face.Advance(letter) * kSize + 4);
        EXPECT_GT(glyph.bounds.x, -4);
        seen.push_back(glyph.bounds);
    }
    // A part that took every stroke of its character, or none, shows as a picture the size of another's.
    const Rect snake = face.GetGlyph(U'蛇', kSize).bounds;
    EXPECT_NE(seen[1].width, snake.width);
}

TEST_F(LabelTest, ShrinksToFitItsWidth) {
    label->SetLineWidth(60);
    label->SetShrinkToFit(true);
    label->SetText("織田信長の本陣");
    EXPECT_EQ(label->LineCount(), 1);
    EXPECT_NEAR(label->PrintedSize().x, 60, 0.5f);
}

}  // namespace
}  // namespace tw
