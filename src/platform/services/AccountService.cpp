#include "platform/services/AccountService.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "platform/Crypto.h"
#include "platform/Settings.h"
#include "platform/services/Replies.h"

namespace tw::AccountService {
namespace {

constexpr size_t kHmacBlock = 64;
constexpr const char* kKeySetting = "account_key";
/// The desktop form's own consumer key, since no publisher hands one out.
constexpr const char* kConsumerKey = "tarnwick-desktop";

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

/// The raw 32 bytes of SHA-256.
std::string Digest(std::string_view bytes) {
    const std::string hex = Crypto::Sha256Hex(bytes);
    std::string raw;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) raw += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return raw;
}

std::string Hmac(std::string_view key, std::string_view message) {
    std::string block = key.size() > kHmacBlock ? Digest(key) : std::string(key);
    block.resize(kHmacBlock, '\0');
    std::string inner(kHmacBlock, '\0'), outer(kHmacBlock, '\0');
    for (size_t i = 0; i < kHmacBlock; ++i) {
        inner[i] = static_cast<char>(block[i] ^ 0x36);
        outer[i] = static_cast<char>(block[i] ^ 0x5c);
    }
    return Crypto::ToHex(Digest(outer + Digest(inner + std::string(message))));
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

bool SignIn(std::string_view name) {
    const std::string trimmed(Text::Trim(name));
    if (trimmed.empty()) return false;
    const std::string userId = UserIdOf(trimmed);
    Current().userId = userId;
    Current().token = MakeToken(userId, Settings::Get(kKeySetting));
    CloseLogin();
    return true;
}

void CancelSignIn() {
    CloseLogin();
}

std::string UserIdOf(std::string_view name) {
    return "F" + Crypto::Sha256Hex(Text::Trim(name)).substr(0, 15);
}

std::string MakeToken(std::string_view userId, std::string_view key) {
    return fmt::format("{}.{}", userId, Hmac(key, userId));
}

std::optional<std::string> CheckToken(std::string_view token, std::string_view key) {
    const size_t dot = token.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string userId(token.substr(0, dot));
    if (MakeToken(userId, key) != token) return std::nullopt;
    return userId;
}

}  // namespace tw::AccountService
