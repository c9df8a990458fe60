/*
 * Stands between the game and the account service: it passes requests on, keeps the caller's
 * callback for each kind, and calls it when the service answers. It also supplies the login window
 * that the service asks for, which hands the typed name and password back to the service and stays
 * open until they are accepted or the player closes it.
 */
#include "game/core/social/fennoryManager.h"

#include "base/Json.h"
#include "base/Text.h"
#include "engine/Scenes.h"
#include "platform/services/AccountService.h"
#include "widgets/Label.h"
#include "widgets/TextInput.h"

namespace tw {

DEFINE_COMPONENT(fennoryManager) {
    HANDLERS(fennoryLoginClose, fennoryClose, fennoryGetAccessToken, fennoryGetMyselfSuccess, fennoryGetMyselfError);
}

void fennoryManager::Awake() {
    // A second manager registers nothing, so the login screen stays bound to the first.
    if (Instance) return;
    Instance = this;
    AccountService::SetLoginScreen(Bind(this, [this] { ShowLogin(); }));
}

void fennoryManager::OnDestroy() {
    // Only the registered manager withdraws the login screen; the end of a duplicate must not take
    // it from the one in use.
    if (Instance.Get() == this) AccountService::SetLoginScreen(nullptr);
}

void fennoryManager::OnApplicationQuit() {
    AccountService::Release();
}

void fennoryManager::ShowLogin() {
    if (const auto layout = Template::Load(AccountLoginWindow::TEMPLATE_NAME)) layout->Instantiate(Object());
}

void fennoryManager::login(fennoryLoginCallbackHandler callback) {
    // There is one place for each kind of callback, so a second login before the first has ended
    // replaces the first caller's callback.
    fennoryLoginCallback = std::move(callback);
    AccountService::OpenLogin(Bind(this, [this] { fennoryLoginClose(); }));
}

void fennoryManager::showDashboard(fennoryCloseCallbackHandler callback) {
    fennoryCloseCallback = std::move(callback);
    AccountService::OpenDashboard(Bind(this, [this] { fennoryClose(); }));
}

std::optional<std::string> fennoryManager::getAccessToken() const {
    return AccountService::GetAccessToken();
}

bool fennoryManager::HoldsLink(const std::string& accountId) {
    // An account counts as linked only when its id is neither empty nor one that the service calls
    // name-only.
    return !accountId.empty() && !AccountService::IsNameOnlyId(accountId);
}

std::optional<std::string> fennoryManager::getUserId() const {
    return AccountService::GetUserId();
}

std::optional<std::string> fennoryManager::getConsumerKey() const {
    return AccountService::GetConsumerKey();
}

void fennoryManager::getMyself(fennoryGetMyselfCallbackHandler callback) {
    fennoryGetMyselfCallback = std::move(callback);
    AccountService::GetMyself(Bind(this, [this](const std::string& json) { fennoryGetMyselfSuccess(json); }),
                              Bind(this, [this](const std::string& json) { fennoryGetMyselfError(json); }));
}

void fennoryManager::fennoryLoginClose() {
    if (fennoryLoginCallback) fennoryLoginCallback();
}

void fennoryManager::fennoryClose() {
    if (fennoryCloseCallback) fennoryCloseCallback();
}

// The service's answer is outside data: a text that is no object leaves the status code empty.
void fennoryManager::AnswerMyself(const std::string& json, bool isSuccess) {
    // Cleared first, so that an unreadable answer cannot pass on the code of the one before.
    s_statusCode.clear();
    try {
        for (const auto& [name, value] : JsonMapper::ReadMembers(json)) {
            if (name == "statusCode") s_statusCode = value;
        }
    } catch (const JsonError&) {
    }
    // Called even when the text could not be read. Success is what the caller of this method says,
    // not something derived from the status code.
    if (fennoryGetMyselfCallback) fennoryGetMyselfCallback(*this, s_statusCode, isSuccess);
}

DEFINE_COMPONENT(AccountLoginWindow) {
    BINDS(m_Input, m_Password, m_Problem);
    HANDLERS(OnClickButton, OnSubmit, OnChange);
}

void AccountLoginWindow::OnClickButton(Ref<SceneObject> button) {
    if (!button) return;
    if (button->Name() == "ButtonDecide") return Decide();
    // Closing tells the service that the sign-in is given up. Any button but ButtonDecide then
    // destroys the window, whatever its name.
    if (button->Name() == "ButtonClose") AccountService::CancelSignIn();
    Object()->Destroy();
}

void AccountLoginWindow::OnSubmit(Ref<TextInput> input) {
    // Enter in the name field moves on to the password while that is blank, and a password of
    // spaces counts as blank here. In every other case Enter decides.
    if (input == m_Input && Text::Trim(m_Password->Text()).empty()) {
        // Once this frame's keys are read, so that the same Enter does not also reach the password.
        Delay(0, [this] { m_Password->SetSelected(true); });
        return;
    }
    Decide();
}

void AccountLoginWindow::OnChange() {
    // Typing takes away the complaint about the previous attempt.
    m_Problem->SetPlainText("");
}

void AccountLoginWindow::Decide() {
    // A missing name or password leaves the window open with its message, so that the player can
    // try again.
    switch (AccountService::SignIn(m_Input->Text(), m_Password->Text())) {
        case AccountService::eSignIn::SignedIn: return Object()->Destroy();
        case AccountService::eSignIn::NoName: return m_Problem->SetPlainText("お名前を入力してください。");
        case AccountService::eSignIn::NoPassword: return m_Problem->SetPlainText("パスワードを入力してください。");
    }
}

}  // namespace tw
