#pragma once

#include <vector>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class LevelUpRewardBuildContents;

/// The buildings that specialities opened, or that allies opened or closed: an explanation line over the grid, and a
/// close button. The caller opens and closes it through the window base and reads the close once with GetAnswer.
class LevelUpRewardWindow : public CommonWindowController {
    COMPONENT(LevelUpRewardWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eClose };
    enum class eDispState { eLevelUp, eGetSpeciality, eFriendOpenBuilding, eFriendCloseBuilding };

    static inline Ref<LevelUpRewardWindow> Instance;

    /// Hands the building ids to the grid, by reference.
    void SetIDList(std::vector<int>& list);
    /// The explanation; a value outside the four leaves it as it is.
    void SetDispState(eDispState state);
    /// Sets the grid up, without icons of backgrounds and effects.
    void SetUp();
    void OnClickCloseButton();
    eAnswer GetAnswer();

protected:
    void Awake() override;
    void BeforeOpen() override;
    void BeforeClose() override;

private:
    eAnswer m_Answer = eAnswer::eNone;
    Ref<Label> m_LabelExplain;
    Ref<LevelUpRewardBuildContents> m_Contents;
};

ENUM_NAMES(LevelUpRewardWindow::eDispState, eLevelUp, eGetSpeciality, eFriendOpenBuilding, eFriendCloseBuilding);

}  // namespace tw
