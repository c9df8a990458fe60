// The shine of a card's face: bands of light that cross it diagonally from the lower left to the upper right, each
// with its own thickness, slope, crossing time, colours and picture. It is the board gloss of the catalogue under the
// name that the card templates use. The gloss with an end flash adds a flash and a ripple at the upper right corner
// each time a band leaves the card there.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectLight.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"

namespace tw {

using Effect2DDirection_CardGrossBuilder = EffectCommon_BoardGrossBuilder;

/// The card gloss at locator 0, in the plane of the locator's x and y axes. Continuous.
class Effect2DDirection_CardGross : public EffectCommon_BoardGross {
    COMPONENT(Effect2DDirection_CardGross, EffectCommon_BoardGross);
};

class Effect2DDirection_CardGrossAndFlashBuilder : public Effect2DDirection_CardGrossBuilder {
public:
    struct FlashRule {
        /// The full size of the flash and of its ripple.
        RangeF size;
        RangeF lifeSpanSec;
        std::shared_ptr<UVRect> flashUVRect = std::make_shared<UVRect>();
        Color flashColor;
        std::shared_ptr<UVRect> rippleUVRect = std::make_shared<UVRect>();
        Color rippleColor;
        FIELDS(size, lifeSpanSec, flashUVRect, flashColor, rippleUVRect, rippleColor);
    };
    /// One per band slot: slot j's band starts slot j's flash. Idle at a rate of 0 or less.
    struct FlashParam {
        float size = 0;
        float lifeSpanSec = 0;
        float lifeSpanRate = 0;
    };

    using Effect2DDirection_CardGrossBuilder::Construct;
    bool Construct(const EffectRenderers& effectRenderer, int grossCount) override;
    void Dest() override;
    virtual void SetFlashRule(std::shared_ptr<FlashRule> rule) { m_flashRule = std::move(rule); }
    /// Alive while a band or a flash runs.
    void Update() override;
    bool Kill() override;

    const std::vector<FlashParam>& FlashParams() const { return m_flashParam; }
    const PrimBillboardBuilder& Flash() const { return m_primBillboardFlash; }
    const PrimBillboardBuilder& Ripple() const { return m_primBillboardRipple; }

protected:
    void OnBandEnded(int slot) override;

private:
    PrimBillboardBuilder m_primBillboardFlash;
    PrimBillboardBuilder m_primBillboardRipple;
    std::shared_ptr<FlashRule> m_flashRule;
    std::vector<FlashParam> m_flashParam;
};

/// The card gloss whose bands end in a flash. Continuous, at locator 0.
class Effect2DDirection_CardGrossAndFlash : public CatalogueEffect<Effect2DDirection_CardGrossAndFlashBuilder> {
    COMPONENT(Effect2DDirection_CardGrossAndFlash, CatalogueEffect);

public:
    using Rule = Effect2DDirection_CardGrossBuilder::Rule;
    using FlashRule = Effect2DDirection_CardGrossAndFlashBuilder::FlashRule;
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return false; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override {
        m_builder.SetPos(Locator().Position());
        m_builder.SetRot(EulerOf(Locator()));
    }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_grossCount = 1;
    std::shared_ptr<Rule> m_rule;
    std::shared_ptr<FlashRule> m_flashRule;
};

}  // namespace tw
