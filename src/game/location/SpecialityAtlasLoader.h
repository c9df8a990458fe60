// The picture atlases of the specialities, shared by the check-in, the speciality screen and the present box. Call
// Load, poll IsEnd, then CreateAtlas, GetAtlas for each speciality, and Release when the screen closes.
#pragma once

#include <memory>
#include <vector>

#include "game/core/assets/AssetTicket.h"
#include "game/master/AreaParam.h"

namespace tw {

class Atlas;

class SpecialityAtlasLoader {
public:
    /// Consecutive bundles hold consecutive thousands of pictures.
    static constexpr int SPECIALITY_ABVERSION_OFFSET = 1;

    struct SpecialityAtlas {
        AssetTicket m_Ticket = kNoTicket;
        std::shared_ptr<Atlas> m_Atlas;
    };

    static SpecialityAtlasLoader& GetInstance();

    /// Requests one atlas for each bundle of the unbroken run from the first speciality bundle; false, and nothing,
    /// when they are requested already.
    bool Load();
    /// Every requested atlas is ready, also when none was requested.
    bool IsEnd() const;
    void CreateAtlas();
    /// By the number after the picture name's "_", a thousand to an atlas; null past the last.
    std::shared_ptr<Atlas> GetAtlas(const SpecialityRow& row) const;
    void Release();

private:
    std::vector<SpecialityAtlas> m_SpecialityAtlas;
};

}  // namespace tw
