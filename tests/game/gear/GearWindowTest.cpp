/*
 * Drives the gear window as a player would see it: texts and colours taken from the gear table,
 * the large picture that arrives later, the answers of its buttons and the list of extra
 * abilities. UpdateData fills the labels at once and asks for the picture; Disp places the picture
 * on its sprite once it has arrived, and closing the window frees it. Opening and closing take
 * several frames, so the helpers step until the window has settled. Answers are read through
 * GetAnswer, which hands each one out once.
 */
#include <gtest/gtest.h>

#include "game/api/GearApi.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/gear/GearExtraAbilityDispController.h"
#include "game/gear/GearUtil.h"
#include "game/gear/GearWindow.h"
#include "game/net/GameServer.h"
#include "platform/Http.h"
#include "support/AssetServer.h"
#include "support/TableText.h"
#include "widgets/Atlas.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eWindowState = CommonWindowController::eWindowState;
using Answer = GearWindow::eAnswer;

// These are gear ids in the table the fixture loads, except kUnknown, which is left without a row.
constexpr int kBow = 3001001, kOddRank = 3002001, kNoPlaces = 3003001, kUnknown = 4001001;
// Bits of the job mask in column 10. Bit n lights job mark n, so 1 | 4 = 5 lights marks 0 and 2.
constexpr int kArcherBit = 1, kCavalryBit = 4;

/// The gear window over the asset services, and a few bows.
struct GearWindowTest : testing::Test, Driving {
    GearWindowTest() {
        const auto row = [](int id, int rank, int places, std::map<int, std::string> more) {
            // insert keeps a key that is already present, so a cell given by the caller wins over
            // the default written here.
            more.insert({{1, std::to_string(id)},
                         {2, "重藤の弓"},
                         {3, "1"},
                         {4, "5"},
                         {8, std::to_string(rank)},
                         {42, "大将の弓。"},
                         {43, "射程が1伸びる"},
                         {45, "910000"},
                         {49, std::to_string(places)}});
            return TableLine(more);
        };
        // Soldiers by a rate of 1, attack by 0.8, defence -10 fixed, intelligence +5 fixed, no agility.
        GearParam::Load(row(kBow, 2, 2,
                            {{10, std::to_string(kArcherBit | kCavalryBit)},
                             {17, "1"},
                             {18, "0.8"},
                             {22, "0"},
                             {23, "-10"},
                             {24, "5"}}) +
                        row(kOddRank, 7, 0, {}) + row(kNoPlaces, 1, 0, {{25, "4"}}));
        ABVersionParam::Load("bow,910000,LargeGear/,LargeGear_000,1,0,50\n");
        // The sprite inside takes the file's name followed by 0000, so it is found as
        // LargeGear_0000000.
        m_server.Put("LargeGear/LargeGear_000", MakeBundle({{"LargeGear_000.png", MakePng(256, 256)}}));
        LoadScreenOverAssets("Gear", "Front", 19, 6, "<GearWindow/>");
        StepWithDownloads(2);
        // The instance exists only after the screen has been loaded, so it is fetched last.
        window = GearWindow::Instance;
    }

    // Builds the gear by hand without consulting the table, which lets a test pass an id that has
    // no row.
    static GearPtr Gear(int id, int level, std::vector<RDHTypes::ExtraAbility> abilities = {}) {
        auto gear = std::make_shared<GearData>();
        gear->gearId = id;
        gear->level = level;
        gear->extraAbilities = std::move(abilities);
        return gear;
    }
    void OpenFully() {
        window->Open();
        // The opening is animated; the loop gives it at most 60 frames, and the assertion after it
        // tells a finished opening from an exhausted limit.
        for (int i = 0; i < 60 && window->GetWindowState() != eWindowState::eOpen; ++i) StepWithDownloads(1);
        ASSERT_EQ(window->GetWindowState(), eWindowState::eOpen);
    }
    void CloseFully() {
        window->Close();
        for (int i = 0; i < 60 && window->isOpen(); ++i) StepWithDownloads(1);
        ASSERT_FALSE(window->isOpen());
    }
    // Compares without tolerance, which suits colours that are assigned from constants and not
    // computed.
    static bool SameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

    AssetServer m_server;
    Ref<GearWindow> window;
};

TEST_F(GearWindowTest, BonusesReadAsAmountsOrRatesInTheColourOfTheirEffect) {
    window->UpdateData(Gear(kBow, 1));
    EXPECT_EQ(window->m_LabelName->Text(), "重藤の弓");
    EXPECT_EQ(window->m_LabelFlavorText->Text(), "大将の弓。");
    EXPECT_EQ(window->m_LabelEffectText->Text(), "射程が1伸びる");
    EXPECT_EQ(window->m_SpriteFrame->SpriteName(), "SmallGear_flame_A");
    // A rate is neutral at 1 and an amount at 0, and both then read white. Below that the colour
    // is the one for down, as with 0.8 and -10, and above it the one for up, as with 5. The level
    // carries no judgement and stays white.
    const std::pair<Ref<Label>, std::pair<const char*, Color>> cases[] = {
        {window->m_LabelGearSoldierText, {"1倍", Color::White()}},
        {window->m_LabelGearAttackText, {"0.8倍", GearUtil::LABELCOLOR_DOWN}},
        {window->m_LabelGearDefenceText, {"-10", GearUtil::LABELCOLOR_DOWN}},
        {window->m_LabelGearInteligenceText, {"5", GearUtil::LABELCOLOR_UP}},
        {window->m_LabelGearAgilityText, {"0", Color::White()}},
        {window->m_LabelGearLevelText, {"1", Color::White()}},
    };
    for (const auto& [label, expected] : cases) {
        EXPECT_EQ(label->Text(), expected.first);
        EXPECT_TRUE(SameColour(label->GetColor(), expected.second)) << expected.first;
    }
    for (int job = 0; job < GearWindow::kJobNum; ++job) {
        // Marks 0 and 2 match the bits 1 and 4 of the bow's mask.
        const bool lit = job == 0 || job == 2;
        EXPECT_TRUE(SameColour(window->m_SpriteGearTargetJobArray[job]->GetColor(),
                               lit ? GearWindow::SPRITE_COLOR_ENABLED : GearWindow::SPRITE_COLOR_DISABLED))
            << job;
    }

    // Rank 7 has no frame. GearUtil would name the C frame for it, but the window leaves the
    // sprite as the bow's rank 2 set it.
    window->UpdateData(Gear(kOddRank, 1));
    EXPECT_EQ(window->m_SpriteFrame->SpriteName(), "SmallGear_flame_A") << "an unknown rank keeps the frame";
    window->UpdateData(Gear(kNoPlaces, 1));
    EXPECT_EQ(window->m_LabelGearAgilityText->Text(), "4");
    EXPECT_TRUE(SameColour(window->m_LabelGearAgilityText->GetColor(), GearUtil::LABELCOLOR_UP));
}

TEST_F(GearWindowTest, AGearThatTheTablesLackShowsNothingOfItself) {
    // A known gear goes first, so that the empty labels below prove that old texts were cleared
    // and not just never written.
    window->UpdateData(Gear(kBow, 1));
    window->UpdateData(Gear(kUnknown, 1));
    for (const Ref<Label>& label : {window->m_LabelName, window->m_LabelFlavorText, window->m_LabelGearAttackText,
                                    window->m_LabelGearLevelText, window->m_LabelGearAgilityText}) {
        EXPECT_EQ(label->Text(), "");
    }
    for (const Ref<Sprite>& mark : window->m_SpriteGearTargetJobArray) {
        EXPECT_TRUE(SameColour(mark->GetColor(), GearWindow::SPRITE_COLOR_DISABLED));
    }
    EXPECT_EQ(window->GetAtlasHandle(), kNoTicket) << "no picture is asked for";
    EXPECT_FALSE(window->m_SpriteChara->GetAtlas());
    // Null is accepted as well and leaves the name empty.
    window->UpdateData(nullptr);
    EXPECT_EQ(window->m_LabelName->Text(), "");
}

TEST_F(GearWindowTest, ThePictureComesWhenItHasArrivedAndGoesWhenTheWindowCloses) {
    window->UpdateData(Gear(kBow, 1));
    // UpdateData has only asked for the picture, and no frame has passed since, so Disp finds
    // nothing to place.
    window->Disp();
    EXPECT_FALSE(window->m_SpriteChara->GetAtlas()) << "nothing before the picture has arrived";
    OpenFully();
    StepWithDownloads(10);
    window->Disp();
    const std::shared_ptr<Atlas> picture = window->m_SpriteChara->GetAtlas();
    ASSERT_TRUE(picture);
    EXPECT_EQ(window->m_SpriteChara->SpriteName(), "LargeGear_0000000");
    EXPECT_EQ(window->GetFileName(), "LargeGear_0000000");
    EXPECT_TRUE(window->m_SpriteChara->GetAtlasSprite());
    // A made-up name serves as a marker: if Disp placed the picture a second time, it would
    // overwrite it.
    window->m_SpriteChara->SetSpriteName("moved");
    window->Disp();
    EXPECT_EQ(window->m_SpriteChara->SpriteName(), "moved") << "once placed, Disp does nothing";

    CloseFully();
    EXPECT_EQ(window->GetAtlasHandle(), kNoTicket);
    // The test still holds the atlas, so this shows that closing empties it and does not just let
    // go of it.
    EXPECT_FALSE(picture->GetSprite("LargeGear_0000000")) << "the picture is freed";
    EXPECT_FALSE(window->m_Blocker->IsActive());

    // Also a picture that never reached the sprite is freed.
    window->UpdateData(Gear(kBow, 1));
    const AssetTicket pending = window->GetAtlasHandle();
    EXPECT_NE(pending, kNoTicket);
    // Disp is not called between opening and closing, so the picture is never placed; its ticket
    // must be given back all the same.
    OpenFully();
    CloseFully();
    EXPECT_EQ(window->GetAtlasHandle(), kNoTicket);
}

TEST_F(GearWindowTest, OnlyTheBackButtonsAnswerAndTheyAnswerOnce) {
    window->UpdateData(Gear(kBow, 1));
    OpenFully();
    EXPECT_TRUE(window->m_Blocker->IsActive());
    // The object's name decides what a press means, so a loose object with an unrelated name is
    // enough to test a button that gives no answer.
    window->OnClickButton(SceneObject::Create("ButtonDecide"));
    EXPECT_EQ(window->GetAnswer(), Answer::eNone);
    window->OnClickButton(window->Object()->FindRecursive("ButtonOK"));
    EXPECT_EQ(window->GetAnswer(), Answer::eBack);
    // Reading the answer clears it, so a caller that polls each frame acts on a press once.
    EXPECT_EQ(window->GetAnswer(), Answer::eNone);
    window->OnClickButton(window->Object()->FindRecursive("ButtonBack"));
    // A long touch on the icon must neither give an answer of its own nor disturb the one still
    // waiting.
    window->OnLongTouchIcon();
    EXPECT_EQ(window->GetAnswer(), Answer::eBack);
    // This answer is left unread on purpose; closing must discard it, or the next showing would
    // begin with a stale one.
    window->OnClickButton(window->Object()->FindRecursive("ButtonOK"));
    CloseFully();
    EXPECT_EQ(window->GetAnswer(), Answer::eNone) << "an answer never outlives its showing";
}

TEST_F(GearWindowTest, APressWaitsWhileARequestIsOnItsWay) {
    OpenFully();
    // No frame is stepped after this call, so the request is still under way when the button is
    // pressed.
    GameServer::Gear::Getlist(nullptr, GameServer::eRetry::None);
    ASSERT_TRUE(GameServer::IsCalcRequest());
    window->OnClickButton(window->Object()->FindRecursive("ButtonOK"));
    EXPECT_EQ(window->GetAnswer(), Answer::eNone);
    GameServer::ClearAllRequest();
    window->OnClickButton(window->Object()->FindRecursive("ButtonOK"));
    EXPECT_EQ(window->GetAnswer(), Answer::eBack);
}

/// The window's list of extra abilities, which has three lines.
TEST_F(GearWindowTest, TheAbilityListShowsThePlacesOfTheGearOrEveryLine) {
    GearExtraAbilityDispController& list = *window->m_GearExtraAbilityDispController;
    const auto shown = [&](int line) { return list.m_ExtraAbilityObjectAarray[line]->IsActive(); };
    const auto ability = [&](int line) { return list.m_LabelExtraAbilityAarray[line]; };
    const auto explain = [&](int line) { return list.m_LabelExplainArray[line]; };
    // The bow has two places and carries one ability, so its three lines cover each case: filled,
    // free and beyond the places.
    const GearPtr bow = Gear(kBow, 1, {{.value = 3, .abilityType = 1}});

    // With false the list shows just the gear's places, in the compact size. With true it shows
    // all three lines in the full size, and the line beyond the places reads as dashes.
    list.UpdateDisp(bow, false);
    EXPECT_TRUE(list.IsActiveScroll());
    EXPECT_TRUE(shown(0) && shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_EQ(ability(0)->Text(), "武力+3");
    EXPECT_TRUE(ability(0)->Object()->IsActive());
    EXPECT_FALSE(explain(0)->Object()->IsActive());
    EXPECT_TRUE(SameColour(ability(0)->GetColor(), {0, 1, 0, 1}));
    EXPECT_EQ(ability(0)->FontSize(), GearExtraAbilityDispController::kCompactScale);
    EXPECT_EQ(explain(1)->Text(), "付与可能");
    EXPECT_FALSE(ability(1)->Object()->IsActive());

    list.UpdateDisp(bow, true);
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(explain(2)->Text(), "-----");
    EXPECT_EQ(ability(0)->FontSize(), GearExtraAbilityDispController::kFullScale);

    list.UpdateDisp(Gear(kNoPlaces, 1), false);
    EXPECT_FALSE(list.IsActiveScroll());
    EXPECT_FALSE(list.m_ExtraAbilityObject->IsActive()) << "a gear without places shows no list";
    // The full form ignores the number of places when it chooses lines, so even a gear with none
    // shows all three as dashes.
    list.UpdateDisp(Gear(kNoPlaces, 1), true);
    EXPECT_TRUE(shown(0) && shown(2));
    EXPECT_EQ(explain(0)->Text(), "-----");

    // Without a gear the texts and labels of the earlier gear must be reset too, not only hidden,
    // since the lines are reused.
    list.UpdateDisp(nullptr, false);
    EXPECT_FALSE(shown(0));
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(explain(line)->Text(), "-----");
        EXPECT_FALSE(ability(line)->Object()->IsActive());
    }
}

TEST_F(GearWindowTest, ALongAbilityShrinksToTheWidthOfALine) {
    GearExtraAbilityDispController& list = *window->m_GearExtraAbilityDispController;
    // Both places are filled, once with a text that fits and once with one too long, so the two
    // lines show that shrinking is decided line by line.
    list.UpdateDisp(Gear(kBow, 1, {{.value = -3, .abilityType = 2}, {.value = 123456789, .abilityType = 2}}), true);
    const Label& shortOne = *list.m_LabelExtraAbilityAarray[0];
    const Label& longOne = *list.m_LabelExtraAbilityAarray[1];
    EXPECT_EQ(shortOne.Text(), "防御力-3");
    EXPECT_EQ(shortOne.FontSize(), GearExtraAbilityDispController::kFullScale);
    EXPECT_LT(longOne.FontSize(), GearExtraAbilityDispController::kFullScale);
    // The font shrinks until the printed width meets m_BaseSize, and half a unit allows for
    // rounding of the size.
    EXPECT_NEAR(longOne.PrintedSize().x, list.m_BaseSize, 0.5f);
}

}  // namespace
}  // namespace tw
