#include <gtest/gtest.h>

#include <climits>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/BoxCollider.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BoardFixture.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

class BattleUnitIconTest : public BoardFixture {
protected:
    BattleUnitIconTest() { icons = SceneObject::Create("UnitIcons", layer)->AddComponent<BattleUnitIconManager>(); }
    ~BattleUnitIconTest() override { Time::SetScale(1); }

    /// Steps of the 30 frames-per-second battle.
    static void BattleFrames(int count) {
        for (int i = 0; i < count; ++i) World::Step(1.0f / 30);
    }
    static Ref<Sprite> Part(const BattleUnitIcon& icon, const char* name) {
        return icon.Object()->FindRecursive(name)->GetComponent<Sprite>();
    }

    Ref<BattleUnitIconManager> icons;
};

TEST_F(BattleUnitIconTest, ShowsTheSideTheNameAndTheSoldiersOfItsUnit) {
    using BattleUtil::eCorps;
    BattleUnit& west = AddUnit(eCorps::West, 2000, {3, 3}, 1);
    west.maxHP = 500;
    west.userName = "Ota";
    icons->CreateIcon(west);
    const Ref<BattleUnitIcon> icon = icons->Get(&west);
    ASSERT_TRUE(icon);
    EXPECT_EQ(Part(*icon, "Frame")->GetColor(), Color::FromBytes(16, 140, 255));
    EXPECT_EQ(icon->Object()->FindRecursive("Name")->GetComponent<Label>()->Text(), "Ota");
    // One soldier of 500 still shows a sliver; none shows nothing.
    EXPECT_FLOAT_EQ(icon->gaugeFill(), BattleUnitIcon::MIN_GAGE_DISP);
    icon->SetHPGageDisp(0);
    EXPECT_FLOAT_EQ(icon->gaugeFill(), 0);
    // Soldiers above the maximum turn the gauge green.
    icon->SetHPGageDisp(1.2f);
    EXPECT_EQ(Part(*icon, "Gauge")->GetColor(), Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(icon->gaugeFill(), 1);

    EXPECT_TRUE(icons->SetCorps(west, eCorps::East));
    EXPECT_EQ(Part(*icon, "Frame")->GetColor(), Color::FromBytes(255, 31, 24));
    BattleUnit& stranger = AddUnit(eCorps::West, 2000, {5, 5});
    EXPECT_FALSE(icons->SetCorps(stranger, eCorps::East)) << "a unit without an icon";
    EXPECT_FALSE(icons->SetPos(stranger, 0));
}

TEST_F(BattleUnitIconTest, MovesTheGaugeAfterAWaitInBattleFramesAtEverySpeed) {
    struct Case {
        float scale;
        int stillAfter, movedAfter, doneAfter;
    };
    // 15 frames of wait and 20 of change; twice as fast halves both; a paused battle holds the gauge.
    const Case cases[] = {{1, 14, 17, 36}, {2, 7, 9, 18}, {0, 100, -1, -1}};
    for (const Case& c : cases) {
        BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {2, 2}, 400, static_cast<int>(c.scale * 10) + 1);
        unit.maxHP = 400;
        icons->CreateIcon(unit);
        const Ref<BattleUnitIcon> icon = icons->Get(&unit);
        ASSERT_TRUE(icon);
        const float start = icon->gaugeFill();
        unit.HP = 200;
        icons->ChangeGageDisp(unit);
        Time::SetScale(c.scale);
        BattleFrames(c.stillAfter);
        EXPECT_FLOAT_EQ(icon->gaugeFill(), start) << c.scale;
        if (c.movedAfter < 0) {
            EXPECT_TRUE(icon->IsEnableUpdate());
            Time::SetScale(1);
            continue;
        }
        BattleFrames(c.movedAfter - c.stillAfter);
        EXPECT_LT(icon->gaugeFill(), start) << c.scale;
        EXPECT_GT(icon->gaugeFill(), 0.5f) << c.scale;
        EXPECT_TRUE(icon->IsEnableUpdate());
        BattleFrames(c.doneAfter - c.movedAfter);
        EXPECT_FLOAT_EQ(icon->gaugeFill(), 0.5f) << c.scale;
        EXPECT_FALSE(icon->IsEnableUpdate());
        Time::SetScale(1);
    }
}

TEST_F(BattleUnitIconTest, KeepsALosingIconUntilItsGaugeHasShownTheLoss) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {2, 2}, 400);
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    unit.HP = 100;
    icons->ChangeGageDisp(unit);
    EXPECT_FALSE(icons->SetAlpha(unit, 0)) << "the gauge is still moving";
    EXPECT_FLOAT_EQ(icon->allAlpha(), 1);
    BattleFrames(40);
    EXPECT_TRUE(icons->SetAlpha(unit, 0));
    EXPECT_FLOAT_EQ(icon->allAlpha(), 0);
    EXPECT_FALSE(icons->SetAlpha(unit, 0)) << "nothing left to change";

    // A hidden enemy's icon is not shown.
    BattleUnit& lurking = AddUnit(BattleUtil::eCorps::West, 2000, {6, 6});
    icons->CreateIcon(lurking);
    ASSERT_TRUE(icons->SetAlpha(lurking, 0));
    lurking.GetStatusChange().incubation = 1;
    EXPECT_FALSE(icons->SetAlpha(lurking, 1));
    lurking.GetStatusChange().incubation = 0;
    EXPECT_TRUE(icons->SetAlpha(lurking, 1));

    // A fallen unit's icon stays hidden whatever is asked.
    unit.HP = 0;
    BattleFrames(40);
    EXPECT_FALSE(icons->SetAlpha(unit, 1));
    EXPECT_FLOAT_EQ(icon->allAlpha(), 0);
}

// While the board plays a presentation the badges are hidden: nothing of one may stay in view, its gear's mark
// included.
TEST_F(BattleUnitIconTest, AHiddenBadgeLeavesNoPartInView) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, 2000, {3, 3});
    unit.gearID = 1;
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    ASSERT_TRUE(icon->Object()->FindRecursive("Equip")->IsActiveInTree());
    ASSERT_TRUE(icons->SetAlpha(unit, 0));
    for (const Ref<Widget>& part : icon->Object()->GetComponentsInChildren<Widget>()) {
        if (!part->IsEnabled()) continue;
        EXPECT_EQ(part->Alpha(), 0) << part->Object()->Name();
    }
}

TEST_F(BattleUnitIconTest, FindsTheNewIconOfAUnitAfterTheIconsWereCleared) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {2, 2});
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> first = icons->Get(unit.userID, unit.deckID);
    ASSERT_TRUE(first);
    icons->Clear();
    Frames();
    EXPECT_FALSE(icons->Get(unit.userID, unit.deckID));
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> second = icons->Get(unit.userID, unit.deckID);
    ASSERT_TRUE(second);
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_FALSE(icons->Get(nullptr));
}

TEST(BattleUnitIconOffsetTest, RaisesEachKindOfUnitByItsOwnHeight) {
    struct Case {
        eUnitType type;
        CardParam::eJobType job;
        int level;
        bool upUnit;
        float offset;
    };
    using Job = CardParam::eJobType;
    const Case cases[] = {
        {eUnitType::Normal, Job::eCavalry, 0, true, 0},
        {eUnitType::Normal, Job::eCavalry, 0, false, 5},
        {eUnitType::Normal, Job::eArcher, 0, true, -5},
        {eUnitType::Normal, Job::eArcher, 0, false, 0},
        {eUnitType::Yagura, Job::eInvalid, 3, false, 51},
        {eUnitType::ReinforceYagura, Job::eInvalid, 2, false, 75},
        {eUnitType::Headquarters, Job::eInvalid, 0, false, 20},
        {eUnitType::Tower, Job::eInvalid, 0, false, 7.5f},
        {eUnitType::Gate, Job::eInvalid, 0, false, 30},
        {eUnitType::Tenshu, Job::eInvalid, 0, false, 90},
    };
    Battle battle;
    for (const Case& c : cases) {
        BattleUnit unit(battle, BattleUtil::eCorps::East, 2000);
        unit.UnitType = c.type;
        unit.jobType = c.job;
        unit.buildingLevel = c.level;
        EXPECT_FLOAT_EQ(BattleUnitIconManager::YOffset(unit, c.upUnit), c.offset) << static_cast<int>(c.type);
    }
}

TEST_F(BattleUnitIconTest, StatusMarksShowAfterSetUpAndShrinkAwayWhenACancelTakesTheirReason) {
    using Rough = BattleStatusIcons::eStatusChangRoughType;
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    unit.gearID = 0;
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    EXPECT_FALSE(icon->IsStatusIconShown(Rough::ParamUp)) << "set-up shows no marks";
    RDHTypes::StatusChange raised;
    raised.atk = 1.2f;
    raised.def = -0.2f;
    unit.SetStatusChange(raised);
    icons->SetPUPIcon(unit);
    EXPECT_TRUE(icon->IsStatusIconShown(Rough::ParamUp));
    EXPECT_TRUE(icon->IsStatusIconShown(Rough::ParamDown));

    BattleSkillParam::Element cancel;
    cancel.m_AtkCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::Up);
    const BattleStatusIcons::Cancelled result = icon->PlayCancelStatusIconTween(cancel);
    EXPECT_EQ(result[BattleSkillParam::eValueType::Atk], BattleStatusIcons::eChangeStatus::UP);
    BattleFrames(55);
    EXPECT_TRUE(icon->IsStatusIconShown(Rough::ParamUp)) << "the mark waits two seconds";
    BattleFrames(40);
    EXPECT_FALSE(icon->IsStatusIconShown(Rough::ParamUp)) << "then shrinks away";
    EXPECT_TRUE(icon->IsStatusIconShown(Rough::ParamDown));
}

TEST_F(BattleUnitIconTest, ATargetsGaugePreviewsItsLowestAndHighestDamageInTurns) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, 2000, {3, 3}, 500);
    unit.maxHP = 500;
    unit.HP_beforeRecovery = 500;
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    ASSERT_TRUE(icon);
    icons->SetDamageGageDisp(unit, true, {100, 200}, false);
    EXPECT_TRUE(icon->IsDamagePreviewShown());
    EXPECT_TRUE(icon->tweenDamage());
    EXPECT_FLOAT_EQ(icon->previewFill(), 0.2f) << "the lowest first, eating a fifth from the right";
    BattleFrames(40);
    EXPECT_FLOAT_EQ(icon->previewFill(), 0.4f) << "then the highest";
    BattleFrames(40);
    EXPECT_FLOAT_EQ(icon->previewFill(), 0.2f);
    // A negative lowest damage counts as none; a unit healed beyond its maximum loses only what lies below it.
    icons->SetDamageGageDisp(unit, true, {-50, 100}, false);
    EXPECT_FLOAT_EQ(icon->previewFill(), 0) << "and a full gauge previewing no damage shows no sliver";
    unit.HP = 600;
    icons->SetDamageGageDisp(unit, true, {150}, true);
    EXPECT_FALSE(icon->tweenDamage());
    EXPECT_FLOAT_EQ(icon->previewFill(), 0.1f);
    icons->SetDamageGageDisp(unit, false, {}, false);
    EXPECT_FALSE(icon->IsDamagePreviewShown());
}

TEST_F(BattleUnitIconTest, ASkillOfSeveralHitsPreviewsHitByHitAtTheLowestThenTheHighestDamage) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, 2000, {3, 3}, 500);
    unit.maxHP = 500;
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    ASSERT_TRUE(icon);
    // 2 to 4 hits of 50 to 100 soldiers.
    icons->SetRandomDamageGageDisp(unit, {50, 100}, 2, 4);
    EXPECT_TRUE(icon->pingpongAnim());
    EXPECT_FALSE(icon->tweenDamage());
    std::vector<float> seen{icon->previewFill()};
    // Hits every 0.15 s of unscaled time, so the same at every playback speed.
    Time::SetScale(3);
    for (int i = 0; i < 200 && seen.size() < 7; ++i) {
        World::Step(1.0f / 60);
        if (icon->previewFill() != seen.back()) seen.push_back(icon->previewFill());
    }
    // The highest pass starts where the lowest ended (0.4), then the lowest starts over.
    const std::vector<float> expected{0.2f, 0.3f, 0.4f, 0.6f, 0.8f, 0.2f, 0.3f};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << i;
    // A skill whose hits are certain steps from none up to them; a plain preview stops the steps.
    icons->SetRandomDamageGageDisp(unit, {50, 50}, 3, 0);
    EXPECT_NEAR(icon->previewFill(), BattleUnitIcon::MIN_GAGE_DISP, 1e-6f);
    icons->SetDamageGageDisp(unit, true, {100}, true);
    EXPECT_FALSE(icon->pingpongAnim());
    icons->SetRandomDamageGageDisp(unit, {50, 100}, 0, 0);
    EXPECT_FALSE(icon->IsDamagePreviewShown());
}

TEST_F(BattleUnitIconTest, TheChosenTargetsRingBlinksAndADeadUnitTakesNone) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, 2000, {3, 3}, 500);
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->IsTargetShown());
    icons->SetTargetDisp(unit, true, true);
    EXPECT_TRUE(icon->IsTargetShown());
    EXPECT_FALSE(icon->Object()->FindRecursive("TargetWord")->IsActive()) << "the chosen target blinks without a word";
    const Ref<Sprite> ring = Part(*icon, "Target/Circle");
    BattleFrames(6);
    EXPECT_LT(ring->Alpha(), 1) << "the ring blinks";
    icons->SetTargetDisp(unit, true, false);
    EXPECT_TRUE(icon->Object()->FindRecursive("TargetWord")->IsActive()) << "a unit in reach shows the word";
    EXPECT_EQ(ring->Alpha(), 1);
    // The word pulses about the size of the name, over the ring and not over the board.
    BattleFrames(20);
    const Rect word = icon->Object()->FindRecursive("TargetWord")->GetComponent<Label>()->ScreenRect();
    EXPECT_GT(word.height, 0);
    EXPECT_LT(word.height, ring->ScreenRect().height / 2);
    EXPECT_LT(word.width, ring->ScreenRect().width * 2);
    icons->SetTargetDisp(unit, false, false);
    EXPECT_FALSE(icon->IsTargetShown());
    unit.HP = 0;
    unit.onField = false;
    icons->SetTargetDisp(unit, true, true);
    EXPECT_FALSE(icon->IsTargetShown());
}

TEST_F(BattleUnitIconTest, AnActedUnitsBadgeTurnsGreyAndTakesItsSidesColoursBackWhenItMayActAgain) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    ASSERT_TRUE(icon);
    icons->SetActionColor(unit, false);
    EXPECT_EQ(Part(*icon, "Frame")->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Part(*icon, "Arrow")->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Part(*icon, "Back")->GetColor(), Color(0.502f, 0.502f, 0.502f, 1));
    icons->SetActionColor(unit, true);
    EXPECT_EQ(Part(*icon, "Frame")->GetColor(), Color::FromBytes(255, 31, 24));
    // A hidden badge keeps its colours: it is greyed only while it shows.
    ASSERT_TRUE(icons->SetAlpha(unit, 0));
    icons->SetActionColor(unit, false);
    EXPECT_EQ(Part(*icon, "Frame")->GetColor(), Color(1, 31.0f / 255, 24.0f / 255, 0));
}

TEST_F(BattleUnitIconTest, TheEquipButtonAndTheBalloonTakeTouchesOnlyAroundThemselves) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    unit.gearID = 4002001;
    unit.gearLV = 1;
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    // A touch area is measured in its object's scale, which for a sprite is the sprite's size; the equip button's
    // plate hangs under it.
    for (const auto& [part, drawn] : {std::pair{"Equip", "Equip/Back"}, std::pair{"MessageWindow", "MessageWindow"}}) {
        const Ref<SceneObject> object = icon->Object()->FindRecursive(part);
        ASSERT_TRUE(object) << part;
        const Ref<BoxCollider> touch = object->GetComponent<BoxCollider>();
        ASSERT_TRUE(touch) << part;
        const Vector3 reach = touch->Size() * object->WorldScale();
        const Vector3 size = icon->Object()->FindRecursive(drawn)->WorldScale();
        EXPECT_LE(reach.x, size.x * 2) << part;
        EXPECT_LE(reach.y, size.y * 2) << part;
        EXPECT_GE(reach.x, size.x) << part;
    }
}

// Badges stand close over the figures of the units beside them: the equip button takes a tap before the figure under
// it, and its letter is drawn inside its plate, where the tap lands, not over the neighbours.
TEST_F(BattleUnitIconTest, TheEquipButtonTakesATapOverAFigureAndItsLetterStaysOnItsPlate) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, 2000, {6, 6});
    unit.gearID = 4002001;
    unit.gearLV = 1;
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    icons->CreateIcon(unit);
    Frames();
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    const Ref<SceneObject> equip = icon->Object()->FindRecursive("Equip");
    ASSERT_TRUE(equip && equip->IsActiveInTree());
    // The figure stands right under the button, as a neighbour's does when the badges stand close.
    figure->Object()->SetPosition(equip->Position() - Vector3(0, 20 * BattleMapChipManager::chipScale(), 0));
    Frames();
    const std::optional<Rect> touch = UICamera::TouchRect(equip);
    ASSERT_TRUE(touch);
    ASSERT_TRUE(UICamera::TouchRect(figure->Object()).value_or(Rect{}).Contains(touch->Center()));
    EXPECT_EQ(UICamera::HitTest(touch->Center()), equip);

    const Rect plate = equip->FindRecursive("Back")->GetComponent<Sprite>()->ScreenRect();
    const Rect letter = equip->FindRecursive("Text")->GetComponent<Label>()->ScreenRect();
    EXPECT_LE(letter.height, plate.height);
    EXPECT_LE(letter.width, plate.width);
    EXPECT_LT(glm::distance(letter.Center(), plate.Center()), 1.0f);
}

// While its badge shows, a unit's touch area rises over its picture by the room of the badge; while the badge is
// hidden it is the picture alone. Only the ends of a fade change it.
TEST_F(BattleUnitIconTest, AUnitsTouchAreaTakesInItsBadgeOnlyWhileTheBadgeShows) {
    struct Case {
        glm::ivec2 cells;
        GridCell cell;
        /// In chip pixels from the feet: the width, the height without and with the badge, and the middle of both.
        float width, hidden, shown;
        Vector2 hiddenCentre, shownCentre;
    };
    const Case cases[] = {
        {{1, 1}, {2, 2}, 64, 64, 88, {0, 26}, {0, 38}},
        // A unit of several cells stands over their middle, and each cell deeper than one raises it by half a picture.
        {{2, 3}, {6, 6}, 128, 128, 152, {-32, 86.8f}, {-32, 98.8f}},
    };
    const float px = BattleMapChipManager::chipScale();
    for (const Case& c : cases) {
        BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, 2000, c.cell);
        unit.size = c.cells;
        const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
        icons->CreateIcon(unit);
        const Ref<BoxCollider> box = figure->Object()->GetComponent<BoxCollider>();
        const auto expect = [&](float height, Vector2 centre, const char* when) {
            EXPECT_NEAR(box->Size().x, c.width * px, 1e-3f) << c.cells.y << when;
            EXPECT_NEAR(box->Size().y, height * px, 1e-3f) << c.cells.y << when;
            EXPECT_NEAR(box->Center().x, centre.x * px, 1e-3f) << c.cells.y << when;
            EXPECT_NEAR(box->Center().y, centre.y * px, 1e-3f) << c.cells.y << when;
        };
        expect(c.shown, c.shownCentre, " a new unit's badge shows");
        ASSERT_TRUE(icons->SetAlpha(unit, 0.5f));
        expect(c.shown, c.shownCentre, " half faded");
        ASSERT_TRUE(icons->SetAlpha(unit, 0));
        expect(c.hidden, c.hiddenCentre, " hidden");
        ASSERT_TRUE(icons->SetAlpha(unit, 0.5f));
        expect(c.hidden, c.hiddenCentre, " half shown");
        ASSERT_TRUE(icons->SetAlpha(unit, 1));
        expect(c.shown, c.shownCentre, " shown again");
    }
}

TEST_F(BattleUnitIconTest, ATapOnTheBadgesNamePicksItsUnitWhileTheBadgeShows) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, 2000, {6, 6});
    unit.userName = "真田幸村";
    const Ref<BattleUnitObject> figure = BattleUnitObject::Create(layer, unit);
    icons->CreateIcon(unit);
    Frames();
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    // The name's first letter, which stands over the figure; a long name reaches beyond the unit's width.
    const Rect name = icon->nameLabel()->ScreenRect();
    const Vector2 onName{name.x + name.height / 4, name.Center().y};
    const Vector2 onFigure = figure->Object()->FindRecursive("Body")->GetComponent<Sprite>()->ScreenRect().Center();
    EXPECT_EQ(UICamera::HitTest(onName), figure->Object());
    EXPECT_EQ(UICamera::HitTest(onFigure), figure->Object());

    // With the badge hidden, the tap goes to the ground where the name stood; the figure still takes its own.
    ASSERT_TRUE(icons->SetAlpha(unit, 0));
    Frames();
    EXPECT_NE(UICamera::HitTest(onName), figure->Object());
    EXPECT_EQ(UICamera::HitTest(onFigure), figure->Object());
    ASSERT_TRUE(icons->SetAlpha(unit, 1));
    Frames();
    EXPECT_EQ(UICamera::HitTest(onName), figure->Object());
}

TEST_F(BattleUnitIconTest, ThePlayersOwnUnitsWearHisRingAndTheirNumbersAndReinforcementsCountApart) {
    BattleUnit& own = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    own.isSelf = true;
    own.userName = "Oda Nobunaga";
    BattleUnit& other = AddUnit(BattleUtil::eCorps::West, 2000, {6, 6});
    icons->CreateIcon(own);
    icons->CreateIcon(other);
    const Ref<BattleUnitIcon> mine = icons->Get(&own);
    const Ref<BattleUnitIcon> theirs = icons->Get(&other);
    EXPECT_TRUE(mine->IsPlayerCircleShown());
    EXPECT_FALSE(theirs->IsPlayerCircleShown());
    EXPECT_EQ(Part(*mine, "PlayerCircle")->SpriteName(), "UI_battle_ui_008");

    const float plain = Part(*mine, "Back")->Size().x;
    mine->SetPlayerNumber(1);
    EXPECT_EQ(mine->playerNum(), 2);
    EXPECT_EQ(mine->numberLabel()->Text(), "2");
    EXPECT_EQ(mine->numberLabel()->GetColor(), Color(1, 0, 0, 1));
    EXPECT_GT(Part(*mine, "Back")->Size().x, plain) << "the badge grows to hold the number";
    own.partyID = 1;
    mine->SetPlayerNumber(0);
    EXPECT_EQ(mine->numberLabel()->Text(), "援1");
    EXPECT_EQ(mine->numberLabel()->GetColor(), Color::FromBytes(240, 102, 3));
}

// A badge by the screen's edge keeps its balloon whole on the screen, sliding it along no further than it must; a
// balloon that would lie wholly off the screen stays with its badge.
TEST_F(BattleUnitIconTest, ABalloonByTheScreensEdgeSlidesAlongToStandWholeOnIt) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    icons->SetMessage(unit, std::string("遅れて相すまぬ、加勢いたす！"), false);
    const Ref<Sprite> balloon = Part(*icon, "MessageWindow");
    const Ref<Sprite> back = Part(*icon, "Back");
    const struct {
        const char* where;
        float badgeX;  ///< The badge's left end, in pixels.
        bool whole;
    } cases[] = {{"in the middle", 400, true},
                 {"half off the left edge", -60, true},
                 {"by the right edge", 1080, true},
                 {"far off the left edge", -2000, false}};
    for (const auto& c : cases) {
        const Vector3 at = icon->Object()->Position();
        const float left = back->ScreenRect().x;
        const Vector3 to = UIRoot::ScreenToWorld({c.badgeX, 320});
        icon->Object()->SetPosition({at.x + to.x - UIRoot::ScreenToWorld({left, 320}).x, at.y, at.z});
        Frames();
        const Rect shown = balloon->ScreenRect();
        const Rect badge = back->ScreenRect();
        if (!c.whole) {
            EXPECT_LE(shown.x + shown.width, 0) << c.where;
            continue;
        }
        EXPECT_GE(shown.x, 3.99f) << c.where;
        EXPECT_LE(shown.x + shown.width, 1132.01f) << c.where;
        // Moved only as far as the edge asks.
        const float unmoved = badge.x;
        if (unmoved >= 4 && unmoved + shown.width <= 1132)
            EXPECT_NEAR(shown.x, unmoved, 1) << c.where;
        else
            EXPECT_TRUE(std::abs(shown.x - 4) < 1 || std::abs(shown.x + shown.width - 1132) < 1) << c.where;
    }
}

TEST_F(BattleUnitIconTest, ACommentOpensGreenOnAShownBadgeAndQuietlyOnAHiddenOne) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    BattleUnit& hidden = AddUnit(BattleUtil::eCorps::West, 2000, {6, 6});
    icons->CreateIcon(unit);
    icons->CreateIcon(hidden);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    EXPECT_FALSE(icon->IsMessageShown()) << "set-up closes the balloon";
    icons->SetMessage(unit, std::string("いざ"), true);
    EXPECT_TRUE(icon->IsMessageShown());
    EXPECT_TRUE(icon->IsPlayingMessageTween());
    EXPECT_EQ(icon->messageText(), "いざ");
    EXPECT_EQ(icon->messageColor(), Color(0, 1, 0, 1)) << "a new comment is marked green";
    icons->SetAllMessageColor({1, 1, 1, 1});
    EXPECT_EQ(icon->messageColor(), Color(1, 1, 1, 1));

    ASSERT_TRUE(icons->SetAlpha(hidden, 0));
    const Ref<BattleUnitIcon> quiet = icons->Get(&hidden);
    icons->SetMessage(hidden, std::string("[ff0000]x"), true);
    EXPECT_FALSE(quiet->IsPlayingMessageTween()) << "a hidden badge's balloon opens at once";
    EXPECT_EQ(quiet->messageColor(), Color(1, 1, 1, 0)) << "and keeps its colour";
    icons->SetAllMessageColor({0, 1, 0, 1});
    EXPECT_EQ(quiet->messageColor(), Color(1, 1, 1, 0)) << "colours reach only shown badges";

    // An empty comment closes the balloon with its tween; none closes it at once.
    BattleFrames(15);
    icons->SetMessage(unit, std::string(), true);
    EXPECT_TRUE(icon->IsMessageShown());
    BattleFrames(15);
    EXPECT_FALSE(icon->IsMessageShown());
    EXPECT_EQ(icon->messageText(), "");
    icons->SetMessage(unit, std::string(), true);
    EXPECT_FALSE(icon->IsPlayingMessageTween()) << "nothing to close";
    icons->SetMessage(hidden, std::nullopt, false);
    EXPECT_FALSE(quiet->IsMessageShown());

    // An act message covers the comment; ending it brings the comment back at once.
    icons->SetMessage(unit, std::string("進め"), false);
    icon->SetActMessage(" 攻撃 ", {1, 0.592f, 0, 1});
    EXPECT_TRUE(icon->IsActMessageDisp());
    EXPECT_EQ(icon->messageText(), " 攻撃 ");
    icon->ResetMessage();
    EXPECT_FALSE(icon->IsActMessageDisp());
    EXPECT_EQ(icon->messageText(), "進め");
}

TEST_F(BattleUnitIconTest, ABadgeStandsAsideWithItsArrowAslantAndAWalkersBadgeComesBackWhenItStandsStill) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    const Vector3 plain = icon->Object()->LocalPosition();
    EXPECT_TRUE(icon->IsArrowDown());
    ASSERT_TRUE(icons->SetPos(unit, -9.5f));
    EXPECT_FALSE(icon->IsArrowDown());
    EXPECT_LT(icon->Object()->LocalPosition().x, plain.x);
    EXPECT_LT(icon->Object()->LocalPosition().y, plain.y) << "a foot unit's badge drops by the offset rule";
    ASSERT_TRUE(icons->SetPos(unit, 0));
    EXPECT_TRUE(icon->IsArrowDown());
    EXPECT_EQ(icon->Object()->LocalPosition(), plain);

    // A unit that moved to another cell has its badge laid there; one whose walk hid its badge gets it back once
    // it has stood still for a while, even when no step shows it.
    unit.SetGridPos({5, 3});
    BattleFrames(1);
    EXPECT_NE(icon->Object()->LocalPosition(), plain);
    icons->HideWhileWalking(unit);
    EXPECT_FLOAT_EQ(icon->allAlpha(), 0);
    BattleFrames(30);
    EXPECT_FLOAT_EQ(icon->allAlpha(), 0);
    BattleFrames(60);
    EXPECT_FLOAT_EQ(icon->allAlpha(), 1);
}

TEST_F(BattleUnitIconTest, ANearerUnitsBadgeLiesWholeOverTheBadgesOfTheRowsBehindIt) {
    // The depths that a badge's parts are drawn at, from its lowest to its highest, the balloon's included.
    const auto span = [](const BattleUnitIcon& icon) {
        std::pair<int, int> depths{INT_MAX, INT_MIN};
        for (const Ref<Widget>& part : icon.Object()->GetComponentsInChildren<Widget>(Search::IncludeInactive)) {
            depths = {std::min(depths.first, part->Depth()), std::max(depths.second, part->Depth())};
        }
        return depths;
    };
    BattleUnit& front = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    BattleUnit& behind = AddUnit(BattleUtil::eCorps::West, 2000, {4, 3});
    icons->CreateIcon(front);
    icons->CreateIcon(behind);
    const Ref<BattleUnitIcon> near = icons->Get(&front), far = icons->Get(&behind);
    EXPECT_GT(span(*near).first, span(*far).second);
    // A unit that walks behind the other draws its badge under the other's; the parts keep their order.
    const auto nameOverBack = [&] {
        return near->Object()->FindRecursive("Name")->GetComponent<Widget>()->Depth() - Part(*near, "Back")->Depth();
    };
    const int before = nameOverBack();
    front.SetGridPos({5, 4});
    ASSERT_TRUE(icons->SetPos(front, 0));
    EXPECT_LT(span(*near).second, span(*far).first);
    EXPECT_EQ(nameOverBack(), before);
}

TEST_F(BattleUnitIconTest, TheChosenUnitsBadgeBobsAndSettlesWhereItWas) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    unit.isSelf = true;
    icons->CreateIcon(unit);
    const Ref<BattleUnitIcon> icon = icons->Get(&unit);
    icons->StartTweenAnime(unit, true);
    EXPECT_TRUE(icon->IsBobbing());
    BattleFrames(5);
    EXPECT_NE(icon->Object()->Find("Body")->LocalPosition(), Vector3(0));
    icons->StopTweenAnime(&unit, true);
    EXPECT_FALSE(icon->IsBobbing());
    EXPECT_EQ(icon->Object()->Find("Body")->LocalPosition(), Vector3(0));
    icons->StopTweenAnime(nullptr, true);
}

}  // namespace
}  // namespace tw
