// What the server reads from the packed content once at start: the bundle versions, the terms and the master tables,
// which the game's rules read through their own classes.
#pragma once

#include <map>
#include <string>

#include "server/referee/Exchanges.h"

namespace tw::Server {

struct ServerContent {
    /// Throws std::runtime_error when the folder lacks the tables or the bundle list.
    static ServerContent Load(const std::string& folder);

    /// The bundle's version by its folder and file name, such as "xlsDB/xlsDB"; 0 for an unknown bundle.
    int BundleVersion(const std::string& path) const;

    std::string folder;
    std::string assetFolder;  ///< The folder that "AssetBundles_Android/" stands for.
    std::string pageFolder;
    std::map<std::string, int, std::less<>> bundleVersions;
    std::string terms;  ///< With "<br>" for line breaks.
    int termsVersion = 0;
    ExchangeCatalogue exchanges;  ///< The goods of the exchange shops.
};

}  // namespace tw::Server
