#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tw {

class Atlas;
class Sprite;

/// The result caption of the enhancement presentations of commanders and gear, with the backdrop that names the kind
/// of result by its colour. Prepare chooses both, PlayTween starts the caption's tweens (group 10), whose end reports
/// back through OnTweenEnd, and End puts every part back as it was and hides it.
class CardEnpowerAnimUIObject : public Component {
    COMPONENT(CardEnpowerAnimUIObject, Component);

public:
    static constexpr int TWEEN_GROUP = 10;
    static constexpr Vector2 NORMAL_TEXTPOS{-60, -10};
    static constexpr Vector2 FEVER_TEXTPOS{0, -10};
    static constexpr const char* TEXTURE_NAME_BG_NORMAL = "powup_back";
    static constexpr const char* TEXTURE_NAME_BG_LIMIT_BREAK = "powup_back_a";
    static constexpr const char* TEXTURE_NAME_BG_PREMIUM_LIMIT_BREAK = "powup_back_b";
    static constexpr const char* TEXTURE_NAME_BG_SUPER_PREMIUM_LIMIT_BREAK = "powup_back_e";
    static constexpr const char* TEXTURE_NAME_BG_AROUSAL = "powup_back_c";
    static constexpr const char* TEXTURE_NAME_BG_GENERATE = "powup_back_f";
    static constexpr const char* TEXTURE_NAME_BG_GRANT = "powup_back_g";

    /// Hides the caption; the presentation calls it once, when it starts.
    void Setup();
    /// Chooses the backdrop and the caption of a result and shows them, still without the caption's letters.
    void Prepare(bool bFever, bool bLimitBreak, bool bPremiumLimitBreak, bool bSPremiumLimitBreak, bool bArousal,
                 bool bFailed, bool bGenerateItem, bool bGrantExtraAbility);
    /// Shows the chosen caption and plays its tweens; the first caption that applies wins.
    void PlayTween();
    bool IsPlayTween() const { return m_bPlayTween; }
    void OnTweenEnd() { m_bPlayTween = false; }
    void End();
    /// The backdrop's atlas; with one, the backdrop is drawn before every other part of the presentation.
    void SetBackgroundAtlas(const std::shared_ptr<Atlas>& atlas);
    /// The backdrop that the last Prepare chose.
    const std::string& BackgroundName() const { return m_BackgroundName; }

    Ref<Sprite> m_SpriteBG;
    Ref<SceneObject> m_TextObjectNormal;
    Ref<SceneObject> m_SpriteDai;
    Ref<SceneObject> m_SpriteSei;
    Ref<SceneObject> m_SpriteKou;
    Ref<SceneObject> m_SpriteSi;
    Ref<SceneObject> m_SpritePai;
    Ref<SceneObject> m_TextObjectLimitBreak;
    Ref<SceneObject> m_TextObjectPremiumLimitBreak;
    Ref<SceneObject> m_TextObjectArousal;
    Ref<SceneObject> m_TextObjectSPremiumLimitBreak;
    Ref<SceneObject> m_TextObjectGrantExtraAbility;

private:
    void PlayOne(const Ref<SceneObject>& object);

    bool m_bPlayTween = false;
    bool m_bFever = false;
    bool m_bLimitBreak = false;
    bool m_bPremiumLimitBreak = false;
    bool m_bSPremiumLimitBreak = false;
    bool m_bArousal = false;
    bool m_bFailed = false;
    bool m_bCompleteGenerateItem = false;
    bool m_bGenerateItem = false;
    bool m_bGrantExtraAbility = false;
    std::string m_BackgroundName = TEXTURE_NAME_BG_NORMAL;
};

}  // namespace tw
