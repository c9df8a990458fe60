/*
 * Shows the outcome of an enhancement as a backdrop, a text and a set of tweened glyphs or
 * captions. Prepare stores the result flags, clears what an earlier result left and picks the
 * backdrop; PlayTween later reads the same flags to choose what to animate, so it has to follow
 * Prepare. End rewinds the tweens and hides the object until the next Prepare. The backdrop's
 * atlas may arrive before or after Prepare, since both places set the sprite name from
 * m_BackgroundName.
 */
#include "game/gear/anim/CardEnpowerAnimUIObject.h"

#include "engine/SceneObject.h"
#include "engine/render/Material.h"
#include "game/ui/PartShown.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {

DEFINE_COMPONENT(CardEnpowerAnimUIObject) {
    BINDS(m_SpriteBG, m_TextObjectNormal, m_SpriteDai, m_SpriteSei, m_SpriteKou, m_TextObjectLimitBreak,
          m_TextObjectPremiumLimitBreak, m_TextObjectArousal);
    // The gear presentation has no failure glyphs of the commanders' kind to spare, nor the commanders an extra
    // ability.
    SETTINGS(m_SpriteSi, m_SpritePai, m_TextObjectSPremiumLimitBreak, m_TextObjectGrantExtraAbility);
    HANDLERS(OnTweenEnd);
}

void CardEnpowerAnimUIObject::Setup() {
    Object()->SetActive(false);
}

void CardEnpowerAnimUIObject::SetBackgroundAtlas(const std::shared_ptr<Atlas>& atlas) {
    if (!m_SpriteBG) return;
    m_SpriteBG->SetAtlas(atlas);
    m_SpriteBG->SetSpriteName(m_BackgroundName);
    // The backdrop's atlas serves it alone, so its queue can go before everything else.
    if (atlas && atlas->GetMaterial()) atlas->GetMaterial()->queue = 0;
}

void CardEnpowerAnimUIObject::Prepare(bool bFever, bool bLimitBreak, bool bPremiumLimitBreak, bool bSPremiumLimitBreak,
                                      bool bArousal, bool bFailed, bool bGenerateItem, bool bGrantExtraAbility) {
    using PartShown::Show;
    m_bFever = bFever;
    m_bLimitBreak = bLimitBreak;
    m_bPremiumLimitBreak = bPremiumLimitBreak;
    m_bSPremiumLimitBreak = bSPremiumLimitBreak;
    m_bArousal = bArousal;
    m_bFailed = bFailed;
    m_bGenerateItem = bGenerateItem;
    m_bGrantExtraAbility = bGrantExtraAbility;
    // The glyphs and captions stay hidden until PlayTween. Clearing them all here also removes
    // those of an earlier result that was not ended.
    for (const Ref<SceneObject>& glyph : {m_SpriteDai, m_SpriteSei, m_SpriteKou, m_SpriteSi, m_SpritePai}) {
        Show(glyph, false);
    }
    for (const Ref<SceneObject>& caption : {m_TextObjectLimitBreak, m_TextObjectPremiumLimitBreak, m_TextObjectArousal,
                                            m_TextObjectSPremiumLimitBreak, m_TextObjectGrantExtraAbility}) {
        Show(caption, false);
    }
    // The order of precedence is arousal, limit break, premium, then super premium, and PlayTween
    // tests in the same order. Both must change together, or backdrop and caption would disagree:
    // with bArousal and bLimitBreak both set, the backdrop is powup_back_c and the caption
    // m_TextObjectArousal.
    if (bArousal || bLimitBreak || bPremiumLimitBreak || bSPremiumLimitBreak) {
        m_BackgroundName = bArousal             ? TEXTURE_NAME_BG_AROUSAL
                           : bLimitBreak        ? TEXTURE_NAME_BG_LIMIT_BREAK
                           : bPremiumLimitBreak ? TEXTURE_NAME_BG_PREMIUM_LIMIT_BREAK
                                                : TEXTURE_NAME_BG_SUPER_PREMIUM_LIMIT_BREAK;
        Show(m_TextObjectNormal, false);
    } else {
        // Without a special result the grant backdrop wins over the generation one. These two
        // flags do not suppress the normal text.
        m_BackgroundName = bGrantExtraAbility ? TEXTURE_NAME_BG_GRANT
                           : bGenerateItem    ? TEXTURE_NAME_BG_GENERATE
                                              : TEXTURE_NAME_BG_NORMAL;
        if (m_TextObjectNormal) {
            // Fever moves the text from x -60 to x 0, and PlayTween adds the glyph m_SpriteDai
            // unless the result failed. The depth set in the scene is kept.
            const Vector2 at = bFever ? FEVER_TEXTPOS : NORMAL_TEXTPOS;
            m_TextObjectNormal->SetLocalPosition({at.x, at.y, m_TextObjectNormal->LocalPosition().z});
            m_TextObjectNormal->SetActive(true);
        }
    }
    if (m_SpriteBG) {
        m_SpriteBG->SetSpriteName(m_BackgroundName);
        m_SpriteBG->Object()->SetActive(true);
    }
    // The object is switched on last, when backdrop and text already fit the new result.
    Object()->SetActive(true);
}

// Parts that are not set are skipped, so PlayTween can name captions that a scene lacks. The tw::
// qualifier is needed because an unqualified PlayTween would find the member function without
// arguments.
void CardEnpowerAnimUIObject::PlayOne(const Ref<SceneObject>& object) {
    if (!object) return;
    object->SetActive(true);
    tw::PlayTween(object, true, TWEEN_GROUP);
}

void CardEnpowerAnimUIObject::PlayTween() {
    if (m_bArousal) {
        PlayOne(m_TextObjectArousal);
    } else if (m_bLimitBreak) {
        PlayOne(m_TextObjectLimitBreak);
    } else if (m_bPremiumLimitBreak) {
        PlayOne(m_TextObjectPremiumLimitBreak);
    } else if (m_bSPremiumLimitBreak) {
        PlayOne(m_TextObjectSPremiumLimitBreak);
    } else {
        // Unlike the captions above, this one does not replace the success or failure glyphs but
        // plays along with them.
        if (m_bGrantExtraAbility) PlayOne(m_TextObjectGrantExtraAbility);
        if (m_bFailed) {
            PlayOne(m_SpriteSi);
            PlayOne(m_SpritePai);
        } else {
            if (m_bFever) PlayOne(m_SpriteDai);
            PlayOne(m_SpriteSei);
            PlayOne(m_SpriteKou);
        }
    }
    m_bPlayTween = true;
}

void CardEnpowerAnimUIObject::End() {
    // m_TextObjectNormal is left out because PlayTween starts no tween on it and Prepare decides
    // anew whether it shows.
    for (const Ref<SceneObject>& object : {m_SpriteDai, m_SpriteSei, m_SpriteKou, m_SpriteSi, m_SpritePai,
                                           m_TextObjectLimitBreak, m_TextObjectPremiumLimitBreak, m_TextObjectArousal,
                                           m_TextObjectSPremiumLimitBreak, m_TextObjectGrantExtraAbility}) {
        if (!object) continue;
        // Each part is rewound before it is hidden, so the next showing starts from the beginning
        // of its tween.
        tw::ResetTween(object, true, TWEEN_GROUP);
        object->SetActive(false);
    }
    if (m_SpriteBG) m_SpriteBG->Object()->SetActive(false);
    m_bPlayTween = false;
    Object()->SetActive(false);
}

}  // namespace tw
