// The material half of the enhancement screen: the base and the slots, the list's touches, the preview of level,
// experience and rice, the locks, the automatic choice and the warnings of the decide button.
#include <algorithm>
#include <cmath>

#include "game/cards/CardUtil.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/enpower/CardEnpowerBaseDispController.h"
#include "game/cards/enpower/CardEnpowerManager.h"
#include "game/core/SoundManager.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/ui/ConfirmWindow.h"
#include "messages/card_enpower.h"
#include "messages/card_list.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

// UpdateMaterialDisp uses this for a previewed level that is higher than the base's present one;
// an unchanged level stays white.
constexpr Color kLevelUpColor{1, 0.5f, 0, 1};
constexpr Color kShortRiceColor{1, 0, 0, 1};
constexpr Color kLockedSlot = Color::Grey();
/// The touch area of the base's portrait, onto which a commander is dropped to become the base.
constexpr const char* kBaseIconName = "BaseIcon";

// True when at least one of the three kinds of limit break is open to the card. TakeBase and
// DropListCard treat the three alike.
bool AtLimitBreakPoint(const CardData& card) {
    return CardUtil::JudgeLimitBreakEnable(card) || CardUtil::JudgePremiumLimitBreakEnable(card) ||
           CardUtil::JudgeSPremiumLimitBreakEnable(card);
}

// Stays silent while there is no sound manager, so callers need no check of their own.
void PlaySe(SoundManager::eSE se) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(se);
}

}  // namespace

// Callers also use the negative result as the answer "not a slot": DropListCard ignores such a
// target, while OnReleaseMaterialIcon takes it as a drop away from the slots.
int CardEnpowerManager::GetPressedMaterialIndex(const std::string& name) {
    return SlotOfIconName(name);
}

// ---- The arrays that mark cards which may not be spent ----

/// The list marks deck cards always, town lords only while a base is chosen, and the chosen slots.
void CardEnpowerManager::HandToList() {
    m_IconList->SetSortieCardArray(m_SortieCardDataArray);
    m_IconList->SetSearchCardArray(m_SearchCardDataArray);
    // With no base an empty array replaces the lords handed over earlier, so their marks do not
    // outlast the base. This is why the method must run after a change of base and not only after
    // a change of the slots.
    m_IconList->SetLordCardArray(m_BaseCardData ? m_LordCardDataArray : std::vector<CardPtr>{});
    m_IconList->SetEnpowerMaterialCardArray(m_Materials.Cards());
}

// ---- The base ----

void CardEnpowerManager::OnClickResetButton() {
    // Outside the choice a request is in flight, and its reply works from what was sent.
    if (!IsSelecting() || m_Modal.IsHeld()) return;
    // Both locks are cleared by hand, before SetMaterialIconBaseDisp below reads them to colour
    // the slot backgrounds.
    m_bLockBaseCardMaxLv = false;
    m_bLockBaseCardArousal = false;
    m_IconList->SetFavoriteDisable(false);
    // The base goes before ResetMaterial runs, so that UpdateMaterialDisp takes its branch for no
    // base and sets cost and experience back to 0.
    m_BaseCardData = nullptr;
    m_BaseDispController->UpdateData(nullptr);
    m_BaseDispController->UpdateNumbers(0, 0);
    SetDecideCaption();
    while (m_IconList->SetEnpowerBaseCard(nullptr)) {
    }
    ResetMaterial();
    SetMaterialIconBaseDisp();
    HandToList();
    m_IconList->UpdateCard();
    // The goal is noted in m_NextState, not in m_State, before the panel is told to close.
    m_NextState = eState::eSelectBase;
    CloseMaterialWindow();
    m_IconList->ResumeScroll();
}

// Makes `card`, which must not be null, the base and opens the material panel. Materials already
// in the slots stay unless the new base can take nothing more on this page. The two locks are not
// recomputed here; DropListCard does that after the call.
void CardEnpowerManager::TakeBase(const CardPtr& card) {
    const bool atBreak = AtLimitBreakPoint(*card);
    const bool arousable = CardUtil::JudgeArousalEnable(*card) && card->arousal == 0;
    // What counts as special depends on the page: a limit-break point on the enhancement page, a
    // first arousal on the other. A card whose arousal is already 1 is therefore never special on
    // the arousal page, even if it stands at a limit-break point.
    const bool special = m_Page == ePage::eEnpower ? atBreak : arousable;
    PlaySe(special ? SoundManager::eSE::eFMRoulette_Stop : SoundManager::eSE::eDecide);
    // The scroll position is saved before the calls below change the list for the new base;
    // OnClickResetButton resumes it.
    if (special) m_IconList->BackupScroll();
    m_BaseCardData = card;
    SetDecideCaption();
    m_BaseDispController->UpdateData(card, m_Page == ePage::eEnpower);
    m_BaseDispController->UpdateNumbers(0, card->useBeforeArousalCardID);
    OwnedCards().MarkOldCard(card->managementID);
    // The list takes one of its flags a call; it rebuilds for the base once they all agree.
    while (m_IconList->SetEnpowerBaseCard(card)) {
    }
    m_IconList->SetFavoriteDisable(true);
    HandToList();
    m_IconList->UpdateCard();
    m_IconList->UpdateSelectedDisp();
    // A base that takes nothing more closes the slots, and what they held for the previous base goes back.
    if (m_Page == ePage::eEnpower ? CardUtil::JudgeMaxLevel(*card) : card->arousal >= 1) ResetMaterial();
    m_NextState = eState::eSelectMaterial;
    OpenMaterialWindow();
    // Needed even when the slots did not change: the experience of each material depends on the
    // base's job type, and the cost is asked of the base, so kept materials may give other numbers
    // now.
    UpdateMaterialDisp();
}

// ---- Slots ----

void CardEnpowerManager::AddMaterialData(const CardPtr& card, int index) {
    // Nothing here turns away a duplicate or the base itself, so callers check both before the
    // call. They also refresh the preview and the locks afterwards, since this method only updates
    // the list's arrays, the decide button and the arousal numbers.
    m_Materials.Add(card, index);
    HandToList();
    if (m_IconList->isArousal()) {
        // On the arousal page a single key may not be enough, so the rule is asked again with the
        // new count after each card.
        SetDecideEnabled(m_BaseCardData &&
                         EnpowerRules::IsArousalDecideEnabled(*m_BaseCardData, m_Materials.FilledCount()));
        const CardPtr& first = m_Materials.At(0);
        // The card id shown beside the count is the base's own useBeforeArousalCardID if it is 1
        // or more, else the id of the card in the first slot, else 0. With a base value of 0 and
        // card 120 in the first slot, 120 is shown; with a base value of 95, it is 95.
        const int shown = m_BaseCardData && m_BaseCardData->useBeforeArousalCardID >= 1
                              ? m_BaseCardData->useBeforeArousalCardID
                              : (first ? first->cardID : 0);
        m_BaseDispController->UpdateNumbers(m_Materials.FilledCount(), shown);
        return;
    }
    // Outside arousal one material is enough, and one has just been added.
    SetDecideEnabled(true);
}

// The counterpart of AddMaterialData. It too leaves the preview and the locks to the caller.
void CardEnpowerManager::RemoveMaterialData(const CardPtr& card) {
    m_Materials.Remove(card);
    HandToList();
    const int filled = m_Materials.FilledCount();
    if (m_BaseCardData) {
        const CardPtr& first = m_Materials.At(0);
        const int shown = filled > 0 ? first->cardID : std::max(m_BaseCardData->useBeforeArousalCardID, 0);
        m_BaseDispController->UpdateNumbers(filled, shown);
    }
    if (m_IconList->isArousal()) {
        // Taking one key away can drop the count below what the arousal needs, so the button may
        // go dark although slots are still filled.
        SetDecideEnabled(m_BaseCardData && EnpowerRules::IsArousalDecideEnabled(*m_BaseCardData, filled));
    } else if (filled == 0) {
        // Outside arousal the button goes dark only with the last material; going from three to
        // two leaves it as it was.
        SetDecideEnabled(false);
    }
}

// Empties the slots but leaves the base and both locks alone, so a caller that keeps a base has to
// bring the locks up to date itself. Clearing comes first because the preview and the list's
// arrays are both built from the slots.
void CardEnpowerManager::ResetMaterial() {
    m_Materials.Clear();
    UpdateMaterialDisp();
    HandToList();
    m_IconList->UpdateSelectedDisp();
    SetDecideEnabled(false);
}

void CardEnpowerManager::SetDecideEnabled(bool enabled) {
    // The flag is kept beside the button's look because OnClickDecideButton tests it before acting
    // on a click.
    m_bDecideEnabled = enabled;
    m_ButtonDecide->SetAvailable(enabled);
}

// Works out the lock of the current page and clears the one of the other page, so at most one of
// the two is set. Run it after a change of base or slots, as both rules are judged from these.
void CardEnpowerManager::RecomputeLocks() {
    if (m_Page == ePage::eEnpower) {
        m_bLockBaseCardMaxLv = EnpowerRules::IsMaxLevelBaseCard(m_BaseCardData, m_Materials, Modes());
        m_bLockBaseCardArousal = false;
    } else {
        m_bLockBaseCardMaxLv = false;
        m_bLockBaseCardArousal = EnpowerRules::IsArousalBaseCard(m_BaseCardData, m_Materials);
    }
    SetMaterialIconBaseDisp();
    m_IconList->UpdateSelectedDisp();
}

void CardEnpowerManager::SetMaterialIconBaseDisp() {
    const bool locked = m_bLockBaseCardMaxLv || m_bLockBaseCardArousal;
    for (size_t i = 0; i < m_MaterialIconBase.size(); ++i) {
        // Whether a slot is filled is read from its icon being active, not from m_Materials, so
        // UpdateMaterialDisp must have run first. With a lock set and three of ten icons shown,
        // the other seven backgrounds turn grey and those three stay white.
        const bool shown = i < m_MaterialIconArray.size() && m_MaterialIconArray[i]->Object()->IsActive();
        m_MaterialIconBase[i]->SetColor(!shown && locked ? kLockedSlot : Color::White());
    }
}

// Rebuilds the icons, the level preview, the experience and the rice cost from the base and the
// slots. The totals are counted afresh on each call, so it may be called repeatedly without adding
// up twice. m_Cost is set here and read again by OnEnpower, so a change of the slots must be
// followed by this call.
void CardEnpowerManager::UpdateMaterialDisp() {
    const CardParam::Ptr baseRow = m_BaseCardData ? m_BaseCardData->Param() : nullptr;
    int exp = 0;
    int filled = 0;
    for (size_t i = 0; i < m_MaterialIconArray.size(); ++i) {
        const CardPtr card = i < m_Materials.Size() ? m_Materials.At(i) : nullptr;
        // Without a base, or without its parameter row, the icons stay hidden even if slots hold
        // cards, because a material's experience cannot be worked out without the base's job type.
        const bool shown = card && baseRow;
        m_MaterialIconArray[i]->Object()->SetActive(shown);
        if (!shown) continue;
        m_MaterialIconArray[i]->UpdateData(card, UnitEditListSort::eLevel, false);
        exp += card->GetEnpowerExp(baseRow->m_JobType);
        ++filled;
    }
    const EnpowerModes modes = Modes();
    if (!m_BaseCardData) {
        m_Cost = 0;
        m_LabelCost->SetPlainText("0");
        m_LabelEXP->SetPlainText("0");
        m_LabelCost->SetColor(Color::White());
        m_BaseDispController->SetNextData(nullptr, 0);
        return;
    }
    // 0 stands for a panel with no current card. The test for at least 1 below then keeps the
    // preview from being shown as a level gain.
    const int current = m_BaseDispController->CurrentData() ? m_BaseDispController->CurrentData()->lv : 0;
    if (filled >= 1) {
        // The preview works on a copy: the base itself changes only with the server's answer.
        const CardPtr next = std::make_shared<CardData>(*m_BaseCardData);
        // The level is worked out before the copy's experience is raised: the gain is passed as
        // its own argument, and adding it to the copy first would hand it over twice. On the
        // arousal page the level stays as it is.
        const int level = modes.arousal ? next->lv : EnpowerRules::CalcNextLevel(*next, exp);
        // In the special modes the materials give no experience, so the copy keeps its own and the
        // label further down shows 0.
        if (!modes.IsSpecial()) next->exp += exp;
        m_BaseDispController->SetNextData(next, EnpowerRules::GetBaseMaxLv(*m_BaseCardData));
        // With a current level of 20, a result of 25 is shown as 25 in the level-up colour, while
        // a result of 20 is shown as 20 in white.
        if (level > current && current >= 1) {
            m_BaseDispController->SetLevelUpValue(level, kLevelUpColor);
        } else {
            m_BaseDispController->SetLevelUpValue(current, Color::White());
        }
    } else {
        m_BaseDispController->SetNextData(nullptr, 0);
        m_BaseDispController->SetLevelUpValue(current, Color::White());
    }
    // The cost depends on the base and on how many slots are filled, not on which cards fill them.
    // The arousal page costs no rice.
    m_Cost = m_Page == ePage::eEnpower ? m_BaseCardData->GetEnpowerCost(filled) : 0;
    m_LabelCost->SetPlainText(std::to_string(m_Cost));
    m_LabelEXP->SetPlainText(modes.IsSpecial() ? "0" : std::to_string(exp));
    // The same comparison makes OnEnpower refuse the request, so the red number announces that
    // refusal. Rice exactly equal to the cost is enough and stays white.
    m_LabelCost->SetColor(PlayerData().kome < m_Cost ? kShortRiceColor : Color::White());
}

// ---- The list's touches ----

void CardEnpowerManager::OnPressListButton(Ref<SceneObject> cell) {
    // Records what was pressed; the choice itself is made on release. A greyed cell is recorded
    // without a card, so it can be neither tapped nor dragged, unless the level cap is what greyed
    // it.
    if (!IsSelecting() || m_Modal.IsHeld() || !CardDragIcon::IsFirstTouch()) return;
    const CardPtr card = m_IconList->IsCellActive(cell) ? m_IconList->GetPushedButtonData(cell) : nullptr;
    if (m_State == eState::eSelectMaterial && card && m_IconList->isLimitBreak() && m_BaseCardData &&
        card->cardID != CardParam::kLimitBreakKey && card->cardID != m_BaseCardData->cardID) {
        // During a limit break only the general key card or another copy of the base's card fits.
        // Other cards are refused at the press itself, before it is recorded, so no tap or drag
        // follows from it.
        OpenError(Msg::CardEnpower_LimitBreakInfo, eState::eErrorLimitBreakLv);
        return;
    }
    // Ends whatever an earlier press left behind before the new one overwrites the fields that
    // describe it.
    ForgetPress();
    m_Press = ePress::eList;
    m_PressedObject = cell;
    // A commander that the level cap turns away is greyed, but still says why when tapped.
    m_bPressedCapped = HasMaxLevelMark(cell);
    m_PressedCard = m_bPressedCapped ? m_IconList->GetPushedButtonData(cell) : card;
    m_bClickEnabled = true;
}

void CardEnpowerManager::OnDragListButton(Ref<SceneObject>) {
    if (m_Press != ePress::eList || !CardDragIcon::IsFirstTouch()) return;
    const Vector2 moved = CardDragIcon::TotalMovement();
    // Once the finger has left the slop the press stays a drag, even if the finger comes back to
    // where it started.
    if (m_bClickEnabled && glm::length(moved) > CardDragIcon::kTapSlop) m_bClickEnabled = false;
    if (!m_PressedCard || !IsSelecting() || m_Modal.IsHeld()) return;
    if (!m_DragIcon.IsDragging()) {
        // A commander that the level cap turns away stays where he is, and the list scrolls.
        if (m_bPressedCapped || std::abs(moved.x) <= CardDragIcon::kListThreshold) return;
        // Only the sideways part of the movement counts towards the threshold, so a straight
        // vertical swipe never lifts a card out of the list.
        m_DragIcon.StartFromList(*m_IconList, m_PressedObject, m_PressedCard, m_IconList->GetSortState());
    }
    m_DragIcon.Follow();
}

void CardEnpowerManager::OnReleaseListButton(Ref<SceneObject> cell) {
    if (m_Press != ePress::eList || !CardDragIcon::IsFirstTouch()) return;
    // The press is copied into locals first because ForgetPress clears all of these fields and
    // ends the drag.
    const CardPtr card = m_PressedCard;
    // Letting go over a different cell is no tap, even if the finger moved only a little.
    const bool tapped = m_bClickEnabled && cell == m_PressedObject;
    const bool dragged = m_DragIcon.IsDragging();
    const bool capped = m_bPressedCapped;
    ForgetPress();
    if (!card || !IsSelecting() || m_Modal.IsHeld()) return;
    if (dragged) {
        DropListCard(card, CardDragIcon::Target());
        return;
    }
    if (!tapped) return;
    OwnedCards().MarkOldCard(card->managementID);
    if (m_State == eState::eSelectBase) {
        // While no base is chosen a tap always picks the base. The level-cap mark is looked at
        // only later, for materials.
        TakeBase(card);
        return;
    }
    if (capped) {
        OpenError(Msg::CardEnpower_BaseMaxLvDialogText, eState::eErrorBaseMaxLevel);
        return;
    }
    // The arousal lock only tells, by the slot backgrounds, that the keys are enough; a commander's arousal asks for
    // several keys after the first.
    if (m_Materials.Holds(card) || card->managementID == m_BaseCardData->managementID) return;
    AddMaterialData(card);
    // The icons have to be up to date before RecomputeLocks, which colours the backgrounds by
    // which icons are active.
    UpdateMaterialDisp();
    RecomputeLocks();
    m_IconList->UpdateCard();
    PlaySe(SoundManager::eSE::eDecide);
}

// The cap is recognised by the cell's state text, which must be the level-cap message and must not
// be on display. A cell without a controller, or one that shows its text openly, does not count as
// marked.
bool CardEnpowerManager::HasMaxLevelMark(const Ref<SceneObject>& cell) const {
    const Ref<UnitEditIconListButtonController> controller = m_IconList->GetPushedButtonController(cell);
    return controller && !controller->IsStateTextShown() &&
           controller->GetStateText() == GameMessage::Get(Msg::CardEnpower_BaseMaxLv);
}

void CardEnpowerManager::DropListCard(const CardPtr& card, const Ref<SceneObject>& target) {
    const std::string area = target ? target->Name() : "";
    if (area == kBaseIconName) {
        // A base that takes keys keeps them: another base would leave the keys meant for this one.
        if (m_BaseCardData && (AtLimitBreakPoint(*m_BaseCardData) || CardUtil::JudgeArousalEnable(*m_BaseCardData))) {
            // The drop is refused and nothing is changed; only the list's selection marks are
            // refreshed.
            m_IconList->UpdateSelectedDisp();
            return;
        }
        // A new base at a limit-break point takes only its key, so the materials chosen for the old one go.
        if (m_BaseCardData && m_BaseCardData != card && AtLimitBreakPoint(*card)) ResetMaterial();
        TakeBase(card);
        // Materials kept from the previous base are judged against the new one here, since
        // TakeBase leaves the locks alone.
        RecomputeLocks();
    } else if (const int slot = GetPressedMaterialIndex(area); slot >= 0 && m_State == eState::eSelectMaterial) {
        // Favourites are protected, and the base cannot feed itself.
        if (!card->isFavorite && !m_Materials.Holds(card) && m_BaseCardData &&
            card->managementID != m_BaseCardData->managementID) {
            OwnedCards().MarkOldCard(card->managementID);
            // A drop names its slot, while a tap in the list uses the default index of -1.
            AddMaterialData(card, slot);
            UpdateMaterialDisp();
            RecomputeLocks();
            PlaySe(SoundManager::eSE::eDecide);
        }
    }
    // Runs for refused drops and for drops elsewhere too, so the backgrounds and the list are
    // redrawn whether or not a card was placed.
    SetMaterialIconBaseDisp();
    m_IconList->UpdateCard();
    m_IconList->UpdateSelectedDisp();
}

// Press handlers call it before recording a new press, release handlers before acting on the old
// one. Whatever a caller still needs of the press has to be copied beforehand.
void CardEnpowerManager::ForgetPress() {
    // OnDragBaseIcon hides the base panel while its card is dragged; the result of Finish decides
    // whether it is shown again here.
    if (m_DragIcon.Finish(*m_IconList, m_MaterialIconArray)) m_BaseDispController->SetActiveDisp(true);
    // Has to come before m_Press is cleared, as only a press in the list needs its scrolling given
    // back.
    if (m_Press == ePress::eList) CardDragIcon::SetListScroll(*m_IconList, true);
    m_Press = ePress::eNone;
    m_PressedObject = {};
    m_PressedCard = nullptr;
    m_PressedSlot = -1;
    m_bPressedCapped = false;
    m_bClickEnabled = false;
}

// ---- The base icon's touches ----

void CardEnpowerManager::OnPressBaseIcon(Ref<SceneObject> icon) {
    // Without a base no press is recorded, so the drag, long-touch and release handlers that
    // follow all return at once.
    if (!IsSelecting() || m_Modal.IsHeld() || !CardDragIcon::IsFirstTouch() || !m_BaseCardData) return;
    ForgetPress();
    m_Press = ePress::eBase;
    m_PressedObject = icon;
    m_PressedCard = m_BaseCardData;
    m_bClickEnabled = true;
}

void CardEnpowerManager::OnDragBaseIcon(Ref<SceneObject>) {
    if (m_Press != ePress::eBase || !CardDragIcon::IsFirstTouch() || !m_PressedCard) return;
    const float moved = glm::length(CardDragIcon::TotalMovement());
    if (m_bClickEnabled && moved > CardDragIcon::kTapSlop) m_bClickEnabled = false;
    if (!m_DragIcon.IsDragging()) {
        // Movement in any direction counts here, unlike in the list, where only the sideways part
        // does.
        if (moved <= CardDragIcon::kSlotThreshold || !IsSelecting() || m_Modal.IsHeld()) return;
        m_DragIcon.Start(m_PressedCard, m_IconList->GetSortState());
        m_BaseDispController->SetActiveDisp(false);
    }
    m_DragIcon.Follow();
}

void CardEnpowerManager::OnLongTouchBaseIcon(Ref<SceneObject>) {
    if (m_Press != ePress::eBase || !CardDragIcon::IsFirstTouch() || m_State != eState::eSelectMaterial ||
        m_Modal.IsHeld() || !m_bClickEnabled)
        return;
    // Opening the panel uses up the press. Left set, the release that follows could count as a tap
    // and take the base away.
    m_bClickEnabled = false;
    OpenCommanderDetail(m_PressedCard);
}

// A tap takes the base away with its materials, and so does a drag that lets go over anything but the base icon;
// over the icon itself or where nothing lies the base stays.
void CardEnpowerManager::OnReleaseBaseIcon(Ref<SceneObject>) {
    if (m_Press != ePress::eBase || !CardDragIcon::IsFirstTouch()) return;
    const bool tapped = m_bClickEnabled;
    const bool dragged = m_DragIcon.IsDragging();
    ForgetPress();
    if (!IsSelecting() || m_Modal.IsHeld() || !m_BaseCardData) return;
    const Ref<SceneObject> target = dragged ? CardDragIcon::Target() : Ref<SceneObject>();
    if (tapped || (dragged && target && target->Name() != kBaseIconName)) {
        OnClickResetButton();
        return;
    }
    // The base and its materials stay, and so do the limits they set.
    RecomputeLocks();
}

// ---- The material slots' touches ----

void CardEnpowerManager::OnPressMaterialIcon(Ref<SceneObject> icon) {
    if (m_State != eState::eSelectMaterial || m_Modal.IsHeld() || !CardDragIcon::IsFirstTouch() || !icon) return;
    ForgetPress();
    const int slot = GetPressedMaterialIndex(icon->Name());
    m_Press = ePress::eMaterial;
    m_PressedObject = icon;
    m_bClickEnabled = true;
    // The press on an empty slot stays recorded, only without a card, so that
    // OnReleaseMaterialIcon can still explain the level-cap lock.
    if (slot < 0 || static_cast<size_t>(slot) >= m_Materials.Size() || !m_Materials.At(slot)) return;
    m_PressedSlot = slot;
    m_PressedCard = m_Materials.At(slot);
}

void CardEnpowerManager::OnDragMaterialIcon(Ref<SceneObject>) {
    if (m_Press != ePress::eMaterial || !CardDragIcon::IsFirstTouch()) return;
    const float moved = glm::length(CardDragIcon::TotalMovement());
    if (m_bClickEnabled && moved > CardDragIcon::kTapSlop) m_bClickEnabled = false;
    if (!m_PressedCard) return;
    if (!m_DragIcon.IsDragging()) {
        if (moved <= CardDragIcon::kSlotThreshold || m_State != eState::eSelectMaterial || m_Modal.IsHeld()) return;
        // The slot number can index the array because it is set together with m_PressedCard, which
        // was tested above; it is -1 only while there is no card.
        m_MaterialIconArray[m_PressedSlot]->SetActiveDisp(false);
        m_DragIcon.Start(m_PressedCard, m_IconList->GetSortState());
    }
    m_DragIcon.Follow();
}

void CardEnpowerManager::OnLongTouchMaterialIcon(Ref<SceneObject>) {
    if (m_Press != ePress::eMaterial || !CardDragIcon::IsFirstTouch() || !m_PressedCard || !m_bClickEnabled ||
        m_Modal.IsHeld())
        return;
    // As with the base icon, the release after a long touch must not count as a tap, which would
    // empty the slot.
    m_bClickEnabled = false;
    OpenCommanderDetail(m_PressedCard);
}

// A tap takes the card out of its slot, and so does a drag that lets go away from the slots; a drop on another slot
// or where nothing lies leaves it where it was.
void CardEnpowerManager::OnReleaseMaterialIcon(Ref<SceneObject>) {
    if (m_Press != ePress::eMaterial || !CardDragIcon::IsFirstTouch()) return;
    const CardPtr card = m_PressedCard;
    const bool tapped = m_bClickEnabled;
    const bool dragged = m_DragIcon.IsDragging();
    ForgetPress();
    if (m_State != eState::eSelectMaterial || m_Modal.IsHeld()) return;
    if (!card) {
        // An empty slot greyed by the level-cap lock says why it takes no more.
        if (tapped && m_bLockBaseCardMaxLv) OpenError(Msg::CardEnpower_BaseMaxLvDialogText, eState::eErrorBaseMaxLevel);
        return;
    }
    const Ref<SceneObject> target = dragged ? CardDragIcon::Target() : Ref<SceneObject>();
    // A drag over "Icon4" gives a slot number of 0 or more and the card stays; over "BaseIcon" the
    // number is negative and the card goes. With no target at all it stays as well.
    if (!tapped && !(target && GetPressedMaterialIndex(target->Name()) < 0)) return;
    RemoveMaterialData(card);
    UpdateMaterialDisp();
    RecomputeLocks();
    m_IconList->UpdateCard();
}

// ---- The automatic choice ----

void CardEnpowerManager::OnClickAutoButton() {
    if (m_State != eState::eSelectMaterial || m_Modal.IsHeld() || !m_BaseCardData) return;
    // The choice fills m_Materials directly and does not pass through AddMaterialData, so the
    // list's arrays and the decide button are updated by hand below. Candidates come from the
    // list's own card array, and deck cards and town lords are handed over as excluded.
    const int placed = EnpowerRules::AutoChoose(m_BaseCardData, m_IconList->GetCardDataArray(),
                                                CardAutoChoice::Excluded(m_SortieCardDataArray, m_LordCardDataArray),
                                                m_AutoChoice.Options(), Modes(), m_Materials);
    HandToList();
    UpdateMaterialDisp();
    RecomputeLocks();
    m_IconList->UpdateCard();
    SetDecideEnabled(placed > 0);
    if (placed > 0) PlaySe(SoundManager::eSE::eDecide);
}

void CardEnpowerManager::OnClickAutoSelectButton() {
    if (m_State != eState::eSelectMaterial || m_Modal.IsHeld()) return;
    m_AutoChoice.OpenWindow(m_Modal);
    // Leaving the material state makes the touch and button handlers return early until the window
    // has been answered.
    m_State = eState::eAutoSelect;
}

void CardEnpowerManager::UpdateAutoSelect() {
    // The answer only changes the options. The slots keep their cards, and the new options take
    // effect with the next press of the automatic button.
    if (m_AutoChoice.TakeAnswer(m_Modal)) m_State = eState::eSelectMaterial;
}

// ---- Decide and its warnings ----

void CardEnpowerManager::OpenError(GameMessage::eID text, eState next) {
    m_Modal.OpenMessage(GameMessage::Get(text));
    // The state to go back to is read before m_State is overwritten. Anything but the choice of a
    // base leads back to the materials.
    m_ErrorReturnState = m_State == eState::eSelectBase ? eState::eSelectBase : eState::eSelectMaterial;
    m_State = next;
}

// All questions share the one confirm window, so `next` decides which update method reads the
// answer. ConfirmWindow::Instance must exist, and its texts are set before the window is opened.
void CardEnpowerManager::OpenQuestion(const EnpowerRules::Question& question, eState next) {
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    confirm.SetText(question.text);
    confirm.SetSubTitle(question.title);
    m_Modal.OpenConfirm();
    m_State = next;
}

void CardEnpowerManager::OnClickDecideButton() {
    if (m_State != eState::eSelectMaterial || m_Modal.IsHeld() || !m_bDecideEnabled || m_Materials.IsEmpty()) return;
    if (m_Page == ePage::eArousal) {
        OnArousal();
    } else {
        OnEnpower();
    }
}

// Arousal checks no rice, as its cost is 0. The base is there when this runs, because on the
// arousal page the decide button is enabled only with one.
void CardEnpowerManager::OnArousal() {
    OpenQuestion(
        {GameMessage::Get(Msg::CardEnpower_ArousalConfirm), GameMessage::Get(Msg::CardEnpower_ArousalConfirmTitle)},
        EnpowerRules::IsSpecialArousalBase(*m_BaseCardData) ? eState::eConfirmSpecialArousal : eState::eConfirmArousal);
}

// The checks run in a fixed order: rice, half-aroused material, then rarity. The first that
// applies opens its window and ends the method, and the request is sent at once only if none does.
void CardEnpowerManager::OnEnpower() {
    if (PlayerData().kome < m_Cost) {
        OpenError(Msg::CardEnpower_ShortKome, eState::eErrorShortKome);
        return;
    }
    if (const CardPtr enRoute = m_Materials.FirstEnRouteArousal()) {
        OpenQuestion(EnpowerRules::EnRouteArousalWarning(*enRoute), eState::eEnRouteArousalWarning);
        return;
    }
    if (!m_Materials.ContainsRarity(2)) {
        KickCommanderPowerUp();
        return;
    }
    OpenQuestion(EnpowerRules::RareWarning(Modes()), eState::eRareWarning);
}

// A yes keeps the dimmer for what follows: another question, or the request.
void CardEnpowerManager::UpdateEnRouteArousalWarning() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {ConfirmWindow::eAnswer::eYes});
    // Called again and again while the window is open; until there is an answer nothing changes,
    // the state included.
    if (!answer) return;
    if (*answer != ConfirmWindow::eAnswer::eYes) {
        m_State = eState::eSelectMaterial;
        return;
    }
    // The question follows the kind of material, as it does without the half-aroused card.
    if (m_Materials.ContainsRarity(2)) {
        // The question about the half-aroused card does not replace the one about rarity, so a
        // player may have to answer both.
        OpenQuestion(EnpowerRules::RareWarning(Modes()), eState::eRareWarning);
        return;
    }
    KickCommanderPowerUp();
}

void CardEnpowerManager::UpdateRareWarning() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {ConfirmWindow::eAnswer::eYes});
    if (!answer) return;
    if (*answer != ConfirmWindow::eAnswer::eYes) {
        m_State = eState::eSelectMaterial;
        return;
    }
    if (m_Materials.ContainsRarity(3)) {
        // A second question follows only if the materials hold this higher rarity too; otherwise
        // the first yes sends the request.
        ConfirmSecondStep(false);
        return;
    }
    KickCommanderPowerUp();
}

// The last question before materials are spent, shared by both pages. The argument changes only
// the title, and the answer is read by UpdateSuperRareWarning in either case.
void CardEnpowerManager::ConfirmSecondStep(bool arousalPage) {
    OpenQuestion(
        {GameMessage::Get(Msg::CardEnpower_ConsumeConfirm),
         GameMessage::Get(arousalPage ? Msg::CardEnpower_ArousalConfirmTitle : Msg::CardEnpower_ConsumeConfirmTitle)},
        eState::eSuperRareWarning);
}

void CardEnpowerManager::UpdateConfirmArousal() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {ConfirmWindow::eAnswer::eYes});
    if (!answer) return;
    if (*answer != ConfirmWindow::eAnswer::eYes) {
        m_State = eState::eSelectMaterial;
        return;
    }
    // A yes here never sends the request itself; an arousal is always asked about a second time.
    ConfirmSecondStep(true);
}

void CardEnpowerManager::UpdateSuperRareWarning() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {ConfirmWindow::eAnswer::eYes});
    if (!answer) return;
    if (*answer != ConfirmWindow::eAnswer::eYes) {
        // A no at this last step goes back to the materials with the base and the filled slots
        // untouched.
        m_State = eState::eSelectMaterial;
        return;
    }
    // This state is reached from both pages, so the page decides which request is sent.
    if (m_Page == ePage::eArousal) {
        KickCommanderArousal();
    } else {
        KickCommanderPowerUp();
    }
}

}  // namespace tw
