#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "game/battle/hud/BattleAdvantageArrow.h"

namespace tw {

class BattleDamageGageController;
class BattleUnit;
class Label;
class Sprite;
class TweenAlpha;
class UITweener;

/// The smaller status window of a building: its picture, name, soldiers, attack, defence and intelligence, up to two
/// skills, and the arrow and damage preview against an attacker. It belongs to a unit status window, which fills it
/// for the guarded tower under its unit and closes it with itself.
class BattleUnitStatusSubWindow : public Component {
    COMPONENT(BattleUnitStatusSubWindow, Component);

public:
    /// The window's height, the icon's and the name's y and the arrows' y, for no, one and two skills.
    struct Layout {
        float height, iconY, nameY, arrowY;
    };
    static constexpr Layout LAYOUTS[3] = {{104, 16, -37, 40}, {122, 3, -55, 40}, {142, -21, -75, 20}};
    /// The delay with which a companion of the unit's window slides in.
    static constexpr float OpenDelay = 0.4f;
    static constexpr int TWEEN_GROUP_SINGLE = 100;
    static constexpr int TWEEN_GROUP_COMPANION = 182;

    Ref<Label> m_labelName, m_labelGageValue;
    Ref<Sprite> m_window, m_SpriteDamageBar, m_SpriteDamageBarMask, m_SpriteBuilding;
    Ref<Label> m_labelAttack, m_labelDefence, m_labelIntelli;
    Ref<SceneObject> m_ObjUnitIcon, m_ObjSkill;
    std::vector<Ref<Label>> m_labelSkill, m_labelSkillTag;
    Ref<BattleDamageGageController> m_gageCtrl;
    Ref<SceneObject> m_UpIcon, m_DownIcon;
    std::vector<Ref<TweenAlpha>> m_UpIconTween, m_DownIconTween;

    /// Fills the window for the building; with an attacker, previews its damage. Returns the lowest damage.
    int UpdateInfo(BattleUnit* unit, BattleUnit* attacker);
    void AnimDamageGage(BattleUnit& unit, int init_hp);
    void Open(bool reset, bool single);
    void Close();
    void OnTweenEnd(Ref<UITweener> tweener);

    bool disp() const { return m_disp; }
    bool tweening() const;
    BattleUnit* unit() const { return m_unit.lock().get(); }

    /// The building's picture on the window: a tower's in its side's colour, otherwise a keep's.
    static const char* BuildingSprite(const BattleUnit& unit);
    /// "hp/max", where a value above the display limit is dashes.
    static std::string HPText(int hp, int maxHP);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetStatusParam(const BattleUnit& unit);
    void SetSkillParam(const BattleUnit& unit);

    Ref<TweenAlpha> m_TweenAlpha;
    Ref<UITweener> m_TweenPos;
    std::weak_ptr<BattleUnit> m_unit;
    float m_HPAmount = 0;
    int m_UpdateHP = 0, m_MaxHP = 0;
    bool m_bFixHP = false;
    bool m_dispSingle = false;
    bool m_bUpdate = false;
    BattleAdvantageArrow m_arrow{m_UpIcon, m_DownIcon, m_UpIconTween, m_DownIconTween};
    bool m_disp = false;
};

}  // namespace tw
