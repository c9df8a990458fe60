// The result effects of the search screen: the treasure box that the lord taps open, the result texts, and the short
// animations of a success, a failure and an abort. Counters run per frame at the game's 30 steps a second.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"

namespace tw {

class Label;
class Sprite;

/// The treasure box. It comes in, waits for taps (one to five, as the route was deep) and opens.
class SearchTreasureBox : public Component {
    COMPONENT(SearchTreasureBox, Component);

public:
    enum class eState { eNone = 0, eStartToWait = 1, eTouchWait = 2, eOpen = 3, eEnd = 7 };

    static constexpr int kFadeInFrames = 15;
    static constexpr int kOpenFrames = 20;

    void PlayStartToWait(int touchNum);
    /// A tap on the box.
    void Touch();
    void Stop();
    eState GetState() const { return m_eState; }

protected:
    void Update() override;

private:
    Ref<Sprite> m_SpriteBox;
    Ref<Sprite> m_SpriteLid;
    Ref<SceneObject> m_TouchArea;
    /// Where the lid rests on the closed box, taken from the layout.
    std::optional<float> m_LidY;
    eState m_eState = eState::eNone;
    int m_TouchNum = 1;
    int m_Frames = 0;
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
