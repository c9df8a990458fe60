#pragma once

#include <array>
#include <memory>

#include "base/DateTime.h"
#include "game/core/LocalClock.h"
#include "game/core/modes/castle/SceneLoadRetry.h"
#include "game/core/modes/clsAddSceneManage.h"

namespace tw {

class AddCastleSceneManager;

/// The top manager of the castle mode and the game's hub. It loads "CastleMaster", fixes the day or night look of the
/// visit, creates the town's building atlases one group a frame, and then runs either the town screen or one feature
/// screen through the adder of its slot. Each screen answers with a move state: a hub state opens that sub-scene,
/// 100 to 118 return to the town and say what it shows, 200 and 201 open the deck editor, 45 and 62 start a battle,
/// 46 returns to the title.
class clsCastleManage : public clsManageInheritance {
public:
    static constexpr const char* MY_SCENE_NAME = "CastleMaster";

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

    /// False while a server request is processed; otherwise the running screen answers, and every waiting state
    /// says no.
    bool IsReturnTitleEnable() const;
    bool IsSceneConstructed(eAddtiveScene id) const;
    void PreProccessForceReturnTitle() {}
    /// Tears the castle down before a battle: the screens of the slots, the town, the building atlases.
    void Destruct();
    /// Destruct, and the icon atlases too.
    void DestructForReturnTitle();
    /// Releases the building atlases.
    void DestroyBuilding();
    /// The day or night look of the current visit, for every castle screen.
    static LocalClock::eDayState GetDayState() { return m_Daystate; }

    /// Sets the hub's state directly, as the town's menus and tests do.
    void ChangeState(eState state) { mState = state; }
    eState GetState() const { return mState; }
    eState GetOldState() const { return m_OldState; }
    eNextMainState GetNextMainState() const { return m_NextMainState; }
    eNextUnitEditState GetNextUnitEditState() const { return m_NextUnitEditState; }
    LoadState GetLoadState() const { return m_eLoadState; }
    clsAddSceneManage* GetAdder(eAddtiveScene id) const { return mcManage[static_cast<size_t>(id)].get(); }

private:
    void Initialize();
    void UpdateManage();
    void Deleted();

    // The run states of the sub-scenes.
    void InitSlot(eAddtiveScene slot, eState run);
    void UpdateUnitEdit();
    void UpdateGameSetting();

    /// Returns to the town, which then shows `next`.
    void BackToTown(eAddtiveScene slot, int next);

    /// Taken from the clock when the manager is made, and again at every visit and tear-down.
    static inline LocalClock::eDayState m_Daystate = LocalClock::eDayState::eDay;

    std::array<std::unique_ptr<clsAddSceneManage>, static_cast<size_t>(eAddtiveScene::Max)> mcManage;
    eState mState = eState::Main;
    eState m_OldState = eState::Main;
    LoadState m_eLoadState = LoadState::eSetBuilding11;
    eNextMainState m_NextMainState = eNextMainState::eMain;
    eNextUnitEditState m_NextUnitEditState = eNextUnitEditState::eNormal;
    DateTime tutorialStartTime;
    /// All bits set until the first visit's effect step; never reset.
    uint32_t mEstateEffectHandle = UINT32_MAX;
    bool mbLoadingEstateEffect = false;
    bool mbWaitInitialize = false;
    SceneLoadRetry mLoadOperation;
};

}  // namespace tw
