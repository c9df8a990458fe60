/*
 * Imitates the network in memory, with the login state, receivers and posts in one shared State.
 * Requests are queued as service replies and do their work only when those are delivered. They
 * therefore see the state and the receivers of that moment, not those of the call.
 */
#include "platform/services/SocialPost.h"

#include <fmt/format.h>

#include "platform/services/Replies.h"

namespace tw::SocialPost {
namespace {

constexpr const char* kDuplicate = R"({"errors":[{"code":187,"message":"Status is a duplicate."}]})";
constexpr const char* kUnauthorised = R"({"errors":[{"code":89,"message":"Invalid or expired OAuth token."}]})";

struct State {
    bool isInitialised = false;
    bool isLoggedIn = false;
    Events events;
    std::vector<std::string> posts;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void Init(const std::string& consumerKey, const std::string& consumerSecret) {
    Current().isInitialised = !consumerKey.empty() && !consumerSecret.empty();
}

bool IsLoggedIn() {
    return Current().isLoggedIn;
}

// On the desktop the player is the machine's user, so a login succeeds whenever the app is set up.
void ShowLoginDialog() {
    // An Init made after this call but before delivery still lets the login succeed.
    ServiceReplies::Post([] {
        State& state = Current();
        state.isLoggedIn = state.isInitialised;
        if (state.isLoggedIn && state.events.loginSucceeded) return state.events.loginSucceeded();
        if (!state.isLoggedIn && state.events.loginFailed) state.events.loginFailed("the app is not set up");
    });
}

void Logout() {
    Current().isLoggedIn = false;
}

void PostStatusUpdate(const std::string& text) {
    // The text is captured by copy, since the caller's string may be gone by delivery.
    ServiceReplies::Post([text] {
        State& state = Current();
        // Without a receiver the text is not kept either.
        if (!state.events.requestFinished) return;
        std::string answer;
        // Only the newest post is compared, so A, B, A is accepted and A, A is not.
        if (!state.isLoggedIn) {
            answer = kUnauthorised;
        } else if (!state.posts.empty() && state.posts.back() == text) {
            answer = kDuplicate;
        } else {
            state.posts.push_back(text);
            answer = fmt::format(R"({{"id":{}}})", state.posts.size());
        }
        // The pointer is to a local string, so a receiver must copy what it wants to keep.
        state.events.requestFinished(&answer);
    });
}

void SetEvents(Events events) {
    Current().events = std::move(events);
}

std::vector<std::string> GetPosts() {
    return Current().posts;
}

}  // namespace tw::SocialPost
