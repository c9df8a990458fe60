#pragma once

#include <string>

#include "game/core/scene/GridableObject.h"

namespace tw {

class BattleGridManager;

/// A thing of the battle map that is no unit: a map chip or a battle building. It stands at the lowest corner of its
/// cell, and its sprite is sized in chip pixels, which the map's chip scale turns into background units.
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

    /// The grid whose geometry places battle objects; the battle scene's one.
    static inline Ref<BattleGridManager> s_Grid;

    eState GetState() const { return m_State; }
    void SetState(eState state) { m_State = state; }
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
    /// One frame of the highlight of a skill's area on this chip.
    void proc();

protected:
    void AfterSetUp(int id) override;

    eState m_State = eState::None;
    std::string m_textureName;

private:
    Vector2 m_requestedSize{0};
    float m_chipSize = 0;
};

}  // namespace tw
