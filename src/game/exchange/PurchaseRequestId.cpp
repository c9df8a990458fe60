/*
 * Asks for an id before a purchase and reports afterwards: an empty m_Id makes the next call draw
 * one.
 */
#include "game/exchange/PurchaseRequestId.h"

#include "platform/Crypto.h"

namespace tw::exchange {

const std::string& PurchaseRequestId::For(const std::string& what) {
    if (m_Id.empty() || what != m_What) {
        m_What = what;
        m_Id = Crypto::NewGuid();
    }
    return m_Id;
}

void PurchaseRequestId::Answered(bool isLost) {
    if (!isLost) m_Id.clear();
}

}  // namespace tw::exchange
