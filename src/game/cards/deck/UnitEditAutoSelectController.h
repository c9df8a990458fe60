#pragma once

#include <vector>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Sprite;

/// The small window in which the lord picks the statistic that the automatic composition favours: soldiers, attack,
/// defence or intelligence. The editor reads the answer and composes.
class UnitEditAutoSelectController : public CommonWindowController {
    COMPONENT(UnitEditAutoSelectController, CommonWindowController);

public:
    enum class eAnswer { eNone, eDecide, eClose };

    static constexpr const char* SPRITENAME_BUTTON_ON = "UI_main_button_11";
    static constexpr const char* SPRITENAME_BUTTON_OFF = "UI_main_button_13";

    /// "ButtonSoldier", "ButtonAttack", "ButtonDefence", "ButtonInteligence" choose; "ButtonDecide" and "ButtonClose"
    /// answer.
    void OnClickButton(Ref<SceneObject> button);
    /// Lights the chosen statistic's button.
    void SetAutoState(int state);
    int GetAutoState() const { return m_State; }
    /// The answer, cleared by reading.
    eAnswer GetAnswer();

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    std::vector<Ref<Sprite>> m_SpriteButtonBackArray;
    Ref<SceneObject> m_Blocker;
    eAnswer m_Answer = eAnswer::eNone;
    int m_State = 1;
};

}  // namespace tw
