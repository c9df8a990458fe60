// Whatever a server sends, every reply class reads it or reports a failure.
#include <cstdint>
#include <cstdlib>
#include <set>

#include "game/api/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto factories = [] {
        std::set<tw::GameServer::ReplyFactory> all;
        for (const auto& request : tw::GameServer::Catalogue()) all.insert(request.makeReply);
        return all;
    }();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto makeReply : factories) makeReply(text, {});
    if ((*factories.begin())(text, "the transfer failed")->Succeeded()) std::abort();
    return 0;
}
