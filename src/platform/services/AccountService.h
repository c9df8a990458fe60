// The publisher's account service, with which a player links the game to an account and moves it to another device.
//
// The desktop form has no service behind it. Its login asks the game for a name and a password (SetLoginScreen) and
// signs in with them: the user id follows from both through a slow key derivation, so that nobody reaches an account
// by its name alone, and the access token is that id signed with the setting "account_key", which the local server
// shares and checks with CheckToken. The password itself is kept nowhere.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tw::AccountService {

/// Shows the login; `onClose` is called once it has closed, on a later frame, whether or not the player signed in.
void OpenLogin(std::function<void()> onClose);
/// Shows the account's page; `onClose` as for the login.
void OpenDashboard(std::function<void()> onClose);

/// Nothing before a sign-in.
std::optional<std::string> GetAccessToken();
std::optional<std::string> GetAccessTokens();
std::optional<std::string> GetUserId();
std::optional<std::string> GetConsumerKey();
/// Asks for the own profile. The answer, a JSON object, comes on a later frame: with "statusCode" and "id", or with
/// "errorCode". False when the question could not be asked.
bool GetMyself(std::function<void(const std::string& json)> onSuccess,
               std::function<void(const std::string& json)> onError);
/// Forgets the sign-in, as the app quits.
void Release();

// ---- The desktop form ----

/// What shows the login on the desktop. It ends with SignIn or CancelSignIn. Without one, a login closes at once.
void SetLoginScreen(std::function<void()> show);
enum class eSignIn { SignedIn, NoName, NoPassword };
/// Refuses a name or a password that is empty after trimming; the login then stays open.
eSignIn SignIn(std::string_view name, std::string_view password);
void CancelSignIn();

/// The user id of the account that signs in with this name and password. The name counts without the spaces around
/// it, the password as it was typed; neither may be empty.
std::string UserIdOf(std::string_view name, std::string_view password);
/// Whether a user id has the form of those that followed from a name alone, before the login asked for a password:
/// "F" and 15 hexadecimal digits. Whoever knows the name reaches such an account, so a device that holds one links
/// again. Today's ids are longer.
bool IsNameOnlyId(std::string_view userId);
/// "<user id>.<signature>", the signature being HMAC-SHA256 of the user id under `key`, in hexadecimal.
std::string MakeToken(std::string_view userId, std::string_view key);
/// The user id of a token that was signed with `key`; nothing for any other text.
std::optional<std::string> CheckToken(std::string_view token, std::string_view key);

}  // namespace tw::AccountService
