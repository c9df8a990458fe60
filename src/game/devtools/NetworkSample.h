// A developer's test screen for the game server's API: one scrolling column with a button for each endpoint, which
// sends the endpoint's request with fixed sample arguments through the game's request queue, and under it the outcome
// of the last request. The sign-up and login buttons run a real chain: a fresh device id, then a login that gives
// every later request its session.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/api/Request.h"
#include "game/devtools/DevGui.h"

namespace tw {

class RDHBase;

/// One button of the screen: the request id of its endpoint, its label, and the sample arguments as JSON, either an
/// object by field name or an array in the order of the endpoint's fields; empty for an endpoint without fields.
struct NetworkSampleRow {
    int id;
    const char* label;
    const char* sample;
};

/// The 222 rows in the order of the screen; row n sends the request whose id is n.
const std::vector<NetworkSampleRow>& NetworkSampleRows();

/// The request of a row with its sample arguments made afresh: dates written month/day/year are read as dates, and
/// absent records and lists go as null. The callback is the caller's.
GameServer::WWWReq NetworkSampleRequest(const NetworkSampleRow& row);

/// The event of a row: "on", its path's group and endpoint with every word capitalised and the underscores kept, and
/// "ButtonPush"; ticket_shop/get_list gives onTicket_ShopGet_ListButtonPush.
std::string NetworkSampleEventName(const NetworkSampleRow& row);

class NetworkSample : public DevGuiComponent {
    COMPONENT(NetworkSample, DevGuiComponent);

public:
    /// A handler is known by its object, so that the same one can be taken off again.
    using ButtonEventHandler = std::shared_ptr<const std::function<void()>>;

    /// Appends a handler to the event of a row; false for a name that is no event.
    bool Subscribe(const std::string& eventName, ButtonEventHandler handler);
    /// Takes the last occurrence of the handler off the event.
    bool Unsubscribe(const std::string& eventName, const ButtonEventHandler& handler);

    /// What pressing the button of row n (from 1) does: the event's handlers, or else the request with its samples.
    void Press(int row);

    const std::string& Message() const { return message; }
    const std::string& Uuid() const { return m_uuid; }

    std::string message = "none";
    Vector2 scrollPosition{0};
    int button_height = 32;

    void OnGUI() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void AddEventHandler();
    void ApiCallback(RDHBase& reply);
    void onPlayerSignup();
    void PlayerSignupCallback(RDHBase& reply);
    void onPlayerLogin();
    void PlayerLoginCallback(RDHBase& reply);
    /// A callback that does nothing once the screen has gone.
    GameServer::Callback Bind(void (NetworkSample::*method)(RDHBase&));

    std::vector<std::vector<ButtonEventHandler>> m_events;
    ButtonEventHandler m_signup;
    ButtonEventHandler m_login;
    bool m_enabledOnce = false;
    Vector2 m_shownScroll{0};
    std::string m_uuid = "00000000-0000-0000-0000-000000000000";
    std::string m_fennoryid = "0";
    int m_playerid = 0;
};

}  // namespace tw
