#pragma once

#include "engine/Component.h"

namespace tw {

class Sprite;

/// Draws the shop's estate panel closer on narrow screens. When its object starts on a screen narrower than nine tenths
/// of the laid-out width, the coins, rice, gems, battle points and the arrange button move left and the two gauges
/// shorten, so that the row fits beside the window's title; on wider screens the layout stays as it was drawn.
class ShopAdjustEstatePanelPosition : public Component {
    COMPONENT(ShopAdjustEstatePanelPosition, Component);

public:
    /// Screens whose horizontal scale is below this take the narrow layout.
    static constexpr float NARROW_SCALE = 0.9f;

    static constexpr Vector3 NARROW_MONEY_POS{351.4f, -53, 0};
    static constexpr Vector3 NARROW_MEAL_POS{476, -53, 0};
    static constexpr Vector3 NARROW_RYOU_POS{569, -54, 0};
    static constexpr Vector3 NARROW_OUGON_POS{702.8f, -54, 0};
    static constexpr Vector3 NARROW_ARRANGE_POS{725.5f, -54, 0};
    static constexpr Vector3 NARROW_GAUGE_FRAME_POS{40, 0, 0};
    static constexpr Vector3 NARROW_GAUGE_FRAME_SCALE{125, 48, 1};
    static constexpr Vector3 NARROW_GAUGE_BAR_POS{41, -1, 0};
    static constexpr Vector3 NARROW_GAUGE_BAR_SCALE{123, 32, 1};

protected:
    void Start() override;

private:
    Ref<SceneObject> m_ObjectMoney;
    Ref<SceneObject> m_ObjectMeal;
    Ref<SceneObject> m_ObjectRyou;
    Ref<SceneObject> m_ObjectOugon;
    Ref<SceneObject> m_ObjectArrange;
    Ref<Sprite> m_SpriteMoneyGaugeFrame;
    Ref<Sprite> m_SpriteMoneyGaugeBar;
    Ref<Sprite> m_SpriteMealGaugeFrame;
    Ref<Sprite> m_SpriteMealGaugeBar;
};

}  // namespace tw
