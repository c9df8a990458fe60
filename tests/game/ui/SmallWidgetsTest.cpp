/*
 * Exercises three small components through scenes built from text: the input filter, the player of
 * timed sound cues and the text scroller. The filter is tested both inside a real field, key by
 * key, and by calling Validate directly. The cue test passes its own time to UpdatePlaying, while
 * the scroller moves with World::Step, so the expected counts and positions follow exactly from
 * the numbers given.
 */
#include <gtest/gtest.h>

#include "base/Text.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/ui/CustamValidater.h"
#include "game/ui/DirectionSEManager.h"
#include "game/ui/TextSpeedChecker.h"
#include "widgets/TextInput.h"

namespace tw {
namespace {

using Validation = CustamValidater::Validation;

struct SmallWidgetsTest : testing::Test {
    // The world is shared between tests, so it is emptied after each one. References taken from a
    // scene, such as the one Field returns, must not be used past that point.
    ~SmallWidgetsTest() override { World::Clear(); }

    /// A field of `limit` characters, filtered as `logic` says.
    TextInput& Field(std::string_view logic, int length = 0) {
        const Ref<SceneObject> root = Scenes::LoadText("Field", fmt::format(R"(
            <UIRoot name="Root" layer="12">
              <Input name="Field" script="TextInput CustamValidater" logic="{}" textLength="{}"/>
            </UIRoot>)",
                                                                            logic, length));
        World::Step();
        return *root->FindRecursive("Field")->GetComponent<TextInput>();
    }

    static std::string Typed(TextInput& field, std::string_view keys) {
        // Decoding first makes a multi-byte character such as ５ a single key, and appending one
        // key at a time lets the filter see the text as it stands before that key. The field keeps
        // its text, so a second call types on after the first.
        for (const char32_t key : Text::Decode(keys)) field.Append(Text::Encode(key));
        return field.Text();
    }
};

TEST_F(SmallWidgetsTest, APlayerIdTakesDigitsAndMakesItsFourthAndEighthKeysDots) {
    TextInput& field = Field("PlayerID", 10);
    EXPECT_EQ(Typed(field, "1239"), "123.");
    // From "123.", 4 is added, x is refused and ５ stays full width. The 7 would be the eighth
    // character and turns into a dot, then 8, 9 and 0 bring the text to 11 characters, and the
    // last 1 and 2 are refused.
    EXPECT_EQ(Typed(field, "4x５6789012"), "123.4５6.890");
    EXPECT_EQ(Text::Length(field.Text()), 11) << "a limit of 10 lets an 11th character in";
}

TEST_F(SmallWidgetsTest, EachFilterTakesItsOwnCharacters) {
    struct Case {
        Validation logic;
        char32_t typed;
        bool taken;
    };
    for (const Case& c :
         {Case{Validation::SerialCode, U'0', false}, Case{Validation::SerialCode, U'o', false},
          Case{Validation::SerialCode, U'O', false}, Case{Validation::SerialCode, U'Q', true},
          Case{Validation::SerialCode, U'7', true}, Case{Validation::InviteID, U'0', true},
          Case{Validation::InviteID, U'a', false}, Case{Validation::NormalValidation, U'Ａ', true},
          Case{Validation::NormalValidation, U'ｶ', true}, Case{Validation::NormalValidation, U'。', true},
          Case{Validation::NormalValidation, U'★', false}, Case{Validation::NormalValidation, U'城', true},
          Case{Validation::NormalValidation, U'\U0001F600', false}, Case{Validation::None, U'★', true}}) {
        // A new validator and an empty text per case keep one case from affecting the next. The
        // character is printed as a number, so a failure names it even where the output cannot
        // show it.
        CustamValidater rule;
        rule.logic = c.logic;
        EXPECT_EQ(rule.Validate("", c.typed) != CustamValidater::kRefused, c.taken)
            << static_cast<int>(c.logic) << " " << static_cast<uint32_t>(c.typed);
    }
    CustamValidater limited;
    limited.m_TextLength = 10;
    // The limit is compared with the text already there, before the new character is added: 10
    // characters are not more than 10, so an 11th goes in, while 11 characters refuse a 12th.
    EXPECT_EQ(limited.Validate("0123456789", U'a'), U'a');
    EXPECT_EQ(limited.Validate("01234567890", U'a'), CustamValidater::kRefused);
}

TEST_F(SmallWidgetsTest, CuesStartWhenThePresentationReachesThemAndEndStopsThemAll) {
    const Ref<SceneObject> root =
        Scenes::LoadText("Cues", R"(<Object name="Sound" script="SoundManager DirectionSEManager"/>)");
    World::Step();
    DirectionSEManager& cues = *root->GetComponent<DirectionSEManager>();
    // The cues are set out of time order, and the same sound twice, so neither order nor sound may
    // decide what starts.
    cues.Set({SoundManager::eSE::eDecide, 1.2f});
    cues.Set({SoundManager::eSE::eCancel, 0.5f});
    cues.Set({SoundManager::eSE::eDecide, 0.5f, 1.5f, 0.8f});
    // These 5 seconds must not count later either. If they did, the cue at 1.2 would start with
    // the two at 0.5 in the first update after Ready.
    cues.UpdatePlaying(5);
    EXPECT_EQ(cues.PlayingCount(), 0) << "nothing plays before Ready";
    cues.Ready();
    cues.UpdatePlaying(0.6f);
    EXPECT_EQ(cues.PlayingCount(), 2);
    // The time is now 0.6 + 0.6 = 1.2, exactly the mark of the remaining cue, which has still not
    // started. The next update takes it to 3.2 and brings the count to 3.
    cues.UpdatePlaying(0.6f);
    EXPECT_EQ(cues.PlayingCount(), 2) << "each cue plays once";
    cues.UpdatePlaying(2);
    EXPECT_EQ(cues.PlayingCount(), 3);
    cues.End();
    EXPECT_EQ(cues.PlayingCount(), 0);
    EXPECT_FALSE(cues.IsPlay());
}

TEST_F(SmallWidgetsTest, TheTextScrollerRunsAcrossAndStartsOverAtTheLeft) {
    const Ref<SceneObject> root = Scenes::LoadText("Scroller", R"(
        <UIRoot name="Root" layer="12"><Label name="Line" script="TextSpeedChecker" at="790 12">流れる文字</Label></UIRoot>)");
    World::Step();
    const SceneObject& line = *root->Find("Line");
    // One step moves the line by 5, so starting at 790 puts the right end two steps away.
    EXPECT_EQ(line.LocalPosition().x, 795);
    World::Step();
    EXPECT_EQ(line.LocalPosition().x, 800) << "800 itself is still on the way";
    World::Step();
    // The wrap sets x to -800 itself, without carrying over the 5 of that step, and leaves y at
    // 12.
    EXPECT_EQ(line.LocalPosition(), Vector3(-800, 12, 0));
}

}  // namespace
}  // namespace tw
