#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/master/GearData.h"

namespace tw {

class Label;

/// Lists a gear's extra abilities, a line for each place the gear has. The compact form shows only those places in
/// small text; the full form, on the pages where abilities are granted, shows every line in larger text and marks the
/// places the gear lacks with "-----".
class GearExtraAbilityDispController : public Component {
    COMPONENT(GearExtraAbilityDispController, Component);

public:
    /// Passed on by the screens that grant abilities; it does not change what is shown.
    enum class eState { Browse, Grant, Reset };

    static constexpr float kFullScale = 24;
    static constexpr float kCompactScale = 16;
    static constexpr int kGrantTweenGroup = 10;
    static constexpr const char* kOpenText = "付与可能";
    static constexpr const char* kClosedText = "-----";

    /// Redraws for a gear, or clears every line for none. `activeState` picks the full form. Does nothing unless the
    /// layout gives both line lists.
    void UpdateDisp(const GearPtr& gearData, bool activeState);
    /// Makes the ability of a line swell into place after it was kept.
    void PlayGrantExtraAbilityText(int index, eState state);
    /// Whether the last redraw of a gear showed any line.
    bool IsActiveScroll() const { return m_isActiveScroll; }

    Ref<SceneObject> m_ExtraAbilityObject;
    std::vector<Ref<SceneObject>> m_ExtraAbilityObjectAarray;
    std::vector<Ref<Label>> m_LabelExtraAbilityAarray;
    /// May be shorter than the lines, or empty.
    std::vector<Ref<Label>> m_LabelExplainArray;
    /// The widest a line's text may be, in units.
    float m_BaseSize = 120;

private:
    void ClearAll(bool activeState);
    /// The scale at which a label's text of `scale` fits within m_BaseSize.
    float FittingScale(const Label& label, float scale) const;
    Ref<Label> ExplainLabel(size_t line) const;

    bool m_isActiveScroll = false;
};

}  // namespace tw
