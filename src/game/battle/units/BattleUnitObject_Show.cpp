// What the figure presents besides walking and striking: a skill's effect on it, a skill it sends back, a message
// over it, a tremor, a dodge, and hiding while an effect carries it.
#include <algorithm>

#include "base/MathFunc.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/master/GameMessage.h"
#include "game/rules/BattleUnit.h"
#include "messages/battle_hits.h"

namespace tw {
namespace {

/// The dodge: out to the side, a pause there, and back; in chip pixels and seconds.
constexpr float kDodgePixels = 48, kDodgeOut = 0.12f, kDodgeHold = 0.45f, kDodgeBack = 0.2f;
/// A message that the unit presents holds it this long.
constexpr float kMessageSeconds = 3.0f;
/// A hidden user fades out and in this fast.
constexpr float kUserFadeSeconds = 0.2f;
/// The marks of a standing unit stand under its feet, clear of its icon above it: how far in chip pixels, how they
/// pulse and their size.
constexpr Color kPresenceYellow = Color::FromBytes(255, 228, 64), kAvoidCyan = Color::FromBytes(96, 232, 255);
constexpr float kAvoidLift = -10, kPresenceLift = -24, kMarkInFront = 3, kMarkPulseSeconds = 1, kMarkScale = 0.4f;

void Deactivate(std::vector<int>& ids) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    for (const int id : ids) {
        if (effects && id > 0) effects->Deactivate(id);
    }
    ids.clear();
}

}  // namespace

void BattleUnitObject::StartShow(eShow show, float seconds, std::vector<int> effects) {
    // A new presentation takes the place of the one before; the effects of both go at its end.
    m_show = show;
    m_showCnt = 0;
    m_showWait = std::max(seconds, 0.f);
    m_showEffects.insert(m_showEffects.end(), effects.begin(), effects.end());
}

void BattleUnitObject::AddEffect(int id) {
    if (id <= 0) return;
    (m_show != eShow::None ? m_showEffects : m_ownEffects).push_back(id);
}

void BattleUnitObject::EndShow() {
    Deactivate(m_showEffects);
    m_show = eShow::None;
    m_showCnt = m_showWait = 0;
}

void BattleUnitObject::DropShowEffects() {
    Deactivate(m_showEffects);
}

int BattleUnitObject::UnitMessage(BattleUnit& unit, const MessageSpec& message) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    const Ref<BattleUnitObject> figure = Of(unit);
    Ref<SceneObject> shown = ObjectOf(figure);
    if (!shown) {
        if (const Ref<BattleBuildingUnitObject> building = BattleBuildingUnitObject::Of(unit))
            shown = building->Object();
    }
    // A unit that is off the board, a fallen one, says nothing.
    if (!effects || !shown || !shown->IsActiveInTree()) return 0;
    const int id = effects->ActivateUnitMessageEffect(
        shown->Position(), {}, message.text, message.color, message.delay, true, {0, message.yOffset, 0}, nullptr,
        clsCommonDefine::UiHeightGame, BattleUnitMessage::eMoveType::NoMove, false, message.duration,
        UITweener::Style::Once, message.scale, 1, message.ignoreTimeScale);
    if (message.changeState && figure) figure->StartShow(eShow::Message, kMessageSeconds);
    return std::max(id, 0);
}

void BattleUnitObject::UpdateMarks(const BattleUnit& unit) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (!effects) return;
    const bool standing = !unit.isDead() && !m_held && m_disp != eUnitDisp::UnDisp;
    // An enemy's avoid shows only to its own side, and a unit in hiding shows it only to its owner.
    const BattleMainManager* battle = BattleMainManager::Instance().Get();
    const bool watching = battle && battle->watchingMode;
    const bool seen = !unit.IsHidden() || (!watching && !unit.IsEnemyUnit());
    if (unit.avoidState != 1) m_avoidMarkOff = false;
    const auto mark = [&](int& id, bool wanted, const std::string& text, Color color, float lift) {
        if (!wanted) {
            if (id > 0) effects->Deactivate(id);
            id = 0;
            return;
        }
        if (id > 0) return;
        id = std::max(effects->ActivateUnitMessageEffect(
                          {0, lift * BattleMapChipManager::chipScale(), -kMarkInFront}, Object(), text, color, 0, false,
                          {}, nullptr, clsCommonDefine::UiHeightGame, BattleUnitMessage::eMoveType::NoMove, true,
                          kMarkPulseSeconds, UITweener::Style::PingPong, kMarkScale, 1, true),
                      0);
    };
    // A unit just raised by a paid continue shows no mark until its revival has been played.
    BattleMainManager* screen = BattleMainManager::Instance().Get();
    const BattleSiegeFlow* siege = screen ? screen->siegeFlow() : nullptr;
    const bool justRevived = siege && siege->successConti();
    mark(m_presenceMark, standing && unit.presenceState >= 1 && !justRevived,
         GameMessage::Get(Msg::BattleText_PresenceMark), kPresenceYellow, kPresenceLift);
    mark(m_avoidMark, standing && seen && unit.avoidState == 1 && !m_avoidMarkOff,
         GameMessage::Get(Msg::BattleText_AvoidRateMark, GameMessage::eKeyword::STR1, std::to_string(unit.AvoidRate())),
         kAvoidCyan, kAvoidLift);
}

void BattleUnitObject::HideAvoidMessage() {
    m_avoidMarkOff = true;
    if (const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance(); effects && m_avoidMark > 0)
        effects->Deactivate(m_avoidMark);
    m_avoidMark = 0;
}

void BattleUnitObject::HideMarks() {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    for (int* id : {&m_presenceMark, &m_avoidMark}) {
        if (effects && *id > 0) effects->Deactivate(*id);
        *id = 0;
    }
}

void BattleUnitObject::DeleteEffects() {
    EndShow();
    Deactivate(m_ownEffects);
}

void BattleUnitObject::Shake(float seconds, float pixels, float delay) {
    if (seconds <= 0) return;
    // A tremor that still has as long to run goes on as it is.
    if (m_shakeLeft > 0 && m_shakeDelay <= 0 && m_shakeLeft >= seconds) return;
    m_shakeDelay = std::max(delay, 0.f);
    m_shakeLeft = m_shakeSeconds = seconds;
    m_shakePixels = pixels;
}

void BattleUnitObject::PlayAvoidAction() {
    m_dodgeSide = MathFunc::RandomValue() > 0.5f ? -1.f : 1.f;
    m_dodgeCnt = 0;
}

void BattleUnitObject::ResetRootPosition() {
    m_dodgeSide = 0;
    m_dodgeCnt = 0;
}

float BattleUnitObject::DodgeOffset() const {
    if (m_dodgeSide == 0) return 0;
    float share = 0;
    if (m_dodgeCnt < kDodgeOut) {
        share = m_dodgeCnt / kDodgeOut;
    } else if (m_dodgeCnt < kDodgeOut + kDodgeHold) {
        share = 1;
    } else {
        share = std::max(1 - (m_dodgeCnt - kDodgeOut - kDodgeHold) / kDodgeBack, 0.f);
    }
    return m_dodgeSide * kDodgePixels * share;
}

bool BattleUnitObject::IsDrawn() const {
    return Object()->IsActiveInTree() && m_disp != eUnitDisp::UnDisp && m_alpha > 0 && m_userAlpha > 0 && !m_held;
}

void BattleUnitObject::ShowRecovery(int amount) {
    ShowNumber(amount, true);
    m_announcedRecovery += std::max(amount, 0);
}

bool BattleUnitObject::IsNextDamageDue() {
    if (m_damageTimes.empty()) return false;
    if (m_damageIndex < m_damageTimes.size()) return m_damageClock >= m_damageTimes[m_damageIndex];
    m_damageTimes.clear();
    return false;
}

void BattleUnitObject::UpdateShow(float seconds) {
    if (!m_damageTimes.empty()) m_damageClock += seconds;
    if (m_show != eShow::None) {
        m_showCnt += seconds;
        if (m_showCnt > m_showWait) EndShow();
    }
    m_shakeOffset = Vector2(0);
    if (m_shakeDelay > 0) {
        m_shakeDelay -= seconds;
    } else if (m_shakeLeft > 0) {
        m_shakeLeft = std::max(m_shakeLeft - seconds, 0.f);
        // It calms evenly towards its end.
        const float strength = m_shakePixels * (m_shakeSeconds > 0 ? m_shakeLeft / m_shakeSeconds : 0);
        m_shakeOffset = {MathFunc::RandomRange(-strength, strength), MathFunc::RandomRange(-strength, strength)};
    }
    if (m_dodgeSide != 0) {
        m_dodgeCnt += seconds;
        if (m_dodgeCnt >= kDodgeOut + kDodgeHold + kDodgeBack) ResetRootPosition();
    }
    const float step = seconds / kUserFadeSeconds;
    m_userAlpha = std::clamp(m_userAlpha + (m_userHidden ? -step : step), 0.f, 1.f);
}

}  // namespace tw
