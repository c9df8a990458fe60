/*
 * Plays the castle's notices frame by frame in a small scene and checks what the player is told,
 * paid and saved and what is asked of the server. A test first sets the player, mission or login
 * data, lets the due notice start, runs to a state and then taps the banner or a button of the
 * navigator. Requests go to a stub server inside the fixture, which answers from a table of
 * replies by path. The player's data, the clocks and the world are shared by the process, so they
 * are reached through static calls and the fixture cleans up behind itself. Where a test speaks of
 * the save, it recreates the user data and loads slot 0, so that nothing left in memory can pass
 * for saved.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <mutex>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/master/GlobalParam.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/shop/gacha/ShopGachaAnimManager.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ScrollDirectionController.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "support/FreshLord.h"
#include "support/MissionWorld.h"
#include "support/QueuePlayer.h"
#include "support/StubServer.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Stacking.h"

namespace tw {
namespace {

using Notices = CastleScrollDirectionController;
using eState = Notices::eState;
using eAnswer = Notices::eAnswer;
using Navi = CastleCharaWindowController;

// The first mission of the table: it pays 500 coins.
constexpr int kMission = 1;
// The same id as the cardId in the retry test's reward reply; the two have to change together.
constexpr int kCard = 1001;

/// The shared overlays, the navigator and the notices, as the castle scene holds them.
constexpr const char* kScene = R"(
    <UIRoot name="Overlays" layer="17" script="SharedOverlays"
            layouts="LoadAnimManager, ConfirmWindow, ErrorWindow, CommonBlackBoardController,
                     LoadingIndicater, ScrollDirectionController"/>
    <CastleNavi/>
    <CastleNotice gridFlicker=""/>)";

struct CastleNotice : testing::Test, Driving {
    // The stub server is a member and so exists before this body asks for its port. The scene
    // comes before Setup because Controller() dereferences the instance that the scene brings.
    CastleNotice() {
        Settings::UseLocalServer(m_server.Port());
        GlobalData::GetInstance().playerGet = std::make_shared<RDHTypes::Player>();
        Scenes::LoadText("Notices", kScene);
        Frames(2);
        Controller().Setup(26);
    }
    ~CastleNotice() override {
        // Members are destroyed after this body, so the queue is emptied while the stub server
        // still stands. The clock is released here even when a test stopped halfway through.
        GameServer::ClearAllRequest();
        Clock::Release();
        World::Clear();
    }

    // These accessors look their object up on every call. A test may therefore recreate the user
    // data or reload the scene and go on using them, where a kept reference could point at the old
    // object.
    static Notices& Controller() { return *Notices::Instance; }
    static PlayerDataManager& Player() { return UserDataManager::Instance().GetPlayerDataManager(); }
    static MissionManager& Missions() { return UserDataManager::Instance().GetMissionManager(); }

    /// Frames of the notices and the request queue; the answers other than eNone are kept in order.
    void Run(int frames) {
        // The order matters: requests in flight are waited for, then their results are handled,
        // then the notices advance. Frame counts in the tests therefore do not depend on how fast
        // the stub replies.
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            Http::WaitUntilIdle(std::chrono::seconds(30));
            GameServer::Update(m_dialogs);
            Controller().UpdateMain();
            // The answer is sampled once a frame, so one that stood for two frames would be
            // recorded twice. The tests that expect exactly one eEnd rely on this.
            if (const eAnswer answer = Controller().GetAnswer(); answer != eAnswer::eNone) m_answers.push_back(answer);
        }
    }
    /// Runs until the state is reached; false when it is not within the frames.
    bool RunUntil(eState state, int frames = 300) {
        // The state is looked at before a frame is run, so a state already reached costs no frame.
        // It is seen only between whole frames: a state entered and left inside one update goes
        // unnoticed.
        for (int frame = 0; frame < frames && Controller().state() != state; ++frame) Run(1);
        return Controller().state() == state;
    }
    // Calls the banner's handler directly, wherever the banner stands and whatever covers it. The
    // test of the sieges' question uses Tap with a position instead, because there the way of the
    // touch matters.
    static void TapBanner() { ScrollDirectionController::Instance->OnClickCollider(); }
    /// Runs the notices to their end, tapping each banner that waits for the player once the navigator is open;
    /// `each` hears the state before and after every frame.
    void RunTappingBanners(const std::function<void(eState before, eState after)>& each = {}) {
        // The limit keeps a stuck notice from hanging the test, but running out of frames is not
        // reported here: callers check for eIdle themselves.
        for (int frame = 0; frame < 3000 && Controller().state() != eState::eIdle; ++frame) {
            const eState before = Controller().state();
            Run(1);
            const eState state = Controller().state();
            if (each) each(before, state);
            // The states in which a notice stands still until a tap. A new state of that kind has
            // to be added here, or the loop spends its 3000 frames waiting and the caller finds
            // the notices not idle.
            const bool paused = state == eState::eDispLevelUpParam || state == eState::eDispLevelUpItem ||
                                state == eState::eDispNewMission || state == eState::eDispNewEventMission ||
                                state == eState::eDispNewSearch || state == eState::eDispNotifiedLevelUpSpecialBonus;
            if (paused && Navi::Instance->GetWindowState() == Navi::eWindowState::eOpen) TapBanner();
        }
    }
    /// From the notice of a cleared mission, its banner tapped once it stands, to the question of its reward.
    testing::AssertionResult ReachRewardQuestion() {
        // Asking is also what sets a due notice going: tests that look right after this call find
        // the controller in the first state of the notice. Leaving it out would keep RunUntil
        // waiting.
        if (!Controller().isRemainDirection()) return testing::AssertionFailure() << "no notice is due";
        if (!RunUntil(eState::eDispClearMissionMessage)) return testing::AssertionFailure() << "no clear banner";
        // Reaching the state is not enough, as the banner still has to come to rest before it is
        // tapped. The same pause after the question lets the window settle before a caller presses
        // one of its buttons.
        Run(30);
        TapBanner();
        if (!RunUntil(eState::eDispClearMissionGetRewardConfirm)) return testing::AssertionFailure() << "no question";
        Run(30);
        return testing::AssertionSuccess();
    }
    /// Stops both clocks at a time of Japan; the destructor lets them go again.
    static void SetNow(DateTime japanTime) {
        // Clock takes the time with Japan's offset removed, while LocalClock takes Japan's time as
        // it is. For 10:00 in Japan, nine hours ahead of UTC, Clock stands at 01:00. Setting one
        // without the other would let period checks and displayed times disagree.
        Clock::Freeze(japanTime - kJapanOffset);
        LocalClock::SetServerTime(japanTime);
        LocalClock::ResetCheckingTimeDifference();
    }

    void Reply(const std::string& path, std::string body) {
        // The stub's handler reads the table while answering a request, so both sides take the
        // lock. A later reply for the same path replaces the earlier one, which is how a test lets
        // a request fail first and succeed on the retry.
        const std::lock_guard lock(m_mutex);
        m_replies[path] = std::move(body);
    }
    // Counts requests that arrived, whatever the answer was: one refused with 503 and its retry
    // make two. The leading slash keeps a path from matching the tail of a longer word.
    int Sent(const std::string& path) const {
        int count = 0;
        for (const auto& request : m_server.Requests()) count += request.path.ends_with("/" + path);
        return count;
    }

    FreshLord m_lord;
    QueuePlayer m_dialogs{QueuePlayer::Answer::Yes};
    std::vector<eAnswer> m_answers;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_replies;
    // Declared after the mutex and the replies on purpose: members are built in order and
    // destroyed in reverse, so both exist for as long as the handler can run.
    StubServer m_server{[this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        const std::string& target = request.path;
        const auto found =
            std::ranges::find_if(m_replies, [&](const auto& reply) { return target.ends_with("/" + reply.first); });
        // An empty body counts as no reply, so Reply(path, "") makes a request fail just as an
        // unknown path does.
        if (found == m_replies.end() || found->second.empty()) {
            response.status = 503;
            return;
        }
        response.body = found->second;
        response.set_header("Content-Type", "application/json");
    }};
};

TEST_F(CastleNotice, ALordWhoRoseThreeLevelsHearsOfEachOnceInOneChainAndTheSaveKeepsIt) {
    // Level 13 against an announced level of 10 leaves 11, 12 and 13 to be told, the same range
    // over which the expected coins are summed.
    Player().level = 13;
    Player().notifiedLevel = 10;
    Player().notifiedLevelupSpecialBonus = true;
    Player().zeni = 0;
    Player().kome = 0;
    int64_t coins = 0;
    for (int level = 11; level <= 13; ++level) coins += LevelParam::Get(level)->reward_zeni;
    // Without any coins in the table the payment check at the end would pass even if nothing were
    // paid.
    ASSERT_GT(coins, 0);

    ASSERT_TRUE(Controller().isRemainDirection());
    // The player taps each paused banner; the levels told are recorded as their notices begin.
    std::vector<int> told;
    // Noting only the change into the state gives one entry for each notice, however many frames
    // the state lasts. The announced level has already moved on by then: the first entry is 11,
    // not the 10 it started from.
    RunTappingBanners([&](eState before, eState state) {
        if (state == eState::eWaitLevelUpParamForward && before != state) told.push_back(Player().notifiedLevel);
    });
    ASSERT_EQ(Controller().state(), eState::eIdle);
    EXPECT_THAT(told, testing::ElementsAre(11, 12, 13));
    EXPECT_EQ(std::count(m_answers.begin(), m_answers.end(), eAnswer::eEnd), 1) << "one end for the whole chain";
    // The purse is limited by trade_max of the level reached, so the sum is compared only up to
    // that limit.
    EXPECT_EQ(Player().zeni, std::min(coins, static_cast<int64_t>(LevelParam::Get(13)->trade_max)));

    // The level is the user's data: a fresh start finds it announced.
    UserDataManager::Create();
    ASSERT_TRUE(LocalSaveDataManager::Instance().Load(0));
    EXPECT_EQ(Player().notifiedLevel, 13);
}

// A notice that ends under a running tutorial leaves the town untouchable until the tutorial's next step takes it
// back; without a tutorial nothing is left over the town.
TEST_F(CastleNotice, TheEndOfALevelNoticeUnderARunningTutorialRaisesItsFrontBarrier) {
    // The scene holds no tutorial, so one is made from its template; the barrier is then read from
    // this object.
    const Ref<TutorialMainManager> tutorial =
        Template::Load("TutorialMainManager")->Instantiate()->GetComponent<TutorialMainManager>();
    tutorial->Object()->SetActive(true);
    // The pass without a tutorial comes first: the barrier raised by the other pass stays up, and
    // in the opposite order it would be mistaken for one raised here.
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "a tutorial runs" : "no tutorial");
        running ? TutorialMainManager::RestartTutorial() : TutorialMainManager::EndTutorial();
        // One level is due in each pass, 2 without the tutorial and 3 with it, so that a single
        // notice ends and its effect on the barrier can be read.
        Player().level = running ? 3 : 2;
        Player().notifiedLevel = Player().level - 1;
        Player().notifiedLevelupSpecialBonus = true;
        ASSERT_TRUE(Controller().isRemainDirection());
        RunTappingBanners();
        ASSERT_EQ(Controller().state(), eState::eIdle);
        EXPECT_EQ(tutorial->IsFrontBarrierShown(), running);
    }
    // The running tutorial was set through a static call, so it is ended here rather than carried
    // over into whatever test comes next.
    TutorialMainManager::EndTutorial();
}

/// The world rectangle that a widget covers.
Rect WorldRect(const Widget& widget) {
    // Two opposite corners are transformed and then sorted by minimum and maximum, so a mirrored
    // widget still gets a positive width and height. With two corners the result holds for widgets
    // whose sides stay parallel to the world's axes.
    const Rect local = widget.LocalBounds();
    const SceneObject& object = *widget.Object();
    const Vector3 low = object.TransformPoint({local.x, local.y, 0});
    const Vector3 high = object.TransformPoint({local.x + local.width, local.y + local.height, 0});
    return Rect::FromCorners(glm::min(Vector2(low), Vector2(high)), glm::max(Vector2(low), Vector2(high)));
}

// The paper snow of a new level falls over the dimmed town and behind the navigator's window, whose words it leaves
// to be read: as the camera of their layer draws them, the scraps come after the dimmer and before the words.
TEST_F(CastleNotice, TheLevelsPaperSnowFallsOverTheDimmerAndBehindTheNavigatorsWords) {
    // The scene brings no camera of its own. This one draws layer 17, the layer that the overlays
    // are given in kScene.
    Scenes::LoadText("Camera", R"(<Camera name="CameraHit" layers="17" depth="4" script="UICamera"/>)");
    Player().level = 2;
    Player().notifiedLevel = 1;
    Player().notifiedLevelupSpecialBonus = true;
    CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiHeightGame);
    ASSERT_TRUE(Controller().isRemainDirection());
    ASSERT_TRUE(RunUntil(eState::eDispLevelUpParam));
    Run(60);
    ASSERT_EQ(Navi::Instance->GetWindowState(), Navi::eWindowState::eOpen);

    DrawList list;
    Renderer::DrawAll(list);
    Stacking::PaintAll(list);
    // The camera draws its layer by queue, and within a queue in the order of the list.
    std::vector<size_t> drawn;
    for (size_t i = 0; i < list.Items().size(); ++i) {
        if (list.Items()[i].layer == clsCommonDefine::UiHeightGame) drawn.push_back(i);
    }
    // Holds places in the list, not items, and must be sorted stably: items of queues 3, 2 and 3
    // at places 0, 1 and 2 come out as 1, 0, 2. A plain sort could swap the two of queue 3 and
    // report a false order.
    std::ranges::stable_sort(drawn, std::less<>(), [&](size_t i) { return list.Items()[i].queue; });
    // Scraps are told by the address of their texture, so this has to be the very object with
    // which the effect draws.
    const Texture* const paper = Texture::Load("Texture/Effect/fx_paper_snow").get();
    const Rect dimmer =
        WorldRect(*World::Find("CommonBlackBoardController/Height/Shade/Black")->GetComponent<Sprite>());
    const Rect words = WorldRect(*World::Find("CastleCharaWindow/Frame/Message/Text")->GetComponent<Label>());
    // The slack of a thousandth absorbs rounding, as the item's corners and the rectangle are
    // computed on separate ways.
    const auto within = [](const DrawList::Item& item, const Rect& rect) {
        return item.min.x >= rect.x - 0.001f && item.max.x <= rect.x + rect.width + 0.001f &&
               item.min.y >= rect.y - 0.001f && item.max.y <= rect.y + rect.height + 0.001f;
    };
    std::optional<size_t> firstScrap, lastScrap, shade, firstWord;
    for (size_t at = 0; at < drawn.size(); ++at) {
        const DrawList::Item& item = list.Items()[drawn[at]];
        // The texture is asked first so that a scrap drifting across the words is never counted as
        // a word. Much else lies inside the dimmer's rectangle, so the shade must also be as wide
        // as the dimmer itself.
        if (item.state.texture == paper) {
            if (!firstScrap) firstScrap = at;
            lastScrap = at;
        } else if (!shade && within(item, dimmer) && item.max.x - item.min.x >= dimmer.width - 0.001f) {
            shade = at;
        } else if (!firstWord && within(item, words)) {
            firstWord = at;
        }
    }
    // Guards the dereferences below; lastScrap needs no check, since it is set whenever firstScrap
    // is.
    ASSERT_TRUE(firstScrap && shade && firstWord);
    // Comparing the outermost scraps covers the rest: with the shade at 4, scraps from 7 to 30 and
    // the first word at 31, every scrap lies between the two.
    EXPECT_LT(*shade, *firstScrap) << "the dimmer darkens the snow";
    EXPECT_LT(*lastScrap, *firstWord) << "the snow falls over the navigator's words";
}

// The navigator's window shows its mark that a touch is awaited while the banner above waits for the touch, and
// drops it once the touch has come.
TEST_F(CastleNotice, TheNavigatorMarksTheTouchThatTheBannerAwaitsUntilItComes) {
    Player().level = 2;
    Player().notifiedLevel = 1;
    Player().notifiedLevelupSpecialBonus = true;
    // The same object is followed through three moments: hidden while the banner unrolls, shown
    // while it waits, hidden again one frame after the tap.
    const Ref<SceneObject> mark = World::Find("CastleCharaWindow/Frame/TapArrow");
    ASSERT_TRUE(mark);
    ASSERT_TRUE(Controller().isRemainDirection());
    ASSERT_TRUE(RunUntil(eState::eWaitLevelUpParamForward));
    EXPECT_FALSE(mark->IsActiveInTree()) << "the banner still unrolls";
    ASSERT_TRUE(RunUntil(eState::eDispLevelUpParam));
    Run(60);
    ASSERT_EQ(Navi::Instance->GetWindowState(), Navi::eWindowState::eOpen);
    EXPECT_TRUE(mark->IsActiveInTree());
    TapBanner();
    Run(1);
    EXPECT_FALSE(mark->IsActiveInTree());
}

TEST_F(CastleNotice, AFailedRewardRequestOffersARetryAndThePlayerIsPaidOnceWithTheCardSaved) {
    // The purse tells the cases apart: the reward of 500 leaves 1500 when paid once, 2000 when
    // paid twice and 1000 when not paid.
    Player().zeni = 1000;
    Player().level = 1;
    Missions().CreateMissionList();
    Missions().Clear(kMission);
    ASSERT_TRUE(Missions().IsExistCleardMission());
    Reply("mission/clear", R"({"resultCode":0,"lv":1,"exp":40,"lvupRyo":0})");
    // The empty reply turns into a 503, so the clear succeeds and the request for the reward
    // fails.
    Reply("mission/getreward", "");

    ASSERT_TRUE(ReachRewardQuestion());
    Navi::Instance->OnClickLeftButton();
    ASSERT_TRUE(RunUntil(eState::eErrorMissionGetReward)) << "the clear went through, the reward did not";
    EXPECT_EQ(Sent("mission/clear"), 1);
    EXPECT_EQ(Player().zeni, 1000);

    // The good reply has to be in place before the retry is confirmed, as the yes sends the
    // request again.
    Reply("mission/getreward",
          R"({"resultCode":0,"gainedZeni":500,"gainedKome":0,"gainedRyo":0,"battlePointTotal":7,"buildingId":-1,
              "bgId":-1,"effectId":-1,"gear":[],"commander":[{"manageId":9001,"cardId":1001,"level":1}]})");
    Run(20);
    ConfirmWindow::Instance->OnButtonYes();
    // The new commander is revealed; with no detail panel in this world the reveal goes on by itself.
    using eReveal = ShopGachaAnimManager::eState;
    // The reveal's manager may not exist yet, so its instance is tested before its state is read,
    // and once more after the loop in case the frames ran out.
    for (int frame = 0; frame < 300 && !(ShopGachaAnimManager::Instance &&
                                         ShopGachaAnimManager::Instance->GetState() != eReveal::eIdle);
         ++frame) {
        Run(1);
    }
    ASSERT_TRUE(ShopGachaAnimManager::Instance);
    ASSERT_TRUE(RunUntil(eState::eWaitClearMIssionMoveGage, 300));
    // One failed request and one retry. The purse and the mission's state below show that the
    // failed one left nothing behind.
    EXPECT_EQ(Sent("mission/getreward"), 2);
    EXPECT_EQ(Player().zeni, 1500) << "paid once";
    EXPECT_EQ(Player().battlePoint, 7);
    EXPECT_EQ(Missions().GetSuccessState(kMission), MissionManager::eWaitSNS);

    // The reward's commander is in the save that was written for it.
    UserDataManager::Create();
    // Create drops what is in memory, so the card and the 1500 coins can only come from slot 0.
    ASSERT_TRUE(LocalSaveDataManager::Instance().Load(0));
    EXPECT_TRUE(UserDataManager::Instance().GetCardManager().IsGotCard(kCard));
    EXPECT_EQ(Player().zeni, 1500);
}

TEST_F(CastleNotice, ALoginWithoutASocialBonusEndsRightAfterTheBonusWindow) {
    RDHPlayerLogin login;
    // Only the login bonus is filled in; with nothing further to show, the tap on its window leads
    // straight to the end.
    login.loginBonus = std::make_shared<RDHTypes::LoginBonus>(RDHTypes::LoginBonus{.zeni = 1000});
    GlobalData::GetInstance().SetPlayerLogin(login);
    // Raised beforehand so that the last check proves that the notice itself takes it down.
    GlobalData::GetInstance().justTutorialEnd = true;
    Controller().BeginLoginBonusDirection();
    ASSERT_TRUE(RunUntil(eState::eDispLoginBonusItem));
    Run(30);
    EXPECT_TRUE(World::Find("LoginBonusWindow")->IsActiveInTree());
    TapBanner();
    ASSERT_TRUE(RunUntil(eState::eIdle, 300));
    EXPECT_THAT(m_answers, testing::ElementsAre(eAnswer::eEnd));
    EXPECT_FALSE(GlobalData::GetInstance().justTutorialEnd);
}

TEST_F(CastleNotice, AMissionTheServerHadClearedAlreadyGoesOnToItsRewardWithoutTouchingTheLevel) {
    constexpr int kAlreadyCleared = 701;
    // Level 1 and experience 3 differ from the 9 and 900 of the reply, so applying that reply by
    // mistake would show.
    Player().level = 1;
    Player().exp = 3;
    Missions().CreateMissionList();
    Missions().Clear(kMission);
    // The doubled braces are fmt's way of writing a single brace in the JSON.
    Reply("mission/clear", fmt::format(R"({{"resultCode":{},"lv":9,"exp":900,"lvupRyo":50}})", kAlreadyCleared));
    Reply("mission/getreward",
          R"({"resultCode":0,"gainedZeni":500,"gainedKome":0,"gainedRyo":0,"battlePointTotal":0,"buildingId":-1,
              "bgId":-1,"effectId":-1,"gear":[],"commander":[]})");

    ASSERT_TRUE(ReachRewardQuestion());
    Navi::Instance->OnClickLeftButton();
    ASSERT_TRUE(RunUntil(eState::eWaitClearMIssionMoveGage, 300));
    // One request of each kind: the code is taken neither as a failure to be retried nor as a
    // reason to skip the reward.
    EXPECT_EQ(Sent("mission/clear"), 1);
    EXPECT_EQ(Sent("mission/getreward"), 1);
    EXPECT_EQ(Player().level, 1) << "only a clear of this request changes the level";
    EXPECT_EQ(Player().exp, 3);
}

TEST_F(CastleNotice, ARewardCollectedOnAnotherDeviceIsToldAndMarkedAndTheOfferToPostFollows) {
    constexpr int kAlreadyCollected = 706;
    Player().zeni = 1000;
    Player().level = 1;
    Missions().CreateMissionList();
    Missions().Clear(kMission);
    Reply("mission/clear", R"({"resultCode":0,"lv":1,"exp":40,"lvupRyo":0})");
    // The reply carries the code and no gained amounts, so this branch has to manage without
    // reading them.
    Reply("mission/getreward", fmt::format(R"({{"resultCode":{}}})", kAlreadyCollected));

    ASSERT_TRUE(ReachRewardQuestion());
    Navi::Instance->OnClickLeftButton();
    ASSERT_TRUE(RunUntil(eState::eErrorGotReward));
    Run(20);
    EXPECT_EQ(World::Find("ErrorWindow/Text")->GetComponent<Label>()->Text(), "すでに報酬を受け取り済みです。");
    EXPECT_EQ(Missions().GetSuccessState(kMission), MissionManager::eWaitSNS) << "marked as taken here too";
    EXPECT_EQ(Player().zeni, 1000) << "nothing is paid twice";

    // Closing the message does not end the notice: it goes on to the offer to post, as after a
    // reward taken here.
    ErrorWindow::Instance->OnClickButton();
    ASSERT_TRUE(RunUntil(eState::eDispClearMissionContributionConfirm, 60));
    EXPECT_EQ(Navi::Instance->GetDispState(), Navi::eDispState::eMissionTweetConfirm);
}

TEST_F(CastleNotice, AMissionLeftOnTheQuestionAfterItsPeriodEndedIsToldSoAndTheNoticeEnds) {
    constexpr int kPeriodMission = 1;
    MissionParam::Load(MissionLine(kPeriodMission, 1,
                                   {{MissionParam::e_LimitPeriodID, "1"},
                                    {MissionParam::e_LimitStartDateTime, "2026/12/1 0:00:00"},
                                    {MissionParam::e_LimitEndDateTime, "2026/12/20 0:00:00"}}));
    // The mission can be cleared only inside its period, so the clock first stands at 14 December
    // and is moved to the end after the clear.
    SetNow(DateTime(2026, 12, 14, 10, 0, 0));
    Missions().CreateMissionList();
    Missions().Clear(kPeriodMission);
    ASSERT_TRUE(Missions().IsExistCleardMission());
    // Exactly the end of the period, to the second, and already too late: the end itself does not
    // belong to the period. The list is created again so that the mission's state is judged by the
    // new time.
    SetNow(DateTime(2026, 12, 20, 0, 0, 0));
    Missions().CreateMissionList();
    ASSERT_EQ(Missions().GetSuccessState(kPeriodMission), MissionManager::eTimeOver);

    ASSERT_TRUE(ReachRewardQuestion());
    // In the other tests the left button asks for the reward. The right one does not, and still
    // the ended period is told first.
    Navi::Instance->OnClickRightButton();
    ASSERT_TRUE(RunUntil(eState::eMissionTimeOver, 10));
    Run(20);
    const std::string told = World::Find("ErrorWindow/Text")->GetComponent<Label>()->Text();
    EXPECT_THAT(told, testing::StartsWith("この依頼は期限を過ぎてしまいました。"));
    EXPECT_THAT(told, testing::HasSubstr("2026")) << "with the end of its period";

    ErrorWindow::Instance->OnClickButton();
    // Taps whatever banner follows, except while the message or the closing state is up, until the
    // notice has run out.
    for (int frame = 0; frame < 600 && Controller().state() != eState::eIdle; ++frame) {
        Run(1);
        if (Controller().state() != eState::eWaitClearMissionEnd && Controller().state() != eState::eMissionTimeOver)
            TapBanner();
    }
    EXPECT_EQ(Controller().state(), eState::eIdle);
    EXPECT_EQ(Sent("mission/clear") + Sent("mission/getreward"), 0) << "nothing is asked of the server";
}

TEST_F(CastleNotice, AFinishedBuildingOffersTheBuildBonusNoteOnlyWhenIdleAndNotYetTold) {
    // Level and announced level are kept equal throughout, so no notice of a new level gets in the
    // way.
    Player().level = Player().notifiedLevel = 1;
    Player().notifiedBuildSpecialBonus = true;
    Controller().BeginNotifiedBuildSpecialBonusDirection();
    EXPECT_EQ(Controller().state(), eState::eIdle) << "told before";

    Player().notifiedBuildSpecialBonus = false;
    // One above the bonus's level is refused here, while the level itself is accepted further
    // down; together they pin the limit as inclusive.
    Player().level = Player().notifiedLevel = GlobalParam::buildBonusCastleLv() + 1;
    Controller().BeginNotifiedBuildSpecialBonusDirection();
    EXPECT_EQ(Controller().state(), eState::eIdle) << "a lord past the bonus's level has no bonus to be told of";
    Player().level = Player().notifiedLevel = 1;

    Controller().BeginLoginBonusDirection();
    Controller().BeginNotifiedBuildSpecialBonusDirection();
    EXPECT_EQ(Controller().state(), eState::eInitLoginBonusDirection) << "another notice is left alone";

    // The login bonus begun above still occupies the controller, so the scene is built anew to get
    // an idle one. The player's data is not part of the world and keeps the flag set to false
    // before.
    World::Clear();
    Scenes::LoadText("Notices", kScene);
    Frames(2);
    Controller().Setup(26);
    Player().level = Player().notifiedLevel = GlobalParam::buildBonusCastleLv();
    Controller().BeginNotifiedBuildSpecialBonusDirection();
    ASSERT_EQ(Controller().state(), eState::eInitNotifiedBuildSpecialBonusDirection) << "the bonus's last level has it";
    EXPECT_TRUE(Controller().isRemainDirection()) << "the town's next look finds it due";
    for (int frame = 0; frame < 600 && Controller().state() != eState::eIdle; ++frame) {
        Run(1);
        if (Controller().state() == eState::eDispNotifiedBuildSpecialBonus) TapBanner();
    }
    EXPECT_EQ(Controller().state(), eState::eIdle);
    // The notice sets the flag itself, and that is what makes the last attempt below stay idle.
    EXPECT_TRUE(Player().notifiedBuildSpecialBonus);
    Controller().BeginNotifiedBuildSpecialBonusDirection();
    EXPECT_EQ(Controller().state(), eState::eIdle) << "once only";
}

TEST_F(CastleNotice, MissionsAddedByAnEventCharacterAreToldUnderHerTitleWithHerClosingLine) {
    constexpr int kFirst = 1, kSecond = 2, kPlain = 3;
    constexpr const char* kOichi = "1";
    const Cells period = {{MissionParam::e_LimitPeriodID, "1"},
                          {MissionParam::e_LimitStartDateTime, "2026/12/1 0:00:00"},
                          {MissionParam::e_LimitEndDateTime, "2026/12/31 0:00:00"}};
    // The event missions share the plain one's period and differ from it by the character's cell
    // alone, so that cell decides in which notice a mission is told.
    Cells event = period;
    event[MissionParam::e_EventChara] = kOichi;
    MissionParam::Load(MissionLine(kFirst, 1, event) + MissionLine(kSecond, 1, event) + MissionLine(kPlain, 1, period));
    SetNow(DateTime(2026, 12, 14, 10, 0, 0));
    Player().level = Player().notifiedLevel = 1;
    Missions().CreateMissionList();
    ASSERT_TRUE(Missions().IsAddedNewEventMission());

    ASSERT_TRUE(Controller().isRemainDirection());
    ASSERT_TRUE(RunUntil(eState::eDispNewEventMission));
    Run(30);
    const auto text = [](const char* path) { return World::Find(path)->GetComponent<Label>()->Text(); };
    EXPECT_EQ(text("ScrollDirectionController/Body/Clip/Texts/Middle"), "お市から\n依頼が届きました");
    // Missions 1 and 2 are listed and 3 is missing: the plain mission must not slip in under her
    // title.
    EXPECT_EQ(text("CastleCharaWindow/Frame/Message/Text"),
              "『任務1』\n『任務2』\n兄上のため、どうかお力をお貸しくださいませ。");

    // The plain mission follows in a notice of its own, when her page is tapped away.
    for (int frame = 0; frame < 600 && Controller().state() != eState::eDispNewMission; ++frame) {
        Run(1);
        if (Controller().state() == eState::eDispNewEventMission) TapBanner();
    }
    ASSERT_EQ(Controller().state(), eState::eDispNewMission);
    Run(30);
    EXPECT_EQ(text("CastleCharaWindow/Frame/Message/Text"), "『任務3』\n以上、頼みましたぞ。");
}

// The searches added are told once: a game that dies right after the notice finds them told at its next start.
TEST_F(CastleNotice, SearchesAddedAreToldOnceAndTheSaveKeepsThemTold) {
    constexpr int kSearchesOpen = 1 << 10;
    constexpr int kVillagePatrol = 24;
    RDHPlayerLogin login;
    login.flag = kSearchesOpen;
    GlobalData::GetInstance().SetPlayerLogin(login);
    // The tutorial is put at its end and the special bonus marked as told, so that the searches
    // are the notice found due.
    Player().tutorialState = TutorialFlow::END_STATE;
    Player().notifiedLevelupSpecialBonus = true;
    SearchManager& searches = UserDataManager::Instance().GetSearchManager();
    searches.OpenAnnounce();
    searches.AddSelectSearchData(kVillagePatrol);
    ASSERT_TRUE(searches.IsAddedNewSearch());
    // Saved while the search is still untold. If the load at the end finds it told, the notice
    // must have saved again by itself.
    ASSERT_TRUE(LocalSaveDataManager::Instance().Save(0));

    ASSERT_TRUE(Controller().isRemainDirection());
    ASSERT_EQ(Controller().state(), eState::eInitNewSearchDirection);
    RunTappingBanners();
    ASSERT_EQ(Controller().state(), eState::eIdle);

    UserDataManager::Create();
    ASSERT_TRUE(LocalSaveDataManager::Instance().Load(0));
    // Shows that the save really holds the search; without this, a save that had lost it would
    // also report nothing new.
    EXPECT_TRUE(UserDataManager::Instance().GetSearchManager().IsOpenSearch(kVillagePatrol));
    EXPECT_FALSE(UserDataManager::Instance().GetSearchManager().IsAddedNewSearch());
}

// The question of the sieges' help page stands in the layer below the banner: its buttons must take touches, a tap
// on the banner closes it, but the tap that raised it does not.
TEST_F(CastleNotice, TheSiegesQuestionTakesItsButtonsAndABannerTapButNotTheTapThatRaisedIt) {
    constexpr int kRaidShortcut = 1 << 12;
    constexpr int kRaidLevel = 30;
    const Vector2 banner{0, 195};
    RDHPlayerLogin login;
    login.flag = kRaidShortcut;
    GlobalData::GetInstance().SetPlayerLogin(login);
    GlobalData::GetInstance().bPlayLoginBonusDirection = true;
    Reply("player/set", R"({"resultCode":0})");
    // The pass that closes on the banner comes first, so the single player/set counted in it
    // cannot stem from the other. Answers, level and unlock are reset in each pass, since both
    // share one fixture.
    for (const bool helpPage : {false, true}) {
        SCOPED_TRACE(helpPage ? "the help page" : "closed on the banner");
        m_answers.clear();
        Player().level = Player().notifiedLevel = kRaidLevel;
        Player().wtbUnlock = 0;
        ASSERT_TRUE(Controller().isRemainDirection());
        ASSERT_EQ(Controller().state(), eState::eInitOpenRaidMulti);
        ASSERT_TRUE(RunUntil(eState::eDispOpenRaidMulti));
        Run(30);
        Tap(banner);
        // A bare update right after the tap brings up the question, without the further frames of
        // Run. The 30 frames that follow then show that the same tap is not taken a second time as
        // the closing one.
        Controller().UpdateMain();
        ASSERT_EQ(Controller().state(), eState::eDispOpenRaidMultiConfrim);
        Run(30);
        EXPECT_EQ(Controller().state(), eState::eDispOpenRaidMultiConfrim) << "the raising tap closes nothing";
        // With the blocker still active, touches would not get through to the answers in the layer
        // below.
        EXPECT_FALSE(World::Find("ScrollDirectionController/TouchBlocker")->IsActiveInTree());
        // The question is answered inside its window, by a yes and a no.
        for (const char* answer : {"RaidMultiAnswers/ButtonRaidMulti", "RaidMultiAnswers/ButtonRaidMultiNo"}) {
            EXPECT_TRUE(World::Find(answer)->IsActiveInTree()) << answer;
        }

        if (helpPage) {
            Navi::Instance->OnClickRaidMultiButton();
            ASSERT_TRUE(RunUntil(eState::eIdle, 300));
            EXPECT_THAT(m_answers, testing::ElementsAre(eAnswer::eOpenRaidMultiWebView));
            // Choosing the page ends the notice with an answer of its own and leaves the unlock at
            // 0, whereas closing on the banner sets it to 1 at once.
            EXPECT_EQ(Player().wtbUnlock, 0) << "the town unlocks once the page is closed";
        } else {
            Tap(banner);
            ASSERT_TRUE(RunUntil(eState::eIdle, 300));
            EXPECT_THAT(m_answers, testing::ElementsAre(eAnswer::eEnd));
            EXPECT_EQ(Player().wtbUnlock, 1);
            // A few more frames let the request queue send the unlock to the server before it is
            // counted.
            Run(5);
            EXPECT_EQ(Sent("player/set"), 1);
            EXPECT_FALSE(Controller().isRemainDirection()) << "told once";
        }
    }
}

}  // namespace
}  // namespace tw
