// The account link of the other menu. A device without an account signs in to the account service and its data is
// saved to the server and bound to the account; when the account already belongs to a lord, the device returns to the
// title, which takes that lord's data over. A linked device sends its data to the server for another device to take
// over, and returns to the title.
#pragma once

#include <string>
#include <utility>

#include "engine/Component.h"
#include "game/ui/ScreenKit.h"

namespace tw {

struct RDHBase;

class OtherFennoryIDController : public Component {
    COMPONENT(OtherFennoryIDController, Component);

public:
    enum class eState {
        eIdle,
        eWaitFennoryPI,
        eWaitPlayerChangeKind,
        eWaitPlayerSave,
        eConfirmSendData,
        eWaitPlayerSaveForTransition,
        eEndSendData,
        eCommonError,
        ePlayerAlreadyExists,
        eWaitPlayerLoad,
        eEndPlayerLoad,
        eEnd,
    };
    enum class eAnswer { eNone, eEnd, eReturnTitle };

    void Setup() {
        m_State = eState::eIdle;
        m_Answer = eAnswer::eNone;
    }
    void End() { m_State = eState::eIdle; }
    void Begin();
    void UpdateMain();
    eState GetState() const { return m_State; }
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }

    /// The account service's login has closed, signed in or not.
    void CallbackFennoryPI();

protected:
    void Awake() override;

private:
    /// Sends the whole user save behind the busy sign; the queue repeats it until it goes through.
    void SendSave(eState wait, void (OtherFennoryIDController::*callback)(RDHBase&));
    void KickPlayerSave();
    void CallbackPlayerSave(RDHBase& reply);
    void KickPlayerChangeKind();
    void CallbackPlayerChangeKind(RDHBase& reply);
    void KickPlayerSaveForTransition();
    void CallbackPlayerSaveForTransition(RDHBase& reply);
    /// The link did not come about: the device record forgets the account and the lord is told to try again.
    void FailLink();
    void Tell(const std::string& text, eState next);
    void Finish(eAnswer answer);

    eState m_State = eState::eIdle;
    eAnswer m_Answer = eAnswer::eNone;
    Ref<SceneObject> m_TouchBlocker;
    /// The account of the last login, held until the server has bound it. The token is a secret: it is never shown
    /// or written anywhere but the device record.
    std::string m_fennoryID;
    std::string m_accessToken;
    ScreenModal m_Modal;
};

ENUM_NAMES(OtherFennoryIDController::eState, eIdle, eWaitFennoryPI, eWaitPlayerChangeKind, eWaitPlayerSave,
           eConfirmSendData, eWaitPlayerSaveForTransition, eEndSendData, eCommonError, ePlayerAlreadyExists,
           eWaitPlayerLoad, eEndPlayerLoad, eEnd);

}  // namespace tw
