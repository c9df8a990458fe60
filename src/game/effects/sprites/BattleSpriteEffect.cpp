/*
 * Holds the shared life cycle and scene set-up of the battle's sprite effects. Activate and
 * Request raise the flags, KillRequest and Kill lower them, and a refusal blocks both starts for
 * good. Hang and AddSprite build on Root, whose scale therefore sizes every sprite of the effect.
 */
#include "base/Log.h"
#include "engine/SceneObject.h"
#include "game/effects/sprites/BattleSpriteEffects.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {

BattleSpriteStage& BattleSpriteStage::Current() {
    static BattleSpriteStage stage;
    return stage;
}

DEFINE_COMPONENT(BattleSpriteEffect) {}

bool BattleSpriteEffect::Activate() {
    if (m_refused) return false;
    if (!IsActive()) m_isActive = true;
    return Request();
}

bool BattleSpriteEffect::Request() {
    if (!m_refused) m_isAlive = true;
    return false;
}

// True only for the call that ends a living effect; a repeated one returns false. Effects that are
// not one-shot stay active here.
bool BattleSpriteEffect::KillRequest() {
    if (IsOneShotType()) m_isActive = false;
    if (!m_isAlive) return false;
    m_isAlive = false;
    return true;
}

bool BattleSpriteEffect::Kill() {
    KillRequest();
    return EffectBase::Kill();
}

SceneObject& BattleSpriteEffect::Root() {
    if (!m_scaleTrans) m_scaleTrans = Object()->Find("Root");
    // A template without its "Root" still plays, sized on its own object.
    if (!m_scaleTrans) m_scaleTrans = SceneObject::Create("Root", Object());
    return *m_scaleTrans;
}

Ref<Sprite> BattleSpriteEffect::AddSprite(const std::string& name, const std::shared_ptr<Atlas>& atlas,
                                          const std::string& sprite) {
    // Layer and scale are set on the child itself. A picture of 64 by 32 gives the scale (64, 32,
    // 1); without an atlas or a matching picture the scale is left alone.
    const Ref<SceneObject> child = SceneObject::Create(name, Ref<SceneObject>(&Root()));
    child->SetLayer(Object()->Layer());
    const Ref<Sprite> widget = child->AddComponent<Sprite>();
    widget->SetAtlas(atlas);
    widget->SetSpriteName(sprite);
    // As large as its picture, as a sprite laid out on a template is.
    if (const AtlasSprite* picture = atlas ? atlas->GetSprite(sprite) : nullptr) {
        child->SetLocalScale({picture->outer.width, picture->outer.height, 1});
    }
    widget->SetEnabled(false);
    return widget;
}

void BattleSpriteEffect::Refuse(std::string_view why) {
    Log::Info("{} : {}", Type().Name(), why);
    m_refused = true;
    m_isAlive = false;
    m_isActive = false;
}

void BattleSpriteEffect::Hang(const Ref<SceneObject>& parent, const Vector3& at, float rootScale) {
    Object()->SetParent(parent);
    // Local values count from the parent, so they are set after the effect has been moved under
    // it.
    Object()->SetLocalPosition(at);
    Object()->SetLocalScale(Vector3(1));
    Root().SetLocalScale({rootScale, rootScale, 1});
}

}  // namespace tw
