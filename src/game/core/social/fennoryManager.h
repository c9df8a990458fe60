#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"

namespace tw {

class Label;
class TextInput;

/// The game's side of the publisher's account service. The title's transfer and the account screen start a login
/// and read the token and the user id when it closes; the service answers by the messages below.
class fennoryManager : public Component {
    COMPONENT(fennoryManager, Component);

public:
    using fennoryLoginCallbackHandler = std::function<void()>;
    using fennoryCloseCallbackHandler = std::function<void()>;
    using fennoryGetMyselfCallbackHandler =
        std::function<void(fennoryManager& manager, const std::string& statusCode, bool isSuccess)>;

    static inline Ref<fennoryManager> Instance;
    /// Of the last answer about the own profile.
    static const std::string& statusCode() { return s_statusCode; }

    void login(fennoryLoginCallbackHandler callback);
    void showDashboard(fennoryCloseCallbackHandler callback);
    /// Empty or nothing after a login means that it failed.
    std::optional<std::string> getAccessToken() const;
    std::optional<std::string> getUserId() const;
    /// Whether a device that stores this account id holds a link that still counts. One made when the account followed
    /// from the lord's name alone does not: anyone who knew the name could reach that account, so the device is
    /// offered the login again, with a password.
    static bool HoldsLink(const std::string& accountId);
    std::optional<std::string> getConsumerKey() const;
    void getMyself(fennoryGetMyselfCallbackHandler callback);

    // The service's messages. A message for which no callback is stored does nothing.
    void fennoryLoginClose();
    void fennoryClose();
    void fennoryGetAccessToken(const std::string&) {}
    void fennoryGetMyselfSuccess(const std::string& json) { AnswerMyself(json, true); }
    void fennoryGetMyselfError(const std::string& json) { AnswerMyself(json, false); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void AnswerMyself(const std::string& json, bool isSuccess);
    void ShowLogin();

    static inline std::string s_statusCode;
    static inline fennoryLoginCallbackHandler fennoryLoginCallback;
    static inline fennoryCloseCallbackHandler fennoryCloseCallback;
    static inline fennoryGetMyselfCallbackHandler fennoryGetMyselfCallback;
};

/// The desktop's login of the account service: the player types a name and a password.
class AccountLoginWindow : public Component {
    COMPONENT(AccountLoginWindow, Component);

public:
    static constexpr const char* TEMPLATE_NAME = "AccountLogin";

private:
    void OnClickButton(Ref<SceneObject> button);
    /// Enter in the name moves on to an empty password; otherwise Enter signs in as the decide button does.
    void OnSubmit(Ref<TextInput> input);
    /// What was missing is said until the player types again.
    void OnChange();
    void Decide();

    Ref<TextInput> m_Input;
    Ref<TextInput> m_Password;
    Ref<Label> m_Problem;
};

}  // namespace tw
