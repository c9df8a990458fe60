#include "game/cards/sort/ConditionWindowController.h"

#include <string_view>

#include "game/cards/sort/SortKeyButtons.h"
#include "game/master/GameMessage.h"
#include "messages/gear.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

using S = UnitEditListSort;

constexpr std::array<std::string_view, S::eFilterRarityMax> kRarityButtons{
    "ButtonRarityN",  "ButtonRarityHN",  "ButtonRarityR", "ButtonRarityHR",
    "ButtonRaritySR", "ButtonRaritySSR", "ButtonRarityUR"};
constexpr std::array<std::string_view, S::eFilterJobMax> kJobButtons{"ButtonJobArcher",  "ButtonJobLancer",
                                                                     "ButtonJobCavalry", "ButtonJobGunner",
                                                                     "ButtonJobNinja",   "ButtonJobGunCavalry"};
constexpr int kSpecialSortButtonNum = 5;

template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

template <size_t N>
void ShowSwitches(const std::vector<Ref<Sprite>>& backings, const std::array<bool, N>& flags) {
    for (size_t i = 0; i < N && i < backings.size(); ++i) SortKeyButtons::SetOn(backings[i], flags[i]);
}

}  // namespace

DEFINE_COMPONENT(ConditionWindowController) {
    BINDS(m_DraggablePanel, m_SpriteButtonBackArray, m_SpriteButtonLabelArray, m_SpriteFilterRarityButtonBackArray,
          m_SpriteFilterJobButtonBackArray);
    SETTINGS(m_Blocker);
    HANDLERS(OnClickButton);
}

void ConditionWindowController::Start() {
    CommonWindowController::Start();
    m_DraggablePanel->backupPanel();
}

void ConditionWindowController::SetSortState(eSortState state) {
    SortKeyButtons::Mark(m_SpriteButtonBackArray, state - m_SpriteButtonBackArrayOffset);
    m_SelectedSortState = state;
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
    if (state < 0 || state >= S::eFilterRarityMax) return;
    m_FilterRarityArray[state] = !m_FilterRarityArray[state];
    ShowFlags();
}

void ConditionWindowController::ToggleFilterJobState(S::eFilterJobState state) {
    if (state < 0 || state >= S::eFilterJobMax) return;
    m_FilterJobArray[state] = !m_FilterJobArray[state];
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

void ConditionWindowController::OpenWithSpecialSortLabel() {
    for (int i = 0; i < kSpecialSortButtonNum && i < std::ssize(m_SpriteButtonLabelArray); ++i) {
        m_SpriteButtonLabelArray[i]->SetPlainText(GameMessage::Get(Msg::LordSelectSortButton1 + i));
    }
    Open();
}

void ConditionWindowController::OnClickButton(Ref<SceneObject> button) {
    if (m_WindowState != eWindowState::eOpen || !button) return;
    const std::string& name = button->Name();
    if (const auto key = SortKeyButtons::CommanderKeyOf(name)) return SetSortState(*key);
    if (const int rarity = IndexOf(kRarityButtons, name); rarity >= 0) {
        return ToggleFilterRarityState(static_cast<S::eFilterRarityState>(rarity));
    }
    if (const int job = IndexOf(kJobButtons, name); job >= 0) {
        return ToggleFilterJobState(static_cast<S::eFilterJobState>(job));
    }
    if (name == "ButtonClose") {
        m_Answer = eAnswer::eClose;
    } else if (name == "ButtonDecide" || name == "ButtonDesc") {
        m_SortType = 1;
        m_Answer = eAnswer::eDecide;
    } else if (name == "ButtonAsc") {
        m_SortType = -1;
        m_Answer = eAnswer::eDecide;
    }
}

void ConditionWindowController::BeforeOpen() {
    m_Answer = eAnswer::eNone;
    if (m_Blocker) m_Blocker->SetActive(true);
}

void ConditionWindowController::BeforeClose() {
    m_DraggablePanel->DisableSpring();
    m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    m_DraggablePanel->RestrictWithinBounds(true);
    m_Answer = eAnswer::eNone;
}

void ConditionWindowController::JustClose() {
    if (m_Blocker) m_Blocker->SetActive(false);
    // The next opening starts from the top of the contents again.
    m_DraggablePanel->resumePanel();
    m_DraggablePanel->backupPanel();
    m_SpriteButtonBackArrayOffset = 0;
    Cancel();
}

}  // namespace tw
