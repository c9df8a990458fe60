// The fierce points of a united siege in which East and West compete, as the board shows them: the worth of each unit
// in a small badge beside it, and the points of a unit that a player's side fells, which rise from where it fell into
// that side's count on the status bar.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "game/rules/BattleUtil.h"

namespace tw {

class Battle;
class BattleUnit;
class Label;
class Sprite;

namespace BattleFiercePoints {

/// Whether the battle counts fierce points: a united siege that is not a united front.
bool Counted(const Battle& battle);
/// Whether felling `fallen` earns its points for `assailant`'s side: it is counted, the assailant is known and of
/// East or West, and not of the fallen unit's own corps.
bool Earned(const Battle& battle, const BattleUnit& fallen, const BattleUnit* assailant);
/// The badge's text: the points in decimal.
std::string BadgeText(int points);
/// The text that rises over a fallen unit: "+" and its points.
std::string RiseText(int points);

}  // namespace BattleFiercePoints

/// The badge of a unit's fierce points, under the object that shows the unit on the board. It stands while the unit
/// stands still in a battle that counts them, follows the unit's points as the steps raise them, and goes while the
/// unit walks, has fallen or is unseen.
class BattleFierceBadge : public Component {
    COMPONENT(BattleFierceBadge, Component);

public:
    static Ref<BattleFierceBadge> Create(const Ref<SceneObject>& shown, BattleUnit& unit);
    bool IsShown() const;
    const Ref<Label>& Points() const { return m_label; }

protected:
    void Update() override;

private:
    std::weak_ptr<BattleUnit> m_unit;
    Ref<Sprite> m_icon;
    Ref<Label> m_label;
};

/// The points of a fallen unit going to its feller's side: once the fall has been shown, "+" and the points float up
/// over the place where it fell and lights fly from there to that side's count on the status bar, which counts them
/// in a second later.
class BattleFierceRise : public Component {
    COMPONENT(BattleFierceRise, Component);

public:
    enum class eState { WaitFall, Rising, Done };

    /// Starts the rise for a unit that is falling, when its fall earns points (see Earned); none otherwise.
    static Ref<BattleFierceRise> Start(BattleUnit& fallen, const BattleUnit* assailant);
    eState GetState() const { return m_state; }
    /// The side whose count takes the points.
    BattleUtil::eCorps Corps() const { return m_corps; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Rise(const BattleUnit& unit);

    std::weak_ptr<BattleUnit> m_unit;
    BattleUtil::eCorps m_corps = BattleUtil::eCorps::East;
    eState m_state = eState::WaitFall;
    float m_stateCnt = 0;
    int m_lights = 0;
};

}  // namespace tw
