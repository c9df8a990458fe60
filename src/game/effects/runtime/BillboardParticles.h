#pragma once

#include "game/effects/runtime/EasyParticle.h"

namespace tw::EasyParticle {

/// A pool whose particles are the quads of a billboard builder that it owns: quad i draws slot i. A dead particle's
/// quad stays in the mesh, transparent at the origin, until its slot is born again.
template <class RuleT, class ParamT, class Billboard>
class BillboardPool : public Pool<RuleT, ParamT> {
public:
    /// False, with no pool, without renderers.
    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
        if (effectRenderer.empty() || !m_billboard.Construct(effectRenderer, std::max(initParam.m_particleCount, 1))) {
            return false;
        }
        return this->Allocate(initParam.m_particleCount);
    }
    void SetColorScale(const Color& value) { m_billboard.SetColorScale(value); }
    void Dest() { m_billboard.Dest(); }
    const Billboard& Quads() const { return m_billboard; }

protected:
    void AfterBirths() override { m_billboard.SetEnabled(true); }
    void Park(int i) override {
        m_billboard.SetPos(i, Vector3(0));
        m_billboard.SetRot(i, 0);
        m_billboard.SetColor(i, Color::Clear());
    }
    bool AfterStep(int living) override {
        m_billboard.Update();
        return living > 0;
    }
    void Collapse() override {
        m_billboard.Minimize();
        m_billboard.SetEnabled(false);
    }
    /// Gives quad i its rotation, size and colour for this frame.
    void Show(int i, float t, float rotSpeed, const Color& color) {
        const ParamT& slot = this->m_param[i];
        m_billboard.SetRot(i, m_billboard.GetRot(i) + t * rotSpeed);
        m_billboard.SetWidth(i, WidthOf(slot));
        m_billboard.SetHeight(i, HeightOf(slot));
        m_billboard.SetColor(i, color);
    }
    /// The colour of slot i with the fade of its life and its blink.
    Color Shade(ParamT& slot, float fadeOut, bool fades) {
        Color color = ColorOf(*this->m_rule, slot);
        if (fades) color.a *= Fade(slot.lifeSpanRate, fadeOut);
        color.a *= Blink(slot);
        return color;
    }

    Billboard m_billboard;
};

}  // namespace tw::EasyParticle
