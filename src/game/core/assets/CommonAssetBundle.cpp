/*
 * Runs bundle requests one after the other, each under a ticket whose record holds its URL, cache
 * key and state. Update works on the head of the queue only and takes it from `start` through
 * `access` to `end` or `error`. A finished ticket leaves the queue but keeps its record, and with
 * it the bundle, until mLoadEnd; a failed one is cleared away by the next Update. While a record
 * lives, the name map leads further requests for its file to the same ticket.
 */
#include "game/core/assets/CommonAssetBundle.h"

#include <algorithm>

#include "game/core/assets/ABInfo.h"
#include "game/core/screens/PlayerStore.h"
#include "game/master/ABVersionParam.h"
#include "platform/Clock.h"

namespace tw {
namespace {

std::string WithLowerCaseFileName(std::string address) {
    // Folders keep their case: "pack/UI/Icon_A" becomes "pack/UI/icon_a". Without a slash, npos +
    // 1 wraps to 0 and the whole address is lowered.
    const auto name = address.begin() + static_cast<int>(address.rfind('/') + 1);
    std::transform(name, address.end(), name, [](unsigned char c) { return std::tolower(c); });
    return address;
}

// A bundle without a row is cached by its address and version, like any other.
BundleKey HashKeyOf(const std::string& address, int version) {
    // The table is asked for the part behind the deploy root; an address without that root gets no
    // row.
    const size_t root = address.find(ABInfo::BUNDLE_DEPLOY_ROOT);
    const auto row = root == address.npos
                         ? nullptr
                         : CachedAssetBundleParam::Get(address.substr(root + ABInfo::BUNDLE_DEPLOY_ROOT.size()));
    // With a row the version plays no part in the key, so a bundle whose name and hash stay the
    // same keeps its key when the version is raised.
    return row ? BundleKey{row->m_Name, row->m_Hash} : BundleKey::ForAddress(address, version);
}

}  // namespace

DEFINE_COMPONENT(CommonAssetBundle) {}

void CommonAssetBundle::Awake() {
    if (!Instance) Instance = this;
}

void CommonAssetBundle::Start() {
    PlayerStore::Instance->LimitCache();
    setMaximumAvailableDiskSpace();
}

AssetTicket CommonAssetBundle::mDownLoad(const std::string& address, int version, eCacheType cacheType) {
    const std::string fileName = FileNameOf(address);
    if (const auto held = mNameTicketDic.find(fileName); held != mNameTicketDic.end()) {
        // A ticket that has failed is gone for its holder, even before it is cleared away: asking again starts anew.
        if (mAssetDic.at(held->second).mState != eDownLoadState::error) return held->second;
        // Has to come before the new record is entered, because DeleteInfo erases the name entry
        // too. It also takes the old ticket out of the queue, so Update does not meet it again.
        DeleteInfo(held->second);
    }

    const bool byHash = cacheType == eCacheType::hash;
    const std::string url = byHash ? WithLowerCaseFileName(address) : address;
    const AssetTicket ticket = NextTicket(mTicketNum, mAssetDic);
    // Entered under the name as it was asked for, not in lower case, so that the lookup above
    // finds it for both cache types.
    mNameTicketDic[fileName] = ticket;
    mAssetDic[ticket] = {.mFileName = fileName,
                         .mURL = CreateStampedURL(url, version),
                         .mCacheKey = byHash ? HashKeyOf(url, version) : BundleKey::ForAddress(url, version)};
    mLoadTicket.push_back(ticket);
    return ticket;
}

CommonAssetBundle::eDownLoadState CommonAssetBundle::mGetDownLoadState(AssetTicket ticket) const {
    const clsABInfo* info = RecordOf(mAssetDic, ticket);
    // A ticket also reads as `error` once mLoadEnd has removed it, so its holder has to stop
    // polling then.
    return info ? info->mState : eDownLoadState::error;
}

BundleRequest::eFailure CommonAssetBundle::mGetFailure(AssetTicket ticket) const {
    const clsABInfo* info = RecordOf(mAssetDic, ticket);
    const bool hasFailure = info && info->mState == eDownLoadState::error && info->mRequest;
    const BundleRequest::eFailure failure = hasFailure ? info->mRequest->Failure() : BundleRequest::eFailure::eNone;
    return failure == BundleRequest::eFailure::eNone ? BundleRequest::eFailure::eConnection : failure;
}

float CommonAssetBundle::mGetLoadInfo(AssetTicket ticket) const {
    const clsABInfo* info = RecordOf(mAssetDic, ticket);
    return info && info->mRequest ? info->mRequest->Progress() : 0;
}

std::shared_ptr<const AssetBundle> CommonAssetBundle::mGetAssetBundle(AssetTicket ticket) const {
    // Watch sets `end` only when the request has a bundle, so this is not null in that state.
    return mGetDownLoadState(ticket) == eDownLoadState::end ? mAssetDic.at(ticket).mRequest->Bundle() : nullptr;
}

void CommonAssetBundle::mLoadEnd(AssetTicket ticket) {
    if (mGetDownLoadState(ticket) == eDownLoadState::end) DeleteInfo(ticket);
}

void CommonAssetBundle::mForget(AssetTicket ticket) {
    // Only the cache entry goes. The ticket stays live, and mDownLoad keeps giving it back, until
    // mLoadEnd.
    if (const clsABInfo* info = RecordOf(mAssetDic, ticket)) BundleCache::Remove(info->mCacheKey.name);
}

std::string CommonAssetBundle::CreateStampedURL(const std::string& address, int version) {
    return fmt::format("{}?version={}", address, version);
}

bool CommonAssetBundle::IsCached(const std::string& address, int version) {
    return BundleCache::Contains(BundleKey::ForAddress(address, version));
}

void CommonAssetBundle::setMaximumAvailableDiskSpace() {
    BundleCache::SetSizeLimit(CACHE_MAX);
}

void CommonAssetBundle::Update() {
    if (mLoadTicket.empty()) return;
    const AssetTicket head = mLoadTicket.front();
    clsABInfo& info = mAssetDic.at(head);
    switch (info.mState) {
        case eDownLoadState::start: return Begin(info);
        case eDownLoadState::access: return Watch(info);
        // The failure has stood since the Update before, which gave holders that poll each frame
        // the chance to read its reason.
        case eDownLoadState::error: return DeleteInfo(head);
        // Makes way for the next request even if the holder has not called mLoadEnd yet.
        case eDownLoadState::end: return mLoadTicket.pop_front();
    }
}

void CommonAssetBundle::Begin(clsABInfo& info) {
    info.mState = eDownLoadState::access;
    info.mRequest = std::make_unique<BundleRequest>(info.mURL, info.mCacheKey);
    // One stall clock serves all records, as only the head is in `access`. Without this reset, the
    // time of the download before would count against the new one.
    m_lastProgress = 0;
    m_lastProgressTime = Clock::Monotonic();
    // Polled at once, so a request that is already done ends in the same frame.
    Watch(info);
}

void CommonAssetBundle::Watch(clsABInfo& info) {
    BundleRequest& request = *info.mRequest;
    if (request.Poll()) {
        info.mState = request.Bundle() ? eDownLoadState::end : eDownLoadState::error;
    } else if (request.Progress() != m_lastProgress) {
        // The limit runs from the last change, not from the start: a download that moves every 20
        // seconds goes on, one that stands still for more than 30 fails.
        m_lastProgress = request.Progress();
        m_lastProgressTime = Clock::Monotonic();
    } else if ((Clock::Monotonic() - m_lastProgressTime).TotalSeconds() > TIME_OUT_SEC) {
        info.mState = eDownLoadState::error;
    }
}

void CommonAssetBundle::DeleteInfo(AssetTicket ticket) {
    std::erase(mLoadTicket, ticket);
    // The file name is read from the record, so this comes before the record is erased.
    mNameTicketDic.erase(mAssetDic.at(ticket).mFileName);
    mAssetDic.erase(ticket);
}

}  // namespace tw
