/*
 * Checks the balloon over the castle that tells how a battle stands: a field battle, a one-to-one
 * battle or a raid. A test fills in the player's entry, calls Disp, and reads the state and
 * labels. No server answers here: Asked looks for a queued request, Forget empties the queue, and
 * the test hands a made-up reply to the matching callback. Battle entries and requests are shared,
 * so the fixture clears them on both sides of a test.
 */
#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/api/PsbApi.h"
#include "game/castle/hud/CastleBattleBalloonController.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/SystemDataManager.h"
#include "game/net/GameServer.h"
#include "support/MissionWorld.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using B = BattleEntryInfo;
using S = CastleBattleBalloonController::eState;

// The text holds the largest unit and the one just below it. A day and thirty minutes reads "1日",
// because the hours are zero and the minutes do not take their place; 3:05:09 drops its seconds,
// and 50 hours reads "2日2時間". A negative span reads as zero seconds.
TEST(BattleBalloonCountdown, LeavesOutAZeroSecondUnit) {
    const struct {
        TimeSpan span;
        const char* text;
    } cases[] = {
        {TimeSpan(24, 30, 0), "1日"}, {TimeSpan(22, 0, 0), "22時間"},   {TimeSpan(3, 5, 9), "3時間5分"},
        {TimeSpan(0, 1, 0), "1分"},   {TimeSpan(0, 0, 45), "45秒"},     {TimeSpan(), "0秒"},
        {-TimeSpan(0, 0, 5), "0秒"},  {TimeSpan(50, 0, 0), "2日2時間"},
    };
    for (const auto& c : cases) EXPECT_EQ(CastleBattleBalloonController::CountdownText(c.span), c.text);
}

struct BattleBalloon : MissionWorld, Driving {
    BattleBalloon() {
        // The entries are static, so one left by another test would otherwise decide what the
        // balloon shows.
        B::normal().Clear(false, false);
        B::single().Clear(false, false);
        B::SwitchNormal();
        SystemDataManager::Instance().playerID = kSelf;
        // Two balloons with the same parts, told apart by m_raidBalloon. Both start inactive, so a
        // balloon that is visible later was shown by Disp.
        Scenes::LoadText("Balloon", R"(
            <UIRoot name="Screen" layer="15">
              <Object name="Field" script="CastleBattleBalloonController" active="false">
                <Sprite name="Back" bind="m_SpriteBack" size="150 130"/>
                <Label name="Title" bind="m_LabelTitle"/>
                <Object name="Hour" bind="m_HourObject"><Label name="Num" bind="m_LabelHourNum"/></Object>
              </Object>
              <Object name="Raid" script="CastleBattleBalloonController" m_raidBalloon="true" active="false">
                <Sprite name="Back" bind="m_SpriteBack" size="150 130"/>
                <Label name="Title" bind="m_LabelTitle"/>
                <Object name="Hour" bind="m_HourObject"><Label name="Num" bind="m_LabelHourNum"/></Object>
              </Object>
            </UIRoot>)");
        Frames();
    }
    ~BattleBalloon() override {
        GameServer::ClearAllRequest();
        B::normal().Clear(false, false);
        B::single().Clear(false, false);
        World::Clear();
    }

    // The player's own id. A unit in a server reply counts as the player's when it carries this
    // number.
    static constexpr int kSelf = 501;

    static CastleBattleBalloonController& Balloon(const char* name = "Field") {
        return *World::Find(name)->GetComponent<CastleBattleBalloonController>();
    }
    static std::string Text(const char* path) { return World::Find(path)->GetComponent<Label>()->Text(); }
    static bool Shown(const char* path) { return World::Find(path)->IsActiveInTree(); }
    static bool Asked(const auto& endpoint) { return GameServer::CheckHasRequest(endpoint.id); }
    // Called after a request has been checked, so that the next Asked can only be answered by a
    // new one.
    static void Forget() { GameServer::ClearAllRequest(); }

    /// A field battle of one-minute turns, with East first, that started `ago` and ends tomorrow.
    static void EnterField(TimeSpan ago, int side) {
        RDHTypes::BattleRegulation& rule = *B::normal().regulation;
        rule.id = 12;
        rule.turn_time = 60;
        rule.side_first = GameServer::eSideFirst::East;
        // A negative span puts the start in the future, which is how the test before the first
        // turn uses it.
        rule.battle_start_date = LocalClock::GetNowTime() - ago;
        rule.battle_end_date = LocalClock::GetNowTime().AddDays(1);
        // With East first, side 1 has the odd turns and side 2 the even ones. Side 0 stands for a
        // side not yet known and makes the balloon ask the server.
        B::normal().battleEntrySide = side;
        B::normal().isEntry = true;
    }
    // Makes a reply that carries just a result code, with its other fields at their defaults; a
    // test fills in what its callback reads. Without a type it is the turn information.
    template <class Reply = RDHBattleGetturninfo>
    static Reply Answer(GameServer::eResult result) {
        Reply reply;
        reply.resultCode = result;
        return reply;
    }
};

TEST_F(BattleBalloon, BeforeTheFirstTurnItCountsDownToIt) {
    // The start lies 24:29:59 ahead. The countdown shows one second more than is left, so the text
    // is made from 24:30:00 and reads "1日". After 2:30:00 it is made from 22:00:00, not 21:59:59,
    // which would read "21時間59分".
    EnterField(-(TimeSpan(24, 30, 0) - TimeSpan(0, 0, 1)), 1);
    Balloon().Disp();
    EXPECT_EQ(Balloon().GetState(), S::eBefore);
    EXPECT_EQ(Text("Field/Title"), "開戦まで");
    EXPECT_EQ(Text("Field/Hour/Num"), "1日");
    // The full height of the back, with room for the countdown; a real-time battle shrinks it to
    // 96.
    EXPECT_EQ(World::Find("Field/Back")->LocalScale().y, 130);
    Advance(TimeSpan(2, 30, 0));
    Frames(1);
    EXPECT_EQ(Text("Field/Hour/Num"), "22時間");
    EXPECT_FALSE(Asked(GameServer::Battle::Getturninfo)) << "the side is known";
}

TEST_F(BattleBalloon, TurnsFollowTheClockAndARealTimeBattleShowsNoCountdown) {
    // Half of the 60-second turn has passed. The 30 seconds left are shown as 31, by the same
    // extra second as in the countdown to the first turn.
    EnterField(TimeSpan(0, 0, 30), 1);  // turn 1, East's
    Balloon().Disp();
    EXPECT_EQ(Balloon().GetState(), S::eFriend);
    EXPECT_EQ(Text("Field/Title"), "自軍の手番");
    EXPECT_EQ(Text("Field/Hour/Num"), "31秒");
    // Now 90 seconds in, which is turn 2 and so belongs to West, the enemy of side 1.
    Advance(TimeSpan(0, 1, 0));
    Frames(1);
    EXPECT_EQ(Balloon().GetState(), S::eEnemy);
    EXPECT_EQ(Text("Field/Title"), "敵軍の手番");

    // The rule changes under a balloon already shown, so Disp is called again before the layout is
    // checked.
    B::normal().regulation->realtime = 1;
    Balloon().Disp();
    Frames(1);
    EXPECT_EQ(Text("Field/Title"), "合戦中");
    EXPECT_FALSE(Shown("Field/Hour"));
    EXPECT_EQ(World::Find("Field/Title")->LocalPosition().y, -30);
    EXPECT_EQ(World::Find("Field/Back")->LocalScale().y, 96);

    // The battle ends a day after it was entered, so two days are well past its end. The end also
    // holds for a real-time battle.
    Advance(TimeSpan(48, 0, 0));
    Frames(1);
    EXPECT_EQ(Balloon().GetState(), S::eEnd);
    EXPECT_EQ(Text("Field/Title"), "合戦終了");
}

TEST_F(BattleBalloon, AnUnknownSideIsAskedForOncePerShowing) {
    using GameServer::eResult;
    EnterField(TimeSpan(0, 5, 0), 0);
    Balloon().Disp();
    EXPECT_EQ(Balloon().GetState(), S::eWaitCallback);
    ASSERT_TRUE(Asked(GameServer::Battle::Getturninfo));
    Forget();

    // Neither a failed transfer nor a battle that has not begun tells the side; the balloon does not ask again.
    auto lost = RDHBase::Read<RDHBattleGetturninfo>("", std::string("timeout"));
    // The reply was read from empty text with a transfer error. The balloon falls back to a state
    // that names no side, since the battle is running but its turns cannot be assigned.
    Balloon().CallbackGetTurnInfo(lost);
    EXPECT_EQ(Balloon().GetState(), S::eInBattle);
    // Several frames, because a repeated request would come from the update and not from the
    // callback.
    Frames(5);
    EXPECT_FALSE(Asked(GameServer::Battle::Getturninfo));
    auto notStarted = Answer(eResult::BATTLE_FIELD_NOT_STARTED);
    Balloon().CallbackGetTurnInfo(notStarted);
    Frames(5);
    EXPECT_FALSE(Asked(GameServer::Battle::Getturninfo));

    // Shown again, it asks again, and the player's unit gives the side: West has the even turns.
    Balloon().Disp();
    ASSERT_TRUE(Asked(GameServer::Battle::Getturninfo));
    Forget();
    auto units = Answer(eResult::SUCCESS);
    // One unit is enough: its playerId matches the player, and its side is written into the entry,
    // where later turns can use it.
    units.initial_units.push_back({});
    units.initial_units.back().playerId = kSelf;
    units.initial_units.back().side = GameServer::eSide::West;
    Balloon().CallbackGetTurnInfo(units);
    EXPECT_EQ(B::normal().battleEntrySide, 2);
    // Five minutes are 300 seconds, or five full turns of 60, so turn 6 is running. East began, so
    // the even turns are West's.
    EXPECT_EQ(Balloon().GetState(), S::eFriend) << "turn 6 is West's";

    // No field there: the battle is over.
    auto gone = Answer(eResult::BATTLE_FIELD_NOT_EXIST);
    Balloon().CallbackGetTurnInfo(gone);
    EXPECT_EQ(Balloon().GetState(), S::eEnd);
}

TEST_F(BattleBalloon, WhileTheServerAdvancesTheTurnItAsksAgainAfterAShortWait) {
    EnterField(TimeSpan(0, 5, 0), 0);
    Balloon().Disp();
    Forget();
    auto busy = Answer(GameServer::eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING);
    Balloon().CallbackGetTurnInfo(busy);
    // The balloon picks a wait between the two bounds, so the test reads the value instead of
    // assuming one.
    const float wait = Balloon().GetRegetWait();
    EXPECT_GE(wait, CastleBattleBalloonController::REGET_WAIT_MIN);
    EXPECT_LE(wait, CastleBattleBalloonController::REGET_WAIT_MAX);
    // At 30 frames a second, a wait of 2 seconds would be 60 frames: 59 must not bring a request
    // and 62 must. The margin on both sides absorbs rounding.
    Frames(static_cast<int>(wait * 30) - 1);
    EXPECT_FALSE(Asked(GameServer::Battle::Getturninfo));
    Frames(3);
    EXPECT_TRUE(Asked(GameServer::Battle::Getturninfo));
}

TEST_F(BattleBalloon, AOneToOneEntryMatchesOrCancelsAndIsForgottenWhenTheServerDropsIt) {
    using GameServer::eResult;
    B::single().regulation->battle_id = 4;
    // The type marks the battle as one-to-one. With no field id yet, Disp begins by entering and
    // not by asking for the state of a field.
    B::single().regulation->type = B::kSingleBattleType;
    B::single().isEntry = true;
    Balloon().Disp();
    EXPECT_EQ(Balloon().GetState(), S::eWaitCallback);
    ASSERT_TRUE(Asked(GameServer::Psb::Enter));
    Forget();

    auto already = Answer<RDHBase>(eResult::BATTLE_ENTRY_CANT_DUPLICATE);
    Balloon().CallbackPSEntryField(already);
    EXPECT_TRUE(Asked(GameServer::Psb::Match)) << "an entry that stands goes on to the match like a new one";
    Forget();
    auto matching = Answer<RDHPsbMatch>(eResult::PSBATTLE_MATCHING);
    // While the server is still matching, the balloon tries to cancel. If the entry can no longer
    // be cancelled, a match is close, so it asks for the match again. The state stays at
    // eWaitCallback through this whole exchange.
    Balloon().CallbackPSMatchField(matching);
    EXPECT_TRUE(Asked(GameServer::Psb::Cancel));
    Forget();
    auto cannotCancel = Answer<RDHBattleCancel>(eResult::BATTLE_ENTRY_CANNOT_CANCEL);
    Balloon().CallbackPSCancel(cannotCancel);
    EXPECT_TRUE(Asked(GameServer::Psb::Match));
    Forget();
    EXPECT_EQ(Balloon().GetState(), S::eWaitCallback);

    auto matched = Answer<RDHPsbMatch>(eResult::SUCCESS);
    // The field id becomes the regulation's id, both in the entry and in the player's saved
    // record. The reply sets no battle type, so the check on type below shows that the one-to-one
    // type survives the update.
    matched.fieldId = 77;
    matched.regulation.regulation_id = 4;
    matched.regulation.end_date = LocalClock::GetNowTime().AddDays(1);
    Balloon().CallbackPSMatchField(matched);
    EXPECT_EQ(Balloon().GetState(), S::eInBattle);
    EXPECT_EQ(B::single().regulation->id, 77);
    EXPECT_EQ(B::single().regulation->type, B::kSingleBattleType);
    EXPECT_EQ(UserDataManager::Instance().GetPlayerDataManager().battleRegulation_single.id, 77);

    // With a field the balloon asks for its state; a refusal it does not know ends the entry.
    Balloon().Disp();
    ASSERT_TRUE(Asked(GameServer::Psb::Now));
    Forget();
    auto refused = Answer(eResult::PSBATTLE_NOT_OPEN);
    Balloon().CallbackPsbNow(refused);
    // The entry is dropped along with the display, so showing the balloon again would not ask
    // about a battle that the server refuses.
    EXPECT_FALSE(B::single().isEntry);
    EXPECT_EQ(Balloon().GetState(), S::eIdle);
}

TEST_F(BattleBalloon, ARaidCountsDownAndClosesWhenItsTimeIsUp) {
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    player.battleRegulation_raid.battle_id = 3;
    // The same raid id, 8, is used in AddRaidData below, which ties the time limit to the raid
    // data that closes with it.
    player.battleRegulation_raid.rb_id = 8;
    player.battleRegulation_raid.rb_limit_time = LocalClock::GetNowTime() + TimeSpan(0, 0, 45);
    ASSERT_TRUE(player.AddRaidData(8, 1, true, 2, 0));
    Balloon("Raid").Disp();
    EXPECT_EQ(Balloon("Raid").GetState(), S::eRaid);
    EXPECT_EQ(Text("Raid/Title"), "討伐戦");
    // Unlike a turn's countdown, the raid's adds no second: 45 seconds left read as 45.
    EXPECT_EQ(Text("Raid/Hour/Num"), "あと45秒");

    // Exactly the time limit: zero seconds left already counts as over, with no extra second
    // needed.
    Advance(TimeSpan(0, 0, 45));
    Frames(1);
    EXPECT_FALSE(Shown("Raid")) << "it hides in the update that finds no time left";
    // Hiding the balloon is not enough. The raid's own data must close as well, or the raid would
    // still look open to whatever reads it next.
    EXPECT_FALSE(player.GetRaidData(8).open);
    EXPECT_EQ(player.GetRaidData(8).deck_index, 0);
    EXPECT_EQ(player.battleRegulation_raid.battle_id, 0) << "the raid's part of the record is emptied";
}

}  // namespace
}  // namespace tw
