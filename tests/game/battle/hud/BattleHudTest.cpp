/*
 * Checks the battle's status bar, the unit status window with its sub-window for buildings, and
 * the damage gauge, with a controller but no battle scene. A test changes units or calls an update
 * method, steps the world in frames of a thirtieth of a second, and reads texts, bar ratios and
 * screen rectangles. Checks on moving parts depend on how much time has been stepped since the
 * call. Time scale, screen size and BattleEntryInfo are static, so they are reset before the next
 * test.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "game/battle/LocalRaidEntry.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleDamageGageController.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitStatusSubWindow.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "game/battle/hud/HudFixture.h"
#include "game/master/CardData.h"
#include "game/master/CardParam.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

/// The battle's controller without its scene, and the head-up display's pieces as the battle scene lays them out.
class BattleHudTest : public HudFixture {
protected:
    // The window is switched on and given its side before the first frame runs. It serves the
    // East, so the tests hand it East units, while buildings of the West go to its sub-window.
    BattleHudTest() {
        const Ref<SceneObject> root = LayOut("Hud", R"(
  <BattleStatusBar bind=""/>
  <BattleUnitStatusWindow name="EastUnitStatusWindow" side="Right" hidden="340" shown="-170" plate="red"/>
)");
        status = Find<BattleStatus>(root, "BattleStatus");
        window = Find<BattleUnitStatusWindow>(root, "EastUnitStatusWindow");
        window->SetActive(true);
        window->Init(BattleUtil::eCorps::East);
        Frames();
    }
    // The preview test sets the time scale to 0. Resetting it here also covers a test that leaves
    // early through a failed ASSERT.
    ~BattleHudTest() override { Time::SetScale(1); }

    static void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest count of frames: 0.6 seconds are 18 steps, and a float
        // product slightly under 18 is not cut to 17.
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5f); ++i) World::Step(1.0f / 30);
    }
    // The path must lead to an object with a Label, since neither lookup is checked.
    std::string Text(const char* path) const {
        return window->Object()->FindRecursive(path)->GetComponent<Label>()->Text();
    }
    // The labels are stored from the ones place upwards, so reading them backwards gives the
    // number as written. Places are joined without asking whether they are shown, so an unused
    // leading place has to hold empty text, while the fierce points fill theirs with zeros.
    std::string Digits(const std::vector<Ref<Label>>& labels) const {
        std::string shown;
        for (auto label = labels.rbegin(); label != labels.rend(); ++label) shown += (*label)->Text();
        return shown;
    }
    // The tween on the time label is switched off once it has run out, so its enabled flag tells
    // whether a pulse is under way.
    bool Pulsing() const { return status->m_labelTime->Object()->GetComponent<TweenScale>()->IsEnabled(); }

    /// The status windows of both sides as the battle scene lays them out, each set up for its side and open, under
    /// a root of their own that the caller destroys.
    Ref<SceneObject> OpenBothWindows() {
        const Ref<SceneObject> root = Scenes::LoadText("Windows", R"(
<UIRoot name="Windows" layer="16">
  <BattleUnitStatusWindow name="East" side="Right" hidden="340" shown="-170" plate="red"/>
  <BattleUnitStatusWindow name="West" side="Left" hidden="-340" shown="170" plate="blue" status="-132"/>
</UIRoot>)");
        Frames();
        for (const auto& [name, corps] :
             {std::pair{"East", BattleUtil::eCorps::East}, std::pair{"West", BattleUtil::eCorps::West}}) {
            const Ref<BattleUnitStatusWindow> shown = WindowOf(root, name);
            shown->SetActive(true);
            shown->Init(corps);
            shown->Open();
        }
        // Gives the opening time to finish, so that callers measure the windows at rest.
        Seconds(0.5f);
        return root;
    }
    static Ref<BattleUnitStatusWindow> WindowOf(const Ref<SceneObject>& root, const char* name) {
        return root->FindRecursive(name)->GetComponent<BattleUnitStatusWindow>();
    }

    Ref<BattleStatus> status;
    Ref<BattleUnitStatusWindow> window;
};

TEST_F(BattleHudTest, TheTimeTurnsRedAtThirtySecondsAndPulsesOnceASecond) {
    status->UpdateTime(TimeSpan(0, 0, 31));
    EXPECT_EQ(status->m_labelTime->Text(), "00:31");
    EXPECT_EQ(status->m_labelTime->GetColor(), Color(1, 1, 1, 1));
    // 30.5 is cut to 30 and not rounded up, which reaches the limit: the minutes go from the text
    // and the pulse starts.
    status->UpdateTime(TimeSpan::FromSeconds(30.5));
    EXPECT_EQ(status->m_labelTime->Text(), "30");
    EXPECT_TRUE(Pulsing());
    Seconds(0.6f);
    EXPECT_EQ(status->m_labelTime->GetColor(), BattleStatus::RED_TIME_COLOR) << "the pulse ends on the red";
    Seconds(0.6f);
    EXPECT_FALSE(Pulsing());
    // Later in the same second nothing is repainted; the next second pulses again.
    status->UpdateTime(TimeSpan::FromSeconds(30.1));
    EXPECT_FALSE(Pulsing());
    // 29.9 is cut to 29, a new whole second, whereas 30.1 still belonged to 30 and did not restart
    // the pulse.
    status->UpdateTime(TimeSpan::FromSeconds(29.9));
    EXPECT_EQ(status->m_labelTime->Text(), "29");
    EXPECT_TRUE(Pulsing());
    // The label was red a moment ago, so the blank time has to put the white back itself.
    status->UpdateBlankTime();
    EXPECT_TRUE(status->IsDispBlankTime());
    EXPECT_EQ(status->m_labelTime->GetColor(), Color(1, 1, 1, 1));
}

TEST_F(BattleHudTest, ASidesTotalWaitsThenCountsForItsTime) {
    using BattleUtil::eCorps;
    manager->SetMode(BattleMode::WaitNext, false);
    status->SetupGage(25000, 25000, 900, 900);
    EXPECT_EQ(Digits(status->m_labelEast), "25000");
    // The last argument is the wait in seconds. Both sides hold until 2.0; then the West counts
    // its 50 down until 3.0 and the East its 11000 until 3.5. The checks at 1.9, 3.1 and 3.6 fall
    // between these moments.
    status->ChangeCorpsNum(14000, eCorps::East, true, 2);
    status->ChangeCorpsNum(850, eCorps::West, true, 2);
    Seconds(1.9f);
    EXPECT_EQ(Digits(status->m_labelEast), "25000") << "the wait holds the old total";
    EXPECT_EQ(Digits(status->m_labelWest), "900");
    Seconds(1.2f);
    EXPECT_EQ(Digits(status->m_labelWest), "850") << "a small change counts for a second";
    EXPECT_NE(Digits(status->m_labelEast), "14000") << "a large one for a second and a half";
    Seconds(0.5f);
    EXPECT_EQ(Digits(status->m_labelEast), "14000");
    // A change to the same total does nothing; without animation it is drawn at once.
    status->ChangeCorpsNum(14000, eCorps::East, true, 2);
    // No frame runs between this call and the check, so the labels must read 0 as soon as it
    // returns.
    status->ChangeCorpsNum(0, eCorps::East, false, 0);
    EXPECT_EQ(Digits(status->m_labelEast), "0");
}

TEST_F(BattleHudTest, ARaidsBarShowsTheEnemyGaugeAndNoFiercePointsUntilASiegeNamesThem) {
    // A local raid is a united siege against the computer: the bar is laid out anew for it, as its scene would be.
    EnterLocalRaid(manager->battle());
    const Ref<BattleStatus> raid = Find<BattleStatus>(LayOut("Raid", R"(<BattleStatusBar bind=""/>)"), "BattleStatus");
    raid->Setup();
    Frames();
    // A part may be missing from the layout altogether, which counts as not shown. The test goes
    // up the tree because a part can be hidden through its parent.
    const auto shown = [](const auto& part) { return part && part->Object()->IsActiveInTree(); };
    EXPECT_FALSE(raid->m_labelEast[0]->Object()->Parent()->IsActiveInTree()) << "no soldier totals in a siege";
    EXPECT_TRUE(shown(raid->m_gageEnemy));
    EXPECT_FALSE(raid->m_objFiercePoint->IsActiveInTree()) << "a raid has no fierce points to show";
    // The start of a turn must not bring the points up while the controller has none.
    manager->SetMode(BattleMode::EastTurn, false);
    Frames();
    EXPECT_FALSE(raid->m_objFiercePoint->IsActiveInTree());

    // A server's siege names them in its state, and from then on they show.
    manager->fiercePoint = {42, 7};
    manager->fiercePointLv = {2, 1};
    manager->FPTreasureType = {1, 1};
    // The bar takes the new state over in this call. The first entry of the arrays is the East's,
    // so 42 reads "00042" and level 2 reads "Lv.2".
    raid->SetupFP();
    EXPECT_TRUE(raid->m_objFiercePoint->IsActiveInTree());
    EXPECT_EQ(Digits(raid->m_labelEastFP), "00042");
    EXPECT_EQ(raid->m_labelEastFPLv->Text(), "Lv.2");
    BattleEntryInfo::Clear(false, false);
}

// A raid has no keep: its gauge stands for the computer's boss, full or worn as he comes, and follows his soldiers.
TEST_F(BattleHudTest, ARaidsGaugeFollowsTheComputersBoss) {
    EnterLocalRaid(manager->battle());
    const Ref<BattleStatus> raid = Find<BattleStatus>(LayOut("Raid", R"(<BattleStatusBar bind=""/>)"), "BattleStatus");
    raid->Setup();
    auto made = std::make_shared<BattleUnit>(manager->battle(), BattleUtil::eCorps::West, eUnitType::Normal, nullptr);
    // The boss joins after the bar's Setup, so the gauge has to find him while frames run. He
    // comes with 3000 of 4000 soldiers, which fills it to 0.75.
    made->isBoss = true;
    made->maxHP = 4000;
    made->HP = 3000;
    BattleUnit& boss = manager->GetUnitManager().Add(std::move(made));
    Frames();
    const auto fill = [&] { return raid->m_gageEnemy->GetBarRatio(); };
    EXPECT_FLOAT_EQ(fill(), 0.75f) << "as he stands when the raid is taken up";
    // His soldiers are written straight into the unit and the bar is not told; it follows by
    // reading him. 1000 of 4000 settles at 0.25 within the two seconds, and -5 below is held at 0
    // and gives no negative ratio.
    boss.HP = 1000;
    Seconds(2);
    EXPECT_FLOAT_EQ(fill(), 0.25f) << "a blow wears it down";
    boss.HP = -5;
    Seconds(2);
    EXPECT_FLOAT_EQ(fill(), 0) << "his fall empties it";
    BattleEntryInfo::Clear(false, false);
}

TEST_F(BattleHudTest, TheWindowShowsTheUnitAndAlternatesTheDamagePreviewOnUnscaledTime) {
    using BattleUtil::eCorps;
    BattleUnit& shown = AddUnit(eCorps::East, 2000, {3, 3}, 550);
    shown.maxHP = shown.maxHP_origin = 1000;
    shown.userName = "今川義元";
    BattleUnit& attacker = AddUnit(eCorps::West, 2000, {3, 4});
    // The last argument is a bool that starts false and lives until the end of this statement,
    // long enough for the call; its value afterwards is not looked at. The result holds the lowest
    // damage first and the highest second.
    const std::vector<int> damage = window->UpdateInfo(&shown, &attacker, true, true, true, *std::make_unique<bool>());
    ASSERT_EQ(damage.size(), 2u);
    EXPECT_LE(damage[0], damage[1]);
    EXPECT_GT(damage[1], 0);
    EXPECT_EQ(Text("Root/Name"), "今川義元");
    // The label's raw text is compared, so the colour code between the soldiers and their maximum
    // is part of it.
    EXPECT_EQ(Text("Root/HP"), "550[ffffff]/1000");
    EXPECT_EQ(window->unit(), &shown);
    EXPECT_FALSE(window->previewShowsHighest());
    // The preview flips between the lowest and the highest damage each second, even with the battle paused.
    Time::SetScale(0);
    // The extra 0.05 puts the checks a little past the flips at 1 and 2 seconds and not right on
    // them.
    Seconds(1.05f);
    EXPECT_TRUE(window->previewShowsHighest());
    Seconds(1.0f);
    EXPECT_FALSE(window->previewShowsHighest());

    // After a hit the soldiers count down with the gauge and settle without the green mark.
    Time::SetScale(1);
    shown.HP = 300;
    // The unit already holds the new 300, so the old count of 550 has to be passed in as the
    // start. At 0.2 seconds the window still holds 550; by 1.4 it has reached 300, and 300 of 1000
    // is a ratio of 0.3.
    window->AnimDamageGage(shown, 550);
    Seconds(0.2f);
    EXPECT_EQ(Text("Root/HP"), "550[ffffff]/1000");
    Seconds(1.2f);
    EXPECT_EQ(Text("Root/HP"), "300[ffffff]/1000");
    EXPECT_NEAR(window->m_gageCtrl->GetBarRatio(), 0.3f, 1e-6);

    // Another unit's hit is not this window's.
    BattleUnit& other = AddUnit(eCorps::East, 2000, {5, 5});
    window->AnimDamageGage(other, 100);
    EXPECT_EQ(window->unit(), &shown);
    // Without a unit the result is a single 0 and not a pair, so a caller must look at the size
    // before reading a highest damage.
    EXPECT_EQ(window->UpdateInfo(nullptr, nullptr, false, false), std::vector<int>{0});
}

TEST_F(BattleHudTest, TheDamageGaugeHoldsThenMovesWithItsNumber) {
    const Ref<BattleDamageGageController> gauge = window->m_gageCtrl;
    gauge->AdjustSize(1);
    // The bar goes from 1 to 0.4 while its number goes from 100 to 40. After 0.8 seconds both are
    // about halfway, (1 + 0.4) / 2 = 0.7 and (100 + 40) / 2 = 70, which shows that they share one
    // progress.
    gauge->SetValueWithAnim(0.4f, 100, 40);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(gauge->GetBarRatio(), 1);
    EXPECT_FLOAT_EQ(gauge->numberValue(), 100);
    Seconds(0.6f);
    EXPECT_NEAR(gauge->GetBarRatio(), 0.7f, 0.03f);
    EXPECT_NEAR(gauge->numberValue(), 70, 3);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(gauge->GetBarRatio(), 0.4f);
    EXPECT_FLOAT_EQ(gauge->numberValue(), 40);
    EXPECT_FALSE(gauge->isPlaying());
    gauge->SetValueWithAnim(1.5f, 40, 60);
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(gauge->GetBarRatio(), 1) << "capped at a full bar";
}

TEST_F(BattleHudTest, TheSoldiersNumbersShareTheGaugesLineClearOfItAndInsideThePlate) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    const Rect plate = window->m_window->ScreenRect();
    const Rect gauge = window->Object()->FindRecursive("Gauge/Frame")->GetComponent<Sprite>()->ScreenRect();
    // Sets the unit to full strength with this many soldiers, so the same number stands on both
    // sides of the slash, and returns where the label then lies.
    const auto shown = [&](int soldiers) {
        unit.HP = unit.maxHP = unit.maxHP_origin = soldiers;
        window->UpdateInfo(&unit, nullptr, false, false);
        return window->m_labelGageValue->ScreenRect();
    };
    // "8/8" is short enough to be printed unshrunk, so its height is the measure of full size.
    const float fullHeight = shown(8).height;
    // A lord's soldiers, four digits each, print at full size; the largest number shrinks rather than run over.
    for (const int soldiers : {3638, 999999}) {
        const Rect hp = shown(soldiers);
        EXPECT_GE(hp.x, gauge.Max().x) << soldiers;
        EXPECT_LE(hp.Max().x, plate.Max().x) << soldiers;
        // This check and the next ask for an overlap in height, not for equal centres.
        EXPECT_LT(hp.y, gauge.Max().y) << soldiers << " on the gauge's line";
        EXPECT_GT(hp.Max().y, gauge.y) << soldiers << " on the gauge's line";
        // 999999 may shrink to fit, so its height is not compared.
        if (soldiers < 10000) {
            EXPECT_NEAR(hp.height, fullHeight, 0.01f) << "full size";
        }
    }
}

TEST_F(BattleHudTest, TheSkillRowsStandInsideThePlatesInnerFrameWithOneSkillOrTwo) {
    // The plate's rim and its inner frame take this much of its bottom edge.
    constexpr float kFrame = 14;
    // Looks for a card with two battle skills in the card data, so the test is not tied to one id.
    // An id without a row is passed over, and the ASSERT below stops the test before the end of
    // the list would be read.
    const auto card = std::ranges::find_if(CardParam::GetIDList(), [](int id) {
        const CardParam::Ptr row = CardParam::Get(id);
        return row && row->m_BattleSkill1 > 0 && row->m_BattleSkill2 > 0;
    });
    ASSERT_NE(card, CardParam::GetIDList().end());
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, *card, {3, 3});
    const Rect plate = window->m_window->ScreenRect();
    for (const int arousal : {0, 1}) {
        unit.cardData = {CardData(*card, 30, CardProgress{.arousal = arousal})};
        window->UpdateInfo(&unit, nullptr, false, false);
        // How many skills show is asked of the unit and not assumed from the arousal, so the
        // second row is held to the same rule as the unit itself.
        const bool two = unit.existSecondarySkill();
        EXPECT_EQ(window->m_SkillName[1]->Object()->IsActiveInTree(), two);
        for (const Ref<Label>& label : {window->m_SkillName[0], window->m_SkillName[1], window->m_SkillPoint}) {
            // With one skill the second name is hidden and its rectangle says nothing about the
            // layout.
            if (!label->Object()->IsActiveInTree()) continue;
            const Rect row = label->ScreenRect();
            EXPECT_GE(row.y, plate.y + kFrame) << label->Text() << (two ? " of two skills" : " alone");
            EXPECT_LE(row.y + row.height, plate.y + plate.height - kFrame) << label->Text();
        }
    }
}

TEST_F(BattleHudTest, BothWindowsLeaveTheMiddleToTheFightAtEveryWidth) {
    // The view brings a fight to the middle of the screen; the badge of the unit beside it reaches this far out.
    constexpr float kFightRoom = 160;
    // Over the row of the player's units the windows reach no higher than this, so that the ground under the units
    // around a fight stays in view.
    constexpr float kHighestTop = 255;
    for (const int width : {960, 1136}) {
        // The size is set before the windows are laid out, so they take their places for this
        // width. At 960 the middle is 480: the East window must begin at 640 or beyond and the
        // West one end by 320, which leaves each 320 wide at the most.
        Screen::SetSize(width, 640);
        const Ref<SceneObject> root = OpenBothWindows();
        const float middle = static_cast<float>(width) / 2;
        const Rect east = WindowOf(root, "East")->m_window->ScreenRect();
        const Rect west = WindowOf(root, "West")->m_window->ScreenRect();
        EXPECT_GE(east.x, middle + kFightRoom) << width;
        EXPECT_LE(west.x + west.width, middle - kFightRoom) << width;
        EXPECT_LE(east.x + east.width, static_cast<float>(width)) << width;
        EXPECT_GE(west.x, 0) << width;
        EXPECT_GT(east.width, 280) << "no smaller than it need be, at " << width;
        for (const Rect& plate : {east, west}) EXPECT_LE(plate.y + plate.height, kHighestTop) << width;
        // These windows go before the next width lays out its own pair.
        root->Destroy();
        Frames();
    }
    Screen::SetSize(1136, 640);
}

TEST_F(BattleHudTest, TheFaceStandsClearOfTheParametersAndTheNameOnBothSides) {
    // The comparisons are strict, so rectangles that merely touch at an edge do not overlap.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    const Ref<SceneObject> root = OpenBothWindows();
    for (const char* name : {"East", "West"}) {
        // This name hides the fixture's window; the test looks at the two under its own root.
        const Ref<SceneObject> window = root->FindRecursive(name);
        const Rect face = window->FindRecursive("Face/Well")->GetComponent<Sprite>()->ScreenRect();
        std::vector<Ref<SceneObject>> texts;
        for (int n = 0; n < 4; ++n) texts.push_back(window->FindRecursive("Caption" + std::to_string(n)));
        texts.push_back(window->FindRecursive("Status/Attack"));
        texts.push_back(window->FindRecursive("Root/Name"));
        for (const Ref<SceneObject>& text : texts) {
            // A part missing from the layout stops the test here, before its label is read.
            ASSERT_TRUE(text) << name;
            EXPECT_FALSE(overlap(face, text->GetComponent<Label>()->ScreenRect())) << name << " " << text->Path();
        }
    }
    root->Destroy();
    Frames();
}

TEST_F(BattleHudTest, ABuildingsWindowKeepsItsSoldiersAndLaysOutItsSkills) {
    const Ref<BattleUnitStatusSubWindow> sub = window->m_subWindow;
    // The keep is given 1200 soldiers and below a maximum of 1000. The text must be capped at
    // "1000/1000" while the unit keeps its 1200, so the cap belongs to the display.
    BattleUnit& keep = AddUnit(BattleUtil::eCorps::West, 2000, {6, 6}, 1200);
    keep.UnitType = eUnitType::Tenshu;
    keep.maxHP = 1000;
    sub->SetActive(true);
    EXPECT_EQ(sub->UpdateInfo(&keep, nullptr), 0);
    EXPECT_EQ(sub->m_labelGageValue->Text(), "1000/1000");
    EXPECT_EQ(keep.HP, 1200) << "showing a building leaves its soldiers alone";
    EXPECT_EQ(sub->m_SpriteBuilding->SpriteName(), "UI_icon_reader_blue");
    const float height = sub->m_window->Size().y;
    // The test holds the window to one of three heights and leaves open which of them this card
    // gets.
    EXPECT_TRUE(height == 104 || height == 122 || height == 142);
}

TEST_F(BattleHudTest, ABuildingsPictureStandsClearOfItsParameters) {
    const Ref<BattleUnitStatusSubWindow> sub = window->m_subWindow;
    BattleUnit& keep = AddUnit(BattleUtil::eCorps::West, 2000, {6, 6}, 1200);
    keep.UnitType = eUnitType::Tenshu;
    keep.maxHP = 1000;
    sub->SetActive(true);
    sub->UpdateInfo(&keep, nullptr);
    Frames();
    const Rect picture = sub->m_SpriteBuilding->ScreenRect();
    for (const char* path : {"Attack/Caption", "Attack/Number", "Root/Name"}) {
        const Ref<SceneObject> text = sub->Object()->FindRecursive(path);
        // A text that the layout lacks or does not show cannot collide with the picture, so it is
        // passed over.
        if (!text || !text->IsActiveInTree()) continue;
        const Rect r = text->GetComponent<Label>()->ScreenRect();
        const bool overlap = picture.x < r.x + r.width && r.x < picture.x + picture.width &&
                             picture.y < r.y + r.height && r.y < picture.y + picture.height;
        EXPECT_FALSE(overlap) << path << " " << r.x << "," << r.y << " " << r.width << "x" << r.height << " picture "
                              << picture.x << "," << picture.y << " " << picture.width << "x" << picture.height;
    }
}

TEST_F(BattleHudTest, ABuildingIsReachedByTheRangeOfTheSkillBeingChosenAsByTheAttackRange) {
    const Ref<BattleUnitStatusSubWindow> sub = window->m_subWindow;
    BattleUnit& keep = AddUnit(BattleUtil::eCorps::West, 2000, {10, 10}, 1000);
    keep.UnitType = eUnitType::Tenshu;
    BattleUnit& attacker = AddUnit(BattleUtil::eCorps::East, 101001, {0, 0});
    sub->SetActive(true);
    // Out of reach the damage is 0 and the bar for it is hidden, although an attacker is given.
    EXPECT_EQ(sub->UpdateInfo(&keep, &attacker), 0) << "the keep stands far beyond the attack range";
    EXPECT_FALSE(sub->m_SpriteDamageBar->Object()->IsActive());

    manager->m_SkillRangeArray = std::make_shared<CellMap>(glm::ivec2(kSize, kSize));
    // A cell holding 0 counts as covered. Units and cells stay as they were, so the damage and its
    // bar can come from this map alone.
    manager->m_SkillRangeArray->Set({10, 10}, 0);
    EXPECT_GT(sub->UpdateInfo(&keep, &attacker), 0) << "the skill's range covers the keep's cell";
    EXPECT_TRUE(sub->m_SpriteDamageBar->Object()->IsActive());
}

}  // namespace
}  // namespace tw
