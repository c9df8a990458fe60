#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/gear/enpower/GearInfo.h"

namespace tw {

class GearExtraAbilityDispController;
class Label;
class Sprite;
class UIDraggablePanel;

/// The gauge of a gear's pieces against the pieces that its next level needs: grey while too few, green when enough.
/// At the maximum level it shows the count alone.
class GearCountGauge : public Component {
    COMPONENT(GearCountGauge, Component);

public:
    static constexpr Color kShortColor = Color::FromBytes(113, 123, 129);
    static constexpr Color kEnoughColor = Color::FromBytes(57, 203, 95);

    /// Null shows 0 against 1.
    void UpdateParameter(const GearInfo* info);

    Ref<Sprite> m_SpriteBar;
    Ref<Label> m_LabelCount;
};

/// The six marks of the troop types that may wear a gear, lit for those that may.
class GearSoldierTypeIcon : public Component {
    COMPONENT(GearSoldierTypeIcon, Component);

public:
    void UpdateParameter(const GearParam::Ptr& row);
    /// Every mark unlit.
    void UnSelect() { UpdateParameter(nullptr); }

    /// Archer, lancer, rider, gunner, ninja, mounted gunner.
    std::vector<Ref<Sprite>> m_SpriteIcons;

protected:
    /// A panel filled before it first starts keeps its marks.
    void Start() override {
        if (!m_bFilled) UnSelect();
    }

private:
    bool m_bFilled = false;
};

/// A panel that describes one gear on the enhancement screen: its name, icon in the frame of its rank, pieces against
/// the next level's need, the troop types that may wear it, its level and bonuses, its effect and extra abilities.
/// The screen shows the selected gear in one and the next level's preview in another.
class GearInfoParameter : public Component {
    COMPONENT(GearInfoParameter, Component);

public:
    /// `activeState` shows every extra-ability line; otherwise only the places that the gear has.
    void UpdateParameter(const GearInfo& info, bool activeState);
    /// The empty panel, with zeros.
    void UnSelect();
    /// Draws the gear whole and pops the text of the extra ability at `index`, the one just kept.
    void UpdateGearGrantExtraAbility(int index, const GearInfo& info);
    /// Fades the extra abilities out; the screen draws the gear anew once they have gone.
    void UpdateGearResetExtraAbility();
    /// Back to the first page at once.
    void ResetParameterPanelPosition();

    /// The finger on the pages, and off them: the pages then glide to the one of which more shows.
    void OnPressGearInfoParameter();
    void OnReleaseGearInfoParameter();

    Ref<Label> m_LabelGearName;
    Ref<Sprite> m_SpriteGearIconFrame;
    Ref<Sprite> m_SpriteGearIcon;
    Ref<GearCountGauge> m_GearCountGauge;
    Ref<GearSoldierTypeIcon> m_GearSoldierTypeIcon;
    Ref<Label> m_LabelLevelNum, m_LabelAgilityNum, m_LabelSoldierNum, m_LabelAttackNum, m_LabelDefenceNum,
        m_LabelInteligenceNum;
    Ref<Label> m_LabelBattleSkill, m_LabelCastleSkill;
    Ref<Label> m_LabelDescription;
    Ref<GearExtraAbilityDispController> m_ExtraAbilityDispController;
    /// The two pages side by side, the extra abilities on the second; they drag only while there are some to show.
    Ref<UIDraggablePanel> m_PanelObject;
    /// Covers the marks of a second page where there is none.
    Ref<SceneObject> m_MaskObject;
    /// One mark for each page, lit for the page in view.
    std::vector<Ref<Sprite>> m_SpritePageMarks;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    /// Names the gear's skills, empty for none; a skill's line shows only with a name, and the effect then keeps below
    /// the lines.
    void ShowSkills(const std::string& battle, const std::string& castle);
    /// The extra abilities shown whole again, wherever a reset's fade stood.
    void StopResetFade();
    /// A second page drags and shows its marks; without one the panel keeps to the first.
    void ShowSecondPage(bool shown);

    bool m_bFilled = false;
    /// Where the effect stands when it has the whole room.
    std::optional<Vector3> m_EffectHome;
};

}  // namespace tw
