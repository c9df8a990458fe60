/*
 * Drives the commander, gear and condition sort windows through their button handler and checks
 * the key, direction and filters that their owner reads back. One fixture lays out all three in a
 * scene; its helpers run frames until a window is fully open or closed, since what a press does
 * can depend on that state. A key press only marks a key, while the deciding and closing buttons
 * leave an answer that the owner fetches once. The tests also follow what survives closing: the
 * sort key and direction do, whereas the button offset, a waiting answer and changed filters are
 * put back.
 */
#include <gtest/gtest.h>

#include "game/cards/sort/ConditionWindowController.h"
#include "game/cards/sort/UnitEditGearSortSelectController.h"
#include "game/cards/sort/UnitEditSortSelectController.h"
#include "game/master/GameMessage.h"
#include "messages/gear.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using S = UnitEditListSort;
using eWindowState = CommonWindowController::eWindowState;
// The backing sprite is the only visible sign of a choice: this one marks a selected button, the
// other an unselected one.
constexpr const char* kOn = "UI_main_button_11";
constexpr const char* kOff = "UI_main_button_13";

/// The three sort windows as a screen lays them out.
struct SortWindows : testing::Test, Driving {
    SortWindows() {
        LoadMasterData();
        Scenes::LoadText("Sort", R"(
            <Camera name="Camera" layers="19" depth="6" script="UICamera"/>
            <UIRoot name="Front" layer="19">
              <UnitEditSortSelectWindow name="SortSelect"/>
              <UnitEditGearSortSelectWindow name="GearSortSelect"/>
              <ConditionWindow name="ConditionWindow"/>
            </UIRoot>)");
        Frames(2);
        const auto find = [](const char* name) { return World::Find(name); };
        commanders = find("SortSelect")->GetComponent<UnitEditSortSelectController>();
        gear = find("GearSortSelect")->GetComponent<UnitEditGearSortSelectController>();
        condition = find("ConditionWindow")->GetComponent<ConditionWindowController>();
    }

    // isOpen is already true while the opening animation runs, so the wait is for eOpen. A window
    // that a test has opened itself is not opened again. The loop ends after 60 rounds, and a
    // failing ASSERT here leaves only this helper, not the test that called it.
    static void OpenFully(CommonWindowController& window) {
        if (!window.isOpen()) window.Open();
        for (int i = 0; i < 60 && window.GetWindowState() != eWindowState::eOpen; ++i) Frames();
        ASSERT_EQ(window.GetWindowState(), eWindowState::eOpen);
    }
    // Runs until the closing animation has ended, because the resetting that the tests look for
    // belongs to closing and not to the press on the close button.
    static void CloseFully(CommonWindowController& window) {
        window.Close();
        for (int i = 0; i < 60 && window.isOpen(); ++i) Frames();
        ASSERT_FALSE(window.isOpen());
    }
    // Calls the handler directly, without a touch or a collider, so a press also reaches a window
    // that is closed or still opening. That is what the tests of those states rely on.
    template <class Window>
    static void Press(Window& window, const char* name) {
        const Ref<SceneObject> button = window.Object()->FindRecursive(name);
        ASSERT_TRUE(button) << name;
        window.OnClickButton(button);
    }
    /// A button that the layout may leave out: the windows go by the name alone.
    template <class Window>
    static void PressNamed(Window& window, const char* name) {
        // The new object has the button's name and nothing else, which is enough as the handler
        // goes by the name.
        window.OnClickButton(SceneObject::Create(name));
    }
    static std::string BackOf(const Ref<SceneObject>& button) {
        return button->FindRecursive("Back")->GetComponent<Sprite>()->SpriteName();
    }
    template <class Window>
    static std::string BackOf(Window& window, const char* name) {
        return BackOf(window.Object()->FindRecursive(name));
    }

    Ref<UnitEditSortSelectController> commanders;
    Ref<UnitEditGearSortSelectController> gear;
    Ref<ConditionWindowController> condition;
};

TEST_F(SortWindows, TheCommanderWindowDecidesWithTheMarkedKeyAndTheDirectionOfItsButton) {
    commanders->SetSortState(S::eLevel);
    // Only begins to open the window. The press that follows falls into the animation and must
    // leave the level as the key.
    commanders->Open();
    Press(*commanders, "ButtonAttack");
    EXPECT_EQ(commanders->GetSelectedSortState(), S::eLevel) << "a press while opening does nothing";
    OpenFully(*commanders);

    Press(*commanders, "ButtonAttack");
    EXPECT_EQ(BackOf(*commanders, "ButtonAttack"), kOn);
    EXPECT_EQ(BackOf(*commanders, "ButtonLevel"), kOff);
    EXPECT_EQ(commanders->GetAnswer(), UnitEditSortSelectController::eAnswer::eNone) << "a key does not decide";
    // The direction buttons both set the direction and decide; this one sorts ascending, -1.
    Press(*commanders, "ButtonAsc");
    EXPECT_EQ(commanders->GetAnswer(), UnitEditSortSelectController::eAnswer::eDecide);
    EXPECT_EQ(commanders->GetAnswer(), UnitEditSortSelectController::eAnswer::eNone) << "read once";
    EXPECT_EQ(commanders->GetSortType(), -1);
    // Pressed while the direction is still -1 from the ascending button, to show that this button
    // sets it to 1 itself. The key marked earlier stays.
    PressNamed(*commanders, "ButtonDecide");
    EXPECT_EQ(commanders->GetAnswer(), UnitEditSortSelectController::eAnswer::eDecide);
    EXPECT_EQ(commanders->GetSortType(), 1) << "deciding always sorts descending";
    EXPECT_EQ(commanders->GetSelectedSortState(), S::eAttack);
    Press(*commanders, "ButtonClose");
    EXPECT_EQ(commanders->GetAnswer(), UnitEditSortSelectController::eAnswer::eClose);
    // An unknown name must leave no answer; the close answer has already been fetched, so nothing
    // older can show through.
    PressNamed(*commanders, "LabelNothing");
    EXPECT_EQ(commanders->GetAnswer(), UnitEditSortSelectController::eAnswer::eNone);
}

TEST_F(SortWindows, TheLordSelectionsSkillButtonsStandForTheSkillKeysUntilTheWindowCloses) {
    // The offset has to be set before the key, since SetSortState uses it to choose the backing.
    // With it, the skill keys take the first places of the array and eSkillSearch lands on index
    // 1.
    commanders->SetSpriteButtonBackArrayOffset(UnitEditSortSelectController::kSpecialSortOffset);
    commanders->SetSortState(S::eSkillSearch);
    EXPECT_EQ(commanders->m_SpriteButtonBackArray[1]->SpriteName(), kOn) << "the second backing";
    EXPECT_EQ(commanders->m_SpriteButtonBackArray[0]->SpriteName(), kOff);
    commanders->OpenWithSpecialSortLabel();
    EXPECT_EQ(commanders->m_SpriteButtonLabelArray[0]->Text(), GameMessage::Get(Msg::LordSelectSortButton1));
    EXPECT_EQ(commanders->m_SpriteButtonLabelArray[4]->Text(), GameMessage::Get(Msg::LordSelectSortButton5));
    OpenFully(*commanders);
    // Closing brings the offset back to 0, so the next opening gets the ordinary keys again
    // without the owner's help.
    CloseFully(*commanders);
    EXPECT_EQ(commanders->SpriteButtonBackArrayOffset(), 0);

    // No backing matches this key, so all of them go dark, but the key is still returned as the
    // selected one.
    commanders->SetSortState(S::eID);
    EXPECT_EQ(commanders->GetSelectedSortState(), S::eID) << "a key without a button is kept";
    for (const Ref<Sprite>& back : commanders->m_SpriteButtonBackArray) EXPECT_EQ(back->SpriteName(), kOff);
}

TEST_F(SortWindows, TheGearWindowHearsItsButtonsInEveryStateAndNoneMeansName) {
    using A = UnitEditGearSortSelectController::eAnswer;
    gear->SetSortState(UnitEditGearListSort::eKind);
    // Nothing has opened the window yet, and the press still changes the key. The commander window
    // ignores presses until it is open.
    Press(*gear, "ButtonGet");
    EXPECT_EQ(gear->GetSelectedSortState(), UnitEditGearListSort::eGet) << "also while closed";
    PressNamed(*gear, "ButtonNone");
    EXPECT_EQ(gear->GetSelectedSortState(), UnitEditGearListSort::eName);
    EXPECT_EQ(BackOf(*gear, "ButtonName"), kOn);
    OpenFully(*gear);
    // The blocker is active only as long as the window is up; the last line of the test checks
    // that closing turns it off.
    EXPECT_TRUE(gear->m_Blocker->IsActive());
    Press(*gear, "ButtonDecide");
    EXPECT_EQ(gear->GetAnswor(), A::eDecide);
    EXPECT_EQ(gear->GetAnswor(), A::eNone);
    // The close answer is deliberately not fetched before the window has gone, so the eNone read
    // afterwards must come from closing.
    Press(*gear, "ButtonClose");
    CloseFully(*gear);
    EXPECT_EQ(gear->GetAnswor(), A::eNone) << "closing clears the answer";
    EXPECT_FALSE(gear->m_Blocker->IsActive());
}

TEST_F(SortWindows, TheConditionWindowPutsItsSwitchesBackUnlessTheOwnerCopiedThem) {
    using A = ConditionWindowController::eAnswer;
    const ConditionWindowController::RarityFlags rarities{true, true, true, true, true, true, true};
    // The second job is switched off, the one that belongs to the lancer button. A single odd
    // value shows whether a switch was really put back or merely reset to on.
    const ConditionWindowController::JobFlags jobs{true, false, true, true, true, true};
    condition->SetSortState(S::eFamily);
    // The arrays handed in are shown at once and also kept as the state to return to when the
    // window closes.
    condition->SetFilterRarityArray(rarities);
    condition->SetFilterJobArray(jobs);
    EXPECT_EQ(BackOf(*condition, "ButtonJobLancer"), kOff);
    EXPECT_EQ(BackOf(*condition, "ButtonJobArcher"), kOn);
    Press(*condition, "ButtonRarityN");
    EXPECT_TRUE(condition->GetFilterRarityState()[static_cast<int>(S::eFilterRarityState::eN)])
        << "not before the window is open";
    OpenFully(*condition);

    // Turns every rarity off and, below, the lancer on, so that each switch but the other jobs'
    // differs from what was handed in.
    for (const char* name : {"ButtonRarityN", "ButtonRarityHN", "ButtonRarityR", "ButtonRarityHR", "ButtonRaritySR",
                             "ButtonRaritySSR", "ButtonRarityUR"}) {
        Press(*condition, name);
    }
    Press(*condition, "ButtonJobLancer");
    Press(*condition, "ButtonName");
    EXPECT_EQ(BackOf(*condition, "ButtonRaritySR"), kOff);
    EXPECT_EQ(BackOf(*condition, "ButtonJobLancer"), kOn);
    // Closing is not deciding: the owner gets eClose and, once the window has gone, finds its old
    // switches. Only the filters go back; the key chosen with ButtonName is still selected further
    // down.
    Press(*condition, "ButtonClose");
    EXPECT_EQ(condition->GetAnswer(), A::eClose);
    CloseFully(*condition);
    EXPECT_EQ(condition->GetFilterRarityState(), rarities) << "closing puts back the switches handed in";
    EXPECT_EQ(condition->GetFilterJobState(), jobs);
    EXPECT_EQ(BackOf(*condition, "ButtonJobLancer"), kOff);

    // Every rarity off is refused nothing; an ascending decision is kept for the next opening.
    OpenFully(*condition);
    // Toggles the switches without their buttons. All seven are on again after the closing above,
    // so one toggle each turns them all off, and the decision is accepted even so.
    for (int rarity = 0; rarity < S::eFilterRarityMax; ++rarity) {
        condition->ToggleFilterRarityState(static_cast<S::eFilterRarityState>(rarity));
    }
    Press(*condition, "ButtonAsc");
    EXPECT_EQ(condition->GetAnswer(), A::eDecide);
    // The owner has to copy the filters now, between the decision and the end of closing, because
    // closing puts back the ones handed in.
    EXPECT_EQ(condition->GetFilterRarityState(), ConditionWindowController::RarityFlags{});
    EXPECT_EQ(condition->GetSortType(), -1);
    EXPECT_EQ(condition->GetSelectedSortState(), S::eName);
    CloseFully(*condition);
    EXPECT_EQ(condition->GetSortType(), -1);
    OpenFully(*condition);
    // The direction is still -1 from the last decision when the window opens again; this button
    // sets it to 1, as in the commander window.
    PressNamed(*condition, "ButtonDecide");
    EXPECT_EQ(condition->GetAnswer(), A::eDecide);
    EXPECT_EQ(condition->GetSortType(), 1);
}

}  // namespace
}  // namespace tw
