/*
 * Runs the screen on which a base card is strengthened or aroused with material cards. Clicks
 * check the present state, open a window or change the choice, and set m_State; UpdateMain then
 * calls the one handler that HandlerOf gives for that state, once a frame. A window or detail
 * panel stores the state it came from in m_ErrorReturnState, and its handler goes back there when
 * the window has answered. Opening or closing the material panel moves on to m_NextState instead,
 * which has to be set first. Whatever changes the page, the base or the owned cards goes through
 * RebuildList.
 */
#include "game/cards/enpower/CardEnpowerManager.h"
#include "game/cards/SpokenForCards.h"

#include "game/cards/CardUtil.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/cards/enpower/CardEnpowerAutoStateSelectWindow.h"
#include "game/cards/enpower/CardEnpowerBaseDispController.h"
#include "game/cards/sort/ConditionWindowController.h"
#include "game/data/CardManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "messages/card_enpower.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

/// The tweens of the material panel.
constexpr int kMaterialTweenGroup = 10;

}  // namespace

DEFINE_COMPONENT(CardEnpowerManager) {
    BINDS(m_DetailWindow, m_EditObject, m_BaseDispController, m_MaterialIconArray, m_MaterialIconBase, m_MaterialObject,
          m_AutoSelect, m_SpriteAutoStateArray, m_LabelCost, m_LabelEXP, m_LabelExplain, m_LabelRice, m_SortSelect,
          m_LabelSortType, m_IconList, m_ButtonDecide, m_SpriteDecideButtonText, m_ButtonReset, m_ButtonAuto,
          m_ButtonConfig, m_Anim, m_SkipObject, m_SpriteTabArousal, m_LabelTabArousal, m_SpriteTabEnpower,
          m_LabelTabEnpower);
    SETTINGS(m_ArrowController);
    HANDLERS(OnClickEnpowerTab, OnClickArousalTab, OnClickReturnButton, OnClickCloseButton, OnClickDecideButton,
             OnClickResetButton, OnClickAutoButton, OnClickAutoSelectButton, OnClickSkipButton, OnClickSortButton,
             OnClickLimitIncleaseButton, OnPressListButton, OnDragListButton, OnReleaseListButton,
             OnLongTouchListButton, OnPressBaseIcon, OnDragBaseIcon, OnLongTouchBaseIcon, OnReleaseBaseIcon,
             OnPressMaterialIcon, OnDragMaterialIcon, OnLongTouchMaterialIcon, OnReleaseMaterialIcon,
             OnEndMaterialTween);
}

void CardEnpowerManager::Awake() {
    // The instance is set before the base class wakes, so code that runs in there can already find
    // this screen.
    Instance = Ref<CardEnpowerManager>(this);
    Super::Awake();
}

void CardEnpowerManager::ForgetInstance() {
    // Only the screen that is registered may clear the entry; an old one that goes away late must
    // not drop its successor.
    if (Instance.Get() == this) Instance = {};
}

UnitEditListHost::eEnpowerPage CardEnpowerManager::GetEnpowerPage() const {
    return m_Page == ePage::eEnpower ? eEnpowerPage::eEnpower : eEnpowerPage::eArousal;
}

bool CardEnpowerManager::IsFilterEnpowerCardList(const CardData& card) const {
    return EnpowerRules::IsFilterEnpowerCardList(m_Page, m_BaseCardData, Modes(), card);
}

EnpowerModes CardEnpowerManager::Modes() const {
    // The modes are read from the list at each call and not stored here, so they follow its
    // present base. The four answers are given by position and must keep the order of the fields
    // in EnpowerModes.
    if (!m_IconList) return {};
    return {m_IconList->isLimitBreak(), m_IconList->isPremiumLimitBreak(), m_IconList->isSPremiumLimitBreak(),
            m_IconList->isArousal()};
}

// ---- Set-up ----

void CardEnpowerManager::Setup() {
    // Setup brings the screen back to an empty strengthening page, whatever was left from the last
    // visit. The order counts in several places: the base is cleared before the tab chooses its
    // caption, the three card arrays are filled before RebuildList hands them on, and the material
    // panel is set before ShowEditButtons reads whether it is open.
    ForgetPress();
    m_Cost = 0;
    m_Page = ePage::eEnpower;
    m_BaseCardData = nullptr;
    // There is one slot for each icon in the scene, so the scene decides how many materials can be
    // chosen.
    m_Materials = EnpowerMaterialSlots(m_MaterialIconArray.size());
    m_bLockBaseCardMaxLv = false;
    m_bLockBaseCardArousal = false;
    m_BaseDispController->Setup();
    m_Order.Attach(m_IconList, m_SortSelect, m_LabelSortType);
    m_Order.SetUpList();
    for (const Ref<UnitEditIconListButtonController>& icon : m_MaterialIconArray) icon->Object()->SetActive(false);
    m_SortieCardDataArray = SpokenForCards::InDecks();
    m_LordCardDataArray = SpokenForCards::TownLords();
    m_SearchCardDataArray = SpokenForCards::OnSearch();
    updateTab(ePage::eEnpower);
    m_IconList->SetFavoriteDisable(false);
    m_IconList->SetEnpowerBaseCard(nullptr);
    RebuildList();
    m_AutoChoice.Attach(m_AutoSelect, m_SpriteAutoStateArray);
    m_AutoChoice.Reset();
    UpdateMaterialDisp();
    SetMaterialIconBaseDisp();
    SetDecideEnabled(false);
    ShowMaterialPanel(false, false);
    ShowEditButtons();
    if (m_SkipObject) m_SkipObject->SetActive(false);
    if (m_Anim) m_Anim->Skip();
    m_EditObject->SetActive(true);
    m_LabelExplain->SetPlainText(GameMessage::Get(Msg::CardEnpower_SelectCard));
    m_LabelExplain->Object()->SetActive(true);
    UpdateRiceDisp();
    m_MoveState = MOVE_NONE;
    // The first UpdateMain after this lifts the loading cover and moves on to the choice of a
    // base.
    m_State = eState::eSetup;
}

void CardEnpowerManager::Delete() {
    // A press still being held is forgotten before the list goes, as it refers to one of its cells
    // and cards.
    ForgetPress();
    m_BaseDispController->UpdateData(nullptr);
    m_IconList->Delete();
    ShowMaterialPanel(false, false);
    m_MoveState = MOVE_NONE;
    m_State = eState::eSetup;
}

bool CardEnpowerManager::IsReturnTitleEnable() const {
    // The title may be called only while the player is choosing and no window is up, so that no
    // request or answer is cut off.
    return IsSelecting() && !m_Modal.IsHeld();
}

void CardEnpowerManager::DestructForReturnTitle() {
    m_DragIcon.Destroy();
    if (m_Anim) m_Anim->Skip();
    Object()->Destroy();
    if (Instance.Get() == this) Instance = {};
}

void CardEnpowerManager::UpdateRiceDisp() {
    if (m_LabelRice) m_LabelRice->SetPlainText(std::to_string(PlayerData().kome));
}

// ---- Pages ----

void CardEnpowerManager::updateTab(ePage page) {
    // This changes only the tabs, the page and the caption; the base and materials are the
    // caller's concern. m_Page must be set before SetDecideCaption, which chooses by it.
    const bool arousal = page == ePage::eArousal;
    m_SpriteTabArousal->SetSpriteName(arousal ? TAB_SELECTED : TAB_UNSELECTED);
    m_SpriteTabEnpower->SetSpriteName(arousal ? TAB_UNSELECTED : TAB_SELECTED);
    m_LabelTabArousal->SetColor(arousal ? kit::kChosenTabCaption : kit::kTabCaption);
    m_LabelTabEnpower->SetColor(arousal ? kit::kTabCaption : kit::kChosenTabCaption);
    m_Page = page;
    SetDecideCaption();
}

void CardEnpowerManager::OnClickEnpowerTab() {
    SwitchPage(ePage::eEnpower);
}

void CardEnpowerManager::OnClickArousalTab() {
    SwitchPage(ePage::eArousal);
}

// A switch while a request is in flight would drop the base and materials that its reply still needs.
void CardEnpowerManager::SwitchPage(ePage page) {
    // A click on the tab that is already open does nothing, so it does not cost the player the
    // chosen base and materials.
    if (!IsSelecting() || page == m_Page) return;
    updateTab(page);
    m_BaseCardData = nullptr;
    // The panel is emptied first, because UpdateNumbers takes its card from the panel and would
    // otherwise still draw the old key.
    m_BaseDispController->UpdateData(nullptr);
    m_BaseDispController->UpdateNumbers(0, 0);
    ResetMaterial();
    // The locks belonged to the base that was just dropped; left on, they would carry over to the
    // next one.
    m_bLockBaseCardMaxLv = false;
    m_bLockBaseCardArousal = false;
    SetMaterialIconBaseDisp();
    m_IconList->SetFavoriteDisable(false);
    m_IconList->SetEnpowerBaseCard(nullptr);
    // The list filters by page and base, so it is built only after both have changed, and the
    // scroll goes back to the top of the new list.
    RebuildList();
    m_IconList->ResetScroll();
    // Without a base the page starts again from its choice; after a presentation the state to come was the material
    // choice, which has no base to take materials for.
    m_NextState = eState::eSelectBase;
    CloseMaterialWindow();
}

/// The list for the page and base, with the arrays that mark what may not be spent.
void CardEnpowerManager::RebuildList() {
    // The cells are refreshed after the sort and after the arrays are handed over, so that they
    // are drawn in their final order and with the right marks. A caller that keeps a selection has
    // to call UpdateSelectedDisp afterwards.
    m_IconList->CreateCardList();
    m_IconList->SetupRoop();
    m_Order.SortList();
    HandToList();
    m_IconList->UpdateCard();
    UnitEditListController::ShowScrollArrows(m_ArrowController);
}

void CardEnpowerManager::SetDecideCaption() {
    // Arousal has its own caption whatever the base is. On the other page any of the three kinds
    // of limit break is enough for the limit-break caption, and with no base the normal one stays.
    const char* caption = TEXTURE_NAME_NORMAL;
    if (m_Page == ePage::eArousal) {
        caption = TEXTURE_NAME_AOURSAL;
    } else if (m_BaseCardData && (CardUtil::JudgeLimitBreakEnable(*m_BaseCardData) ||
                                  CardUtil::JudgePremiumLimitBreakEnable(*m_BaseCardData) ||
                                  CardUtil::JudgeSPremiumLimitBreakEnable(*m_BaseCardData))) {
        caption = TEXTURE_NAME_LIMIT_BREAK;
    }
    m_SpriteDecideButtonText->SetSpriteName(caption);
    // The size is fitted after the sprite is changed, since the captions may differ in width.
    m_SpriteDecideButtonText->FitToPicture();
}

/// Auto and options only for plain experience, reset whenever there is a base.
void CardEnpowerManager::ShowEditButtons() {
    // This reads m_bMaterialOpen and the base, so it has to follow every change of either. Reset
    // does not depend on the panel: a base at its highest level has no material panel but can
    // still be taken off.
    const bool open = m_bMaterialOpen && m_BaseCardData;
    const bool plain = open && !Modes().IsSpecial() && m_Page == ePage::eEnpower;
    m_ButtonAuto->SetAvailable(plain);
    m_ButtonConfig->SetAvailable(plain);
    m_ButtonReset->SetAvailable(m_BaseCardData != nullptr);
}

void CardEnpowerManager::OpenMaterialWindow() {
    // There must be a base here, as it is read without a check. Each reason to refuse belongs to
    // one page: a card at the highest level can still be opened for arousal, and an aroused one
    // for strengthening.
    const bool atMax = m_Page == ePage::eEnpower && CardUtil::JudgeMaxLevel(*m_BaseCardData);
    const bool aroused = m_Page == ePage::eArousal && m_BaseCardData->arousal >= 1;
    if (atMax || aroused) {
        m_LabelExplain->SetPlainText(GameMessage::Get(atMax ? Msg::CardEnpower_LvLimit : Msg::CardEnpower_Aroused));
        m_LabelExplain->Object()->SetActive(true);
        // The refused base stays chosen; a message takes the place of the material panel, which is
        // hidden at once without its tween.
        ShowMaterialPanel(false, false);
    } else {
        m_LabelExplain->Object()->SetActive(false);
        ShowMaterialPanel(true, true);
    }
    ShowEditButtons();
    // The state moves on even when the panel is refused, so the caller has to set m_NextState
    // before either of these two methods.
    m_State = m_NextState;
}

void CardEnpowerManager::CloseMaterialWindow() {
    m_LabelExplain->SetPlainText(GameMessage::Get(m_Page == ePage::eEnpower ? Msg::CardEnpower_SelectCard
                                                                            : Msg::CardEnpower_Arousal_SelectCard));
    m_LabelExplain->Object()->SetActive(true);
    ShowMaterialPanel(false, true);
    ShowEditButtons();
    m_State = m_NextState;
}

// The panel comes in with a short slide and fade, and goes out the same way before it hides; a panel opened again on
// its way out turns back.
void CardEnpowerManager::ShowMaterialPanel(bool shown, bool animated) {
    // The flag is set before any tween starts, because OnEndMaterialTween decides by it what to do
    // when the tween is over.
    m_bMaterialOpen = shown;
    // The object is switched on first, since one that is off could not play its tween. If a parent
    // is hidden the test below fails, and the panel is put straight into place.
    if (shown) m_MaterialObject->SetActive(true);
    if (animated && m_MaterialObject->IsActiveInTree()) {
        PlayTween(m_MaterialObject, shown, kMaterialTweenGroup);
        return;
    }
    // Without the tween the panel stands at the end it is shown at, or at the start it opens from next time.
    StopTweenAtStart(m_MaterialObject, !shown, kMaterialTweenGroup);
    if (!shown) m_MaterialObject->SetActive(false);
}

void CardEnpowerManager::OnEndMaterialTween() {
    // Both directions end here. A panel opened again while it was going out has the flag set once
    // more, so it is not hidden by the end of the tween.
    if (!m_bMaterialOpen) m_MaterialObject->SetActive(false);
}

// ---- Leaving ----

void CardEnpowerManager::OnClickReturnButton() {
    // The click only notes the wish in m_MoveState; nothing is taken down here.
    if (IsSelecting() && !m_Modal.IsHeld()) m_MoveState = MOVE_LIST;
}

void CardEnpowerManager::OnClickCloseButton() {
    // Leaving during a request would leave its reply to a hidden screen; the presentation may be left.
    if (m_State == eState::eWaitCommanderPowerUp || m_State == eState::eWaitCommanderArousal) return;
    // The presentation is ended first, so it does not go on playing behind the next screen. Unlike
    // the return button, this one also works while a window is open.
    if (m_Anim) m_Anim->Skip();
    m_MoveState = MOVE_MAIN;
}

// ---- The frame ----

CardEnpowerManager::StateHandler CardEnpowerManager::HandlerOf(eState state) {
    using S = eState;
    // States that differ only in what they show share a handler. One without a case, such as the
    // wait for a server reply, does nothing each frame and ends only when something else sets
    // m_State; a new state left out here would stand still in the same way.
    switch (state) {
        case S::eSetup: return &CardEnpowerManager::UpdateSetup;
        case S::eSelectBase:
        case S::eSelectMaterial: return &CardEnpowerManager::UpdateSelect;
        case S::eAutoSelect: return &CardEnpowerManager::UpdateAutoSelect;
        case S::eSortSelect: return &CardEnpowerManager::UpdateSortSelect;
        case S::ePurchase: return &CardEnpowerManager::UpdatePurchase;
        case S::eDetail: return &CardEnpowerManager::UpdateDetail;
        case S::eCommanderDetail: return &CardEnpowerManager::UpdateCommanderDetail;
        case S::eConfirmArousal:
        case S::eConfirmSpecialArousal: return &CardEnpowerManager::UpdateConfirmArousal;
        case S::eRareWarning: return &CardEnpowerManager::UpdateRareWarning;
        case S::eSuperRareWarning: return &CardEnpowerManager::UpdateSuperRareWarning;
        case S::eEnRouteArousalWarning: return &CardEnpowerManager::UpdateEnRouteArousalWarning;
        case S::eErrorCommanderPowerUp: return &CardEnpowerManager::UpdateErrorCommanderPowerUp;
        // These errors only show a message and then go back to m_ErrorReturnState, so whoever
        // raises one must have stored that state.
        case S::eErrorCommanderArousal:
        case S::eErrorBaseMaxLevel:
        case S::eErrorShortKome:
        case S::eErrorLimitBreakLv: return &CardEnpowerManager::UpdateErrorBack;
        case S::eErrorNotExistCardofCommanderPowerUp: return &CardEnpowerManager::UpdateErrorToTitle;
        case S::eWaitAnimation: return &CardEnpowerManager::UpdateWaitAnimation;
        case S::eWaitLvUPDirection:
        case S::eWaitArousalAfter: return &CardEnpowerManager::UpdateWaitLvUPDirection;
        case S::eWaitLoadAnim: return &CardEnpowerManager::UpdateWaitLoadAnim;
        default: return &CardEnpowerManager::UpdateNothing;
    }
}

void CardEnpowerManager::UpdateMain() {
    (this->*HandlerOf(m_State))();
}

void CardEnpowerManager::UpdateSetup() {
    // The fade is asked for only if the cover is still up. The state moves on in either case, so
    // this runs for a single frame.
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut()) {
        LoadAnimManager::Instance->FadeOut(true);
    }
    m_State = eState::eSelectBase;
}

// Nothing is polled while the player chooses; clicks, presses and drags do the work and change the
// state themselves.
void CardEnpowerManager::UpdateSelect() {}

// ---- The sort window ----

void CardEnpowerManager::OnClickSortButton() {
    if (!IsSelecting() || m_Modal.IsHeld()) return;
    // There is only one place for the state to return to. The check above lets a window open only
    // during the choice, so a second one cannot overwrite it with the state of the first.
    m_ErrorReturnState = m_State;
    m_Order.OpenWindow(m_Modal);
    m_State = eState::eSortSelect;
}

void CardEnpowerManager::UpdateSortSelect() {
    // A rebuilt list has lost its selection marks, so they are drawn again right after it.
    const auto rebuild = [this] {
        RebuildList();
        m_IconList->UpdateSelectedDisp();
    };
    if (m_Order.TakeAnswer(m_Modal, rebuild)) m_State = m_ErrorReturnState;
}

// ---- Room for more commanders ----

// Only while a base or materials are chosen: in any other state a request or a window would lose its place.
void CardEnpowerManager::OnClickLimitIncleaseButton() {
    if (!IsSelecting() || m_Modal.IsHeld()) return;
    m_ErrorReturnState = m_State;
    // The list is rebuilt through the callback, so new room shows as soon as the purchase reports
    // it, while the state waits for Update to say that the whole exchange is over.
    m_RoomPurchase.Start(m_Modal, Object(), [this] {
        RebuildList();
        m_IconList->UpdateSelectedDisp();
    });
    m_State = eState::ePurchase;
}

void CardEnpowerManager::UpdatePurchase() {
    if (m_RoomPurchase.Update()) m_State = m_ErrorReturnState;
}

// ---- The small card ----

void CardEnpowerManager::OnLongTouchListButton(Ref<SceneObject> cell) {
    // The touch counts only on the cell where the press began, and not after the press has stopped
    // counting as a click, for instance once it has become something else.
    if (!IsSelecting() || m_Modal.IsHeld() || !m_bClickEnabled || cell != m_PressedObject) return;
    // A greyed commander, which cannot be taken, still shows his small card.
    const CardPtr card = CardDragIcon::HoldForDetail(*m_IconList, cell, m_bClickEnabled, m_PressedCard);
    // Without a card the state is left untouched, so the choice simply goes on.
    if (!card) return;
    m_ErrorReturnState = m_State;
    m_Popup.Open(m_Modal, *m_DetailWindow, m_EditObject, card, [this](const CardPtr& changed) {
        // A new favourite is protected, so it leaves the materials.
        if (changed->isFavorite && m_Materials.Holds(changed)) {
            // The card leaves the slots before the icons are drawn and the locks worked out again,
            // because both depend on what is still chosen. The list is refreshed for any change,
            // also for cards that were not materials.
            RemoveMaterialData(changed);
            UpdateMaterialDisp();
            RecomputeLocks();
        }
        m_IconList->UpdateCard();
    });
    m_State = eState::eDetail;
}

void CardEnpowerManager::UpdateDetail() {
    // It makes no difference which answer came; any of them closes the small card and returns to
    // the choice.
    if (m_Popup.Update() != CommanderPopup::eAnswer::eNone) m_State = m_ErrorReturnState;
}

// ---- The large panel of a base or a material ----

void CardEnpowerManager::OpenCommanderDetail(const CardPtr& card) {
    const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
    // Without the panel or a card nothing is changed, so the editing part is not hidden with
    // nothing to bring it back.
    if (!detail || !card) return;
    m_ErrorReturnState = m_State;
    // The editing part makes room for the large panel and comes back in UpdateCommanderDetail. The
    // base and materials stay chosen meanwhile.
    m_EditObject->SetActive(false);
    detail->UpdateData(card);
    detail->Disp();
    m_State = eState::eCommanderDetail;
}

void CardEnpowerManager::UpdateCommanderDetail() {
    // This is asked each frame until the panel has been handed back; only then is the editing part
    // shown, so the two do not overlap.
    if (!CommanderDetailController::TakeBack()) return;
    m_EditObject->SetActive(true);
    m_State = m_ErrorReturnState;
}

void CardEnpowerManager::UpdateErrorBack() {
    // The state is held until the message has been dismissed, which keeps the choice closed to
    // clicks that check IsSelecting.
    if (m_Modal.MessageDone()) m_State = m_ErrorReturnState;
}

// The client's cards no longer match the server's: back to the title, which loads them again.
void CardEnpowerManager::UpdateErrorToTitle() {
    // This is repeated each frame until the cover reports that it is in place, and only then does
    // the state move on to the wait for the loading animation.
    if (CoverForTitle()) m_State = eState::eWaitLoadAnim;
}

}  // namespace tw
