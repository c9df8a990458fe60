// A letter received: who wrote it and when, its text, and the way back, a reply, or the town.
#pragma once

#include <optional>

#include "game/api/MailApi.h"
#include "game/api/records/Battle.h"
#include "game/api/records/Social.h"
#include "game/friends/MailScreen.h"

namespace tw {

class BattleTableListCellController;

class MailReceiveManager : public MailScreen {
    COMPONENT(MailReceiveManager, MailScreen);

public:
    static constexpr const char* SCENE_NAME = "AddMailReceive";

    enum class eState { eMain, eCommanderDetail, eCommonError, eWaitTween, eWaitLoadAnim };

    static inline Ref<MailReceiveManager> Instance;

    /// The letter and its text, from the received list, before the castle opens the screen.
    static void SetMailData(const RDHTypes::Mail& mail) { s_MailData = mail; }
    static void SetRDHMailGet(const RDHMailGet& reply) { s_RDHMailGet = reply; }
    /// The battle that an invitation calls to, as the server tells it now.
    static void SetRegulation(const RDHTypes::BattleRegulation& regulation) { s_Regulation = regulation; }
    static const RDHTypes::Mail& GetMailData() { return s_MailData; }
    /// An invitation names a field battle.
    static bool IsInvitation(const RDHMailGet& reply) { return reply.battleFieldId >= 1; }

    static constexpr const char* kHeldEntryText = "ほかの合戦にエントリー中です。\nエントリーできません。";

    void Setup() override;
    void UpdateMain() override;
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }

    void OnClickReturnButton();
    void OnClickCloseButton() { m_MoveState = MOVE_MAIN; }
    void OnClickReplyButton();
    /// "ButtonEast" or "ButtonWest": leaves for the sortie of the invited battle on that side.
    void OnClickSortieButton(Ref<SceneObject> button);

protected:
    void Awake() override;
    const char* SceneName() const override { return SCENE_NAME; }
    void ForgetInstance() override;
    bool IsDetailAllowed() const override;
    void OnDetailClosed() override { m_State = eState::eMain; }

private:
    static inline RDHTypes::Mail s_MailData;
    static inline RDHMailGet s_RDHMailGet;
    static inline RDHTypes::BattleRegulation s_Regulation;

    void ShowInvitation();

    eState m_State = eState::eMain;
    Ref<SceneObject> m_NormalObject;
    Ref<Label> m_LabelNormalText;
    Ref<Label> m_LabelNormalTitle;
    Ref<SceneObject> m_ButtonReturn;
    Ref<SceneObject> m_InviteObject;
    Ref<Label> m_LabelSide;
    Ref<Label> m_LabelInviteText;
    Ref<Label> m_LabelInviteTitle;
    Ref<BattleTableListCellController> m_BattleInfo;
    Ref<Label> m_LabelWestNum;
    Ref<Label> m_LabelEastNum;
};

}  // namespace tw
