/*
 * Shows the commander being dragged out of a list or slot, and gathers the touch and scroll
 * helpers that card screens need for it. CardDragIcon owns the drag: Start clones the template and
 * fills it through CastleDragIconController, Follow moves the clone to the finger, and Finish
 * destroys it and restores the icons. Whether a drag runs is told by the clone's existence alone.
 * SetTemplate has to come before Start, which otherwise shows nothing.
 */
#include "game/cards/detail/CastleDragIconController.h"

#include "base/DateTime.h"
#include "game/cards/CardUtil.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitEditListController.h"
#include "game/master/ClanParam.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/ScreenFit.h"
#include "widgets/UICamera.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UIRoot.h"

namespace tw {

DEFINE_COMPONENT(CastleDragIconController) {
    BINDS(m_Icon, m_Label);
}

void CastleDragIconController::UpdateData(const CardPtr& card, UnitEditListSort::eSortState sortState) {
    m_Icon->Setup();
    m_Icon->UpdateData(card);
    // LabelText takes a reference, so a null card is caught here and leaves the line blank.
    m_Label->SetPlainText(card ? LabelText(*card, sortState) : "");
}

std::string CastleDragIconController::LabelText(const CardData& card, UnitEditListSort::eSortState sortState) {
    using S = UnitEditListSort;
    // The row is null for a card that the tables do not know. Name and clan then come out empty,
    // while values kept on the card itself still show: level 12 gives "Lv.12".
    const CardParam::Ptr row = card.Param();
    const std::string name = row ? row->m_Name : "";
    const auto number = [](const char* caption, int value) { return caption + std::to_string(value); };
    switch (sortState) {
        case S::eLevel: return number("Lv.", card.lv);
        case S::eCost: return number("コスト:", card.cost);
        case S::eRarity: return "レア度:" + UnitUtil::RarityName(row ? row->m_Rarity : -1, card.arousal);
        case S::eSoldier: return number("兵力:", card.soldier);
        case S::eAttack: return number("武力:", card.attack);
        case S::eDefence: return number("防御力:", card.defence);
        case S::eInteligence: return number("知力:", card.inteligence);
        case S::eJob: return "兵科:" + CardUtil::JobName(row ? row->m_JobType : CardParam::eJobType::eInvalid);
        case S::eFamily: return row ? ClanParam::Get(row->m_Family1) : "";
        case S::eGet: return DateTime::FromTicks(card.getDate).ToString("yyyy/MM/dd");
        case S::eFamily2: return row ? ClanParam::Get(row->m_Family2) : "";
        default: return name;
    }
}

namespace {

/// A dragged commander stands out from the cells around him.
constexpr float kIconScale = 1.2f;

}  // namespace

void CardDragIcon::Start(const CardPtr& card, UnitEditListSort::eSortState sortState) {
    // A leftover icon goes first, so at most one exists. When the template or card is missing, no
    // drag is running afterwards.
    Destroy();
    if (!m_Template || !card) return;
    m_Icon = m_Template->Clone(m_Template->Parent());
    m_Icon->SetActive(true);
    // With its button off, the clone does not catch the touch, and Target can find the cell or
    // slot beneath it.
    if (const auto button = m_Icon->GetComponentInChildren<Button>()) button->SetTouchable(false);
    // The icon shrinks with the screen's layout on a display narrower than it.
    const float scale = kIconScale * HorizontalScaleAdjuster::CalcScale(false, 1, 0);
    // A layout scale of 0.8, for example, gives 1.2 * 0.8 = 0.96.
    m_Icon->SetLocalScale(Vector3(scale, scale, 1));
    if (const auto controller = m_Icon->GetComponent<CastleDragIconController>()) {
        controller->UpdateData(card, sortState);
    }
    // Placed at once, so that the icon does not first appear at the template's position.
    Follow();
}

void CardDragIcon::StartFromList(UnitEditListController& list, const Ref<SceneObject>& pressedCell, const CardPtr& card,
                                 UnitEditListSort::eSortState sortState) {
    Start(card, sortState);
    // The pressed cell is looked up and dimmed before ForceDragEnd ends the list's own handling of
    // the touch.
    if (const auto pressed = list.GetPushedButtonController(pressedCell)) pressed->SetActiveDisp(false);
    list.ForceDragEnd();
    SetListScroll(list, false);
}

void CardDragIcon::Follow() const {
    if (!m_Icon) return;
    const Vector3 world = UIRoot::ScreenToWorld(UICamera::GetTouch(0).pos);
    // The clone shares the template's parent, so the finger's world position is converted into
    // that parent's space. Depth is held at 0.
    const Vector3 local = m_Template->Parent()->InverseTransformPoint(world);
    m_Icon->SetLocalPosition({local.x, local.y, 0});
}

void CardDragIcon::Destroy() {
    if (m_Icon) m_Icon->Destroy();
    m_Icon = {};
}

bool CardDragIcon::Finish(UnitEditListController& list,
                          const std::vector<Ref<UnitEditIconListButtonController>>& slots) {
    // Has to be asked before Destroy, which clears the icon that IsDragging looks at. A false
    // result leaves list and slots untouched, so the caller can treat the release as something
    // other than a drop.
    if (!IsDragging()) return false;
    Destroy();
    // Every entry is dereferenced, so the slots passed in must all be set.
    for (const Ref<UnitEditIconListButtonController>& icon : slots) icon->SetActiveDisp(true);
    list.UpdateSelectedDisp();
    return true;
}

Vector2 CardDragIcon::TotalMovement() {
    const UITouch* touch = UICamera::CurrentTouch();
    // Without a current touch, as may happen outside a touch event, touch 0 is read directly.
    return touch ? touch->totalDelta : UICamera::GetTouch(0).totalDelta;
}

Ref<SceneObject> CardDragIcon::Target() {
    return UICamera::GetTouch(0).current;
}

bool CardDragIcon::IsFirstTouch() {
    // IDs of 0 and below pass, which lets the mouse in; a second finger, with a higher ID, is
    // turned away.
    return UICamera::CurrentTouchID() <= 0;
}

void CardDragIcon::SetListScroll(UnitEditListController& list, bool enabled) {
    const Ref<UIDraggablePanel> panel = list.GetDraggablePanel();
    if (!panel) return;
    panel->SetEnabled(enabled);
    // A commander lifted out of the list leaves it standing, without the glide of a flick.
    if (!enabled) panel->SetCurrentMomentum(Vector3(0));
}

CardPtr CardDragIcon::HoldForDetail(UnitEditListController& list, const Ref<SceneObject>& cell, bool& clickEnabled,
                                    CardPtr& pressedCard) {
    // The card is fetched before ForceDragEnd, while the list still has its press, and is kept in
    // a local because pressedCard is cleared below.
    CardPtr card = list.GetPushedButtonData(cell);
    if (!card) return nullptr;
    clickEnabled = false;
    pressedCard = nullptr;
    list.ForceDragEnd();
    SetListScroll(list, false);
    return card;
}

}  // namespace tw
