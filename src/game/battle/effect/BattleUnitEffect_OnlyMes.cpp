/*
 * Floats the texts of a status change over a unit, with a symbol and its emitters where the
 * presentation calls for them. SetParam turns the change into texts with a type for each, and
 * PlanLabels works out colour, path and delay from the types without touching the scene. SetParam
 * then applies each plan to the label of the same index. ShowSymbols comes last and decides from
 * the kind of effect, and from whether a skill caused it, what stands above the unit.
 */
#include "game/battle/effect/BattleUnitEffect_OnlyMes.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "widgets/Label.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleUnitEffect_OnlyMes) {
    BINDS(m_rootExplain, m_LabelEffect, m_objEffect, m_particle);
}

namespace {

constexpr int kExplainGroup = 170;
constexpr Vector3 kOffsetLabelTo{0, 0.3f, 0};
constexpr Vector3 kOffsetLabelScale{0.1f, 0.1f, 1};
/// The short presentation of effects on others waits this long before its texts, unless the game is sped up.
constexpr float kIndirectDelay = 0.25f;
/// How far above the unit each symbol stands, and how much a symbol grows for each cell past the first.
constexpr float kSymbolLift = 0.24f, kDownSymbolLift = 0.3f;
constexpr float kGrowthPerCell = 0.2f;

}  // namespace

std::vector<BattleUnitEffect_OnlyMes::LabelPlan> BattleUnitEffect_OnlyMes::PlanLabels(
    const std::vector<eTextType>& types, int start_index, const Presentation& presentation) {
    const bool shortForm = presentation.simple || presentation.simpleIndirect;
    // Only the indirect short form at normal speed or slower waits; if the simple form is on as
    // well, it wins and the base is 0.
    const float base =
        presentation.simpleIndirect && !presentation.simple && presentation.timeScale <= 1 ? kIndirectDelay : 0;
    std::vector<LabelPlan> plans;
    int step = 0, row = 0;
    // A plan keeps its index into the types, so starting at 2 uses text and label 2, while delays
    // still count from the first planned text. A negative start counts as 0, and one past the end
    // gives no plans.
    for (int k = std::max(start_index, 0); k < static_cast<int>(types.size()); ++k) {
        LabelPlan plan{.index = k, .color = StatusChangeTexts::ColorOf(types[k])};
        switch (types[k]) {
            case eTextType::Up:
                plan.from = POWERUP_LABELPOS_FROM;
                plan.to = POWERUP_LABELPOS_TO;
                break;
            case eTextType::Down:
                plan.from = POWERDOWN_LABELPOS_FROM;
                plan.to = POWERDOWN_LABELPOS_TO;
                break;
            case eTextType::OffSetting:
                plan.from = POWERUP_LABELPOS_FROM;
                plan.to = kOffsetLabelTo;
                plan.scale = kOffsetLabelScale;
                break;
        }
        // Replaces the path chosen above but keeps colour and scale. With a label scale of 0.1,
        // rows 0, 1 and 2 stop at 0.3, 0.19 and 0.08.
        if (shortForm) {
            // The group stacks downward from where a cancelling text would stop.
            const float labelScaleY = plan.scale ? plan.scale->y : presentation.labelScaleY;
            plan.from = {0, 0, 0};
            plan.to = {0, kOffsetLabelTo.y - row * 1.1f * labelScaleY, 0};
        }
        plan.delay = base + step * kStepSeconds;
        plans.push_back(plan);
        // In the short form DISP_MAX texts share one delay, and the next group starts again at the
        // top row one step later. In the full form each text takes a step of its own.
        if (shortForm) {
            if (++row == DISP_MAX) {
                row = 0;
                ++step;
            }
        } else {
            ++step;
        }
    }
    return plans;
}

void BattleUnitEffect_OnlyMes::SetParam(Vector3 pos, float zoom_scale, const StatusChangeTexts::Change& change,
                                        BattleSkillParam::eDispUnitEffect d_eff, int start_index,
                                        const Presentation& presentation) {
    m_simpleSkillEffect = presentation.simple || presentation.simpleIndirect;
    Object()->SetPosition(pos);
    // Every label is switched off first, so one used by an earlier set-up cannot linger when this
    // change has fewer texts.
    for (const Ref<Label>& label : m_LabelEffect)
        if (label) label->Object()->SetActive(false);

    std::vector<eTextType> types;
    const std::vector<std::string> texts = SetStatusChangeStr(types, d_eff, change);
    Presentation shown = presentation;
    // Read before the loop, which may give this very label the smaller scale of a cancelling text.
    // Without a first label the caller's value stands.
    if (!m_LabelEffect.empty() && m_LabelEffect.front())
        shown.labelScaleY = m_LabelEffect.front()->Object()->LocalScale().y;
    for (const LabelPlan& plan : PlanLabels(types, start_index, shown)) {
        // The first absent label ends the loop, so any texts after it are dropped too.
        if (plan.index >= static_cast<int>(m_LabelEffect.size()) || !m_LabelEffect[plan.index]) break;
        const Ref<Label>& label = m_LabelEffect[plan.index];
        const Ref<SceneObject> object = label->Object();
        object->SetActive(true);
        label->SetText(texts[plan.index]);
        label->SetColor(plan.color);
        if (plan.scale) object->SetLocalScale(*plan.scale);
        if (const Ref<TweenPosition> move = object->GetComponent<TweenPosition>()) {
            move->from = plan.from;
            move->to = plan.to;
            move->duration = kTweenSeconds;
            move->forwardDelay = move->reverceDelay = plan.delay;
            move->ForceReset(true);
        }
        if (const Ref<TweenAlpha> fade = object->GetComponent<TweenAlpha>()) {
            fade->from = 0;
            fade->duration = kTweenSeconds;
            fade->forwardDelay = fade->reverceDelay = plan.delay;
            fade->ForceReset(true);
        }
        // Set after SetColor, whose colour brings its own alpha, so the text starts unseen like
        // the fade, which begins at 0.
        label->SetAlpha(0);
    }
    if (m_rootExplain) {
        // The floor keeps texts legible when zoomed out: a zoom of 0.5 still gives 0.75.
        const float scale = std::max(zoom_scale, 0.75f);
        m_rootExplain->SetLocalScale({scale, scale, 1});
        PlayTween(m_rootExplain, true, kExplainGroup);
    }
    ShowSymbols(zoom_scale, d_eff, change.skill != nullptr, presentation);
}

// The numeric values matter: those from Up onward index the symbol objects and their emitter
// pairs. Hide switches the symbols off, while Keep leaves them as they are.
BattleUnitEffect_OnlyMes::eSymbol BattleUnitEffect_OnlyMes::SymbolOf(BattleSkillParam::eDispUnitEffect d_eff) {
    using enum BattleSkillParam::eDispUnitEffect;
    switch (d_eff) {
        case PowerUp:
        case UpTolerance:
        case Reflect: return eSymbol::Up;
        case PowerDown:
        case DownTolerance: return eSymbol::Down;
        case CancelState: return eSymbol::Cancel;
        case UpEffectTurn: return eSymbol::Hide;
        default: return eSymbol::Keep;
    }
}

void BattleUnitEffect_OnlyMes::ShowSymbols(float zoom_scale, BattleSkillParam::eDispUnitEffect d_eff, bool bySkill,
                                           const Presentation& presentation) {
    const bool shortForm = presentation.simple || presentation.simpleIndirect;
    // In the full form a change caused by a skill shows texts without a symbol.
    if (!shortForm && bySkill) return HideSymbols();
    // Zoom 1 and a width of 3 cells give 1 + 2 * 0.2 = 1.4.
    const float scale =
        zoom_scale + (presentation.unitWidth > 1 ? static_cast<float>(presentation.unitWidth - 1) * kGrowthPerCell : 0);
    const eSymbol symbol = SymbolOf(d_eff);
    if (symbol == eSymbol::Hide) HideSymbols();
    if (symbol >= eSymbol::Up) ShowSymbol(symbol, scale);
    // Has to follow ShowSymbol, which switches a symbol and its emitters on; here all of them go
    // off again, leaving the texts.
    if (bySkill && presentation.simpleIndirect && !presentation.simple) {
        HideSymbols();
        for (const Ref<ParticleSystem>& emitter : m_particle) {
            if (!emitter) continue;
            emitter->Stop();
            emitter->Object()->SetActive(false);
        }
    }
}

void BattleUnitEffect_OnlyMes::ShowSymbol(eSymbol symbol, float scale) {
    const int shown = static_cast<int>(symbol);
    for (int i = 0; i < std::ssize(m_objEffect); ++i) {
        const Ref<SceneObject>& object = m_objEffect[static_cast<size_t>(i)];
        if (!object) continue;
        object->SetActive(i == shown);
        if (i != shown) continue;
        const float lift = symbol == eSymbol::Down ? kDownSymbolLift : kSymbolLift;
        // The height is set outright, whereas the size is multiplied into the scale the object
        // already has.
        object->SetLocalPosition({0, lift * scale, 0});
        object->SetLocalScale(object->LocalScale() * scale);
    }
    // The symbol's first emitter bursts where the unit stands, its second where the symbol stands.
    for (int k = 0; k < 2; ++k) {
        // Emitters lie in pairs by symbol, so value 1 uses entries 2 and 3. A missing entry is
        // passed over, and the other of the pair still plays.
        const size_t index = static_cast<size_t>(2 * shown + k);
        if (index >= m_particle.size() || !m_particle[index]) continue;
        ParticleSystem& emitter = *m_particle[index];
        emitter.SetStartSize(emitter.startSize() * scale);
        emitter.SetGravityModifier(emitter.gravityModifier() * scale);
        emitter.SetStartSpeed(emitter.startSpeed() * scale);
        const Ref<SceneObject> object = emitter.Object();
        // The second emitter's offset grows with the scale to keep up with the symbol, which is
        // lifted by the same factor.
        if (k == 1) object->SetLocalPosition(object->LocalPosition() * scale);
        object->SetActive(true);
        emitter.Play();
    }
}

// Switches off the symbol objects alone; emitters keep running unless stopped separately, as
// ShowSymbols does.
void BattleUnitEffect_OnlyMes::HideSymbols() {
    for (const Ref<SceneObject>& object : m_objEffect)
        if (object) object->SetActive(false);
}

}  // namespace tw
