// The smaller notices: missions and searches added, commanders levelled up on expeditions, expeditions opened,
// buildings opened or closed through specialities and allies, and the united sieges opened.
#include <algorithm>
#include <utility>

#include "base/Text.h"
#include "engine/input/Input.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/castle/navi/CastleEventChara.h"
#include "game/castle/navi/LevelUpRewardWindow.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/GameMessage.h"
#include "game/master/MissionParam.h"
#include "game/master/SearchParam.h"
#include "game/ui/ScreenKit.h"
#include "messages/castle_notice.h"

namespace tw {
namespace {

using Navi = CastleCharaWindowController;
using eWindowState = CommonWindowController::eWindowState;
// Plays the smaller castle notices as steps of a state machine. An init step sets up the banner or
// the reward window and names the next state in m_State; the steps after it poll that banner, the
// navigator window or the touches, and return early until there is something to act on. Notices
// with several lines hand them to StartPages and then show the front of m_StringList, so that
// order matters. A notice ends through NextOrFinish, or by setting eIdle together with an answer
// in m_Anser. Notices about searches save the user data before they move on.
constexpr int kSeAdded = 15;
constexpr int kSeLevelUp = 53;

/// The banner's title and the last page's closing of an event character's missions.
constexpr GameMessage::eID kEventTitleBase = Msg::AddedEventMission01_Title + -2;
// The -2 cancels the 2 * m_EventCharaId added where the text is fetched: character 1 gives
// AddedEventMission01_Bottom itself, character 2 the message two ids further on. Titles and
// closings therefore have to keep a spacing of two per character in the message list.
constexpr GameMessage::eID kEventBottomBase = Msg::AddedEventMission01_Bottom + -2;

std::string Quoted(const std::string& name) {
    return "『" + name + "』";
}

}  // namespace

// ---- Missions added

void CastleScrollDirectionController::StepWaitLoadEventChara() {
    CastleEventChara* chara = EventChara();
    // Holds the step while the character is still loading. Without a character there is nothing to
    // wait for, and the notice goes on in the same call.
    if (chara && !chara->IsEndChara()) return;
    kit::ShowBusy(false);
    // The atlas is made only here, after IsEndChara has reported the end of loading.
    if (chara) chara->CreateAtlas();
    m_State = eState::eInitNewEventMissionDirection;
}

void CastleScrollDirectionController::StepInitNewEventMission() {
    SetBanner("", FORWARD_X, "", "", END_X, eTextState::eMIssionAdd);
    std::vector<std::string> lines;
    m_bEventPages = false;
    for (const int id : m_AddedMissionIDArray) {
        const MissionParam::Ptr row = MissionParam::Get(id);
        // An id without a row in the mission table gets no page, so the list can end up shorter
        // than m_AddedMissionIDArray, or empty.
        if (!row) continue;
        // The last row found decides whose title and closing are used, while m_bEventPages stays
        // true once one of the rows has had a character.
        m_EventCharaId = row->GetEventChara();
        m_bEventPages = m_bEventPages || m_EventCharaId > 0;
        lines.push_back(Quoted(row->m_Name));
    }
    StartPages(lines, "\n" + GameMessage::Get(kEventBottomBase + 2 * m_EventCharaId));
    // The title depends on the character, which is known only after the loop over the missions. It
    // is therefore put in after SetBanner, and before BeginBanner sets the banner going.
    if (const Ref<ScrollDirectionController> banner = Banner()) {
        banner->SetMiddleText(GameMessage::Get(kEventTitleBase + 2 * m_EventCharaId), MIDDLE_X, {});
    }
    BeginBanner();
    // Calling front() on an empty vector is undefined, hence the empty text when no mission row
    // was found.
    NaviText(m_StringList.empty() ? std::string() : m_StringList.front(), eEmission::eNormal, m_bEventPages);
    PlaySe(kSeAdded);
    m_State = eState::eWaitNewEventMissionForward;
}

// Polled until the notice has ended. The character is released before NextOrFinish, which may
// already lead on to another notice.
void CastleScrollDirectionController::StepWaitNewEventMissionEnd() {
    if (!IsEnded()) return;
    if (CastleEventChara* chara = EventChara()) chara->ReleaseChara();
    NextOrFinish();
}

// The counterpart of StepInitNewEventMission for missions told without an event character: title
// and closing are fixed texts, and nothing has to be loaded first.
void CastleScrollDirectionController::StepInitNewMission() {
    SetBanner("", FORWARD_X, "新しい依頼が\n追加されました", "", END_X, eTextState::eMIssionAdd);
    std::vector<std::string> lines;
    for (const int id : m_AddedMissionIDArray) {
        if (const MissionParam::Ptr row = MissionParam::Get(id)) lines.push_back(Quoted(row->m_Name));
    }
    StartPages(lines, "\n以上、頼みましたぞ。");
    BeginBanner();
    NaviText(m_StringList.empty() ? std::string() : m_StringList.front(), eEmission::eNormal);
    PlaySe(kSeAdded);
    m_State = eState::eWaitNewMissionForward;
}

// ---- Commanders levelled up on expeditions

void CastleScrollDirectionController::StepInitLevelUpCard() {
    // Only the banner starts here. The navigator and the pages wait for
    // StepWaitLevelUpCardForward, which runs them once the banner has paused.
    SetBanner("", FORWARD_X, "武将が\nレベルアップしました", "", END_X, eTextState::eCardLevelup);
    BeginBanner();
    PlaySe(kSeLevelUp);
    m_State = eState::eWaitLevelUpCardForward;
}

void CastleScrollDirectionController::StepWaitLevelUpCardForward() {
    const Ref<ScrollDirectionController> banner = Banner();
    // ePauseOn is the banner's word that it has come to its pause. A banner that is gone does not
    // hold the notice up.
    if (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOn) return;
    std::vector<std::string> lines;
    for (const SearchManager::LevelupCard& card : m_LevelupCardList) {
        // One line per commander, made from the card and its levels before and after the
        // expedition.
        lines.push_back(SearchLevelUpLine(card.m_iCardID, card.m_iPrevLv, card.m_iNextLv));
    }
    StartPages(lines, "", false);
    if (m_CharaWindow) {
        m_CharaWindow->SetDispState(Navi::eDispState::eMessage, false);
        NaviText(m_StringList.empty() ? std::string() : m_StringList.front(), eEmission::eHappy);
        m_CharaWindow->Disp(clsCommonDefine::UiHeightGame);
    }
    m_State = eState::eDispLevelUpCard;
}

void CastleScrollDirectionController::StepDispLevelUpCard() {
    // StepDispPaged is given the state to go to after the last page and sets m_State itself.
    // Testing m_State right after the call therefore catches the one frame in which the pages ran
    // out, and the level-ups are cleared then; before that they stay with the SearchManager.
    StepDispPaged(eState::eWaitLevelUpCardEnd, false);
    if (m_State == eState::eWaitLevelUpCardEnd)
        UserDataManager::Instance().GetSearchManager().ClearLevelupCardDictionary();
}

void CastleScrollDirectionController::StepWaitLevelUpCardEnd() {
    if (!IsEnded()) return;
    StopPaperSnow();
    NextOrFinish();
}

// ---- Expeditions opened and added

void CastleScrollDirectionController::StepInitSearchAnnounce() {
    // A new lord's tutorial may end after the town has set its buttons up; the button to the searches comes with the
    // news that they are open.
    if (CastleMainManager::Instance) CastleMainManager::Instance->SetupSearchButton();
    SetBanner("", FORWARD_X, GameMessage::Get(Msg::SearchText_Open_Title), "", END_X, eTextState::eSearchOpen);
    // A single fixed text, so the navigator gets it directly and no pages are started.
    NaviText(GameMessage::Get(Msg::SearchText_Open_Text), eEmission::eHappy);
    BeginBanner();
    PlaySe(kSeAdded);
    m_State = eState::eWaitSearchAnnounce;
}

void CastleScrollDirectionController::StepWaitSearchAnnounceEnd() {
    if (!IsEnded()) return;
    // The announcement is a flag of the expeditions, which lives in the user save.
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().Save(0);
    NextOrFinish();
}

void CastleScrollDirectionController::StepInitNewSearch() {
    SetBanner("", FORWARD_X, GameMessage::Get(Msg::SearchText_Add), "", END_X, eTextState::eSearchAdd);
    std::vector<std::string> lines;
    // Each search found becomes a line of its own, with its name put in for STR1 of the message.
    // Ids without a row in the table are passed over.
    for (const int id : m_AddedSearchIDArray) {
        if (const SearchParam::Ptr row = SearchParam::Get(id)) {
            lines.push_back(GameMessage::Get(Msg::SearchText_Add_Item, GameMessage::eKeyword::STR1, row->m_Name));
        }
    }
    StartPages(lines, GameMessage::Get(Msg::SearchText_Add_End));
    BeginBanner();
    NaviText(m_StringList.empty() ? std::string() : m_StringList.front(), eEmission::eNormal);
    PlaySe(kSeAdded);
    m_State = eState::eWaitNewSearchForward;
}

void CastleScrollDirectionController::StepWaitNewSearchEnd() {
    if (!IsEnded()) return;
    // The searches told are marked in the user save, so that a game that dies before its quit does not tell them
    // again at its next start.
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().Save(0);
    NextOrFinish();
}

// ---- Buildings opened by specialities or through allies, and closed

void CastleScrollDirectionController::OpenRewardWindow(std::vector<int>& list, int dispState, eState next) {
    // Without a window the state still moves on to next, and StepWaitRewardWindow then finishes
    // the notice instead of waiting for an answer that cannot come.
    if (m_LevelupRewardWindow) {
        // The ids and the display state go in before SetUp, which takes no arguments and has only
        // what the window already holds to work from.
        m_LevelupRewardWindow->SetIDList(list);
        m_LevelupRewardWindow->SetDispState(static_cast<LevelUpRewardWindow::eDispState>(dispState));
        m_LevelupRewardWindow->SetUp();
        m_LevelupRewardWindow->Open();
    }
    m_State = next;
}

void CastleScrollDirectionController::StepInitSpecialtyDirection() {
    // Here the ids come from the controller's own lists, brought up to date first, and not from
    // the BuildingLockManager as in the two steps for allies below.
    CreateBuildingIDList();
    OpenRewardWindow(m_BuildingIDListOfSpeciality, static_cast<int>(LevelUpRewardWindow::eDispState::eGetSpeciality),
                     eState::eWaitSpecialtyDirection);
}

void CastleScrollDirectionController::StepInitFriendOpenBuildingDirection() {
    BuildingLockManager& locks = UserDataManager::Instance().GetBuildingLockManager();
    // The ids are copied into the member before the manager's list is cleared, so the window still
    // has them to show. Clearing at this point counts the buildings as told when the window opens,
    // not when the lord closes it.
    m_BuildingIDList = locks.GetNotNotifiedOpendFriendBuildingData();
    if (!m_BuildingIDList.empty()) locks.ClearNotNotifiedOpendFriendBuildingData();
    OpenRewardWindow(m_BuildingIDList, static_cast<int>(LevelUpRewardWindow::eDispState::eFriendOpenBuilding),
                     eState::eWaitFriendOpenBuildingDirection);
}

void CastleScrollDirectionController::StepInitFriendCloseBuildingDirection() {
    BuildingLockManager& locks = UserDataManager::Instance().GetBuildingLockManager();
    // Uses the same member as the step for opened buildings and overwrites its ids, so the two
    // notices have to run one after the other.
    m_BuildingIDList = locks.GetNotNotifiedClosedFriendBuildingData();
    if (!m_BuildingIDList.empty()) locks.ClearNotNotifiedClosedFriendBuildingData();
    OpenRewardWindow(m_BuildingIDList, static_cast<int>(LevelUpRewardWindow::eDispState::eFriendCloseBuilding),
                     eState::eWaitFriendCloseBuildingDirection);
}

void CastleScrollDirectionController::StepWaitRewardWindow() {
    if (!m_LevelupRewardWindow) return Finish();
    // Read once, before Close can be called. In the frame of the lord's answer the copy still says
    // eOpen, so the test for eClose below fails, and the end is reported by a later call that
    // finds the window closed.
    const eWindowState window = m_LevelupRewardWindow->GetWindowState();
    if (window == eWindowState::eOpen && m_LevelupRewardWindow->GetAnswer() == LevelUpRewardWindow::eAnswer::eClose) {
        m_LevelupRewardWindow->Close();
    }
    if (window == eWindowState::eClose) {
        m_State = eState::eIdle;
        m_Anser = eAnswer::eEnd;
    }
}

// ---- The united sieges opened

void CastleScrollDirectionController::StepInitOpenRaidMulti() {
    SetBanner(GameMessage::Get(Msg::RaidMultiReleaseMessage1), FORWARD_X,
              GameMessage::Get(Msg::RaidMultiReleaseMessage2), GameMessage::Get(Msg::RaidMultiReleaseMessage3), END_X,
              eTextState::eRaidMultiOpen);
    BeginBanner();
    // The window comes up together with the banner here, while the level-up notice shows it only
    // after the banner's pause. That is why the next step already has to update it every frame.
    if (m_CharaWindow) {
        m_CharaWindow->SetDispState(Navi::eDispState::eMessage, false);
        NaviText(GameMessage::Get(Msg::LevelupTextRaidMultiEntry) + "\n" +
                     GameMessage::Get(Msg::LevelupTextBattleShortcutMenu),
                 eEmission::eHappy);
        m_CharaWindow->Disp(clsCommonDefine::UiHeightGame);
    }
    m_State = eState::eWaitOpenRaidMultiForward;
}

void CastleScrollDirectionController::StepWaitOpenRaidMultiForward() {
    if (m_CharaWindow) m_CharaWindow->UpdateMain();
    const Ref<ScrollDirectionController> banner = Banner();
    if (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOn) return;
    m_State = eState::eDispOpenRaidMulti;
}

void CastleScrollDirectionController::StepDispOpenRaidMulti() {
    if (m_CharaWindow) m_CharaWindow->UpdateMain();
    const auto& touches = Input::Touches();
    // Only a finger lifted in this frame leads on to the question; one that is held or moved does
    // not. With no touches at all, none_of is true and the step keeps waiting.
    if (std::ranges::none_of(touches, [](const Touch& touch) { return touch.phase == Touch::Phase::Ended; })) return;
    NaviText(GameMessage::Get(Msg::LevelupTextRaidMultiConfirm), eEmission::eHappy);
    if (m_CharaWindow) {
        m_CharaWindow->SetCloseButtonActive(true);
        m_CharaWindow->SetRaidMultiButtonActive(true);
    }
    // The window lies in the layer below the banner, whose blocker would keep the lord from both buttons.
    if (const Ref<ScrollDirectionController> banner = Banner()) {
        banner->SetTouchBlockerActive(false);
        // The result is dropped, so the call counts only for its effect on the banner. A tap that
        // the banner hears later still is caught by m_bRaidQuestionAsked in the next step.
        banner->GetAnswer();
    }
    m_bRaidQuestionAsked = false;
    m_State = eState::eDispOpenRaidMultiConfrim;
}

void CastleScrollDirectionController::StepDispOpenRaidMultiConfrim() {
    if (!m_CharaWindow) return;
    m_CharaWindow->UpdateMain();
    Navi::eAnswer answer = m_CharaWindow->GetAnswer();
    // The banner covers the window's close button, so a tap on the banner closes too; but not the tap that brought
    // the question, which the banner may hear a frame later.
    const Ref<ScrollDirectionController> banner = Banner();
    const bool bannerTapped = banner && banner->GetAnswer() == ScrollDirectionController::eAnswer::ePauseOff;
    // The flag is false at the first call after the question. A banner tap in that call makes
    // exchange return false and leaves the answer as it was; from the second call on the flag is
    // true, and a tap turns the answer into eClose, even over one from the window.
    if (bannerTapped && std::exchange(m_bRaidQuestionAsked, true)) answer = Navi::eAnswer::eClose;
    m_bRaidQuestionAsked = true;
    if (answer != Navi::eAnswer::eRaidMulti && answer != Navi::eAnswer::eClose) return;
    // Lets the paused banner run on while the window hides. The two states chosen below both wait
    // for the window to be closed, and differ in what they report afterwards.
    if (banner) banner->PauseOff();
    m_CharaWindow->Hide();
    m_State = answer == Navi::eAnswer::eRaidMulti ? eState::eWaitOpenRaidMultiWebView : eState::eWaitOpenRaidMulti;
}

// The path for a lord who closed the question. WtbUnlockRequest goes out once the window is closed
// and before the end is reported.
void CastleScrollDirectionController::StepWaitOpenRaidMulti() {
    if (m_CharaWindow) m_CharaWindow->UpdateMain();
    if (!IsNaviClose()) return;
    WtbUnlockRequest();
    m_State = eState::eIdle;
    m_Anser = eAnswer::eEnd;
}

// The path for a lord who chose the united sieges. Nothing is opened here: the answer in m_Anser
// leaves that to its reader, and it is given only after the window has closed.
void CastleScrollDirectionController::StepWaitOpenRaidMultiWebView() {
    if (m_CharaWindow) m_CharaWindow->UpdateMain();
    if (!IsNaviClose()) return;
    m_State = eState::eIdle;
    m_Anser = eAnswer::eOpenRaidMultiWebView;
}

}  // namespace tw
