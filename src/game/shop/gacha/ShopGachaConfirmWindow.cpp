/*
 * Prices a gacha against what the player holds, fills the window with the result and records which
 * button was pressed. UpdateData gathers the holdings and passes them to CostOf, whose result
 * stays in m_Cost. ShowPanel and OnClickButton both read m_Cost, so UpdateData has to run before
 * either gives a meaningful result. The answer lives in m_Answer, which is cleared when the window
 * opens, when it closes and when GetAnswer reads it.
 */
#include "game/shop/gacha/ShopGachaConfirmWindow.h"

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/master/item_param.h"
#include "game/shop/gacha/ShopGachaDispData.h"
#include "game/shop/gacha/ShopGachaManager.h"
#include "game/ui/ItemParam.h"
#include "messages/exchange.h"
#include "messages/gacha.h"
#include "widgets/Atlas.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eKind = ShopGachaConfirmWindow::Cost::eKind;

// The pattern comes from the message table at run time, so fmt cannot check it at compile time and
// throws on a malformed one. A pattern with a single placeholder ignores `second`.
std::string Format(GameMessage::eID id, int first, int second = 0) {
    return fmt::format(fmt::runtime(GameMessage::Get(id)), first, second);
}

// Here the message is an argument and not a pattern, so braces in it would be printed as they are.
// Holding 30 against a cost of 50 ends the line in "30/50".
std::string Shortage(GameMessage::eID id, int held, int cost) {
    return fmt::format("{} 所持数 {}/{}", GameMessage::Get(id), held, cost);
}

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

/// A label's scale is its font size.
void SetFontSize(const Ref<Label>& label, float size) {
    if (label) label->Object()->SetLocalScale({size, size, 1});
}

}  // namespace

// The first line is free and each further one takes 3.41 off: one line gives 30, three give 30 - 2
// * 3.41 = 23.18. UpdateData repeats this rule with the member sizes, so a change to the formula
// belongs in both places.
float ShopGachaConfirmWindow::CostTextSize(int lines) {
    return lines > 1 ? COST_EXPLAIN_TEXT_DEFAULT_SIZE + static_cast<float>(lines - 1) * COST_EXPLAIN_TEXT_INCREMENT
                     : COST_EXPLAIN_TEXT_DEFAULT_SIZE;
}

// Unlike the cost line, the first line already counts: one line gives 26 - 2.1 = 23.9, three give
// 19.7.
float ShopGachaConfirmWindow::ExplainTextSize(int lines) {
    return EXPLAIN_TEXT_DEFAULT_SIZE + static_cast<float>(lines) * EXPLAIN_TEXT_INCREMENT;
}

DEFINE_COMPONENT(ShopGachaConfirmWindow) {
    BINDS(m_LabelTitle, m_LabelExplain, m_LabelCostExplain, m_ButtonYes, m_SpriteButtonYes, m_ButtonBlocker, m_Ryo,
          m_RyoCostObject, m_LabelRyoBeforeCost, m_LabelRyoAfterCost, m_RyoShortObject, m_LabelRyoShort, m_Item,
          m_ItemCostObject, m_LabelItemBeforeCost, m_LabelItemAfterCost, m_SpriteItem, m_ItemShortObject,
          m_LabelItemShort, m_GachaP, m_GachaPCostObject, m_LabelGachaPBeforeCost, m_LabelGachaPAfterCost,
          m_GachaPShortObject, m_LabelGachaPShort);
    SETTINGS(m_ExplainTextDefaultSize, m_ExplainTextIncrementScaleValue, m_CostExplainTextDefaultSize,
             m_CostExplainTextIncrementScaleValue);
    HANDLERS(OnClickButton);
}

// Counts the separators and adds one, so "a\nb" gives 2, an empty text gives 1 and a trailing
// newline adds a line.
int ShopGachaConfirmWindow::GetCharCount(const std::string& searchTarget, const std::string& searchString) {
    int count = 1;
    // An empty search string matches everywhere without moving `at` forward; the empty() test
    // keeps that from looping forever.
    for (size_t at = searchTarget.find(searchString); at != std::string::npos && !searchString.empty();
         at = searchTarget.find(searchString, at + searchString.size())) {
        ++count;
    }
    return count;
}

// The branches are exclusive, so a gacha with several prices is charged by the first that is at
// least 1. With none, the default Cost comes back: kind eNone and isEnough false.
ShopGachaConfirmWindow::Cost ShopGachaConfirmWindow::CostOf(const RDHTypes::Gacha& data, int gems, int items,
                                                            int points) {
    using ShopGachaList::GACHA_POINT_PER_DRAW;
    Cost cost;
    if (data.ryo >= 1) {
        cost.kind = eKind::eRyo;
        cost.costText = Format(Msg::GachaLabel_Hougyoku, data.ryo);
        cost.isEnough = gems >= data.ryo;
        cost.before = gems;
        // Goes below zero when the holdings are too small; ShowPanel then shows shortText in place
        // of before and after.
        cost.after = gems - data.ryo;
        cost.shortText = Shortage(Msg::GachaPlayShortRyo, gems, data.ryo);
    } else if (data.ticketId >= 1) {
        // Tickets and other items use different messages: a ticket's takes only the count, an
        // item's takes the name and the count. An item without a table row gets an empty name.
        const bool isTicket = item_param::GetType(data.ticketId) == item_param::eType::e_GachaTicket;
        const item_param::Ptr item = item_param::Get(data.ticketId);
        cost.kind = eKind::eItem;
        cost.costText = isTicket ? Format(Msg::GachaLabel_Ticket, data.ticketCnt)
                                 : fmt::format(fmt::runtime(GameMessage::Get(Msg::GachaLabel_Item)),
                                               item ? item->m_Name : "", data.ticketCnt);
        cost.isEnough = items >= data.ticketCnt;
        cost.before = items;
        cost.after = items - data.ticketCnt;
        cost.shortText = isTicket ? Shortage(Msg::GachaPlayShortTicket, items, data.ticketCnt)
                                  : GameMessage::Get(Msg::GachaPlayShortItem);
    } else if (data.friendPoint >= 1) {
        // A price of up to one draw's points is a single draw. Anything higher is a multiple draw
        // whose size follows the points held and not data.friendPoint: if PointDrawCount gives 3
        // for 1700 points, the price is 1500 and 200 remain.
        const int draws = data.friendPoint <= GACHA_POINT_PER_DRAW ? 1 : ShopGachaList::PointDrawCount(points);
        const int price = draws * GACHA_POINT_PER_DRAW;
        cost.kind = eKind::eGachaP;
        cost.costText = Format(Msg::GachaLabel_GachaP, price, draws);
        // One draw's worth is enough even for the multiple draw, because its size adapts to the
        // holdings.
        cost.isEnough = points >= GACHA_POINT_PER_DRAW;
        cost.before = points;
        cost.after = points - price;
        cost.shortText = Shortage(Msg::GachaPlayShortGachaP, points, price);
    }
    return cost;
}

void ShopGachaConfirmWindow::UpdateData(const RDHTypes::Gacha& data) {
    int items = 0;
    // The gacha screen's count is preferred; ItemParam's record serves when that screen does not
    // exist. With neither, or with no ticket in the price, the count stays 0.
    if (data.ticketId >= 1 && ShopGachaManager::Instance) {
        items = ShopGachaManager::Instance->HeldItemCount(data.ticketId);
    } else if (const auto held =
                   data.ticketId >= 1 && ItemParam::Instance ? ItemParam::Instance->Get(data.ticketId) : nullptr) {
        items = held->count;
    }
    const PlayerDataManager& player = PlayerData();
    m_Cost = CostOf(data, player.ryo, items, player.friendPoint);
    // A gacha without a price skips the panels and the cost line, but the title and description
    // are still filled and the yes button is disabled through isEnough.
    if (m_Cost.kind != eKind::eNone) {
        ShowPanel();
        if (m_Cost.kind == eKind::eItem && m_Cost.isEnough) ShowItemIcon(data.ticketId);
        m_LabelCostExplain->SetText(m_Cost.costText);
        const int lines = GetCharCount(m_Cost.costText, "\n");
        const float size = lines > 1 ? m_CostExplainTextDefaultSize +
                                           static_cast<float>(lines - 1) * m_CostExplainTextIncrementScaleValue
                                     : m_CostExplainTextDefaultSize;
        SetFontSize(m_LabelCostExplain, size);
    }
    // A yes button that cannot be pressed is grey and takes no touch.
    if (m_ButtonYes) m_ButtonYes->SetAvailable(m_Cost.isEnough);
    if (m_SpriteButtonYes) m_SpriteButtonYes->SetColor(m_Cost.isEnough ? Color::White() : kGrey);
    m_LabelTitle->SetText(data.name);
    m_LabelExplain->SetText(data.description);
    // The size is computed from the full line count, the same rule as ExplainTextSize but with the
    // member sizes.
    const int lines = GetCharCount(data.description, "\n");
    SetFontSize(m_LabelExplain,
                m_ExplainTextDefaultSize + static_cast<float>(lines) * m_ExplainTextIncrementScaleValue);
    m_Gacha = data;
}

void ShopGachaConfirmWindow::ShowPanel() {
    struct Panel {
        eKind kind;
        const Ref<SceneObject>& root;
        const Ref<SceneObject>& cost;
        const Ref<Label>& before;
        const Ref<Label>& after;
        const Ref<SceneObject>& shortage;
        const Ref<Label>& shortLabel;
    };
    // The rows hold references to the members, so the table costs no Ref copies and must not
    // outlive this call. A further currency needs a row here and a branch in CostOf.
    const Panel panels[] = {
        {eKind::eRyo, m_Ryo, m_RyoCostObject, m_LabelRyoBeforeCost, m_LabelRyoAfterCost, m_RyoShortObject,
         m_LabelRyoShort},
        {eKind::eItem, m_Item, m_ItemCostObject, m_LabelItemBeforeCost, m_LabelItemAfterCost, m_ItemShortObject,
         m_LabelItemShort},
        {eKind::eGachaP, m_GachaP, m_GachaPCostObject, m_LabelGachaPBeforeCost, m_LabelGachaPAfterCost,
         m_GachaPShortObject, m_LabelGachaPShort},
    };
    for (const Panel& panel : panels) {
        const bool shown = panel.kind == m_Cost.kind;
        if (panel.root) panel.root->SetActive(shown);
        // A hidden panel keeps its old texts; they are rewritten when its kind is next shown.
        if (!shown) continue;
        if (panel.cost) panel.cost->SetActive(m_Cost.isEnough);
        if (panel.shortage) panel.shortage->SetActive(!m_Cost.isEnough);
        if (m_Cost.isEnough) {
            if (panel.before) panel.before->SetText(std::to_string(m_Cost.before));
            if (panel.after) panel.after->SetText(std::to_string(m_Cost.after));
        } else if (panel.shortLabel) {
            panel.shortLabel->SetText(m_Cost.shortText);
        }
    }
}

void ShopGachaConfirmWindow::ShowItemIcon(int itemId) {
    if (!m_SpriteItem) return;
    // The panel's own mark has to be saved before the first replacement, since later the sprite
    // may already carry an item's icon. The empty name tells that nothing has been saved yet.
    if (m_ItemMarkSprite.empty()) {
        m_ItemMarkAtlas = m_SpriteItem->GetAtlas();
        m_ItemMarkSprite = m_SpriteItem->SpriteName();
    }
    const item_param::Ptr row = item_param::Get(itemId);
    // Handle 0 stands for no icon, either because the item has no table row or because ItemParam
    // does not exist.
    const AssetTicket handle =
        row && ItemParam::Instance ? ItemParam::Instance->GetUIAtlasHandleSmall(row->m_SmallABVersionID) : 0;
    const AtlasDynamicMaker::Atlases atlases = handle != 0 && DynamicAssetMaker::Instance
                                                   ? DynamicAssetMaker::Instance->GetAtlasArray(handle)
                                                   : AtlasDynamicMaker::Atlases{};
    const std::string sprite = row ? ItemParam::GetGachaTicketIconTextureName(row->m_SmallABVersionID) : "";
    // Atlas and sprite name are restored together, because an earlier call may have left another
    // item's icon on the sprite.
    if (atlases.empty() || !atlases.front() || !atlases.front()->GetSprite(sprite)) {
        m_SpriteItem->SetAtlas(m_ItemMarkAtlas);
        m_SpriteItem->SetSpriteName(m_ItemMarkSprite);
        return;
    }
    m_SpriteItem->SetAtlas(atlases.front());
    m_SpriteItem->SetSpriteName(sprite);
}

void ShopGachaConfirmWindow::OnClickButton(Ref<SceneObject> button) {
    if (!button) return;
    const std::string& name = button->Name();
    if (name == "ButtonClose") m_Answer = eAnswer::eClose;
    // The cost is tested here as well as on the button, so a yes press that still arrives without
    // enough holdings leaves no answer. A later accepted press replaces an answer not yet read.
    if (name == "ButtonYes" && m_Cost.isEnough) m_Answer = eAnswer::eYes;
    if (name == "ButtonNo") m_Answer = eAnswer::eNo;
}

// Drops an answer left from the previous showing and raises the blocker, which stays active until
// JustOpen.
void ShopGachaConfirmWindow::BeforeOpen() {
    m_Answer = eAnswer::eNone;
    if (m_ButtonBlocker) m_ButtonBlocker->SetActive(true);
}

void ShopGachaConfirmWindow::JustOpen() {
    if (m_ButtonBlocker) m_ButtonBlocker->SetActive(false);
}

void ShopGachaConfirmWindow::BeforeClose() {
    // An answer not read by now is lost, so the caller must take it before closing the window.
    m_Answer = eAnswer::eNone;
}

}  // namespace tw
