/*
 * Runs one puff of smoke as a small state machine driven by Update. Activate requests the smoke
 * atlas and enters Init, which waits until the atlas is loaded and StartEffect has been called.
 * Play then steps the frames, sets off the second wave and the particles, and finally goes to
 * Idle, asking for its own end if autoKill is set. Deactivate takes the atlas from the sprites and
 * particles and gives up the ticket, so that a later Activate requests it anew.
 */
#include "game/castle/effects/CastleDestructEffect.h"

#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(CastleDestructEffect) {
    BINDS(m_SmokeSprite, m_Particle, m_root);
}

void CastleDestructEffect::Awake() {
    AnimEffectBase::Awake();
    // The manager places the smoke; the template's own place must not undo that.
    m_keepTransform = true;
    // The queue is read here because UpdateInit later replaces this material; without a renderer
    // it stays 0.
    if (m_Particle) {
        if (const Ref<Renderer> renderer = m_Particle->Object()->GetComponent<ParticleSystemRenderer>())
            m_gritQueue = renderer->SharedMaterial()->queue;
    }
}

// Resets the wait and the start flag, so a wait from SetParams or a StartEffect made before this
// call is lost; the autoKill choice is kept.
void CastleDestructEffect::Activate() {
    m_SpriteIndex = 0;
    m_WaitCnt = 0;
    m_StateCnt = 0;
    m_bUpdate = false;
    for (const Ref<Sprite>& sprite : m_SmokeSprite) {
        if (sprite) sprite->Object()->SetActive(false);
    }
    // A ticket still held is not requested twice. Without an asset maker no load is begun, and the
    // effect does not wait for one.
    if (m_smokeHandle == kNoTicket && DynamicAssetMaker::Instance) {
        m_smokeHandle = DynamicAssetMaker::Instance->CreateAtlas(ATLAS_PATH, 0,
                                                                 {.loadType = AtlasDynamicMaker::eLoadType::Resource,
                                                                  .order = RENDER_ORDER,
                                                                  .cell = {FRAME_SIZE, FRAME_SIZE},
                                                                  .padding = 0,
                                                                  .shader = AtlasDynamicMaker::eShader::ZOff,
                                                                  .cacheType = eCacheType::name});
        m_loadSmoke = true;
    }
    m_State = eState::Init;
}

void CastleDestructEffect::SetParams(Vector3 pos, Vector3 scale, float wait, bool autoKill) {
    Object()->SetPosition(pos);
    Object()->SetLocalScale(Vector3(1));
    if (m_Particle) {
        // Size and speed are multiplied into the present values, so a second call scales again: a
        // size of 10 at scale 0.4 becomes 4, then 1.6. The root's scale below is replaced instead.
        m_Particle->SetStartSize(m_Particle->startSize() * scale.x);
        m_Particle->SetStartSpeed(m_Particle->startSpeed() * scale.x);
    }
    if (m_root) m_root->SetLocalScale(scale);
    m_autoKill = autoKill;
    m_WaitCnt = wait;
}

void CastleDestructEffect::SetParams(Vector3 pos, float scale, float wait, bool autoKill) {
    if (m_root) {
        m_root->SetLocalPosition(pos);
        m_root->SetLocalScale(m_root->LocalScale() * scale);
    }
    m_autoKill = autoKill;
    m_WaitCnt = wait;
}

// Other kinds of tweens on the sprite are left as they are, and an unbound sprite is skipped.
void CastleDestructEffect::EnableTweens(int sprite, bool enable) {
    const Ref<Sprite>& smoke = m_SmokeSprite[static_cast<size_t>(sprite)];
    if (!smoke) return;
    for (const Ref<UITweener>& tween : smoke->Object()->GetComponents<UITweener>()) {
        if (tween.As<TweenPosition>() || tween.As<TweenScale>() || tween.As<TweenAlpha>()) tween->SetEnabled(enable);
    }
}

// The first sprite appears and its tweens run from this call on, but the frame clock starts only
// once Update reaches Play. Callers can check IsLoadEnd first, so that the sprite does not show
// before its picture is there.
void CastleDestructEffect::StartEffect() {
    m_bUpdate = true;
    if (m_SmokeSprite[0]) m_SmokeSprite[0]->Object()->SetActive(true);
    EnableTweens(0, true);
}

void CastleDestructEffect::SetEffectDuration(float duration) {
    for (int i = 1; i < SPRITE_NUM; ++i) {
        const Ref<Sprite>& smoke = m_SmokeSprite[static_cast<size_t>(i)];
        if (!smoke) continue;
        if (const Ref<TweenPosition> tween = smoke->Object()->GetComponent<TweenPosition>()) tween->duration = duration;
    }
}

// Sprite 1 stands for the whole second wave, as SetEffectDuration gives sprites 1 to 4 the same
// value; 0 means there is no tween to read.
float CastleDestructEffect::GetEffectDuration() const {
    const Ref<Sprite>& smoke = m_SmokeSprite[1];
    const Ref<TweenPosition> tween = ComponentOf<TweenPosition>(smoke);
    return tween ? tween->duration : 0;
}

void CastleDestructEffect::Update() {
    // The wait holds back loading as well as playing. The update that uses up the rest of it also
    // returns, so the state runs from the next one.
    if (m_WaitCnt > 0) {
        m_WaitCnt -= Time::Delta();
        return;
    }
    switch (m_State) {
        case eState::Init: UpdateInit(); break;
        case eState::Play: UpdatePlay(); break;
        case eState::Idle: break;
    }
}

void CastleDestructEffect::UpdateInit() {
    if (m_loadSmoke) {
        // Stays in Init and asks again on the next update until the ticket is ready.
        if (!DynamicAssetMaker::Instance || !DynamicAssetMaker::Instance->Sync(m_smokeHandle)) return;
        const std::shared_ptr<Atlas> atlas = DynamicAssetMaker::Instance->GetAtlas(m_smokeHandle);
        for (const Ref<Sprite>& sprite : m_SmokeSprite) {
            if (!sprite) continue;
            sprite->SetAtlas(atlas);
            sprite->SetSpriteName(std::string(FRAME_PREFIX) + "0");
        }
        if (m_Particle && atlas && atlas->GetMaterial()) {
            if (const Ref<Renderer> renderer = m_Particle->Object()->GetComponent<ParticleSystemRenderer>()) {
                // The grit takes the smoke's picture but keeps its template's queue, under the town's display.
                auto grit = std::make_shared<Material>(*atlas->GetMaterial());
                // Set on a copy, since the atlas's own material is shared with the smoke sprites
                // and their queue must not change.
                grit->queue = m_gritQueue;
                renderer->SetMaterial(std::move(grit));
            }
        }
        m_loadSmoke = false;
    }
    // If StartEffect came during loading, Play is entered in the same update that finishes the
    // load; otherwise this is checked on each update.
    if (m_bUpdate) m_State = eState::Play;
}

void CastleDestructEffect::ShowFrame(int index) {
    for (const Ref<Sprite>& sprite : m_SmokeSprite) {
        if (sprite) sprite->SetSpriteName(std::string(FRAME_PREFIX) + std::to_string(index));
    }
}

void CastleDestructEffect::UpdatePlay() {
    const float t = m_StateCnt + Time::Delta();
    m_StateCnt = t;
    // Frame 0 was set at loading; frame 1 comes with the first update in Play, frame 2 at 0.2 s
    // and frame 3 at 0.4 s. At most one step is made per update, and the effect normally ends
    // after 0.5 s, before the step due at 0.6 s.
    if (t >= static_cast<float>(m_SpriteIndex) * scroll_speed) {
        ++m_SpriteIndex;
        ShowFrame(m_SpriteIndex);
    }
    const Ref<Sprite>& second = m_SmokeSprite[1];
    // The second sprite being inactive doubles as the mark that the wave has not started, so this
    // runs once. Without that sprite neither the wave nor the particles start.
    if (second && !second->Object()->IsActive() && t >= SECOND_WAVE_SEC) {
        for (int i = 1; i < SPRITE_NUM; ++i) {
            if (const Ref<Sprite>& smoke = m_SmokeSprite[static_cast<size_t>(i)]) smoke->Object()->SetActive(true);
            EnableTweens(i, true);
        }
        SetEffectDuration(SECOND_WAVE_DURATION);
        if (m_Particle) m_Particle->Play();
    }
    if (t > END_SEC) {
        // Only a request: the sprites stay as they are until Deactivate is called.
        if (m_autoKill) killRequest = true;
        m_State = eState::Idle;
    }
}

void CastleDestructEffect::Deactivate() {
    AnimEffectBase::Deactivate();
    // Sprites and particles let go of the atlas and its material before the atlas is released
    // below, so that nothing still draws with it.
    for (int i = 0; i < SPRITE_NUM; ++i) {
        EnableTweens(i, false);
        if (const Ref<Sprite>& smoke = m_SmokeSprite[static_cast<size_t>(i)]) smoke->SetAtlas(nullptr);
    }
    if (m_Particle) {
        m_Particle->Stop();
        if (const Ref<Renderer> renderer = m_Particle->Object()->GetComponent<ParticleSystemRenderer>()) {
            renderer->SetMaterial(std::make_shared<Material>());
        }
    }
    if (m_bReleaseAtlas) AtlasDestroy();
    // Cleared even when the release is switched off, so whoever called SetReleaseAtlas(false) must
    // have released the atlas before this point.
    m_smokeHandle = kNoTicket;
}

// Keeps the ticket, so a second call before Deactivate would release it again; ReleaseSmokes
// switches off the automatic release for this reason.
void CastleDestructEffect::AtlasDestroy() {
    if (m_smokeHandle != kNoTicket && DynamicAssetMaker::Instance)
        DynamicAssetMaker::Instance->DestroyAsset(m_smokeHandle);
}

}  // namespace tw
