/*
 * Drives the lord's profile screen through taps and frames, and checks the shown labels, the state
 * reached, the stored player data and the requests sent. The fixture fills the global player data,
 * points the network settings at a local server and loads the scene. Each test then enters the
 * screen, sets the reply for a path and presses buttons by their scene path. Replies have to be in
 * place before the press that sends the request, because the frames that follow carry it out.
 * Player data and settings are shared by the whole process, so the fixture writes them anew for
 * each test.
 */
#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/api/PlayerApi.h"
#include "game/castle/profile/CastleProfileManager.h"
#include "game/castle/profile/CastleProfileNameInputWindow.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/net/GameServer.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TitleCorpsSelectWindow.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadingIndicater.h"
#include "game/ui/Overlays.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "support/FreshLord.h"
#include "support/QueuePlayer.h"
#include "support/ReplyServer.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/TextInput.h"

namespace tw {
namespace {

using ProfileState = CastleProfileManager::eState;
using eWindowState = CommonWindowController::eWindowState;

constexpr int kSideCost = 100;

/// The profile screen over the shared overlays, against a server whose reply to each path the test gives.
struct Profile : testing::Test, Overlays {
    // The global data and the server port are set before the scene is loaded, so the screen finds
    // them from its first frame on.
    Profile() {
        LoadFreshLord();
        Settings::UseLocalServer(m_server.Port());
        RDHPlayerLogin login;
        // The login parameters are a plain list indexed by eLoginParam, so it is made just long
        // enough for the side-change price to have its place; the entries before it stay 0.
        login.param.assign(static_cast<size_t>(eLoginParam::ChangeSideCost) + 1, 0);
        login.param[static_cast<size_t>(eLoginParam::ChangeSideCost)] = kSideCost;
        GlobalData::GetInstance().SetPlayerLogin(login);
        GlobalData::GetInstance().playerGet = std::make_shared<RDHTypes::Player>();
        GlobalData::GetInstance().playerGet->side = GameServer::eSide::East;
        PlayerDataManager& player = PlayerData();
        player.name = "堺の豪商";
        player.gender = GameServer::eGender::Male;
        player.pref = 28;
        player.ryo = 5000;
        m_server.Reply("battle/getrecord", R"({"resultCode":0,"record":{"win":41,"lose":17}})");
        Scenes::Load("AddProfile");
        Frames(2);
    }
    // Pending requests are dropped before the world goes, so none of them outlives the screen that
    // made it.
    ~Profile() override {
        GameServer::ClearAllRequest();
        Settings::Reset();
        World::Clear();
    }

    static CastleProfileManager& Screen() { return *CastleProfileManager::Instance; }
    static std::string Text(const char* path) { return World::Find(path)->GetComponent<Label>()->Text(); }

    /// Frames of the screen and the request queue.
    void Run(int frames = 30) {
        // The order within a frame matters: the transfer is finished first, then the request queue
        // takes the reply, then the screen reacts to it, and last the scene moves on. Waiting for
        // the transfer makes the number of frames independent of how quickly the server answers.
        for (int frame = 0; frame < frames; ++frame) {
            Http::WaitUntilIdle(std::chrono::seconds(30));
            GameServer::Update(m_player);
            Screen().UpdateMain();
            Frames();
        }
    }
    // A failed ASSERT in this helper ends only the helper, not the test that called it; the same
    // holds for Press.
    void Enter() {
        Screen().SetActive(true);
        Screen().Setup();
        Run();
        ASSERT_EQ(Screen().GetState(), ProfileState::eMain);
    }
    void Press(const char* path) {
        const Ref<SceneObject> button = World::Find(path);
        ASSERT_TRUE(button) << path;
        // The tap goes to the middle of the button on the screen rather than to its handler, so a
        // button that is covered or out of place can make the test fail.
        Tap(Centre(button));
        Run(20);
    }

    QueuePlayer m_player;
    ReplyServer m_server;
};

TEST_F(Profile, TheRecordAndTheLordAreShownAndAFailedRecordLeavesAtOnceWithoutTheBusySign) {
    Enter();
    EXPECT_EQ(Text("Battle/Value"), "41勝 17敗");
    EXPECT_EQ(Text("Name/Value"), "堺の豪商");
    EXPECT_EQ(Text("Sex/Value"), "殿");
    // The fixture's prefecture value 28 is the one shown as 大阪府.
    EXPECT_EQ(Text("Pref/Value"), "大阪府");
    EXPECT_EQ(Text("Corps/Value"), "東軍");
    EXPECT_FALSE(World::Find("Invitation")->IsActive());
    EXPECT_EQ(Screen().GetMoveState(), SubSceneScreen::MOVE_NONE);

    m_server.Reply("battle/getrecord", R"({"resultCode":301})");
    // Setup asks for the record again, and this time the reply carries a failure code, which must
    // set the move back instead of leaving the screen waiting.
    Screen().Setup();
    Run();
    EXPECT_EQ(Screen().GetMoveState(), CastleProfileManager::MOVE_RETURN);
    EXPECT_FALSE(LoadingIndicater::Instance->IsDisp()) << "the busy sign goes on a failure too";
}

TEST_F(Profile, WithoutAPrefectureTheSideReadsEastWhateverItIs) {
    PlayerData().pref = -1;
    // West is chosen because East is also what the label falls back to; with an East player the
    // test could not tell the two apart.
    GlobalData::GetInstance().playerGet->side = GameServer::eSide::West;
    Enter();
    EXPECT_EQ(Text("Pref/Value"), "未設定");
    EXPECT_EQ(Text("Corps/Value"), "東軍");
}

TEST_F(Profile, ANameNeedsTwoCharactersAndIsSentAndShownPlain) {
    Enter();
    Press("ButtonName");
    auto& window = *World::Find("NameInputWindow")->GetComponent<CastleProfileNameInputWindow>();
    ASSERT_EQ(window.GetWindowState(), eWindowState::eOpen);
    const Ref<TextInput> input = World::Find("NameInputWindow/Input")->GetComponent<TextInput>();
    EXPECT_EQ(input->Text(), "堺の豪商");
    // One character is below the minimum of two, although it takes several bytes in UTF-8, so a
    // length counted in bytes would wrongly enable the button.
    input->SetText("信");
    Run(2);
    EXPECT_FALSE(World::Find("NameInputWindow/ButtonDecide")->GetComponent<Button>()->IsAvailable());
    // The name looks like a colour tag on purpose: it must reach the server and the player data
    // unchanged, and the label must show the brackets as characters. No reply is set for
    // player/set here, so the success rests on the server's default answer.
    input->SetText("[ff0000]信長");
    Run(2);
    Press("NameInputWindow/ButtonDecide");
    Run();
    ASSERT_THAT(m_server.Sent("player/set"), testing::ElementsAre(testing::HasSubstr(R"("name":"[ff0000]信長")")));
    EXPECT_EQ(PlayerData().name, "[ff0000]信長");
    EXPECT_EQ(World::Find("Name/Value")->GetComponent<Label>()->VisibleText(), "[ff0000]信長") << "no markup";
    EXPECT_EQ(Screen().GetState(), ProfileState::eCommonMessage);
}

TEST_F(Profile, ARefusedChangeLeavesTheOldValuesAndIsNotSentWithTheNextOne) {
    Enter();
    // The refusal must undo three things: the stored name, the label and the new name the screen
    // keeps for its next request.
    m_server.Reply("player/set", R"({"resultCode":110})");
    Press("ButtonName");
    World::Find("NameInputWindow/Input")->GetComponent<TextInput>()->SetText("織田信長");
    Run(2);
    Press("NameInputWindow/ButtonDecide");
    Run();
    EXPECT_EQ(Screen().GetState(), ProfileState::eMain);
    EXPECT_EQ(PlayerData().name, "堺の豪商");
    EXPECT_EQ(Text("Name/Value"), "堺の豪商");
    EXPECT_EQ(Screen().GetNewPlayerName(), "堺の豪商") << "the refused name is forgotten";

    // The same gender sends nothing; another one sends the old name with it.
    m_server.Reply("player/set", R"({"resultCode":0})");
    Press("ButtonSex");
    Press("SexSelectWindow/ButtonMale");
    Run();
    // The count is still 1 from the refused name change, so choosing the present gender added no
    // request.
    EXPECT_EQ(m_server.Sent("player/set").size(), 1u);
    EXPECT_EQ(Screen().GetState(), ProfileState::eMain);
    Press("ButtonSex");
    Press("SexSelectWindow/ButtonFemale");
    Run();
    const std::vector<std::string> sent = m_server.Sent("player/set");
    ASSERT_EQ(sent.size(), 2u);
    // The request for a gender change carries the name as well. If the refused 織田信長 were still
    // kept, it would slip through here with the gender.
    EXPECT_THAT(sent[1],
                testing::AllOf(testing::HasSubstr(R"("gender":2)"), testing::HasSubstr(R"("name":"堺の豪商")")));
    EXPECT_EQ(PlayerData().gender, GameServer::eGender::Female);
    EXPECT_EQ(Text("Sex/Value"), "姫");
}

TEST_F(Profile, ThePlayerIdGoesToTheClipboardInItsShownForm) {
    // The id is set before Enter, so the label is filled from it. The clipboard must hold the
    // scrambled form and not 1234, since that is the form the player sees.
    SystemDataManager::Instance().playerID = 1234;
    Enter();
    Press("ButtonPlayerID");
    EXPECT_EQ(Device::Clipboard(), std::to_string(SystemDataManager::Instance().getScrambledPlayerID()));
    EXPECT_EQ(Text("PlayerID/Value"), Device::Clipboard());
    EXPECT_EQ(Screen().GetState(), ProfileState::eCommonMessage);
    EXPECT_THAT(ErrorWindow::Instance->Object()->GetComponentsInChildren<Label>().front()->Text(),
                testing::HasSubstr("IDをコピーしました"));
}

TEST_F(Profile, ThePresentSideIsRefusedWithoutARequestAndAnotherIsBoughtWithGems) {
    Enter();
    Press("ButtonCorps");
    Press("CorpsSelectWindow/ButtonEast");
    Run();
    EXPECT_EQ(Screen().GetState(), ProfileState::eCorpsError);
    EXPECT_TRUE(m_server.Sent("player/change_side").empty());
    Press("ErrorWindow/ButtonOk");
    Run();
    EXPECT_EQ(Screen().GetState(), ProfileState::eMain);

    // The two gem amounts of the reply add up to the new purse, 4000 + 900 = 4900, which matches
    // 5000 less the price of 100.
    m_server.Reply("player/change_side", R"({"resultCode":0,"limitedRyo":4000,"unlimitedRyo":900})");
    Press("ButtonCorps");
    Press("CorpsSelectWindow/ButtonWest");
    Run();
    ASSERT_EQ(Screen().GetState(), ProfileState::eConfirmCorpsChange);
    Press("UseGemConfirmWindow/ButtonOk");
    Run();
    EXPECT_THAT(m_server.Sent("player/change_side"), testing::ElementsAre(testing::HasSubstr(R"("side":2)")));
    EXPECT_EQ(Screen().GetState(), ProfileState::eMain);
    EXPECT_EQ(Text("Corps/Value"), "西軍");
    EXPECT_EQ(PlayerData().ryo, 4900);
    EXPECT_EQ(GlobalData::GetInstance().playerGet->side, GameServer::eSide::West);
}

// After one short-of-gems side change, the gem button leads to the shop and back, not to the side change.
TEST_F(Profile, TheSideChangeOfferReturnsOnceAfterTheShopAndNotOnTheNextVisit) {
    // With no gems the price of 100 cannot be paid, so confirming leads to the shop flow.
    PlayerData().ryo = 0;
    Enter();
    Press("ButtonCorps");
    Press("CorpsSelectWindow/ButtonWest");
    Run();
    Press("UseGemConfirmWindow/ButtonOk");
    Run();
    ASSERT_EQ(Screen().GetState(), ProfileState::eGemShopFlow);
    // Declining the shop ends its flow, and the screen returns to the side-change offer it came
    // from.
    Press("ConfirmWindow/ButtonNo");
    Run(60);
    ASSERT_EQ(Screen().GetState(), ProfileState::eConfirmCorpsChange) << "the offer comes back after the shop";
    Press("UseGemConfirmWindow/Header/ButtonClose");
    Run();
    ASSERT_EQ(Screen().GetState(), ProfileState::eMain);

    SystemDataManager::Instance().adult = false;
    // The second visit starts from the gem button, so there is no offer to return to. A leftover
    // mark from the first visit would open the side-change window again after the shop closes.
    Press("ButtonRyo");
    ASSERT_EQ(Screen().GetState(), ProfileState::eGemShopFlow);
    Press("ChargeConfirmWindow/ButtonNo");
    Run(60);
    EXPECT_EQ(Screen().GetState(), ProfileState::eMain);
    EXPECT_NE(UseGemConfirmWindow::Instance->GetWindowState(), eWindowState::eOpen);
    EXPECT_TRUE(m_server.Sent("player/change_side").empty());
}

}  // namespace
}  // namespace tw
