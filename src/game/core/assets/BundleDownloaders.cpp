#include "game/core/assets/BundleDownloaders.h"

#include "base/Number.h"
#include "game/core/assets/ABInfo.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/ui/LoadingGage.h"

namespace tw {

DEFINE_COMPONENT(BundleBatchDownloader) {}
DEFINE_COMPONENT(FirstAssetBundleManager) {}
DEFINE_COMPONENT(SpecifiedAssetBundleDownloader) {}

int BundleBatchDownloader::Queue(const std::vector<ABVersionParam::Ptr>& rows) {
    m_ABDataQueue.clear();
    for (const auto& row : rows) {
        if (!CommonAssetBundle::IsCached(ABInfo::AddressOf(row->Path()), row->m_Version)) m_ABDataQueue.push_back(row);
    }
    return static_cast<int>(m_ABDataQueue.size());
}

int BundleBatchDownloader::GetSize() const {
    int size = 0;
    for (const auto& row : m_ABDataQueue) size += row->m_FileSize;
    return size;
}

void BundleBatchDownloader::Download() {
    m_TotalLoadNum = static_cast<int>(m_ABDataQueue.size());
    if (m_ABDataQueue.empty()) {
        m_Answer = eAnswer::eDone;
        return;
    }
    LoadTop();
    SetEnabled(true);
    m_LoadingProgress = 0;
    if (const Ref<LoadingGage> gauge = LoadingGage::Instance) {
        gauge->SetActive(true);
        gauge->SetData("0%", 0);
    }
}

BundleBatchDownloader::Progress BundleBatchDownloader::GetProgress() const {
    return {CommonAssetBundle::Instance->mGetLoadInfo(mABHandle), static_cast<int>(m_ABDataQueue.size())};
}

void BundleBatchDownloader::LoadTop() {
    const ABVersionParam::Ptr row = m_ABDataQueue.front();
    m_ABDataQueue.pop_front();
    loadingStr = fmt::format("Name: {}\nVer.{}", row->m_FileName, row->m_Version);
    mABHandle = CommonAssetBundle::Instance->mDownLoad(ABInfo::AddressOf(row->Path()), row->m_Version);
}

void BundleBatchDownloader::Update() {
    AdvanceGauge();
    const auto state = CommonAssetBundle::Instance->mGetDownLoadState(mABHandle);
    if (state == CommonAssetBundle::eDownLoadState::error) {
        LoadErrorStr = FailureHeading() + "\n" + loadingStr;
        Finish(eAnswer::eError);
    } else if (state == CommonAssetBundle::eDownLoadState::end) {
        CommonAssetBundle::Instance->mLoadEnd(mABHandle);
        m_ABDataQueue.empty() ? Finish(eAnswer::eDone) : LoadTop();
    }
}

void BundleBatchDownloader::AdvanceGauge() {
    const auto [current, queued] = GetProgress();
    const float progress = (current + static_cast<float>(m_TotalLoadNum - queued - 1)) / m_TotalLoadNum;
    if (progress <= m_LoadingProgress) return;
    m_LoadingProgress = progress;
    if (LoadingGage::Instance) LoadingGage::Instance->SetData(fmt::format("{}%", Truncate(progress * 100)), progress);
}

void BundleBatchDownloader::Finish(eAnswer answer) {
    m_Answer = answer;
    SetEnabled(false);
    if (LoadingGage::Instance) LoadingGage::Instance->SetActive(false);
}

int FirstAssetBundleManager::Setup(eDownloadKind kind) {
    std::vector<ABVersionParam::Ptr> rows = ABVersionParam::GetAll();
    if (kind != eDownloadKind::eAll) {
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
    return FormatNumber(GetProgress().current);
}

}  // namespace tw
