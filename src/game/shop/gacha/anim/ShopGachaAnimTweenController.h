#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tw {

class Sprite;

/// The words that swell in over a revealed commander and say how rare it is: up to four sprites laid out by the
/// rarity's group, which tween in group 10 and report their end through OnTweenEnd.
class ShopGachaAnimTweenController : public Component {
    COMPONENT(ShopGachaAnimTweenController, Component);

public:
    enum class eRarity { eNormal = 0, eRare = 1, eSRare = 2, eSSRare = 3 };

    static constexpr int TWEEN_GROUP = 10;
    static constexpr const char* SPRITENAME_NORMAL1 = "gacha_ui_messege_000";
    static constexpr const char* SPRITENAME_NORMAL2 = "gacha_ui_messege_001";
    static constexpr const char* SPRITENAME_NORMAL3 = "gacha_ui_messege_002";
    static constexpr const char* SPRITENAME_RARE1 = "gacha_ui_messege_100";
    static constexpr const char* SPRITENAME_RARE2 = "gacha_ui_messege_101";
    static constexpr const char* SPRITENAME_SRARE1 = "gacha_ui_messege_200";
    static constexpr const char* SPRITENAME_SRARE2 = "gacha_ui_messege_201";
    static constexpr const char* SPRITENAME_SRARE3 = "gacha_ui_messege_202";
    static constexpr const char* SPRITENAME_SSRARE1 = "gacha_ui_messege_300";
    static constexpr const char* SPRITENAME_SSRARE2 = "gacha_ui_messege_301";
    static constexpr const char* SPRITENAME_SSRARE3 = "gacha_ui_messege_302";
    static constexpr const char* SPRITENAME_SSRARE4 = "gacha_ui_messege_303";
    static constexpr Vector2 NORMAL_TEXTPOS{-40, -10};
    static constexpr Vector2 RARE_TEXTPOS{-90, -10};
    static constexpr Vector2 SSRARE_TEXTPOS{20, -10};
    static constexpr Vector2 NORMAL_SPRITETEXT2_POS{-25, 220};
    static constexpr Vector2 NORMAL_SPRITETEXT4_POS{105, 220};
    static constexpr Vector2 RARE_SPRITETEXT2_POS{-45, 220};
    static constexpr Vector2 RARE_SPRITETEXT4_POS{135, 220};

    /// The words' group of a commander rarity: below R normal, R rare, HR the next, and above HR the highest.
    static eRarity RarityOf(int rarity);

    /// Hides the words; the clip calls it once, when it starts.
    void Setup();
    void SetRarity(int rarity);
    eRarity GetRarity() const { return m_Rarity; }
    /// Shows the holder with every word hidden.
    void Prepare();
    /// Shows and tweens the words of the rarity.
    void PlayTextTween();
    void OnTweenEnd() { m_bPlayTween = false; }
    /// Puts the words back at their start and hides them and the holder.
    void End();
    /// Forces the words to their end.
    void StopTextTween();
    bool IsPlayTween() const { return m_bPlayTween; }

    Ref<Sprite> m_SpriteText1;
    Ref<Sprite> m_SpriteText2;
    Ref<Sprite> m_SpriteText3;
    Ref<Sprite> m_SpriteText4;

private:
    std::array<Ref<Sprite>, 4> Sprites() const { return {m_SpriteText1, m_SpriteText2, m_SpriteText3, m_SpriteText4}; }

    eRarity m_Rarity = eRarity::eNormal;
    bool m_bPlayTween = false;
};

}  // namespace tw
