#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/battle/hud/BattleStatusIcons.h"
#include "game/master/BattleTypes.h"

namespace tw {

class BattleUnit;
class BattleUnitIcon;
class Widget;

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
    /// Whether a shown badge, or the shown figure of a unit with a badge, lies on any part of `screen`, a rectangle in
    /// screen pixels.
    bool AnyUnitWithin(const Rect& screen) const;

    bool SetCorps(const BattleUnit& unit, BattleUtil::eCorps corps);
    /// Places the icon over its unit, `x_offset` to the side (turning its arrow aslant); false when the unit has no
    /// icon.
    bool SetPos(const BattleUnit& unit, float x_offset);
    /// Shows, hides or fades the icon; false when nothing was applied.
    bool SetAlpha(const BattleUnit& unit, float alpha);
    /// The mark that the unit's skill may be used, hidden when `forceUnDisp`; the waiting bar follows.
    void SetDispSkill(const BattleUnit& unit, bool forceUnDisp);
    /// The chosen unit's badge bobs; `rotate` turns this player's ring too.
    void StartTweenAnime(const BattleUnit& unit, bool rotate);
    void StopTweenAnime(const BattleUnit* unit, bool rotate);
    void SetName(const BattleUnit& unit, const std::string& name);
    /// A comment on the unit's badge; empty closes its balloon.
    void SetMessage(const BattleUnit& unit, const std::optional<std::string>& message, bool withAnime);
    void SetMessageColor(const BattleUnit& unit, Color color);
    void SetAllMessageColor(Color color);
    /// Numbers the player's own units in the order of his unit buttons; reinforcements count apart.
    void SetPlayerNumbers();
    /// The marks that a cancel took away are still shrinking on the unit's badge.
    bool IsEndIconTween(const BattleUnit& unit);
    void SkipStatusIconTween(const BattleUnit& unit);
    std::optional<BattleStatusIcons::Cancelled> PlayCancelStatusIconTween(const BattleUnit& unit,
                                                                          const BattleSkillParam::Element& elem);
    /// Grey for a unit that has acted, the side's colours for one that may still act.
    void SetActionColor(const BattleUnit& unit, bool canAct);
    void SetHPGageDisp(const BattleUnit& unit);
    void ChangeGageDisp(const BattleUnit& unit);
    /// Previews on the unit's gauge the damage of a command: one value, or the lowest and the highest.
    void SetDamageGageDisp(const BattleUnit& unit, bool dispDamage, const std::vector<int>& damage, bool skillDamage);
    /// Previews a skill of several hits on the unit's gauge hit by hit: `damage` holds one hit's lowest and highest
    /// damage, and the hits run from `atkCnt` to `atkCntMax`.
    void SetRandomDamageGageDisp(const BattleUnit& unit, std::array<int, 2> damage, int atkCnt, int atkCntMax);
    /// The unit's target mark: blinking for the chosen target (`isTweenAlpha`), the word for one in reach.
    void SetTargetDisp(const BattleUnit& unit, bool flg, bool isTweenAlpha);
    /// The unit's status marks for its present status change.
    void SetPUPIcon(const BattleUnit& unit);
    /// Hides the icon of a unit that sets out to walk; it shows again where the walk ends, or once the figure has
    /// stood still for a while without its step bringing it back.
    void HideWhileWalking(const BattleUnit& unit);
    /// Shows, hides or fades every unit's icon, as SetAlpha does one.
    void SetAllUnitIconAlpha(float alpha);
    /// Lays every living unit's icon over it again, standing aside by `offset` where a neighbour could hide it.
    void SetAllUnitIconPosOffset(float offset);
    /// Every moving gauge stands at its end at once.
    void SkilAllUpdate();

protected:
    void Update() override;

private:
    /// Lays an icon over its unit again once the unit stands on another cell than the one it was laid for.
    void FollowCell(BattleUnitIcon& icon, const BattleUnit& unit);

    std::vector<Ref<BattleUnitIcon>> m_iconList;
    int m_lastRefUnitID = 0, m_lastRefDeckID = 0;
    Ref<BattleUnitIcon> m_lastRefIcon;
};

/// A panel of the screen's controls that stands over the board: the units' balloons slide along to keep clear of
/// it, so that no comment is cut under it. It counts while it shows, as large as its first picture.
class BalloonClearance : public Component {
    COMPONENT(BalloonClearance, Component);

public:
    /// Where the panels that show stand, in screen pixels.
    static std::vector<Rect> Shown();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Keeps a control of the screen off the units under it: its part stands aside while a shown badge or figure lies
/// beneath its picture, and comes back once the board has moved them away. The part is the picture itself unless the
/// layout names another (a whole button); the control's own tweens go on as before. A part that something else has
/// put out stays out, and one swollen to be told of stands. With `inLesson` it stands aside only while the battle
/// lesson holds the board still, where the player cannot move a unit out from under it himself.
class BadgeClearance : public Component {
    COMPONENT(BadgeClearance, Component);

protected:
    void Update() override;

private:
    /// What stands aside: the part named, or the picture.
    Ref<SceneObject> Part() const;

    Ref<Widget> m_picture;
    Ref<SceneObject> m_part;
    bool m_inLesson = false;
    /// This clearance put the part out, and so brings it back.
    bool m_steppedAside = false;
};

}  // namespace tw
