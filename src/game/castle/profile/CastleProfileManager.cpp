// The profile screen: set-up, the figures and labels, and the buttons.
#include "game/castle/profile/CastleProfileManager.h"

#include <fmt/format.h>
#include <algorithm>

#include "game/api/BattleApi.h"
#include "game/castle/navi/CastleBottomTextController.h"
#include "game/castle/profile/CastleProfileNameInputWindow.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/AreaParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/GearParam.h"
#include "game/net/GameServer.h"
#include "game/title/TitleCorpsSelectWindow.h"
#include "game/title/TitlePrefSelectWindow.h"
#include "game/title/TitleSexSelectWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "messages/castle_profile.h"
#include "platform/Device.h"
#include "widgets/Label.h"

namespace tw {
namespace {

// Sets up the profile screen, fills its labels and reacts to its buttons. Setup asks the server
// for the battle record, the reply turns m_State to eSetup, and UpdateSetup then writes the labels
// and hands over to eMain. A button opens its window or flow, or copies an id and shows a message,
// and sets the state under which UpdateMain looks for the outcome. The selection members start
// from the player record, because a later change sends all of them together.
constexpr const char* kInvitationCopied = "クリップボードに\n招待IDをコピーしました。";
constexpr const char* kPlayerIDCopied = "クリップボードに\nIDをコピーしました。";

std::string CountText(int owned, int all) {
    return fmt::format("{}/{}", owned, all);
}

// The label and the clipboard button both take the id from here, so what is copied is what the
// screen shows.
std::string DisplayedPlayerID() {
    return std::to_string(SystemDataManager::Instance().getScrambledPlayerID());
}

}  // namespace

// Unknown when there is no session player. CorpsText turns that into an empty text, and UpdateDisp
// then leaves the side's label as it is.
GameServer::eSide CastleProfileManager::SessionSide() {
    const auto& player = GlobalData::GetInstance().playerGet;
    return player ? player->side : GameServer::eSide::Unknown;
}

DEFINE_COMPONENT(CastleProfileManager) {
    BINDS(m_EditObject, m_LabelName, m_LabelSex, m_LabelPref, m_LabelCorps, m_InvitationObject, m_LabelInvitationID,
          m_LabelPlayerID, m_LabelBuildingUnlockNum, m_LabelCardOwnNum, m_LabelSpeciarityOwnNum, m_LabelBattleResultNum,
          m_LabelGearOwnNum, m_SexSelectWindow, m_NameInputWindow, m_PrefSelectWindow, m_CorpsSelectWindow, m_Terop,
          m_TouchBlocker, m_RyoLabel, m_BattlePointLabel);
    SETTINGS(m_bShownAtLoad);
    HANDLERS(OnClickRyouButton, OnClickBattlePointButton, OnClickReturnButton, OnClickCloseButton);
    BUTTONS(OnClickButton, ButtonName, ButtonSex, ButtonPref, ButtonInvitationID, ButtonPlayerID, ButtonCorps);
}

void CastleProfileManager::Awake() {
    Instance = Ref<CastleProfileManager>(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    // Comes after Instance and Register are set, so a screen that starts hidden can still be
    // found.
    if (!m_bShownAtLoad) Object()->SetActive(false);
}

void CastleProfileManager::OnDestroy() {
    // Cleared only while it still points here; another instance that has put itself in through
    // Awake is kept.
    if (Instance.Get() == this) Instance = {};
}

void CastleProfileManager::DestructForReturnTitle() {
    Object()->Destroy();
    Instance = {};
}

// ---- Set-up ----

void CastleProfileManager::Setup() {
    m_Modal.End();
    // GetMoveState does not clear on reading, so a leave still stored from an earlier visit would
    // take the lord straight out again.
    m_MoveState = MOVE_NONE;
    // m_OldState is reset too: left at eConfirmCorpsChange, it would make UpdateGemShopFlow bring
    // up the side change after a plain visit to the shop.
    m_State = m_NextState = m_OldState = eState::eWaitBattleGetRecord;
    kit::ShowBusy(true);
    GameServer::Battle::Getrecord(Bind(this, &CastleProfileManager::CallbackBattleGetRecord),
                                  GameServer::eRetry::DialogCancel);
    ResetSelectionFromPlayer();
    if (m_InvitationObject) m_InvitationObject->SetActive(false);
}

void CastleProfileManager::ResetSelectionFromPlayer() {
    const PlayerDataManager& player = PlayerData();
    m_NewPlayerName = player.name;
    m_SelectedGender = player.gender;
    m_SelectedPref = player.pref;
}

// The busy sign goes on every outcome, also when the screen is left at once.
void CastleProfileManager::CallbackBattleGetRecord(RDHBattleGetrecord& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        // m_State stays at eWaitBattleGetRecord, for which UpdateMain does nothing, so no label is
        // filled from a failed reply while the castle picks up the leave.
        m_MoveState = MOVE_RETURN;
        return;
    }
    // Kept for SetupParam, which runs from the next UpdateMain and not inside this callback.
    m_RDHBattleGetRecord = reply.record;
    m_State = eState::eSetup;
}

void CastleProfileManager::UpdateSetup() {
    // SetupParam writes to m_Terop as well, so the profile's own text has to be set after it or it
    // would be overwritten.
    SetupParam();
    UpdateDisp();
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
    m_Terop->UpdateText(clsCastleManage::eState::Profile);
    m_State = eState::eMain;
}

// Returns the total first and the owned count second. With level 1 rows 10, 11 and 12 and owned
// gear 11, 11 and 20, the result is {3, 1}: the second 11 adds nothing, and 20 is not among the
// rows counted.
std::pair<int, int> CastleProfileManager::getGearItemCount() {
    const std::vector<GearPtr> owned = OwnedGear().GetAllGearArray();
    const auto isLock = [&owned](int id) {
        return std::ranges::none_of(owned, [id](const GearPtr& gear) { return gear && gear->gearId == id; });
    };
    int all = 0;
    int got = 0;
    for (const int id : GearParam::GetKeys()) {
        const GearParam::Ptr row = GearParam::Get(id);
        if (!row || row->m_GearLevel != 1) continue;
        ++all;
        if (!isLock(id)) ++got;
    }
    return {all, got};
}

void CastleProfileManager::SetupParam() {
    UserDataManager& user = UserDataManager::Instance();
    const int specialities = static_cast<int>(user.GetLocationManager().GetSpecialityIDList().size());
    m_LabelSpeciarityOwnNum->SetText(CountText(specialities, static_cast<int>(SpecialityParam::GetKeys().size())));
    // Only buildings with m_DispFlag set make up the total.
    const int shownBuildings =
        static_cast<int>(BuildingParam::Where([](const auto& row) { return row.m_DispFlag; }).size());
    m_LabelBuildingUnlockNum->SetText(CountText(user.GetBuildingLockManager().GetOpenedNum(), shownBuildings));
    m_LabelCardOwnNum->SetText(CountText(OwnedCards().GetGotCardNum(), static_cast<int>(CardParam::GetKeys().size())));
    // The pair has the total first while CountText wants the owned count first, hence the swapped
    // order in the next call.
    const auto [gearKinds, gearOwned] = getGearItemCount();
    m_LabelGearOwnNum->SetText(CountText(gearOwned, gearKinds));
    m_LabelBattleResultNum->SetText(fmt::format("{}勝 {}敗", m_RDHBattleGetRecord.win, m_RDHBattleGetRecord.lose));
    if (const auto& player = GlobalData::GetInstance().playerGet) m_LabelInvitationID->SetText(player->invitationId);
    m_LabelPlayerID->SetText(DisplayedPlayerID());
    m_Terop->UpdateText("");
    updateRyoLabel();
    updateBattlePointLabel();
}

std::string CastleProfileManager::SexText(GameServer::eGender gender) {
    return gender == GameServer::eGender::Male ? "殿" : "姫";
}

std::string CastleProfileManager::PrefText(int pref) {
    // Covers the -1 that stands for no prefecture as well as numbers past the end of the table,
    // either of which would index outside PREF_NAME.
    if (pref < 0 || pref >= static_cast<int>(AreaUtil::PREF_NAME.size())) return "未設定";
    return AreaUtil::PREF_NAME[pref];
}

std::string CastleProfileManager::CorpsText(GameServer::eSide side) {
    switch (side) {
        case GameServer::eSide::East: return "東軍";
        case GameServer::eSide::West: return "西軍";
        default: return {};
    }
}

void CastleProfileManager::UpdateDisp() {
    const PlayerDataManager& player = PlayerData();
    // The name is the player's own words, never markup.
    m_LabelName->SetPlainText(player.name);
    m_LabelSex->SetText(SexText(player.gender));
    m_LabelPref->SetText(PrefText(player.pref));
    // Without a prefecture the label says east, whatever the session holds. With one it follows
    // the session, and keeps its text if the side is neither east nor west.
    if (player.pref < 0) {
        m_LabelCorps->SetText(CorpsText(GameServer::eSide::East));
    } else if (const std::string side = CorpsText(SessionSide()); !side.empty()) {
        m_LabelCorps->SetText(side);
    }
}

void CastleProfileManager::updateRyoLabel() {
    if (m_RyoLabel) m_RyoLabel->SetText(std::to_string(PlayerData().ryo));
}

void CastleProfileManager::updateBattlePointLabel() {
    if (m_BattlePointLabel) m_BattlePointLabel->SetText(std::to_string(PlayerData().battlePoint));
}

// ---- Buttons ----

void CastleProfileManager::OnButtonName() {
    // The window starts from the recorded name. As in the other handlers, the state set at the end
    // must belong to the window just opened, because UpdateMain polls only the window of the
    // current state.
    m_NameInputWindow->SetInputText(PlayerData().name);
    m_Modal.Open(*m_NameInputWindow);
    m_State = eState::eWaitInputName;
}

void CastleProfileManager::OnButtonSex() {
    m_Modal.Open(*m_SexSelectWindow);
    m_State = eState::eWaitInputSex;
}

void CastleProfileManager::OnButtonPref() {
    m_PrefSelectWindow->SetSelectedPref(PlayerData().pref);
    m_Modal.Open(*m_PrefSelectWindow);
    m_State = eState::eWaitInputPref;
}

void CastleProfileManager::OnButtonInvitationID() {
    Device::SetClipboard(SystemDataManager::Instance().invitationId);
    OpenMessage(kInvitationCopied, eState::eCommonMessage);
}

void CastleProfileManager::OnButtonPlayerID() {
    Device::SetClipboard(DisplayedPlayerID());
    OpenMessage(kPlayerIDCopied, eState::eCommonMessage);
}

void CastleProfileManager::OnButtonCorps() {
    m_CorpsSelectWindow->SetText(GameMessage::Get(Msg::CorpsSelect_Text), GameMessage::Get(Msg::CorpsSelect_SubTitle));
    m_Modal.Open(*m_CorpsSelectWindow);
    m_State = eState::eWaitInputCorps;
}

void CastleProfileManager::OnClickRyouButton() {
    // m_OldState is left alone. Only the confirmation of a side change sets it to
    // eConfirmCorpsChange, so from this button the shop ends in eMain.
    m_GemShopFlow.OpenNoConfirm(Object(), m_RyoLabel, {}, true);
    m_State = eState::eGemShopFlow;
}

void CastleProfileManager::OnClickBattlePointButton() {
    // In another state a window may be open or a request running, and overwriting m_State would
    // stop that window from being polled.
    if (m_State != eState::eMain) return;
    m_PointExchangeFlow.OpenNoConfirm(Object(), m_BattlePointLabel, true);
    m_State = eState::ePointExchangeFlow;
}

// next has to be eCommonMessage or eCorpsError, the two states in which UpdateMessage waits for
// the message to be done.
void CastleProfileManager::OpenMessage(const std::string& text, eState next) {
    m_Modal.OpenMessage(text);
    m_State = next;
}

}  // namespace tw
