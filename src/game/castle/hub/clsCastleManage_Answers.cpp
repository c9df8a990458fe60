// The run states of the sub-scenes: what the hub does with each screen's answer.
#include <algorithm>

#include "base/Log.h"
#include "engine/Scenes.h"
#include "game/cards/table/CardTableManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/hub/CastleHubParts.h"
#include "game/castle/hub/CastleSceneAdders.h"
#include "game/core/assets/MemoryController.h"
#include "game/core/clsGameMaster.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/shop/gacha/ShopGachaManager.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/ScreenKit.h"

namespace tw {

using HubState = clsCastleManage::eState;
using eSlot = clsCastleManage::eAddtiveScene;
using eNext = clsCastleManage::eNextMainState;

namespace {

// The screens answer with plain numbers, so the values they may name are held as int for
// comparisons and case labels: kBattle is 45, kTitle 46, kStartRaidMultiBattle 62 and kSortieEdit
// 201.
constexpr int kBattle = static_cast<int>(HubState::Battle);
constexpr int kTitle = static_cast<int>(HubState::Title);
constexpr int kStartRaidMultiBattle = static_cast<int>(HubState::StartRaidMultiBattle);
constexpr int kSortieEdit = static_cast<int>(clsCastleManage::eNextUnitEditState::eSortie);
/// The sortie selection's answer for going back to where it was opened from.
constexpr int kBackFromSortie = static_cast<int>(HubState::InitBattleTable);
// The first number is compared with the state of the running tutorial, the second is written into
// the player's data.
constexpr int kTutorialChapter03End = 218;
constexpr int kTutorialEnd = 512;

constexpr int N(eNext next) {
    return static_cast<int>(next);
}

// Holds for 100 and 101. The other ways back to the town are accepted only by the answers that
// name them.
bool IsBack(int move) {
    return move == N(eNext::eMain) || move == N(eNext::eList);
}

/// A screen is there when its scene is already loaded or is in this build.
bool IsThere(const clsAddSceneManage* adder) {
    // An empty slot, or an adder whose scene SceneOf does not know, counts as absent.
    const char* scene = adder ? CastleHub::SceneOf(*adder) : nullptr;
    return scene && (adder->IsConstructed() || Scenes::Exists(scene));
}

}  // namespace

using Route = clsCastleManage::SlotRoute;
using C = clsCastleManage;

// A row names the Init state, the run state, the slot, the answer and the optional ready action.
// Then come whether the answer is read on the very frame the adder becomes ready, two ranges of
// tutorial states, and whether the tutorial may end on this screen. The gacha row has the ranges
// 12 to 17 and 257 to 258 and lets the tutorial end; a range of 0, 0 is switched off.
const Route clsCastleManage::kRoutes[] = {
    {eState::InitGacha, eState::Gacha, eSlot::Gacha, &C::AnswerGacha, nullptr, false, 12, 17, 257, 258, true},
    {eState::InitUnitEdit, eState::UnitEdit, eSlot::UnitEdit, &C::AnswerUnitEdit, &C::ReadyUnitEdit, false, 147, 150,
     222, 225},
    {eState::InitCardEnpower, eState::CardEnpower, eSlot::CardEnpower, &C::AnswerCardEnpower, nullptr, false, 117, 128,
     0, 0, true},
    {eState::InitCardTable, eState::CardTable, eSlot::CardTable, &C::AnswerCardTable},
    {eState::InitCardSale, eState::CardSale, eSlot::CardSale, &C::AnswerBackOrTitle},
    {eState::InitMailRecieve, eState::MailReceive, eSlot::MailReceive, &C::AnswerMailReceive, &C::ReadyDeleteTown,
     true},
    {eState::InitMailSend, eState::MailSend, eSlot::MailSend, &C::AnswerMailSend, &C::ReadyMailSend, true},
    {eState::InitMailSendInfo, eState::MailSendInfo, eSlot::MailSendInfo, &C::AnswerMailSendInfo, &C::ReadyDeleteTown,
     true},
    {eState::InitLordSelect, eState::LordSelect, eSlot::LordSelect, &C::AnswerLordSelect, &C::ReadyDeleteTown, true, 18,
     27},
    {eState::InitCastleSelect, eState::CastleSelect, eSlot::CastleSelect, &C::AnswerBack, &C::ReadyDeleteTown, true,
     130, 137, 0, 0, true},
    {eState::InitSpecialityTable, eState::SpecialityTable, eSlot::SpecialityTable, &C::AnswerSpecialityTable, nullptr,
     false, 111, 113},
    {eState::InitBattleTable, eState::BattleTable, eSlot::BattleTable, &C::AnswerBattleTable, nullptr, false, 154, 156,
     144, 144, true},
    {eState::InitBattleUnitSelect, eState::BattleUnitSelect, eSlot::BattleUnitSelect, &C::AnswerBattleUnitSelect,
     nullptr, false, 157, 161, 232, 236},
    {eState::InitProfile, eState::Profile, eSlot::Profile, &C::AnswerBack},
    {eState::InitGameSetting, eState::GameSetting, eSlot::GamesSetting, &C::AnswerBack},
    {eState::InitRaidTable, eState::RaidTable, eSlot::RaidTable, &C::AnswerRaidTable},
    {eState::InitGearSale, eState::GearSale, eSlot::GearSale, &C::AnswerBackOrTitle},
    {eState::InitRaidMultiTable, eState::RaidMultiTable, eSlot::RaidMultiTable, &C::AnswerRaidMultiTable},
    {eState::InitGearEnpower, eState::GearEnpower, eSlot::GearEnpower, &C::AnswerGearEnpower},
    {eState::InitGearTable, eState::GearTable, eSlot::GearTable, &C::AnswerBack},
    {eState::InitGachaRate, eState::GachaRate, eSlot::GachaRate, &C::AnswerGachaRate},
    {eState::InitRyoExchange, eState::RyoExchange, eSlot::RyoExchange, &C::AnswerBack},
    {eState::InitKomeZeniTrade, eState::KomeZeniTrade, eSlot::KomeZeniTrade, &C::AnswerBack},
};

// Finds the row by mState, which may be either of its two states. No state stands in two rows, so
// at most one fits. Since the result follows mState, an answer has to take its route before it
// changes the state.
const clsCastleManage::SlotRoute* clsCastleManage::CurrentRoute() const {
    for (const Route& route : kRoutes) {
        if (route.init == mState || route.run == mState) return &route;
    }
    return nullptr;
}

bool clsCastleManage::HasCastleScreen(eState init) {
    const auto& castle = clsGameMaster::McManage()[static_cast<size_t>(clsGameMaster::eGameMasterMode::Castle)];
    // The cast relies on the Castle entry holding this class, as its registration arranges.
    return !castle || static_cast<const clsCastleManage&>(*castle).HasScreen(init);
}

bool clsCastleManage::HasScreen(eState init) const {
    // The search goes by the Init state alone. HasScreen(InitGacha) asks the gacha slot, while
    // HasScreen(Gacha) finds no row and is true, as for the hub's own states.
    const auto route = std::ranges::find(kRoutes, init, &SlotRoute::init);
    return route == std::end(kRoutes) || IsThere(GetAdder(route->slot));
}

void clsCastleManage::UpdateInitSlot() {
    // The route is used without a null test, so this step may run only in a state that the table
    // lists. The same holds for UpdateRunSlot.
    const SlotRoute& route = *CurrentRoute();
    clsAddSceneManage* adder = GetAdder(route.slot);
    // A screen that is neither here nor in this build would be waited for for ever: the lord goes back to the list
    // instead, once the cover has settled, so that the town can lift it. The menus dim such entries, but a mission or
    // another screen may still lead here.
    if (!IsThere(adder)) {
        // Both tests are false while the cover is moving. The step then returns with mState
        // unchanged and is tried again on the next frame.
        if (!CastleHub::IsCovered() && !CastleHub::IsUncovered()) return;
        const char* scene = adder ? CastleHub::SceneOf(*adder) : nullptr;
        Log::Warning("The screen {} is not in this build", scene ? scene : "of this slot");
        mbWaitInitialize = false;
        return BackToTown(route.slot, N(eNext::eList));
    }
    // The state moves on in the same step, so the adder is initialised once per entry. The wait
    // until it is ready belongs to UpdateRunSlot.
    adder->ManageInit();
    mState = route.run;
}

void clsCastleManage::UpdateTutorialInRun(const SlotRoute& route) {
    const Ref<TutorialMainManager> tutorial = CastleHub::Tutorial();
    if (!tutorial) return;
    // Read before the tutorial is stepped, so both ranges are judged by the state in which the
    // frame began.
    const int state = tutorial->GetState();
    // Both bounds belong to the range: with 147 to 150, states 147 and 150 step the tutorial and
    // 151 does not. The test of the upper bound switches an empty range off; without it, state 0
    // would fall within 0 to 0.
    const bool inFirst = state >= route.tutorialFrom && state <= route.tutorialTo && route.tutorialTo > 0;
    const bool inSecond = state >= route.tutorialFrom2 && state <= route.tutorialTo2 && route.tutorialTo2 > 0;
    if (inFirst || inSecond) tutorial->UpdateMain();
    if (!route.bTutorialEnds || !tutorial->IsEndTutorial()) return;
    // The state is asked for again, since UpdateMain may have moved it. The result is kept because
    // it is needed once more after the tutorial has been deleted.
    const bool endsOnTable = mState == eState::BattleTable && tutorial->GetState() == kTutorialChapter03End;
    if (endsOnTable) {
        // An end in state 218 on the battle table is stored as 512 and saved before the tutorial
        // goes. The other endings write nothing here.
        PlayerData().tutorialState = kTutorialEnd;
        LocalSaveDataManager::Instance().Save(0);
    }
    tutorial->Delete();
    TutorialMainManager::EndTutorial();
    // The table listed the lesson alone while the tutorial ran; the lord who declined it stays here to choose.
    if (endsOnTable && BattleTableScreen::Instance) BattleTableScreen::Instance->ListAfterTutorial();
}

// The tutorial steps first, then the screen, then its answer is read. While mbWaitInitialize is
// up, answers are left unread. On the frame the adder becomes ready the flag drops and the ready
// action runs once; the mail list, for example, may answer on that same frame, while the gacha is
// heard from the next one.
void clsCastleManage::UpdateRunSlot() {
    const SlotRoute& route = *CurrentRoute();
    clsAddSceneManage* adder = GetAdder(route.slot);
    if (!adder) return;
    UpdateTutorialInRun(route);
    adder->ManageUpdate();
    if (mbWaitInitialize) {
        if (!adder->IsInitialized()) return;
        mbWaitInitialize = false;
        if (route.onReady) (this->*route.onReady)();
        if (!route.bAnswerWhenReady) return;
    }
    const int move = adder->GetStateMoveNum();
    if (move != NOT_STATE) (this->*route.answer)(move);
}

// ---- When an adder has become ready

void clsCastleManage::ReadyDeleteTown() {
    // Runs once, when the adder reports itself initialised, so the town stays until the new screen
    // can take its place.
    DeleteTown();
    kit::ShowBusy(false);
}

void clsCastleManage::ReadyUnitEdit() {
    // The mode has to be chosen before the editor is entered, as AnswerBattleUnitSelect does with
    // eSortie. It is handed over only here, when the editor has been initialised.
    if (DeckEditor::Instance) DeckEditor::Instance->SetSortie(m_NextUnitEditState == eNextUnitEditState::eSortie);
}

void clsCastleManage::ReadyMailSend() {
    // m_OldState tells where the form was opened from. For an origin other than these two nothing
    // is hidden, and only the busy indicator goes.
    if (m_OldState == eState::MailReceive) {
        // The list of received mail hides only now that the form stands in its place.
        if (const Ref<SubSceneScreen> receive = SubSceneScreen::Find(AddCastleMailReceiveManager::MY_SCENE_NAME)) {
            receive->Delete();
            receive->SetActive(false);
        }
    } else if (m_OldState == eState::Main) {
        DeleteTown();
    }
    kit::ShowBusy(false);
}

// ---- The answers

void clsCastleManage::AnswerBack(int move) {
    // The slot is found through the current state, which lets this one answer serve many rows of
    // the table.
    const SlotRoute& route = *CurrentRoute();
    const bool castleMove = mState == eState::CastleSelect && move == N(eNext::eCastleMove);
    // Answer 106 is taken from the castle selection alone. From another screen it is ignored like
    // an unknown number, and that screen runs on.
    if (!IsBack(move) && !castleMove) return;
    if (mState == eState::GameSetting && move == N(eNext::eMain)) {
        // Cleared before the town is brought back, and only for the settings screen's answer 100;
        // a return to the list leaves it as it is.
        if (const Ref<CastleMainManager> town = CastleHub::Town()) town->FromOtherSceneToMain = false;
    }
    BackToTown(route.slot, move);
}

void clsCastleManage::AnswerBackOrTitle(int move) {
    if (move == kTitle) return ToTitle();
    AnswerBack(move);
}

void clsCastleManage::AnswerGacha(int move) {
    const Ref<CastleMainManager> town = CastleHub::Town();
    // Read before the cases below lower the flag, because eList still needs the old value to
    // choose between the town and the raid list.
    const bool fromRaidMulti = town && town->BootGachaFromRaidMultiFlag;
    switch (move) {
        case N(eNext::eList):
            // A draw that changed the list enters the screen afresh, which loads the list anew.
            if (const Ref<ShopGachaManager> gacha = ShopGachaManager::Instance;
                gacha && (gacha->IsGachaListRefresh() || gacha->IsGachaListReload())) {
                // The flag of the raid list is still up on this path, so the gacha that is entered
                // afresh can find its way back there.
                GetAdder(eSlot::Gacha)->ManageDelete();
                return Enter(eState::InitGacha);
            }
            if (town) town->BootGachaFromRaidMultiFlag = false;
            if (!fromRaidMulti) return BackToTown(eSlot::Gacha, move);
            m_NextMainState = eNext::eMain;
            GetAdder(eSlot::Gacha)->ManageDelete();
            return Enter(eState::InitRaidMultiTable);
        case N(eNext::eMain):
            // Going straight to the town also ends the tie to the raid list. If the flag stayed
            // up, eList on a later gacha visit would lead to the raid list instead of the town.
            if (town) town->BootGachaFromRaidMultiFlag = false;
            return BackToTown(eSlot::Gacha, move);
        case N(eNext::eGotoGachaRate):
            // The flag of the raid list is not touched here, so it still holds when the rate
            // screen leads back to the gacha.
            m_NextMainState = eNext::eGotoGachaRate;
            GetAdder(eSlot::Gacha)->ManageDelete();
            return Enter(eState::InitGachaRate);
        case kTitle: return ToTitle();
        default: break;
    }
}

void clsCastleManage::AnswerUnitEdit(int move) {
    // The slot is known to be filled: UpdateRunSlot returns before it calls an answer when there
    // is no adder. The other answers rely on this as well.
    clsAddSceneManage& adder = *GetAdder(eSlot::UnitEdit);
    switch (move) {
        case N(eNext::eMain):
        case N(eNext::eList):
            // Through the wait for the server queue, so that the decks are stored before the town comes back.
            if (move == N(eNext::eMain)) {
                // Only the way to the town itself ends the tie to the raid list; eList leaves the
                // flag as it is.
                if (const Ref<CastleMainManager> town = CastleHub::Town())
                    town->BootUnitSelectFromRaidMultiFlag = false;
            }
            // The target is stored before the wait begins, since the editor is deleted now and its
            // number is not read again.
            m_NextMainState = static_cast<eNextMainState>(move);
            adder.ManageDelete();
            mState = eState::WaitGearSetdecksRequestToInitMain;
            return;
        // The result is dropped on purpose: while the loading animation moves nothing changes, and
        // the answer is acted on at a later frame.
        case kBattle: ToBattleCovered(eSlot::UnitEdit, false); return;
        // The screen names state 43, the selection itself, but the hub enters 42, the wait that
        // comes before it.
        case static_cast<int>(eState::InitBattleUnitSelect):
            adder.ManageDelete();
            return Enter(eState::WaitGearSetdecksRequestToInitBattleUnitSelect);
        default: break;
    }
}

void clsCastleManage::AnswerCardEnpower(int move) {
    // Answer 112 changes to the gear screen without passing through the town. AnswerGearEnpower
    // does the reverse with 113.
    if (move == N(eNext::eGotoGearEnpower)) {
        GetAdder(eSlot::CardEnpower)->ManageDelete();
        return Enter(eState::InitGearEnpower);
    }
    AnswerBackOrTitle(move);
}

void clsCastleManage::AnswerCardTable(int move) {
    if (move != N(eNext::eGotoUnitEdit)) return AnswerBack(move);
    // To the deck editor under a full cover.
    if (CastleHub::IsUncovered()) CastleHub::FadeIn();
    // Until the cover is full nothing has been changed yet, so the same answer can be taken up
    // again on the next frame.
    if (!CastleHub::IsCovered()) return;
    mbWaitInitialize = true;
    // The editor is not entered from here. State 4 brings the town back first, with 118 as what it
    // is to do next, and the flag and the card set below tell it which visit to open.
    m_NextMainState = eNext::eGotoUnitEdit;
    mState = eState::InitMain;
    // The chosen card is read before the roster goes, since its screen no longer answers once it is deleted.
    if (const Ref<CastleMainManager> town = CastleHub::Town()) {
        town->BootUnitEditFromCardTable = true;
        if (CardTableManager::Instance)
            town->m_CardTableSelectedCardData = CardTableManager::Instance->selectedCardData();
    }
    GetAdder(eSlot::CardTable)->ManageDelete();
}

void clsCastleManage::AnswerMailReceive(int move) {
    if (IsBack(move)) return BackToTown(eSlot::MailReceive, move);
    if (move == static_cast<int>(eState::InitMailSend)) {
        // The list stays until the form is ready.
        EnterFrom(eState::InitMailSend);
        // The indicator stays up until ReadyMailSend takes it down.
        return kit::ShowBusy(true);
    }
    if (move == kSortieEdit) {
        // Called while mState still names this screen, because the way back depends on m_OldState:
        // AnswerBattleUnitSelect reopens the mail list when it finds MailReceive there.
        EnterFrom(eState::InitBattleUnitSelect);
        GetAdder(eSlot::MailReceive)->ManageDelete();
    }
}

void clsCastleManage::AnswerMailSend(int move) {
    if (move == N(eNext::eMain) || move == N(eNext::eFriendMain)) return BackToTown(eSlot::MailSend, move);
    if (move != N(eNext::eList)) return;
    if (m_OldState == eState::MailReceive) {
        // Back to the list of received mail, over the town that is already gone.
        mState = eState::InitMailRecieve;
        GetAdder(eSlot::MailSend)->ManageDelete();
        if (const Ref<SubSceneScreen> send = SubSceneScreen::Find(AddCastleMailSendManager::MY_SCENE_NAME))
            send->SetActive(false);
    } else if (m_OldState == eState::Main) {
        // Only a form opened from the town takes the list as its way back. With another origin
        // this answer does nothing.
        BackToTown(eSlot::MailSend, move);
    }
}

void clsCastleManage::AnswerMailSendInfo(int move) {
    if (IsBack(move)) return BackToTown(eSlot::MailSendInfo, move);
    // Its sortie button goes to the sortie selection, which comes back here.
    if (move == kSortieEdit) {
        EnterFrom(eState::InitBattleUnitSelect);
        GetAdder(eSlot::MailSendInfo)->ManageDelete();
    }
}

void clsCastleManage::AnswerLordSelect(int move) {
    if (move == N(eNext::eMain)) {
        m_NextMainState = eNext::eMain;
        // This way does not go through BackToTown: the list is closed, state 10 takes over, and
        // the adder is not deleted in this step.
        if (const Ref<CastleMainManager> town = CastleHub::Town()) town->CloseListForBaseManager(true);
        mState = eState::WaitFadeIn;
        return;
    }
    if (move == N(eNext::eList) || move == N(eNext::eCastleMove)) BackToTown(eSlot::LordSelect, move);
}

void clsCastleManage::AnswerSpecialityTable(int move) {
    MemoryController* memory = MemoryController::Instance.Get();
    // True only with a memory controller present, so the calls on it below need no null test of
    // their own. Without one, the plain ways back apply.
    const bool unloaded = memory && memory->IsUnloadResources();
    if (move == N(eNext::eListBuilding)) {
        if (const Ref<CastleMainManager> town = CastleHub::Town()) town->OpenDefaultList();
        // This way back does not wait for the cover, unlike the ones below.
        BackToTown(eSlot::SpecialityTable, move);
        if (unloaded) memory->LoadResources();
        return;
    }
    if (!IsBack(move) && move != N(eNext::eFriendMain)) return;
    if (!unloaded) return BackToTown(eSlot::SpecialityTable, move);
    // The resources come back only under a full cover; the town then waits for them in state 38.
    if (CastleHub::IsUncovered()) CastleHub::FadeIn();
    // A cover that is still closing ends the step here. The town comes back and the resources are
    // loaded on the frame that finds it full.
    if (!CastleHub::IsCovered()) return;
    BackToTown(eSlot::SpecialityTable, move);
    memory->LoadResources();
}

void clsCastleManage::AnswerBattleTable(int move) {
    const Ref<CastleMainManager> town = CastleHub::Town();
    switch (move) {
        case kBattle: return ToBattle(eSlot::BattleTable);
        case N(eNext::eMain): return BackToTown(eSlot::BattleTable, move);
        case N(eNext::eList):
            // A table opened straight from the town goes back to the town, not to the list.
            if (town && town->BootBattleTableFromMainFlag) {
                // The flag describes this one visit. Left up, it would turn a later return to the
                // list into a return to the town.
                town->BootBattleTableFromMainFlag = false;
                return BackToTown(eSlot::BattleTable, N(eNext::eMain));
            }
            return BackToTown(eSlot::BattleTable, move);
        case N(eNext::eListBattleInvite):
        case N(eNext::eListBattleFriendList):
        case N(eNext::eListBattleMemberList):
        case N(eNext::eGotoConsecutiveRankingTop): return BackToTown(eSlot::BattleTable, move);
        case kSortieEdit:
            GetAdder(eSlot::BattleTable)->ManageDelete();
            EnterFrom(eState::InitBattleUnitSelect);
            // These options are shared and outlive the table, so both are written whatever an
            // earlier visit left in them.
            SortieSelection::options.isAutoSelectSortie = true;
            SortieSelection::options.isSelfSelectBattleHelper = false;
            return;
        default: break;
    }
}

void clsCastleManage::AnswerBattleUnitSelect(int move) {
    const Ref<CastleMainManager> town = CastleHub::Town();
    clsAddSceneManage& adder = *GetAdder(eSlot::BattleUnitSelect);
    switch (move) {
        case kBackFromSortie: {
            // The raid list is recognised by this flag, not by m_OldState, and is judged first.
            // The value is kept before the flag is lowered, so that the next sortie starts without
            // it.
            const bool fromRaidMulti = town && town->BootUnitSelectFromRaidMultiFlag;
            if (town) town->BootUnitSelectFromRaidMultiFlag = false;
            SortieSelection::options.fromRaidMultiTable = false;
            if (fromRaidMulti) {
                m_NextMainState = eNext::eMain;
                adder.ManageDelete();
                return Enter(eState::InitRaidMultiTable);
            }
            adder.ManageDelete();
            // Back to the screen that opened the selection; with no such screen, back to the town.
            switch (m_OldState) {
                // The mail and search screens return under the busy indicator, which is taken down
                // by ReadyDeleteTown or searchTable once they are ready. The battle and raid
                // tables return without it.
                case eState::MailReceive: Enter(eState::InitMailRecieve); return kit::ShowBusy(true);
                case eState::MailSendInfo: Enter(eState::InitMailSendInfo); return kit::ShowBusy(true);
                case eState::BattleTable: return Enter(eState::InitBattleTable);
                case eState::SearchTable: Enter(eState::InitSearchTable); return kit::ShowBusy(true);
                case eState::RaidTable: return Enter(eState::InitRaidTable);
                default:
                    m_NextMainState = eNext::eMain;
                    mState = eState::InitMain;
                    return;
            }
        }
        case kBattle: ToBattleCovered(eSlot::BattleUnitSelect, true); return;
        // The option is lowered before the call, which tears the castle down.
        case kStartRaidMultiBattle: SortieSelection::options.fromRaidMultiTable = false; return gotoRaidMultiBattle();
        case N(eNext::eMain):
            if (town) town->BootUnitSelectFromRaidMultiFlag = false;
            SortieSelection::options.fromRaidMultiTable = false;
            return BackToTown(eSlot::BattleUnitSelect, move);
        case N(eNext::eListBattleHelper): return BackToTown(eSlot::BattleUnitSelect, move);
        case kSortieEdit:
            // Set before the editor is entered, since ReadyUnitEdit reads it when the editor has
            // been initialised.
            m_NextUnitEditState = eNextUnitEditState::eSortie;
            adder.ManageDelete();
            return Enter(eState::InitUnitEdit);
        default: break;
    }
}

void clsCastleManage::AnswerRaidTable(int move) {
    if (move == kBattle) return ToBattle(eSlot::RaidTable);
    // Answers 100 to 104 are handed to the town as they are. 105 lies outside the range and is
    // ignored here.
    if (move >= N(eNext::eMain) && move <= N(eNext::eListBattleMemberList)) return BackToTown(eSlot::RaidTable, move);
    if (move == kSortieEdit) {
        GetAdder(eSlot::RaidTable)->ManageDelete();
        EnterFrom(eState::InitBattleUnitSelect);
    }
}

void clsCastleManage::AnswerRaidMultiTable(int move) {
    const Ref<CastleMainManager> town = CastleHub::Town();
    clsAddSceneManage& adder = *GetAdder(eSlot::RaidMultiTable);
    switch (move) {
        case N(eNext::eMain):
        case N(eNext::eList): return BackToTown(eSlot::RaidMultiTable, move);
        case N(eNext::eGotoUnitSelect):
            m_NextMainState = eNext::eMain;
            adder.ManageDelete();
            Enter(eState::InitBattleUnitSelect);
            // This flag and the option below are raised together, and AnswerBattleUnitSelect
            // lowers both when the selection goes back or to the town itself.
            if (town) town->BootUnitSelectFromRaidMultiFlag = true;
            SortieSelection::options.fromRaidMultiTable = true;
            return;
        case N(eNext::eGotoHelp):
            // The number 110 is not passed on: the town returns as it does for 100, and the help
            // is then opened over it.
            BackToTown(eSlot::RaidMultiTable, N(eNext::eMain));
            if (town) town->OpenHelp();
            return;
        case N(eNext::eGotoGacha):
            m_NextMainState = eNext::eMain;
            adder.ManageDelete();
            Enter(eState::InitGacha);
            if (town) town->BootGachaFromRaidMultiFlag = true;
            return;
        case N(eNext::eGotoRaidMultiReEntry):
            BackToTown(eSlot::RaidMultiTable, N(eNext::eMain));
            // The town gets the plain 100 as its next state, so the wish to enter again travels in
            // this flag.
            if (town) town->RaidMultiReEntryFlag = true;
            return;
        // The point exchange opens over the raid list, which keeps running.
        case N(eNext::eGotoPointExchange):
            if (town) town->OpenPointExchange(true);
            return;
        default: break;
    }
}

void clsCastleManage::AnswerGearEnpower(int move) {
    if (move == N(eNext::eGotoCardEnpower)) {
        GetAdder(eSlot::GearEnpower)->ManageDelete();
        return Enter(eState::InitCardEnpower);
    }
    AnswerBack(move);
}

void clsCastleManage::AnswerGachaRate(int move) {
    if (move == N(eNext::eMain)) return BackToTown(eSlot::GachaRate, move);
    if (move != N(eNext::eList)) return;
    // Replaces the eGotoGachaRate that AnswerGacha stored on the way here.
    m_NextMainState = eNext::eList;
    GetAdder(eSlot::GachaRate)->ManageDelete();
    Enter(eState::InitGacha);
}

// ---- The search table and the united siege

void clsCastleManage::initSearchTable() {
    if (clsAddSceneManage* adder = GetAdder(eSlot::SearchTable)) adder->ManageInit();
    mState = eState::SearchTable;
}

void clsCastleManage::searchTable() {
    clsAddSceneManage& adder = *GetAdder(eSlot::SearchTable);
    adder.ManageUpdate();
    // Does for the search table what UpdateRunSlot and ReadyDeleteTown do for the slots in the
    // table of routes. Here the wait does not end the step, so an answer may be read before the
    // adder is ready.
    if (mbWaitInitialize && adder.IsInitialized()) {
        DeleteTown();
        kit::ShowBusy(false);
        mbWaitInitialize = false;
    }
    const Ref<SearchScreen> search = SubSceneScreen::Find(SearchScreen::SCENE_NAME).As<SearchScreen>();
    // An answer is taken only while the cover stands still, fully closed or fully open, and once
    // the screen object can be found.
    if (!(CastleHub::IsCovered() || CastleHub::IsUncovered()) || !search) return;
    const SearchScreen::eAnswer answer = search->GetAnswer();
    // Written on each frame that comes this far, even when the answer is eNone. eReturnList puts
    // the list in its place.
    m_NextMainState = eNext::eMain;
    switch (answer) {
        case SearchScreen::eAnswer::eReturn:
        case SearchScreen::eAnswer::eClose:
            mbWaitInitialize = true;
            adder.ManageDelete();
            mState = eState::InitMain;
            return;
        case SearchScreen::eAnswer::eSortie:
            EnterFrom(eState::InitBattleUnitSelect);
            // The choice of units from an earlier sortie is reset before the selection opens.
            PlayerData().ResetSelectedUnitIDArray();
            adder.ManageDelete();
            return;
        case SearchScreen::eAnswer::eBattle:
            search->ResetSearchID();
            // The answer may come before the wait above has ended, so the town may still be
            // standing at this point.
            DeleteTown();
            ToBattle(eSlot::SearchTable);
            return;
        case SearchScreen::eAnswer::eRaidTable:
            adder.ManageDelete();
            Enter(eState::InitRaidTable);
            DeleteTown();
            return;
        case SearchScreen::eAnswer::eReturnList:
            mbWaitInitialize = true;
            m_NextMainState = eNext::eList;
            adder.ManageDelete();
            mState = eState::InitMain;
            return;
        case SearchScreen::eAnswer::eNone: return;
    }
}

void clsCastleManage::gotoRaidMultiBattle() {
    // The castle is torn down before the mode changes. Destruct also leaves mConstructFlag down,
    // so the visit after the battle loads the castle scene anew.
    Destruct();
    clsGameMaster::SetMasterMode(clsGameMaster::eGameMasterMode::Battle);
}

}  // namespace tw
