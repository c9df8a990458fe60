/*
 * Takes OtherFennoryIDController through linking a device to a signed-in account, with a stub
 * server that answers the binding. Run carries the requests through their stages and then steps
 * the controller. The tests read what SystemDataManager keeps, namely the id, the token and the
 * fennoryProcess flag, beside the controller's state. Result code 0 keeps the account, 201 keeps
 * it and raises the flag, and 203 forgets it.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "engine/World.h"
#include "game/core/social/fennoryManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/social/OtherFennoryIDController.h"
#include "game/ui/Overlays.h"
#include "messages/account_link.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "platform/services/AccountService.h"
#include "platform/services/Replies.h"
#include "support/FreshLord.h"
#include "support/QueuePlayer.h"
#include "support/StubServer.h"

namespace tw {
namespace {

using eState = OtherFennoryIDController::eState;

/// The first link of a device without an account, against a server whose answer to the binding the test gives.
struct AccountLink : testing::Test, Overlays {
    AccountLink() {
        Settings::UseLocalServer(m_server.Port());
        SceneObject::Create("Fennory")->AddComponent<fennoryManager>();
        AccountService::SetLoginScreen(nullptr);
        EXPECT_EQ(AccountService::SignIn("越後の龍", "春日山"), AccountService::eSignIn::SignedIn);
        link = SceneObject::Create("Link")->AddComponent<OtherFennoryIDController>();
    }
    ~AccountLink() override {
        // This body runs before the members are destroyed, so the requests and the account service
        // are let go while the stub server and the player still exist.
        GameServer::ClearAllRequest();
        AccountService::Release();
        World::Clear();
    }

    void Run(int frames = 30) {
        for (int frame = 0; frame < frames; ++frame) {
            // Waiting for the network first keeps its speed out of the result: requests under way
            // get up to 30 seconds to finish before the replies are handed out. The controller
            // steps after both deliveries, so it can act on them in the same frame.
            Http::WaitUntilIdle(std::chrono::seconds(30));
            ServiceReplies::Deliver();
            GameServer::Update(m_player);
            link->UpdateMain();
            Frames();
        }
    }

    Ref<OtherFennoryIDController> link;
    FreshLord m_lord;
    std::mutex m_mutex;
    std::string m_bind = R"({"resultCode":0})";
    QueuePlayer m_player;
    // Stands after m_mutex and m_bind because its handler uses them: members are built in order
    // and destroyed in reverse, so both outlive the server. A path ending in change_kind gets
    // m_bind, and other requests get result code 0.
    StubServer m_server{[this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        response.body = request.path.ends_with("change_kind") ? m_bind : R"({"resultCode":0})";
    }};
};

TEST_F(AccountLink, ABoundAccountIsKeptAndTold) {
    link->Begin();
    Run();
    const SystemDataManager& device = SystemDataManager::Instance();
    EXPECT_EQ(device.fennoryID, AccountService::GetUserId());
    EXPECT_EQ(device.accessToken, AccountService::GetAccessToken());
    EXPECT_FALSE(device.fennoryProcess);
    // Despite its name, eCommonError is where a successful link ends, and a refused one ends there
    // too. The state alone does not tell them apart; the stored id and token do.
    EXPECT_EQ(link->GetState(), eState::eCommonError);
}

TEST_F(AccountLink, AnAccountWithATownLeavesTheTakeOverToTheTitle) {
    m_bind = R"({"resultCode":201})";
    link->Begin();
    Run();
    const SystemDataManager& device = SystemDataManager::Instance();
    EXPECT_EQ(device.fennoryID, AccountService::GetUserId());
    EXPECT_TRUE(device.fennoryProcess) << "the title resumes the take-over from the flag";
    EXPECT_EQ(link->GetState(), eState::eEndPlayerLoad);
}

TEST_F(AccountLink, ADeviceLinkedByTheNameAloneLinksAgainAndOneLinkedWithAPasswordSends) {
    SystemDataManager& device = SystemDataManager::Instance();
    device.fennoryID = "F0123456789abcde";
    device.accessToken = "F0123456789abcde.signature";
    // Having an id stored is not enough for Begin to send the town: with this pair the binding
    // runs again, and the signed-in account's id and token take its place.
    link->Begin();
    Run();
    EXPECT_EQ(device.fennoryID, AccountService::GetUserId());
    EXPECT_EQ(device.accessToken, AccountService::GetAccessToken());
    EXPECT_EQ(link->GetState(), eState::eCommonError) << "linked";

    link->Setup();
    link->Begin();
    // No Run comes in between: Begin reaches this state within the call, now that the device keeps
    // the pair from the binding.
    EXPECT_EQ(link->GetState(), eState::eConfirmSendData) << "the town is sent for another device";
}

TEST_F(AccountLink, ARefusedBindingForgetsTheAccount) {
    m_bind = R"({"resultCode":203})";
    link->Begin();
    Run();
    const SystemDataManager& device = SystemDataManager::Instance();
    EXPECT_TRUE(device.fennoryID.empty());
    EXPECT_TRUE(device.accessToken.empty());
    EXPECT_FALSE(device.fennoryProcess);
    EXPECT_EQ(link->GetState(), eState::eCommonError);
}

}  // namespace
}  // namespace tw
