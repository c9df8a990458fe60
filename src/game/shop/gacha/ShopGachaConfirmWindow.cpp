#include "game/shop/gacha/ShopGachaConfirmWindow.h"

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/master/item_param.h"
#include "game/shop/gacha/ShopGachaDispData.h"
#include "game/shop/gacha/ShopGachaManager.h"
#include "game/ui/ItemParam.h"
#include "messages/exchange.h"
#include "messages/gacha.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eKind = ShopGachaConfirmWindow::Cost::eKind;
using ShopGachaList::GACHA_POINT_PER_DRAW;

std::string Format(GameMessage::eID id, int first, int second = 0) {
    return fmt::format(fmt::runtime(GameMessage::Get(id)), first, second);
}

std::string Shortage(GameMessage::eID id, int held, int cost) {
    return fmt::format("{} 所持数 {}/{}", GameMessage::Get(id), held, cost);
}

/// A label's scale is its font size.
void SetFontSize(const Ref<Label>& label, float size) {
    if (label) label->Object()->SetLocalScale({size, size, 1});
}

}  // namespace

float ShopGachaConfirmWindow::CostTextSize(int lines) {
    return lines > 1 ? COST_EXPLAIN_TEXT_DEFAULT_SIZE + static_cast<float>(lines - 1) * COST_EXPLAIN_TEXT_INCREMENT
                     : COST_EXPLAIN_TEXT_DEFAULT_SIZE;
}

float ShopGachaConfirmWindow::ExplainTextSize(int lines) {
    return EXPLAIN_TEXT_DEFAULT_SIZE + static_cast<float>(lines) * EXPLAIN_TEXT_INCREMENT;
}

DEFINE_COMPONENT(ShopGachaConfirmWindow) {
    BINDS(m_LabelTitle, m_LabelExplain, m_LabelCostExplain, m_ButtonYes, m_LabelBeforeCost, m_LabelAfterCost,
          m_CostObject, m_ShortObject, m_LabelShort, m_RyoMark, m_ItemMark, m_GachaPMark);
    HANDLERS(OnClickButton);
}

int ShopGachaConfirmWindow::GetCharCount(const std::string& searchTarget, const std::string& searchString) {
    int count = 1;
    for (size_t at = searchTarget.find(searchString); at != std::string::npos && !searchString.empty();
         at = searchTarget.find(searchString, at + searchString.size())) {
        ++count;
    }
    return count;
}

ShopGachaConfirmWindow::Cost ShopGachaConfirmWindow::CostOf(const RDHTypes::Gacha& data, int gems, int items,
                                                            int points) {
    Cost cost;
    if (data.ryo >= 1) {
        cost.kind = eKind::eRyo;
        cost.costText = Format(Msg::GachaLabel_Hougyoku, data.ryo);
        cost.isEnough = gems >= data.ryo;
        cost.before = gems;
        cost.after = gems - data.ryo;
        cost.shortText = Shortage(Msg::GachaPlayShortRyo, gems, data.ryo);
    } else if (data.ticketId >= 1) {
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
        const int draws = data.friendPoint <= GACHA_POINT_PER_DRAW ? 1 : ShopGachaList::PointDrawCount(points);
        const int price = draws * GACHA_POINT_PER_DRAW;
        cost.kind = eKind::eGachaP;
        cost.costText = Format(Msg::GachaLabel_GachaP, price, draws);
        cost.isEnough = points >= GACHA_POINT_PER_DRAW;
        cost.before = points;
        cost.after = points - price;
        cost.shortText = Shortage(Msg::GachaPlayShortGachaP, points, price);
    }
    return cost;
}

void ShopGachaConfirmWindow::UpdateData(const RDHTypes::Gacha& data) {
    int items = 0;
    if (data.ticketId >= 1 && ShopGachaManager::Instance) {
        items = ShopGachaManager::Instance->HeldItemCount(data.ticketId);
    } else if (const auto held =
                   data.ticketId >= 1 && ItemParam::Instance ? ItemParam::Instance->Get(data.ticketId) : nullptr) {
        items = held->count;
    }
    const PlayerDataManager& player = PlayerData();
    m_Cost = CostOf(data, player.ryo, items, player.friendPoint);
    if (m_Cost.kind != eKind::eNone) {
        if (m_RyoMark) m_RyoMark->SetActive(m_Cost.kind == eKind::eRyo);
        if (m_ItemMark) m_ItemMark->SetActive(m_Cost.kind == eKind::eItem);
        if (m_GachaPMark) m_GachaPMark->SetActive(m_Cost.kind == eKind::eGachaP);
        m_LabelCostExplain->SetText(m_Cost.costText);
        m_CostObject->SetActive(m_Cost.isEnough);
        m_ShortObject->SetActive(!m_Cost.isEnough);
        m_LabelBeforeCost->SetText(std::to_string(m_Cost.before));
        m_LabelAfterCost->SetText(std::to_string(m_Cost.after));
        m_LabelShort->SetText(m_Cost.shortText);
        const int lines = GetCharCount(m_Cost.costText, "\n");
        SetFontSize(m_LabelCostExplain, CostTextSize(lines));
    }
    if (m_ButtonYes) m_ButtonYes->SetAvailable(m_Cost.isEnough);
    m_LabelTitle->SetText(data.name);
    m_LabelExplain->SetText(data.description);
    SetFontSize(m_LabelExplain, ExplainTextSize(GetCharCount(data.description, "\n")));
    m_Gacha = data;
}

void ShopGachaConfirmWindow::OnClickButton(Ref<SceneObject> button) {
    if (!button) return;
    const std::string& name = button->Name();
    if (name == "ButtonClose") m_Answer = eAnswer::eClose;
    if (name == "ButtonYes" && m_Cost.isEnough) m_Answer = eAnswer::eYes;
    if (name == "ButtonNo") m_Answer = eAnswer::eNo;
}

void ShopGachaConfirmWindow::BeforeOpen() {
    m_Answer = eAnswer::eNone;
}

void ShopGachaConfirmWindow::BeforeClose() {
    m_Answer = eAnswer::eNone;
}

}  // namespace tw
