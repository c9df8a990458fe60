// A letter received: who wrote it and when, its text, and the way back, a reply, or the town.
#pragma once

#include <optional>

#include "game/api/MailApi.h"
#include "game/api/records/Battle.h"
#include "game/api/records/Social.h"
#include "game/friends/MailLetterScreen.h"

namespace tw {

class BattleTableListCellController;

class MailReceiveManager : public MailLetterScreen {
    COMPONENT(MailReceiveManager, MailLetterScreen);

public:
    static constexpr const char* SCENE_NAME = "AddMailReceive";

    static inline Ref<MailReceiveManager> Instance;

    /// The letter and its text, from the received list, before the castle opens the screen.
    static void SetMailData(const RDHTypes::Mail& mail) { s_MailData = mail; }
    static void SetRDHMailGet(const RDHMailGet& reply) { s_RDHMailGet = reply; }
    /// The battle that an invitation calls to, as the server tells it now.
    static void SetRegulation(const RDHTypes::BattleRegulation& regulation) { s_Regulation = regulation; }
    /// An invitation names a field battle.
    static bool IsInvitation(const RDHMailGet& reply) { return reply.battleFieldId >= 1; }

    static constexpr const char* kHeldEntryText = "ほかの合戦にエントリー中です。\nエントリーできません。";

    void Setup() override;
    void UpdateMain() override;

    void OnClickReplyButton();
    /// "ButtonEast" or "ButtonWest": leaves for the sortie of the invited battle on that side.
    void OnClickSortieButton(Ref<SceneObject> button);

protected:
    void Awake() override;
    const char* SceneName() const override { return SCENE_NAME; }
    void ForgetInstance() override;
    const RDHTypes::Mail& Letter() const override { return s_MailData; }

private:
    static inline RDHTypes::Mail s_MailData;
    static inline RDHMailGet s_RDHMailGet;
    static inline RDHTypes::BattleRegulation s_Regulation;

    void ShowInvitation();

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
