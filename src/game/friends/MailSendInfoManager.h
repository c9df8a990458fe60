// A letter that the player sent: to whom and when, and its text.
#pragma once

#include "game/api/MailApi.h"
#include "game/api/records/Social.h"
#include "game/friends/MailScreen.h"

namespace tw {

class MailSendInfoManager : public MailScreen {
    COMPONENT(MailSendInfoManager, MailScreen);

public:
    static constexpr const char* SCENE_NAME = "AddMailSendInfo";

    enum class eState { eMain, eCommanderDetail, eCommonError, eWaitTween, eWaitLoadAnim };

    static inline Ref<MailSendInfoManager> Instance;

    static void SetMailData(const RDHTypes::Mail& mail) { s_MailData = mail; }
    static void SetRDHMailSendInfo(const RDHMailSend_Info& reply) { s_RDHMailSend_Info = reply; }

    void Setup() override;
    void UpdateMain() override;
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }

    void OnClickReturnButton();
    void OnClickCloseButton() { m_MoveState = MOVE_MAIN; }

protected:
    void Awake() override;
    const char* SceneName() const override { return SCENE_NAME; }
    void ForgetInstance() override;
    bool IsDetailAllowed() const override;
    void OnDetailClosed() override { m_State = eState::eMain; }

private:
    static inline RDHTypes::Mail s_MailData;
    static inline RDHMailSend_Info s_RDHMailSend_Info;

    eState m_State = eState::eMain;
    Ref<SceneObject> m_NormalObject;
    Ref<Label> m_LabelNormalText;
    Ref<Label> m_LabelNormalTitle;
};

}  // namespace tw
