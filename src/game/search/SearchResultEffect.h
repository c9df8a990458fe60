// The result effects of the search screen: the treasure box that the lord taps open, the four result texts with
// their sounds, the paper snow, and the animation of a success, a failure or an abort, made of the result scroll and
// the result's scene with the navigator's line. Each play copies its scroll and scene from templates of the layout
// and destroys the copies at its end.
#pragma once

#include "engine/Component.h"
#include "game/search/SearchTreasureBox.h"

namespace tw {

class ParticleSystem;
class SearchBattleResultEffect;
class SearchResultScrollController;
class TweenPosition;
class TweenScale;

class SearchResultEffect : public Component {
    COMPONENT(SearchResultEffect, Component);

public:
    enum class State {
        eNone = 0,
        eInitFailed = 1,
        eFailedAnim = 2,
        eWaitFailedEnd = 3,
        /// Not entered.
        eInitFailedEnd = 4,
        eInitAbort = 5,
        eAbortAnim = 6,
        eWaitAbortEnd = 7,
        eInitWin = 8,
        eWinAnim = 9,
        eWaitWinEnd = 10,
        /// A result text was tapped.
        eTextEnd = 11,
        /// The result animation is over.
        eEnd = 12,
    };

    static inline Ref<SearchResultEffect> Instance;

    void Setup();
    void PlayFailed();
    void PlayAbort();
    void PlayWin();
    /// Once a frame from the reward sequence while a result animation plays.
    void UpdateMain();
    State GetState() const { return m_eState; }
    bool IsEnd() const { return m_eState == State::eEnd; }
    bool IsTextEnd() const { return m_eState == State::eTextEnd; }
    /// Destroys the copies of a play and the snow.
    void Destroy();

    void PlaySuccessEffect();
    void PlayFailedEffect();
    void PlayResultEffect();
    void PlayClearEffect();
    void StopEffect();
    void PlayPaperSnow();
    void StopPaperSnow();

    Ref<SearchTreasureBox> TreasureBox() const { return m_SearchTreasureBox; }
    void PlayTreasureBoxStartToWait(int touchNum, bool success);
    void PlayTreasureBoxWaitToEnd();
    void StopTreasureBox();
    bool IsWaitTreasureBox() const;
    bool IsEndTreasureBox() const;
    void ShakeTreasureBox(int count);
    void TouchOpenTreasureBox(int count);
    void PlayFlashOut();
    void PlayFlashIn();
    void SetActiveTreasureBoxTouch(bool active);

    /// The copies of the play under way, for a look from outside; null between plays.
    Ref<SearchResultScrollController> Scroll() const;
    Ref<SearchBattleResultEffect> ResultScene() const;
    Ref<ParticleSystem> PaperSnow() const { return m_EffectPaperSnow; }

    // Handlers of the scene
    void OnClickTreasureBox();
    void OnClickResultText();
    void CallbackEndText();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// One of the four texts: shows it, plays its tweens forward from the start, and sounds.
    void PlayText(const Ref<SceneObject>& effect, const Ref<TweenScale>& scale, const Ref<TweenPosition>& position,
                  int sound);
    /// The copies of a play, made inactive under this object.
    void Copy(const Ref<SceneObject>& result, State init);
    void InitPlay();
    void DestroyCopies();

    State m_eState = State::eNone;
    Ref<SceneObject> m_ResultCommon, m_ResultLose, m_ResultAbort, m_ResultWin;
    Ref<SceneObject> m_ResultRoot;
    Ref<SceneObject> m_ResultCommonClone, m_ResultClone;
    Ref<SceneObject> m_PaperSnow;
    Ref<SceneObject> m_PaperSnowClone;
    Ref<ParticleSystem> m_EffectPaperSnow;
    Ref<SceneObject> m_SuccessEffect, m_FailedEffect, m_ResultEffect, m_ClearEffect;
    Ref<TweenScale> m_SuccessScale, m_FailedScale, m_ResultScale, m_ClearScale;
    Ref<TweenPosition> m_FailedPosition;
    Ref<SearchTreasureBox> m_SearchTreasureBox;
    Ref<SceneObject> m_TreasureBoxTouch;
    Ref<SceneObject> m_ResultTextTouch;
};

}  // namespace tw
