#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"

namespace tw {

class BuildingData;
class CastleSelectDetailData;
class Panel;
class Sprite;

/// The miniature of a town in the town selection: its background, and its buildings from a fixed pool of sprites,
/// placed as on the town's grid and drawn back to front through a panel for each depth. The background's atlas comes
/// by ticket; when it is the town screen's own, the preview draws from a copy, so that releasing the preview leaves
/// the town's background alone.
class CastleSelectPreviewManager : public Component {
    COMPONENT(CastleSelectPreviewManager, Component);

public:
    enum class eState { eIdle, eWaitLoadTexture };

    /// The panel of a building's sprite: 61 less its size group and its grid place.
    static int SpriteDepth(int sizeGroup, float gridX, float gridY);

    /// Collects the pool's sprites once and takes the grid's steps from the town screen.
    void Setup();
    /// Draws a town's buildings and starts loading its background.
    void UpdateDisp(const CastleSelectDetailData& detail);
    /// Once a frame while the owner waits: the background, once its atlas has come.
    void UpdateMain();
    eState GetState() const { return m_State; }
    /// Releases the shown background atlas.
    void Delete();

    const Ref<Sprite>& GetBGSprite() const { return m_BGSprite; }

private:
    void UpdateSprite(const BuildingData& record, Sprite& sprite);

    eState m_State = eState::eIdle;
    std::vector<Ref<Panel>> m_PanelArray;
    Ref<SceneObject> m_SpriteRoot;
    std::vector<Ref<Sprite>> m_SpriteArray;
    Ref<Sprite> m_BGSprite;
    Vector2 m_PosOrigin{0};
    Vector2 m_VAxis{0};
    Vector2 m_WAxis{0};
    Vector2 m_ScreenPosOrigin{-569, -320};
    float m_GridWidth = 0;
    AssetTicket m_BGAtlasHundle = kNoTicket;
    AssetTicket m_LoadingAtlasHundle = kNoTicket;
    bool m_bCopy = false;
    std::string m_BGAtlasName;
    bool m_bCollected = false;
};

ENUM_NAMES(CastleSelectPreviewManager::eState, eIdle, eWaitLoadTexture);

}  // namespace tw
