// The developers' problem reports: the form of an upload, and a screenshot that reaches the local stand-in of the
// chat service, which refuses a wrong token.
#include <gtest/gtest.h>

#include "base/Json.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/devtools/ChatWorkAPI.h"
#include "game/devtools/DevGui.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

TEST(ReportUpload, AnUploadIsOneFormWhoseFileNameCannotBreakIt) {
    using ChatWorkAPI::ContentType;
    const std::string body = ChatWorkAPI::FilesBody("save bytes", "report\"\r\nX: 1", ContentType::None, ".game");
    EXPECT_TRUE(
        body.starts_with("--f295b94a5560e2eb\r\nContent-Disposition: form-data; name=\"file\"; "
                         "filename=\"reportX: 1.game\"\r\nContent-Type: application/x-www-form-urlencoded"
                         "\r\n\r\nsave bytes\r\n--f295b94a5560e2eb\r\n"));
    EXPECT_TRUE(body.ends_with("からセーブデータがアップロードされました\r\n--f295b94a5560e2eb--"));
    EXPECT_NE(body.find("デバイスモデル："), std::string::npos);
    // A picture always ends in .jpg, JSON in .json, whatever the caller said; another extension says nothing more.
    EXPECT_NE(ChatWorkAPI::FilesBody("", "shot", ContentType::JPG, ".png").find("filename=\"shot.jpg\""),
              std::string::npos);
    EXPECT_NE(ChatWorkAPI::FilesBody("{}", "dump", ContentType::JSON, ".txt").find("filename=\"dump.json\""),
              std::string::npos);
    EXPECT_TRUE(ChatWorkAPI::FilesMessage(ContentType::None, ".txt").ends_with("\n"));
    // Only a plain file is a save: a kind of no name goes up as a picture, and says nothing of a save.
    const std::string unnamed = ChatWorkAPI::FilesBody("x", "odd", static_cast<ContentType>(3), ".game");
    EXPECT_NE(unnamed.find("filename=\"odd.jpg\""), std::string::npos);
    EXPECT_EQ(unnamed.find("セーブデータ"), std::string::npos);
    // A file that holds the boundary would end its part early, and is refused.
    EXPECT_TRUE(ChatWorkAPI::FilesBody("a--f295b94a5560e2eb--b", "x", ContentType::None, ".game").empty());
    EXPECT_FALSE(ChatWorkAPI::Rooms_Files("a--f295b94a5560e2eb--b", "x", ContentType::None, ".game", 1));
}

class ReportUploadServer : public testing::Test {
protected:
    void SetUp() override {
        Window::OpenOffscreen();
        m_host = SceneObject::Create("Tools");
        m_host->AddComponent<DevGuiHost>();
        m_host->AddComponent<DebugChatWorkTmpRenderImg>();
        World::Step();
    }
    void TearDown() override { World::Clear(); }

    /// Runs frames until every report has been answered.
    static void Settle() {
        for (int frame = 0; frame < 300 && ChatWorkAPI::InFlightCount() > 0; ++frame) {
            Http::WaitUntilIdle(std::chrono::seconds(5));
            World::Step();
        }
        EXPECT_EQ(ChatWorkAPI::InFlightCount(), 0);
    }

    std::string Received(ServerProcess& server) {
        const httplib::Result reply =
            server.Client().Get("/chat/v2/rooms/1/files", {{"X-ChatWorkToken", Settings::Get("report_chat_token")}});
        return reply ? reply->body : "no reply: " + httplib::to_string(reply.error());
    }

    Ref<SceneObject> m_host;
};

TEST_F(ReportUploadServer, AGrabbedScreenshotArrivesAsAJpegWithTheDevicesMessage) {
    ServerProcess server;
    DebugChatWorkTmpRenderImg::readTexture = true;
    World::Step();
    ASSERT_FALSE(DebugChatWorkTmpRenderImg::readTexture);
    const std::string& jpeg = DebugChatWorkTmpRenderImg::bytes;
    ASSERT_GT(jpeg.size(), 100U);
    EXPECT_EQ(jpeg.substr(0, 2), "\xff\xd8");

    ASSERT_TRUE(ChatWorkAPI::Rooms_Files(jpeg, "screen", ChatWorkAPI::ContentType::JPG, "", 1));
    Settle();
    const std::string received = Received(server);
    EXPECT_NE(received.find("\"filename\":\"screen.jpg\""), std::string::npos) << received;
    EXPECT_NE(received.find(fmt::format("\"filesize\":{}", jpeg.size())), std::string::npos) << received;
    // The listing escapes what is not ASCII.
    const auto files = JsonMapper::ReadMembers(received.substr(1, received.size() - 2));
    const auto message = std::ranges::find(files, "message", &std::pair<std::string, std::string>::first);
    ASSERT_NE(message, files.end()) << received;
    EXPECT_TRUE(message->second.ends_with("から画像がアップロードされました")) << message->second;
}

TEST_F(ReportUploadServer, AWrongTokenIsRefusedAndTheGameGoesOn) {
    ServerProcess server;
    const std::string token = Settings::Get("report_chat_token");
    Settings::Set("report_chat_token", "00000000000000000000000000000000");
    ChatWorkAPI::Rooms();
    ASSERT_TRUE(ChatWorkAPI::Rooms_Files("bytes", "dump", ChatWorkAPI::ContentType::JSON, "", 1));
    Settle();
    World::Step();
    Settings::Set("report_chat_token", token);
    EXPECT_EQ(Received(server), "[]");
    EXPECT_TRUE(server.IsRunning());
}

}  // namespace
}  // namespace tw
