#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/input/BoxCollider.h"
#include "game/battle/BattleScreenFixture.h"
#include "game/battle/command/ActSender.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/command/InfoSteps.h"
#include "game/battle/command/TurnRegetSteps.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/cards/detail/UnitDetailWindow.h"
#include "game/core/Frame.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/rules/turn/Headless.h"
#include "game/ui/ScrollDirectionController.h"
#include "messages/battle_commands.h"
#include "messages/siege.h"
#include "support/MasterData.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

/// The battle screen loaded on its own on an open 12 by 12 map, with the player on the East side and units placed by
/// hand. A spent unit is saved with the player's record.
struct CommandTest : BattleScreenFixture {
    CommandTest() {
        const std::vector<int> chips(12 * 12, BattleMapObject::ePlain1);
        EXPECT_TRUE(manager->battle().map.Init(OpenChipCosts(), BattleMapData::MakeRecord(12, 12, chips)));
    }

    BattleUnit& AddUnit(BattleUtil::eCorps corps, GridCell cell, bool self) {
        auto unit = std::make_shared<BattleUnit>(manager->battle(), corps, kCard);
        unit->userID = self ? 1000 : 2000;
        unit->deckID = static_cast<int>(manager->battle().units.unitList().size());
        unit->isSelf = self;
        unit->maxHP = unit->HP = 500;
        unit->SetGridPos(cell);
        unit->gridPosBeforeMove = cell;
        return manager->GetUnitManager().Add(std::move(unit));
    }

    /// The player's rings on a board where it is `corps`'s turn.
    void MarkBoard(BattleUtil::eCorps corps) {
        manager->battle().settings.playerID = 1000;
        manager->m_bPlayerCommandable.assign(4, false);
        const int turn = manager->battle().GetTurnCorps(1) == corps ? 1 : 2;
        manager->m_turnCount = turn;
        manager->battle().turnCount = turn;
        BattleObject::s_Grid = manager->GetGridManager().Get();
    }

    /// The board's chips, which the overlays colour; the screen alone has none until a map is loaded.
    Ref<BattleMapChipManager> LayChips() {
        const Ref<BattleMapChipManager> chips = manager->GetMapChipManager();
        const Ref<BattleObjectBuilder> builder =
            SceneObject::Top().FindRecursive("Builder")->GetComponent<BattleObjectBuilder>();
        chips->Setup(12, 12, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
        for (int x = 0; x < 12; ++x) {
            for (int y = 0; y < 12; ++y) {
                const Ref<BattleObject> chip = builder->CreateTerrain(0)->GetComponent<BattleObject>();
                chip->SetGridPos({x, y});
                chips->Add(chip);
            }
        }
        return chips;
    }

    void TurnFogOn() {
        manager->battle().settings.regulation->environment = GameServer::eBattleEnvironment::Night;
        manager->battle().UpdateVisibleMap(BattleUtil::eCorps::East);
        manager->battle().UpdateVisibleMap(BattleUtil::eCorps::West);
    }

    /// Runs the queued command steps as the screen's frames would.
    void RunSteps(int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            Frames();
            manager->steps().RunMain();
        }
    }

    /// The unit after a walk on trial, with its commands risen into their row, during the player's turn.
    void OfferCommands(BattleUnit& unit) {
        manager->SetMode(BattleMode::EastTurn, false);
        manager->SetCurrentUnit(&unit);
        manager->SetState(BattleState::WaitAfterMove);
        manager->DispRootCommandList();
        Frames(kRowRiseFrames);
    }

    /// Long enough for the whole row to rise or sink.
    static constexpr int kRowRiseFrames = 10;

    static bool Shows(const std::string& text) {
        for (const Ref<Label>& label : SceneObject::Top().GetComponentsInChildren<Label>()) {
            if (label->Object()->IsActiveInTree() && label->VisibleText() == text) return true;
        }
        return false;
    }

    static constexpr int kCard = 101001;
};

TEST_F(CommandTest, AHiddenEnemyCannotBeTouchedButAHiddenAllyCan) {
    BattleUnit& enemy = AddUnit(BattleUtil::eCorps::West, {3, 3}, false);
    BattleUnit& ally = AddUnit(BattleUtil::eCorps::East, {5, 5}, true);
    EXPECT_EQ(manager->TouchableUnitAt({3, 3}), &enemy);
    enemy.GetStatusChange().incubation = 1;
    ally.GetStatusChange().incubation = 1;
    EXPECT_EQ(manager->TouchableUnitAt({3, 3}), nullptr) << "touching a hidden enemy would reveal it";
    EXPECT_EQ(manager->TouchableUnitAt({5, 5}), &ally);
    EXPECT_EQ(manager->TouchableUnitAt({4, 4}), nullptr);
}

// A screen left while its board chose a cell, its figures letting taps fall through, must not leave the figures of
// the next board deaf to taps.
TEST_F(CommandTest, FiguresOfTheNextScreenTakeTapsAfterAScreenLeftWhileItChoseACell) {
    manager->ChangeSelectionMode(BattleSelectionMode::Grid, true);
    World::Clear();
    Scenes::Load("BattleMaster");
    Frames();
    manager = BattleMainManager::Instance();
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {3, 3}, true);
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(SceneObject::Top().FindRecursive("Builder"), unit);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->Object()->GetComponent<BoxCollider>()->IsEnabled());
}

TEST_F(CommandTest, InTheFogOnlyWhatTheScoutsSeeCanBeTouched) {
    using BattleUtil::eCorps;
    AddUnit(eCorps::East, {1, 1}, true);
    BattleUnit& near = AddUnit(eCorps::West, {2, 1}, false);
    BattleUnit& far = AddUnit(eCorps::West, {10, 10}, false);
    TurnFogOn();
    EXPECT_EQ(manager->TouchableUnitAt(near.GetGridPos()), &near);
    EXPECT_EQ(manager->TouchableUnitAt(far.GetGridPos()), nullptr) << "an enemy in the fog would be revealed";
    const Battle& battle = manager->battle();
    for (GridCell offMap : {GridCell{-1, 1}, GridCell{1, -1}, GridCell{12, 1}, GridCell{1, 12}}) {
        EXPECT_FALSE(battle.IsVisibleMap(offMap, eCorps::East)) << "off the map nothing is seen";
    }
}

TEST_F(CommandTest, TheDangerRangeIsWhereTheOtherSideCouldGoAndStrike) {
    AddUnit(BattleUtil::eCorps::East, {1, 1}, true);
    BattleUnit& enemy = AddUnit(BattleUtil::eCorps::West, {8, 8}, false);
    CellMap danger = manager->CalcDangerRange();
    EXPECT_TRUE(danger.Covers({8, 8}));
    EXPECT_TRUE(danger.Covers({7, 8})) << "a neighbour is within any unit's reach";
    EXPECT_FALSE(danger.Covers({0, 0})) << "the far corner is out of reach";
    EXPECT_FALSE(danger.Covers({1, 1})) << "the player's own units put nothing in danger";

    enemy.GetStatusChange().incubation = 1;
    danger = manager->CalcDangerRange();
    EXPECT_TRUE(danger.CoveredCells().empty()) << "a hidden enemy must not show where it stands";
}

TEST_F(CommandTest, InTheFogOnlyTheEnemiesInSightPutCellsInDanger) {
    using BattleUtil::eCorps;
    AddUnit(eCorps::East, {1, 1}, true);
    BattleUnit& near = AddUnit(eCorps::West, {2, 1}, false);
    AddUnit(eCorps::West, {10, 10}, false);
    TurnFogOn();
    const CellMap danger = manager->CalcDangerRange();
    EXPECT_TRUE(danger.Covers({2, 1}));
    EXPECT_FALSE(danger.Covers({10, 10})) << "the danger range would give away an enemy in the fog";
    EXPECT_FALSE(danger.Covers({9, 10}));

    near.GetStatusChange().incubation = 1;
    EXPECT_TRUE(manager->CalcDangerRange().CoveredCells().empty()) << "with no enemy in sight nothing is in danger";
}

TEST_F(CommandTest, TheDangerButtonPulsesTheDangerColourOnTheCellsNoOtherOverlayColours) {
    const Ref<BattleMapChipManager> chips = LayChips();
    BattleUnit& own = AddUnit(BattleUtil::eCorps::East, {4, 4}, true);
    AddUnit(BattleUtil::eCorps::West, {8, 8}, false);
    MarkBoard(BattleUtil::eCorps::East);
    manager->SetMode(BattleMode::EastTurn, false);
    const auto danger = [&](GridCell cell) {
        const Ref<BattleObject> chip = chips->Get(cell);
        return chip->IsOverlayShown() && chip->ChipColor() == BattleObject::eColor::DangerColor;
    };
    // A turn begins with nothing chosen: the button answers at once.
    ASSERT_EQ(manager->state(), BattleState::None);
    manager->OnClickDispDangerRange();
    EXPECT_TRUE(danger({8, 8}) && danger({7, 8}));
    EXPECT_FALSE(danger({0, 0})) << "the far corner is out of reach";
    // Opaque and far from any ground's colour, by day or by night.
    const Color shown = chips->Get({8, 8})->OverlayColor();
    EXPECT_GE(shown.a, 0.7f);
    EXPECT_GE(shown.r + shown.b - 2 * shown.g, 1.5f) << "magenta stands apart from grass, earth and the night";

    // The move area takes its own cells, and the danger fills in again where it goes.
    manager->SetCurrentUnit(&own);
    manager->DispMovableArea(true, true);
    const CellMapPtr reach = own.GetMovableArea(false, true);
    const auto both = manager->CalcDangerRange().CoveredCells();
    const auto shared = std::ranges::find_if(both, [&](glm::ivec2 cell) { return reach->Covers(cell); });
    ASSERT_NE(shared, both.end()) << "the two reaches meet";
    EXPECT_EQ(chips->Get(*shared)->ChipColor(), BattleObject::eColor::MoveColor);
    EXPECT_TRUE(danger({8, 8}));
    manager->HideMovableArea();
    EXPECT_TRUE(danger(*shared));

    manager->OnClickDispDangerRange();
    EXPECT_FALSE(chips->Get({8, 8})->IsOverlayShown()) << "off clears the danger colour";
}

TEST_F(CommandTest, EachAcceptedActSpendsTheUnitByItsKind) {
    using ActSender::eKind;
    struct Case {
        eKind kind;
        bool acted;
        int avoidState;
    };
    for (const Case& c : {Case{eKind::Move, false, 0}, Case{eKind::Avoid, false, 1}, Case{eKind::Attack, true, 0},
                          Case{eKind::Skill, true, 0}, Case{eKind::Build, true, 0}}) {
        BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {2, 2}, true);
        ActSender::Accept(c.kind, unit);
        EXPECT_TRUE(unit.enteredMove) << static_cast<int>(c.kind);
        EXPECT_EQ(unit.enteredAction, c.acted) << static_cast<int>(c.kind);
        EXPECT_EQ(unit.avoidState, c.avoidState) << static_cast<int>(c.kind);
        manager->ClearProc();
    }
}

TEST_F(CommandTest, ARefusedActPutsTheUnitBackWhereItsTurnBeganAndLeavesItUnspent) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {2, 2}, true);
    unit.SetGridPos({4, 2});
    unit.currentAction->tracks = {{3, 2}, {4, 2}};
    manager->SetCurrentUnit(&unit);
    ActSender::Unwind(*manager, unit);
    EXPECT_EQ(unit.GetGridPos(), GridCell(2, 2));
    EXPECT_TRUE(unit.currentAction->tracks.empty());
    EXPECT_FALSE(unit.enteredMove);
    EXPECT_EQ(unit.avoidState, 0) << "a refused avoid leaves no avoiding stance";
}

TEST_F(CommandTest, InAFieldBattleAUnitMayNotEndItsWalkWhereAnAllyThatHasActedEndsHis) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {2, 2}, true);
    BattleUnit& ally = AddUnit(BattleUtil::eCorps::East, {2, 4}, false);
    // The ally's walk this turn, as the turn's history tells it; his figure stays put until the turn is played.
    ally.currentAction->tracks = {{.y = 3, .x = 2}, {.y = 3, .x = 3}};
    BattleEntryInfo::SetVsCPU(false);
    EXPECT_FALSE(manager->IsMovableGrid(&unit, {3, 3}, true)) << "the server would refuse the cell";
    EXPECT_TRUE(manager->IsMovableGrid(&unit, {2, 3}, true)) << "the cells that his walk crosses stay free";
    EXPECT_FALSE(manager->IsMovableGrid(&unit, {2, 4}, true)) << "where he stands is taken as ever";
    // Against the computer the acts are played as they come, and nothing waits for the ally.
    BattleEntryInfo::SetVsCPU(true);
    EXPECT_TRUE(manager->IsMovableGrid(&unit, {3, 3}, true));
    BattleEntryInfo::SetVsCPU(false);
}

// The row for a unit that may only go back, or look at itself and go back: those buttons alone, about the middle.
TEST_F(CommandTest, TheCommandRowMayOfferOnlyTheWayBackOrTheInformationAndTheWayBack) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {5, 5}, true);
    const Ref<SceneObject> row = SceneObject::Top().FindRecursive("RootCommandList/Right");
    ASSERT_TRUE(row);
    OfferCommands(unit);
    const auto standing = [&] {
        std::vector<std::pair<std::string, float>> placed;
        for (const Ref<SceneObject>& button : row->GetChildren()) {
            if (button->IsActive()) placed.emplace_back(button->Name(), button->LocalPosition().x);
        }
        return placed;
    };
    using Placed = std::vector<std::pair<std::string, float>>;
    manager->DispRootCommandList(BattleMainManager::eCommandType::Cancel);
    Frames(kRowRiseFrames);
    EXPECT_EQ(standing(), (Placed{{"ButtonBack", 0}}));
    EXPECT_FLOAT_EQ(row->Find("ButtonBack")->LocalPosition().y, 0) << "risen into place";
    manager->DispRootCommandList(BattleMainManager::eCommandType::Info_Cancel);
    Frames(kRowRiseFrames);
    EXPECT_EQ(standing(), (Placed{{"ButtonInfo", -60}, {"ButtonBack", 60}}));
    EXPECT_GT(row->Find("ButtonBack")->GetComponent<TweenPosition>()->forwardDelay,
              row->Find("ButtonInfo")->GetComponent<TweenPosition>()->forwardDelay);
    // The whole row again, and nothing outside a side's turn.
    manager->DispRootCommandList();
    Frames(kRowRiseFrames);
    EXPECT_GT(standing().size(), 3u);
    manager->HideRootCommandList();
    Frames(kRowRiseFrames);
    manager->SetMode(BattleMode::WaitNext, false);
    manager->DispRootCommandList(BattleMainManager::eCommandType::Cancel);
    EXPECT_FALSE(manager->IsRootCommandListShown());
}

// The list of the kinds of attack, which no command opens but the scene offers: the close-range attack, and beside
// it the kind of the unit's job. Each button chooses its kind and waits for the target.
TEST_F(CommandTest, TheListOfTheKindsOfAttackOffersTheCloseRangeAttackBesideTheJobsOwn) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {5, 5}, true);
    manager->SetMode(BattleMode::EastTurn, false);
    manager->SetCurrentUnit(&unit);
    const Ref<SceneObject> list = SceneObject::Top().FindRecursive("AttackCommandList");
    ASSERT_TRUE(list);
    const auto standing = [&] {
        std::vector<std::pair<std::string, float>> placed;
        for (const Ref<SceneObject>& button : list->Find("Kinds")->GetChildren()) {
            if (button->IsActive()) placed.emplace_back(button->Name(), button->LocalPosition().x);
        }
        return placed;
    };
    using Placed = std::vector<std::pair<std::string, float>>;
    using J = CardParam::eJobType;
    const struct {
        J job;
        Placed placed;
    } cases[] = {
        {J::eArcher, {{"ButtonCloseRangeAttack", -48}, {"ButtonShootBowAttack", 48}, {"ButtonAttackCancel", 144}}},
        {J::eCavalry, {{"ButtonCloseRangeAttack", -48}, {"ButtonRushAttack", 48}, {"ButtonAttackCancel", 144}}},
        {J::eArtillery, {{"ButtonCloseRangeAttack", -48}, {"ButtonShootGunAttack", 48}, {"ButtonAttackCancel", 144}}},
        {J::eLancer, {{"ButtonCloseRangeAttack", 0}, {"ButtonAttackCancel", 96}}},
        {J::eNinja, {{"ButtonCloseRangeAttack", 0}, {"ButtonAttackCancel", 96}}},
        // A job of no kind of attack of its own leaves the list as the last one stood.
        {J::eHead, {{"ButtonCloseRangeAttack", 0}, {"ButtonAttackCancel", 96}}},
    };
    for (const auto& c : cases) {
        unit.jobType = c.job;
        manager->DispAttackCommandList();
        Frames(kRowRiseFrames);
        EXPECT_EQ(standing(), c.placed) << static_cast<int>(c.job);
        EXPECT_FLOAT_EQ(list->GetComponent<Panel>()->Alpha(), 1) << "faded in";
    }

    // Each button, clicked, chooses its kind and waits for the target with the range up; the list fades and goes.
    const struct {
        const char* button;
        J job;
        BattleAttackType type;
    } kinds[] = {
        {"ButtonShootBowAttack", J::eArcher, BattleAttackType::ShootBowAttack},
        {"ButtonRushAttack", J::eCavalry, BattleAttackType::RushAttack},
        {"ButtonShootGunAttack", J::eArtillery, BattleAttackType::ShootGunAttack},
        {"ButtonCloseRangeAttack", J::eArtillery, BattleAttackType::CloseRangeAttack},
    };
    for (const auto& kind : kinds) {
        unit.jobType = kind.job;
        manager->SetState(BattleState::WaitAfterMove);
        manager->selectAttackType = BattleAttackType::None;
        manager->DispAttackCommandList();
        Frames(kRowRiseFrames);
        list->FindRecursive(kind.button)->SendMessage("OnClick");
        RunSteps(kRowRiseFrames);
        EXPECT_EQ(manager->selectAttackType, kind.type) << kind.button;
        EXPECT_EQ(manager->state(), BattleState::WaitAttackTargetSelection) << kind.button;
        EXPECT_FALSE(list->IsActive()) << kind.button << ": the list has faded away and gone";
    }

    // Its way back: the whole row of commands again, nothing aimed at, the board taking touches on its cells.
    unit.jobType = J::eArcher;
    manager->HideRootCommandList();
    manager->DispAttackCommandList();
    Frames(kRowRiseFrames);
    list->FindRecursive("ButtonAttackCancel")->SendMessage("OnClick");
    RunSteps(kRowRiseFrames);
    EXPECT_FALSE(list->IsActive()) << "the list has gone";
    EXPECT_TRUE(manager->IsRootCommandListShown());
    EXPECT_EQ(manager->GetCurrentTargetUnit(), nullptr);
}

// The decide and cancel pair fades in and away; it counts as shown from the moment it is offered until it is sent
// away, and goes out once faded, so that no unseen button takes a touch meant for the board.
TEST_F(CommandTest, TheDecideAndCancelPairFadesInAndAwayAndThenGoes) {
    const Ref<SceneObject> pair = SceneObject::Top().FindRecursive("DecideCancelCommandList");
    ASSERT_TRUE(pair);
    const Ref<Panel> panel = pair->GetComponent<Panel>();
    manager->DispDecideCancelCommand();
    EXPECT_TRUE(manager->IsDecideCancelCommandShown());
    Frames(1);
    EXPECT_LT(panel->Alpha(), 1) << "it fades in";
    Frames(kRowRiseFrames);
    EXPECT_FLOAT_EQ(panel->Alpha(), 1);
    EXPECT_FLOAT_EQ(pair->Find("Right")->LocalScale().x, 1) << "grown into its place";
    // Offered again while it stands, it stays as it is.
    manager->DispDecideCancelCommand();
    Frames(1);
    EXPECT_FLOAT_EQ(panel->Alpha(), 1);
    manager->HideDecideCancelCommand();
    EXPECT_FALSE(manager->IsDecideCancelCommandShown()) << "sent away, it is no longer offered";
    EXPECT_TRUE(pair->IsActive());
    Frames(kRowRiseFrames);
    EXPECT_FALSE(pair->IsActive());
    // It comes back from nothing.
    manager->DispDecideCancelCommand();
    Frames(1);
    EXPECT_LT(panel->Alpha(), 1);
    EXPECT_TRUE(manager->IsDecideCancelCommandShown());
}

// A damaging skill of a fixed number of hits counts each cell of a unit that it takes in; any other skill counts
// nothing.
TEST_F(CommandTest, AChainSkillCountsAHitForEachCellOfAUnitThatItStrikes) {
    BattleUnit& user = AddUnit(BattleUtil::eCorps::East, {1, 1}, true);
    AddUnit(BattleUtil::eCorps::West, {5, 5}, false);
    BattleUnit& large = AddUnit(BattleUtil::eCorps::West, {7, 7}, false);
    large.size = {2, 2};
    large.SetGridPos({7, 7});
    AddUnit(BattleUtil::eCorps::East, {5, 6}, true);  // an ally, whom an attack on enemies spares
    BattleUnit& hidden = AddUnit(BattleUtil::eCorps::West, {6, 5}, false);
    hidden.GetStatusChange().incubation = 1;
    BattleUnit& dead = AddUnit(BattleUtil::eCorps::West, {6, 6}, false);
    dead.HP = 0;
    dead.died = true;
    const BattleSkillParam::Ptr sample = user.GetBattleSkill(0);
    ASSERT_TRUE(sample);
    auto skill = std::make_shared<BattleSkillParam::Element>(*sample);
    skill->m_TargetType = BattleSkillParam::eTargetType::Enemy;
    skill->m_DamageRate = 1;
    skill->m_AttackNumMaxRate = 0;
    skill->m_SPMultiAtkID = BattleSkillParam::eSPMultiAtkID::None;
    user.battleSkillParam = skill;
    manager->SetCurrentUnit(&user);
    // The area takes in every cell from (5, 5) to (7, 7), and (8, 7): two of the large unit's four cells.
    CellMap area({12, 12});
    for (int x = 5; x <= 7; ++x) {
        for (int y = 5; y <= 7; ++y) area.Set({x, y}, 0);
    }
    area.Set({8, 7}, 0);
    EXPECT_EQ(manager->getChainSkillHitCount(area), 1 + 2) << "the enemy once, the large unit on two cells";

    skill->m_AttackNumMaxRate = 1;
    EXPECT_EQ(manager->getChainSkillHitCount(area), 0) << "a number of hits left to chance";
    skill->m_AttackNumMaxRate = 0;
    skill->m_SPMultiAtkID = BattleSkillParam::eSPMultiAtkID::Roulette;
    EXPECT_EQ(manager->getChainSkillHitCount(area), 0);
    skill->m_SPMultiAtkID = BattleSkillParam::eSPMultiAtkID::None;
    skill->m_DamageRate = 0;
    skill->m_PDamageRate = 0.5f;
    EXPECT_EQ(manager->getChainSkillHitCount(area), 3) << "a share of the soldiers left is damage too";
    skill->m_PDamageRate = 0;
    EXPECT_EQ(manager->getChainSkillHitCount(area), 0) << "a skill that deals no damage";
    user.battleSkillParam = nullptr;
    EXPECT_EQ(manager->getChainSkillHitCount(area), 0);
}

TEST_F(CommandTest, TheCommandRowOffersOnlyWhatTheUnitMayDoClosedUpAboutTheMiddle) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {5, 5}, true);
    BattleUnit& enemy = AddUnit(BattleUtil::eCorps::West, {11, 11}, false);
    const Ref<SceneObject> column = SceneObject::Top().FindRecursive("RootCommandList/Right");
    ASSERT_TRUE(column);
    const auto button = [&](std::string_view name) { return column->Find(name); };
    const auto available = [&](std::string_view name) { return button(name)->GetComponent<Button>()->IsAvailable(); };
    // Where each button of the row stands once it has risen.
    const auto placed = [&](std::string_view name) { return button(name)->GetComponent<TweenPosition>()->to; };
    const BattleSkillParam::Ptr skill = unit.GetBattleSkill(0);
    ASSERT_TRUE(skill);
    unit.skillpoint = skill->m_SkillPoint - 1;

    OfferCommands(unit);
    EXPECT_FALSE(button("ButtonAttack")->IsActive()) << "no enemy in reach";
    EXPECT_FALSE(button("ButtonBuild")->IsActive()) << "no ground for towers";
    // Five buttons, 情報 回避 スキル1 待機 戻る, a step of 120 apart about the middle, rising from below.
    EXPECT_FLOAT_EQ(placed("ButtonInfo").x, -240);
    EXPECT_FLOAT_EQ(placed("ButtonAvoid").x, -120) << "the row closes up where the attack is missing";
    EXPECT_FLOAT_EQ(placed("ButtonBack").x, 240);
    EXPECT_FLOAT_EQ(placed("ButtonSkill").y, 0);
    EXPECT_FLOAT_EQ(button("ButtonBack")->GetComponent<TweenPosition>()->from.y, -150);
    EXPECT_GT(button("ButtonBack")->GetComponent<TweenPosition>()->forwardDelay,
              button("ButtonInfo")->GetComponent<TweenPosition>()->forwardDelay)
        << "the row rises from left to right";
    EXPECT_FALSE(button("ButtonSkill/Light")->IsActive()) << "a skill short of points";
    EXPECT_EQ(button("ButtonSkill2")->IsActive(), unit.GetBattleSkillID(1) != -1 && unit.existSecondarySkill());
    EXPECT_TRUE(button("ButtonInfo")->IsActive() && button("ButtonBack")->IsActive());

    enemy.SetGridPos({5, 6});
    unit.skillpoint = skill->m_SkillPoint;
    OfferCommands(unit);
    EXPECT_TRUE(button("ButtonAttack")->IsActive() && available("ButtonAttack"));
    EXPECT_FLOAT_EQ(placed("ButtonInfo").x, -300) << "six buttons, the attack second";
    EXPECT_FLOAT_EQ(placed("ButtonAttack").x, -180);
    EXPECT_FLOAT_EQ(placed("ButtonBack").x, 300);
    EXPECT_TRUE(button("ButtonSkill/Light")->IsActive()) << "its points are gathered";

    // On free ground for towers the tower comes after the wait, and the row widens by a step; not where one stands.
    std::vector<int> chips(12 * 12, BattleMapObject::ePlain1);
    chips[5 * 12 + 5] = BattleMapObject::eTowerArea1;
    ASSERT_TRUE(manager->battle().map.Init(OpenChipCosts(), BattleMapData::MakeRecord(12, 12, chips)));
    OfferCommands(unit);
    EXPECT_TRUE(button("ButtonBuild")->IsActive());
    EXPECT_FLOAT_EQ(placed("ButtonWait").x, 120);
    EXPECT_FLOAT_EQ(placed("ButtonBuild").x, 240);
    EXPECT_FLOAT_EQ(placed("ButtonBack").x, 360);
    manager->m_turnInfo.initial_towers.push_back({.x = 5, .y = 5});
    OfferCommands(unit);
    EXPECT_FALSE(button("ButtonBuild")->IsActive()) << "a tower stands there already";
    EXPECT_FLOAT_EQ(placed("ButtonBack").x, 300);
    manager->m_turnInfo.initial_towers.clear();

    // Statuses grey the commands that they forbid, and a sealed skill has no lamp.
    unit.GetStatusChange().disable_attack = 1;
    unit.GetStatusChange().seal_avoid = 1;
    unit.GetStatusChange().seal_skill = 1;
    OfferCommands(unit);
    EXPECT_TRUE(button("ButtonAttack")->IsActive());
    EXPECT_FALSE(available("ButtonAttack"));
    EXPECT_FALSE(available("ButtonAvoid"));
    EXPECT_FALSE(button("ButtonSkill/Light")->IsActive());
    unit.GetStatusChange() = {};

    // A unit that has acted has no attack left; a siege's lord neither looks nor turns back.
    unit.enteredAction = true;
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
    regulation->rb_id = 7;
    BattleEntryInfo::SetRegulation(regulation);
    OfferCommands(unit);
    EXPECT_FALSE(button("ButtonAttack")->IsActive());
    EXPECT_FALSE(button("ButtonInfo")->IsActive() || button("ButtonBack")->IsActive());
    EXPECT_FALSE(button("ButtonBuild")->IsActive()) << "a unit that has acted raises nothing";
    // A siege's three, 回避 スキル1 待機, stand about the middle over the waiting bar and rise from lower down.
    EXPECT_FLOAT_EQ(placed("ButtonAvoid").x, -120);
    EXPECT_FLOAT_EQ(placed("ButtonWait").x, 120);
    EXPECT_GT(placed("ButtonAvoid").y, 0);
    EXPECT_FLOAT_EQ(placed("ButtonAvoid").y - button("ButtonAvoid")->GetComponent<TweenPosition>()->from.y, 150);
    // The chosen skill's button stays up; the others sink onto the bar and go, so that none stays under the finger.
    manager->HideRootCommandList(BattleMainManager::eCommandButton::Skill);
    Frames(kRowRiseFrames);
    EXPECT_TRUE(button("ButtonSkill")->IsActive());
    EXPECT_EQ(button("ButtonSkill")->LocalPosition(), placed("ButtonSkill"));
    EXPECT_FALSE(button("ButtonAvoid")->IsActive() || button("ButtonWait")->IsActive() ||
                 button("ButtonBuild")->IsActive());
    EXPECT_TRUE(manager->IsRootCommandListShown());
    // The skill's window stands over the row, above the skill's button.
    manager->PlaceSkillInfoWindow(0);
    const Ref<SceneObject> window = SceneObject::Top().FindRecursive("SkillInfoWindow/Frame");
    ASSERT_TRUE(window);
    EXPECT_FLOAT_EQ(window->LocalPosition().x, placed("ButtonSkill").x);
    EXPECT_FLOAT_EQ(window->LocalPosition().y, placed("ButtonSkill").y);
    BattleEntryInfo::Clear(false, false);
    manager->PlaceSkillInfoWindow(0);
    EXPECT_FLOAT_EQ(window->LocalPosition().y, 0) << "a field battle's row stands at the foot";

    // Sunk whole, the row goes out.
    manager->HideRootCommandList();
    EXPECT_FALSE(manager->IsRootCommandListShown());
    Frames(kRowRiseFrames);
    EXPECT_FALSE(column->Parent()->IsActive());

    // Outside a side's turn nothing is offered.
    manager->SetMode(BattleMode::WaitNext, false);
    manager->DispRootCommandList();
    EXPECT_FALSE(manager->IsRootCommandListShown());
}

TEST_F(CommandTest, ASkillShortOfPointsShowsTheTurnsLeftAndAUsableOneItsRangeThenItsArea) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {5, 5}, true);
    BattleUnit& enemy = AddUnit(BattleUtil::eCorps::West, {10, 10}, false);
    const BattleSkillParam::Ptr skill = unit.GetBattleSkill(0);
    ASSERT_TRUE(skill);
    ASSERT_GE(unit.skillRange(*skill), 1) << "the sample commander's first skill is aimed at a cell";
    OfferCommands(unit);
    unit.skillpoint = skill->m_SkillPoint - 3;
    manager->OnClickSkill();
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitSkillDetail);
    EXPECT_TRUE(Shows("あと3ターン"));
    EXPECT_FALSE(manager->IsExistMapChipOverride()) << "a skill that may not be used shows no range";
    // The window that is only read has its own way back to the commands.
    const Ref<SceneObject> back = SceneObject::Top().FindRecursive("ButtonSkillBack");
    ASSERT_TRUE(back && back->IsActiveInTree());
    manager->OnClickSkillInfoButton();
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitAfterMove);
    EXPECT_TRUE(manager->IsRootCommandListShown());
    EXPECT_FALSE(manager->IsSkillInfoWindowShown());

    OfferCommands(unit);
    unit.skillpoint = skill->m_SkillPoint;
    manager->OnClickSkill();
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitSkillSelect);
    ASSERT_TRUE(manager->m_SkillRangeArray);
    const std::vector<glm::ivec2> range = manager->m_SkillRangeArray->CoveredCells();
    ASSERT_FALSE(range.empty());
    const GridCell aim = range.front();
    ASSERT_NE(aim, unit.GetGridPos());
    // The skill strikes the enemy that stands where it is aimed.
    enemy.SetGridPos(aim);

    manager->OnClickBG(aim);
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitSkillDecision);
    ASSERT_TRUE(manager->m_SkillAreaArray);
    EXPECT_TRUE(manager->m_SkillAreaArray->Covers(aim));
    EXPECT_EQ(unit.skillTargetPos, aim);
    EXPECT_TRUE(manager->IsDecideCancelCommandShown());

    manager->OnClickCancel();
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitSkillSelect) << "cancel goes back to the choice of a cell";
    EXPECT_FALSE(manager->IsDecideCancelCommandShown());
    // The skill's button has risen again beside its window, alone of the row, and takes the player back.
    const Ref<SceneObject> row = SceneObject::Top().FindRecursive("RootCommandList/Right");
    ASSERT_TRUE(row);
    const auto standing = [&] {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& button : row->GetChildren())
            if (button->IsActive()) names.push_back(button->Name());
        return names;
    };
    EXPECT_EQ(standing(), std::vector<std::string>{"ButtonSkill"});
    EXPECT_TRUE(manager->IsSkillInfoWindowShown());
    manager->OnClickSkill();
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitAfterMove);
    EXPECT_FALSE(manager->IsSkillInfoWindowShown());
    EXPECT_FALSE(manager->IsExistMapChipOverride()) << "the range goes with the window";
    EXPECT_GT(standing().size(), 1u) << "the whole row is back";
    OfferCommands(unit);
    manager->OnClickSkill();
    RunSteps();

    // A sealed skill may be aimed, but deciding it is refused and sends nothing.
    manager->OnClickBG(aim);
    RunSteps();
    unit.GetStatusChange().seal_skill = 1;
    manager->OnClickDecide();
    RunSteps();
    EXPECT_FALSE(unit.currentAction->act && unit.currentAction->act->act == GameServer::eAct::Skill);

    unit.GetStatusChange().seal_skill = 0;
    OfferCommands(unit);
    manager->OnClickSkill();
    RunSteps();
    manager->OnClickBG(aim);
    RunSteps();
    manager->OnClickDecide();
    RunSteps();
    ASSERT_TRUE(unit.currentAction->act);
    EXPECT_EQ(unit.currentAction->act->act, GameServer::eAct::Skill);
    EXPECT_EQ(unit.currentAction->act->actParam, unit.GetBattleSkillID(0));
    EXPECT_EQ(GridCell(unit.currentAction->act->x, unit.currentAction->act->y), aim);
}

TEST_F(CommandTest, OutsideHisSideTurnThePlayersUnitIsOnlyLookedAtAndATouchOnTheBoardGivesTheBoardBack) {
    using BattleUtil::eCorps;
    BattleObject::s_Grid = manager->GetGridManager().Get();
    BattleUnit& unit = AddUnit(eCorps::East, {5, 5}, true);
    Battle& battle = manager->battle();
    battle.settings.ownCorps = eCorps::East;
    battle.turnCount = manager->m_turnCount = battle.GetTurnCorps(1) == eCorps::West ? 1 : 2;
    ASSERT_FALSE(battle.isMyTurn());
    manager->SetMode(BattleMode::WestTurn, false);
    manager->SetState(BattleState::Main);
    manager->OnClickBG(unit.GetGridPos());
    RunSteps();
    ASSERT_EQ(manager->state(), BattleState::WaitInfo);
    ASSERT_EQ(manager->GetCurrentUnit(), &unit);

    manager->OnClickBG({9, 9});
    RunSteps();
    EXPECT_FALSE(manager->IsRootCommandListShown()) << "the unit has no commands in the other side's turn";
    EXPECT_EQ(manager->GetCurrentUnit(), nullptr);
}

TEST_F(CommandTest, AChosenTargetShowsTheForecastInBothWindowsAndCancelGoesBackOneStage) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {5, 5}, true);
    BattleUnit& enemy = AddUnit(BattleUtil::eCorps::West, {6, 5}, false);
    OfferCommands(unit);
    manager->AttackTarget(unit, enemy, enemy.GetGridPos(), false);
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitAttackDecision);
    EXPECT_EQ(manager->eastUnitStatusWindow()->unit(), &unit);
    EXPECT_EQ(manager->westUnitStatusWindow()->unit(), &enemy);
    EXPECT_TRUE(manager->IsDispTargetUnitStatus(&enemy));
    EXPECT_TRUE(manager->IsDecideCancelCommandShown());

    manager->OnClickCancel();
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitAfterMove) << "back to the commands after the walk";
    EXPECT_EQ(manager->GetCurrentTargetUnit(), nullptr);
    EXPECT_FALSE(manager->westUnitStatusWindow()->disp());

    // A unit that may not attack is told so and chooses no target.
    unit.GetStatusChange().disable_attack = 1;
    manager->AttackTarget(unit, enemy, enemy.GetGridPos(), false);
    RunSteps();
    EXPECT_NE(manager->state(), BattleState::WaitAttackDecision);
    EXPECT_EQ(manager->GetCurrentTargetUnit(), nullptr);
}

TEST_F(CommandTest, ASkillOnAUnitToPickAsksForItsTargetUntilTheSkillIsDecidedOrLeft) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {5, 5}, true);
    BattleUnit& enemy = AddUnit(BattleUtil::eCorps::West, {7, 6}, false);
    const BattleSkillParam::Ptr skill = BattleSkillParam::Get(1001);
    ASSERT_TRUE(skill);
    ASSERT_EQ(unit.skillAreaID(*skill), 1000) << "the sample skill is laid around one enemy that the player picks";
    Scenes::LoadText("Overlays", R"(<SharedOverlays name="Overlays"/>)");
    Frames(2);
    const Ref<BattleMapChipManager> chips = LayChips();
    const auto asking = [] {
        const Ref<ScrollDirectionController>& banner = ScrollDirectionController::Instance;
        return banner && banner->IsPlay() && Shows("対象を選んでください。");
    };
    // The ground of a cell, dimmed round the candidates while one is picked.
    const auto ground = [&](GridCell cell) { return chips->Get(cell)->GetSprite()->GetColor().r; };
    const auto choose = [&] {
        OfferCommands(unit);
        manager->PushProc(std::make_shared<PROC_StateChange>(BattleState::WaitSkillDecision));
        manager->PushProc(std::make_shared<PROC_OnClickSkillGeneral>(0, skill));
        RunSteps(120);
    };

    // Leaving the skill for the commands ends the question.
    choose();
    EXPECT_TRUE(asking());
    EXPECT_EQ(manager->state(), BattleState::WaitSkillSelect) << "the skill reaches a few cells: first its range";
    // Its one line stands on a shorter scroll than the banner's full one, which would hide the candidates' names.
    const Ref<SceneObject> banner = ScrollDirectionController::Instance->Object();
    EXPECT_LT(banner->LocalScale().y, 1);
    EXPECT_FLOAT_EQ(ground({0, 0}), 0.5f);
    EXPECT_FLOAT_EQ(ground(enemy.GetGridPos()), 1) << "a candidate's ground keeps its light";
    manager->OnClickBG({0, 0});
    RunSteps(120);
    EXPECT_EQ(manager->state(), BattleState::WaitAfterMove);
    EXPECT_FALSE(asking());
    EXPECT_FLOAT_EQ(ground({0, 0}), 1) << "the ground is lit again once the skill is left";

    // The player may pick the target by its figure as well as by its cell, in both stages of the aim; a touch
    // beside it leaves the skill.
    choose();
    manager->OnClickUnit(enemy);
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitSkillDecision) << "the figure is in the skill's range";
    EXPECT_EQ(unit.skillTargetPos, enemy.GetGridPos());
    unit.skillTargetPos = {0, 0};
    manager->OnClickUnit(enemy);
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitSkillDecision);
    EXPECT_EQ(unit.skillTargetPos, enemy.GetGridPos()) << "aimed again at the figure";
    EXPECT_TRUE(asking());
    manager->OnClickBG({0, 0});
    RunSteps(120);
    EXPECT_EQ(manager->state(), BattleState::WaitAfterMove);

    choose();
    manager->OnClickBG(enemy.GetGridPos());
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitSkillDecision);
    EXPECT_EQ(unit.skillTargetPos, enemy.GetGridPos());
    EXPECT_TRUE(asking()) << "the question stays until the skill is decided";
    EXPECT_FLOAT_EQ(ground({0, 0}), 0.5f) << "the ground stays dim round the chosen target";
    manager->OnClickDecide();
    RunSteps(120);
    ASSERT_TRUE(unit.currentAction->act);
    EXPECT_EQ(unit.currentAction->act->act, GameServer::eAct::Skill);
    EXPECT_FALSE(asking());
    EXPECT_FLOAT_EQ(ground({0, 0}), 1);
    // The next banner, whatever it tells, has its full size again.
    ScrollDirectionController::Instance->Begin(false, false, clsCommonDefine::UiFrontGame);
    EXPECT_FLOAT_EQ(banner->LocalScale().y, 1);
}

TEST_F(CommandTest, ASkillOnAUnitToPickWithNobodyToPickAsksNothing) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {5, 5}, true);
    Scenes::LoadText("Overlays", R"(<SharedOverlays name="Overlays"/>)");
    Frames(2);
    OfferCommands(unit);
    manager->PushProc(std::make_shared<PROC_OnClickSkillGeneral>(0, BattleSkillParam::Get(1001)));
    RunSteps(120);
    EXPECT_FALSE(ScrollDirectionController::Instance->IsPlay());
    EXPECT_FALSE(manager->IsExistMapChipOverride()) << "no range to aim in";
}

TEST_F(CommandTest, AShotThatItsGearWidensShowsTheAreaItWouldHitBeforeItIsDecided) {
    using BattleUtil::eCorps;
    const Ref<BattleMapChipManager> chips = LayChips();
    auto gunner = std::make_shared<BattleUnit>(manager->battle(), eCorps::East, 104001);
    gunner->userID = 1000;
    gunner->isSelf = true;
    gunner->maxHP = gunner->HP = 500;
    gunner->gearID = 4002001;  // a cannon whose shot also hits the four cells round the target
    gunner->gearLV = 1;
    gunner->SetGridPos({3, 5});
    gunner->gridPosBeforeMove = {3, 5};
    BattleUnit& unit = manager->GetUnitManager().Add(std::move(gunner));
    ASSERT_TRUE(unit.IsEquipAttackRangeGear());
    BattleUnit& enemy = AddUnit(eCorps::West, {6, 5}, false);
    AddUnit(eCorps::West, {7, 5}, false);
    OfferCommands(unit);
    manager->AttackTarget(unit, enemy, enemy.GetGridPos(), false);
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitAttackDecision);
    const auto chip = [&](GridCell cell) { return chips->Get(cell); };
    for (const GridCell& cell : {GridCell(6, 5), GridCell(7, 5), GridCell(5, 5), GridCell(6, 4), GridCell(6, 6)})
        EXPECT_EQ(chip(cell)->ChipColor(), BattleObject::eColor::AttackColor) << cell.x << "," << cell.y;
    EXPECT_NE(chip({4, 5})->ChipColor(), BattleObject::eColor::AttackColor) << "only the area of the shot";
    EXPECT_EQ(manager->westUnitStatusWindow()->unit(), &enemy) << "the window shows the enemy tapped";

    manager->OnClickCancel();
    RunSteps();
    EXPECT_EQ(manager->state(), BattleState::WaitAfterMove);
    EXPECT_NE(chip({6, 6})->ChipColor(), BattleObject::eColor::AttackColor);
}

TEST_F(CommandTest, ATouchOnAnActBalloonShowsTheActThatTheUnitChoseThisTurn) {
    using BattleUtil::eCorps;
    const Ref<BattleMapChipManager> chips = LayChips();
    BattleUnit& unit = AddUnit(eCorps::East, {5, 5}, true);
    BattleUnit& enemy = AddUnit(eCorps::West, {6, 5}, false);
    BattleUnit& aside = AddUnit(eCorps::West, {9, 2}, false);
    const Ref<BattleUnitIconManager> icons = manager->GetIconManager();
    for (BattleUnit* each : {&unit, &enemy, &aside}) icons->CreateIcon(*each);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    ASSERT_TRUE(icon);
    manager->SetMode(BattleMode::EastTurn, false);
    manager->m_turnCount = 1;
    auto& histories = manager->battle().turnHistories;
    histories.assign(2, nullptr);
    histories[1] = std::make_shared<TurnHistory>();
    const auto chose = [&](GameServer::eAct act, GridCell cell, int param) {
        auto entry = std::make_shared<RDHTypes::BattleHistory>();
        entry->playerId = unit.userID;
        entry->deckId = unit.deckID;
        entry->act = std::make_shared<RDHTypes::ActData>();
        entry->act->act = act;
        entry->act->actParam = param;
        entry->act->x = cell.x;
        entry->act->y = cell.y;
        histories[1]->actions = {entry};
    };
    const auto touch = [&](const char* text) {
        manager->SetCurrentUnit(&unit);
        icons->SetMessage(unit, std::string("進め"), false);
        icon->SetActMessage(text, Color::White());
        icon->OnClickMessage({});
        RunSteps();
    };

    // A comment alone answers no touch.
    chose(GameServer::eAct::Attack, enemy.GetGridPos(), 0);
    icons->SetMessage(unit, std::string("進め"), false);
    icon->OnClickMessage({});
    EXPECT_EQ(manager->GetCurrentTargetUnit(), nullptr);

    // The attack: its target's cell, both windows and the crossed blades; the comment comes back over the badge.
    touch(" 攻撃 ");
    EXPECT_EQ(manager->GetCurrentTargetUnit(), &enemy);
    EXPECT_EQ(manager->eastUnitStatusWindow()->unit(), &unit);
    EXPECT_TRUE(manager->IsDispTargetUnitStatus(&enemy));
    EXPECT_EQ(chips->Get(enemy.GetGridPos())->ChipColor(), BattleObject::eColor::AttackColor);
    EXPECT_TRUE(manager->m_turnActShown);
    EXPECT_FALSE(icon->IsActMessageDisp());
    EXPECT_EQ(icon->messageText(), "進め");
    manager->PushProc_UnSelectUnit(true);
    RunSteps();
    EXPECT_FALSE(manager->m_turnActShown) << "letting the unit go takes the blades away";
    EXPECT_FALSE(manager->IsDispTargetUnitStatus(&enemy));

    // An attack on a cell that nobody holds shows nothing.
    chose(GameServer::eAct::Attack, {9, 9}, 0);
    touch(" 攻撃 ");
    EXPECT_EQ(manager->GetCurrentTargetUnit(), nullptr);

    // A wait lets the unit go.
    chose(GameServer::eAct::Wait, unit.GetGridPos(), 0);
    touch(" 待機 ");
    EXPECT_EQ(manager->GetCurrentUnit(), nullptr);
    EXPECT_FALSE(icon->IsActMessageDisp());

    // A skill shows its area round the aimed cell with the badges of those outside it hidden, and the comment at
    // once.
    chose(GameServer::eAct::Skill, enemy.GetGridPos(), 1001);
    touch("スキル発動");
    EXPECT_TRUE(manager->IsExistMapChipOverride());
    ASSERT_TRUE(manager->m_SkillAreaArray);
    EXPECT_TRUE(manager->m_SkillAreaArray->Covers(enemy.GetGridPos()));
    EXPECT_EQ(icons->Get(&aside)->allAlpha(), 0);
    EXPECT_EQ(icons->Get(&enemy)->allAlpha(), 1) << "the unit that the skill takes in shows what it would do";
    EXPECT_EQ(icon->messageText(), "進め");
    EXPECT_FALSE(icon->IsActMessageDisp());
    manager->PushProc_UnSelectUnit(true);
    RunSteps();

    // A skill that the battle does not know is no skill.
    chose(GameServer::eAct::Skill, enemy.GetGridPos(), 999999);
    touch("スキル発動");
    EXPECT_FALSE(manager->IsExistMapChipOverride());
    EXPECT_EQ(icons->Get(&aside)->allAlpha(), 1);
    EXPECT_EQ(icon->messageText(), "進め");

    // Nothing was chosen in the turn shown.
    histories[1]->actions.clear();
    touch(" 攻撃 ");
    EXPECT_EQ(manager->GetCurrentTargetUnit(), nullptr);
    EXPECT_TRUE(icon->IsActMessageDisp()) << "the balloon keeps the act";
}

TEST_F(CommandTest, TheSpeedButtonGoesRoundOneTwoAndFourTimesAndKeepsTheChoice) {
    SystemDataManager& system = LocalSaveDataManager::GetSystemData();
    system.battleSpeed = 1;
    std::vector<std::pair<int, float>> speeds;
    for (int tap = 0; tap < 3; ++tap) {
        manager->OnClickSpeed();
        speeds.emplace_back(system.battleSpeed, Frame::GetTimeScale());
    }
    EXPECT_EQ(speeds, (std::vector<std::pair<int, float>>{{2, 2.0f}, {3, 4.0f}, {1, 1.0f}}));
    system.battleSpeed = 7;
    manager->OnClickSpeed();
    EXPECT_EQ(system.battleSpeed, 1) << "a stored speed out of range starts again from the normal one";
    Frame::FrameControl(1);
}

TEST_F(CommandTest, TheRingsShowWhichOfThePlayersUnitsMayStillAct) {
    using BattleUtil::eCorps;
    MarkBoard(eCorps::East);
    BattleUnit& fresh = AddUnit(eCorps::East, {2, 2}, true);
    BattleUnit& spent = AddUnit(eCorps::East, {4, 2}, true);
    BattleUnit& fallen = AddUnit(eCorps::East, {6, 2}, true);
    BattleUnit& enemy = AddUnit(eCorps::West, {8, 8}, false);
    spent.enteredMove = true;
    fallen.HP = 0;
    manager->InitPlayerMark();
    manager->SetPlayerCommandable(true, false);
    const auto scale = [&](const BattleUnit& unit) { return manager->PlayerMarkOf(unit)->LocalScale().x; };
    EXPECT_TRUE(manager->IsPlayerMarkShown(fresh));
    EXPECT_TRUE(manager->IsPlayerMarkShown(spent)) << "a spent unit keeps a grey ring";
    EXPECT_FALSE(manager->IsPlayerMarkShown(fallen));
    EXPECT_FALSE(manager->PlayerMarkOf(enemy)) << "only the player's own units have rings";
    EXPECT_FLOAT_EQ(scale(fresh), 0.9f);
    EXPECT_FLOAT_EQ(scale(spent), 0.5f);
    EXPECT_TRUE(manager->m_bPlayerCommandable[0]);
    EXPECT_FALSE(manager->m_bPlayerCommandable[1]);
    EXPECT_NE(manager->PlayerMarkSprite(fresh)->GetColor(), manager->PlayerMarkSprite(spent)->GetColor());

    // Once the unit has acted its ring turns grey; when it walks off its cell the ring waits for the step to lay it.
    fresh.enteredAction = true;
    manager->SetPlayerCommandable(fresh, false);
    EXPECT_FLOAT_EQ(scale(fresh), 0.5f);
    EXPECT_FALSE(manager->m_bPlayerCommandable[0]);
    fresh.SetGridPos({3, 3});
    manager->FollowPlayerMarks();
    EXPECT_FALSE(manager->IsPlayerMarkShown(fresh));
    manager->UpdatePlayerMarkPos();
    EXPECT_TRUE(manager->IsPlayerMarkShown(fresh));

    // A replay lays no rings; the playback takes them all away.
    manager->PlayerMarkDeactivate();
    manager->replayMode = BattleReplayMode::Normal;
    manager->UpdatePlayerMarkPos();
    EXPECT_FALSE(manager->IsPlayerMarkShown(fresh));
    manager->replayMode = BattleReplayMode::None;
}

TEST_F(CommandTest, ASiegeLightsTheRingOfTheUnitWhoseOrderHasComeAndGreysItAfter) {
    using BattleUtil::eCorps;
    // The siege's acting order, not the side whose turn the board counts, decides.
    MarkBoard(eCorps::West);
    BattleUnit& lord = AddUnit(eCorps::East, {2, 2}, true);
    BattleUnit& enemy = AddUnit(eCorps::West, {8, 8}, false);
    const Ref<BattleUnitIconManager> icons = manager->GetIconManager();
    icons->CreateIcon(lord);
    const Color frameAtRest = icons->Get(&lord)->frameColor();
    manager->InitPlayerMark();
    const Ref<Sprite> ring = manager->PlayerMarkSprite(lord);
    const Color grey = ring->GetColor();
    const auto scale = [&] { return manager->PlayerMarkOf(lord)->LocalScale().x; };

    // Last turn's flags do not hold the ring grey once the order has come round to him again.
    lord.enteredMove = true;
    manager->SetPlayerCommandable_US(lord, true);
    EXPECT_NE(ring->GetColor(), grey);
    EXPECT_FLOAT_EQ(scale(), 0.9f);
    EXPECT_TRUE(manager->m_bPlayerCommandable[0]);
    EXPECT_EQ(icons->Get(&lord)->frameColor(), frameAtRest);

    manager->BlinkPlayerMark(lord, true);
    manager->SetPlayerCommandable_US(lord, false);
    EXPECT_EQ(ring->GetColor(), grey);
    EXPECT_FLOAT_EQ(ring->Alpha(), 1) << "the blink of the chosen unit ends with its turn";
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    EXPECT_FALSE(manager->m_bPlayerCommandable[0]);
    EXPECT_NE(icons->Get(&lord)->frameColor(), frameAtRest);

    manager->SetPlayerCommandable_US(enemy, true);
    EXPECT_FALSE(manager->PlayerMarkOf(enemy));
}

TEST_F(CommandTest, AnActThatCameTooLateInASiegeIsMarkedAndTheUnitGoesBack) {
    using ActSender::eAnswer;
    for (const int code : {341, 369}) {
        EXPECT_EQ(ActSender::AnswerOf(code, true), eAnswer::HistoryChanged) << code;
        EXPECT_EQ(ActSender::AnswerOf(code, false), eAnswer::Refused) << code << " outside a siege";
    }
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {2, 2}, true);
    unit.SetGridPos({4, 2});
    unit.currentAction->tracks = {{3, 2}, {4, 2}};
    manager->SetCurrentUnit(&unit);
    manager->PushProc(std::make_shared<PROC_UnitHistoryChangedEff>(&unit));
    RunSteps(5);
    EXPECT_EQ(manager->state(), BattleState::WaitUnitHistoryChangedEff);
    EXPECT_EQ(unit.GetGridPos(), GridCell(4, 2)) << "the mark stands over the unit where its walk took it first";
    RunSteps(60);
    EXPECT_EQ(unit.GetGridPos(), GridCell(2, 2));
    EXPECT_TRUE(unit.currentAction->tracks.empty());
    EXPECT_EQ(manager->mode(), BattleMode::WaitNext) << "the screen waits for the other lords' acts";
    EXPECT_EQ(manager->GetCurrentUnit(), nullptr);
}

TEST_F(CommandTest, ASiegeTellsInPassingWhyItRefusedAnAct) {
    using ActSender::eKind;
    struct Case {
        eKind kind;
        int code;
        std::optional<GameMessage::eID> notice;
    };
    const std::vector<Case> cases{
        {eKind::Move, 310, Msg::UnitedSiegeCantTargetGrid},
        {eKind::Avoid, 310, Msg::UnitedSiegeCantTargetGrid},
        {eKind::Attack, 368, Msg::BattleMessageUSDisAttackUnAttack},
        {eKind::Skill, 368, std::nullopt},
        {eKind::Skill, 354, Msg::BattleMessageUSSealSkillUnUse},
        {eKind::Attack, 354, std::nullopt},
        {eKind::Avoid, 362, std::nullopt},
        {eKind::Move, 0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ActSender::SiegeNoticeOf(c.kind, c.code), c.notice) << c.code;
}

TEST_F(CommandTest, TheLogAndThePlayerListMakeWayForAQuestionAndComeBackAfterIt) {
    Scenes::LoadText("Overlays", R"(<SharedOverlays name="Overlays"/>)");
    Frames(2);
    const Ref<LogWindow>& log = manager->logWindow();
    const Ref<PlayerListWindow>& list = manager->playerListWindow();
    ASSERT_TRUE(log && list);
    log->DispOn();
    list->DispOn();
    auto message = std::make_shared<PROC_ConfirmOneMessage>("この部隊は攻撃を封じられています。");
    manager->PushProc(message);
    RunSteps(5);
    EXPECT_FALSE(log->IsDisp() || list->IsDisp());
    message->Abort();
    EXPECT_TRUE(log->IsDisp() && list->IsDisp());

    // What the player had put away stays away.
    list->DispOff();
    message = std::make_shared<PROC_ConfirmOneMessage>("この部隊は回避を封じられています。");
    manager->PushProc(message);
    RunSteps(5);
    message->Abort();
    EXPECT_TRUE(log->IsDisp());
    EXPECT_FALSE(list->IsDisp());

    // A question does the same.
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {5, 5}, true);
    OfferCommands(unit);
    auto avoid = std::make_shared<PROC_OnClickAvoid>();
    manager->PushProc(avoid);
    RunSteps(5);
    EXPECT_FALSE(log->IsDisp());
    avoid->Abort();
    EXPECT_TRUE(log->IsDisp());
}

TEST_F(CommandTest, AQuestionOrADetailLeftOpenWhenTheTurnsTimeIsUpGoesWithItsCommandAndTheTurnCloses) {
    Scenes::LoadText("Overlays", R"(<SharedOverlays name="Overlays"/>)");
    Frames(2);
    const Ref<BattleMapChipManager> chips = LayChips();
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {5, 5}, true);
    OfferCommands(unit);
    manager->DispMovableArea(true);
    const Ref<BattleObject> reach = chips->Get(5, 6);
    ASSERT_TRUE(reach && reach->IsOverlayShown());
    auto wait = std::make_shared<PROC_OnClickWait>();
    manager->PushProc(wait);
    RunSteps(5);
    ASSERT_TRUE(manager->IsWindowOpen()) << "the wait asks first in a field battle";

    manager->NextTurn();
    EXPECT_FALSE(manager->IsWindowOpen()) << "no answer can count once the turn is over";
    EXPECT_TRUE(wait->aborted());
    EXPECT_FALSE(reach->IsOverlayShown()) << "the unit's reach goes with its command";
    RunSteps(60);
    EXPECT_TRUE(manager->IsProcEnded()) << "the pause and the turn's close have run";
    EXPECT_EQ(manager->mode(), BattleMode::TurnChange);
    EXPECT_EQ(manager->GetCurrentUnit(), nullptr) << "the unit is let go";

    // A detail read as the turn ends goes with it, rather than standing over the turn's playback.
    OfferCommands(unit);
    ASSERT_TRUE(manager->DispUnitDetailWindow(unit, true));
    Frames(30);
    ASSERT_TRUE(UnitDetailWindow::Instance && UnitDetailWindow::Instance->disp());
    manager->NextTurn();
    RunSteps(60);
    EXPECT_FALSE(UnitDetailWindow::Instance->disp());
    EXPECT_EQ(manager->GetCurrentUnit(), nullptr);
}

// After a walk on trial the board must show that the unit walked: the reach it had where its turn began stays drawn
// round that cell, and a second walk is measured from there. Measured again from the cell it walked to, the reach
// stood round it as it had before the walk, and the commands came up as if the walk had not been made.
TEST_F(CommandTest, AfterAWalkOnTrialTheReachFromWhereTheTurnBeganStays) {
    const Ref<BattleMapChipManager> chips = LayChips();
    const GridCell start{5, 5};
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, start, true);
    manager->SetMode(BattleMode::EastTurn, false);
    manager->SetCurrentUnit(&unit);
    manager->DispMovableArea(true);
    const CellMap fromStart = *unit.GetMovableArea(false, true);
    // The far end of the reach along the row, and what lies in reach of there alone.
    GridCell walkedTo = start;
    while (fromStart.Covers(walkedTo + GridCell{1, 0})) walkedTo += GridCell{1, 0};
    ASSERT_NE(walkedTo, start);
    unit.SetGridPos(walkedTo);
    const CellMap fromThere = *unit.GetMovableArea(true, true);
    unit.SetGridPos(start);
    manager->DispMovableArea(true);
    std::vector<glm::ivec2> beyond;
    for (glm::ivec2 cell : fromThere.CoveredCells()) {
        if (!fromStart.Covers(cell)) beyond.push_back(cell);
    }
    ASSERT_FALSE(beyond.empty());

    const auto reachStays = [&](const char* after) {
        fromStart.ForEachCell([&](glm::ivec2 cell) {
            const Ref<BattleObject> chip = chips->Get(cell.x, cell.y);
            ASSERT_TRUE(chip);
            EXPECT_EQ(chip->IsOverlayShown(), fromStart.Covers(cell)) << after << ": cell " << cell.x << "," << cell.y;
        });
        for (glm::ivec2 cell : beyond) {
            EXPECT_FALSE(manager->IsMovableGrid(&unit, GridCell(cell), false))
                << after << ": a second walk may not go beyond the reach of the turn, to " << cell.x << "," << cell.y;
        }
    };
    // The walk on trial has ended where the unit's reach ends, and its commands come up.
    unit.SetGridPos(walkedTo);
    manager->SetState(BattleState::WaitAfterMove);
    manager->PushProc(std::make_shared<PROC_WaitAfterMove>());
    RunSteps(30);
    reachStays("the commands after the walk");
    // The unit's information read from its commands, and the commands again.
    manager->PushProc(std::make_shared<PROC_OnClickInfo>(true));
    RunSteps(30);
    manager->PushProc(std::make_shared<PROC_WaitAfterMove>());
    RunSteps(30);
    reachStays("the commands after the unit's information");
    EXPECT_EQ(unit.GetGridPos(), walkedTo);
}

TEST_F(CommandTest, StepsWithoutAUnitEndQuietly) {
    PROC_SelectUnit select(nullptr, true, true);
    select.Exec();
    EXPECT_TRUE(select.isFinished()) << "a selection of no unit ends at once";

    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, {2, 2}, true);
    unit.gridPosBeforeMove = {6, 6};
    PROC_OnClickDestGrid queued({3, 3});
    queued.Abort();
    EXPECT_EQ(unit.GetGridPos(), GridCell(2, 2)) << "a walk aborted before it began moves nobody";
}

}  // namespace
}  // namespace tw
