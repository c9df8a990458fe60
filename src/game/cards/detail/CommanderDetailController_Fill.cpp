// Filling the large card from a commander's record and its table rows.
#include <fmt/format.h>

#include "game/cards/CardUtil.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/CitySkillParam.h"
#include "game/master/ClanParam.h"
#include "game/ui/CommonGageController.h"
#include "game/ui/ListArrowController.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
/// Above SSR a card wears the gold job mark and shows its second skill without arousal.
constexpr int kGoldAbove = CardParam::eRarity_SSR;
/// From UR on the frames count on from a later number.
constexpr int kFrameShift = 2;
constexpr int kSkillLabelNum = 3;
constexpr int kTownSkillIndex = 2;

using ABV = ABVersionParam;

// A label that is not set in the scene is passed over, so callers need not test for it.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetPlainText(text);
}

}  // namespace

// Limit breaks only choose between two runs of numbers, and rarity counts within the run. Rarity 3
// gives the fourth picture of the plain run with 0 breaks, and the fourth of the other run with 1
// break or with 4.
int CommanderDetailController::BackgroundTextureID(int rarity, int limitBreakNum) {
    return rarity + (limitBreakNum < 1 ? ABV::eABVersion_CommanderBG000 : ABV::eABVersion_CommanderLimitBG000);
}

int CommanderDetailController::FrameTextureID(int rarity, int arousal) {
    constexpr int base = ABV::eABVersion_CommanderFrame000;
    // The aroused R and SR borrow frames of other rarities; the pictures are shared so.
    constexpr int arousedR = base + 7, arousedSR = base + 9;
    // Tested first, so that rarities from UR on skip the shift-free sum below. With arousal 1 such
    // a card gets base + 2 + rarity + 1.
    if (rarity >= CardParam::eRarity_UR) return base + kFrameShift + rarity + arousal;
    if (rarity == CardParam::eRarity_R && arousal >= 1) return arousedR;
    if (rarity == CardParam::eRarity_SR && arousal >= 1) return arousedSR;
    // In this sum an aroused card of rarity r gets the number of a plain card of rarity r + 1. R
    // and SR have been taken out above, so they do not end up there.
    return base + rarity + arousal;
}

std::string CommanderDetailController::JobIconName(CardParam::eJobType job, bool high) {
    const int index = static_cast<int>(job);
    // Jobs outside the table give an empty name, which FillProfile takes as the sign to hide the
    // mark. Index 0 with `high` gives "card_frame_01_00b".
    if (index < 0 || index >= static_cast<int>(JOB_ICON_NAME_ARRAY[0].size())) return {};
    return JOB_ICON_NAME_ARRAY[high ? 1 : 0][index];
}

// The ratio is not clamped: 30 of 120 gives 0.25, but 150 of 100 gives 1.5. The test for 0 keeps
// the division from yielding infinity or NaN.
float CommanderDetailController::GaugeRatio(float value, float reference) {
    if (reference == 0) return value > 0 ? 1.0f : 0.0f;
    return value / reference;
}

// Must run before Disp, which loads whatever rows this leaves in the three pictures. The frame is
// reset before anything else, so a slide begun for the last card cannot carry on under the new
// one.
void CommanderDetailController::UpdateData(const CardPtr& data) {
    ResetSkillFrame();
    m_data = data;
    const CardParam::Ptr row = data ? data->Param() : nullptr;
    // A null card and a card without a table row are treated alike; past this point the filling
    // methods can take both by reference.
    if (!row) {
        ClearAll();
        return;
    }
    // The same card at the cap that its limit breaks have reached, against which the gauges measure.
    const auto evolution = CardEvolutionParam::OfRarity(row->m_Rarity);
    // With m_LvRequire 40 and 2 limit breaks the level is 40 plus twice LIMIT_BREAK_EXTRA_LEVEL.
    // Without an evolution row it falls to 0.
    const int referenceLevel =
        evolution ? evolution->m_LvRequire + CardUtil::LIMIT_BREAK_EXTRA_LEVEL * data->limitBreakNum : 0;
    // Breaks and arousal are copied from the card so that they do not show up as a gap on the
    // gauges.
    const CardData reference(data->cardID, referenceLevel,
                             {.limitBreaks = data->limitBreakNum,
                              .premiumLimitBreaks = data->premiumLimitBreakNum,
                              .superPremiumLimitBreaks = data->superpremiumLimitBreakNum,
                              .arousal = data->arousal});

    FillProfile(*data, *row);
    FillExperience(*data, *row);
    FillStatistics(*data, reference);
    FillPictures(*data, *row);
    SetText(m_LabelCardExplainTitle, row->m_Title);
    SetText(m_LabelCardExplain, row->m_Explanation);
    // Only an aroused card can move its frame to the arousal skills.
    const bool aroused = data->arousal != 0;
    // With the collider off no drag reaches the frame, which then stays on the battle and town
    // skills; the arrow is shown or hidden to match.
    m_SkillFrameDragColider->SetActive(aroused);
    if (aroused) {
        m_ArrowController->Disp();
    } else {
        m_ArrowController->Hide();
    }
    FillBattleSkills(*data, *row);
    m_SkillPanel->resetPanel();
    m_SkillPanel->ResetPosition();
    FillTownSkill(*data, *row);
    FillArousalSkills(*row);
}

void CommanderDetailController::ResetSkillFrame() {
    if (m_ObjSkillButtons) m_ObjSkillButtons->SetActive(true);
    m_bFlicked = false;
    m_bMovingSkillFrame = false;
    m_SkillFrameRoot->SetLocalPosition(Vector3(0));
    // The target goes back to 0 as well, because OnDragSkillFrame judges the frame's place by it
    // and not by the position.
    m_FromPosY_SkillFrame = m_ToPosY_SkillFrame = 0;
}

void CommanderDetailController::ClearAll() {
    for (const Ref<Label>& label :
         {m_LabelNameCard, m_LabelName, m_LabelFamily, m_LabelFamily2, m_LabelGender, m_LabelCost, m_LabelJob,
          m_LabelLv, m_LabelEXP, m_LabelRarity, m_LabelSoldier, m_LabelAttack, m_LabelDefence, m_LabelInteligence,
          m_LabelAgility, m_LabelCardExplainTitle, m_LabelCardExplain}) {
        SetText(label, "");
    }
    for (auto labels : {&m_LabelSkillName, &m_LabelSkillExplain, &m_LabelArousalSkillName, &m_LabelArousalSkillExplain})
        for (const Ref<Label>& label : *labels) SetText(label, "");
    // m_SkillRequests still holds the rows of the card before, so its buttons must not remain on
    // show.
    for (int i = 0; i < kSkillLabelNum; ++i) ShowSkillButton(i, false);
    m_SpriteJob->Object()->SetActive(false);
    m_SpriteRareEffect->Object()->SetActive(false);
    // Without rows Disp requests nothing, and the next UpdateLoading uncovers the emptied content
    // straight away.
    m_Chara.row = m_BG.row = m_Frame.row = nullptr;
}

void CommanderDetailController::FillProfile(const CardData& card, const CardRow& row) {
    SetText(m_LabelNameCard, row.m_Name);
    SetText(m_LabelName, row.m_Name);
    SetText(m_LabelFamily, ClanParam::Get(row.m_Family1));
    SetText(m_LabelFamily2, ClanParam::Get(row.m_Family2));
    SetText(m_LabelGender, row.m_Sex == CardParam::eSex::eMale ? "男性" : "女性");
    SetText(m_LabelRarity, UnitUtil::RarityName(row.m_Rarity, card.arousal));

    // An aroused SSR card and an unaroused one above SSR both get the gold mark; an unaroused SSR
    // card gets the plain one.
    const bool high = card.arousal == 1 || card.GetRarity() > kGoldAbove;
    const std::string job = JobIconName(row.m_JobType, high);
    m_SpriteJob->Object()->SetActive(!job.empty());
    m_SpriteJob->SetSpriteName(job);
    // The glow follows rarity alone; arousal does not light it.
    m_SpriteRareEffect->Object()->SetActive(row.m_Rarity > kGoldAbove);

    SetText(m_LabelLv, std::to_string(card.lv));
    SetText(m_LabelCost, std::to_string(card.cost));
    SetText(m_LabelJob, CardUtil::JobName(row.m_JobType));
}

// Shows what has been earned within the present level, found by taking the missing experience from
// the whole step. A step of 100 with 30 missing reads "70/100" and fills the gauge to 0.7.
void CommanderDetailController::FillExperience(const CardData& card, const CardRow& row) {
    const auto evolution = CardEvolutionParam::OfRarity(row.m_Rarity);
    const auto level = evolution ? CardLevelParam::Get(evolution->m_levelupTableId, card.lv) : nullptr;
    const int missing = card.CalcRequireEXPForLvUp(0);
    const int next = level ? level->m_ExpNext : 0;
    // Left blank and grey in three cases: no row for the level, more missing than the whole step
    // holds, or a card whose managementID is 0.
    const bool shown = level && next - missing >= 0 && card.managementID != 0;
    SetText(m_LabelEXP, shown ? fmt::format("{}/{}", next - missing, next) : "");
    // When both figures are 0 the ratio is 0, so the gauge is drawn full.
    m_GageEXP->AdjustSize(shown ? 1 - GaugeRatio(static_cast<float>(missing), static_cast<float>(next)) : 0.0f);
    const Color tint = shown ? Color::White() : kGrey;
    if (const Ref<Sprite> back = m_GageEXP->Back()) back->SetColor(tint);
    m_SpriteEXP->SetColor(tint);
}

void CommanderDetailController::FillStatistics(const CardData& card, const CardData& reference) {
    // The references point at the panel's members, which outlive the loop, so no Ref is copied.
    struct Line {
        const Ref<Label>& label;
        const Ref<CommonGageController>& gauge;
        int value, reference;
    };
    for (const Line& line : {Line{m_LabelSoldier, m_GageSoldier, card.soldier, reference.soldier},
                             Line{m_LabelAttack, m_GageAttack, card.attack, reference.attack},
                             Line{m_LabelDefence, m_GageDefence, card.defence, reference.defence},
                             Line{m_LabelInteligence, m_GageInteligence, card.inteligence, reference.inteligence},
                             Line{m_LabelAgility, m_GageAgility, card.agility, reference.agility}}) {
        SetText(line.label, std::to_string(line.value));
        // An attack of 300 against 400 at the cap fills three quarters.
        line.gauge->AdjustSize(GaugeRatio(static_cast<float>(line.value), static_cast<float>(line.reference)));
    }
}

// Only the rows change here. Tickets of pictures loaded earlier stay until RequestPicture or
// ReleasePicture, while GetFileName already answers for the new row.
void CommanderDetailController::FillPictures(const CardData& card, const CardRow& row) {
    m_Chara.row = ABV::Get(row.m_CardTextureID);
    m_BG.row = ABV::Get(BackgroundTextureID(row.m_Rarity, card.limitBreakNum));
    m_Frame.row = ABV::Get(FrameTextureID(row.m_Rarity, card.arousal));
}

void CommanderDetailController::FillBattleSkills(const CardData& card, const CardRow& row) {
    // Works as a switch for the second skill, which needs the value 1: an unaroused SSR card gets
    // 0 and reads kNoSkill, while an unaroused card above SSR gets 1 and shows it.
    const int shownLevels = card.arousal != 0 ? card.arousal : row.m_Rarity > kGoldAbove ? 1 : 0;
    const auto fill = [&](int index, int skill, bool allowed) {
        const auto level = allowed ? BattleSkillParam::GetByIntelligence(skill, card.inteligence) : nullptr;
        // Stored even without a level, so that no row of the card before remains.
        // OnClickSkillButton ignores a request with both rows null.
        m_SkillRequests[index] = {.skillID = skill, .battleSkill = level, .townSkill = nullptr};
        ShowSkillButton(index, level != nullptr);
        if (!level) {
            SetText(m_LabelSkillName[index], kNoSkill);
            SetText(m_LabelSkillExplain[index], "");
            return;
        }
        SetText(m_LabelSkillName[index],
                fmt::format("{} Lv.{}  ターン:{}", level->m_Name, level->m_Lv, level->m_SkillPoint));
        SetText(m_LabelSkillExplain[index], level->m_Explanation);
    };
    fill(0, row.m_BattleSkill1, true);
    fill(1, row.m_BattleSkill2, shownLevels == 1);
}

void CommanderDetailController::FillTownSkill(const CardData& card, const CardRow& row) {
    const int skill = row.m_PoliticsSkill1;
    std::string name, explanation;
    // Starts with both rows null; only the battle branch below fills one in.
    m_SkillRequests[kTownSkillIndex] = {.skillID = skill};
    // The number tells which table holds the skill: up to kLastTownSkill the town's, above it the
    // battle one. The commander's intelligence then selects the level in either.
    if (skill <= CitySkillParam::kLastTownSkill) {
        if (const auto level = CitySkillParam::GetByIntelligence(skill, card.inteligence)) {
            name = fmt::format("{} Lv.{}", level->m_Name, level->m_Lv);
            explanation = level->m_Explanation;
        }
    } else if (const auto level = CitySkillParam_Battle::GetByIntelligence(skill, card.inteligence)) {
        name = fmt::format("{} Lv.{}", level->m_Name, level->m_Lv);
        explanation = level->m_Explanation;
        // Only a town skill that works in battles has a form in the skill window.
        m_SkillRequests[kTownSkillIndex].townSkill = level;
    }
    ShowSkillButton(kTownSkillIndex, m_SkillRequests[kTownSkillIndex].townSkill != nullptr);
    // The name is still empty when the chosen table gave no level, and that is shown as kNoSkill
    // with no explanation.
    SetText(m_LabelSkillName[kTownSkillIndex], name.empty() ? kNoSkill : name);
    SetText(m_LabelSkillExplain[kTownSkillIndex], explanation);
}

void CommanderDetailController::FillArousalSkills(const CardRow& row) {
    for (int i = 0; i < CardParam::AROUSAL_SKILL_NUM; ++i) {
        // A skill that the table lacks hides its line, as an empty slot does.
        const int skill = row.m_ArousalSkill[i];
        // -1 marks an empty slot and is not looked up.
        const auto arousal = skill == -1 ? nullptr : ArousalSkillParam::Get(skill);
        const Ref<SceneObject> line = m_LabelArousalSkillExplain[i]->Object()->Parent();
        line->SetActive(arousal != nullptr);
        // The old texts may stay, since their line is now hidden and is filled again before it is
        // next shown.
        if (!arousal) continue;
        SetText(m_LabelArousalSkillName[i], arousal->m_Name);
        SetText(m_LabelArousalSkillExplain[i], arousal->m_Explanation);
    }
}

void CommanderDetailController::ShowSkillButton(int index, bool shown) {
    // The list of buttons may be shorter than the skills or hold empty entries.
    if (index < static_cast<int>(m_ButtonSkill.size()) && m_ButtonSkill[index]) {
        // The opener is looked at only now: if it is set after the card was filled, the buttons
        // appear with the next UpdateData.
        m_ButtonSkill[index]->SetActive(shown && s_OpenSkillWindow != nullptr);
    }
}

}  // namespace tw
