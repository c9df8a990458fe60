/*
 * Runs the enhancement presentation from one clock. Start gathers the bound objects into parts
 * once and gives each its place in the draw order; Play resets the clock, shows as many card slots
 * as there are materials, and prepares the caption and the sound cues. From then on Update reads
 * the time once a frame and hands it to Step, which works out alpha, scroll and visibility from
 * it, until the time and the caption let End close the stage. EnpowerAnimRun wraps this: it waits
 * for the backdrop, plays the stage and releases the backdrop afterwards. The material count
 * belongs before Play, which reads it for slots and cues.
 */
#include "game/gear/anim/EnpowerAnimStage.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/Helper.h"
#include "game/core/assets/EnpowerAnimBGLoader.h"
#include "game/gear/anim/CardEnpowerAnimUIObject.h"
#include "game/gear/anim/EnpowerAnimMaterials.h"
#include "game/ui/DirectionSEManager.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tw {

namespace C = EnpowerAnimCurves;

namespace {

/// How long the stage runs when its clip is missing: as long as the clip that the scenes carry.
constexpr float kLengthWithoutClip = C::FrameSec(255);

/// Render queues of the parts, by the order in which they must be drawn; slots count up from these.
constexpr int kQueueBallUp = 2998, kQueueShadow = 2999, kQueueRoot = 3000, kQueueRootEffect = 3001;
// Ten slots at most count up by one from each of these, so cut light 3 draws at 3303 and the last
// one at 3309. The steps of 100 keep each group wholly below the next.
constexpr int kQueueItemEff = 3200, kQueueCutLight = 3300, kQueueEnergyBall = 3400, kQueueCircle = 3500,
              kQueueCore = 3600, kQueueTrace = 3700;
constexpr int kQueueBallCenter = 3800, kQueueWhitePlane = 3801, kQueueCenterLine = 3802;
/// A material card's background, picture and frame, six queues a card from here.
constexpr int kQueueItem = 3100, kQueueItemStep = 6;
/// The frame about the picture in the middle lies over it and its glow.
constexpr int kQueueRootFrame = 3002;
constexpr float kCenterLineAlpha = 0.6f;

}  // namespace

DEFINE_COMPONENT(EnpowerAnimStage) {
    BINDS(m_RendererBallUp, m_RendererShadow, m_RendererItemArray, m_RendererItemEffArray, m_RendererWeaponTraceArray,
          m_RendererCutLightArray, m_RendererCircleArray, m_RendererCoreArray, m_RendererEnergyBallArray,
          m_RendererBallCenter, m_RendererWhitePlane, m_RendererCenterLine, m_UIObject);
    HANDLERS(SwitchTexture);
}

// A null object gives a part without renderers or panel, which Show, Fade and Scroll pass over, so
// callers need not test for objects that a scene leaves unbound.
EnpowerAnimStage::Part EnpowerAnimStage::MakePart(const Ref<SceneObject>& object, int queue) const {
    Part part{.object = object};
    if (!object) return part;
    part.renderers = object->GetComponentsInChildren<Renderer>(Search::IncludeInactive);
    for (const Ref<Renderer>& renderer : part.renderers) {
        // Clones share their material; each part fades on its own.
        renderer->OwnMaterial().queue = queue;
    }
    // Looked for on the object itself only, unlike the renderers, which come from the whole tree.
    part.panel = object->GetComponent<Panel>();
    return part;
}

// The index in the result is the card slot. A null entry still yields an (empty) part, so that
// later slots keep their number; entries past the tenth are dropped.
std::vector<EnpowerAnimStage::Part> EnpowerAnimStage::MakeParts(const std::vector<Ref<SceneObject>>& objects, int queue,
                                                                int step) const {
    std::vector<Part> parts;
    for (size_t i = 0; i < objects.size() && i < MAX_MATERIALNUM; ++i) {
        parts.push_back(MakePart(objects[i], queue + step * static_cast<int>(i)));
    }
    return parts;
}

void EnpowerAnimStage::Start() {
    // Play calls Start directly, besides any call through the component's own life cycle. Without
    // the guard a second pass would gather the parts again and judge the blank card parts anew.
    if (m_bStarted) return;
    m_bStarted = true;
    m_ThisAnimation = Object()->GetComponentInChildren<Animation>(Search::IncludeInactive);
    m_SEManager = Object()->GetComponent<DirectionSEManager>();
    if (!m_SEManager) m_SEManager = Object()->AddComponent<DirectionSEManager>();
    // Step never touches the ball-up and shadow parts; they are gathered only to receive their
    // queue.
    m_BallUp = MakePart(m_RendererBallUp, kQueueBallUp);
    m_Shadow = MakePart(m_RendererShadow, kQueueShadow);
    m_Root = MakePart(RootObject(), kQueueRoot);
    m_RootEffect = MakePart(RootEffectObject(), kQueueRootEffect);
    // Every renderer of a card first gets 3000; the loop below then lifts the three named layers.
    // Reversing the two would flatten the layers again.
    m_Items = MakeParts(m_RendererItemArray, kQueueRoot, 0);
    for (size_t i = 0; i < m_Items.size(); ++i) {
        // Slot 2 starts at 3100 + 6 * 2 = 3112, so its background, picture and frame draw at 3112,
        // 3113 and 3114. The tenth slot ends at 3156, still below the item effects at 3200.
        const int first = kQueueItem + kQueueItemStep * static_cast<int>(i);
        const std::string_view layers[] = {EnpowerAnimMaterials::kIconBG, EnpowerAnimMaterials::kCharaMini,
                                           EnpowerAnimMaterials::kIconFrame};
        for (int layer = 0; layer < 3; ++layer) {
            for (const Ref<Renderer>& renderer : EnpowerAnimMaterials::Named(m_Items[i].object, layers[layer])) {
                renderer->OwnMaterial().queue = first + layer;
            }
        }
    }
    // MakePart has put the whole tree at 3000. Only the frame is lifted, to 3002, which is above
    // the root effect at 3001.
    for (const Ref<Renderer>& renderer : EnpowerAnimMaterials::Named(m_Root.object, EnpowerAnimMaterials::kIconFrame)) {
        renderer->OwnMaterial().queue = kQueueRootFrame;
    }
    // A card part that no picture has been laid on would be a white square.
    HideBlankParts(m_Root);
    for (const Part& part : m_Items) HideBlankParts(part);
    m_ItemEffs = MakeParts(m_RendererItemEffArray, kQueueItemEff, 1);
    m_CutLights = MakeParts(m_RendererCutLightArray, kQueueCutLight, 1);
    m_EnergyBalls = MakeParts(m_RendererEnergyBallArray, kQueueEnergyBall, 1);
    m_Circles = MakeParts(m_RendererCircleArray, kQueueCircle, 1);
    m_Cores = MakeParts(m_RendererCoreArray, kQueueCore, 1);
    m_Traces = MakeParts(m_RendererWeaponTraceArray, kQueueTrace, 1);
    m_BallCenter = MakePart(m_RendererBallCenter, kQueueBallCenter);
    m_WhitePlane = MakePart(m_RendererWhitePlane, kQueueWhitePlane);
    m_CenterLine = MakePart(m_RendererCenterLine, kQueueCenterLine);
    // Set once here because Step only shows or hides the centre line. Passing it to Fade would
    // overwrite this fixed alpha.
    for (const Ref<Renderer>& renderer : m_CenterLine.renderers) {
        Helper::SetRenderColor(*renderer, Color::White().WithAlpha(kCenterLineAlpha));
    }
    if (m_UIObject) m_UIObject->Setup();
    if (!m_bPlaying) Object()->SetActive(false);
}

// Judges the textures as they stand when Start runs. It disables the renderer and not the object,
// so Show, which switches objects, does not bring a blank part back.
void EnpowerAnimStage::HideBlankParts(const Part& part) {
    for (const Ref<Renderer>& renderer : part.renderers) {
        const Material& material = *renderer->SharedMaterial();
        // Only renderers with these five names are expected to carry a picture; one with another
        // name stays enabled even when it has no texture.
        const bool cardPart = EnpowerAnimMaterials::IsNamed(*renderer, EnpowerAnimMaterials::kIconBG) ||
                              EnpowerAnimMaterials::IsNamed(*renderer, EnpowerAnimMaterials::kCharaMini) ||
                              EnpowerAnimMaterials::IsNamed(*renderer, EnpowerAnimMaterials::kIconFrame) ||
                              EnpowerAnimMaterials::IsNamed(*renderer, EnpowerAnimMaterials::kCharaI) ||
                              EnpowerAnimMaterials::IsNamed(*renderer, EnpowerAnimMaterials::kCenterBall);
        if (cardPart && !material.texture) renderer->SetEnabled(false);
    }
}

void EnpowerAnimStage::SetMaterialNum(int num) {
    // Keeps the count within the ten slots: 12 becomes 10 and -1 becomes 0. At 0, Play hides every
    // slot.
    m_MaterialNum = std::clamp(num, 0, MAX_MATERIALNUM);
}

void EnpowerAnimStage::SetBackgroundAtlas(const std::shared_ptr<Atlas>& atlas) {
    if (m_UIObject) m_UIObject->SetBackgroundAtlas(atlas);
}

// The clip state is the clock whenever there is one. m_OwnTime stands in only without it, and
// GetLength chooses by the same test, so time and length come from the same source.
float EnpowerAnimStage::GetTime() const {
    return m_AnimStat ? m_AnimStat->time : m_OwnTime;
}

float EnpowerAnimStage::GetLength() const {
    return m_AnimStat ? m_AnimStat->Length() : kLengthWithoutClip;
}

void EnpowerAnimStage::Play() {
    Object()->SetActive(true);
    Start();
    // ClampForever holds the last pose while the time runs on. Update needs that, since it ends
    // the stage only at a time beyond the clip's length.
    m_AnimStat = m_ThisAnimation ? Helper::InterpolateAnimation(*m_ThisAnimation, CLIP_NAME, CLIP_INTERPOLATE_FRAMES,
                                                                WrapMode::ClampForever)
                                 : nullptr;
    if (m_AnimStat) {
        // End leaves its state at time 0 and speed 0, so both are set here to get the clock moving
        // again.
        m_AnimStat->time = 0;
        m_AnimStat->speed = 1;
    }
    m_OwnTime = 0;
    m_bPlaying = true;
    // Goes over all ten slots, not just the used ones, because Step handles only the first
    // m_MaterialNum. After a run with five cards, one with two would otherwise keep slots 2 to 4
    // on stage. It is also the only place that shows the cut lights.
    for (int i = 0; i < MAX_MATERIALNUM; ++i) {
        const bool used = i < m_MaterialNum;
        for (std::vector<Part>* parts :
             {&m_Items, &m_ItemEffs, &m_Circles, &m_Cores, &m_EnergyBalls, &m_Traces, &m_CutLights}) {
            if (i < static_cast<int>(parts->size())) Show((*parts)[i], used);
        }
    }
    OnPlay();
    // Puts the parts in their state for time 0 now, so that nothing from an earlier run is left
    // until the first Update. It follows OnPlay, which may set the base's starting colour.
    Step(0);
    m_bStartTextTween = false;
    PrepareCaption();
    if (m_SEManager) {
        // The order matters: End clears the way first, the chosen cues and the result's extras are
        // set next, and Ready comes after the last of them.
        m_SEManager->End();
        for (const C::SEData& cue : C::ChooseCues(CueTable(), m_MaterialNum)) m_SEManager->Set(cue);
        for (const C::SEData& cue : ExtraCues()) m_SEManager->Set(cue);
        m_SEManager->Ready();
    }
}

void EnpowerAnimStage::End() {
    if (m_SEManager) m_SEManager->End();
    if (m_AnimStat) {
        m_AnimStat->time = 0;
        m_AnimStat->speed = 0;
    }
    m_OwnTime = 0;
    // Takes the time as an argument and not from the clock, so it gives the opening state with or
    // without a clip.
    Step(0);
    m_bPlaying = false;
    if (m_UIObject) m_UIObject->End();
    Object()->SetActive(false);
    m_bStartTextTween = false;
}

void EnpowerAnimStage::Update() {
    if (!m_bPlaying) return;
    if (!m_AnimStat) m_OwnTime += Time::Delta();
    const float t = GetTime();
    Step(t);
    if (m_SEManager) m_SEManager->UpdatePlaying(t);
    const float length = GetLength();
    // The flag lets the caption start once per run, although the condition holds on every later
    // frame too.
    if (!m_bStartTextTween && t > length - C::CAPTION_BEFORE_END_SEC) {
        m_bStartTextTween = true;
        if (m_UIObject) m_UIObject->PlayTween();
    }
    // Checked after PlayTween on purpose. If one long frame jumps past both times, the caption has
    // been started by now and can still hold the stage open. Without a UI object the time alone
    // decides.
    const bool captionDone = !m_UIObject || !m_UIObject->IsPlayTween();
    if (captionDone && t > length + C::END_AFTER_CLIP_SEC) End();
}

// Calls SetActive only on a change, as Step asks for the same state frame after frame.
void EnpowerAnimStage::Show(Part& part, bool shown) {
    if (part.object && part.object->IsActive() != shown) part.object->SetActive(shown);
}

// At alpha 0 or below the part is switched off and its colours are left alone. Above 0 the colour
// is replaced by white with that alpha, so any other tint on these renderers is lost.
void EnpowerAnimStage::Fade(Part& part, float alpha) {
    Show(part, alpha > 0);
    if (alpha <= 0) return;
    for (const Ref<Renderer>& renderer : part.renderers) {
        if (renderer) Helper::SetRenderColor(*renderer, Color::White().WithAlpha(alpha));
    }
    if (part.panel) part.panel->SetAlpha(alpha);
}

void EnpowerAnimStage::Scroll(Part& part, float t, float disp, float hide) {
    const bool shown = C::ScrollShown(t, disp, hide);
    Show(part, shown);
    if (!shown) return;
    for (const Ref<Renderer>& renderer : part.renderers) {
        if (!renderer) continue;
        // Relies on MakePart having called OwnMaterial on these renderers. On a material still
        // shared between clones, one slot's offset would move the others too.
        Material& material = *renderer->SharedMaterial();
        material.offset = {C::ScrollOffset(t, disp, hide), 0};
        material.tiling = Vector2(1);
    }
}

// Searches the tree anew on each call, inactive children included, and sets the alpha along with
// the colour.
void EnpowerAnimStage::Tint(const Ref<SceneObject>& object, Color color) {
    if (!object) return;
    for (const Ref<Renderer>& renderer : object->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        Helper::SetRenderColor(*renderer, color);
    }
    for (const Ref<Sprite>& sprite : object->GetComponentsInChildren<Sprite>(Search::IncludeInactive)) {
        sprite->SetColor(color);
    }
}

// Slots at m_MaterialNum and above are left as Play set them. Each group is also tested against
// its own size, since a scene may bind fewer objects than there are cards.
void EnpowerAnimStage::Step(float t) {
    for (int i = 0; i < m_MaterialNum; ++i) {
        const size_t slot = static_cast<size_t>(i);
        if (slot < m_Items.size()) Fade(m_Items[slot], C::ItemAlpha(t));
        if (slot < m_ItemEffs.size()) Fade(m_ItemEffs[slot], C::ItemEffAlpha(t));
        if (slot < m_Circles.size()) Fade(m_Circles[slot], C::CircleAlpha(t));
        if (slot < m_Cores.size()) Fade(m_Cores[slot], C::CoreAlpha(t));
        if (slot < m_EnergyBalls.size()) {
            Scroll(m_EnergyBalls[slot], t, C::ENERGYBALL_DISP_SEC, C::ENERGYBALL_HIDE_SEC);
        }
        if (slot < m_Traces.size()) {
            Scroll(m_Traces[slot], t, C::WEAPONTRASE_DISPSEC_ARRAY[slot], C::WEAPONTRASE_HIDESEC_ARRAY[slot]);
        }
        // Only ever hides. Before this time the cut light stays as Play showed it and the clip
        // moves it.
        if (slot < m_CutLights.size() && t >= C::CUTLIGHT_HIDE_SEC) Show(m_CutLights[slot], false);
    }
    Fade(m_RootEffect, C::CharaEffectAlpha(t));
    Fade(m_WhitePlane, C::WhitePlaneAlpha(t));
    Fade(m_BallCenter, C::CenterBallAlpha(t));
    // Show and not Fade: the curve decides only whether the line is visible, while its alpha stays
    // the one set in Start.
    Show(m_CenterLine, C::CenterLineAlpha(t) > 0);
    // Repeated every frame after this moment, so it overrides whatever colour the base was given
    // before the run.
    if (t > C::ROOT_COLOR_SEC) Tint(RootObject(), FinalRootColor());
}

// ---- Playing on a backdrop ----

void EnpowerAnimRun::Play(EnpowerAnimStage& stage, const Ref<EnpowerAnimBGLoader>& loader) {
    m_bPlaying = true;
    // With a loader the stage is not started here but by Update, once loading has ended. Until
    // then this run counts as playing while the stage does not.
    m_bWaitBackground = loader != nullptr;
    if (loader) {
        loader->Load();
    } else {
        stage.Play();
    }
}

void EnpowerAnimRun::Update(EnpowerAnimStage& stage, const Ref<EnpowerAnimBGLoader>& loader) {
    if (!m_bPlaying) return;
    if (m_bWaitBackground) {
        // The loader is used untested here, because waiting implies that Play was given one.
        // Update therefore has to receive the same loader as Play.
        if (!loader->IsEnd()) return;
        m_bWaitBackground = false;
        // The atlas goes in before the stage plays, so that the backdrop is there from its first
        // frame.
        stage.SetBackgroundAtlas(loader->GetAtlas());
        stage.Play();
        return;
    }
    // The stage ends itself, or is ended by a direct Skip; either way the next Update notices it
    // here and cleans up.
    if (!stage.IsPlaying()) Finish(stage, loader);
}

void EnpowerAnimRun::Stop(EnpowerAnimStage& stage, const Ref<EnpowerAnimBGLoader>& loader) {
    if (!m_bPlaying) return;
    // While the backdrop is still loading the stage has not begun, so there is only the run itself
    // to finish.
    if (stage.IsPlaying()) stage.End();
    Finish(stage, loader);
}

void EnpowerAnimRun::Finish(EnpowerAnimStage& stage, const Ref<EnpowerAnimBGLoader>& loader) {
    m_bPlaying = false;
    m_bWaitBackground = false;
    // The stage lets go of the atlas before the loader releases it; the other way round the UI
    // object would still be holding a backdrop already given up.
    stage.SetBackgroundAtlas(nullptr);
    if (loader) loader->Release();
}

}  // namespace tw
