// The treasure box of the search screen: a chest that falls in on its own clip and rests, waits for the lord's
// touches, shakes and lifts its lid a little on each one but the last, and on the last opens in a flash of light (a
// route that went well) or only flashes (one that failed). Counters run per frame at the game's 30 steps a second.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "base/Random.h"
#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

class Animation;
class MeshRenderer;
class Sprite;
class TreasureBoxOpenAnimation;
class TweenAlpha;
class TweenRotation;
class TweenScale;
struct AnimationState;

/// The chest itself. Its clip drops it onto its place and rests at WAITTIME; from there the lid lifts as the clip
/// runs on. A half opening plays the stretch after the rest time up and back by setting the clip's time; the opening
/// lets the clip run, and its two light meshes fade in and let their light stream.
class SearchTreasureEffect : public AnimEffectBase {
    COMPONENT(SearchTreasureEffect, AnimEffectBase);

public:
    enum class eState {
        eNone = 0,
        eFadeIn = 1,
        eWait = 2,
        eTouchOpenIn = 3,
        eTouchOpenWait = 4,
        eTouchOpenOut = 5,
        eOpen = 6,
        eEnd = 7
    };

    static constexpr const char* CLIP_NAME = "Open";
    /// The entries of m_SkinMeshRenderer from which light streams: their colour fades in, their texture moves.
    static constexpr int LIGHT_INDEX = 2;
    static constexpr float scroll_speed = 0.0005F;
    /// The time of the clip at which the shut chest rests.
    static constexpr float WAITTIME = 0.7702293F;
    /// An opening counts its frames on from here, so that its cues come 6 and 10 frames after it.
    static constexpr int WAITCOUNT = 20;
    static constexpr int kDropCue = 3;
    static constexpr int kOpenCue = 26;
    static constexpr int kLightCue = 30;
    static constexpr int kLightFadeFrom = 29;
    static constexpr int kLightFadeTo = 33;
    static constexpr int kLightStreamTo = 90;

    void PlayStartToWait();
    void PlayWaitToEnd();
    /// Ends the wait without opening: the lid stays shut and no opening is heard.
    void DummyWaitToEnd();
    /// Lifts the lid for `openTime` seconds of the clip past the rest, holds it `openWaitTime` and lets it fall.
    void PlayTouchOpen(float openTime, float openWaitTime);
    /// The chest's place, and the zoom that its lift scales with.
    void SetPos(Vector3 position, float zoom);
    bool IsWait() const { return m_eState == eState::eWait; }
    bool IsEnd() const { return m_eState == eState::eEnd; }
    eState GetState() const { return m_eState; }
    float ClipTime() const;
    /// The end of the opening clip, by its event.
    void SetEnd() { m_eState = eState::eEnd; }

    void Activate() override;
    void Deactivate() override;

    // The chest's body and lid, then the two light meshes.
    std::vector<Ref<MeshRenderer>> m_SkinMeshRenderer;

protected:
    void Update() override;

private:
    void FindAnim();
    /// Every state of the clip at one time.
    void SetClipTime(float time);
    void SetClipSpeed(float speed);
    void SetLight(float alpha);
    void MoveLight(float dx);
    void StepState();
    void StepCues();

    Ref<TreasureBoxOpenAnimation> m_Painter;
    Ref<Animation> m_Anim;
    std::shared_ptr<AnimationState> m_Clip;
    float m_scale = 1;
    int m_StateCnt = 0;
    float m_fOpenTime = 0;
    eState m_eState = eState::eNone;
    float m_waitTime = WAITTIME;
    float m_openSrcTime = 0;
    float m_openDstTime = 0;
    float m_openTimer = 0;
    float m_openWaitTime = 0;
    float m_openWaitTimer = 0;
    /// Only an opening is heard and lit; a failed route's box ends its wait in silence.
    bool m_bOpening = false;
    bool m_bActivated = false;
    /// The chest's place in the layout, which the clip's fall ends on.
    Vector3 m_RestPosition{0};
};

/// The box around the chest: the touches, the shakes and the flash over the screen.
class SearchTreasureBox : public Component {
    COMPONENT(SearchTreasureBox, Component);

public:
    enum class eState {
        eNone = 0,
        eFadeIn = 1,
        eTouchWait = 2,
        eTouch = 3,
        eTouchOpen = 4,
        /// Not entered.
        eOpenEffect = 5,
        eFadeOut = 6,
        eEnd = 7
    };

    static constexpr int kMaxTouches = 5;
    /// By shake count, seconds unless said otherwise.
    static constexpr std::array<float, kMaxTouches> SHAKE_TIME = {1.0F, 1.0F, 1.0F, 1.0F, 1.0F};
    static constexpr std::array<float, kMaxTouches> MOVE_TIME = {0.2F, 0.2F, 0.2F, 0.2F, 0.2F};
    /// In units of the box's local position.
    static constexpr std::array<float, kMaxTouches> SHAKE_MOVE_POWER = {10, 20, 30, 40, 50};
    static constexpr std::array<float, kMaxTouches> DISSHAKE_TIME = {0.3F, 0.3F, 0.3F, 0.3F, 0.3F};
    /// Seconds of the chest's clip past its rest that a half opening lifts the lid by.
    static constexpr std::array<float, kMaxTouches> BOX_OPEN_RATE = {0.19F, 0.192F, 0.194F, 0.196F, 0.198F};
    static constexpr std::array<float, kMaxTouches> BOX_OPEN_WAIT_RATE = {0.25F, 0.25F, 0.25F, 0.25F, 0.25F};
    /// The pitch of the shake's sound rises with each touch.
    static constexpr std::array<float, kMaxTouches> BOX_SE_PITCH = {1.0F, 1.2F, 1.4F, 1.6F, 1.8F};
    static constexpr int kFlashOutGroup = 0;
    static constexpr int kFlashInGroup = 1;

    void Setup();
    /// Falls in and waits for `touchNum` touches (1 to 5); `success` tells whether the last one opens it.
    void PlayStartToWait(int touchNum, bool success);
    /// The last touch of a route that went well: the chest opens in the flash.
    void PlayWaitToEnd();
    /// The last touch of a failed route: only the flash.
    void PlayFlashToEnd();
    void Stop();
    /// A touch, heard only while the box waits: a shake while touches are left, else the end.
    void Touch();
    void Shake();
    /// A shake of a given strength, without its sound.
    void ShakeTreasureBox(int count);
    /// Half opens the lid for a given shake count.
    void TouchOpenTreasureBox(int count);
    void PlayFlashOut();
    void PlayFlashIn();
    bool IsWait() const { return m_eState == eState::eTouchWait; }
    bool IsEnd() const { return m_eState == eState::eEnd; }
    /// The touches are used up.
    bool IsTouchEnd() const { return m_TouchNum == m_iShakeCount + 1; }
    eState GetState() const { return m_eState; }
    int GetShakeCount() const { return m_iShakeCount; }
    Ref<SearchTreasureEffect> Effect() const { return m_Effect; }

    // Handlers of the scene
    void OnEndFlashOut();
    void OnEndFlashIn() {}
    void StopFlash();

protected:
    void Update() override;

private:
    void UpdateShake();
    void setNextPosition();
    void SetChestOffset(Vector2 offset);
    size_t Index() const;

    Ref<SceneObject> m_Chest;
    Ref<SearchTreasureEffect> m_Effect;
    Ref<SceneObject> m_Flash;
    Ref<SceneObject> m_FlashPlane;
    Ref<TweenAlpha> m_FlashPlaneAlphaIn;
    Ref<TweenAlpha> m_FlashPlaneAlphaOut;
    Ref<SceneObject> m_FlashCircle;
    Ref<TweenScale> m_FlashCircleScale;
    Ref<TweenAlpha> m_FlashCircleAlphaIn;
    Ref<TweenAlpha> m_FlashCircleAlphaOut;
    Ref<TweenRotation> m_FlashCircleRotation;
    /// Where the shakes move the chest from: its place in the layout.
    Vector3 m_ChestAt{0};
    bool m_bPlaced = false;
    eState m_eState = eState::eNone;
    int m_TouchNum = 1;
    bool m_bSuccess = true;
    float m_shakeTimer = 0;
    float m_moveTimer = 0;
    Vector2 m_moveSrc{0, 0}, m_moveDst{0, 0};
    int m_iShakeCount = 0;
    bool m_openBox = false;
    /// The shake's own source, so that it draws nothing from the game's.
    Random m_Random{0x5eed};
};

}  // namespace tw
