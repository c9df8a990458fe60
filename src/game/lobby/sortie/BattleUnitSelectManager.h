#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/api/records/Search.h"
#include "game/core/assets/AssetTicket.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/lobby/sortie/SortieRules.h"
#include "game/shop/GemShopFlow.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class BattleUnitSelectCommanderDispController;
class SwapManager;
class UnitEditSortSelectController;
class Atlas;
class Button;
class Label;
struct CandidatesReply;
struct RDHBase;
struct RDHCommanderGetdeckstatus;
struct RDHFriendGet_List;
struct RDHPsbMatch;
struct RDHSearchStart;
struct RDHPlayerIncrease_Deck_Capacity;

/// The sortie selection: the lord chooses which of his decks go into the battle picked on a table, sees the battle
/// helper that was chosen for him (or picks one), and starts the entry. One screen serves battles against the computer,
/// field battles, one-to-one battles, united sieges and, while a search is selected, the decks of a search expedition.
/// The castle runs it as a sub-scene: Setup once per opening, UpdateMain every frame followed by GetMoveState, Delete
/// when it is left.
///
/// The choice's rules live in SortieRules; this class holds the screen and its states, spread over this file's .cpp
/// (set-up, the strip, the choice, leaving), _Helper.cpp (the battle helper), _Entry.cpp (the start and the hand-over
/// to the battle), _Matching.cpp (the look for a rival of a one-to-one battle) and _Decks.cpp (buying a deck slot and
/// swapping decks).
class BattleHelperInfo;
class NavigatorWindow;

class BattleUnitSelectManager : public SortieSelection {
    COMPONENT(BattleUnitSelectManager, SortieSelection);

public:
    enum class eState {
        eWaitLoadTexture = 0,
        eSetup = 1,
        eFixedLvInfo = 2,
        eAutoSelectSortie = 3,
        eSelectBattleHelper = 4,
        eWaitAutoSelectBattleHelper = 5,
        eMain = 6,
        eGoToBattle = 7,
        eWaitConfirmSortie = 8,
        eSetSortie = 9,
        eWaitMatching = 10,
        eCommonError = 11,
        eWaitLoadAnim = 13,
        eWaitSearchScroll = 14,
        eWaitConfirmSearch = 15,
        eWaitSearchDecks = 16,
        eWaitStart = 17,
        eWaitSaveUpload = 18,
        eSearchStarted = 19,
        eConfirmAddDeckLimit = 20,
        eGemShopFlow = 21,
        eWaitAddDeckLimit = 22,
        eCommanderSwap = 30,
        eCommanderSwapSetDecks = 32,
        eWaitCommanderSwapSetDecks = 33,
        eSortSelect = 34,
        eBattleHelperCommanderDetail = 35,
    };
    /// What the castle does next: back to where the screen was opened from, back to the town, to the deck editor, to
    /// the helper list, into the battle.
    static constexpr int kMoveReturn = LobbyMove::kInitBattleTable;
    static constexpr int kMoveBattle = LobbyMove::kBattle;
    static constexpr int kMoveClose = LobbyMove::kMain;
    static constexpr int kMoveHelperList = LobbyMove::kHelperList;
    static constexpr int kMoveDeckEditor = LobbyMove::kSortie;

    /// The music of a battle on a server's field, before and during the fighting.
    static constexpr int kFieldSettingBGM = 7;
    static constexpr int kFieldPlayBGM = 10;

    /// The cards the strip shows at once.
    static constexpr int kCardNum = 5;

    static inline Ref<BattleUnitSelectManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return m_MoveState; }
    /// Keeps the choice for the next visit.
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }
    void DestructForReturnTitle() override;
    Ref<SceneObject> TutorialControl(int step) const override;
    void OnApplicationPauseProc(bool pause) override;

    eState GetState() const { return m_State; }
    const sortie::SortieChoice& Choice() const { return m_Choice; }
    std::shared_ptr<RDHTypes::Friendship> GetSelectedHelper() const override { return m_selectedBattleHelper; }
    void SetSelectedHelper(std::shared_ptr<RDHTypes::Friendship> helper) override {
        m_selectedBattleHelper = std::move(helper);
    }
    int GetHelperSortState() const override { return m_BattleHelperSortState; }
    int CalcSortieNum() const override { return m_Choice.CalcSortieNum(); }
    void PrepareVsCPU(std::shared_ptr<RDHTypes::Friendship> helper) override;
    /// The deck shown on the strip's first card.
    int GetTopIndex() const { return m_TopIndex; }
    /// The atlas of the large picture of a deck's leader; none when none was loaded for that deck.
    std::shared_ptr<Atlas> GetAtlas(int deckNo) const;

    // ---- Controls ----

    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickCommander(Ref<SceneObject> card);
    /// A long touch lifts a card to swap it with another; so does a drag, since the strip scrolls by its arrows.
    void OnLongTouchCommander(Ref<SceneObject> card);
    void OnDragCommander(Ref<SceneObject> card);
    void OnReleaseCommander(Ref<SceneObject> card);
    void OnClickUnitEditButton();
    void OnClickStartButton();
    void OnClickStartDisableButton();
    void OnClickRyouButton();
    void OnClickButtonSelectBattleHelper();
    /// Opens the window of the order by which the automatic choice ranks the helpers.
    void OnClickButtonSortBattleHelper();
    /// A long touch on the helper panel: the helper's squad in detail.
    void OnLongTouchCommanderBattleHelper(Ref<SceneObject> touched);
    /// The order of the automatic helper choice; the helper list reads it.
    UnitEditListSort::eSortState GetBattleHelperSortState() const { return m_BattleHelperSortState; }
    /// Withdraws from the one-to-one matching, with the next look for a rival.
    void OnClickCancelButton();
    /// While a card's lord mark is held, a balloon explains the town lord's battle skill.
    void OnPressLord(Ref<SceneObject> mark);
    void OnReleaseLord();
    void OnClickStripLeft();
    void OnClickStripRight();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The frame and the strip (BattleUnitSelectManager.cpp)
    /// Asks for the large picture of each deck's leader, of which every card shows a strip.
    void LoadCommanderAtlas();
    /// True once every picture asked for has come.
    bool IsCommanderAtlasLoaded() const;
    /// Lets the pictures go, each once: decks whose leaders share a picture share its ticket.
    void DeleteAtlas();
    void UpdateAtlas(BattleUnitSelectCommanderDispController& card, int deckNo) const;
    void UpdateSetup();
    void UpdateFixedLvInfo();
    void UpdateCommonError();
    void UpdateWaitLoadAnim();
    void KickGetDeckStatus();
    void CallbackGetDeckStatus(RDHCommanderGetdeckstatus& reply);
    std::vector<sortie::DeckFacts> GatherFacts() const;
    sortie::Entry EntryFacts() const;
    /// Every card from the sortie rule, or at set-up from the battle or search rule, which may take decks out.
    void RefreshStrip(bool setup = false);
    void UpdateCounters();
    void UpdateLordBalloon();
    void Toggle(int deckNo);
    void AutoSelectSortie();
    int PushedDeck(const Ref<SceneObject>& card) const;
    /// Opens the shared message and waits in eCommonError; with `returnAfter` the screen then goes back.
    void OpenError(const std::string& text, bool returnAfter = false);
    void Leave(int move, bool fade);
    void LeaveForDeckEditor();

    // The battle helper (BattleUnitSelectManager_Helper.cpp)
    void UpdateSelectBattleHelper();
    void UpdateBattleHelperCommanderDetail();
    /// Takes the order from the device settings the first time, and from the sort window after; saves it and names
    /// it on the panel.
    void UpdateBattleHelperSortState();
    void UpdateSortSelect();
    void AutoSelectBattleHelper();
    void CallbackGetCandidates(CandidatesReply& reply);
    void CallbackGetFriendList(RDHFriendGet_List& reply);
    void EndAutoSelectBattleHelper(const std::vector<sortie::FriendPtr>& friends);
    bool TakesHelper() const;
    void UpdateBattleHelperDispData();

    // The start (BattleUnitSelectManager_Entry.cpp)
    void UpdateWaitConfirmSortie();
    void UpdateSetSortie();
    void KickSetDecks(std::function<void(RDHBase&)> then);
    void CallbackSetDecks(RDHBase& reply);
    /// Search mode: the scroll names the search and its first route and the navigator asks whether the deck should
    /// go; the decks go up, the lowest chosen deck leaves, the user record follows and the lord is told when it
    /// comes back.
    void OnClickSearchButton();
    void playSearchScroll();
    void updateWaitSearchScroll();
    void updateConfirmSearch();
    void kickSearchDecks();
    void callbackSearchDecks(RDHBase& reply);
    /// The lowest deck chosen; -1 for none.
    int getSearchSortieIndex() const;
    void kickSearchStart(int iSortieIndex);
    void callbackSearchStart(RDHSearchStart& reply);
    void kickPlayerSave();
    void callbackPlayerSave(RDHBase& reply);
    /// Shows a failed reply of the search start; true when there was one.
    bool checkSearchError(const RDHBase& reply);
    void searchStarted();
    void updateSearchStarted();
    void KickEntryField();
    void CallbackEntryField(RDHBase& reply);
    void raidMultiEntryRequest();
    void CallbackRaidMultiEntry(RDHBase& reply);
    void TransitionVsCPU();
    /// Fills the battle store for the battle against the computer with the chosen decks and helper.
    void HandOverVsCPU();

    // The one-to-one matching (BattleUnitSelectManager_Matching.cpp)
    void KickJoinLobby();
    /// The entry, or the entry against the rival that the lord named; `sec` counts from the first.
    void SendEntry(int sec);
    void UpdateWaitMatching();
    void KickRetryJoinLobby();
    void KickInquireMatchingResults();
    void CallbackPSEntryField(RDHBase& reply);
    void CallbackPSMatchField(RDHPsbMatch& reply);
    void KickCancelLobby();
    void CallbackPSCancel(RDHBase& reply);
    /// Empties the store's one-to-one slot, so that a restart resumes no battle that never began.
    void LeaveLobby();
    void LeaveLobbyWithError(const std::string& text, bool returnAfter = false);

    // Deck slots and swaps (BattleUnitSelectManager_Decks.cpp)
    void OpenDeckLimitInclease();
    void UpdateConfirmAddDeckLimit();
    void UpdateGemShopFlow();
    void KickAddDeck();
    void CallbackAddDeck(RDHPlayerIncrease_Deck_Capacity& reply);
    void UpdateCommanderSwapSetDecks();
    void SwapDecks(int source, int dest);

    // Bound in the scene
    std::vector<Ref<BattleUnitSelectCommanderDispController>> m_ButtonArray;
    Ref<Label> m_LabelSortieNum;
    Ref<SceneObject> m_CostObj;
    Ref<Label> m_LabelCost;
    Ref<SceneObject> m_SPPointObj;
    Ref<Label> m_LabelSPPoint;
    Ref<SceneObject> m_ButtonDecide;
    Ref<SceneObject> m_ButtonDecideDisable;
    Ref<SceneObject> m_BattleHelperObject;
    Ref<BattleHelperInfo> m_BattleHelperInfo;
    Ref<Label> m_LabelBattleHelperNotSelect;
    Ref<SceneObject> m_ButtonSelectBattleHelper;
    Ref<SceneObject> m_ButtonSortBattleHelper;
    Ref<Label> m_LabelTitleSortSelect;
    Ref<UnitEditSortSelectController> m_BattleHelperSortSelectWindow;
    Ref<Label> m_RyoLabel;
    Ref<Label> m_LabelBattleName;
    Ref<SceneObject> m_ButtonStripLeft;
    Ref<SceneObject> m_ButtonStripRight;
    Ref<SceneObject> m_PanelMatching;
    Ref<Label> m_LabelMatchingTitle;  ///< Named after the battle being matched: a challenge is not a random bout.
    Ref<SceneObject> m_ButtonCancel;
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_EditObject;
    /// Lifts a copy of the held card, which follows the finger until it is dropped.
    Ref<SwapManager> m_SwapManager;
    bool m_bShownAtLoad = false;
    /// The lord's balloon was let go while it was still opening; it closes as soon as it is open.
    bool m_CloseBallooninUpdate = false;

    eState m_State = eState::eMain;
    int m_MoveState = MOVE_NONE;
    int m_NextMoveState = MOVE_NONE;
    ScreenModal m_Modal;
    GemShopFlow m_GemShopFlow;
    sortie::SortieChoice m_Choice;
    int m_TopIndex = 0;
    /// By deck, the ticket of its leader's large picture, kNoTicket for none; a swap moves it with the deck.
    std::vector<AssetTicket> m_AtlasHandleArray;
    bool m_returnWhenError = false;
    /// The decks changed places since the last upload; the next entry or visit to the editor sends them first.
    bool m_bSwapped = false;
    /// The lifted card's deck while a swap is being dragged, -1 for none.
    int m_SwapSelectDataIndex = -1;
    /// The frame in which a drop ended a drag: the click that the same release makes is not a choice.
    int64_t m_SwapEndFrame = -1;
    /// The helper chosen for the battle; it stays with the screen object between visits.
    std::shared_ptr<RDHTypes::Friendship> m_selectedBattleHelper;
    std::vector<sortie::FriendPtr> m_FriendList;
    /// The order by which the automatic choice ranks the helpers.
    UnitEditListSort::eSortState m_BattleHelperSortState = UnitEditListSort::eLevel;
    /// The order has been read from the device settings once.
    bool m_initializeBattleHelperSortState = false;
    /// Seconds since the matching began; -1 before it.
    float m_entryElapsedTime = -1;
    /// Counts down to the next matching request; negative while none is due.
    float m_requestRetryJoinLobbyTimer = -1;
    float m_CancelShownIn = 0;
    bool m_requestCancelAfterMatch = false;
    /// The next matching request only looks for a rival.
    bool m_skipEntry = false;
    /// The last search started, for the time of its return.
    RDHTypes::SearchScheduleData m_searchStart;
    /// The navigator that asks before a deck leaves on a search.
    Ref<NavigatorWindow> m_CharaWindow;
    /// The sortie state to return to once the gem shop ends.
    bool m_bGemFromSlot = false;
};

}  // namespace tw
