// The profile screen: the answers of its windows, and the replies of the server.
#include "base/Log.h"
#include "game/api/PlayerApi.h"
#include "game/castle/profile/CastleProfileManager.h"
#include "game/castle/profile/CastleProfileNameInputWindow.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TitleCorpsSelectWindow.h"
#include "game/title/TitlePrefSelectWindow.h"
#include "game/title/TitleSexSelectWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/SharedOverlays.h"
#include "messages/castle_profile.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eWindowState = CommonWindowController::eWindowState;
using eLayer = clsCommonDefine::eLayer;

bool IsClosed(const CommonWindowController& window) {
    return window.GetWindowState() == eWindowState::eClose;
}

}  // namespace

void CastleProfileManager::UpdateMain() {
    switch (m_State) {
        case eState::eWaitBattleGetRecord:
        case eState::eMain:
        case eState::eWaitPlayerSet:
        case eState::eWaitCorpsChange:
        case eState::ePointExchangeFlow: return;
        case eState::eSetup: return UpdateSetup();
        case eState::eWaitInputName: return UpdateWaitInputName();
        case eState::eWaitInputSex: return UpdateWaitInputSex();
        case eState::eWaitInputPref: return UpdateWaitInputPref();
        case eState::eCommonMessage: return UpdateCommonMessage();
        case eState::eWaitInputCorps: return UpdateWaitInputCorps();
        case eState::eConfirmCorpsChange: return UpdateConfirmCorpsChange();
        case eState::eGemShopFlow: return UpdateGemShopFlow();
        case eState::eCorpsError: return UpdateCorpsError();
    }
}

void CastleProfileManager::ReturnToMainOnClose(bool windowClosed) {
    if (!windowClosed) return;
    SetTouchBlock(false);
    m_State = eState::eMain;
}

// ---- Name, gender, prefecture ----

void CastleProfileManager::UpdateWaitInputName() {
    CastleProfileNameInputWindow& window = *m_NameInputWindow;
    switch (window.GetAnswer()) {
        case CastleProfileNameInputWindow::eAnswer::eComplete:
            window.Close();
            m_SelectedGender = PlayerData().gender;
            m_NewPlayerName = window.GetInputText();
            KickPlayerSet();
            return;
        case CastleProfileNameInputWindow::eAnswer::eClose:
            window.Close();
            HideDimmer();
            break;
        case CastleProfileNameInputWindow::eAnswer::eNone: break;
    }
    ReturnToMainOnClose(IsClosed(window));
}

void CastleProfileManager::UpdateWaitInputSex() {
    TitleSexSelectWindow& window = *m_SexSelectWindow;
    const TitleSexSelectWindow::eAnswer answer = window.GetAnswer();
    switch (answer) {
        case TitleSexSelectWindow::eAnswer::eMale:
        case TitleSexSelectWindow::eAnswer::eFemale: {
            const GameServer::eGender gender = answer == TitleSexSelectWindow::eAnswer::eMale
                                                   ? GameServer::eGender::Male
                                                   : GameServer::eGender::Female;
            window.Close();
            if (gender == PlayerData().gender) {
                HideDimmer();
                break;
            }
            m_SelectedGender = gender;
            m_NewPlayerName = PlayerData().name;
            KickPlayerSet();
            return;
        }
        case TitleSexSelectWindow::eAnswer::eClose:
            window.Close();
            HideDimmer();
            break;
        case TitleSexSelectWindow::eAnswer::eNone: break;
    }
    ReturnToMainOnClose(IsClosed(window));
}

void CastleProfileManager::UpdateWaitInputPref() {
    TitlePrefSelectWindow& window = *m_PrefSelectWindow;
    switch (window.GetAnswer()) {
        case TitlePrefSelectWindow::eAnswer::eDecide:
            m_SelectedPref = window.GetSelectedPref();
            window.Close();
            KickPlayerSet();
            return;
        case TitlePrefSelectWindow::eAnswer::eClose:
            window.Close();
            HideDimmer();
            break;
        case TitlePrefSelectWindow::eAnswer::eNone: break;
    }
    ReturnToMainOnClose(IsClosed(window));
}

void CastleProfileManager::KickPlayerSet() {
    const PlayerDataManager& player = PlayerData();
    ShowBusy(true);
    GameServer::Player::Set(Bind(this, &CastleProfileManager::CallbackPlayerSet),
                            {.name = m_NewPlayerName,
                             .wtbUnlock = player.wtbUnlock,
                             .introduction = player.introduction,
                             .zeni = static_cast<int>(player.zeni),
                             .gender = m_SelectedGender,
                             .location = m_SelectedPref,
                             .food = static_cast<int>(player.kome)},
                            GameServer::eRetry::DialogCancel);
    m_State = eState::eWaitPlayerSet;
}

// A refused change must not ride along with the next one: what is sent next starts from the record again.
void CastleProfileManager::CallbackPlayerSet(RDHBase& reply) {
    ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        ResetSelectionFromPlayer();
        SetTouchBlock(false);
        HideDimmer();
        m_State = eState::eMain;
        return;
    }
    PlayerDataManager& player = PlayerData();
    player.name = m_NewPlayerName;
    player.gender = m_SelectedGender;
    player.pref = m_SelectedPref;
    if (const auto& session = GlobalData::GetInstance().playerGet) {
        session->name = m_NewPlayerName;
        session->gender = m_SelectedGender;
        session->location = m_SelectedPref;
    }
    UpdateDisp();
    OpenMessage("プロフィールを更新しました。", eState::eCommonMessage);
}

void CastleProfileManager::UpdateCommonMessage() {
    ErrorWindow& window = *ErrorWindow::Instance;
    if (window.IsPushButton()) {
        window.Close();
        HideDimmer();
    }
    ReturnToMainOnClose(IsClosed(window));
}

// ---- Changing sides ----

void CastleProfileManager::UpdateWaitInputCorps() {
    TitleCorpsSelectWindow& window = *m_CorpsSelectWindow;
    switch (const TitleCorpsSelectWindow::eAnswer answer = window.GetAnswer()) {
        case TitleCorpsSelectWindow::eAnswer::eEast:
        case TitleCorpsSelectWindow::eAnswer::eWest:
            m_SelectCorps = answer == TitleCorpsSelectWindow::eAnswer::eEast ? eCorps::eEast : eCorps::eWest;
            window.Close();
            m_NextState = static_cast<GameServer::eSide>(m_SelectCorps) == SessionSide() ? eState::eCorpsError
                                                                                         : eState::eConfirmCorpsChange;
            break;
        case TitleCorpsSelectWindow::eAnswer::eClose:
            window.Close();
            HideDimmer();
            m_NextState = eState::eMain;
            break;
        case TitleCorpsSelectWindow::eAnswer::eNone: break;
    }
    if (!IsClosed(window)) return;
    switch (m_NextState) {
        case eState::eCorpsError: OpenMessage(GameMessage::Get(Msg::CorpsSelect_SameSide), eState::eCorpsError); return;
        case eState::eConfirmCorpsChange: return OpenCorpsConfirm();
        default:
            SetTouchBlock(false);
            m_State = eState::eMain;
            return;
    }
}

void CastleProfileManager::OpenCorpsConfirm() {
    UseGemConfirmWindow& window = *UseGemConfirmWindow::Instance;
    window.SetupData(UseGemConfirmWindow::eDispState::eChangeCorps);
    window.Open();
    m_State = eState::eConfirmCorpsChange;
}

void CastleProfileManager::UpdateConfirmCorpsChange() {
    UseGemConfirmWindow& window = *UseGemConfirmWindow::Instance;
    switch (window.GetAnswerState()) {
        case UseGemConfirmWindow::eAnswerState::eYes:
            window.Close();
            if (PlayerData().ryo >= GlobalData::GetInstance().GetCorpsChangeCost()) {
                m_State = eState::eWaitCorpsChange;
                ShowBusy(true);
                kickCorpsChange();
            } else {
                m_OldState = eState::eConfirmCorpsChange;
                m_GemShopFlow.Open(m_EditObject, m_RyoLabel, false);
                m_State = eState::eGemShopFlow;
            }
            return;
        case UseGemConfirmWindow::eAnswerState::eClose:
            SetTouchBlock(false);
            HideDimmer();
            window.Close();
            m_State = eState::eMain;
            return;
        default: return;
    }
}

void CastleProfileManager::kickCorpsChange() {
    const GameServer::eSide side = m_SelectCorps == eCorps::eWest ? GameServer::eSide::West : GameServer::eSide::East;
    GameServer::Player::Change_Side(Bind(this, &CastleProfileManager::callbackCorpsChange), {.side = side},
                                    GameServer::eRetry::None);
}

void CastleProfileManager::callbackCorpsChange(GemReply& reply) {
    ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        const std::string text =
            reply.IsErrorHappened() ? reply.GetNetErrorMsg() : eResultExtension::ToMessageString(reply.resultCode);
        OpenMessage(text, eState::eCorpsError);
        return;
    }
    PlayerData().ryo = reply.Ryo();
    const auto side = static_cast<GameServer::eSide>(m_SelectCorps);
    m_LabelCorps->SetText(CorpsText(side));
    if (const auto& session = GlobalData::GetInstance().playerGet) session->side = side;
    updateRyoLabel();
    updateBattlePointLabel();
    SetTouchBlock(false);
    HideDimmer();
    m_State = eState::eMain;
}

void CastleProfileManager::UpdateCorpsError() {
    ErrorWindow& window = *ErrorWindow::Instance;
    if (window.IsPushButton()) {
        HideDimmer();
        window.Close();
    }
    ReturnToMainOnClose(IsClosed(window));
}

// ---- The gem shop ----

// The offer of the side change comes back once after the shop; a later visit through the gem button is a plain one.
void CastleProfileManager::UpdateGemShopFlow() {
    m_GemShopFlow.UpdateMain();
    if (!m_GemShopFlow.IsEnd()) return;
    if (std::exchange(m_OldState, eState::eMain) == eState::eConfirmCorpsChange) {
        ShowDimmer(eLayer::UiFrontGame);
        OpenCorpsConfirm();
        return;
    }
    m_State = eState::eMain;
}

}  // namespace tw
