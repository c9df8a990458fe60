/*
 * Runs the commander roster as a state machine kept in m_State. Button handlers start work only in
 * eMain with no modal held, and UpdateMain then polls the window or sweep that the state names
 * until it returns to eMain. Ticks live in the list controller: taps and sweeps write them, and
 * KickFavoriteAll reads them for its request. A press fills the pressed fields, drag and long
 * touch may rule out a tap, and the release clears the fields and decides what happened. Leaving
 * is only recorded in m_MoveState, which the owner reads through GetMoveState.
 */
#include "game/cards/table/CardTableManager.h"

#include <algorithm>
#include <cmath>

#include "game/api/CommanderApi.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/deck/UnitEditDetailWindowController.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/cards/sort/ConditionWindowController.h"
#include "game/core/ConnectionError.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/net/GameServer.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "widgets/Label.h"
#include "widgets/UICamera.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

/// Screen pixels a press may move and still be a tap.
constexpr float kTapSlop = 12;

// Ids of zero and below pass, so a further finger with id 1 or more cannot replace the commander
// already pressed.
bool IsPrimaryTouch() {
    return UICamera::CurrentTouchID() <= 0;
}

// Falls back to touch 0 when no touch is current. The result is the straight distance: a move of
// (8, 8) gives 11.3 and is still a tap, while (9, 9) gives 12.7 and exceeds kTapSlop.
float TotalMovement() {
    const UITouch* touch = UICamera::CurrentTouch();
    const Vector2 delta = touch ? touch->totalDelta : UICamera::GetTouch(0).totalDelta;
    return std::hypot(delta.x, delta.y);
}

}  // namespace

DEFINE_COMPONENT(CardTableManager) {
    BINDS(m_EditObject, m_TouchBlocker, m_IconList, m_ConditionWindow, m_DetailWindow, m_LabelSortType, m_NormalButtons,
          m_FavoriteButtons);
    SETTINGS(m_ArrowController, m_bShownAtLoad);
    HANDLERS(OnClickReturnButton, OnClickCloseButton, OnClickSortButton, OnClickLimitIncleaseButton,
             OnClickFavoriteMode, OnClickFavoriteAllProtect, OnClickFavoriteAllReset, OnClickResetSelect,
             OnPressListButton, OnDragListButton, OnLongTouchListButton, OnReleaseListButton);
}

void CardTableManager::Awake() {
    Instance = Ref<CardTableManager>(this);
    SubSceneScreen::Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    UnitEditListHost::Register(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    // Switched off last, after the screen has registered itself, so it can be found while it is
    // hidden.
    if (!m_bShownAtLoad) Object()->SetActive(false);
}

void CardTableManager::OnDestroy() {
    UnitEditListHost::Unregister(this);
    // Another screen may have taken over Instance by now, so it is cleared only when it still
    // points here.
    if (Instance.Get() == this) Instance = {};
}

bool CardTableManager::IsScreenActive() const {
    return Object()->IsActiveInTree();
}

// ---- Set-up ----

void CardTableManager::Setup() {
    // Attach hands over the list, window and label that m_Order works on, so it comes before
    // SetUpList and before the sort in RebuildList.
    m_Order.Attach(m_IconList, m_ConditionWindow, m_LabelSortType);
    m_Order.SetUpList();
    std::vector<CardPtr> sortie;
    for (const auto& deck : PlayerData().unitDataArray) {
        for (const CardPtr& card : deck) {
            // Empty deck slots are skipped, and a commander who serves in several decks is entered
            // once.
            if (card && std::ranges::find(sortie, card) == sortie.end()) sortie.push_back(card);
        }
    }
    m_IconList->SetSortieCardArray(sortie);
    m_IconList->ClearSelectInfoDataList();
    RebuildList();
    SetFavoriteMode(false);
    m_EditObject->SetActive(true);
    // The selection and move state of an earlier visit are dropped here; otherwise GetMoveState
    // would report the old exit as soon as the screen opens again.
    m_SelectedCardData = nullptr;
    m_MoveState = MOVE_NONE;
    m_State = eState::eMain;
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut())
        LoadAnimManager::Instance->FadeOut(true);
}

// Creates the cards, sorts them and only then refreshes the cells, so that these show the sorted
// order. It serves Setup, a room purchase and a new sort condition alike, and does not clear the
// ticks itself.
void CardTableManager::RebuildList() {
    m_IconList->CreateCardList();
    m_IconList->SetupRoop();
    m_Order.SortList();
    m_IconList->UpdateCard();
    m_IconList->UpdateSelectedDisp();
    UnitEditListController::ShowScrollArrows(m_ArrowController);
}

void CardTableManager::Delete() {
    m_IconList->ClearSelectInfoDataList();
    m_IconList->Delete();
    m_MoveState = MOVE_NONE;
}

void CardTableManager::DestructForReturnTitle() {
    Object()->Destroy();
    // Cleared here as well as in OnDestroy, so nobody finds this screen through Instance once its
    // destruction has been asked for.
    if (Instance.Get() == this) Instance = {};
}

void CardTableManager::SetFavoriteMode(bool enable) {
    m_SwitchFavorite = enable;
    m_NormalButtons->SetActive(!enable);
    m_FavoriteButtons->SetActive(enable);
    // Leaving favourite mode drops the ticks, since they have a use only there; entering it leaves
    // the list untouched.
    if (!enable) {
        m_IconList->ClearSelectInfoDataList();
        m_IconList->UpdateCard();
    }
}

// Finds the commander's place in the list's present order by managementID, not by pointer. Null or
// an unlisted commander gives -1. A new sort makes an index obtained earlier stale.
int CardTableManager::IndexOf(const CardPtr& card) const {
    if (!card) return -1;
    const std::vector<CardPtr> cards = m_IconList->GetCardDataArray();
    const auto found = std::ranges::find_if(
        cards, [&](const CardPtr& listed) { return listed && listed->managementID == card->managementID; });
    return found == cards.end() ? -1 : static_cast<int>(found - cards.begin());
}

// ---- Buttons ----

void CardTableManager::OnClickReturnButton() {
    if (IsMain()) m_MoveState = MOVE_LIST;
}

void CardTableManager::OnClickCloseButton() {
    if (IsMain()) m_MoveState = MOVE_MAIN;
}

void CardTableManager::OnClickLimitIncleaseButton() {
    if (!IsMain()) return;
    // The list is rebuilt through the callback, while UpdateMain polls the purchase and returns to
    // eMain once its Update gives true.
    m_RoomPurchase.Start(m_Modal, Object(), [this] { RebuildList(); });
    m_State = eState::ePurchase;
}

void CardTableManager::OnClickFavoriteMode() {
    if (IsMain()) SetFavoriteMode(!m_SwitchFavorite);
}

void CardTableManager::OnClickResetSelect() {
    if (!IsMain()) return;
    m_IconList->ClearSelectInfoDataList();
    m_IconList->UpdateCard();
}

void CardTableManager::OnClickFavoriteAllProtect() {
    if (IsMain()) KickFavoriteAll(true);
}

void CardTableManager::OnClickFavoriteAllReset() {
    if (IsMain()) KickFavoriteAll(false);
}

// The ticked commanders are protected or released in one request, and only the server's yes changes them.
void CardTableManager::KickFavoriteAll(bool enable) {
    std::vector<int> manageIds;
    for (const UnitEditListController::SelectInfoData& entry : m_IconList->GetSelectInfoDataList()) {
        if (entry.isSelect && entry.cardData) manageIds.push_back(entry.cardData->managementID);
    }
    // With nothing ticked no request goes out and the screen stays in eMain.
    if (manageIds.empty()) return;
    kit::ShowBusy(true);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    // The waiting state is set before the request, so that the eMain or error state set by the
    // callback can never be overwritten by it.
    m_State = eState::eWaitFavorite;
    // The lambda keeps its own copy of the ids, and a Ref that is tested because the screen may be
    // gone when the reply comes.
    GameServer::Commander::Favorites(
        [self = Ref<CardTableManager>(this), manageIds, enable](RDHBase& reply) {
            if (self) self->CallbackFavoriteAll(reply, manageIds, enable);
        },
        {.manageIds = manageIds, .enable = enable ? 1 : 0}, GameServer::eRetry::None);
}

void CardTableManager::CallbackFavoriteAll(const RDHBase& reply, const std::vector<int>& manageIds, bool enable) {
    kit::ShowBusy(false);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    // A failed connection and a refusal by the server are treated alike: no commander is changed
    // and the ticks stay, so the player can send them again after closing the message.
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        m_Modal.OpenMessage(kConnectionErrorText);
        m_State = eState::eErrorSetFavorite;
        return;
    }
    for (const int manageId : manageIds) {
        const CardPtr card = OwnedCards().GetCardDataByManageId(manageId);
        // Commanders are looked up again by id, as one may have left the owned cards while the
        // request was under way.
        if (!card) continue;
        card->isFavorite = enable;
        if (enable) OwnedCards().RemoveAutoFavorite(card);
    }
    // Saved once after the loop, so a batch of any size costs a single write.
    LocalSaveDataManager::Instance().Save(0);
    m_IconList->ClearSelectInfoDataList();
    m_IconList->UpdateCard();
    m_IconList->UpdateSelectedDisp();
    m_State = eState::eMain;
}

void CardTableManager::UpdateErrorSetFavorite() {
    if (m_Modal.MessageDone()) m_State = eState::eMain;
}

// ---- The list's touches ----

void CardTableManager::OnPressListButton(Ref<SceneObject> cell) {
    if (!IsMain() || !IsPrimaryTouch()) return;
    m_PressedObject = cell;
    // The commander is remembered at the press because the release acts on this one and uses its
    // own cell only to check that the finger is still on the same object.
    m_PressedCard = m_IconList->GetPushedButtonData(cell);
    m_bClickEnabled = true;
}

void CardTableManager::OnDragListButton(Ref<SceneObject>) {
    // This goes one way: a finger that strays past the limit and comes back no longer counts as a
    // tap, nor can it start a sweep.
    if (m_bClickEnabled && TotalMovement() > kTapSlop) m_bClickEnabled = false;
}

// In favourite mode a long touch starts a sweep: it ticks, or unticks when it began on a ticked commander.
void CardTableManager::OnLongTouchListButton(Ref<SceneObject> cell) {
    if (!IsMain() || !m_SwitchFavorite || !m_bClickEnabled || !m_PressedCard || cell != m_PressedObject) return;
    // Cleared before the index is looked up, so the release that follows is not taken for a tap
    // even when the commander is not found.
    m_bClickEnabled = false;
    m_StartTouchButtonIndex = IndexOf(m_PressedCard);
    if (m_StartTouchButtonIndex < 0) return;
    const bool ticked = std::ranges::any_of(m_IconList->GetSelectInfoDataList(), [&](const auto& entry) {
        return entry.cardData && entry.cardData->managementID == m_PressedCard->managementID;
    });
    // The direction is fixed by the first commander and holds for the whole sweep, whatever the
    // ticks of those reached later.
    m_LongTouchSelectMode = ticked ? eLongTouchSelectMode::eDisable : eLongTouchSelectMode::eEnable;
    m_TemporaryEndTouchButtonIndex = m_StartTouchButtonIndex;
    // The list's own dragging must stop, or the moving finger would scroll it instead of sweeping.
    // OnReleaseListButton enables the panel again.
    m_IconList->ForceDragEnd();
    if (const auto panel = m_IconList->GetDraggablePanel()) panel->SetEnabled(false);
    m_IconList->StartSelect();
    m_IconList->SelectTemporary(m_StartTouchButtonIndex, m_StartTouchButtonIndex,
                                m_LongTouchSelectMode == eLongTouchSelectMode::eEnable);
    m_IconList->UpdateCard();
    m_State = eState::eLongTouchSelectIcons;
}

// The sweep reaches the commander under the finger, wherever the list has scrolled it.
void CardTableManager::UpdateLongTouchSelect() {
    const UITouch& touch = UICamera::GetTouch(0);
    const CardPtr under = touch.current ? m_IconList->GetPushedButtonData(touch.current) : nullptr;
    // With no commander under the finger the index is -1, and the range stays as it last was.
    const int index = IndexOf(under);
    if (index >= 0 && index != m_TemporaryEndTouchButtonIndex) {
        m_TemporaryEndTouchButtonIndex = index;
        // The range is given anew from the starting commander, lower index first. From a start at
        // 7, a finger on 10 selects 7 to 10; moved to 5, it selects 5 to 7.
        m_IconList->StartSelect();
        m_IconList->SelectTemporary(std::min(m_StartTouchButtonIndex, index), std::max(m_StartTouchButtonIndex, index),
                                    m_LongTouchSelectMode == eLongTouchSelectMode::eEnable);
        m_IconList->UpdateCard();
    }
    // Called on every update, even when the index is unchanged, because scrolling brings other
    // commanders under a finger that rests.
    m_IconList->ScrollToWhile(true);
}

void CardTableManager::OnReleaseListButton(Ref<SceneObject> cell) {
    // The press is copied and its fields are cleared before any return, so no way out leaves a
    // stale press behind.
    const CardPtr card = m_PressedCard;
    const bool tapped = m_bClickEnabled && cell == m_PressedObject;
    m_PressedObject = {};
    m_PressedCard = nullptr;
    m_bClickEnabled = false;
    // Checked before the tap test: a sweep has already cleared m_bClickEnabled, and it must still
    // be decided and the panel enabled again.
    if (m_State == eState::eLongTouchSelectIcons) {
        m_IconList->SelectDecide();
        m_IconList->UpdateCard();
        if (const auto panel = m_IconList->GetDraggablePanel()) panel->SetEnabled(true);
        m_State = eState::eMain;
        return;
    }
    if (!tapped || !card || !IsMain()) return;
    OwnedCards().MarkOldCard(card->managementID);
    if (m_SwitchFavorite) {
        const int index = IndexOf(card);
        const bool ticked = std::ranges::any_of(m_IconList->GetSelectInfoDataList(), [&](const auto& entry) {
            return entry.cardData && entry.cardData->managementID == card->managementID;
        });
        m_IconList->StartSelect();
        // A tap is a sweep of length one, from index to index, that reverses the present tick.
        m_IconList->SelectTemporary(index, index, !ticked);
        m_IconList->SelectDecide();
        m_IconList->UpdateCard();
        return;
    }
    m_SelectedCardData = card;
    m_Popup.Open(m_Modal, *m_DetailWindow, m_EditObject, card, [this](const CardPtr&) { m_IconList->UpdateCard(); });
    m_State = eState::eDetail;
}

// ---- The windows ----

// Only going back closes the small card; the favourite mark and the large card keep it open.
void CardTableManager::UpdateDetail() {
    const CommanderPopup::eAnswer answer = m_Popup.Update();
    if (answer == CommanderPopup::eAnswer::eNone) return;
    m_State = eState::eMain;
    // The state returns to eMain first, and the move state then tells the owner to go on to the
    // deck editor, which reads selectedCardData.
    if (answer == CommanderPopup::eAnswer::eUnitEdit) m_MoveState = kMoveGotoUnitEdit;
}

void CardTableManager::OnClickSortButton() {
    if (!IsMain()) return;
    m_Order.OpenWindow(m_Modal);
    m_State = eState::eSortSelect;
}

void CardTableManager::UpdateSortSelect() {
    if (m_Order.TakeAnswer(m_Modal, [this] { RebuildList(); })) m_State = eState::eMain;
}

void CardTableManager::UpdateMain() {
    switch (m_State) {
        case eState::eDetail: return UpdateDetail();
        case eState::eSortSelect: return UpdateSortSelect();
        case eState::eErrorSetFavorite: return UpdateErrorSetFavorite();
        case eState::eLongTouchSelectIcons: return UpdateLongTouchSelect();
        case eState::ePurchase:
            if (m_RoomPurchase.Update()) m_State = eState::eMain;
            return;
        // These states have nothing to poll; eWaitFavorite ends in CallbackFavoriteAll.
        case eState::eSetup:
        case eState::eMain:
        case eState::eWaitFavorite: return;
    }
}

}  // namespace tw
