#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tw {

class Animation;
class Atlas;
class DirectionSEManager;
class Label;
class Panel;
class Renderer;
class ShopGachaAnimTweenController;
class Sprite;
class Widget;
struct AnimationState;

/// Frame n of the draw clip, in seconds at 30 frames a second.
constexpr float ClipFrameSec(int frame) {
    return static_cast<float>(frame) / 30.0f;
}

/// The draw's clip, which reveals one commander: the sliding doors open on an armour, the blades cut it at the swipe,
/// it cracks and breaks, its light gathers into a ball that rises, and the flash gives way to the card with the words
/// of its rarity. The clip "00" of the child Animation moves the parts; this class shows, fades and scrolls them by
/// the clip's own time, as the table in Pose says, and plays the sound cues.
///
/// Each part is an object of the scene. It is shown exactly while it is to be drawn; its fade goes to the colour of
/// the meshes of its tree and to the alpha of its panel, so that pictures and meshes fade alike, and its render queue
/// to both, so that the parts stack in the same order whatever draws them.
///
/// Times are seconds of the clip, each a whole frame at 30 frames a second. The clip is clamped: its pose holds past
/// its end while its time runs on, and the clip ends itself once the words are done and the time is 3 s past its end.
class ShopGachaAnim : public Component {
    COMPONENT(ShopGachaAnim, Component);

public:
    enum class eKind { eFree = 0, eRare = 1 };

    static constexpr float CENTERLINE_DISP_SEC1 = ClipFrameSec(47);
    static constexpr float CENTERLINE_HIDE_SEC1 = ClipFrameSec(60);
    static constexpr float SCREENFILTER_FADEIN_STARTSEC1 = ClipFrameSec(101);
    static constexpr float SCREENFILTER_FADEIN_ENDSEC1 = ClipFrameSec(103);
    static constexpr float SCREENFILTER_FADEOUT_STARTSEC1 = ClipFrameSec(103);
    static constexpr float SCREENFILTER_FADEOUT_ENDSEC1 = ClipFrameSec(106);
    static constexpr float CUTLIGHT_HIDE_SEC = ClipFrameSec(105);
    static constexpr float CORE_FADEIN_STARTSEC = ClipFrameSec(180);
    static constexpr float CORE_FADEIN_ENDSEC = ClipFrameSec(184);
    static constexpr float ENERGYBALL_DISP_SEC = ClipFrameSec(192);
    static constexpr float CIRCLE_FADEIN_STARTSEC = ClipFrameSec(197);
    static constexpr float CIRCLE_FADEIN_ENDSEC = ClipFrameSec(201);
    static constexpr float CIRCLE_FADEOUT_STARTSEC = ClipFrameSec(208);
    static constexpr float CIRCLE_FADEOUT_ENDSEC = ClipFrameSec(212);
    static constexpr float CORE_FADEOUT_STARTSEC = ClipFrameSec(218);
    static constexpr float CORE_FADEOUT_ENDSEC = ClipFrameSec(221);
    static constexpr float BALL_UP_DISP_SEC = ClipFrameSec(225);
    static constexpr float SCREENFILTER_FADEIN_STARTSEC2 = ClipFrameSec(226);
    static constexpr float CENTERBALL_FADE_STARTSEC = ClipFrameSec(229);
    static constexpr float CENTERBALL_FADE_ENDSEC = ClipFrameSec(232);
    static constexpr float SCREENFILTER_FADEIN_ENDSEC2 = ClipFrameSec(232);
    static constexpr float BUSI00_HIDE_SEC = ClipFrameSec(233);
    static constexpr float SCREENFILTER_FADEOUT_STARTSEC2 = ClipFrameSec(239);
    static constexpr float CHARAIMAGE_DISP_SEC = ClipFrameSec(240);
    static constexpr float SCREENFILTER_FADEOUT_ENDSEC2 = ClipFrameSec(255);
    static constexpr float CHARAEFFECT_FADEIN_STARTSEC = ClipFrameSec(256);
    static constexpr float CENTERLINE_DISP_SEC2 = ClipFrameSec(256);
    static constexpr float CHARAEFFECT_FADEIN_ENDSEC = ClipFrameSec(262);
    static constexpr float CHARAEFFECT_FADEOUT_STARTSEC = ClipFrameSec(265);
    static constexpr float ENERGYBALL_HIDE_SEC = ClipFrameSec(274);
    static constexpr float CHARAEFFECT_FADEOUT_ENDSEC = ClipFrameSec(275);
    /// The period of the screen filter's pulse, which rises over one and falls over the next.
    static constexpr float FILTER_SEC = 1.0f;
    static constexpr std::array<float, 3> WEAPONTRASE_DISPSEC_ARRAY{ClipFrameSec(77), ClipFrameSec(61),
                                                                    ClipFrameSec(60)};
    static constexpr std::array<float, 3> WEAPONTRASE_HIDESEC_ARRAY{ClipFrameSec(87), ClipFrameSec(71),
                                                                    ClipFrameSec(70)};

    /// Where the presentation stops the first card for the swipe, after the first blink of the centre line, and
    /// where every later card and the short play start: the centre ball gone and the white plane at its full.
    static constexpr float PAUSE_SEC = ClipFrameSec(62);
    static constexpr float REVEAL_SEC = ClipFrameSec(232);
    /// The rarity's words start this long before the clip's end, and the clip ends this long after its end at the
    /// earliest, once the words are done.
    static constexpr float TEXT_BEFORE_END_SEC = 0.7f;
    static constexpr float END_AFTER_SEC = 3.0f;
    /// The clip's name, and its cross-fade in frames.
    static constexpr const char* CLIP_NAME = "00";
    static constexpr float CLIP_INTERPOLATE_FRAMES = 1;

    /// The sound cues, each at its second of the clip; 4 plays for cards below R and 5 for the others.
    static const std::array<std::pair<int, float>, 6> SE_DATA_ARRAY;
    static const std::pair<int, float> SE_DATA_GET_NORMAL_SHORT;
    static const std::pair<int, float> SE_DATA_GET_RARE_SHORT;

    /// Shows the clip's first look at `sec` and holds it still.
    void Initialize(float sec);
    /// Plays from `startSec` with every layer; from 0 it also sets up the sound cues of the whole clip.
    void Play(float startSec = 0);
    /// Plays from `startSec` without the backgrounds and the ornaments, and without sounds.
    void PlayShort(float startSec);
    /// Holds the clip where it is; the screen filter goes on pulsing.
    void Pause(bool bOn);
    /// Stops the sounds, shows the look of time 0 and hides the clip.
    void End();
    void Skip() { End(); }
    bool IsPlaying() const { return m_bPlaying; }
    bool IsPause() const { return m_bPause; }
    /// The rarity's words have been played to their end in this play.
    bool IsTextTweenDone() const;
    /// The clip's time, which runs on past its end.
    float GetAnimTime() const;
    float GetAnimLength() const;

    void SetKind(eKind kind);
    /// The card's rarity: its words, ornaments and get sound.
    void SetRarity(int rarity);
    /// The batch's best rarity, which picks the armour.
    void SetArmorRarity(int rarity);
    /// The card's picture on the character and its glow, with the name and rarity under it.
    void SetCharaTexture(std::shared_ptr<Atlas> atlas, const std::string& sprite);
    void SetCharaCaption(const std::string& name, const std::string& rarity);
    /// The get sound of a card played without the full clip.
    void PlayShortSE();

    /// Which of the two ornaments of the reveal a rarity shows: the turning rays (A) and the ring of light (B).
    struct Ornaments {
        bool a = false;
        bool b = false;
        bool operator==(const Ornaments&) const = default;
    };
    static Ornaments OrnamentsOf(int rarity);
    /// The armour of a batch's best rarity: 0 normal, then rare, S-rare, SS-rare and U-rare.
    static int ArmorIndex(int rarity);

    /// The alpha of each faded part at clip time t, as the table of Pose gives it.
    static float CircleAlpha(float t);
    static float CoreAlpha(float t);
    static float CharaEffectAlpha(float t);
    static float CenterBallAlpha(float t);
    static float WhitePlaneAlpha(float t);
    static float CenterLineAlpha(float t);
    static float ScreenFilterAlpha(float t);

    // Parts of the scene.
    Ref<SceneObject> m_RendererBG00;
    Ref<SceneObject> m_RendererBG00a;
    Ref<SceneObject> m_RendererBG01;
    Ref<SceneObject> m_RendererItemA;
    Ref<SceneObject> m_RendererItemB;
    Ref<SceneObject> m_RendererBusi00;
    Ref<SceneObject> m_RendererFusuma00;
    std::vector<Ref<SceneObject>> m_RendererCircleArray;
    std::vector<Ref<SceneObject>> m_RendererCoreArray;
    std::vector<Ref<SceneObject>> m_RendererSikiriArray;
    std::vector<Ref<SceneObject>> m_RendererCutLightArray;
    std::vector<Ref<SceneObject>> m_RendererWeaponTraceArray;
    std::vector<Ref<SceneObject>> m_RendererEnergyBallArray;
    Ref<SceneObject> m_RendererBallUp;
    Ref<SceneObject> m_RendererBallCenter;
    Ref<SceneObject> m_RendererWhitePlane;
    Ref<SceneObject> m_RendererScreenFilter00;
    Ref<SceneObject> m_RendererCenterLineEff;
    Ref<SceneObject> m_RendererCharaImage;
    Ref<SceneObject> m_RendererCharaEffect;
    Ref<ShopGachaAnimTweenController> m_Tween;
    Ref<Label> m_LabelCharaName;
    Ref<Label> m_LabelCharaRarity;
    /// The pictures of the armour by rarity, and of the door by kind.
    std::string m_TextureArmorNormal;
    std::string m_TextureArmorRare;
    std::string m_TextureArmorSRare;
    std::string m_TextureArmorSSRare;
    std::string m_TextureArmorURare;
    std::string m_TextureFusumaFree;
    std::string m_TextureFusumaRare;

protected:
    void Start() override;
    void Update() override;

private:
    /// A part with what it draws with, gathered once.
    struct Part {
        Ref<SceneObject> object;
        std::vector<Ref<Renderer>> renderers;
        std::vector<Ref<Sprite>> sprites;
        Ref<Panel> panel;
    };

    /// `order` is the part's place among the others, which the clip lifts into its own queues.
    Part MakePart(const Ref<SceneObject>& object, int order, bool everyMaterial = false);
    std::vector<Part> MakeParts(const std::vector<Ref<SceneObject>>& objects, int queue, int step);
    static void Show(Part& part, bool shown);
    static void Fade(Part& part, float alpha);
    static void Scroll(Part& part, float t, float disp, float hide);
    static void Tint(Part& part, Color color);
    /// Starts clip "00" at `sec` with `speed`.
    void StartClip(float sec, float speed);
    void EnableBackgrounds(bool enabled);
    void ShowReveal(bool shown);
    void PrepareTexts();
    /// The look at clip time t, and what follows from it.
    void Pose(float t);
    void AddCue(const std::pair<int, float>& cue);

    Ref<Animation> m_ThisAnimation;
    std::shared_ptr<AnimationState> m_AnimStat;
    Ref<DirectionSEManager> m_SEManager;
    bool m_bStarted = false;
    bool m_bPlaying = false;
    bool m_bPause = false;
    bool m_bStartTextTween = false;
    /// The clip's time when the scene has no clip, so that the presentation still runs and ends.
    float m_OwnTime = 0;
    float m_OwnSpeed = 0;
    /// The screen filter's clock: the clip's time from each start, which runs on through a pause.
    float m_FilterTime = 0;
    int m_Rarity = 0;
    eKind m_Kind = eKind::eRare;

    Part m_BG00, m_BG00a, m_BG01, m_ItemA, m_ItemB, m_Busi00, m_Fusuma00, m_BallUp, m_BallCenter, m_WhitePlane,
        m_ScreenFilter, m_CenterLine, m_CharaImage, m_CharaEffect;
    std::vector<Part> m_Circles, m_Cores, m_Sikiri, m_CutLights, m_Traces, m_EnergyBalls;
};

}  // namespace tw
