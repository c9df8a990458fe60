// What the two screens that show one letter share: its head (the other player, the time it was written), the paper
// with its title and text, and the way back to the list or out to the town.
#pragma once

#include "game/friends/MailScreen.h"

namespace tw {

namespace RDHTypes {
struct Mail;
}

class MailLetterScreen : public MailScreen {
    COMPONENT(MailLetterScreen, MailScreen);

public:
    enum class eState { eMain, eCommanderDetail, eCommonError, eWaitLoadAnim };

    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }

    void OnClickReturnButton();
    void OnClickCloseButton() { m_MoveState = MOVE_MAIN; }

protected:
    /// The letter that the castle handed over before it opened the screen.
    virtual const RDHTypes::Mail& Letter() const = 0;

    /// Starts the screen on the letter: the writer or the addressee (the administration with its own picture) and
    /// the time of writing.
    void ShowLetterHead();
    /// The administration's commander is not one to look at.
    bool IsDetailAllowed() const override;
    void OnDetailClosed() override { m_State = eState::eMain; }

    eState m_State = eState::eMain;
    Ref<SceneObject> m_NormalObject;
    Ref<Label> m_LabelNormalText;
    Ref<Label> m_LabelNormalTitle;
};

}  // namespace tw
