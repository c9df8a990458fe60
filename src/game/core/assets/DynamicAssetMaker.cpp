/*
 * Gives screens one kind of ticket for atlases, textures and audio, and loads what they ask for
 * one request at a time. Update works on the head of the queue: an atlas goes through
 * AtlasDynamicMaker, which has its own queue and tickets, and the rest straight through
 * CommonAssetBundle. A failure does not end a request; UpdateError takes over until the retry is
 * sent, and then the same head goes on. Until a request is done, the getters give null or an empty
 * array.
 */
#include "game/core/assets/DynamicAssetMaker.h"

#include <algorithm>

#include "game/core/CommonOverlays.h"
#include "game/core/ConnectionError.h"
#include "game/core/assets/ABInfo.h"
#include "game/core/assets/CommonAssetBundle.h"

namespace tw {
namespace {}  // namespace

DEFINE_COMPONENT(DynamicAssetMaker) {
    BINDS(m_TouchBlocker);
}

void DynamicAssetMaker::Awake() {
    if (!Instance) Instance = this;
}

AssetTicket DynamicAssetMaker::CreateAtlas(const std::string& path, int version,
                                           const AtlasDynamicMaker::Options& options) {
    // Add makes the same test, but by then its argument would already have called Create in
    // AtlasDynamicMaker.
    if (mNameTicketDic.contains(FileNameOf(path))) return mNameTicketDic.at(FileNameOf(path));
    // A built-in atlas is done when Create returns, and the state End keeps it out of the queue in
    // Add.
    return Add(path, {.mState = AtlasDynamicMaker::IsBuiltIn(options.loadType) ? eLoadState::End : eLoadState::Load,
                      .mAtlasTicket = AtlasDynamicMaker::Instance->Create(path, version, options)});
}

AssetTicket DynamicAssetMaker::RequestCells(const std::string& path, int version, AtlasDynamicMaker::eLoadType loadType,
                                            int order, float cell) {
    // Without a maker the caller gets kNoTicket instead of a crash, so a screen can ask without
    // checking first.
    if (!Instance) return kNoTicket;
    return Instance->CreateAtlas(path, version, {.loadType = loadType, .order = order, .cell = {cell, cell}});
}

AssetTicket DynamicAssetMaker::CreateTexture(const std::string& path, int version) {
    return Add(path, {.mAssetType = eAssetType::Tex, .mFilePath = ABInfo::AddressOf(path), .mAssetVersion = version});
}

AssetTicket DynamicAssetMaker::CreateAudio(const std::string& path, int version) {
    return Add(path, {.mAssetType = eAssetType::BGM, .mFilePath = ABInfo::AddressOf(path), .mAssetVersion = version});
}

AssetTicket DynamicAssetMaker::Add(const std::string& path, clsAssetInfo info) {
    info.mName = FileNameOf(path);
    // All kinds of asset share these names. A texture asked for under the file name of an atlas
    // gets the ticket of the atlas, and GetTexture then gives null because Find compares the type.
    if (mNameTicketDic.contains(info.mName)) return mNameTicketDic.at(info.mName);
    const AssetTicket ticket = NextTicket(mTicketNum, mAssetDic);
    mNameTicketDic[info.mName] = ticket;
    if (info.mState != eLoadState::End) mLoadTicket.push_back(ticket);
    mAssetDic[ticket] = std::move(info);
    return ticket;
}

AssetTicket DynamicAssetMaker::AtlasCopy(AssetTicket ticket, int order, AtlasDynamicMaker::eShader shader) {
    const clsAssetInfo* source = Find(ticket, eAssetType::Atlas);
    // The copy is made from the inner ticket that AtlasDynamicMaker gave, not from the one that
    // the screen holds; the two are counted apart.
    const AssetTicket atlas = source ? AtlasDynamicMaker::Instance->AtlasCopy(source->mAtlasTicket, order, shader) : 0;
    if (atlas == 0) return 0;
    const AssetTicket copy = NextTicket(mTicketNum, mAssetDic);
    // The copy gets no entry in mNameTicketDic, so CreateAtlas keeps giving the ticket of the
    // source. It needs no loading and is not queued.
    mAssetDic[copy] = {.mState = eLoadState::End, .mAtlasTicket = atlas};
    return copy;
}

const DynamicAssetMaker::clsAssetInfo* DynamicAssetMaker::Find(AssetTicket ticket, eAssetType type) const {
    const clsAssetInfo* info = RecordOf(mAssetDic, ticket);
    // A ticket of another kind is treated like one that is still loading, which lets the getters
    // use the result without further checks.
    return info && info->mAssetType == type && info->mState == eLoadState::End ? info : nullptr;
}

bool DynamicAssetMaker::Sync(AssetTicket ticket) const {
    const clsAssetInfo* info = RecordOf(mAssetDic, ticket);
    if (!info || info->mState != eLoadState::End) return false;
    // An atlas has to be ready in AtlasDynamicMaker as well, since its pages live there.
    return info->mAssetType != eAssetType::Atlas || AtlasDynamicMaker::Instance->Sync(info->mAtlasTicket);
}

AtlasDynamicMaker::Atlases DynamicAssetMaker::GetAtlasArray(AssetTicket ticket) const {
    const clsAssetInfo* info = Find(ticket, eAssetType::Atlas);
    return info ? AtlasDynamicMaker::Instance->GetAtlasArray(info->mAtlasTicket) : AtlasDynamicMaker::Atlases{};
}

std::shared_ptr<Atlas> DynamicAssetMaker::GetAtlas(AssetTicket ticket) const {
    const AtlasDynamicMaker::Atlases atlases = GetAtlasArray(ticket);
    // The first page can itself be null, when it was left out by the names in the options or has
    // been dropped since.
    return atlases.empty() ? nullptr : atlases.front();
}

std::shared_ptr<Texture> DynamicAssetMaker::GetTexture(AssetTicket ticket) const {
    const clsAssetInfo* info = Find(ticket, eAssetType::Tex);
    return info ? info->mTexture : nullptr;
}

std::shared_ptr<AudioClip> DynamicAssetMaker::GetAudioClip(AssetTicket ticket) const {
    // The maker holds one clip for all audio tickets: the ticket only has to be a finished one,
    // and the clip is the one loaded last.
    return Find(ticket, eAssetType::BGM) ? mAudioClip : nullptr;
}

bool DynamicAssetMaker::DestroyAsset(AssetTicket ticket) {
    const clsAssetInfo* info = RecordOf(mAssetDic, ticket);
    if (!info) return false;
    // The name goes even while the asset is loading, so a new request for the file gets a new
    // ticket here.
    mNameTicketDic.erase(info->mName);
    // The record of a queued ticket has to stay, because Update and GetLoadInfo look it up without
    // a check. The caller gets false and can destroy it once it is loaded.
    if (info->mState != eLoadState::End) return false;
    if (info->mAssetType == eAssetType::BGM) mAudioClip = nullptr;
    if (info->mAssetType == eAssetType::Atlas) AtlasDynamicMaker::Instance->AtlasDestroy(info->mAtlasTicket);
    mAssetDic.erase(ticket);
    return true;
}

void DynamicAssetMaker::AtlasFromMaterialDestroy(AssetTicket ticket, const std::vector<std::string>& names) {
    if (const clsAssetInfo* info = Find(ticket, eAssetType::Atlas)) {
        AtlasDynamicMaker::Instance->AtlasFromMaterialDestroy(info->mAtlasTicket, names);
    }
}

float DynamicAssetMaker::GetLoadInfo() const {
    // This is a number of requests, not a share: with two textures and one piece of audio in the
    // queue it gives 2. The head counts until it is done.
    return static_cast<float>(std::ranges::count_if(
        mLoadTicket, [&](AssetTicket ticket) { return mAssetDic.at(ticket).mAssetType != eAssetType::BGM; }));
}

void DynamicAssetMaker::Update() {
    if (m_bErrorDisp) return UpdateError();
    if (mLoadTicket.empty()) {
        // Nothing else takes down the sign that a retry showed, and it would spin over a screen that waits no more.
        if (m_bRetryShowsBusy) CommonOverlays::Busy(false);
        m_bRetryShowsBusy = false;
        return;
    }

    clsAssetInfo& info = mAssetDic.at(mLoadTicket.front());
    const bool isAtlas = info.mAssetType == eAssetType::Atlas;
    // The first turn of a request only sends it and marks it Wait. For an atlas nothing is sent
    // here, as UpdateMain sends its own request on the next turn.
    if (info.mState != eLoadState::Wait) {
        if (!isAtlas) RequestBundle(info);
        info.mState = eLoadState::Wait;
        return;
    }
    const bool failed = isAtlas ? UpdateAtlas(info) : UpdateBundle(info);
    // A failed request stays in Wait and so at the head of the queue, where UpdateError finds it
    // again.
    if (failed) ShowError();
    if (info.mState == eLoadState::End) mLoadTicket.pop_front();
}

void DynamicAssetMaker::RequestBundle(clsAssetInfo& info) {
    info.mHandle = CommonAssetBundle::Instance->mDownLoad(info.mFilePath, info.mAssetVersion);
}

bool DynamicAssetMaker::UpdateAtlas(clsAssetInfo& info) {
    const bool failed = AtlasDynamicMaker::Instance->UpdateMain();
    // GetState gives End only when this atlas is no longer in the inner queue. When a damaged
    // bundle is to be fetched again it gives Load, and Update sets Wait once more before the next
    // UpdateMain.
    info.mState = AtlasDynamicMaker::Instance->GetState(info.mAtlasTicket);
    return failed;
}

bool DynamicAssetMaker::UpdateBundle(clsAssetInfo& info) {
    CommonAssetBundle& service = *CommonAssetBundle::Instance;
    const auto bundle = service.mGetAssetBundle(info.mHandle);
    if (!bundle) return service.mGetDownLoadState(info.mHandle) == CommonAssetBundle::eDownLoadState::error;

    // The asset belongs to the bundle, which `bundle` keeps alive here; what is needed is loaded
    // before mLoadEnd gives up the ticket.
    const AssetBundle::Asset& asset = CommonAssetBundle::getMainAsset(*bundle);
    if (info.mAssetType == eAssetType::Tex) info.mTexture = asset.LoadTexture();
    if (info.mAssetType == eAssetType::BGM) mAudioClip = asset.LoadAudio();
    service.mLoadEnd(info.mHandle);
    info.mState = eLoadState::End;
    return false;
}

void DynamicAssetMaker::ShowError() {
    CommonOverlays* overlays = CommonOverlays::Current();
    if (overlays) {
        // While an error window is already open, nothing is set. The request goes on reading as
        // failed, so a later Update comes here again and opens the window then.
        if (overlays->IsErrorWindowOpen()) return;
        m_ErrorTicket = overlays->OpenErrorWindow(kConnectionRetryText);
        overlays->ShowBusy(false);
    }
    m_bErrorDisp = true;
    m_TouchBlocker->SetActive(true);
}

// Without the shared windows, which tests may leave out, the request is sent again at once. With them it is sent
// once the player has pressed the window's button and the window has gone; the busy sign is back meanwhile.
void DynamicAssetMaker::UpdateError() {
    if (CommonOverlays* overlays = CommonOverlays::Current()) {
        // The answer is remembered, so the busy sign is turned on once and the frames in which the
        // window closes only wait.
        if (!m_bErrorAnswered) {
            if (!overlays->IsErrorWindowAnswered(m_ErrorTicket)) return;
            m_bErrorAnswered = true;
            overlays->ShowBusy(true);
            m_bRetryShowsBusy = true;
        }
        if (overlays->IsErrorWindowOpen()) return;
    }
    m_bErrorAnswered = false;
    // The head is still the request that failed, because Update removes nothing while the error is
    // shown.
    clsAssetInfo& info = mAssetDic.at(mLoadTicket.front());
    if (info.mAssetType == eAssetType::Atlas) {
        // The state in this record stays Wait, so the next Update goes straight to UpdateMain,
        // which finds Idle and sends the request.
        AtlasDynamicMaker::Instance->InitState(info.mAtlasTicket);
    } else {
        // The failed ticket cannot be used again; mDownLoad gives a new one, which replaces the
        // handle.
        RequestBundle(info);
    }
    m_bErrorDisp = false;
    m_TouchBlocker->SetActive(false);
}

}  // namespace tw
