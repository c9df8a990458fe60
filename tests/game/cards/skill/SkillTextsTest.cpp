// The skill window's texts and icon lists, read from rows made here; the messages and clans are the game's own.
#include <gmock/gmock.h>

#include "game/cards/skill/SkillDetailWindow.h"
#include "game/master/GameMessage.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using W = SkillDetailWindow;
using Row = BattleSkillParam::Element;
using Town = CityBattleSkillRow;
using Category = W::SkillCategory;

// The clans are cast from their numbers; the messages print 3 as 織田家 and 4 as 徳川家.
constexpr auto kOda = static_cast<CardParam::eFamily>(3);
constexpr auto kTokugawa = static_cast<CardParam::eFamily>(4);

// The rows are plain values built in each test, so the messages and clan names need loading only
// once for the whole suite. No window is created, since the functions under test are called on the
// class itself.
class SkillTexts : public testing::Test {
protected:
    static void SetUpTestSuite() { LoadMasterData(); }

    // Keeps only the descriptions, in list order. The expectations below therefore check the order
    // of the entries too, which follows the window's own layout and not the order in which a test
    // sets the fields.
    static std::vector<std::string> Texts(const W::DispIconNames& list) {
        std::vector<std::string> texts;
        for (const W::TextData& entry : list.textDataList) texts.push_back(entry.description);
        return texts;
    }
    // Serves card skills and town skills alike. All lists are built and one is picked by the
    // category's number, so the categories must be numbered in the order in which the lists are
    // filled; a number beyond the end throws.
    template <class R>
    static W::DispIconNames List(const R& row, Category category) {
        return W::FillCategoryLists(row).at(static_cast<size_t>(category));
    }
    // Starts the line count at zero for each call and hands it out only if asked, so a count left
    // by an earlier case cannot mix into the next.
    static std::string Effect(const Row& row, int* lines = nullptr) {
        int cnt = 0;
        std::string text = W::SetSkillEffectString(row, cnt);
        if (lines) *lines = cnt;
        return text;
    }
};

TEST_F(SkillTexts, TurnsRangeAndArea) {
    EXPECT_EQ(W::getTurnCountText(0), "-");
    EXPECT_EQ(W::getTurnCountText(99), "永続");
    EXPECT_EQ(W::getTurnCountText(5), "5");

    Row row;
    // A range above 100 is a cross whose reach is the rest: 103 is reach 3 and reads 3(十字). Zero
    // is shown as two dashes, while zero turns above give a single one.
    for (const auto& [range, text] : std::vector<std::pair<int, std::string>>{{0, "--"}, {3, "3"}, {103, "3(十字)"}}) {
        row.m_SkillRange = range;
        EXPECT_EQ(W::SetSkillRangeString(row), text) << range;
    }
    // The hundreds choose the shape and the rest its size, but the size words differ by shape: a
    // rest of 3 is 大 for 803 and 中 for 203, and a rest of 2 is 中 for 802 and 小 for 1502. Numbers
    // that match no shape give an empty text, except -1, which counts as a single unit.
    const std::vector<std::pair<int, std::string>> areas{
        {-1, "一部隊"},           {1, "一部隊"},        {4, "菱形(大)"},      {105, "一列(中)"},
        {203, "十字(中)"},        {201, "十字(小)"},    {500, "全対象位置"},  {803, "八方(大)"},
        {802, "八方(中)"},        {1000, "一部隊選択"}, {1502, "波動型(小)"}, {1503, "波動型(中)"},
        {1802, "まだら壱型(中)"}, {2004, "槌型(大)"},   {2100, ""},           {-150, ""},
    };
    for (const auto& [area, text] : areas) {
        row.m_AreaID = area;
        EXPECT_EQ(W::SetSkillAreaString(row), text) << area;
    }
    row.m_AreaID = 2100;
    row.m_SPAreaID = BattleSkillParam::eSPAreaID::GridChain;
    EXPECT_EQ(W::SetSkillAreaString(row), " + 隣接連鎖") << "the chain follows whatever the shape";
}

TEST_F(SkillTexts, TargetNamesFewJobsOrTheMissingOnes) {
    using BattleSkillParam::eTargetType;
    Row row;
    row.m_TargetType = eTargetType::Enemy;
    // Each bit is a job: 0x01 bow, 0x02 spear, 0x04 cavalry, 0x10 ninja. 0x3F is the six unit jobs
    // together and 0x800 the buildings. Few bits are listed with のみ, and nearly full masks name
    // what is missing with 以外.
    row.m_TargetCondition = 0x02 | 0x04;
    EXPECT_EQ(W::SetSkillTargetString(row), "敵部隊(槍・騎馬のみ)");
    row.m_TargetType = eTargetType::Player;
    row.m_TargetCondition = 0x3F;
    EXPECT_EQ(W::SetSkillTargetString(row), "味方部隊(建物以外)");
    row.m_TargetCondition = 0x3F | 0x800;
    EXPECT_EQ(W::SetSkillTargetString(row), "味方部隊");
    // With every job allowed the clans alone fill the bracket. Once the jobs are narrowed below,
    // both are joined by の and share a single のみ.
    row.m_ClanRestriction = {kOda, kTokugawa};
    EXPECT_EQ(W::SetSkillTargetString(row), "味方部隊(織田家・徳川家のみ)");
    row.m_TargetCondition = 0x01;
    EXPECT_EQ(W::SetSkillTargetString(row), "味方部隊(織田家・徳川家の弓のみ)");
    // A clan damage rate turns the same clan list into a damage bonus, which belongs to the
    // special list, so the clans leave the target text.
    row.m_ClanDamageRate = 1.2f;
    EXPECT_EQ(W::SetSkillTargetString(row), "味方部隊(弓のみ)") << "a clan that changes the damage is no target";
    row.m_TargetType = static_cast<eTargetType>(9);
    EXPECT_EQ(W::SetSkillTargetString(row), "(弓のみ)") << "an unknown target type adds nothing";

    Town town;
    // The same mask reads differently for a town skill: 0x3F is no restriction at all here, where
    // a card skill says that buildings are left out.
    town.m_TargetCondition = 0x3F;
    EXPECT_EQ(W::SetSkillTargetString(town), "制限なし");
    // The second clan slot is empty and is skipped, without a separator being left behind.
    town.m_ClanRestriction = {kOda, {}};
    EXPECT_EQ(W::SetSkillTargetString(town), "織田家のみ");
    town.m_TargetCondition = 0x3F & ~0x10;
    EXPECT_EQ(W::SetSkillTargetString(town), "織田家の忍者以外");
}

TEST_F(SkillTexts, EffectLinesAndTheirCount) {
    using BattleSkillParam::eSkillType;
    Row rated;
    rated.m_Type = eSkillType::AreaAttack_Bow;
    // A rate of this size is named by a word, 1.6 being 大. The two hits are certain and the
    // maximum of 4 comes with a chance, so the second line promises 4 - 2 = 2 more. That chance is
    // worded too: 0.6 is 高 and 0.3 is 中.
    rated.m_DamageRate = 1.6f;
    rated.m_AttackNum = 2;
    rated.m_AttackNumMax = 4;
    rated.m_AttackNumMaxRate = 0.6f;
    int lines = 0;
    EXPECT_EQ(Effect(rated, &lines), "対象にダメージ(大)×2連撃\n確率(高)で追加ダメージ×2連撃");
    EXPECT_EQ(lines, 2);
    rated.m_AttackNumMaxRate = 0.3f;
    EXPECT_EQ(Effect(rated), "対象にダメージ(大)×2連撃\n確率(中)で追加ダメージ×2連撃");
    rated.m_AttackNumMaxRate = 1;
    EXPECT_EQ(Effect(rated), "対象にダメージ(大)×4連撃") << "a certain maximum is the hit count";

    Row fixed = rated;
    // A value as large as 300 is taken as fixed damage and printed as it is. The chance is put
    // back below 1 so that the hits read ×2 again; the defence and retreat values are set to prove
    // that they add no line.
    fixed.m_DamageRate = 300;
    fixed.m_AttackNumMaxRate = 0.5f;
    fixed.m_DefenceReductionRate = -0.25f;
    fixed.m_RetreatRate = 1;
    EXPECT_EQ(Effect(fixed, &lines), "対象にダメージ(300)×2連撃") << "fixed damage shows no extra lines";
    EXPECT_EQ(lines, 1);

    Row ignore;
    ignore.m_Type = eSkillType::AreaAttack_Gun;
    ignore.m_DamageRate = 0.5f;
    // The negative reduction is shown without its sign, as 30%. The absorbed share of 0.125 is
    // 12.5% and reads 13%, so this number is rounded, unlike the tolerances tested further down,
    // which are cut off.
    ignore.m_DefenceReductionRate = -0.3f;
    ignore.m_Soldier = 0.125f;
    EXPECT_EQ(Effect(ignore, &lines),
              "対象にダメージ(小)\n防御の30%分無視のダメージ\nダメージ量に応じた兵力を吸収(13%)");
    EXPECT_EQ(lines, 3);

    Row heal;
    heal.m_Type = eSkillType::Recovery;
    heal.m_Soldier = 0.2f;
    // Works as a switch that adds the second line; its value is not printed.
    heal.m_OverSoldierMax = 1;
    EXPECT_EQ(Effect(heal, &lines), "対象の兵力を回復(20%)\n最大兵力超過回復");
    EXPECT_EQ(lines, 2);

    Row change;
    change.m_Type = eSkillType::Other;
    // Job 3 is the one printed as 鉄砲兵. The job change and the turns added to running effects are
    // separate fields, and each gives a line of its own.
    change.m_ChangeJob = CardParam::eJobType{3};
    change.m_ChangeTurn = 2;
    EXPECT_EQ(Effect(change, &lines), "兵科を鉄砲兵に変更する(もう一度使うと戻る)\n継続中のスキル効果を延長 2ターン");
    EXPECT_EQ(lines, 2);

    Row raise;
    raise.m_Type = eSkillType::PowerUp;
    raise.m_InvalidAvoid = true;
    EXPECT_EQ(Effect(raise, &lines), "回避効果を無視する") << "a first line has no break before it";
    EXPECT_EQ(lines, 1);

    Town town;
    // The town calls pass the counter directly, past the helper that zeroes it, so it is reset
    // here from the 1 of the last card case.
    lines = 0;
    EXPECT_EQ(W::SetSkillEffectString(town, lines), "");
    EXPECT_EQ(lines, 0);
    // Town texts end each line with a break, the last one included, whereas card texts put breaks
    // only between lines. Two effects therefore give two lines and a trailing break.
    town.m_DropKomeRate_PtP = 0.1f;
    town.m_BattleExpUp = 1;
    EXPECT_EQ(W::SetSkillEffectString(town, lines),
              "東西戦・個人戦の米ドロップ確率アップ\n東西戦と個人戦で得られる城主経験値が大上昇\n");
    EXPECT_EQ(lines, 2);
}

TEST_F(SkillTexts, AnEmptyRowHasOnlyEmptyLists) {
    // All seven lists are returned with their titles and colours even when nothing is in them, so
    // a caller may index by category but has to test for an empty list before showing it.
    const std::vector<W::DispIconNames> lists = W::FillCategoryLists(Row{});
    ASSERT_EQ(lists.size(), 7u);
    EXPECT_EQ(lists[0].titleName, "能力強化");
    EXPECT_EQ(lists[5].iconFrameColor, W::kWhite);
    for (const W::DispIconNames& list : lists) EXPECT_TRUE(list.textDataList.empty()) << list.titleName;
}

TEST_F(SkillTexts, RaisedAndLoweredValuesByTheirThresholds) {
    using testing::ElementsAre;
    Row row;
    // Attack is a factor, 1.5 giving 150% and the stronger wording 大上昇, while defence is a share,
    // 0.2 giving 20%. Movement is cut to a whole number, so 0.5 is still listed but as +0. The
    // skill damage of exactly 1 changes nothing and gets no entry.
    row.m_Attack = 1.5f;
    row.m_Diffence = 0.2f;
    row.m_Move = 0.5f;
    row.m_AvoidRateChange = 10;
    row.m_ChangeSDamage = 1;
    row.m_EffectSkillPoint = 2;
    EXPECT_THAT(Texts(List(row, Category::StatusUp)),
                ElementsAre("攻撃 大上昇！ 150%", "防御 上昇！ 20%", "回避率 上昇！ +10%", "移動力 +0！ ",
                            "スキル発動 短縮！ 2ターン"));
    EXPECT_EQ(List(row, Category::StatusUp).textDataList[4].iconName, "UI_battle_stus_skillspeed");

    // Clears the raised values, so that only what is set from here on can reach the lowered list.
    row = {};
    row.m_Attack = -1.5f;
    row.m_Range = -2;
    row.m_ChangeSRange = -1;
    row.m_ChangeSDamage = 0.5f;
    row.m_EffectSkillPoint = -2;
    // The lowest power is shown as what remains, 1 - 0.2 = 80%. The other lowered values show
    // their amount, the attack without its sign and the two ranges with it.
    row.m_amplitudeLow = -0.2f;
    EXPECT_THAT(Texts(List(row, Category::StatusDown)),
                ElementsAre("攻撃 大低下！ 150%", "射程 -2！ ", "スキル射程 -1！ ", "スキル発動 遅延！ 2ターン",
                            "最低威力 低下！ 80%"));

    Town town;
    // The same numbers read differently for a town skill: the delay keeps its minus sign, and the
    // lowest power shows the loss of 20% and not the 80% that remain.
    town.m_EffectSkillPoint = -2;
    town.m_AmplitudeLow = -0.2f;
    EXPECT_THAT(Texts(List(town, Category::StatusDown)),
                ElementsAre("スキル発動 遅延！ -2ターン遅延", "最低威力 低下！ 20%"));
}

TEST_F(SkillTexts, TolerancesTruncateInSinglePrecision) {
    using testing::ElementsAre;
    Row row;
    // A negative factor is a raised tolerance and a positive protection count a granted one. Both
    // belong to the raised list, and neither needs a duration.
    row.m_Lancer = -0.1f;
    row.m_PreventPoison = 2;
    EXPECT_THAT(Texts(List(row, Category::ResistUp)), ElementsAre("槍兵耐性上昇！ 10%", "毒防止 2回"));

    // Without a duration the job factors are power against those jobs, in the special list.
    row = {};
    // A factor below 1 prints its distance from 1 and one above prints itself, both cut to whole
    // percents. In single precision 1 - 0.8 is slightly under 0.2, hence 19, and 1.05 is slightly
    // under its decimal value, hence 104.
    row.m_Lancer = 0.8f;
    row.m_Cavalry = 0.85f;
    row.m_Archer = 1.05f;
    row.m_Gunner = 1.2f;
    // Negative counts take protections away and go to the lowered list. The seal comes before the
    // poison there, although it is set after it here.
    row.m_PreventPoison = -1;
    row.m_PreventSealSkill = -2;
    EXPECT_THAT(Texts(List(row, Category::ResistDown)), ElementsAre("スキル封印無効 -2回", "毒防止 -1回"));
    const W::DispIconNames special = List(row, Category::Special);
    EXPECT_THAT(Texts(special), ElementsAre("槍兵に対して威力19%", "騎馬に対して威力14%", "弓兵に対して威力104%",
                                            "鉄砲に対して威力120%"));
    // The colour follows the side of 1 on which the factor lies: 0.8 is marked as lowered and 1.2
    // as raised.
    EXPECT_EQ(special.textDataList[0].descriptionColor, W::LABELCOLOR_DOWN);
    EXPECT_EQ(special.textDataList[3].descriptionColor, W::LABELCOLOR_UP);
    EXPECT_TRUE(special.textDataList[3].setColor);

    // A duration alone moves all four factors out of the special list. They now read as a change
    // from 1: 0.8 is -20% and 1.2 is 20%, while 1.05 falls just short of 5 and is cut to 4%.
    row.m_Turn = 5;
    EXPECT_THAT(Texts(List(row, Category::ResistDown)),
                ElementsAre("スキル封印無効 -2回", "毒防止 -1回", "槍兵耐性低下！ -20%", "騎馬耐性低下！ -15%",
                            "弓兵耐性低下！ 4%", "鉄砲耐性低下！ 20%"));
    EXPECT_TRUE(List(row, Category::Special).textDataList.empty());

    Town town;
    town.m_Archer = 1.05f;
    town.m_PreventPoison = -1;
    EXPECT_THAT(Texts(List(town, Category::ResistDown)), ElementsAre("弓兵耐性低下！ 4%"))
        << "a town skill lists its tolerances whatever its duration, and removes no protection";
}

TEST_F(SkillTexts, AilmentsWithTheirChance) {
    using testing::ElementsAre;
    Row row;
    // Six bits are set but only three give an entry: the two ailments, and the concealment, which
    // goes to the special list. The other bits must leave no empty entry behind.
    row.m_StateChange = 1 << 7 | 1 << 0 | 1 << 2 | 1 << 4 | 1 << 5 | 1 << 9;
    // One chance serves every ailment in the row, so 30% stands behind both. The poison adds its
    // own bracket with the share of the soldiers it takes, 0.1 being 10%.
    row.m_ChangeRateNormal = 0.3f;
    row.m_PoisonDecreaseRate = 0.1f;
    EXPECT_THAT(Texts(List(row, Category::BadStatus)),
                ElementsAre("スキル封印！ 30%", "毒！ 30%(最大兵力の10%のダメージを与える)"));
    EXPECT_THAT(Texts(List(row, Category::Special)), ElementsAre("潜伏化"));

    Town town;
    // The town row is given no chance, so its ailments carry none, and the poison's share follows
    // directly without a bracket.
    town.m_StateChange = 1 << 7 | 1 << 3;
    town.m_PoisonDecreaseRate = 0.1f;
    EXPECT_THAT(Texts(List(town, Category::BadStatus)),
                ElementsAre("攻撃不可！", "毒！ 最大兵力の10%のダメージを与える"));
}

TEST_F(SkillTexts, CancelEntriesByTheirFlag) {
    struct Case {
        // 1 takes away the raised values, 2 the lowered ones, and 3 both in a single entry. 4
        // concerns only the seal, which has one wording for every flag.
        int flag;
        std::vector<std::string> texts;
        Color colour;
    };
    // Attack (two messages), spear (a unit's), seal (one message).
    const std::vector<Case> cases{
        {0, {}, {}},
        {1, {"攻撃上昇 解除！", "槍兵耐性上昇 解除！", "スキル封印 解除！"}, W::LABELCOLOR_DOWN},
        {2, {"攻撃低下 解除！", "槍兵耐性低下 解除！", "スキル封印 解除！"}, W::LABELCOLOR_UP},
        {3,
         {"攻撃上昇 解除！ 攻撃低下 解除！", "槍兵耐性上昇 解除！ 槍兵耐性低下 解除！", "スキル封印 解除！"},
         W::kWhite},
        {4, {"スキル封印 解除！"}, W::kWhite},
    };
    for (const Case& c : cases) {
        Row row;
        // One column of each kind is given the same flag, so a single case covers all three
        // wordings.
        row.m_AtkCngCancel = row.m_LanCngCancel = row.m_SSkCngCancel = c.flag;
        const W::DispIconNames list = List(row, Category::Recover);
        EXPECT_EQ(Texts(list), c.texts) << c.flag;
        // For flag 0 the list is empty and this loop checks nothing; the comparison of the texts
        // above covers that case.
        for (const W::TextData& entry : list.textDataList) {
            EXPECT_TRUE(entry.setColor);
            EXPECT_EQ(entry.descriptionColor, c.colour) << c.flag;
        }
    }
    EXPECT_TRUE(List(Town{}, Category::Recover).textDataList.empty());
}

TEST_F(SkillTexts, SpecialRowsAndTheClanRow) {
    using testing::ElementsAre;
    Row row;
    row.m_ChangeRate = 0.25f;
    row.m_ProbabPursuitMax = 3;
    row.m_ProbabPursuitRate = 0.5f;
    // The factor counts from 1, so 1.5 reads as 50% up. The clan rate below it uses the sign
    // instead: -0.2 is 20% down.
    row.m_SealDamageUpRate = 1.5f;
    row.m_ClanRestriction = {kOda, {}};
    row.m_ClanDamageRate = -0.2f;
    row.m_Turn = 2;
    const W::DispIconNames special = List(row, Category::Special);
    EXPECT_THAT(Texts(special),
                ElementsAre("一撃撤退 25%", "追撃の構え！ 3連撃 50%", "スキル封印状態の対象に対して威力50%アップ",
                            "織田家に対して威力20%ダウン"));
    EXPECT_EQ(special.textDataList[0].iconName, "UI_battle_stus_ichigeki");
    // The clan row borrows a status icon according to its direction, the defence icon for a
    // lowered rate, and is told apart by its own icon colour.
    EXPECT_EQ(special.textDataList[3].iconName, "UI_battle_stus_def");
    EXPECT_EQ(special.textDataList[3].iconColor, W::kClanIconColor);
    EXPECT_EQ(special.textDataList[3].descriptionColor, W::LABELCOLOR_DOWN);

    // Only adds the remark that the chance falls with distance; the rate itself is not shown.
    row.m_DeadlyBlowReduceRate = 0.1f;
    row.m_ClanDamageRate = 0.5f;
    EXPECT_THAT(Texts(List(row, Category::Special)),
                ElementsAre("一撃撤退 25%(距離で確率が下がる)", "追撃の構え！ 3連撃 50%",
                            "スキル封印状態の対象に対して威力50%アップ"))
        << "a clan rate from 0 to 1 shows nothing";

    Town town;
    // The recovery is set second but listed first, since the list has an order of its own.
    town.m_SkillReflectPenetrate = 1;
    town.m_Cure = 0.1f;
    EXPECT_THAT(Texts(List(town, Category::Special)), ElementsAre("毎手回復！ 10%", "反射貫通！"));
}

TEST_F(SkillTexts, TheLongestListsAreThoseThatTheWindowMustHold) {
    Row row;
    // Pointers to members let one loop set all 40 cancel columns. Flag 3 puts both directions into
    // one entry, so each column gives at most one row: 40 less the three without a row are 37. A
    // newly added cancel column has to be entered here too, or this is no longer the longest list.
    for (int BattleSkillParam::Element::*cancel : {&Row::m_AtkCngCancel,         &Row::m_DefCngCancel,
                                                   &Row::m_SklCngCancel,         &Row::m_LanCngCancel,
                                                   &Row::m_CavCngCancel,         &Row::m_ArcCngCancel,
                                                   &Row::m_GunCngCancel,         &Row::m_NinCngCancel,
                                                   &Row::m_GCaCngCancel,         &Row::m_RanCngCancel,
                                                   &Row::m_MovCngCancel,         &Row::m_RecCngCancel,
                                                   &Row::m_SSkCngCancel,         &Row::m_DCtCngCancel,
                                                   &Row::m_DAkCngCancel,         &Row::m_IncCngCancel,
                                                   &Row::m_DomCngCancel,         &Row::m_DRcCngCancel,
                                                   &Row::m_PoisonCancel,         &Row::m_SRgCngCancel,
                                                   &Row::m_SArCngCancel,         &Row::m_GatCngCancel,
                                                   &Row::m_TurCngCancel,         &Row::m_YagCngCancel,
                                                   &Row::m_TenCngCancel,         &Row::m_ReflectSkillCancel,
                                                   &Row::m_ReflectAttackCancel,  &Row::m_ReviveCancel,
                                                   &Row::m_DefenceInvalidCancel, &Row::m_AmplitudeLowCancel,
                                                   &Row::m_AmplitudeHighCancel,  &Row::m_ProbabPursuitCancel,
                                                   &Row::m_SurviveCancel,        &Row::m_ScapegoatCancel,
                                                   &Row::m_SDmCngCancel,         &Row::m_PenetrateCancel,
                                                   &Row::m_SFDmCngCancel,        &Row::m_ORecCngCancel,
                                                   &Row::m_ARCngCancel,          &Row::m_SAvCancel}) {
        row.*cancel = 3;
    }
    EXPECT_EQ(List(row, Category::Recover).textDataList.size(), 37u) << "three cancel columns have no row";
}

TEST_F(SkillTexts, ListsStartBelowTheEffectText) {
    // Three lines of effect text put the first list 84 units lower than none, from 17 to -67,
    // which comes to 28 a line. The line count from the effect text therefore has to be right, or
    // the lists would overlap it.
    EXPECT_EQ(W::FirstListPosition(3).y, -67);
    EXPECT_EQ(W::FirstListPosition(0).y, 17);
    EXPECT_EQ(W::ListHeight(2), 172);
}

}  // namespace
}  // namespace tw
