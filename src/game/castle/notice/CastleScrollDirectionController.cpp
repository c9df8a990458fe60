/*
 * Plays the town's notices one after another as a state machine. UpdateMain runs at most one step
 * a call, found in a table by m_State, and a step moves on by writing m_State. The shared steps
 * give a banner notice its course: StepForward waits for the banner and brings up the navigator,
 * StepDisp or StepDispPaged waits for the player, and IsEnded waits until both are gone.
 * NextOrFinish then lets isRemainDirection pick the next notice, or has Finish return to idle and
 * leave an answer.
 */
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/castle/hub/clsCastleManage.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "base/Text.h"
#include "engine/particles/ParticleSystem.h"
#include "game/api/PlayerApi.h"
#include "game/castle/bonus/CastleLoginBonusWindow.h"
#include "game/castle/effects/CastleGridFlicker.h"
#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/castle/navi/CastleEventChara.h"
#include "game/castle/navi/LevelUpRewardWindow.h"
#include "game/core/SoundManager.h"
#include "game/core/clsGameMaster.h"
#include "game/core/social/TwitterAccess.h"
#include "game/data/GlobalData.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/GlobalParam.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/ScreenKit.h"
#include "messages/castle_notice.h"

namespace tw {
namespace {

using Navi = CastleCharaWindowController;
using eBannerAnswer = ScrollDirectionController::eAnswer;

UserDataManager& User() {
    return UserDataManager::Instance();
}

PlayerDataManager& Player() {
    return User().GetPlayerDataManager();
}

}  // namespace

DEFINE_COMPONENT(CastleScrollDirectionController) {
    SETTINGS(m_LevelupRewardWindow, m_LoginBonusWindow, m_GridFlicker, m_TwitterAccess, m_EffectObject);
}

// One step for each state, in the order of eState; null for the states that wait for a reply.
const CastleScrollDirectionController::Step CastleScrollDirectionController::kSteps[] = {
    nullptr,  // eIdle
    &CastleScrollDirectionController::StepInitLevelDirection,
    &CastleScrollDirectionController::StepWaitLevelUpParamForward,
    &CastleScrollDirectionController::StepDispLevelUpParam,
    &CastleScrollDirectionController::StepWaitLevelUpParamEnd,
    &CastleScrollDirectionController::StepWaitLevelUpItemForward,
    &CastleScrollDirectionController::StepDispLevelUpItem,
    &CastleScrollDirectionController::StepWaitLevelUpItemEnd,
    &CastleScrollDirectionController::StepInitNotifiedLevelUpSpecialBonus,
    &CastleScrollDirectionController::StepWaitNotifiedLevelUpSpecialBonusForward,
    &CastleScrollDirectionController::StepDispNotifiedLevelUpSpecialBonus,
    &CastleScrollDirectionController::StepWaitSpecialBonusEnd,
    &CastleScrollDirectionController::StepInitClearMissionDirection,
    &CastleScrollDirectionController::StepWaitClearMissionLoadEventChara,
    &CastleScrollDirectionController::StepWaitClearMissionForward,
    &CastleScrollDirectionController::StepDispClearMissionMessage,
    &CastleScrollDirectionController::StepDispClearMissionGetRewardConfirm,
    nullptr,  // eWaitMissionClear
    &CastleScrollDirectionController::StepErrorMissionRetry,
    nullptr,  // eWaitMissionGetReward
    &CastleScrollDirectionController::StepErrorMissionRetry,
    &CastleScrollDirectionController::StepErrorGotReward,
    nullptr,  // eWaitSetAutoFavorites
    &CastleScrollDirectionController::StepErrorSetAutoFavorites,
    &CastleScrollDirectionController::StepWaitMissionCardGetDirection,
    &CastleScrollDirectionController::StepWaitClearMissionMoveGage,
    &CastleScrollDirectionController::StepDispClearMissionContributionConfirm,
    &CastleScrollDirectionController::StepDispClearMissionContributionSelect,
    &CastleScrollDirectionController::StepWaitClearMissionTwitter,
    nullptr,  // eWaitClearMissionFacebook: no button answers for that service
    nullptr,  // eWaitClearMissionPost
    &CastleScrollDirectionController::StepDispClearMissionPostRewardGachaP,
    &CastleScrollDirectionController::StepWaitClearMissionEnd,
    &CastleScrollDirectionController::StepInitClearMissionOpenBuilding,
    &CastleScrollDirectionController::StepWaitClearMissionOpenBuildingForward,
    &CastleScrollDirectionController::StepDispClearMissionOpenBuilding,
    &CastleScrollDirectionController::StepWaitClearMissionOpenBuildingClose,
    &CastleScrollDirectionController::StepWaitLoadEventChara,
    &CastleScrollDirectionController::StepInitNewEventMission,
    &CastleScrollDirectionController::StepWaitNewEventMissionForward,
    &CastleScrollDirectionController::StepDispNewEventMission,
    &CastleScrollDirectionController::StepWaitNewEventMissionEnd,
    &CastleScrollDirectionController::StepInitNewMission,
    &CastleScrollDirectionController::StepWaitNewMissionForward,
    &CastleScrollDirectionController::StepDispNewMission,
    &CastleScrollDirectionController::StepWaitPlainEnd,
    &CastleScrollDirectionController::StepInitLoginBonusDirection,
    &CastleScrollDirectionController::StepWaitLoginBonusDirectionForward,
    &CastleScrollDirectionController::StepDispLoginBonusItem,
    &CastleScrollDirectionController::StepWaitLoginBonusDirectionEnd,
    &CastleScrollDirectionController::StepInitLoginSpecialityInfo,
    &CastleScrollDirectionController::StepDispLoginSpecialityInfo,
    &CastleScrollDirectionController::StepWaitLoginSpecialityEnd,
    &CastleScrollDirectionController::StepInitLoginDummyRewardInfo,
    &CastleScrollDirectionController::StepDispLoginDummyRewardInfo,
    &CastleScrollDirectionController::StepWaitLoginDummyRewardEnd,
    &CastleScrollDirectionController::StepInitLoginGachaPInfo,
    &CastleScrollDirectionController::StepDispLoginGachaPInfo,
    &CastleScrollDirectionController::StepWaitLoginGachaPInfoEnd,
    &CastleScrollDirectionController::StepInitLoginLordInfo,
    &CastleScrollDirectionController::StepDispLoginLordInfo,
    &CastleScrollDirectionController::StepWaitLoginLordInfoEnd,
    &CastleScrollDirectionController::StepInitSpecialtyDirection,
    &CastleScrollDirectionController::StepWaitRewardWindow,
    &CastleScrollDirectionController::StepInitFriendOpenBuildingDirection,
    &CastleScrollDirectionController::StepWaitRewardWindow,
    &CastleScrollDirectionController::StepInitFriendCloseBuildingDirection,
    &CastleScrollDirectionController::StepWaitRewardWindow,
    &CastleScrollDirectionController::StepInitLevelUpCard,
    &CastleScrollDirectionController::StepWaitLevelUpCardForward,
    &CastleScrollDirectionController::StepDispLevelUpCard,
    &CastleScrollDirectionController::StepWaitLevelUpCardEnd,
    &CastleScrollDirectionController::StepInitSearchAnnounce,
    &CastleScrollDirectionController::StepWaitSearchAnnounce,
    &CastleScrollDirectionController::StepDispSearchAnnounce,
    &CastleScrollDirectionController::StepWaitSearchAnnounceEnd,
    &CastleScrollDirectionController::StepInitNewSearch,
    &CastleScrollDirectionController::StepWaitNewSearchForward,
    &CastleScrollDirectionController::StepDispNewSearch,
    &CastleScrollDirectionController::StepWaitNewSearchEnd,
    &CastleScrollDirectionController::StepMissionTimeOver,
    &CastleScrollDirectionController::StepInitOpenRaidMulti,
    &CastleScrollDirectionController::StepWaitOpenRaidMultiForward,
    &CastleScrollDirectionController::StepDispOpenRaidMulti,
    &CastleScrollDirectionController::StepDispOpenRaidMultiConfrim,
    &CastleScrollDirectionController::StepWaitOpenRaidMulti,
    &CastleScrollDirectionController::StepWaitOpenRaidMultiWebView,
    &CastleScrollDirectionController::StepInitNotifiedBuildSpecialBonus,
    &CastleScrollDirectionController::StepWaitNotifiedBuildSpecialBonusForward,
    &CastleScrollDirectionController::StepDispNotifiedBuildSpecialBonus,
    &CastleScrollDirectionController::StepWaitSpecialBonusEnd,
};

void CastleScrollDirectionController::Awake() {
    // The first controller keeps the place; a later one does not replace it.
    if (!Instance) Instance = Ref<CastleScrollDirectionController>(this);
}

void CastleScrollDirectionController::OnDestroy() {
    // Only the controller that holds the place gives it up, so destroying a second one leaves the
    // first reachable.
    if (Instance.Get() == this) Instance = {};
}

void CastleScrollDirectionController::Setup(float gridSize) {
    // The navigator is looked up only here, so it has to exist by now: StepDisp and StepDispPaged
    // stay in their state without it.
    m_CharaWindow = Navi::Instance;
    if (m_CharaWindow) m_CharaWindow->Setup();
    if (m_GridFlicker) m_GridFlicker->Setup(gridSize);
    if (m_EffectObject)
        m_EffectPaperSnow = m_EffectObject->GetComponentInChildren<ParticleSystem>(Search::IncludeInactive);
}

void CastleScrollDirectionController::UpdateMain() {
    // This checks the number of steps, not their order: a state added in the middle of eState
    // needs its step at the same place in the table.
    static_assert(std::size(kSteps) == static_cast<size_t>(eState::eMax));
    // While the navigator's assets still load, the state machine stands still. In the call where
    // downloadAsset returns false, the current step runs at once.
    if (m_CharaWindow && m_CharaWindow->GetLoadingState() == Navi::eLoadingState::eLoading &&
        m_CharaWindow->downloadAsset()) {
        return;
    }
    const int state = static_cast<int>(m_State);
    if (state <= 0 || state >= static_cast<int>(eState::eMax)) return;
    // A null step leaves the state alone, so a waiting state lasts until something other than this
    // table changes m_State.
    if (const Step step = kSteps[state]) (this->*step)();
}

// ---- Choosing the next notice

bool CastleScrollDirectionController::isRemainDirection() {
    // Despite its name this is more than a query: it picks the next notice, sets m_State to its
    // first step and may take the news from its manager. The order of the checks is the order of
    // the notices, so a speciality's buildings come before a cleared mission, and that before a
    // new level. A caller that gets true must leave m_State as it is.
    UserDataManager& user = User();
    BuildingLockManager& locks = user.GetBuildingLockManager();
    MissionManager& missions = user.GetMissionManager();
    GlobalData& global = GlobalData::GetInstance();
    PlayerDataManager& player = Player();
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    const auto set = [this](eState state) {
        m_State = state;
        return true;
    };

    if (!locks.GetNotNotifiedBuildingDataForSpeciality().empty()) return set(eState::eInitSpecialtyDirection);
    if (!global.bPlayLoginBonusDirection && global.playerLogin() && global.playerLogin()->socialBonus) {
        const RDHTypes::SocialBonus& social = *global.playerLogin()->socialBonus;
        const bool points = social.buildFriendPt > 0 || social.supportFriendPt > 0 || social.likeFriendPt > 0;
        if (social.dummyEntryCount > 0 || points) {
            // Marked before the notice plays, so the next call passes on to other news instead of
            // choosing this one again. A bonus with neither entries nor points leaves the flag
            // unset.
            global.bPlayLoginBonusDirection = true;
            // Substitute battles come first: a count of 3 starts with their rewards, while a count
            // of 0 with 20 points starts with the points.
            return set(social.dummyEntryCount > 0 ? eState::eInitLoginDummyRewardInfo : eState::eInitLoginGachaPInfo);
        }
    }
    if (!locks.GetNotNotifiedOpendFriendBuildingData().empty()) return set(eState::eInitFriendOpenBuildingDirection);
    if (!locks.GetNotNotifiedClosedFriendBuildingData().empty()) return set(eState::eInitFriendCloseBuildingDirection);
    // At its mission scroll step the tutorial enters the mission notice even when no mission is
    // cleared.
    if (missions.IsExistCleardMission() ||
        (tutorial && tutorial->GetStep() == TutorialMainManager::eState::eMission_01_DispMissionScroll)) {
        return set(eState::eInitClearMissionDirection);
    }
    // A level counts as news until notifiedLevel has caught up with it.
    if (player.notifiedLevel < player.level) return set(eState::eInitLevelDirection);

    // The notices above return before this line, so snow that is falling goes on through them. It
    // ends as soon as a lesser notice or nothing follows.
    StopPaperSnow();
    if (missions.IsAddedNewMission()) return set(TakeNewMissions(missions));
    SearchManager& searches = user.GetSearchManager();
    if (searches.IsNotifiedLevelupCard()) {
        m_LevelupCardList = searches.GetLevelupCardDictionary();
        return set(eState::eInitLevelUpCard);
    }
    // Search news waits for the end of the main tutorial. Nothing is taken from the manager before
    // that, so it is not lost.
    if (global.IsSearchOpen() && TutorialMainManager::IsEndMainTutorial()) {
        if (const std::optional<eState> news = TakeSearchNews(searches)) return set(*news);
    }
    // WtbUnlockRequest sets wtbUnlock to 1, which keeps this notice from being chosen again.
    if (global.IsOpenRaidMultiBattleShortcutMenu() && player.wtbUnlock == 0 && player.level >= RAID_OPEN_LEVEL) {
        return set(eState::eInitOpenRaidMulti);
    }
    // The build bonus is not chosen here but by BeginNotifiedBuildSpecialBonusDirection. If its
    // first state is already set and no other news came before it, true leaves it standing so that
    // it plays; other news found above would have replaced the state.
    return m_State == eState::eInitNotifiedBuildSpecialBonusDirection;
}

CastleScrollDirectionController::eState CastleScrollDirectionController::TakeNewMissions(MissionManager& missions) {
    // Event missions go first, for one character at a time. Plain missions, and those of another
    // character, keep their flags and are found by a later call.
    if (missions.IsAddedNewEventMission()) {
        const int chara = missions.GetAddedNewEventMissionCharaId();
        if (CastleEventChara* events = EventChara()) events->LoadChara(eEmission::eNormal, chara);
        kit::ShowBusy(true);
        // The list is fetched before the flag is reset, and the reset covers just this character.
        m_AddedMissionIDArray = missions.GetAddedEventMissionList(chara);
        missions.ResetAddedEventMissionFlg(chara);
        return eState::eWaitLoadEventChara;
    }
    m_AddedMissionIDArray = missions.GetAddedMissionList();
    missions.ResetAddedMissionFlg();
    return eState::eInitNewMissionDirection;
}

std::optional<CastleScrollDirectionController::eState> CastleScrollDirectionController::TakeSearchNews(
    SearchManager& searches) {
    // The opening of the searches is told before any new search, and is marked as told at once.
    // Searches added meanwhile keep their flag and come up at the next call; an empty result means
    // that there is no news and m_State stays as it was.
    if (!searches.IsOpenAnnounce()) {
        searches.OpenAnnounce();
        return eState::eInitSearchAnnounce;
    }
    if (!searches.IsAddedNewSearch()) return std::nullopt;
    m_AddedSearchIDArray = searches.GetAddedSearchList();
    searches.ResetAddedSearchFlg();
    return eState::eInitNewSearchDirection;
}

void CastleScrollDirectionController::BeginNotifiedBuildSpecialBonusDirection() {
    // A notice that is already running must not be cut off, so the request counts only in idle and
    // is otherwise dropped.
    if (m_State != eState::eIdle) return;
    if (TutorialMainManager::Instance() || Player().notifiedBuildSpecialBonus) return;
    // With a coefficient of 1 or more, or no bonus level of at least 1, there is no faster
    // building to tell of.
    if (GlobalParam::buildCoeff() >= 1.0f || GlobalParam::buildBonusCastleLv() < 1) return;
    // A lord past the bonus's level builds at the normal pace, so he is not told that his buildings go fast.
    if (Player().level > GlobalParam::buildBonusCastleLv()) return;
    m_State = eState::eInitNotifiedBuildSpecialBonusDirection;
}

// ---- Shared steps

Ref<ScrollDirectionController> CastleScrollDirectionController::Banner() const {
    // Looked up at each use instead of being kept, so every caller has to allow for a null banner.
    return ScrollDirectionController::Instance;
}

void CastleScrollDirectionController::SetBanner(const std::string& forward, float forwardX, const std::string& middle,
                                                const std::string& end, float endX, eTextState kind, Vector3 pos) {
    // This only prepares the texts, the kind and the place; the banner starts with a separate
    // Begin.
    const Ref<ScrollDirectionController> banner = Banner();
    if (!banner) return;
    banner->SetForwardText(forward, forwardX);
    banner->SetMiddleText(middle, MIDDLE_X, {});
    banner->SetEndText(end, endX);
    banner->SetTextState(kind);
    banner->SetPos(pos);
}

void CastleScrollDirectionController::BeginBanner() {
    if (const Ref<ScrollDirectionController> banner = Banner()) {
        banner->Begin(true, BANNER_WIDTH, clsCommonDefine::UiFrontGame);
    }
}

void CastleScrollDirectionController::NaviText(const std::string& text, eEmission emission, bool bEvent) {
    if (m_CharaWindow) m_CharaWindow->SetMessage(text, emission, bEvent);
}

bool CastleScrollDirectionController::IsNaviOpen() const {
    // A missing navigator counts as not open here but as closed in IsNaviClose. So a step that
    // shows a message does not go on without it, while a step that waits for the end is not held
    // up by it.
    return m_CharaWindow && m_CharaWindow->GetWindowState() == Navi::eWindowState::eOpen;
}

bool CastleScrollDirectionController::IsNaviClose() const {
    return !m_CharaWindow || m_CharaWindow->GetWindowState() == Navi::eWindowState::eClose;
}

void CastleScrollDirectionController::StepForward(eState next) {
    const Ref<ScrollDirectionController> banner = Banner();
    // The banner has to reach its pause before the navigator comes up. Without a banner there is
    // nothing to wait for and the step goes on at once.
    if (banner && banner->GetAnswer() != eBannerAnswer::ePauseOn) return;
    if (m_CharaWindow) {
        m_CharaWindow->SetDispState(Navi::eDispState::eMessage, false);
        m_CharaWindow->Disp(clsCommonDefine::UiHeightGame);
    }
    m_State = next;
}

void CastleScrollDirectionController::StepDisp(eState next, bool closeCounts) {
    if (!m_CharaWindow) return;
    // The navigator is driven from the step itself, so this has to run each frame, also while the
    // window is still opening.
    m_CharaWindow->UpdateMain();
    if (!IsNaviOpen()) return;
    const Ref<ScrollDirectionController> banner = Banner();
    // Without a banner the notice counts as tapped, so it is dismissed as soon as the navigator is
    // open.
    const bool tapped = !banner || banner->GetAnswer() == eBannerAnswer::ePauseOff;
    // Just the notices that pass closeCounts may also be ended by the navigator's own close
    // button.
    const bool closed = closeCounts && m_CharaWindow->GetAnswer() == Navi::eAnswer::eClose;
    if (!tapped && !closed) return;
    m_CharaWindow->Hide();
    // The banner is released together with the navigator, because IsEnded waits until it no longer
    // plays.
    if (banner) banner->PauseOff();
    m_State = next;
}

void CastleScrollDirectionController::StartPages(const std::vector<std::string>& lines, const std::string& closing,
                                                 bool joined) {
    // The pages are only stored here. StepDispPaged moves the index on before it shows a page, so
    // the first page has to be put out by whoever starts the notice.
    m_StringList = MakePages(lines, closing, joined);
    m_CurrentIndex = 0;
}

void CastleScrollDirectionController::StepDispPaged(eState next, bool bEvent) {
    if (!m_CharaWindow) return;
    m_CharaWindow->UpdateMain();
    if (!IsNaviOpen()) return;
    const Ref<ScrollDirectionController> banner = Banner();
    if (banner && banner->GetAnswer() != eBannerAnswer::ePauseOff) return;
    // With two pages the first tap moves the index to 1 and shows the second page; the next tap
    // moves it to 2, past the end, and closes the notice. An empty list closes at the first tap.
    ++m_CurrentIndex;
    if (m_CurrentIndex < static_cast<int>(m_StringList.size())) {
        // The banner stays unrolled for the next page.
        if (banner) banner->PlayImmediate();
        NaviText(m_StringList[static_cast<size_t>(m_CurrentIndex)], eEmission::eNormal, bEvent);
        return;
    }
    m_CharaWindow->Hide();
    if (banner) banner->PauseOff();
    m_State = next;
}

bool CastleScrollDirectionController::IsEnded() {
    // Asking also drives the navigator's closing, so a waiting step has to ask every frame or the
    // window would not get its updates from here.
    if (m_CharaWindow) m_CharaWindow->UpdateMain();
    const Ref<ScrollDirectionController> banner = Banner();
    return (!banner || !banner->IsPlay()) && IsNaviClose();
}

void CastleScrollDirectionController::StepWaitPlainEnd() {
    if (IsEnded()) NextOrFinish();
}

void CastleScrollDirectionController::NextOrFinish() {
    // The next notice has already set m_State, so nothing may be written after this returns true.
    if (isRemainDirection()) return;
    Finish();
}

void CastleScrollDirectionController::Finish(eAnswer answer, bool blockTutorial) {
    if (m_CharaWindow) m_CharaWindow->Delete();
    // Idle has no step, so UpdateMain does nothing more until a notice is chosen again.
    m_State = eState::eIdle;
    m_Anser = answer;
    // A running tutorial takes the town back through its own next step: until then nothing under it is touched.
    if (!blockTutorial) return;
    if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) tutorial->ShowFrontBarrier();
}

void CastleScrollDirectionController::PlayPaperSnow() {
    // Snow that is already falling is left alone, so a second festive notice does not restart it.
    if (!m_EffectPaperSnow || m_EffectPaperSnow->IsPlaying()) return;
    // The old scraps are removed first, so the new snow starts from an empty screen.
    m_EffectPaperSnow->Clear();
    m_EffectPaperSnow->Stop();
    m_EffectPaperSnow->Play();
}

void CastleScrollDirectionController::StopPaperSnow() {
    if (m_EffectPaperSnow) m_EffectPaperSnow->Stop();
}

CastleEventChara* CastleScrollDirectionController::EventChara() {
    // The cast is unchecked and relies on the Castle slot holding a clsCastleManage. An empty slot
    // gives null, which callers have to test.
    const auto& castle = clsGameMaster::McManage().at(static_cast<size_t>(clsGameMaster::eGameMasterMode::Castle));
    return castle ? &static_cast<clsCastleManage&>(*castle).GetEventChara() : nullptr;
}

void CastleScrollDirectionController::PlaySe(int se) {
    // The number is cast without a check, so it has to be a value of SoundManager::eSE. Without a
    // sound manager nothing plays.
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(static_cast<SoundManager::eSE>(se), 1, 1);
}

void CastleScrollDirectionController::DestroyForReturnTitle() {
    StopPaperSnow();
    if (m_EffectObject) m_EffectObject->Destroy();
    // The particle system was found under the object just destroyed. With the reference dropped,
    // later calls to start or stop the snow do nothing.
    m_EffectPaperSnow = {};
}

void CastleScrollDirectionController::CreateBuildingIDList() {
    BuildingLockManager& locks = User().GetBuildingLockManager();
    BGManager& looks = User().GetBGManager();
    // Each list is a new one: the navigator window holds the previous lists and empties them when it is done.
    m_BuildingIDList = locks.GetNotNotifiedBuildingData();
    if (!m_BuildingIDList.empty()) locks.ClearNotNotifiedBuildingData();
    m_BuildingIDListOfSpeciality = locks.GetNotNotifiedBuildingDataForSpeciality();
    // isRemainDirection tests this same list, so leaving it filled would bring the speciality
    // notice up again after it ends. Each list is therefore taken first and cleared in the manager
    // right after.
    if (!m_BuildingIDListOfSpeciality.empty()) locks.ClearNotNotifiedBuildingDataForSpeciality();
    m_BGIDList = looks.GetNotNotifiedBGArray();
    if (!m_BGIDList.empty()) looks.CrearNotNotifiedBGList();
    m_EffectIDList = looks.GetNotNotifiedEffectList();
    if (!m_EffectIDList.empty()) looks.CrearNotNotifiedEffectList();
}

void CastleScrollDirectionController::BeginOpenedBanner(bool withIcons) {
    // Only the middle text is used; the two side texts are set empty, which also removes those of
    // an earlier notice.
    SetBanner("", FORWARD_X, GameMessage::Get(Msg::SearchText_Add_Building_Scroll), "", END_X, eTextState::eItemAdd);
    if (const Ref<ScrollDirectionController> banner = Banner()) {
        banner->Begin(true, BANNER_WIDTH, false, true, clsCommonDefine::UiFrontGame);
    }
    // Icons are loaded just for lists that can hold backgrounds or effects, as buildings alone do
    // not ask for them here.
    if (withIcons && m_CharaWindow) m_CharaWindow->StartLoadBGEffectIcon();
}

// ---- Texts

std::vector<std::string> CastleScrollDirectionController::MakePages(const std::vector<std::string>& lines,
                                                                    const std::string& closing, bool joined) {
    // Splits the lines into pages of PAGE_LINES. One line more than that gives a full page and a
    // second page with a single line, and the closing words go on that last page. Without lines
    // there are no pages and the closing is dropped.
    std::vector<std::string> pages;
    std::string page;
    int onPage = 0;
    for (const std::string& line : lines) {
        // Lines that bring their own line break, as those of SearchLevelUpLine do, are put
        // together with joined off; otherwise a blank line would stand between them.
        if (onPage > 0 && joined) page += "\n";
        page += line;
        if (++onPage == PAGE_LINES) {
            pages.push_back(std::move(page));
            // A moved-from string has no defined content, so it is cleared before the next page is
            // built on it.
            page.clear();
            onPage = 0;
        }
    }
    if (onPage > 0) pages.push_back(std::move(page));
    if (!pages.empty()) pages.back() += closing;
    return pages;
}

std::string CastleScrollDirectionController::LevelUpText(const LevelRow& before, const LevelRow& after, int newLevel,
                                                         int bonusLevel) {
    // Limits are told as the gain between the two rows, and only if they grew; rewards are told as
    // the amount in the new level's row. If nothing applies the text is empty.
    std::vector<std::string> lines;
    const auto line = [&](GameMessage::eID id, int value) {
        lines.push_back(Text::Format(GameMessage::Get(id), value));
    };
    if (after.friend_num > before.friend_num) line(Msg::LevelupTextFriend, after.friend_num - before.friend_num);
    if (after.food_max > before.food_max) line(Msg::LevelupTextKomeMax, after.food_max - before.food_max);
    if (after.trade_max > before.trade_max) line(Msg::LevelupTextRyoMax, after.trade_max - before.trade_max);
    if (after.cost_max > before.cost_max) line(Msg::LevelupTextUnitCost, after.cost_max - before.cost_max);
    if (after.grid_num > before.grid_num) {
        // grid_num is the length of a side, so the gain is a difference of squares: from 10 to 12
        // it is 144 - 100 = 44 squares.
        line(Msg::LevelupTextGrid, after.grid_num * after.grid_num - before.grid_num * before.grid_num);
    }
    if (after.reward_ryo > 0) line(Msg::LevelupTextJewel, after.reward_ryo);
    // Zeni and rice are named only above the bonus level: with a bonus level of 5, reaching 5
    // leaves them out and reaching 6 names them.
    if (bonusLevel < newLevel) {
        if (after.reward_zeni > 0) line(Msg::LevelupTextZeni, after.reward_zeni);
        if (after.reward_kome > 0) line(Msg::LevelupTextKome, after.reward_kome);
    }
    if (after.town_num > before.town_num) lines.push_back(GameMessage::Get(Msg::LevelupTextGetCastle));
    std::string text;
    for (const std::string& each : lines) text += (text.empty() ? "" : "\n") + each;
    return text;
}

std::string CastleScrollDirectionController::SpecialityText(int64_t ryo, int64_t kome) {
    // An income of zero or less gets no line, so without any income the text is empty. The line
    // break is put in only when both are told.
    std::string text;
    if (ryo > 0) text += Text::Format(GameMessage::Get(Msg::LoginSpecialityGetRyo), ryo);
    if (kome > 0)
        text += (text.empty() ? "" : "\n") + Text::Format(GameMessage::Get(Msg::LoginSpecialityGetKome), kome);
    return text;
}

std::string CastleScrollDirectionController::DummyRewardText(const RDHTypes::SocialBonus& bonus) {
    std::string text;
    if (bonus.dummyEntryCount > 0)
        text += Text::Format(GameMessage::Get(Msg::LoginDummyBattleCount), bonus.dummyEntryCount);
    // Each reward below begins with a line break of its own, so this one makes a blank line
    // between the count of battles and the rewards.
    text += "\n";
    const std::pair<GameMessage::eID, int> rewards[] = {{Msg::LoginDummyRewardGetKome, bonus.dummyRewardKome},
                                                        {Msg::LoginDummyRewardGetZeni, bonus.dummyRewardZeni},
                                                        {Msg::LoginDummyRewardGetRyo, bonus.dummyRewardRyo},
                                                        {Msg::LoginDummyRewardGetExp, bonus.dummyRewardExp}};
    for (const auto& [id, value] : rewards) {
        if (value > 0) text += "\n" + Text::Format(GameMessage::Get(id), value);
    }
    return text;
}

std::string CastleScrollDirectionController::GachaPointText(const RDHTypes::SocialBonus& bonus) {
    std::vector<std::string> lines;
    // Each source of points gets a line only from 1 point up, and the total follows after a blank
    // line. With 5 for buildings, 20 for support and 10 for likes it reads 35. Without a line
    // there is no total either.
    if (bonus.buildFriendPt >= 1)
        lines.push_back(Text::Format(GameMessage::Get(Msg::LoginGachaPGetBuilding), bonus.buildFriendPt));
    if (bonus.supportFriendPt >= 1) {
        lines.push_back(Text::Format(GameMessage::Get(Msg::LoginGachaPGetBattleSupport), bonus.supportFriendPt));
    }
    if (bonus.likeFriendPt > 0)
        lines.push_back(Text::Format(GameMessage::Get(Msg::LoginGachaPGetIine), bonus.likeFriendPt));
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    if (!lines.empty()) {
        const int total = bonus.buildFriendPt + bonus.supportFriendPt + bonus.likeFriendPt;
        text += "\n\n" + Text::Format(GameMessage::Get(Msg::LoginGachaPGetTotal), total);
    }
    return text;
}

std::string CastleScrollDirectionController::SearchLevelUpLine(int cardID, int previousLevel, int nextLevel) {
    const CardParam::Ptr row = CardParam::Get(cardID);
    // A card missing from the master data leaves the brackets empty but still reports the levels.
    return Text::Format("『{0}』がレベル{1}から{2}になりました\n", row ? row->m_Name : std::string(), previousLevel,
                        nextLevel);
}

std::string CastleScrollDirectionController::LordLevelUpText(const std::vector<RDHTypes::LvupCommanders>& commanders) {
    std::string text;
    // The text names the levels gained, uplv, and not the level reached. A commander missing from
    // the master data keeps his line, with an empty name.
    for (const RDHTypes::LvupCommanders& commander : commanders) {
        const CardParam::Ptr card = CardParam::Get(commander.commander_id);
        const std::string line =
            Text::Format(GameMessage::Get(Msg::LoginLordLevelUp), card ? card->m_Name : std::string(), commander.uplv);
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

// ---- The raids

void CastleScrollDirectionController::WtbUnlockRequest() {
    // Set before the request is sent and whatever the reply, so isRemainDirection does not offer
    // the raids a second time.
    Player().wtbUnlock = 1;
    const std::shared_ptr<RDHTypes::Player>& record = GlobalData::GetInstance().playerGet;
    PlayerDataManager& player = Player();
    PlayerSetBody body;
    // The request carries the lord's profile along with the flag, so the fields that do not change
    // are filled with their present values.
    body.name = player.name;
    body.wtbUnlock = 1;
    body.introduction = player.introduction;
    body.zeni = static_cast<int>(player.zeni);
    body.gender = player.gender;
    // Without a player record from the server the location is sent as -1.
    body.location = record ? record->location : -1;
    body.food = static_cast<int>(player.kome);
    // A refusal is neither shown nor retried: the raids stay open on this device.
    GameServer::Player::Set(nullptr, body, GameServer::eRetry::None);
}

}  // namespace tw
