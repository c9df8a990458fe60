// The API test screen: its rows, the requests they send, and what the server makes of every one of them.
#include <gtest/gtest.h>

#include "game/api/PlayerApi.h"
#include "game/devtools/NetworkSample.h"
#include "game/net/GameServer.h"
#include "platform/Crypto.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

// Checks a table of 222 sample requests from three sides: the request a row builds, the screen
// whose buttons raise handlers or queue requests, and a running server that has to answer the
// whole table. Rows are looked up by the endpoint path at the start of their label, so a test can
// name a row without knowing its number. The screen test goes through the request queue that
// GameServer shares, and so clears it before and after. The server test signs up and logs in
// before it posts the rows, in table order, to one process.
std::string PathOf(const NetworkSampleRow& row) {
    // The label opens with a full-width space, which takes several bytes, so its length is
    // measured and not written as 1. A label shorter than that makes substr throw.
    const std::string_view label = std::string_view(row.label).substr(std::string_view("　").size());
    // If no space follows the path, find gives npos and substr takes the whole rest.
    return std::string(label.substr(0, label.find(' ')));
}

// Gives the first row with this path. A path that is not in the table throws, so a misspelt one
// fails its test and never yields some other row.
const NetworkSampleRow& Row(std::string_view path) {
    for (const NetworkSampleRow& row : NetworkSampleRows()) {
        if (PathOf(row) == path) return row;
    }
    throw std::out_of_range(std::string(path));
}

TEST(NetworkSampleRows, RowNSendsRequestNWithItsSamplesWrittenAsTheEndpointWritesThem) {
    const auto& rows = NetworkSampleRows();
    ASSERT_EQ(rows.size(), 222U);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].label);
        // Ids count from 1 without gaps: the row at index 0 has id 1, the last one 222.
        EXPECT_EQ(rows[i].id, static_cast<int>(i) + 1);
        const GameServer::WWWReq request = NetworkSampleRequest(rows[i]);
        EXPECT_EQ(static_cast<int>(request.id), rows[i].id);
        // A request's path may carry a query, which the label does not; the part before the
        // question mark has to agree.
        EXPECT_EQ(request.path.substr(0, request.path.find('?')), PathOf(rows[i]));
    }
    EXPECT_EQ(PathOf(rows.front()), "mail/send_info");
    EXPECT_EQ(PathOf(rows.back()), "item/getlist");

    const struct {
        const char* path;
        const char* body;
    } kBodies[] = {
        {"mail/send_info", R"({"playerId":100,"mailId":1})"},
        {"player/get", R"({"playerId":""})"},
        {"mission/clear", R"("missionId":123)"},
        // Dates written month first are sent as the endpoint writes dates.
        {"battle/search", R"({"startAfter":"2013/09/18 00:00:00","startBefore":"2013/09/18 23:59:59")"},
        {"player/set_all", R"("bldgStorage":[],"food":100,"location":0,"town":[])"},
        {"commander/setdecks", R"(,null,null,null,null]})"},
        {"sample/whereis", R"("lat":35.7035)"},
    };
    for (const auto& [path, body] : kBodies) {
        // A fragment is enough, so the rest of a body may change without touching this list.
        EXPECT_NE(NetworkSampleRequest(Row(path)).jsonparam.find(body), std::string::npos)
            << path << ": " << NetworkSampleRequest(Row(path)).jsonparam;
    }
    EXPECT_TRUE(NetworkSampleRequest(Row("shop/get_list")).jsonparam.empty());
}

TEST(NetworkSampleRows, EventsAreNamedByTheirPathsWords) {
    // Both the slash and the underscore start a new capital, but the slash is dropped and the
    // underscore stays: ticket_shop/get_list gives Ticket_ShopGet_List.
    EXPECT_EQ(NetworkSampleEventName(Row("ticket_shop/get_list")), "onTicket_ShopGet_ListButtonPush");
    EXPECT_EQ(NetworkSampleEventName(NetworkSampleRows().front()), "onMailSend_InfoButtonPush");
    EXPECT_EQ(NetworkSampleEventName(NetworkSampleRows().back()), "onItemGetlistButtonPush");
}

TEST(NetworkSampleScreen, ATakenOverButtonRaisesItsHandlersAloneAndUntakenRowsQueueTheirRequest) {
    GameServer::ClearAllRequest();
    const Ref<SceneObject> object = SceneObject::Create("Sample");
    const Ref<NetworkSample> screen = object->AddComponent<NetworkSample>();
    // The screen has taken over sign-up and login; the same handler twice is taken off once at a time.
    int raised = 0;
    const auto handler = std::make_shared<const std::function<void()>>([&] { ++raised; });
    ASSERT_TRUE(screen->Subscribe("onMailSend_InfoButtonPush", handler));
    ASSERT_TRUE(screen->Subscribe("onMailSend_InfoButtonPush", handler));
    // A name that belongs to no button is refused, not stored.
    EXPECT_FALSE(screen->Subscribe("onNoSuchButtonPush", handler));
    screen->Press(1);
    // One press raises the handler once per subscription, here twice, and neither sets the message
    // nor queues a request.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(screen->Message(), "none");
    EXPECT_FALSE(GameServer::IsHasRequest());
    EXPECT_TRUE(screen->Unsubscribe("onMailSend_InfoButtonPush", handler));
    screen->Press(1);
    // One of the two subscriptions is left, so the count goes from 2 to 3.
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(screen->Unsubscribe("onMailSend_InfoButtonPush", handler));
    EXPECT_FALSE(screen->Unsubscribe("onMailSend_InfoButtonPush", handler));

    // With its last handler gone, the button goes back to queueing its own request.
    screen->Press(1);
    EXPECT_EQ(screen->Message(), "通信中");
    EXPECT_TRUE(GameServer::CheckHasRequest(GameServer::eWWWReqID{1}));
    // A sign-up makes a new device id before its request leaves.
    const std::string before = screen->Uuid();
    screen->Press(95);
    EXPECT_NE(screen->Uuid(), before);
    // A GUID in text form is 32 hex digits and 4 hyphens.
    EXPECT_EQ(screen->Uuid().size(), 36U);
    GameServer::ClearAllRequest();
    object->DestroyNow();
}

TEST(NetworkSampleServer, EveryRowAfterSignUpAndLoginGetsAnAnswerAndTheServerLivesOn) {
    ServerProcess server;
    const std::string uuid = Crypto::NewGuid();
    ASSERT_EQ(server.Send(GameServer::Player::Signup, {.name = "abc", .uuid = uuid}).resultCode,
              GameServer::eResult::SUCCESS);
    // Login names the device by the uuid that sign-up has just registered, so the two cannot
    // change places.
    ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = uuid}).resultCode, GameServer::eResult::SUCCESS);
    for (const NetworkSampleRow& row : NetworkSampleRows()) {
        SCOPED_TRACE(row.label);
        const GameServer::WWWReq request = NetworkSampleRequest(row);
        // A row without parameters has an empty body, and "0" is posted in its place.
        const httplib::Result reply = server.Post(request.path, request.jsonparam.empty() ? "0" : request.jsonparam);
        // The result is empty when no response came, and it is dereferenced below, so the test
        // must stop here.
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        // The answer has to carry a result code, but the code itself may be an error: sample
        // values need not suit this player.
        EXPECT_NE(reply->body.find("\"resultCode\":"), std::string::npos);
    }
    EXPECT_TRUE(server.IsRunning());
}

}  // namespace
}  // namespace tw
