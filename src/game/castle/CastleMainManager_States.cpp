// The frame step of the town screen, its opening sequence, the idle own town and the shared transition eWaitTween.
#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleMenuSupport.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/effects/GetEstateDirection.h"
#include "game/castle/hub/clsCastleManage.h"
#include "game/castle/hud/CastleQuestBalloonController.h"
#include "game/castle/hud/CastleSearchBalloonController.h"
#include "game/castle/location/LocationManager.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/core/ConnectionError.h"
#include "game/core/LocalClock.h"
#include "game/core/SoundManager.h"
#include "game/core/Version.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/MemoryController.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_battle_list.h"
#include "game/title/TutorialConfirmWindows.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/CastleInitialInfoWindow.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingIndicater.h"
#include "messages/battle_flow.h"

namespace tw {

namespace {

/// The tutorial's states in which the idle town runs its checks; in every other tutorial state it only waits.
constexpr int kTutorialMissionScroll = 63;
constexpr int kTutorialLevelUp = 95;
constexpr int kTutorialClearMission = 96;
/// The tutorial's first step, during which the town is shown at once, with no opening.
constexpr int kTutorialPrologue = 1;
/// The question over a town entered from the title while a battle against the computer is still being fought.
constexpr const char* kJumpBattleText = "合戦に参戦中です。\n合戦場に移動しますか？";
constexpr const char* kJumpBattleSubtitle = "確認";

// Null when the load animation has not been created or is already gone, so callers test the result
// before using it.
LoadAnimManager* LoadAnim() {
    return LoadAnimManager::Instance ? LoadAnimManager::Instance.Get() : nullptr;
}

// With no load animation there is no cover to wait for, so a missing one counts as faded out.
// Steps that wait on this therefore go on instead of stalling.
bool LoadAnimFadedOut() {
    return !LoadAnim() || LoadAnim()->IsEndFadeOut();
}

// A true answer also proves that the controller exists. StepLocation and StepWaitScrollDirection
// rely on that when they call Hide on the instance without testing it again.
bool DimmerShown() {
    return CommonBlackBoardController::Instance && CommonBlackBoardController::Instance->isDisplayed();
}

Vector2 ScreenCentre() {
    return {Screen::Width() / 2.0f, Screen::Height() / 2.0f};
}

// Gives -1 while no tutorial runs, a value that equals none of the tutorial constants above, so a
// comparison with them simply fails.
int TutorialState() {
    return TutorialFlow::Instance ? TutorialFlow::Instance->GetState() : -1;
}

/// The day's login bonus waits with the player record, so that a game that dies first still shows it, until the
/// town has come to its notice: shown, or passed over as during the tutorial.
void ForgetLoginBonusToShow() {
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    // Leaves early when nothing is waiting, so that passing through the login check does not write
    // the save data each time.
    if (!player.loginBonusToShow) return;
    player.loginBonusToShow.reset();
    LocalSaveDataManager::Instance().Save(0);
}

}  // namespace

// One entry for each eState, in the order of the enum, since RunStep uses the state's number as
// the index. The static_assert in UpdateMain checks the length alone: two swapped rows would still
// compile and run the wrong step. A null entry does nothing in its frame, and the state is left by
// a reply, a button or a routine elsewhere.
const CastleMainManager::Step CastleMainManager::kSteps[] = {
    &CastleMainManager::StepSetUp,
    &CastleMainManager::StepWaitInitialLoadAnim,
    &CastleMainManager::StepWaitCreateBuilding,
    &CastleMainManager::StepWaitInitialZoomIn,
    &CastleMainManager::StepCheckDispLoginBonus,
    &CastleMainManager::StepUnloadUnusedTexture,
    &CastleMainManager::StepOpenInitialInfoWindow,
    &CastleMainManager::StepInitialInfoConfirm,
    &CastleMainManager::StepLoadTexture,
    &CastleMainManager::StepLoginBonusConfirm,
    &CastleMainManager::StepGachaInfoConfirmOnlyOnce,
    nullptr,  // eTraderMessage
    nullptr,  // eWaitCheckABVersion
    nullptr,  // eWaitConfirmReturnTitle
    nullptr,  // eWaitSetAutoFavorite: the favourites reply moves on
    &CastleMainManager::StepMain,
    nullptr,  // eMapView: the view button moves on
    &CastleMainManager::friendSetup,
    &CastleMainManager::waitFriendLordBG,
    &CastleMainManager::updateFriendMain,
    nullptr,  // eFriendMapView
    &CastleMainManager::StepFriendBuildingMenu,
    &CastleMainManager::StepFriendBuildingInfo,
    nullptr,  // eFriendSpeciality
    &CastleMainManager::waitFriendSpecialityFromReturnCastle,
    &CastleMainManager::StepFriendWaitLoadAnim,
    &CastleMainManager::StepFriendWaitLoadBGReturn,
    &CastleMainManager::StepFriendWaitCreateBuildingReturn,
    nullptr,  // eWaitFriendChangeTownVisit: the visit reply moves on
    &CastleMainManager::friendChangeWaitLoadAnim,
    &CastleMainManager::waitFriendChangeLordBG,
    &CastleMainManager::StepList,
    &CastleMainManager::StepOtherScene,
    &CastleMainManager::buildPosSelect,
    &CastleMainManager::StepBuildPosSelectEnd,
    &CastleMainManager::StepFriendApplication,
    &CastleMainManager::StepEditBuilding,
    &CastleMainManager::StepReduceTime,
    &CastleMainManager::StepMoveBuilding,
    &CastleMainManager::StepBGPreview,
    &CastleMainManager::StepEffectPreview,
    &CastleMainManager::StepLocation,
    &CastleMainManager::StepCommanderDetail,
    &CastleMainManager::StepWaitBlackBoardFadeOutForScrollDirection,
    &CastleMainManager::StepWaitConfirmBuildingHouju,
    &CastleMainManager::StepWaitErrorBuildingShortRyo,
    &CastleMainManager::StepWaitConfirmExtension,
    &CastleMainManager::StepWaitConfirmExtensionHouju,
    &CastleMainManager::StepWaitConfirmDestruct,
    &CastleMainManager::StepWaitConfirmOverLimitRyoForDestruct,
    &CastleMainManager::StepWaitConfirmReduceTime,
    &CastleMainManager::StepWaitConfirmBGHouju,
    &CastleMainManager::StepWaitConfirmEffectHouju,
    &CastleMainManager::StepWaitErrorBGShortRyo,
    &CastleMainManager::StepWaitConfirmExtentionBuildingStore,
    nullptr,  // eWaitErrorExtentionBuildingStoreShortRyo
    &CastleMainManager::StepWaitBuildingInfo,
    &CastleMainManager::StepWaitErrorWindow,
    &CastleMainManager::StepWaitConfirmAdult,
    &CastleMainManager::StepWaitShopGetList,
    &CastleMainManager::StepWaitRyoShop,
    &CastleMainManager::StepWaitConfirmJumpRyoShop,
    nullptr,  // eWaitTownReduceTime: the exchange reply moves on
    &CastleMainManager::StepWaitLoadBG,
    nullptr,  // eWaitSelectDirection
    &CastleMainManager::StepWaitScrollDirection,
    &CastleMainManager::StepWaitRaidMultiWebView,
    nullptr,  // eWaitFriendPropose: the proposal reply moves on
    nullptr,  // eWaitTownVisit: the visit reply moves on
    nullptr,  // eWaitLikeSend: the like reply moves on
    nullptr,  // eWaitPlayerExchange: the exchange reply moves on
    &CastleMainManager::waitPlayerExchangeBuildEnd,
    nullptr,  // eWaitCoopBuildingBuild: the cooperation reply moves on
    &CastleMainManager::StepWaitLordSelectLoadAnim,
    &CastleMainManager::StepWaitCastleSelectLoadAnim,
    &CastleMainManager::StepWaitFriendCastleErrorWindow,
    &CastleMainManager::StepWaitFriendErrorWindow,  // eWaitFriendChangeCastleErrorWindow closes as the other does
    &CastleMainManager::StepWaitFriendSpecialityLoadAnim,
    &CastleMainManager::StepWaitFriendOpenList,
    &CastleMainManager::StepWaitFriendErrorWindow,
    &CastleMainManager::StepWaitJampBattleMessage,
    &CastleMainManager::StepWaitConfirmExitCPU,
    &CastleMainManager::StepWaitTween,
    &CastleMainManager::StepWaitSearchListLoadAnim,
    &CastleMainManager::loginCheckSearchBattle,
    &CastleMainManager::loginSearchBattleConfirm,
    &CastleMainManager::onClickCheckSearchBattle,
    &CastleMainManager::onClickSearchBattleConfirm,
    &CastleMainManager::rangeSelection,
    &CastleMainManager::rangeSelectMoveBuilding,
    &CastleMainManager::waitConfirmInvalidBuildingDestroy,
    &CastleMainManager::waitConfirmDestructRangeSelection,
    &CastleMainManager::waitConfirmOverLimitRyoForDestructRangeSelection,
    &CastleMainManager::waitBuildingDestructFade,
    &CastleMainManager::waitBuildingDestructEffect,
    &CastleMainManager::checkRangeSelectStore,
    &CastleMainManager::waitConfirmInvalidBuildingStore,
    &CastleMainManager::waitConfirmRangeSelectStore,
    &CastleMainManager::rangeSelectStoreShopFlow,
    nullptr,  // eWaitRangeSelectStoreInclease: the capacity reply moves on
    &CastleMainManager::storeError,
    &CastleMainManager::storeErrorRetry,
    &CastleMainManager::startBuildBegin,
    nullptr,  // eStartBuildBuilding: the build routine moves on
    &CastleMainManager::startBuildEnd,
    &CastleMainManager::StepWaitSpecialityLoadAnim,
    &CastleMainManager::StepOnClickRaidMultiButton,
    &CastleMainManager::StepWaitRaidMultiLoadAnim,
    &CastleMainManager::StepOnClickEastWestButton,
    &CastleMainManager::StepWaitEastWestLoadAnim,
    &CastleMainManager::StepOnClickSettingButton,
    &CastleMainManager::StepWaitSettingLoadAnim,
    nullptr,  // eWaitPointExchangeLoadAnim
    &CastleMainManager::StepWaitPointExchange,
    &CastleMainManager::StepWaitTicketExchange,
    &CastleMainManager::StepWaitMissionLoadAnim,
};

namespace {

/// The checks on the way to the idle town, which decide at once where it goes next. Entered from another step, they
/// run in the same frame: the town's buttons are already back, and a tap on one in the next frame would meet the
/// town between two states and be lost.
bool DecidesAtOnce(CastleMainManager::eState state) {
    using eState = CastleMainManager::eState;
    return state == eState::eCheckDispLoginBonus || state == eState::eLoginCheckSearchBattle;
}

}  // namespace

// Advances the town by one frame: the grid and the flight of goods first, then building touches,
// then the step of the current state, and last the upkeep of missions and destroy effects. It does
// nothing until the setup has reached eMain.
void CastleMainManager::UpdateMain() {
    static_assert(std::size(kSteps) == static_cast<size_t>(eState::eMax));
    if (m_SetupState != eSetupState::eMain) return;
    // A second call within the same frame is dropped, so that timers such as the zoom's are not
    // advanced twice.
    if (Time::FrameCount() == m_LastStepFrame) return;
    m_LastStepFrame = Time::FrameCount();
    const int state = static_cast<int>(m_State);
    // This compares positions in the enum. The states before eLoginBonusConfirm, from the set-up
    // to the texture loading, run without grid input, so a pinch cannot disturb the opening zoom.
    // Moving a state across this border changes whether the town can be scrolled in it.
    if (state >= static_cast<int>(eState::eLoginBonusConfirm)) UpdatePrologue();
    // The hold lasts for one frame. If it is set once the step has run, the follow-up checks are
    // not run and the upkeep at the end is skipped, so a step that is still waiting leaves
    // missions and destroy effects untouched.
    m_bHold = false;
    UpdateBuildingTouch();
    RunStep(m_State);
    // No check leads back to another, so two passes cover any chain; the bound keeps a mistake from looping.
    constexpr int kMaxChecksInAFrame = 2;
    // Remembers which state has just run, so that a check that stays in its own state is not
    // repeated in this frame. For example, when the zoom ends, its step sets eCheckDispLoginBonus,
    // which differs from the zoom state and so runs on pass 0. If that leads to eMain, the loop
    // stops, because eMain is no check, and StepMain waits for the next frame.
    eState ran = static_cast<eState>(state);
    for (int pass = 0; pass < kMaxChecksInAFrame && !m_bHold && m_State != ran && DecidesAtOnce(m_State); ++pass) {
        ran = m_State;
        RunStep(ran);
    }
    if (m_bHold) return;
    UserDataManager::Instance().GetMissionManager().CheckBuildEnd();
    updateBuildingDestroyEffect();
}

// A number outside the table or a null entry is ignored, which makes the waiting states cost
// nothing here.
void CastleMainManager::RunStep(eState state) {
    const int index = static_cast<int>(state);
    if (index < 0 || index >= static_cast<int>(eState::eMax)) return;
    if (const Step step = kSteps[index]) (this->*step)();
}

// Runs ahead of UpdateBuildingTouch, so that a pinch has already cleared m_bTouchEnable when the
// building touches are handled, and the fingers of a zoom are not taken for a tap.
void CastleMainManager::UpdatePrologue() {
    if (m_GridManager) {
        m_GridManager->UpdateMain();
        if (m_GridManager->IsPinching()) m_bTouchEnable = false;
    }
    ReadFlightAnswer();
}

void CastleMainManager::ReadFlightAnswer() {
    const Ref<GetEstateDirection> flight = GetEstateDirection::Instance;
    // The list of arrivals is read only in a frame where the flight answers eEnd; with any other
    // answer, or without a flight, the counters stay still.
    if (!flight || flight->GetAnswer() != GetEstateDirection::eAnswer::eEnd) return;
    const auto& arrived = flight->GetKilledAnimList();
    const auto has = [&](GetEstateDirection::eAnim kind) { return std::ranges::count(arrived, kind) > 0; };
    // Rice counts before coins: one counter answers a frame's arrivals, and its sound plays once a flight.
    if (has(GetEstateDirection::eAnim::eKome)) {
        if (m_EstateDisp) m_EstateDisp->TweenRiceIcon();
        if (!m_bPlayKomeSE && SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eFlyKome, 1, 1);
        m_bPlayKomeSE = true;
    } else if (has(GetEstateDirection::eAnim::eZeni)) {
        if (m_EstateDisp) m_EstateDisp->TweenMoneyIcon();
        if (!m_bPlayZeniSE && SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eFlyZeni, 1, 1);
        m_bPlayZeniSE = true;
    }
}

// ---- The opening sequence

void CastleMainManager::StepSetUp() {
    // While the ground is loading, the step returns before it has changed anything. Everything
    // below therefore runs once, in the first frame in which the ground is ready.
    if (const Ref<CastleBGManager> bg = BGManager(); bg && bg->IsLoading()) return Hold();
    SetupList(CastleList::eState::eShopTop, true);
    if (const Ref<CastleListManager> list = List()) list->CloseImmediate();
    SetHudActive(false);
    CastleBannerSetActive(false);
    if (m_Storehouse) m_Storehouse->Hide();
    SetBalloonBattleActive(false);
    if (m_BalloonQuest) m_BalloonQuest->Hide();
    if (m_BalloonSearch) m_BalloonSearch->Hide();
    // The prologue goes straight to eMain, past the placing of buildings, the zoom and the login
    // bonus check. The barrier must be lifted here, because the steps that lift it on the ordinary
    // way are not run.
    if (TutorialState() == kTutorialPrologue) {
        UpdateBadge();
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        State(eState::eMain);
    } else {
        // The castle mode covers a first visit; a town set up under no cover has nothing to lift.
        if (LoadAnim() && !LoadAnim()->IsEndFadeOut()) LoadAnim()->FadeOut(true);
        // The buildings are placed only once the cover has lifted, a few a frame: till then the ground lies bare, and
        // the busy sign says that the town is still coming.
        if (LoadingIndicater::Instance) LoadingIndicater::Instance->Activate(true);
        State(eState::eWaitInitialLoadAnim);
    }
    UserDataManager::Instance().GetBGManager().AddBG(SelectedTown().bgID);
    // Starts from the same scale that StepWaitInitialZoomIn sets in its first frame, where its
    // progress is 0, so the view does not jump when the zoom begins.
    if (m_GridManager) m_GridManager->Scaling(INITIAL_ZOOM_BEGIN, ScreenCentre());
}

void CastleMainManager::StepWaitInitialLoadAnim() {
    // Both the cover and the dimmer must be gone before the castle is mapped and the buildings
    // follow.
    if (!LoadAnimFadedOut() || DimmerShown()) return Hold();
    if (m_ObjectManager) m_ObjectManager->MappingCastle();
    State(eState::eWaitCreateBuilding);
}

void CastleMainManager::StepWaitCreateBuilding() {
    if (m_ObjectManager) {
        // Called again in each frame until the object manager reports the end, since one call
        // raises only some of the buildings. The remove list is cleared after that, and the rest
        // of the step runs once.
        m_ObjectManager->CreateFromSaveData();
        if (!m_ObjectManager->IsEndCreateBuilding()) return Hold();
        m_ObjectManager->ClearRemoveList();
    }
    // A new lord's town has only now been raised, and named after him.
    UpdatePlayerInfo();
    if (m_Header) m_Header->SetActive(true);
    CastleBannerSetActive(true);
    // The missions are judged before the badge is refreshed, so that the badge is drawn from their
    // new state.
    UserDataManager::Instance().GetMissionManager().RegularJudge();
    UpdateBadge();
    SetupStorehouse();
    SetBalloonBattleActive(true);
    SetupTimeBalloons();
    UpdatePlayerInfo();
    SetupList(CastleList::eState::eShopTop, true);
    // Takes down the busy sign that StepSetUp put up. The zoom timer is then set to zero, because
    // the next step only adds to it.
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Deactivate();
    m_CurrentInitialZoomInSec = 0;
    State(eState::eWaitInitialZoomIn);
}

void CastleMainManager::StepWaitInitialZoomIn() {
    // Progress from 0 to 1 over SEC_INITIAL_ZOOM_IN. Halfway through that time t is 0.5 and the
    // scale lies midway between begin and end. The clamp makes a long last frame land exactly on
    // INITIAL_ZOOM_END: a raw value of 1.3 becomes 1.
    const float t = std::clamp(m_CurrentInitialZoomInSec / SEC_INITIAL_ZOOM_IN, 0.0f, 1.0f);
    if (m_GridManager) {
        m_GridManager->Scaling(INITIAL_ZOOM_BEGIN + (INITIAL_ZOOM_END - INITIAL_ZOOM_BEGIN) * t, ScreenCentre());
    }
    // The time is added after the scale has been set, so the first frame shows the starting scale,
    // and the step leaves only after a frame in which t was 1 and the end scale was applied.
    m_CurrentInitialZoomInSec += Time::Delta();
    if (t < 1) return Hold();
    State(eState::eCheckDispLoginBonus);
}

void CastleMainManager::StepCheckDispLoginBonus() {
    if (!LoadAnimFadedOut()) return Hold();
    if (m_MineUI) m_MineUI->SetActive(true);
    GlobalData& global = GlobalData::GetInstance();
    // A pending jump to the raid table goes ahead of the login bonus, which is not forgotten on
    // this path. The jump is taken only if the normal battle slot holds a united siege entry;
    // otherwise the flag stays set and the ordinary checks follow.
    if (global.jumpRaidTable && IsUnitedSiegeEntry()) {
        ShowStorehouseAndUnblock();
        // The state is set before the entry call, so that a state chosen inside ToRaidMultiEnter
        // is not overwritten by this one.
        State(eState::eMain);
        ToRaidMultiEnter();
        global.jumpRaidTable = false;
        return;
    }
    const auto& login = global.playerLogin();
    // Nothing is shown if there was no login, if it brought no bonus, if the bonus has already
    // been played or if a tutorial is running. StepLoginBonusConfirm sets the played mark, so
    // coming through here again ends in the idle town.
    if (!login || !login->loginBonus || global.bPlayLoginBonusDirection || TutorialFlow::Instance) {
        ForgetLoginBonusToShow();
        ShowStorehouseAndUnblock();
        State(eState::eMain);
        return;
    }
    // This way leaves out the notice window, so the login bonus presentation is begun here. On the
    // other ways StepInitialInfoConfirm begins it once the window has been closed.
    if (Version::IsApplying) {
        if (m_UIBarrier) m_UIBarrier->SetActive(true);
        if (m_ScrollDirectionController) m_ScrollDirectionController->BeginLoginBonusDirection();
        State(eState::eLoginBonusConfirm);
        return;
    }
    // On platforms that need the memory, the screen is covered first and StepUnloadUnusedTexture
    // waits for that cover. Without a load animation there is nothing to hide the unloading, so it
    // is skipped.
    if (MemoryController::NeedUnloadPlatform() && MemoryController::Instance && LoadAnim()) {
        LoadAnim()->FadeIn(false);
        State(eState::eUnloadUnusedTexture);
        return;
    }
    State(eState::eOpenInitialInfoWindow);
}

// Shared by the ways out of the login check that show no bonus. When the bonus does play, the
// barrier stays up until StepLoginBonusConfirm lifts it.
void CastleMainManager::ShowStorehouseAndUnblock() {
    if (m_Storehouse) m_Storehouse->Disp();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
}

// ---- The own town, idle

void CastleMainManager::StepMain() {
    // With state 1, the prologue, the step returns here and none of the checks below run; with 63,
    // 95 or 96 it goes on as if no tutorial were there.
    if (TutorialFlow::Instance) {
        const int tutorial = TutorialFlow::Instance->GetState();
        if (tutorial != kTutorialMissionScroll && tutorial != kTutorialLevelUp && tutorial != kTutorialClearMission)
            return;
    }
    // Once a return to the title is due, the barrier goes up and the step holds in each frame, so
    // no further check can start something new.
    if (LocalClock::IsReturnTitle()) {
        if (m_UIBarrier) m_UIBarrier->SetActive(true);
        return Hold();
    }
    // Returns without a hold, so missions and destroy effects keep advancing while the screen
    // fades. The checks below wait, since a window opened now would meet the cover.
    if (LoadAnim() && (LoadAnim()->IsFadeIn() || LoadAnim()->IsFadeOut())) return;
    updateSearch();
    CardManager& cards = OwnedCards();
    if (cards.NeedSetAutoFavorite()) {
        if (LoadingIndicater::Instance) LoadingIndicater::Instance->Activate(true);
        // The reply may arrive after this manager is gone, hence the test of the captured
        // reference. The waiting state has no step in the table, so it is CallBackSetAutoFavorite
        // that ends it.
        cards.KickFavorites([self = Ref<CastleMainManager>(this)](RDHBase& reply) {
            if (self) self->CallBackSetAutoFavorite(reply);
        });
        m_State = eState::eWaitSetAutoFavorite;
        return;
    }
    GlobalData& global = GlobalData::GetInstance();
    if (global.jampBattle && IsComputerBattleEntry()) {
        if (m_UIBarrier) m_UIBarrier->SetActive(true);
        // The request flag is still set here, so the question is put off until the dimmer has gone
        // and is not lost. It is cleared only after the dialog has been opened.
        if (DimmerShown()) return Hold();
        AskJumpToComputerBattle();
        global.jampBattle = false;
        State(eState::eWaitJampBattleMessage);
        return;
    }
    SearchManager& search = UserDataManager::Instance().GetSearchManager();
    // At most one of these is taken in a frame, in this order: search battle check, waiting
    // notices, end of the tutorial, gacha tip. The later ones keep their condition and are found
    // when the town is idle again.
    if (search.bLoginCheck) {
        // Cleared before the state changes, so the check runs once for each request. UpdateMain
        // then runs it within this same frame.
        search.bLoginCheck = false;
        State(eState::eLoginCheckSearchBattle);
    } else if (m_ScrollDirectionController && m_ScrollDirectionController->isRemainDirection()) {
        if (m_UIBarrier) m_UIBarrier->SetActive(true);
        State(eState::eWaitBlackBoardFadeOutForScrollDirection);
        return;
    } else if (global.justTutorialEnd) {
        global.justTutorialEnd = false;
        State(eState::eCheckDispLoginBonus);
    } else if (IsGachaTipsDue()) {
        if (m_UIBarrier) m_UIBarrier->SetActive(true);
        State(eState::eGachaInfoConfirmOnlyOnce);
    }
    // Reached with the flag set when the slot holds no computer battle. Dropping it here keeps an
    // old request from raising the question over a battle that is entered later.
    global.jampBattle = false;
}

// Ends eWaitSetAutoFavorite either way: a success returns to the idle town, a failure puts the
// barrier and the dimmer up and leaves the error window to StepWaitErrorWindow.
void CastleMainManager::CallBackSetAutoFavorite(RDHBase& reply) {
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Deactivate();
    if (!reply.Succeeded()) {
        if (m_UIBarrier) m_UIBarrier->SetActive(true);
        if (CommonBlackBoardController::Instance)
            CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
        m_Message.Open(kConnectionErrorText, castlemenu::kTitleSprite);
        m_State = eState::eWaitErrorWindow;
        return;
    }
    m_State = eState::eMain;
}

// ---- The notice, the login bonus and the gacha tips

void CastleMainManager::StepUnloadUnusedTexture() {
    // Textures are let go only behind a complete cover, so that the town is not seen losing its
    // pictures. Without a load animation there is no wait.
    if (LoadAnim() && !LoadAnim()->IsEndFadeIn()) return;
    if (MemoryController::Instance)
        MemoryController::Instance->UnloadUnusedResources(MemoryController::eProcess::OpenWebViewWindow);
    State(eState::eOpenInitialInfoWindow);
}

void CastleMainManager::StepOpenInitialInfoWindow() {
    if (CommonBlackBoardController::Instance)
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
    if (m_InitialInfoWindow) {
        m_InitialInfoWindow->SetDispState(CastleInitialInfoWindow::eDispState::eInitialInfo);
        m_InitialInfoWindow->Open();
    }
    State(eState::eInitialInfoConfirm);
}

void CastleMainManager::StepInitialInfoConfirm() {
    // A missing window counts as already closed, so the sequence still reaches the login bonus.
    if (m_InitialInfoWindow && m_InitialInfoWindow->GetAnswer() != CastleInitialInfoWindow::eAnswer::eClose) return;
    if (m_InitialInfoWindow) m_InitialInfoWindow->Close();
    if (m_ScrollDirectionController) m_ScrollDirectionController->BeginLoginBonusDirection();
    // Only if resources were really unloaded on the way here does the sequence pass through
    // eLoadTexture, which brings them back before the cover is lifted.
    if (MemoryController::Instance && MemoryController::Instance->IsUnloadResources()) {
        if (LoadingIndicater::Instance) LoadingIndicater::Instance->Activate(true);
        MemoryController::Instance->LoadResources();
        State(eState::eLoadTexture);
        return;
    }
    State(eState::eLoginBonusConfirm);
}

void CastleMainManager::StepLoadTexture() {
    // Three stages in a fixed order: wait for the resources, begin lifting the cover, then wait
    // until it has gone. Lifting it earlier would show a town whose textures are not yet back.
    if (MemoryController::Instance && MemoryController::Instance->IsLoading()) return;
    if (LoadAnim() && LoadAnim()->IsEndFadeIn()) {
        LoadAnim()->FadeOut(true);
        if (LoadingIndicater::Instance) LoadingIndicater::Instance->Deactivate();
    }
    if (!LoadAnimFadedOut()) return;
    State(eState::eLoginBonusConfirm);
}

void CastleMainManager::StepLoginBonusConfirm() {
    if (m_ScrollDirectionController) {
        using eAnswer = CastleScrollDirectionController::eAnswer;
        // The controller is driven from here in each frame until it answers eEnd. An
        // eUpdatePlayerState on the way refreshes the counters and stays in this state. Without a
        // controller the bonus is treated as finished at once.
        m_ScrollDirectionController->UpdateMain();
        const eAnswer answer = m_ScrollDirectionController->GetAnswer();
        // The substitute battles of the login bring rice and coins, which the counters show at once.
        if (answer == eAnswer::eUpdatePlayerState || answer == eAnswer::eEnd) RefreshAfterNotices(false);
        if (answer != eAnswer::eEnd) return;
    }
    // Both marks are made only after the presentation has ended, so one that was cut short still
    // counts as not shown.
    GlobalData::GetInstance().bPlayLoginBonusDirection = true;
    ForgetLoginBonusToShow();
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    State(eState::eMain);
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
}

void CastleMainManager::StepGachaInfoConfirmOnlyOnce() {
    DispClearMissionLevel2Confirm();
}

// The gacha's tip is shown once, after the mission of the second castle level is done.
bool CastleMainManager::IsGachaTipsDue() const {
    // The window test also protects DispClearMissionLevel2Confirm, which uses the window without
    // testing it and is entered from the idle town only after this answered true.
    if (SystemDataManager::Instance().alreadyGachaTips || !m_CastleTutorialClearConfirmWindow) return false;
    const MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    const auto [row, id] = missions.GetCaslteLevelClearMission(2);
    // The id is used only if a mission row was found. The comparison accepts the states that come
    // after eStarted, so a mission that is merely under way does not qualify.
    return row && missions.GetSuccessState(id) > MissionManager::eStarted;
}

// Called once a frame until it returns true. It loads the window, opens it when the dimmer is
// free, waits for an answer, and then closes it and returns to the idle town.
bool CastleMainManager::DispClearMissionLevel2Confirm() {
    TutorialClearConfirmWindow& window = *m_CastleTutorialClearConfirmWindow;
    if (window.GetAnswerState() == TutorialClearConfirmWindow::eAnswerState::eNone) {
        // An open window takes this branch too, which keeps it from being opened again in each
        // frame while the player is reading. The dimmer that is put up at opening has the same
        // effect.
        if (!window.IsLoaded() || window.isOpen() || DimmerShown()) {
            window.LoadRequest();
            window.LoadingUpdate();
        } else {
            if (CommonBlackBoardController::Instance)
                CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
            if (m_UIBarrier) m_UIBarrier->SetActive(true);
            window.Open();
        }
        return false;
    }
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    window.Close();
    // Stored with the system data at once, so that IsGachaTipsDue refuses from now on, also after
    // a restart.
    SystemDataManager::Instance().alreadyGachaTips = true;
    LocalSaveDataManager::Instance().SaveSystem();
    State(eState::eMain);
    return true;
}

// ---- Presentations, the location screen and the commander detail

void CastleMainManager::StepBuildPosSelectEnd() {
    // The joint building's decision passes its stop over.
    if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) {
        tutorial->GetStep() == TutorialMainManager::eState::eMakeJointly_07_TouchDecision ? tutorial->SkipNextState()
                                                                                          : tutorial->gotoNextState();
    }
    State(eState::eBuildPosSelect);
}

void CastleMainManager::StepLocation() {
    // The location screen keeps this state until its manager is idle. The dimmer is then hidden,
    // and the step returns in each frame until it has really gone, before the town's controls come
    // back.
    if (m_LocationManager && m_LocationManager->GetState() != LocationManager::eState::eIdle) {
        m_LocationManager->UpdateMain();
        return;
    }
    if (DimmerShown()) {
        CommonBlackBoardController::Instance->Hide();
        return;
    }
    UpdateBadge();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    // StepWaitTween reads m_NextState when the running tweens are over, so it has to name the
    // destination before that step runs.
    m_NextState = eState::eMain;
    State(eState::eWaitTween);
    SetBalloonBattleActive(true);
}

void CastleMainManager::StepCommanderDetail() {
    const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
    if (!detail || detail->GetAnswer() != CommanderDetailController::eAnswer::eBack) return;
    // Only the town, an ally's town and the hub list open the detail; any other state that was pushed keeps it open.
    const eState popped = PopState();
    if (popped != eState::eMain && popped != eState::eFriendMain && popped != eState::eList) return;
    State(popped);
    detail->Hide();
    if (popped == eState::eList) {
        // The list or the town, whichever the player came from, is switched on again here, and the
        // return for the list leaves the town's object and effect alone.
        if (const Ref<CastleListManager> list = List()) list->Object()->SetActive(true);
        return;
    }
    if (m_MainObject) m_MainObject->SetActive(true);
    // The effect belongs to the town being shown: the selected own town's on a return to eMain,
    // the ally's on a return to eFriendMain.
    PlayTownEffect(popped == eState::eMain ? SelectedTown().effectID : m_FriendEffectID);
}

void CastleMainManager::StepWaitBlackBoardFadeOutForScrollDirection() {
    // Waits for a dimmer that is still up from something else, then raises it anew for the
    // notices. RefreshAfterNotices hides it when they end.
    if (DimmerShown()) return Hold();
    if (CommonBlackBoardController::Instance)
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
    State(eState::eWaitScrollDirection);
}

void CastleMainManager::StepWaitScrollDirection() {
    using eAnswer = CastleScrollDirectionController::eAnswer;
    const Ref<CastleScrollDirectionController> notices = m_ScrollDirectionController;
    // While the notices run, the step leaves through one of the returns below, except on eEnd,
    // which falls through to the removal of the dimmer. An idle or missing controller goes there
    // directly.
    if (notices && notices->state() != CastleScrollDirectionController::eState::eIdle) {
        notices->UpdateMain();
        switch (notices->GetAnswer()) {
            case eAnswer::eOpenRaidMultiWebView:
                if (m_InitialInfoWindow) {
                    m_InitialInfoWindow->SetDispState(CastleInitialInfoWindow::eDispState::eGachaInfo);
                    m_InitialInfoWindow->SetRaidMultiURL();
                    m_InitialInfoWindow->SetWebViewHorizontalAdjuster(true);
                    m_InitialInfoWindow->Open();
                }
                // The notices pause while the web view is open. StepWaitRaidMultiWebView takes
                // over and returns to eMain, where StepMain comes back here if directions remain.
                State(eState::eWaitRaidMultiWebView);
                return;
            case eAnswer::eUpdatePlayerState: RefreshAfterNotices(false); return;
            case eAnswer::eEnd: RefreshAfterNotices(true); break;
            case eAnswer::eNone: return;
        }
    }
    if (DimmerShown()) {
        CommonBlackBoardController::Instance->Hide();
        return;
    }
    State(eState::eMain);
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
}

// With false it only redraws the badge, the player's data and the estate while the notices
// continue. With true it first rebuilds and judges the missions, so that the badge already
// reflects them, and it takes the dimmer down at the end.
void CastleMainManager::RefreshAfterNotices(bool ended) {
    if (ended) {
        MissionManager& missions = UserDataManager::Instance().GetMissionManager();
        missions.CreateMissionList();
        missions.RegularJudge();
        if (m_BalloonQuest) m_BalloonQuest->Setup();
    }
    UpdateBadge();
    UpdatePlayerInfo();
    RefreshEstate();
    if (ended && CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
}

void CastleMainManager::StepWaitRaidMultiWebView() {
    if (m_InitialInfoWindow) {
        // Close only starts the closing; the step stays until the window state itself is eClose,
        // so the town is not unblocked beneath a window that is still disappearing.
        if (m_InitialInfoWindow->GetAnswer() == CastleInitialInfoWindow::eAnswer::eClose) m_InitialInfoWindow->Close();
        if (m_InitialInfoWindow->GetWindowState() != CommonWindowController::eWindowState::eClose) return;
    }
    RefreshAfterNotices(true);
    if (m_ScrollDirectionController) m_ScrollDirectionController->WtbUnlockRequest();
    State(eState::eMain);
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
}

// ---- A running battle

void CastleMainManager::AskJumpToComputerBattle() {
    // The one dialog serves this question and the one about leaving, so each use sets it up again
    // and its answer must be read before the next Setup.
    m_Dialog.Setup({.m_strText = kJumpBattleText, .m_strSubTitle = kJumpBattleSubtitle, .m_bBlackBoard = true});
    m_Dialog.Open();
}

void CastleMainManager::StepWaitJampBattleMessage() {
    if (!m_Dialog.UpdateMain()) return;
    // Declining leads to a second question, and declining that one leads back to the first. The
    // player thus leaves the pair only by going to the battle or by giving it up.
    if (m_Dialog.GetAnswer() != ConfirmWindow::eAnswer::eYes) {
        m_Dialog.Setup({.m_strText = GameMessage::Get(Msg::ComputerBattleLeaveConfirm_Text),
                        .m_strSubTitle = GameMessage::Get(Msg::ComputerBattleLeaveConfirm_Title),
                        .m_bBlackBoard = true});
        m_Dialog.Open();
        return State(eState::eWaitConfirmExitCPU);
    }
    // The battle goes on with the settings of its row, as it began.
    BattleEntryInfo::BattleInfo& slot = BattleEntryInfo::normal();
    // Both the regulation and its row may be missing; the slot and the music numbers then keep the
    // values they have.
    if (const auto row = slot.regulation ? cpu_battle_list::Get(slot.regulation->battle_id) : nullptr) {
        slot.enemyAILevel = row->m_enemyAllLevel;
        slot.enemyFactorTypeID = row->m_enemyFactorTypeID;
        slot.playerFactorTypeID = row->m_playerFactorTypeID;
        BattleEntryInfo::settingBGMnumber = row->m_setBGMnumber;
        BattleEntryInfo::playBGMnumber = row->m_playBGMnumber;
    }
    BattleEntryInfo::SwitchNormal();
    StopTownEffect();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    // The move itself is only requested here, through m_MoveState and the fade. The state goes
    // back to eMain, where StepMain starts none of its checks while the load animation reports a
    // fade.
    m_MoveState = static_cast<int>(clsCastleManage::eState::Battle);
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    State(eState::eMain);
}

void CastleMainManager::StepWaitConfirmExitCPU() {
    if (!m_Dialog.UpdateMain()) return;
    if (m_Dialog.GetAnswer() != ConfirmWindow::eAnswer::eYes) {
        AskJumpToComputerBattle();
        return State(eState::eWaitJampBattleMessage);
    }
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    // The battle is given up: its decks are remembered for the next sortie, and the store is emptied.
    BattleEntryInfo::KeepLastComputerUnits(BattleEntryInfo::normal());
    // The order matters: the decks are taken from the slot and saved while it is still filled, and
    // only then is it cleared. The second save records the emptied state, and LoadFromPlayerData
    // afterwards rebuilds the entry from it, before the battle balloon is set up.
    LocalSaveDataManager::Instance().Save(0);
    BattleEntryInfo::SwitchNormal();
    BattleEntryInfo::Clear(true, false);
    UserDataManager::Instance().GetPlayerDataManager().nextInitialUnits.clear();
    LocalSaveDataManager::Instance().Save(0);
    BattleEntryInfo::LoadFromPlayerData();
    SetBalloonBattleActive(true);
    State(eState::eMain);
}

// An entry flag is required along with the kind of battle, so data left in a slot without an entry
// does not start a jump.
bool CastleMainManager::IsUnitedSiegeEntry() const {
    const BattleEntryInfo::BattleInfo& slot = BattleEntryInfo::normal();
    return slot.isEntry && slot.isUnitedSiege();
}

bool CastleMainManager::IsComputerBattleEntry() const {
    const BattleEntryInfo::BattleInfo& slot = BattleEntryInfo::normal();
    return slot.isEntry && slot.vsCPU;
}

// ---- The shared transition

void CastleMainManager::StepWaitTween() {
    // The work requested by these flags is done once, in the first frame of the transition, and
    // each flag is cleared even though the step may then wait for many frames.
    if (m_CloseListUnloadResources) {
        // The small icons stay, since letting go of all but the lord's frees nothing here; the gear icons go, and the
        // next screen that shows gear loads them again.
        if (GearIconLoader::GetInstance().IsEnd()) GearIconLoader::GetInstance().Release();
        m_CloseListUnloadResources = false;
    }
    if (m_bRevertChipState) {
        BuildingObject::AllRevertChipState();
        m_bRevertChipState = false;
    }
    // Each of the button tweens and the list's own must have finished. One that is still running
    // keeps the state here, so the next screen does not take input while controls are moving.
    if (m_bLeftButtonTween || m_bRightButtonTween || m_bViewButtonTween || m_bBottomButtonTween) return;
    if (IsListTweening()) return;
    State(m_NextState);
    // The town is switched off only now, after the tweens, so that it stays visible behind the
    // list as it slides in.
    if (m_NextState == eState::eList && m_MainObject) m_MainObject->SetActive(false);
    if (m_bPlayStoreInTween) {
        PlayGroupTween(m_StoreInObject, TWEEN_GROUP_STORE_IN, true);
        m_bPlayStoreInTween = false;
    }
}

// Goes back to the state that was pushed before editing. From the idle town the buttons and the
// normal view sprite return; from any other state the map sprite and the parameters do. The change
// itself waits in eWaitTween, with the popped state as its destination.
void CastleMainManager::ReturnFromEdit() {
    const eState popped = PopState();
    if (popped == eState::eMain) {
        FadeAllButton(false);
        SetViewSprite(VIEW_SPRITE_NORMAL);
    } else {
        SetViewSprite(VIEW_SPRITE_MAP);
        FadeParam(true);
    }
    FadeMainViewButton(false);
    m_NextState = popped;
    State(eState::eWaitTween);
}

// Restores only the controls and the view sprite and leaves the state alone, for callers that
// choose the next state themselves. TweenToMain adds the way through eWaitTween to eMain.
void CastleMainManager::ReturnToMain() {
    FadeAllButton(false);
    FadeMainViewButton(false);
    SetViewSprite(VIEW_SPRITE_NORMAL);
}

void CastleMainManager::TweenToMain() {
    m_NextState = eState::eMain;
    State(eState::eWaitTween);
    ReturnToMain();
}

}  // namespace tw
