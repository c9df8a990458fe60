#pragma once

#include <cstdint>
#include <string>

#include "game/core/scene/GridableObject.h"

namespace tw {

class BattleGridManager;
class Sprite;
class TweenAlpha;
class TweenColor;

/// A thing of the battle map that is no unit: a map chip or a battle building. It stands at the lowest corner of its
/// cell, and its sprite is sized in chip pixels, which the map's chip scale turns into background units.
///
/// A map chip carries an overlay over its face, which colours the cell while the battle shows a range: where the
/// unit may go or strike (pulsing), where an enemy may (steady, or fading into the scout colour inside the view),
/// a skill's range or area (pulsing, or steady, or shown later by the area's rings) and the danger range. A chip
/// without an overlay ignores every overlay call.
class BattleObject : public GridableObject {
    COMPONENT(BattleObject, GridableObject);

public:
    enum class eState {
        None,
        Move,
        WaitBuild,
        Idle,
        Selected,
        WaitDestruct,
        WaitExtention,
        WaitSkillEffect,
        WaitDelay,
        UnderConstruction,
        Constructed
    };

    /// What the overlay shows.
    enum class eColor { None, MoveColor, AttackColor, SkillColor, DangerColor };

    static constexpr Color m_colorMove = Color::FromBytes(0, 124, 188);
    static constexpr Color m_colorAttack = Color::FromBytes(185, 0, 0);
    static constexpr Color m_colorSkill = Color::FromBytes(188, 24, 139);
    static constexpr Color m_colorDanger = Color::FromBytes(255, 0, 255);
    /// Read by the unit icons and the status window.
    static constexpr Color m_colorSkillSub = Color::FromBytes(255, 96, 188);
    static constexpr Color m_colorAttackSub = Color::FromBytes(255, 64, 0);

    /// The grid whose geometry places battle objects; the battle scene's one.
    static inline Ref<BattleGridManager> s_Grid;

    eState GetState() const { return m_State; }
    void SetState(eState state) {
        m_State = state;
        if (IsWaiting(state)) ++s_waitsBegun;
    }
    /// The states in which the map steps a chip every frame (`proc`).
    static bool IsWaiting(eState state) { return state == eState::WaitSkillEffect || state == eState::WaitDelay; }
    /// How many times any battle object has begun to wait, so that the map can tell that no chip has since it last
    /// looked.
    static uint64_t WaitsBegun() { return s_waitsBegun; }
    int corps = 0;
    /// The sprite's width in background units.
    float chipSize() const { return m_chipSize; }
    const std::string& TextureName() const { return m_textureName; }

    void SetGridPos(GridCell gridPos) override;
    void SetupDepth() override;
    /// Takes a size in chip pixels.
    void SetSpriteSize(Vector2 size) override;
    /// Puts the object at its cell's corner.
    virtual void Relocation();
    /// Shows the object as it stands once built.
    virtual void BuildImmediate();
    /// The depth coordinate that a battle object at its cell takes.
    float CalcDepth() const;
    /// Stores the sprite's name and shows it.
    void SetTextureNameDirect(std::string textureName);
    /// One frame of a skill area's cell that waits for its ring: once its time is up it pulses and is Idle.
    void proc();

    bool IsSelectable() const { return m_bSelectable && m_State == eState::Idle; }
    void SetSelectable(bool selectable) { m_bSelectable = selectable; }
    /// True enters Selected; false enters Idle with the chip in white.
    void SetSelected(bool selected);
    eColor ChipColor() const { return m_Color; }

    /// Gives the chip its overlay, whose object carries an alpha and a colour tweener.
    void SetOverlay(Ref<Sprite> overlay);
    const Ref<Sprite>& Overlay() const { return m_spriteOverride; }
    /// Whether the overlay is shown, and its present colour with its alpha.
    bool IsOverlayShown() const;
    Color OverlayColor() const;

    /// The cells a unit may reach. `movable` marks the player's own unit (a pulse in the move colour); an enemy's
    /// range is steady in the enemy colour, or fades into the scout colour when `dispVisible` and `tweenColor`.
    void SetMoveArea(bool movable, bool dispVisible, bool tweenColor);
    /// The same for the cells a unit may strike; depth and range are not used.
    void SetAttackArea(int depth, int maxRange, bool movable, bool dispVisible, bool tweenColor);
    /// A skill's cell: `wait` 2 or less shows it at once (steady with `stopTween`, else pulsing); more waits
    /// (wait - 2) / 3 s, fading in, and then pulses.
    void SetSkillArea(int wait, bool stopTween);
    /// Clears the overlay, unless the cell shows danger while the danger range is on. Inside the view range
    /// (`dispVisible`) it fades into the scout colour; a steady skill cell stays.
    void SetAreaNormal(bool dispVisible);
    /// The current unit's own cell: a white pulse.
    void SetAreaCurrent();
    void DispDangerArea();
    void HideDangerArea();
    /// A flash of a cell that has just left a view range.
    void StartAlphaTween();
    void ResetAlphaTween();

protected:
    void AfterSetUp(int id) override;

    eState m_State = eState::None;
    std::string m_textureName;

private:
    /// The overlay's pulse: from its present alpha to `to` and back, each second.
    void PulseOverlay(float from, float to, bool keepFrom);
    void ShowOverlay(Color color);
    void FadeOverlayTo(Color from, Color to);

    static inline uint64_t s_waitsBegun = 0;
    float m_chipSize = 0;
    eColor m_Color = eColor::None;
    bool m_bSelectable = true;
    float m_stateCnt = 0;
    Ref<Sprite> m_spriteOverride;
    Ref<TweenAlpha> m_overlayAlpha;
    Ref<TweenColor> m_overlayColor;
};

}  // namespace tw
