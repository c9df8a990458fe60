// The window's header texts: turns, target, range, area and the effect lines of a battle or town skill.
#include <algorithm>
#include <array>

#include "base/Number.h"
#include "game/cards/skill/SkillDetailWindow.h"
#include "game/master/ClanParam.h"

namespace tw {
namespace {

// These three values are codes within ordinary number fields, so each is tested before the number
// is printed as it stands.
constexpr int kNoDuration = 0;
constexpr int kLasting = 99;
constexpr int kCrossRange = 100;
// A damage rate of 100 or more is printed as a number, while a smaller one becomes a strength word
// such as "(中)".
constexpr float kFixedDamage = 100;

/// Whole percent: 0.125 gives "13%".
std::string P(float value) {
    return FormatNumber(value, "0%");
}
/// The general number format: 12.5, 30.
std::string G(float value) {
    return FormatNumber(value);
}
std::string D(int value) {
    return std::to_string(value);
}

// The job bits of a target condition, in the order in which their names are written.
struct JobBit {
    int mask;
    const char* name;
};
// The order is that of the written text, not of the bit values: 0x20 stands before 0x10, so the
// mounted gunners are named ahead of the ninja.
constexpr std::array kJobBits{JobBit{0x01, "弓"},   JobBit{0x02, "槍"},       JobBit{0x04, "騎馬"},
                              JobBit{0x08, "鉄砲"}, JobBit{0x20, "騎馬鉄砲"}, JobBit{0x10, "忍者"}};
// One of these five bits is enough for the condition to count as holding buildings; the text does
// not tell them apart.
constexpr int kBuildingBits = 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000;
constexpr const char* kBuildingName = "建物";
constexpr const char* kSeparator = "・";

/// The names of the jobs that the condition holds, or of those it lacks.
std::string JobNames(const std::vector<std::string>& all, const std::vector<bool>& present, bool wanted) {
    // The two lists run in parallel, so present must have an entry for each name in all.
    std::string text;
    for (size_t i = 0; i < all.size(); ++i) {
        if (present[i] != wanted) continue;
        if (!text.empty()) text += kSeparator;
        text += all[i];
    }
    return text;
}

/// "槍・騎馬のみ" for few members, "建物以外" for many; nothing when all are there.
std::string JobSetText(int condition, bool withBuildings, bool& all) {
    std::vector<std::string> names;
    std::vector<bool> present;
    for (const JobBit& bit : kJobBits) {
        names.emplace_back(bit.name);
        present.push_back((condition & bit.mask) != 0);
    }
    // Buildings come last and count as a seventh name for battle skills; town skills choose among
    // the six jobs only, and their "all" means those six.
    if (withBuildings) {
        names.emplace_back(kBuildingName);
        present.push_back((condition & kBuildingBits) != 0);
    }
    const auto members = static_cast<size_t>(std::count(present.begin(), present.end(), true));
    all = members == names.size();
    // The empty text alone would not tell the caller why nothing came back, so the flag is set
    // before this return and the callers branch on it.
    if (all) return {};
    // The shorter list is written. Condition 0x06 has two members and gives "槍・騎馬のみ"; 0x3F with
    // buildings has six of seven, so only the missing one is named: "建物以外".
    constexpr size_t kFewMembers = 3;
    return members <= kFewMembers ? JobNames(names, present, true) + "のみ" : JobNames(names, present, false) + "以外";
}

std::string ClanNames(const std::array<CardParam::eFamily, 2>& clans) {
    std::string text;
    // A value-initialized eFamily means no clan. The first slot decides: when it is empty the
    // result is empty, whatever the second holds.
    if (clans[0] == CardParam::eFamily{}) return text;
    text += ClanParam::Get(clans[0]);
    if (clans[1] != CardParam::eFamily{}) text += kSeparator + ClanParam::Get(clans[1]);
    return text;
}

const char* TargetTypeText(BattleSkillParam::eTargetType type) {
    switch (type) {
        case BattleSkillParam::eTargetType::All: return "敵・味方部隊";
        case BattleSkillParam::eTargetType::Player: return "味方部隊";
        case BattleSkillParam::eTargetType::Enemy: return "敵部隊";
        case BattleSkillParam::eTargetType::WithoutOwn: return "自部隊以外";
        case BattleSkillParam::eTargetType::PlayerWithoutOwn: return "自部隊以外の味方部隊";
    }
    return "";
}

// The least remainders of an area id that make a shape large and medium; below them it is small.
struct SizeSteps {
    int large, medium;
};
constexpr SizeSteps kPlainSteps{4, 2};
constexpr SizeSteps kQueenSteps{3, 2};

std::string Sized(const char* shape, int r, int large, int medium) {
    // The large step is tested first, so it must not be lower than the medium one.
    const char* size = r >= large ? "(大)" : r >= medium ? "(中)" : "(小)";
    return std::string(shape) + size;
}

// Takes an area id already split by SetSkillAreaString: q is the id divided by 100 and selects the
// shape, r is the remainder and selects the size.
std::string ShapeText(int q, int r) {
    // Shapes that read the same whatever their size.
    switch (q) {
        // This shape has its own steps, one higher for medium than for small, and a remainder
        // below 2 means a single unit with no size word.
        case 0:
            if (r >= 4) return "菱形(大)";
            if (r == 3) return "菱形(中)";
            if (r == 2) return "菱形(小)";
            return "一部隊";
        case 1: return Sized("一列", r, 6, 3);
        case 5: return "全対象位置";
        case 10: return "一部隊選択";
        case 11: return "全味方部隊位置から十字範囲";
        case 15: return Sized("波動型", r, 5, 3);
        default: break;
    }
    // The index is q, so the order must not change. The null entries are the numbers that the
    // switch above has already answered.
    static const std::array<const char*, 21> kNames{nullptr,      nullptr,      "十字",  "×字",    "矩形",   nullptr,
                                                    "横一列",     "縦一列",     "八方",  "大砲型", nullptr,  nullptr,
                                                    "太一列",     "太十字",     "太×字", nullptr,  "囲み型", "格子型",
                                                    "まだら壱型", "まだら弐型", "槌型"};
    // A number outside the table gives an empty text rather than a read past its end.
    if (q < 0 || q >= static_cast<int>(kNames.size()) || !kNames[q]) return {};
    // These three shapes become large one step earlier: id 803 gives "八方(大)", while 203 gives
    // "十字(中)".
    const bool queenLike = q == 8 || q == 18 || q == 19;
    const SizeSteps& steps = queenLike ? kQueenSteps : kPlainSteps;
    return Sized(kNames[q], r, steps.large, steps.medium);
}

const char* UnitName(CardParam::eJobType job) {
    // Indexed by the numeric value of the job, so the entries must follow the enum. Here the ninja
    // come before the mounted gunners, unlike in kJobBits.
    static constexpr std::array kNames{"弓兵", "槍兵", "騎馬兵", "鉄砲兵", "忍び", "騎馬鉄砲兵"};
    const int index = static_cast<int>(job);
    return index >= 0 && index < static_cast<int>(kNames.size()) ? kNames[index] : "";
}

const char* Strength(float rate) {
    // The steps are tested from the top down, and each lower bound belongs to its word: 0.8 gives
    // "(中)", 1.5 gives "(大)".
    if (rate >= 4) return "(極大)";
    if (rate >= 2.2f) return "(特大)";
    if (rate >= 1.5f) return "(大)";
    if (rate >= 0.8f) return "(中)";
    if (rate >= 0.4f) return "(小)";
    return "(極小)";
}

/// The chance word compares in double on the single-precision rate, so that 0.6f counts as above 0.6.
const char* ChanceWord(float rate) {
    const double value = rate;
    if (value > 0.6) return "高";
    // The same widening applies here: 0.3f is slightly above the double 0.3 and gives "中".
    if (value > 0.3) return "中";
    return "低";
}

// Each text ends with the bracket that DamageText has opened, and so does the fallback, which
// keeps the brackets paired for other types.
const char* DifferenceText(BattleSkillParam::eDamageType type) {
    switch (type) {
        case BattleSkillParam::eDamageType::Attack: return "自身の武力 - 相手の武力)";
        case BattleSkillParam::eDamageType::Defence: return "自身の防御 - 相手の防御)";
        case BattleSkillParam::eDamageType::Intelligence: return "自身の知力 - 相手の知力)";
        case BattleSkillParam::eDamageType::MaxHP: return "自身の最大兵力 - 相手の最大兵力)";
    }
    return ")";
}

const char* RatedKind(BattleSkillParam::eDamageType type) {
    switch (type) {
        case BattleSkillParam::eDamageType::MaxHP: return "対象に最大兵力依存ダメージ";
        case BattleSkillParam::eDamageType::Intelligence: return "対象に知力依存ダメージ";
        case BattleSkillParam::eDamageType::Defence: return "対象に防御依存ダメージ";
        default: return "対象にダメージ";
    }
}

/// The hits of a multi-hit skill: the maximum when it is certain, else the count.
int HitCount(const SkillDetailWindow::BattleRow& e) {
    // With 3 hits and a maximum of 5, a rate of 1 gives 5; a rate of 0.5 gives 3, and the rated
    // branch of DamageText then announces the other 2 on a line of its own.
    return e.m_AttackNumMax > e.m_AttackNum && e.m_AttackNumMaxRate == 1 ? e.m_AttackNumMax : e.m_AttackNum;
}

// Adds no line break itself: the caller puts one into the line, and cnt must rise by one per line
// so that it matches the text.
void AddLine(std::string& text, int& cnt, const std::string& line) {
    text += line;
    ++cnt;
}

// The first matching kind wins: a share of the current troops, a fixed number, a difference of two
// values, or a rated strength. Only the rated kind goes on to the lines about extra hits, ignored
// defence and growing damage.
std::string DamageText(const SkillDetailWindow::BattleRow& e, int& cnt) {
    constexpr int kMultiHit = 2;
    const bool multi = e.m_AttackNum >= kMultiHit;
    const bool random = e.m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Random;
    std::string text;
    if (e.m_PDamageRate > 0) {
        text = "対象にダメージ(現兵力の" + P(e.m_PDamageRate) + ")";
    } else if (e.m_DamageRate >= kFixedDamage) {
        text = "対象にダメージ(" + G(e.m_DamageRate) + ")";
        if (multi) text += "×" + D(HitCount(e)) + "連撃";
        if (random) AddLine(text, cnt, "\nランダム振り分け");
    } else if (e.m_diffDamage == 1) {
        text = std::string("対象にダメージ(") + DifferenceText(e.m_DamageType);
        if (multi) text += " ×" + D(HitCount(e)) + "連撃";
        if (random) AddLine(text, cnt, "\nランダム振り分け");
    } else {
        text = std::string(RatedKind(e.m_DamageType)) + Strength(e.m_DamageRate);
        if (multi) text += "×" + D(HitCount(e)) + "連撃";
        // Only an uncertain maximum gets this line. With 2 hits, a maximum of 4 and a rate of 0.5,
        // the text reads "×2連撃" and then "確率(中)で追加ダメージ×2連撃".
        if (e.m_AttackNumMax > e.m_AttackNum && e.m_AttackNumMaxRate > 0 && e.m_AttackNumMaxRate < 1) {
            AddLine(text, cnt,
                    std::string("\n確率(") + ChanceWord(e.m_AttackNumMaxRate) + ")で追加ダメージ×" +
                        D(e.m_AttackNumMax - e.m_AttackNum) + "連撃");
        }
        // Reductions are stored as negative fractions, so the factor -100 turns -0.125 into the
        // 12.5 that is shown.
        if (e.m_DefenceReductionRate < 0) {
            const float share = e.m_DefenceReductionRate * -100.0f;
            AddLine(text, cnt, "\n防御の" + G(share) + "%分無視のダメージ");
        }
        if (e.m_ResistReductionRate < 0) {
            const float share = e.m_ResistReductionRate * -100.0f;
            AddLine(text, cnt, "\nスキル耐性上昇値の" + G(share) + "%分無視のダメージ");
        }
        if (random) AddLine(text, cnt, "\nランダム振り分け");
        if (e.m_RetreatRate > 0) {
            const char* size = e.m_RetreatRate >= 0.8f ? "(大)" : e.m_RetreatRate >= 0.4f ? "(中)" : "(小)";
            AddLine(text, cnt, std::string("\n自軍撤退数に応じてダメージアップ") + size);
        }
        if (e.m_ChargeMoveRate > 0) {
            // The steps differ from effect to effect: 0.25 is already large here but small for the
            // retreat and chain lines.
            const char* size = e.m_ChargeMoveRate >= 0.25f ? "(大)" : e.m_ChargeMoveRate >= 0.15f ? "(中)" : "(小)";
            AddLine(text, cnt, std::string("\n最初の対象との距離が遠いほどダメージアップ") + size);
        }
        if (e.m_ChainDamageUpRate > 0) {
            const float rate = e.m_ChainDamageUpRate;
            const char* size = rate >= 1.5f ? "(特大)" : rate >= 0.8f ? "(大)" : rate >= 0.4f ? "(中)" : "(小)";
            AddLine(text, cnt, std::string("\n連鎖数が多いほどダメージアップ") + size);
        }
    }
    // Applies to all four damage kinds. The same field is the healed share in a recovery skill.
    if (e.m_Soldier > 0) AddLine(text, cnt, "\nダメージ量に応じた兵力を吸収(" + P(e.m_Soldier) + ")");
    ++cnt;  // the damage line itself
    return text;
}

/// A line after others begins on a line of its own.
void AddFollowingLine(std::string& text, int& cnt, const std::string& line) {
    // The break depends on the count, not on the text, so the caller's cnt should start at 0 for
    // the first line to begin without one.
    if (cnt >= 1) text += "\n";
    AddLine(text, cnt, line);
}

}  // namespace

std::string SkillDetailWindow::getTurnCountText(int nTurn) {
    if (nTurn == kNoDuration) return "-";
    if (nTurn == kLasting) return "永続";
    return D(nTurn);
}

std::string SkillDetailWindow::SetSkillTargetString(const BattleRow& elem) {
    std::string text = TargetTypeText(elem.m_TargetType);
    const auto& clans = elem.m_ClanRestriction;
    // Clans are written as a restriction only while the clan damage rate is zero.
    const bool showClans =
        elem.m_ClanDamageRate == 0 && (clans[0] != CardParam::eFamily{} || clans[1] != CardParam::eFamily{});
    if (showClans) {
        text += "(";
        if (clans[0] != CardParam::eFamily{}) text += ClanNames(clans);
    }
    bool all = false;
    const std::string jobs = JobSetText(elem.m_TargetCondition, true, all);
    if (all) return showClans ? text + "のみ)" : text;
    // The bracket is opened once, either above with the clans or here, and closed once below.
    // Without clans the result is like "敵部隊(槍・騎馬のみ)"; with them, the clan names and "の" come
    // before the jobs.
    text += showClans ? "の" : "(";
    return text + jobs + ")";
}

std::string SkillDetailWindow::SetSkillTargetString(const TownRow& elem) {
    std::string text = ClanNames(elem.m_ClanRestriction);
    const bool clanSet =
        elem.m_ClanRestriction[0] != CardParam::eFamily{} || elem.m_ClanRestriction[1] != CardParam::eFamily{};
    bool all = false;
    const std::string jobs = JobSetText(elem.m_TargetCondition, false, all);
    // With every job allowed, the text is the clans followed by "のみ", or "制限なし" when no clan is
    // set either.
    if (all) return text + (clanSet ? "のみ" : "制限なし");
    if (clanSet) text += "の";
    return text + jobs;
}

std::string SkillDetailWindow::SetSkillRangeString(const BattleRow& elem) {
    if (elem.m_SkillRange < 1) return "--";
    // Values above 100 carry a cross range: 103 gives "3(十字)", while 100 itself is still printed
    // as a plain number.
    if (elem.m_SkillRange > kCrossRange) return D(elem.m_SkillRange - kCrossRange) + "(十字)";
    return D(elem.m_SkillRange);
}

std::string SkillDetailWindow::SetSkillAreaString(const BattleRow& elem) {
    constexpr int kShapeSize = 100;
    std::string text = ShapeText(elem.m_AreaID / kShapeSize, elem.m_AreaID % kShapeSize);
    if (elem.m_SPAreaID == BattleSkillParam::eSPAreaID::GridChain) text += " + 隣接連鎖";
    return text;
}

// The skill type selects the opening lines; the lines after the switch are added for any type. cnt
// is raised, never reset, by the number of lines written.
std::string SkillDetailWindow::SetSkillEffectString(const BattleRow& elem, int& cnt) {
    std::string text;
    switch (elem.m_Type) {
        case BattleSkillParam::eSkillType::Recovery:
            if (elem.m_Soldier > 0) AddLine(text, cnt, "対象の兵力を回復(" + P(elem.m_Soldier) + ")");
            break;
        case BattleSkillParam::eSkillType::AreaAttack_Bow:
        case BattleSkillParam::eSkillType::AreaAttack_CloseRange:
        case BattleSkillParam::eSkillType::AreaAttack_Gun:
        case BattleSkillParam::eSkillType::ContinuousAttack: text = DamageText(elem, cnt); break;
        case BattleSkillParam::eSkillType::Other:
            if (elem.m_ChangeJob != CardParam::eJobType::eInvalid) {
                AddLine(text, cnt,
                        std::string("兵科を") + UnitName(elem.m_ChangeJob) + "に変更する(もう一度使うと戻る)");
            }
            break;
        default: break;
    }
    // A type that wrote nothing above leaves cnt unchanged, which is why these lines go through
    // AddFollowingLine.
    if (elem.m_ChangeTurn >= 1)
        AddFollowingLine(text, cnt, "継続中のスキル効果を延長 " + D(elem.m_ChangeTurn) + "ターン");
    if (elem.m_ReflectPenetrate == 1) AddFollowingLine(text, cnt, "反射貫通");
    if (elem.m_InvalidAvoid) AddFollowingLine(text, cnt, "回避効果を無視する");
    // The break is fixed here: with a positive m_Soldier, recovery and damage skills have already
    // written a line above.
    if (elem.m_Soldier > 0 && elem.m_OverSoldierMax == 1) AddLine(text, cnt, "\n最大兵力超過回復");
    return text;
}

std::string SkillDetailWindow::SetSkillEffectString(const TownRow& elem, int& cnt) {
    // One positive rate among the six is enough to show the line.
    auto anyAbove0 = [](const std::array<float, 6>& rates) {
        return std::any_of(rates.begin(), rates.end(), [](float rate) { return rate > 0; });
    };
    std::string text;
    auto line = [&](bool shown, const char* words) {
        // Town lines carry their break at the end, unlike battle lines, so a text that is not
        // empty ends with a line break.
        if (shown) AddLine(text, cnt, std::string(words) + "\n");
    };
    line(anyAbove0(elem.m_DropCardRate), "合戦の武将ドロップ確率アップ");
    line(elem.m_DropKomeRate > 0, "合戦の米ドロップ確率アップ");
    line(elem.m_DropZeniRate > 0, "合戦の銭ドロップ確率アップ");
    line(anyAbove0(elem.m_DropCardRate_PtP), "東西戦・個人戦の武将ドロップ確率アップ");
    line(elem.m_DropKomeRate_PtP > 0, "東西戦・個人戦の米ドロップ確率アップ");
    line(elem.m_DropZeniRate_PtP > 0, "東西戦・個人戦の銭ドロップ確率アップ");
    // The two experience lines exclude each other: 0.5 gives "上昇", 1 or more gives "大上昇".
    line(elem.m_BattleExpUp > 0 && elem.m_BattleExpUp < 1, "東西戦と個人戦で得られる城主経験値が上昇");
    line(elem.m_BattleExpUp >= 1, "東西戦と個人戦で得られる城主経験値が大上昇");
    return text;
}

}  // namespace tw
