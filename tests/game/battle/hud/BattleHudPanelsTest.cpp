/*
 * Lays out the row of the player's units and the log drawer under one root, calls their methods
 * directly and reads the labels, positions and page numbers back. A test first sets up a unit, a
 * log line or the regulation in BattleEntryInfo, then makes the panel redraw from it. The drawer
 * has to be shown before its page can turn, as a request made while it is hidden waits for the
 * next DispOn. BattleEntryInfo is static and outlives a test, so the two tests that fill it clear
 * it at their end.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattlePlayerSettingController.h"
#include "game/battle/hud/HudFixture.h"
#include "game/battle/hud/LogWindow.h"
#include "game/data/BattleEntryInfo.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

/// The row of the player's units and the log drawer, as the battle scene lays them out, with a bare controller.
class BattleHudPanelsTest : public HudFixture {
protected:
    BattleHudPanelsTest() {
        const Ref<SceneObject> root = LayOut("Panels", R"(
  <BattlePlayerSettingController bind=""/>
  <BattleLogWindow bind=""/>
)");
        row = Find<BattlePlayerSettingController>(root, "BottomButtons");
        log = Find<LogWindow>(root, "LogWindow");
    }

    const Ref<PlayerUnitButton>& Button(int i) const { return row->m_PlayerUnitButton[i]; }
    // A label switched off may still hold old text, so it reads as "(hidden)" whatever its text
    // is.
    static std::string Shown(const Ref<Label>& label) {
        return label->Object()->IsActive() ? label->Text() : std::string("(hidden)");
    }

    Ref<BattlePlayerSettingController> row;
    Ref<LogWindow> log;
};

TEST_F(BattleHudPanelsTest, SkillRowsReadTurnsReadySealedOrNone) {
    const Ref<PlayerUnitButton>& button = Button(0);
    // The turns given for a unit's skills, and what three labels must then read: the first skill's
    // number, the word beside it, and the second skill's word.
    struct Case {
        std::vector<int> turns;
        const char* count0;
        const char* text0;
        const char* text1;
    };
    // Turns above 0 show a number and its word, while 0 and below read as ready. Since -3 and -1
    // are ready too, the two SKILL_TURN constants must differ from them. In the last case the
    // sealed first skill hides the second row, though that skill has 3 turns to go.
    const Case cases[] = {
        {{PlayerUnitButton::SKILL_TURN_UNDISP}, "(hidden)", "----", "(hidden)"},
        {{PlayerUnitButton::SKILL_TURN_SEALED}, "(hidden)", "スキル封印", "(hidden)"},
        {{0}, "(hidden)", "発動可能", "(hidden)"},
        {{12}, "12", "ターン", "(hidden)"},
        {{-3, -1}, "(hidden)", "発動可能", "発動可能"},
        {{4, 0}, "4", "ターン", "発動可能"},
        {{PlayerUnitButton::SKILL_TURN_SEALED, 3}, "(hidden)", "スキル封印", "(hidden)"},
    };
    for (const Case& c : cases) {
        // One button runs through the whole table, so a call must also undo the one before it: the
        // "4" of {4, 0} has to be gone when the sealed case follows.
        button->SetSkillTurnStr(c.turns, 1);
        EXPECT_EQ(Shown(button->m_skillTurnNum[0]), c.count0) << c.turns[0];
        EXPECT_EQ(Shown(button->m_skillTurn[0]), c.text0) << c.turns[0];
        EXPECT_EQ(Shown(button->m_skillTurn[1]), c.text1) << c.turns[0];
    }
    // Two-digit turns squeeze their word and move it aside; the rows of two skills stand one over the other.
    button->SetSkillTurnStr({12}, 1);
    EXPECT_EQ(button->m_skillTurn[0]->Size(), Vector2(10, 12));
    EXPECT_FLOAT_EQ(button->m_skillTurn[0]->Object()->LocalPosition().x, 9);
    // Going from 12 back to 9 shows that the squeeze is undone: the word's width returns from 10
    // to 12 and its x from 9 to 6.
    button->SetSkillTurnStr({9}, 1);
    EXPECT_EQ(button->m_skillTurn[0]->Size(), Vector2(12, 12));
    EXPECT_FLOAT_EQ(button->m_skillTurn[0]->Object()->LocalPosition().x, 6);
    button->SetSkillTurnStr({0, 0}, 1);
    EXPECT_FLOAT_EQ(button->m_skillTurn[0]->Object()->LocalPosition().y, -10);
    EXPECT_FLOAT_EQ(button->m_skillTurn[1]->Object()->LocalPosition().y, -23);
}

TEST_F(BattleHudPanelsTest, ADeadUnitShowsNoSkillTurnsAndAMissingSkillIsNone) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    // Both marks of a fallen unit are set, so the test does not tell which of them SkillTurns goes
    // by. The result is one SKILL_TURN_UNDISP entry and not an empty list, and SetSkillTurnStr
    // draws that entry as "----".
    unit.HP = 0;
    unit.onField = false;
    EXPECT_EQ(BattlePlayerSettingController::SkillTurns(unit).first,
              std::vector<int>{PlayerUnitButton::SKILL_TURN_UNDISP});
    EXPECT_FLOAT_EQ(BattlePlayerSettingController::SkillTurns(unit).second, 0.5f);
}

TEST_F(BattleHudPanelsTest, ARowWithoutUnitsStaysHidden) {
    // No unit has been added, so the list is built empty, and Init must then leave the row's
    // object switched off.
    row->createPlayerList();
    row->Init();
    EXPECT_EQ(row->playerUnitNum(), 0);
    EXPECT_FALSE(row->Object()->IsActive());
}

TEST_F(BattleHudPanelsTest, LinesGoToTheirTurnsPageWhichComesToTheFront) {
    log->DispOn();
    // A line for turn 5 makes the pages before it as well. pageNo counts from 0 and the label from
    // 1, so the fifth page is number 4 and reads "5/5".
    log->Log(5, 0, "第5手");
    EXPECT_EQ(log->pageCount(), 5);
    EXPECT_EQ(log->pageNo(), 4);
    EXPECT_EQ(log->m_labelTurn->Text(), "5/5");
    log->Log(0, 0, "はじめ");
    EXPECT_EQ(log->LogCount(1), 1) << "a line before the first turn goes to page 1";
    EXPECT_EQ(log->m_labelTurn->Text(), "1/5");

    // The same line of the same author stands once on a page, unless the check is off; empty lines never.
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    // The last argument turns the repeat test on. The first line is stored, the second dropped as
    // a repeat and the empty third dropped even with the test off, which leaves 1; the fourth
    // skips the test and makes 2.
    log->Log(2, 1, unit, "移動しました", true);
    log->Log(2, 1, unit, "移動しました", true);
    log->Log(2, 1, unit, "", false);
    EXPECT_EQ(log->LogCount(2), 1);
    log->Log(2, 1, unit, "移動しました", false);
    EXPECT_EQ(log->LogCount(2), 2);
    // LogCount takes turns from 1, and a turn without a page, below or above the range, counts 0
    // lines.
    EXPECT_EQ(log->LogCount(0), 0);
    EXPECT_EQ(log->LogCount(9), 0);
    // The player's own comment passes the repeat test once after he has sent it.
    unit.isSelf = true;
    // The line already stands on page 2, so it is refused. SetSendConnecting grants one pass and
    // IsAddLog uses it up, so asking changes the answer to the next call.
    EXPECT_FALSE(log->IsAddLog(2, unit, "移動しました"));
    log->SetSendConnecting();
    EXPECT_TRUE(log->IsAddLog(2, unit, "移動しました"));
    EXPECT_FALSE(log->IsAddLog(2, unit, "移動しました"));
}

TEST_F(BattleHudPanelsTest, PagesTurnWithinTheirEndsAndWaitWhileTheDrawerIsHidden) {
    log->DispOn();
    log->Log(3, 0, "第3手");
    log->OnClickNext();
    EXPECT_EQ(log->m_labelTurn->Text(), "3/3") << "past the last page it stays";
    // From index 2 the three steps back give 1, 0 and 0; the third tries the lower end.
    log->OnClickPrev();
    log->OnClickPrev();
    log->OnClickPrev();
    EXPECT_EQ(log->pageNo(), 0);
    EXPECT_EQ(log->m_labelTurn->Text(), "1/3");

    log->DispOff();
    log->DispPage(1);
    log->DispPage(2);
    EXPECT_EQ(log->pageNo(), 0) << "nothing changes while the drawer is hidden";
    log->DispOn();
    EXPECT_EQ(log->pageNo(), 2) << "the last request wins";
}

TEST_F(BattleHudPanelsTest, TheBattleInformationNamesItsRulesAndSpecialConditions) {
    BattleEntryInfo::SwitchNormal();
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
    regulation->name = "関ヶ原";
    regulation->turn_max = 20;
    regulation->rule = GameServer::eBattleRule::Occupy;
    BattleEntryInfo::SetRegulation(regulation);
    BattleEntryInfo::SetVsCPU(false);

    // The regulation was handed over before this write and the text still shows it, so
    // BattleEntryInfo shares the object. A negative strength is a change in itself, -0.2 giving
    // -20%, while 1.25 is a factor and gives +25%.
    regulation->change_strength = -0.2f;
    std::string text = log->BattleInfoText(3, 0);
    EXPECT_NE(text.find("■合戦ルール　陣取り戦"), std::string::npos);
    EXPECT_NE(text.find("味方部隊 兵力 -20%"), std::string::npos);
    EXPECT_NE(text.find("■参加条件　　なし"), std::string::npos);
    EXPECT_EQ(regulation->lv_min, 1) << "levels of 0 are stored back as 1";
    EXPECT_NE(text.find("3 / 20 ターン目"), std::string::npos);

    regulation->change_strength = 1.25f;
    EXPECT_NE(log->BattleInfoText(3, 0).find("味方部隊 兵力 +25%"), std::string::npos);
    regulation->change_strength = 0.5f;
    text = log->BattleInfoText(3, 2);
    EXPECT_NE(text.find("■特殊条件"), std::string::npos);
    EXPECT_EQ(text.find("兵力"), std::string::npos);
    // The length is in bytes: 3 for "-- ", 9 for three characters of 3 bytes in UTF-8, and 3 for "
    // --" make 15.
    EXPECT_EQ(text.substr(0, 15), "-- 関ヶ原 --");
    BattleEntryInfo::Clear(false, false);
}

TEST_F(BattleHudPanelsTest, RewardsStandTwoToARowUnderTheInformationAndScrollWhenTheyReachPastIt) {
    BattleEntryInfo::SwitchNormal();
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
    regulation->name = "関ヶ原";
    regulation->turn_max = 20;
    regulation->zeni = 4000;
    regulation->kome = 2000;
    BattleEntryInfo::SetRegulation(regulation);
    BattleEntryInfo::SetVsCPU(true);
    // Reads the slots in the order gems, coin, rice, points, card. A hidden slot gives "-", which
    // keeps it apart from a slot that is shown with empty text.
    const auto shown = [&] {
        std::vector<std::string> texts;
        for (size_t slot = 0; slot < log->m_rewardItems.size(); ++slot) {
            texts.push_back(log->m_rewardItems[slot]->IsActive() ? log->m_rewardLabels[slot]->Text() : "-");
        }
        return texts;
    };
    log->SetBattleInfo(1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"-", "4000", "2000", "-", "-"}));
    // Coin and rice share the first row, left and right.
    const Vector3 coin = log->m_rewardItems[1]->LocalPosition(), rice = log->m_rewardItems[2]->LocalPosition();
    // Coin is slot 1 and rice slot 2, yet coin stands on the left: places go to the shown rewards
    // in turn, not to fixed slots.
    EXPECT_FLOAT_EQ(coin.y, rice.y);
    EXPECT_LT(coin.x, rice.x);
    EXPECT_LT(coin.y, log->m_rewardTitle->Object()->LocalPosition().y);
    EXPECT_FALSE(log->m_battleInfoPanel->IsEnabled()) << "short information stands still";

    // All five: (gems, coin), (rice, points), (card); an unknown card shows no name.
    regulation->ryo = 10;
    regulation->battle_point = 100;
    regulation->card_id = 999999;
    // A long description pushes the rewards under the clip, so the panel may be dragged.
    regulation->description = std::string(40, '\n');
    log->SetBattleInfo(1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"10", "4000", "2000", "100", ""}));
    EXPECT_FLOAT_EQ(log->m_rewardItems[0]->LocalPosition().y, log->m_rewardItems[1]->LocalPosition().y);
    EXPECT_FLOAT_EQ(log->m_rewardItems[2]->LocalPosition().y, log->m_rewardItems[3]->LocalPosition().y);
    EXPECT_LT(log->m_rewardItems[4]->LocalPosition().y, log->m_rewardItems[2]->LocalPosition().y);
    // The fifth reward has no partner and takes the left column of a third row.
    EXPECT_FLOAT_EQ(log->m_rewardItems[4]->LocalPosition().x, log->m_rewardItems[0]->LocalPosition().x);
    EXPECT_TRUE(log->m_battleInfoPanel->IsEnabled());

    // Nothing to win: no heading either.
    *regulation = {};
    log->SetBattleInfo(1);
    EXPECT_FALSE(log->m_rewardTitle->Object()->IsActive());
    BattleEntryInfo::Clear(false, false);
}

}  // namespace
}  // namespace tw
