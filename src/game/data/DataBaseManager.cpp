/*
 * Loads the master data in two phases that Update drives frame by frame: waiting for the bundle,
 * then parsing on a worker. Parsing yields installers instead of changing tables, and these run on
 * the frame's thread once the whole bundle has parsed without error.
 */
#include "game/data/DataBaseManager.h"

#include "base/Log.h"
#include "engine/assets/AssetBundle.h"
#include "game/core/assets/ABInfo.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/data/SystemDataManager.h"
#include "game/master/GameMessage.h"

namespace tw {

DEFINE_COMPONENT(DataBaseManager) {}

void DataBaseManager::Awake() {
    if (!Instance) Instance = this;
}

bool DataBaseManager::Load() {
    // False here does not mean a cached bundle, but that the running load goes on. After success
    // or failure a new load may start.
    if (m_LoadState == eLoadState::eLoading) return false;
    const std::string address = ABInfo::AddressOf(ABInfo::FLODER_DATABASE + ABInfo::DATABASE_NAME);
    const int version = SystemDataManager::Instance().assetNumber;
    // Asked before the download is requested, so that it tells the cache's earlier state.
    const bool isCached = CommonAssetBundle::IsCached(address, version);
    m_ABHandle = CommonAssetBundle::Instance->mDownLoad(address, version);
    m_LoadState = eLoadState::eLoading;
    return !isCached;
}

void DataBaseManager::Update() {
    if (m_LoadState != eLoadState::eLoading) return;
    // Both phases have the state eLoading; the worker's existence tells them apart.
    if (!m_worker) {
        WaitForBundle();
    } else if (m_worker->IsDone()) {
        FinishParsing();
    }
}

void DataBaseManager::WaitForBundle() {
    const auto state = CommonAssetBundle::Instance->mGetDownLoadState(m_ABHandle);
    if (state == CommonAssetBundle::eDownLoadState::error) Fail("DownLoad Error");
    if (state == CommonAssetBundle::eDownLoadState::end) StartParsing();
}

void DataBaseManager::StartParsing() {
    const auto bundle = CommonAssetBundle::Instance->mGetAssetBundle(m_ABHandle);
    CommonAssetBundle::Instance->mLoadEnd(m_ABHandle);
    if (const auto* messages = bundle->Find("strings", AssetBundle::Kind::Text)) GameMessage::Load(messages->bytes);

    // The worker fills m_parsed by reference, so nothing else may touch it before IsDone. Assets
    // without a known parser are skipped.
    m_worker = std::make_unique<Worker>([bundle, &parsed = m_parsed] {
        for (const AssetBundle::Asset& asset : bundle->Assets()) {
            if (const auto* parse = MasterTables::Find(asset.name)) parsed.push_back((*parse)(asset.bytes));
        }
    });
}

void DataBaseManager::FinishParsing() {
    const auto error = m_worker->Error();
    m_worker.reset();
    // Emptied on failure too, or the next load would also run these installers.
    const auto parsed = std::exchange(m_parsed, {});
    if (error) {
        Log::Warning("The master data is broken. {}", *error);
        return Fail(*error);
    }
    for (const auto& install : parsed) install();
    m_LoadState = eLoadState::eLoaded;
}

void DataBaseManager::Fail(const std::string& reason) {
    m_LoadErrorStr += reason + '\n';
    m_LoadState = eLoadState::eError;
}

}  // namespace tw
