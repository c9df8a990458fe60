/*
 * Turns one clock, the draw clip's time, into the look and sound of a card's reveal. The setters
 * dress the scene for the card; Play, PlayShort or Initialize then choose the start time and the
 * layers, and Update feeds the running time to Pose and to the sound manager until End rewinds and
 * hides the clip. Start gathers the scene objects into Parts, on which Show, Tint, Fade and Scroll
 * work. The rarity has to be set before playing starts, because Play picks the get sound at that
 * moment and PlayShort hides the ornaments that SetRarity shows.
 */
#include "game/shop/gacha/ShopGachaAnim.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/Helper.h"
#include "game/core/SoundManager.h"
#include "game/gear/anim/EnpowerAnimCurves.h"
#include "game/master/CardParam.h"
#include "game/shop/gacha/anim/ShopGachaAnimTweenController.h"
#include "game/ui/DirectionSEManager.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eSE = SoundManager::eSE;
namespace Curves = EnpowerAnimCurves;

/// How long the clip runs when the scene has none: as long as the one that it carries.
constexpr float kLengthWithoutClip = ClipFrameSec(282);
/// The name of the door's pictures on the backdrop, which show the door of the draw's kind behind the open one.
constexpr const char* kFusumaChangeName = "m__fusuma_cahnge__L";

/// Render queues, lowest first. The clip adds kQueueBase to each, so that all its parts lie above the widgets of the
/// interface's own queue and cover the screens that share its camera; its ground stays in that queue.
constexpr int kQueueBase = 1000;
// Start makes these five with everyMaterial set, so every renderer below such an object gets the
// number. With the base added, kQueueBG00a draws at 3900.
constexpr int kQueueBG00a = 2900, kQueueBG00 = 2901, kQueueItemA = 2930, kQueueItemB = 2940, kQueueBG01 = 2960;
// Cores and circles count up by one per object from their number, so up to 100 of either stay
// below the next group. The white plane at 3801 lies over the character's picture at 3501, which
// lets the flash cover the moment the picture appears.
constexpr int kQueueBusi00 = 3000, kQueueEnergyBall = 3100, kQueueCore = 3200, kQueueCircle = 3300, kQueueSikiri = 3400,
              kQueueBallUp = 3500, kQueueCharaImage = 3501, kQueueCharaEffect = 3502, kQueueFusuma00 = 3550,
              kQueueCutLight = 3600, kQueueTrace = 3700, kQueueBallCenter = 3800, kQueueWhitePlane = 3801,
              kQueueScreenFilter = 3802, kQueueCenterLine = 3803;

constexpr float kCenterLineAlpha = 0.6f;
/// The screen filter's colour; its alpha pulses between these.
constexpr Color kFilterColor{0.5f, 0.5f, 0, 1};
// The alpha runs from 0.4 to 0.4 + 0.3 = 0.7 and never reaches 0, so Pose can use Tint for the
// filter without a test for hiding it.
constexpr float kFilterAlphaBase = 0.4f, kFilterAlphaPulse = 0.3f;

/// Rises from 0 to 1 over one period and falls back over the next.
float PingPong(float t, float length) {
    // Times below 0 count as 0; std::fmod keeps the sign of its dividend and would carry a
    // negative time into the result.
    const float cycle = std::fmod(std::max(t, 0.0f), length * 2);
    return cycle <= length ? cycle / length : length * 2 - cycle;
}

}  // namespace

// Play picks entries 4 and 5 by their index, so these two must keep their places: both fall at 183
// / 30 = 6.1 s, and the card's rarity drops one of them. An entry put in front of them shifts the
// indices that Play tests.
const std::array<std::pair<int, float>, 6> ShopGachaAnim::SE_DATA_ARRAY{{
    {static_cast<int>(eSE::eGacha_Fusuma_Open), ClipFrameSec(42)},
    {static_cast<int>(eSE::eGacha_Cutting), ClipFrameSec(65)},
    {static_cast<int>(eSE::eGacha_Crack), ClipFrameSec(100)},
    {static_cast<int>(eSE::eGacha_Break), ClipFrameSec(115)},
    {static_cast<int>(eSE::eGacha_Get_Normal), ClipFrameSec(183)},
    {static_cast<int>(eSE::eGacha_Get_Rare), ClipFrameSec(183)},
}};
const std::pair<int, float> ShopGachaAnim::SE_DATA_GET_NORMAL_SHORT{static_cast<int>(eSE::eGacha_Get_Normal_Short),
                                                                    ClipFrameSec(183)};
const std::pair<int, float> ShopGachaAnim::SE_DATA_GET_RARE_SHORT{static_cast<int>(eSE::eGacha_Get_Rare_Short),
                                                                  ClipFrameSec(183)};

DEFINE_COMPONENT(ShopGachaAnim) {
    BINDS(m_RendererBG00, m_RendererBG00a, m_RendererBG01, m_RendererItemA, m_RendererItemB, m_RendererBusi00,
          m_RendererFusuma00, m_RendererCircleArray, m_RendererCoreArray, m_RendererSikiriArray,
          m_RendererCutLightArray, m_RendererWeaponTraceArray, m_RendererEnergyBallArray, m_RendererBallUp,
          m_RendererBallCenter, m_RendererWhitePlane, m_RendererScreenFilter00, m_RendererCenterLineEff,
          m_RendererCharaImage, m_RendererCharaEffect);
    SETTINGS(m_Tween, m_LabelCharaName, m_LabelCharaRarity, m_TextureArmorNormal, m_TextureArmorRare,
             m_TextureArmorSRare, m_TextureArmorSSRare, m_TextureArmorURare, m_TextureFusumaFree, m_TextureFusumaRare);
}

// ---- The curves ----

float ShopGachaAnim::CircleAlpha(float t) {
    return Curves::FadeInOut(t, CIRCLE_FADEIN_STARTSEC, CIRCLE_FADEIN_ENDSEC, CIRCLE_FADEOUT_STARTSEC,
                             CIRCLE_FADEOUT_ENDSEC);
}

float ShopGachaAnim::CoreAlpha(float t) {
    // The cores' frames, 180 to 221, enclose the circles' frames, 197 to 212, so the circles come
    // and go while the cores are lit.
    return Curves::FadeInOut(t, CORE_FADEIN_STARTSEC, CORE_FADEIN_ENDSEC, CORE_FADEOUT_STARTSEC, CORE_FADEOUT_ENDSEC);
}

float ShopGachaAnim::CharaEffectAlpha(float t) {
    return Curves::FadeInOut(t, CHARAEFFECT_FADEIN_STARTSEC, CHARAEFFECT_FADEIN_ENDSEC, CHARAEFFECT_FADEOUT_STARTSEC,
                             CHARAEFFECT_FADEOUT_ENDSEC);
}

float ShopGachaAnim::CenterBallAlpha(float t) {
    return Curves::FadeOut(t, CENTERBALL_FADE_STARTSEC, CENTERBALL_FADE_ENDSEC);
}

float ShopGachaAnim::WhitePlaneAlpha(float t) {
    // The plane flashes twice: briefly over frames 101 to 106, where the fade-out starts on the
    // frame that ends the fade-in, and longer over frames 226 to 255, with a hold from 232 to 239.
    const float first = Curves::Flash(t, SCREENFILTER_FADEIN_STARTSEC1, SCREENFILTER_FADEIN_ENDSEC1,
                                      SCREENFILTER_FADEOUT_STARTSEC1, SCREENFILTER_FADEOUT_ENDSEC1);
    // The two windows do not overlap, so a zero here means the second flash alone decides the
    // alpha.
    if (first > 0) return first;
    return Curves::FadeInOut(t, SCREENFILTER_FADEIN_STARTSEC2, SCREENFILTER_FADEIN_ENDSEC2,
                             SCREENFILTER_FADEOUT_STARTSEC2, SCREENFILTER_FADEOUT_ENDSEC2);
}

float ShopGachaAnim::CenterLineAlpha(float t) {
    // Both bounds of the first window are exclusive, and it closes at frame 60. At PAUSE_SEC,
    // frame 62, the line is therefore off and stays off while the clip is held.
    const bool shown = (CENTERLINE_DISP_SEC1 < t && t < CENTERLINE_HIDE_SEC1) || t > CENTERLINE_DISP_SEC2;
    if (!shown) return 0;
    // The line blinks by whole frames, lit on odd ones. At t = 1.65 the product is 49.5, cut to
    // 49, which gives 0.6; at t = 1.68 it is 50.4, cut to 50, which gives 0.
    return kCenterLineAlpha * static_cast<float>(static_cast<int>(t * 30.0f) % 2);
}

float ShopGachaAnim::ScreenFilterAlpha(float t) {
    // At t = 0.5 the pulse is 0.5 and the alpha 0.4 + 0.15 = 0.55; at t = 1.25 it is on its way
    // down at 0.75, which gives 0.625.
    return kFilterAlphaBase + kFilterAlphaPulse * PingPong(t, FILTER_SEC);
}

ShopGachaAnim::Ornaments ShopGachaAnim::OrnamentsOf(int rarity) {
    // HR is the one rarity with B alone; SR and higher have both. A value that is not listed, such
    // as that of a card without a master row, may fall to the default and show neither.
    switch (rarity) {
        case CardParam::eRarity_HN:
        case CardParam::eRarity_R: return {.a = true};
        case CardParam::eRarity_HR: return {.b = true};
        case CardParam::eRarity_SR:
        case CardParam::eRarity_SSR:
        case CardParam::eRarity_UR: return {.a = true, .b = true};
        default: return {};
    }
}

int ShopGachaAnim::ArmorIndex(int rarity) {
    // The result indexes the five names in SetArmorRarity without a bounds check, so it has to
    // stay within 0 to 4. HN has no case of its own and takes the normal armour, as does the -1 of
    // a batch without a rarity.
    switch (rarity) {
        case CardParam::eRarity_R:
        case CardParam::eRarity_HR: return 1;
        case CardParam::eRarity_SR: return 2;
        case CardParam::eRarity_SSR: return 3;
        case CardParam::eRarity_UR: return 4;
        default: return 0;
    }
}

// ---- The parts ----

ShopGachaAnim::Part ShopGachaAnim::MakePart(const Ref<SceneObject>& object, int order, bool everyMaterial) {
    Part part{.object = object};
    // A missing object gives an empty part. Show, Tint, Fade and Scroll pass over one, so a scene
    // may leave parts out.
    if (!object) return part;
    const int queue = kQueueBase + order;
    part.renderers = object->GetComponentsInChildren<Renderer>(Search::IncludeInactive);
    for (size_t i = 0; i < part.renderers.size(); ++i) {
        // A part of one mesh fades on its own copy; the layers of a backdrop each keep their queue.
        if (i == 0 || everyMaterial) part.renderers[i]->OwnMaterial().queue = queue;
    }
    // Tint reaches sprites through the part's panel and not one by one, so an object with sprites
    // but no panel of its own is given one. A part made of meshes alone gets none.
    part.sprites = object->GetComponentsInChildren<Sprite>(Search::IncludeInactive);
    part.panel = object->GetComponent<Panel>();
    if (!part.panel && !part.sprites.empty()) part.panel = object->AddComponent<Panel>();
    if (part.panel) part.panel->SetQueue(queue);
    return part;
}

std::vector<ShopGachaAnim::Part> ShopGachaAnim::MakeParts(const std::vector<Ref<SceneObject>>& objects, int queue,
                                                          int step) {
    std::vector<Part> parts;
    for (size_t i = 0; i < objects.size(); ++i) {
        // A missing object still takes its place in the list, so the index of a part matches that
        // of its scene object; Pose relies on this to pair the traces with their times. With step
        // 1 the third circle gets 3300 + 2, and 4302 once the base is added.
        parts.push_back(MakePart(objects[i], queue + step * static_cast<int>(i)));
    }
    return parts;
}

void ShopGachaAnim::Show(Part& part, bool shown) {
    // Pose asks for the same state frame after frame, so SetActive is called on a change alone.
    if (part.object && part.object->IsActive() != shown) part.object->SetActive(shown);
}

void ShopGachaAnim::Tint(Part& part, Color color) {
    for (const Ref<Renderer>& renderer : part.renderers) {
        if (renderer) Helper::SetRenderColor(*renderer, color);
    }
    // The panel takes just the alpha; the colour itself reaches the meshes only.
    if (part.panel) part.panel->SetAlpha(color.a);
}

void ShopGachaAnim::Fade(Part& part, float alpha) {
    // At alpha 0 the part is hidden and keeps its last colour. That does no harm, because the next
    // alpha above 0 shows it and sets the colour in the same call.
    Show(part, alpha > 0);
    if (alpha > 0) Tint(part, Color::White().WithAlpha(alpha));
}

void ShopGachaAnim::Scroll(Part& part, float t, float disp, float hide) {
    const bool shown = Curves::ScrollShown(t, disp, hide);
    Show(part, shown);
    if (!shown) return;
    for (const Ref<Renderer>& renderer : part.renderers) {
        if (!renderer) continue;
        Material& material = renderer->OwnMaterial();
        // The texture moves sideways only, and the tiling is set back to 1 along with it. Both go
        // to the renderer's own material, so that parts sharing a source material can scroll at
        // different times.
        material.offset = {Curves::ScrollOffset(t, disp, hide), 0};
        material.tiling = Vector2(1);
    }
}

void ShopGachaAnim::Start() {
    // Initialize, Play and PlayShort also call this, so the guard keeps a second call from
    // gathering the parts and setting up the words again.
    if (m_bStarted) return;
    m_bStarted = true;
    m_ThisAnimation = Object()->GetComponentInChildren<Animation>(Search::IncludeInactive);
    m_SEManager = Object()->GetComponent<DirectionSEManager>();
    if (!m_SEManager) m_SEManager = Object()->AddComponent<DirectionSEManager>();
    m_BG00a = MakePart(m_RendererBG00a, kQueueBG00a, true);
    m_BG00 = MakePart(m_RendererBG00, kQueueBG00, true);
    m_ItemA = MakePart(m_RendererItemA, kQueueItemA, true);
    m_ItemB = MakePart(m_RendererItemB, kQueueItemB, true);
    m_BG01 = MakePart(m_RendererBG01, kQueueBG01, true);
    m_Busi00 = MakePart(m_RendererBusi00, kQueueBusi00);
    m_EnergyBalls = MakeParts(m_RendererEnergyBallArray, kQueueEnergyBall, 0);
    m_Cores = MakeParts(m_RendererCoreArray, kQueueCore, 1);
    m_Circles = MakeParts(m_RendererCircleArray, kQueueCircle, 1);
    // These get nothing but their queue: Pose neither shows nor fades them, and the same holds for
    // m_Fusuma00 below.
    m_Sikiri = MakeParts(m_RendererSikiriArray, kQueueSikiri, 0);
    m_BallUp = MakePart(m_RendererBallUp, kQueueBallUp);
    m_CharaImage = MakePart(m_RendererCharaImage, kQueueCharaImage);
    m_CharaEffect = MakePart(m_RendererCharaEffect, kQueueCharaEffect);
    m_Fusuma00 = MakePart(m_RendererFusuma00, kQueueFusuma00);
    m_CutLights = MakeParts(m_RendererCutLightArray, kQueueCutLight, 0);
    m_Traces = MakeParts(m_RendererWeaponTraceArray, kQueueTrace, 0);
    m_BallCenter = MakePart(m_RendererBallCenter, kQueueBallCenter);
    m_WhitePlane = MakePart(m_RendererWhitePlane, kQueueWhitePlane);
    m_ScreenFilter = MakePart(m_RendererScreenFilter00, kQueueScreenFilter);
    m_CenterLine = MakePart(m_RendererCenterLineEff, kQueueCenterLine);
    if (m_Tween) m_Tween->Setup();
    if (!m_bPlaying) Object()->SetActive(false);
}

// ---- Playing ----

float ShopGachaAnim::GetAnimTime() const {
    return m_AnimStat ? m_AnimStat->time : m_OwnTime;
}

float ShopGachaAnim::GetAnimLength() const {
    return m_AnimStat ? m_AnimStat->Length() : kLengthWithoutClip;
}

void ShopGachaAnim::StartClip(float sec, float speed) {
    // The state is looked up anew for each play. Without an Animation it is null, and GetAnimTime
    // and GetAnimLength fall back to m_OwnTime and to 282 / 30 = 9.4 s. The own clock is set in
    // either case.
    m_AnimStat = m_ThisAnimation ? Helper::InterpolateAnimation(*m_ThisAnimation, CLIP_NAME, CLIP_INTERPOLATE_FRAMES,
                                                                WrapMode::ClampForever)
                                 : nullptr;
    if (m_AnimStat) {
        m_AnimStat->time = sec;
        m_AnimStat->speed = speed;
    }
    m_OwnTime = sec;
    m_OwnSpeed = speed;
    m_FilterTime = sec;
}

void ShopGachaAnim::EnableBackgrounds(bool enabled) {
    Show(m_BG00, enabled);
    Show(m_BG00a, enabled);
    Show(m_BG01, enabled);
}

void ShopGachaAnim::ShowReveal(bool shown) {
    Show(m_WhitePlane, shown);
    Show(m_BallCenter, shown);
    Show(m_CenterLine, shown);
    Show(m_CharaImage, shown);
    Show(m_CharaEffect, shown);
}

void ShopGachaAnim::PrepareTexts() {
    if (m_Tween) m_Tween->Prepare();
    m_bStartTextTween = false;
}

void ShopGachaAnim::Initialize(float sec) {
    Object()->SetActive(true);
    Start();
    EnableBackgrounds(true);
    StartClip(sec, 0);
    m_bPlaying = false;
    m_bPause = false;
    ShowReveal(false);
    PrepareTexts();
}

void ShopGachaAnim::Play(float startSec) {
    Object()->SetActive(true);
    Start();
    EnableBackgrounds(true);
    StartClip(startSec, 1);
    m_bPlaying = true;
    // The pause has to be cleared before Pose, which otherwise returns after the filter and leaves
    // the parts as they were.
    m_bPause = false;
    // This shows the five reveal parts that Initialize hid; Pose then sets each by its own curve,
    // so at time 0 the white plane is hidden again at once.
    ShowReveal(true);
    Pose(startSec);
    PrepareTexts();
    // A start past 0 leaves the cues alone. That lets a caller set the short get sound with
    // PlayShortSE first and then play from the middle.
    if (startSec != 0 || !m_SEManager) return;
    m_SEManager->End();
    for (size_t i = 0; i < SE_DATA_ARRAY.size(); ++i) {
        const bool rare = m_Rarity >= CardParam::eRarity_R;
        if ((i == 4 && rare) || (i == 5 && !rare)) continue;
        AddCue(SE_DATA_ARRAY[i]);
    }
    m_SEManager->Ready();
}

void ShopGachaAnim::PlayShort(float startSec) {
    Object()->SetActive(true);
    Start();
    EnableBackgrounds(false);
    // The ornaments are not handled by Pose, so once hidden here they stay hidden until the next
    // SetRarity.
    Show(m_ItemA, false);
    Show(m_ItemB, false);
    StartClip(startSec, 1);
    m_bPlaying = true;
    m_bPause = false;
    Pose(startSec);
    PrepareTexts();
}

void ShopGachaAnim::AddCue(const std::pair<int, float>& cue) {
    if (m_SEManager) m_SEManager->Set({static_cast<eSE>(cue.first), cue.second, 1, 1});
}

void ShopGachaAnim::PlayShortSE() {
    // The manager is found in Start, so before the first start this does nothing.
    if (!m_SEManager) return;
    AddCue(m_Rarity < CardParam::eRarity_R ? SE_DATA_GET_NORMAL_SHORT : SE_DATA_GET_RARE_SHORT);
    m_SEManager->Ready();
}

void ShopGachaAnim::Pause(bool bOn) {
    m_bPause = bOn;
    const float speed = bOn ? 0.0f : 1.0f;
    // Both clocks are switched together, so the hold works with or without a clip. Letting go sets
    // the speed to 1, whatever it was before.
    if (m_AnimStat) m_AnimStat->speed = speed;
    m_OwnSpeed = speed;
}

void ShopGachaAnim::End() {
    if (m_SEManager) m_SEManager->End();
    if (m_AnimStat) {
        // The time is rewound before Sample, so that the pose it applies is that of time 0.
        m_AnimStat->time = 0;
        m_AnimStat->speed = 0;
    }
    m_OwnTime = 0;
    m_OwnSpeed = 0;
    if (m_ThisAnimation) m_ThisAnimation->Sample();
    Pose(0);
    m_bPlaying = false;
    Object()->SetActive(false);
    m_bStartTextTween = false;
    if (m_Tween) m_Tween->End();
}

bool ShopGachaAnim::IsTextTweenDone() const {
    // A scene without a tween counts as done as soon as the words were due, so that the clip can
    // still end. After End this is false again.
    return m_bStartTextTween && (!m_Tween || !m_Tween->IsPlayTween());
}

void ShopGachaAnim::Update() {
    if (!m_AnimStat) m_OwnTime += Time::Delta() * m_OwnSpeed;
    if (!m_bPlaying) return;
    // The filter's clock takes the plain frame time and not the clip's speed, and it advances
    // before the pause is tested.
    m_FilterTime += Time::Delta();
    const float t = GetAnimTime();
    Pose(t);
    if (m_bPause) return;
    if (m_SEManager) m_SEManager->UpdatePlaying(t);
    const float length = GetAnimLength();
    // With the fallback length of 9.4 s the words start after 8.7 s, and the clip ends after 12.4
    // s or when the words finish, whichever is later.
    if (t <= length - TEXT_BEFORE_END_SEC) return;
    if (!m_bStartTextTween) {
        if (m_Tween) m_Tween->PlayTextTween();
        m_bStartTextTween = true;
    }
    if (IsTextTweenDone() && t > length + END_AFTER_SEC) End();
}

void ShopGachaAnim::Pose(float t) {
    // The filter pulses on with the clip, and on while the clip is held for the swipe.
    if (m_ScreenFilter.object && m_ScreenFilter.object->IsActive()) {
        Tint(m_ScreenFilter, kFilterColor.WithAlpha(ScreenFilterAlpha(m_FilterTime)));
    }
    if (m_bPause) return;
    // The armour goes at frame 233, while the white plane stands at its full from 232 to 239, so
    // the swap is not seen.
    Show(m_Busi00, t < BUSI00_HIDE_SEC);
    for (Part& circle : m_Circles) Fade(circle, CircleAlpha(t));
    for (Part& core : m_Cores) Fade(core, CoreAlpha(t));
    Fade(m_CharaEffect, CharaEffectAlpha(t));
    // The picture appears just after frame 240, when the plane has barely begun its fade-out of
    // frames 239 to 255, and so comes out of the white.
    Show(m_CharaImage, t > CHARAIMAGE_DISP_SEC);
    Fade(m_BallCenter, CenterBallAlpha(t));
    Fade(m_WhitePlane, WhitePlaneAlpha(t));
    for (Part& light : m_CutLights) Show(light, t < CUTLIGHT_HIDE_SEC);
    Fade(m_CenterLine, CenterLineAlpha(t));
    Show(m_BallUp, t > BALL_UP_DISP_SEC);
    for (Part& ball : m_EnergyBalls) Scroll(ball, t, ENERGYBALL_DISP_SEC, ENERGYBALL_HIDE_SEC);
    // The loop stops at the shorter of the two lists, so a fourth trace would be left to the clip.
    // The third trace runs first, over frames 60 to 70, then the second from 61 and the first from
    // 77.
    for (size_t i = 0; i < m_Traces.size() && i < WEAPONTRASE_DISPSEC_ARRAY.size(); ++i) {
        Scroll(m_Traces[i], t, WEAPONTRASE_DISPSEC_ARRAY[i], WEAPONTRASE_HIDESEC_ARRAY[i]);
    }
}

// ---- Looks of the card ----

void ShopGachaAnim::SetKind(eKind kind) {
    // A value outside the two kinds changes nothing. The names go to the scene objects and not to
    // the gathered parts, so this works before Start as well.
    if (kind != eKind::eFree && kind != eKind::eRare) return;
    m_Kind = kind;
    const std::string& door = kind == eKind::eRare ? m_TextureFusumaRare : m_TextureFusumaFree;
    const auto apply = [&](const Ref<SceneObject>& tree, bool onlyChange) {
        if (!tree) return;
        for (const Ref<Sprite>& sprite : tree->GetComponentsInChildren<Sprite>(Search::IncludeInactive)) {
            if (!onlyChange || sprite->Object()->Name() == kFusumaChangeName) sprite->SetSpriteName(door);
        }
    };
    apply(m_RendererFusuma00, false);
    apply(m_RendererBG00, true);
}

void ShopGachaAnim::SetRarity(int rarity) {
    m_Rarity = rarity;
    if (m_Tween) m_Tween->SetRarity(rarity);
    const Ornaments ornaments = OrnamentsOf(rarity);
    Show(m_ItemA, ornaments.a);
    Show(m_ItemB, ornaments.b);
    // Before the first start the parts are not gathered yet; the objects carry the choice till then.
    if (!m_ItemA.object && m_RendererItemA) m_RendererItemA->SetActive(ornaments.a);
    if (!m_ItemB.object && m_RendererItemB) m_RendererItemB->SetActive(ornaments.b);
}

void ShopGachaAnim::SetArmorRarity(int rarity) {
    // The order has to match the numbers that ArmorIndex returns.
    const std::array<const std::string*, 5> armours{&m_TextureArmorNormal, &m_TextureArmorRare, &m_TextureArmorSRare,
                                                    &m_TextureArmorSSRare, &m_TextureArmorURare};
    if (!m_RendererBusi00) return;
    for (const Ref<Sprite>& sprite : m_RendererBusi00->GetComponentsInChildren<Sprite>(Search::IncludeInactive)) {
        sprite->SetSpriteName(*armours[static_cast<size_t>(ArmorIndex(rarity))]);
    }
}

void ShopGachaAnim::SetCharaTexture(std::shared_ptr<Atlas> atlas, const std::string& sprite) {
    for (const Ref<SceneObject>& tree : {m_RendererCharaImage, m_RendererCharaEffect}) {
        if (!tree) continue;
        for (const Ref<Sprite>& picture : tree->GetComponentsInChildren<Sprite>(Search::IncludeInactive)) {
            // Only sprites on objects of this name are replaced; others in the two trees keep
            // their own atlas and name.
            if (picture->Object()->Name() != "Picture") continue;
            picture->SetAtlas(atlas);
            picture->SetSpriteName(sprite);
        }
    }
}

void ShopGachaAnim::SetCharaCaption(const std::string& name, const std::string& rarity) {
    if (m_LabelCharaName) m_LabelCharaName->SetText(name);
    if (m_LabelCharaRarity) m_LabelCharaRarity->SetText(rarity);
}

}  // namespace tw
