#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/assets/AssetTicket.h"

namespace tw {

class Atlas;

/// The small commander icons, which all screens share. Unless IsCreatedAtlasAll: LoadAll, wait for IsEnd, CreateAtlas.
class SmallIconLoader {
public:
    static constexpr float SMALL_ICON_SIZE = 128;
    /// An icon's number is its page times this, plus its cell.
    static constexpr int PAGE_CARD_NUM = 1000;
    static constexpr int PAGE_CARD_MAX = 256;

    static SmallIconLoader& GetInstance();

    /// False when the icons were asked for already.
    bool LoadAll();
    bool isLoaded() const { return m_uHandle != kNoTicket; }
    bool IsEnd() const;
    void CreateAtlas();
    bool IsCreatedAtlasAll() const { return m_AtlasList.size() > 1; }
    void Release();
    /// In kilobytes.
    int fileSize() const { return m_fileSize; }

    const std::vector<std::shared_ptr<Atlas>>& GetAtlas() const { return m_AtlasList; }
    /// The page that holds a commander's icon; null when it is not loaded.
    std::shared_ptr<Atlas> GetIcon(int cardID) const;
    /// The icon's name on that page; empty for an unknown commander.
    static std::string GetSpriteName(int cardID);
    /// The administrator's icon is the last of the first page. Null and empty while that is not loaded.
    std::shared_ptr<Atlas> GetAdminIcon() const;
    std::string GetAdminSpriteName() const;

    static std::vector<std::string> CreateMaterialNames(const std::vector<int>& pages);

private:
    std::vector<std::shared_ptr<Atlas>> m_AtlasList;
    AssetTicket m_uHandle = kNoTicket;
    int m_fileSize = 0;
};

}  // namespace tw
