/*
 * Posts badly signed, empty and malformed requests to each endpoint of the catalogue on a live
 * server process, then checks that the process still runs and the player's state reads as before.
 * The state is compared as one string of reply bodies, taken before the loop and after it, so a
 * change shows only at the end, without naming the request that made it. The posts rely on the
 * session that the login leaves in the transport.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <regex>

#include "base/Json.h"
#include "game/api/Catalogue.h"
#include "game/api/PlayerApi.h"
#include "platform/Crypto.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

/// The player's whole state as the server tells it, without the clock.
std::string Snapshot(ServerProcess& server) {
    static const std::pair<const char*, const char*> kReads[] = {
        {"player/get_all", "0"},
        {"player/load", "0"},
        {"commander/getdeck", "0"},
        {"gear/getlist", "0"},
        {"mission/getlist", R"({"limit":0,"offset":0})"},
        {"mission/get_challenge_list", "0"},
        {"search/get_status_list", "0"},
        {"friend/get_list", "0"},
        {"present_box/get_list?kind=0&limit=0&offset=0", R"({"kind":0,"limit":0,"offset":0})"},
        {"mail/send_list?limit=0&offset=0", R"({"limit":0,"offset":0})"},
    };
    std::string state;
    for (const auto& [path, body] : kReads) {
        const httplib::Result reply = server.Post(path, body);
        EXPECT_TRUE(reply && reply->body.find("\"resultCode\":0") != std::string::npos) << path;
        state += std::string(path) + " " + (reply ? reply->body : "no reply") + "\n";
    }
    // The pattern stops at the closing quote, so each reply loses its own time and nothing after
    // it.
    return std::regex_replace(state, std::regex("\"serverTime\":\"[^\"]*\""), "");
}

/// A body whose fields are all newer than its endpoint, which an older client sends as no body at all.
bool MayBeLeftOut(const std::string& body) {
    // `all_of` holds for an empty list, so an endpoint without a body is ruled out first. One
    // non-null field is enough to make the body required.
    return !body.empty() && std::ranges::all_of(JsonMapper::ReadMembers(body),
                                                [](const auto& member) { return member.second == "null"; });
}

TEST(ServerEveryEndpoint, RefusesEmptyJunkAndForgedRequestsAndChangesNothing) {
    using GameServer::eResult;
    ServerProcess server;
    const std::string uuid = Crypto::NewGuid();
    ASSERT_EQ(server.Send(GameServer::Player::Signup, {.name = "北条氏政", .uuid = uuid}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = uuid}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(GameServer::Player::Save, {.data = "{\"kept\":true}"}).resultCode, eResult::SUCCESS);
    const std::string before = Snapshot(server);

    // The explicit length keeps the trailing zero byte, at which a plain literal would end.
    const std::string junk[] = {"{\"", "not json at all", "[1,2,3]", "{\"manageId\":\"x\"}",
                                std::string("\xff\xfe\x00", 3)};
    for (const GameServer::WWWReq& request : GameServer::Catalogue()) {
        SCOPED_TRACE(request.path);
        const std::string body = request.jsonparam.empty() ? "0" : request.jsonparam;
        // A hash that is given goes out unchanged, so this otherwise ordinary body must fail on
        // its signature.
        EXPECT_EQ(ResultOf(server.Post(request.path, body, std::string(64, '0'))), 101);
        const bool mayBeLeftOut = MayBeLeftOut(request.jsonparam);
        if (!request.jsonparam.empty()) {
            EXPECT_EQ(ResultOf(server.Post(request.path, "0")) == 0, mayBeLeftOut);
        }
        for (const std::string& text : junk) {
            // Signed properly, so the refusal has to come from reading the text.
            const int result = ResultOf(server.Post(request.path, text));
            // An object that names none of the body's fields is such an older client's body.
            if (!(mayBeLeftOut && text.starts_with("{\"manageId"))) {
                EXPECT_NE(result, 0) << text;
            }
            // `ResultOf` turns a status of 500 into -1500 and no reply into -1000.
            EXPECT_GT(result, -1000) << text << ": answered, with status 200";
        }
    }
    ASSERT_TRUE(server.IsRunning());
    EXPECT_EQ(Snapshot(server), before);
}

}  // namespace
}  // namespace tw
