/*
 * Shows on two badges how many presents and treasure boxes are waiting, and passes taps on the
 * tabs and on the take-all and gold buttons to the page on show. Init fixes which tab that is, and
 * Page picks between the two registered pages by it, so a tap has an effect only once SetPage has
 * run for that type. The counts are read from GlobalData at each update and not kept here.
 */
#include "game/present/PresentTreasureBoxSwitcher.h"

#include <algorithm>

#include "game/data/GlobalData.h"
#include "game/present/PresentTopListController.h"
#include "game/ui/CastleBadgeController.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Label.h"

namespace tw {
namespace {

// The count is capped for display: 150 waiting presents show as 99.
void SetBadge(const Ref<CastleBadgeController>& badge, size_t count) {
    if (!badge) return;
    badge->Object()->SetActive(true);
    badge->SetNum(std::min(static_cast<int>(count), PresentTreasureBoxSwitcher::BADGE_MAX), true);
}

}  // namespace

DEFINE_COMPONENT(PresentTreasureBoxSwitcher) {
    BINDS(m_BadgeYellow, m_BadgePink);
    SETTINGS(m_LabelTabTextYellow, m_LabelTabTextPink);
    BUTTONS(OnClickTabButton, ButtonAllGet, ButtonGold);
}

void PresentTreasureBoxSwitcher::SetPage(const Ref<PresentTopListController>& page, ListType type) {
    (type == ListType::Treasure ? m_TreasureTopListController : m_PresentTopListController) = page;
}

// Null until SetPage has run for the tab on show; the callers test for that and drop the tap.
Ref<PresentTopListController> PresentTreasureBoxSwitcher::Page() const {
    return m_eListType == ListType::Treasure ? m_TreasureTopListController : m_PresentTopListController;
}

void PresentTreasureBoxSwitcher::Init(ListType type) {
    m_eListType = type;
    if (m_LabelTabTextYellow) m_LabelTabTextYellow->SetText(TAB_TEXT_PRESENT);
    if (m_LabelTabTextPink) m_LabelTabTextPink->SetText(TAB_TEXT_TREASURE);
    SetTabTextColor();
    UpdatePresentAndTreasureCount();
}

void PresentTreasureBoxSwitcher::SetTabTextColor() {
    const auto colour = [](const Ref<Label>& label, bool selected) {
        if (label) kit::PaintTabCaption(*label, selected ? SELECTED_TABTEXT_COLOR : NOSELECTED_TABTEXT_COLOR, selected);
    };
    colour(m_LabelTabTextYellow, m_eListType == ListType::Present);
    colour(m_LabelTabTextPink, m_eListType == ListType::Treasure);
}

void PresentTreasureBoxSwitcher::UpdatePresentAndTreasureCount() {
    const GlobalData& session = GlobalData::GetInstance();
    SetBadge(m_BadgeYellow, session.presentList.size());
    SetBadge(m_BadgePink, session.treasureBoxList.size());
}

// Leaves m_eListType as it is, since the page only passes the wish on and may refuse it; the
// marked tab changes with the next Init.
void PresentTreasureBoxSwitcher::ChangeList(ListType type) {
    if (type == m_eListType) return;
    if (const Ref<PresentTopListController> page = Page()) page->AskForList(type == ListType::Treasure);
}

void PresentTreasureBoxSwitcher::OnClickAllGetButton() {
    if (const Ref<PresentTopListController> page = Page()) page->OnButtonAllGet();
}

void PresentTreasureBoxSwitcher::OnClickGoToGold() {
    if (const Ref<PresentTopListController> page = Page()) page->OnButtonGold();
}

}  // namespace tw
