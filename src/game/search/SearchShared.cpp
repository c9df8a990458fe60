/*
 * Chooses the text for a failed reply: the network's own message if the exchange broke down,
 * otherwise the message that belongs to the server's result code.
 */
#include "game/search/SearchShared.h"

#include "game/net/eResultExtension.h"

namespace tw::SearchShared {

std::string ErrorText(const RDHBase& reply) {
    return reply.IsErrorHappened() ? reply.GetNetErrorMsg() : eResultExtension::ToMessageString(reply.GetResult());
}

}  // namespace tw::SearchShared
