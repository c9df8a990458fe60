/*
 * Gives a list cell its looks by painting every child widget in the colour that Setup recorded for
 * it, scaled by a strength, so that repeated greying never adds up. The recorded colours must
 * exist before anything is painted, which is why both look setters run Setup themselves if nobody
 * has. The state text and the sortie background are switched separately, and the sortie caption is
 * worked out again from the two whenever either changes.
 */
#include "game/cards/UnitEditListButtonController.h"

#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(UnitEditListButtonController) {
    SETTINGS(m_Button, m_LabelState, m_SpriteBG, m_SpriteSortieBG, m_LabelSortie);
}

void UnitEditListButtonController::Setup() {
    // Set first, because SetActiveDisp below calls EnsureSetUp, which would otherwise enter Setup
    // again without end.
    m_bSetUp = true;
    if (!m_Button) m_Button = Object()->GetComponent<Button>();
    // Inactive widgets are included so that one shown later already has the colour of the cell's
    // look. The index of a widget here is also its index in m_InitialColorArray.
    if (m_wigetArray.empty()) m_wigetArray = Object()->GetComponentsInChildren<Widget>(Search::IncludeInactive);
    // The layout's colours, taken once: later set-ups start again from them even after the cell was greyed.
    if (m_InitialColorArray.empty()) {
        for (const Ref<Widget>& widget : m_wigetArray) m_InitialColorArray.push_back(widget->GetColor());
    }
    if (m_LabelState) {
        m_LabelStateInitialColor = m_LabelState->GetColor();
        SetStateText(std::nullopt, true, false);
    }
    if (m_SpriteBG) m_SpriteBG->Object()->SetActive(false);
    if (m_SpriteSortieBG) {
        m_SpriteSortieBG->Object()->SetActive(false);
        m_SpriteSortieBG->SetSpriteName(SORTIE_BG_SPRITE);
    }
    if (m_LabelSortie) {
        m_LabelSortieInitialColor = m_LabelSortie->GetColor();
        m_LabelSortie->Object()->SetActive(false);
    }
    // SetActiveDisp does nothing when the look is unchanged, so the cell goes from enabled to
    // greyed and back, which forces a full repaint.
    m_bActive = true;
    SetActiveDisp(false);
    SetActiveDisp(true);
    AfterSetUp();
}

void UnitEditListButtonController::SetDisp(bool flag) {
    Object()->SetActive(flag);
}

void UnitEditListButtonController::SetActiveDisp(bool flag) {
    EnsureSetUp();
    if (flag == m_bActive) return;
    m_bActive = flag;
    PaintWidgets(flag ? 1 : GREYED_STRENGTH);
    // Only a backing that is showing follows the look. Once greying has hidden it, a return to the
    // enabled look leaves it hidden until SetStateText shows it again.
    if (m_SpriteBG && m_SpriteBG->Object()->IsActive()) m_SpriteBG->Object()->SetActive(flag);
}

void UnitEditListButtonController::SetActiveColor(bool flag) {
    EnsureSetUp();
    m_bActive = flag;
    // The component alone: the collider stays, so the screens still get the cell's touches.
    if (m_Button) m_Button->SetEnabled(flag);
    PaintWidgets(flag ? 1 : GREYED_STRENGTH);
}

void UnitEditListButtonController::PaintWidgets(float strength) {
    // Works from the recorded colour, not the present one: a channel of 0.8 at strength 0.5
    // becomes 0.4, however often the cell is greyed. Alpha is kept.
    for (size_t i = 0; i < m_wigetArray.size() && i < m_InitialColorArray.size(); ++i) {
        const Color initial = m_InitialColorArray[i];
        m_wigetArray[i]->SetColor({initial.r * strength, initial.g * strength, initial.b * strength, initial.a});
    }
    // The state text says why a cell is greyed, so it keeps its own colour.
    if (m_LabelState) m_LabelState->SetColor(m_LabelStateInitialColor);
    if (m_SpriteSortieBG) m_SpriteSortieBG->SetColor(Color(1));
    if (m_LabelSortie) m_LabelSortie->SetColor(m_LabelSortieInitialColor);
}

void UnitEditListButtonController::SetStateText(const std::optional<std::string>& text, bool flag, bool spriteBG) {
    if (!m_LabelState) return;
    // No text also takes the sortie background away, whereas an empty string leaves it on, and its
    // caption may then show.
    if (!text) {
        if (m_SpriteBG) m_SpriteBG->Object()->SetActive(false);
        if (m_SpriteSortieBG) m_SpriteSortieBG->Object()->SetActive(false);
        m_LabelState->Object()->SetActive(false);
        m_LabelState->SetPlainText("");
        ShowSortieCaption();
        return;
    }
    m_LabelState->Object()->SetActive(flag);
    if (m_SpriteBG) m_SpriteBG->Object()->SetActive(flag && spriteBG);
    m_LabelState->SetPlainText(*text);
    ShowSortieCaption();
}

void UnitEditListButtonController::SetActiveSortieBG(bool active) {
    if (!m_SpriteSortieBG) return;
    m_SpriteSortieBG->Object()->SetActive(active);
    m_SpriteSortieBG->SetColor(Color(1));
    ShowSortieCaption();
}

void UnitEditListButtonController::ShowSortieCaption() {
    if (!m_LabelSortie) return;
    const bool shown = IsSortieBGShown() && !IsStateTextShown();
    if (m_LabelSortie->Object()->IsActive() != shown) m_LabelSortie->Object()->SetActive(shown);
}

void UnitEditListButtonController::SetInitialLabelColor(Color color) {
    const Ref<Label> caption = CaptionLabel();
    if (!caption) return;
    caption->SetColor(color);
    // The recorded colour changes too, or the next repaint would bring the old one back.
    for (size_t i = 0; i < m_wigetArray.size() && i < m_InitialColorArray.size(); ++i) {
        if (m_wigetArray[i] == caption) m_InitialColorArray[i] = color;
    }
    if (!m_bActive)
        caption->SetColor({color.r * GREYED_STRENGTH, color.g * GREYED_STRENGTH, color.b * GREYED_STRENGTH, color.a});
}

bool UnitEditListButtonController::IsStateTextShown() const {
    // An active label with an empty text does not count, so it does not suppress the sortie
    // caption.
    return m_LabelState && m_LabelState->Object()->IsActive() && !m_LabelState->Text().empty();
}

std::string UnitEditListButtonController::GetStateText() const {
    return m_LabelState ? m_LabelState->Text() : "";
}

bool UnitEditListButtonController::IsSortieCaptionShown() const {
    return m_LabelSortie && m_LabelSortie->Object()->IsActive();
}

bool UnitEditListButtonController::IsSortieBGShown() const {
    return m_SpriteSortieBG && m_SpriteSortieBG->Object()->IsActive();
}

}  // namespace tw
