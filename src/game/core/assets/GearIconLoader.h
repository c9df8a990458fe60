#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/assets/AssetTicket.h"
#include "game/master/GearData.h"

namespace tw {

class Atlas;

/// The small icons of all gear, which every screen shares: one bundle cut into pages of 256 icons. Before a screen
/// shows gear icons: unless IsEnd, LoadCastle and wait for IsEnd; then CreateAtlas, and only then GetIcon. Release
/// frees them, after which the next screen loads them again.
class GearIconLoader {
public:
    /// Texture ids per page, and icons on a page.
    static constexpr int PAGE_GEAR_NUM = 1000;
    static constexpr int PAGE_GEAR_MAX = 256;
    static constexpr float SMALL_ICON_SIZE = 128;
    /// The page whose last icon is the administration's.
    static constexpr const char* ADMIN_PAGE_NAME = "SmallGear_00";

    static GearIconLoader& GetInstance();

    /// Lets go of what was loaded and asks for the icons again. Always true.
    bool LoadCastle();
    /// Whether the icons have arrived; false while nothing is asked for. A bundle table without the icons' row has
    /// nothing to wait for, and counts as arrived with no pages.
    bool IsEnd() const;
    /// Whether the icons are asked for or have arrived, rather than let go or never asked for.
    bool IsAsked() const { return isLoaded() || m_bNoBundle; }
    /// Takes the pages once they have arrived; nothing while pages are held or nothing is asked for.
    void CreateAtlas();
    void Release();

    /// The page that holds the icon of a gear at a level (level 0 counts as 1); null when the gear has no row or its
    /// page is not loaded.
    std::shared_ptr<Atlas> GetIcon(int id, int level) const;
    /// The page of a row, by its id (old ids are understood).
    std::shared_ptr<Atlas> GetIcon(int eID) const;
    std::shared_ptr<Atlas> GetIcon(const GearPtr& data) const;
    /// The first page, which holds the administration's icon at its end; null while it is not loaded.
    std::shared_ptr<Atlas> GetAdminIcon() const;
    /// Empty without that page.
    std::string GetAdminSpriteName() const;
    /// In kilobytes, once the icons were asked for.
    int fileSize() const { return m_fileSize; }

private:
    void loadRequest();
    bool isLoaded() const { return m_uHandle != kNoTicket; }
    bool isEmptyAtlasList() const { return m_AtlasList.empty(); }

    std::vector<std::shared_ptr<Atlas>> m_AtlasList;
    AssetTicket m_uHandle = kNoTicket;
    /// The bundle table has no row for the icons.
    bool m_bNoBundle = false;
    int m_fileSize = 0;
};

}  // namespace tw
