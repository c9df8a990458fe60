// The small result window of a watched battle: whether the battle is over or goes on, the way back to its turns, the
// update that brings the turns resolved since, and the button that leaves it.
#pragma once

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;

class BattleResultMiniWindow : public CommonWindowController {
    COMPONENT(BattleResultMiniWindow, CommonWindowController);

public:
    static inline Ref<BattleResultMiniWindow> Instance;

    Ref<Label> m_labelTitle;
    Ref<Button> m_buttonNext;
    /// The battle screen's own: the replay and the update (which opens the replay with the new turns).
    Ref<Button> m_buttonReplay;
    Ref<Button> m_buttonUpdate;

    /// "合戦が終了しました" once the battle has ended, else "合戦は継続中です".
    void SetResultForMini(bool end);
    void OnClickNext();
    /// Shows the replay and the update button as the battle allows, all in one row with the next button.
    void ArrangeButtons(bool replay, bool update);

protected:
    void Awake() override;
    void BeforeOpen() override;
};

}  // namespace tw
