#pragma once

#include <string>

#include "base/DateTime.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "game/master/GameMessage.h"

namespace tw {

class Label;
class RDHBase;
class Sprite;

/// The speech balloon over a battle button of the town: the state of the battle that the player has entered, with the
/// time to its next turn, or for a raid the time that it still runs. Once shown it updates itself each frame, from the
/// battle store, and asks the server only what the store cannot tell: the side of a field battle, once per showing,
/// and the state of a one-to-one entry.
class CastleBattleBalloonController : public Component {
    COMPONENT(CastleBattleBalloonController, Component);

public:
    enum class eState { eIdle, eSetup, eBefore, eWaitCallback, eFriend, eEnemy, eInBattle, eEnd, eRaid };
    enum class eDispState { eHour, eHideTime };

    static constexpr Vector3 DEFAULT_TEXT_POS{6, 0, -1};
    static constexpr Vector3 BATTLE_END_TEXT_POS{6, -30, -1};
    /// The server is advancing the turn: ask again after a wait between these, in seconds.
    static constexpr float REGET_WAIT_MIN = 0.8f;
    static constexpr float REGET_WAIT_MAX = 2.0f;

    /// Shows the balloon and updates it at once.
    void Disp();
    void Hide();
    void Setup();
    /// Stores the state and gives the balloon its look.
    void SetState(eState state);
    void SetDispState(eDispState state);
    eState GetState() const { return m_State; }
    /// Seconds until the server is asked again after it was advancing the turn; below 0 when no re-ask waits.
    float GetRegetWait() const { return m_RegetWait; }

    /// Two units at most, leaving out a zero second one: "1日", "22時間", "3時間5分", "45秒".
    static std::string CountdownText(TimeSpan span);

    // Replies of the server.
    void CallbackGetTurnInfo(RDHBase& base);
    void CallbackPsbNow(RDHBase& base);
    void CallbackPSEntryField(RDHBase& base);
    void CallbackPSMatchField(RDHBase& base);
    void CallbackPSCancel(RDHBase& base);
    void KickInquireMatchingResults();
    /// Starts the delayed re-ask.
    void RegetTurnInfo();

protected:
    void Update() override;

private:
    void UpdateMain();
    void UpdateRaid();
    void UpdateSingle();
    void UpdateEastWest();
    void UpdateReget();
    void KickGetTurnInfo();
    void KickPsbNow();
    void KickPSCancel();
    /// The server no longer holds the one-to-one entry: forget it and save.
    void ForgetSingleEntry();
    /// eFriend or eEnemy by the field battle's current turn, each set only when it differs.
    void SetTurnState();
    void SetLook(float height, GameMessage::eID title, Vector3 titlePos, bool countdown);

    eState m_State = eState::eIdle;
    bool m_raidBalloon = false;
    Ref<Sprite> m_SpriteBack;
    Ref<Label> m_LabelTitle;
    Ref<SceneObject> m_HourObject;
    Ref<Label> m_LabelHourNum;
    /// The field battle's side has been asked for since the balloon was shown.
    bool m_bAskedTurnInfo = false;
    float m_RegetWait = -1;
};

}  // namespace tw
