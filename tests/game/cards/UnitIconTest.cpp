/*
 * Drives a UnitIcon through Set and reads back the sprites, label, collider and record that each
 * call leaves behind. The fixture loads a card table with one commander, builds the icon and its
 * child widgets by hand, and steps the world once before a test body runs. Tests then call Set,
 * often several times on the same icon, because what a second call keeps or clears matters as much
 * as what the first one shows. The card table, the battle instance and the global data live
 * outside the scene, so clearing the world does not reset them.
 */
#include "game/cards/UnitIcon.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/input/BoxCollider.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/data/GlobalData.h"
#include "support/TableText.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

// The table row is built for kLancerCard only, so Set with kUnknownCard exercises a failed lookup.
constexpr int kLancerCard = 3000, kUnknownCard = 9999;
constexpr int kJobIconColumn = 30;

class UnitIconTest : public testing::Test {
protected:
    UnitIconTest() {
        // A lancer of rarity 4 (SR).
        CardParam::Load(TableLine({{0, "x"}, {1, std::to_string(kLancerCard)}, {5, "4"}, {kJobIconColumn, "1"}}));
        root = SceneObject::Create("Icon");
        collider = root->AddComponent<BoxCollider>();
        icon = root->AddComponent<UnitIcon>();
        const auto part = [&](const char* name) { return SceneObject::Create(name, root); };
        icon->m_spriteChara = part("Chara")->AddComponent<Sprite>();
        icon->m_spriteBlank = part("Blank")->AddComponent<Sprite>();
        icon->m_spriteJobIcon = part("Job")->AddComponent<Sprite>();
        icon->m_labelRarity = part("Rarity")->AddComponent<Label>();
        icon->m_spriteFrame = part("Frame")->AddComponent<Sprite>();
        icon->m_spriteRareEffect = part("Glow")->AddComponent<Sprite>();
        // The step comes after the widget fields are assigned, so anything the components do on
        // their first frame already finds them.
        World::Step();
    }
    ~UnitIconTest() override { World::Clear(); }

    Ref<SceneObject> root;
    Ref<BoxCollider> collider;
    Ref<UnitIcon> icon;
};

// The seventh argument of Set is the arousal. With 1 the job mark takes the "b" ending, and rarity
// 4 reads "SR+" instead of "SR".
TEST_F(UnitIconTest, AnArousedCommanderWearsTheGoldMarkAndAPlus) {
    icon->Set(kLancerCard, 10, false, 0, 0, 0, 1, 77);
    EXPECT_EQ(icon->m_spriteJobIcon->SpriteName(), "UI_iconframe_00_00b");
    EXPECT_EQ(icon->m_labelRarity->Text(), "SR+");
    EXPECT_TRUE(icon->m_spriteChara->Object()->IsActive());
    EXPECT_FALSE(icon->m_spriteBlank->Object()->IsActive());
    EXPECT_TRUE(collider->IsEnabled());
}

// The fourth and fifth arguments count the limit breaks and the premium ones among them. None
// leaves the frame name bare, 1 and 0 append "a", and 2 and 1 append "b". The closing Set with
// card 0 shows that the glow is switched off again when an icon is reused.
TEST_F(UnitIconTest, TheFrameTellsTheLimitBreaksAndAnSrGlows) {
    icon->Set(kLancerCard, 10, false, 0, 0, 0, 0, 77);
    EXPECT_EQ(icon->m_spriteFrame->SpriteName(), "UI_iconframe_00_00b0");
    icon->Set(kLancerCard, 45, false, 1, 0, 0, 0, 77);
    EXPECT_EQ(icon->m_spriteFrame->SpriteName(), "UI_iconframe_00_00b0a");
    icon->Set(kLancerCard, 60, false, 2, 1, 0, 0, 77);
    EXPECT_EQ(icon->m_spriteFrame->SpriteName(), "UI_iconframe_00_00b0b") << "a premium break wins";
    EXPECT_TRUE(icon->m_spriteRareEffect->Object()->IsActive());
    EXPECT_EQ(icon->m_spriteRareEffect->SpriteName(), "UI_icon_rare_0002");
    icon->Set(0, 0, false, 0, 0, 0, 0, 0);
    EXPECT_FALSE(icon->m_spriteRareEffect->Object()->IsActive());
}

TEST_F(UnitIconTest, WithoutAManagementIdTheSameRecordIsWorkedOutAgain) {
    icon->Set(kLancerCard, 10, false, 0, 0, 0, 0, 0);
    const CardPtr held = icon->cardData();
    icon->Set(kLancerCard, 20, false, 0, 0, 0, 0, 0);
    EXPECT_EQ(icon->cardData(), held);
    // The pointer was taken at level 10 and reads 20 now, so the record was rewritten in place.
    // Whoever keeps the pointer from an icon without a management id sees it change under them.
    EXPECT_EQ(held->lv, 20);
    icon->Set(kLancerCard, 30, false, 0, 0, 0, 0, 5);
    EXPECT_NE(icon->cardData(), held) << "a management id makes a record of its own";

    const CardPtr before = icon->cardData();
    icon->Set(kUnknownCard, 40, false, 0, 0, 0, 0, 6);
    EXPECT_EQ(icon->cardData(), before) << "a commander that the table lacks changes nothing";
    EXPECT_EQ(before->lv, 30);
}

TEST_F(UnitIconTest, TheFavouredMarkFollowsTheRunningBattlesListAndElseTheTowns) {
    icon->m_spriteSPIcon = SceneObject::Create("Favoured", root)->AddComponent<Sprite>();
    GlobalData::GetInstance().m_SPBushoList = {kLancerCard};
    // Sets the same lancer each time and varies only the third argument, which asks for the mark,
    // so a change in the result comes from that request or from the lists.
    const auto marked = [&](bool asked) {
        icon->Set(kLancerCard, 10, asked, 0, 0, 0, 0, 77);
        return icon->m_spriteSPIcon->Object()->IsActive();
    };
    EXPECT_TRUE(marked(true)) << "in the town";
    EXPECT_FALSE(marked(false)) << "an icon that shows no mark";

    const Ref<BattleMainManager> battle = SceneObject::Create("BattleMaster")->AddComponent<BattleMainManager>();
    // The battle manager registers itself as BattleController::Instance during this step; until
    // then the icon would still go by the town's list.
    World::Step();
    ASSERT_EQ(BattleController::Instance.Get(), battle.Get());
    // The global list still names the lancer here, so a hidden mark shows that a running battle's
    // list replaces the town's list and is not merged with it.
    EXPECT_FALSE(marked(true)) << "a battle that favours nobody";
    battle->m_SPBushoList = {kLancerCard};
    EXPECT_TRUE(marked(true));

    battle->Object()->Destroy();
    // The instance pointer and the global list outlive the scene. Left set, they would decide the
    // mark in whichever test runs next.
    BattleController::Instance = nullptr;
    GlobalData::GetInstance().m_SPBushoList.clear();
}

TEST_F(UnitIconTest, CardZeroShowsAnEmptySlotThatTakesNoTouch) {
    icon->Set(kLancerCard, 10, false, 0, 0, 0, 0, 77);
    icon->Set(0, 0, false, 0, 0, 0, 0, 0);
    // An empty slot still has a record, one whose cardID is 0, so cardData() can be read after
    // Set(0, ...).
    EXPECT_EQ(icon->cardData()->cardID, 0);
    EXPECT_FALSE(icon->m_spriteChara->Object()->IsActive());
    EXPECT_TRUE(icon->m_spriteBlank->Object()->IsActive());
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_FALSE(icon->isEmpty()) << "emptiness reads the portrait's own switch, which the icon leaves alone";
}

}  // namespace
}  // namespace tw
