/*
 * Adds a flash and a ripple to the card gloss at the point where a band leaves the card.
 * OnBandEnded draws a size and a life for the band's slot and places both billboards; Update then
 * steps the bands, grows and fades the running flashes, and ends the effect once neither is left.
 * Bands, flash parameters and both billboard sets share one slot index, so all of them are built
 * with the same count. Without a flash rule only the bands run.
 */
#include "game/effects/composite/Effect2DDirection_CardGross.h"

#include <algorithm>

namespace tw {
namespace {

/// A flash turns back from this many degrees to none over its life.
constexpr float kFlashTurn = 120;

}  // namespace

DEFINE_COMPONENT(Effect2DDirection_CardGross) {}

bool Effect2DDirection_CardGrossAndFlashBuilder::Construct(const EffectRenderers& effectRenderer, int grossCount) {
    if (effectRenderer.empty()) return false;
    if (!Effect2DDirection_CardGrossBuilder::Construct(effectRenderer, grossCount)) return false;
    // One entry per band slot, all at rate 0, so no flash runs until its band has ended.
    m_flashParam.assign(static_cast<size_t>(grossCount), {});
    return m_primBillboardFlash.Construct(effectRenderer, grossCount) &&
           m_primBillboardRipple.Construct(effectRenderer, grossCount);
}

void Effect2DDirection_CardGrossAndFlashBuilder::Dest() {
    Effect2DDirection_CardGrossBuilder::Dest();
    m_primBillboardFlash.Dest();
    m_primBillboardRipple.Dest();
}

// Starts the flash of one slot. If that slot's flash is still running, it begins again with a
// newly drawn size and life.
void Effect2DDirection_CardGrossAndFlashBuilder::OnBandEnded(int slot) {
    if (!m_flashRule) return;
    const FlashRule& rule = *m_flashRule;
    // The band has just left the card at its upper right corner; the flash stays there once started.
    const Vector3 corner = BoardPos() + BoardTurn() * Vector3(GetRule().width / 2, GetRule().height / 2, 0);
    FlashParam& flash = m_flashParam[static_cast<size_t>(slot)];
    flash.size = EffectRandom::Draw(rule.size);
    flash.lifeSpanSec = EffectRandom::Draw(rule.lifeSpanSec);
    // The rate runs from 1 at birth down to 0; a value above 0 is what makes Update step this
    // slot.
    flash.lifeSpanRate = 1;
    m_primBillboardFlash.SetPos(slot, corner);
    m_primBillboardFlash.SetUV(slot, rule.flashUVRect);
    m_primBillboardFlash.SetColor(slot, rule.flashColor);
    m_primBillboardFlash.SetEnabled(true);
    m_primBillboardRipple.SetPos(slot, corner);
    m_primBillboardRipple.SetUV(slot, rule.rippleUVRect);
    m_primBillboardRipple.SetColor(slot, rule.rippleColor);
    m_primBillboardRipple.SetEnabled(true);
}

void Effect2DDirection_CardGrossAndFlashBuilder::Update() {
    if (!m_isAlive) return;
    int running = StepBands();
    if (m_flashRule) {
        const FlashRule& rule = *m_flashRule;
        for (int j = 0; j < std::ssize(m_flashParam); ++j) {
            FlashParam& flash = m_flashParam[static_cast<size_t>(j)];
            const float rate = flash.lifeSpanRate;
            if (!(rate > 0)) continue;
            // Grows from nothing, slowly at first: at rate 1 the size is 0, at 0.5 a quarter of
            // the drawn size, and near 0 almost all of it.
            const float size = flash.size * (1 - rate) * (1 - rate);
            // Full strength until a third of the life is left, then a straight fade: rate 0.2
            // gives 0.6.
            const float fade = std::min(1.0F, 3 * rate);
            // Copies, since the rule is shared by all slots and its own alpha must not fade with
            // one flash.
            Color flashColor = rule.flashColor, rippleColor = rule.rippleColor;
            flashColor.a *= fade;
            rippleColor.a *= fade;
            m_primBillboardFlash.SetRot(j, rate * kFlashTurn);
            m_primBillboardFlash.SetWidth(j, size);
            m_primBillboardFlash.SetHeight(j, size);
            m_primBillboardFlash.SetColor(j, flashColor);
            m_primBillboardRipple.SetRot(j, 0);
            m_primBillboardRipple.SetWidth(j, size);
            m_primBillboardRipple.SetHeight(j, size);
            m_primBillboardRipple.SetColor(j, rippleColor);
            flash.lifeSpanRate -= EffectHelper::GetRateDelta(flash.lifeSpanSec);
            // The slot is skipped from the next update on, so its billboards are shrunk to nothing
            // here or they would keep their last size.
            if (flash.lifeSpanRate < 0) {
                for (PrimBillboardBuilder* billboard : {&m_primBillboardFlash, &m_primBillboardRipple}) {
                    billboard->SetWidth(j, 0);
                    billboard->SetHeight(j, 0);
                }
            }
            // Counts a flash that has just run out too, so the effect outlives its last flash step
            // by at least one update.
            ++running;
        }
    }
    // Sent after the loop, so that the sizes and colours set above reach the billboards in the
    // same update.
    m_primBillboardRipple.Update();
    m_primBillboardFlash.Update();
    if (running == 0) Kill();
}

bool Effect2DDirection_CardGrossAndFlashBuilder::Kill() {
    if (!m_isAlive) return false;
    for (PrimBillboardBuilder* billboard : {&m_primBillboardFlash, &m_primBillboardRipple}) {
        billboard->Minimize();
        billboard->SetEnabled(false);
    }
    // Otherwise a flash cut off here would go on in the next cycle.
    for (FlashParam& flash : m_flashParam) flash.lifeSpanRate = 0;
    return Effect2DDirection_CardGrossBuilder::Kill();
}

DEFINE_COMPONENT(Effect2DDirection_CardGrossAndFlash) {
    SETTINGS(m_grossCount, m_rule, m_flashRule);
}

bool Effect2DDirection_CardGrossAndFlash::ConstructBuilder(const EffectRenderers& renderers) {
    if (!ConstructWithRule(m_builder, m_rule, renderers, m_grossCount)) return false;
    m_builder.SetFlashRule(m_flashRule);
    return true;
}

void Effect2DDirection_CardGrossAndFlash::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateBoardGloss(m_rule.get(), m_grossCount, problems);
    if (!m_flashRule) return (void)problems.emplace_back("m_flashRule is missing");
    // Written as a negated comparison so that NaN is reported as well as zero and negative lives.
    if (!(m_flashRule->lifeSpanSec.min > 0) || !(m_flashRule->lifeSpanSec.max > 0)) {
        problems.emplace_back("m_flashRule.lifeSpanSec must be above 0");
    }
}

}  // namespace tw
