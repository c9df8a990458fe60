/*
 * Turns a unit's numbers into the figures, colours and fills that labels and gauges draw, without
 * touching the unit or keeping anything between calls. A parameter takes the status change's rate
 * first where it has one, then the gear's bonus, and is compared with its base value before the
 * display cap cuts it. For the gauge, the share of soldiers left feeds both the mask over the lost
 * ones and the damage preview, so the two start from the same raised minimum.
 */
#include "game/battle/hud/BattleStatusText.h"

#include <algorithm>

#include "base/Number.h"
#include "game/data/GlobalData.h"
#include "game/master/BattleJobParam.h"
#include "game/master/GearParam.h"
#include "game/rules/BattleUnit.h"

namespace tw::BattleStatusText {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

/// A rate of the status change: above 1 a factor, below 0 the factor 1 + rate; 0 to 1 leaves the value alone.
int WithRate(int value, float rate) {
    // With 200 as the value, a rate of 1.5 gives 300, -0.25 gives 150 and 0.5 leaves 200.
    if (rate > 1) return Truncate(static_cast<float>(value) * rate);
    if (rate < 0) return Truncate(static_cast<float>(value) * (rate + 1));
    return value;
}

// The colour is chosen from the uncapped value: an agility of 1200 on a base of 1100 shows as 999
// and still as raised. A special unit is shown as raised even when its value lies below the base.
Shown Compared(int value, int origin, bool special, int cap) {
    Shown shown{std::min(value, cap), kWhite};
    if (value > origin || special) {
        shown.color = LABELCOLOR_UP;
    } else if (value < origin) {
        shown.color = LABELCOLOR_DOWN;
    }
    return shown;
}

/// A parameter with its rate and, when the unit carries gear, the gear's bonus on the changed value and the floor.
int WithGear(const BattleUnit& unit, int value, GearParam::eStat stat) {
    const GearParam::Ptr gear = GearParam::Get(unit.gearID, unit.gearLV);
    // Without gear the value goes back as it is, so the floor below applies only to units that
    // carry gear.
    if (!gear) return value;
    // The gear is handed the value after the rate, so a changed parameter can change the bonus
    // too; swapping the two steps would give other figures.
    value += GearParam::GetAddValue(gear, stat, value, unit.gearExtraAbilities);
    return std::max(value, BattleUtil::PARAM_MIN);
}

}  // namespace

Shown Attack(const BattleUnit& unit) {
    // The entries of specialUnitEff go by parameter: 0 belongs to the maximum of soldiers, 1 to
    // attack, 2 to defence and 3 to intelligence.
    const int value = WithGear(unit, WithRate(unit.attack, unit.GetStatusChange().atk), GearParam::eStat::Attack);
    return Compared(value, unit.attack_origin, unit.specialUnitEff[1], GlobalData::ParameterDispMax);
}

Shown Defence(const BattleUnit& unit) {
    const int value = WithGear(unit, WithRate(unit.defence, unit.GetStatusChange().def), GearParam::eStat::Defence);
    return Compared(value, unit.defence_origin, unit.specialUnitEff[2], GlobalData::ParameterDispMax);
}

Shown Intelligence(const BattleUnit& unit) {
    // Neither the status change nor the gear enters here; only the unit's own value is compared.
    return Compared(unit.intelligence, unit.intelligence_origin, unit.specialUnitEff[3], GlobalData::ParameterDispMax);
}

Shown Agility(const BattleUnit& unit) {
    int value = unit.agility;
    if (const GearParam::Ptr gear = GearParam::Get(unit.gearID, unit.gearLV)) {
        // The fixed bonus and the extra abilities are added as plain amounts, and no rate of the
        // status change is applied.
        value += gear->m_Agility_fix + GearExtraAbilityParam::CalcExtraAbility(
                                           unit.gearExtraAbilities, GearExtraAbilityParam::eExtraAbilityType::eAgility);
        value = std::max(value, BattleUtil::PARAM_MIN);
    }
    return Compared(value, unit.agility_origin, false, AgilityDispMax);
}

Shown AfterFactor(int value, float factor, bool special) {
    // Unlike WithRate, a factor between 0 and 1 multiplies here as well. The sign of the factor
    // alone picks the colour, and no display cap is applied.
    if (factor > 0) return {Truncate(static_cast<float>(value) * factor), LABELCOLOR_UP};
    if (factor < 0) return {Truncate(static_cast<float>(value) * (factor + 1)), LABELCOLOR_DOWN};
    return {value, special ? LABELCOLOR_UP : kWhite};
}

Color NameColor(const BattleUnit& unit, bool outline, float alpha) {
    Color color = kWhite;
    if (unit.isBoss) {
        if (unit.corps == BattleUtil::eCorps::East) {
            color = outline ? Color{1, 0.5f, 0, 1} : Color{1, 1, 0, 1};
        } else {
            // Bosses of every side but East share this colour, and the outline takes it too.
            color = {0, 1, 1, 1};
        }
    }
    color.a = alpha;
    return color;
}

std::string HPText(const BattleUnit& unit, int hp, bool capped) {
    // Uncapped, the limit is the largest int, so the clamp then only lifts negative soldiers to 0.
    const int cap = capped ? GlobalData::ParameterDispMax : std::numeric_limits<int>::max();
    const int shownHP = std::clamp(hp, 0, cap);
    const int maxHP = std::min(unit.maxHP, cap);
    std::string tag;
    if (maxHP > unit.maxHP_origin || unit.specialUnitEff[0]) {
        tag = TEXTCOLOR_UP;
    } else if (maxHP < unit.maxHP_origin) {
        tag = TEXTCOLOR_DOWN;
    }
    std::string text = FormatNumber(shownHP) + "[ffffff]/" + tag + FormatNumber(maxHP);
    // The green tag colours only the soldiers, because the white tag before the slash ends it: 500
    // of an unchanged 400 gives "[00ff00]500[ffffff]/400".
    if (maxHP < shownHP) text = "[00ff00]" + text;
    return text;
}

float HPAmount(int hp, int maxHP) {
    // Guards the division; a unit without a maximum has an empty gauge.
    if (maxHP <= 0) return 0;
    const float amount = static_cast<float>(hp) / static_cast<float>(maxHP);
    // 10 of 1000 soldiers would fill 0.01 and are drawn as 0.04, while 0 stays empty. Soldiers
    // above the maximum give more than 1.
    return hp > 0 && amount < MinHPAmount ? MinHPAmount : amount;
}

float MaskFill(float hpAmount) {
    const float fill = 1 - hpAmount;
    if (fill >= 1) return fill;
    // The gauge's end is rounded: the fuller the mask, the less of it the rounding eats.
    float rounding = 0;
    // One step for each full tenth of the mask, each adding a little less than the last: a fill of
    // 0.5 takes five steps, which add up to 0.030, and is drawn as 0.5 * (1 - 0.032) = 0.484.
    const int steps = Truncate(fill * 10);
    for (int i = 0; i < steps; ++i) rounding += 0.008f - 0.001f * static_cast<float>(i);
    return fill * (1 - (0.062f - rounding));
}

float PreviewFill(float fill) {
    // 0.02 is drawn as 0.06 and 0.97 as 0.95, but exactly 0 and 1 stay, so no damage and a whole
    // gauge remain distinct.
    if (fill > 0 && fill < MinGageAmount) return MinGageAmount;
    if (fill > MaxPartialGageAmount && fill < 1) return MaxPartialGageAmount;
    return std::min(fill, 1.0f);
}

Preview DamagePreview(int hp, int maxHP, float lowest, float highest) {
    Preview preview;
    if (maxHP <= 0) return preview;
    const float m = static_cast<float>(maxHP);
    if (hp < maxHP) {
        const float hpAmount = HPAmount(hp, maxHP);
        preview.mask = true;
        preview.maskFill = MaskFill(hpAmount);
        // The preview is measured from the gauge's lost end, so it includes the soldiers already
        // gone: at 600 of 1000, damage of 100 to 200 gives 0.5 and 0.6.
        preview.minAmount = std::min(1 - hpAmount + lowest / m, 1.0f);
        preview.maxAmount = std::min(1 - hpAmount + highest / m, 1.0f);
        preview.barFill = std::min(preview.minAmount, 1.0f);
        if (lowest > 0) {
            if (preview.barFill < MinGageAmount) preview.barFill = MinGageAmount;
            // This share is the damage alone, without the earlier losses: at 990 of 1000, a damage
            // of 960 has a share of 0.96 and the bar is held at 0.95, while minAmount stays at
            // 0.97.
            const float share = lowest / m;
            if (share > MaxPartialGageAmount && share < 1) preview.barFill = MaxPartialGageAmount;
        }
        return preview;
    }
    // Soldiers above the maximum take the damage first and the gauge shows only the rest: at 1100
    // of 1000, damage of 150 to 300 gives 0.05 and 0.2, and the bar is lifted to 0.06.
    const float over = static_cast<float>(std::max(hp - maxHP, 0));
    preview.minAmount = std::clamp((lowest - over) / m, 0.0f, 1.0f);
    preview.maxAmount = std::clamp((highest - over) / m, 0.0f, 1.0f);
    preview.barFill = preview.minAmount > 0 ? PreviewFill(preview.minAmount) : preview.minAmount;
    return preview;
}

BattleSkillParam::Ptr SkillAt(int skillID, int intelligence) {
    if (skillID < 0) return nullptr;
    return BattleSkillParam::GetByIntelligence(skillID, intelligence);
}

std::string SkillLine(const BattleSkillParam::Ptr& skill) {
    if (!skill) return "なし";
    return skill->m_Name + " Lv." + FormatNumber(skill->m_Lv);
}

std::optional<float> JobFactor(const BattleJobRow& row, CardParam::eJobType target) {
    using J = CardParam::eJobType;
    switch (target) {
        case J::eArcher: return row.m_toArcher;
        case J::eLancer: return row.m_toLancer;
        case J::eCavalry: return row.m_toCavalry;
        case J::eArtillery: return row.m_toGunner;
        case J::eNinja: return row.m_toNinja;
        case J::eGunCavalry: return row.m_toGunCavalry;
        case J::eHead: return row.m_toHead;
        case J::eTower: return row.m_toTower;
        case J::eFoodStorehouse: return row.m_toFoodHouse;
        case J::eGate: return row.m_toGate;
        case J::eTurrent: return row.m_toTurrent;
        case J::eYagura: return row.m_toYagura;
        case J::eTenshu: return row.m_toTenshu;
        // An empty result differs from a factor of 0, so a caller has to test for it before using
        // the number.
        default: return std::nullopt;
    }
}

}  // namespace tw::BattleStatusText
