#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"
#include "game/gear/anim/EnpowerAnimMaterials.h"
#include "game/gear/anim/EnpowerAnimStage.h"
#include "game/master/CardData.h"

namespace tw {

class Atlas;
class CardEnpowerAnim;
class CardSpecialArousalAnim;
class EnpowerAnimBGLoader;
class Texture;

/// The screens' handle on the enhancement presentation (`CardEnpowerAnim`): it loads the base card's large picture
/// (and the one a special arousal turns it into) and the backdrop, fills the material cards from their small parts,
/// forwards the result and plays. IsPlaying holds from Play until the presentation has ended by itself or by Skip,
/// including the short wait for the pictures; they are let go when it ends.
class CardEnpowerAnimManager : public Component {
    COMPONENT(CardEnpowerAnimManager, Component);

public:
    /// What the server said of the result.
    struct Flags {
        bool fever = false;  ///< A great success.
        bool limitBreak = false;
        bool premiumLimitBreak = false;
        bool sPremiumLimitBreak = false;
        bool arousal = false;
        /// The materials feed the generation; with `generateComplete` the grey card comes to life at the sixth second.
        bool generate = false;
        bool generateComplete = false;
    };

    /// Starts with the base as it was, the spent materials (up to the first empty one), and the card the base turns
    /// into at the clip's event (null unless a special arousal made another card).
    void Play(const CardPtr& base, const std::vector<CardPtr>& materials, const Flags& flags,
              const CardPtr& switchCard = nullptr);
    /// Ends at once, as the skip button does.
    void Skip();
    void OnClickSkipButton() { Skip(); }
    bool IsPlaying() const;
    /// The material slots that a list fills: up to ten, stopping at the first empty entry.
    static int CountMaterials(const std::vector<CardPtr>& materials);

    /// The material cards, each from its frame (by job and limit breaks), the small cards' background and its icon.
    void SetMaterialArray(const std::vector<CardPtr>& dataArray);
    /// The root picture, its shadow and its glow show the whole of a large picture's atlas.
    void SetLargeChara(const std::shared_ptr<Atlas>& atlas);

    /// A small card's background on the background texture, and the size of the frames' window, both as fractions.
    static constexpr Vector2 BG_UV{0.25390625f, 0.50390625f};
    static constexpr Vector2 BG_SIZE{0.24609375f, 0.24609375f};
    /// A material card's parts, from the card's own frame, icon and the shared background.
    struct CardParts {
        std::shared_ptr<Texture> frameTexture, charaTexture;
        EnpowerAnimMaterials::Window frame, chara;
    };
    /// What a card's small parts are on the frame atlas and the icon page; none of a part that is not loaded.
    static CardParts PartsOf(const CardData& card, const std::shared_ptr<Atlas>& frameAtlas);

    /// The large picture of a card, as its retreat in battle and the detail panel load it; no ticket without one.
    static AssetTicket RequestLargeChara(const CardPtr& card);

    Ref<CardEnpowerAnim> m_Anim;
    Ref<CardSpecialArousalAnim> m_SpecialArousalAnim;
    Ref<EnpowerAnimBGLoader> m_BGLoader;
    /// The small card frames, and the texture of the small cards' background.
    std::shared_ptr<Atlas> m_AtlasFrame;
    std::shared_ptr<Texture> m_AtlasBG;

protected:
    void Update() override;

private:
    void ReleasePictures();

    EnpowerAnimRun m_Run;
    AssetTicket m_LargeCharaHandle = kNoTicket;
    AssetTicket m_SwitchCharaHandle = kNoTicket;
    bool m_bWaitPictures = false;
};

}  // namespace tw
