/*
 * Turns a gear's extra abilities into lines of labels, where an ability label and an explain label
 * take turns on each line. UpdateDisp decides line by line which of the two is on, and passes to
 * ClearAll when there is no gear. FittingScale narrows long ability texts there and again in
 * PlayGrantExtraAbilityText, which animates a label that UpdateDisp must have filled before.
 */
#include "game/gear/GearExtraAbilityDispController.h"

#include "game/gear/GearUtil.h"
#include "widgets/Label.h"
#include "widgets/Tweens.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

const Color kAbilityColour{0, 1, 0, 1};

void Show(const Ref<Label>& label, const std::string& text, float scale, Color colour) {
    label->SetPlainText(text);
    label->SetFontSize(scale);
    label->SetColor(colour);
    label->Object()->SetActive(true);
}

}  // namespace

DEFINE_COMPONENT(GearExtraAbilityDispController) {
    BINDS(m_ExtraAbilityObjectAarray, m_LabelExtraAbilityAarray);
    SETTINGS(m_ExtraAbilityObject, m_LabelExplainArray, m_BaseSize);
}

Ref<Label> GearExtraAbilityDispController::ExplainLabel(size_t line) const {
    return line < m_LabelExplainArray.size() ? m_LabelExplainArray[line] : Ref<Label>();
}

// The width of a text is its relative width times the scale. At scale 24 a relative width of 10
// gives 240 units, so with m_BaseSize at 120 the result is 24 * (120 / 240) = 12. A text that
// already fits keeps its scale.
float GearExtraAbilityDispController::FittingScale(const Label& label, float scale) const {
    const float width = scale * label.RelativeSize().x;
    return width > m_BaseSize ? scale * (m_BaseSize / width) : scale;
}

void GearExtraAbilityDispController::UpdateDisp(const GearPtr& gearData, bool activeState) {
    if (!gearData) return ClearAll(activeState);
    if (m_ExtraAbilityObjectAarray.empty() || m_LabelExtraAbilityAarray.empty()) return;
    m_isActiveScroll = false;
    const GearParam::Ptr row = GearParam::Get(gearData);
    // A gear that the tables lack counts as having no places, so the compact form hides all its
    // lines.
    const int places = row ? row->m_ExtraAbilityNum : 0;
    const float scale = activeState ? kFullScale : kCompactScale;
    const auto& abilities = gearData->extraAbilities;
    for (size_t i = 0; i < m_ExtraAbilityObjectAarray.size(); ++i) {
        const bool open = static_cast<int>(i) < places;
        // With three lines and a gear of two places, the full form shows the third line as closed
        // while the compact form hides it.
        const bool shown = activeState || open;
        m_ExtraAbilityObjectAarray[i]->SetActive(shown);
        if (!shown) continue;
        m_isActiveScroll = true;
        const Ref<Label> ability = i < m_LabelExtraAbilityAarray.size() ? m_LabelExtraAbilityAarray[i] : Ref<Label>();
        const Ref<Label> explain = ExplainLabel(i);
        // The ability list decides here, not the number of places, so in the full form an ability
        // past the last place is still drawn.
        if (i < abilities.size() && ability) {
            Show(ability, GearUtil::GetExtraAbilityText(abilities[i].abilityType, abilities[i].value), scale,
                 kAbilityColour);
            // The label can be measured only after Show has given it its text, hence the second
            // font size.
            ability->SetFontSize(FittingScale(*ability, scale));
            if (explain) explain->Object()->SetActive(false);
        } else {
            if (explain) Show(explain, open ? kOpenText : kClosedText, scale, Color::White());
            if (ability) ability->Object()->SetActive(false);
        }
    }
    if (m_ExtraAbilityObject) m_ExtraAbilityObject->SetActive(m_isActiveScroll);
}

// Without the root object the lines are left alone too. m_isActiveScroll keeps what the last gear
// set.
void GearExtraAbilityDispController::ClearAll(bool activeState) {
    if (!m_ExtraAbilityObject) return;
    m_ExtraAbilityObject->SetActive(activeState);
    for (const Ref<SceneObject>& line : m_ExtraAbilityObjectAarray) line->SetActive(activeState);
    for (const Ref<Label>& explain : m_LabelExplainArray) {
        if (explain) explain->SetPlainText(kClosedText);
    }
    for (const Ref<Label>& ability : m_LabelExtraAbilityAarray) {
        if (ability) ability->Object()->SetActive(false);
    }
}

void GearExtraAbilityDispController::PlayGrantExtraAbilityText(int index, eState) {
    if (index < 0 || index >= std::ssize(m_LabelExtraAbilityAarray) || !m_LabelExtraAbilityAarray[index]) return;
    const Ref<Label>& label = m_LabelExtraAbilityAarray[index];
    const float target = FittingScale(*label, kFullScale);
    // The tween must end at the fitted size, or a long text would swell past m_BaseSize.
    if (const Ref<TweenScale> swell = FindTween<TweenScale>(label->Object(), kGrantTweenGroup)) {
        swell->to = {target, target, 1};
    }
    ResetTween(label->Object(), true, kGrantTweenGroup);
    PlayTween(label->Object(), true, kGrantTweenGroup);
}

}  // namespace tw
