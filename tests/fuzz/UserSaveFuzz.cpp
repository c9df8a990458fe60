// A user save, which may come from the server, is either refused or read into data that can be saved again.
#include <cstdint>
#include <stdexcept>

#include "game/data/UserDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tw::UserDataManager::Create();
    tw::UserDataManager& user = tw::UserDataManager::Instance();
    try {
        user.ImportJson({reinterpret_cast<const char*>(data), size});
    } catch (const std::runtime_error&) {
        return 0;
    }
    user.ImportJson(user.ExportJson(true));
    return 0;
}
