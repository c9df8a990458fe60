// The parts of the game's data that come over the network, against a real HTTP server.
#include <gmock/gmock.h>

#include <atomic>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/data/CardManager.h"
#include "game/data/DataBaseManager.h"
#include "game/data/GearManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ItemParam.h"
#include "platform/Http.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/FreshLord.h"
#include "support/MasterData.h"
#include "support/QueuePlayer.h"
#include "support/QuietTown.h"
#include "support/StubServer.h"

namespace tw {
namespace {

using LoadState = DataBaseManager::eLoadState;

// Each test gets its own server, save folder and managers. The members' order matters: m_replies
// is declared before m_server, so the map outlives the server whose handler reads it, and the
// server is already up when the constructor's body asks for its port.
class Fetching : public testing::Test {
protected:
    Fetching() {
        Settings::UseLocalServer(m_server.Port());
        LoadMasterData();
        SystemDataManager::Create();
        UserDataManager::Create();
    }

    // The tables' parsers are global, and some tests register a lambda that refers to their own
    // locals. Putting the real one back keeps the next fixture from picking up a parser whose
    // captures are gone.
    ~Fetching() override {
        World::Clear();
        GameServer::ClearAllRequest();
        MasterTables::Register(kLevels, m_parseLevels);
    }

    // One frame waits for the network, steps the world and then lets GameServer handle its
    // requests. A request that goes out in one frame is answered by the wait of the next, so
    // twenty frames carry a chain of several requests to its end.
    void RunFrames() {
        for (int frame = 0; frame < 20; ++frame) {
            Http::WaitUntilIdle(std::chrono::seconds(30));
            World::Step();
            GameServer::Update(m_player);
        }
    }

    // The frames bring the download in, WaitAll lets the parsers on the workers end, and the last
    // step gives the loader a frame in which to take over their results.
    void FinishLoading() {
        RunFrames();
        Worker::WaitAll();
        World::Step();
    }

    // The bundle component is put on the object first, so it is there when DataBaseManager joins
    // it.
    Ref<DataBaseManager> MakeLoader() {
        const auto object = SceneObject::Create("Loader");
        object->AddComponent<CommonAssetBundle>();
        return object->AddComponent<DataBaseManager>();
    }

    // The reply is the bundle from the content folder under the path that the game asks for. A
    // test that doesn't call this gets a 404 for it.
    void ServeMasterData() { m_replies["/assets/" + kBundle] = *Files::Read(Paths::Content() + "/assets/" + kBundle); }

    std::vector<std::string> RequestedPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : m_server.Requests()) paths.push_back(request.path);
        return paths;
    }

    const std::string kBundle = "AssetBundles_Android/xlsDB/xlsDB.pklod";
    const std::string kLevels = "commander_level";
    // Looked up while the fixture is being built, before a test can register a replacement.
    const MasterTables::Parser m_parseLevels = *MasterTables::Find(kLevels);
    SaveFolder m_folder;
    QueuePlayer m_player{QueuePlayer::Answer::Yes};
    /// By path. Anything else is not found.
    std::map<std::string, std::string> m_replies;
    // The map is searched anew for each request, so a test can change an answer between two runs
    // of frames. A refusal by the game's own server is still a 200 here, with its resultCode in
    // the body.
    StubServer m_server{[this](const httplib::Request& request, httplib::Response& response) {
        const auto reply = m_replies.find(request.path);
        response.status = reply == m_replies.end() ? 404 : 200;
        if (reply != m_replies.end()) response.body = reply->second;
    }};
};

TEST_F(Fetching, TablesAreParsedWhileFramesGoOnAndArriveTogether) {
    ServeMasterData();
    CardParam::Load("");
    GameMessage::Load("");
    std::atomic<bool> mayParse = false;
    // The level table's parser blocks until the test releases it. If parsing ran on the frame's
    // thread, RunFrames would never return.
    MasterTables::Register(kLevels, [&](const std::string& text) {
        mayParse.wait(false);
        return m_parseLevels(text);
    });

    const auto loader = MakeLoader();
    EXPECT_TRUE(loader->Load());
    RunFrames();
    EXPECT_FALSE(loader->Load());
    EXPECT_EQ(loader->GetLoadState(), LoadState::eLoading);
    // With one table held back, the messages can be read already, while the commander cards stay
    // empty until the whole set is done.
    EXPECT_GT(GameMessage::GetCnt(), 0);
    EXPECT_TRUE(CardParam::GetAll().empty());

    mayParse = true;
    // A waiting thread wakes on a notification and then looks at the value, so the store has to
    // come first.
    mayParse.notify_all();
    FinishLoading();
    EXPECT_EQ(loader->GetLoadState(), LoadState::eLoaded);
    EXPECT_TRUE(CardParam::Get(CardParam::kStartingCommander));
    EXPECT_FALSE(loader->Load()) << "the bundle is cached now";
    // This Load may have set the parser going again, and the parser refers to mayParse. It has to
    // end before that local does.
    FinishLoading();
}

TEST_F(Fetching, AFailedDownloadOrABrokenTableIsAnErrorThatCanBeRetried) {
    CardParam::Load("");
    const auto loader = MakeLoader();
    // Load's own result is ignored, as the outcome shows in the state. The same loader is used for
    // all three attempts, so each one starts from the state that the last one left.
    const auto load = [&] {
        loader->Load();
        FinishLoading();
        return loader->GetLoadState();
    };
    EXPECT_EQ(load(), LoadState::eError);
    EXPECT_EQ(loader->GetLoadErrorStr(), "DownLoad Error\n");

    ServeMasterData();
    // The download succeeds this time. Doubling the text spoils one table, and that is enough to
    // keep the cards from being filled as well.
    MasterTables::Register(kLevels, [&](const std::string& text) { return m_parseLevels(text + text); });
    EXPECT_EQ(load(), LoadState::eError);
    EXPECT_THAT(loader->GetLoadErrorStr(), testing::HasSubstr(kLevels));
    EXPECT_TRUE(CardParam::GetAll().empty());

    MasterTables::Register(kLevels, m_parseLevels);
    EXPECT_EQ(load(), LoadState::eLoaded);
}

TEST_F(Fetching, RefusedDecksAreShownOnceAndReplacedByTheServers) {
    m_replies["/api/commander/setdecks"] = R"({"resultCode":402})";
    m_replies["/api/commander/getdeck"] = R"({"decks":[{"name":"kept"}]})";
    OwnedGear().SetDeckArray({RDHTypes::Deck{.name = "changed"}});
    RunFrames();
    // The exact list shows that the refused decks are not sent a second time: the game goes on to
    // fetch the server's decks, and "changed" gives way to "kept".
    EXPECT_THAT(RequestedPaths(), testing::ElementsAre("/api/commander/setdecks", "/api/commander/getdeck"));
    EXPECT_EQ(m_player.windows, 1);
    EXPECT_EQ(OwnedGear().GetDeckArray().at(0)->name, "kept");
}

TEST_F(Fetching, TheGearListIsAskedForUntilTheServerAnswers) {
    OwnedGear().KickGearGetlist();
    RunFrames();
    // The last frame may have sent one more request. Its answer is awaited so that the handler
    // isn't reading m_replies while the test writes to it below.
    Http::WaitUntilIdle(std::chrono::seconds(30));
    EXPECT_GT(RequestedPaths().size(), 1u);

    m_replies["/api/gear/getlist"] = R"({"gears":[{"manageId":3,"gearId":1001001,"level":2}]})";
    RunFrames();
    EXPECT_FALSE(GameServer::IsCalcRequest());
    // Level 2 of gear 1001001 is the row 1001002, the id plus the level less one.
    EXPECT_EQ(OwnedGear().GetElementForManageID(3)->m_EnumValue, 1001002);
}

TEST_F(Fetching, AutomaticFavouritesStayPendingUntilTheServerHasThem) {
    CardManager& cards = OwnedCards();
    SystemDataManager::Instance().autoFavoriteSSR = true;
    // Adds a card and offers it as an automatic favourite. With the SSR setting on, commander 1000
    // is taken and 2000 is not.
    const auto draw = [&](int id, int manageID) {
        const auto card = std::make_shared<CardData>(id, 1, CardProgress{}, manageID);
        cards.Add(card);
        cards.AddAutoFavorite(card);
        return card;
    };
    EXPECT_TRUE(draw(1000, 1)->isFavorite);
    EXPECT_FALSE(draw(2000, 2)->isFavorite);
    // Card 3 is removed while it is pending. The request then meets a 404, so card 1 has to stay
    // pending.
    cards.Remove(draw(1000, 3));
    cards.KickFavorites(nullptr);
    RunFrames();
    EXPECT_TRUE(cards.NeedSetAutoFavorite());

    m_replies["/api/commander/favorites"] = "{}";
    cards.KickFavorites(nullptr);
    // Drawn after the request was made but before a frame has run. The body therefore names card 1
    // alone, without the removed card 3, and card 4 goes on waiting for a later request.
    const CardPtr later = draw(1000, 4);
    RunFrames();
    EXPECT_EQ(m_server.Requests().back().body, R"({"manageIds":[1],"enable":1})");
    EXPECT_FALSE(cards.IsExistAutoFavoriteList(cards.GetCardDataByManageId(1)));
    EXPECT_TRUE(cards.IsExistAutoFavoriteList(later));
}

TEST_F(Fetching, ItemsArriveByThemselvesEvenWithoutIcons) {
    item_param::Load("1,,stone,2\n4,,ticket,1,,0,-5,-6\n");
    m_replies["/api/item/getlist"] = R"({"items":[{"itemId":4,"count":2},{"itemId":1,"count":3}]})";
    // Nothing here asks for the list: adding the component is enough to have it fetched.
    const Ref<ItemParam> items = SceneObject::Create("Items")->AddComponent<ItemParam>();
    RunFrames();
    EXPECT_TRUE(items->IsEndLoad());
    EXPECT_EQ(items->GetUIAtlasHandleLarge(-5), 0u);

    const auto stones = items->Get(item_param::eType::e_GearEnpower);
    // Set changes the entry that stones already points to. Item 4 stays although the new list
    // lacks it, and item 12 gets an entry without having a row in the table.
    items->Set({{.itemId = 1, .count = 9}, {.itemId = 12, .count = 1}});
    EXPECT_EQ(stones->count, 9);
    EXPECT_TRUE(items->Get(4) && items->Get(12));
}

/// A town that only tells whether its touches are blocked.
class BlockableTown : public QuietTown {
    COMPONENT(BlockableTown, QuietTown);

public:
    void BlockTouches(bool block) override { blocked = block; }

    bool blocked = false;
};

DEFINE_COMPONENT(BlockableTown) {}

TEST_F(Fetching, AFailedItemListKeepsTouchesOffTheTownWhileItsErrorIsUp) {
    const Ref<BlockableTown> town = SceneObject::Create("Town")->AddComponent<BlockableTown>();
    // The error stands in the shared window until its button is pressed; without a window it would count as read.
    Scenes::LoadText("Overlays", R"(<SharedOverlays name="Overlays"/>)");
    ASSERT_TRUE(ErrorWindow::Instance);
    m_replies["/api/item/getlist"] = R"({"resultCode":1})";
    const Ref<ItemParam> items = SceneObject::Create("Items")->AddComponent<ItemParam>();
    RunFrames();
    EXPECT_FALSE(items->IsEndLoad());
    EXPECT_TRUE(town->blocked);
    // The instance is static, so it is emptied by hand to keep this town from reaching the next
    // test.
    TownScreen::Instance = {};
}

}  // namespace
}  // namespace tw
