#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

/// Posts a text to the social network, with its login when needed, and tells the player the outcome in the error
/// window. Call SetPostText and InitAndPost, poll GetState until eSuccess or eError, then call End.
class TwitterAccess : public Component {
    COMPONENT(TwitterAccess, Component);

public:
    enum class eState {
        eIdle,
        eWaitInit,
        eWaitLogin,
        eWaitPost,
        eSuccess,
        eError,
        eErrorLogin,
        eErrorPost,
        eSuccessTweet
    };

    /// Between setting the plug-in up and logging in.
    static constexpr float WAIT_TWITTER_INIT = 0.25f;

    void SetPostText(std::string text) { m_PostText = std::move(text); }
    void InitAndPost();
    void Init();
    void LogIn();
    void Post();
    void End();
    eState GetState() const { return m_State; }

protected:
    void OnDisable() override;
    void Update() override;

private:
    void ListenToNetwork();
    void OnLoginSucceeded();
    void OnLoginFailed();
    void OnRequestFinished(const std::string* result);
    void OnRequestFailed();
    /// Tells the player, and goes to `state`.
    void Report(const std::string& text, eState state);
    void AwaitWindow(eState next);

    eState m_State = eState::eIdle;
    float m_waitCnt = 0;
    bool m_isListeningToLoginFailure = false;
    Ref<SceneObject> m_TouchBlocker;
    std::string m_PostText = "テスト";
};

/// Opens the game's official community.
class LobiAccess : public Component {
    COMPONENT(LobiAccess, Component);

public:
    static inline Ref<LobiAccess> Instance;

    void StartChat();
    void Setup() {}
    /// A player that the community handed over, 0 for none. Nothing here hands one over.
    int GetReceivedPlayerID() const { return received_player_id; }
    void ResetReceivedPlayerID() { received_player_id = 0; }

protected:
    void Awake() override;

private:
    int received_player_id = 0;
};

}  // namespace tw
