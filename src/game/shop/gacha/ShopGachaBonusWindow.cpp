/*
 * Turns a batch of won cards, gear or items into rows and shows them in a scrolling list, with a
 * new mark on unseen cards and gear and a description balloon on a long press of an item. SetData
 * merges duplicates into rows, and Show hands them to the list, which measures their texts before
 * it fills its cells. The cells are a fixed set pointed at different rows over time, so presses
 * and marks are resolved through what a cell holds at that moment. The new mark is settled some
 * frames after the fill, by a routine that runs on the card table screen.
 */
#include "game/shop/gacha/ShopGachaBonusWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearIcon.h"
#include "game/master/CardParam.h"
#include "game/master/GearParam.h"
#include "game/master/item_param.h"
#include "game/shop/gacha/GachaCardCell.h"
#include "game/shop/gacha/GetCardTableManager.h"
#include "game/ui/CommonItemDescriptionController.h"
#include "game/ui/ItemIcon.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

/// The queue in which a gacha ticket's picture draws over the window.
constexpr int kTicketRenderQueue = 5100;
/// The new mark's place from the icon's: on its top left corner, clear of the picture.
constexpr Vector3 kNewMarkOffset{-30, 44, 0};
/// The frames after a row's fill at which its new mark is decided.
constexpr int kNewMarkWaitFrames = 5;

// Walks from the pressed object up through its parents, so a press on any child of an icon counts
// as a press on the icon. An empty `pressed` ends the walk at once with false.
bool IsOrIn(const SceneObject* object, const Ref<SceneObject>& pressed) {
    for (const SceneObject* at = pressed.Get(); at; at = at->Parent().Get()) {
        if (at == object) return true;
    }
    return false;
}

// A cell holds three icons and shows the one for its row's kind. UpdateData leaves the data of the
// hidden ones as it was, so the active test keeps a press from being answered with an earlier
// row's content.
template <class Icon>
bool Pressed(const Ref<Icon>& icon, const Ref<SceneObject>& pressed) {
    return icon && icon->Object()->IsActive() && IsOrIn(icon->Object(), pressed);
}

}  // namespace

// ---- The rows

std::string ShopGachaBonusInfo::Name() const {
    if (m_Card) {
        const CardParam::Ptr row = CardParam::Get(m_Card->cardID);
        return row ? row->m_Name : "";
    }
    // An ID without a master row gives an empty name here too, as for cards and items.
    if (m_Gear) {
        const GearParam::Ptr row = GearParam::Get(m_Gear);
        return row ? row->m_Name : "";
    }
    if (m_Item) {
        const item_param::Ptr row = item_param::Get(m_Item->itemId);
        return row ? row->m_Name : "";
    }
    return "";
}

// The count appears from two up: a name "Sword" with a count of 3 reads "Sword x 3", with a count
// of 1 just "Sword".
std::string ShopGachaBonusInfo::Text() const {
    std::string text = Name();
    if (m_Count > 1) text += " x " + std::to_string(m_Count);
    return text;
}

// Rows keep the order in which each card ID first appears, and null cards are dropped. The first
// copy stands for the whole row: IDs 7, 9, 7 give a row for 7, counted up once, then a row for 9.
// The new mark and ClearNewIcon therefore go by that first copy alone.
std::vector<ShopGachaBonusInfo> ShopGachaBonusInfo::Merge(std::span<const CardPtr> cards) {
    std::vector<ShopGachaBonusInfo> rows;
    for (const CardPtr& card : cards) {
        if (!card) continue;
        const auto same =
            std::ranges::find_if(rows, [&](const auto& row) { return row.m_Card->cardID == card->cardID; });
        if (same != rows.end()) {
            ++same->m_Count;
        } else {
            rows.push_back({.m_Card = card});
        }
    }
    return rows;
}

// Gear merges by gear ID alone, so copies of different levels share a row, and the icon shows the
// level of the first.
std::vector<ShopGachaBonusInfo> ShopGachaBonusInfo::Merge(std::span<const GearPtr> gears) {
    std::vector<ShopGachaBonusInfo> rows;
    for (const GearPtr& gear : gears) {
        if (!gear) continue;
        const auto same =
            std::ranges::find_if(rows, [&](const auto& row) { return row.m_Gear->gearId == gear->gearId; });
        if (same != rows.end()) {
            ++same->m_Count;
        } else {
            rows.push_back({.m_Gear = gear});
        }
    }
    return rows;
}

// Unlike the other two, this merge has two ways of counting: an ordinary item counts one for each
// entry, while a ticket takes its number from the entry itself.
std::vector<ShopGachaBonusInfo> ShopGachaBonusInfo::Merge(std::span<const GachaPresentInfo> items) {
    std::vector<ShopGachaBonusInfo> rows;
    for (const GachaPresentInfo& present : items) {
        const bool isTicket = item_param::GetType(present.item.itemId) == item_param::eType::e_GachaTicket;
        const auto same =
            std::ranges::find_if(rows, [&](const auto& row) { return row.m_Item->itemId == present.item.itemId; });
        if (same == rows.end()) {
            // A ticket's number is taken once, from its first entry, and later entries of that
            // ticket add nothing: three entries that each say 10 make one row of 10, not 30.
            rows.push_back({.m_Count = isTicket ? present.getGachaTicketNum : 1, .m_Item = present.item});
        } else if (!isTicket) {
            ++same->m_Count;
        }
    }
    return rows;
}

// Both parameters are taken by value, so they live in the routine's own frame while it is
// suspended; a reference could outlive the caller's object. With a `waitFrame` of 0 the loop does
// not suspend at all.
Routine WaitFrameAfterCallback(int waitFrame, std::function<void()> callback) {
    for (int frame = 0; frame < waitFrame; ++frame) co_await NextFrame{};
    callback();
}

// ---- A row

DEFINE_COMPONENT(ShopGachaBonusCellController) {
    BINDS(m_CardIcon, m_GearIcon, m_ItemIcon, m_LabelText, m_SpriteNew);
}

// Fills the cell for one row. Precondition for the mark: the caller runs Lineup in the same pass,
// since the delayed routine reads the icon's position after it.
void ShopGachaBonusCellController::UpdateData(const ShopGachaBonusInfo& info, const std::shared_ptr<Atlas>& itemAtlas) {
    m_Info = info;
    m_CardIcon->Object()->SetActive(info.m_Card != nullptr);
    m_GearIcon->Object()->SetActive(info.m_Gear != nullptr);
    m_ItemIcon->Object()->SetActive(info.m_Item.has_value());
    if (info.m_Card) m_CardIcon->UpdateData(info.m_Card, false);
    if (info.m_Gear) {
        // The icon is set up from a DeckGear, so the row's gear is copied into one field by field.
        RDHTypes::DeckGear gear{
            .manageId = info.m_Gear->managementID, .gearId = info.m_Gear->gearId, .level = info.m_Gear->level};
        m_GearIcon->SetupIcon(gear);
    }
    if (info.m_Item) m_ItemIcon->UpdateData(*info.m_Item, itemAtlas, kTicketRenderQueue);
    const std::string text = info.Text();
    m_LabelText->SetText(text);
    m_LabelText->Object()->SetActive(!text.empty());
    // The cell may still carry the mark of the row it showed before, so it is cleared until the
    // routine has decided.
    SetActiveNewIcon(false);

    // The mark is decided a few frames on, by what the row's icon shows then: the row may have been refilled.
    const Ref<GetCardTableManager> screen = GetCardTableManager::Instance;
    // Without the screen there is nothing to run the routine on, and the row stays without a mark.
    if (!screen) return;
    screen->StartRoutine(WaitFrameAfterCallback(kNewMarkWaitFrames, [self = Ref<ShopGachaBonusCellController>(this)] {
        // The cell can be gone by the time the wait ends, because the routine belongs to the
        // screen and not to the cell.
        if (!self) return;
        // The row is read again rather than captured. If the cell is refilled twice within the
        // wait, both routines decide by the latest row and so agree.
        const ShopGachaBonusInfo& now = self->m_Info;
        self->RepositionIconNew(now);
        const CardPtr& card = self->m_CardIcon->Card();
        const GearPtr& gear = self->m_GearIcon->GetGearData();
        // The row's kind is tested along with the icon's data because a hidden icon can still hold
        // an earlier card or gear. Item rows never get a mark.
        const bool isNew = (now.m_Card && card && OwnedCards().IsNewCard(card->managementID)) ||
                           (now.m_Gear && gear && OwnedGear().IsNewGear(gear->managementID));
        self->SetActiveNewIcon(isNew);
    }));
}

// `maxTextSize` is that of the widest text in the list, not of this row's, which puts the icons of
// all rows in one column. The hidden icons are moved as well.
void ShopGachaBonusCellController::Lineup(Vector2 viewSize, Vector2 maxTextSize, Vector2 space) {
    const float posX = IconX(viewSize.x, maxTextSize.x, space.x);
    for (SceneObject* icon : {m_ItemIcon->Object(), m_CardIcon->Object(), m_GearIcon->Object()})
        SetPositionX(*icon, posX);
    // The text starts the gap after the icon's right edge.
    m_LabelText->Object()->SetLocalPosition({posX + ICON_SIZE.x * 0.5f + space.x, space.y, 0});
}

// Centres the block of icon, gap and text in the view and returns the icon's centre, measured from
// the view's centre. With a view of 400, an icon of 80, a gap of 10 and a text of 150, the block
// is 240 wide and the result is 80 + 40 - 200 = -80. A block wider than the view sticks out
// equally on both sides.
float ShopGachaBonusCellController::IconX(float viewWidth, float maxTextWidth, float spaceX) {
    const float blockWidth = ICON_SIZE.x + spaceX + maxTextWidth;
    return (viewWidth - blockWidth) * 0.5f + ICON_SIZE.x * 0.5f - viewWidth * 0.5f;
}

void ShopGachaBonusCellController::SetPositionX(SceneObject& object, float posX) {
    Vector3 at = object.LocalPosition();
    at.x = posX;
    object.SetLocalPosition(at);
}

// The offset is added to the icon's local position, so the mark has to sit in the same parent
// space as the icons. A row with no content leaves the mark where it is.
void ShopGachaBonusCellController::RepositionIconNew(const ShopGachaBonusInfo& info) {
    if (!m_SpriteNew) return;
    const SceneObject* icon = info.m_Card   ? m_CardIcon->Object()
                              : info.m_Gear ? m_GearIcon->Object()
                              : info.m_Item ? m_ItemIcon->Object()
                                            : nullptr;
    if (icon) m_SpriteNew->Object()->SetLocalPosition(icon->LocalPosition() + kNewMarkOffset);
}

void ShopGachaBonusCellController::SetActiveNewIcon(bool shown) {
    if (m_SpriteNew) m_SpriteNew->Object()->SetActive(shown);
}

// ---- The list

DEFINE_COMPONENT(ShopGachaBonusListController) {
    BINDS(m_BonusCellArray, m_TopDummyObject, m_BottomDummyObject, m_Label);
}

// One or two rows get the tall cell, three or more the low one. InitPadding, SetupRoop and
// FirstRowY must all work from this same height.
int ShopGachaBonusListController::RowHeight(int count) {
    return count <= 2 ? CELL_MAX_HEIGHT : CELL_MIN_HEIGHT;
}

// Few rows are centred on the middle of the view, many are pinned below the top padding; the lower
// of the two positions wins. With a view 300 high, a padding of 10 and rows of 60, the top
// position is 150 - 10 - 30 = 110: three rows start at 2 * 30 = 60, while six would start at 150
// and are held at 110.
float ShopGachaBonusListController::FirstRowY(int count, float paddingTop) {
    const int half = RowHeight(count) / 2;
    const float top = std::trunc(CLIPRANGE.w * 0.5f) - paddingTop - static_cast<float>(half);
    return std::min(top, static_cast<float>((count - 1) * half));
}

// Stretches the two dummies over the padding strips above and below the rows; the y scale is the
// padding itself, and each position is the strip's centre. With a view 300 high, five rows of 60,
// a top padding of 10 and a bottom one of 20, the bottom dummy sits at 150 - (300 + 10 + 10) =
// -170, covering -160 to -180, right under the last row.
void ShopGachaBonusListController::InitPadding(int dataNum, float cellHeight) {
    if (m_TopDummyObject) {
        m_TopDummyObject->SetActive(true);
        m_TopDummyObject->SetLocalPosition({0, CLIPRANGE.w * 0.5f - m_Padding.top * 0.5f, 0});
        m_TopDummyObject->SetLocalScale({1, m_Padding.top, 1});
    }
    if (m_BottomDummyObject) {
        m_BottomDummyObject->SetActive(true);
        const float y =
            CLIPRANGE.w * 0.5f - (static_cast<float>(dataNum) * cellHeight + m_Padding.top + m_Padding.bottom * 0.5f);
        m_BottomDummyObject->SetLocalPosition({0, y, 0});
        m_BottomDummyObject->SetLocalScale({1, m_Padding.bottom, 1});
    }
}

// Replaces the whole list. The order matters: the panel is put back before the grid is laid out,
// and the texts are measured before the first FillRow, which lines rows up by the result.
void ShopGachaBonusListController::Setup(std::vector<ShopGachaBonusInfo> bonusArray) {
    m_BonusList = std::move(bonusArray);
    const int count = static_cast<int>(m_BonusList.size());
    const int height = RowHeight(count);
    InitPadding(count, static_cast<float>(height));
    // Momentum left from scrolling the previous list would otherwise carry on into the new one.
    if (m_DraggablePanel) {
        m_DraggablePanel->SetCurrentMomentum(Vector3(0));
        m_DraggablePanel->ResetPosition();
    }
    m_CurrentLoopNum = 0;
    m_CurrentScrollValue = 0;
    SetupRoop(count, CELLNUM, height, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid({0, FirstRowY(count, m_Padding.top)}, 0);
    // Cells beyond a short list stay hidden, whatever they showed for a longer one before.
    for (const auto& cell : m_BonusCellArray) cell->Object()->SetActive(false);

    // The rows line up on the widest text, measured once on the hidden label.
    m_MaxTextSize = {0, 0};
    for (const ShopGachaBonusInfo& info : m_BonusList) {
        if (!m_Label) break;
        m_Label->SetText(info.Text());
        const Vector2 size = m_Label->PrintedSize();
        if (size.x > m_MaxTextSize.x) m_MaxTextSize = size;
    }
    // Only as many cells as there are rows are filled; an empty list fills none.
    for (int i = 0; i < std::min(CELLNUM, count); ++i) FillRow(i, i);
    if (m_DraggablePanel) m_DraggablePanel->InvalidateBounds();
}

// Neither index is checked here, so callers must pass them in range: Setup through its loop bound,
// UpdateCell through its tests.
void ShopGachaBonusListController::FillRow(int cellIndex, int dataIndex) {
    ShopGachaBonusCellController& cell = *m_BonusCellArray[static_cast<size_t>(cellIndex)];
    cell.Object()->SetActive(true);
    cell.UpdateData(m_BonusList[static_cast<size_t>(dataIndex)], m_ItemAtlas);
    cell.Lineup({CLIPRANGE.z, CLIPRANGE.w}, m_MaxTextSize, textIconSpace);
}

void ShopGachaBonusListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_BonusCellArray.size())) return;
    // A cell pointed before the first or past the last row is hidden instead of filled.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(m_BonusList.size())) {
        m_BonusCellArray[static_cast<size_t>(cellIndex)]->Object()->SetActive(false);
        return;
    }
    FillRow(cellIndex, dataIndex);
}

// Null means that the press hit no visible card icon, as on a gear or item row.
CardPtr ShopGachaBonusListController::GetPushedButtonData(const Ref<SceneObject>& pressed) const {
    for (const auto& cell : m_BonusCellArray) {
        if (Pressed(cell->m_CardIcon, pressed)) return cell->m_CardIcon->Card();
    }
    return nullptr;
}

GearPtr ShopGachaBonusListController::GetPushedButtonGearData(const Ref<SceneObject>& pressed) const {
    for (const auto& cell : m_BonusCellArray) {
        if (Pressed(cell->m_GearIcon, pressed)) return cell->Info().m_Gear;
    }
    return nullptr;
}

// The pointer leads to data held by the icon, which a refill of the cell can change, so it is for
// immediate use and not for keeping.
const RDHTypes::DeckItem* ShopGachaBonusListController::GetPushedButtonItemData(const Ref<SceneObject>& pressed) const {
    for (const auto& cell : m_BonusCellArray) {
        if (Pressed(cell->m_ItemIcon, pressed)) return &cell->m_ItemIcon->GetItemData();
    }
    return nullptr;
}

// Compares the pointer, not the card ID, so a merged row answers only to the copy that stands for
// it. Inactive cells are passed over, as they may still hold an old row.
void ShopGachaBonusListController::ClearNewIcon(const CardPtr& card) {
    for (const auto& cell : m_BonusCellArray) {
        if (cell->Object()->IsActive() && cell->Info().m_Card == card) cell->SetActiveNewIcon(false);
    }
}

void ShopGachaBonusListController::ClearNewIcon(const GearPtr& gear) {
    for (const auto& cell : m_BonusCellArray) {
        if (cell->Object()->IsActive() && cell->Info().m_Gear == gear) cell->SetActiveNewIcon(false);
    }
}

// ---- The window

DEFINE_COMPONENT(ShopGachaBonusWindow) {
    BINDS(m_ShopGachaBonusListController);
    HANDLERS(OnLongPressItem, OnReleaseItem);
    BUTTONS(OnClickButton, ButtonConfirm, ButtonClose);
}

void ShopGachaBonusWindow::Show(std::vector<ShopGachaBonusInfo> rows) {
    m_ShopGachaBonusListController->SetPosScrollBar(0);
    m_ShopGachaBonusListController->Setup(std::move(rows));
}

void ShopGachaBonusWindow::SetData(std::span<const CardPtr> cards) {
    Show(ShopGachaBonusInfo::Merge(cards));
}

void ShopGachaBonusWindow::SetData(std::span<const GearPtr> gears) {
    Show(ShopGachaBonusInfo::Merge(gears));
}

void ShopGachaBonusWindow::SetData(std::span<const GachaPresentInfo> items) {
    Show(ShopGachaBonusInfo::Merge(items));
}

// The buttons answer only once the window is fully open.
void ShopGachaBonusWindow::OnButtonConfirm() {
    if (m_WindowState == eWindowState::eOpen) m_AnswerState = eAnswerState::eYes;
}

void ShopGachaBonusWindow::OnButtonClose() {
    if (m_WindowState == eWindowState::eOpen) m_AnswerState = eAnswerState::eClose;
}

// Only item rows lead to the balloon; a long press on a card or gear finds no item and does
// nothing. The last argument tells whether the pressed object lies right of x = 0.
void ShopGachaBonusWindow::OnLongPressItem(Ref<SceneObject> pressed) {
    const RDHTypes::DeckItem* item = m_ShopGachaBonusListController->GetPushedButtonItemData(pressed);
    if (!item || !CommonItemDescriptionController::Instance) return;
    const item_param::Ptr row = item_param::Get(item->itemId);
    if (!row) return;
    CommonItemDescriptionController::Instance->Disp(pressed, row->m_Name, row->m_Description,
                                                    pressed->Position().x > 0);
}

void ShopGachaBonusWindow::OnReleaseItem(Ref<SceneObject>) {
    if (CommonItemDescriptionController::Instance) CommonItemDescriptionController::Instance->Hide();
}

// The balloon may show in this window's root: it goes home before the window goes.
void ShopGachaBonusWindow::BeforeClose() {
    // Clears the answer so that it does not linger into the next time the window is shown.
    m_AnswerState = eAnswerState::eNone;
    OnReleaseItem();
}

// Covers a window destroyed without going through BeforeClose; after a normal close the balloon is
// simply told to hide once more.
void ShopGachaBonusWindow::OnDestroy() {
    OnReleaseItem();
    Super::OnDestroy();
}

}  // namespace tw
