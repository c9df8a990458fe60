// A town's record comes from other players through the server: it is either refused or read into a town that writes
// itself back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/master/TownRecord.h"
#include "platform/Crypto.h"

namespace {

void ExpectStable(const std::optional<tw::TownRecord>& town) {
    if (!town) return;
    // The lord is not read back, so the second round must equal the first.
    const std::optional<tw::TownRecord> again = tw::TownRecord::Decode(town->Encode());
    if (!again || *again != *town) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ExpectStable(tw::TownRecord::Decode(bytes));
    ExpectStable(tw::TownRecord::Decode(tw::Crypto::ToBase64(bytes)));
    return 0;
}
