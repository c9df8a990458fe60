/*
 * Loads the banner atlas in steps, driven by Update. A request moves Idle to Load, where the
 * login's first current banner supplies the version and bundle for DynamicAssetMaker; Sync then
 * waits for the ticket, publishes the atlas and returns to Idle. Readers poll BannerAtlas, which
 * is null until a load has finished. The last requested version is remembered, so the same one is
 * not requested again before Reset.
 */
#include "game/castle/banner/CastleBannerLoader.h"

#include "base/Number.h"
#include "base/Text.h"
#include "game/api/PlayerApi.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/GlobalData.h"
#include "platform/Clock.h"
#include "widgets/Atlas.h"

namespace tw {
namespace {

// The two pictures share one 512 by 128 cell, x 0 to 256 and 256 to 512. Their y of 384 is three
// cell heights.
constexpr Rect kRaidMultiRect{0, 384, 256, 128};
constexpr Rect kEastWestRect{256, 384, 256, 128};

}  // namespace

DEFINE_COMPONENT(CastleBannerLoadObject) {}

std::optional<TownBannerName> TownBannerName::Parse(const std::string& name) {
    // "3_12_spring" gives version 3, number 12 and bundle "spring"; "3_12" gives no bundle. Parts
    // after the third are ignored.
    const std::vector<std::string> parts = Text::Split(name, "_");
    if (parts.size() < 2) return std::nullopt;
    const std::optional<int> version = ParseInt(parts[0]);
    const std::optional<int> number = ParseInt(parts[1]);
    if (!version || !number) return std::nullopt;
    TownBannerName parsed{.version = *version, .number = *number};
    if (parts.size() >= 3) {
        const std::string& bundle = parts[2];
        // The name is put after the banner folder, so it must stay a plain file name.
        if (bundle.empty() || bundle.find_first_of("/\\") != std::string::npos ||
            bundle.find("..") != std::string::npos)
            return std::nullopt;
        parsed.bundle = bundle;
    }
    return parsed;
}

bool TownBannerName::IsInPeriod(const RDHTypes::TownBanner& banner, const DateTime& now) {
    // Both ends count: a banner is still shown at exactly end_at.
    return banner.start_at <= now && now <= banner.end_at;
}

CastleBannerLoader& CastleBannerLoader::GetInstance() {
    static CastleBannerLoader loader;
    return loader;
}

void CastleBannerLoader::LoadRequest() {
    if (m_State == State::Idle) m_State = State::Load;
}

void CastleBannerLoader::Update() {
    switch (m_State) {
        case State::Idle: return;
        case State::Load: return UpdateLoad();
        case State::Sync: return UpdateSync();
    }
}

// The first banner in its period names the bundle; a banner the carousel leaves out names nothing.
void CastleBannerLoader::UpdateLoad() {
    const std::shared_ptr<RDHPlayerLogin>& login = GlobalData::GetInstance().playerLogin();
    // The state stays Load, so the login is looked for again on the next frame.
    if (!login) return;
    const DateTime now = Clock::JapanNow();
    const RDHTypes::TownBanner* first = nullptr;
    for (const RDHTypes::TownBanner& banner : login->town_banners) {
        if (TownBannerName::IsInPeriod(banner, now)) {
            first = &banner;
            break;
        }
    }
    // Also stays in Load, so a banner whose period starts later is still picked up.
    if (!first) return;
    const std::optional<TownBannerName> name = TownBannerName::Parse(first->name);
    // A name without a bundle keeps the one read earlier.
    if (name && name->bundle) m_BannerBandleName = *name->bundle;
    // With version 3 already requested, another 3 ends here and the present atlas stays in use.
    if (!name || m_BannerBandleName.empty() || name->version == m_AssetBandleVersion || !DynamicAssetMaker::Instance) {
        m_State = State::Idle;
        return;
    }
    // Must come before the new ticket is stored, since it destroys whatever the handle holds at
    // that moment.
    destroyAsset();
    m_AssetBandleVersion = name->version;
    m_BannerAtlasHandle = DynamicAssetMaker::Instance->CreateAtlas(FOLDER + m_BannerBandleName, name->version,
                                                                   {.loadType = AtlasDynamicMaker::eLoadType::ABundle,
                                                                    .order = RENDER_ORDER,
                                                                    .cell = {CELL_WIDTH, CELL_HEIGHT},
                                                                    .shader = AtlasDynamicMaker::eShader::ZOff,
                                                                    .cacheType = eCacheType::name});
    m_State = State::Sync;
}

void CastleBannerLoader::UpdateSync() {
    // Until the ticket is ready, the state stays Sync and the next frame asks again.
    if (!DynamicAssetMaker::Instance || !DynamicAssetMaker::Instance->Sync(m_BannerAtlasHandle)) return;
    m_BannerAtlas = DynamicAssetMaker::Instance->GetAtlas(m_BannerAtlasHandle);
    if (m_BannerAtlas) {
        m_BannerAtlas->AddSprite(RAID_MULTI_SPRITE_NAME, kRaidMultiRect);
        m_BannerAtlas->AddSprite(EAST_WEST_SPRITE_NAME, kEastWestRect);
    }
    // Idle even when the atlas is null; the carousel takes Idle without an atlas as its sign to
    // fall back.
    m_State = State::Idle;
}

void CastleBannerLoader::destroyAsset() {
    if (m_BannerAtlasHandle != kNoTicket && DynamicAssetMaker::Instance) {
        DynamicAssetMaker::Instance->DestroyAsset(m_BannerAtlasHandle);
    }
    // The ticket is forgotten even without an asset maker, so it cannot be destroyed twice.
    m_BannerAtlasHandle = kNoTicket;
    m_BannerAtlas = nullptr;
}

void CastleBannerLoader::Reset() {
    destroyAsset();
    m_State = State::Idle;
    // Forgetting the version is what allows the same one to load again, after a new LoadRequest.
    m_AssetBandleVersion = INVALID_ASSET_BANDLE_VERSION;
    m_BannerBandleName.clear();
}

}  // namespace tw
