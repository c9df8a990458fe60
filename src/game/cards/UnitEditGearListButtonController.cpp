/*
 * Prepares a gear cell and repaints it between lit and greyed. Setup gathers the widgets and
 * records their first colours, and every later repaint is worked out from that record and not from
 * what is on screen. The state text and its band are handled apart from the widgets, through
 * StateObject. Setup may run again on the same cell: it then keeps the recorded colours and resets
 * the text, the sortie background and the lit state.
 */
#include "game/cards/UnitEditGearListButtonController.h"

#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

bool IsWithin(Ref<SceneObject> object, const Ref<SceneObject>& ancestor) {
    // The walk starts at the object itself, so the ancestor counts as within itself.
    for (; object; object = object->Parent()) {
        if (object == ancestor) return true;
    }
    return false;
}

}  // namespace

DEFINE_COMPONENT(UnitEditGearListButtonController) {
    SETTINGS(m_Button, m_wigetArray, m_LabelState, m_ObjState, m_SpriteSortieBG);
}

void UnitEditGearListButtonController::Awake() {
    EnsureSetUp();
}

void UnitEditGearListButtonController::Setup() {
    if (!m_Button) m_Button = GetComponent<Button>();
    if (m_wigetArray.empty()) {
        const Ref<SceneObject> state = m_LabelState ? StateObject() : Ref<SceneObject>{};
        for (const Ref<Widget>& widget : Object()->GetComponentsInChildren<Widget>(Search::IncludeInactive)) {
            // Widgets under the state object are left out, so that Paint does not grey them.
            if (!state || !IsWithin(widget->Object(), state)) m_wigetArray.push_back(widget);
        }
    }
    // Recorded once, index for index with m_wigetArray. Reading the colours again at a later Setup
    // could take greyed ones for the originals.
    if (m_InitialColorArray.empty()) {
        for (const Ref<Widget>& widget : m_wigetArray) m_InitialColorArray.push_back(widget->GetColor());
    }
    if (m_LabelState) {
        if (!m_bSetUp) m_LabelStateInitialColor = m_LabelState->GetColor();
        SetStateText("");
    }
    m_bSetUp = true;
    SetActiveSortieBG(false);
    // SetActiveDisp ignores a value that is already set. Going from true to false and back to true
    // makes both calls paint, so the cell ends in its lit colours whatever it showed before.
    m_bActive = true;
    SetActiveDisp(false);
    SetActiveDisp(true);
    // The subclass's hook runs last, when the colours are recorded and the cell is lit.
    AfterSetUp();
}

void UnitEditGearListButtonController::SetDisp(bool flag) {
    Object()->SetActive(flag);
}

void UnitEditGearListButtonController::SetActiveDisp(bool flag) {
    if (m_bActive == flag) return;
    m_bActive = flag;
    Paint(flag);
}

void UnitEditGearListButtonController::SetActiveColor(bool flag) {
    // Leaves m_bActive as it was, so IsActive does not follow this paint, and a SetActiveDisp with
    // the old flag will not undo it.
    Paint(flag);
}

void UnitEditGearListButtonController::Paint(bool active) {
    const float strength = active ? 1 : kGreyed;
    for (size_t i = 0; i < m_wigetArray.size() && i < m_InitialColorArray.size(); ++i) {
        if (!m_wigetArray[i]) continue;
        const Color initial = m_InitialColorArray[i];
        // Scaled from the recorded colour, so greying twice does not darken twice: a red of 0.8
        // becomes 0.4 each time. Alpha is kept.
        m_wigetArray[i]->SetColor({initial.r * strength, initial.g * strength, initial.b * strength, initial.a});
    }
    // Restores the label's own colour in case the layout listed it among the widgets painted
    // above.
    if (m_LabelState) m_LabelState->SetColor(m_LabelStateInitialColor);
}

void UnitEditGearListButtonController::SetStateText(const std::string& text) {
    if (!m_LabelState) return;
    m_LabelState->SetPlainText(text);
    StateObject()->SetActive(!text.empty());
}

void UnitEditGearListButtonController::SetActiveSortieBG(bool active) {
    if (!m_SpriteSortieBG) return;
    m_SpriteSortieBG->Object()->SetActive(active);
    if (active) m_SpriteSortieBG->SetColor(Color::White());
}

bool UnitEditGearListButtonController::IsStateTextShown() const {
    return m_LabelState && StateObject()->IsActive() && !m_LabelState->Text().empty();
}

bool UnitEditGearListButtonController::IsSortieBGShown() const {
    return m_SpriteSortieBG && m_SpriteSortieBG->Object()->IsActive();
}

Ref<SceneObject> UnitEditGearListButtonController::StateObject() const {
    // One of the two must be set; callers test m_LabelState first.
    return m_ObjState ? m_ObjState : m_LabelState->Object();
}

}  // namespace tw
