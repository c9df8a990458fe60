/*
 * Dresses up to four word sprites for a rarity and runs their tweens. SetRarity comes first, since
 * it stores the rarity by which PlayTextTween later picks the sprites to show. Prepare then shows
 * the empty holder, PlayTextTween starts the words, and End or StopTextTween finishes them.
 * m_bPlayTween tells a caller whether the words are still moving; it falls through OnTweenEnd or
 * when the words are ended by hand.
 */
#include "game/shop/gacha/anim/ShopGachaAnimTweenController.h"

#include "engine/SceneObject.h"
#include "game/master/CardParam.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

// Without a position the sprite stays where it is and only its picture changes. With one, x and y
// are replaced and the z that it already had is kept.
void Place(const Ref<Sprite>& sprite, const char* name, std::optional<Vector2> at = std::nullopt) {
    if (!sprite) return;
    // Word pictures differ in width, so each takes its picture's size.
    sprite->ShowPicture(name);
    if (!at) return;
    const float z = sprite->Object()->LocalPosition().z;
    sprite->Object()->SetLocalPosition({at->x, at->y, z});
}

}  // namespace

DEFINE_COMPONENT(ShopGachaAnimTweenController) {
    BINDS(m_SpriteText1, m_SpriteText2, m_SpriteText3, m_SpriteText4);
    HANDLERS(OnTweenEnd);
}

// R and HR are matched exactly and lower values are caught first, so whatever is left over falls
// to the highest group.
ShopGachaAnimTweenController::eRarity ShopGachaAnimTweenController::RarityOf(int rarity) {
    if (rarity < CardParam::eRarity_R) return eRarity::eNormal;
    if (rarity == CardParam::eRarity_R) return eRarity::eRare;
    if (rarity == CardParam::eRarity_HR) return eRarity::eSRare;
    return eRarity::eSSRare;
}

void ShopGachaAnimTweenController::Setup() {
    Object()->SetActive(false);
}

void ShopGachaAnimTweenController::SetRarity(int rarity) {
    m_Rarity = RarityOf(rarity);
    // eNormal and eSRare keep this starting value; the other two groups replace it below.
    Vector2 group = NORMAL_TEXTPOS;
    switch (m_Rarity) {
        case eRarity::eNormal:
            Place(m_SpriteText2, SPRITENAME_NORMAL1, NORMAL_SPRITETEXT2_POS);
            Place(m_SpriteText3, SPRITENAME_NORMAL2);
            Place(m_SpriteText4, SPRITENAME_NORMAL3, NORMAL_SPRITETEXT4_POS);
            break;
        case eRarity::eRare:
            // Two words are enough here. Slots 1 and 2 may keep pictures from an earlier rarity,
            // which doesn't show because PlayTextTween leaves them hidden for eRare.
            Place(m_SpriteText3, SPRITENAME_RARE1);
            Place(m_SpriteText4, SPRITENAME_RARE2, RARE_SPRITETEXT4_POS);
            group = RARE_TEXTPOS;
            break;
        case eRarity::eSRare:
            Place(m_SpriteText2, SPRITENAME_SRARE1, RARE_SPRITETEXT2_POS);
            Place(m_SpriteText3, SPRITENAME_SRARE2);
            Place(m_SpriteText4, SPRITENAME_SRARE3, RARE_SPRITETEXT4_POS);
            break;
        case eRarity::eSSRare:
            Place(m_SpriteText1, SPRITENAME_SSRARE1);
            Place(m_SpriteText2, SPRITENAME_SSRARE2, RARE_SPRITETEXT2_POS);
            Place(m_SpriteText3, SPRITENAME_SSRARE3);
            Place(m_SpriteText4, SPRITENAME_SSRARE4, RARE_SPRITETEXT4_POS);
            group = SSRARE_TEXTPOS;
            break;
    }
    const float z = Object()->LocalPosition().z;
    Object()->SetLocalPosition({group.x, group.y, z});
}

void ShopGachaAnimTweenController::Prepare() {
    Object()->SetActive(true);
    for (const Ref<Sprite>& sprite : Sprites()) {
        if (sprite) sprite->Object()->SetActive(false);
    }
}

void ShopGachaAnimTweenController::PlayTextTween() {
    const auto play = [](const Ref<Sprite>& sprite) {
        if (!sprite) return;
        sprite->Object()->SetActive(true);
        PlayTween(sprite->Object(), true, TWEEN_GROUP);
    };
    // These conditions have to match the slots that SetRarity fills: 3 and 4 for eRare, 2 to 4 for
    // eNormal and eSRare, all four for eSSRare. A slot played without being filled would show an
    // old picture.
    if (m_Rarity == eRarity::eSSRare) play(m_SpriteText1);
    if (m_Rarity != eRarity::eRare) play(m_SpriteText2);
    play(m_SpriteText3);
    play(m_SpriteText4);
    m_bPlayTween = true;
}

// Goes over all four sprites whatever the rarity, so nothing stays visible or half tweened for the
// next reveal.
void ShopGachaAnimTweenController::End() {
    for (const Ref<Sprite>& sprite : Sprites()) {
        if (!sprite) continue;
        ResetTween(sprite->Object(), true, TWEEN_GROUP);
        sprite->Object()->SetActive(false);
    }
    m_bPlayTween = false;
    Object()->SetActive(false);
}

// Unlike End, this leaves the words on show. The flag is cleared here directly, so IsPlayTween is
// false at once without waiting for OnTweenEnd.
void ShopGachaAnimTweenController::StopTextTween() {
    for (const Ref<Sprite>& sprite : Sprites()) {
        if (sprite) ForceEndTween(sprite->Object(), TWEEN_GROUP);
    }
    m_bPlayTween = false;
}

}  // namespace tw
