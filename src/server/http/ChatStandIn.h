// A stand-in for the chat service that receives the developers' problem reports, served in test mode only. It checks
// the token header against the setting report_chat_token, keeps each uploaded file under a number of its own (never
// under the name that came with it), and lists what a room has received.
#pragma once

#include <memory>
#include <string>

namespace tw::Server {

class HttpServer;

class ChatStandIn {
public:
    /// Uploads are kept in `folder`/chat.
    explicit ChatStandIn(std::string folder);
    ~ChatStandIn();

    /// Adds the service's routes below "/chat/v2/".
    void Serve(HttpServer& http);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace tw::Server
