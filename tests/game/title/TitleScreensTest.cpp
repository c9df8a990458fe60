// The navigator's speech window, the profile windows and the download confirmation, driven as the screens drive them.
#include <gtest/gtest.h>

#include "base/Text.h"

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/title/CharaDispController.h"
#include "game/title/CharaMessage.h"
#include "game/title/DownloadConfirmWindow.h"
#include "game/title/TitleNameInputWindow.h"
#include "game/title/TitlePrefSelectWindow.h"
#include "support/FreshLord.h"
#include "support/TextWrap.h"
#include "widgets/Button.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/TextInput.h"

namespace tw {
namespace {

using eState = CommonWindowController::eWindowState;
using eID = CharaMessageParam::eID;

// Loads a small layout that holds the windows under test, then calls their click handlers directly
// and lets frames pass. Each test gets a newly built world, so a selection or an answer left by
// one test can't reach the next.
class TitleScreens : public testing::Test, protected Driving {
protected:
    TitleScreens() {
        LoadFreshLord();
        // Repeat numbers its copies from 0 through {i}, so the tests look up names such as Pref0,
        // Face4 and Event3. Two windows have a ButtonDecide, which is why it is found by its path,
        // as in "Pref/ButtonDecide". Renaming an object here breaks those lookups.
        Scenes::LoadText("Screens", R"(
            <Camera name="CameraHit" layers="17" depth="4" script="UICamera"/>
            <UIRoot name="Overlays" layer="17" script="SharedOverlays" layouts="CharaMessage"/>
            <UIRoot name="Windows" layer="17">
              <Object name="Pref" script="TitlePrefSelectWindow">
                <Repeat count="3">
                  <Button name="Pref{i}" bind="m_ButtonArray" size="40 40"><Sprite name="Back"
                          bind="m_SpriteButtonBackArray" sprite="UI_main_button_13"/></Button>
                </Repeat>
                <Button name="ButtonDecide" bind="m_ButtonDecide" size="40 40"><Sprite name="Plate" sprite="white"/></Button>
              </Object>
              <Object name="NameWindow" script="TitleNameInputWindow">
                <TextInput name="Input" bind="m_LabelInput" size="200 40"><Label name="Label"/></TextInput>
                <Button name="ButtonDecide" bind="m_ButtonDecide" size="40 40"/>
              </Object>
              <Panel name="NaviFigure" script="CharaDispController" bind="m_Panel">
                <Repeat count="6"><Sprite name="Face{i}" bind="m_SpriteCharaArray" sprite="white"/></Repeat>
                <Repeat count="6"><Sprite name="Event{i}" bind="m_SpriteEventCharaArray" sprite="white"/></Repeat>
                <Sprite name="Eye" bind="m_SpriteEyeDiff" sprite="white"/>
              </Panel>
              <Object name="Download" script="DownloadConfirmWindow">
                <Label name="Size" bind="m_labelSizeR"/>
                <Object name="Blocker" bind="m_TouchBlocker"/>
                <Button name="ButtonYes" size="40 40" click="OnClickButton"/>
                <Button name="ButtonNo" size="40 40" click="OnClickButton"/>
                <Button name="ButtonBack" size="40 40" click="OnClickButton"/>
              </Object>
            </UIRoot>)");
        Frames(2);
    }
    ~TitleScreens() override { World::Clear(); }

    static CharaMessage& Navigator() { return *CharaMessage::Instance; }

    /// Opens a table message and lets it finish opening.
    static void Say(eID id) {
        Navigator().SetUp(id, true, true, true);
        Navigator().Open();
        // Waits 60 frames at most and then returns without failing, so a test that needs the open
        // window has to assert its state itself.
        for (int i = 0; i < 60 && Navigator().GetWindowState() != eState::eOpen; ++i) Frames();
    }

    // The label's text at this moment, which is only part of GetText() while a line is still
    // typing.
    static std::string Shown() {
        return CharaMessage::Instance->Object()->FindRecursive("Message")->GetComponent<Label>()->Text();
    }

    // The name must be in the layout and its object must carry a T, as neither lookup is checked.
    // The reference holds until the destructor clears the world.
    template <class T>
    static T& Window(const char* name) {
        return *World::Find(name)->GetComponent<T>();
    }
};

TEST_F(TitleScreens, AChainedMessageTypesItselfCompletesOnATouchAndMovesOnToItsNextLine) {
    // Placeholders in a line are replaced according to the player's data, so the gender is set
    // before the message is.
    PlayerData().gender = GameServer::eGender::Male;
    Say(eID::eCharaMessage_1050_0000);
    ASSERT_EQ(Navigator().GetWindowState(), eState::eOpen);
    const std::string first = Navigator().GetText();
    EXPECT_TRUE(Navigator().IsPlaying());
    EXPECT_LT(Text::Length(Shown()), Text::Length(first)) << "the text types itself out";

    Navigator().OnClickCollider();
    EXPECT_FALSE(Navigator().IsPlaying());
    EXPECT_EQ(Shown(), first) << "a touch while typing completes the line";
    EXPECT_EQ(Navigator().GetAnswer(), CharaMessage::eAnswer::eNone);

    // The next line follows the first in the same window, and the message ends after it, before the line that another
    // step starts at.
    Navigator().OnClickCollider();
    // GetText() gives the whole new line at once, with its placeholders replaced, although the
    // label has only begun to type it.
    EXPECT_EQ(Navigator().GetText(), CharaMessage::ChangeCodeToSentence(CharaMessageParam::Get(10502)->Message()));
    EXPECT_EQ(Navigator().GetAnswer(), CharaMessage::eAnswer::eNone);
    // As with the first line, one touch completes the typing and the second one leaves the line,
    // which now ends the message.
    Navigator().OnClickCollider();
    Navigator().OnClickCollider();
    EXPECT_EQ(Navigator().GetAnswer(), CharaMessage::eAnswer::eEnd);
    EXPECT_EQ(Navigator().GetAnswer(), CharaMessage::eAnswer::eNone) << "the answer is read once";
}

TEST_F(TitleScreens, PlaceholdersFollowTheGenderAndAColourTagIsRevealedWhole) {
    PlayerData().gender = GameServer::eGender::Female;
    EXPECT_EQ(CharaMessage::ChangeCodeToSentence("#PCN、お見事！"), "姫、お見事！");
    PlayerData().gender = GameServer::eGender::Unknown;
    // With an unknown gender there is nothing to put in, and the code stays in the text as it is.
    EXPECT_EQ(CharaMessage::ChangeCodeToSentence("#PCN、お見事！"), "#PCN、お見事！");
    PlayerData().pref = 26;
    // The gender is still unknown here, so this code doesn't depend on it: prefecture 26 alone
    // gives the western side.
    EXPECT_EQ(CharaMessage::ChangeCodeToSentence("#PPI"), "西軍") << "a lord with a prefecture but no side";

    Navigator().SetUp("[c4321c]赤[-]備え", eEmission::eNormal, false);
    Navigator().Open();
    for (int i = 0; i < 60 && Navigator().GetWindowState() != eState::eOpen; ++i) Frames();
    // When the window has just opened, the label holds the complete opening tag and no letter yet.
    // Typed character by character, the tag would appear as a stray "[" or "[c4" in the speech.
    EXPECT_EQ(Shown(), "[c4321c]");
}

// Each line of the navigator's, for a lord and for a lady, fits his speech box as it is written: its breaks stand where
// it reads well. The box's own wrapping left a lone "ぞ！" under a full line, and cut "くだされ" after its second
// letter.
TEST_F(TitleScreens, EveryLineOfTheNavigatorsFitsHisSpeechBoxAsWritten) {
    const Label& box = *CharaMessage::Instance->Object()->FindRecursive("Message")->GetComponent<Label>();
    // With an empty table the loops would check nothing and the test would still pass.
    ASSERT_FALSE(CharaMessageParam::GetAll().empty());
    for (const auto gender : {GameServer::eGender::Male, GameServer::eGender::Female}) {
        // The replaced forms of address differ in length, so a line that fits for a lord may still
        // be too long for a lady.
        PlayerData().gender = gender;
        for (const auto& row : CharaMessageParam::GetAll()) {
            const std::string text = CharaMessage::ChangeCodeToSentence(row->Message());
            // Each written line is measured alone, so that a count above zero means the box itself
            // broke that line.
            for (const std::string& line : Text::Split(text, "\n")) {
                EXPECT_EQ(LettersOnLastLine(box, line), 0u) << row->m_TextID << ": " << line;
            }
        }
    }
}

// A box holds up to three of his lines at once: the whole of each message stands inside the speech box and clear of
// the arrow that waits for the touch, for a lord and for a lady. A fourth line ran down over the arrow.
TEST_F(TitleScreens, EveryMessageOfTheNavigatorsStandsInsideHisSpeechBox) {
    // Box, arrow and text are all measured in this panel's space, as their bounds could not be
    // compared otherwise.
    const Ref<SceneObject> panel = CharaMessage::Instance->Object()->FindRecursive("Box");
    Label& text = *panel->FindRecursive("Message")->GetComponent<Label>();
    const Rect box = panel->FindRecursive("SpeechBox")->GetComponent<Sprite>()->BoundsIn(*panel);
    const Rect arrow = panel->FindRecursive("Arrow")->GetComponent<Label>()->BoundsIn(*panel);
    for (const auto gender : {GameServer::eGender::Male, GameServer::eGender::Female}) {
        PlayerData().gender = gender;
        for (const auto& row : CharaMessageParam::GetAll()) {
            // Set straight on the label, past the window's typing, so that the whole message is
            // measured at once.
            text.SetText(CharaMessage::ChangeCodeToSentence(row->Message()));
            const Rect shown = text.BoundsIn(*panel);
            EXPECT_TRUE(shown.x >= box.x && shown.Max().x <= box.Max().x && shown.y >= box.y &&
                        shown.Max().y <= box.Max().y)
                << row->m_TextID << " leaves the box";
            // Y grows upwards: shown.y is the bottom edge of the text and arrow.Max().y the top
            // edge of the arrow. The text may touch the box's edges above, but must stay strictly
            // over the arrow.
            EXPECT_GT(shown.y, arrow.Max().y) << row->m_TextID << " runs down to the arrow";
        }
    }
}

TEST_F(TitleScreens, ThePrefectureWindowMarksOneAndUnlocksItsDecideButton) {
    auto& window = Window<TitlePrefSelectWindow>("Pref");
    const auto decide = World::Find("Pref/ButtonDecide")->GetComponent<Button>();
    // -1 stands for no prefecture, which keeps the decide button locked.
    window.SetSelectedPref(-1);
    EXPECT_FALSE(decide->IsAvailable());
    // The window recognises the button by the object passed in: Pref1 is the second button and
    // selects index 1.
    window.OnClickButton(World::Find("Pref1"));
    EXPECT_EQ(window.GetSelectedPref(), 1);
    EXPECT_TRUE(decide->IsAvailable());
    EXPECT_EQ(World::Find("Pref1/Back")->GetComponent<Sprite>()->SpriteName(), "UI_main_button_11");
    EXPECT_EQ(World::Find("Pref0/Back")->GetComponent<Sprite>()->SpriteName(), "UI_main_button_13");
    window.OnClickButton(decide->Object());
    EXPECT_EQ(window.GetAnswer(), TitlePrefSelectWindow::eAnswer::eDecide);
    // Reading the answer resets it, so a screen that asks in each frame acts on one decision once.
    EXPECT_EQ(window.GetAnswer(), TitlePrefSelectWindow::eAnswer::eNone);
}

TEST_F(TitleScreens, ANameNeedsTwoCharacters) {
    auto& window = Window<TitleNameInputWindow>("NameWindow");
    const auto decide = World::Find("NameWindow/ButtonDecide")->GetComponent<Button>();
    // The last name is a single character outside the Basic Multilingual Plane and still passes.
    // That fits a count in UTF-16 units, where it takes two and "信" takes one.
    for (const auto& [text, usable] : {std::pair{"", false}, {"信", false}, {"信長", true}, {"𠮷", true}}) {
        window.SetInputText(text);
        window.Open();
        Frames(3);
        EXPECT_EQ(decide->IsAvailable(), usable) << text;
        // Closed at once, so that the next name starts from a closed window and Open() runs
        // afresh.
        window.CloseImmediate();
    }
}

TEST_F(TitleScreens, TheDownloadSizeIsShownInMegabytesWithHalvesRoundedUp) {
    auto& window = Window<DownloadConfirmWindow>("Download");
    const auto label = World::Find("Download/Size")->GetComponent<Label>();
    // The size comes in KiB and is divided by 1024: 1536 gives 1.5. 256 gives exactly 0.25, which
    // must read 0.3; printf's "%.1f" would usually give 0.2 by rounding the tie to even.
    for (const auto& [kib, text] : {std::pair{1536, "1.5 MB"}, {0, "0.0 MB"}, {256, "0.3 MB"}}) {
        window.SetSize(kib);
        EXPECT_EQ(label->Text(), text);
    }
    // Setting the size is no answer; the state stays at none until a button is pressed.
    EXPECT_EQ(window.GetAnswerState(), DownloadConfirmWindow::eAnswerState::eNone);
}

TEST_F(TitleScreens, TheFigureShowsOneExpressionAndNeverSwitchesTheGladFace) {
    auto& figure = Window<CharaDispController>("NaviFigure");
    // Hidden objects must be found by name too, as the result is used without a check and most of
    // the lookups expect false.
    const auto shown = [](const std::string& name) { return World::Find(name)->IsActive(); };
    figure.Setup();
    figure.ChangeEmission(eEmission::eNormal);
    EXPECT_TRUE(shown("Face0"));
    EXPECT_TRUE(shown("NaviFigure/Eye")) << "the plain face has open eyes";
    EXPECT_FALSE(shown("Face1"));
    EXPECT_FALSE(shown("Face4")) << "Setup hid the glad face, and no change shows it";
    // Joy hides the plain face but doesn't bring up Face4, so neither of the two is active
    // afterwards.
    figure.ChangeEmission(eEmission::eJoy);
    EXPECT_FALSE(shown("Face4"));
    EXPECT_FALSE(shown("Face0"));
    // With true the expression comes from the Event sprites: sad shows Event3 while Face3 stays
    // hidden, and the open eyes of the plain face are gone.
    figure.ChangeEmissionAddEvent(eEmission::eSad, true);
    EXPECT_TRUE(shown("Event3"));
    EXPECT_FALSE(shown("Face3"));
    EXPECT_FALSE(shown("NaviFigure/Eye"));
}

}  // namespace
}  // namespace tw
