/*
 * Shows a gear's level and five bonus values before and after a level-up, and counts them up on
 * request. Open fills six rows, writes them and starts the opening tweens; from there one state
 * variable decides what a press, a tween end or a frame does. Presses and tween ends move the
 * state on, while Update alone changes the numbers, and only during the count. The state returns
 * to idle, and the caller hears of the closing, only when the closing tween reports its end.
 */
#include "game/gear/enpower/GearLevelUpWindow.h"

#include <algorithm>

#include "base/Number.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/gear/GearUtil.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

namespace {

constexpr const char* kMultiplierFormat = "0.0";

/// A value's fixed bonus, or its multiplier, shown with one decimal, when it has no fixed bonus.
GearLevelUpWindow::Params StatRow(const GearParam::Ptr& before, const GearParam::Ptr& after, GearParam::eStat stat) {
    // The format follows the row before the level-up, and the count keeps it to the end. A value
    // of zero counts as whole, so it reads "0" and not "0.0".
    GearLevelUpWindow::Params row;
    row.num = GearParam::GetAddValue(before, stat);
    row.addNum = GearParam::GetAddValue(after, stat) - row.num;
    const bool multiplier = before && !GearParam::IsFixParameter(before, stat) && row.num > 0;
    row.format = multiplier ? kMultiplierFormat : "";
    return row;
}

}  // namespace

DEFINE_COMPONENT(GearLevelUpWindow) {
    BINDS(m_TweenScale, m_TweenAlpha, m_SpriteGearIconFrame, m_SpriteGearIcon, m_LabelLevelNum, m_LabelLevelAddNum,
          m_LabelAgilityNum, m_LabelAgilityAddNum, m_LabelSoldierNum, m_LabelSoldierAddNum, m_LabelAttackNum,
          m_LabelAttackAddNum, m_LabelDefenceNum, m_LabelDefenceAddNum, m_LabelInteligenceNum,
          m_LabelInteligenceAddNum);
    HANDLERS(OnClickConfirmButton, OnTweenScaleEnd);
}

// A largest gain of 120 falls in the second band and gives 1.5, measured by Update in Time::Delta.
// No result is below 0.5, so Update can divide by it.
float GearLevelUpWindow::CountupIntervalOf(float largestGain) {
    if (largestGain >= 0 && largestGain <= 99) return 0.5f;
    if (largestGain >= 100 && largestGain <= 999) return 1.5f;
    if (largestGain >= 1000 && largestGain <= 9999) return 2.5f;
    return 3.5f;
}

std::string GearLevelUpWindow::NumText(const Params& row) {
    return FormatNumber(row.num, row.format);
}

// A gain of zero reads "+0"; a negative one gets no plus.
std::string GearLevelUpWindow::AddNumText(const Params& row) {
    const std::string gain = FormatNumber(row.addNum, row.format);
    return row.addNum >= 0 ? "+" + gain : gain;
}

// The order is a contract: WriteLabels pairs its labels with these rows by position, and
// Row(index) exposes the same numbering. Change both overloads and the label table together.
std::array<GearLevelUpWindow::Params*, 6> GearLevelUpWindow::RowList() {
    return {&m_Level, &m_Agility, &m_Soldier, &m_Attack, &m_Defence, &m_Inteligence};
}

std::array<const GearLevelUpWindow::Params*, 6> GearLevelUpWindow::RowList() const {
    return {&m_Level, &m_Agility, &m_Soldier, &m_Attack, &m_Defence, &m_Inteligence};
}

void GearLevelUpWindow::Start() {
    m_eState = State::Idle;
    Object()->SetActive(false);
}

void GearLevelUpWindow::Open(const GearInfo& gearInfo, const GearInfo& levelUpGearInfo,
                             OnGearLevelUpWindowClosed function) {
    // A refused call also drops its callback; the one from the call that opened the window stays
    // in place.
    if (m_eState != State::Idle) return;
    m_OnGearLevelUpWindowClosed = std::move(function);
    const GearParam::Ptr& b = gearInfo.gearParam;
    const GearParam::Ptr& a = levelUpGearInfo.gearParam;
    // Without gear data the sprite keeps its last picture; with gear data but no parameter row its
    // sprite name is emptied.
    if (m_SpriteGearIcon && levelUpGearInfo.gearData) {
        m_SpriteGearIcon->SetAtlas(GearIconLoader::GetInstance().GetIcon(levelUpGearInfo.gearData));
        m_SpriteGearIcon->SetSpriteName(a ? GearUtil::CreateGearIconTextureName(a->m_IconTextureID) : std::string());
    }
    if (m_SpriteGearIconFrame) {
        m_SpriteGearIconFrame->SetSpriteName(
            GearUtil::CreateGearIconFrameTextureName(a ? a->m_Rank : GearParam::RankC));
    }
    // Missing gear data counts as level 0, so the whole new level would then show as the gain.
    const float levelBefore = gearInfo.gearData ? static_cast<float>(gearInfo.gearData->level) : 0;
    const float levelAfter = levelUpGearInfo.gearData ? static_cast<float>(levelUpGearInfo.gearData->level) : 0;
    m_Level = {.num = levelBefore, .addNum = levelAfter - levelBefore};
    const float agilityBefore = b ? static_cast<float>(b->m_Agility_fix) : 0;
    m_Agility = {.num = agilityBefore, .addNum = (a ? static_cast<float>(a->m_Agility_fix) : 0) - agilityBefore};
    using enum GearParam::eStat;
    m_Soldier = StatRow(b, a, Strength);
    m_Attack = StatRow(b, a, Attack);
    m_Defence = StatRow(b, a, Defence);
    m_Inteligence = StatRow(b, a, Intelligence);
    // Starting at zero leaves losses out: if every value fell, the count would take the shortest
    // time.
    float largest = 0;
    for (Params* row : RowList()) {
        // Start and end stay fixed during the count, while num moves between them. A level going
        // from 3 to 4 stores start 3, end 4 and gain 1.
        row->start = row->num;
        row->end = row->num + row->addNum;
        largest = std::max(largest, row->addNum);
    }
    m_DeltaTime = 0;
    m_CountupInterval = CountupIntervalOf(largest);
    // Written before the window becomes active, so it never appears with the numbers of an earlier
    // gear.
    WriteLabels();
    Object()->SetActive(true);
    if (m_TweenScale) m_TweenScale->Play(true);
    if (m_TweenAlpha) m_TweenAlpha->Play(true);
    m_eState = State::Open;
}

void GearLevelUpWindow::Update() {
    if (m_eState != State::CountupWait) return;
    m_DeltaTime += Time::Delta();
    // Time is held at the interval, which makes t exactly 1 below. The state moves on first, yet
    // this same pass still writes the final values.
    if (m_DeltaTime > m_CountupInterval) {
        m_DeltaTime = m_CountupInterval;
        m_eState = State::ButtonClickWaitClose;
    }
    const float t = m_DeltaTime / m_CountupInterval;
    for (Params* row : RowList()) {
        row->num = row->start + (row->end - row->start) * t;
        // Whole-number rows drop their fraction on the way. A level from 3 to 4 stays at 3 until t
        // reaches 1, and 200 with a gain of 150 reads 275 at half time. Multipliers keep their
        // fraction for the one-decimal format.
        if (row->format.empty()) row->num = static_cast<float>(static_cast<int>(row->num));
    }
    WriteLabels();
}

void GearLevelUpWindow::WriteLabels() {
    const std::array<std::pair<Ref<Label>, Ref<Label>>, 6> labels{{{m_LabelLevelNum, m_LabelLevelAddNum},
                                                                   {m_LabelAgilityNum, m_LabelAgilityAddNum},
                                                                   {m_LabelSoldierNum, m_LabelSoldierAddNum},
                                                                   {m_LabelAttackNum, m_LabelAttackAddNum},
                                                                   {m_LabelDefenceNum, m_LabelDefenceAddNum},
                                                                   {m_LabelInteligenceNum, m_LabelInteligenceAddNum}}};
    const auto rows = RowList();
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].first) labels[i].first->SetPlainText(NumText(*rows[i]));
        // The gain is rewritten but stays the same during the count, since Update leaves addNum
        // alone.
        if (labels[i].second) labels[i].second->SetPlainText(AddNumText(*rows[i]));
    }
}

void GearLevelUpWindow::OnClickConfirmButton() {
    switch (m_eState) {
        case State::ButtonClickWaitCountupStart: m_eState = State::CountupWait; return;
        // Only the clock jumps here; the next Update passes the interval, writes the end values
        // and changes the state. Closing therefore takes a further press.
        case State::CountupWait: m_DeltaTime = m_CountupInterval; return;
        case State::ButtonClickWaitClose:
            if (m_TweenScale) m_TweenScale->Play(false);
            if (m_TweenAlpha) m_TweenAlpha->Play(false);
            m_eState = State::Close;
            return;
        // Presses while the window opens, closes or rests are ignored, so the tweens cannot be
        // restarted midway.
        default: return;
    }
}

// The one scale tween plays both ways and ends here each time, so the state tells opening from
// closing.
void GearLevelUpWindow::OnTweenScaleEnd() {
    if (m_eState == State::Open) {
        m_eState = State::ButtonClickWaitCountupStart;
    } else if (m_eState == State::Close) {
        m_eState = State::Idle;
        Object()->SetActive(false);
        // The member is emptied and the state already idle before the call, so the callback may
        // open the window again without its new callback being lost.
        if (auto callback = std::exchange(m_OnGearLevelUpWindowClosed, nullptr)) callback();
    }
}

}  // namespace tw
