// The check of the client's version, which is the first request of every start.
#pragma once

#include <string>

#include "game/api/Endpoint.h"
#include "game/api/records/Codes.h"

namespace tw {

/// Answers OUTDATED when the client must be updated, and APPLYING when it must turn to the review environment.
struct AppVersionBody {
    std::string appVersion;
    GameServer::eDevicePlatform platform{};
    FIELDS(appVersion, platform);
};
struct RDHAppCheck_Version : RDHBase {
    int termsOfServicesver = 0;
    std::string termsOfServices;  ///< With "<br>" for line breaks.
    int titleAbver = 0;           ///< The version of the title's bundle.
    int abVer = 0;                ///< The version of the master bundle.
    REPLY_FIELDS(termsOfServicesver, termsOfServices, titleAbver, abVer);
};
ENDPOINT(133, App, Check_Version, "app/check_version", AppVersionBody, RDHAppCheck_Version, .hasQuery = true);

}  // namespace tw
