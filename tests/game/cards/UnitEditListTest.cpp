/*
 * Opens the real card list screen over a player with a few cards and checks what its cells show
 * and which cards it lists. A test first fills the player's cards and sets the capacity, then
 * opens the screen, then sorts by id so that positions are known, and looks up cells by the card
 * they show. A small host object plays the surrounding screen, and the list asks it which page is
 * open and which cards to take. The player, the registered host and the battle entry are global
 * state, so each must be in place before the list reads it. The last tests fill a single cell
 * directly.
 */
#include "game/cards/UnitEditListController.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/BoxCollider.h"
#include "game/cards/CardUtil.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitEditListHost.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/LevelParam.h"
#include "game/title/TutorialMainManager.h"
#include "platform/Settings.h"
#include "support/FreshLord.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using ListSort = UnitEditListSort;
using Host = UnitEditListHost;
constexpr int kLevel = 1;

/// A card screen that says what the list asks of it.
struct ScreenHost : Host {
    explicit ScreenHost(eScreen kind, eEnpowerPage enpowerPage = eEnpowerPage::eNone) : kind(kind), page(enpowerPage) {
        Register(this);
    }
    eScreen Screen() const override { return kind; }
    bool IsScreenActive() const override { return active; }
    eEnpowerPage GetEnpowerPage() const override { return page; }
    // With takeEven off each card is accepted; with it on only even management ids pass, so ids 1
    // to 9 leave 2, 4, 6 and 8. Both filters use the same rule, and a test can tell which data
    // state consulted the screen.
    bool IsFilterEnpowerCardList(const CardData& card) const override {
        return !takeEven || card.managementID % 2 == 0;
    }
    bool IsFilterCardList(const CardData& card) const override { return !takeEven || card.managementID % 2 == 0; }

    bool takeEven = false;
    eScreen kind;
    eEnpowerPage page;
    bool active = true;
};

/// The list screen with its real layout, over a player who holds some cards of the game's own commanders.
class CommanderList : public testing::Test, public Driving {
protected:
    // The player's level is fixed because the room for cards depends on it, and the player object
    // must exist before Own writes the extra capacity into it.
    CommanderList() {
        LoadFreshLord();
        PlayerData().level = kLevel;
        GlobalData::GetInstance().playerGet = std::make_shared<RDHTypes::Player>();
    }
    // Both objects hang on a global instance that outlives the fixture. Left in place, a level 30
    // battle entry, for example, would still apply in the next test.
    ~CommanderList() override {
        GlobalData::GetInstance().playerGet.reset();
        GlobalData::GetInstance().tempBattleEntryInfo.reset();
    }

    /// Owns `count` cards and room for `capacity`.
    void Own(int count, int capacity) {
        // The room is the level's own allowance plus the extra capacity, so the extra is set to
        // the difference. It may come out negative when a test wants less room than the level
        // gives.
        const int levelRoom = LevelParam::Get(kLevel)->commander_max;
        GlobalData::GetInstance().playerGet->extraCommanderCapacity = capacity - levelRoom;
        const auto& ids = CardParam::GetKeys();
        // Management ids run from 1 without gaps and levels run from 1 to 50 and start again.
        // Commanders repeat once the table's keys are used up. A second call starts at id 1 again,
        // so clear the owned cards first.
        for (int i = 0; i < count; ++i) {
            auto card = std::make_shared<CardData>(ids[i % ids.size()], 1 + i % 50, CardProgress{}, i + 1);
            OwnedCards().Add(card);
        }
    }
    void Open() {
        // The portraits' downloads find no server and leave the cells without pictures.
        Settings::Set("asset_url", "http://127.0.0.1:9/");
        Scenes::LoadText("Assets",
                         R"(<Object name="Assets" script="CommonAssetBundle AtlasDynamicMaker DynamicAssetMaker">
                                        <Blocker name="AssetTouchBlocker" bind="m_TouchBlocker" active="false"/>
                                      </Object>)");
        Scenes::Load("UnitEditList");
        // The screen needs some frames to start up before its controller and cells can be used.
        // Cards must be owned by then, since the list is built from them.
        Frames(2);
        list = World::FindComponent<UnitEditListController>();
        ASSERT_TRUE(list);
    }
    /// The first cell that shows a card, with that card.
    Ref<UnitEditIconListButtonController> CellOf(const CardPtr& card) const {
        for (const auto& cell : list->currentDispButtonArray()) {
            const CardPtr shown = list->GetPushedButtonData(cell->Object());
            if (shown && shown->managementID == card->managementID) return cell;
        }
        return nullptr;
    }
    // Counts by place in the sorted list, not by management id. Take the pointers a test needs
    // right after the sort, as another sort or set-up can move the cards.
    CardPtr Card(int index) const { return list->GetCardDataArray().at(index); }
    std::string Counter() const { return World::Find("LabelIconNum")->GetComponent<Label>()->Text(); }

    Ref<UnitEditListController> list;
};

TEST_F(CommanderList, CardsAreFollowedByEmptySlotsUpToTheCapacityAndTheCounterTurnsRedWhenOver) {
    // 57 cards with room for 80 leave 23 empty slots behind the cards, and the list counts them as
    // buttons.
    Own(57, 80);
    Open();
    EXPECT_EQ(Counter(), "57/80");
    EXPECT_EQ(list->GetButtonNum(), 80);
    // The ring's last cells lie past the cards once the list is scrolled to the end.
    list->GetDraggablePanel()->MoveRelative({0, 4000, 0});
    Frames(3);
    int emptySlots = 0;
    for (const auto& cell : list->currentDispButtonArray()) {
        // Hidden cells are skipped, as they stand for no position at all and would blur the count
        // of empty slots.
        if (!cell->Object()->IsActive() || !cell->IsEmpty()) continue;
        ++emptySlots;
        EXPECT_EQ(list->GetPushedButtonData(cell->Object()), nullptr) << "an empty slot holds no card";
    }
    EXPECT_GT(emptySlots, 0);

    // The old screen goes before its cards do, and the cards are cleared because the next Own
    // gives out the same ids again. With 85 cards for 80 places the button count follows the
    // cards, so none is cut off.
    World::Clear();
    OwnedCards().Clear();
    Own(85, 80);
    Open();
    EXPECT_EQ(Counter(), "85/80");
    EXPECT_EQ(list->GetButtonNum(), 85);
    const Color counter = World::Find("LabelIconNum")->GetComponent<Label>()->GetColor();
    EXPECT_GT(counter.r, 0.8f);
    EXPECT_LT(counter.g, 0.4f) << "red while over the capacity";
}

TEST_F(CommanderList, EachArrayGreysItsCardsWithItsTextAndADecksCardKeepsItsBackgroundEverywhere) {
    Own(12, 20);
    Open();
    list->Sort(ListSort::eID, 1);
    const CardPtr deck = Card(0), lord = Card(1), searching = Card(2), sale = Card(3), favourite = Card(4);
    favourite->isFavorite = true;
    // The null stands for a deck position without a commander. The list must pass over it and
    // still mark the real card.
    list->SetSortieCardArray({nullptr, deck});
    list->SetLordCardArray({lord});
    list->SetSearchCardArray({searching});
    list->SetSaleCardArray({sale});
    list->SetFavoriteDisable(true);
    // The arrays only record which cards belong where; the visible cells take on the marks at this
    // refresh.
    list->UpdateCell();
    const std::pair<CardPtr, const char*> cases[] = {
        {deck, "出撃"}, {lord, "内政官"}, {searching, "探索中"}, {sale, "選択中"}, {favourite, "保護中"}};
    for (const auto& [card, text] : cases) {
        const auto cell = CellOf(card);
        ASSERT_TRUE(cell) << text;
        EXPECT_FALSE(cell->Active()) << text;
        EXPECT_TRUE(cell->IsStateTextShown()) << text;
        EXPECT_EQ(cell->GetStateText(), text);
        // Of the five greyed cards only the deck's has the background, so text and background are
        // separate marks.
        EXPECT_EQ(cell->IsSortieBGShown(), card == deck) << text;
        EXPECT_FALSE(cell->IsSortieCaptionShown()) << text << ": the state text stands on the band";
        EXPECT_FALSE(list->IsCellActive(cell->Object())) << text;
    }
    EXPECT_TRUE(CellOf(Card(5))->Active());
    EXPECT_TRUE(list->IsCellActive(CellOf(Card(5))->Object()));

    // Favourite protection off: the favourite is a card like any other.
    list->SetFavoriteDisable(false);
    list->UpdateSelectedDisp();
    EXPECT_TRUE(CellOf(favourite)->Active());

    // The roster lets a deck's card be picked, with its background, which says 出撃 by itself.
    ScreenHost roster(Host::eScreen::eCardTable);
    list->UpdateSelectedDisp();
    EXPECT_TRUE(CellOf(deck)->Active());
    EXPECT_TRUE(CellOf(deck)->IsSortieBGShown());
    EXPECT_FALSE(CellOf(deck)->IsStateTextShown());
    EXPECT_TRUE(CellOf(deck)->IsSortieCaptionShown());
    EXPECT_FALSE(CellOf(Card(5))->IsSortieCaptionShown()) << "a card of no deck has no band";
}

TEST_F(CommanderList, TheEnhancementScreenMarksItsBaseAndMaterialsAndADeckCardStaysADeckCard) {
    Own(8, 20);
    ScreenHost enpower(Host::eScreen::eCardEnpower, Host::eEnpowerPage::eEnpower);
    Open();
    list->Sort(ListSort::eID, 1);
    const CardPtr base = Card(0), material = Card(1), deckMaterial = Card(2);
    // This card is put in the deck now and among the materials later, so that it meets both tests
    // and shows which one wins.
    list->SetSortieCardArray({deckMaterial});
    list->UpdateSelectedDisp();
    EXPECT_TRUE(CellOf(deckMaterial)->Active()) << "on the enhancement page without a base, a deck card may be picked";
    EXPECT_TRUE(CellOf(deckMaterial)->IsSortieBGShown());
    EXPECT_TRUE(CellOf(deckMaterial)->IsSortieCaptionShown());

    // A base has now been set, and with it the deck card that could be picked a moment ago is
    // greyed.
    list->SetEnpowerBaseCard(base);
    list->SetEnpowerMaterialCardArray(std::vector<CardPtr>{material, deckMaterial});
    list->UpdateSelectedDisp();
    EXPECT_EQ(CellOf(base)->GetStateText(), "ベース");
    EXPECT_EQ(CellOf(material)->GetStateText(), "素材");
    EXPECT_EQ(CellOf(deckMaterial)->GetStateText(), "出撃") << "the deck test comes first";
    EXPECT_FALSE(CellOf(deckMaterial)->IsSortieCaptionShown());
    for (const CardPtr& card : {base, material, deckMaterial}) EXPECT_FALSE(CellOf(card)->Active());

    // The arrays stay as they were. The page alone turns the material's text from 素材 to 覚醒素材.
    enpower.page = Host::eEnpowerPage::eArousal;
    list->UpdateSelectedDisp();
    EXPECT_EQ(CellOf(material)->GetStateText(), "覚醒素材");
}

TEST_F(CommanderList, TheBaseCardRebuildsTheListOnlyWhenAFlagChanges) {
    Own(8, 20);
    ScreenHost enpower(Host::eScreen::eCardEnpower, Host::eEnpowerPage::eArousal);
    Open();
    list->Sort(ListSort::eID, 1);
    const CardPtr base = Card(0);
    list->SetEnpowerMaterialCardArray(std::vector<CardPtr>{Card(1)});
    // Whether this commander can be aroused depends on the tables, so the expected value is
    // computed. If it can, the flag goes from off to on and the call returns true; if not, nothing
    // changes and it returns false.
    const bool arousable = CardUtil::JudgeArousalEnable(*base);
    EXPECT_EQ(list->SetEnpowerBaseCard(base), arousable);
    EXPECT_FALSE(list->SetEnpowerBaseCard(base)) << "the same card again changes nothing";
    EXPECT_EQ(list->isArousal(), arousable);
    // Away from the two enhancement pages the base card changes no flag.
    enpower.page = Host::eEnpowerPage::eNone;
    // Even taking the base away leaves the flag as it was, since the flags are worked out only on
    // the enhancement pages.
    EXPECT_FALSE(list->SetEnpowerBaseCard(nullptr));
    EXPECT_EQ(list->isArousal(), arousable);
}

TEST_F(CommanderList, ASweepBackOverCellsRestoresTheirTicksAndTheReleaseKeepsOnlyTheTicked) {
    Own(10, 20);
    ScreenHost roster(Host::eScreen::eCardTable);
    Open();
    list->Sort(ListSort::eID, 1);
    // Cards 0 and 1 are chosen already.
    list->StartSelect();
    list->SelectTemporary(0, 1, true);
    list->SelectDecide();
    ASSERT_EQ(list->GetSelectInfoDataCount(), 2);

    // A new gesture from card 1 sweeps to card 4, then back to card 2.
    list->StartSelect();
    list->SelectTemporary(1, 4, true);
    list->UpdateCell();
    EXPECT_TRUE(CellOf(Card(4))->IsSelected());
    // The earlier ticks come back first and the shorter range is applied after that. Without this
    // step card 4 would keep the tick from the longer sweep.
    list->RevertSelectTemporary();
    list->SelectTemporary(1, 2, true);
    list->UpdateCell();
    EXPECT_FALSE(CellOf(Card(4))->IsSelected()) << "swept back over: its earlier state";
    EXPECT_TRUE(CellOf(Card(0))->IsSelected()) << "chosen before the gesture";
    EXPECT_TRUE(CellOf(Card(2))->IsSelected());

    // A gesture that unticks, then the release.
    list->SelectDecide();
    list->StartSelect();
    list->SelectTemporary(0, 0, false);
    // The list has ten cards in twenty slots, so this range runs over empty slots and past the
    // last one. It must neither fail nor change the selection.
    list->SelectTemporary(8, 20, false);
    list->SelectDecide();
    std::vector<int> chosen;
    for (const auto& entry : list->GetSelectInfoDataList()) chosen.push_back(entry.cardData->managementID);
    EXPECT_EQ(chosen, (std::vector<int>{Card(1)->managementID, Card(2)->managementID}));
    // The entries carry the same management ids but are other objects, so compare them by id and
    // not by pointer.
    EXPECT_NE(list->GetSelectInfoDataList().front().cardData, Card(1)) << "the selection holds its own copies";
}

TEST_F(CommanderList, HoldingNearTheBottomSpeedsTheListUpAlongItsCurveAndTheEndStopsIt) {
    Own(80, 80);
    Open();
    UIDraggablePanel& panel = *list->GetDraggablePanel();
    const float start = panel.Object()->LocalPosition().y;
    // A finger near the bottom edge of the screen.
    Input::Push({.type = InputEvent::Type::Down, .position = Pixel({0, -300})});
    Frames();
    list->ScrollToWhile(true);
    const float first = list->GetScrollSpeed();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 40);
    // Together with the first call this makes nine steps, enough to reach the flat end of the
    // speed curve. Further calls would not go beyond 40.
    for (int i = 0; i < 8; ++i) list->ScrollToWhile(true);
    EXPECT_FLOAT_EQ(list->GetScrollSpeed(), 40) << "top speed after a quarter of a second";
    EXPECT_GT(panel.Object()->LocalPosition().y, start) << "the list moves on towards its end";
    // The bound of 300 steps keeps the test from hanging if the list never stops; the check after
    // it then fails instead.
    for (int i = 0; i < 300 && list->GetScrollSpeed() > 0; ++i) list->ScrollToWhile(true);
    EXPECT_EQ(list->GetScrollSpeed(), 0) << "stopped at the end";
    // Let go: the speed falls back.
    list->ScrollToWhile(false);
    EXPECT_EQ(list->GetScrollSpeed(), 0);
    // Lifts the finger again, so that the press doesn't stay in the input state after the test.
    Input::Push({.type = InputEvent::Type::Up, .position = Pixel({0, -300})});
    Frames();
}

TEST_F(CommanderList, ALimitBreakDimsTheCardsThatAreNoKeyAndAChosenMaterialGreysTheRest) {
    Own(6, 20);
    ScreenHost enpower(Host::eScreen::eCardEnpower, Host::eEnpowerPage::eEnpower);
    Open();
    list->Sort(ListSort::eID, 1);
    // A base at the cap of its rarity, whose own commander is the key; the last card is another copy of it.
    const CardPtr base = Card(0);
    // A limit break is open only to a card at its current level cap, so the level is raised before
    // the base is handed to the list.
    base->lv = CardUtil::PresentLevelCap(*base);
    ASSERT_TRUE(CardUtil::JudgeLimitBreakEnable(*base));
    const CardPtr other = Card(1);
    const CardPtr key = Card(5);
    // Done after the sort, so the pointer keeps naming this card even though its commander is now
    // the base's.
    key->cardID = base->cardID;
    ASSERT_TRUE(list->SetEnpowerBaseCard(base));
    EXPECT_TRUE(list->isLimitBreak());
    list->UpdateCell();
    EXPECT_TRUE(CellOf(key)->Active()) << "a copy of the base is a key";
    EXPECT_FALSE(CellOf(other)->Active()) << "dimmed";
    EXPECT_FALSE(CellOf(other)->IsStateTextShown());
    EXPECT_EQ(CellOf(base)->GetStateText(), "ベース");

    list->SetEnpowerMaterialCardArray(std::vector<CardPtr>{key});
    list->UpdateSelectedDisp();
    EXPECT_EQ(CellOf(key)->GetStateText(), "素材");
    // All six are greyed for different reasons: the base as base, the key as chosen material and
    // the other four because a material has been chosen.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(CellOf(Card(i))->Active()) << i;
}

TEST_F(CommanderList, UnderTheLevelThirtyRuleCellsShowCopiesAtLevelThirtyButMaterialCardsStayAsTheyAre) {
    Own(3, 20);
    // The rule is read from the battle entry in the global data, so it is put there before the
    // screen opens. The three cards have levels 1 to 3, and a shown 30 can't be a card's own
    // level.
    auto entry = std::make_shared<GlobalData::TempBattleEntryInfo>();
    entry->regulation->is30 = true;
    GlobalData::GetInstance().tempBattleEntryInfo = entry;
    Open();
    list->Sort(ListSort::eID, 1);
    const CardPtr card = Card(0);
    const int level = card->lv;
    // The list hasn't been scrolled, so its first cell shows position 0, the same card as above.
    const auto cell = list->currentDispButtonArray().front();
    list->UpdateCell();
    EXPECT_EQ(cell->cardData()->lv, UnitEditListController::LEVEL_30);
    EXPECT_NE(cell->cardData(), card) << "a copy";
    EXPECT_EQ(card->lv, level) << "the owned card keeps its level";
    EXPECT_EQ(list->GetPushedButtonData(cell->Object()), card) << "touches give the owned card";
    // The cost alone marks a card as material here. The next refresh drops the copy and puts the
    // owned object itself in the cell.
    card->cost = CardParam::kReinforcingCost;
    list->UpdateCell();
    EXPECT_EQ(cell->cardData(), card) << "a material card is shown as it is";
}

TEST_F(CommanderList, AFriendsDecksCountNothingAndDeleteGivesTheFiltersBackForTheNextVisit) {
    Own(5, 20);
    Open();
    auto jobs = list->GetFilterJobState();
    jobs.fill(false);
    list->SetFilterJobState(jobs);
    list->SetUp(ListSort::eLevel);
    EXPECT_FALSE(list->GetFilterJobState()[0]) << "the filters last for the visit";
    // The first argument says that the decks are a friend's. The counter then shows a fixed text
    // and the list ends after its 5 cards instead of going on to 20.
    list->SetUp(true, ListSort::eLevel);
    EXPECT_EQ(Counter(), UnitEditListController::FRIEND_COUNTER_TEXT);
    EXPECT_EQ(list->GetButtonNum(), 5);
    // Deleting restores the filters at once for the next set-up; setting up again without it would
    // keep the jobs switched off, as shown above.
    list->Delete();
    list->SetUp(ListSort::eLevel);
    EXPECT_TRUE(list->GetFilterJobState()[0]);
    EXPECT_EQ(Counter(), "5/20");
}

TEST_F(CommanderList, TheGachaResultListsExactlyTheCardsItIsGiven) {
    Own(9, 20);
    Open();
    // The two cards are taken out of the present list first, because the next set-up replaces what
    // Card reads from.
    const std::vector<CardPtr> drawn{Card(3), Card(7)};
    list->SetDataState(UnitEditListController::eDataState::eGetCardTable);
    list->SetCardList(drawn);
    list->SetUp(ListSort::eID);
    EXPECT_EQ(list->GetCardDataArray().size(), 2u);
    EXPECT_EQ(list->GetButtonNum(), 2) << "no empty slots up to the capacity";
    // This object was made outside the list, so it belongs to none of its cells and the lookup
    // answers with null.
    EXPECT_EQ(list->GetPushedButtonController(SceneObject::Create("Cell0")), nullptr) << "not a cell of the list";
}

TEST_F(CommanderList, TheEnhancementAndSaleScreensChooseTheirCardsAndTheEnhancementListHasNoEmptySlots) {
    Own(9, 20);
    Open();
    {
        ScreenHost enpower(Host::eScreen::eCardEnpower, Host::eEnpowerPage::eEnpower);
        enpower.takeEven = true;
        // The host would take only even ids, but the list is still in its first data state and
        // keeps all nine cards plus 11 empty slots.
        list->SetUp(ListSort::eID);
        EXPECT_EQ(list->GetButtonNum(), 20) << "the deck editor's list takes no screen's choice";
        // Only the data state changes, and the same host now decides: ids 2, 4, 6 and 8 remain and
        // no slots follow them.
        list->SetDataState(UnitEditListController::eDataState::eCardEnpower);
        list->SetUp(ListSort::eID);
        EXPECT_EQ(list->GetCardDataArray().size(), 4u);
        EXPECT_EQ(list->GetButtonNum(), 4);
    }
    ScreenHost sale(Host::eScreen::eCardSale);
    sale.takeEven = true;
    // The data state goes back to the deck editor's, so here the active sale screen, not the
    // state, makes the list ask for a choice.
    list->SetDataState(UnitEditListController::eDataState::eUnitEdit);
    list->SetUp(ListSort::eID);
    EXPECT_EQ(list->GetCardDataArray().size(), 4u);
    EXPECT_EQ(list->GetButtonNum(), 20) << "the sale list keeps its empty slots";
    sale.active = false;
    list->SetUp(ListSort::eID);
    EXPECT_EQ(list->GetCardDataArray().size(), 9u) << "a hidden sale screen chooses nothing";
}

TEST_F(CommanderList, TheTutorialsDeckStepListsTwoCardsOfCommanderOneOrAboveHn) {
    // Declared first so that it is destroyed last and covers the saving done by the managers and
    // the tutorial below.
    const SaveFolder saves;
    SystemDataManager::Create();
    LocalSaveDataManager::Create();
    const Ref<TutorialMainManager> tutorial = SceneObject::Create("Tutorial")->AddComponent<TutorialMainManager>();
    TutorialMainManager::RestartTutorial();
    tutorial->startState = 0;
    tutorial->Setup();
    tutorial->StartProc();
    // Walks through the steps one at a time up to the deck step. The check after the loop makes
    // sure that the walk stopped exactly there and did not jump past it.
    while (tutorial->GetState() < static_cast<int>(TutorialMainManager::eState::eUnitEdit_03_Explanation)) {
        tutorial->gotoNextState();
    }
    ASSERT_EQ(tutorial->GetStep(), TutorialMainManager::eState::eUnitEdit_03_Explanation);
    // A plain N card first, then the tutorial's commander and an R.
    const auto rarityOf = [](int id) { return CardParam::Get(id)->m_Rarity; };
    const auto& ids = CardParam::GetKeys();
    const auto low = std::ranges::find_if(ids, [&](int id) { return id != 1000001 && rarityOf(id) <= 1; });
    const auto high = std::ranges::find_if(ids, [&](int id) { return id != 1000001 && rarityOf(id) > 1; });
    ASSERT_NE(low, ids.end());
    ASSERT_NE(high, ids.end());
    int manage = 1;
    // The cards get ids 1 to 5 in this order. Cards 2, 4 and 5 fit the step's rule, but it takes
    // two, so card 5 stays out.
    for (const int id : {*low, 1000001, *low, *high, *high}) {
        OwnedCards().Add(std::make_shared<CardData>(id, 1, CardProgress{}, manage++));
    }
    GlobalData::GetInstance().playerGet->extraCommanderCapacity = 0;
    // A run shows the tutorial's object, which hides itself when it wakes.
    tutorial->Object()->SetActive(true);
    Open();
    std::vector<int> listed;
    for (const CardPtr& card : list->GetCardDataArray()) listed.push_back(card->managementID);
    // The screen's own sort key decides the order of the list, which doesn't matter here, so the
    // ids are put in order before comparing.
    std::ranges::sort(listed);
    EXPECT_EQ(listed, (std::vector<int>{2, 4}));
    EXPECT_EQ(Counter(), "2/" + std::to_string(LevelParam::Get(kLevel)->commander_max));
    // The tutorial's progress is global, so it is ended here; otherwise later tests would get the
    // shortened list as well.
    TutorialMainManager::EndTutorial();
    World::Clear();
}

/// The first commander of the tables that passes a test.
int FirstCommander(const std::function<bool(int id, const CardRow&)>& test) {
    for (const int id : CardParam::GetKeys()) {
        if (const CardParam::Ptr row = CardParam::Get(id); row && test(id, *row)) return id;
    }
    return 0;
}

TEST_F(CommanderList, AnArousalBaseGreysEveryCardOnceItHasAllTheMaterialsItNeeds) {
    Own(8, 20);
    ScreenHost enpower(Host::eScreen::eCardEnpower, Host::eEnpowerPage::eArousal);
    Open();
    list->Sort(ListSort::eID, 1);
    const CardPtr base = Card(0);
    // Picks the commander by what the tables say instead of by a fixed id: he can be aroused, is
    // neither kind of limit break key, and his job has a row that tells the number of materials.
    base->cardID = FirstCommander([](int id, const CardRow& row) {
        return row.m_Arousal > 0 && id != CardParam::kLimitBreakKey &&
               !CardEvolutionParam::IsUsableOnlyPremiumLimitBreakKey(id) &&
               CardArousalParam::Get(static_cast<int>(row.m_JobType)) != nullptr;
    });
    ASSERT_NE(base->cardID, 0);
    const int needed = CardArousalParam::Get(static_cast<int>(base->Param()->m_JobType))->m_CardUseCount;
    ASSERT_GE(needed, 1);
    ASSERT_LE(needed, 5);
    ASSERT_TRUE(list->SetEnpowerBaseCard(base));
    ASSERT_TRUE(list->isArousal());
    std::vector<CardPtr> materials{Card(1), Card(2), Card(3), Card(4), Card(5)};
    // Leaves the base one material short. If 3 are needed, cards 1 and 2 stay and card 6 completes
    // them later. The limit of 5 above ensures that this only shortens the list and never adds
    // null cards.
    materials.resize(needed - 1);
    list->SetEnpowerMaterialCardArray(materials);
    list->UpdateSelectedDisp();
    const CardPtr free = Card(7);
    EXPECT_TRUE(CellOf(free)->Active()) << "one material short";
    materials.push_back(Card(6));
    list->SetEnpowerMaterialCardArray(materials);
    list->UpdateSelectedDisp();
    EXPECT_FALSE(CellOf(free)->Active());
    EXPECT_FALSE(CellOf(free)->IsStateTextShown()) << "greyed without a text";
    // An aroused base takes no materials at all.
    list->SetEnpowerMaterialCardArray(std::nullopt);
    base->arousal = 1;
    list->UpdateSelectedDisp();
    EXPECT_FALSE(CellOf(free)->Active());
}

TEST_F(CommanderList, APremiumLimitBreakMarksTheBaseTheFavouritesAndAHalfArousedCard) {
    Own(6, 20);
    ScreenHost enpower(Host::eScreen::eCardEnpower, Host::eEnpowerPage::eEnpower);
    Open();
    list->Sort(ListSort::eID, 1);
    const CardPtr base = Card(0);
    base->cardID = FirstCommander([](int, const CardRow& row) {
        const auto evolution = CardEvolutionParam::OfRarity(row.m_Rarity);
        return evolution && evolution->m_PremiumLimitBreakCount > 0;
    });
    ASSERT_NE(base->cardID, 0);
    // The premium break asks for the highest level of the rarity, so the level is set from the
    // evolution row before the base is passed on.
    base->lv = CardEvolutionParam::OfRarity(base->Param()->m_Rarity)->m_LvMax;
    // Each call changes one flag; the premium one comes after the ordinary limit break.
    for (int flag = 0; flag < 3; ++flag) {
        // A call that returns false changed no flag, so the flags have settled and the loop can
        // stop early.
        if (!list->SetEnpowerBaseCard(base)) break;
    }
    ASSERT_TRUE(list->isPremiumLimitBreak());
    const CardPtr favourite = Card(1), halfAroused = Card(2), plain = Card(3);
    favourite->isFavorite = true;
    halfAroused->beforeArousalNum = 1;
    list->SetFavoriteDisable(true);
    list->UpdateCell();
    EXPECT_EQ(CellOf(base)->GetStateText(), "ベース");
    EXPECT_EQ(CellOf(favourite)->GetStateText(), "保護中");
    EXPECT_FALSE(CellOf(favourite)->Active());
    EXPECT_EQ(CellOf(halfAroused)->GetStateText(), "覚醒途中");
    EXPECT_TRUE(CellOf(halfAroused)->Active()) << "half aroused is told, not greyed";
    EXPECT_TRUE(CellOf(plain)->Active());
    list->SetEnpowerMaterialCardArray(std::vector<CardPtr>{Card(4)});
    list->UpdateSelectedDisp();
    EXPECT_FALSE(CellOf(plain)->Active()) << "a chosen material greys the rest";
    EXPECT_EQ(CellOf(Card(4))->GetStateText(), "素材");
}

/// A cell of the list's layout, filled by hand.
class CommanderCell : public CommanderList {
protected:
    // Runs after the base constructor has made the player, which Own needs. The cell belongs to
    // the list, and a refresh of the list would overwrite what a test put into it.
    void SetUp() override {
        Own(4, 20);
        Open();
        cell = list->currentDispButtonArray().front();
    }
    Ref<Label> Caption() const { return cell->Object()->FindRecursive("LabelName")->GetComponent<Label>(); }
    Ref<Sprite> Part(const char* name) const { return cell->Object()->FindRecursive(name)->GetComponent<Sprite>(); }

    Ref<UnitEditIconListButtonController> cell;
};

TEST_F(CommanderCell, GreyingTwiceAndRestoringGivesTheRecordedColoursAndTheStateTextKeepsItsOwn) {
    const Color plate = Part("Plate")->GetColor();
    const Color state = cell->Object()->FindRecursive("LabelState")->GetComponent<Label>()->GetColor();
    cell->SetActiveDisp(false);
    // The second call must start from the recorded colour. A red of 0.8 gives 0.4 both times;
    // halving the shown colour again would give 0.2.
    cell->SetActiveDisp(false);
    EXPECT_FLOAT_EQ(Part("Plate")->GetColor().r, plate.r * 0.5f);
    cell->SetStateText("出撃", true, false);
    EXPECT_EQ(cell->Object()->FindRecursive("LabelState")->GetComponent<Label>()->GetColor(), state)
        << "a greyed cell's state text stays readable";
    cell->SetActiveDisp(true);
    EXPECT_EQ(Part("Plate")->GetColor(), plate);
    cell->SetActiveColor(false);
    cell->SetActiveColor(false);
    cell->SetActiveColor(true);
    EXPECT_EQ(Part("Plate")->GetColor(), plate) << "dimming never compounds either";
}

TEST_F(CommanderCell, AnEmptiedCellFilledAgainShowsTheCardsOwnMarks) {
    const CardPtr card = Card(0);
    card->limitBreakNum = 1;
    cell->SetEmpty(true);
    EXPECT_EQ(Part("Frame")->SpriteName(), "UI_iconframe_00_00b3");
    EXPECT_FALSE(Part("Chara")->Object()->IsActive());
    EXPECT_EQ(cell->cardData(), nullptr);
    // The empty look is lifted first and the card's data filled in after it, which brings back the
    // frame, the portrait and the card.
    cell->SetEmpty(false);
    cell->UpdateData(card);
    EXPECT_EQ(Part("Frame")->SpriteName(), CardUtil::CreateCardIconFrameTextureName(*card));
    EXPECT_TRUE(Part("Chara")->Object()->IsActive());
    EXPECT_EQ(cell->cardData(), card);
    EXPECT_FLOAT_EQ(Part("Chara")->Object()->LocalScale().x, Part("Frame")->Object()->LocalScale().x * 0.75f);
}

TEST_F(CommanderCell, TheCaptionShowsTheSortKeysValueAndAnArousedCardWearsTheHighJobMark) {
    // Works on a copy, so the arousal set here does not reach the player's own card.
    CardPtr card = std::make_shared<CardData>(*Card(0));
    card->arousal = 1;
    const CardParam::Ptr row = card->Param();
    const std::pair<ListSort::eSortState, std::string> captions[] = {
        {ListSort::eLevel, "Lv." + std::to_string(card->lv)},
        {ListSort::eCost, std::to_string(card->cost)},
        {ListSort::eRarity, UnitUtil::RarityName(row->m_Rarity, 1)},
        {ListSort::eAttack, std::to_string(card->attack)},
        {ListSort::eJob, ""},
        {ListSort::eFamily, ""},
        {ListSort::eName, ""},
    };
    // The same cell is filled for each key in turn, so a key without a value must also clear the
    // caption left by the key before it. The list ends with such a key, which the check after the
    // loop relies on.
    for (const auto& [key, caption] : captions) {
        cell->UpdateData(card, key, false);
        EXPECT_EQ(Caption()->Text(), caption) << key;
    }
    EXPECT_TRUE(Caption()->Text().empty());
    EXPECT_EQ(Part("JobType")->SpriteName(), UnitUtil::JobIconName(static_cast<int>(row->m_JobType), true));
    EXPECT_TRUE(cell->Object()->FindRecursive("LabelRarity")->GetComponent<Label>()->Text().ends_with("+"));
    cell->UpdateData(card);
    EXPECT_EQ(Caption()->Text(), row->m_Name) << "alone, the caption is the name";
}

TEST_F(CommanderCell, TheOperatorsLookAndACardWithoutItsRow) {
    cell->DispAdmin();
    EXPECT_EQ(Caption()->Text(), "運営");
    EXPECT_FALSE(Part("JobType")->Object()->IsActive());
    EXPECT_FALSE(Part("RareEffect")->Object()->IsActive());

    auto unknown = std::make_shared<CardData>();
    unknown->cardID = 99999999;
    cell->UpdateData(unknown);
    EXPECT_FALSE(cell->Object()->IsActive()) << "a card that the tables lack hides its cell";
    // The cell is hidden at this point. An empty slot has to be visible, so filling it with null
    // must show the cell again as well as mark it empty.
    cell->UpdateData(nullptr);
    EXPECT_TRUE(cell->Object()->IsActive());
    EXPECT_TRUE(cell->IsEmpty()) << "no card is an empty slot";
}

}  // namespace
}  // namespace tw
