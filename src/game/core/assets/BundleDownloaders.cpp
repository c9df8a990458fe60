/*
 * Brings a batch of bundles into the cache, one at a time, through CommonAssetBundle. The Setup of
 * a derived class picks rows of the version table and Queue keeps those that are not cached.
 * Download starts the first and enables the component, whose Update then moves the gauge and goes
 * on to the next bundle. Finish disables it again and leaves the answer for GetAnswer.
 */
#include "game/core/assets/BundleDownloaders.h"

#include "base/Number.h"
#include "game/core/CommonOverlays.h"
#include "game/core/assets/ABInfo.h"
#include "game/core/assets/CommonAssetBundle.h"

namespace tw {

DEFINE_COMPONENT(BundleBatchDownloader) {}
DEFINE_COMPONENT(FirstAssetBundleManager) {}
DEFINE_COMPONENT(SpecifiedAssetBundleDownloader) {}

// The Japanese text says that data the game needs could not be fetched and asks the player to try
// again later, with the file name on a line of its own in between.
std::string BundleLostText(const std::string& file) {
    return fmt::format("ゲームに必要なデータを\n取得できませんでした。\n{}\n時間をおいて、もう一度お試しください。",
                       file);
}

int BundleBatchDownloader::Queue(const std::vector<ABVersionParam::Ptr>& rows) {
    m_ABDataQueue.clear();
    for (const auto& row : rows) {
        // IsCached looks for the key of the cache type `name`, the default that Fetch relies on.
        // The two have to stay in step, or bundles would be skipped or fetched by the wrong entry.
        if (!CommonAssetBundle::IsCached(ABInfo::AddressOf(row->Path()), row->m_Version)) m_ABDataQueue.push_back(row);
    }
    return static_cast<int>(m_ABDataQueue.size());
}

int BundleBatchDownloader::GetSize() const {
    int size = 0;
    // The bundle on its way has left the queue and is not counted, so the size of the whole batch
    // is to be had between Setup and Download.
    for (const auto& row : m_ABDataQueue) size += row->m_FileSize;
    return size;
}

void BundleBatchDownloader::Download() {
    m_LostBundle.clear();
    // Taken before LoadTop removes the first row, since AdvanceGauge divides by the full count.
    m_TotalLoadNum = static_cast<int>(m_ABDataQueue.size());
    if (m_ABDataQueue.empty()) {
        m_Answer = eAnswer::eDone;
        return;
    }
    LoadTop();
    SetEnabled(true);
    m_LoadingProgress = 0;
    if (CommonOverlays* overlays = CommonOverlays::Current()) {
        overlays->ShowGauge(true);
        overlays->SetGauge("0%", 0);
    }
}

BundleBatchDownloader::Progress BundleBatchDownloader::GetProgress() const {
    return {CommonAssetBundle::Instance->mGetLoadInfo(mABHandle), static_cast<int>(m_ABDataQueue.size())};
}

void BundleBatchDownloader::LoadTop() {
    m_Current = m_ABDataQueue.front();
    m_ABDataQueue.pop_front();
    m_bFetchedAgain = false;
    loadingStr = fmt::format("Name: {}\nVer.{}", m_Current->m_FileName, m_Current->m_Version);
    Fetch();
}

void BundleBatchDownloader::Fetch() {
    mABHandle = CommonAssetBundle::Instance->mDownLoad(ABInfo::AddressOf(m_Current->Path()), m_Current->m_Version);
}

void BundleBatchDownloader::Fail() {
    using eFailure = BundleRequest::eFailure;
    // The reason is read in the Update that sees the error: once the service has dropped the
    // failed record, it would read as eConnection.
    const eFailure failure = CommonAssetBundle::Instance->mGetFailure(mABHandle);
    if (failure == eFailure::eConnection) {
        LoadErrorStr = FailureHeading() + "\n" + loadingStr;
        return Finish(eAnswer::eError);
    }
    // A copy cut short on its way, or one that a cache on the way held, may come whole the second time.
    if (!std::exchange(m_bFetchedAgain, true)) return Fetch();
    m_LostBundle = m_Current->m_FileName;
    LoadErrorStr = FailureHeading() + "\n" + loadingStr;
    Finish(eAnswer::eError);
}

void BundleBatchDownloader::Update() {
    // Comes before mLoadEnd, after which the handle has no record and its progress reads 0.
    AdvanceGauge();
    const auto state = CommonAssetBundle::Instance->mGetDownLoadState(mABHandle);
    if (state == CommonAssetBundle::eDownLoadState::error) {
        Fail();
    } else if (state == CommonAssetBundle::eDownLoadState::end) {
        CommonAssetBundle::Instance->mLoadEnd(mABHandle);
        m_ABDataQueue.empty() ? Finish(eAnswer::eDone) : LoadTop();
    }
}

void BundleBatchDownloader::AdvanceGauge() {
    const auto [current, queued] = GetProgress();
    // The bundles that are done are the total less the queued ones and the one on its way. Of 4
    // bundles with 2 queued and the current one half done, this gives (0.5 + 4 - 2 - 1) / 4 =
    // 0.375.
    const float progress = (current + static_cast<float>(m_TotalLoadNum - queued - 1)) / m_TotalLoadNum;
    // A bundle that is fetched again starts over, and the gauge stands still until it is passed.
    if (progress <= m_LoadingProgress) return;
    m_LoadingProgress = progress;
    if (CommonOverlays* overlays = CommonOverlays::Current())
        overlays->SetGauge(fmt::format("{}%", Truncate(progress * 100)), progress);
}

void BundleBatchDownloader::Finish(eAnswer answer) {
    m_Answer = answer;
    SetEnabled(false);
    if (CommonOverlays* overlays = CommonOverlays::Current()) overlays->ShowGauge(false);
}

int FirstAssetBundleManager::Setup(eDownloadKind kind) {
    std::vector<ABVersionParam::Ptr> rows = ABVersionParam::GetAll();
    if (kind != eDownloadKind::eAll) {
        // eFirst keeps the rows marked 1, eSecond those marked 1 or 2. Rows marked below 1 come
        // only with eAll.
        const int lastBatch = kind == eDownloadKind::eFirst ? 1 : 2;
        std::erase_if(rows,
                      [&](const auto& row) { return row->m_FirstLoadKind < 1 || row->m_FirstLoadKind > lastBatch; });
    }
    return Queue(rows);
}

int SpecifiedAssetBundleDownloader::Setup(const std::vector<int>& ids) {
    std::vector<ABVersionParam::Ptr> rows;
    for (const int id : ids) {
        if (auto row = ABVersionParam::Get(id)) rows.push_back(std::move(row));
    }
    return Queue(rows);
}

std::string SpecifiedAssetBundleDownloader::FailureHeading() const {
    // This is the share of the current bundle that had arrived, from 0 to 1, not the gauge's value
    // for the batch.
    return FormatNumber(GetProgress().current);
}

}  // namespace tw
