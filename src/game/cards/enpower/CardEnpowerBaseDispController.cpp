/*
 * Shows one base card on a panel, previews what it would become, and plays the level-up as a chain
 * of timed states. UpdateData redraws the whole panel and sets m_CurrentData, while SetNextData
 * keeps the goal in m_NextData and draws the preview on the gauge. StartDirection needs both
 * cards; from then on Update feeds the frame time to StepDirection, which runs the step of the
 * present state. During the play m_CurrentData climbs one level at a time towards m_NextData, and
 * m_StartData keeps the card from before for the closing count. Both the natural end and
 * SkipDirection finish with UpdateData on m_NextData.
 */
#include "game/cards/enpower/CardEnpowerBaseDispController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/cards/CardUtil.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/core/SoundManager.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/CitySkillParam.h"
#include "game/master/GameMessage.h"
#include "game/ui/CommonGageController.h"
#include "messages/card_enpower.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

// Yellow marks a level or skill at its cap, green a skill below it or a level that can still rise,
// and red a level cap on a card with no limit break taken.
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
// A single level gets one slow, large step. With more levels the steps before the last are short
// and small, and the last is slow and large again. From level 10 to 15 the additions for 11 to 14
// take 0.3 seconds each, then those for 15 stand for PARAM_DISP_SEC and shrink for one second.
constexpr float kOneLevelInterval = 1.0f;
constexpr float kStepInterval = 0.3f;
constexpr float kOneLevelScaleStart = 1.8f;
constexpr float kStepScaleStart = 1.2f;
/// A label's scale is its font size.
constexpr float kAddLabelFontSize = 21;
/// Where the arousal count stands when the keys it wants are shown on its right.
constexpr float kCountBesideCardsX = -140;

// The cases follow the enum by name, so the labels of the panel must stand in the enum's order,
// because callers pass a label's index as the value. An index outside the cases gives 0.
int ValueOf(const CardData& card, int value) {
    using V = CardEnpowerBaseDispController;
    switch (value) {
        case V::eAttack: return card.attack;
        case V::eSoldier: return card.soldier;
        case V::eInteligence: return card.inteligence;
        case V::eDefence: return card.defence;
        case V::eLevel: return card.lv;
        case V::eAgility: return card.agility;
        default: return 0;
    }
}

/// The card one or more levels on, with the same id and limit breaks.
CardPtr AtLevel(const CardData& card, int level) {
    // No experience is handed over, so the result serves for reading a level and its values, not
    // for the gauge or the experience text. Those are drawn from m_NextData instead.
    return std::make_shared<CardData>(card.cardID, level,
                                      CardProgress{.limitBreaks = card.limitBreakNum,
                                                   .premiumLimitBreaks = card.premiumLimitBreakNum,
                                                   .superPremiumLimitBreaks = card.superpremiumLimitBreakNum,
                                                   .arousal = card.arousal},
                                      card.managementID);
}

// The scene may leave a label out; a panel without it skips the text instead of failing.
void SetLabel(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetPlainText(text);
}

void SetLabelColor(const Ref<Label>& label, Color color) {
    if (label) label->SetColor(color);
}

}  // namespace

DEFINE_COMPONENT(CardEnpowerBaseDispController) {
    BINDS(m_Icon, m_LabelName, m_LabelRarity, m_LabelLevelNum, m_Gage, m_labelExp, m_LabelValues, m_LabelAdds,
          m_LabelSkill, m_LabelSkillCastle, m_DirectionText);
    SETTINGS(m_Numbers, m_ArousalNumbers, m_LabelArousalCount, m_LabelSkillExplain, m_UseArousalCard, m_SPremium,
             m_SpriteFrame, m_Shine);
}

// The kinds are tested from the furthest down, because a card with a premium limit break may hold
// ordinary ones too and would otherwise get the lower frame.
const char* CardEnpowerBaseDispController::FrameSpriteOf(const CardData* card) {
    if (!card) return TEXTURE_NAME_FRAME_NORMAL;
    if (card->superpremiumLimitBreakNum >= 1) return TEXTURE_NAME_FRAME_S_PREMIUM_LIMIT_BREAK;
    if (card->premiumLimitBreakNum >= 1) return TEXTURE_NAME_FRAME_PREMIUM_LIMIT_BREAK;
    if (card->limitBreakNum >= 1) return TEXTURE_NAME_FRAME_LIMIT_BREAK;
    return TEXTURE_NAME_FRAME_NORMAL;
}

float CardEnpowerBaseDispController::GaugeRatio(const CardData& card, int levelOffset) {
    const CardParam::Ptr row = card.Param();
    const CardEvolutionParam::Ptr evolution = row ? CardEvolutionParam::OfRarity(row->m_Rarity) : nullptr;
    const auto level = evolution ? CardLevelParam::Get(evolution->m_levelupTableId, card.lv + levelOffset) : nullptr;
    // A level without width (the last one, or a missing row) reads as full rather than as a division by zero.
    if (!level || level->m_ExpNext <= 0) return 1;
    // The share already gained is one minus the share still required: with a width of 200 and 50
    // still required, 1 - 50/200 gives 0.75. Experience beyond the level makes the requirement
    // negative, and the clamp then holds the result at 1.
    return Clamp01(1 -
                   static_cast<float>(card.CalcRequireEXPForLvUp(levelOffset)) / static_cast<float>(level->m_ExpNext));
}

void CardEnpowerBaseDispController::Setup() {
    m_State = eState::eMain;
    if (m_Gage) m_Gage->SetUp();
    // The old goal is dropped so that no later text or animation compares with it. UpdateData must
    // come before UpdateNumbers, which reads the card from m_CurrentData.
    m_NextData = nullptr;
    UpdateData(nullptr);
    UpdateNumbers(0, 0);
    ShowCaption(false);
}

// m_NextData is left alone, so a preview outlives a redraw. The card passed in may be
// m_CurrentData itself, as when SetNextData removes a preview; assigning it to itself changes
// nothing.
void CardEnpowerBaseDispController::UpdateData(const CardPtr& data, bool showExp) {
    m_CurrentData = data;
    m_bShowExp = showExp;
    if (m_SpriteFrame) m_SpriteFrame->SetSpriteName(FrameSpriteOf(data.get()));
    if (m_Shine) m_Shine->SetActive(data != nullptr);
    // Both skill labels go back to green first, because further down they are only ever turned
    // yellow. Without this, a yellow from the last card would stay.
    SetLabelColor(m_LabelSkill, kGreen);
    SetLabelColor(m_LabelSkillCastle, kGreen);
    for (const Ref<Label>& add : m_LabelAdds) add->SetPlainText("");
    const CardParam::Ptr row = data ? data->Param() : nullptr;
    // A card whose id has no master row is drawn like no card at all, though m_CurrentData still
    // holds it.
    if (!row) {
        if (m_Icon) m_Icon->UpdateData(nullptr);
        SetLabel(m_LabelName, "--------");
        SetLabel(m_LabelRarity, "");
        SetLabel(m_LabelLevelNum, "");
        for (const Ref<Label>& value : m_LabelValues) {
            value->SetPlainText("----");
            value->SetColor(Color::White());
        }
        SetExpLabel(-1, 0);
        SetLabel(m_LabelSkill, "--------");
        SetLabel(m_LabelSkillCastle, "--------");
        SetLabel(m_LabelSkillExplain, "");
        if (m_Gage) m_Gage->AdjustSize(0, 0);
        return;
    }
    if (m_Icon) m_Icon->UpdateData(data);
    SetLabel(m_LabelName, row->m_Name);
    SetLabel(m_LabelRarity, CardUtil::RarityName(row->m_Rarity) + (data->arousal >= 1 ? "+" : ""));
    // This may already write the experience text for a capped card. The end of this method writes
    // that text again, so the dashes win when showExp is false.
    const bool capped = UpdateLabelLevel(*data);
    ShowValues(*data);

    // A skill id with no row at this intelligence (below the first level) shows as none.
    const auto battleSkill = row->m_BattleSkill1 == -1 ? nullptr : data->GetBattleSkillParam();
    SetLabel(m_LabelSkill, battleSkill ? fmt::format("{} Lv.{}", battleSkill->m_Name, battleSkill->m_Lv) : "なし");
    if (battleSkill && battleSkill->m_Lv == battleSkill->m_LvMax) SetLabelColor(m_LabelSkill, kYellow);
    std::string town = "なし";
    std::string explanation;
    // A town skill is taken first and a town battle skill only when there is none. Only the latter
    // turns yellow at its top level.
    if (const auto city = data->GetCitySkillParam()) {
        town = fmt::format("{} Lv.{}", city->m_Name, city->m_Lv);
        explanation = city->m_Explanation;
    } else if (const auto cityBattle = data->GetCityBattleSkillParam()) {
        town = fmt::format("{} Lv.{}", cityBattle->m_Name, cityBattle->m_Lv);
        explanation = cityBattle->m_Explanation;
        if (cityBattle->m_Lv == cityBattle->m_LvMax) SetLabelColor(m_LabelSkillCastle, kYellow);
    }
    SetLabel(m_LabelSkillCastle, town);
    if (m_LabelSkillExplain) m_LabelSkillExplain->SetPlainText(explanation);

    if (!showExp) {
        if (m_Gage) m_Gage->AdjustSize(0, 0);
        SetExpLabel(-1, 0);
        return;
    }
    if (m_Gage) m_Gage->AdjustSize(GaugeRatio(*data, 0), 0);
    // Level 0 asks SetExpLabel for the message of the highest level; the requirement is not worked
    // out for a capped card.
    if (capped) {
        SetExpLabel(0, 0);
    } else {
        SetExpLabel(data->lv, data->CalcRequireEXPForLvUp(0));
    }
}

void CardEnpowerBaseDispController::ShowValues(const CardData& card) {
    // The loop stops at the shorter of the labels and the values, so a panel may show just the
    // first rows.
    for (size_t i = 0; i < m_LabelValues.size() && i < eValueNum; ++i) {
        m_LabelValues[i]->SetPlainText(std::to_string(ValueOf(card, static_cast<int>(i))));
        m_LabelValues[i]->SetColor(Color::White());
    }
}

bool CardEnpowerBaseDispController::UpdateLabelLevel(const CardData& data) {
    if (!m_LabelLevelNum) return false;
    // The highest level is tested before the limit break, so a card that satisfies both shows the
    // plain yellow maximum and never the red one.
    if (CardUtil::JudgeMaxLevel(data)) {
        m_LabelLevelNum->SetPlainText("Lv.最大");
        m_LabelLevelNum->SetColor(kYellow);
        SetExpLabel(0, 0);
        return true;
    }
    if (CardUtil::JudgeLimitBreakEnable(data)) {
        m_LabelLevelNum->SetPlainText("Lv.最大");
        // Red asks for a limit break; once one is taken the cap reads as the others.
        m_LabelLevelNum->SetColor(data.limitBreakNum >= 1 ? kYellow : kRed);
        SetExpLabel(0, 0);
        return true;
    }
    m_LabelLevelNum->SetPlainText("Lv." + std::to_string(data.lv));
    // A card can be stopped without being at either cap above. It then shows its number in yellow,
    // and the answer is true so that the experience text reads as capped.
    const bool levelUp = CardUtil::JudgeLevelUpEnable(data);
    m_LabelLevelNum->SetColor(levelUp ? kGreen : kYellow);
    return !levelUp;
}

// The level doubles as a switch: below 0 writes dashes, 0 the message of the highest level, and
// anything above it the way to the next level. With a preview card at level 10, a call with 12 and
// 340 writes "12 → 13 まであと 340" with the 12 in orange, since it differs from the preview's level;
// a call with 10 leaves that number white.
void CardEnpowerBaseDispController::SetExpLabel(int lv, int value) {
    if (!m_labelExp) return;
    if (lv < 0) {
        m_labelExp->SetText("------------");
        return;
    }
    if (lv == 0) {
        m_labelExp->SetText("[ff8000]" + GameMessage::Get(Msg::CardEnpowerExpMessage_MaxLv) + "[-]");
        return;
    }
    const std::string prefix = (!m_NextData || lv == m_NextData->lv) ? "[ffffff]" : "[ff8000]";
    m_labelExp->SetText(fmt::format("{}{}[-] → [ff8000]{}[-] まであと {}", prefix, lv, lv + 1, value));
}

// The goal is stored before any early return, so SetLevelUpValue and StartDirection can use it
// even on a panel that has no gauge or hides experience.
void CardEnpowerBaseDispController::SetNextData(const CardPtr& data, int levelCap) {
    m_NextData = data;
    if (!data) {
        UpdateData(m_CurrentData, m_bShowExp);
        return;
    }
    if (!m_Gage || !m_bShowExp) return;
    // A goal that already has a higher level fills the preview to the end of the present level.
    // Experience from materials alone leaves the level as it is and shows as a negative
    // requirement further down.
    if (m_CurrentData && m_CurrentData->lv < data->lv) {
        m_Gage->AdjustProgressBarSize(1);
        return;
    }
    // A requirement of 0 or more means that the experience stays within the card's own level, so
    // the normal bar and the preview can share one gauge.
    if (data->CalcRequireEXPForLvUp(0) >= 0) {
        m_Gage->SetBarDisp(true);
        m_Gage->AdjustProgressBarSize(GaugeRatio(*data, 0));
        if (CardUtil::JudgeLevelUpEnable(*data)) {
            SetExpLabel(data->lv, data->CalcRequireEXPForLvUp(0));
        } else {
            SetExpLabel(0, 0);
        }
        return;
    }
    // The experience runs past this level, so k looks for the level where it comes to rest. At
    // level 10 with a cap of 20 and requirements of -50, -5 and 40 for offsets 0, 1 and 2, k ends
    // at 2. The gauge then shows level 12 and the text says 40 to level 13.
    int k = 1;
    while (data->lv + k < levelCap && data->CalcRequireEXPForLvUp(k) < 0) ++k;
    m_Gage->SetBarDisp(false);
    // The search has reached the cap, where there is no next level to measure. At level 18 with a
    // cap of 20, a negative requirement at offset 1 brings k to 2, and the gauge reads as full.
    if (data->lv + k >= levelCap) {
        m_Gage->AdjustProgressBarSize(1);
        SetExpLabel(0, 0);
        return;
    }
    m_Gage->AdjustProgressBarSize(GaugeRatio(*data, k));
    SetExpLabel(data->lv + k, data->CalcRequireEXPForLvUp(k));
}

void CardEnpowerBaseDispController::SetLevelUpValue(int level, Color color) {
    if (m_LabelValues.size() > eLevel) {
        m_LabelValues[eLevel]->SetPlainText(std::to_string(level));
        m_LabelValues[eLevel]->SetColor(color);
    }
    // The values are compared with those of m_NextData at its own level. Without that card the
    // numbers stay as they are and only their colour is reset. Agility is not part of this
    // preview.
    const CardPtr at = m_NextData ? AtLevel(*m_NextData, level) : nullptr;
    for (const int value : {eSoldier, eAttack, eDefence, eInteligence}) {
        if (static_cast<size_t>(value) >= m_LabelValues.size()) continue;
        const Ref<Label>& label = m_LabelValues[value];
        if (!at) {
            label->SetColor(Color::White());
            continue;
        }
        label->SetPlainText(std::to_string(ValueOf(*at, value)));
        label->SetColor(ValueOf(*at, value) > ValueOf(*m_NextData, value) ? color : Color::White());
    }
}

// This reads m_CurrentData, so it has to follow UpdateData when the card changes. An ordinary card
// switches the key display off and leaves at the return below.
void CardEnpowerBaseDispController::UpdateNumbers(int selected, int useBeforeArousalCardID) {
    const CardPtr& card = m_CurrentData;
    const bool limitBreakKey = card && card->cardID == CardParam::kLimitBreakKey;
    const bool premiumKey = card && card->isUsableOnlyPremiumLimitBreakKey();
    const bool special = limitBreakKey || premiumKey;
    const bool keyShown = limitBreakKey && useBeforeArousalCardID >= 1;
    if (m_Numbers) m_Numbers->SetActive(!special);
    if (m_ArousalNumbers) m_ArousalNumbers->SetActive(special);
    if (m_UseArousalCard) m_UseArousalCard->Object()->SetActive(keyShown);
    if (m_SPremium) m_SPremium->SetActive(premiumKey);
    if (!special || !m_LabelArousalCount) return;
    const CardParam::Ptr row = card->Param();
    const CardEvolutionParam::Ptr evolution = row ? CardEvolutionParam::OfRarity(row->m_Rarity) : nullptr;
    const int needed = !evolution      ? 0
                       : limitBreakKey ? evolution->m_ArousalUseCount
                                       : evolution->m_PremiumLimitBreakArousalUseCount;
    // Keys fed earlier and keys chosen now both count. With 5 needed, 2 fed before and 1 chosen, 2
    // remain; choosing 4 would give -1, which is held at 0.
    const int remaining = std::max(needed - selected - card->beforeArousalNum, 0);
    const std::string caption = useBeforeArousalCardID >= 1 ? "覚醒まで残り：" : "覚醒まで\nいずれかを残り：";
    m_LabelArousalCount->SetPlainText(caption + std::to_string(remaining));
    // The cards that the key still takes stand beside the count.
    const auto level1 = [](int cardID) { return cardID > 0 ? std::make_shared<CardData>(cardID, 1) : nullptr; };
    if (keyShown && m_UseArousalCard) m_UseArousalCard->UpdateData(level1(useBeforeArousalCardID));
    if (premiumKey && m_SPremium) {
        // One cell for each job, in the order of the jobs.
        const auto cells =
            m_SPremium->GetComponentsInChildren<UnitEditIconListButtonController>(Search::IncludeInactive);
        // The index of the cell is also the id looked up, starting at 0. Cells hidden by an
        // earlier call are searched as well, so they can be shown again once a key is found for
        // them.
        for (size_t job = 0; job < cells.size(); ++job) {
            const CardArousalParam::Ptr key = CardArousalParam::Get(static_cast<int>(job));
            const CardPtr shown = key ? level1(key->m_CardId) : nullptr;
            cells[job]->Object()->SetActive(shown != nullptr);
            if (shown) cells[job]->UpdateData(shown);
        }
    }
    const bool beside = keyShown || premiumKey;
    m_LabelArousalCount->Object()->SetLocalPosX(beside ? kCountBesideCardsX : 0);
}

void CardEnpowerBaseDispController::SetActiveDisp(bool flg) {
    if (m_Icon) {
        // The sprites under the icon are set to plain white or grey, so a colour of their own does
        // not survive this call.
        for (const Ref<Sprite>& sprite : m_Icon->Object()->GetComponentsInChildren<Sprite>()) {
            sprite->SetColor(flg ? Color::White() : Color::Grey());
        }
    }
}

// ---- The level-up ----

void CardEnpowerBaseDispController::StartDirection() {
    // With nothing to play the state still passes through the finished one. IsPlayDirection stays
    // true until the next Update, and a caller that waits for the end sees one.
    if (!m_CurrentData || !m_NextData) {
        m_State = eState::eStateLevelUpAnimationFinished;
        return;
    }
    // This card must be kept now, because the steps replace m_CurrentData level by level and
    // StepCountUp still needs the first values.
    m_StartData = m_CurrentData;
    m_LevelUpCount = m_NextData->lv - m_CurrentData->lv;
    SetDirectionGageRatio(false);
    m_TimeCount = 0;
    m_State = eState::eStateExpGaugeAnimation;
}

void CardEnpowerBaseDispController::SkipDirection() {
    // This shows the goal whatever the state was, and replaces the cards built for the steps in
    // between. Without a goal it shows the empty panel.
    UpdateData(m_NextData, m_bShowExp);
    EndAddValueAnimation();
    m_State = eState::eMain;
}

// The gauge fills to the end while levels remain and to the goal's own share on the last. From
// level 10 to 12 it runs to 1 at levels 10 and 11, and to GaugeRatio of m_NextData at 12.
// m_CurrentData must therefore already stand at the level to be drawn.
void CardEnpowerBaseDispController::SetDirectionGageRatio(bool fromZero) {
    m_OldGageRatio = fromZero ? 0 : (m_Gage ? m_Gage->GetBarRatio() : 0);
    m_bGageToFull = m_CurrentData && m_NextData && m_CurrentData->lv < m_NextData->lv;
    m_NextGageRatio = m_bGageToFull ? 1 : (m_NextData ? GaugeRatio(*m_NextData, 0) : 0);
}

void CardEnpowerBaseDispController::StartAddValueAnimation() {
    const bool one = m_LevelUpCount == 1;
    m_AddValueAnimationInterval = one ? kOneLevelInterval : kStepInterval;
    m_AddValueTextScaleStart = one ? kOneLevelScaleStart : kStepScaleStart;
    m_AddValueTextScaleEnd = 1;
    // The sums are cleared before the first level is added, or the gains of an earlier play would
    // be counted in.
    m_AddValues.fill(0);
    UpdateAddValue();
    SetAddValueScale(1);
    m_TimeCount = 0;
}

void CardEnpowerBaseDispController::UpdateAddValue() {
    if (!m_CurrentData || !m_NextData || m_CurrentData->lv >= m_NextData->lv) return;
    const CardPtr next = AtLevel(*m_CurrentData, m_CurrentData->lv + 1);
    for (int value = 0; value < eValueNum; ++value) {
        // The gains add up over the levels: attack going from 100 to 104 to 109 shows "+4" and
        // then "+9". Moving m_CurrentData on at the end is what brings the steps to their finish;
        // at the goal this method does nothing.
        m_AddValues[value] += ValueOf(*next, value) - ValueOf(*m_CurrentData, value);
        if (static_cast<size_t>(value) < m_LabelAdds.size()) {
            m_LabelAdds[value]->SetPlainText("+" + std::to_string(m_AddValues[value]));
        }
    }
    m_CurrentData = next;
}

void CardEnpowerBaseDispController::EndAddValueAnimation() {
    for (const Ref<Label>& add : m_LabelAdds) add->SetPlainText("");
    ShowCaption(false);
}

void CardEnpowerBaseDispController::SetAddValueScale(float scale) {
    for (const Ref<Label>& add : m_LabelAdds) add->SetFontSize(kAddLabelFontSize * scale);
}

void CardEnpowerBaseDispController::ShowCaption(bool shown) {
    if (m_DirectionText) m_DirectionText->SetActive(shown);
}

void CardEnpowerBaseDispController::Update() {
    if (m_State != eState::eMain) StepDirection(Time::Delta());
}

void CardEnpowerBaseDispController::StepDirection(float dt) {
    // The time counts within one state, so a step that leads into another timed state sets it back
    // to 0. At most one step runs in a frame, and time left over is not carried on.
    m_TimeCount += dt;
    switch (m_State) {
        case eState::eStateExpGaugeAnimation: return StepGauge();
        case eState::eStateLevelUpCutIn: return StepCutIn();
        case eState::eStateAddValueAnimation: return StepAddValue();
        case eState::eStateAddValueAnimationWait: return StepAddValueWait();
        case eState::eStateValueCountUpAnimation: return StepCountUp();
        case eState::eStateLevelUpAnimationFinished: m_State = eState::eMain; return;
        case eState::eMain: return;
    }
}

// The gauge fills to the experience gained; a level gained goes on to its caption.
void CardEnpowerBaseDispController::StepGauge() {
    if (m_Gage) m_Gage->AdjustSize(Lerp(m_OldGageRatio, m_NextGageRatio, m_TimeCount / GAGE_MOVE_SEC), 0);
    if (m_TimeCount < GAGE_MOVE_SEC) return;
    m_TimeCount = 0;
    // Without a new level there are no additions to show, so the real card is drawn at once and
    // the caption and count are passed over.
    if (m_LevelUpCount <= 0) {
        UpdateData(m_NextData, m_bShowExp);
        m_State = eState::eStateLevelUpAnimationFinished;
        return;
    }
    ShowCaption(true);
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eEnpower_LvUp);
    m_State = eState::eStateLevelUpCutIn;
}

void CardEnpowerBaseDispController::StepCutIn() {
    if (m_TimeCount < CUT_IN_SEC) return;
    // This order matters: the first call moves m_CurrentData up one level and the next reads it.
    // For 10 to 11 the gauge then runs from empty to the goal's share; the other way round it
    // would fill to the end once more.
    StartAddValueAnimation();
    SetDirectionGageRatio(true);
    // The values are blanked so that only the additions stand there until StepCountUp writes
    // numbers again.
    for (const Ref<Label>& value : m_LabelValues) value->SetPlainText("");
    m_State = eState::eStateAddValueAnimation;
}

// Level by level the additions are written beside the values, their size easing over each interval; after the last
// level they stand a moment, and then the values count.
void CardEnpowerBaseDispController::StepAddValue() {
    const float t = m_TimeCount / m_AddValueAnimationInterval;
    if (m_Gage) m_Gage->AdjustSize(Lerp(m_OldGageRatio, m_NextGageRatio, t), 0);
    SetAddValueScale(Lerp(m_AddValueTextScaleStart, m_AddValueTextScaleEnd, t));
    if (m_TimeCount <= m_AddValueAnimationInterval) return;
    m_TimeCount = 0;
    if (m_CurrentData->lv >= m_NextData->lv) {
        EndAddValueAnimation();
        // A rise of 3 levels counts for 3 seconds and one of 12 for 7. StepGauge lets only rises
        // of at least one level come this far, so the interval is never 0 when StepCountUp divides
        // by it.
        m_CountUpInterval = static_cast<float>(std::min(m_LevelUpCount, MOST_COUNT_UP_SEC));
        m_State = eState::eStateValueCountUpAnimation;
        return;
    }
    UpdateAddValue();
    // The last addition gets the slow, large step, and the wait holds it at full size before
    // StepAddValue shrinks it.
    if (m_CurrentData->lv >= m_NextData->lv) {
        m_AddValueTextScaleStart = kOneLevelScaleStart;
        m_AddValueTextScaleEnd = 1;
        m_AddValueAnimationInterval = kOneLevelInterval;
        SetAddValueScale(kOneLevelScaleStart);
        m_State = eState::eStateAddValueAnimationWait;
    }
    // The argument is the old flag, read before the call replaces it. A gauge that has just run to
    // the end starts again from empty.
    SetDirectionGageRatio(m_bGageToFull);
}

void CardEnpowerBaseDispController::StepAddValueWait() {
    if (m_TimeCount <= PARAM_DISP_SEC) return;
    m_TimeCount = 0;
    // This goes back to StepAddValue with m_CurrentData already at the goal, so the next interval
    // is the last one.
    m_State = eState::eStateAddValueAnimation;
}

// The values count up from where they started to the new level's.
void CardEnpowerBaseDispController::StepCountUp() {
    if (m_Gage && m_OldGageRatio == 0 && m_TimeCount <= m_AddValueAnimationInterval) {
        m_Gage->AdjustSize(Lerp(0.0f, m_NextGageRatio, m_TimeCount / m_AddValueAnimationInterval), 0);
    }
    const float f = Clamp01(m_TimeCount / m_CountUpInterval);
    for (size_t i = 0; i < m_LabelValues.size() && i < eValueNum; ++i) {
        const int from = ValueOf(*m_StartData, static_cast<int>(i));
        const int to = ValueOf(*m_NextData, static_cast<int>(i));
        // The fraction is cut off, not rounded: halfway from 100 to 109 is 104.5 and shows 104. At
        // the end f is exactly 1, and UpdateData then draws the true card with its experience and
        // skills.
        const float shown = static_cast<float>(from) + static_cast<float>(to - from) * f;
        m_LabelValues[i]->SetPlainText(std::to_string(static_cast<int>(shown)));
    }
    if (m_TimeCount < m_CountUpInterval) return;
    UpdateData(m_NextData, m_bShowExp);
    m_State = eState::eStateLevelUpAnimationFinished;
}

}  // namespace tw
