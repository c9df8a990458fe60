/*
 * Turns built-in textures or downloaded bundles into atlases, one for each wanted page of a record
 * that is kept under a ticket. Create either fills the record at once or queues it, and repeated
 * calls of UpdateMain take the head of that queue through CommonAssetBundle until its pages are
 * there. The atlases themselves are made from the pages by the first GetAtlasArray. A copy is a
 * record of its own that shares the textures of its source, so destroying a record or a page has
 * to take the other records into account.
 */
#include "game/core/assets/AtlasDynamicMaker.h"

#include <algorithm>
#include <optional>

#include "base/Log.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/core/assets/ABInfo.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "widgets/Atlas.h"

namespace tw {
namespace {

using eLoadType = AtlasDynamicMaker::eLoadType;
using eShader = AtlasDynamicMaker::eShader;

bool HasSpriteList(eLoadType type) {
    return type == eLoadType::RSWithTXT || type == eLoadType::ABWithTXT;
}

// Makes a new material on each call, so pages and copies that share a texture can still differ in
// queue, depth test and tint. The three ZOn shaders test depth, the two ZOff ones do not.
std::shared_ptr<Material> MakeMaterial(std::shared_ptr<Texture> texture, const std::string& name,
                                       const AtlasDynamicMaker::Options& options) {
    constexpr Color kRed{1, 0.4f, 0.4f, 1};
    constexpr Color kGreen{0.5f, 1, 0.5f, 1};
    const auto material = std::make_shared<Material>();
    material->name = name;
    material->texture = std::move(texture);
    material->queue = options.order;
    material->depthTest = options.shader != eShader::ZOff && options.shader != eShader::ZOff_Mask;
    if (options.shader == eShader::ZOn_Red) material->tint = kRed;
    if (options.shader == eShader::ZOn_Green) material->tint = kGreen;
    if (options.shader == eShader::ZOff_Mask) material->shader = Shader::Mask;
    return material;
}

// The cells of page p are numbered on from those of the pages before it.
void CutIntoCells(Atlas& atlas, const std::string& name, Vector2 textureSize, Vector2 cell, int padding, int page) {
    // The conversion to whole numbers drops a column or row that does not fit together with its
    // padding. A texture of 256 by 128 with cells of 60 and a padding of 4 has a pitch of 64 and
    // gives 4 by 2 cells.
    const Vector2 pitch = cell + static_cast<float>(padding);
    const glm::ivec2 cells = textureSize / pitch;
    const int count = cells.x * cells.y;
    for (int index = 0; index < count; ++index) {
        // Runs along a row first, then down: with 4 columns, index 5 is column 1 of row 1, at (64,
        // 64) for a pitch of 64.
        const Vector2 corner = pitch * Vector2(index % cells.x, index / cells.x);
        // With 8 cells to a page, index 5 of page 1 gets the number 0013. The offset comes from
        // this page's own count, so the numbers run on without a gap when the pages have equally
        // many cells.
        atlas.AddSprite(fmt::format("{}{:04}", name, count * page + index), {corner.x, corner.y, cell.x, cell.y});
    }
}

}  // namespace

DEFINE_COMPONENT(AtlasDynamicMaker) {}

void AtlasDynamicMaker::Awake() {
    if (!Instance) Instance = this;
}

AssetTicket AtlasDynamicMaker::Create(const std::string& path, int version, const Options& options) {
    const std::string name = FileNameOf(path);
    if (mNameTicketDic.contains(name)) return mNameTicketDic.at(name);

    // Counting starts after 100, so the first ticket is 101, well away from the 0 by which
    // AtlasCopy reports that there is no copy.
    const AssetTicket ticket = NextTicket(mTicketNum, mAtlasDic);
    clsAtlasInfo& info = mAtlasDic[ticket] = {.mMatName = name, .mAssetVersion = version, .mOptions = options};
    if (IsBuiltIn(options.loadType)) {
        TakeResources(info, path);
        // A missing texture leaves the name unregistered, so the next Create for this file tries
        // to load it again instead of giving back the empty record.
        if (!info.mPages.front().texture) return ticket;
    } else {
        info.mState = eAssetLoadState::Load;
        info.mFilePath = ABInfo::AddressOf(path);
        mLoadTicket.push_back(ticket);
    }
    return mNameTicketDic[name] = ticket;
}

void AtlasDynamicMaker::TakeResources(clsAtlasInfo& info, const std::string& path) {
    info.mPages = {{info.mMatName, Texture::Load(path)}};
    if (HasSpriteList(info.mOptions.loadType)) info.mAtlasGeometory = Resources::Read(path + ".json").value_or("");
}

void AtlasDynamicMaker::TakeBundle(clsAtlasInfo& info, const AssetBundle& bundle) {
    const auto& assets = bundle.Assets();
    // A lone asset is looked up by the requested file name, and its page takes that name without a
    // number.
    if (assets.size() == 1) {
        info.mPages = {{info.mMatName, bundle.LoadTexture(info.mMatName)}};
    } else if (HasSpriteList(info.mOptions.loadType)) {
        // The two assets may be packed in either order, so the kind of the first one decides which
        // is the texture and which holds the sprite list.
        const bool textureIsFirst = assets[0].kind == AssetBundle::Kind::Texture;
        info.mPages = {{info.mMatName, assets[textureIsFirst ? 0 : 1].LoadTexture()}};
        info.mAtlasGeometory = assets[textureIsFirst ? 1 : 0].bytes;
    } else {
        const auto& names = info.mOptions.names;
        for (const AssetBundle::Asset& asset : assets) {
            // The number is the count of pages so far: three assets of "bg" become bg_00, bg_01
            // and bg_02. If only bg_01 is wanted, the other two still get a page without a
            // texture, so that slots keep to the order of the bundle.
            const std::string name = fmt::format("{}_{:02}", info.mMatName, info.mPages.size());
            const bool isWanted = !names || std::ranges::count(*names, name) > 0;
            info.mPages.push_back({name, isWanted ? asset.LoadTexture() : nullptr, isWanted});
        }
    }
}

void AtlasDynamicMaker::MakeAtlases(clsAtlasInfo& info) {
    // This is a reference, so a cell size that is filled in below stays in the record.
    Options& options = info.mOptions;
    info.mAtlases.resize(info.mPages.size());
    for (int slot = 0; slot < std::ssize(info.mPages); ++slot) {
        const auto& [name, texture, isWanted] = info.mPages[slot];
        if (!isWanted) continue;
        Atlas& atlas = *(info.mAtlases[slot] = std::make_shared<Atlas>(MakeMaterial(texture, name, options)));
        if (!texture) continue;
        if (HasSpriteList(options.loadType)) {
            atlas.LoadSpriteList(info.mAtlasGeometory);
            continue;
        }
        // Later pages keep the cell that the first one gave.
        if (options.cell.x <= 0) options.cell.x = texture->Size().x;
        if (options.cell.y <= 0) options.cell.y = texture->Size().y;
        CutIntoCells(atlas, name, texture->Size(), options.cell, options.padding, slot);
    }
}

bool AtlasDynamicMaker::Sync(AssetTicket ticket) const {
    const clsAtlasInfo* info = RecordOf(mAtlasDic, ticket);
    return info && info->mState == eAssetLoadState::End;
}

AtlasDynamicMaker::Atlases AtlasDynamicMaker::GetAtlasArray(AssetTicket ticket) {
    if (!Sync(ticket)) return {};
    clsAtlasInfo& info = mAtlasDic.at(ticket);
    // The atlases are built once, on the first call; later calls hand out the same ones.
    if (info.mAtlases.empty()) MakeAtlases(info);
    return info.mAtlases;
}

AssetTicket AtlasDynamicMaker::AtlasCopy(AssetTicket ticket, int order, eShader shader) {
    // Besides checking the source, this call makes its atlases, which the loop below needs to copy
    // from.
    if (GetAtlasArray(ticket).empty()) return 0;
    clsAtlasInfo copy = mAtlasDic.at(ticket);
    copy.mOptions.order = order;
    // ZOff is the default argument and stands for keeping the shader of the source.
    if (shader != eShader::ZOff) copy.mOptions.shader = shader;
    for (size_t slot = 0; slot < copy.mPages.size(); ++slot) {
        const Page& page = copy.mPages[slot];
        std::shared_ptr<Atlas>& atlas = copy.mAtlases[slot];
        if (atlas) atlas = atlas->CopyWith(MakeMaterial(page.texture, page.name, copy.mOptions));
    }
    // The copy is not entered in mNameTicketDic, so Create goes on giving the ticket that the name
    // already has.
    const AssetTicket copyTicket = NextTicket(mTicketNum, mAtlasDic);
    mAtlasDic[copyTicket] = std::move(copy);
    return copyTicket;
}

void AtlasDynamicMaker::AtlasDestroy(AssetTicket ticket) {
    if (!Sync(ticket)) return;
    // The record leaves the map before the search below, which would otherwise give the name back
    // to the ticket that is being destroyed.
    const clsAtlasInfo info = std::move(mAtlasDic.extract(ticket).mapped());
    for (const auto& atlas : info.mAtlases) {
        if (atlas) atlas->Release();
    }
    // A copy, or the source of this copy, keeps the textures and inherits the name.
    mNameTicketDic.erase(info.mMatName);
    // The map runs in ascending order and later entries overwrite earlier ones: with 101 and 109
    // left under this name, it ends up at 109.
    for (const auto& [other, record] : mAtlasDic) {
        if (record.mMatName == info.mMatName) mNameTicketDic[info.mMatName] = other;
    }
}

void AtlasDynamicMaker::AtlasFromMaterialDestroy(AssetTicket ticket, const std::vector<std::string>& names) {
    // Makes the atlases if nobody has asked for them yet, so that each page with a texture also
    // has an atlas to release below.
    if (GetAtlasArray(ticket).empty()) return;
    clsAtlasInfo& info = mAtlasDic.at(ticket);
    for (size_t slot = 0; slot < info.mPages.size(); ++slot) {
        Page& page = info.mPages[slot];
        if (!page.texture || std::ranges::count(names, page.name) == 0) continue;
        // Counts the records that hold the texture, this one included, so 1 means that no copy
        // needs it.
        const auto users = std::ranges::count_if(mAtlasDic, [&](const auto& entry) {
            return std::ranges::count(entry.second.mPages, page.texture, &Page::texture) > 0;
        });
        if (users > 1) continue;
        // The slot itself stays, emptied, so the positions of the other pages do not move.
        page.texture = nullptr;
        std::exchange(info.mAtlases[slot], nullptr)->Release();
    }
}

namespace {

/// The name of a picture that was packed cut short into a bundle that came whole.
std::optional<std::string> DamagedPicture(const AssetBundle& bundle) {
    for (const AssetBundle::Asset& asset : bundle.Assets()) {
        if (asset.kind == AssetBundle::Kind::Texture && !Texture::IsWholePng(asset.bytes)) return asset.name;
    }
    return std::nullopt;
}

}  // namespace

// Takes the head record one step further: the first call sends the request and sets Wait, later
// ones poll it. After a failure the state stays Wait and the handle goes on reading as `error`, so
// the answer is true each time until InitState.
bool AtlasDynamicMaker::UpdateMain() {
    if (mLoadTicket.empty()) return false;
    CommonAssetBundle& service = *CommonAssetBundle::Instance;
    clsAtlasInfo& info = mAtlasDic.at(mLoadTicket.front());
    if (info.mState != eAssetLoadState::Wait) {
        info.mState = eAssetLoadState::Wait;
        info.mHandle = service.mDownLoad(info.mFilePath, info.mAssetVersion, info.mOptions.cacheType);
        return false;
    }
    const auto bundle = service.mGetAssetBundle(info.mHandle);
    if (!bundle) return service.mGetDownLoadState(info.mHandle) == CommonAssetBundle::eDownLoadState::error;

    if (const std::optional<std::string> damaged = DamagedPicture(*bundle)) {
        // The cached copy goes, and the bundle is fetched once more from the server.
        service.mForget(info.mHandle);
        // Dropping the cached copy needs the live record for its cache key, so it comes before
        // mLoadEnd.
        if (!std::exchange(info.mFetchedAgain, true)) {
            // A ticket that is still live would be given back for the same file name, so it has to
            // end before the next mDownLoad can fetch anything.
            service.mLoadEnd(std::exchange(info.mHandle, kNoTicket));
            info.mState = eAssetLoadState::Load;
            return false;
        }
        // The second time the bundle is used as it came, so a damaged picture cannot hold up the
        // queue for ever.
        Log::Error("The picture {} in the bundle {} is damaged, also as the server sends it.", *damaged,
                   info.mFilePath);
    }
    TakeBundle(info, *bundle);
    service.mLoadEnd(std::exchange(info.mHandle, kNoTicket));
    info.mState = eAssetLoadState::End;
    mLoadTicket.pop_front();
    return false;
}

void AtlasDynamicMaker::InitState(AssetTicket ticket) {
    // Resets the head of the queue, even when the given ticket waits further back, because only
    // the head has a download to repeat. Idle is not Wait, so the next UpdateMain sends the
    // request again.
    if (GetState(ticket) != eAssetLoadState::End) mAtlasDic.at(mLoadTicket.front()).mState = eAssetLoadState::Idle;
}

eAssetLoadState AtlasDynamicMaker::GetState(AssetTicket ticket) const {
    // A queued ticket reports the state of the head: with 101 and 102 queued, GetState(102) gives
    // that of 101. End means that the ticket is not in the queue, which is also the answer for an
    // unknown one.
    const bool isQueued = std::ranges::count(mLoadTicket, ticket) > 0;
    return isQueued ? mAtlasDic.at(mLoadTicket.front()).mState : eAssetLoadState::End;
}

}  // namespace tw
