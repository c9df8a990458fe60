/*
 * Runs one post as a small state machine: a short wait after the network is set up, a login if
 * there is none, the post, then a message with the outcome. Update drives the wait and the message
 * window, while the network's callbacks drive the steps between them, so nothing here times out a
 * login or a post. The outcome reaches the polling caller only after the player has answered the
 * message.
 */
#include "game/core/social/TwitterAccess.h"

#include "base/Text.h"
#include "game/core/CommonOverlays.h"
#include "platform/Settings.h"
#include "platform/services/Community.h"
#include "platform/services/SocialPost.h"

namespace tw {
namespace {

constexpr const char* kLoginFailed = "ログインに失敗しました。";
constexpr const char* kPostFailed = "投稿を失敗しました。";
constexpr const char* kPosted = "投稿しました。";
constexpr const char* kUnauthorised = "認証エラーです。";
constexpr const char* kDuplicate = "多重投稿はできません。";
constexpr const char* kNotPosted = "投稿できませんでした。";

}  // namespace

DEFINE_COMPONENT(TwitterAccess) {
    SETTINGS(m_TouchBlocker, m_PostText);
}

// The network's answers go to one receiver, so each post takes them for itself: the town and its notices each have
// a poster of their own.
void TwitterAccess::ListenToNetwork() {
    SocialPost::SetEvents({
        .loginSucceeded = Bind(this, [this] { OnLoginSucceeded(); }),
        .loginFailed = Bind(this, [this](const std::string&) { OnLoginFailed(); }),
        .requestFinished = Bind(this, [this](const std::string* result) { OnRequestFinished(result); }),
        .requestFailed = Bind(this, [this](const std::string&) { OnRequestFailed(); }),
    });
}

void TwitterAccess::OnDisable() {
    // Only a poster with a post in flight holds the receivers.
    if (m_State != eState::eIdle) SocialPost::SetEvents({});
    // Until the wait after Init is over, a reported login failure is ignored; this puts the flag
    // back for the next post.
    m_isListeningToLoginFailure = false;
    m_State = eState::eIdle;
}

void TwitterAccess::InitAndPost() {
    Init();
    m_State = eState::eWaitInit;
    m_waitCnt = WAIT_TWITTER_INIT;
}

// The key and the secret are the app's, and are kept in the settings.
void TwitterAccess::Init() {
    ListenToNetwork();
    SocialPost::Init(Settings::Get("social_consumer_key"), Settings::Get("social_consumer_secret"));
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
}

void TwitterAccess::LogIn() {
    if (SocialPost::IsLoggedIn()) {
        Post();
    } else {
        SocialPost::ShowLoginDialog();
    }
    // Also set when a login already exists and the post has gone out. That path never enters
    // eWaitPost: the request's answer takes it straight to an outcome.
    m_State = eState::eWaitLogin;
}

void TwitterAccess::Post() {
    SocialPost::PostStatusUpdate(m_PostText);
}

void TwitterAccess::End() {
    m_isListeningToLoginFailure = false;
    m_State = eState::eIdle;
    // Init raised this blocker and only End lowers it, so the caller has to call End after a
    // failure as well as after a success.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
}

void TwitterAccess::OnLoginSucceeded() {
    Post();
    m_State = eState::eWaitPost;
}

void TwitterAccess::OnLoginFailed() {
    if (m_isListeningToLoginFailure) Report(kLoginFailed, eState::eErrorLogin);
}

void TwitterAccess::OnRequestFailed() {
    SocialPost::Logout();
    Report(kPostFailed, eState::eErrorPost);
}

void TwitterAccess::OnRequestFinished(const std::string* result) {
    // The answer is searched as text, not parsed: one that lacks the word "errors" counts as
    // posted, even when it is empty. A null answer is a failure.
    if (result && !Text::Contains(*result, "errors")) return Report(kPosted, eState::eSuccessTweet);
    SocialPost::Logout();
    if (!result) return Report(kNotPosted, eState::eErrorPost);
    // The order decides when several words occur: "OAuth" wins over "duplicate", and an answer
    // with "errors" alone gets the general text.
    const char* text = Text::Contains(*result, "OAuth")       ? kUnauthorised
                       : Text::Contains(*result, "duplicate") ? kDuplicate
                                                              : kNotPosted;
    Report(text, eState::eErrorPost);
}

void TwitterAccess::Report(const std::string& text, eState state) {
    if (CommonOverlays* overlays = CommonOverlays::Current()) overlays->OpenError(text, false);
    m_State = state;
}

void TwitterAccess::Update() {
    switch (m_State) {
        case eState::eWaitInit:
            // With frames of 0.1 s, the 0.25 s run down to 0.15, 0.05 and -0.05, so the third
            // update logs in.
            m_waitCnt -= Time::Delta();
            if (m_waitCnt > 0) return;
            m_waitCnt = 0;
            m_isListeningToLoginFailure = true;
            LogIn();
            break;
        case eState::eErrorLogin:
        // Both failures end in the one state eError, so the caller need not tell a failed login
        // from a failed post.
        case eState::eErrorPost: AwaitWindow(eState::eError); break;
        case eState::eSuccessTweet: AwaitWindow(eState::eSuccess); break;
        default: break;
    }
}

// The window closes itself when its button is pressed. Without the shared windows there is nothing to wait for.
void TwitterAccess::AwaitWindow(eState next) {
    CommonOverlays* overlays = CommonOverlays::Current();
    if (!overlays || overlays->PollError()) m_State = next;
}

DEFINE_COMPONENT(LobiAccess) {}

void LobiAccess::Awake() {
    // The first one to wake keeps the place; a later one leaves it alone.
    if (!Instance) Instance = this;
}

void LobiAccess::StartChat() {
    Community::StartChat();
}

}  // namespace tw
