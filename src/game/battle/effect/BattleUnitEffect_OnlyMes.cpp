#include "game/battle/effect/BattleUnitEffect_OnlyMes.h"

#include <algorithm>

#include "widgets/Label.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleUnitEffect_OnlyMes) {
    BINDS(m_rootExplain, m_LabelEffect);
}

namespace {

constexpr int kExplainGroup = 170;
constexpr Vector3 kOffsetLabelTo{0, 0.3f, 0};
constexpr Vector3 kOffsetLabelScale{0.1f, 0.1f, 1};
/// The short presentation of effects on others waits this long before its texts, unless the game is sped up.
constexpr float kIndirectDelay = 0.25f;

}  // namespace

std::vector<BattleUnitEffect_OnlyMes::LabelPlan> BattleUnitEffect_OnlyMes::PlanLabels(
    const std::vector<eTextType>& types, int start_index, const Presentation& presentation) {
    const bool shortForm = presentation.simple || presentation.simpleIndirect;
    const float base =
        presentation.simpleIndirect && !presentation.simple && presentation.timeScale <= 1 ? kIndirectDelay : 0;
    std::vector<LabelPlan> plans;
    int step = 0, row = 0;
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
        if (shortForm) {
            // The group stacks downward from where a cancelling text would stop.
            const float labelScaleY = plan.scale ? plan.scale->y : presentation.labelScaleY;
            plan.from = {0, 0, 0};
            plan.to = {0, kOffsetLabelTo.y - row * 1.1f * labelScaleY, 0};
        }
        plan.delay = base + step * kStepSeconds;
        plans.push_back(plan);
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
    for (const Ref<Label>& label : m_LabelEffect)
        if (label) label->Object()->SetActive(false);

    std::vector<eTextType> types;
    const std::vector<std::string> texts = SetStatusChangeStr(types, d_eff, change);
    Presentation shown = presentation;
    if (!m_LabelEffect.empty() && m_LabelEffect.front())
        shown.labelScaleY = m_LabelEffect.front()->Object()->LocalScale().y;
    for (const LabelPlan& plan : PlanLabels(types, start_index, shown)) {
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
        label->SetAlpha(0);
    }
    if (m_rootExplain) {
        const float scale = std::max(zoom_scale, 0.75f);
        m_rootExplain->SetLocalScale({scale, scale, 1});
        PlayTween(m_rootExplain, true, kExplainGroup);
    }
    // TODO(battleeffects): the up, down and cancel symbols with their particles, once their pictures are drawn
}

}  // namespace tw
