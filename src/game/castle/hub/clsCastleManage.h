#pragma once

#include <array>
#include <memory>

#include "base/DateTime.h"
#include "engine/Ref.h"
#include "game/castle/hub/SceneLoadRetry.h"
#include "game/core/LocalClock.h"
#include "game/core/modes/clsAddSceneManage.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class CastleEventChara;
class FirstAssetBundleManager;

/// The top manager of the castle mode and the game's hub. It loads "CastleMaster", fixes the day or night look of the
/// visit, creates the town's building atlases one group a frame, and then runs either the town screen or one feature
/// screen through the adder of its slot. Each screen answers with a move state: a hub state opens that sub-scene,
/// 100 to 118 return to the town and say what it shows, 200 and 201 open the deck editor, 45 and 62 start a battle,
/// 46 returns to the title.
class clsCastleManage : public clsManageInheritance {
public:
    static constexpr const char* MY_SCENE_NAME = "CastleMaster";
    /// The one manager of this mode, which the game master owns; it exists once the game master has started.
    static clsCastleManage& Instance();

    /// The hub's states. Those named Init... set a slot's adder up; the state after each runs it.
    enum class eState {
        eConfirmDownload = 0,
        LoadTexture = 1,
        LoadEffect = 2,
        WaitGearSetdecksRequestToInitMain = 3,
        InitMain = 4,
        AskTutorialSkip = 5,
        AskTutorialMode = 6,
        WaitTownSave = 7,
        WaitTutorialSkip_AddCard = 8,
        WaitTutorialSkip_SetDeck = 9,
        WaitFadeIn = 10,
        WaitFadeOut = 11,
        Main = 12,
        WaitLoadAB = 13,
        ConfirmLoadAB = 14,
        ErrorABLoad = 15,
        InitGacha = 16,
        Gacha = 17,
        InitUnitEdit = 18,
        UnitEdit = 19,
        InitCardEnpower = 20,
        CardEnpower = 21,
        InitCardTable = 22,
        CardTable = 23,
        InitCardSale = 24,
        CardSale = 25,
        InitMailRecieve = 26,
        MailReceive = 27,
        InitMailSend = 28,
        MailSend = 29,
        InitMailSendInfo = 30,
        MailSendInfo = 31,
        InitLordSelect = 32,
        LordSelect = 33,
        InitCastleSelect = 34,
        CastleSelect = 35,
        InitSpecialityTable = 36,
        SpecialityTable = 37,
        WaitTemporaryLoadTexture = 38,
        InitBattleTable = 39,
        BattleTable = 40,
        ConsecutiveBattle = 41,
        WaitGearSetdecksRequestToInitBattleUnitSelect = 42,
        InitBattleUnitSelect = 43,
        BattleUnitSelect = 44,
        Battle = 45,
        Title = 46,
        InitProfile = 47,
        Profile = 48,
        InitGameSetting = 49,
        GameSetting = 50,
        InitSearchTable = 51,
        SearchTable = 52,
        Raid = 53,
        InitRaidTable = 54,
        RaidTable = 55,
        InitPointExchange = 56,
        PointExchange = 57,
        InitGearSale = 58,
        GearSale = 59,
        InitRaidMultiTable = 60,
        RaidMultiTable = 61,
        StartRaidMultiBattle = 62,
        InitGearEnpower = 63,
        GearEnpower = 64,
        InitGearTable = 65,
        GearTable = 66,
        InitGachaRate = 67,
        GachaRate = 68,
        InitRyoExchange = 69,
        RyoExchange = 70,
        InitKomeZeniTrade = 71,
        KomeZeniTrade = 72,
        /// A bundle of the second batch that the server lacks or sends damaged: an error names it, then the title.
        ErrorABLost = 73,
    };

    /// What the town shows when it comes back; the screens return the same numbers as move states.
    enum class eNextMainState {
        eMain = 100,
        eList = 101,
        eListBattleInvite = 102,
        eListBattleFriendList = 103,
        eListBattleMemberList = 104,
        eListBattleHelper = 105,
        eCastleMove = 106,
        eFriendMain = 107,
        eListBuilding = 108,
        eGotoUnitSelect = 109,
        eGotoHelp = 110,
        eGotoGacha = 111,
        eGotoGearEnpower = 112,
        eGotoCardEnpower = 113,
        eGotoRaidMultiReEntry = 114,
        eGotoGachaRate = 115,
        eGotoPointExchange = 116,
        eGotoConsecutiveRankingTop = 117,
        eGotoUnitEdit = 118,
    };

    /// The mode of the next deck-editor visit; as move states, both ask for the deck editor.
    enum class eNextUnitEditState { eNormal = 200, eSortie = 201 };

    /// The steps of the atlas creation, one a frame.
    enum class LoadState {
        eSetBuilding11 = 0,
        eSetBuilding22 = 1,
        eSetBuilding33 = 2,
        eSetBuilding44 = 3,
        eSetBuildingUI11 = 4,
        eSetBuildingUI22 = 5,
        eSetBuildingUI33 = 6,
        eSetBuildingUI44 = 7,
        eCreateIcon = 8,
        eCreateIconGear = 9,
        eMarginBegin = 10,
        eMargin1 = 10,
        eMargin2 = 11,
        eMargin3 = 12,
        eMarginEnd = 12,
        eAssetBandleLoadAnimationWait = 13,
        eEnd = 14,
    };

    /// The sub-scene slots. Slot 17 stays empty: the point exchange runs over the town.
    enum class eAddtiveScene {
        Gacha = 0,
        UnitEdit = 1,
        CardEnpower = 2,
        CardTable = 3,
        CardSale = 4,
        MailReceive = 5,
        MailSend = 6,
        MailSendInfo = 7,
        LordSelect = 8,
        CastleSelect = 9,
        SpecialityTable = 10,
        BattleTable = 11,
        BattleUnitSelect = 12,
        Profile = 13,
        GamesSetting = 14,
        SearchTable = 15,
        RaidTable = 16,
        PointExchange = 17,
        GearSale = 18,
        RaidMultiTable = 19,
        GearEnpower = 20,
        GearTable = 21,
        GachaRate = 22,
        KomeZeniTrade = 23,
        RyoExchange = 24,
        Max = 25,
    };

    clsCastleManage();
    ~clsCastleManage() override;

    void ManageInit() override { Initialize(); }
    void ManageUpdate() override { UpdateManage(); }
    void ManageDelete() override { Deleted(); }
    /// Makes the adders of the slots; true when the game started in one of their scenes, which then counts as loaded.
    bool CheckSceneName(const std::string& name) override;

    /// Loads "CastleMaster" on the first call of a visit, then, once it is there, sets the town up while briefly
    /// active and starts the atlas loads. Repeated by every frame until it has finished.
    void Initialize();
    /// The hub's frame step: one state a frame.
    void UpdateManage();
    /// Hides the town, after it has ended what it had under way; the scene stays.
    void Deleted();
    /// The town gives the screen to another mode while a feature screen holds it, or is entering it: that screen ends
    /// whole through its adder, and the hub stands at the town again, which hands the screen over. Nothing where no
    /// game runs.
    static void EndFeatureScreen();

    /// Starts the icon and building atlas loads; the number of atlas loads in flight.
    int StartLoadingAssets();
    /// Kilobytes of the icon and building atlases. Nothing in the game asks for it.
    int GetLoadSize() const;
    /// One atlas step a frame; true on the frames of the last step.
    bool updateLoadState();

    /// False while a server request is processed; otherwise the running screen answers, and every waiting state
    /// says no.
    bool IsReturnTitleEnable() const override;
    bool IsSceneConstructed(eAddtiveScene id) const;
    void PreProccessForceReturnTitle() override {}
    /// Tears the castle down before a battle: the screens of the slots, the town, the building atlases.
    void Destruct();
    /// Destruct, and the icon atlases too.
    void DestructForReturnTitle() override;
    /// Releases the building atlases.
    void DestroyBuilding();
    /// The pictures of the event characters who present some missions; reset at each visit, released at teardown.
    CastleEventChara& GetEventChara() const { return *m_EventChara; }
    /// The day or night look of the current visit, for every castle screen.
    static LocalClock::eDayState GetDayState() { return m_Daystate; }

    // The search table's slot, and the united siege's battle.
    void initSearchTable();
    void searchTable();
    void gotoRaidMultiBattle();

    // The end of the tutorial: the first deck, the whole save, the second download.
    void DeckSave_TutorialEndProc();
    void CallbackSetDecks();
    void CallbackPlayerSave();

    /// Enters a state as the routing does: a sub-scene's run state then waits for its adder to be ready.
    void ChangeState(eState state) {
        mbWaitInitialize = true;
        mState = state;
    }
    eState GetState() const { return mState; }
    eState GetOldState() const { return m_OldState; }
    eNextMainState GetNextMainState() const { return m_NextMainState; }
    LoadState GetLoadState() const { return m_eLoadState; }
    clsAddSceneManage* GetAdder(eAddtiveScene id) const { return mcManage[static_cast<size_t>(id)].get(); }
    /// Whether the screen that this start state leads to is in the build; true for states that lead to no screen.
    bool HasScreen(eState init) const;
    /// HasScreen of the castle mode's manager; true where no game runs to ask.
    static bool HasCastleScreen(eState init);

    /// A sub-scene slot: its Init and run states, and what its run state does with the screen's answers.
    struct SlotRoute;

private:
    using Step = void (clsCastleManage::*)();

    // The hub's own states.
    void UpdateLoadTexture();
    void UpdateLoadEffect();
    void UpdateWaitRequestToInitMain();
    void UpdateInitMain();
    void UpdateWaitFadeIn();
    void UpdateWaitFadeOut();
    void UpdateMain();
    void UpdateWaitLoadAB();
    void UpdateConfirmLoadAB();
    void UpdateErrorABLoad();
    void UpdateErrorABLost();
    void UpdateWaitTemporaryLoadTexture();
    void UpdateWaitRequestToInitBattleUnitSelect();
    void UpdateInitSlot();
    void UpdateRunSlot();
    static Step StepOf(eState state);

    void EndSlotOnScreen();

    // The town's side of the main state.
    void ActOnNextMainState();
    void ActOnTownMoveState(int move);

    // The shared actions of the routing.
    void Enter(eState init);
    void EnterFrom(eState init);
    void DeleteTown();
    void BackToTown(eAddtiveScene slot, int next);
    void ToBattle(eAddtiveScene slot);
    /// To battle once the loading animation covers the screen or is idle; false while it moves.
    bool ToBattleCovered(eAddtiveScene slot, bool bDeleteSlotFirst);
    void ToTitle();

    // The answers of the run states.
    void AnswerGacha(int move);
    void AnswerUnitEdit(int move);
    void AnswerCardEnpower(int move);
    void AnswerCardTable(int move);
    void AnswerBackOrTitle(int move);
    void AnswerMailReceive(int move);
    void AnswerMailSend(int move);
    void AnswerMailSendInfo(int move);
    void AnswerLordSelect(int move);
    void AnswerBack(int move);
    void AnswerSpecialityTable(int move);
    void AnswerBattleTable(int move);
    void AnswerBattleUnitSelect(int move);
    void AnswerRaidTable(int move);
    void AnswerRaidMultiTable(int move);
    void AnswerGearEnpower(int move);
    void AnswerGachaRate(int move);
    /// What the run state does once its adder has finished initialising.
    void ReadyDeleteTown();
    void ReadyUnitEdit();
    void ReadyMailSend();

    /// The slot whose Init or run state is current; null in the hub's own states.
    const SlotRoute* CurrentRoute() const;
    void UpdateTutorialInRun(const SlotRoute& route);

    /// Every slot with an adder, in slot order.
    static const SlotRoute kRoutes[];

    /// Taken from the clock when the manager is made, and again at every visit and tear-down.
    static inline LocalClock::eDayState m_Daystate = LocalClock::eDayState::eDay;

    std::array<std::unique_ptr<clsAddSceneManage>, static_cast<size_t>(eAddtiveScene::Max)> mcManage;
    eState mState = eState::Main;
    eState m_OldState = eState::Main;
    LoadState m_eLoadState = LoadState::eSetBuilding11;
    eNextMainState m_NextMainState = eNextMainState::eMain;
    eNextUnitEditState m_NextUnitEditState = eNextUnitEditState::eNormal;
    /// The town screen's bundle downloader, for the download after the tutorial.
    Ref<FirstAssetBundleManager> m_ABManager;
    /// The download question and its error messages at the tutorial's end, over the dimmer.
    ScreenModal m_Modal;
    std::unique_ptr<CastleEventChara> m_EventChara;
    DateTime tutorialStartTime;
    /// All bits set until the first visit's effect step; never reset.
    uint32_t mEstateEffectHandle = UINT32_MAX;
    bool mbLoadingEstateEffect = false;
    /// Set while a town built afresh (after another mode, such as a battle) waits for its first main state: the
    /// curtain that the last mode left closed is opened then.
    bool m_townBuiltAfresh = false;
    bool mbWaitInitialize = false;
    /// Used only by the tutorial-skip states, which no flow enters.
    bool mbWaitLoadTexture = false;
    SceneLoadRetry mLoadOperation;
};

}  // namespace tw
