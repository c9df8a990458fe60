#pragma once

#include <deque>
#include <map>
#include <optional>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"

namespace tw {

class AssetBundle;
class Atlas;
class Material;
class Texture;

/// Builds atlases at run time, from a texture and its sprite list or by cutting textures into equal cells. Screens go
/// through DynamicAssetMaker, which drives this.
class AtlasDynamicMaker : public Component {
    COMPONENT(AtlasDynamicMaker, Component);

public:
    /// Built in or from a bundle; a grid, or with a sprite list (TXT).
    enum class eLoadType { Resource, RSWithTXT, ABundle, ABWithTXT };
    enum class eShader { ZOff, ZOn_Normal, ZOn_Red, ZOn_Green, ZOff_Mask };

    struct Options {
        eLoadType loadType = eLoadType::ABundle;
        /// The render queue of the materials.
        int order = 0;
        /// A grid's cell in units; 0 takes the whole texture. Cell n is named after its material and n in four digits.
        Vector2 cell{0};
        /// Units to the right of and below each cell.
        int padding = 0;
        eShader shader = eShader::ZOff;
        eCacheType cacheType = eCacheType::name;
        /// Of a bundle of several textures, makes only these pages ("<file name>_00" and so on).
        std::optional<std::vector<std::string>> names{};
    };

    /// One for each texture; null for a page that was left out.
    using Atlases = std::vector<std::shared_ptr<Atlas>>;

    static inline Ref<AtlasDynamicMaker> Instance;

    static bool IsBuiltIn(eLoadType type) { return type == eLoadType::Resource || type == eLoadType::RSWithTXT; }

    /// A file name that has a ticket gives that ticket, whatever the other arguments. A built-in atlas is ready at
    /// once; if its texture is missing, it is ready and has no sprites.
    AssetTicket Create(const std::string& path, int version, const Options& options);
    bool Sync(AssetTicket ticket) const;
    /// Empty until Sync is true.
    Atlases GetAtlasArray(AssetTicket ticket);
    /// The same textures and sprites in another order and, unless it is ZOff, with another shader. 0 unless the source
    /// is ready.
    AssetTicket AtlasCopy(AssetTicket ticket, int order, eShader shader = eShader::ZOff);
    /// Whoever still holds one of the atlases draws nothing. Does nothing to a ticket that is still loading.
    void AtlasDestroy(AssetTicket ticket);
    /// Drops the named pages, unless a copy uses them too.
    void AtlasFromMaterialDestroy(AssetTicket ticket, const std::vector<std::string>& names);

    /// Works on the first atlas that waits for its bundle. True from the failure of its download until InitState.
    bool UpdateMain();
    /// Makes the download start again.
    void InitState(AssetTicket ticket);
    eAssetLoadState GetState(AssetTicket ticket) const;

protected:
    void Awake() override;

private:
    struct Page {
        std::string name;
        std::shared_ptr<Texture> texture;
        bool isWanted = true;
    };

    struct clsAtlasInfo {
        std::string mMatName;
        std::string mFilePath{};
        int mAssetVersion = 0;
        Options mOptions;
        eAssetLoadState mState = eAssetLoadState::End;
        AssetTicket mHandle = kNoTicket;
        std::vector<Page> mPages{};
        std::string mAtlasGeometory{};
        Atlases mAtlases{};
        bool mFetchedAgain = false;
    };

    static void TakeResources(clsAtlasInfo& info, const std::string& path);
    static void TakeBundle(clsAtlasInfo& info, const AssetBundle& bundle);
    static void MakeAtlases(clsAtlasInfo& info);

    AssetTicket mTicketNum = 100;
    std::deque<AssetTicket> mLoadTicket;
    std::map<AssetTicket, clsAtlasInfo> mAtlasDic;
    std::map<std::string, AssetTicket> mNameTicketDic;
};

}  // namespace tw
