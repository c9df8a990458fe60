// The town's background picture, by day and by night, and the town effect over it.
#pragma once

#include "engine/Component.h"
#include "game/core/LocalClock.h"
#include "game/core/assets/AssetTicket.h"
#include "game/ui/BGBarrierController.h"

namespace tw {

class CastleDataManager;
class Sprite;

class CastleBGManager : public Component {
    COMPONENT(CastleBGManager, Component);

public:
    enum class eState { eIdle, eLoadTexture, eLoadEffect };

    static constexpr AssetTicket kNone = kNoTicket;
    static constexpr int BG_ATLAS_WIDTH = 2048;
    static constexpr int BG_ATLAS_HEIGHT = 1024;
    static constexpr Color NIGHT_EFFECT_COLOR{0.6901961f, 0.7529412f, 0.92156863f, 1};

    /// The look of the current castle visit, which every castle screen shares. Taken when the visit starts.
    static LocalClock::eDayState DayState() { return s_DayState; }
    static void SetDayState(LocalClock::eDayState state) { s_DayState = state; }

    /// Shows a background; nothing when it is shown already.
    void Setup(int id);
    /// Shows a town's background and remembers its effect; always loads.
    void Setup(const CastleDataManager& town);
    bool IsLoading() const { return m_State == eState::eLoadTexture; }
    void SetDayState();
    /// Ignored while an effect plays.
    void SetEffectID(int id);
    void PlayEffect();
    void PlayCherryBlossomsEffect();
    void StopEffect();
    void ReleaseBG();
    void DestructForReturnTitle();

    eState GetState() const { return m_State; }

protected:
    void Update() override;

private:
    bool LoadAtlas(int id);
    void UpdateLoadTexture();
    void UpdateLoadEffect();
    void DeleteEffect();
    void TintEffect(SceneObject& effect) const;

    static inline LocalClock::eDayState s_DayState = LocalClock::eDayState::eDay;

    Ref<Sprite> m_SpriteBG;
    /// Shown only at night.
    Ref<SceneObject> m_Fireworks;
    eState m_State = eState::eIdle;
    int m_BGID = -1;
    std::string m_AtlasName;
    AssetTicket m_OldAtlusHandle = kNone;
    AssetTicket m_AtlusHandle = kNone;
    int m_EffectID = -1;
    AssetTicket m_EffectHandle = kNone;
    bool m_bFailed = false;
};

/// Fits the background panel's clip to the screen: 640 high, as wide as the screen shows, at most 1138.
class BGPanelClipingSizeAdjuster : public Component {
    COMPONENT(BGPanelClipingSizeAdjuster, Component);

public:
    static constexpr float MAX_WIDTH = 1138;
    static constexpr float HEIGHT = 640;

    void AdjustClipingSize();
    static float ClipWidth(Vector2 screen) { return std::min(screen.x * (HEIGHT / screen.y), MAX_WIDTH); }

private:
    Ref<class Panel> m_Panel;
};

}  // namespace tw
