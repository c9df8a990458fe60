/*
 * Walks through the windows that ask for gems, sell them and check the buyer's age, by touching
 * them as a player would. The fixture prepares a player and one scene with the shared windows,
 * which the tests then reach through their static Instance. A window opens and closes over several
 * frames, so a test waits for a state before it presses a button. GemShopFlow moves on only when
 * its UpdateMain is called, which Run does once a frame.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/shop/ChargeConfirmWindow.h"
#include "game/shop/CommonChargeMenu.h"
#include "game/shop/GemShopFlow.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/ui/CastleInitialInfoWindow.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "support/FreshLord.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

using eWindowState = CommonWindowController::eWindowState;
using eDispState = UseGemConfirmWindow::eDispState;

/// The shared windows that spend and buy gems, over an empty screen.
struct GemScreens : testing::Test, Driving {
    // The player, the adult flag and the login must stand before the scene is loaded and its
    // windows start. The 30 in deckExtra is the price the first test reads for a larger deck
    // limit. With adult false the age question comes up.
    GemScreens() {
        LoadFreshLord();
        SystemDataManager::Instance().adult = false;
        RDHPlayerLogin login;
        login.deckExtra = {30, 1};
        GlobalData::GetInstance().SetPlayerLogin(login);
        Scenes::LoadText("Gems", R"(
            <Camera name="CameraHit" layers="17" depth="4" script="UICamera"/>
            <Camera name="CameraEnd" layers="19" depth="6" script="UICamera"/>
            <UIRoot name="Overlays" layer="17" script="SharedOverlays"
                    layouts="LoadAnimManager, CommonChargeMenu, ConfirmWindow, UseGemConfirmWindow, ChargeConfirmWindow,
                             ErrorWindow, CommonBlackBoardController, LoadingIndicater"/>
            <UIRoot name="Front" layer="19"/>)");
        Frames(2);
    }
    // The windows live in the world, so it is emptied after each test and the next one starts with
    // its own.
    ~GemScreens() override { World::Clear(); }

    // The number of frames is an upper limit, since the loop stops as soon as the flow has ended.
    // The flow is updated before the frame passes, so it sees a button pressed just before on its
    // first turn.
    static void Run(GemShopFlow& flow, int frames) {
        for (int i = 0; i < frames && !flow.IsEnd(); ++i) {
            flow.UpdateMain();
            Frames();
        }
    }
    // After 60 frames without the state this gives up and returns false, so a window that hangs
    // fails the test instead of blocking it.
    static bool WaitFor(const CommonWindowController& window, eWindowState state) {
        for (int i = 0; i < 60 && window.GetWindowState() != state; ++i) Frames();
        return window.GetWindowState() == state;
    }
    static void Press(const CommonWindowController& window, const char* button) {
        const std::optional<Rect> rect = UICamera::TouchRect(window.Object()->FindRecursive(button));
        ASSERT_TRUE(rect) << button;
        // The rectangle is in screen pixels, while Tap counts in interface units from the middle
        // of the screen. Half the screen size is taken off first and the rest is scaled, so a
        // button in the middle is tapped at 0, 0.
        Tap((rect->Center() - Screen::Size() / 2.0f) * UIRoot::PixelSizeAdjustment());
    }
    static PlayerDataManager& Player() { return UserDataManager::Instance().GetPlayerDataManager(); }
};

TEST_F(GemScreens, ThePriceIsRedWhenTheGemsFallShortAndTheAnswerStaysUntilTheWindowCloses) {
    UseGemConfirmWindow& window = *UseGemConfirmWindow::Instance;
    const Label& cost = *window.Object()->FindRecursive("Cost")->GetComponent<Label>();
    Player().ryo = 30;
    window.SetupData(eDispState::eDeckLimitInclease);
    EXPECT_EQ(cost.Text(), "30");
    // The green part of the colour tells the two apart: it is 1 in the normal colour and 0 in red.
    // At 30 gems for a price of 30 the price is not yet red, and one gem less turns it.
    EXPECT_EQ(cost.GetColor().g, 1) << "exactly the price is enough";
    Player().ryo = 29;
    // The price is set up again after the gems change, so the colour is judged by the new number.
    window.SetupData(eDispState::eDeckLimitInclease);
    EXPECT_EQ(cost.GetColor().g, 0);

    window.Open();
    // Open has only begun the opening here and no frame has passed, so the click must leave no
    // answer.
    window.OnClickButton(window.Object()->FindRecursive("ButtonOk"));
    EXPECT_EQ(window.GetAnswerState(), UseGemConfirmWindow::eAnswerState::eNone) << "not yet open";
    ASSERT_TRUE(WaitFor(window, eWindowState::eOpen));
    Press(window, "ButtonOk");
    EXPECT_EQ(window.GetAnswerState(), UseGemConfirmWindow::eAnswerState::eYes);
    Frames();
    EXPECT_EQ(window.GetAnswerState(), UseGemConfirmWindow::eAnswerState::eYes) << "reading does not clear it";
    window.Close();
    // No frame runs between Close and this check: the answer is cleared by the call itself, so a
    // caller must read it before closing.
    EXPECT_EQ(window.GetAnswerState(), UseGemConfirmWindow::eAnswerState::eNone);
}

// Each layout places every part that any layout moves, so the one laid last stands whole whatever came before.
TEST_F(GemScreens, EachPurchaseLaysOutTheWholeWindowAndOnlyTheRevivedExpeditionOffersThreeButtons) {
    using W = UseGemConfirmWindow;
    UseGemConfirmWindow& window = *UseGemConfirmWindow::Instance;
    SceneObject& root = *window.Object();
    const auto shown = [&](const char* name) { return root.FindRecursive(name)->IsActive(); };
    const auto at = [&](const char* name) { return root.FindRecursive(name)->LocalPosition(); };
    const auto size = [&](const char* name) { return root.FindRecursive(name)->LocalScale(); };
    // The continue layout comes twice, first in a new window and again after the expedition
    // layout, so any part that one leaves unplaced shows up in the next. The expedition has its
    // own window place and size but shares the other places with the default layout.
    const struct {
        eDispState state;
        Vector3 windowPos, windowScale, headerPos, headerSize, titlePos, closePos, subTitlePos, buttonPos;
        bool threeButtons;
    } cases[] = {
        {eDispState::eBattleContinue, W::CONTINUE_WINDOW_POS, W::CONTINUE_WINDOW_SCALE, W::CONTINUE_HEADER_POS,
         W::CONTINUE_HEADER_SIZE, W::CONTINUE_TITLE_POS, W::CONTINUE_CLOSE_POS, W::CONTINUE_SUBTITLE_POS,
         W::CONTINUE_BUTTON_POS, false},
        {eDispState::eSearchRevive, W::SEARCH_WINDOW_POS, W::SEARCH_WINDOW_SCALE, W::DEFAULT_HEADER_POS,
         W::DEFAULT_HEADER_SIZE, W::DEFAULT_TITLE_POS, W::DEFAULT_CLOSE_POS, W::DEFAULT_SUBTITLE_POS,
         W::DEFAULT_BUTTON_POS, true},
        {eDispState::eBattleContinue, W::CONTINUE_WINDOW_POS, W::CONTINUE_WINDOW_SCALE, W::CONTINUE_HEADER_POS,
         W::CONTINUE_HEADER_SIZE, W::CONTINUE_TITLE_POS, W::CONTINUE_CLOSE_POS, W::CONTINUE_SUBTITLE_POS,
         W::CONTINUE_BUTTON_POS, false},
        {eDispState::eDeckLimitInclease, W::DEFAULT_WINDOW_POS, W::DEFAULT_WINDOW_SCALE, W::DEFAULT_HEADER_POS,
         W::DEFAULT_HEADER_SIZE, W::DEFAULT_TITLE_POS, W::DEFAULT_CLOSE_POS, W::DEFAULT_SUBTITLE_POS,
         W::DEFAULT_BUTTON_POS, false},
    };
    // Two of the constants are checked against plain numbers, since the table itself only compares
    // the window with the constants.
    EXPECT_EQ(W::CONTINUE_WINDOW_SCALE, Vector3(620, 420, 1));
    EXPECT_EQ(W::SEARCH_WINDOW_POS, Vector3(0, -30, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        window.SetupData(c.state);
        EXPECT_EQ(at("Window"), c.windowPos);
        EXPECT_EQ(size("Window"), c.windowScale);
        EXPECT_EQ(at("Header"), c.headerPos);
        EXPECT_EQ(size("HeaderPlate"), c.headerSize);
        EXPECT_EQ(at("Title"), c.titlePos);
        EXPECT_EQ(at("ButtonClose"), c.closePos);
        EXPECT_EQ(at("SubTitle"), c.subTitlePos);
        EXPECT_EQ(at("ButtonOk"), c.buttonPos);
        EXPECT_EQ(shown("ButtonYes") && shown("ButtonNo") && shown("ButtonReward"), c.threeButtons);
        // The three buttons replace both the single button and the close button, so with them
        // neither of those two may show.
        EXPECT_EQ(shown("ButtonOk") || shown("ButtonClose"), !c.threeButtons);
    }
}

TEST_F(GemScreens, NoToTheShortageEndsTheFlowWithoutTheCoverOnceTheQuestionHasClosed) {
    GemShopFlow flow;
    // The cover is up before the flow opens, as it would be over a screen in use, so the last
    // check shows that the flow itself takes it down.
    CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiHeightGame);
    flow.Open({}, {}, false);
    ASSERT_TRUE(WaitFor(*ConfirmWindow::Instance, eWindowState::eOpen));
    Press(*ConfirmWindow::Instance, "ButtonNo");
    // One update is not enough here: the flow must see the answer and then wait for the question
    // to close before it ends.
    Run(flow, 60);
    EXPECT_TRUE(flow.IsEnd());
    EXPECT_EQ(ConfirmWindow::Instance->GetWindowState(), eWindowState::eClose);
    EXPECT_FALSE(LoadAnimManager::Instance->IsPlaying());
    EXPECT_FALSE(CommonBlackBoardController::Instance->isDisplayed());
}

TEST_F(GemScreens, TheAgeQuestionComesUntilItIsAnsweredWithTheBoxTicked) {
    GemShopFlow flow;
    // This way in skips the question about the shortage, so the flow stands at the age question at
    // once, before any update.
    flow.OpenNoConfirm({}, {}, {}, false);
    ChargeConfirmWindow& age = *ChargeConfirmWindow::Instance;
    ASSERT_EQ(flow.GetState(), GemShopFlow::eState::eConfirmAdult);
    ASSERT_TRUE(WaitFor(age, eWindowState::eOpen));
    Press(age, "ButtonYes");
    Run(flow, 1);
    EXPECT_EQ(flow.GetState(), GemShopFlow::eState::eWaitLoadAnimForRyoShop) << "a yes goes to the shop";
    // Answering yes and ticking the box are separate: the yes lets this purchase go on, and the
    // flag stays false because the box was not ticked.
    EXPECT_FALSE(SystemDataManager::Instance().adult) << "but without the tick it asks again next time";

    GemShopFlow again;
    // With the flag set the next flow passes over the age question and starts at the wait for the
    // shop.
    SystemDataManager::Instance().adult = true;
    again.OpenNoConfirm({}, {}, {}, false);
    EXPECT_EQ(again.GetState(), GemShopFlow::eState::eWaitLoadAnimForRyoShop);
    EXPECT_NE(ConfirmWindow::Instance->GetWindowState(), eWindowState::eOpen);
}

// A close touched while the page's window still opens closes it once it has opened, and the menu takes touches again;
// the menu once took the answer at once, while the window could not yet close, and left the page over every screen.
TEST_F(GemScreens, TheSettlementPageClosedWhileItOpensClosesOnceOpen) {
    CommonChargeMenu& menu = *CommonChargeMenu::Instance;
    auto& page = *menu.Object()->FindRecursive("InitialInfo")->GetComponent<CastleInitialInfoWindow>();
    menu.Setup();
    menu.Open();
    ASSERT_TRUE(WaitFor(menu, eWindowState::eOpen));
    menu.OnClickFundSettlementButton();
    // The loop ends on the first frame in which the page's window is no longer closed, so the
    // touch below falls into its opening. Waiting for the open state instead would miss that
    // moment.
    for (int i = 0; i < 120 && page.GetWindowState() == eWindowState::eClose; ++i) Frames();
    ASSERT_NE(page.GetWindowState(), eWindowState::eOpen) << "the close must come while the window opens";
    // By now isOpen is true although the window state is not yet eOpen, so the two must not be
    // taken for the same thing.
    ASSERT_TRUE(page.isOpen());
    page.OnClickCloseButton();
    // The menu has to return to its main state by itself within 240 frames, as the close is
    // touched only once.
    for (int i = 0; i < 240 && menu.state() != CommonChargeMenu::eState::eMain; ++i) Frames();
    EXPECT_EQ(menu.state(), CommonChargeMenu::eState::eMain);
    EXPECT_TRUE(WaitFor(page, eWindowState::eClose)) << "the page's window stayed open over the menu";
}

}  // namespace
}  // namespace tw
