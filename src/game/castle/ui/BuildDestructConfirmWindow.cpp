/*
 * Fills a one-building demolition prompt from the building's master row and records which button
 * was pressed. SetupData only writes to widgets; the button handlers only store the answer and
 * leave the window open, so the caller has to close it. The answer must be read before closing
 * begins, since BeforeClose sets it back to eNone.
 */
#include "game/castle/ui/BuildDestructConfirmWindow.h"

#include "game/castle/ui/CastleBuildingInfo.h"
#include "game/data/town/BuildingData.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(BuildDestructConfirmWindow) {
    BINDS(m_TextBuildingName, m_TextMoneyNum, m_TextRiceNum, m_TextReturnNum, m_SpriteBuilding, m_SpriteBuildingShadow,
          m_TouchBlocker);
    BUTTONS(OnClickButton, ButtonOk, ButtonClose);
}

void BuildDestructConfirmWindow::SetupData(const BuildingData& data) {
    const auto row = BuildingParam::Get(data.buildingID());
    // An id without a row keeps the texts and picture of the previous call.
    if (!row) return;
    m_TextBuildingName->SetText(row->m_Name + " Lv." + std::to_string(row->m_BuildingLv));
    m_TextRiceNum->SetText(std::to_string(row->m_Meal));
    m_TextMoneyNum->SetText(std::to_string(row->m_Commerce));
    m_TextReturnNum->SetText(std::to_string(row->m_DestroyCost));
    // Unlike the info and extension windows, this picture is not doubled for the low-quality pictures.
    CastleBuildingInfo::SetupBuildingPicture(*m_SpriteBuilding, *m_SpriteBuildingShadow, *row, false);
}

void BuildDestructConfirmWindow::OnButtonOk() {
    m_AnswerState = eAnswerState::eYes;
}

void BuildDestructConfirmWindow::OnButtonClose() {
    m_AnswerState = eAnswerState::eClose;
}

void BuildDestructConfirmWindow::BeforeOpen() {
    m_AnswerState = eAnswerState::eNone;
    // Stays active through BeforeClose and is switched off in JustClose.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    Super::BeforeOpen();
}

void BuildDestructConfirmWindow::BeforeClose() {
    m_AnswerState = eAnswerState::eNone;
    Super::BeforeClose();
}

void BuildDestructConfirmWindow::JustClose() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    Super::JustClose();
}

}  // namespace tw
