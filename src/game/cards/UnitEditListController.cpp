/*
 * Turns the player's cards into the contents of a limited set of scrolling cells. Set-up chooses
 * the cards and the number of positions, sorting orders them, SetupRoop lays the cells out, and
 * UpdateCell then fills each cell from the data index that it currently stands for. Touches go the
 * other way, from the cell's object through its index to the card. All of this relies on
 * m_ButtonIconArray running parallel to m_CellArray, which CollectCells looks after.
 */
#include "game/cards/UnitEditListController.h"

#include <algorithm>

#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitEditListHost.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/LevelParam.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/ListArrowController.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UIRoot.h"

namespace tw {

namespace {

constexpr Color kCounterOver{0.92f, 0.25f, 0.18f, 1};
/// The tutorial's deck-editing step lists two cards.
constexpr int kTutorialCardNum = 2;
constexpr int kTutorialLordCardNum = 1;
/// Rarities above HN qualify for the tutorial's list.
constexpr int kTutorialRarityAbove = 1;

// False outside a battle entry, and also when the entry has no regulation.
bool IsLevel30Battle() {
    const auto& entry = GlobalData::GetInstance().tempBattleEntryInfo;
    return entry && entry->regulation && entry->regulation->is30;
}

bool IsDeckTutorial() {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    return tutorial && tutorial->Object()->IsActiveInTree() &&
           tutorial->GetState() == static_cast<int>(TutorialMainManager::eState::eUnitEdit_03_Explanation);
}

bool IsTutorialRunning() {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    return tutorial && tutorial->Object()->IsActiveInTree();
}

}  // namespace

DEFINE_COMPONENT(UnitEditListController) {
    SETTINGS(m_DataState, m_CellHeight, m_CellMaxPerLine, m_cellWidth, m_origin, m_LabelIconNum, m_MaxScrollValue,
             m_MaxScrollTime, m_ScrollAnimCurve);
    HANDLERS(OnClickScrollBarSpriteBack, OnDragScrollBarSpriteForward);
}

void UnitEditListController::Start() {
    if (m_ScrollBar) {
        m_ScrollBar->onScroll = [self = Ref<UnitEditListController>(this)](float value) {
            if (!self) return;
            self->SetPosScrollBar(value);
            if (self->m_isSplit) self->RepositionSplitTitle();
        };
    }
}

void UnitEditListController::Update() {
    ListControlerLight::Update();
    // The portraits arrive after the list may have been filled; fill it again once they are there.
    if (!m_bWaitIcons) return;
    SmallIconLoader& icons = SmallIconLoader::GetInstance();
    if (!icons.isLoaded()) icons.LoadAll();
    if (!icons.IsEnd()) return;
    if (!icons.IsCreatedAtlasAll()) icons.CreateAtlas();
    // Cleared before the refresh, since UpdateCell raises the flag again if the atlases are still
    // not created; clearing it afterwards would lose that request.
    m_bWaitIcons = false;
    UpdateCell();
}

void UnitEditListController::CollectCells() {
    // An equal length is taken to mean that the components are already collected, so the lookup
    // runs only when the number of cells has changed.
    if (m_ButtonIconArray.size() == m_CellArray.size()) return;
    m_ButtonIconArray.clear();
    for (const Ref<SceneObject>& cell : m_CellArray) {
        m_ButtonIconArray.push_back(cell->GetComponent<UnitEditIconListButtonController>());
    }
}

void UnitEditListController::SetUp(eSortState sortState) {
    UnitEditListSort::LoadCaptions();
    // Runs once until Delete clears the flag, so the player's filter choices survive another
    // SetUp.
    if (!m_InitializeFilter) {
        m_Sort.SetFilterRarityState({true, true, true, true, true, true, true});
        m_Sort.SetFilterJobState({true, true, true, true, true, true});
        m_InitializeFilter = true;
    }
    SetUp(false, sortState);
    ComputeScrollAreas();
}

void UnitEditListController::SetUp(bool bFriend, eSortState sortState) {
    CollectCells();
    // The eGetCardTable state keeps the cards handed over through SetCardList and leaves the
    // counter alone.
    if (m_DataState != eDataState::eGetCardTable) {
        if (bFriend) {
            // An ally's decks: the cards stay and the player's own are not counted.
            m_Sort.SetCardList(m_Sort.GetCardList(), static_cast<int>(m_Sort.GetCardList().size()));
            if (m_LabelIconNum) m_LabelIconNum->SetPlainText(FRIEND_COUNTER_TEXT);
        } else {
            m_bLimitbreak = false;
            m_bPremiumLimitBreak = false;
            m_bSPremiumLimitBreak = false;
            CreateCardList();
        }
    }
    m_DispState = eDispState::eIcon;
    // Has to come before Sort: Sort fills and marks the cells, and Setup would wipe the state
    // texts and colours again.
    for (const Ref<UnitEditIconListButtonController>& cell : m_ButtonIconArray) cell->Setup();
    m_CurrentDispButtonArray = m_ButtonIconArray;
    Sort(sortState, m_Sort.GetSortType());
}

void UnitEditListController::SetCardList(std::vector<CardPtr> cards) {
    // Read before the move, after which the size of the vector can no longer be relied on.
    const int count = static_cast<int>(cards.size());
    m_Sort.SetCardList(std::move(cards), count);
}

std::vector<CardPtr> UnitEditListController::TakeCards() const {
    const std::vector<CardPtr> owned = OwnedCards().GetAllCardArray();
    std::vector<CardPtr> taken;
    // The tutorial ignores the screens' filters and takes the first two owned cards that qualify,
    // in the order of the owned list. A card without a table row qualifies only by being
    // TUTORIAL_CARD.
    if (IsDeckTutorial()) {
        for (const CardPtr& card : owned) {
            const CardParam::Ptr row = card->Param();
            if (card->cardID == TUTORIAL_CARD || (row && row->m_Rarity > kTutorialRarityAbove)) taken.push_back(card);
            if (std::ssize(taken) == kTutorialCardNum) break;
        }
        return taken;
    }
    // An active sale screen decides alone, whatever the data state; the enhancement filter counts
    // only without it. With neither, every owned card is taken.
    const UnitEditListHost* sale = UnitEditListHost::FindActive(UnitEditListHost::eScreen::eCardSale);
    const UnitEditListHost* enpower = m_DataState == eDataState::eCardEnpower
                                          ? UnitEditListHost::Find(UnitEditListHost::eScreen::eCardEnpower)
                                          : nullptr;
    for (const CardPtr& card : owned) {
        if (sale && !sale->IsFilterCardList(*card)) continue;
        if (!sale && enpower && !enpower->IsFilterEnpowerCardList(*card)) continue;
        taken.push_back(card);
    }
    return taken;
}

void UnitEditListController::CreateCardList() {
    std::vector<CardPtr> cards = TakeCards();
    const GlobalData& session = GlobalData::GetInstance();
    const LevelParam::Ptr level = LevelParam::Get(PlayerData().level);
    // A missing level row or missing player data adds 0 to the capacity.
    const int capacity =
        (level ? level->commander_max : 0) + (session.playerGet ? session.playerGet->extraCommanderCapacity : 0);
    // Counts every owned card, even those that TakeCards left out. With a capacity of 120 and 45
    // owned cards, all taken, the list has 120 positions, 75 of them empty; with 130 owned it has
    // 130, so that no card falls off the end.
    const int owned = OwnedCards().GetCardNum();
    // The list shows its cards and then empty slots up to the capacity; the enhancement list shows its cards alone.
    int positions = std::max(capacity, owned);
    if (m_DataState == eDataState::eCardEnpower) positions = static_cast<int>(cards.size());
    m_Sort.SetCardList(std::move(cards), positions);
    UpdateCounter(owned, capacity);
}

void UnitEditListController::ShowScrollArrows(const Ref<ListArrowController>& arrows) {
    // Exactly 20 owned cards still hide the arrows; the 21st shows them. Filters play no part in
    // this count.
    constexpr int kCardsShownUnscrolled = 20;
    if (!arrows) return;
    if (OwnedCards().GetCardNum() > kCardsShownUnscrolled) {
        arrows->Disp();
    } else {
        arrows->Hide();
    }
}

void UnitEditListController::UpdateCounter(int owned, int capacity) {
    if (!m_LabelIconNum) return;
    // The layout's colour is kept before the label can first turn red, so that it can be restored
    // once the player is back within the capacity.
    if (!m_LabelIconNumColor) m_LabelIconNumColor = m_LabelIconNum->GetColor();
    // A full list is not over: 120 of 120 keeps the layout's colour and 121 of 120 turns red.
    m_LabelIconNum->SetColor(capacity < owned ? kCounterOver : *m_LabelIconNumColor);
    std::string shown = std::to_string(owned);
    // During the tutorial the number matches the shortened list, while the colour above still
    // follows the real count.
    if (IsTutorialRunning() && m_DataState == eDataState::eUnitEdit) shown = std::to_string(kTutorialCardNum);
    if (IsTutorialRunning() && m_DataState == eDataState::eLordSelect) shown = std::to_string(kTutorialLordCardNum);
    m_LabelIconNum->SetPlainText(shown + "/" + std::to_string(capacity));
}

void UnitEditListController::Sort(eSortState state, int sortType) {
    // Read anew for each sort, because the battle being entered may have changed since the last
    // one.
    m_Sort.SetLevel30(IsLevel30Battle());
    m_Sort.Sort(state, sortType);
    SetupRoop();
}

void UnitEditListController::SetupRoop() {
    // A layout that sets 0 cells a line is treated as having one.
    const int perLine = std::max(1, m_CellMaxPerLine);
    int positions = 0;
    // Under a family key MakeSections also supplies the number of positions, which includes the
    // blank slots that fill up the lines. Without sections the count comes from the sort's cards
    // and empty slots.
    std::vector<SplitInfo> sections = m_Sort.MakeSections(perLine, positions);
    const bool titled = !sections.empty();
    if (!titled) positions = m_Sort.GetButtonNum();
    // The state of the former layout is dropped first, because UpdateCell shows no empty slots
    // while it is set.
    m_isSplit = false;
    TakeSections(std::move(sections), positions);

    const auto cells = static_cast<int>(m_CellArray.size());
    RestartRing(perLine);
    LayOutTitledCellGrid(m_origin, m_cellWidth);
    UpdateCell();
    // Otherwise a list still gliding from a swipe would drift away from the top after the new
    // layout.
    m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    m_DraggablePanel->ResetPosition();
    const Vector4 clip = m_DraggablePanel->GetPanel()->ClipRange();
    // The qualified name is needed, as this class's own SetupRoop hides the base's overload.
    ListControlerLight::SetupRoop(positions, cells, m_CellHeight, perLine, m_CellHeight / 2, clip,
                                  ScrollType::eVertical);
    if (m_isSplit) {
        // The cells were filled before the list knew of its sections, which move the cards past the blank slots.
        UpdateCell();
        RepositionSplitTitle();
        // The panel rests by the bounds of what is shown, which now include the first title.
        m_DraggablePanel->ResetPosition();
    }
    m_DraggablePanel->InvalidateBounds();
}

void UnitEditListController::UpdateCell() {
    CollectCells();
    for (size_t c = 0; c < m_CellArray.size(); ++c) UpdateCell(static_cast<int>(c), GetDataIndex(static_cast<int>(c)));
}

CardPtr UnitEditListController::DisplayCard(const CardPtr& card) const {
    if (!IsLevel30Battle() || card->isForReinforcing()) return card;
    // Works on a copy, since the card is shared with the owned list and recalculating it in place
    // would change the player's real values.
    auto copy = std::make_shared<CardData>(*card);
    copy->CalcParameterByLevel(LEVEL_30);
    return copy;
}

// Cells past the positions are switched off, so that the list's bounds end with its last line.
void UnitEditListController::UpdateCell(int cellIndex, int dataIndex) {
    CollectCells();
    UnitEditIconListButtonController& cell = *m_ButtonIconArray.at(cellIndex);
    const bool roster = UnitEditListHost::FindActive(UnitEditListHost::eScreen::eCardTable) != nullptr;
    const auto& cards = m_Sort.GetCardList();
    const int positions = m_Sort.GetButtonNum();
    // With 45 cards and 120 positions in an untitled list, index 44 is the last card, 45 to 119
    // are empty slots, and from 120 on the cell is switched off.
    if (dataIndex >= 0 && dataIndex < positions && dataIndex < std::ssize(cards)) {
        const bool passes = m_Sort.IsPassing(dataIndex);
        cell.SetDisp(true);
        // A card that the filters hold back keeps its position but looks like an empty slot. This
        // comes before UpdateData because SetEmpty forgets the cell's card even when the look
        // stays the same.
        cell.SetEmpty(!passes);
        if (roster) cell.Select(passes && IsRosterTicked(cards[dataIndex]));
        if (passes) {
            cell.UpdateData(DisplayCard(cards[dataIndex]), m_Sort.GetSortState(), false);
            // The cell was filled without its finished atlas, so Update is asked to refresh the
            // list once the icons are ready.
            if (!SmallIconLoader::GetInstance().IsCreatedAtlasAll()) m_bWaitIcons = true;
        }
    } else {
        // In a titled list the positions without a card are only gaps between sections, so their
        // cells are hidden instead of being shown as empty slots.
        const bool emptySlot = dataIndex >= 0 && dataIndex < positions && !m_isSplit;
        cell.SetDisp(emptySlot);
        if (emptySlot) cell.SetEmpty(true);
        if (roster) cell.Select(false);
    }
    // Called in every case, since the cell may still carry the marks of the card it showed before.
    UpdateSelectedDisp(cellIndex, dataIndex);
}

void UnitEditListController::UpdateSelectedDisp() {
    CollectCells();
    for (size_t c = 0; c < m_CellArray.size(); ++c) {
        UpdateSelectedDisp(static_cast<int>(c), GetDataIndex(static_cast<int>(c)));
    }
}

void UnitEditListController::Delete() {
    CollectCells();
    for (const Ref<UnitEditIconListButtonController>& cell : m_ButtonIconArray) {
        cell->SetActiveDisp(true);
        cell->Setup();
    }
    // Only the flag is reset here; the sort keeps its present filters until the next SetUp
    // replaces them.
    m_InitializeFilter = false;
}

bool UnitEditListController::IsSortie(const CardPtr& card) const {
    return Holds(m_SortieCardArray, card);
}

// Compares management numbers, not pointers, because copies of a card are in use beside the
// original. Null entries in the array are skipped, and a null card is never held.
bool UnitEditListController::Holds(const std::vector<CardPtr>& cards, const CardPtr& card) {
    return card && std::ranges::any_of(
                       cards, [&](const CardPtr& entry) { return entry && entry->managementID == card->managementID; });
}

int UnitEditListController::CellIndexOf(const Ref<SceneObject>& cell) const {
    const auto found = std::ranges::find(m_CellArray, cell);
    return found == m_CellArray.end() ? -1 : static_cast<int>(found - m_CellArray.begin());
}

bool UnitEditListController::IsCellActive(const Ref<SceneObject>& cell) const {
    const Ref<UnitEditIconListButtonController> icon = GetPushedButtonController(cell);
    // The look alone is not enough: an empty slot may be in the enabled look and yet have no card
    // to pick.
    return icon && icon->Active() && GetPushedButtonData(cell) != nullptr;
}

Ref<UnitEditIconListButtonController> UnitEditListController::GetPushedButtonController(
    const Ref<SceneObject>& button) const {
    const int index = CellIndexOf(button);
    // This method is const and cannot collect the cells itself, so the array may be shorter than
    // m_CellArray, for instance before the first set-up.
    if (index < 0 || index >= std::ssize(m_ButtonIconArray)) return nullptr;
    return m_ButtonIconArray[index];
}

CardPtr UnitEditListController::GetPushedButtonData(const Ref<SceneObject>& button) const {
    const int index = CellIndexOf(button);
    if (index < 0) return nullptr;
    const int dataIndex = GetDataIndex(index);
    const auto& cards = m_Sort.GetCardList();
    // A filtered card counts as an empty slot for touches too, in keeping with what the cell
    // shows. The card returned is the list's own, not the level-30 copy that DisplayCard makes.
    if (dataIndex < 0 || dataIndex >= std::ssize(cards) || !m_Sort.IsPassing(dataIndex)) return nullptr;
    return cards[dataIndex];
}

}  // namespace tw
