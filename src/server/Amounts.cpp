/*
 * Does its arithmetic and range checks in 64 bits, and narrows to int only after they pass.
 */
#include "server/Amounts.h"

#include <limits>

namespace tw::Server {

void Change(int& held, int64_t change, GameServer::eResult shortage, GameServer::eResult overflow) {
    // 2147483647 + 1 gives 2147483648 here and is refused instead of wrapping.
    const int64_t sum = int64_t{held} + change;
    RefuseIf(sum < 0, shortage);
    RefuseIf(sum > std::numeric_limits<int>::max(), overflow);
    held = static_cast<int>(sum);
}

int Checked(int64_t amount) {
    RefuseIf(amount < 0 || amount > std::numeric_limits<int>::max(), GameServer::eResult::INVALID_PARAMETERS);
    return static_cast<int>(amount);
}

}  // namespace tw::Server
