// The result effects of the search screen: the treasure box that the lord taps open, the result texts with their
// sounds, and the short animations of a success, a failure and an abort. Counters run per frame at the game's 30
// steps a second.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/Random.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace tw {

class Label;
class Sprite;
class TreasureBoxOpenAnimation;

/// The treasure box. It falls in and waits for touches, one for each route the deck has gone: each touch but the
/// last shakes it, harder each time, and lifts its lid a little; the last one opens it in a flash when the route went
/// well, and only flashes when it failed. Counters run per frame at 30 steps a second.
class SearchTreasureBox : public Component {
    COMPONENT(SearchTreasureBox, Component);

public:
    enum class eState { eNone = 0, eFadeIn = 1, eTouchWait = 2, eTouch = 3, eTouchOpen = 4, eFadeOut = 6, eEnd = 7 };

    static constexpr int kMaxTouches = 5;
    static constexpr float kFrame = 1.0F / 30;
    /// By shake count, seconds unless said otherwise.
    static constexpr std::array<float, kMaxTouches> SHAKE_TIME = {1.0F, 1.0F, 1.0F, 1.0F, 1.0F};
    static constexpr std::array<float, kMaxTouches> MOVE_TIME = {0.2F, 0.2F, 0.2F, 0.2F, 0.2F};
    /// In units of the box's local position.
    static constexpr std::array<float, kMaxTouches> SHAKE_MOVE_POWER = {10, 20, 30, 40, 50};
    static constexpr std::array<float, kMaxTouches> DISSHAKE_TIME = {0.3F, 0.3F, 0.3F, 0.3F, 0.3F};
    static constexpr std::array<float, kMaxTouches> BOX_OPEN_WAIT_RATE = {0.25F, 0.25F, 0.25F, 0.25F, 0.25F};
    /// The pitch of the shake's sound rises with each touch.
    static constexpr std::array<float, kMaxTouches> BOX_SE_PITCH = {1.0F, 1.2F, 1.4F, 1.6F, 1.8F};
    /// How far the lid swings up on its hinge when the box half opens, by shake count, in degrees; and when it opens.
    static constexpr std::array<float, kMaxTouches> LID_PEEK = {10, 13, 16, 19, 22};
    static constexpr float kLidRise = 110;
    /// The chest falls in from this height above its place.
    static constexpr float kDropHeight = 360;
    static constexpr int kFadeInFrames = 15;
    /// The chest's cues, counted from the frame the box came in: it lands at 3; from the last touch on, it opens at
    /// 6 and lights up at 10. The flash lasts as long as the opening.
    static constexpr int kLandFrame = 3;
    static constexpr int kOpenSoundFrame = 6;
    static constexpr int kLightFrame = 10;
    static constexpr int kFlashFrames = 20;

    /// Falls in and waits for `touchNum` touches; `success` tells whether the last one opens it.
    void PlayStartToWait(int touchNum, bool success);
    /// A touch on the box, heard only while it waits.
    void Touch();
    void Stop();
    eState GetState() const { return m_eState; }
    /// The touches are used up.
    bool IsTouchEnd() const { return m_TouchNum == m_iShakeCount + 1; }

protected:
    void Update() override;

private:
    void Shake();
    void UpdateShake();
    void setNextPosition();
    void PlaceChest(Vector2 offset, float lidAngle);
    void PlayWaitToEnd();

    /// The chest's meshes, painted from the screen's atlas, the object that moves them, and the hinged lid.
    Ref<TreasureBoxOpenAnimation> m_Model;
    Ref<SceneObject> m_Chest;
    Ref<SceneObject> m_Lid;
    /// The light that rises out of the opened chest.
    Ref<Sprite> m_SpriteGlow;
    Ref<Sprite> m_SpriteFlash;
    Ref<SceneObject> m_TouchArea;
    /// Where the chest rests, and the lid's pose when shut, taken from the layout.
    std::optional<Vector3> m_ChestAt;
    std::optional<Vector3> m_LidShut;
    bool m_bPainted = false;
    eState m_eState = eState::eNone;
    int m_TouchNum = 1;
    int m_iShakeCount = 0;
    bool m_bSuccess = true;
    bool m_openBox = false;
    int m_Frames = 0;
    float m_shakeTimer = 0;
    float m_moveTimer = 0;
    Vector2 m_moveSrc{0, 0}, m_moveDst{0, 0};
    /// The lid's lift while the box half opens: up, a wait, and down again.
    float m_PeekTimer = -1;
    /// The wiggle's own source, so that it draws nothing from the game's.
    Random m_Random{0x5eed};
};

/// The result texts and animations over the screen.
class SearchResultEffect : public Component {
    COMPONENT(SearchResultEffect, Component);

public:
    enum class eState { eNone = 0, eText = 10, eTextEnd = 11, eEnd = 12, eAnim = 13 };
    enum class eText { eSuccess, eClear, eFailed, eResult };

    static constexpr int kAnimFrames = 30;

    static inline Ref<SearchResultEffect> Instance;

    void Setup();
    /// Shows a result text, which a tap ends.
    void PlayText(eText text);
    void PlaySuccessEffect() { PlayText(eText::eSuccess); }
    void PlayClearEffect() { PlayText(eText::eClear); }
    void PlayFailedEffect() { PlayText(eText::eFailed); }
    void PlayResultEffect() { PlayText(eText::eResult); }
    void StopEffect();
    /// The short animations after the text; each ends in eEnd.
    void PlayWin();
    void PlayFailed();
    void PlayAbort();
    eState GetState() const { return m_eState; }
    Ref<SearchTreasureBox> TreasureBox() const { return m_TreasureBox; }

    // Handlers of the scene
    void OnClickText();
    void OnClickTreasureBox();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void PlayAnim(const std::string& text);

    Ref<SceneObject> m_TextRoot;
    Ref<Label> m_LabelText;
    Ref<Label> m_LabelSub;
    Ref<SceneObject> m_AnimRoot;
    Ref<Label> m_LabelAnim;
    Ref<SearchTreasureBox> m_TreasureBox;
    eState m_eState = eState::eNone;
    int m_Frames = 0;
};

}  // namespace tw
