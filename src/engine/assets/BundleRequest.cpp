/*
 * Looks in the cache while it is constructed, and starts a transfer only if no usable bundle came
 * from there. From then on Poll drives it: a held transfer means that the request still runs, and
 * dropping it marks the end.
 */
#include "engine/assets/BundleRequest.h"

#include "platform/Http.h"

namespace tw {
namespace {

/// The server has no such file, and will not have it when asked again.
bool IsMissing(int status) {
    return status == 404 || status == 410;
}

}  // namespace

BundleRequest::BundleRequest(const std::string& address, BundleKey key) : m_key(std::move(key)) {
    if (const auto cached = BundleCache::Read(m_key)) {
        if (Open(*cached)) return;
        // Drops the damaged copy along with the other editions of that name. Open has left its
        // message in m_error, which must not linger as the download's.
        BundleCache::Remove(m_key.name);
        m_error.clear();
    }
    m_transfer = std::make_unique<Http::Transfer>(Http::Request{address, {}, {}});
}

// Defined here because the header only declares Http::Transfer, and deleting one needs the full
// type.
BundleRequest::~BundleRequest() = default;

bool BundleRequest::Poll() {
    if (m_transfer && m_transfer->IsDone()) {
        const Http::Response& response = m_transfer->Result();
        if (response.error) {
            m_error = *response.error;
            m_failure = IsMissing(response.status) ? eFailure::eMissing : eFailure::eConnection;
        } else if (Open(response.body)) {
            // Stored only after it has opened, so a damaged reply does not enter the cache. A
            // failed store is ignored, as the bundle is already in memory.
            BundleCache::Store(m_key, response.body);
        } else {
            m_failure = eFailure::eDamaged;
        }
        m_transfer.reset();
    }
    return !m_transfer;
}

float BundleRequest::Progress() const {
    if (m_transfer) return m_transfer->DownloadProgress();
    return m_bundle ? 1 : 0;
}

bool BundleRequest::Open(std::string_view file) {
    try {
        m_bundle = std::make_shared<AssetBundle>(file);
    } catch (const BundleError& error) {
        m_error = error.what();
    }
    return m_bundle != nullptr;
}

}  // namespace tw
