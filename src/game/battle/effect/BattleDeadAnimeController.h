// The announcement of a commander who leaves the battle: the card's large picture bounces in, the shared scroll banner
// names the side, the player and "撤退", and the picture shrinks away. The retreat step waits for `idle` and then
// deactivates the effect, which gives the banner its own layout back and frees the picture.
#pragma once

#include <memory>
#include <vector>

#include "game/core/assets/AssetTicket.h"
#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

class BattleUnit;
class Panel;
class Sprite;
struct ABVersionRow;

class BattleDeadAnimeController : public AnimEffectBase {
    COMPONENT(BattleDeadAnimeController, AnimEffectBase);

public:
    enum class eState { Loading = 0, Update = 1, DispScroll = 2, EndAlpha = 3, idle = 4 };
    static constexpr int kTweenGroup = 121;
    /// Frames of the banner: it is released at the first and the picture leaves at the second at the latest.
    static constexpr float kReleaseAt = 45;
    static constexpr float kLeaveAt = 75;
    /// Seconds that a picture may take to come; after them the retreat is announced without it.
    static constexpr float kPictureWaitMax = 5;

    /// Starts loading the commander's picture. A card or picture that the tables do not know is announced without
    /// the picture. Always true; `isAnnihilation` changes nothing.
    bool UpdateInfo(BattleUnit* unit, int id, bool isAnnihilation);
    eState state() const { return m_State; }
    void Deactivate() override;

    /// The side, name and suffix that the banner's forward line shows for a unit.
    static std::string ForwardText(const BattleUnit& unit);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateLoading();
    void UpdateWaitBanner();
    void UpdateDispScroll();
    void ShowPicture();
    void BeginBanner();
    /// Puts the banner's texts and layout back and frees the picture; once only.
    void Release();
    float PanelAlpha() const;

    Ref<Sprite> m_BushoSprite;
    Ref<SceneObject> m_root;
    Ref<Panel> m_panel;
    std::weak_ptr<BattleUnit> m_unit;
    float m_stateCnt = 0;
    std::shared_ptr<const ABVersionRow> m_TextureData;
    AssetTicket m_ABHandle = kNoTicket;
    bool m_bLoadTexture = false;
    bool m_bEventFlag = false;
    /// Unscaled seconds spent waiting for the picture.
    float m_loadWait = 0;
    std::vector<Vector3> ScrollDirectionTextPos_past;
    std::vector<Vector3> ScrollDirectionTextSize_past;
    eState m_State = eState::Loading;
};

}  // namespace tw
