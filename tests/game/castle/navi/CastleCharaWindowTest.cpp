/*
 * Drives the navigator's window through its display states and checks layout, buttons, texts,
 * reward counts and the icon download. The window does not run by itself here: SetDispState lays
 * it out, Disp starts the opening, and UpdateMain has to be called once a frame to carry it on,
 * which Open and Step do. Button handlers leave an answer that GetAnswer hands out once and
 * clears. Mission tests replace the level and mission tables and set the player's figures, so that
 * the sums can be followed by hand. The download tests use a fixture of their own with a local
 * asset server and the error window.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "engine/render/Screen.h"
#include "game/api/records/Search.h"
#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/castle/navi/LevelUpRewardBuildContents.h"
#include "game/castle/navi/LevelUpRewardWindow.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/core/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearIcon.h"
#include "game/master/BGParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/master/MissionParam.h"
#include "game/title/CharaDispController.h"
#include "game/ui/CommonGageController.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/Overlays.h"
#include "messages/castle_notice.h"
#include "platform/Http.h"
#include "support/AssetServer.h"
#include "support/MissionWorld.h"
#include "support/TextWrap.h"
#include "widgets/Button.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Stacking.h"

namespace tw {
namespace {

using W = CastleCharaWindowController;
using DispState = W::eDispState;
using A = W::eAnswer;
using Column = MissionParam::eColumn;

// The sizes of the level 1 stores, rice first and coins second. They are chosen against the
// player's figures so that the rice reward overflows its store while the coins stay well below
// theirs.
constexpr int kFood = 1000;
constexpr int kTrade = 2000;

// Setup comes after two frames, when the loaded objects exist and W::Instance is set. The tests
// reach the window through that static pointer, and clearing the world at the end keeps one test's
// window from the next.
struct NaviWindow : testing::Test, Driving {
    NaviWindow() {
        LoadMasterData();
        Scenes::LoadText("Navi", "<CastleNavi/>");
        Frames(2);
        Window().Setup();
    }
    ~NaviWindow() override { World::Clear(); }

    static W& Window() { return *W::Instance; }
    // Asks for activity in the whole tree, so a button that is switched on under a hidden parent
    // counts as not shown.
    static bool Shown(const char* path) { return World::Find(path)->IsActiveInTree(); }
    static std::string LabelText(const std::string& path) { return World::Find(path)->GetComponent<Label>()->Text(); }
    static float Fill(const std::string& path) {
        return World::Find(path)->GetComponent<CommonGageController>()->GetBarRatio();
    }

    /// Lays out and opens the window, stepping it as a driver does; the number of frames it took, or -1.
    static int Open(DispState state) {
        Window().SetDispState(state, false);
        Window().Disp(clsCommonDefine::UiHeightGame);
        // The limit turns an entrance that does not finish into -1 instead of an endless loop. A
        // result of 0 means that the first UpdateMain already found the window open, which is why
        // the callers test for at least 0.
        for (int frame = 0; frame < 120; ++frame) {
            Window().UpdateMain();
            if (Window().GetWindowState() == W::eWindowState::eOpen) return frame;
            Frames();
        }
        return -1;
    }
    // Keeps the order that Open uses, the window's update first and the frame after it, so a count
    // of frames means the same in both.
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Window().UpdateMain();
            Frames();
        }
    }
};

constexpr const char* kLeft = "CastleCharaWindow/Frame/ButtonLeft";
constexpr const char* kRight = "CastleCharaWindow/Frame/ButtonRight";
constexpr const char* kClose = "CastleCharaWindow/Frame/ButtonClose";
constexpr const char* kChara = "CastleCharaWindow/Chara";
constexpr const char* kSensor = "CastleCharaWindow/Frame/TouchSencer";

// The rows pair each state with the figure, the left, right and close buttons, and the touch
// sensor. In these rows the sensor goes with the opened building lists, the two states that have a
// close button but no figure.
TEST_F(NaviWindow, EveryDisplayStateOpensWithItsFigureAndButtons) {
    const struct {
        DispState state;
        bool chara, left, right, close, sensor;
    } cases[] = {
        {DispState::eMessage, true, false, false, false, false},
        {DispState::eLevelUpBuilding, false, false, false, true, true},
        {DispState::eMissionDetail, true, false, true, false, false},
        {DispState::eMissionClearConfirm, true, true, true, false, false},
        {DispState::eMissionDispAnim, true, false, false, false, false},
        {DispState::eMissionTweetConfirm, true, true, true, false, false},
        {DispState::eMissionListTweetConfirm, true, true, true, false, false},
        {DispState::eMissionTweetSelect, true, false, true, true, false},
        {DispState::eLocationBuilding, false, false, false, true, true},
        {DispState::eLocationRewardDisp, true, false, true, false, false},
        {DispState::eLocationDispAnim, true, false, false, false, false},
        {DispState::eLocationTweetConfirm, true, true, true, false, false},
        {DispState::eLocationTweetSelect, true, false, true, true, false},
        {DispState::eSearchGetCard, false, false, false, false, false},
        {DispState::eSearchStartConfirm, true, true, true, false, false},
        {DispState::eSearchEnd, true, false, true, false, false},
    };
    for (const auto& c : cases) {
        const auto name = NamesOf(c.state).NameOf(static_cast<int>(c.state));
        // Twice each: the entrance tweens, played again from their start, must report their end every time.
        for (int round = 0; round < 2; ++round) {
            ASSERT_GE(Open(c.state), 0) << name << " round " << round;
            EXPECT_EQ(Shown(kChara), c.chara) << name;
            EXPECT_EQ(Shown(kLeft), c.left) << name;
            EXPECT_EQ(Shown(kRight), c.right) << name;
            EXPECT_EQ(Shown(kClose), c.close) << name;
            EXPECT_EQ(Shown(kSensor), c.sensor) << name;
            EXPECT_FALSE(Shown("CastleCharaWindow/Frame/RaidMultiAnswers")) << name;
            Window().Hide();
            // Thirty frames are enough for the exit to run out; the assertion after it stops the
            // test if the window is still closing, since the next round must start from a closed
            // one.
            Step(30);
            ASSERT_EQ(Window().GetWindowState(), W::eWindowState::eClose) << name;
            EXPECT_FALSE(Shown(kSensor)) << name << ": a closed window takes no touches";
        }
    }
}

// The handlers are called directly, without opening the window, so an answer depends on the
// display state alone. That is why eMissionDetail has an answer for the left button although that
// button is not shown in it.
TEST_F(NaviWindow, TheButtonsAnswerByTheDisplayStateAndEachPressIsReadOnce) {
    const struct {
        DispState state;
        A left, right;
    } cases[] = {
        {DispState::eMessage, A::eNone, A::eNone},
        {DispState::eMissionDetail, A::eDetail, A::eConfirm},
        {DispState::eMissionClearConfirm, A::eGetReward, A::eCancelReward},
        {DispState::eMissionTweetConfirm, A::eCancelTweet, A::eTweet},
        {DispState::eMissionListTweetConfirm, A::eCancelTweet, A::eTweet},
        {DispState::eLocationTweetConfirm, A::eCancelTweet, A::eTweet},
        {DispState::eMissionTweetSelect, A::eTweetTwitter, A::eTweetTwitter},
        {DispState::eLocationTweetSelect, A::eTweetTwitter, A::eTweetTwitter},
        {DispState::eLocationRewardDisp, A::eNone, A::eGetReward},
        {DispState::eSearchStartConfirm, A::eSearchStart, A::eClose},
        {DispState::eSearchEnd, A::eNone, A::eClose},
    };
    for (const auto& c : cases) {
        const auto name = NamesOf(c.state).NameOf(static_cast<int>(c.state));
        Window().SetDispState(c.state, false);
        Window().OnClickLeftButton();
        EXPECT_EQ(Window().GetAnswer(), c.left) << name;
        // The second read finds nothing, because the first has taken the answer. A driver that
        // asks once a frame therefore acts once on a press.
        EXPECT_EQ(Window().GetAnswer(), A::eNone) << name;
        Window().OnClickRightButton();
        EXPECT_EQ(Window().GetAnswer(), c.right) << name;
        Window().OnClickCloseButton();
        // The close and raid buttons give the same answer in all the states of the table, unlike
        // the left and right ones.
        EXPECT_EQ(Window().GetAnswer(), A::eClose) << name;
        Window().OnClickRaidMultiButton();
        EXPECT_EQ(Window().GetAnswer(), A::eRaidMulti) << name;
    }
    // A long touch on a card answers only where the search's cards are shown.
    const Ref<SceneObject> card = World::Find("CastleCharaWindow/Frame/Card");
    Window().SetDispState(DispState::eSearchGetCard, false);
    Window().OnLongTouchCardIcon(card);
    EXPECT_EQ(Window().GetAnswer(), A::eDetail);
    EXPECT_EQ(Window().GetCardIcon(), card);
    Window().SetDispState(DispState::eMessage, false);
    Window().OnLongTouchCardIcon(card);
    EXPECT_EQ(Window().GetAnswer(), A::eNone);
    // The refused touch leaves no card behind either, so the one remembered from the search's
    // state cannot be taken for the new one.
    EXPECT_FALSE(Window().GetCardIcon());

    // A long touch on gear answers only from an object that carries a gear icon.
    Window().OnLongTouchGearIcon(card);
    EXPECT_EQ(Window().GetAnswer(), A::eNone);
    // The same object is touched before and after, so the added component is the only difference
    // between the two results.
    card->AddComponent<GearIcon>();
    Window().OnLongTouchGearIcon(card);
    EXPECT_EQ(Window().GetAnswer(), A::eGearDetail);
}

TEST_F(NaviWindow, ButtonsTakeThePlateTextAndSoundOfTheirState) {
    // The sprites and the button are looked up once and read again after each change of state,
    // since SetDispState alters them in place.
    Window().SetDispState(DispState::eMissionClearConfirm, false);
    const auto back = World::Find("CastleCharaWindow/Frame/ButtonLeft/Back")->GetComponent<Sprite>();
    const auto rightBack = World::Find("CastleCharaWindow/Frame/ButtonRight/Back")->GetComponent<Sprite>();
    const auto text = World::Find("CastleCharaWindow/Frame/ButtonLeft/Text")->GetComponent<Sprite>();
    const auto left = World::Find(kLeft)->GetComponent<Button>();
    // The offered action takes the game's main plate, the plain answer its quiet one; neither is tinted.
    EXPECT_EQ(back->SpriteName(), "button_main");
    EXPECT_EQ(rightBack->SpriteName(), "button_quiet");
    EXPECT_EQ(back->GetColor(), Color::White());
    EXPECT_EQ(left->defaultColor, Color::White());
    EXPECT_EQ(text->SpriteName(), "UI_main_text_128");
    EXPECT_EQ(left->GetSound(), static_cast<int>(SoundManager::eSE::eDecide));

    // The search's start takes the green plate, shows its caption instead of a word picture and sounds the drum.
    Window().SetDispState(DispState::eSearchStartConfirm, false);
    EXPECT_EQ(back->SpriteName(), "button_green");
    EXPECT_FALSE(text->Object()->IsActive());
    EXPECT_TRUE(World::Find("CastleCharaWindow/Frame/ButtonLeft/Label")->IsActive());
    EXPECT_EQ(left->GetSound(), static_cast<int>(SoundManager::eSE::BattleStart));

    // Past the last state only the search marks, labels and raid button are hidden and the sounds reset.
    Window().SetDispState(static_cast<DispState>(16), false);
    EXPECT_FALSE(World::Find("CastleCharaWindow/Frame/ButtonLeft/Label")->IsActive());
    EXPECT_EQ(left->GetSound(), static_cast<int>(SoundManager::eSE::eDecide));
    // The plate is still the green one of the state before, which shows that an unknown state
    // leaves the plates as they were.
    EXPECT_EQ(back->SpriteName(), "button_green");
}

TEST_F(NaviWindow, OpeningAgainWhileClosingStartsOverWithTheAnswerCleared) {
    ASSERT_GE(Open(DispState::eMissionDetail), 0);
    Window().Hide();
    // A single step is enough to enter the closing state but not to finish it.
    Step(1);
    ASSERT_EQ(Window().GetWindowState(), W::eWindowState::eClosing);
    // In this state the press leaves eConfirm waiting. Nobody reads it, so without the clearing on
    // opening it would come out as the answer of the newly opened window.
    Window().OnClickRightButton();
    ASSERT_GE(Open(DispState::eMissionDetail), 0);
    EXPECT_EQ(Window().GetAnswer(), A::eNone);
}

// The figure stands behind the frame's left edge, which shows whole in front of his shoulder, and his face, the
// middle half of his picture, stands clear of it.
TEST_F(NaviWindow, TheFigureStandsBehindTheFramesLeftEdgeWithHisFaceClearOfIt) {
    Window().SetDispState(DispState::eMessage, false);
    Window().SetMessage("城下の建築は順調にございますぞ。", eEmission::eHappy, false);
    ASSERT_GE(Open(DispState::eMessage), 0);
    // Open returns as soon as the window reports itself open; these frames let the remaining
    // movement settle before places are compared.
    Step(30);
    const SceneObject* figure = nullptr;
    // Takes the first active child that has a sprite, as the figure may hold several objects and
    // not all of them are drawn.
    for (const Ref<SceneObject>& part : World::Find(kChara)->GetChildrenRecursive()) {
        if (!figure && part->IsActiveInTree() && part->GetComponent<Sprite>()) figure = part.Get();
    }
    const SceneObject* plate = World::Find("CastleCharaWindow/Frame/Body/Plate").Get();
    ASSERT_NE(figure, nullptr);
    const std::vector<Stacking::Entry> order = Stacking::Gather();
    // Gives the place in the drawing order, where a smaller number is drawn earlier and so lies
    // further back. An object that is not in the list gets the list's length.
    const auto at = [&](const SceneObject* object) {
        return std::ranges::find_if(order, [&](const auto& e) { return e.widget && e.widget->Object() == object; }) -
               order.begin();
    };
    EXPECT_LT(at(figure), at(plate)) << "the figure is drawn first";
    // Turns a share of the sprite's width into a world position: 0 is the left edge and 1 the
    // right. With bounds from -100 to 100, a share of 0.75 is the local x 50.
    const auto worldX = [](const SceneObject& object, float share) {
        const Rect bounds = object.GetComponent<Sprite>()->LocalBounds();
        return object.TransformPoint({bounds.x + share * bounds.width, 0, 0}).x;
    };
    // The middle half of the picture runs from 0.25 to 0.75 of its width, so its right end must
    // lie left of the plate.
    EXPECT_LT(worldX(*figure, 0.75f), worldX(*plate, 0));
    EXPECT_GT(worldX(*figure, 1), worldX(*plate, 0)) << "and his shoulder lies behind the frame";
}

TEST_F(NaviWindow, AMessageOfManyLinesIsSetSmallerToStandWholeInItsBox) {
    const Label& message = *World::Find("CastleCharaWindow/Frame/Message/Text")->GetComponent<Label>();
    Window().SetMessage("盟友の上限が1人増えました", eEmission::eHappy, false);
    // Measured before the long text is set, because the same label is used for both and shrinks
    // for the second.
    const float fullHeight = message.PrintedSize().y;
    std::string nine;
    // The break goes in front of all lines but the first, so the text has nine lines and no empty
    // one at its end.
    for (int i = 0; i < 9; ++i) nine += (i ? "\n" : "") + std::string("両の所持上限が21000増えました");
    Window().SetMessage(nine, eEmission::eHappy, false);
    EXPECT_EQ(message.LineCount(), 9);
    EXPECT_LE(message.PrintedSize().y, W::kMessageHeight);
    // A short message keeps the full size of its letters.
    EXPECT_GE(fullHeight, message.FontSize());
}

// Each line of a mission's scenario that the window wraps leaves more than a word or two on its last line: a lone
// "る。" under a full line reads as a mistake. So does each line of the words that an event's princess adds under the
// names of the missions she brings, for each of the thirteen.
TEST_F(NaviWindow, NoScenarioLineOfTheGamesMissionsWrapsOntoAFewLastLetters) {
    const Label& message = *World::Find("CastleCharaWindow/Frame/Message/Text")->GetComponent<Label>();
    const auto check = [&](const std::string& text, const std::string& what) {
        // Breaks written into the text are wanted, so it is cut at them first and only the
        // wrapping inside a piece is judged.
        for (const std::string& line : Text::Split(text, "\n")) {
            const std::size_t last = LettersOnLastLine(message, line);
            // Zero passes, one or two letters on the last line fail, and three or more pass again.
            EXPECT_TRUE(last == 0 || last > 2) << what << ": " << line;
        }
    };
    // An empty table would let the loop pass without having looked at a single scenario.
    ASSERT_FALSE(MissionParam::GetAll().empty());
    for (const auto& row : MissionParam::GetAll())
        check(GameMessage::Get(GameMessage::eID{row->m_ScenarioID}), row->m_Name);
    for (int princess = 0; princess < 13; ++princess) {
        // The words of neighbouring princesses lie two ids apart: the first uses the base id, the
        // thirteenth the base plus 24.
        const GameMessage::eID words = Msg::AddedEventMission01_Bottom + 2 * princess;
        ASSERT_TRUE(GameMessage::GetOrNull(words)) << princess;
        check(GameMessage::Get(words), "princess " + std::to_string(princess + 1));
    }
}

// The notices that tell figures break where they read well too: what each level of the table brings, what the
// specialities and the stand-in battles earned, the gacha points of allies, and the commanders whose level rose at
// login or on an expedition, with figures from one figure to as many as the game's stores hold.
TEST_F(NaviWindow, NoLineOfTheNoticesWithFiguresWrapsOntoAFewLastLetters) {
    using Notices = CastleScrollDirectionController;
    const Label& message = *World::Find("CastleCharaWindow/Frame/Message/Text")->GetComponent<Label>();
    // Faults are collected instead of reported at once, because the loops below make the same line
    // many times over and one list at the end is easier to read.
    std::vector<std::string> faults;
    const auto check = [&](const std::string& text) {
        for (const std::string& line : Text::Split(text, "\n")) {
            const std::size_t last = LettersOnLastLine(message, line);
            if (last > 0 && last <= 2) faults.push_back(line);
        }
    };
    const std::vector<LevelParam::Ptr>& levels = LevelParam::GetAll();
    ASSERT_GT(levels.size(), 2u);
    for (size_t level = 1; level < levels.size(); ++level) {
        // Rows are counted from 0 and levels from 1: at index 1 the first two rows are compared
        // and the text is told level 2.
        check(Notices::LevelUpText(*levels[level - 1], *levels[level], static_cast<int>(level) + 1, 0));
    }
    // The figures have from one to seven digits, so a wrap that only appears at a certain length
    // is met. One figure fills all the fields of the bonus at a time, which keeps the number of
    // texts small.
    for (const int figure : {7, 42, 815, 6400, 25000, 480000, 3500000}) {
        check(Notices::SpecialityText(figure, figure));
        const RDHTypes::SocialBonus bonus{.likeFriendPt = figure,
                                          .buildFriendPt = figure,
                                          .supportFriendPt = figure,
                                          .dummyEntryCount = figure,
                                          .dummyRewardExp = figure,
                                          .dummyRewardZeni = figure,
                                          .dummyRewardKome = figure,
                                          .dummyRewardRyo = figure};
        check(Notices::DummyRewardText(bonus));
        check(Notices::GachaPointText(bonus));
    }
    ASSERT_FALSE(CardParam::GetKeys().empty());
    for (const int card : CardParam::GetKeys()) {
        // A rise of 3 and one of 12 cover one and two digits for each commander, and the
        // expedition line below does the same with 9, 10, 48 and 52.
        check(Notices::LordLevelUpText({RDHTypes::LvupCommanders{.commander_id = card, .uplv = 3},
                                        RDHTypes::LvupCommanders{.commander_id = card, .uplv = 12}}));
        check(Notices::SearchLevelUpLine(card, 9, 10) + Notices::SearchLevelUpLine(card, 48, 52));
    }
    std::ranges::sort(faults);
    // std::ranges::unique only drops equal neighbours, so the sort before it is needed to bring
    // the repeated lines together.
    faults.erase(std::ranges::unique(faults).begin(), faults.end());
    EXPECT_THAT(faults, testing::IsEmpty());
}

// Puts known figures in place of the game's tables. Level 1 has stores of 1000 rice and 2000
// coins, level 2 has stores of 0, and the player starts at level 1 with 500 coins, 900 rice, 30
// ryo and 7 battle points.
struct NaviMission : NaviWindow {
    NaviMission() {
        LevelParam::Load("1,0,100,5,10," + std::to_string(kFood) + "," + std::to_string(kTrade) +
                         "\n2,0,100,5,10,0,0\n");
        PlayerDataManager& player = PlayerData();
        player.level = 1;
        player.zeni = 500;
        player.kome = 900;
        player.ryo = 30;
        player.battlePoint = 7;
    }
    static void LoadMission(Cells cells) {
        // The default mission brings plain amounts only; -1 in an id column means that there is no
        // such reward.
        Cells line = {
            {Column::e_RewardZeni, "300"},  {Column::e_RewardRice, "400"},    {Column::e_RewardEXP, "50"},
            {Column::e_RewardRyo, "5"},     {Column::e_RewardCardID, "-1"},   {Column::e_RewardBuildingID, "-1"},
            {Column::e_RewardBGID, "-1"},   {Column::e_RewardEffectID, "-1"}, {Column::e_RewardBattlePoint, "3"},
            {Column::e_RewardGearID, "-1"}, {Column::e_RewardItemID, "-1"}};
        // Cells given by the test replace the defaults column by column, so a test names just what
        // matters to it.
        for (auto& [column, text] : cells) line[column] = text;
        // Loading replaces the whole table by this one mission, whose id 1 the tests pass to
        // SetMissionID.
        MissionParam::Load(MissionLine(1, 901, line));
    }
    static float X(const char* path) { return World::Find(path)->LocalPosition().x; }
};

constexpr const char* kDetail = "CastleCharaWindow/Frame/MissionDetail";

TEST_F(NaviMission, TheCountHoldsThenMovesAndStopsTheRiceAtItsStore) {
    const auto num = [](const std::string& line) { return LabelText(std::string(kDetail) + "/" + line + "/Num"); };
    const auto add = [](const std::string& line) { return LabelText(std::string(kDetail) + "/" + line + "/Add"); };
    LoadMission({});
    Window().SetMissionID(1, true);
    EXPECT_EQ(num("Coin"), "500");
    EXPECT_EQ(add("Coin"), "+300");
    EXPECT_EQ(LabelText(std::string(kDetail) + "/Exp/Num"), "50");
    Window().BeginRewardGageAnimation();
    // The figures stand still for a moment before they run, so five frames in, the old amount and
    // the full reward are both still shown.
    Step(5);  // still inside the hold
    ASSERT_TRUE(Window().IsPlayRewardGageAnimation());
    EXPECT_EQ(num("Coin"), "500");
    EXPECT_EQ(num("Rice"), "900");
    EXPECT_EQ(add("Rice"), "+400");
    // These frames last beyond the hold and the count together.
    Step(40);
    EXPECT_FALSE(Window().IsPlayRewardGageAnimation());
    // All 300 coins fit: 500 and 300 give 800, below the store's 2000.
    EXPECT_EQ(num("Coin"), "800");
    EXPECT_EQ(add("Coin"), "+0");
    // 900 and 400 would be 1300, but the store ends at 1000. The part still to be added goes to 0
    // all the same, although only 100 found room.
    EXPECT_EQ(num("Rice"), std::to_string(kFood)) << "rice stops at the store's size";
    EXPECT_EQ(add("Rice"), "+0");
    EXPECT_EQ(num("Gem"), "35");
    EXPECT_EQ(add("Gem"), "+0");
    // The mission brings 3 battle points, yet the line stays at 7 and does not count up to 10.
    EXPECT_EQ(num("BattlePoint"), "7") << "battle points follow the record, which no reply has changed";
    EXPECT_FLOAT_EQ(Fill(std::string(kDetail) + "/Rice/Gauge"), 1.0f);
    // 800 of 2000 fills 0.4 of the coin gauge, while the rice gauge is full at 1000 of 1000.
    EXPECT_FLOAT_EQ(Fill(std::string(kDetail) + "/Coin/Gauge"), 800.0f / kTrade);
}

TEST_F(NaviMission, AnEmptyStoreFillsNoGaugeInsteadOfDividingByZero) {
    LoadMission({});
    // The second row of the fixture's level table ends in two zeros, so a plain division of amount
    // by store would have no finite result.
    PlayerData().level = 2;  // a level whose stores hold nothing
    Window().SetMissionID(1, true);
    Window().BeginRewardGageAnimation();
    Step(40);
    for (const char* line : {"/Coin/Gauge", "/Rice/Gauge"}) {
        const float ratio = Fill(std::string(kDetail) + line);
        EXPECT_FALSE(std::isnan(ratio)) << line;
        EXPECT_EQ(ratio, 0) << line;
    }
}

TEST_F(NaviMission, TheItemLineNamesTheFirstRewardAndCentresOnItsLength) {
    constexpr const char* kKind = "CastleCharaWindow/Frame/MissionDetail/Item/Kind";
    constexpr const char* kVerb = "CastleCharaWindow/Frame/MissionDetail/Item/Verb";
    LoadMission({});
    Window().SetMissionID(1, false);
    EXPECT_EQ(LabelText(kKind), "");
    // The places follow from 11 units for each letter of the name less 10. With no letters that is
    // -10, which swaps the sides of kind and verb.
    EXPECT_EQ(X(kKind), 10) << "an empty item puts the kind right of the middle";
    EXPECT_EQ(X(kVerb), -10);

    // The ids only serve as a mark: if they are still in the grid after a card reward, that reward
    // has not touched the list.
    std::vector<int> kept{1001, 1002};
    Window().SetBuildingIDList(kept);
    const int building = BuildingParam::GetKeys().front();
    const int card = CardParam::GetKeys().front();
    // Both rewards are set, and the card is the one that is named.
    LoadMission(
        {{Column::e_RewardCardID, std::to_string(card)}, {Column::e_RewardBuildingID, std::to_string(building)}});
    Window().SetMissionID(1, false);
    EXPECT_EQ(LabelText(kKind), "武将カード");
    EXPECT_EQ(LabelText(kVerb), "獲得");
    EXPECT_EQ(Window().GetBuildingContents()->GetBuildingIDList(), kept) << "a card leaves the grid's lists";
    const int n = Text::Length(LabelText("CastleCharaWindow/Frame/MissionDetail/Item/Name"));
    // Kind and verb stand equally far from the middle: a name of five letters puts them at -45 and
    // 45.
    EXPECT_EQ(X(kKind), -(11.0f * n - 10));
    EXPECT_EQ(X(kVerb), 11.0f * n - 10);

    LoadMission({{Column::e_RewardBuildingID, std::to_string(building)}});
    Window().SetMissionID(1, false);
    EXPECT_EQ(LabelText(kKind), "建物");
    EXPECT_EQ(LabelText(kVerb), "開放");
    // With the building as the only reward, the grid's list becomes just that building and the two
    // marks are gone.
    EXPECT_EQ(Window().GetBuildingContents()->GetBuildingIDList(), std::vector<int>{building});
}

TEST_F(NaviMission, APeriodShowsBothDatesAndThePostTextNamesTheMission) {
    // A period id of 1 brings up the limit line and 0 takes it away again. The dates are shown to
    // the minute, with the seconds dropped and a line break after the dash.
    LoadMission({{Column::e_LimitPeriodID, "1"},
                 {Column::e_LimitStartDateTime, "2026/12/01 09:00:00"},
                 {Column::e_LimitEndDateTime, "2027/01/15 23:59:00"}});
    Window().SetMissionID(1, true);
    EXPECT_TRUE(World::Find("CastleCharaWindow/Frame/MissionDetail/Limit")->IsActive());
    EXPECT_EQ(LabelText("CastleCharaWindow/Frame/MissionDetail/Limit/Period"),
              "2026年12月01日 09:00-\n2027年01月15日 23:59");
    EXPECT_THAT(Window().GetTweetText(), testing::HasSubstr("任務1"));
    // The placeholder must have been filled in and not be left standing beside the name.
    EXPECT_THAT(Window().GetTweetText(), testing::Not(testing::HasSubstr("{0}")));

    LoadMission({{Column::e_LimitPeriodID, "0"}});
    Window().SetMissionID(1, true);
    EXPECT_FALSE(World::Find("CastleCharaWindow/Frame/MissionDetail/Limit")->IsActive());
}

TEST_F(NaviMission, ASearchHandsOnlyItsFirstListWithoutTheEmptyEntries) {
    RDHTypes::SearchRewardData data;
    // The list has entries, so it is chosen, and only then are the -1 entries taken out. That
    // leaves nothing to show, and the background 3 is still passed over.
    data.buildingIds = {-1, -1};
    data.bgIds = {3};
    Window().SetSearchID(data, false);
    EXPECT_TRUE(Window().GetBuildingContents()->GetBuildingIDList().empty());
    EXPECT_EQ(Window().GetBGIDListCount(), 0) << "the backgrounds are not looked at";

    // Once the building list is really empty the backgrounds get their turn, and of -1, 4 and 5
    // two remain.
    data.buildingIds.clear();
    data.bgIds = {-1, 4, 5};
    Window().SetSearchID(data, false);
    EXPECT_EQ(Window().GetBGIDListCount(), 2);
}

// The failure goes through the message label, so the text is read there; the title plate carries
// the search's own name from the table.
TEST_F(NaviMission, AFailedSearchNamesItsLeaderWithASadFace) {
    RDHTypes::SearchRewardData data;
    data.search_id = SearchParam::GetKeys().front();
    Window().SetSearchFailed(data, true);
    const std::string text = LabelText("CastleCharaWindow/Frame/Message/Text");
    EXPECT_THAT(text, testing::HasSubstr("探索は失敗"));
    // The marker for the leader's name must have been replaced.
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("<STR1>")));
    EXPECT_EQ(World::Find(kChara)->GetComponent<CharaDispController>()->GetEmission(), eEmission::eSad);
    EXPECT_TRUE(World::Find("CastleCharaWindow/Frame/Title")->IsActive());
    EXPECT_EQ(LabelText("CastleCharaWindow/Frame/Title/TitlePlate/Title"), SearchParam::Get(data.search_id)->m_Name);
}

TEST_F(NaviWindow, TheCheckInsTwoLinesStandWholeAboveTheOpenedBuildingsInsideTheWindow) {
    ASSERT_GE(Open(DispState::eLocationBuilding), 0);
    Step(2);
    const Label& explain = *World::Find("CastleCharaWindow/Frame/Building/Explain")->GetComponent<Label>();
    ASSERT_EQ(explain.LineCount(), 2);
    const Rect text = explain.ScreenRect();
    const Rect well = World::Find("CastleCharaWindow/Frame/Building/Grid/Well")->GetComponent<Sprite>()->ScreenRect();
    const Rect window = World::Find("CastleCharaWindow/Frame/Body/Plate")->GetComponent<Sprite>()->ScreenRect();
    // With y growing upwards, the text's lower edge has to be at or above the grid's upper edge.
    // The next two checks keep text and grid within the window's plate.
    EXPECT_GE(text.y, well.y + well.height) << "the second line is not under the grid";
    EXPECT_LE(text.y + text.height, window.y + window.height);
    EXPECT_GE(well.y, window.y) << "the grid stays inside the window";
}

TEST_F(NaviWindow, WithoutTheFigureTheFrameStandsInTheMiddleAndWithItBesideIt) {
    const auto middle = [] {
        return World::Find("CastleCharaWindow/Frame/Body/Plate")->GetComponent<Sprite>()->ScreenRect().Center().x;
    };
    const float screen = static_cast<float>(Screen::Width()) / 2;
    // A found card and the opened buildings have no figure beside them; the messages do, and find it again after.
    for (const DispState state :
         {DispState::eSearchGetCard, DispState::eLevelUpBuilding, DispState::eLocationBuilding}) {
        const auto name = NamesOf(state).NameOf(static_cast<int>(state));
        ASSERT_GE(Open(state), 0) << name;
        // Allows one pixel for rounding.
        EXPECT_NEAR(middle(), screen, 1) << name;
        Window().Hide();
        Step(30);
        // Opening a state with the figure straight after shows that the middle position is not
        // kept from the state before.
        ASSERT_GE(Open(DispState::eSearchEnd), 0) << name;
        EXPECT_GT(middle(), screen + 40) << name << ": the figure stands at the left";
        Window().Hide();
        Step(30);
    }
}

TEST_F(NaviWindow, TheGridShowsBuildingsThenBackgroundsAndDeleteEmptiesTheCallersLists) {
    // Kept as a copy of its own, because the names are compared with keys after the grid has been
    // filled from another list.
    const std::vector<int> keys = BuildingParam::GetKeys();
    ASSERT_GE(keys.size(), 8u);
    std::vector<int> buildings(keys.begin(), keys.begin() + 8);
    std::vector<int> bgs(BGParam::GetKeys().begin(), BGParam::GetKeys().begin() + 2);
    ASSERT_EQ(bgs.size(), 2u);
    LevelUpRewardBuildContents& grid = *Window().GetBuildingContents();
    Window().SetBuildingIDList(buildings);
    Window().SetBGIDList(bgs);
    // The lists are handed over first, as Setup fills the cells from them.
    grid.Setup(nullptr);
    const auto cellName = [](int i) {
        return World::Find("CastleCharaWindow/Frame/Building/Grid/ClippingArea/Cell" + std::to_string(i));
    };
    EXPECT_EQ(cellName(0)->Find("Name")->GetComponent<Label>()->Text(), BuildingParam::Get(keys[0])->m_Name);
    // Eight buildings take cells 0 to 7 and two backgrounds cells 8 and 9, so cell 9 holds the
    // second background. Cells 10 and 11 have nothing to show and are switched off.
    EXPECT_EQ(cellName(9)->Find("Name")->GetComponent<Label>()->Text(), BGParam::Get(bgs[1])->m_Name);
    EXPECT_TRUE(cellName(9)->IsActive());
    EXPECT_FALSE(cellName(10)->IsActive());
    EXPECT_FALSE(cellName(11)->IsActive());

    // Delete reaches the test's own vectors, so the window works on the caller's lists and not on
    // copies. A caller has to keep them alive while the window uses them, and must expect to find
    // them empty afterwards.
    Window().Delete();
    EXPECT_TRUE(buildings.empty());
    EXPECT_TRUE(bgs.empty());
}

TEST_F(NaviWindow, TheRewardWindowExplainsEachStateAndAnswersItsCloseOnce) {
    LevelUpRewardWindow& window = *LevelUpRewardWindow::Instance;
    window.SetDispState(LevelUpRewardWindow::eDispState::eFriendCloseBuilding);
    EXPECT_EQ(LabelText("LevelUpRewardWindow/Explain"), "盟友関係がなくなったため、\n以下の建物が閉鎖されました。");
    // A number with no text of its own leaves the explanation that was there.
    window.SetDispState(static_cast<LevelUpRewardWindow::eDispState>(7));
    EXPECT_EQ(LabelText("LevelUpRewardWindow/Explain"), "盟友関係がなくなったため、\n以下の建物が閉鎖されました。");
    window.OnClickCloseButton();
    EXPECT_EQ(window.GetAnswer(), LevelUpRewardWindow::eAnswer::eClose);
    EXPECT_EQ(window.GetAnswer(), LevelUpRewardWindow::eAnswer::eNone);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// Adds the asset bundle object and the overlays, with the error window among them, to the
// navigator's scene, since a failed download is reported there.
struct NaviIcons : testing::Test, Overlays {
    NaviIcons() : Overlays(R"(<Object name="Bundles" script="CommonAssetBundle"/>)") {
        LoadMasterData();
        Scenes::LoadText("Navi", "<CastleNavi/>");
        Frames(2);
    }
    static W& Window() { return *W::Instance; }
    /// Steps the download as a driver does, a frame at a time, until it reports the end or the frames run out.
    static bool Download(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Waits for the replies outside the frame count, so the result does not depend on how
            // fast the server answers. False means that the frames ran out with the download still
            // going.
            Http::WaitUntilIdle(std::chrono::seconds(10));
            if (!Window().downloadAsset()) return true;
            Frames();
        }
        return false;
    }
    // Being a member, the server is built after the Overlays base but before the constructor's
    // body, so it is there when the navigator's scene is loaded.
    AssetServer m_server;
};

TEST_F(NaviIcons, AFailedDownloadIsToldAndTriedAgainAfterThePress) {
    m_server.SetDown(true);
    Window().StartLoadBGEffectIcon();
    ASSERT_EQ(Window().GetLoadingState(), W::eLoadingState::eLoading);
    // The download neither ends nor gives up while the server is down: it stays in the loading
    // state until the player presses the button.
    EXPECT_FALSE(Download(20));
    ErrorWindow& error = *ErrorWindow::Instance;
    // The press below is meant for an open window, so the error window's entrance has to be over
    // first.
    ASSERT_TRUE(WaitFor(error, CommonWindowController::eWindowState::eOpen));
    EXPECT_EQ(World::Find("Overlays/ErrorWindow")->GetComponentInChildren<Label>()->Text(),
              "通信エラーが発生しました。\n再試行します。");
    EXPECT_EQ(Window().GetLoadingState(), W::eLoadingState::eLoading);

    // The server comes back before the press, because the press is what sets off the new attempt.
    m_server.SetDown(false);
    error.OnClickButton();
    ASSERT_TRUE(Download(60));
    EXPECT_EQ(Window().GetLoadingState(), W::eLoadingState::eNone);

    // The grid now shows a background's icon from the atlas, and a second start fetches nothing.
    std::vector<int> bgs{BGParam::GetKeys().front()};
    Window().SetBGIDList(bgs);
    // The icon is set when the grid is laid out, so the state is chosen after the list is handed
    // over and the atlas has arrived.
    Window().SetDispState(DispState::eLevelUpBuilding, false);
    const auto picture =
        World::Find("CastleCharaWindow/Frame/Building/Grid/ClippingArea/Cell0/Picture")->GetComponent<Sprite>();
    ASSERT_TRUE(picture->GetAtlasSprite());
    EXPECT_EQ(picture->SpriteName(), BGParam::Get(bgs[0])->m_IconName);
    // The count of requests so far is the measure: an atlas that is already held must not add
    // another.
    const size_t asked = m_server.Requests().size();
    Window().StartLoadBGEffectIcon();
    EXPECT_EQ(Window().GetLoadingState(), W::eLoadingState::eNone);
    EXPECT_EQ(m_server.Requests().size(), asked);
    Window().Delete();
    Window().StartLoadBGEffectIcon();
    EXPECT_EQ(Window().GetLoadingState(), W::eLoadingState::eLoading) << "after Delete the atlas is fetched again";
    // Runs the new download to its end, so none is still under way when the fixture is taken down.
    EXPECT_TRUE(Download(60));
}

}  // namespace
}  // namespace tw
