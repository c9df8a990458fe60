/*
 * Draws the test screen's buttons and carries a press through to the message shown below them. A
 * press runs the handlers subscribed to the row's event or, where there are none, queues the row's
 * sample request with a general callback. Sign-up and login are such handlers; they share the
 * device id kept in the screen, so a login uses the id of the last sign-up, and its reply sets the
 * session id. The queue is stepped by the game's frame or, without a game, by Update. Awake has to
 * size the handler lists before OnEnable subscribes.
 */
#include "game/devtools/NetworkSample.h"

#include <imgui.h>

#include "engine/render/Screen.h"
#include "game/api/PlayerApi.h"
#include "game/core/clsCommonSystem.h"
#include "game/net/GameServer.h"
#include "game/net/KWwww.h"
#include "game/net/eResultExtension.h"
#include "platform/Crypto.h"

namespace tw {
namespace {

// Rows count from 1: row 95 is element 94 of the list.
constexpr int kSignupRow = 95;
constexpr int kLoginRow = 86;

std::string Capitalised(std::string_view words) {
    std::string out(words);
    for (size_t i = 0; i < out.size(); ++i) {
        // toupper is undefined for a negative char, hence the cast to unsigned char.
        if (i == 0 || out[i - 1] == '_') out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
    }
    return out;
}

/// What a reply that came back refused says.
std::string Refused(std::string_view what, GameServer::eResult result) {
    return fmt::format("{}失敗（結果 {}）", what, static_cast<int>(result));
}

}  // namespace

std::string NetworkSampleEventName(const NetworkSampleRow& row) {
    // The labels begin with a full-width space, three bytes in UTF-8, which is cut off; the path
    // then runs to the first ordinary space. A label that starts with mail/send_info gives
    // onMailSend_InfoButtonPush.
    const std::string_view label = std::string_view(row.label).substr(std::string_view("　").size());
    const std::string_view path = label.substr(0, label.find(' '));
    const size_t slash = path.find('/');
    return "on" + Capitalised(path.substr(0, slash)) + Capitalised(path.substr(slash + 1)) + "ButtonPush";
}

DEFINE_COMPONENT(NetworkSample) {
    SETTINGS(message, scrollPosition, button_height);
}

void NetworkSample::Awake() {
    m_events.assign(NetworkSampleRows().size(), {});
}

void NetworkSample::OnEnable() {
    DevGuiComponent::OnEnable();
    // Enabling again must not subscribe again, or one press would send two sign-ups, nor clear
    // requests that this screen has queued.
    if (m_enabledOnce) return;
    m_enabledOnce = true;
    // Requests queued before the screen came are dropped, and their callbacks never run.
    GameServer::ClearAllRequest();
    AddEventHandler();
}

void NetworkSample::Update() {
    // The game's frame steps the queue; a scene of the tools alone, with no game round it, steps it here.
    if (clsCommonSystem::Instance()) return;
    // These dialogs show nothing and answer at once: replies are not held, PollError is true, and
    // a confirmation gets No.
    struct Silent : RequestDialogs {
        bool IsHoldingReplies() const override { return false; }
        void OpenError(const std::string&, bool) override {}
        bool PollError() override { return true; }
        void OpenConfirm(const std::string&) override {}
        Answer PollConfirm() override { return Answer::No; }
        void ReturnToTitle() override {}
    } dialogs;
    GameServer::Update(dialogs);
}

bool NetworkSample::Subscribe(const std::string& eventName, ButtonEventHandler handler) {
    const auto& rows = NetworkSampleRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (NetworkSampleEventName(rows[i]) != eventName) continue;
        m_events[i].push_back(std::move(handler));
        return true;
    }
    return false;
}

bool NetworkSample::Unsubscribe(const std::string& eventName, const ButtonEventHandler& handler) {
    const auto& rows = NetworkSampleRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (NetworkSampleEventName(rows[i]) != eventName) continue;
        std::vector<ButtonEventHandler>& handlers = m_events[i];
        const auto last = std::find(handlers.rbegin(), handlers.rend(), handler);
        if (last == handlers.rend()) return false;
        // The reverse iterator is turned into a forward one at the same element: with handlers A,
        // B, A, taking off A erases the last and leaves A, B.
        handlers.erase(std::next(last).base());
        return true;
    }
    return false;
}

void NetworkSample::AddEventHandler() {
    m_signup = std::make_shared<const std::function<void()>>([this] { onPlayerSignup(); });
    m_login = std::make_shared<const std::function<void()>>([this] { onPlayerLogin(); });
    Subscribe(NetworkSampleEventName(NetworkSampleRows()[kSignupRow - 1]), m_signup);
    Subscribe(NetworkSampleEventName(NetworkSampleRows()[kLoginRow - 1]), m_login);
}

GameServer::Callback NetworkSample::Bind(void (NetworkSample::*method)(RDHBase&)) {
    // The callback keeps a Ref instead of a bare this, because the reply comes later, when the
    // screen may be destroyed.
    return [self = Ref<NetworkSample>(this), method](RDHBase& reply) {
        if (self) (self.Get()->*method)(reply);
    };
}

void NetworkSample::Press(int row) {
    if (row < 1 || row > std::ssize(m_events)) return;
    // The copy keeps the loop valid if a handler subscribes or unsubscribes. Since handlers
    // replace the request, rows 86 and 95 do not send their samples while the handlers from
    // AddEventHandler are on.
    const std::vector<ButtonEventHandler> handlers = m_events[static_cast<size_t>(row - 1)];
    if (!handlers.empty()) {
        for (const ButtonEventHandler& handler : handlers) (*handler)();
        return;
    }
    message = "通信中";
    GameServer::WWWReq request = NetworkSampleRequest(NetworkSampleRows()[static_cast<size_t>(row - 1)]);
    request.callback = Bind(&NetworkSample::ApiCallback);
    request.retry = GameServer::eRetry::None;
    GameServer::Request(std::move(request));
}

void NetworkSample::ApiCallback(RDHBase& reply) {
    if (reply.IsErrorHappened()) {
        message = reply.GetNetErrorMsg();
    } else {
        // A refusal is no completion: its code is shown.
        message = reply.Succeeded() ? "完了" : Refused("", reply.resultCode);
    }
}

void NetworkSample::onPlayerSignup() {
    message = "通信中";
    // A new id on every press keeps one sign-up from reusing another's. It is stored at once, so a
    // login uses it even if the sign-up fails.
    m_uuid = Crypto::NewGuid();
    m_fennoryid.clear();
    GameServer::Player::Signup(Bind(&NetworkSample::PlayerSignupCallback),
                               {.accessToken = "",
                                .name = "abc",
                                .location = 0,
                                .devicePlatform = GameServer::eDevicePlatform{2},
                                .uuid = m_uuid,
                                .fennoryId = m_fennoryid,
                                .invitationId = "",
                                .pushRegistrationId = "",
                                .gender = GameServer::eGender{1}},
                               GameServer::eRetry::None);
}

void NetworkSample::PlayerSignupCallback(RDHBase& reply) {
    if (reply.IsErrorHappened()) {
        message = reply.GetNetErrorMsg();
        return;
    }
    // The cast relies on this callback being bound only to Player::Signup; a reply with a network
    // error has already returned above.
    auto& signup = static_cast<RDHPlayerSignup&>(reply);
    if (!signup.Succeeded()) {
        message = Refused("PlayerSignup", signup.resultCode);
        return;
    }
    m_playerid = signup.playerId;
    message = "PlayerSignup完了";
}

void NetworkSample::onPlayerLogin() {
    message = "通信中";
    GameServer::Player::Login(Bind(&NetworkSample::PlayerLoginCallback),
                              {.uuid = m_uuid, .accessToken = "", .pushRegistrationId = "", .fennoryId = m_fennoryid},
                              GameServer::eRetry::None);
}

void NetworkSample::PlayerLoginCallback(RDHBase& reply) {
    if (reply.IsErrorHappened()) {
        message = reply.GetNetErrorMsg();
        return;
    }
    auto& login = static_cast<RDHPlayerLogin&>(reply);
    if (!login.Succeeded()) {
        message = "PlayerLogin失敗" + eResultExtension::ToDebugString(login.resultCode);
        return;
    }
    // Set only after both checks, so a failed login leaves the earlier session id in place.
    KWwww::Instance().SetSessionID(login.sessionId);
    message = "PlayerLogin完了";
}

void NetworkSample::OnGUI() {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::Begin("NetworkSample", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    // Half the screen's width, truncated, and 50 more; four fifths of its height.
    const float width = static_cast<float>(static_cast<int>(static_cast<float>(Screen::Width()) * 0.5F) + 50);
    // A screen of 960 by 640 gives a column 530 wide and 512 high.
    const float height = static_cast<float>(static_cast<int>(static_cast<float>(Screen::Height()) * 0.8F));
    ImGui::BeginChild("Rows", {width, height}, true);
    // A position set from outside since the last pass moves the column there.
    if (scrollPosition != m_shownScroll) ImGui::SetScrollY(scrollPosition.y);
    const auto& rows = NetworkSampleRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (ImGui::Button(rows[i].label, {-1, static_cast<float>(button_height)})) Press(static_cast<int>(i) + 1);
    }
    // Both are set to the same value, so the user's own scrolling is not taken next time for a
    // position set from outside.
    scrollPosition = m_shownScroll = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
    ImGui::TextUnformatted("Responce");
    ImGui::TextUnformatted(message.c_str());
    ImGui::Button("button");
    ImGui::End();
}

}  // namespace tw
