/*
 * Drives the town screen as a state machine, without a grid, a list or windows, and checks which
 * state each event leads to. Events are button taps, server replies handed straight to the
 * callbacks, returns from other scenes, and the pause and save hooks. A change with a fade goes
 * through eWaitTween, and the state that follows it is read separately. The last two tests add
 * real buildings and records to show what a save stores while a move is still under way.
 */
#include "game/castle/CastleMainManager.h"

#include <gmock/gmock.h>

#include "engine/World.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/TownRecord.h"
#include "game/net/GameServer.h"
#include "support/FreshLord.h"
#include "support/MasterData.h"
#include "support/TownBuildings.h"

namespace tw {
namespace {

using MainState = CastleMainManager::eState;

/// A town screen on its own object: no grid, list or windows, which every step and handler must do without.
class TownScreenStates : public testing::Test {
protected:
    TownScreenStates() {
        LoadFreshLord();
        PlayerData().level = 1;
        BuildingObject::CreateConnectDictionary();
        m_town = SceneObject::Create("Town")->AddComponent<CastleMainManager>();
    }
    // Paging to an ally leaves requests waiting, so these are dropped first, while the screen that
    // would take the replies still exists. The connection dictionary is rebuilt last, after the
    // buildings are gone.
    ~TownScreenStates() override {
        GameServer::ClearAllRequest();
        World::Clear();
        BuildingObject::CreateConnectDictionary();
    }

    // Builds a server reply for the visit callbacks. A failed one can still carry a valid town,
    // which lets a test show that the result code decides and not the record.
    static RDHTownVisit Reply(const std::string& gridData, bool succeeded = true) {
        RDHTownVisit reply;
        reply.gridData = gridData;
        reply.townCd = 1;
        if (!succeeded) reply.resultCode = GameServer::eResult::ERROR;
        return reply;
    }

    // A record that decodes without error but holds no building, so refusing it needs a check of
    // its own beyond decoding.
    static std::string EmptyTown() {
        TownRecord town = TownRecord::InitialTown();
        town.buildings.clear();
        return town.Encode();
    }

    Ref<CastleMainManager> m_town;
};

// The stack gives back the last state pushed first. Peeking leaves it in place, and an empty stack
// answers eMain instead of failing, so a caller may pop without asking first.
TEST_F(TownScreenStates, AnEmptyReturnStackReadsAsTheIdleTown) {
    EXPECT_EQ(m_town->PeekState(), MainState::eMain);
    EXPECT_EQ(m_town->PopState(), MainState::eMain);
    m_town->PushState(MainState::eList);
    m_town->PushState(MainState::eWaitConfirmBGHouju);
    EXPECT_EQ(m_town->PeekState(), MainState::eWaitConfirmBGHouju);
    EXPECT_EQ(m_town->PopState(), MainState::eWaitConfirmBGHouju);
    EXPECT_EQ(m_town->PopState(), MainState::eList);
    EXPECT_EQ(m_town->PopState(), MainState::eMain) << "popping past the last entry still gives the idle town";
}

TEST(TownVisitRecord, OnlyARecordThatDecodesToBuildingsCanBeVisited) {
    // This test has no fixture, so it loads the master data itself.
    LoadMasterData();
    const std::string good = TownRecord::InitialTown().Encode();
    struct Case {
        std::string gridData;
        bool visitable;
        const char* why;
    };
    TownRecord empty = TownRecord::InitialTown();
    empty.buildings.clear();
    for (const Case& c :
         {Case{good, true, "the initial town"}, Case{"", false, "no record"},
          Case{"@@not base64@@", false, "not base64"}, Case{good.substr(0, good.size() / 2), false, "cut short"},
          Case{empty.Encode(), false, "no building"}}) {
        EXPECT_EQ(CastleMainManager::IsVisitableTown(c.gridData), c.visitable) << c.why;
    }
}

// With 0 points the message is one line; with 3 a second line with the number is added.
TEST(TownVisitLike, TheMessageNamesTheGachaPointsOnlyWhenSomeWereGained) {
    EXPECT_EQ(CastleMainManager::LikeSentText(0), "「いいね」を送信しました。");
    EXPECT_EQ(CastleMainManager::LikeSentText(3), "「いいね」を送信しました。\nガチャPを 3 獲得!");
}

// Every case starts from the waiting state. A failed request goes back to the list, while a reply
// that came but holds no usable town opens the error window. The failed case carries the good
// record, so only its result code can send it to the list.
TEST_F(TownScreenStates, AVisitReplyBuildsTheTownOrEndsInTheErrorWindowOrTheList) {
    const std::string good = TownRecord::InitialTown().Encode();
    struct Case {
        RDHTownVisit reply;
        MainState next;
        const char* why;
    };
    for (const Case& c : {Case{Reply(good), MainState::eFriendSetup, "a town"},
                          Case{Reply("broken"), MainState::eWaitFriendCastleErrorWindow, "a broken record"},
                          Case{Reply(EmptyTown()), MainState::eWaitFriendCastleErrorWindow, "an empty town"},
                          Case{Reply(good, false), MainState::eList, "a failed request"}}) {
        m_town->SetState(MainState::eWaitTownVisit);
        // The callback takes a reference it may change, so each case hands over its own copy.
        RDHTownVisit reply = c.reply;
        m_town->CallBackTownVisit(reply);
        EXPECT_EQ(m_town->GetState(), c.next) << c.why;
    }
}

// The ally on screen, 7, stays the visited one until a usable town for ally 9 has arrived. If the
// ID changed as soon as the page was turned, a failed reply would leave the old town on screen
// under the new ally's ID.
TEST_F(TownScreenStates, PagingTakesTheNextAllyOverOnlyWhenItsTownCame) {
    m_town->SetVisitParam(7, 10, "今川義元", 1);
    m_town->SetState(MainState::eFriendMain);
    m_town->PageToFriend(1, 9, 20, "武田信玄");
    EXPECT_EQ(m_town->GetState(), MainState::eWaitFriendChangeTownVisit);

    RDHTownVisit failed = Reply("", false);
    m_town->CallBackChangeTownVisit(failed);
    EXPECT_EQ(m_town->GetVisitFriendID(), 7) << "a like still goes to the ally on screen";
    EXPECT_EQ(m_town->GetTownVisitReply(), nullptr) << "the failed reply is not kept";
    EXPECT_EQ(m_town->GetState(), MainState::eWaitFriendChangeCastleErrorWindow);

    // Paging is started again straight from the error state, so an error must not block another
    // try.
    m_town->PageToFriend(1, 9, 20, "武田信玄");
    RDHTownVisit broken = Reply("broken");
    m_town->CallBackChangeTownVisit(broken);
    EXPECT_EQ(m_town->GetVisitFriendID(), 7);
    EXPECT_EQ(m_town->GetState(), MainState::eWaitFriendChangeCastleErrorWindow);

    m_town->PageToFriend(1, 9, 20, "武田信玄");
    RDHTownVisit good = Reply(TownRecord::InitialTown().Encode());
    m_town->CallBackChangeTownVisit(good);
    // Only now are the new ID and the reply taken over, and the screen goes on to the change
    // animation.
    EXPECT_EQ(m_town->GetVisitFriendID(), 9);
    ASSERT_NE(m_town->GetTownVisitReply(), nullptr);
    EXPECT_EQ(m_town->GetState(), MainState::eFriendChangeWaitLoadAnim);
}

// Being inside a list, an edit, the set-up or a fade must refuse the return, because something is
// still open or running in those states.
TEST_F(TownScreenStates, ReturnsToTheTitleOnlyFromTheIdleTownOrTheMapView) {
    for (const MainState state : {MainState::eMain, MainState::eMapView}) {
        m_town->SetState(state);
        EXPECT_TRUE(m_town->IsReturnTitleEnable());
    }
    for (const MainState state :
         {MainState::eSetUp, MainState::eList, MainState::eEditBuilding, MainState::eWaitTween}) {
        m_town->SetState(state);
        EXPECT_FALSE(m_town->IsReturnTitleEnable()) << static_cast<int>(state);
    }
}

// In the idle town the call changes nothing. Coming from another scene it starts a fade, and the
// login bonus check follows it.
TEST_F(TownScreenStates, BackFromASubSceneOnlyFromTheListOrAnotherScene) {
    m_town->SetState(MainState::eMain);
    m_town->CloseListForBaseManager(true);
    EXPECT_EQ(m_town->GetState(), MainState::eMain);
    m_town->SetState(MainState::eOtherScene);
    m_town->CloseListForBaseManager(true);
    EXPECT_EQ(m_town->GetState(), MainState::eWaitTween);
    EXPECT_EQ(m_town->GetNextState(), MainState::eCheckDispLoginBonus);
}

TEST_F(TownScreenStates, TheViewButtonTogglesTheMapViewAndIsIgnoredInATransition) {
    m_town->SetState(MainState::eMain);
    // The tap does not switch the view at once: the state becomes the fade and the map view is
    // only noted as the next one.
    m_town->OnClickViewButton();
    EXPECT_EQ(m_town->GetState(), MainState::eWaitTween);
    EXPECT_EQ(m_town->GetNextState(), MainState::eMapView) << "without a banner one tap reaches the map view";
    // The state is now the fade, so the tap is dropped. If it were handled, the noted target could
    // flip back to the idle town before the first change was done.
    m_town->OnClickViewButton();
    EXPECT_EQ(m_town->GetNextState(), MainState::eMapView) << "a second tap during the fade starts nothing";

    // Set directly, as if the fade had ended, to test the way back.
    m_town->SetState(MainState::eMapView);
    m_town->OnClickViewButton();
    EXPECT_EQ(m_town->GetNextState(), MainState::eMain);
    // In states outside the idle town and the map view the button must not touch the state at all.
    for (const MainState state : {MainState::eList, MainState::eEditBuilding, MainState::eFriendSetup}) {
        m_town->SetState(state);
        m_town->OnClickViewButton();
        EXPECT_EQ(m_town->GetState(), state) << static_cast<int>(state);
    }
}

// The price is compared with the purse before anything is taken. A price of 300 against 100 coins
// changes nothing but the state, which moves to the error window; a price equal to the purse is
// accepted and leaves 0.
TEST_F(TownScreenStates, ABackgroundOrTownEffectThatThePurseDoesNotCoverIsRefused) {
    PlayerData().zeni = 100;
    m_town->SetState(MainState::eEffectPreview);
    EXPECT_FALSE(m_town->PayLookWithCoins(300));
    EXPECT_EQ(PlayerData().zeni, 100) << "the coins never go below zero";
    EXPECT_EQ(m_town->GetState(), MainState::eWaitErrorBGShortRyo);

    EXPECT_TRUE(m_town->PayLookWithCoins(100)) << "exactly the price is enough";
    EXPECT_EQ(PlayerData().zeni, 0);
}

/// A road being placed shows tentative chips on its neighbours: the pause's save stores their buffered chips, and the
/// screen shows the tentative ones again right after it.
TEST_F(TownScreenStates, APauseDuringAPlacementSavesTheBufferedChipsAndShowsTheTentativeOnesAgain) {
    CastleDataManager& town = UserDataManager::Instance().GetSelectedCastleDataManager();
    town.ClearBuilding();
    auto road = SceneObject::Create("Road")->AddComponent<BuildingObject>();
    road->SetSize({1, 1});
    road->Setup(TownBuildings::kRoad, 30);
    auto data = std::make_shared<BuildingData>();
    data->Make(TownBuildings::kRoad);
    data->SetState(eBuildingState::eIdle);
    town.AddBuilding(data);
    road->SetBuildingDataFromLocalSave(data, false);
    road->SetGridPosForLoadData({12, 10});
    ASSERT_TRUE(road->IsConnect());
    // The line chip is set and buffered as the one to keep; the crossing set after it is only
    // tentative, as if a road were being placed next to this one.
    road->SetChipState(eConnectChipItem::eLBLine);
    road->BufChipState();
    road->SetChipState(eConnectChipItem::eCross);
    // The chip is part of the building's ID, so the tentative one is already in the record that
    // would be saved. The ID is kept here to compare against later.
    const int tentative = data->buildingID();

    m_town->SetState(MainState::eBuildPosSelect);
    // The order matters: the pause begins, the save hook runs, and the pause ends. Between the
    // last two the record must hold the buffered chip; afterwards the record and the screen are
    // tentative again.
    m_town->OnPauseBegin();
    m_town->OnBeforeSave(false);
    EXPECT_EQ(road->GetChipState(), eConnectChipItem::eLBLine) << "the save sees the buffered chip";
    EXPECT_NE(data->buildingID(), tentative);
    m_town->OnPauseEnd();
    EXPECT_EQ(road->GetChipState(), eConnectChipItem::eCross) << "and the screen the tentative one";
    EXPECT_EQ(data->buildingID(), tentative);
}

/// A range drag writes trial cells into the records; a save in the middle stores the registered ones.
TEST_F(TownScreenStates, ASaveDuringARangeMoveStoresTheRegisteredCellsAndChips) {
    CastleDataManager& town = UserDataManager::Instance().GetSelectedCastleDataManager();
    town.ClearBuilding();
    // This is the screen's own list, not a copy, so what is registered here is what the save hook
    // finds.
    BuildingObjectList& group = m_town->GetBuildingObjectList();
    group.Setup(30);
    std::vector<Ref<BuildingObject>> buildings;
    for (const auto& [id, cell] :
         {std::pair{TownBuildings::kFarm, GridCell{10, 10}}, std::pair{TownBuildings::kRoad, GridCell{12, 10}}}) {
        auto building = SceneObject::Create("Building")->AddComponent<BuildingObject>();
        building->SetSize({1, 1});
        building->Setup(id, 30);
        auto data = std::make_shared<BuildingData>();
        data->Make(id);
        data->SetPos(cell);
        data->SetState(eBuildingState::eIdle);
        data->SetNextProductTime(LocalClock::GetNowTime().AddDays(1));
        town.AddBuilding(data);
        building->SetBuildingDataFromLocalSave(data, false);
        // Registers the starting cell with the building as dragged. This is the only place the
        // original cell remains once the record is overwritten below.
        group.AddRegistGrid(building, cell, true);
        buildings.push_back(building);
    }
    // The drag has carried both three cells up, and the road shows a trial chip.
    for (const Ref<BuildingObject>& building : buildings) {
        // The trial cells go straight into the records: the farm's {10, 10} becomes {10, 13} and
        // the road's {12, 10} becomes {12, 13}.
        const Vector2 at = building->GetBuildingData()->GetPos();
        building->GetBuildingData()->SetPos({at.x, at.y + 3});
    }
    const eConnectChipItem registered = buildings[1]->GetInitialChipState();
    // Picks a chip that surely differs from the registered one, so the check at the end can't pass
    // by chance.
    buildings[1]->GetBuildingData()->SetChipState(registered == eConnectChipItem::eCross ? eConnectChipItem::eLBLine
                                                                                         : eConnectChipItem::eCross);

    // The save hook has to put the registered cells and chip back into the records both during the
    // drag and while the window of the range selection is waited for.
    for (const MainState state : {MainState::eRangeSelectionMoveBuilding, MainState::eWaitRangeSelectStoreInclease}) {
        m_town->SetState(state);
        m_town->OnBeforeSave(false);
        EXPECT_EQ(buildings[0]->GetBuildingData()->GetPos(), (Vector2{10, 10}));
        EXPECT_EQ(buildings[1]->GetBuildingData()->GetPos(), (Vector2{12, 10}));
        EXPECT_EQ(buildings[1]->GetBuildingData()->chipState(), registered);
    }
}

}  // namespace
}  // namespace tw
