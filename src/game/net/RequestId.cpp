/*
 * Keeps the last request's text and id until an answer clears the id.
 */
#include "game/net/RequestId.h"

#include "platform/Crypto.h"

namespace tw {

const std::string& RequestId::For(const std::string& what) {
    // An empty id means that the last request was answered, so even the same text gets a new one.
    if (m_Id.empty() || what != m_What) {
        m_What = what;
        m_Id = Crypto::NewGuid();
    }
    return m_Id;
}

void RequestId::Answered(bool isLost) {
    if (!isLost) m_Id.clear();
}

}  // namespace tw
