/*
 * Runs a result scene as a timeline on one frame counter, m_StateCnt. Prepare rewinds the tweens
 * and sets up what the given result needs, and Update then starts each part when the counter
 * reaches its frame. A win first waits for its sun atlas, and the counter stands still meanwhile.
 * The scene ends through Close, either when the navigator's line has been read or by itself after
 * a time, and the atlas is given back there or at destruction, whichever comes first.
 */
#include "game/effects/composite/ResultSceneEffect.h"

#include <cmath>

#include "base/Random.h"
#include "engine/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(ResultSceneEffect) {
    BINDS(m_SpriteGG, m_root);
    // Each result's scene has only some of these.
    SETTINGS(m_SpriteBG_02, m_SpriteHitodama, m_particlesRight, m_particlesLeft, m_tweenRadian);
}

namespace {

using eBattleResult = GameServer::eBattleResult;

/// Puts a tween at its start and leaves it off.
void Rewind(const Ref<UITweener>& tween) {
    if (!tween) return;
    tween->ForceReset(true);
    tween->SetEnabled(false);
}

void PlayAll(const std::array<Ref<ParticleSystem>, 3>& sparks, bool play) {
    for (const Ref<ParticleSystem>& spark : sparks) {
        if (!spark) continue;
        if (play) {
            spark->Play();
        } else {
            spark->Stop();
        }
    }
}

}  // namespace

void ResultSceneEffect::Prepare(eBattleResult result) {
    m_result = result;
    m_tweenAlpha = ComponentOf<TweenAlpha>(m_root);
    m_tweenScale = ComponentOf<TweenScale>(m_root);
    m_tweenPos = ComponentOf<TweenPosition>(m_SpriteGG);
    // The tweens are held at their start until Update enables them at kTweensAt; the list is the
    // same in both places, and a tween missing from the scene is skipped.
    for (const Ref<UITweener>& tween :
         {m_tweenAlpha.As<UITweener>(), m_tweenScale.As<UITweener>(), m_tweenPos.As<UITweener>()})
        Rewind(tween);
    // Cleared before the switch, so that only a win with an asset maker at hand leaves a ticket
    // and a pending load behind.
    m_sunShineHandle = kNoTicket;
    m_loadSunShine = false;
    switch (result) {
        case eBattleResult::Draw:
            m_tweenAlpha_DrawBG = ComponentOf<TweenAlpha>(m_SpriteBG_02);
            Rewind(m_tweenAlpha_DrawBG);
            break;
        case eBattleResult::Lose:
            for (float& factor : m_tweenOffset) {
                // Each wisp gets its own strength and direction of sway. A draw of 0.25 gives 2 *
                // 0.25 + 1 = 1.5, and a second draw above 0.5 turns that into -1.5, so the wisps
                // don't move in step.
                factor = 2 * Random::Shared().Value() + 1;
                if (Random::Shared().Value() > 0.5F) factor = -factor;
            }
            break;
        case eBattleResult::Win:
            if (!DynamicAssetMaker::Instance) break;
            m_sunShineHandle =
                DynamicAssetMaker::Instance->CreateAtlas(SUN_ATLAS, 0,
                                                         {.loadType = AtlasDynamicMaker::eLoadType::Resource,
                                                          .order = clsCommonDefine::EffectLow,
                                                          .cell = {256, 256},
                                                          .padding = 0,
                                                          .shader = AtlasDynamicMaker::eShader::ZOff,
                                                          .cacheType = eCacheType::name});
            // Makes Update hold the timeline until the atlas has arrived.
            m_loadSunShine = true;
            break;
    }
}

void ResultSceneEffect::Update() {
    if (m_loadSunShine) {
        // Returning here skips the counter at the end as well, so no frame of the timeline is lost
        // to loading; the speech's end isn't asked for either.
        if (!DynamicAssetMaker::Instance->Sync(m_sunShineHandle)) return;
        if (const Ref<Sprite> sun = SunSprite()) {
            sun->SetAtlas(DynamicAssetMaker::Instance->GetAtlas(m_sunShineHandle));
            sun->SetSpriteName(SUN_SPRITE);
        }
        m_loadSunShine = false;
    }
    // Close sets this flag. Without the check a closed scene would go on counting and could start
    // its parts or close again.
    if (killRequest) return;
    const int frame = m_StateCnt;
    // The parts below start on equality, so each one starts once per run of the counter. Activate
    // sets the counter back to 0 and thereby arms them again.
    if (frame == kSpeechAt) OpenSpeech();
    if (frame == kTweensAt) {
        for (const Ref<UITweener>& tween :
             {m_tweenAlpha.As<UITweener>(), m_tweenScale.As<UITweener>(), m_tweenPos.As<UITweener>()}) {
            if (tween) tween->SetEnabled(true);
        }
    }
    switch (m_result) {
        case eBattleResult::Draw:
            if (frame == kDarkenAt && m_tweenAlpha_DrawBG) m_tweenAlpha_DrawBG->SetEnabled(true);
            break;
        case eBattleResult::Lose:
            if (frame == kWispsAt) {
                for (size_t i = 0; i < WISPS; ++i) {
                    // The resting places are recorded on this frame and the sway begins on the
                    // next, so SwayWisps has its base positions before it moves anything.
                    if (m_SpriteHitodama[i])
                        m_hitodama_defaultPos[i] = Vector2(m_SpriteHitodama[i]->Object()->LocalPosition());
                }
                if (m_tweenRadian) m_tweenRadian->SetEnabled(true);
            }
            if (frame > kWispsAt) SwayWisps();
            break;
        case eBattleResult::Win:
            if (frame == kSunAt) StartSun();
            break;
    }
    // The navigator's answer is read, and so lost, on every frame.
    if (TakeSpeechEnd()) {
        // An end that comes too early is already taken by the call above and is dropped here; the
        // scene then waits for another one or for the automatic close.
        if (frame >= kEarliestEnd) return Close();
    } else if (frame >= kAutoCloseAt && m_bAutoClose) {
        // At 30 steps a second, frame 180 is six seconds in.
        return Close();
    }
    ++m_StateCnt;
}

void ResultSceneEffect::SwayWisps() {
    if (!m_tweenRadian) return;
    // The tween's object serves as a number source: its x scale is the common angle, which each
    // wisp multiplies by its own factor.
    const float radian = m_tweenRadian->Object()->LocalScale().x;
    for (size_t i = 0; i < WISPS; ++i) {
        const Ref<Sprite>& wisp = m_SpriteHitodama[i];
        if (!wisp) continue;
        const float a = radian * m_tweenOffset[i];
        const Vector2 rest = m_hitodama_defaultPos[i];
        // The offset is taken from the resting place and not from the current one, so it can't
        // build up over frames. A scale of 2 and a factor of 1.5 give a = 3: the wisp stands 5 *
        // sin(3), about 0.7, to the side and 3 up. Its depth is kept.
        wisp->Object()->SetLocalPosition({rest.x + 5 * std::sin(a), rest.y + a, wisp->Object()->LocalPosition().z});
    }
}

void ResultSceneEffect::StartSun() {
    ReplayTween(ComponentOf<TweenColor>(SunSprite()));
    PlayAll(m_particlesRight, true);
    PlayAll(m_particlesLeft, true);
    // The crest bobs from here on.
    if (m_tweenPos) {
        m_tweenPos->style = UITweener::Style::PingPong;
        m_tweenPos->method = UITweener::Method::EaseIn;
        m_tweenPos->from = {0, -64, 0};
        ReplayTween(m_tweenPos);
    }
}

void ResultSceneEffect::Close() {
    CloseSpeech();
    if (m_result == eBattleResult::Win) {
        PlayAll(m_particlesRight, false);
        PlayAll(m_particlesLeft, false);
    }
    // Stops Update from the next frame on; the atlas can go now, as nothing will ask for it again.
    killRequest = true;
    ReleaseSunShine();
}

void ResultSceneEffect::ReleaseSunShine() {
    // Close and OnDestroy both come through here, and the cleared ticket turns the second call
    // into a no-op.
    if (m_sunShineHandle == kNoTicket) return;
    // The sprite lets go of the atlas before the asset is destroyed, so it isn't left drawing from
    // it.
    if (const Ref<Sprite> sun = SunSprite()) sun->SetAtlas(nullptr);
    if (DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(m_sunShineHandle);
    m_sunShineHandle = kNoTicket;
    // A load still under way is given up too, or Update would go on asking after a ticket that is
    // gone.
    m_loadSunShine = false;
}

void ResultSceneEffect::OnDestroy() {
    ReleaseSunShine();
    AnimEffectBase::OnDestroy();
}

}  // namespace tw
