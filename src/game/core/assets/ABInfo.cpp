/*
 * Builds bundle addresses, reading the server setting anew on each call, so a change of
 * Version::IsApplying takes effect at once.
 */
#include "game/core/assets/ABInfo.h"

#include "game/core/Version.h"
#include "platform/Settings.h"

namespace tw::ABInfo {

std::string ASSETSERVER_URL() {
    return Settings::Get(Version::IsApplying ? "asset_url_applying" : "asset_url");
}

std::string AddressOf(std::string_view path) {
    return ASSETSERVER_URL() + BUNDLE_DEPLOY_ROOT + std::string(path) + BUNDLETYPE_INSTANCE_SUFFIX;
}

}  // namespace tw::ABInfo
