// The store serves one request at a time. Its turns are shared fairly between the senders, so that no player slows
// another: a sender's requests are served one after the other, and the senders in the order in which they asked.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

namespace tw::Server {

class RequestTurns {
public:
    /// The store's turn of one request, held while it lives. A sender who has a request waiting or being served waits
    /// for it before his next takes its place in the line; so eight connections of one player wait for each other,
    /// and another player's request waits for at most one request of each other sender.
    class Turn {
    public:
        Turn(RequestTurns& turns, std::string sender);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        RequestTurns& m_turns;
        std::string m_sender;
    };

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::set<std::string> m_inLine;  ///< The senders whose request holds a place in the line.
    uint64_t m_nextPlace = 0;
    uint64_t m_served = 0;  ///< The place whose request has the store now, or has it next.
};

}  // namespace tw::Server
