/*
 * Moves and resizes the estate panel once, when the object starts, so a later change of the
 * screen's width is not followed. Two local tables pair each bound object with its narrow values
 * and are applied in turn.
 */
#include "game/shop/ShopAdjustEstatePanelPosition.h"

#include "widgets/ScreenFit.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(ShopAdjustEstatePanelPosition) {
    BINDS(m_ObjectMoney, m_ObjectMeal, m_ObjectRyou, m_ObjectOugon, m_ObjectArrange, m_SpriteMoneyGaugeFrame,
          m_SpriteMoneyGaugeBar, m_SpriteMealGaugeFrame, m_SpriteMealGaugeBar);
}

void ShopAdjustEstatePanelPosition::Start() {
    // The limit itself counts as wide: a scale of 0.9 keeps the drawn layout, 0.89 takes the
    // narrow one.
    if (HorizontalScaleAdjuster::CalcScale(false, 1, 0) >= NARROW_SCALE) return;
    const struct {
        const Ref<SceneObject>& object;
        Vector3 position;
    } moved[] = {{m_ObjectMoney, NARROW_MONEY_POS},
                 {m_ObjectMeal, NARROW_MEAL_POS},
                 {m_ObjectRyou, NARROW_RYOU_POS},
                 {m_ObjectOugon, NARROW_OUGON_POS},
                 {m_ObjectArrange, NARROW_ARRANGE_POS}};
    for (const auto& [object, position] : moved) object->SetLocalPosition(position);
    // Both gauges take the same numbers because these are local positions, measured from each
    // gauge's own parent.
    const struct {
        const Ref<Sprite>& sprite;
        Vector3 position;
        Vector3 scale;
    } gauges[] = {{m_SpriteMoneyGaugeFrame, NARROW_GAUGE_FRAME_POS, NARROW_GAUGE_FRAME_SCALE},
                  {m_SpriteMoneyGaugeBar, NARROW_GAUGE_BAR_POS, NARROW_GAUGE_BAR_SCALE},
                  {m_SpriteMealGaugeFrame, NARROW_GAUGE_FRAME_POS, NARROW_GAUGE_FRAME_SCALE},
                  {m_SpriteMealGaugeBar, NARROW_GAUGE_BAR_POS, NARROW_GAUGE_BAR_SCALE}};
    for (const auto& [sprite, position, scale] : gauges) {
        sprite->Object()->SetLocalPosition(position);
        sprite->Object()->SetLocalScale(scale);
    }
}

}  // namespace tw
