// Lets the driver look at the navigator's window and the window of opened buildings before the town's notices drive
// them: once the town is set up it lays the navigator's window out for one display state, fills it, opens it over the
// dimmer and steps it every frame, shows the answer of each press and closes the window on it.
#pragma once

#include <string>
#include <vector>

#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/castle/navi/LevelUpRewardWindow.h"

namespace tw {

class Label;

class CastleNaviPreview : public Component {
    COMPONENT(CastleNaviPreview, Component);

protected:
    void Awake() override;
    void Update() override;

private:
    enum class eStep { eWaitTown, eLoading, eOpen, eClosing, eDone };

    void StepWaitTown();
    void StepLoading();
    void StepOpen();
    void StepClosing();
    void Fill(CastleCharaWindowController& window);

    CastleCharaWindowController::eDispState m_DispState = CastleCharaWindowController::eDispState::eMessage;
    std::string m_Message;
    /// The expression of the message, as a number.
    int m_Emission = 0;
    int m_MissionID = 0;
    /// Above 0: the event character of that number speaks.
    int m_EventChara = 0;
    std::vector<int> m_Buildings, m_BGs, m_Effects;
    /// Counts the mission's reward up once the window is open.
    bool m_bCountUp = false;
    /// Shows the window of opened buildings instead, in this state.
    bool m_bRewardWindow = false;
    LevelUpRewardWindow::eDispState m_RewardState = LevelUpRewardWindow::eDispState::eGetSpeciality;
    /// Where the last answer is written for the driver to read.
    Ref<Label> m_LabelAnswer;

    /// The preview loaded last; an earlier one steps aside, so that one driver alone reads the answers.
    static inline Ref<CastleNaviPreview> s_Current;

    eStep m_Step = eStep::eWaitTown;
    bool m_bStarted = false;
    bool m_bCounted = false;
};

}  // namespace tw
