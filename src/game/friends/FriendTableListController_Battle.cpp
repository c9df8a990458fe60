// The ally page's battle modes: the helpers who can lend their squad to the sortie, and the units of a field battle.
// The helper list is opened from the sortie selection, which stays loaded under it: a helper chosen here becomes the
// sortie's helper, and the order chosen here is the one the sortie's automatic choice uses next.
#include <algorithm>

#include "game/cards/detail/UnitDetailWindow.h"
#include "game/cards/sort/UnitEditSortSelectController.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/friends/FriendTableCellController.h"
#include "game/friends/FriendTableListController.h"
#include "game/master/CardData.h"
#include "game/master/GameMessage.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/sortie.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eListState = CastleList::eState;
using Order = UnitEditListSort::eSortState;

/// The caption of the level order in the helper list, where the commander lists say "Lv.順".
constexpr const char* kLevelOrderText = "城主Lv";
/// The helper's yes while the sortie has no deck to go with him.
constexpr const char* kNoSortieDeckText = "部隊選択で出撃部隊を\n選択してください。";
/// How much more a helper's figure weighs than his castle level in the helper order.
constexpr int64_t kFigureWeight = 1000;

/// The sortie selection under the helper list.
SortieSelection* Sortie() {
    return SortieSelection::Instance.Get();
}

}  // namespace

bool FriendTableListController::IsBattleUnitMode(eListState mode) {
    return mode == eListState::eBattleFriendTable || mode == eListState::eBattleMemberTable;
}

int64_t FriendTableListController::HelperOrderKey(const RDHTypes::Friendship& row, const HelperUnitData& figures,
                                                  Order order) {
    int64_t base = 0;
    switch (order) {
        case UnitEditListSort::eLevel: base = row.level; break;
        case UnitEditListSort::eSoldier: base = figures.soldier(); break;
        case UnitEditListSort::eAttack: base = figures.attack(); break;
        case UnitEditListSort::eDefence: base = figures.defense(); break;
        case UnitEditListSort::eInteligence: base = figures.intelligence(); break;
        case UnitEditListSort::eJob: base = static_cast<int64_t>(figures.job()); break;
        default: break;
    }
    return base * kFigureWeight + row.level;
}

std::vector<FriendTableListController::UnitPtr> FriendTableListController::BattleDispListOf(
    eListState mode, const std::vector<RDHTypes::BattleUnitData>& units, int side) {
    std::vector<UnitPtr> shown;
    for (const RDHTypes::BattleUnitData& unit : units) {
        if (mode == eListState::eBattleFriendTable && static_cast<int>(unit.side) != side) continue;
        shown.push_back(std::make_shared<RDHTypes::BattleUnitData>(unit));
    }
    return shown;
}

// ---- The helper list

bool FriendTableListController::SetupHelperMode() {
    m_DeckSortState = Order::eLevel;
    if (m_bSkipHelperSelect) {
        // No one can lend a squad: under the cover that brought the list in, the battle starts without a helper.
        // Without a deck to send there is no battle to start, and the sortie comes back without a helper instead.
        SortieSelection* sortie = Sortie();
        if (sortie && sortie->CalcSortieNum() > 0) {
            sortie->PrepareVsCPU(nullptr);
            m_NextAnswer = eAnswer::eBattle;
        } else {
            if (sortie) sortie->SetSelectedHelper(nullptr);
            SortieSelection::options.isSelfSelectBattleHelper = true;
            m_NextAnswer = eAnswer::eBack;
        }
        m_ObjectNumButton->SetActive(false);
        m_ObjectFilter->SetActive(false);
        m_State = eState::eWaitLoadAnim;
        return true;
    }
    // The helper on the sortie stays as the lord leaves him unless he chooses another here.
    SortieSelection::options.isSelfSelectBattleHelper = true;
    if (SortieSelection* sortie = Sortie()) m_DeckSortState = static_cast<Order>(sortie->GetHelperSortState());
    return false;
}

void FriendTableListController::SetupHelperDataArray() {
    m_FriendDispList.clear();
    m_HelperUnitData.clear();
    // The helper chosen before is offered again even when the lists of this visit no longer hold him. The tutorial
    // offers its own one helper alone.
    if (SortieSelection* sortie = TutorialMainManager::Instance() ? nullptr : Sortie()) {
        const FriendPtr chosen = sortie->GetSelectedHelper();
        if (chosen && std::ranges::none_of(m_FriendDataArray,
                                           [&](const FriendPtr& row) { return row->playerId == chosen->playerId; })) {
            m_FriendDataArray.insert(m_FriendDataArray.begin(), chosen);
        }
    }
    for (const FriendPtr& row : m_FriendDataArray) {
        if ((m_SelectedPref == -1 || row->location == m_SelectedPref) && row->HasHelperDeck()) {
            m_FriendDispList.push_back(row);
        }
    }
}

void FriendTableListController::OrderHelpers() {
    std::vector<std::pair<int64_t, FriendPtr>> keyed;
    for (const FriendPtr& row : m_FriendDispList) {
        keyed.emplace_back(HelperOrderKey(*row, *HelperFigures(*row), m_DeckSortState), row);
    }
    std::ranges::stable_sort(keyed, std::greater<>(), &std::pair<int64_t, FriendPtr>::first);
    m_FriendDispList.clear();
    for (auto& [key, row] : keyed) m_FriendDispList.push_back(std::move(row));
    // The sortie's own helper leads the list.
    const SortieSelection* sortie = Sortie();
    if (const FriendPtr chosen = sortie ? sortie->GetSelectedHelper() : nullptr) {
        const auto same = [&](const FriendPtr& row) { return row->playerId == chosen->playerId; };
        const auto at = std::ranges::find_if(m_FriendDispList, same);
        if (at != m_FriendDispList.end() && at != m_FriendDispList.begin()) {
            m_FriendDispList.erase(at);
            m_FriendDispList.insert(m_FriendDispList.begin(), chosen);
        }
    }
    UpdateCell();
    ShowHelperOrderLabel();
}

void FriendTableListController::ShowHelperOrderLabel() {
    const int order = m_DeckSortState;
    const bool named = order >= 0 && order < UnitEditListSort::kCaptionNum;
    std::string caption = named ? UnitEditListSort::SORTTYPE[static_cast<size_t>(order)] : "";
    m_LabelFilterState->SetText(order == Order::eLevel ? kLevelOrderText : caption);
}

void FriendTableListController::OpenHelperOrderWindow() {
    m_DeckSortWindow->SetSortState(m_DeckSortState);
    m_Modal.Open(*m_DeckSortWindow);
    m_State = eState::eSortSelect;
}

void FriendTableListController::UpdateHelperOrderWindow() {
    const auto answer = m_Modal.Answer(*m_DeckSortWindow);
    if (!answer) return;
    m_State = eState::eMain;
    if (*answer != UnitEditSortSelectController::eAnswer::eDecide) return;
    m_DeckSortState = m_DeckSortWindow->GetSelectedSortState();
    if (m_DeckSortState != Order::eMax) OrderHelpers();
    SystemDataManager& settings = LocalSaveDataManager::GetSystemData();
    settings.battleHelperSortSelect = m_DeckSortState;
    LocalSaveDataManager::Instance().SaveSystem();
    // The first helper of the new order goes with the sortie.
    if (SortieSelection* sortie = Sortie(); sortie && !m_FriendDispList.empty()) {
        sortie->SetSelectedHelper(m_FriendDispList.front());
    }
    SortieSelection::options.isSelfSelectBattleHelper = true;
}

void FriendTableListController::ChooseHelper(const FriendPtr& row) {
    if (!row) return;
    if (SortieSelection* sortie = Sortie()) sortie->SetSelectedHelper(row);
    SortieSelection::options.isSelfSelectBattleHelper = true;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    m_NextAnswer = eAnswer::eBack;
    m_State = eState::eWaitLoadAnim;
}

// ---- A helper's squad in detail

void FriendTableListController::OpenHelperDetail(const FriendPtr& row) {
    const Ref<UnitDetailWindow> window = UnitDetailWindow::Instance;
    if (!row || !window || window->isOpen()) return;
    m_DetailHelper = row;
    const SortieSelection* sortie = Sortie();
    // The yes looks dull while the sortie could not go, and then says why.
    window->SetYesLook(sortie && sortie->CalcSortieNum() != 0 && !UserDataManager::Instance().IsInvalidEquipGear());
    window->SetAnswersShown(true, true, true);
    window->UpdateInfo(row, *HelperFigures(*row), nullptr);
    m_Modal.Open(*window);
    m_State = eState::eWaitConfirmSortie;
    // The tutorial's helper step ends with the helper touched; its next step points at the yes.
    if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) tutorial->gotoNextState();
}

void FriendTableListController::UpdateWaitConfirmSortie() {
    using Answer = UnitDetailWindow::eAnswer;
    const Ref<UnitDetailWindow> window = UnitDetailWindow::Instance;
    if (!window) {
        m_Modal.End();
        m_State = eState::eMain;
        return;
    }
    // A commander's card or the gear stands alone over the town; the list and the dimmer come back after it.
    const auto answer = m_Modal.Answer(
        *window,
        [this](UnitDetailWindow& shown) {
            const Answer read = shown.GetAnswer();
            if (read == Answer::OpenCommanderDetail) {
                m_Modal.HideDimmerForNow();
                Object()->SetLocalScale(Vector3(0));
            } else if (read == Answer::CloseCommanderDetail || read == Answer::CloseGearDetail) {
                m_Modal.ShowDimmerAgain();
                Object()->SetLocalScale(Vector3(1));
            }
            return read == Answer::Yes || read == Answer::Decide || read == Answer::No ? read : Answer::None;
        },
        {Answer::Yes});
    if (!answer) return;
    Object()->SetLocalScale(Vector3(1));
    switch (*answer) {
        case Answer::Yes: {
            SortieSelection* sortie = Sortie();
            std::string refusal;
            if (!sortie || sortie->CalcSortieNum() == 0) {
                refusal = kNoSortieDeckText;
            } else if (UserDataManager::Instance().IsInvalidEquipGear()) {
                refusal = GameMessage::Get(Msg::BattleStartInvalidEquipGear);
            }
            if (!refusal.empty()) {
                m_Modal.OpenMessage(refusal);
                m_State = eState::eErrorConfirmSortie;
                return;
            }
            m_Modal.End();
            sortie->PrepareVsCPU(m_DetailHelper);
            if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
            m_NextAnswer = eAnswer::eBattle;
            m_State = eState::eWaitLoadAnim;
            return;
        }
        case Answer::Decide: return ChooseHelper(m_DetailHelper);
        default: m_State = eState::eMain; return;
    }
}

// The message has been read: the same squad comes back to be answered again.
void FriendTableListController::UpdateErrorConfirmSortie() {
    if (!m_Modal.MessageDone()) return;
    m_State = eState::eMain;
    if (m_DetailHelper) OpenHelperDetail(m_DetailHelper);
}

// ---- A deck to look at

void FriendTableListController::ShowDeckDetail() {
    std::vector<CardPtr> deck;
    if (IsBattleUnitMode(m_ParentState)) {
        if (m_SelectedDataIndex < 0 || m_SelectedDataIndex >= std::ssize(m_BattleDispList)) return;
        for (const RDHTypes::BattleUnitCard& card :
             m_BattleDispList[static_cast<size_t>(m_SelectedDataIndex)]->deck_cards) {
            deck.push_back(std::make_shared<CardData>(card));
        }
    } else if (const FriendPtr row = SelectedFriend()) {
        for (int slot = 0; slot < std::ssize(row->deck_ids); ++slot)
            deck.push_back(std::make_shared<CardData>(*row, slot));
    }
    deck.resize(GlobalData::DECK_CARD_NUM);
    for (CardPtr& card : deck) {
        if (!card) card = CardData::Empty();
    }
    GlobalData::GetInstance().friendUnitArray = std::vector<std::vector<CardPtr>>{std::move(deck)};
    m_Answer = eAnswer::eDeckDetail;
}

// ---- The units of a field battle

}  // namespace tw
