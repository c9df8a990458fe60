/*
 * Sets up and runs the effect that plays over one unit or aimed cell when a skill lands. Make
 * instantiates a template and registers it with the effect manager; one of the SetParam overloads
 * or SetAttack then places it, fits its emitters to the zoom or the skill, and records the unit to
 * follow. Update does the rest each frame: it keeps the effect and its live particles on the unit,
 * shows a recovery's number when its time comes, and recolours an area attack's particles.
 * Emitters are known only by their index in `m_particles`, so the constants and tables here depend
 * on the templates' order.
 */
#include "game/battle/units/BattleUnitEffect.h"

#include <algorithm>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleStatusChangeTexts.h"
#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/rules/BattleUnit.h"
#include "game/rules/BattleUtil.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

// The order of `m_particles` matters: Scale takes its first three, and the area attacks pick
// theirs by fixed index.
DEFINE_COMPONENT(BattleUnitEffect) {
    BINDS(m_rootParticle, m_particles);
    // The area attacks' templates have no texts, and only the close blows a sprite part.
    SETTINGS(m_rootExplain, m_LabelEffect, m_rootSprite);
}

namespace {

constexpr int kExplainGroup = 170;
/// The emitters that follow the battle's zoom.
constexpr int kZoomedEmitters = 3;
/// Each text of a narrowed range or area follows the one before by this long.
constexpr float kLabelStep = 0.95f;
/// A text counts as read this long after its delay.
constexpr float kLabelReadSeconds = 1.7f;
constexpr float kLabelSeconds = 1.5f;
constexpr Vector3 kOffsetLabelScale{0.1f, 0.1f, 1};

using E = BattleSkillParam::eAttackSkillEffectID;
using eSkillType = BattleSkillParam::eSkillType;
/// The emitters of the area attack templates, by what each does.
constexpr int kFlood = 0, kMainBurst = 2, kGunSmoke = 3;
/// A gun skill with a colour of its own fires more smoke than the template holds.
constexpr int kColouredGunSmoke = 192;
/// A close blow by this name floods its cells instead of striking them.
constexpr std::string_view kFloodSkill = "水攻め";

const char* TemplateName(BattleUnitEffect::eLook look) {
    switch (look) {
        case BattleUnitEffect::eLook::PowerUp: return "battle/effect/BattleUnitEffect_PowerUp";
        case BattleUnitEffect::eLook::PowerDown: return "battle/effect/BattleUnitEffect_PowerDown";
        case BattleUnitEffect::eLook::Healing: return "battle/effect/BattleUnitEffect_Healing";
    }
    return "";
}

/// The templates, read once.
const std::shared_ptr<Template>& TemplateOf(BattleUnitEffect::eLook look) {
    // One slot for each eLook value, indexed by the value itself, so a new look needs a larger
    // array as well as a case in TemplateName. A load that gives nothing leaves its slot empty and
    // is tried again at the next call.
    static std::array<std::shared_ptr<Template>, 3> templates;
    std::shared_ptr<Template>& slot = templates[static_cast<size_t>(look)];
    if (!slot) slot = Template::Load(TemplateName(look));
    return slot;
}

}  // namespace

Ref<BattleUnitEffect> BattleUnitEffect::Make(eLook look, int& id) {
    // The id stays -1 on every path that returns no effect; only a registered effect gets the
    // manager's id.
    id = -1;
    const Ref<BattleAnimEffectManager> manager = BattleAnimEffectManager::Instance();
    const std::shared_ptr<Template>& source = TemplateOf(look);
    if (!manager || !source) return {};
    const Ref<SceneObject> object = source->Instantiate(manager->Object());
    const Ref<BattleUnitEffect> effect = ComponentOf<BattleUnitEffect>(object);
    if (!effect) {
        if (object) object->Destroy();
        return {};
    }
    id = manager->Add(effect);
    return effect;
}

Color BattleUnitEffect::ColorOf(eTextType type) {
    switch (type) {
        case eTextType::Up: return BattleStatusText::LABELCOLOR_UP;
        case eTextType::Down: return BattleStatusText::LABELCOLOR_DOWN;
        default: return StatusChangeTexts::LABELCOLOR_OFFSET;
    }
}

// `inForce` is the status before the skill and `sc` the one after it. A widening of 1 that drops
// to 0 is reported as cancelled; 0 to -1, and also 2 to 1, are reported as a narrowing, because
// only an end at exactly 0 counts as a cancellation.
std::vector<BattleUnitEffect::Text> BattleUnitEffect::ShrinkTexts(eDispUnitEffect eff,
                                                                  const BattleSkillParam::Element& elem,
                                                                  const RDHTypes::StatusChange& inForce,
                                                                  const RDHTypes::StatusChange& sc) {
    // A narrowing shows as such, unless it only cancels a widening that was in force.
    if (eff == eDispUnitEffect::SkillRangeDown && elem.m_ChangeSRange < 0) {
        if (inForce.skill_range < 1 || sc.skill_range != 0) return {{"スキル射程縮小！", eTextType::Down}};
        return {{"スキル射程拡大 相殺！", eTextType::OffSetting}};
    }
    if (eff == eDispUnitEffect::SkillAreaDown && elem.m_ChangeSArea < 0) {
        if (inForce.skill_area < 1 || sc.skill_area != 0) return {{"スキル範囲縮小！", eTextType::Down}};
        return {{"スキル範囲拡大 相殺！", eTextType::OffSetting}};
    }
    return {};
}

void BattleUnitEffect::Start() {
    AnimEffectBase::Start();
    // The emitters start once the effect stands over its unit, so that nothing is born where it was made.
    for (const Ref<ParticleSystem>& emitter : m_particles) {
        // An emitter that is inactive in the tree, itself or through a parent, is not started
        // here.
        if (emitter && emitter->Object()->IsActiveInTree()) emitter->Play(false);
    }
}

// This multiplies the emitters' current values, so a second call compounds: two set-ups at a zoom
// of 0.5 leave a quarter of the template's size, speed and gravity. An effect should therefore be
// set up once.
void BattleUnitEffect::Scale(float zoom_scale) {
    for (int i = 0; i < std::min<int>(kZoomedEmitters, std::ssize(m_particles)); ++i) {
        const Ref<ParticleSystem>& emitter = m_particles[static_cast<size_t>(i)];
        if (!emitter) continue;
        emitter->SetStartSize(emitter->startSize() * zoom_scale);
        emitter->SetGravityModifier(emitter->gravityModifier() * zoom_scale);
        emitter->SetStartSpeed(emitter->startSpeed() * zoom_scale);
    }
}

float BattleUnitEffect::SetParam(Vector3 pos, float zoom_scale, const BattleSkillParam::Element* elem,
                                 eDispUnitEffect eff, int dispValue, BattleUnit* target, int atk_num) {
    m_recovCnt = 0;
    m_StateCnt = 0;
    m_dispUnitEffect = eff;
    // The unit is held weakly, so the effect does not keep it alive; ShowRecovery and FollowTarget
    // lock the pointer and do nothing once the unit is gone.
    m_targetUnit = target ? target->weak_from_this() : std::weak_ptr<BattleUnit>{};
    Object()->SetPosition(pos);
    // Hits count as delayed once they pass the skill's own number of attacks: with an
    // `m_AttackNum` of 2, hits 1 and 2 are its own and hit 3 is delayed. Without an element, no
    // hit is delayed.
    m_delayAttackSkill = elem && elem->m_AttackNum < atk_num;
    // SetAttack raises this flag before it calls here, so an area attack's emitters keep the
    // template's size, speed and gravity whatever the zoom.
    if (!dispDamageSkill) Scale(zoom_scale);
    if (eff != eDispUnitEffect::PowerUp && eff != eDispUnitEffect::PowerDown && eff != eDispUnitEffect::Recovery &&
        m_rootParticle)
        m_rootParticle->SetLocalPosition({0, 0.25f * zoom_scale, 0});
    // Clearing `m_bDispRecov` and setting a time together make RecoveryPending true, and Update
    // shows the number from there. A recovery of 0 or less leaves the time at 0 and so shows no
    // number.
    if (eff == eDispUnitEffect::Recovery && dispValue > 0) {
        m_bDispRecov = false;
        m_recovNum = dispValue;
        m_recovCnt = RECOVERY_NUMBER_SECONDS;
        return 0;
    }
    if (eff == eDispUnitEffect::Recovery || eff == eDispUnitEffect::Attack) return 0;
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    if (mgr && mgr->isSimpleIndirectSkillEffect()) return 0;
    if (m_rootExplain) PlayTween(m_rootExplain, true, kExplainGroup);
    return 0;
}

void BattleUnitEffect::SetParam(Vector3 pos, float zoom_scale, eDispUnitEffect eff,
                                const BattleSkillParam::Element& elem, BattleUnit& unit,
                                const RDHTypes::StatusChange& sc) {
    m_recovCnt = 0;
    m_StateCnt = 0;
    m_targetUnit = unit.weak_from_this();
    m_dispUnitEffect = eff;
    m_delayAttackSkill = false;
    Object()->SetPosition(pos);
    Scale(zoom_scale);
    if (m_particles.size() > 2 && m_particles[2]) {
        const Ref<SceneObject> object = m_particles[2]->Object();
        object->SetLocalScale(object->LocalScale() * zoom_scale);
    }
    if (m_rootParticle) m_rootParticle->SetLocalPosition({0, 0.45f * zoom_scale, 0});
    // GetStatusChange must still give the old status here. If `sc` had already been applied, a
    // cancelled widening would compare 0 with 0 and be reported as a narrowing.
    LayOutLabels(ShrinkTexts(eff, elem, unit.GetStatusChange(), sc));
    if (m_rootExplain) PlayTween(m_rootExplain, true, kExplainGroup);
}

void BattleUnitEffect::SetParam(Vector3 pos, float zoom_scale, BattleUnit* target, int dispValue) {
    m_StateCnt = 0;
    m_targetUnit = target ? target->weak_from_this() : std::weak_ptr<BattleUnit>{};
    m_dispUnitEffect = eDispUnitEffect::Recovery;
    Object()->SetPosition(pos);
    Scale(zoom_scale);
    // Unlike the overload that takes an element, this one counts 0 as a number to show; only a
    // negative value suppresses it. The suppressed case needs just the flag, since RecoveryPending
    // is false while it is set, whatever `m_recovCnt` holds.
    if (dispValue < 0) {
        m_bDispRecov = true;
        return;
    }
    m_bDispRecov = false;
    m_recovNum = dispValue;
    m_recovCnt = RECOVERY_NUMBER_SECONDS;
}

// Each plan splits emitters 2, 5, 6 and 7 between played and hidden, leaving none out, so that
// SetUpGun settles the state of all four. The five ids here are the same ones that Update tints,
// and a new gun id has to be added in both places.
const BattleUnitEffect::GunEmitters* BattleUnitEffect::GunEmittersOf(E id) {
    static const GunEmitters single{{2}, {5, 6, 7}}, lowerPair{{2, 5}, {6, 7}}, lowerCross{{2, 7}, {5, 6}},
        upperPair{{5, 6}, {2, 7}}, four{{2, 5, 6, 7}, {}};
    switch (id) {
        case E::Area_Gun: return &single;
        case E::Area_Gun_Pincer_fDLUR: return &lowerPair;
        case E::Area_Gun_Pincer_fDLDR: return &lowerCross;
        case E::Area_Gun_Pincer_fULUR: return &upperPair;
        case E::Area_Gun_Pincer_fFour: return &four;
        default: return nullptr;
    }
}

Color BattleUnitEffect::AttackColor(BattleSkillParam::eEffectColor color) {
    using eColor = BattleSkillParam::eEffectColor;
    switch (color) {
        case eColor::Red: return skillfx::Rgb(255, 64, 64);
        case eColor::Yellow: return skillfx::Rgb(255, 255, 64);
        case eColor::Green: return skillfx::Rgb(196, 255, 64, 192);
        case eColor::Blue: return skillfx::Rgb(64, 200, 255);
        case eColor::None: break;
    }
    return Color::White();
}

// An index past the template's emitters gives an empty reference, so callers test the result and
// the same code serves templates with fewer emitters.
Ref<ParticleSystem> BattleUnitEffect::Emitter(int index) const {
    return index >= 0 && index < std::ssize(m_particles) ? m_particles[static_cast<size_t>(index)]
                                                         : Ref<ParticleSystem>{};
}

// The order of the steps matters. `dispDamageSkill` must be set before SetParam, which skips the
// zoom because of it; SetParam decides `m_delayAttackSkill`, which picks the effect id and colour;
// and the set-up for the skill's type reads both of those.
void BattleUnitEffect::SetAttack(Vector3 pos, float zoom_scale, const BattleSkillParam::Element& elem, int areaID,
                                 GridCell t_pos, std::span<const GridCell> targets, BattleUnit* target, int atk_num) {
    dispDamageSkill = true;
    SetParam(pos, zoom_scale, &elem, eDispUnitEffect::Attack, 0, target, atk_num);
    m_effectID = m_delayAttackSkill ? elem.m_DelayEffectID : elem.m_EffectID;
    m_effectColor = m_delayAttackSkill ? elem.m_DelayEffectColor : elem.m_EffectColor;
    // Both colours are needed: a delayed hit with a colour is not tinted each frame when the
    // skill's own effect colour is None.
    m_tintsAttack = elem.m_EffectColor != BattleSkillParam::eEffectColor::None &&
                    m_effectColor != BattleSkillParam::eEffectColor::None;
    switch (elem.m_Type) {
        case eSkillType::AreaAttack_Bow: SetUpBow(elem, areaID, t_pos, targets); break;
        case eSkillType::AreaAttack_CloseRange: SetUpCloseRange(elem); break;
        case eSkillType::AreaAttack_Gun: SetUpGun(elem); break;
        default: break;
    }
}

void BattleUnitEffect::SetUpBow(const BattleSkillParam::Element& elem, int areaID, GridCell t_pos,
                                std::span<const GridCell> targets) {
    const Ref<ParticleSystem> rain = Emitter(kMainBurst);
    if (m_effectID != E::Area_Arrow || !rain) return;
    // The arrows fall over a strip as wide as the area, the thicker the wider.
    const int n = BattleUtil::GetScaleFromAreaID(areaID, t_pos, targets, elem.m_SPAreaID);
    // For an `n` of 3 the strip is 2 wide, and the rain falls at 128 particles a second with a
    // limit of 256; for an `n` of 1 these are 0.5, 64 and 128. The limit is twice the rate, room
    // for two seconds of rain.
    rain->Object()->SetLocalScale({static_cast<float>(n - 1) * 0.75f + 0.5f, 1, 0});
    const float rate = static_cast<float>(n) * 32 + 32;
    rain->SetRateOverTime(rate);
    rain->SetMaxParticles(static_cast<int>(rate) * 2);
    if (!AnimEffectBase::IsChangeColor(skillfx::ParticleStartColor(elem)))
        rain->SetStartColor(skillfx::EffectColor(m_effectColor, 255));
}

// The flood and the burst exclude each other: one emitter is shown and the other hidden, by
// whether the skill's name contains kFloodSkill anywhere.
void BattleUnitEffect::SetUpCloseRange(const BattleSkillParam::Element& elem) {
    const bool flood = elem.m_Name.find(kFloodSkill) != std::string::npos;
    if (const Ref<ParticleSystem> water = Emitter(kFlood)) skillfx::Show(water->Object(), flood);
    if (const Ref<ParticleSystem> burst = Emitter(kMainBurst)) skillfx::Show(burst->Object(), !flood);
    // A blow at the user's own feet or across the whole army, and a fire, strike with no flash of steel.
    const bool noStroke =
        (elem.m_SkillRange == 0 && elem.m_AreaID != BattleSkillParam::SkillAllRange_All) || m_effectID == E::Area_Burn;
    if (!flood && m_rootSprite && noStroke) m_rootSprite->SetActive(false);
    if (!m_Sprites.empty() && m_Sprites.front() && m_effectColor != BattleSkillParam::eEffectColor::None) {
        const Ref<Sprite>& stroke = m_Sprites.front();
        // Only the hue changes; the stroke keeps the alpha it has at this moment.
        stroke->SetColor(skillfx::EffectColor(m_effectColor, 255).WithAlpha(stroke->GetColor().a));
    }
}

void BattleUnitEffect::SetUpGun(const BattleSkillParam::Element& elem) {
    const GunEmitters* plan = GunEmittersOf(m_effectID);
    // The check guards the whole plan, not just the colour: when IsChangeColor answers true for
    // the skill's start colour, no emitter is shown or hidden here either and the template's own
    // state stands.
    if (plan && !AnimEffectBase::IsChangeColor(skillfx::ParticleStartColor(elem))) {
        const Color c = skillfx::EffectColor(m_effectColor, 255);
        for (const int i : plan->played) {
            if (const Ref<ParticleSystem> emitter = Emitter(i)) {
                emitter->SetStartColor(c);
                skillfx::Show(emitter->Object(), true);
            }
        }
        for (const int i : plan->hidden)
            if (const Ref<ParticleSystem> emitter = Emitter(i)) skillfx::Show(emitter->Object(), false);
    }
    if (m_effectColor != BattleSkillParam::eEffectColor::None)
        if (const Ref<ParticleSystem> smoke = Emitter(kGunSmoke)) smoke->SetMaxParticles(kColouredGunSmoke);
}

// The first index decides for the whole list, so it must not be empty, and later emitters are
// recoloured only while the first is live. The colour replaces whatever each particle had, which
// is why it is written again every frame.
void BattleUnitEffect::TintAttack(std::initializer_list<int> emitters) {
    if (!skillfx::Live(Emitter(*emitters.begin()))) return;
    const Color k = AttackColor(m_effectColor);
    for (const int i : emitters) {
        const Ref<ParticleSystem> emitter = Emitter(i);
        if (!emitter) continue;
        skillfx::Rewrite(*emitter, m_buffer, [&](Particle& particle, int) { particle.color = Pixel::Of(k); });
    }
}

// All labels are hidden first, so those without a text stay off; texts beyond the number of labels
// are dropped. The label at index 1 starts 0.95 s after the first.
void BattleUnitEffect::LayOutLabels(const std::vector<Text>& texts) {
    m_labelDelays.clear();
    for (const Ref<Label>& label : m_LabelEffect) {
        if (label) label->Object()->SetActive(false);
    }
    for (size_t i = 0; i < texts.size() && i < m_LabelEffect.size(); ++i) {
        const Ref<Label>& label = m_LabelEffect[i];
        if (!label) continue;
        const Text& text = texts[i];
        const float delay = kLabelStep * static_cast<float>(i);
        const Ref<SceneObject> object = label->Object();
        object->SetActive(true);
        label->SetText(text.text);
        label->SetColor(ColorOf(text.type));
        // Only a Down text sinks, from 0.4 to 0.15. The others rise from -0.1 to 0.25, except that
        // an OffSetting text stops halfway, at 0.125, and is drawn at its own scale.
        const bool rises = text.type != eTextType::Down;
        Vector3 from = rises ? POWERUP_LABELPOS_FROM : POWERDOWN_LABELPOS_FROM;
        Vector3 to = rises ? POWERUP_LABELPOS_TO : POWERDOWN_LABELPOS_TO;
        if (text.type == eTextType::OffSetting) {
            to = POWERUP_LABELPOS_TO * 0.5f;
            object->SetLocalScale(kOffsetLabelScale);
        }
        if (const Ref<TweenPosition> move = object->GetComponent<TweenPosition>()) {
            move->from = from;
            move->to = to;
            move->duration = kLabelSeconds;
            move->forwardDelay = move->reverceDelay = delay;
            // The reset comes after the new ends, duration and delay are in place, so that the
            // tween restarts with them.
            move->ForceReset(true);
        }
        if (const Ref<TweenAlpha> fade = object->GetComponent<TweenAlpha>()) {
            fade->from = 0;
            fade->duration = kLabelSeconds;
            fade->forwardDelay = fade->reverceDelay = delay;
            fade->ForceReset(true);
        }
        // A label whose delay is still running must not be seen, so its alpha is put to 0 after
        // the tweens are reset.
        label->SetAlpha(0);
        m_labelDelays.push_back(delay);
    }
}

void BattleUnitEffect::ShowRecovery() {
    // Marked as shown before the unit is looked up, so the number is asked for at most once per
    // set-up, and is simply dropped if the unit or its figure is gone.
    m_bDispRecov = true;
    const auto target = m_targetUnit.lock();
    if (!target) return;
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*target)) figure->ShowRecovery(m_recovNum);
}

void BattleUnitEffect::FollowTarget() {
    const auto target = m_targetUnit.lock();
    const Ref<BattleUnitObject> figure = target ? BattleUnitObject::Of(*target) : Ref<BattleUnitObject>{};
    if (!figure) return;
    // The board scrolls and zooms under the effect; it and its live particles keep to the unit.
    const Vector3 at = figure->Object()->Position();
    // The first frame only records where the unit stands. Later frames add the unit's movement
    // instead of copying its position, so the effect keeps its offset: a unit going from x = 3 to
    // 3.2 shifts the effect and every live particle by 0.2.
    if (!m_anchored) {
        m_anchored = true;
        m_anchor = at;
        return;
    }
    const Vector3 moved = at - m_anchor;
    m_anchor = at;
    if (moved == Vector3(0)) return;
    Object()->SetPosition(Object()->Position() + moved);
    for (const Ref<ParticleSystem>& emitter : m_particles) {
        if (!emitter || emitter->particleCount() == 0) continue;
        // The buffer is scratch space shared with TintAttack; it is refilled at each use and
        // nothing in it may be relied on between calls.
        m_buffer.resize(static_cast<size_t>(emitter->particleCount()));
        const int count = emitter->GetParticles(m_buffer);
        for (int i = 0; i < count; ++i) m_buffer[static_cast<size_t>(i)].position += moved;
        emitter->SetParticles(m_buffer, count);
    }
}

void BattleUnitEffect::Update() {
    FollowTarget();
    m_StateCnt += Time::Delta();
    if (RecoveryPending() && m_StateCnt >= m_recovCnt) ShowRecovery();
    // An area attack in a colour of its own keeps its sparks in that colour as long as they fly.
    if (!dispDamageSkill || !m_tintsAttack) return;
    switch (m_effectID) {
        case E::Area_Gun:
        case E::Area_Gun_Pincer_fDLUR:
        case E::Area_Gun_Pincer_fDLDR:
        case E::Area_Gun_Pincer_fULUR:
        case E::Area_Gun_Pincer_fFour: TintAttack({kGunSmoke}); break;
        // Emitter 1 is recoloured along with the main burst, but only while the main burst is
        // live.
        case E::Area_Fall: TintAttack({kMainBurst, 1}); break;
        default: break;
    }
}

int BattleUnitEffect::Skip() {
    // A narrowing has no recovery waiting, since its set-up puts `m_recovCnt` to 0, so returning
    // early leaves no number unshown.
    if (m_dispUnitEffect == eDispUnitEffect::SkillRangeDown || m_dispUnitEffect == eDispUnitEffect::SkillAreaDown)
        return 1;
    int unread = -1;
    for (size_t i = 0; i < m_labelDelays.size(); ++i) {
        if (m_StateCnt < m_labelDelays[i] + kLabelReadSeconds) {
            unread = static_cast<int>(i);
            break;
        }
    }
    if (RecoveryPending()) ShowRecovery();
    return unread;
}

void BattleUnitEffect::Deactivate() {
    AnimEffectBase::Deactivate();
    for (const Ref<ParticleSystem>& emitter : m_particles) {
        if (emitter) emitter->Stop();
    }
}

}  // namespace tw
