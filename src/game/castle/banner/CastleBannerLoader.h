#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"

namespace tw {

class Atlas;
namespace RDHTypes {
struct TownBanner;
}

/// The parts of a town banner's name, "version_number_bundle": the version of the banner atlas's bundle, the banner's
/// number, and the bundle's name, which the last part may leave out.
struct TownBannerName {
    int version = 0;
    int number = 0;
    std::optional<std::string> bundle;

    /// Nothing for a name whose version or number is not a decimal number, or whose bundle name could leave the
    /// banner folder (a path separator or ".."): such a banner is left out.
    static std::optional<TownBannerName> Parse(const std::string& name);
    /// Whether the banner is shown at `now`, by the device's clock.
    static bool IsInPeriod(const RDHTypes::TownBanner& banner, const DateTime& now);
};

/// Loads the banner atlas of the login's town banners, once for each bundle version, and keeps it for the whole
/// process: the carousel draws from it, and the raid table and the battle shortcut take their "raid_multi" and
/// "east_west" pictures from it. Its step runs once a frame from a CastleBannerLoadObject.
class CastleBannerLoader {
public:
    enum class State { Idle, Load, Sync };

    static constexpr int INVALID_ASSET_BANDLE_VERSION = -1;
    static constexpr const char* RAID_MULTI_SPRITE_NAME = "raid_multi";
    static constexpr const char* EAST_WEST_SPRITE_NAME = "east_west";
    static constexpr const char* FOLDER = "Banner/";
    static constexpr int RENDER_ORDER = 3200;
    /// A banner's cell of the atlas, in units.
    static constexpr float CELL_WIDTH = 512;
    static constexpr float CELL_HEIGHT = 128;

    static CastleBannerLoader& GetInstance();

    /// Idle to Load; in any other state nothing.
    void LoadRequest();
    void Update();

    std::shared_ptr<Atlas> BannerAtlas() const { return m_BannerAtlas; }
    const std::string& BannerBandleName() const { return m_BannerBandleName; }
    State GetState() const { return m_State; }

    /// Lets go of the atlas and forgets its version; for tests, and a new login.
    void Reset();

private:
    void UpdateLoad();
    void UpdateSync();
    void destroyAsset();

    State m_State = State::Idle;
    int m_AssetBandleVersion = INVALID_ASSET_BANDLE_VERSION;
    AssetTicket m_BannerAtlasHandle = kNoTicket;
    std::shared_ptr<Atlas> m_BannerAtlas;
    std::string m_BannerBandleName;
};

/// Asks the loader to load when it starts, and runs its step each frame.
class CastleBannerLoadObject : public Component {
    COMPONENT(CastleBannerLoadObject, Component);

protected:
    void Start() override { CastleBannerLoader::GetInstance().LoadRequest(); }
    void Update() override { CastleBannerLoader::GetInstance().Update(); }
};

}  // namespace tw
