// The sortie selection: set-up, the deck strip, the choice of decks and the ways out.
#include "game/lobby/sortie/BattleUnitSelectManager.h"
#include "game/lobby/sortie/BattleHelperInfo.h"
#include "game/lobby/sortie/SortieSupport.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/Time.h"
#include "game/api/CommanderApi.h"
#include "game/cards/deck/UnitEditStrength.h"
#include "game/cards/sort/UnitEditSortSelectController.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/scene/SwapManager.h"
#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/lobby/sortie/BattleUnitSelectCommanderDispController.h"
#include "game/master/ABVersionParam.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_special_busho.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/PressBalloon.h"
#include "messages/sortie.h"
#include "widgets/Label.h"
#include "widgets/UICamera.h"

namespace tw {

DEFINE_COMPONENT(BattleUnitSelectManager) {
    BINDS(m_ButtonArray, m_LabelSortieNum, m_CostObj, m_LabelCost, m_SPPointObj, m_LabelSPPoint, m_ButtonDecide,
          m_ButtonDecideDisable, m_BattleHelperObject, m_BattleHelperInfo, m_LabelBattleHelperNotSelect,
          m_ButtonSelectBattleHelper, m_ButtonSortBattleHelper, m_LabelTitleSortSelect, m_BattleHelperSortSelectWindow,
          m_RyoLabel, m_LabelBattleName, m_ButtonStripLeft, m_ButtonStripRight, m_PanelMatching, m_LabelMatchingTitle,
          m_ButtonCancel, m_TouchBlocker, m_EditObject, m_SwapManager);
    SETTINGS(m_bShownAtLoad);
    HANDLERS(OnClickReturnButton, OnClickCloseButton, OnClickCommander, OnLongTouchCommander, OnDragCommander,
             OnReleaseCommander, OnClickUnitEditButton, OnClickStartButton, OnClickStartDisableButton,
             OnClickRyouButton, OnClickButtonSelectBattleHelper, OnClickButtonSortBattleHelper, OnClickCancelButton,
             OnPressLord, OnReleaseLord, OnClickStripLeft, OnClickStripRight, OnLongTouchCommanderBattleHelper);
}

namespace {

// Makes the missing parts in the session itself, so callers can use the entry and its regulation
// without null checks. The reference points into the session's shared entry: fetch it anew rather
// than keep it, since the session may be given another entry.
GlobalData::TempBattleEntryInfo& PendingEntry() {
    auto& entry = GlobalData::GetInstance().tempBattleEntryInfo;
    if (!entry) entry = std::make_shared<GlobalData::TempBattleEntryInfo>();
    if (!entry->regulation) entry->regulation = std::make_shared<RDHTypes::BattleRegulation>();
    return *entry;
}

// The screen serves battles and searches alike; a search selected in the SearchManager is what
// switches it. Resetting that selection ends the mode at once, for the deck limit, the card states
// and the start button's caption.
bool IsSearchMode() {
    return UserDataManager::Instance().GetSearchManager().GetSelectedData() != nullptr;
}

/// How many decks the battle takes for the side entered.
int LimitOf(const GlobalData::TempBattleEntryInfo& entry) {
    // The search comes first because its limit does not depend on the battle entry, which may be
    // an empty one made by PendingEntry.
    if (IsSearchMode()) return SearchManager::GetMaxSelectNum();
    // A united siege takes the decks of the player's own corps.
    if (SortieSelection::options.fromRaidMultiTable) {
        const bool east = GlobalData::GetInstance().GetBattleCorps() == PrefParam::eCorps::e_East;
        return east ? entry.regulation->east_unit_max : entry.regulation->west_unit_max;
    }
    // Sides 0 and 1 both count as east; a side other than 0, 1 or 2 gives a limit of 0.
    switch (entry.battleEntrySide) {
        case 0:
        case 1: return entry.regulation->east_unit_max;
        case 2: return entry.regulation->west_unit_max;
        default: return 0;
    }
}

/// The choice of the last visit, without the decks that have lost their leader since.
std::vector<int> SavedChoice() {
    PlayerDataManager& player = PlayerData();
    // The loop takes references, so a deck that lost its leader is replaced by -1 in the player's
    // own saved array too. The other places keep their positions: {2, 5, -1} with deck 5 now
    // leaderless becomes {2, -1, -1}.
    for (int& deck : player.selectedUnitIDArray) {
        const CardPtr leader = deck >= 0 ? player.GetLeader(deck) : nullptr;
        if (deck >= 0 && (!leader || leader->managementID == 0)) deck = -1;
    }
    return player.selectedUnitIDArray;
}

// Gives 0, meaning no gear, for a deck number outside the gear array and for a deck whose place
// there is empty.
int GearOf(int deckNo) {
    const GearManager::Decks& gear = OwnedGear().GetDeckArray();
    return deckNo >= 0 && deckNo < std::ssize(gear) && gear[deckNo] ? gear[deckNo]->gear_manageid : 0;
}

}  // namespace

void BattleUnitSelectManager::Awake() {
    Instance = Ref<BattleUnitSelectManager>(this);
    SortieSelection::Instance = Ref<SortieSelection>(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    // Hidden only after both instances and the scene name are registered, so the rest of the game
    // can find the screen while it is still inactive.
    if (!m_bShownAtLoad) Object()->SetActive(false);
}

void BattleUnitSelectManager::OnDestroy() {
    // Each instance is cleared only if it still points here, so a screen that has meanwhile taken
    // the place keeps it.
    if (Instance.Get() == this) Instance = {};
    if (SortieSelection::Instance.Get() == this) SortieSelection::Instance = {};
}

void BattleUnitSelectManager::DestructForReturnTitle() {
    UserDataManager::Instance().GetSearchManager().ResetSelectedData();
    DeleteAtlas();
    // The lord's balloon lives in the common overlays and would outlast the screen.
    if (std::exchange(m_CloseBallooninUpdate, false) && PressBalloon::Instance) PressBalloon::Instance->Close();
    // The instances are cleared right here as well, so nothing finds this screen between the call
    // and its OnDestroy.
    Object()->Destroy();
    Instance = {};
    SortieSelection::Instance = {};
}

void BattleUnitSelectManager::OnApplicationPauseProc(bool pause) {
    // A resume counts as lifting the finger, since the release may have been lost during the
    // pause.
    if (!pause) OnReleaseLord();
    // A resume ends a drag that the pause cut off.
    if (!pause && m_State == eState::eCommanderSwap) {
        m_SwapSelectDataIndex = -1;
        m_SwapManager->OnEndSwap();
        // The state must be back to eMain before the strip is drawn: RefreshStrip passes on
        // whether a swap is running and would otherwise draw the cards as if it still were.
        m_State = eState::eMain;
        RefreshStrip();
    }
}

// ---- Set-up ----

void BattleUnitSelectManager::Setup() {
    // Clears what the last visit left and starts the chain of states that UpdateMain runs:
    // eWaitLoadTexture until the pictures are there, eSetup for one frame, then the notice, the
    // automatic choice, the helper or eMain.
    m_Modal.End();
    m_MoveState = m_NextMoveState = MOVE_NONE;
    m_returnWhenError = false;
    // A drag that the last visit left unfinished leaves no copy behind.
    if (m_SwapManager->dragObject()) m_SwapManager->OnEndSwap();
    m_SwapSelectDataIndex = -1;
    // A negative time means the clock is stopped; UpdateMain adds to it only from 0 upwards.
    m_entryElapsedTime = -1;
    m_PanelMatching->SetActive(false);
    const GlobalData::TempBattleEntryInfo& entry = PendingEntry();
    const GlobalData& session = GlobalData::GetInstance();
    // The limit depends on the entry and on search mode, so both must be in place before Setup
    // runs; a later change to them does not reach m_Choice by itself.
    m_Choice.Reset(session.GetMaxDeckNum(), LimitOf(entry), SavedChoice());
    m_TopIndex = 0;

    const RDHTypes::BattleRegulation& regulation = *entry.regulation;
    m_CostObj->SetActive(sortie::HasCostLimit(regulation.cost));
    m_LabelCost->SetPlainText(std::to_string(regulation.cost));
    // The points are shown for limited battles only, and UpdateCounters skips working them out for
    // the others.
    m_SPPointObj->SetActive(regulation.isLimited);
    m_LabelBattleName->SetPlainText(regulation.name);
    m_BattleHelperObject->SetActive(false);
    m_LabelBattleHelperNotSelect->Object()->SetActive(false);
    m_RyoLabel->SetPlainText(std::to_string(PlayerData().ryo));
    // The pictures are requested before the wait begins: with no tickets in the array the wait
    // would count as over at once.
    LoadCommanderAtlas();
    m_State = eState::eWaitLoadTexture;
    // Nothing waits for this reply. If it comes before eMain, the new status is only stored, and
    // the strip drawn in UpdateSetup or later picks it up.
    KickGetDeckStatus();
}

void BattleUnitSelectManager::LoadCommanderAtlas() {
    DeleteAtlas();
    const PlayerDataManager& player = PlayerData();
    // One place per deck up to the maximum, so that the index is the deck number GetAtlas is asked
    // for. Decks without a leader, a card row or a picture keep kNoTicket.
    m_AtlasHandleArray.assign(GlobalData::GetInstance().GetMaxDeckNum(), kNoTicket);
    if (!DynamicAssetMaker::Instance) return;
    for (int deck = 0; deck < std::ssize(m_AtlasHandleArray) && deck < std::ssize(player.unitDataArray); ++deck) {
        const CardPtr leader = player.GetLeader(deck);
        const CardParam::Ptr row = leader && leader->cardID > 0 ? leader->Param() : nullptr;
        const auto picture = row ? ABVersionParam::Get(row->m_CardTextureID) : nullptr;
        if (!picture) continue;
        m_AtlasHandleArray[deck] =
            DynamicAssetMaker::Instance->CreateAtlas(picture->Path(), picture->m_Version,
                                                     {.loadType = AtlasDynamicMaker::eLoadType::ABundle,
                                                      .order = clsCommonDefine::BuildingBaseLowSelect,
                                                      .cell = {512, 512}});
    }
    // The busy sign stays up until UpdateSetup takes it down.
    kit::ShowBusy(true);
}

bool BattleUnitSelectManager::IsCommanderAtlasLoaded() const {
    // A deck without a ticket counts as loaded; otherwise one empty deck would hold the screen in
    // eWaitLoadTexture for good. The check stops at the first ticket that is not ready, so the
    // later ones are not asked in that frame.
    return std::ranges::all_of(m_AtlasHandleArray, [](AssetTicket ticket) {
        return ticket == kNoTicket || !DynamicAssetMaker::Instance || DynamicAssetMaker::Instance->Sync(ticket);
    });
}

void BattleUnitSelectManager::DeleteAtlas() {
    // The cards' strips share the pictures' textures and would keep them alive.
    for (const Ref<BattleUnitSelectCommanderDispController>& card : m_ButtonArray) {
        if (card) card->SetCharaAtlas(nullptr, 0);
    }
    // Decks may share a ticket, and each is to be destroyed only once: tickets 7, 7, 9 are
    // gathered as 7, 9. The array is cleared even when the asset maker is gone, so no stale ticket
    // can be used afterwards.
    std::vector<AssetTicket> tickets;
    for (AssetTicket& ticket : m_AtlasHandleArray) {
        if (ticket != kNoTicket && std::ranges::find(tickets, ticket) == tickets.end()) tickets.push_back(ticket);
        ticket = kNoTicket;
    }
    if (!DynamicAssetMaker::Instance) return;
    for (const AssetTicket ticket : tickets) DynamicAssetMaker::Instance->DestroyAsset(ticket);
}

// Null covers a deck out of range, one without a picture and a missing asset maker; the card
// answers a null atlas by hiding its portrait.
std::shared_ptr<Atlas> BattleUnitSelectManager::GetAtlas(int deckNo) const {
    if (deckNo < 0 || deckNo >= std::ssize(m_AtlasHandleArray) || m_AtlasHandleArray[deckNo] == kNoTicket ||
        !DynamicAssetMaker::Instance) {
        return nullptr;
    }
    return DynamicAssetMaker::Instance->GetAtlas(m_AtlasHandleArray[deckNo]);
}

void BattleUnitSelectManager::UpdateAtlas(BattleUnitSelectCommanderDispController& card, int deckNo) const {
    const CardPtr leader = PlayerData().GetLeader(deckNo);
    // The offset is read from the owned card with the leader's managementID. If that card or its
    // row cannot be found, the offset is 0 and the strip is taken from the middle of the picture.
    const CardPtr owned = leader ? OwnedCards().GetCardDataByManageId(leader->managementID) : nullptr;
    const CardParam::Ptr row = owned ? owned->Param() : nullptr;
    card.SetCharaAtlas(GetAtlas(deckNo), row ? row->m_DispPos : 0);
}

void BattleUnitSelectManager::KickGetDeckStatus() {
    GameServer::Commander::Getdeckstatus(Bind(this, &BattleUnitSelectManager::CallbackGetDeckStatus),
                                         GameServer::eRetry::None);
}

// A failed status leaves the old one; a good one may lock decks that looked free.
void BattleUnitSelectManager::CallbackGetDeckStatus(RDHCommanderGetdeckstatus& reply) {
    if (reply.IsErrorHappened() || !reply.Succeeded()) return;
    GlobalData::GetInstance().SetDeckStatus(reply.status);
    if (m_State == eState::eMain) RefreshStrip();
}

void BattleUnitSelectManager::UpdateSetup() {
    // The strip comes first because this pass may take decks out of the choice; the raid's leading
    // deck is added to what is left.
    RefreshStrip(true);
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
    kit::ShowBusy(false);
    // The raid's own deck leads it and is chosen whatever the saved choice says.
    const int leader = options.raidBattleReaderNo - 1;
    // raidBattleReaderNo counts decks from 1, with 0 for none: 3 means deck 2, and 0 gives -1 and
    // is skipped. The test for a chosen deck matters because Toggle would take such a deck out
    // again.
    if (leader >= 0 && !m_Choice.IsSortie(leader)) Toggle(leader);

    const GlobalData::TempBattleEntryInfo& entry = PendingEntry();
    if (entry.regulation->is30 && options.viewFixedLvInfo) {
        // Cleared as it is used, so the notice is not repeated on the next visit unless the option
        // is set anew.
        options.viewFixedLvInfo = false;
        UpdateBattleHelperDispData();
        m_State = eState::eFixedLvInfo;
    } else if (!entry.vsCPU) {
        UpdateBattleHelperDispData();
        m_State = eState::eMain;
    } else if (!Sortie::IsTutorial() && LocalSaveDataManager::GetSystemData().cpuAutoSelectSortie &&
               options.isAutoSelectSortie) {
        m_State = eState::eAutoSelectSortie;
    } else {
        m_State = eState::eSelectBattleHelper;
    }
}

void BattleUnitSelectManager::UpdateFixedLvInfo() {
    // Called every frame: the first call finds the modal free and opens the message, the later
    // ones wait for it to be answered.
    if (!m_Modal.IsHeld()) {
        m_Modal.OpenMessage(GameMessage::Get(Msg::FixedLvInfo));
        return;
    }
    if (m_Modal.MessageDone()) m_State = eState::eMain;
}

// Runs one state a frame: a state set by a handler gets its turn in the next call. The clock and
// the lord's balloon go on whatever the state.
void BattleUnitSelectManager::UpdateMain() {
    if (m_entryElapsedTime >= 0) m_entryElapsedTime += Time::Delta();
    switch (m_State) {
        case eState::eWaitMatching: UpdateWaitMatching(); break;
        case eState::eWaitLoadTexture:
            if (IsCommanderAtlasLoaded()) m_State = eState::eSetup;
            break;
        case eState::eSetup: UpdateSetup(); break;
        case eState::eFixedLvInfo: UpdateFixedLvInfo(); break;
        case eState::eAutoSelectSortie:
            AutoSelectSortie();
            // Cleared after the choice is made, so coming back from the deck editor does not
            // overwrite what the player has since chosen, unless the option is set again.
            options.isAutoSelectSortie = false;
            m_State = eState::eSelectBattleHelper;
            break;
        case eState::eSelectBattleHelper: UpdateSelectBattleHelper(); break;
        case eState::eWaitConfirmSortie: UpdateWaitConfirmSortie(); break;
        case eState::eSetSortie: UpdateSetSortie(); break;
        case eState::eCommonError: UpdateCommonError(); break;
        case eState::eWaitLoadAnim: UpdateWaitLoadAnim(); break;
        case eState::eConfirmAddDeckLimit: UpdateConfirmAddDeckLimit(); break;
        case eState::eGemShopFlow: UpdateGemShopFlow(); break;
        case eState::eCommanderSwapSetDecks: UpdateCommanderSwapSetDecks(); break;
        case eState::eWaitSearchScroll: updateWaitSearchScroll(); break;
        case eState::eWaitConfirmSearch: updateConfirmSearch(); break;
        case eState::eSearchStarted: updateSearchStarted(); break;
        case eState::eSortSelect: UpdateSortSelect(); break;
        case eState::eBattleHelperCommanderDetail: UpdateBattleHelperCommanderDetail(); break;
        // eMain and eCommanderSwap have no work of their own here; touches and drags move them on.
        default: break;
    }
    UpdateLordBalloon();
}

// ---- The lord's balloon ----

void BattleUnitSelectManager::OnPressLord(Ref<SceneObject> mark) {
    PressBalloon* balloon = PressBalloon::Instance.Get();
    // A press while a balloon is open is ignored, so its text and place do not change under the
    // finger.
    if (!balloon || balloon->isOpen() || !mark) return;
    const CitySkillParam_Battle::Ptr skill = UnitEditStrength::LordBattleSkill();
    if (!skill) return;
    // The balloon stands beside the mark, towards the middle of the screen.
    const Ref<SceneObject> parent = balloon->Object()->Parent();
    // The mark's world position is turned into the space of the balloon's parent, in which SetUp
    // is given its point and in which the numbers below hold.
    const Vector3 at = parent ? parent->InverseTransformPoint(mark->Position()) : mark->Position();
    constexpr float kMiddle = -27;
    // The balloon's arrow starts this far from the point it is given; so its tip meets the mark's edge.
    constexpr Vector3 kFromMarkRight{48, -26, 0}, kFromMarkLeft{-31, -26, 0};
    // A mark right of -27 gets its balloon on its left side, any other on its right. A mark at
    // (100, 10) gives the point (69, -16) and direction -1; one at (-200, 10) gives (-152, -16)
    // and direction 1.
    const bool left = at.x > kMiddle;
    balloon->SetUp(fmt::format("{} Lv.{}", skill->m_Name, skill->m_Lv), skill->m_Explanation,
                   Vector3{at.x, at.y, 0} + (left ? kFromMarkLeft : kFromMarkRight),
                   left ? Vector3{-1, 0, 0} : Vector3{1, 0, 0});
    balloon->Open();
}

void BattleUnitSelectManager::OnReleaseLord() {
    PressBalloon* balloon = PressBalloon::Instance.Get();
    if (!balloon) return;
    using eWindowState = CommonWindowController::eWindowState;
    // A window in neither of these two states is on its way between them. The flag lets
    // UpdateLordBalloon repeat the close once the balloon is fully open.
    if (balloon->GetWindowState() != eWindowState::eOpen && balloon->GetWindowState() != eWindowState::eClose) {
        m_CloseBallooninUpdate = true;
    }
    balloon->Close();
}

// Finishes a close that OnReleaseLord asked for too early. The flag is dropped as soon as the
// balloon is closed, closing or not open; if it stayed set, the next balloon would be shut the
// moment it had opened.
void BattleUnitSelectManager::UpdateLordBalloon() {
    PressBalloon* balloon = PressBalloon::Instance.Get();
    if (!m_CloseBallooninUpdate || !balloon) return;
    using eWindowState = CommonWindowController::eWindowState;
    if (balloon->GetWindowState() == eWindowState::eOpen) {
        m_CloseBallooninUpdate = false;
        balloon->Close();
    } else if (!balloon->isOpen() || balloon->GetWindowState() == eWindowState::eClosing) {
        m_CloseBallooninUpdate = false;
    }
}

// ---- The strip ----

sortie::Entry BattleUnitSelectManager::EntryFacts() const {
    // Gathers what the rules in sortie need to know of the battle, so that they do not have to
    // read the session themselves.
    const GlobalData::TempBattleEntryInfo& entry = PendingEntry();
    return {.cost = entry.regulation->cost,
            .vsCPU = entry.vsCPU,
            .single = entry.isSingle(),
            .search = IsSearchMode(),
            .raid = entry.regulation->rb_id > 0};
}

// The index in the result is the deck number. Only owned decks are listed, so the reserve slot has
// no entry and RefreshStrip must compare with the size before it looks one up.
std::vector<sortie::DeckFacts> BattleUnitSelectManager::GatherFacts() const {
    const PlayerDataManager& player = PlayerData();
    const GlobalData& session = GlobalData::GetInstance();
    const SearchManager& search = UserDataManager::Instance().GetSearchManager();
    std::vector<sortie::DeckFacts> facts;
    for (int deck = 0; deck < session.GetDeckNum(); ++deck) {
        const CardPtr leader = player.GetLeader(deck);
        const auto& cards =
            deck < std::ssize(player.unitDataArray) ? player.unitDataArray[deck] : std::vector<CardPtr>{};
        facts.push_back({.usable = leader && leader->managementID != 0,
                         .searching = search.IsSearching(deck) || session.IsSearch(deck),
                         .raidLocked = player.IsRaidLockDeck(deck),
                         .battling = session.IsBattling(deck),
                         .cost = sortie::DeckCost(cards),
                         .leaderCardID = leader ? leader->cardID : 0,
                         .foughtLastCPUBattle = session.IsCPULastBattleExistDeck(deck)});
    }
    return facts;
}

// Works out the whole strip again from the player's data and the choice, so it is to be called
// after a change to either, to m_TopIndex or to the swap state. The cards are a window: card i
// shows deck m_TopIndex + i.
void BattleUnitSelectManager::RefreshStrip(bool setup) {
    const GlobalData& session = GlobalData::GetInstance();
    const PlayerDataManager& player = PlayerData();
    const std::vector<sortie::DeckFacts> facts = GatherFacts();
    const sortie::Entry entry = EntryFacts();
    const int owned = session.GetDeckNum();
    // One card more is shown when there is a slot that could still be gained: 4 owned decks then
    // make 5 cards.
    const int shown = owned + (sortie::ReserveDeck(owned, session.GetMaxDeckNum()) >= 0 ? 1 : 0);
    // Keeps the window inside the strip, also when the number of decks has changed since. With 7
    // decks shown and room for 5 cards, the first deck can be 0 to 2; with fewer decks than cards
    // it stays 0.
    m_TopIndex = std::clamp(m_TopIndex, 0, std::max(0, shown - kCardNum));

    // At set-up the battle rule takes out chosen decks that are over the cost or duplicates, all of them and not
    // only those on the cards, and then every card is drawn again with the count that is left.
    if (setup && !entry.search) {
        bool takenOut = false;
        for (int deck = 0; deck < owned; ++deck) sortie::BattleState(m_Choice, facts, deck, entry, takenOut);
    }
    for (int i = 0; i < std::ssize(m_ButtonArray); ++i) {
        BattleUnitSelectCommanderDispController& card = *m_ButtonArray[i];
        const int deck = m_TopIndex + i;
        card.SetDisp(deck < shown);
        if (deck >= shown) continue;
        bool takenOut = false;
        // A search has its own rules. For a battle, set-up uses BattleState, which may change the
        // choice, while later redraws use SortieState, which also takes into account a swap in
        // progress.
        const sortie::eDispState state =
            entry.search ? sortie::SearchState(m_Choice, facts, deck, entry)
            : setup      ? sortie::BattleState(m_Choice, facts, deck, entry, takenOut)
                         : sortie::SortieState(m_Choice, facts, deck, owned, session.GetMaxDeckNum(), entry,
                                               m_State == eState::eCommanderSwap);
        const bool usable = deck < std::ssize(facts) && facts[deck].usable;
        // Only a deck with a leader has data to show. The test also keeps the reserve slot, which
        // has no facts, from being used as an index into the player's decks.
        if (usable) {
            card.UpdateData(player.unitDataArray[deck], GearOf(deck));
            UpdateAtlas(card, deck);
        }
        // The reserve is tested before the empty deck because it is not usable either.
        // OnClickCommander depends on the difference: one leads to raising the deck limit, the
        // other to the deck editor.
        card.UpdateState(deck, deck >= owned ? sortie::eDispState::eReserve
                               : usable      ? state
                                             : sortie::eDispState::eEmpty);
    }
    m_ButtonStripLeft->SetActive(m_TopIndex > 0);
    m_ButtonStripRight->SetActive(m_TopIndex + kCardNum < shown);
    UpdateCounters();
}

void BattleUnitSelectManager::UpdateCounters() {
    const int chosen = m_Choice.CalcSortieNum();
    // Reads for example "2/5" for two decks chosen out of five allowed.
    m_LabelSortieNum->SetPlainText(fmt::format("{}/{}", chosen, m_Choice.GetLimitUnitNum()));
    m_ButtonDecide->SetActive(chosen >= 1);
    m_ButtonDecideDisable->SetActive(chosen < 1);
    // While decks are chosen for a search, the start sends the chosen deck out on it.
    const char* const caption = IsSearchMode() ? "出発" : "出陣";
    for (const Ref<SceneObject>& button : {m_ButtonDecide, m_ButtonDecideDisable}) {
        // One of the two buttons has just been hidden, so inactive labels must be included or its
        // caption would stay the old one.
        for (const Ref<Label>& label : button->GetComponentsInChildren<Label>(Search::IncludeInactive)) {
            label->SetPlainText(caption);
        }
    }
    if (!PendingEntry().regulation->isLimited) return;
    const PlayerDataManager& player = PlayerData();
    const GlobalData::TempBattleEntryInfo& entry = PendingEntry();
    // Only a one-to-one battle favours commanders who lead a deck.
    const auto specials =
        entry.isSingle() ? ps_special_busho::Get(entry.regulation->battle_id) : std::vector<ps_special_busho::Ptr>{};
    int total = 0;
    float rate = 0;
    for (const int deck : m_Choice.CreateSortieUnitIDArray()) {
        if (deck >= std::ssize(player.unitDataArray)) continue;
        // The points rest on the plain cost of the chosen decks, added up over all of them, and
        // not on the cost that GatherFacts gives to the rules.
        total += sortie::PlainDeckCost(player.unitDataArray[deck]);
        const CardPtr leader = player.GetLeader(deck);
        for (const auto& row : specials) {
            // Every matching row adds its rate: leaders with rates 0.1 and 0.2 give 0.3 together,
            // which CalcSPPoint applies to the total cost. Without matches the rate stays 0.
            if (row && leader && row->m_bushoID == leader->cardID) rate += row->m_SPRate;
        }
    }
    m_LabelSPPoint->SetPlainText(std::to_string(sortie::CalcSPPoint(total, rate)));
}

void BattleUnitSelectManager::OnClickStripLeft() {
    // No range check is needed in either direction, as RefreshStrip clamps the index before using
    // it.
    --m_TopIndex;
    RefreshStrip();
}

void BattleUnitSelectManager::OnClickStripRight() {
    ++m_TopIndex;
    RefreshStrip();
}

// Climbs from the touched object through its parents until it meets a card, so a touch on any part
// of a card counts for the whole. With m_TopIndex 2, a touch in the second card gives deck 3;
// outside the cards the result is -1.
int BattleUnitSelectManager::PushedDeck(const Ref<SceneObject>& pushed) const {
    for (int i = 0; i < std::ssize(m_ButtonArray); ++i) {
        const Ref<SceneObject> card = m_ButtonArray[i]->Object();
        for (SceneObject* object = pushed.Get(); object; object = object->Parent().Get()) {
            if (object == card.Get()) return m_TopIndex + i;
        }
    }
    return -1;
}

// ---- The choice ----

void BattleUnitSelectManager::Toggle(int deckNo) {
    m_Choice.Toggle(deckNo);
    // All cards are drawn again and not just the one touched, since their states are worked out
    // from the whole choice.
    RefreshStrip();
    if (Sortie::IsTutorial()) TutorialMainManager::Instance()->gotoNextState();
}

void BattleUnitSelectManager::OnClickCommander(Ref<SceneObject> pushed) {
    // The frame in which a drag ended is left out, so the release that drops a card does not also
    // choose or remove it.
    if (m_State != eState::eMain || m_SwapEndFrame == Time::FrameCount()) return;
    const int deck = PushedDeck(pushed);
    const int card = deck - m_TopIndex;
    if (deck < 0) return;
    if (options.raidBattleReaderNo == deck + 1) {
        OpenError(GameMessage::Get(Msg::UnitSelectDontRemoveReader));
        return;
    }
    // Goes by the state the card was last drawn with, so the player gets what the card showed. Any
    // state not listed, such as a locked deck's, ignores the touch.
    switch (m_ButtonArray[card]->GetDispState()) {
        case sortie::eDispState::eReserve: return OpenDeckLimitInclease();
        // The deck is noted in the player's data first, because leaving for the editor passes no
        // deck number.
        case sortie::eDispState::eEmpty: PlayerData().selectedUnitID = deck; return LeaveForDeckEditor();
        case sortie::eDispState::eStandBy:
        case sortie::eDispState::eSortie:
        case sortie::eDispState::eSearch: return Toggle(deck);
        default: return;
    }
}

void BattleUnitSelectManager::AutoSelectSortie() {
    // Besides the facts and the cost limit, the choice is told whether any decks are recorded from
    // the last battle against the computer; the facts mark which decks those were.
    m_Choice.AutoSelect(GatherFacts(), PendingEntry().regulation->cost,
                        !PlayerData().cpuLastBattleUnitDataArray.empty());
    RefreshStrip();
}

// ---- Messages and leaving ----

void BattleUnitSelectManager::OpenError(const std::string& text, bool returnAfter) {
    // A request to leave is kept once made: a second error that does not ask for it cannot cancel
    // the first one's.
    m_returnWhenError = m_returnWhenError || returnAfter;
    // A dimmer that a kept answer or the lobby holds stays behind the message.
    m_Modal.OpenMessage(text);
    m_State = eState::eCommonError;
}

void BattleUnitSelectManager::UpdateCommonError() {
    if (!m_Modal.MessageDone()) return;
    // An error may come after the screen was already covered for leaving; the cover is lifted so
    // that the player sees the strip again.
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
    m_State = eState::eMain;
    RefreshStrip();
    // This has to come after the state is set to eMain, since OnClickReturnButton does nothing in
    // another state. The exchange clears the request, so a later error does not leave by mistake.
    if (std::exchange(m_returnWhenError, false)) OnClickReturnButton();
}

// Without a fade the move takes effect at once. With one it waits in m_NextMoveState until
// UpdateWaitLoadAnim finds the screen covered, and the state keeps touches on the cards from being
// taken meanwhile.
void BattleUnitSelectManager::Leave(int move, bool fade) {
    if (!fade) {
        m_MoveState = move;
        return;
    }
    m_NextMoveState = move;
    m_State = eState::eWaitLoadAnim;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
}

void BattleUnitSelectManager::UpdateWaitLoadAnim() {
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeIn()) return;
    // Even behind the finished cover the move is held back while this reports a request, such as
    // those for the gear that LeaveForDeckEditor sends.
    if (GameServer::IsCalcRequest()) return;
    kit::ShowBusy(false);
    m_State = eState::eMain;
    m_MoveState = m_NextMoveState;
}

void BattleUnitSelectManager::OnClickReturnButton() {
    if (m_State != eState::eMain) return;
    options.raidBattleReaderNo = 0;
    Leave(kMoveReturn, true);
}

// Unlike the return button, this works in any state, drops the selected search and leaves without
// a fade.
void BattleUnitSelectManager::OnClickCloseButton() {
    UserDataManager::Instance().GetSearchManager().ResetSelectedData();
    options.raidBattleReaderNo = 0;
    Leave(kMoveClose, false);
}

void BattleUnitSelectManager::OnClickUnitEditButton() {
    if (m_State != eState::eMain) return;
    LeaveForDeckEditor();
}

// Decks that changed places go to the server before the editor opens on them.
void BattleUnitSelectManager::LeaveForDeckEditor() {
    // The cover is already drawn here, and leaving goes on from eCommanderSwapSetDecks rather than
    // from this call.
    if (m_bSwapped) {
        m_State = eState::eCommanderSwapSetDecks;
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
        return;
    }
    kit::ShowBusy(true);
    GearManager& gear = OwnedGear();
    // The old gear is dropped before the list and the decks' gear are asked for again. The busy
    // sign put up above goes when UpdateWaitLoadAnim lets the move through.
    gear.Clear();
    gear.KickGearGetlist();
    gear.KickGearGetdeck();
    Leave(kMoveDeckEditor, true);
}

void BattleUnitSelectManager::Delete() {
    // Kept for the next visit, where Setup reads it back through SavedChoice.
    PlayerData().selectedUnitIDArray = m_Choice.CreateSortieUnitIDArray();
    DeleteAtlas();
    m_State = eState::eMain;
    m_MoveState = m_NextMoveState = MOVE_NONE;
}

// Gives the object the tutorial is to point at for a step, or null for a step that has none on
// this screen.
Ref<SceneObject> BattleUnitSelectManager::TutorialControl(int step) const {
    using Step = TutorialMainManager::eState;
    switch (static_cast<Step>(step)) {
        case Step::eBUnitSelect_01_TouchUnit: {
            // The circle goes round the lead commander's portrait, which a touch on takes as one on the deck's card.
            if (m_ButtonArray.empty() || !m_ButtonArray.front()) return nullptr;
            const Ref<SceneObject> leader = m_ButtonArray.front()->LeaderCell();
            return leader ? leader : m_ButtonArray.front()->Object();
        }
        case Step::eBUnitSelect_02_TouchDecision:
            // The whole tree is asked, so the button also counts as missing while a parent such as
            // the helper panel is hidden.
            return m_ButtonSelectBattleHelper && m_ButtonSelectBattleHelper->IsActiveInTree()
                       ? m_ButtonSelectBattleHelper
                       : nullptr;
        default: return nullptr;
    }
}

}  // namespace tw
