#pragma once

#include <deque>
#include <map>

#include "base/DateTime.h"
#include "engine/Component.h"
#include "engine/assets/BundleRequest.h"
#include "game/core/assets/AssetTicket.h"

namespace tw {

/// The one place where bundles are fetched, strictly one after the other. Call mDownLoad, poll mGetDownLoadState each
/// frame, and at `end` take what is needed from mGetAssetBundle and call mLoadEnd. After `error` the ticket is gone; a
/// retry is a new mDownLoad.
class CommonAssetBundle : public Component {
    COMPONENT(CommonAssetBundle, Component);

public:
    enum class eDownLoadState { start, access, error, end };

    /// A download fails when it makes no progress for longer than this.
    static constexpr float TIME_OUT_SEC = 30;
    static constexpr uint64_t CACHE_MAX = 800 << 20;

    static inline Ref<CommonAssetBundle> Instance;

    /// A file name that already has a live ticket gives that ticket, whatever the folder, version and cache type,
    /// unless it has failed.
    AssetTicket mDownLoad(const std::string& address, int version, eCacheType cacheType = eCacheType::name);
    /// `error` for a ticket that is not live.
    eDownLoadState mGetDownLoadState(AssetTicket ticket) const;
    /// Why a ticket in `error` has no bundle; a stalled transfer and a ticket that is not live count as a failed
    /// connection.
    BundleRequest::eFailure mGetFailure(AssetTicket ticket) const;
    /// The progress, from 0 to 1.
    float mGetLoadInfo(AssetTicket ticket) const;
    /// Null unless the state is `end`.
    std::shared_ptr<const AssetBundle> mGetAssetBundle(AssetTicket ticket) const;
    /// Does nothing unless the state is `end`.
    void mLoadEnd(AssetTicket ticket);
    /// Drops the cached copy of a ticket's bundle, found damaged inside, so that the next request fetches it anew.
    void mForget(AssetTicket ticket);

    static const AssetBundle::Asset& getMainAsset(const AssetBundle& bundle) { return bundle.Assets().front(); }
    static std::string CreateStampedURL(const std::string& address, int version);
    /// Whether a request with the cache type `name` would need no download.
    static bool IsCached(const std::string& address, int version);
    static void setMaximumAvailableDiskSpace();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct clsABInfo {
        std::string mFileName;  // As it was asked for.
        std::string mURL;
        BundleKey mCacheKey;
        eDownLoadState mState = eDownLoadState::start;
        std::unique_ptr<BundleRequest> mRequest{};
    };

    void Begin(clsABInfo& info);
    void Watch(clsABInfo& info);
    void DeleteInfo(AssetTicket ticket);

    AssetTicket mTicketNum = 0;
    std::deque<AssetTicket> mLoadTicket;
    std::map<AssetTicket, clsABInfo> mAssetDic;
    std::map<std::string, AssetTicket> mNameTicketDic;
    float m_lastProgress = 0;
    TimeSpan m_lastProgressTime;
};

}  // namespace tw
