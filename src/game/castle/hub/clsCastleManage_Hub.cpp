// The hub's frame step: its own states, the town's side of the routing, and the shared actions.
#include "game/castle/CastleMainManager.h"
#include "game/castle/banner/CastleBanner.h"
#include "game/castle/hub/CastleHubParts.h"
#include "game/core/assets/MemoryController.h"
#include "game/core/clsGameMaster.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "game/title/TutorialPurse.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"

#include <utility>

namespace tw {

using HubState = clsCastleManage::eState;
using eSlot = clsCastleManage::eAddtiveScene;
using eMode = clsGameMaster::eGameMasterMode;

namespace {

/// Tutorial steps that the town's return reads.
constexpr int kTutorialChapter02End = 138;
// A tutorial that ends in this state has kTutorialEnd saved for the player and then its closing
// battle step kicked off, both in UpdateMain before the tutorial is deleted.
constexpr int kTutorialChapter03End = 218;
// A tutorial that ends in this state is not deleted by UpdateMain. It hands over to
// DeckSave_TutorialEndProc with the busy sign up.
constexpr int kTutorialABDownloading = 496;
// Written into the player's tutorial counters when a tutorial is finished or passed over.
constexpr int kTutorialEnd = 512;
/// Below this level a waiting tutorial starts over the town; above it the player is past it.
constexpr int kTutorialStartLevel = 2;
/// The last steps of the first part, after its missions: their clears may already have raised the lord to the level
/// above, yet a run stopped there still has the part's end to go through (its first deck, the rest of the download).
constexpr int kTutorialFirstPartEndFirst = 95;
// Both ends are inclusive, so steps 95, 96 and 97 start the tutorial again whatever the lord's
// level is.
constexpr int kTutorialFirstPartEndLast = 97;
/// The town's states in which a waiting tutorial holds the town still.
constexpr int kTownMain = 15;
// Counts twice: a waiting tutorial holds the town here as it does in kTownMain, and a return in
// this state is treated as coming back from another scene, as with kTownOtherScene.
constexpr int kTownList = 31;
constexpr int kTownOtherScene = 32;
/// The hub list's pages that the town opens when a screen returns with them.
constexpr int kListBattleFriendInvite = 25;
constexpr int kListBattleFriendTable = 26;
constexpr int kListBattleMemberTable = 27;
constexpr int kListBattleHelperList = 38;
constexpr int kListSpecialityBuildingShop = 40;
constexpr int kListConsecutiveRankingTop = 63;

/// The town's move states that open a sub-scene and delete the town at once.
constexpr HubState kEnterAndDeleteTown[] = {
    HubState::InitGacha,         HubState::InitCardEnpower,      HubState::InitCardTable, HubState::InitCardSale,
    HubState::InitBattleTable,   HubState::InitBattleUnitSelect, HubState::InitProfile,   HubState::InitGameSetting,
    HubState::InitSearchTable,   HubState::InitRaidTable,        HubState::InitGearSale,  HubState::InitRaidMultiTable,
    HubState::InitGearEnpower,   HubState::InitGearTable,        HubState::InitGachaRate, HubState::InitRyoExchange,
    HubState::InitKomeZeniTrade,
};
/// The town's move states whose screens delete the town themselves once they are ready.
constexpr HubState kEnterFromTownBehindBusy[] = {HubState::InitMailSend, HubState::InitMailSendInfo,
                                                 HubState::InitLordSelect, HubState::InitCastleSelect};

}  // namespace

// ---- What the topic files share

namespace CastleHub {

// May be empty, so callers test the result before using it.
Ref<CastleMainManager> Town() {
    return CastleMainManager::Instance;
}

Ref<SceneObject> TownObject() {
    return TownScreen::Instance ? Ref<SceneObject>(TownScreen::Instance->Object()) : Ref<SceneObject>();
}

Ref<TutorialMainManager> Tutorial() {
    return TutorialMainManager::Instance();
}

// Not the opposite of IsUncovered: while a fade is running both are false, and code that needs a
// settled screen tests for either one. With no LoadAnimManager the screen counts as uncovered and
// never as covered.
bool IsCovered() {
    return LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn();
}

bool IsUncovered() {
    return !LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeOut();
}

void FadeIn() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
}

void FadeOut() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
}

// With no town this gives -1, which matches none of the kTown constants, so comparisons need no
// separate null test.
int TownState() {
    const Ref<CastleMainManager> town = Town();
    return town ? static_cast<int>(town->GetState()) : -1;
}

}  // namespace CastleHub

// ---- The frame step

clsCastleManage::Step clsCastleManage::StepOf(eState state) {
    // Maps a state to the member function that runs it. A null result tells UpdateManage to try
    // the slot routes instead, so a state listed here never reaches them.
    switch (state) {
        case eState::LoadTexture: return &clsCastleManage::UpdateLoadTexture;
        case eState::LoadEffect: return &clsCastleManage::UpdateLoadEffect;
        case eState::WaitGearSetdecksRequestToInitMain: return &clsCastleManage::UpdateWaitRequestToInitMain;
        case eState::InitMain: return &clsCastleManage::UpdateInitMain;
        case eState::WaitFadeIn: return &clsCastleManage::UpdateWaitFadeIn;
        case eState::WaitFadeOut: return &clsCastleManage::UpdateWaitFadeOut;
        case eState::Main: return &clsCastleManage::UpdateMain;
        case eState::WaitLoadAB: return &clsCastleManage::UpdateWaitLoadAB;
        case eState::ConfirmLoadAB: return &clsCastleManage::UpdateConfirmLoadAB;
        case eState::ErrorABLoad: return &clsCastleManage::UpdateErrorABLoad;
        case eState::ErrorABLost: return &clsCastleManage::UpdateErrorABLost;
        case eState::WaitTemporaryLoadTexture: return &clsCastleManage::UpdateWaitTemporaryLoadTexture;
        case eState::WaitGearSetdecksRequestToInitBattleUnitSelect:
            return &clsCastleManage::UpdateWaitRequestToInitBattleUnitSelect;
        case eState::InitSearchTable: return &clsCastleManage::initSearchTable;
        case eState::SearchTable: return &clsCastleManage::searchTable;
        // The slots' states are routed by their table; the tutorial-skip states and the move-only values do nothing.
        default: return nullptr;
    }
}

// Runs one step per frame. Until mInitializeFlag is set, each frame goes to Initialize. After that
// the hub's own step has priority, then the current slot's route: its init state goes to
// UpdateInitSlot and any other state it covers to UpdateRunSlot. A state with neither does nothing
// in that frame.
void clsCastleManage::UpdateManage() {
    if (!mInitializeFlag) return Initialize();
    if (const Step step = StepOf(mState)) return (this->*step)();
    const SlotRoute* route = CurrentRoute();
    if (!route) return;
    if (mState == route->init) return UpdateInitSlot();
    UpdateRunSlot();
}

// ---- The hub's own states

void clsCastleManage::UpdateLoadTexture() {
    updateLoadState();
}

// Ends a tutorial that is still in state 0 with neither start flag set. One with a flag set is
// left alone, because UpdateInitMain decides whether it starts or is passed over.
void clsCastleManage::UpdateLoadEffect() {
    mbLoadingEstateEffect = false;
    if (const Ref<TutorialMainManager> tutorial = CastleHub::Tutorial()) {
        if (tutorial->GetState() == 0 && !tutorial->checkTutorial && !tutorial->isStartTutorial) {
            TutorialMainManager::EndTutorial();
        }
    }
    m_NextMainState = eNextMainState::eMain;
    mState = eState::InitMain;
}

// Polled each frame until no server request is pending. Only then does the busy sign go and the
// town's set-up begin.
void clsCastleManage::UpdateWaitRequestToInitMain() {
    if (GameServer::IsCalcRequest()) return;
    kit::ShowBusy(false);
    mState = eState::InitMain;
}

// Same wait as above, but it leads to the unit selection. It sets mState directly instead of
// calling Enter, so mbWaitInitialize keeps its value.
void clsCastleManage::UpdateWaitRequestToInitBattleUnitSelect() {
    if (GameServer::IsCalcRequest()) return;
    kit::ShowBusy(false);
    mState = eState::InitBattleUnitSelect;
}

// Every return to the town passes through here for one frame. It shows the town, settles a waiting
// tutorial, prepares the battle entry, and then either waits for resources or acts on
// m_NextMainState.
void clsCastleManage::UpdateInitMain() {
    if (const Ref<SceneObject> town = CastleHub::TownObject()) town->SetActive(true);
    if (CastleBanner::Instance) CastleBanner::Instance->Setup();
    // Set before the rest so that later steps can override it: the resource wait and the move to
    // unit editing both replace Main. EnterFrom also records this value as m_OldState.
    mState = eState::Main;
    const Ref<CastleMainManager> town = CastleHub::Town();
    if (town) town->OnInitCastle();

    const Ref<TutorialMainManager> tutorial = CastleHub::Tutorial();
    if (tutorial && tutorial->GetState() == 0 && (tutorial->checkTutorial || tutorial->isStartTutorial)) {
        // Both flags are cleared before the choice below, so a second pass through this state, as
        // after a resource reload, does not make the choice again on their account.
        tutorial->checkTutorial = false;
        tutorial->isStartTutorial = false;
        PlayerDataManager& player = PlayerData();
        // The step is tested before the level. A player at step 150 is ended and set back to 138.
        // Below 138, a level 1 player at step 40 starts the tutorial, and so does a level 5 player
        // at step 96, but a level 5 player at step 98 is passed over.
        if (player.tutorialState >= kTutorialChapter02End) {
            TutorialMainManager::EndTutorial();
            player.tutorialState = kTutorialChapter02End;
            BattleEntryInfo::Clear(true, false);
            BattleEntryInfo::StoreToPlayerData();
            LocalSaveDataManager::Instance().Save(0);
        } else if (player.level < kTutorialStartLevel || (player.tutorialState >= kTutorialFirstPartEndFirst &&
                                                          player.tutorialState <= kTutorialFirstPartEndLast)) {
            // The object is made active and displayed before Setup, and StartProc comes last.
            tutorial->Object()->SetActive(true);
            clsUiRenderSupport::DispOn(tutorial->Object());
            tutorial->Setup();
            tutorial->StartProc();
        } else {
            TutorialMainManager::EndTutorial();
            // A first part that a kill left before its end, now passed over, leaves the lord his own purse.
            TutorialPurse::GiveBack(player);
            // Passing over the first part also closes the other tutorials: all eight counters get
            // 512, and the save below then covers them together with the cleared battle entry.
            for (int* state :
                 {&player.tutorialState, &player.gpsTutorialState, &player.makeJointlyTutorialState,
                  &player.friendCastleTutorialState, &player.newCastleTutorialState, &player.enpowerTutorialState,
                  &player.specialBushoTutorialState, &player.warehouseTutorialState}) {
                *state = kTutorialEnd;
            }
            BattleEntryInfo::Clear(true, false);
            BattleEntryInfo::StoreToPlayerData();
            LocalSaveDataManager::Instance().Save(0);
        }
    }

    // A return to a battle list keeps the battle being prepared; everything else starts a fresh one.
    const bool keepsBattleEntry = m_NextMainState == eNextMainState::eListBattleHelper ||
                                  m_NextMainState == eNextMainState::eGotoConsecutiveRankingTop;
    // Asked after OnInitCastle above. With no town both answers are false and m_NextMainState
    // alone decides whether the battle entry is kept.
    const bool fromConsecutiveList = town && town->IsListFromConsecutiveList();
    const bool backToHelperList = town && town->IsListOnHelperList();
    if (!keepsBattleEntry && !fromConsecutiveList && !backToHelperList)
        GlobalData::GetInstance().tempBattleEntryInfo = std::make_shared<GlobalData::TempBattleEntryInfo>();

    // Resources that were let go must be back before the town acts. m_NextMainState and
    // m_townBuiltAfresh are left untouched here, so the return is still carried out when
    // UpdateWaitTemporaryLoadTexture leads back to InitMain.
    if (MemoryController::Instance && MemoryController::Instance->IsUnloadResources()) {
        kit::ShowBusy(true);
        if (town && town->GetMainObject()) town->GetMainObject()->SetActive(true);
        mState = eState::WaitTemporaryLoadTexture;
        return;
    }
    ActOnNextMainState();
}

// Carries out what the screen just left asked of the town. m_NextMainState is read but not reset,
// so whoever sends the hub to InitMain must set it first if it needs another value.
void clsCastleManage::ActOnNextMainState() {
    const Ref<CastleMainManager> town = CastleHub::Town();
    if (!town) return;
    // Sampled once before the switch, since the calls below act on the town and may change its
    // state.
    const int townState = CastleHub::TownState();
    const bool backFromScene = townState == kTownList || townState == kTownOtherScene;
    // Read and cleared in one go, so a fresh build counts for one return only, whichever case
    // runs. Without a town the method has already left and the flag stays set.
    const bool builtAfresh = std::exchange(m_townBuiltAfresh, false);
    switch (m_NextMainState) {
        case eNextMainState::eMain:
            // While a raid re-entry is pending the cover stays up and the close call gets false.
            // UpdateMain performs the re-entry on its next run and clears the flag.
            if ((backFromScene || builtAfresh) && CastleHub::IsCovered() && !town->RaidMultiReEntryFlag)
                CastleHub::FadeOut();
            town->CloseListForBaseManager(!town->RaidMultiReEntryFlag);
            break;
        case eNextMainState::eList:
            // The list is restored only when the town was in state 31 or 32; otherwise this return
            // changes nothing.
            if (!backFromScene) break;
            town->SetupListBackFromScene();
            if (CastleHub::IsCovered()) CastleHub::FadeOut();
            break;
        case eNextMainState::eListBattleInvite: town->ChangeListForBaseManager(kListBattleFriendInvite); break;
        case eNextMainState::eListBattleFriendList: town->ChangeListForBaseManager(kListBattleFriendTable); break;
        case eNextMainState::eListBattleMemberList: town->ChangeListForBaseManager(kListBattleMemberTable); break;
        case eNextMainState::eListBattleHelper: town->ChangeListForBaseManager(kListBattleHelperList); break;
        case eNextMainState::eCastleMove:
            town->CloseListForBaseManager(false);
            town->Setup();
            break;
        case eNextMainState::eFriendMain:
            if (CastleHub::IsCovered()) CastleHub::FadeOut();
            town->ReturnFriendMainForBaseManager();
            break;
        // These three act only on a screen that is covered in this very frame; otherwise the town just runs.
        case eNextMainState::eListBuilding:
            if (!CastleHub::IsCovered()) break;
            town->ChangeListForBaseManager(kListSpecialityBuildingShop);
            if (town->GetMainObject()) town->GetMainObject()->SetActive(false);
            break;
        case eNextMainState::eGotoConsecutiveRankingTop:
            if (CastleHub::IsCovered()) town->ChangeListForBaseManager(kListConsecutiveRankingTop);
            break;
        case eNextMainState::eGotoUnitEdit:
            if (!CastleHub::IsCovered()) break;
            m_NextUnitEditState = eNextUnitEditState::eNormal;
            // EnterFrom must see mState as UpdateInitMain left it, which is Main, so that
            // m_OldState points back to the town.
            EnterFrom(eState::InitUnitEdit);
            DeleteTown();
            break;
        default: break;
    }
}

// A screen may come back without covering the town or without reloading what a web page had it let go (a page
// closed another way than its own button): the town covers itself and reloads, rather than wait for ever.
void clsCastleManage::UpdateWaitTemporaryLoadTexture() {
    // FadeIn is requested only from a fully uncovered screen. During a running fade both tests are
    // false, so the method just waits and does not start the fade again.
    if (CastleHub::IsUncovered()) CastleHub::FadeIn();
    if (!CastleHub::IsCovered()) return;
    MemoryController* memory = MemoryController::Instance.Get();
    // The reload starts only under full cover, and IsLoading is asked afterwards, so a load begun
    // in this same frame is already waited for.
    if (memory && memory->IsReloadDue()) memory->LoadResources();
    if (memory && memory->IsLoading()) return;
    kit::ShowBusy(false);
    mState = eState::InitMain;
}

// Does its work only once the screen is fully covered, so the set-up and the removal of the lord
// selection are not seen.
void clsCastleManage::UpdateWaitFadeIn() {
    if (!CastleHub::IsCovered()) return;
    if (const Ref<TutorialMainManager> tutorial = CastleHub::Tutorial()) {
        if (const Ref<CastleMainManager> town = CastleHub::Town()) {
            town->AfterSetup_InTutorial();
            if (tutorial->GetState() == static_cast<int>(TutorialMainManager::eState::ePrologue_00_Explanation))
                town->SetCastleDataFromAdminToolData();
        }
    }
    if (clsAddSceneManage* adder = GetAdder(eSlot::LordSelect)) adder->ManageDelete();
    const Ref<CastleMainManager> town = CastleHub::Town();
    // When the lord selection was opened from the main town, the hub goes through InitMain again
    // instead of fading out here. The screen is still covered at that point, and the flag is
    // cleared so this happens once.
    if (town && town->BootLordSelectFromMainFlag) {
        town->SetState(CastleMainManager::eState::eOtherScene);
        town->BootLordSelectFromMainFlag = false;
        m_NextMainState = eNextMainState::eMain;
        mState = eState::InitMain;
        return;
    }
    if (const Ref<SceneObject> object = CastleHub::TownObject()) object->SetActive(true);
    CastleHub::FadeOut();
    mState = eState::WaitFadeOut;
}

// The barrier and the busy sign stay until the fade has completely finished.
void clsCastleManage::UpdateWaitFadeOut() {
    if (!CastleHub::IsUncovered()) return;
    if (const Ref<CastleMainManager> town = CastleHub::Town(); town && town->GetUIBarrier())
        town->GetUIBarrier()->SetActive(false);
    kit::ShowBusy(false);
    mState = eState::Main;
}

void clsCastleManage::UpdateMain() {
    const Ref<CastleMainManager> town = CastleHub::Town();
    // Handled before anything else in the frame. ActOnNextMainState kept the cover up for this,
    // and the flag is dropped after the call so it runs once.
    if (town && town->RaidMultiReEntryFlag) {
        town->RaidMultiReEntry();
        town->RaidMultiReEntryFlag = false;
    }
    if (CastleHub::Tutorial()) {
        const Ref<TutorialMainManager> tutorial = CastleHub::Tutorial();
        const int townState = CastleHub::TownState();
        // True for a tutorial in state 0 that has been flagged to start but not yet taken up by
        // UpdateInitMain. Its own update is skipped meanwhile.
        const bool waitsToStart = (townState == kTownMain || townState == kTownList) && tutorial->GetState() == 0 &&
                                  (tutorial->checkTutorial || tutorial->isStartTutorial);
        if (!waitsToStart) {
            tutorial->UpdateMain();
        } else if (CastleHub::IsUncovered()) {
            // Leaves before town->UpdateMain, which is what holds the town still. While the screen
            // is covered or fading the town goes on running.
            return;
        }
        if (tutorial->IsEndTutorial()) {
            if (tutorial->GetState() == kTutorialABDownloading) {
                // Copied to the hub before DeckSave_TutorialEndProc takes over. This path returns
                // at once, so neither the tutorial's deletion nor the town's update below happens
                // in this frame.
                tutorialStartTime = tutorial->tutorialStartTime;
                GlobalData::GetInstance().justTutorialEnd = true;
                if (town && town->GetUIBarrier()) town->GetUIBarrier()->SetActive(true);
                if (town && town->GetEstateDisp()) town->GetEstateDisp()->UpdateDisp();
                kit::ShowBusy(true);
                return DeckSave_TutorialEndProc();
            }
            if (tutorial->GetState() == kTutorialChapter03End) {
                // The finished state is stored and saved before KickEndBattle runs.
                PlayerData().tutorialState = kTutorialEnd;
                LocalSaveDataManager::Instance().Save(0);
                tutorial->KickEndBattle();
            }
            // Has to be asked before Delete, as the answer comes from the tutorial itself and is
            // needed after it is gone.
            const bool hidStorehouse = tutorial->HidStorehouse();
            tutorial->Delete();
            TutorialMainManager::EndTutorial();
            if (town) town->SetupSearchButton();
            // The check-in's chapter hides the collect buttons over the storehouses, and when a refused check-in
            // stops it they stayed hidden until a menu or another screen set the town up again.
            if (town && hidStorehouse && !town->IsVisitingAlly()) town->SetStorehouseShown(true);
        }
    }
    if (!town) return;
    // The town runs first, so a move it chooses in this frame is seen at once by the next line.
    // Moves are acted on only when no fade is under way; a half-covered screen leaves them alone.
    town->UpdateMain();
    if (CastleHub::IsCovered() || CastleHub::IsUncovered()) ActOnTownMoveState(town->GetMoveState());
}

// Takes a plain int because the town's move value may come from eState or from eNextUnitEditState.
// The two tables are searched first, and the switch handles the moves that need their own steps. A
// value found nowhere is ignored.
void clsCastleManage::ActOnTownMoveState(int move) {
    if (move == NOT_STATE) return;
    const auto state = static_cast<eState>(move);
    // A match enters the sub-scene before deleting the town. Enter leaves m_OldState alone, unlike
    // the next table's EnterFrom, which records the state being left.
    for (const eState init : kEnterAndDeleteTown) {
        if (state != init) continue;
        Enter(init);
        return DeleteTown();
    }
    for (const eState init : kEnterFromTownBehindBusy) {
        if (state != init) continue;
        EnterFrom(init);
        return kit::ShowBusy(true);
    }
    switch (move) {
        case static_cast<int>(eState::InitUnitEdit):
        case static_cast<int>(eNextUnitEditState::eNormal):
        case static_cast<int>(eNextUnitEditState::eSortie):
            // Only eSortie opens the editor in sortie mode; the other two values both give
            // eNormal. The three must stay distinct numbers, since they are labels of one switch.
            m_NextUnitEditState = move == static_cast<int>(eNextUnitEditState::eSortie) ? eNextUnitEditState::eSortie
                                                                                        : eNextUnitEditState::eNormal;
            // Only the plain request makes the town the place to go back to. The eNormal and
            // eSortie requests keep the m_OldState set earlier.
            if (move == static_cast<int>(eState::InitUnitEdit)) m_OldState = eState::Main;
            Enter(eState::InitUnitEdit);
            return DeleteTown();
        case static_cast<int>(eState::InitSpecialityTable): EnterFrom(eState::InitSpecialityTable); return DeleteTown();
        case static_cast<int>(eState::InitMailRecieve): Enter(eState::InitMailRecieve); return kit::ShowBusy(true);
        case static_cast<int>(eState::Battle):
            // The town goes first, then the castle, and only then does the game switch to battle
            // mode.
            DeleteTown();
            Destruct();
            clsGameMaster::SetMasterMode(eMode::Battle);
            return kit::ShowBusy(true);
        case static_cast<int>(eState::Title): return ToTitle();
        default: break;
    }
}

// ---- The shared actions

void clsCastleManage::Enter(eState init) {
    // Marks the slot as not yet initialised along with the state change. Going through here keeps
    // the two in step.
    mbWaitInitialize = true;
    mState = init;
}

void clsCastleManage::EnterFrom(eState init) {
    // Must come before Enter, which overwrites mState.
    m_OldState = mState;
    Enter(init);
}

void clsCastleManage::DeleteTown() {
    // Deletes the manager's content but only hides the scene object, which is why UpdateInitMain
    // can show it again with SetActive.
    if (const Ref<CastleMainManager> town = CastleHub::Town()) town->Delete();
    if (const Ref<SceneObject> object = CastleHub::TownObject()) object->SetActive(false);
}

// The common way back from a slot. The reason for the return is stored first, the slot is deleted
// if it has an adder, and UpdateInitMain then acts on the reason in a later frame. The next value
// is cast unchecked, so it must be an eNextMainState number.
void clsCastleManage::BackToTown(eAddtiveScene slot, int next) {
    m_NextMainState = static_cast<eNextMainState>(next);
    if (clsAddSceneManage* adder = GetAdder(slot)) adder->ManageDelete();
    mState = eState::InitMain;
}

// Deletes the slot before tearing down the castle. It does not touch the town; ToBattleCovered
// does that first when it is needed.
void clsCastleManage::ToBattle(eAddtiveScene slot) {
    if (clsAddSceneManage* adder = GetAdder(slot)) adder->ManageDelete();
    Destruct();
    clsGameMaster::SetMasterMode(eMode::Battle);
    kit::ShowBusy(true);
}

// Returns false without changing anything while a fade is running, so the caller can try again in
// a later frame. True means the switch to battle has been made.
bool clsCastleManage::ToBattleCovered(eAddtiveScene slot, bool bDeleteSlotFirst) {
    if (!CastleHub::IsCovered() && !CastleHub::IsUncovered()) return false;
    DeleteTown();
    if (bDeleteSlotFirst) {
        ToBattle(slot);
        return true;
    }
    // The sortie selection tears the castle down before its own adder is deleted.
    Destruct();
    if (clsAddSceneManage* adder = GetAdder(slot)) adder->ManageDelete();
    clsGameMaster::SetMasterMode(eMode::Battle);
    kit::ShowBusy(true);
    return true;
}

// Both saves are written after the switch to title mode has been requested.
void clsCastleManage::ToTitle() {
    clsGameMaster::ForceReturnTitle();
    clsGameMaster::SetMasterMode(eMode::Title);
    LocalSaveDataManager::Instance().SaveBoth();
}

}  // namespace tw
