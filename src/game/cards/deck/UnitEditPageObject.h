#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"

namespace tw {

class Button;
class GearExtraAbilityDispController;
class Label;
class Sprite;
class UnitEditIconGearListButtonController;
class UnitEditIconListButtonController;

/// One of the three deck pages that the editor keeps side by side: the slot icons, the five values, the skill panel
/// and the gear panel. It keeps no state but the intelligence last drawn, which the skill panel compares against.
class UnitEditPageObject : public Component {
    COMPONENT(UnitEditPageObject, Component);

public:
    static constexpr int kValueNum = 5;

    /// Slot icons by slot: the leader, then the followers.
    std::vector<Ref<UnitEditIconListButtonController>> m_UnitDispArray;
    /// One mark per follower slot, for the leader's own commander.
    std::vector<Ref<SceneObject>> m_SameIcon;
    Ref<Sprite> m_SpriteGeneralFrame;
    Ref<SceneObject> m_ObjFollow;
    Ref<SceneObject> m_ObjGearInfo;
    Ref<SceneObject> m_ObjSkill;
    /// Soldiers, attack, defence, intelligence and agility.
    std::vector<Ref<Label>> m_LabelValues;

    Ref<Label> m_LabelBattleSkill;
    /// Carries the skill label's flash, tween group 60.
    Ref<SceneObject> m_ObjSkillFlash;
    Ref<Label> m_LabelSkillExplain;
    Ref<Button> m_ButtonBattleSkill;
    /// The two skill tabs, each with its plate and label.
    std::vector<Ref<SceneObject>> m_TabSkill;

    Ref<UnitEditIconGearListButtonController> m_GearDisp;
    Ref<Label> m_LabelGearNameText;
    Ref<Label> m_LabelGearExplainText;
    Ref<Label> m_LabelGearLevelText;
    /// The gear's bonuses in the order of the values: soldiers, attack, defence, intelligence, agility.
    std::vector<Ref<Label>> m_LabelGearValues;
    /// The extra abilities of the gear, beside its effect.
    Ref<GearExtraAbilityDispController> m_ExtraAbilityDispController;

    int currentIntelligence = 0;
};

}  // namespace tw
