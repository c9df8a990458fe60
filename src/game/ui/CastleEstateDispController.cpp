/*
 * Shows the player's money, rice, ryo and points, and lets each number run from its old value to
 * the new one. Setup puts all four at rest on the present values, UpdateDisp gives changed ones a
 * new target, and Update moves the running ones on each frame. The counters live in separate
 * fields, which CounterOf gathers into one view so that the same loop serves all four. Floats
 * drive the motion and the gauges, while an exact integer is kept beside them for the text at
 * rest.
 */
#include "game/ui/CastleEstateDispController.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/LevelParam.h"
#include "game/ui/CommonGageController.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

const LevelRow* LordLevel() {
    static const LevelRow kNone{};
    const auto row = LevelParam::Get(UserDataManager::Instance().GetPlayerDataManager().level);
    return row ? row.get() : &kNone;
}

/// A gauge's fill; a level without a maximum shows an empty gauge rather than an undefined one.
float Fill(float value, int maximum) {
    // Not capped here: 150 of 100 gives 1.5.
    return maximum > 0 ? value / static_cast<float>(maximum) : 0.0f;
}

void Write(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

DEFINE_COMPONENT(CastleEstateDispController) {
    // Screens show the counters that they need; a widget that a layout leaves out is skipped.
    SETTINGS(m_GageMoney, m_LabelMoneyNum, m_LabelMoneyMax, m_SpriteMoneyIcon, m_GageRice, m_LabelRiceNum,
             m_LabelRiceMax, m_SpriteRiseIcon, m_Ryo, m_LabelRyoNum, m_LabelPointNum);
}

// The rows must stand in the order of eCounter, as must PresentValues and m_ExactNum, since one
// index reads them all.
const std::array<CastleEstateDispController::CounterFields, CastleEstateDispController::eCount>
    CastleEstateDispController::kCounterFields = {{
        {&Self::m_MoneyAnimSec, &Self::m_bMoneyAnim, &Self::m_BaseMoneyNum, &Self::m_NextMoneyNum},
        {&Self::m_RiceAnimSec, &Self::m_bRiceAnim, &Self::m_BaseRiceNum, &Self::m_NextRiceNum},
        {&Self::m_RyoAnimSec, &Self::m_bRyoAnim, &Self::m_BaseRyoNum, &Self::m_NextRyoNum},
        {&Self::m_PointAnimSec, &Self::m_bPointAnim, &Self::m_BasePointNum, &Self::m_NextPointNum},
    }};

// The view refers to the component's fields, so writing to it, even to a temporary one as
// UpdateDisp does, changes the component.
CastleEstateDispController::Counter CastleEstateDispController::CounterOf(int counter) {
    const CounterFields& fields = kCounterFields[counter];
    return {this->*fields.seconds, this->*fields.running, this->*fields.base, this->*fields.next, m_ExactNum[counter]};
}

// The share of time is clamped, so a long frame cannot carry the number past its target. Halfway
// from 100 to 200 it gives 150.
float CastleEstateDispController::Counter::Shown() const {
    return Lerp(base, next, std::clamp(seconds / ANIM_SEC, 0.0f, 1.0f));
}

void CastleEstateDispController::Counter::Retarget(int64_t value) {
    // Compared as integers, because a float cannot tell 16777216 from 16777217 and would miss so
    // small a change.
    if (value == exact) return;
    // A counter caught in motion starts again from the number on show, so it does not jump.
    // Halfway from 100 to 200, a new target of 300 runs from 150. This must come before the target
    // and the time are overwritten, as Shown reads both. At rest the base already equals the old
    // target.
    if (running) base = Shown();
    next = static_cast<float>(value);
    exact = value;
    seconds = 0;
    running = true;
}

std::array<int64_t, CastleEstateDispController::eCount> CastleEstateDispController::PresentValues() {
    const PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    return {player.zeni, player.kome, player.ryo, player.battlePoint};
}

// Also ends any count in progress, since each counter is set to its value and marked as not
// running.
void CastleEstateDispController::Setup() {
    m_IsSetup = true;
    const auto values = PresentValues();
    for (const Ref<CommonGageController>& gauge : {m_GageMoney, m_GageRice}) {
        if (gauge) gauge->SetUp();
    }
    for (int i = 0; i < eCount; ++i) {
        const float value = static_cast<float>(values[i]);
        Counter counter = CounterOf(i);
        counter.base = counter.next = value;
        counter.exact = values[i];
        counter.running = false;
        // Exact at rest: the float counters would round large purses.
        ShowCounter(static_cast<eCounter>(i), value, std::to_string(values[i]));
    }
    ShowMaxima();
}

void CastleEstateDispController::UpdateDisp() {
    // A window's counters that were never set up would count up from nothing when they first show the purse.
    if (!m_IsSetup) return Setup();
    const auto values = PresentValues();
    for (int i = 0; i < eCount; ++i) CounterOf(i).Retarget(values[i]);
    ShowMaxima();
}

// The flags rise in Retarget and fall in Update or Setup, so a caller waiting for the end depends
// on Update being run.
bool CastleEstateDispController::IsPlayAnim() const {
    return m_bMoneyAnim || m_bRiceAnim || m_bRyoAnim || m_bPointAnim;
}

void CastleEstateDispController::Update() {
    for (int i = 0; i < eCount; ++i) {
        Counter counter = CounterOf(i);
        if (!counter.running) continue;
        // Time is added after drawing, so the first frame still shows the old number and the end
        // is noticed on the frame after the time has run out.
        if (counter.seconds / ANIM_SEC > 1) {
            counter.running = false;
            // Leaves the counter at rest on its target, where the next Retarget expects to start.
            counter.base = counter.next;
            // The last step shows the purse itself rather than its float.
            ShowCounter(static_cast<eCounter>(i), counter.next, std::to_string(counter.exact));
            continue;
        }
        const float shown = counter.Shown();
        // The cast cuts off the fraction, so 149.9 reads 149, while the gauge takes the full
        // float.
        ShowCounter(static_cast<eCounter>(i), shown, std::to_string(static_cast<int64_t>(shown)));
        counter.seconds += Time::Delta();
    }
}

// The gauge follows `shown` and the label takes `text`, which lets a resting counter print its
// exact value. Ryo and points have no gauge.
void CastleEstateDispController::ShowCounter(eCounter counter, float shown, const std::string& text) {
    switch (counter) {
        case eMoney:
            if (m_GageMoney) m_GageMoney->AdjustSize(Fill(shown, LordLevel()->trade_max));
            return Write(m_LabelMoneyNum, text);
        case eRice:
            if (m_GageRice) m_GageRice->AdjustSize(Fill(shown, LordLevel()->food_max));
            return Write(m_LabelRiceNum, text);
        case eRyo: return Write(m_LabelRyoNum, text);
        case ePoint: return Write(m_LabelPointNum, text);
        case eCount: return;
    }
}

void CastleEstateDispController::ShowMaxima() {
    Write(m_LabelMoneyMax, ":" + std::to_string(LordLevel()->trade_max));
    Write(m_LabelRiceMax, ":" + std::to_string(LordLevel()->food_max));
}

void CastleEstateDispController::TweenRiceIcon() {
    if (!m_SpriteRiseIcon) return;
    ResetTween(m_SpriteRiseIcon->Object(), true, ICON_TWEEN_GROUP);
    PlayTween(m_SpriteRiseIcon->Object(), true, ICON_TWEEN_GROUP);
}

void CastleEstateDispController::TweenMoneyIcon() {
    if (!m_SpriteMoneyIcon) return;
    ResetTween(m_SpriteMoneyIcon->Object(), true, ICON_TWEEN_GROUP);
    PlayTween(m_SpriteMoneyIcon->Object(), true, ICON_TWEEN_GROUP);
}

void CastleEstateDispController::SetActiveRyo(bool flg) {
    if (m_Ryo) m_Ryo->SetActive(flg);
}

}  // namespace tw
