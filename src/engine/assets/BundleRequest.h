#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleCache.h"

namespace tw {

namespace Http {
class Transfer;
}

/// Gets one bundle: from the cache when it has a sound copy, or else from the address and into the cache. Nothing
/// blocks on the network, and destroying the request aborts the transfer.
class BundleRequest {
public:
    /// Why there is no bundle: trying again helps only after a failed connection.
    enum class eFailure { eNone, eConnection, eMissing, eDamaged };

    BundleRequest(const std::string& address, BundleKey key);
    ~BundleRequest();

    /// Takes in the reply if it has come. True once there is a bundle or an error.
    bool Poll();

    /// From 0 to 1.
    float Progress() const;
    const std::shared_ptr<const AssetBundle>& Bundle() const { return m_bundle; }
    const std::string& Error() const { return m_error; }
    eFailure Failure() const { return m_failure; }

private:
    bool Open(std::string_view file);

    BundleKey m_key;
    std::unique_ptr<Http::Transfer> m_transfer;
    std::shared_ptr<const AssetBundle> m_bundle;
    std::string m_error;
    eFailure m_failure = eFailure::eNone;
};

}  // namespace tw
