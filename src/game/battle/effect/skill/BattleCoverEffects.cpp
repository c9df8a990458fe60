#include "game/battle/effect/skill/BattleCoverEffects.h"

#include <algorithm>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/cards/skill/SkillEffectIcon.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleBehindSmokeEffect) {}
DEFINE_COMPONENT(BattleCancelWindow) {
    SETTINGS(m_iconTemplate);
    BINDS(m_root);
}

// ---- The smoke

void BattleBehindSmokeEffect::SetParams(Vector3 pos, BattleUnit* unit, float scale) {
    Object()->SetPosition(pos);
    m_target = unit;
    m_StateCnt = 0;
    for (const Ref<ParticleSystem>& system : m_particles) {
        if (!system) continue;
        system->SetStartSize(system->startSize() * scale);
        system->SetGravityModifier(system->gravityModifier() * scale);
        system->SetStartSpeed(system->startSpeed() * scale);
    }
}

void BattleBehindSmokeEffect::Update() {
    if (m_StateCnt >= kHideSeconds) return;
    m_StateCnt += Time::Delta();
    if (m_StateCnt < kHideSeconds || !m_target) return;
    // Half a second into the smoke the unit is gone from sight, as it stays once it has hidden.
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*m_target)) figure->HideInSmoke(true);
}

void BattleBehindSmokeEffect::Deactivate() {
    SkillAnimEffect::Deactivate();
    // From here the unit's own status keeps its hidden look.
    if (m_target)
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*m_target)) figure->HideInSmoke(false);
}

// ---- The cancel window

bool BattleCancelWindow::AnyChange(const Changes& ch_st) {
    return std::ranges::any_of(ch_st, [](eChangeStatus st) { return st != eChangeStatus::NONE; });
}

void BattleCancelWindow::SetAtlasArray(const std::vector<std::shared_ptr<Atlas>>& atl) {
    m_atlas = atl.empty() ? nullptr : atl.front();
}

Vector2 BattleCancelWindow::backgroundSize() const {
    const int c = static_cast<int>(m_icons.size());
    if (c == 0) return Vector2(0);
    return {static_cast<float>(std::min(kLineMax, c) - 1) * kIconSize + 80,
            static_cast<float>((c - 1) / kLineMax) * kIconSize + 80};
}

void BattleCancelWindow::SetParam(Vector3 pos, const Changes& ch_st) {
    Object()->SetPosition(pos);
    const Ref<SceneObject> root = m_root ? m_root : Ref<SceneObject>(Object());
    for (size_t j = 0; j < ch_st.size(); ++j) {
        if (ch_st[j] == eChangeStatus::NONE || !m_iconTemplate) continue;
        const float delay = static_cast<float>(m_icons.size()) * kIconStep + kFirstIcon;
        const Ref<SceneObject> copy = m_iconTemplate->Instantiate(root);
        // The icon's frame is drawn larger than the pitch of the rows; it shrinks to fit between its neighbours.
        copy->SetLocalScale(copy->LocalScale() * kIconScale);
        if (const Ref<SkillEffectIcon> icon = copy->GetComponent<SkillEffectIcon>()) {
            icon->SetUp(m_atlas, std::string(BattleSkillParam::IconSpriteName[j]),
                        static_cast<SkillEffectIcon::eChangeStatus>(ch_st[j]));
            icon->Disp(SkillEffectIcon::eDispType::FadeInOut, delay);
        }
        m_icons.push_back(copy);
    }
    const int c = static_cast<int>(m_icons.size());
    if (c == 0) return;
    const Ref<Sprite> background = m_Sprites.empty() ? Ref<Sprite>{} : m_Sprites.front();
    if (background) background->SetSize(backgroundSize());
    // Rows of kLineMax from the top row down, each left to right from the window's left.
    const float top = static_cast<float>((c - 1) / kLineMax) * kIconSize;
    const float left = -static_cast<float>(std::min(kLineMax, c) - 1) * kIconSize * 0.5f;
    for (int i = 0; i < c; ++i) {
        const float x = static_cast<float>(i % kLineMax) * kIconSize;
        const float y = top - static_cast<float>(i / kLineMax) * kIconSize;
        m_icons[static_cast<size_t>(i)]->SetLocalPosition({left + x, y - top * 0.5f, 0});
    }
    if (!background) return;
    // The window fades just after the last icon has shown.
    const Ref<TweenAlpha> fade = TweenAlpha::Begin(background->Object(), kFadeSeconds, 0);
    fade->from = 1;
    fade->to = 0;
    fade->method = UITweener::Method::EaseInOut;
    fade->style = UITweener::Style::Once;
    fade->forwardDelay = fade->reverceDelay = fade->delay = static_cast<float>(c) * kIconStep + kFirstIcon;
    fade->ForceReset(true);
    fade->Play(true);
}

}  // namespace tw
