/*
 * Lays out the results of a gacha draw: a centred grid of cards in rows of five and, in the
 * general variant, a row of presents that may be cards, gear or items. Filling a cell also decides
 * whether it is active, and both positioning and press lookup build on that. A pressed scene
 * object is traced back to the cell or present it belongs to, which then yields its data. New
 * marks are matched to presents by index.
 */
#include "game/shop/gacha/GetCardTableList.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearIcon.h"
#include "game/master/GearParam.h"
#include "game/master/item_param.h"
#include "game/shop/gacha/GachaCardCell.h"
#include "game/ui/ItemIcon.h"
#include "game/ui/PartShown.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// The queue in which a gacha ticket's picture draws over the present row.
constexpr int kTicketRenderQueue = 2001;

// Climbs from the object through its parents, so it is true when the button is the object itself
// or encloses it. A null button matches nothing.
bool IsOrIn(const SceneObject* object, const Ref<SceneObject>& button) {
    for (const SceneObject* at = object; at; at = at->Parent().Get()) {
        if (at == button.Get()) return true;
    }
    return false;
}

bool HasItemOfType(const std::vector<GachaPresentInfo>& presents, item_param::eType type) {
    // The type is tested first, so the item ID is read only for presents that are items.
    return std::ranges::any_of(presents, [type](const GachaPresentInfo& present) {
        return present.type == GachaPresentInfo::eType::Item && item_param::GetType(present.item.itemId) == type;
    });
}

std::string ItemName(int itemId) {
    const item_param::Ptr row = item_param::Get(itemId);
    // An item without a master row gets an empty name, and the present is still shown.
    return row ? row->m_Name : "";
}

}  // namespace

// ---- A present

DEFINE_COMPONENT(ButtonGachaPresent) {
    BINDS(m_CardIcon, m_GearIcon, m_ItemIcon, m_GetNumObject, m_LabelNum, m_SpriteFrame);
    SETTINGS(m_CaptionObject, m_LabelName);
}

void ButtonGachaPresent::SetNum(int num) {
    if (!m_GetNumObject) return;
    // A single piece carries no number, so 0 and 1 both hide the counter. HidePresentList uses 0
    // to reset it.
    if (num < 2) {
        m_GetNumObject->SetActive(false);
        return;
    }
    m_GetNumObject->SetActive(true);
    if (m_LabelNum) m_LabelNum->SetText(std::to_string(num));
    if (!m_SpriteFrame || !m_LabelNum) return;
    Vector3 scale = m_SpriteFrame->Object()->LocalScale();
    // The frame grows with the number: a fixed part plus the label's scale times its relative
    // width. The text is set beforehand because that width depends on it.
    scale.x = FRAME_WIDTH + m_LabelNum->Object()->LocalScale().x * m_LabelNum->RelativeSize().x;
    m_SpriteFrame->Object()->SetLocalScale(scale);
}

// ---- The grid of ten

DEFINE_COMPONENT(GetCardTableListFor10) {
    BINDS(m_ButtonIconArray);
    SETTINGS(m_Width);
}

// Centres each row on 0. With n = 7 and width 100, the first row is full (k = 4) and runs from
// -200 to 200, while the second holds two cells (k = 1) at -50 and 50.
float GetCardTableListFor10::GridX(int i, int n, float width) {
    const bool isFullRow = i / 5 < n / 5;
    const int k = isFullRow ? 4 : n % 5 - 1;
    return static_cast<float>(i % 5) * width - static_cast<float>(k) * width / 2;
}

void GetCardTableListFor10::SetUp() {
    // The cells must be updated first, since SetPosition counts the active ones.
    UpdateCell();
    SetPosition();
}

void GetCardTableListFor10::UpdateCell() {
    const CardManager& cards = OwnedCards();
    for (size_t i = 0; i < m_ButtonIconArray.size(); ++i) {
        GachaCardCell& cell = *m_ButtonIconArray[i];
        const bool shown = i < m_CardList.size();
        PartShown::Show(m_ButtonIconArray[i], shown);
        // Newness is asked by managementID, the single owned copy, not by the kind of card.
        if (shown) cell.UpdateData(m_CardList[i], cards.IsNewCard(m_CardList[i]->managementID));
    }
}

void GetCardTableListFor10::SetPosition() {
    const auto shown = static_cast<int>(
        std::ranges::count_if(m_ButtonIconArray, [](const auto& cell) { return cell->Object()->IsActive(); }));
    int i = 0;
    for (const Ref<GachaCardCell>& cell : m_ButtonIconArray) {
        // Inactive cells take no place, so i numbers the visible cells and leaves no gap. Only x
        // is changed, so the rows keep the heights of the layout.
        if (!cell->Object()->IsActive()) continue;
        // Cells after the tenth stand where the layout puts them.
        if (i >= GRID_MAX) break;
        Vector3 at = cell->Object()->LocalPosition();
        at.x = GridX(i, shown, m_Width);
        cell->Object()->SetLocalPosition(at);
        ++i;
    }
}

CardPtr GetCardTableListFor10::GetPushedButtonData(const Ref<SceneObject>& button) const {
    for (size_t i = 0; i < m_ButtonIconArray.size(); ++i) {
        if (!IsOrIn(m_ButtonIconArray[i]->Object(), button)) {
            continue;
        }
        // A cell beyond the end of the card list belongs to the grid but has no card, so the
        // answer is null.
        return i < m_CardList.size() ? m_CardList[i] : nullptr;
    }
    return nullptr;
}

void GetCardTableListFor10::Delete() {
    // Empties every cell, filled or not, so that none keeps a card of this draw.
    for (const Ref<GachaCardCell>& cell : m_ButtonIconArray) cell->UpdateData(nullptr, false);
}

// ---- The grid with the present row

DEFINE_COMPONENT(GetCardTableListGeneral) {
    BINDS(m_ButtonGachaPresentArray, m_SpriteNewIconArray, m_BonusObject);
    SETTINGS(m_PresentWidth);
}

// Centres the row on 0 for odd and even counts. With width 100, three presents stand at -100, 0
// and 100 (a = 100), and four at -150, -50, 50 and 150 (a = 150).
float GetCardTableListGeneral::PresentX(int i, int n, float width) {
    const float half = static_cast<float>(n / 2) * width;
    const float a = n % 2 == 1 ? half : half - width / 2;
    return static_cast<float>(i) * width - a;
}

bool GetCardTableListGeneral::IsGetGachaTicket() const {
    return HasItemOfType(m_GetGachaPresentList, item_param::eType::e_GachaTicket);
}

bool GetCardTableListGeneral::IsGetGachaKoduchi03() const {
    return HasItemOfType(m_GetGachaPresentList, item_param::eType::e_GearGrantExtraAbility);
}

void GetCardTableListGeneral::SetUpGachaPresent(bool dispOnce, int dispStartIndex) {
    // Everything is cleared first, so a shorter list leaves no buttons, counts or marks of the
    // previous one behind. Then either the bonus object or the present row is shown, not both.
    HidePresentList(0);
    if (m_BonusObject) m_BonusObject->SetActive(dispOnce);
    if (!dispOnce) DispPresentList(dispStartIndex);
}

void GetCardTableListGeneral::HidePresentList(int startIndex) {
    for (size_t i = static_cast<size_t>(std::max(startIndex, 0)); i < m_ButtonGachaPresentArray.size(); ++i) {
        m_ButtonGachaPresentArray[i]->SetNum(0);
        m_ButtonGachaPresentArray[i]->Object()->SetActive(false);
    }
    // Grid cells after the tenth are hidden too, and all new marks, whatever the start index.
    for (size_t i = GRID_MAX; i < m_ButtonIconArray.size(); ++i) m_ButtonIconArray[i]->Object()->SetActive(false);
    for (const Ref<Sprite>& mark : m_SpriteNewIconArray) mark->Object()->SetActive(false);
}

void GetCardTableListGeneral::DispPresentList(int bonusCardNum) {
    using PartShown::Show;
    // Presents beyond the number of buttons aren't shown, and the row is centred on the number
    // that is.
    const int count = std::min(GetGachaPresentCount(), static_cast<int>(m_ButtonGachaPresentArray.size()));
    const CardManager& cards = OwnedCards();
    const GearManager& gears = OwnedGear();
    for (int i = 0; i < count; ++i) {
        ButtonGachaPresent& button = *m_ButtonGachaPresentArray[static_cast<size_t>(i)];
        Vector3 at = button.Object()->LocalPosition();
        at.x = PresentX(i, count, m_PresentWidth);
        button.Object()->SetLocalPosition(at);
        button.Object()->SetActive(true);
        const GachaPresentInfo& present = m_GetGachaPresentList[static_cast<size_t>(i)];
        // There may be fewer marks than buttons. A present without one is shown all the same.
        const Ref<Sprite> newMark = static_cast<size_t>(i) < m_SpriteNewIconArray.size()
                                        ? m_SpriteNewIconArray[static_cast<size_t>(i)]
                                        : nullptr;
        bool isNew = false;
        std::string name;
        // A present is drawn as a card only within the first bonusCardNum places and only if it
        // holds one. The name stays empty then, and the caption is hidden below.
        if (i < bonusCardNum && present.card) {
            button.m_CardIcon->UpdateData(present.card, false);
            isNew = cards.IsNewCard(present.card->managementID);
        } else if (present.type == GachaPresentInfo::eType::Gear) {
            button.m_GearIcon->SetupIcon(present.gear);
            isNew = gears.IsNewGear(present.gear.manageId);
            const GearParam::Ptr row = GearParam::Get(present.gear);
            name = row ? row->m_Name : "";
        } else if (present.type == GachaPresentInfo::eType::Item) {
            button.m_ItemIcon->UpdateData(present.item, m_AtlasCommonLow, kTicketRenderQueue);
            button.SetNum(present.getGachaTicketNum);
            name = ItemName(present.item.itemId);
        }
        const bool isCard = i < bonusCardNum && present.card;
        // At most one of the three icons is left active. The press lookups rely on this to tell
        // what kind of present a button holds.
        Show(button.m_CardIcon, isCard);
        Show(button.m_GearIcon, !isCard && present.type == GachaPresentInfo::eType::Gear);
        Show(button.m_ItemIcon, !isCard && present.type == GachaPresentInfo::eType::Item);
        if (button.m_CaptionObject) button.m_CaptionObject->SetActive(!isCard);
        if (button.m_LabelName) button.m_LabelName->SetText(name);
        if (newMark) newMark->Object()->SetActive(isNew);
    }
}

Ref<ButtonGachaPresent> GetCardTableListGeneral::FindPresentButton(const Ref<SceneObject>& button) const {
    for (const Ref<ButtonGachaPresent>& present : m_ButtonGachaPresentArray) {
        // The present's own object must match exactly, while for the icons the button may also be
        // a parent that encloses them.
        if (present->Object() == button.Get()) return present;
        if (present->m_CardIcon && IsOrIn(present->m_CardIcon->Object(), button)) return present;
        if (present->m_GearIcon && IsOrIn(present->m_GearIcon->Object(), button)) return present;
        if (present->m_ItemIcon && IsOrIn(present->m_ItemIcon->Object(), button)) return present;
    }
    return {};
}

CardPtr GetCardTableListGeneral::GetPushedButtonData(const Ref<SceneObject>& button) const {
    if (const Ref<ButtonGachaPresent> present = FindPresentButton(button)) {
        // A press on a present that shows gear or an item ends here with null and isn't looked up
        // in the grid.
        return present->m_CardIcon && present->m_CardIcon->Object()->IsActive() ? present->m_CardIcon->Card() : nullptr;
    }
    return GetCardTableListFor10::GetPushedButtonData(button);
}

GearPtr GetCardTableListGeneral::GetPushedButtonGearData(const Ref<SceneObject>& button) const {
    const Ref<ButtonGachaPresent> present = FindPresentButton(button);
    // An icon that exists but is inactive may still hold earlier data, so only an active one
    // counts.
    if (!present || !present->m_GearIcon || !present->m_GearIcon->Object()->IsActive()) return nullptr;
    return present->m_GearIcon->GetGearData();
}

const RDHTypes::DeckItem* GetCardTableListGeneral::GetPushedButtonItemData(const Ref<SceneObject>& button) const {
    const Ref<ButtonGachaPresent> present = FindPresentButton(button);
    if (!present || !present->m_ItemIcon || !present->m_ItemIcon->Object()->IsActive()) return nullptr;
    // The caller gets the address of the icon's data, not a copy, so it should be used before the
    // row is filled again.
    return &present->m_ItemIcon->GetItemData();
}

void GetCardTableListGeneral::ClearNewIcon(const CardData& card) {
    for (size_t i = 0; i < m_GetGachaPresentList.size() && i < m_SpriteNewIconArray.size(); ++i) {
        const GachaPresentInfo& present = m_GetGachaPresentList[i];
        // Compares the kind of card, not the owned copy, and doesn't stop at the first hit: if the
        // same card came twice, both marks go out.
        if (present.type == GachaPresentInfo::eType::Card && present.card && present.card->cardID == card.cardID) {
            m_SpriteNewIconArray[i]->Object()->SetActive(false);
        }
    }
}

void GetCardTableListGeneral::ClearNewIcon(const GearData& gear) {
    for (size_t i = 0; i < m_GetGachaPresentList.size() && i < m_SpriteNewIconArray.size(); ++i) {
        const GachaPresentInfo& present = m_GetGachaPresentList[i];
        // As with cards, gearId names the kind, so the marks of all presents with the same gear
        // are cleared, although newness was asked by manageId.
        if (present.type == GachaPresentInfo::eType::Gear && present.gear.gearId == gear.gearId) {
            m_SpriteNewIconArray[i]->Object()->SetActive(false);
        }
    }
}

}  // namespace tw
