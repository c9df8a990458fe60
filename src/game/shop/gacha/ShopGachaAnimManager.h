#pragma once

#include <deque>
#include <optional>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/ABVersionParam.h"
#include "game/master/CardData.h"
#include "game/shop/gacha/ShopGachaAnim.h"

namespace tw {

class Label;
class Sprite;
class ShopGachaAnimUIController;

/// The reveal of newly received commanders, one after another, each with the draw's clip. The full play stops the
/// first card's clip for the swipe that opens the doors, and starts each later card at the reveal; the short play
/// starts every card at the reveal. Once its clip has ended, a commander new to the player opens the commander detail,
/// as does the only card of a batch, and the batch goes on when the player leaves it. The skip button ends a single
/// card at once, or the rest of a batch.
///
/// The caller calls Setup, SetCardData for each card, Play or ShortPlay, then UpdateMain every frame until IsIdle.
/// At most two pictures are loaded ahead of the card on show, and all are released when the batch is over.
class ShopGachaAnimManager : public Component {
    COMPONENT(ShopGachaAnimManager, Component);

public:
    enum class eState {
        eIdle = 0,
        eInitialize = 1,
        eLoadInitialTexture = 2,
        eZoomIn = 3,
        eWaitSwipe = 4,
        ePlayRest = 5,
        eCommanderDetail = 6,
        eAskOneMore = 7,
        eSettle = 8,
        eWaitTextureCashing = 9,
        eWaitTextureDelete = 10,
    };
    using eKind = ShopGachaAnim::eKind;

    static constexpr size_t TEXTURE_CASH_NUM = 2;
    static constexpr float PAUSE_SEC = ShopGachaAnim::PAUSE_SEC;
    static constexpr float ROOP_START_SEC = ShopGachaAnim::REVEAL_SEC;
    static constexpr float SHORT_PLAY_START_SEC = ShopGachaAnim::REVEAL_SEC;

    static inline Ref<ShopGachaAnimManager> Instance;
    static constexpr const char* TEMPLATE_NAME = "ShopGachaAnim";
    static constexpr const char* BG_ATLAS_PATH = "Texture/Castle/EnpowerAnimBG";
    static constexpr const char* BG_SPRITE_NAME = "powup_back";

    /// The presentation, made from its template the first time that it is asked for; empty when the template is
    /// missing.
    static Ref<ShopGachaAnimManager> Get();

    /// Empties the queues; the state stays.
    void Setup();
    /// Queues a card; `bDispDetail` keeps it on show until a tap, for a commander new to the player.
    void SetCardData(const CardPtr& data, bool bDispDetail);
    /// Queues a card that the player does not get, shown with the given picture and never held for a tap; the clip
    /// dresses for `maxRarity`, whatever the card's own rarity.
    void SetDummyCardData(const CardPtr& data, const ABVersionParam::Element& abVersionParam, int maxRarity);
    void Play();
    void ShortPlay();
    /// The short play as for a batch, even of one card: no card opens its detail unless it was queued to.
    void ShortPlayDummy();
    void UpdateMain();
    /// Ends the batch at once wherever it stands, as when another mode takes the screen: the clip with its count, skip
    /// button and swipe goes, a detail that it opened closes, its pictures are let go and the music comes back up.
    void EndNow();
    bool IsPlaying() const { return m_State != eState::eIdle; }
    bool IsIdle() const { return m_State == eState::eIdle; }
    /// The doors of the clip, by the kind of draw.
    void SetAnimKind(eKind kind);
    eState GetState() const { return m_State; }
    size_t QueuedCards() const { return m_CardDataQueue.size(); }

    // Handlers of the scene
    void OnClickSkipButton();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Start(bool isShort, bool isSingle);
    void UpdateInitialize();
    void UpdateZoomIn();
    void UpdateWaitSwipe();
    void UpdatePlayRest();
    void UpdateCommanderDetail();
    /// The tutorial's question whether to keep the drawn commander, asked over his detail.
    void UpdateAskOneMore();
    void OpenDetail();
    /// Hides the clip, its skip button and the short play's background.
    void HideClip();
    void UpdateSettle();
    void UpdateWaitTextureCashing();
    void UpdateWaitTextureDelete();
    void NextCard();
    /// Whether the card now starting stays on show until a tap: the only card of a batch, or one new to the player.
    void DecideDetail();
    /// Puts the current card's picture, rarity and caption on the clip.
    void ShowCurrentCard();
    void LoadAhead();
    AssetTicket RequestPicture(const std::optional<ABVersionParam::Element>& entry);
    void RegistDeleteTexture();
    void ShowLayer(bool shown);

    Ref<ShopGachaAnim> m_Anim;
    Ref<SceneObject> m_AnimLayer;
    Ref<SceneObject> m_SkipObject;
    Ref<SceneObject> m_ShortBG;
    /// The short play's background, from the enhancement's background atlas.
    Ref<Sprite> m_SpriteBG;
    Ref<ShopGachaAnimUIController> m_UIController;
    Ref<Label> m_LabelCount;

    std::deque<std::optional<ABVersionParam::Element>> m_TextureDataQueue;
    std::deque<AssetTicket> m_TextureIDQueue;
    std::deque<CardPtr> m_CardDataQueue;
    std::deque<bool> m_bDispDetailQueue;
    std::vector<AssetTicket> m_DeleteTextureIDQueue;
    CardPtr m_CurrentCardData;
    AssetTicket m_LargeCharaHandle = kNoTicket;
    AssetTicket m_EnpowerAnimBGHandle = kNoTicket;
    int m_MaxRarity = -1;
    bool m_bPlayShort = false;
    bool m_bSingle = true;
    bool m_bShowDetail = false;
    int m_Total = 0;
    int m_Shown = 0;
    eState m_State = eState::eIdle;
};

}  // namespace tw
