/*
 * Totals a range selection for a demolition prompt and records the pressed button. SetupData walks
 * the list once, shows the sums and keeps the count, which GetDestructNum returns. Opening and
 * closing reset the answer but not the count, so the count can still be read after closing, while
 * the answer has to be read before BeforeClose.
 */
#include "game/castle/ui/BuildDestructConfirmWindowRangeSelection.h"

#include "game/master/GameMessage.h"
#include "messages/castle_windows.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(BuildDestructConfirmWindowRangeSelection) {
    BINDS(m_TextMoneyNum, m_TextRiceNum, m_TextReturnNum, m_TextDestructNum, m_LabelSubTitle, m_LabelMoney,
          m_TouchBlocker);
    BUTTONS(OnClickButton, ButtonOk, ButtonClose);
}

void BuildDestructConfirmWindowRangeSelection::SetupData(const std::vector<BuildingObjectList::RegistBuilding>& list) {
    int count = 0;
    // 64-bit totals, as the sum of many rows can pass the range of an int.
    int64_t meal = 0;
    int64_t commerce = 0;
    int64_t back = 0;
    for (const auto& entry : list) {
        if (!entry.m_bDrag || !entry.m_BuildingObject) continue;
        const auto row = BuildingParam::Get(entry.m_BuildingObject->GetID());
        // With three dragged buildings of which one row has m_bDestruct false, the count is 2 and
        // that row adds to no total.
        if (!row || !row->m_bDestruct) continue;
        ++count;
        meal += row->m_Meal;
        commerce += row->m_Commerce;
        back += row->m_DestroyCost;
    }
    // Set on every call, so an empty list gives 0 rather than an old count.
    m_DestructNum = count;
    m_TextRiceNum->SetText(std::to_string(meal));
    m_TextMoneyNum->SetText(std::to_string(commerce));
    m_TextReturnNum->SetText(std::to_string(back));
    m_TextDestructNum->SetText(
        GameMessage::Get(Msg::BuildingText_DestroyNum_Text, GameMessage::eKeyword::NUM1, std::to_string(count)));
    m_LabelSubTitle->SetText(GameMessage::Get(Msg::BuildingText_DestroyNum_SubTitle));
    m_LabelMoney->SetText(GameMessage::Get(Msg::BuildingText_DestroyNum_Collect));
}

void BuildDestructConfirmWindowRangeSelection::OnButtonOk() {
    m_AnswerState = eAnswerState::eYes;
}

void BuildDestructConfirmWindowRangeSelection::OnButtonClose() {
    m_AnswerState = eAnswerState::eClose;
}

void BuildDestructConfirmWindowRangeSelection::BeforeOpen() {
    m_AnswerState = eAnswerState::eNone;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    Super::BeforeOpen();
}

void BuildDestructConfirmWindowRangeSelection::BeforeClose() {
    m_AnswerState = eAnswerState::eNone;
    Super::BeforeClose();
}

void BuildDestructConfirmWindowRangeSelection::JustClose() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    Super::JustClose();
}

}  // namespace tw
