#pragma once

#include "game/core/assets/AtlasDynamicMaker.h"

namespace tw {

class AudioClip;

/// The shared loader of pictures and music. Ask for an asset, poll Sync with its ticket, take it, and call DestroyAsset
/// when the screen closes:
///
///     m_ticket = DynamicAssetMaker::Instance->CreateAtlas(row->Path(), row->m_Version, {.cell = {128, 128}});
///
/// Tickets are shared by file name and are not counted: the first DestroyAsset frees the asset for all who hold it.
/// Requests are worked in order, and one that fails is tried again, after the error window, for as long as it takes.
class DynamicAssetMaker : public Component {
    COMPONENT(DynamicAssetMaker, Component);

public:
    enum class eAssetType { Tex, Atlas, BGM };
    using eLoadState = eAssetLoadState;
    using eCacheType = tw::eCacheType;

    static inline Ref<DynamicAssetMaker> Instance;

    /// A path is a folder and a file name without an extension. Textures and music always come from bundles.
    AssetTicket CreateAtlas(const std::string& path, int version, const AtlasDynamicMaker::Options& options);
    /// A picture cut into square cells `cell` units wide, in the render queue `order` and drawn over what lies below;
    /// no ticket while there is no asset maker.
    static AssetTicket RequestCells(const std::string& path, int version, AtlasDynamicMaker::eLoadType loadType,
                                    int order, float cell);
    AssetTicket CreateTexture(const std::string& path, int version);
    AssetTicket CreateAudio(const std::string& path, int version);
    /// A ticket of its own for a ready atlas in another render order; 0 when the source is not ready.
    AssetTicket AtlasCopy(AssetTicket ticket, int order,
                          AtlasDynamicMaker::eShader shader = AtlasDynamicMaker::eShader::ZOff);

    bool Sync(AssetTicket ticket) const;
    /// These give nothing for a ticket that is unknown, not ready or of another type.
    AtlasDynamicMaker::Atlases GetAtlasArray(AssetTicket ticket) const;
    /// The first of GetAtlasArray.
    std::shared_ptr<Atlas> GetAtlas(AssetTicket ticket) const;
    std::shared_ptr<Texture> GetTexture(AssetTicket ticket) const;
    /// All music tickets share one slot, which holds the clip that arrived last.
    std::shared_ptr<AudioClip> GetAudioClip(AssetTicket ticket) const;

    /// False for a ticket that is not ready: its load goes on, but its file name is free for a new ticket.
    bool DestroyAsset(AssetTicket ticket);
    void AtlasFromMaterialDestroy(AssetTicket ticket, const std::vector<std::string>& names);

    /// The number of atlases and textures that are still to come.
    float GetLoadInfo() const;
    bool isLoadingAsset() const { return !mLoadTicket.empty(); }

protected:
    void Awake() override;
    void Update() override;

private:
    struct clsAssetInfo {
        eAssetType mAssetType = eAssetType::Atlas;
        eLoadState mState = eLoadState::Load;
        std::string mName{};  // Empty for a copy.
        std::string mFilePath{};
        int mAssetVersion = 0;
        AssetTicket mAtlasTicket = 0;
        AssetTicket mHandle = kNoTicket;
        std::shared_ptr<Texture> mTexture{};
    };

    AssetTicket Add(const std::string& path, clsAssetInfo info);
    const clsAssetInfo* Find(AssetTicket ticket, eAssetType type) const;
    void RequestBundle(clsAssetInfo& info);
    /// These two return true when the download has failed.
    bool UpdateAtlas(clsAssetInfo& info);
    bool UpdateBundle(clsAssetInfo& info);
    void ShowError();
    void UpdateError();

    Ref<SceneObject> m_TouchBlocker;
    bool m_bErrorDisp = false;
    /// The retry's message in the shared error window, which others may wait on too.
    int m_ErrorTicket = 0;
    /// The player has pressed the window's button; the retry waits until the window has closed.
    bool m_bErrorAnswered = false;
    /// A retry put the busy sign back up; it goes once nothing is left to load.
    bool m_bRetryShowsBusy = false;
    AssetTicket mTicketNum = 10000;
    std::deque<AssetTicket> mLoadTicket;
    std::map<std::string, AssetTicket> mNameTicketDic;
    std::map<AssetTicket, clsAssetInfo> mAssetDic;
    std::shared_ptr<AudioClip> mAudioClip;
};

}  // namespace tw
