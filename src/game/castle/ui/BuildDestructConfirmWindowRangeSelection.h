// Asks the lord to confirm pulling down the buildings of a range selection, with their count and sums.
#pragma once

#include <vector>

#include "game/castle/BuildingObjectList.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;

class BuildDestructConfirmWindowRangeSelection : public CommonWindowController {
    COMPONENT(BuildDestructConfirmWindowRangeSelection, CommonWindowController);

public:
    enum class eAnswerState { eNone, eYes, eClose };

    /// Counts and sums only the buildings taken into the selection whose row allows destruction.
    void SetupData(const std::vector<BuildingObjectList::RegistBuilding>& list);
    eAnswerState GetAnswerState() const { return m_AnswerState; }
    int GetDestructNum() const { return m_DestructNum; }
    /// "ButtonOk" answers eYes, "ButtonClose" eClose.
    void OnButtonOk();
    void OnButtonClose();

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    Ref<Label> m_TextMoneyNum;
    Ref<Label> m_TextRiceNum;
    Ref<Label> m_TextReturnNum;
    Ref<Label> m_TextDestructNum;
    Ref<Label> m_LabelSubTitle;
    Ref<Label> m_LabelMoney;
    Ref<SceneObject> m_TouchBlocker;
    eAnswerState m_AnswerState = eAnswerState::eNone;
    int m_DestructNum = 0;
};

ENUM_NAMES(BuildDestructConfirmWindowRangeSelection::eAnswerState, eNone, eYes, eClose);

}  // namespace tw
