/*
 * Turns clicks on the rarity and job buttons into flips of two flag arrays, and repaints the
 * button backings from those arrays after each change. A click comes in through the base window,
 * which tries the sort keys first and OnClickOwnButton here second. The setters write the working
 * and the backup arrays together, a toggle writes only the working one, and JustClose ends by
 * copying the backup over it. The owner therefore has to read the flags before the close
 * completes.
 */
#include "game/cards/sort/ConditionWindowController.h"

#include <string_view>

#include "game/cards/sort/SortKeyButtons.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

using S = UnitEditListSort;

// A name's position is cast to the enum and indexes both the flags and the backings, so this order
// has to match both. "ButtonRarityR" stands at 2 and flips m_FilterRarityArray[2].
constexpr std::array<std::string_view, S::eFilterRarityMax> kRarityButtons{
    "ButtonRarityN",  "ButtonRarityHN",  "ButtonRarityR", "ButtonRarityHR",
    "ButtonRaritySR", "ButtonRaritySSR", "ButtonRarityUR"};
constexpr std::array<std::string_view, S::eFilterJobMax> kJobButtons{"ButtonJobArcher",  "ButtonJobLancer",
                                                                     "ButtonJobCavalry", "ButtonJobGunner",
                                                                     "ButtonJobNinja",   "ButtonJobGunCavalry"};

template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

template <size_t N>
void ShowSwitches(const std::vector<Ref<Sprite>>& backings, const std::array<bool, N>& flags) {
    // Stops at the shorter of the two: a flag without a backing keeps its state but is not drawn.
    for (size_t i = 0; i < N && i < backings.size(); ++i) SortKeyButtons::SetOn(backings[i], flags[i]);
}

}  // namespace

DEFINE_COMPONENT(ConditionWindowController) {
    BINDS(m_DraggablePanel, m_SpriteFilterRarityButtonBackArray, m_SpriteFilterJobButtonBackArray);
}

void ConditionWindowController::Start() {
    UnitEditSortSelectController::Start();
    m_DraggablePanel->backupPanel();
}

void ConditionWindowController::SetFilterRarityArray(const RarityFlags& filterRarity) {
    m_FilterRarityArray = m_BackupFilterRarityArray = filterRarity;
    ShowFlags();
}

void ConditionWindowController::SetFilterJobArray(const JobFlags& filterJob) {
    m_FilterJobArray = m_BackupFilterJobArray = filterJob;
    ShowFlags();
}

void ConditionWindowController::ToggleFilterRarityState(S::eFilterRarityState state) {
    const int index = static_cast<int>(state);
    // The value indexes a fixed array, so one outside the enum's range is dropped without a
    // repaint.
    if (index < 0 || index >= S::eFilterRarityMax) return;
    m_FilterRarityArray[index] = !m_FilterRarityArray[index];
    ShowFlags();
}

void ConditionWindowController::ToggleFilterJobState(S::eFilterJobState state) {
    const int index = static_cast<int>(state);
    if (index < 0 || index >= S::eFilterJobMax) return;
    m_FilterJobArray[index] = !m_FilterJobArray[index];
    ShowFlags();
}

void ConditionWindowController::Cancel() {
    m_FilterRarityArray = m_BackupFilterRarityArray;
    m_FilterJobArray = m_BackupFilterJobArray;
    ShowFlags();
}

void ConditionWindowController::ShowFlags() {
    ShowSwitches(m_SpriteFilterRarityButtonBackArray, m_FilterRarityArray);
    ShowSwitches(m_SpriteFilterJobButtonBackArray, m_FilterJobArray);
}

bool ConditionWindowController::OnClickOwnButton(const std::string& name) {
    // Returning true tells the base handler that the name is used up, so it skips its own answer
    // buttons.
    if (const int rarity = IndexOf(kRarityButtons, name); rarity >= 0) {
        ToggleFilterRarityState(static_cast<S::eFilterRarityState>(rarity));
        return true;
    }
    if (const int job = IndexOf(kJobButtons, name); job >= 0) {
        ToggleFilterJobState(static_cast<S::eFilterJobState>(job));
        return true;
    }
    return false;
}

void ConditionWindowController::BeforeClose() {
    // The spring and the momentum are stopped first, so that neither carries the contents on after
    // they are pulled back within bounds.
    m_DraggablePanel->DisableSpring();
    m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    m_DraggablePanel->RestrictWithinBounds(true);
    UnitEditSortSelectController::BeforeClose();
}

void ConditionWindowController::JustClose() {
    UnitEditSortSelectController::JustClose();
    // The next opening starts from the top of the contents again.
    m_DraggablePanel->resumePanel();
    m_DraggablePanel->backupPanel();
    // This runs after a decision too. A rarity handed in as on and switched off reads as on again
    // from here, whichever button closed the window.
    Cancel();
}

}  // namespace tw
