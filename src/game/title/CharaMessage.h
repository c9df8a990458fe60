#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/master/cpu_talk.h"
#include "game/title/CharaMessageParam.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Atlas;
class Label;
class Panel;
class Sprite;
class TweenAlpha;
class TweenPosition;
class TweenScale;

/// The one speech window of the game: a box whose text types itself out, the speaker's figure in one of six
/// expressions, a name plate and an arrow that asks for the next touch. A touch completes the text, then moves on to
/// the next line, and at the end answers eEnd once.
///
/// Call one SetUp, then Open; read GetWindowState and GetAnswer every frame, and Close on eEnd. "#PCN" becomes the
/// form of address by gender, "#PPI" the player's army.
class CharaMessage : public CommonWindowController {
    COMPONENT(CharaMessage, CommonWindowController);

public:
    enum class eType { Normal, BattleResult, BattleTalk };
    enum class eAnswer { eNone, eEnd };
    using eEmission = tw::eEmission;
    using eID = CharaMessageParam::eID;

    static constexpr float INTERBAL_SEC = 0.1f;
    static constexpr float DEFAULT_WINDOW_WIDTH = 844;
    static constexpr float DEFAULT_WINDOW_POS_X = 0;
    static constexpr float DEFAULT_MESSAGE_POS_X = -205;
    static constexpr float DEFAULT_ARROW_POS_X = 390;
    /// The line of the wide box runs to its inner edge, so that a line of 23 characters keeps its last ones.
    static constexpr float DEFAULT_MESSAGE_WIDTH = 600;
    /// The two narrower boxes keep the line of the window's design.
    static constexpr float NARROW_MESSAGE_WIDTH = 560;
    static constexpr float DEFAULT_CHARAFROM_POS_X = -315;
    static constexpr float DEFAULT_CHARAJII_POS_Y = 50;
    static constexpr float DEFAULT_CHARA_POS_Y = -120;
    static constexpr float DEFAULT_CHARADIFF_POS_Y = 8;
    static constexpr float BRESULT_WINDOW_WIDTH = 640;
    static constexpr float BRESULT_MESSAGE_POS_X = -288;
    static constexpr float BRESULT_ARROW_POS_X = 280;
    static constexpr float BTALK_WINDOW_WIDTH = 640;
    static constexpr float BTALK_WINDOW_POS_X = 130;
    static constexpr float BTALK_WINDOWFROM_POS_X_L = -240;
    static constexpr float BTALK_WINDOWTO_POS_X_R = -270;
    static constexpr float BTALK_MESSAGE_POS_X = -160;
    static constexpr float BTALK_ARROW_POS_X = 410;
    static constexpr float BTALK_CHARAFROM_POS_X_L = -640;
    static constexpr float BTALK_CHARAFROM_POS_X_R = 640;
    static constexpr float BTALK_CHARATO_POS_X_L = -330;
    static constexpr float BTALK_CHARATO_POS_X_R = 325;
    static constexpr float BTALK_CHARABUSHO_POS_Y = 14;
    static constexpr float BTALK_CHARA_POS_Y = -137;
    static constexpr float BTALK_CHARADIFF_POS_Y = -9;
    static constexpr float DEFAULT_TWEEN_DURATION = 0.15f;
    static constexpr float BTALK_TWEEN_DURATION = 0.3f;
    static constexpr float BTALK_WINDOWTWEEN_DELAY = 0.3f;
    static constexpr float BUSHO_SIZE = 350;
    /// The navigator's entrance rises from here.
    static constexpr float APPEAR_FROM_POS_Y = -200;
    static constexpr float BUSHO_LEFT_POS_X = -24;
    static constexpr float NARRATION_WINDOW_POS_X = -130;
    /// A colour tag, "[rrggbb]", is revealed in one step.
    static constexpr int COLOR_TAG_LENGTH = 8;

    static inline const std::array<const char*, 6> JiiSpriteName = {"UI_navi_cha_00_fun",  "UI_navi_cha_00_fun",
                                                                    "UI_navi_cha_00_ang",  "UI_navi_cha_00_sad",
                                                                    "UI_navi_cha_00_good", "UI_navi_cha_00_shork"};

    static inline Ref<CharaMessage> Instance;

    /// A line of the navigator's table. The tutorial passes true for both flags.
    void SetUp(eID id, bool emissionFromGameMessage, bool appearEffect, bool setPos);
    /// A ready text with an expression.
    void SetUp(const std::string& text, eEmission emission, bool appearEffect);
    /// A one-line comment without a figure; the duration is not used.
    void SetUp(const std::string& text, float duration);
    /// The first line of a battle talk.
    void SetUp(std::shared_ptr<const CpuTalkRow> elem);
    /// A commander's portrait in the figure.
    void SetBushoAtlas(std::shared_ptr<Atlas> atlas, const std::string& spriteName, cpu_talk::eAppearDir dir);
    /// The navigator's own pictures again, where a commander's portrait stood, at their own size and place.
    void ResetBushoAtlas();

    void Open() override;
    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    bool IsCharaTweenPlaying() const;
    void UnVisibleObject();
    void VisibleObject();

    void OnClickCollider();
    void OnTweenEnd_Chara();

    /// Closes the line while the request queue's error window is up; ComeBackAfterError opens it again, unless it
    /// was set up, opened or closed by a screen in between.
    void StepAsideForError();
    void ComeBackAfterError();

    const std::string& GetText() const { return m_Text; }
    bool IsPlaying() const { return m_bPlay; }

    /// The text with "#PCN" and "#PPI" replaced.
    static std::string ChangeCodeToSentence(std::string text);

    std::array<Ref<Sprite>, 6> m_SpriteCharaArray;

private:
    /// The figure's pictures as the scene laid them out, which a commander's portrait replaces for a while.
    struct FigureLook {
        std::shared_ptr<Atlas> atlas;
        Vector3 position{0}, scale{1};
    };
    std::array<FigureLook, 6> m_figureLooks;

public:
protected:
    void Awake() override;
    void UpdateMain() override;
    void BeforeOpen() override;
    void JustOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    void ChangeEmission(eEmission emission);
    void SetNormalParam(bool appearEffect);
    void SetBattleResultParam();
    void SetBattleTalkParam(cpu_talk::eAppearDir dir);
    /// What the normal and the result layouts share.
    void SetBoxLayout(float width, float textX, float textWidth, float arrowX);
    void SetTweenDurations(float duration);
    void SetFigureShown(bool shown);
    bool NavigatorSpeaks() const;
    void StartText();
    void Reveal(int count);
    void SetArrowX(float x);

    eAnswer m_Answer = eAnswer::eNone;
    eType m_Type = eType::Normal;
    Ref<SceneObject> m_TouchBlocker;
    Ref<Label> m_LabelMassage;
    Ref<Sprite> m_SpriteEyeDiff;
    Ref<Sprite> m_SpriteWindow;
    Ref<Label> m_LabelArrow;
    std::array<Ref<Panel>, 2> m_Panel;
    Ref<SceneObject> m_NameObject;
    Ref<Label> m_LabelName;
    Ref<TweenPosition> m_CharaTweenPos;
    Ref<TweenScale> m_CharaTweenScale;
    Ref<TweenAlpha> m_CharaTweenAlpha;
    Ref<TweenPosition> m_WindowTweenPos;
    Ref<TweenScale> m_WindowTweenScale;
    Ref<TweenAlpha> m_WindowTweenAlpha;
    int m_MessageID = -1;
    std::string m_Text;
    eEmission m_Emission = eEmission::eNone;
    std::string m_StringBuilder;
    bool m_bPlay = false;
    float m_PlayTime = 0;
    int m_CharIndex = 0;
    std::shared_ptr<const CpuTalkRow> m_TalkElem;
    int m_TalkIndex = 0;
    bool m_bEmissionGameMessage = false;
    bool m_bSelectSkip = false;
    /// StepAsideForError closed the line, which nobody has replaced since.
    bool m_bSteppedAside = false;
};

}  // namespace tw
