// The entry of a promotion code from the other menu: the lord types a code of sixteen characters, the server checks
// it and puts what it grants into the present box, and each granted present is shown in turn.
#pragma once

#include <utility>

#include "game/api/PlayerApi.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Button;
class Label;
class Sprite;
class TextInput;

class OtherSerialCodeInputWindow : public CommonWindowController {
    COMPONENT(OtherSerialCodeInputWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eClose, eDecide };
    /// The length of every code, in characters.
    static constexpr int CODE_LENGTH = 16;

    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    std::string GetInputedCode() const;
    void OnButtonClose() { m_Answer = eAnswer::eClose; }
    void OnButtonConfirm() { m_Answer = eAnswer::eDecide; }

protected:
    void BeforeOpen() override;
    void BeforeClose() override { m_Answer = eAnswer::eNone; }
    void UpdateMain() override;

private:
    Ref<TextInput> m_Input;
    Ref<Button> m_DecideButton;
    eAnswer m_Answer = eAnswer::eNone;
};

class OtherserialCodeRewardWindow : public CommonWindowController {
    COMPONENT(OtherserialCodeRewardWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eConfirm };

    void UpdateData(const RDHTypes::PresentBox& present);
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void OnButtonConfirm() { m_Answer = eAnswer::eConfirm; }

protected:
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    void BeforeClose() override { m_Answer = eAnswer::eNone; }

private:
    Ref<Label> m_LabelTitle;
    Ref<Label> m_LabelItem;
    Ref<SceneObject> m_ParamObject;
    Ref<Sprite> m_SpriteParamIcon;
    Ref<Label> m_LabelParamNum;
    eAnswer m_Answer = eAnswer::eNone;
};

class OtherSerialCodeController : public Component {
    COMPONENT(OtherSerialCodeController, Component);

public:
    enum class eState {
        eIdle = 0,
        eWaitInput = 1,
        eWaitPromotionEnterCode = 2,
        eInitRewardConfirm = 3,
        eRewardConfirm = 4,
        eEnd = 6,
    };

    void Setup() { m_State = eState::eIdle; }
    void Begin();
    /// Ends the entry at once, for a page that goes while it runs: its windows close and its dim and blocker go. A
    /// code already sent still brings its presents into the box.
    void Abort();
    void UpdateMain();
    eState GetState() const { return m_State; }

protected:
    void Awake() override;

private:
    void KickPromotionEnterCode(const std::string& code);
    void CallbackPromotionEnterCode(NewPresentsReply& reply);
    void ShowNextReward();

    Ref<OtherSerialCodeInputWindow> m_InputWindow;
    Ref<OtherserialCodeRewardWindow> m_RewardWindow;
    Ref<SceneObject> m_TouchBlocker;
    ScreenModal m_Modal;
    eState m_State = eState::eIdle;
    NewPresentsReply m_RDHPromotionEnterCode;
    std::string m_Code;
    int m_CurrentRewardIndex = -1;
};

ENUM_NAMES(OtherSerialCodeInputWindow::eAnswer, eNone, eClose, eDecide);
ENUM_NAMES(OtherserialCodeRewardWindow::eAnswer, eNone, eConfirm);
ENUM_NAMES(OtherSerialCodeController::eState, eIdle, eWaitInput, eWaitPromotionEnterCode, eInitRewardConfirm,
           eRewardConfirm, eEnd);

}  // namespace tw
