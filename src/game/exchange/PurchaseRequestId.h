// The id that an exchange's purchase carries, so that the server pays once for a purchase that is sent again.
#pragma once

#include <string>

namespace tw::exchange {

/// Hands out one id per purchase. While the reply to a purchase is lost, buying the same thing again is the same
/// purchase and gets the same id, so that the server answers it as it did the first time instead of paying twice;
/// once an answer has come, or for anything else, a new id is drawn.
class PurchaseRequestId {
public:
    /// The id for a purchase of `what`, a text that tells the good and its amount apart from any other.
    const std::string& For(const std::string& what);
    /// The purchase's answer came: `isLost` when no reply could be read, so that the purchase may have been made.
    void Answered(bool isLost);

private:
    std::string m_What;
    std::string m_Id;
};

}  // namespace tw::exchange
