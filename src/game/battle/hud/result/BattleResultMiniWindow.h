// The small result window of a watched battle: whether the battle is over or goes on, and the button that leaves it.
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

    /// "合戦が終了しました" once the battle has ended, else "合戦は継続中です".
    void SetResultForMini(bool end);
    void OnClickNext();

protected:
    void Awake() override;
};

}  // namespace tw
