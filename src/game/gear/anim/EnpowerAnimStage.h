#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/gear/anim/EnpowerAnimCurves.h"

namespace tw {

class Animation;
class CardEnpowerAnimUIObject;
class EnpowerAnimBGLoader;
class DirectionSEManager;
class Panel;
class Renderer;
struct AnimationState;

/// The stage of the enhancement presentation that commanders and gear share: up to ten material cards fly in along
/// the clip "00", are cut and flash, their energy flows into the base in the middle, which glows, and a caption names
/// the result. The clip moves the parts; this class shows, fades and scrolls them by the clip's clock, plays the
/// sound cues and ends the presentation once the caption is done and the clip is a second past its end, or at once
/// on a skip.
///
/// Each part is an object. It is shown exactly while its alpha is above 0; the alpha goes to the colour of the
/// renderers in its tree and to the panel on it, if any, so that a card of widgets fades as a mesh does.
class EnpowerAnimStage : public Component {
    COMPONENT(EnpowerAnimStage, Component);

public:
    static constexpr int MAX_MATERIALNUM = EnpowerAnimCurves::MAX_MATERIALNUM;
    static constexpr const char* CLIP_NAME = "00";
    /// The cross-fade into the clip, in frames.
    static constexpr float CLIP_INTERPOLATE_FRAMES = 1;

    void Play();
    /// Stops the cues, rewinds the clip and hides the stage.
    void End();
    void Skip() { End(); }
    bool IsPlaying() const { return m_bPlaying; }
    /// The clip's clock, which runs on past the clip's end.
    float GetTime() const;
    float GetLength() const;

    void SetMaterialNum(int num);
    void SetFeverFlg(bool flag) { m_bFever = flag; }
    void SetBackgroundAtlas(const std::shared_ptr<class Atlas>& atlas);
    /// The clip's event at the moment the base takes its new look. Only a special arousal changes anything then, and
    /// its handler sits nearer the clip; elsewhere the event ends here.
    void SwitchTexture() {}

    Ref<SceneObject> m_RendererBallUp;
    Ref<SceneObject> m_RendererShadow;
    std::vector<Ref<SceneObject>> m_RendererItemArray;
    std::vector<Ref<SceneObject>> m_RendererItemEffArray;
    std::vector<Ref<SceneObject>> m_RendererWeaponTraceArray;
    std::vector<Ref<SceneObject>> m_RendererCutLightArray;
    std::vector<Ref<SceneObject>> m_RendererCircleArray;
    std::vector<Ref<SceneObject>> m_RendererCoreArray;
    std::vector<Ref<SceneObject>> m_RendererEnergyBallArray;
    Ref<SceneObject> m_RendererBallCenter;
    Ref<SceneObject> m_RendererWhitePlane;
    Ref<SceneObject> m_RendererCenterLine;
    Ref<CardEnpowerAnimUIObject> m_UIObject;

protected:
    void Start() override;
    void Update() override;

    /// The base in the middle and its glow.
    virtual Ref<SceneObject> RootObject() const = 0;
    virtual Ref<SceneObject> RootEffectObject() const = 0;
    /// The cue table that Play chooses from (33 cues: three per slot, then three for the whole).
    virtual std::vector<EnpowerAnimCurves::SEData> CueTable() const = 0;
    /// Extra cues of a result, added to the chosen ones.
    virtual std::vector<EnpowerAnimCurves::SEData> ExtraCues() const { return {}; }
    /// Chooses the caption for the flags.
    virtual void PrepareCaption() = 0;
    /// Called by Play before the first update, for the base's colour at the start.
    virtual void OnPlay() {}
    /// The base's colour from the sixth second on.
    virtual Color FinalRootColor() const = 0;

    /// Tints every renderer and sprite of the tree.
    static void Tint(const Ref<SceneObject>& object, Color color);

    bool m_bFever = false;
    int m_MaterialNum = 1;

private:
    /// A part with what it draws with, gathered once.
    struct Part {
        Ref<SceneObject> object;
        std::vector<Ref<Renderer>> renderers;
        Ref<Panel> panel;
    };

    Part MakePart(const Ref<SceneObject>& object, int queue) const;
    static void HideBlankParts(const Part& part);
    std::vector<Part> MakeParts(const std::vector<Ref<SceneObject>>& objects, int queue, int step) const;
    static void Show(Part& part, bool shown);
    static void Fade(Part& part, float alpha);
    static void Scroll(Part& part, float t, float disp, float hide);
    void Step(float t);

    Ref<Animation> m_ThisAnimation;
    std::shared_ptr<AnimationState> m_AnimStat;
    Ref<DirectionSEManager> m_SEManager;
    bool m_bStarted = false;
    bool m_bPlaying = false;
    bool m_bStartTextTween = false;
    /// Counts the time when the stage has no clip, so that it still ends.
    float m_OwnTime = 0;

    Part m_BallUp, m_Shadow, m_Root, m_RootEffect, m_BallCenter, m_WhitePlane, m_CenterLine;
    std::vector<Part> m_Items, m_ItemEffs, m_Traces, m_CutLights, m_Circles, m_Cores, m_EnergyBalls;
};

/// Plays a stage once its backdrop has loaded, and lets the backdrop go when the stage is over. The screens' handles
/// call Play, then Update every frame; IsPlaying holds from Play until the stage has ended by itself or by Stop.
class EnpowerAnimRun {
public:
    /// Without a loader the stage plays at once, on no backdrop.
    void Play(EnpowerAnimStage& stage, const Ref<EnpowerAnimBGLoader>& loader);
    void Update(EnpowerAnimStage& stage, const Ref<EnpowerAnimBGLoader>& loader);
    /// Ends the stage at once, as a skip does.
    void Stop(EnpowerAnimStage& stage, const Ref<EnpowerAnimBGLoader>& loader);
    bool IsPlaying() const { return m_bPlaying; }

private:
    void Finish(EnpowerAnimStage& stage, const Ref<EnpowerAnimBGLoader>& loader);

    bool m_bPlaying = false;
    bool m_bWaitBackground = false;
};

}  // namespace tw
