// A letter that the player sent: to whom and when, and its text.
#pragma once

#include "game/api/MailApi.h"
#include "game/api/records/Social.h"
#include "game/friends/MailLetterScreen.h"

namespace tw {

// Takes its content through static setters, so the letter can be handed over whether or not the
// screen object exists yet.
class MailSendInfoManager : public MailLetterScreen {
    COMPONENT(MailSendInfoManager, MailLetterScreen);

public:
    static constexpr const char* SCENE_NAME = "AddMailSendInfo";

    // Set in Awake and emptied by ForgetInstance, so it may be null.
    static inline Ref<MailSendInfoManager> Instance;

    // Supplies the head and the name in the title; the text comes from the other setter, and Setup
    // needs both.
    static void SetMailData(const RDHTypes::Mail& mail) { s_MailData = mail; }
    static void SetRDHMailSendInfo(const RDHMailSend_Info& reply) { s_RDHMailSend_Info = reply; }

    void Setup() override;
    void UpdateMain() override;

protected:
    void Awake() override;
    const char* SceneName() const override { return SCENE_NAME; }
    void ForgetInstance() override;
    const RDHTypes::Mail& Letter() const override { return s_MailData; }

private:
    static inline RDHTypes::Mail s_MailData;
    static inline RDHMailSend_Info s_RDHMailSend_Info;
};

}  // namespace tw
