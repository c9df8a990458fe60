#include "game/present/TreasureTopListController.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/data/GlobalData.h"
#include "game/master/GameMessage.h"
#include "messages/treasure_box.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using Box = GameServer::eTreasureBoxType;

struct BoxLook {
    Box type;
    GameMessage::eID name;
    const char* sprite;
};
constexpr BoxLook kBoxes[] = {
    {Box::IRON, Msg::PresentTreasureBoxNameIron, "UI_main_takara_00"},
    {Box::SILVER, Msg::PresentTreasureBoxNameSilver, "UI_main_takara_01"},
    {Box::GOLD, Msg::PresentTreasureBoxNameGold, "UI_main_takara_02"},
    {Box::MAKIE, Msg::PresentTreasureBoxNameMakie, "UI_main_takara_03"},
    {Box::MAKIE_BULE, Msg::PresentTreasureBoxNameBlueMakie, "UI_main_takara_05"},
    {Box::MAKIE_PURPLE, Msg::PresentTreasureBoxNamePurpleMakie, "UI_main_takara_06"},
    {Box::GEKITOH, Msg::PresentTreasureBoxNameGekitoh, "UI_main_takara_04"},
};

/// The first box's place, from the top middle of the list.
constexpr Vector2 kFirstCell{-306, -104};

}  // namespace

// ---- A box

DEFINE_COMPONENT(TreasureTopCellController) {
    BINDS(m_LabelTitle, m_LabelLimit, m_SpriteTreasureIcon);
}

std::string TreasureTopCellController::LimitText(const DateTime& expireAt) {
    return fmt::format("受取期間 {}月{}日 {}時{}分", expireAt.Month(), expireAt.Day(), expireAt.Hour(),
                       expireAt.Minute());
}

void TreasureTopCellController::UpdateData(const RDHTypes::PresentBox& box) {
    const auto look = std::ranges::find(kBoxes, box.treasureBoxType, &BoxLook::type);
    m_LabelTitle->SetText(look == std::end(kBoxes) ? std::string() : GameMessage::Get(look->name));
    m_SpriteTreasureIcon->SetSpriteName(look == std::end(kBoxes) ? "" : look->sprite);
    m_LabelLimit->SetText(LimitText(box.expireAt));
}

// ---- The list

DEFINE_COMPONENT(TreasureTopListController) {
    BINDS(m_TreasureCellArray);
}

PresentList& TreasureTopListController::List() {
    return GlobalData::GetInstance().treasureBoxList;
}

void TreasureTopListController::LayOutCells() {
    const int count = static_cast<int>(List().size());
    SetupRoop(count, CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid(kFirstCell, CELLWIDTH);
}

void TreasureTopListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_TreasureCellArray.size())) return;
    TreasureTopCellController& cell = *m_TreasureCellArray[static_cast<size_t>(cellIndex)];
    const bool shown = dataIndex >= 0 && dataIndex < static_cast<int>(List().size());
    cell.Object()->SetActive(shown);
    if (shown) cell.UpdateData(*List()[static_cast<size_t>(dataIndex)]);
}

int TreasureTopListController::DataIndexOf(const Ref<SceneObject>& cell) const {
    const auto found =
        std::ranges::find_if(m_TreasureCellArray, [&](const auto& each) { return each->Object() == cell.Get(); });
    return found == m_TreasureCellArray.end() ? -1
                                              : GetDataIndex(static_cast<int>(found - m_TreasureCellArray.begin()));
}

void TreasureTopListController::OnChangeTab(eTabState tab) {
    if (tab == eTabState::eYellow) AskForTab(eAnswerState::eShowPresents);
}

}  // namespace tw
