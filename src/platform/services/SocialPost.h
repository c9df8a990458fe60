// Posting a text to the social network, with the network's own login when it is needed.
//
// The desktop form leaves the machine for nothing: it keeps the posts, and refuses a post that repeats the last one,
// as the network does.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tw::SocialPost {

struct Events {
    std::function<void()> loginSucceeded;
    std::function<void(const std::string& error)> loginFailed;
    /// The network's answer as JSON text; without one, nothing could be read.
    std::function<void(const std::string* result)> requestFinished;
    std::function<void(const std::string& error)> requestFailed;
};

/// The key and secret that identify the app to the network.
void Init(const std::string& consumerKey, const std::string& consumerSecret);
bool IsLoggedIn();
/// Shows the network's login. The outcome comes on a later frame.
void ShowLoginDialog();
void Logout();
/// Posts a status update. The outcome comes on a later frame.
void PostStatusUpdate(const std::string& text);
/// Replaces the receivers of the outcomes.
void SetEvents(Events events);

/// What the desktop form has posted, the oldest first.
std::vector<std::string> GetPosts();

}  // namespace tw::SocialPost
