/*
 * Drives the sale and generation screen as a state machine: each frame UpdateMain runs the one
 * handler that HandlerOf picks for m_State. Button handlers that open a window or panel move
 * m_State away from eMain, and that state's own handler polls for the answer and brings it back.
 * Both tabs share the chosen cards in m_Slots; after a change the list is given the new set
 * through SetSaleCardArray and the slots and figures are redrawn by UpdateUnitsDisp. Touches run
 * press, drag, release on one recorded press, which ForgetPress ends. Setup has to run first,
 * since it attaches the sort order and the automatic choice to their widgets.
 */
#include "game/cards/sale/CardSaleManager.h"
#include "game/cards/SpokenForCards.h"

#include <array>
#include <cmath>

#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/anim/CardGenerateAnimManager.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/cards/enpower/CardEnpowerAutoStateSelectWindow.h"
#include "game/cards/sort/ConditionWindowController.h"
#include "game/core/SoundManager.h"
#include "game/data/CardManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/ui/CommonGageController.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

// Colours the message once the chosen cards complete the generation; until then UpdateUnitsDisp
// paints it white.
constexpr Color kExplainColor{0, 1, 0, 1};
/// The tweens of the sale's totals.
constexpr int kTotalsTweenGroup = 10;
/// Where the slots stand on each tab: over the sale's totals, and under the generation's progress.
constexpr std::array<Vector3, 2> kSlotGroupPlaces = {Vector3{0, 83, 0}, Vector3{0, -103, 0}};
/// The chosen tab lies over the other, and its caption over its plate.
constexpr int kChosenTabDepth = 50;
constexpr int kOtherTabDepth = 49;

}  // namespace

DEFINE_COMPONENT(CardSaleManager) {
    BINDS(m_DetailWindow, m_EditObject, m_LabelRice, m_LabelPoint, m_UnitDispArray, m_SelectedIconBGArray,
          m_SelectedCardObjects, m_NumberObject, m_LabelMoney, m_LabelBattlePoint, m_LabelSaleNum, m_LabelExplain,
          m_AutoSelect, m_SpriteAutoStateArray, m_ButtonSale, m_ButtonGenerate, m_IconList, m_SortSelect,
          m_LabelSortType, m_TabObjs, m_TabLabels, m_TabSprites, m_GenerateCard, m_GenerateGage,
          m_LabelGenerateExplainMessage, m_LabelNeedGenerateValue, m_Anim, m_SkipObject);
    SETTINGS(m_ArrowController);
    HANDLERS(OnClickSaleTab, OnClickGenerateTab, OnClickReturnButton, OnClickCloseButton, OnClickDecideButton,
             OnClickGenerateButton, OnClickResetButton, OnClickAutoButton, OnClickAutoSelectButton, OnClickSortButton,
             OnClickSkipButton, OnPressListButton, OnDragListButton, OnReleaseListButton, OnPressUnitIcon,
             OnDragUnitIcon, OnLongTouchUnitIcon, OnReleaseUnitIcon, OnClickBattlePointButton,
             OnClickLimitIncleaseButton, OnLongTouchListButton);
}

// The instance is published before the base's Awake runs, so a lookup made from there already
// finds this screen.
void CardSaleManager::Awake() {
    Instance = Ref<CardSaleManager>(this);
    Super::Awake();
}

// Clears the instance only while it still points here, so a newer screen that registered itself in
// its own Awake is not forgotten by the older one going away.
void CardSaleManager::ForgetInstance() {
    if (Instance.Get() == this) Instance = {};
}

// False rejects the card. Only the generation tab rejects the generated commander; on the sale tab
// the same card passes. The answer depends on m_TabState, which UpdateTab therefore sets before it
// rebuilds the list.
bool CardSaleManager::IsFilterCardList(const CardData& card) const {
    return !(m_TabState == eTab::Generate && card.cardID == CardSaleRules::kGeneratedCard);
}

// ---- Set-up ----

void CardSaleManager::Setup() {
    ForgetPress();
    m_Slots.Clear();
    // Both lists are read before UpdateTab below, whose RebuildList hands them to the list. The
    // automatic choice excludes the same cards.
    m_SortieCardDataArray = SpokenForCards::InDecks();
    m_LordCardDataArray = SpokenForCards::TownLords();
    m_IconList->SetFavoriteDisable(true);
    // Attached before UpdateTab, because RebuildList sorts through m_Order.
    m_Order.Attach(m_IconList, m_SortSelect, m_LabelSortType);
    m_Order.SetUpList();
    m_AutoChoice.Attach(m_AutoSelect, m_SpriteAutoStateArray);
    m_AutoChoice.Reset();
    if (m_GenerateCard) m_GenerateCard->UpdateData(std::make_shared<CardData>(CardSaleRules::kGeneratedCard, 1));
    if (m_GenerateGage) m_GenerateGage->SetUp();
    if (m_SkipObject) m_SkipObject->SetActive(false);
    m_EditObject->SetActive(true);
    m_TabState = eTab::Sale;
    // Called directly, because OnClickSaleTab does nothing outside eMain or when the sale tab is
    // already the chosen one.
    UpdateTab(eTab::Sale);
    UpdateEstateDisp();
    m_MoveState = MOVE_NONE;
    // Set before the request goes out, so that a state set by the request is not overwritten. In
    // eSetup IsMain() is false, so tabs, cards and buttons do nothing, except that the close
    // button still works.
    m_State = eState::eSetup;
    // The progress is the server's: the screen shows it once it is known.
    KickGetGenerateInfo();
}

void CardSaleManager::Delete() {
    // Comes before the list is deleted, because ending a press gives the pressed cell its look
    // back and turns the list's scrolling on again.
    ForgetPress();
    m_IconList->Delete();
    m_Slots.Clear();
    m_MoveState = MOVE_NONE;
    // Without the tween, so that the next Setup starts from the explanation and not from a
    // half-finished slide.
    ShowTotals(false, false);
    m_LabelExplain->Object()->SetActive(true);
}

bool CardSaleManager::IsReturnTitleEnable() const {
    return IsMain();
}

void CardSaleManager::DestructForReturnTitle() {
    m_DragIcon.Destroy();
    Object()->Destroy();
    if (Instance.Get() == this) Instance = {};
}

// Copies the player's present rice and battle points into the header. The labels do not follow the
// values by themselves, so this has to be called again after either one changes.
void CardSaleManager::UpdateEstateDisp() {
    m_LabelRice->SetPlainText(std::to_string(PlayerData().kome));
    m_LabelPoint->SetPlainText(std::to_string(PlayerData().battlePoint));
}

// ---- Tabs and slots ----

void CardSaleManager::OnClickSaleTab() {
    // A tap on the tab already shown is ignored; going through UpdateTab would end in ResetSlots
    // and throw away the chosen cards.
    if (IsMain() && m_TabState != eTab::Sale) UpdateTab(eTab::Sale);
}

void CardSaleManager::OnClickGenerateTab() {
    if (IsMain() && m_TabState != eTab::Generate) UpdateTab(eTab::Generate);
}

// The tab's enum value is the index into the tab objects, captions, plates and kSlotGroupPlaces,
// so the scene's arrays have to stand in the order Sale, Generate. Changing tabs empties the
// slots.
void CardSaleManager::UpdateTab(eTab tab) {
    m_TabState = tab;
    for (size_t i = 0; i < m_TabObjs.size(); ++i) {
        const bool selected = static_cast<int>(i) == static_cast<int>(tab);
        m_TabObjs[i]->SetActive(selected);
        // The chosen tab gets plate 50 and caption 51, the other plate 49 and caption 50.
        const int depth = selected ? kChosenTabDepth : kOtherTabDepth;
        if (i < m_TabLabels.size()) {
            m_TabLabels[i]->SetColor(selected ? kit::kChosenTabCaption : kit::kTabCaption);
            m_TabLabels[i]->SetDepth(depth + 1);
        }
        if (i < m_TabSprites.size()) {
            m_TabSprites[i]->SetSpriteName(selected ? TAB_SELECTED : TAB_UNSELECTED);
            m_TabSprites[i]->SetDepth(depth);
        }
    }
    if (m_SelectedCardObjects) m_SelectedCardObjects->SetLocalPosition(kSlotGroupPlaces[static_cast<int>(tab)]);
    m_ButtonSale->Object()->SetActive(tab == eTab::Sale);
    m_ButtonGenerate->Object()->SetActive(tab == eTab::Generate);
    RebuildList();
    m_IconList->ResetScroll();
    // Comes last: it drops the cards chosen on the other tab, and its redraw fills in the figures
    // of the new tab, since m_TabState has already changed.
    ResetSlots();
}

// The deck, lord and chosen cards are handed over before the list is created from them; sorting
// follows, and the cells are drawn after that so that they show the sorted order. The slots are
// left alone, so chosen cards survive a rebuild.
void CardSaleManager::RebuildList() {
    m_IconList->SetSortieCardArray(m_SortieCardDataArray);
    m_IconList->SetLordCardArray(m_LordCardDataArray);
    m_IconList->SetSaleCardArray(m_Slots.Cards());
    m_IconList->CreateCardList();
    m_IconList->SetupRoop();
    m_Order.SortList();
    m_IconList->UpdateCard();
    UnitEditListController::ShowScrollArrows(m_ArrowController);
}

void CardSaleManager::OnClickResetButton() {
    if (IsMain()) ResetSlots();
}

// Has no IsMain() test of its own, because UpdateTab also needs it during Setup, when the screen
// is not yet in eMain. The button's handler makes that test.
void CardSaleManager::ResetSlots() {
    m_Slots.Clear();
    m_IconList->SetSaleCardArray(m_Slots.Cards());
    m_IconList->UpdateSelectedDisp();
    UpdateUnitsDisp();
}

// Redraws the slots and the current tab's figures from m_Slots alone, so it has to follow every
// change of the slots. It also decides, through SetEnableSelected, whether an empty slot may take
// another card.
void CardSaleManager::UpdateUnitsDisp() {
    for (size_t i = 0; i < m_UnitDispArray.size(); ++i) {
        // An index past the end counts as an empty slot, and its display is hidden.
        const CardPtr card = i < m_Slots.Size() ? m_Slots.At(i) : nullptr;
        m_UnitDispArray[i]->Object()->SetActive(card != nullptr);
        if (card) m_UnitDispArray[i]->UpdateData(card, UnitEditListSort::eLevel, false);
    }
    const bool any = !m_Slots.IsEmpty();
    m_ButtonSale->SetAvailable(any);
    m_ButtonGenerate->SetAvailable(any);
    if (m_TabState == eTab::Generate) {
        const CardSaleRules::Progress progress =
            CardSaleRules::ProgressOf(m_GenerateValue, m_NeedGenerateValue, m_Slots);
        if (m_GenerateGage) m_GenerateGage->AdjustSize(progress.bar, progress.withChosen);
        if (progress.complete) {
            m_LabelGenerateExplainMessage->SetPlainText("金の米俵丸を生成できます");
            m_LabelGenerateExplainMessage->SetColor(kExplainColor);
            m_LabelNeedGenerateValue->Object()->SetActive(false);
            SetEnableSelected(false);
            // Leaves early, or the call at the end would open the empty slots again. When a card
            // is taken out and the generation is no longer complete, the next redraw reaches that
            // call and opens them.
            return;
        }
        m_LabelGenerateExplainMessage->SetPlainText("金の米俵丸生成まで");
        m_LabelGenerateExplainMessage->SetColor(Color::White());
        m_LabelNeedGenerateValue->Object()->SetActive(true);
        m_LabelNeedGenerateValue->SetPlainText(std::to_string(progress.remaining));
    } else {
        const CardSaleRules::Totals totals = CardSaleRules::TotalsOf(m_Slots);
        m_LabelMoney->SetPlainText(std::to_string(totals.rice));
        m_LabelBattlePoint->SetPlainText(std::to_string(totals.battlePoint));
        // Three chosen cards read "3/10".
        m_LabelSaleNum->SetPlainText(std::to_string(totals.count) + "/" + std::to_string(CardSaleRules::ICON_NUM));
        ShowTotals(totals.count > 0, true);
    }
    SetEnableSelected(true);
}

// The totals come in with a short slide and fade in place of the explanation, and go the same way.
void CardSaleManager::ShowTotals(bool shown, bool animated) {
    m_LabelExplain->Object()->SetActive(!shown);
    // UpdateUnitsDisp asks for the totals on each redraw of the sale tab. Going from two cards to
    // three changes nothing about their being shown, so the tween is not started again. A call
    // without animation goes through regardless and sets the end position.
    if (animated && shown == m_bTotalsShown) return;
    m_bTotalsShown = shown;
    if (animated && m_NumberObject->IsActiveInTree()) {
        PlayTween(m_NumberObject, shown, kTotalsTweenGroup);
        return;
    }
    // At once, also while the screen is hidden: the end that shows, or the start of the way in.
    StopTweenAtStart(m_NumberObject, !shown, kTotalsTweenGroup);
}

// Once the chosen cards complete the generation, an empty slot takes no more.
void CardSaleManager::SetEnableSelected(bool enable) {
    m_SelectEnable = enable;
    for (size_t i = 0; i < m_SelectedIconBGArray.size(); ++i) {
        // A filled slot stays white even when no more cards are taken, because its card can still
        // be replaced, swapped or taken out.
        const bool filled = i < m_Slots.Size() && m_Slots.At(i);
        m_SelectedIconBGArray[i]->SetColor(enable || filled ? Color::White() : Color::Grey());
    }
}

// ---- The slots ----

void CardSaleManager::AddUnitData(const CardPtr& card, int index) {
    // Done before the slots are asked, so the card is marked even when no slot takes it.
    OwnedCards().MarkOldCard(card->managementID);
    // Once the chosen cards complete the generation an empty slot takes no more, but a filled one can change hands.
    const bool replaces = index >= 0 && static_cast<size_t>(index) < m_Slots.Size() && m_Slots.At(index);
    // With the generation complete, index -1 (the first free slot) is refused without calling Add,
    // while the index of a filled slot still goes through and replaces its card. The sound plays
    // only when the card went in; the redraw below runs either way.
    if ((m_SelectEnable || replaces) && m_Slots.Add(card, index)) {
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eDecide);
    }
    m_IconList->SetSaleCardArray(m_Slots.Cards());
    m_IconList->UpdateCard();
    m_IconList->UpdateSelectedDisp();
    UpdateUnitsDisp();
}

void CardSaleManager::RemoveUnitData(const CardPtr& card) {
    m_Slots.Remove(card);
    // The list has to get the reduced set before it redraws, or the card taken out would still be
    // drawn as chosen.
    m_IconList->SetSaleCardArray(m_Slots.Cards());
    m_IconList->UpdateCard();
    m_IconList->UpdateSelectedDisp();
    UpdateUnitsDisp();
}

// Can be called with no press under way, as Setup does. The release handlers copy the card, the
// slot and the tap and drag flags first, because everything is cleared here. m_Press is tested
// before it is reset, since only a press on the list turns the list's scrolling back on.
void CardSaleManager::ForgetPress() {
    m_DragIcon.Finish(*m_IconList, m_UnitDispArray);
    if (m_Press == ePress::eList) CardDragIcon::SetListScroll(*m_IconList, true);
    m_Press = ePress::eNone;
    m_PressedObject = {};
    m_PressedCard = nullptr;
    m_PressedSlot = -1;
    m_bClickEnabled = false;
}

// ---- The list's touches ----

void CardSaleManager::OnPressListButton(Ref<SceneObject> cell) {
    // Only the first finger counts, so a second one cannot replace the press. ForgetPress then
    // clears an earlier press whose release never arrived.
    if (!IsMain() || !CardDragIcon::IsFirstTouch()) return;
    ForgetPress();
    // The press is recorded even when the cell gives no card, so that a long touch on a greyed
    // commander can still open his small card.
    m_Press = ePress::eList;
    m_PressedObject = cell;
    // Favourites, deck cards, town lords and chosen cards are greyed by the list and give no card.
    m_PressedCard = m_IconList->IsCellActive(cell) ? m_IconList->GetPushedButtonData(cell) : nullptr;
    m_bClickEnabled = true;
}

void CardSaleManager::OnDragListButton(Ref<SceneObject>) {
    if (m_Press != ePress::eList || !CardDragIcon::IsFirstTouch()) return;
    const Vector2 moved = CardDragIcon::TotalMovement();
    // Once the finger has passed the tap slop the tap is lost for the whole press, even if the
    // finger comes back to where it started.
    if (m_bClickEnabled && glm::length(moved) > CardDragIcon::kTapSlop) m_bClickEnabled = false;
    if (!m_PressedCard || !IsMain()) return;
    if (!m_DragIcon.IsDragging()) {
        // Only the sideways distance starts a drag. A purely vertical swipe has x = 0 and never
        // lifts the card, however long it is, which leaves that movement to the list's scrolling.
        if (std::abs(moved.x) <= CardDragIcon::kListThreshold) return;
        m_DragIcon.StartFromList(*m_IconList, m_PressedObject, m_PressedCard, m_IconList->GetSortState());
    }
    m_DragIcon.Follow();
}

void CardSaleManager::OnReleaseListButton(Ref<SceneObject> cell) {
    if (m_Press != ePress::eList || !CardDragIcon::IsFirstTouch()) return;
    // Everything needed below is copied before ForgetPress clears it.
    const CardPtr card = m_PressedCard;
    const bool tapped = m_bClickEnabled && cell == m_PressedObject;
    const bool dragged = m_DragIcon.IsDragging();
    ForgetPress();
    // The last test keeps one card from standing in two slots.
    if (!card || !IsMain() || m_Slots.Holds(card)) return;
    if (dragged) {
        // Let go over a slot: into it when it is filled, else into the first free one.
        const Ref<SceneObject> target = CardDragIcon::Target();
        // Anything that is not a slot gives -1, and the card then simply stays in the list.
        const int slot = target ? SlotOfIconName(target->Name()) : -1;
        if (slot >= 0) AddUnitData(card, slot);
        return;
    }
    if (tapped) AddUnitData(card, -1);
}

// ---- The slots' touches ----

void CardSaleManager::OnPressUnitIcon(Ref<SceneObject> icon) {
    if (!IsMain() || !CardDragIcon::IsFirstTouch() || !icon) return;
    ForgetPress();
    const int slot = SlotOfIconName(icon->Name());
    // An empty slot leaves m_Press at eNone, so the drag, long touch and release that follow are
    // ignored.
    if (slot < 0 || !m_Slots.At(slot)) return;
    m_Press = ePress::eSlot;
    m_PressedObject = icon;
    m_PressedSlot = slot;
    m_PressedCard = m_Slots.At(slot);
    m_bClickEnabled = true;
}

void CardSaleManager::OnDragUnitIcon(Ref<SceneObject>) {
    if (m_Press != ePress::eSlot || !CardDragIcon::IsFirstTouch()) return;
    const float moved = glm::length(CardDragIcon::TotalMovement());
    if (m_bClickEnabled && moved > CardDragIcon::kTapSlop) m_bClickEnabled = false;
    if (m_DragIcon.IsDragging()) {
        m_DragIcon.Follow();
        return;
    }
    // Unlike in the list, distance in any direction counts. A finger that has passed the tap slop
    // but not this threshold is neither tapping nor dragging, and its release changes nothing.
    if (moved <= CardDragIcon::kSlotThreshold || !IsMain()) return;
    // The slot's own picture goes while the drag icon stands in for it; ForgetPress gives it back.
    m_UnitDispArray[m_PressedSlot]->SetActiveDisp(false);
    m_DragIcon.Start(m_PressedCard, m_IconList->GetSortState());
}

void CardSaleManager::OnLongTouchUnitIcon(Ref<SceneObject>) {
    if (m_Press != ePress::eSlot || !CardDragIcon::IsFirstTouch() || !m_bClickEnabled || !IsMain()) return;
    // Spends the tap, so that lifting the finger afterwards does not take the card out of its
    // slot.
    m_bClickEnabled = false;
    const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
    if (!detail) return;
    m_EditObject->SetActive(false);
    detail->UpdateData(m_PressedCard);
    detail->Disp();
    m_State = eState::eCommanderDetail;
}

void CardSaleManager::UpdateCommanderDetail() {
    // Asked each frame until the panel is left; then the hidden screen is shown again.
    if (!CommanderDetailController::TakeBack()) return;
    m_EditObject->SetActive(true);
    m_State = eState::eMain;
}

// A tap takes the card out. A drag let go over another slot swaps the two cards (a slot with none keeps it where it
// was), over anything else takes it out, and over nothing leaves it.
void CardSaleManager::OnReleaseUnitIcon(Ref<SceneObject>) {
    if (m_Press != ePress::eSlot || !CardDragIcon::IsFirstTouch()) return;
    const CardPtr card = m_PressedCard;
    const int from = m_PressedSlot;
    const bool tapped = m_bClickEnabled;
    const bool dragged = m_DragIcon.IsDragging();
    ForgetPress();
    // After a long touch the state is eCommanderDetail, so the release only ends the press.
    if (!IsMain()) return;
    if (tapped) {
        RemoveUnitData(card);
        return;
    }
    if (!dragged) return;
    const Ref<SceneObject> target = CardDragIcon::Target();
    switch (CardSaleRules::DropOfSlot(from, target ? std::optional<std::string>(target->Name()) : std::nullopt)) {
        case CardSaleRules::eSlotDrop::eStay: break;
        // Returns at once, because RemoveUnitData does its own redraw.
        case CardSaleRules::eSlotDrop::eRemove: RemoveUnitData(card); return;
        case CardSaleRules::eSlotDrop::eSwap:
            m_Slots.Trade(from, SlotOfIconName(target->Name()));
            // A swap changes the order of the chosen cards but not which ones are chosen, so the
            // list's cells need no redraw.
            m_IconList->SetSaleCardArray(m_Slots.Cards());
            break;
    }
    UpdateUnitsDisp();
}

// ---- The automatic choice and the windows ----

void CardSaleManager::OnClickAutoButton() {
    if (!IsMain()) return;
    // Chooses from the cards the list now holds, leaving out the deck cards and town lords, by the
    // options last set in the automatic choice's window.
    CardSaleRules::AutoChoose(m_IconList->GetCardDataArray(),
                              CardAutoChoice::Excluded(m_SortieCardDataArray, m_LordCardDataArray),
                              m_AutoChoice.Options(), m_Slots);
    m_IconList->SetSaleCardArray(m_Slots.Cards());
    m_IconList->UpdateCard();
    UpdateUnitsDisp();
}

void CardSaleManager::OnClickAutoSelectButton() {
    if (!IsMain()) return;
    m_AutoChoice.OpenWindow(m_Modal);
    m_State = eState::eAutoSelect;
}

void CardSaleManager::UpdateAutoSelect() {
    // New options do not touch the slots; they take effect the next time the automatic choice is
    // pressed.
    if (m_AutoChoice.TakeAnswer(m_Modal)) m_State = eState::eMain;
}

void CardSaleManager::OnClickSortButton() {
    if (!IsMain()) return;
    m_Order.OpenWindow(m_Modal);
    m_State = eState::eSortSelect;
}

void CardSaleManager::UpdateSortSelect() {
    // The list is rebuilt with the cards in m_Slots, so what was chosen stays chosen under the new
    // order.
    if (m_Order.TakeAnswer(m_Modal, [this] { RebuildList(); })) m_State = eState::eMain;
}

// ---- Leaving ----

void CardSaleManager::OnClickReturnButton() {
    if (IsMain()) m_MoveState = MOVE_LIST;
}

void CardSaleManager::OnClickCloseButton() {
    // Also allowed in eSetup, where IsMain() is false, so that the player can leave before the
    // screen has become usable.
    if (IsMain() || m_State == eState::eSetup) m_MoveState = MOVE_MAIN;
}

// ---- The frame ----

CardSaleManager::StateHandler CardSaleManager::HandlerOf(eState state) {
    using S = eState;
    // States with no frame work of their own, such as eWaitCommanderSale and eWaitGenerate, fall
    // to the default. A new state that polls for an answer needs a case here, or it would never be
    // left.
    switch (state) {
        case S::eSetup: return &CardSaleManager::UpdateSetup;
        case S::eMain: return &CardSaleManager::UpdateMainState;
        case S::eAutoSelect: return &CardSaleManager::UpdateAutoSelect;
        case S::eSortSelect: return &CardSaleManager::UpdateSortSelect;
        case S::eWaitCaution: return &CardSaleManager::UpdateWaitCaution;
        case S::eWaitWarningRare: return &CardSaleManager::UpdateWaitWarningRare;
        case S::eWaitGenerateConfirm: return &CardSaleManager::UpdateWaitGenerateConfirm;
        case S::eWaitGenerateAnim: return &CardSaleManager::UpdateWaitGenerateAnim;
        case S::eRetryQuestion: return &CardSaleManager::UpdateRetryQuestion;
        case S::eErrorToTitle: return &CardSaleManager::UpdateErrorToTitle;
        case S::eWaitLoadAnim: return &CardSaleManager::UpdateWaitLoadAnim;
        case S::eWaitPointExchange: return &CardSaleManager::UpdateWaitPointExchange;
        case S::ePurchase: return &CardSaleManager::UpdatePurchase;
        case S::eDetail: return &CardSaleManager::UpdateDetail;
        case S::eCommanderDetail: return &CardSaleManager::UpdateCommanderDetail;
        default: return &CardSaleManager::UpdateNothing;
    }
}

// The handler is picked once from the state at the start of the call, so a state it sets gets its
// own handler in the next frame.
void CardSaleManager::UpdateMain() {
    (this->*HandlerOf(m_State))();
}

// Empty because the home state is driven by the button and touch handlers.
void CardSaleManager::UpdateMainState() {}

// Only in the screen's home state, which the purchase comes back to.
void CardSaleManager::OnClickLimitIncleaseButton() {
    if (!IsMain()) return;
    m_RoomPurchase.Start(m_Modal, Object(), [this] { RebuildList(); });
    m_State = eState::ePurchase;
}

void CardSaleManager::UpdatePurchase() {
    if (m_RoomPurchase.Update()) m_State = eState::eMain;
}

void CardSaleManager::OnLongTouchListButton(Ref<SceneObject> cell) {
    // The finger must still be on the cell it pressed and within the tap slop; a scroll or a drag
    // never opens the small card.
    if (m_Press != ePress::eList || !CardDragIcon::IsFirstTouch() || !IsMain() || !m_bClickEnabled ||
        cell != m_PressedObject)
        return;
    // A greyed commander, which cannot be taken, still shows his small card.
    const CardPtr card = CardDragIcon::HoldForDetail(*m_IconList, cell, m_bClickEnabled, m_PressedCard);
    if (!card) return;
    m_Popup.Open(m_Modal, *m_DetailWindow, m_EditObject, card, [this](const CardPtr& changed) {
        // A new favourite may not be sold, so it leaves the slots.
        if (changed->isFavorite && m_Slots.Holds(changed)) RemoveUnitData(changed);
        // Needed for a changed card that is not in a slot, where RemoveUnitData has not redrawn
        // the cells.
        m_IconList->UpdateCard();
    });
    m_State = eState::eDetail;
}

void CardSaleManager::UpdateDetail() {
    if (m_Popup.Update() != CommanderPopup::eAnswer::eNone) m_State = eState::eMain;
}

// The header's points are handed to the exchange too, so that they read what is left once the player is back.
void CardSaleManager::OnClickBattlePointButton() {
    // IsMain() is tested first, so an exchange already running is not replaced. When no exchange
    // is created, the screen stays in eMain.
    if (!IsMain() || !(m_PointExchangeFlow = ExchangeRun::PointExchange())) return;
    m_PointExchangeFlow->OpenNoConfirm(Object(), m_LabelPoint, nullptr, true);
    m_State = eState::eWaitPointExchange;
}

void CardSaleManager::UpdateWaitPointExchange() {
    m_PointExchangeFlow->UpdateMain();
    if (!m_PointExchangeFlow->IsEnd()) return;
    // The answer is read before the exchange is destroyed. Closing it closes this screen too,
    // while its other answers return to the home state.
    if (m_PointExchangeFlow->GetAnswer() == ExchangeRun::eAnswer::eClose) m_MoveState = MOVE_MAIN;
    m_PointExchangeFlow.reset();
    m_State = eState::eMain;
}

void CardSaleManager::UpdateErrorToTitle() {
    // Tried again each frame until the cover answers true.
    if (CoverForTitle()) m_State = eState::eWaitLoadAnim;
}

}  // namespace tw
