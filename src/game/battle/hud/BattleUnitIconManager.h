#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/master/BattleTypes.h"

namespace tw {

class BattleUnit;
class BattleUnitIcon;

/// Keeps one icon for every unit and building on the board, under its own object of the board's layer, finds an
/// icon by its unit's player and deck, and passes the battle's display changes on to the icon concerned.
class BattleUnitIconManager : public Component {
    COMPONENT(BattleUnitIconManager, Component);

public:
    /// Scale of a new icon against its unit's.
    static constexpr float SPRITE_MAGNI = 0.85f;
    /// The size of the shifts in the height rule.
    static constexpr float OFFSET_Y = 5.0f;
    /// Height of an icon above its unit's feet, before the unit's own offset.
    static constexpr float SPRITE_OFFSET = 34.0f;

    /// The height by which the icon of `unit` rises above the common one; `isUpUnitExist` when it is shifted
    /// sideways because another unit stands next to it.
    static float YOffset(const BattleUnit& unit, bool isUpUnitExist);

    void CreateIcon(BattleUnit& unit);
    /// Removes every icon.
    void Clear();
    Ref<BattleUnitIcon> Get(const BattleUnit* unit);
    Ref<BattleUnitIcon> Get(int userID, int deckID);

    bool SetCorps(const BattleUnit& unit, BattleUtil::eCorps corps);
    /// Places the icon over its unit, `x_offset` to the side; false when the unit has no icon.
    bool SetPos(const BattleUnit& unit, float x_offset);
    /// Shows, hides or fades the icon; false when nothing was applied.
    bool SetAlpha(const BattleUnit& unit, float alpha);
    void SetHPGageDisp(const BattleUnit& unit);
    void ChangeGageDisp(const BattleUnit& unit);
    /// Previews on the unit's gauge the damage of a command: one value, or the lowest and the highest.
    void SetDamageGageDisp(const BattleUnit& unit, bool dispDamage, const std::vector<int>& damage, bool skillDamage);
    /// The unit's target mark: blinking for the chosen target (`isTweenAlpha`), the word for one in reach.
    void SetTargetDisp(const BattleUnit& unit, bool flg, bool isTweenAlpha);
    /// The unit's status marks for its present status change.
    void SetPUPIcon(const BattleUnit& unit);
    /// Every moving gauge stands at its end at once.
    void SkilAllUpdate();

    /// The gauges' changes are shortened with the skill effects.
    void SetShortened(bool shortened) { m_shortened = shortened; }

protected:
    void Update() override;

private:
    std::vector<Ref<BattleUnitIcon>> m_iconList;
    int m_lastRefUnitID = 0, m_lastRefDeckID = 0;
    Ref<BattleUnitIcon> m_lastRefIcon;
    bool m_shortened = false;
};

}  // namespace tw
