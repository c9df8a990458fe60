/*
 * Turns the attacker and its targets into plain figures, then instantiates up to two templates for
 * each target: a burst that holds strokes and a label, and a picture of the attacker that tweens
 * across to it. The entry that takes battle units only gathers data and hands it to the one that
 * takes figures, where the colours are chosen before any burst is made. Update lands the pictures
 * that have nearly arrived and recolours particles. The created objects wait in two lists, which
 * Deactivate destroys and empties.
 */
#include "game/battle/effect/skill/BattleSkillDimSlash.h"

#include "engine/Scenes.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

// The slots are read by fixed index, so the order of this array carries meaning.
DEFINE_COMPONENT(BattleSkillDimSlash) {
    SETTINGS(m_templates);
}

namespace {

const skillfx::TintTable kSlashTint{skillfx::Rgb(255, 64, 64), skillfx::Rgb(255, 255, 64), skillfx::Rgb(64, 255, 64),
                                    skillfx::Rgb(64, 64, 255)};
/// The after-images dash between the chests of the attacker and the target.
constexpr Vector3 kChest{0, 0.2f, 0};
/// An after-image this far along its dash has landed. (A fixed distance would land the short dashes of a small
/// board before they start.)
constexpr float kLanded = 0.9f;
/// A deadly blow's words start this much larger and settle in this long.
constexpr float kLabelPop = 2.2f, kLabelPopSeconds = 0.3f;
/// The template's after-image is sized in picture pixels.
constexpr float kAfterImageScale = 250;

// The unit may have no figure, and then the search for its body is skipped. FigureOf tests the
// result before it reads the picture.
Ref<Sprite> BodyOf(const BattleUnit& unit) {
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    const Ref<SceneObject> body = figure ? figure->Object()->Find("Commander/Body") : Ref<SceneObject>{};
    return ComponentOf<Sprite>(body);
}

// The world point and the cell are filled in every case, the atlas, sprite name and size only when
// the body is found. A size left at zero tells DashTo to keep the template's scale and the fixed
// chest height.
BattleSkillDimSlash::Figure FigureOf(const BattleUnit& unit) {
    BattleSkillDimSlash::Figure figure{.world = skillfx::WorldOf(unit), .cell = unit.GetGridPos()};
    if (const Ref<Sprite> body = BodyOf(unit)) {
        figure.atlas = body->GetAtlas();
        figure.sprite = body->SpriteName();
        figure.size = Vector2(body->Object()->WorldScale());
    }
    return figure;
}

}  // namespace

// Null for a slot past the end as well as for an empty one, so SetParams can leave out just the
// part whose template is absent.
std::shared_ptr<Template> BattleSkillDimSlash::TemplateAt(size_t slot) const {
    return slot < m_templates.size() ? m_templates[slot] : nullptr;
}

// A change of row outweighs a change of column: "knight_a01" dashing from (2,2) to (4,3) becomes
// "knight_c05". Within one row a larger x gives "d05", and anything else, the same cell included,
// gives "a05". A name of three letters or fewer leaves only the suffix.
std::string BattleSkillDimSlash::DashSprite(const std::string& attackerSprite, GridCell from, GridCell to) {
    const std::string stem = attackerSprite.size() > 3 ? attackerSprite.substr(0, attackerSprite.size() - 3) : "";
    if (to.y > from.y) return stem + "c05";
    if (to.y < from.y) return stem + "b05";
    return stem + (to.x > from.x ? "d05" : "a05");
}

void BattleSkillDimSlash::SetParams(BattleUnit& attacker, Vector3, const std::vector<BattleUnit*>& targets,
                                    const std::vector<int>& attack_num,
                                    const std::vector<std::vector<bool>>& deadlyBlow, const skillfx::Skill* elem) {
    std::vector<Target> aims;
    for (size_t i = 0; i < targets.size(); ++i) {
        // Skipped targets make `aims` shorter than `targets`, so the two parallel lists below are
        // read by `i` and not by the position in `aims`. An entry missing from them counts as one
        // attack that is not deadly.
        if (!targets[i]) continue;
        Target& aim = aims.emplace_back();
        aim.figure = FigureOf(*targets[i]);
        aim.attacks = i < attack_num.size() ? attack_num[i] : 1;
        // One deadly hit among several is enough: {false, true, false} marks the target as felled.
        aim.deadly = i < deadlyBlow.size() && std::ranges::find(deadlyBlow[i], true) != deadlyBlow[i].end();
    }
    SetParams(FigureOf(attacker), aims, elem);
}

void BattleSkillDimSlash::SetParams(const Figure& attacker, const std::vector<Target>& targets,
                                    const skillfx::Skill* elem) {
    const std::shared_ptr<Template> afterImage = TemplateAt(kAfterImageSlot);
    const std::shared_ptr<Template> slash = TemplateAt(kSlashSlot);
    if (!elem) return;
    // The colours must be settled before the loop, because SlashAt reads them while it starts the
    // strokes.
    m_particleStartColor = skillfx::ParticleStartColor(*elem);
    m_effectColor = elem->m_EffectColor;
    m_color = kSlashTint[m_effectColor];
    const Ref<SceneObject> root = m_rootParticle ? m_rootParticle : Ref<SceneObject>(Object());

    float longest = 0;
    for (const Target& target : targets) {
        if (slash) longest = std::max(longest, SlashAt(*slash, root, target));
        if (afterImage) DashTo(*afterImage, root, attacker, target);
    }
    // The first system lives as long as the slowest burst: with strokes that end after 0.8 and 1.2
    // seconds and a label on a third target, 2.5 seconds. The lifetime is set before Play so that
    // the particles born then already have it.
    if (const Ref<ParticleSystem> first = System(0)) {
        first->SetStartLifetime(longest);
        first->Play();
    }
}

float BattleSkillDimSlash::SlashAt(const Template& slash, const Ref<SceneObject>& root, const Target& target) {
    float longest = 0;
    const Ref<SceneObject> burst = slash.Instantiate(root);
    burst->SetPosition(target.figure.world);
    m_colorChangeObject = burst;
    // The template's label may be inactive; a plain search would miss it and it could not be
    // switched on for a deadly blow.
    const Ref<Label> label = burst->GetComponentInChildren<Label>(Search::IncludeInactive);
    if (label) label->Object()->SetActive(target.deadly);
    if (target.deadly && label) {
        // The label pops up over the felled target instead of the strokes.
        const Ref<SceneObject> words = label->Object();
        // The resting size is read before the label is enlarged, since the scale tween has to end
        // on it.
        const Vector3 size = words->LocalScale();
        label->SetAlpha(0);
        words->SetLocalScale(size * kLabelPop);
        TweenAlpha::Begin(words, kLabelPopSeconds, 1);
        TweenScale::Begin(words, kLabelPopSeconds, size);
        longest = std::max(longest, kDeadlyLabelSeconds);
    } else {
        // One stroke for each attack, and always the first.
        const std::vector<Ref<ParticleSystem>> strokes = burst->GetComponentsInChildren<ParticleSystem>();
        // Three attacks on a burst of five systems play strokes 0, 1 and 2. More attacks than
        // systems play them all, and a count of 0 still plays the first, because the test comes
        // after the stroke.
        for (size_t j = 0; j < strokes.size(); ++j) {
            if (m_effectColor != skillfx::eTint::None) strokes[j]->SetStartColor(m_color);
            strokes[j]->Play(false);
            // The delay counts towards the end: a stroke that waits 0.3 seconds and plays for 0.5
            // ends at 0.8.
            longest = std::max(longest, strokes[j]->startDelay() + strokes[j]->duration());
            if (!(static_cast<int>(j) + 1 < target.attacks)) break;
        }
    }
    m_newObject.push_back(burst);
    return longest;
}

void BattleSkillDimSlash::DashTo(const Template& afterImage, const Ref<SceneObject>& root, const Figure& attacker,
                                 const Target& target) {
    const Ref<SceneObject> image = afterImage.Instantiate(root);
    image->SetLocalScale(image->LocalScale() / kAfterImageScale);
    // As large as the attacker's own picture.
    if (attacker.size != Vector2(0)) {
        // Dividing by the root's world scale cancels what the image inherits: a picture 0.5 wide
        // under a root scaled by 2 gets a local scale of 0.25. A root flattened to zero on either
        // axis would divide by zero, so the template's scale stays.
        const Vector3 world = root->WorldScale();
        if (world.x != 0 && world.y != 0)
            image->SetLocalScale({attacker.size.x / world.x, attacker.size.y / world.y, 1});
    }
    if (const Ref<Sprite> sprite = image->GetComponent<Sprite>()) {
        sprite->SetAtlas(attacker.atlas);
        sprite->SetSpriteName(DashSprite(attacker.sprite, attacker.cell, target.figure.cell));
    }
    if (const Ref<TweenPosition> dash = image->GetComponent<TweenPosition>()) {
        // Chest to chest: half the attacker's height over the feet, when its picture's size is known.
        const Vector3 chest = attacker.size != Vector2(0) ? Vector3(0, attacker.size.y * 0.5f, 0) : kChest;
        // The tween runs in the root's space, so both world points are converted. Both ends are
        // raised by the same amount, 0.3 for an attacker 0.6 high, which keeps the dash parallel
        // to the line between the feet.
        dash->from = root->InverseTransformPoint(attacker.world + chest);
        dash->to = root->InverseTransformPoint(target.figure.world + chest);
        image->SetLocalPosition(dash->from);
    }
    // The duration is changed before the reset and the start, so that the whole dash runs at the
    // new pace.
    for (const Ref<UITweener>& tween : image->GetComponents<UITweener>()) {
        // The short form dashes in half the time.
        if (skillfx::Simple()) tween->duration *= 0.5f;
        tween->ForceReset(true);
        tween->Play(true);
    }
    m_AfterImage.push_back(image);
}

void BattleSkillDimSlash::Update() {
    for (const Ref<SceneObject>& image : m_AfterImage) {
        const Ref<TweenPosition> dash = ComponentOf<TweenPosition>(image);
        // A disabled tween marks an image that has landed already, so the change of frame below
        // happens once.
        if (!dash || !dash->IsEnabled()) continue;
        if (dash->TweenFactor() < kLanded) continue;
        // Arrived: the dash's fifth frame becomes the landing's first.
        dash->SetEnabled(false);
        if (const Ref<Sprite> sprite = image->GetComponent<Sprite>(); sprite && !sprite->SpriteName().empty()) {
            std::string name = sprite->SpriteName();
            // Turns "knight_c05" into "knight_c01". The test for an empty name matters here,
            // because back() needs at least one letter.
            name.back() = '1';
            sprite->SetSpriteName(name);
        }
    }
    // A start colour of -1 means that the skill brings none; any other value takes precedence over
    // the tint.
    if (m_particleStartColor != -1) {
        // The colour is packed as red, green and blue bytes from the top down: 0xFF8000 gives 1,
        // about 0.5 and 0, with full opacity.
        const Color start{static_cast<float>((m_particleStartColor >> 16) & 0xff) / 255,
                          static_cast<float>((m_particleStartColor >> 8) & 0xff) / 255,
                          static_cast<float>(m_particleStartColor & 0xff) / 255, 1};
        if (m_colorChangeObject)
            for (const Ref<ParticleSystem>& system : m_colorChangeObject->GetComponentsInChildren<ParticleSystem>())
                system->SetStartColor(start);
    } else if (m_effectColor != skillfx::eTint::None) {
        for (const Ref<SceneObject>& burst : m_newObject) {
            if (!burst) continue;
            skillfx::Systems systems;
            for (const Ref<ParticleSystem>& system : burst->GetComponentsInChildren<ParticleSystem>())
                systems.push_back(system);
            skillfx::TintLive(systems, m_color, m_scratch);
        }
    }
}

// Clearing both lists leaves Update no image to land and no burst to tint. Each image gives up its
// shared atlas before it is destroyed.
void BattleSkillDimSlash::Deactivate() {
    SkillAnimEffect::Deactivate();
    for (const Ref<SceneObject>& burst : m_newObject) {
        if (!burst) continue;
        for (const Ref<ParticleSystem>& system : burst->GetComponentsInChildren<ParticleSystem>()) system->Stop();
        burst->Destroy();
    }
    m_newObject.clear();
    for (const Ref<SceneObject>& image : m_AfterImage) {
        if (!image) continue;
        if (const Ref<Sprite> sprite = image->GetComponent<Sprite>()) sprite->SetAtlas(nullptr);
        image->Destroy();
    }
    m_AfterImage.clear();
}

}  // namespace tw
