/*
 * Runs push registration, local notices, the account login, web pages and social posts in a world
 * that is stepped by hand. Requests are answered on a later frame, so a test asks, advances some
 * frames and then reads the state. The fixture freezes the device clock and afterwards empties the
 * global stores that the services share: notices, overlays, world, pending replies and settings.
 * Player data, system switches and battle slots are not among them, so a test sets the ones it
 * depends on itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "game/core/CommonOverlays.h"
#include "game/core/LocalClock.h"
#include "game/core/NotificationAccess.h"
#include "game/core/social/TwitterAccess.h"
#include "game/core/social/WebViewAccess.h"
#include "game/core/social/fennoryManager.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/PushNotification.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "platform/Clock.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "platform/services/AccountService.h"
#include "platform/services/Notifications.h"
#include "platform/services/Replies.h"
#include "platform/services/SocialPost.h"
#include "platform/services/WebView.h"
#include "support/QuietOverlays.h"
#include "support/StubServer.h"
#include "widgets/Label.h"
#include "widgets/TextInput.h"

namespace tw {
namespace {

/// The services answer on a later frame, which the common system delivers at the start of each.
void Frames(int frames) {
    for (; frames > 0; --frames) {
        ServiceReplies::Deliver();
        World::Step();
    }
}

// Reduces the scheduled notices to pairs of id and delay, in the order in which they are held. The
// division drops what is left of a second, so 600999 milliseconds read as 600.
std::vector<std::pair<int, int64_t>> Scheduled() {
    std::vector<std::pair<int, int64_t>> delays;
    for (const auto& scheduled : Notifications::GetScheduled()) {
        delays.emplace_back(scheduled.notice.id, scheduled.notice.delayMilliseconds / 1000);
    }
    return delays;
}

class PhoneServices : public testing::Test {
protected:
    // Three o'clock UTC is noon in Japan, well away from a change of day.
    PhoneServices() { Clock::Freeze(DateTime(2026, 5, 1, 3, 0, 0)); }

    ~PhoneServices() override {
        PushNotification::Clear();
        // The overlays are locals of the test bodies and already gone when this runs, so the
        // pointer has to be dropped before World::Clear takes down components that might still use
        // it.
        CommonOverlays::Set(nullptr);
        World::Clear();
        ServiceReplies::Clear();
        Clock::Release();
        Settings::Reset();
    }
};

TEST_F(PhoneServices, PushRegistrationEndsInAnErrorWithoutAPushService) {
    const Ref<NotificationAccess> access = SceneObject::Create("Push")->AddComponent<NotificationAccess>();
    access->RequestRegister();
    EXPECT_EQ(access->GetStatus(), NotificationAccess::eStatus::request);
    EXPECT_FALSE(access->IsRequestComplete());
    Frames(2);
    EXPECT_EQ(access->GetStatus(), NotificationAccess::eStatus::error);
    EXPECT_TRUE(access->IsRequestComplete() && access->IsError());
    EXPECT_FALSE(access->GetRegistrationID());

    // A new request is allowed after an error and starts over; this time a token arrives.
    access->RequestRegister();
    access->OnTokenReceived("0a1b");
    // The failure that the service has queued for this request is thrown away, so that the token
    // alone decides the outcome.
    ServiceReplies::Clear();
    Frames(1);
    EXPECT_EQ(access->GetStatus(), NotificationAccess::eStatus::success);
    EXPECT_EQ(access->GetRegistrationID(), "0a1b");
    // Each byte takes two lower-case digits: without the padding, 0x00 would shorten the token to
    // "0ab7f".
    EXPECT_EQ(NotificationAccess::toHexString({0x00, 0xab, 0x7f}), "00ab7f");
}

TEST_F(PhoneServices, PushRegistrationTimesOutWhenNoTokenComes) {
    const Ref<NotificationAccess> access = SceneObject::Create("Push")->AddComponent<NotificationAccess>();
    access->RequestRegister();
    // Without the queued reply the time limit is the one thing left that can end the request.
    ServiceReplies::Clear();
    World::Step(NotificationAccess::TIME_OUT_SEC - 1);
    EXPECT_FALSE(access->IsRequestComplete());
    // This second completes the limit, and the state is read after one further frame.
    World::Step(1);
    World::Step();
    EXPECT_EQ(access->GetStatus(), NotificationAccess::eStatus::error);
}

TEST_F(PhoneServices, SiegeAndPresentNoticesCountFromTheGameClockAndNeverFromThePast) {
    using testing::Pair;
    const DateTime serverNow(2026, 5, 1, 12, 0, 0);
    // The device's clock is an hour ahead of the server, as in another time zone.
    Clock::Freeze(serverNow - kJapanOffset + TimeSpan(1, 0, 0));
    // The game clock now says 12:00 while the device stands at 13:00. Measured from the device,
    // the entry that opens at 12:10 would already be 3000 seconds in the past.
    LocalClock::SetServerTime(serverNow);
    LocalClock::ResetCheckingTimeDifference();
    GameMessage::Load("10000297,始まり\n10000298,受付\n10000299,期限");
    PlayerData().wtbUnlock = 1;
    SystemDataManager::Instance().pushBattleTurn = true;
    RDHPlayerLogin login;
    login.battle_castle_info.push_back({.entry_start_at = serverNow.AddSeconds(600),
                                        .start_at = serverNow.AddSeconds(3600),
                                        .end_at = serverNow.AddSeconds(7200)});
    GlobalData::GetInstance().SetPlayerLogin(login);
    auto present = std::make_shared<RDHTypes::PresentBox>();
    present->expireAt = serverNow.AddSeconds(3600);
    GlobalData::GetInstance().presentList = {present};

    PushNotification::SetLocalPushRaidMulti();
    PushNotification::SetLocalPushPresent();
    // Notice 150 waits for the entry to open and 160 for the siege to start. The present expires
    // in an hour, but its notice would have been due before now, so its delay becomes 0 instead of
    // a negative number.
    EXPECT_THAT(Scheduled(), testing::ElementsAre(Pair(150, 600), Pair(160, 3600), Pair(170, 0)));
    EXPECT_EQ(Notifications::GetScheduled()[0].notice.message, "受付");
    EXPECT_EQ(Notifications::GetScheduled()[1].notice.message, "始まり");
}

TEST_F(PhoneServices, AFieldBattleCallsBeforeItsStartAndThenAtThePlayersNextTurn) {
    const DateTime serverNow(2026, 5, 1, 12, 0, 0);
    Clock::Freeze(serverNow - kJapanOffset);
    LocalClock::SetServerTime(serverNow);
    LocalClock::ResetCheckingTimeDifference();
    GameMessage::Load("30002,出陣\n30003,手番");
    SystemDataManager::Instance().pushBattleEnd = true;
    struct Case {
        const char* what;
        // Counted from the server's now. With -2000 the battle is in turn 4, because 2000 lies
        // between 1800 and 2400.
        int startsInSeconds;
        // Side 1 is East and 2 is West, as the two cases in turn 4 show; 0 means that no side was
        // taken.
        int side, realtime;
        bool vsCPU, entered;
        // Id 100 calls at the start and 110 at the player's next turn. In turn 4 East waits for
        // turn 5, at 4 * 600 + 1 = 2401 seconds, which is 401 from now. West's running turn does
        // not count, so it waits for turn 6, at 3001 seconds, which is 1001 from now.
        std::vector<std::pair<int, int64_t>> expected;
    };
    // Turns of 600 seconds, East first: turn 4 runs 1800 to 2400 seconds after the start and is West's; turn n starts
    // a second after 600 (n - 1).
    const Case cases[] = {
        {"before the start", 600, 1, 0, false, true, {{100, 600}}},
        {"on the other side's turn 4", -2000, 1, 0, false, true, {{110, 2401 - 2000}}},
        {"on the player's turn 4", -2000, 2, 0, false, true, {{110, 3001 - 2000}}},
        {"in a real-time battle", -2000, 2, 1, false, true, {}},
        {"with no side", -2000, 0, 0, false, true, {}},
        {"against the computer", 600, 1, 0, true, true, {}},
        {"after its end", -20000, 1, 0, false, true, {}},
        {"without an entry", 600, 1, 0, false, false, {}},
    };
    for (const Case& c : cases) {
        // The single slot is made current on purpose. Scheduling has to look at the normal slot,
        // and the check of current() below shows that it leaves the selection as it found it.
        BattleEntryInfo::SwitchSingle();
        BattleEntryInfo::BattleInfo& slot = BattleEntryInfo::normal();
        slot.isEntry = c.entered;
        slot.vsCPU = c.vsCPU;
        slot.battleEntrySide = c.side;
        slot.regulation = std::make_shared<RDHTypes::BattleRegulation>();
        slot.regulation->battle_start_date = serverNow.AddSeconds(c.startsInSeconds);
        // Ten turns of 600 seconds, so a battle that started 20000 seconds ago has been over for
        // 14000.
        slot.regulation->battle_end_date = slot.regulation->battle_start_date.AddSeconds(6000);
        slot.regulation->turn_time = 600;
        slot.regulation->side_first = GameServer::eSideFirst::East;
        slot.regulation->realtime = c.realtime;
        PushNotification::SetLocalPushBattle();
        EXPECT_EQ(Scheduled(), c.expected) << c.what;
        EXPECT_EQ(BattleEntryInfo::current(), &BattleEntryInfo::single()) << "the slot is given back " << c.what;
        // Undoes the switch at the top of the loop, so that the cases do not pile up selections.
        BattleEntryInfo::RevertSwitch();
        PushNotification::Clear();
    }
    SystemDataManager::Instance().pushBattleEnd = false;
    PushNotification::SetLocalPushBattle();
    EXPECT_THAT(Scheduled(), testing::IsEmpty());
    // The slot is global and the fixture does not empty it, so the last case would stay behind for
    // later tests.
    BattleEntryInfo::normal().Clear(false, false);
    BattleEntryInfo::SwitchNormal();
}

TEST_F(PhoneServices, ScheduledIdsAreKeptOnceAndCancelledFromTheSave) {
    PushNotification::SetNotification(140, TimeSpan(0, 1, 0), "a");
    // The second call uses the id of the first, and the list must still name it once.
    PushNotification::SetNotification(140, TimeSpan(0, 2, 0), "b");
    EXPECT_THAT(PushNotification::GetScheduledIds(), testing::ElementsAre(140));
    EXPECT_EQ(PushNotification::ExportJson(), "[140]");

    PushNotification::ImportJson("[100,140]");
    // A save that has no such entry arrives as nullopt and leaves the known ids alone.
    PushNotification::ImportJson(std::nullopt);
    EXPECT_THAT(PushNotification::GetScheduledIds(), testing::ElementsAre(100, 140));
    // Id 100 was never scheduled here and is known from the import alone; clearing has to cope
    // with such ids as well.
    PushNotification::Clear();
    EXPECT_THAT(PushNotification::GetScheduledIds(), testing::IsEmpty());
    EXPECT_THAT(Scheduled(), testing::IsEmpty());
}

TEST_F(PhoneServices, TheUserSaveKeepsTheScheduledIdsForTheNextStart) {
    PushNotification::SetNotification(140, TimeSpan(0, 1, 0), "a");
    const std::string save = UserDataManager::Instance().ExportJson(true);
    // The empty list takes the place of a fresh start, so that the save has to bring 140 back.
    PushNotification::ImportJson("[]");
    UserDataManager::Instance().ImportJson(save);
    EXPECT_THAT(PushNotification::GetScheduledIds(), testing::ElementsAre(140));
}

TEST_F(PhoneServices, TheReminderSpeaksToTheLordOrTheLady) {
    GameMessage::Load("30004,殿\n30005,姫");
    SystemDataManager::Instance().pushBattleRemind = true;
    for (const auto& [gender, text] : {std::pair{GameServer::eGender::Male, "殿"},
                                       {GameServer::eGender::Female, "姫"},
                                       {GameServer::eGender::Unknown, "姫"}}) {
        // Unknown is addressed like Female, so message 30004 needs an explicit Male.
        PlayerData().gender = gender;
        PushNotification::SetLocalPushRemind();
        // Three days are 259200 seconds. Nothing is cleared between the passes, so finding one
        // notice shows that a new reminder replaces the old one. The assertion stops the test
        // before the lines below index an empty list.
        ASSERT_THAT(Scheduled(), testing::ElementsAre(testing::Pair(140, 3 * 24 * 3600)));
        EXPECT_EQ(Notifications::GetScheduled()[0].notice.message, text);
        EXPECT_EQ(Notifications::GetScheduled()[0].notice.title, "たーんうぃっくＨ");
    }
    SystemDataManager::Instance().pushBattleRemind = false;
    // The reminder from the last pass is still scheduled and would hide whether the switch works.
    PushNotification::Clear();
    PushNotification::SetLocalPushRemind();
    EXPECT_THAT(Scheduled(), testing::IsEmpty());
}

// Queues the key and runs one frame, so that the widgets have seen it before the caller goes on.
void PressKey(Key key) {
    Input::Push({.type = InputEvent::Type::Key, .key = key});
    Frames(1);
}

void TypeText(std::string text) {
    Input::Push({.type = InputEvent::Type::Text, .text = std::move(text)});
    Frames(1);
}

TEST_F(PhoneServices, TheAccountLoginAsksForANameAndAPasswordAndSignsInWithATokenThatChecks) {
    // Tokens are signed with this setting, which is why the check further down passes with "k" and
    // fails with another key.
    Settings::Set("account_key", "k");
    const Ref<SceneObject> root = Scenes::LoadText("Services", R"(<Object script="fennoryManager"/>)");
    int closed = 0;
    fennoryManager::Instance->login([&] { ++closed; });
    // The login window is looked up after a step, which gives it a frame to appear.
    World::Step();
    const Ref<AccountLoginWindow> window = World::FindComponent<AccountLoginWindow>();
    ASSERT_TRUE(window);
    const Ref<TextInput> name = window->Object()->FindRecursive("Input")->GetComponent<TextInput>();
    const Ref<TextInput> password = window->Object()->FindRecursive("Password")->GetComponent<TextInput>();
    const Ref<Label> problem = window->Object()->FindRecursive("Problem")->GetComponent<Label>();
    // Sends the window the message of its decide button and leaves two frames for the service's
    // answer.
    const auto decide = [&] {
        window->Object()->SendMessage("OnClickButton", window->Object()->FindRecursive("ButtonDecide"));
        Frames(2);
    };

    // What is missing keeps the login open and is named.
    name->SetText("  ");
    // The password is filled in, so the complaint can only be about the name, where spaces alone
    // count as nothing.
    password->SetText("天下布武");
    decide();
    EXPECT_EQ(problem->Text(), "お名前を入力してください。");
    name->SetText("織田信長");
    password->SetText(" ");
    decide();
    EXPECT_EQ(problem->Text(), "パスワードを入力してください。");
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(fennoryManager::Instance->getUserId());

    // Enter in the name moves on to the empty password, which shows only dots, and Enter there signs in.
    password->SetText("");
    name->SetSelected(true);
    PressKey(Key::Enter);
    Frames(1);
    EXPECT_TRUE(password->IsSelected());
    EXPECT_EQ(closed, 0);
    TypeText("天下布武");
    // The label shows one dot for each character, not for each byte: these four characters take
    // twelve bytes in UTF-8.
    EXPECT_EQ(password->GetLabel()->Text(), "●●●●");
    PressKey(Key::Enter);
    Frames(1);
    EXPECT_EQ(closed, 1);
    // A Ref becomes false when its object is destroyed, so this shows that the window is really
    // gone and not just hidden.
    EXPECT_FALSE(window);

    EXPECT_EQ(fennoryManager::Instance->getUserId(), AccountService::UserIdOf("織田信長", "天下布武"));
    const auto token = fennoryManager::Instance->getAccessToken();
    ASSERT_TRUE(token);
    // The token travels to other places, so the password must not be readable in it.
    EXPECT_EQ(token->find("天下布武"), std::string::npos);
    EXPECT_EQ(AccountService::CheckToken(*token, "k"), fennoryManager::Instance->getUserId());
    EXPECT_FALSE(AccountService::CheckToken(*token, "other key"));
    // Another id is put before the first dot and the rest of the token is kept. A check that did
    // not cover the id would accept it.
    EXPECT_FALSE(AccountService::CheckToken("F0." + token->substr(token->find('.') + 1), "k"));

    std::string status;
    bool success = false;
    fennoryManager::Instance->getMyself([&](fennoryManager&, const std::string& code, bool ok) {
        status = code;
        success = ok;
    });
    Frames(1);
    EXPECT_EQ(status, "200");
    EXPECT_TRUE(success);
    // A reply that is not JSON must empty the status, or the 200 of the call before would still
    // stand there.
    fennoryManager::Instance->fennoryGetMyselfError("not json");
    EXPECT_EQ(fennoryManager::statusCode(), "");
}

// The id is PBKDF2-HMAC-SHA256 of the password, salted with the name, as any other implementation of it gives.
TEST(AccountIds, FollowFromTheNameAndThePasswordTogether) {
    const std::string id = AccountService::UserIdOf("織田信長", "天下布武");
    // The id is written out in full because any change to its derivation would lead existing
    // players to different accounts.
    EXPECT_EQ(id, "F4bd1ee310b72a9c9463a743980423d72");
    EXPECT_EQ(AccountService::UserIdOf(" 織田信長 ", "天下布武"), id) << "the name counts without its spaces";
    // Whoever knows the name but not the password, or uses the password under another name, reaches another account.
    for (const auto& [otherName, otherPassword] :
         std::vector<std::pair<std::string, std::string>>{{"織田信長", "天下布武 "},
                                                          {"織田信長", "てんかふぶ"},
                                                          {"織田信長", "織田信長"},
                                                          {"豊臣秀吉", "天下布武"}}) {
        // The first pair differs from the true one by a trailing space alone: the password, unlike
        // the name, is taken exactly as typed.
        EXPECT_NE(AccountService::UserIdOf(otherName, otherPassword), id) << otherName << " / " << otherPassword;
    }
}

TEST_F(PhoneServices, TheWebViewDividesByAWholeDensityOfAtLeastOne) {
    // The density is cut to a whole number and then inverted: 2.75 becomes 2 and gives 0.5, and
    // 1.5 becomes 1. A density of 0 is raised to 1, which avoids a division by zero.
    EXPECT_EQ(WebViewAccess::ScaleFactor(2.75f), 0.5f);
    EXPECT_EQ(WebViewAccess::ScaleFactor(0), 1.0f);
    EXPECT_EQ(WebViewAccess::ScaleFactor(1.5f), 1.0f);
}

TEST_F(PhoneServices, AWebPageShowsItsHeadingsAndText) {
    const WebView::Page page = WebView::ReadPage(R"(<html><head><title>t</title><style>p{}</style></head><body>
        <h1>お知らせ</h1><!-- <p>hidden</p> --><p>城下に
        市が立ちます &amp; 祭り</p><script>alert(1)</script><ul><li>一</li><li>二</li></ul></body></html>)");
    // One heading, one paragraph and two list items. The title, style, comment and script must not
    // add blocks.
    ASSERT_EQ(page.blocks.size(), 4u);
    EXPECT_TRUE(page.blocks[0].isHeading);
    EXPECT_EQ(page.blocks[0].text, "お知らせ");
    EXPECT_FALSE(page.blocks[1].isHeading);
    // The line break and the indentation inside the paragraph shrink to one space, and the entity
    // is decoded.
    EXPECT_EQ(page.blocks[1].text, "城下に 市が立ちます & 祭り");
    EXPECT_EQ(page.blocks[3].text, "二");

    // Without a head the title is still not shown over the page's own heading.
    const WebView::Page bare = WebView::ReadPage("<title>遊び方</title><h1>遊び方</h1><p>本文</p>");
    ASSERT_EQ(bare.blocks.size(), 2u);
    EXPECT_EQ(bare.blocks[0].text, "遊び方");
    EXPECT_EQ(bare.blocks[1].text, "本文");
}

TEST_F(PhoneServices, TheWebViewShowsTheFetchedPageInAScrollingPanel) {
    const StubServer site([](const httplib::Request&, httplib::Response& response) {
        response.set_content("<h2>合戦のお知らせ</h2><p>今宵、<b>[ff0000]</b>城下にて</p>", "text/html");
    });
    QuietOverlays overlays;
    CommonOverlays::Set(&overlays);
    const Ref<WebViewAccess> view =
        Scenes::LoadText("Web", R"(<Object script="WebViewAccess"/>)")->GetComponent<WebViewAccess>();
    view->WebViewOpen(site.Url("/news"), 100, 50, 600, 400);
    EXPECT_TRUE(WebView::IsOpen());
    EXPECT_EQ(WebView::GetArea().width, 600);
    EXPECT_TRUE(overlays.busy) << "the busy sign stands in the empty view until the page comes";
    // The page is fetched outside the stepped world, so each pass waits for the network and then
    // gives the panel a frame to build its text. The first label ends the loop; the limit of 20
    // makes a page that never comes a failed test instead of an endless one.
    for (int frame = 0; frame < 20 && !World::FindComponent<Label>(); ++frame) {
        Http::WaitUntilIdle(std::chrono::seconds(5));
        World::Step();
    }
    EXPECT_FALSE(overlays.busy);
    std::vector<std::string> texts;
    for (const Ref<Label>& label : SceneObject::Top().GetComponentsInChildren<Label>()) {
        if (label->Object()->Name() == "Block") texts.push_back(label->VisibleText());
    }
    EXPECT_THAT(texts, testing::ElementsAre("合戦のお知らせ", "今宵、[ff0000]城下にて"))
        << "another site's text is no markup";

    view->WebViewClose();
    // The panel is looked for after a step, since its removal shows in the world by then.
    World::Step();
    EXPECT_FALSE(WebView::IsOpen());
    EXPECT_FALSE(World::FindComponent<WebViewPanel>());

    // A view closed before its page came takes its busy sign with it, and leaves alone one that it did not show.
    view->WebViewOpen(site.Url("/news"), 100, 50, 600, 400);
    view->WebViewClose();
    EXPECT_FALSE(overlays.busy);
    overlays.busy = true;
    view->WebViewClose();
    EXPECT_TRUE(overlays.busy);
}

TEST_F(PhoneServices, TheWebViewStepsAsideWhileAnErrorWindowIsOpen) {
    const StubServer site([](const httplib::Request&, httplib::Response& response) {
        response.set_content("<h2>遊び方</h2><p>城下町</p>", "text/html");
    });
    // Behaves like the quiet overlays, except that a test can open and close the error window by a
    // flag.
    struct ErrorUnderThePage : QuietOverlays {
        bool IsErrorWindowOpen() const override { return open; }
        bool open = false;
    } overlays;
    CommonOverlays::Set(&overlays);
    const Ref<WebViewAccess> view =
        Scenes::LoadText("Web", R"(<Object script="WebViewAccess"/>)")->GetComponent<WebViewAccess>();
    view->WebViewOpen(site.Url("/help"), 100, 50, 600, 400);
    World::Step();
    const Ref<WebViewPanel> panel = World::FindComponent<WebViewPanel>();
    ASSERT_TRUE(panel);
    overlays.open = true;
    // The panel has to notice the error window by itself, which takes a frame after each change of
    // the flag.
    World::Step();
    EXPECT_FALSE(panel->Object()->IsActive()) << "the message's button must not lie under the page";
    overlays.open = false;
    World::Step();
    EXPECT_TRUE(panel->Object()->IsActive()) << "the page comes back once the message is answered";
    // Closed here because the overlays and the server end with the test body, before the fixture
    // clears the world.
    view->WebViewClose();
}

TEST_F(PhoneServices, APostLogsInPostsAndRefusesARepeat) {
    QuietOverlays window;
    CommonOverlays::Set(&window);
    const Ref<TwitterAccess> twitter = SceneObject::Create("Post")->AddComponent<TwitterAccess>();
    twitter->SetPostText("天下布武");
    // The same text is sent twice: the first pass is accepted and the second is refused as a
    // repeat.
    for (const char* expected : {"投稿しました。", "多重投稿はできません。"}) {
        twitter->InitAndPost();
        EXPECT_EQ(twitter->GetState(), TwitterAccess::eState::eWaitInit);
        Frames(15);
        ASSERT_FALSE(window.errors.empty());
        // Success is announced through the error window too, so the newest entry tells the outcome
        // in both passes.
        EXPECT_EQ(window.errors.back(), expected);
        window.pressed = true;
        Frames(1);
        const bool posted = std::string(expected) == "投稿しました。";
        EXPECT_EQ(twitter->GetState(), posted ? TwitterAccess::eState::eSuccess : TwitterAccess::eState::eError);
        // Ends this post, so that the next InitAndPost begins afresh.
        twitter->End();
    }
    EXPECT_THAT(SocialPost::GetPosts(), testing::ElementsAre("天下布武"));

    twitter->InitAndPost();
    // Ended while the login is still pending. The late answer must neither revive the post nor
    // open a window, so the count stays at the two from the loop.
    twitter->End();
    Frames(10);
    EXPECT_EQ(twitter->GetState(), TwitterAccess::eState::eIdle) << "ended before the login";
    EXPECT_EQ(window.errors.size(), 2u);
}

}  // namespace
}  // namespace tw
