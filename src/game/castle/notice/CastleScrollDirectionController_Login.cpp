// The day's login bonus over the town, then what the login reply tells of the time away: speciality income, the
// battles fought as a stand-in, gacha points earned through allies, and commanders whose level rose.
#include "game/castle/bonus/CastleLoginBonusWindow.h"
#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/data/GlobalData.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/GameMessage.h"
#include "messages/castle_notice.h"

namespace tw {
namespace {

using Navi = CastleCharaWindowController;
using eWindowState = CommonWindowController::eWindowState;
constexpr int kSeLoginBonus = 40;

GlobalData& Session() {
    return GlobalData::GetInstance();
}

// Null when there is no login reply or the reply has no social part. The pointer is borrowed from
// the reply held by the session, so the steps fetch it anew and do not keep it between frames.
const RDHTypes::SocialBonus* Social() {
    const auto& login = Session().playerLogin();
    return login && login->socialBonus ? login->socialBonus.get() : nullptr;
}

const LocationSaveManager& Location() {
    return UserDataManager::Instance().GetLocationManager();
}

}  // namespace

void CastleScrollDirectionController::StepInitLoginBonusDirection() {
    using GameMessage::eKeyword;
    // Without a player reply the streak is shown as 0; with loginStreakCount 5 the text receives
    // "5".
    const int streak = Session().playerGet ? Session().playerGet->loginStreakCount : 0;
    SetBanner(GameMessage::Get(Msg::Castle_Login_Top), FORWARD_X,
              GameMessage::Get(Msg::Castle_Login_Text, eKeyword::NUM1, std::to_string(streak)),
              GameMessage::Get(Msg::Castle_Login_Bottom), END_X, eTextState::eLogin, LOGIN_BANNER_POS);
    BeginBanner();
    PlaySe(kSeLoginBonus);
    m_State = eState::eWaitLoginBonusDirectionForward;
}

void CastleScrollDirectionController::StepWaitLoginBonusDirectionForward() {
    const Ref<ScrollDirectionController> banner = Banner();
    // The window opens only after the banner has reached its pause, so the two do not move at the
    // same time.
    if (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOn) return;
    if (m_LoginBonusWindow) {
        const auto& login = Session().playerLogin();
        // The data goes in before Open(). Both replies are required; if either is absent the
        // window opens without being given new data.
        if (login && Session().playerGet) m_LoginBonusWindow->SetData(*login, *Session().playerGet);
        m_LoginBonusWindow->Open();
    }
    m_State = eState::eDispLoginBonusItem;
}

void CastleScrollDirectionController::StepDispLoginBonusItem() {
    const Ref<ScrollDirectionController> banner = Banner();
    // An absent window reads as closed. The step then passes straight on, and the Close() call
    // below is reached only when a window exists.
    const eWindowState window = m_LoginBonusWindow ? m_LoginBonusWindow->GetWindowState() : eWindowState::eClose;
    // The window's own button closes it; that counts as a tap on the banner, so that either ends the notice.
    const bool closedByButton = window == eWindowState::eClosing || window == eWindowState::eClose;
    if (!closedByButton) {
        // A window still on its way open is left alone, so a tap takes effect only once the bonus
        // is fully on show.
        if (window != eWindowState::eOpen) return;
        if (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOff) return;
        m_LoginBonusWindow->Close();
    }
    // Needed when the window's button ended the notice: the banner is still paused then, and the
    // next step waits for it to stop playing.
    if (banner) banner->PauseOff();
    m_State = eState::eWaitLoginBonusDirectionEnd;
}

void CastleScrollDirectionController::StepWaitLoginBonusDirectionEnd() {
    const Ref<ScrollDirectionController> banner = Banner();
    // Both the banner and the window must have finished before an information notice opens, or
    // they would overlap.
    if (banner && banner->IsPlay()) return;
    if (m_LoginBonusWindow && m_LoginBonusWindow->GetWindowState() != eWindowState::eClose) return;
    const RDHTypes::SocialBonus* social = Social();
    if (!social) return FinishLogin();
    if (Location().CalcGrossSpecialityRyo() > 0 || Location().CalcGrossSpecialityKome() > 0) {
        m_State = eState::eInitLoginSpecialityInfo;
    } else if (social->dummyEntryCount > 0) {
        m_State = eState::eInitLoginDummyRewardInfo;
    } else {
        GachaPointTest();
    }
}

void CastleScrollDirectionController::FinishLogin() {
    m_State = eState::eIdle;
    m_Anser = eAnswer::eEnd;
    Session().justTutorialEnd = false;
}

// ---- The information notices, each a navigator message with its close button

void CastleScrollDirectionController::OpenInfo(const std::string& text, eState disp) {
    // Without a navigator window the state still advances, and StepDispInfo() then passes directly
    // to the end state, so the chain goes on without the message.
    if (m_CharaWindow) {
        m_CharaWindow->SetDispState(Navi::eDispState::eMessage, false);
        // StepDispInfo() waits for the eClose answer, so the player must have the button to get
        // past the message.
        m_CharaWindow->SetCloseButtonActive(true);
        m_CharaWindow->SetMessage(text, eEmission::eHappy, false);
        m_CharaWindow->Disp(clsCommonDefine::UiHeightGame);
    }
    m_State = disp;
}

// Shared by the information notices; the caller names the state that follows. It waits without a
// time limit for the close button.
void CastleScrollDirectionController::StepDispInfo(eState end) {
    if (!m_CharaWindow) {
        m_State = end;
        return;
    }
    m_CharaWindow->UpdateMain();
    // The answer is read after UpdateMain() and counts only while the window is fully open.
    if (!IsNaviOpen() || m_CharaWindow->GetAnswer() != Navi::eAnswer::eClose) return;
    m_CharaWindow->Hide();
    m_State = end;
}

void CastleScrollDirectionController::StepInitLoginSpecialityInfo() {
    // The income is only told here; this step adds nothing to the player's purse.
    OpenInfo(SpecialityText(Location().CalcGrossSpecialityRyo(), Location().CalcGrossSpecialityKome()),
             eState::eDispLoginSpecialityInfo);
}

void CastleScrollDirectionController::StepWaitLoginSpecialityEnd() {
    if (!IsEnded()) return;
    const RDHTypes::SocialBonus* social = Social();
    // Repeats the choice of StepWaitLoginBonusDirectionEnd() without its first branch, so a player
    // with both kinds of news sees both.
    if (social && social->dummyEntryCount > 0) {
        m_State = eState::eInitLoginDummyRewardInfo;
        return;
    }
    GachaPointTest();
}

// The rewards are added in this step and not in the one that displays them, because this one
// leaves its state by the end of the call. Repeating it would pay the rewards again.
void CastleScrollDirectionController::StepInitLoginDummyRewardInfo() {
    const RDHTypes::SocialBonus* social = Social();
    if (!social) return GachaPointTest();
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    // Rice and coins that the stand-in brought home are the device's to add; gems and experience are only told.
    if (social->dummyRewardKome > 0) {
        player.AddKome(social->dummyRewardKome);
        // These calls pass zeni first and rice second, the reverse of the order in the method's
        // name: 300 rice goes in as (0, 300) and 500 zeni as (500, 0).
        missions.OnGetKomeZeni(0, social->dummyRewardKome);
    }
    if (social->dummyRewardZeni > 0) {
        player.AddZeni(social->dummyRewardZeni);
        missions.OnGetKomeZeni(social->dummyRewardZeni, 0);
    }
    // Raised before the message opens, since the purse has already changed.
    m_Anser = eAnswer::eUpdatePlayerState;
    OpenInfo(DummyRewardText(*social), eState::eDispLoginDummyRewardInfo);
}

void CastleScrollDirectionController::StepWaitLoginDummyRewardEnd() {
    if (IsEnded()) GachaPointTest();
}

// Picks the next notice and returns. One kind of points above zero is enough for the points
// notice; with all three at 0 and two commanders in lvup_commanders, the commander notice comes
// directly; with neither, the login notices finish.
void CastleScrollDirectionController::GachaPointTest() {
    const RDHTypes::SocialBonus* social = Social();
    const auto& login = Session().playerLogin();
    if (social && (social->buildFriendPt > 0 || social->supportFriendPt > 0 || social->likeFriendPt > 0)) {
        m_State = eState::eInitLoginGachaPInfo;
    } else if (login && !login->lvup_commanders.empty()) {
        m_State = eState::eInitLoginLordInfo;
    } else {
        FinishLogin();
    }
}

void CastleScrollDirectionController::StepInitLoginGachaPInfo() {
    const RDHTypes::SocialBonus* social = Social();
    OpenInfo(social ? GachaPointText(*social) : std::string(), eState::eDispLoginGachaPInfo);
}

void CastleScrollDirectionController::StepWaitLoginGachaPInfoEnd() {
    if (!IsEnded()) return;
    const auto& login = Session().playerLogin();
    // Tested again because GachaPointTest() prefers the points when both exist, so the commanders
    // have not been told yet.
    if (login && !login->lvup_commanders.empty()) {
        m_State = eState::eInitLoginLordInfo;
        return;
    }
    FinishLogin();
}

void CastleScrollDirectionController::StepInitLoginLordInfo() {
    const auto& login = Session().playerLogin();
    OpenInfo(login ? LordLevelUpText(login->lvup_commanders) : std::string(), eState::eDispLoginLordInfo);
}

void CastleScrollDirectionController::StepWaitLoginLordInfoEnd() {
    if (!IsEnded()) return;
    m_State = eState::eIdle;
    m_Anser = eAnswer::eEnd;
}

}  // namespace tw
