// Writing a letter to an ally: from the ally list, from the ally's town, as a reply, or as an invitation to a battle.
// The text is what the player typed; an empty one is refused here and a failed send keeps it for another try.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/api/MailApi.h"
#include "game/api/records/Social.h"
#include "game/friends/MailScreen.h"

namespace tw {

class TextInput;

class MailSendManager : public MailScreen {
    COMPONENT(MailSendManager, MailScreen);

public:
    static constexpr const char* SCENE_NAME = "AddMailSend";
    static constexpr const char* kInvitationText = "合戦参加よろしく";

    /// eSent: the message that the letter went stands until the player has read it; then the screen leaves.
    enum class eState { eMain, eCommanderDetail, eWaitMailSend, eErrorBodyEmpty, eErrorMailSend, eWaitTween, eSent };
    static constexpr const char* kSentText = "手紙を送信しました。";

    static inline Ref<MailSendManager> Instance;

    static void SetSortie(bool sortie) { s_bSortie = sortie; }
    static void SetFriendCastle(bool friendCastle) { s_bFriendCastle = friendCastle; }
    static bool IsFriendCastle() { return s_bFriendCastle; }
    /// The addressee from the ally list or the ally's town; the letter answered is forgotten.
    static void SetFriendData(std::shared_ptr<RDHTypes::Friendship> friendship);
    /// The letter answered; the addressee of the list is forgotten.
    static void SetMailData(const RDHTypes::Mail& mail);
    /// How long ago the addressee last came, as the ally rows say it.
    static std::string CreateTimeText(const std::optional<DateTime>& time);
    /// What mail/send carries for the addressee, the text and the battle store.
    static MailSendBody BodyOf(const std::string& text);

    void Setup() override;
    void UpdateMain() override;
    void Delete() override;
    /// A forced return to the title never interrupts a letter being written.
    bool IsReturnTitleEnable() const override { return false; }

    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickSendButton();
    eState GetState() const { return m_State; }

protected:
    void Awake() override;
    const char* SceneName() const override { return SCENE_NAME; }
    void ForgetInstance() override;
    bool IsDetailAllowed() const override { return m_State == eState::eMain; }
    void OnDetailClosed() override { m_State = eState::eMain; }

private:
    /// The addressee's record, whichever opener set it.
    static const RDHTypes::PlayerProfile* Addressee();
    void KickMailSend();
    void CallbackMailSend(RDHBase& reply);
    void Leave(int move);
    /// Back where the writing began: the ally's town, or the list or the letter answered.
    void LeaveAfterSending();

    static inline bool s_bSortie = false;
    static inline bool s_bFriendCastle = false;
    static inline std::shared_ptr<RDHTypes::Friendship> s_FriendData;
    static inline std::optional<RDHTypes::Mail> s_MailData;

    eState m_State = eState::eMain;
    Ref<TextInput> m_LabelText;
};

}  // namespace tw
