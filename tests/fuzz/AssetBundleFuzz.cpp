#include "engine/assets/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const tw::AssetBundle bundle({reinterpret_cast<const char*>(data), size});
    } catch (const tw::BundleError&) {
        // The one way in which a bad file may fail.
    }
    return 0;
}
