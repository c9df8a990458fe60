// The id that a paying request carries, so that the server pays once for a request that is sent again.
#pragma once

#include <string>

namespace tw {

/// Hands out one id per request. While the reply to a request is lost, asking for the same thing again is the same
/// request and gets the same id, so that the server answers it as it did the first time instead of paying twice;
/// once an answer has come, or for anything else, a new id is drawn.
class RequestId {
public:
    /// The id for a request of `what`, a text that tells the request apart from any other: the good and its amount,
    /// the gear sold.
    const std::string& For(const std::string& what);
    /// The request's answer came: `isLost` when no reply could be read, so that the request may have been carried out.
    void Answered(bool isLost);

private:
    std::string m_What;
    std::string m_Id;
};

}  // namespace tw
