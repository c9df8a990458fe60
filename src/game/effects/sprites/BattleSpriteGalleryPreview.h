// A developer's gallery of the battle's sprite effects, which the game never loads: it stands in for the battle (its
// atlas, its unit scale and a walker that wades into water half way), and makes each effect again and again by name
// with an argument list as the battle's callers give it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"
#include "game/effects/sprites/BattleSpriteEffects.h"

namespace tw {

/// A unit that walks to and fro on the gallery's floor; the right half of the floor is water.
class BattleSpriteWalker : public Component, public BattleSpriteUnit {
    COMPONENT(BattleSpriteWalker, Component);

public:
    bool IsTweenMovePlaying() const override { return true; }
    Vector3 GetBGPos() const override { return Object()->LocalPosition(); }
    int GetDirection() const override { return m_heading > 0 ? 2 : 3; }
    bool IsMounted() const override { return false; }

protected:
    void Update() override;

private:
    /// UI units a second, and the turning points.
    float m_speed = 160;
    float m_reach = 300;
    float m_heading = 1;
};

class BattleSpriteGalleryPreview : public Component {
    COMPONENT(BattleSpriteGalleryPreview, Component);

public:
    /// The tickets of the effects on show.
    const std::vector<AssetTicket>& Tickets() const { return m_tickets; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnButtonReplay();
    void Fire();
    void Make(const char* name, EffectParams params);

    /// Seconds between two volleys.
    float m_period = 2;
    float m_unitScale = 2;
    /// The floor's water begins at this x.
    float m_waterFrom = 0;
    Ref<SceneObject> m_walker;
    std::vector<AssetTicket> m_tickets;
    AssetTicket m_dust = kNoTicket;
    float m_clock = 0;
};

}  // namespace tw
