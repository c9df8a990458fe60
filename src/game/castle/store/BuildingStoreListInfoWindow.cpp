/*
 * Shows one building's table data and records which button was pressed. The owner fills the window
 * with SetupData, opens it and polls GetAnswerState; the buttons do not act on the storehouse
 * themselves. The answer is cleared around opening and closing, so it has to be read while the
 * window is still up.
 */
#include "game/castle/store/BuildingStoreListInfoWindow.h"

#include <fmt/format.h>

#include "game/data/town/BuildingUtil.h"
#include "game/master/BuildingParam.h"
#include "game/shop/BuildingPicture.h"
#include "game/shop/ShopBuildingListInfoWindow.h"
#include "game/ui/PartShown.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr PictureSizes kPictureSizes{{{80, 80}, {107, 107}, {134, 134}, {160, 160}}};

// Lets a layout leave out a label. The building name and picture are used without such a check and
// must be present.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string TimeText(int seconds) {
    return ShopBuildingListInfoWindow::CreateTimeString(TimeSpan::FromSeconds(seconds));
}

}  // namespace

DEFINE_COMPONENT(BuildingStoreListInfoWindow) {
    BINDS(m_TextBuildingName, m_TextBuildingType, m_TextMoneyNum, m_TextRiceNum, m_TextExplain, m_ProductTimeObject,
          m_LabelProductTimeNum, m_BuildingTimeObject, m_LabelBuildingTimeNum, m_SpriteBuilding);
    SETTINGS(m_SpriteBuildingShadow);
    BUTTONS(OnClickButton, ButtonClose, ButtonSet, ButtonStash);
}

void BuildingStoreListInfoWindow::SetupData(int buildingId) {
    const BuildingParam::Ptr row = BuildingParam::Get(buildingId);
    if (!row) return;
    m_TextBuildingName->SetPlainText(row->m_Name);
    SetText(m_TextBuildingType,
            fmt::format("{}・{}", BuildingUtil::ItemText(row->m_Item), BuildingUtil::ClassText(row->m_Class)));
    SetText(m_TextExplain, row->m_Explanation);
    SetText(m_TextRiceNum, std::to_string(row->m_Meal));
    SetText(m_TextMoneyNum, std::to_string(row->m_Commerce));
    ShowBuildingPicture(*m_SpriteBuilding, m_SpriteBuildingShadow.Get(), *row, kPictureSizes);
    // Both times depend on the building having output. Without it the two parts are hidden and
    // their labels keep the old text, which the next building with output overwrites.
    PartShown::Show(m_ProductTimeObject, row->HasOutput());
    PartShown::Show(m_BuildingTimeObject, row->HasOutput());
    if (!row->HasOutput()) return;
    SetText(m_LabelProductTimeNum, TimeText(row->m_ProductTime));
    SetText(m_LabelBuildingTimeNum, TimeText(row->m_BuildingTime));
}

void BuildingStoreListInfoWindow::OnButtonClose() {
    m_AnswerState = eAnswerState::eClose;
}

void BuildingStoreListInfoWindow::OnButtonSet() {
    m_AnswerState = eAnswerState::eSet;
}

void BuildingStoreListInfoWindow::OnButtonStash() {
    m_AnswerState = eAnswerState::eStash;
}

void BuildingStoreListInfoWindow::BeforeOpen() {
    // An answer left from an earlier showing would otherwise be read at once as the player's
    // choice for the new building.
    m_AnswerState = eAnswerState::eNone;
}

void BuildingStoreListInfoWindow::BeforeClose() {
    // After this the choice is gone, which is why the page notes eSet in its own answer as it
    // reads it.
    m_AnswerState = eAnswerState::eNone;
}

}  // namespace tw
