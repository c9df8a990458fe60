#pragma once

#include <string>

#include "engine/Component.h"
#include "game/battle/units/BattleHitLook.h"

namespace tw {

/// A number or a short text that pops up over a unit of the board, rises and fades: the soldiers that a hit took,
/// a miss, a dodge, a deadly blow, a pursuit. Digits are pictures of the hits' atlas, tinted by their colour.
class BattleDamageNumber : public Component {
    COMPONENT(BattleDamageNumber, Component);

public:
    /// Shows `value` at `at` (in `parent`'s space) after `delay` seconds. Asked for inside the units' own layer, it
    /// stands beside that layer at the same place, so that the badges over the units do not cover it.
    static Ref<BattleDamageNumber> ShowNumber(const Ref<SceneObject>& parent, Vector3 at, int value,
                                              BattleHitLook::NumberLook look, float delay = 0);
    /// Shows a text in a colour, `scale` times the height of a plain number, for `seconds`; placed as a number is.
    static Ref<BattleDamageNumber> ShowText(const Ref<SceneObject>& parent, Vector3 at, const std::string& text,
                                            Color color, float scale, float seconds, float delay = 0);

    /// The value shown, or -1 for a text.
    int Value() const { return m_value; }
    Color GetColor() const { return m_color; }
    float Height() const { return m_height; }
    /// The value on screen now: a damage number counts up to its own.
    int ShownValue() const;

protected:
    void Update() override;

private:
    void Apply();
    void ShowDigits() const;
    void LiftEarlierOnes();

    int m_value = -1;
    bool m_countUp = false;
    /// Nothing shows before the number's first frame after its delay.
    bool m_shown = false;
    /// How far newer numbers on the same spot have lifted this one.
    float m_lift = 0;
    Color m_color = Color::White();
    float m_height = 0, m_seconds = 0, m_delay = 0, m_age = 0;
    Vector3 m_start{0};
};

}  // namespace tw
