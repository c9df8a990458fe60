/*
 * Holds the arithmetic that particle pools share for a slot: how many to bear, what a birth draws,
 * and how size, colour and fade follow from the life that remains. Bear sets the life rate to 1
 * and Age lowers it, so a pool ages a slot before drawing it. Blink also advances its own phase,
 * so each call moves the blink on.
 */
#include "game/effects/runtime/EasyParticle.h"

#include "base/MathFunc.h"
#include "base/Number.h"
#include "game/core/Helper.h"

namespace tw::EasyParticle {
namespace {

/// 1 - 0.9 in single precision, as the fade-in has always divided by it.
constexpr float kFadeInSpan = 1.0f - 0.9f;
constexpr float kFadeInFrom = 0.9f;
/// A blink is fully visible from this phase up to its turn.
constexpr float kBlinkGain = 1.25f;
constexpr float kHalfTurn = 180;

}  // namespace

int BirthCount(float birthRate, int poolSize) {
    const float due = birthRate * poolSize;
    // A rate of 0.25 on a pool of 10 makes 2.5 due and bears 2; the fraction is dropped, not
    // carried over. A rate of 0.02 makes 0.2 due, which is only a chance of one birth.
    if (due >= 1) return Truncate(due);
    const float chance = MathFunc::RandomValue();
    return due > chance ? 1 : 0;
}

Vector3 RandomDirection() {
    const float a = Helper::GetFRandom(-kHalfTurn, kHalfTurn);
    const float b = Helper::GetFRandom(-kHalfTurn, kHalfTurn);
    return Euler({a, b, 0}) * Vector3(0, 0, 1);
}

int RandomIndex(size_t length) {
    return length == 0 ? 0 : Helper::GetIRandom() % static_cast<int>(length);
}

void Bear(const RuleBase& rule, SlotBase& slot) {
    // Width and height move through their ranges together.
    const float birth = MathFunc::RandomValue();
    slot.birthWidth = rule.birthWidth.GetLerp(birth);
    slot.birthHeight = rule.birthHeight.GetLerp(birth);
    const float dead = MathFunc::RandomValue();
    slot.deadWidth = rule.deadWidth.GetLerp(dead);
    slot.deadHeight = rule.deadHeight.GetLerp(dead);
    slot.lifeSpanRate = 1;
    slot.lifeSpanSec = rule.lifeSpanSec.GetRandom();
    slot.color = RandomIndex(rule.color.size());
    slot.blinkSpanSec = rule.isBlink ? rule.blinkSpanSec.GetRandom() : 0;
    slot.blinkSpanRate = 0;
}

bool Age(SlotBase& slot) {
    slot.lifeSpanRate -= EffectHelper::GetRateDelta(slot.lifeSpanSec);
    return slot.lifeSpanRate > 0;
}

float Fade(float rate, float fadeOut) {
    // At a rate of 0.95 the fade-in stands at half. From 0.9 down, a fadeOut of 3 keeps full
    // strength to a third, and a rate of 0.2 gives 0.6.
    if (rate > kFadeInFrom) return (1 - rate) / kFadeInSpan;
    return Clamp01(rate * fadeOut);
}

float Blink(SlotBase& slot) {
    if (slot.blinkSpanSec <= 0) return 1;
    slot.blinkSpanRate += EffectHelper::GetRateDelta(slot.blinkSpanSec);
    // The phase rises while the rate goes from 0 to 1 and falls from 1 to 2: 0.4 gives 0.5 after
    // the gain, and 1.4 gives 0.75. Just past 2 it is negative, which the clamp turns into dark.
    const float phase = slot.blinkSpanRate <= 1 ? slot.blinkSpanRate : 2 - slot.blinkSpanRate;
    if (slot.blinkSpanRate > 2) slot.blinkSpanRate -= 2;
    return Clamp01(phase * kBlinkGain);
}

float WidthOf(const SlotBase& slot) {
    return slot.deadWidth + (slot.birthWidth - slot.deadWidth) * slot.lifeSpanRate;
}

float HeightOf(const SlotBase& slot) {
    return slot.deadHeight + (slot.birthHeight - slot.deadHeight) * slot.lifeSpanRate;
}

Color ColorOf(const RuleBase& rule, const SlotBase& slot) {
    if (rule.color.empty()) return Color::Clear();
    // The remainder keeps the index valid if the rule's list has become shorter since the birth.
    const ColorSet& set = rule.color[slot.color % rule.color.size()];
    return Lerp(set.dead, set.birth, slot.lifeSpanRate);
}

void Validate(const RuleBase* rule, const InitParam& init, std::vector<std::string>& problems) {
    if (init.m_particleCount < 1) problems.emplace_back("m_initParam needs at least one particle");
    if (!rule) {
        problems.emplace_back("m_rule is missing");
        return;
    }
    if (rule->color.empty()) problems.emplace_back("the rule needs a colour");
    if (rule->UV.empty() || std::ranges::any_of(rule->UV, [](const auto& uv) { return !uv; })) {
        problems.emplace_back("the rule needs a picture rectangle");
    }
}

}  // namespace tw::EasyParticle
