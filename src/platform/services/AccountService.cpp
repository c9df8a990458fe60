#include "platform/services/AccountService.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "platform/Crypto.h"
#include "platform/Settings.h"
#include "platform/services/Replies.h"

namespace tw::AccountService {
namespace {

constexpr const char* kKeySetting = "account_key";
/// The desktop form's own consumer key, since no publisher hands one out.
constexpr const char* kConsumerKey = "tarnwick-desktop";
/// Rounds of the key derivation that gives an account's user id: enough that trying passwords for a known name takes
/// long, few enough that a sign-in takes a moment.
constexpr int kIdIterations = 600000;
constexpr size_t kIdBytes = 32;
/// Longer than the ids that followed from a name alone, so that those can be told apart.
constexpr size_t kIdDigits = 32;
constexpr size_t kNameOnlyIdDigits = 15;

struct State {
    std::optional<std::string> userId;
    std::optional<std::string> token;
    std::function<void()> showLogin;
    std::function<void()> onLoginClose;
};

State& Current() {
    static State state;
    return state;
}

void CloseLogin() {
    if (auto onClose = std::exchange(Current().onLoginClose, nullptr)) ServiceReplies::Post(std::move(onClose));
}

}  // namespace

void OpenLogin(std::function<void()> onClose) {
    Current().onLoginClose = std::move(onClose);
    if (Current().showLogin) return Current().showLogin();
    CloseLogin();
}

void OpenDashboard(std::function<void()> onClose) {
    if (onClose) ServiceReplies::Post(std::move(onClose));
}

std::optional<std::string> GetAccessToken() {
    return Current().token;
}

std::optional<std::string> GetAccessTokens() {
    return Current().token;
}

std::optional<std::string> GetUserId() {
    return Current().userId;
}

std::optional<std::string> GetConsumerKey() {
    return kConsumerKey;
}

bool GetMyself(std::function<void(const std::string& json)> onSuccess,
               std::function<void(const std::string& json)> onError) {
    const std::optional<std::string> id = Current().userId;
    ServiceReplies::Post([id, onSuccess = std::move(onSuccess), onError = std::move(onError)] {
        if (id) return onSuccess(fmt::format(R"({{"statusCode":"200","id":"{}"}})", *id));
        onError(R"({"statusCode":"401","errorCode":"not_signed_in"})");
    });
    return true;
}

void Release() {
    Current().userId.reset();
    Current().token.reset();
}

void SetLoginScreen(std::function<void()> show) {
    Current().showLogin = std::move(show);
}

eSignIn SignIn(std::string_view name, std::string_view password) {
    if (Text::Trim(name).empty()) return eSignIn::NoName;
    if (Text::Trim(password).empty()) return eSignIn::NoPassword;
    const std::string userId = UserIdOf(name, password);
    Current().userId = userId;
    Current().token = MakeToken(userId, Settings::Get(kKeySetting));
    CloseLogin();
    return eSignIn::SignedIn;
}

void CancelSignIn() {
    CloseLogin();
}

std::string UserIdOf(std::string_view name, std::string_view password) {
    // The salt is the purpose and the name, so that one password gives each name an id of its own and a table made
    // for another system helps nobody.
    const std::string salt = fmt::format("tarnwick account id\n{}", Text::Trim(name));
    const std::string key = Crypto::Pbkdf2HmacSha256(password, salt, kIdIterations, kIdBytes);
    return "F" + Crypto::ToHex(key).substr(0, kIdDigits);
}

bool IsNameOnlyId(std::string_view userId) {
    return userId.size() == 1 + kNameOnlyIdDigits && userId.front() == 'F' &&
           userId.find_first_not_of("0123456789abcdef", 1) == std::string_view::npos;
}

std::string MakeToken(std::string_view userId, std::string_view key) {
    return fmt::format("{}.{}", userId, Crypto::ToHex(Crypto::HmacSha256(key, userId)));
}

std::optional<std::string> CheckToken(std::string_view token, std::string_view key) {
    const size_t dot = token.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string userId(token.substr(0, dot));
    if (MakeToken(userId, key) != token) return std::nullopt;
    return userId;
}

}  // namespace tw::AccountService
