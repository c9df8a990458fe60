#pragma once

#include "game/master/CardData.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class UnitEditIconListButtonController;

namespace RDHTypes {
struct Friendship;
}

/// Offers to send an ally request to another player: that player's commander, name and lord level, and yes or no. The
/// caller acts on the answer.
class CastleFriendApplicationController : public CommonWindowController {
    COMPONENT(CastleFriendApplicationController, CommonWindowController);

public:
    enum class eAnswer { eNone, eYes, eNo };

    static inline Ref<CastleFriendApplicationController> Instance;

    void UpdateData(const RDHTypes::Friendship& friendship);
    /// "ButtonYes" answers yes and "ButtonNo" no.
    void OnClickButton(Ref<SceneObject> button);
    /// Cleared by reading.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    /// Draws the commander again once the portraits, asked for when they were missing, have come.
    void UpdateMain() override;

private:
    void RequestPortraits();

    eAnswer m_Answer = eAnswer::eNone;
    CardPtr m_Card;
    bool m_bWaitIcons = false;
    Ref<UnitEditIconListButtonController> m_Icon;
    Ref<Label> m_LabelLevel, m_LabelName;
    Ref<SceneObject> m_ButtonNo;
};

}  // namespace tw
