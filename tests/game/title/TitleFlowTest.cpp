// The title flow's replies that rebuild or repair the player's data.
#include "game/title/TitleMainManager.h"

#include <gtest/gtest.h>

#include "base/Json.h"
#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/AreaParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/net/KWwww.h"
#include "game/title/TutorialPurse.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/Overlays.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "support/FreshLord.h"
#include "support/QueuePlayer.h"
#include "support/StubServer.h"

namespace tw {
namespace {

class TitleFlow : public testing::Test {
protected:
    TitleFlow() {
        m_overlays.emplace();
        m_title = SceneObject::Create("Title")->AddComponent<TitleMainManager>();
    }
    ~TitleFlow() override {
        GameServer::ClearAllRequest();
        World::Clear();
    }

    /// Lets one transfer reach a server, whose time the login then checks the device's clock against.
    static void MeetTheServer() {
        StubServer server([](const httplib::Request&, httplib::Response& response) {
            response.set_content("{}", "application/json");
        });
        Settings::UseLocalServer(server.Port());
        Settings::Set("request_salt", "salt");
        KWwww& transport = KWwww::Instance();
        transport.Request("app/check_version", "");
        while (!transport.IsDone()) {
            Http::WaitUntilIdle(std::chrono::seconds(30));
            transport.Update();
        }
        transport.Finalyze();
    }

    static RDHPlayerLoad Load(std::string data) {
        RDHPlayerLoad reply;
        reply.data = std::move(data);
        return reply;
    }

    FreshLord m_lord;
    std::optional<Overlays> m_overlays;
    Ref<TitleMainManager> m_title;
};

TEST_F(TitleFlow, ATransferredSaveReplacesTheDevicesOnlyWhenItReads) {
    PlayerData().name = "織田信長";
    ASSERT_TRUE(LocalSaveDataManager::Instance().Save(0));
    const std::string transferred = [] {
        PlayerData().name = "武田信玄";
        std::string json = UserDataManager::Instance().ExportJson(true);
        PlayerData().name = "織田信長";
        return json;
    }();

    for (const std::string& broken : {std::string(), std::string("{"), std::string("{}")}) {
        RDHPlayerLoad reply = Load(broken);
        m_title->CallbackPlayerLoad(reply);
        EXPECT_EQ(PlayerData().name, "織田信長") << "the device keeps its data for " << broken;
        EXPECT_FALSE(GameServer::IsHasRequest()) << "nothing goes on until the press";
        Overlays::Frames(30);
        EXPECT_TRUE(ErrorWindow::Instance->isOpen());
        ErrorWindow::Instance->CloseImmediate();
    }

    RDHPlayerLoad good = Load(transferred);
    m_title->CallbackPlayerLoad(good);
    EXPECT_EQ(PlayerData().name, "武田信玄");
    EXPECT_TRUE(GameServer::CheckHasRequest(GameServer::Mission::Getlist.id)) << "the chain goes on to the missions";
}

// A lord taken over from another device was told there of each level he reached, maybe after that device last handed
// his data over: the server's level at the first login here counts as told, with the coin, rice and buildings that
// each level brings, and nothing of it is told again, even when the game stopped between the transfer and that login.
// A plain login leaves the levels to the town's notices.
TEST_F(TitleFlow, AfterATransferTheServersLevelCountsAsToldWithWhatItBrings) {
    // Far enough that some of the levels bring coin and rice: the first few bring none.
    constexpr int kServersLevel = 12;
    int zeni = 0, kome = 0;
    for (int level = 2; level <= kServersLevel; ++level) {
        const LevelParam::Ptr row = LevelParam::Get(level);
        ASSERT_TRUE(row) << level;
        zeni += row->reward_zeni;
        kome += row->reward_kome;
    }
    ASSERT_GT(zeni, 0);
    ASSERT_GT(kome, 0);
    RDHPlayerGet_All reply;
    reply.player.level = kServersLevel;
    reply.player.zeni = 100;
    reply.player.food = 100;
    PlayerData().notifiedLevel = 1;
    m_title->CallbackPlayerGetAll(reply);
    EXPECT_EQ(PlayerData().notifiedLevel, 1) << "a plain login";

    m_title->endTransferMessage();
    // The game stops here and starts again: what it held in memory is gone, and the device's record comes from its
    // file.
    GlobalData::GetInstance().dataTransfer = false;
    SystemDataManager::Create();
    ASSERT_TRUE(LocalSaveDataManager::Instance().LoadSystem());
    ASSERT_TRUE(SystemDataManager::Instance().levelsToldElsewhere);
    ASSERT_TRUE(LocalSaveDataManager::Instance().Load(0));
    PlayerData().notifiedLevel = 1;
    m_title->CallbackPlayerGetAll(reply);
    EXPECT_EQ(PlayerData().notifiedLevel, kServersLevel);
    SystemDataManager::Create();
    ASSERT_TRUE(LocalSaveDataManager::Instance().LoadSystem());
    EXPECT_FALSE(SystemDataManager::Instance().levelsToldElsewhere) << "the mark serves that one login";
    EXPECT_EQ(PlayerData().zeni, 100 + zeni);
    EXPECT_EQ(PlayerData().kome, 100 + kome);
    const BuildingLockManager& locks = UserDataManager::Instance().GetBuildingLockManager();
    int opened = 0;
    for (const BuildingParam::eID id : BuildingParam::GetIDList()) {
        const auto row = BuildingParam::Get(id);
        if (!row->m_DispFlag || row->m_OpenLordLv < 2 || row->m_OpenLordLv > kServersLevel) continue;
        EXPECT_TRUE(locks.IsOpend(id)) << id;
        ++opened;
    }
    EXPECT_GT(opened, 0) << "the levels he rose open buildings";
    EXPECT_TRUE(locks.GetNotNotifiedBuildingData().empty()) << "and none is told of as new";
}

// While the tutorial shows its own purse, the server's figures of a login are the lord's own purse, with what the
// server paid since: they go aside, and the login's bonus is not added to the shown purse on top.
TEST_F(TitleFlow, TheServersFiguresStandAsideWhileTheTutorialShowsItsPurse) {
    PlayerData().zeni = 800;
    PlayerData().kome = 300;
    TutorialPurse::Show(PlayerData(), 500, 200);
    RDHPlayerLogin login;
    login.loginBonus = std::make_shared<RDHTypes::LoginBonus>();
    login.loginBonus->zeni = 1000;
    login.loginBonus->food = 1000;
    m_title->CallbackPlayerLogin(login);
    EXPECT_EQ(PlayerData().zeni, 500);

    RDHPlayerGet_All reply;
    reply.player.level = 1;
    reply.player.zeni = 500 + 800 + 1000;
    reply.player.food = 200 + 300 + 1000;
    m_title->CallbackPlayerGetAll(reply);
    EXPECT_EQ(PlayerData().zeni, 500);
    EXPECT_EQ(PlayerData().kome, 200);
    EXPECT_EQ(TutorialPurse::OwnZeni(PlayerData()), 2300);
    EXPECT_EQ(TutorialPurse::OwnKome(PlayerData()), 1500);
}

// The owned specialities earn with the day's first login, the one that brings the login bonus, and with no other.
TEST_F(TitleFlow, TheDaysFirstLoginPaysWhatTheOwnedSpecialitiesEarn) {
    constexpr int kUjiTea = 28;
    const auto tea = SpecialityParam::Get(kUjiTea);
    ASSERT_TRUE(tea);
    UserDataManager::Instance().GetLocationManager().AddSpecialityID(kUjiTea);
    RDHPlayerGet_All reply;
    reply.player.level = 10;
    reply.player.zeni = 100;
    reply.player.food = 100;
    reply.specialityIds = {kUjiTea};

    MeetTheServer();
    RDHPlayerLogin first;
    first.loginBonus = std::make_shared<RDHTypes::LoginBonus>();
    m_title->CallbackPlayerLogin(first);
    m_title->CallbackPlayerGetAll(reply);
    EXPECT_EQ(PlayerData().zeni, 100 + tea->m_Commerce);
    EXPECT_EQ(PlayerData().kome, 100 + tea->m_Rice);

    RDHPlayerLogin later;
    m_title->CallbackPlayerLogin(later);
    m_title->CallbackPlayerGetAll(reply);
    EXPECT_EQ(PlayerData().zeni, 100);
    EXPECT_EQ(PlayerData().kome, 100);
}

// The server books the day's bonus with the login reply and offers it no second time, so the device writes it at
// once: a game that dies before the player's data of that login still holds the bonus at its next start, shows it,
// and pays the specialities' income once.
TEST_F(TitleFlow, TheDaysBonusOutlivesAGameThatDiesBeforeThePlayersData) {
    constexpr int kUjiTea = 28;
    const auto tea = SpecialityParam::Get(kUjiTea);
    ASSERT_TRUE(tea);
    UserDataManager::Instance().GetLocationManager().AddSpecialityID(kUjiTea);
    PlayerData().level = 10;
    PlayerData().zeni = 100;
    PlayerData().kome = 100;
    ASSERT_TRUE(LocalSaveDataManager::Instance().Save(0));

    MeetTheServer();
    RDHPlayerLogin first;
    first.loginBonus = std::make_shared<RDHTypes::LoginBonus>();
    first.loginBonus->zeni = 1000;
    first.loginBonus->food = 500;
    m_title->CallbackPlayerLogin(first);
    GameServer::ClearAllRequest();

    // Killed: the next start reads the save, and the server's next login brings no bonus.
    UserDataManager::Create();
    ASSERT_TRUE(LocalSaveDataManager::Instance().Load(0));
    EXPECT_EQ(PlayerData().zeni, 1100);
    EXPECT_EQ(PlayerData().kome, 600);
    RDHPlayerLogin again;
    m_title->CallbackPlayerLogin(again);
    const auto& login = GlobalData::GetInstance().playerLogin();
    ASSERT_TRUE(login && login->loginBonus) << "the town still shows the bonus";
    EXPECT_EQ(login->loginBonus->zeni, 1000);

    RDHPlayerGet_All reply;
    reply.player.level = 10;
    reply.player.zeni = 1100;
    reply.player.food = 600;
    reply.specialityIds = {kUjiTea};
    m_title->CallbackPlayerGetAll(reply);
    EXPECT_EQ(PlayerData().zeni, 1100 + tea->m_Commerce);
    EXPECT_EQ(PlayerData().kome, 600 + tea->m_Rice);
    m_title->CallbackPlayerLogin(again);
    m_title->CallbackPlayerGetAll(reply);
    EXPECT_EQ(PlayerData().zeni, 1100) << "the income is paid once";
}

// Each day's first login brings the bonus and that day's income. A game that died before the player's data of one
// such login still owes its income at the next: the player's data pays both days. A save from before the count
// owes one day.
TEST_F(TitleFlow, EachDaysIncomeIsPaidThoughAGameDiedBeforeThePlayersDataOfTheFirst) {
    constexpr int kUjiTea = 28;
    const auto tea = SpecialityParam::Get(kUjiTea);
    ASSERT_TRUE(tea);
    RDHPlayerGet_All reply;
    reply.player.level = 10;
    reply.player.zeni = 100;
    reply.player.food = 100;
    reply.specialityIds = {kUjiTea};
    const auto paid = [&] {
        m_title->CallbackPlayerGetAll(reply);
        return std::pair{PlayerData().zeni - 100, PlayerData().kome - 100};
    };
    UserDataManager::Instance().GetLocationManager().AddSpecialityID(kUjiTea);
    PlayerData().level = 10;
    ASSERT_TRUE(LocalSaveDataManager::Instance().Save(0));

    MeetTheServer();
    RDHPlayerLogin firstOfTheDay;
    firstOfTheDay.loginBonus = std::make_shared<RDHTypes::LoginBonus>();
    m_title->CallbackPlayerLogin(firstOfTheDay);
    GameServer::ClearAllRequest();
    UserDataManager::Create();
    ASSERT_TRUE(LocalSaveDataManager::Instance().Load(0));
    m_title->CallbackPlayerLogin(firstOfTheDay);
    EXPECT_EQ(paid(), std::pair(int64_t{2} * tea->m_Commerce, int64_t{2} * tea->m_Rice));
    EXPECT_EQ(paid(), std::pair(int64_t{0}, int64_t{0})) << "and no more";

    PlayerData().ImportJson(R"({"level":10,"specialityIncomeDue":true})");
    EXPECT_EQ(paid(), std::pair(int64_t{tea->m_Commerce}, int64_t{tea->m_Rice}));
}

// The device keeps the time of the login whose bonus went into its purse with the purse, and the next login names
// it, so that a server that the player's data of that login never reached offers that bonus no second time.
TEST_F(TitleFlow, ALoginNamesTheLastLoginWhoseBonusTheSaveHolds) {
    MeetTheServer();
    RDHPlayerLogin kept;
    kept.serverTime = DateTime::TryParse("2026-12-31 10:00:00").value();
    kept.loginBonus = std::make_shared<RDHTypes::LoginBonus>();
    kept.loginBonus->zeni = 1000;
    m_title->CallbackPlayerLogin(kept);
    GameServer::ClearAllRequest();
    UserDataManager::Create();
    ASSERT_TRUE(LocalSaveDataManager::Instance().Load(0));

    StubServer server([](const httplib::Request&, httplib::Response& response) { response.status = 503; });
    Settings::UseLocalServer(server.Port());
    m_title->KickPlayerLogin();
    QueuePlayer dialogs;
    for (int frame = 0; frame < 100 && server.Requests().empty(); ++frame) {
        GameServer::Update(dialogs);
        Http::WaitUntilIdle(std::chrono::seconds(30));
    }
    ASSERT_FALSE(server.Requests().empty());
    EXPECT_EQ(JsonMapper::ToObject<LoginBody>(server.Requests().front().body).keptBonusAt, kept.serverTime);
}

TEST_F(TitleFlow, AGearRepairChangesOnlyTheMarkedDecksAndLeavesOutMissingOnes) {
    constexpr int kSpear = 2001001, kNobunaga = 1000;
    OwnedGear().Add(
        std::make_shared<GearData>(RDHTypes::DeckGear{.manageId = 1, .gearId = kSpear, .count = 1, .level = 1}));
    OwnedGear().GetDeckArray() = {RDHTypes::Deck{.id = 0, .gear_manageid = 1}, std::nullopt,
                                  RDHTypes::Deck{.id = 2, .gear_manageid = 1}};
    PlayerData().unitDataArray = {{CardData::Empty()}, {}, {std::make_shared<CardData>(kNobunaga, 3)}};

    const std::vector<RDHTypes::Deck> sent = m_title->createRemoveEmptyUnitEquipGearDecks();
    ASSERT_EQ(sent.size(), 2u) << "the missing deck is left out";
    EXPECT_EQ(sent[0].gear_manageid, 0) << "no commander carries it";
    EXPECT_EQ(sent[1].gear_manageid, 1);
    EXPECT_EQ(OwnedGear().GetDeckArray()[0]->gear_manageid, 0) << "the manager's own deck changes";
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST_F(TitleFlow, ASpentChallengeIsClearedEvenForAMissionTheTableNoLongerHas) {
    MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    missions.m_ChallengeMissionData = {.m_Id = 999999, .m_EndAt = DateTime(2026, 12, 28)};

    RDHMissionDecrease_Challenge_Num refused;
    refused.resultCode = GameServer::eResult::ERROR;
    m_title->CallbackDecreaseChallengeNum(refused);
    EXPECT_EQ(m_title->GetState(), TitleMainManager::eState::eErrorChallengeMissionData);
    EXPECT_EQ(missions.m_ChallengeMissionData.m_Id, 999999) << "the attempt waits for the press";

    RDHMissionDecrease_Challenge_Num counted;
    counted.challengeNum = 2;
    m_title->CallbackDecreaseChallengeNum(counted);
    EXPECT_EQ(m_title->GetState(), TitleMainManager::eState::eWaitLoadAnim);
    EXPECT_EQ(missions.m_ChallengeMissionData.m_Id, 0);
}

}  // namespace
}  // namespace tw
