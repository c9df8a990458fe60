/*
 * Shows the player's coins, rice, gems and battle points, and animates their changes. Setup writes
 * the present values at once and stops any count-up. UpdateDisp gives each counter its new target,
 * and Update then moves the running ones frame by frame through ShowCounter. The gauges and maxima
 * are measured against the row of the lord's level, which is looked up anew each time.
 */
#include "game/castle/hud/CastleEstateDispController.h"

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

// Never null: a level without a row gets an empty one, so callers can read the maxima unchecked.
const LevelRow* LordLevel() {
    static const LevelRow kNone{};
    const auto row = LevelParam::Get(UserDataManager::Instance().GetPlayerDataManager().level);
    return row ? row.get() : &kNone;
}

/// A gauge's fill; a level without a maximum shows an empty gauge rather than an undefined one.
float Fill(float value, int maximum) {
    // 300 of 1200 gives 0.25. There is no upper limit here: 1500 of 1200 is passed on as 1.25.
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

float CastleEstateDispController::Counter::Shown() const {
    // Counting from 100 to 400, 0.3 s of the 0.6 s give 250. The clamp holds the target once the
    // time is over.
    return Lerp(base, next, std::clamp(seconds / ANIM_SEC, 0.0f, 1.0f));
}

void CastleEstateDispController::Counter::Retarget(float value) {
    // UpdateDisp calls this for every counter, so an unchanged target must not restart a count-up
    // that is under way.
    if (value == next) return;
    // Interrupted at 250 on the way from 100 to 400, a new target of 500 runs from 250 over a full
    // new period instead of jumping. At rest, base already equals the last target.
    if (running) base = Shown();
    next = value;
    seconds = 0;
    running = true;
}

std::array<float, CastleEstateDispController::eCount> CastleEstateDispController::PresentValues() {
    const PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    // The order must follow eCounter, whose values index this array.
    return {static_cast<float>(player.zeni), static_cast<float>(player.kome), static_cast<float>(player.ryo),
            static_cast<float>(player.battlePoint)};
}

void CastleEstateDispController::Setup() {
    const PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    const auto values = PresentValues();
    for (int i = 0; i < eCount; ++i) m_Counters[i] = {.base = values[i], .next = values[i], .running = false};
    for (const Ref<CommonGageController>& gauge : {m_GageMoney, m_GageRice}) {
        if (gauge) gauge->SetUp();
    }
    if (m_GageMoney) m_GageMoney->AdjustSize(Fill(values[eMoney], LordLevel()->trade_max));
    if (m_GageRice) m_GageRice->AdjustSize(Fill(values[eRice], LordLevel()->food_max));
    // Exact at rest: the float counters would round large purses.
    Write(m_LabelMoneyNum, std::to_string(player.zeni));
    Write(m_LabelRiceNum, std::to_string(player.kome));
    Write(m_LabelRyoNum, std::to_string(player.ryo));
    Write(m_LabelPointNum, std::to_string(player.battlePoint));
    ShowMaxima();
}

void CastleEstateDispController::UpdateDisp() {
    const auto values = PresentValues();
    for (int i = 0; i < eCount; ++i) m_Counters[i].Retarget(values[i]);
    ShowMaxima();
}

bool CastleEstateDispController::IsPlayAnim() const {
    return std::ranges::any_of(m_Counters, &Counter::running);
}

void CastleEstateDispController::Update() {
    for (int i = 0; i < eCount; ++i) {
        Counter& counter = m_Counters[i];
        if (!counter.running) continue;
        // On the first frame past the end the counter stops but is still drawn below, now with
        // base equal to next, so the last thing shown is the target.
        if (counter.seconds / ANIM_SEC > 1) {
            counter.running = false;
            counter.base = counter.next;
        }
        ShowCounter(static_cast<eCounter>(i), counter.Shown());
        // Advanced after drawing, so a count-up begins with a frame at its starting value.
        counter.seconds += Time::Delta();
    }
}

void CastleEstateDispController::ShowCounter(eCounter counter, float shown) {
    // Fractions are cut off, not rounded: 249.9 shows as 249.
    const std::string text = std::to_string(static_cast<int32_t>(shown));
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
    // Rewound first, so that a collection arriving during a pulse starts the pulse afresh.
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
