#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "game/core/assets/AssetTicket.h"
#include "game/core/screens/EventCharaStore.h"
#include "game/master/Emission.h"

namespace tw {

class Atlas;

/// The pictures of the event characters that present some missions in place of the navigator: up to six faces of one
/// character for the navigator window, and small icons of any number of them for the mission list. The castle mode
/// owns the one instance (clsCastleManage::GetEventChara); users ask, poll, make the atlases and release.
class CastleEventChara : public EventCharaStore {
public:
    static constexpr const char* EVENT_EMISSION_FILENAME_PREFIX = "UI_navi_cha_";
    /// The suffix of each face by expression; the glad face has no picture of its own and uses the plain one.
    static constexpr std::array<const char*, 6> EVENT_EMISSION_FILENAME = {"_fun", "_good", "_ang",
                                                                           "_sad", "",      "_shork"};
    static constexpr const char* EVENT_ICON_FILENAME = "_icon";
    static constexpr int kSlotCount = 6;
    /// The sizes of a face's atlas and of an icon's.
    static constexpr Vector2 EVENT_EMISSION_SIZE{256, 256};
    static constexpr Vector2 EVENT_ICON_SIZE{64, 64};

    struct ICON_DATA {
        std::shared_ptr<Atlas> m_Atlas;
        AssetTicket m_uHandle = kNoTicket;
    };

    /// Forgets every request without releasing anything.
    void Initialize();
    /// Asks for the icon of every id not asked for yet; true when at least one was asked for.
    bool LoadIcon(const std::vector<int>& iEventCharaIdArray) override;
    /// Asks for one face of one character; false when that face's slot already holds a request.
    bool LoadChara(eEmission eEmission, int iEventCharaId) override;
    bool IsEndIcon() const override;
    bool IsEndChara() const override;
    /// Takes the finished pictures into atlases and puts the faces on the navigator window's event sprites.
    void CreateAtlas() override;
    std::shared_ptr<Atlas> GetEmission(eEmission eEmission) const;
    /// The id must have been loaded.
    std::shared_ptr<Atlas> GetIcon(int eventCharaId) const override;
    void ReleaseChara() override;
    void ReleaseIcon() override;
    void ReleaseAll();

    /// The file of a face or an icon, below the bundle folder.
    static std::string FaceFile(eEmission eEmission, int eventCharaId);
    static std::string IconFile(int eventCharaId);

private:
    /// The slot that holds a face: the glad face shares the plain one's.
    static int SlotOf(eEmission eEmission);
    AssetTicket Request(const std::string& file, Vector2 size) const;

    std::array<std::shared_ptr<Atlas>, kSlotCount> m_EmissionAtlas{};
    std::array<AssetTicket, kSlotCount> m_EmissionHandle = MakeEmpty();
    std::map<int, ICON_DATA> m_IconDataDictionary;

    static std::array<AssetTicket, kSlotCount> MakeEmpty() {
        std::array<AssetTicket, kSlotCount> handles;
        handles.fill(kNoTicket);
        return handles;
    }
};

}  // namespace tw
