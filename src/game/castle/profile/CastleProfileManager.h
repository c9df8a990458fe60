#pragma once

#include <string>

#include "game/api/records/Battle.h"
#include "game/api/records/Codes.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/exchange/ExchangeWindows.h"
#include "game/shop/GemShopFlow.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class CastleBottomTextController;
class CastleProfileNameInputWindow;
class Label;
class TitleCorpsSelectWindow;
class TitlePrefSelectWindow;
class TitleSexSelectWindow;
struct GemReply;
struct RDHBase;
struct RDHBattleGetrecord;

/// The lord's profile: name, gender, home prefecture and side, the player and invitation ids, and the collection
/// figures. The lord changes the first three through player/set and the side for gems through player/change_side,
/// copies an id to the clipboard, and goes to the gem shop from here. The castle runs it as a sub-scene: Setup once
/// the screen is shown, UpdateMain every frame followed by GetMoveState, Delete when it is left.
///
/// The screen's states are spread over this file's .cpp (set-up, labels, buttons) and CastleProfileManager_States.cpp
/// (the answers of its windows and the replies).
class CastleProfileManager : public SubSceneScreen {
    COMPONENT(CastleProfileManager, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddProfile";

    enum class eState {
        eWaitBattleGetRecord = 0,
        eSetup = 1,
        eMain = 2,
        eWaitInputName = 3,
        eWaitInputSex = 4,
        eWaitInputPref = 5,
        eWaitPlayerSet = 6,
        eCommonMessage = 7,
        eWaitInputCorps = 9,
        eConfirmCorpsChange = 10,
        eWaitCorpsChange = 11,
        eGemShopFlow = 12,
        eCorpsError = 13,
        ePointExchangeFlow = 14,
    };
    /// The sides that the side window answers.
    enum class eCorps { eNone = 0, eEast = 1, eWest = 2 };

    static constexpr int MOVE_CLOSE = MOVE_MAIN;
    static constexpr int MOVE_RETURN = MOVE_LIST;

    static inline Ref<CastleProfileManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    /// Not cleared by reading.
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override { m_MoveState = MOVE_NONE; }
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }
    void DestructForReturnTitle() override;

    void OnClickRyouButton();
    void OnClickBattlePointButton();
    void OnClickReturnButton() { m_MoveState = MOVE_RETURN; }
    void OnClickCloseButton() { m_MoveState = MOVE_CLOSE; }

    eState GetState() const { return m_State; }
    /// What the next player/set sends.
    const std::string& GetNewPlayerName() const { return m_NewPlayerName; }
    int GetSelectedPref() const { return m_SelectedPref; }

    /// "殿" for gender 1, "姫" for any other.
    static std::string SexText(GameServer::eGender gender);
    /// "未設定" without a prefecture, else its name.
    static std::string PrefText(int pref);
    /// "東軍" for the east, "西軍" for the west, and nothing for another side.
    static std::string CorpsText(GameServer::eSide side);
    /// The kinds of gear of level 1 in the table, and how many of them some owned gear is.
    static std::pair<int, int> getGearItemCount();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The rows' buttons, dispatched by OnClickButton
    void OnButtonName();
    void OnButtonSex();
    void OnButtonPref();
    void OnButtonInvitationID();
    void OnButtonPlayerID();
    void OnButtonCorps();

    // Set-up and labels
    void CallbackBattleGetRecord(RDHBattleGetrecord& reply);
    void SetupParam();
    void UpdateDisp();
    void updateRyoLabel();
    void updateBattlePointLabel();

    // The states with a window, in CastleProfileManager_States.cpp
    void UpdateSetup();
    void UpdateWaitInputName();
    void UpdateWaitInputSex();
    void UpdateWaitInputPref();
    /// The shared message of eCommonMessage and eCorpsError.
    void UpdateMessage();
    void UpdateWaitInputCorps();
    void UpdateConfirmCorpsChange();
    void UpdateGemShopFlow();
    void UpdatePointExchangeFlow();

    void KickPlayerSet();
    void CallbackPlayerSet(RDHBase& reply);
    void kickCorpsChange();
    void callbackCorpsChange(GemReply& reply);
    /// Takes the name, gender and prefecture to send from the player record.
    void ResetSelectionFromPlayer();
    void OpenCorpsConfirm(clsCommonDefine::eLayer layer);
    void OpenMessage(const std::string& text, eState next);

    /// The side of the session's player record.
    static GameServer::eSide SessionSide();

    eState m_State = eState::eMain;
    eState m_NextState = eState::eMain;
    eState m_OldState = eState::eMain;

    Ref<SceneObject> m_EditObject;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelSex;
    Ref<Label> m_LabelPref;
    Ref<Label> m_LabelCorps;
    Ref<SceneObject> m_InvitationObject;
    Ref<Label> m_LabelInvitationID;
    Ref<Label> m_LabelPlayerID;
    Ref<Label> m_LabelBuildingUnlockNum;
    Ref<Label> m_LabelCardOwnNum;
    Ref<Label> m_LabelSpeciarityOwnNum;
    Ref<Label> m_LabelBattleResultNum;
    Ref<Label> m_LabelGearOwnNum;
    Ref<TitleSexSelectWindow> m_SexSelectWindow;
    Ref<CastleProfileNameInputWindow> m_NameInputWindow;
    Ref<TitlePrefSelectWindow> m_PrefSelectWindow;
    Ref<TitleCorpsSelectWindow> m_CorpsSelectWindow;
    eCorps m_SelectCorps = eCorps::eNone;
    Ref<CastleBottomTextController> m_Terop;
    int m_MoveState = MOVE_NONE;
    /// The record of the battle/getrecord reply.
    RDHTypes::BattleRecord m_RDHBattleGetRecord;
    GameServer::eGender m_SelectedGender = GameServer::eGender::Male;
    std::string m_NewPlayerName;
    int m_SelectedPref = -1;
    Ref<SceneObject> m_TouchBlocker;
    Ref<Label> m_RyoLabel;
    Ref<Label> m_BattlePointLabel;
    GemShopFlow m_GemShopFlow;
    PointExchangeFlow m_PointExchangeFlow;
    /// The windows of the states above, over the dimmer and m_TouchBlocker.
    ScreenModal m_Modal;
    bool m_bShownAtLoad = false;
};

ENUM_NAMES(CastleProfileManager::eState, eWaitBattleGetRecord, eSetup, eMain, eWaitInputName, eWaitInputSex,
           eWaitInputPref, eWaitPlayerSet, eCommonMessage, eWaitInputCorps, eConfirmCorpsChange, eWaitCorpsChange,
           eGemShopFlow, eCorpsError, ePointExchangeFlow);

}  // namespace tw
