#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/clsCommonDefine.h"

namespace tw {

class Anchor;
class Atlas;
class Label;
class Sprite;
class TweenClipingSize;
class TweenPosition;

/// The hanging scroll that announces level ups, finished missions, bonuses and battle starts: it fades in, unrolls,
/// shows up to three lines under a title picture, and rolls up and fades out again, by itself after DISP_SEC or, with
/// a pause, when the player taps and its owner calls PauseOff. Group 40 fades it, 41 rolls it and 42 and 43 bring the
/// texts in; their ends come to OnFadeTweenEnd, OnRollTweenEnd and OnTextTweenEnd.
class ScrollDirectionController : public Component {
    COMPONENT(ScrollDirectionController, Component);

public:
    enum class eState { eIdle, eFadeIn, eUnroll, eTextIn, eDisp, eRoll, eFadeOut };
    enum class eAnswer { eNone, eClose, ePauseOn, ePauseOff };
    enum class eTextState {
        eNone,
        eLevel,
        eMission,
        eLogin,
        eItemAdd,
        eMIssionAdd,
        eCardAdd,
        eCardLevelup,
        eSearchSuccess,
        eSearchFailure,
        eSearchAdd,
        eSearchOpen,
        eSearchStart,
        eSearchResult,
        eRaidMultiOpen
    };
    using eLayer = clsCommonDefine::eLayer;

    static constexpr int kFadeGroup = 40;
    static constexpr int kRollGroup = 41;
    static constexpr int kTextGroup = 42;
    static constexpr int kFrontTextGroup = 43;

    static constexpr float DISP_SEC = 2.0f;
    static constexpr float FORWARDTEXT_STANDARD_POS_X = -355;
    static constexpr float FORWARDTEXT_STANDARD_POS_Y = 20;
    static constexpr float MIDDLETEXT_STANDARD_POS_X = -190;
    static constexpr float MIDDLETEXT_STANDARD_POS_Y = -12;
    static constexpr float ENDTEXT_STANDARD_POS_X = -15;
    static constexpr float ENDTEXT_STANDARD_POS_Y = -36;
    static constexpr int FONT_SIZE = 18;
    static constexpr float SCROLL_WIDTH_NORMAL = 200;

    /// Front, forward, middle and end labels.
    static constexpr std::array<Vector3, 4> DefaultTextPos{Vector3{-445, 20, -1}, Vector3{-445, 20, -1},
                                                           Vector3{-240, -12, -1}, Vector3{-15, -36, -1}};
    /// Large enough that the brush strokes of the middle text read on the paper at arm's length.
    static constexpr std::array<Vector3, 4> DefaultTextSize{Vector3{18, 18, 1}, Vector3{18, 18, 1}, Vector3{36, 36, 1},
                                                            Vector3{18, 18, 1}};
    /// The height that the middle text may take on the paper, under the title.
    static constexpr float MIDDLETEXT_ROOM = 52;
    static constexpr Color DEFAULT_COLOR_CENTER_STRING{0.050980393f, 0.6313726f, 0.019607844f, 1};
    static constexpr std::array<const char*, 15> SPRITENAME_TEXT{"",
                                                                 "UI_main_text_801",
                                                                 "UI_main_text_800",
                                                                 "UI_main_text_802",
                                                                 "UI_main_text_812",
                                                                 "UI_main_text_800a",
                                                                 "UI_main_text_813",
                                                                 "UI_main_text_814",
                                                                 "UI_main_text_815",
                                                                 "UI_main_text_816",
                                                                 "UI_main_text_817",
                                                                 "UI_main_text_818",
                                                                 "UI_main_text_819",
                                                                 "UI_main_text_820",
                                                                 "UI_main_text_822"};

    /// The first banner; a second one destroys itself.
    static inline Ref<ScrollDirectionController> Instance;

    /// Width 200, with the texts moved to fit.
    void Begin(bool bPause, bool bBlocker, eLayer layer);
    /// Texts moved to fit, touches blocked.
    void Begin(bool bPause, float scrollWidth, eLayer layer);
    void Begin(bool bPause, float scrollWidth, bool bBlocker, bool bUpdateTextPos, eLayer layer);

    void SetTextState(eTextState state);
    void SetFrontText(const std::string& text, Color color);
    void SetForwardText(const std::string& text, float x);
    /// `x` has no effect; the first colour, or the default green, colours the text.
    void SetMiddleText(const std::string& text, float x, const std::vector<Color>& colors);
    void SetMiddleSprite(std::shared_ptr<Atlas> atlas, const std::string& name);
    void SetEndText(const std::string& text, float x);

    /// Places the banner and puts the labels back to their default places and sizes; a middle text of two lines is
    /// made smaller, to stand between the title and the paper's lower edge.
    void SetPos(Vector3 pos);
    /// Each needs four entries, for the front, forward, middle and end labels; the old values go to the second.
    void SetTextPosition(const std::vector<Vector3>& pos_s, std::vector<Vector3>& past_pos);
    void SetTextSize(const std::vector<Vector3>& size, std::vector<Vector3>& past_size);

    /// Only while shown: rolls up.
    void PauseOff();
    void ForcePauseOff();
    void End();
    void EndImmediate() { End(); }
    /// Shown at once, without animation.
    void PlayImmediate();

    /// Lets touches through to the windows below the banner while one of them asks the player something.
    void SetTouchBlockerActive(bool active) {
        if (m_TouchBlocker) m_TouchBlocker->SetActive(active);
    }

    /// While a window under the banner shows a message that waits on it, a touch anywhere on the blocker leads on as
    /// a touch on the banner does: the player reads the window, not the scroll. Ends with the banner.
    void SetBlockerLeadsOn(bool leadsOn) { m_bBlockerLeadsOn = leadsOn; }

    bool IsPlay() const { return m_State != eState::eIdle; }
    bool IsDisp() const { return m_State == eState::eDisp; }
    /// Stands unrolled until a touch, and has not had it yet.
    bool WaitsForTap() const { return m_State == eState::eDisp && m_bPause && m_Answer != eAnswer::ePauseOff; }
    eState GetState() const { return m_State; }
    /// The title picture over the lines, which a banner without a title hides.
    const Ref<Sprite>& SpriteText() const { return m_SpriteText; }
    /// The answer since the last read, which the read clears.
    eAnswer GetAnswer();

    void OnClickCollider();
    void OnClickBlocker();
    void OnFadeTweenEnd();
    void OnRollTweenEnd();
    void OnTextTweenEnd();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::array<Ref<Label>, 4> Labels() const;
    void SetLayer(eLayer layer);
    void SetScrollWidth(float width, bool moveTexts);
    void MoveTextsToFit();
    void FitMiddleText();
    /// Lowers the end line where the middle text stands over it.
    void KeepEndBelowMiddle();
    void Play(int group, bool forward);

    Ref<Anchor> m_anchor;
    Ref<Label> m_LabelFront;
    Ref<Label> m_LabelForward;
    Ref<Label> m_LabelMiddle;
    Ref<Label> m_LabelEnd;
    Ref<Sprite> m_SpriteText;
    Ref<Sprite> m_SpriteMiddle;
    Ref<TweenPosition> m_TweenSpriteRoll;
    Ref<TweenPosition> m_TweenContaints;
    Ref<TweenClipingSize> m_TweenClipingSize;
    Ref<SceneObject> m_TouchBlocker;
    bool m_bBlockerLeadsOn = false;
    eState m_State = eState::eIdle;
    eAnswer m_Answer = eAnswer::eNone;
    bool m_bInitialize = false;
    bool m_bPause = false;
    float m_DispSec = 0;
};

ENUM_NAMES(ScrollDirectionController::eState, eIdle, eFadeIn, eUnroll, eTextIn, eDisp, eRoll, eFadeOut);
ENUM_NAMES(ScrollDirectionController::eAnswer, eNone, eClose, ePauseOn, ePauseOff);

}  // namespace tw
