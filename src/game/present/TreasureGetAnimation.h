// What came out of an opened treasure box grows into view over its glow, settles and fades.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/ABVersionParam.h"

namespace tw {

class Atlas;
class Sprite;

/// One thing that a treasure box gave, as its opening shows it.
struct TreasureInfo {
    enum class TreasureType { Kahou = 0, Busyou = 1, Ougon = 2, Hougyoku = 3, Item = 4, BUILDING = 5 };
    TreasureType type = TreasureType::Item;
    int id = 0;
    int level = 0;
    /// The box's kind.
    int treasureRarity = 0;
    int count = 0;
    std::string name;
    /// The bundle row of its large picture; -1 for none.
    int abVersionID = -1;
};

/// Loads the thing's picture and sizes it by its kind, then plays the grow, settle and wait phases; a short play
/// takes half as long.
class TreasureGetAnimation : public Component {
    COMPONENT(TreasureGetAnimation, Component);

public:
    enum class State { Idle = 0, ScaleUpAnimation = 1, ScaleDownAnimation = 2, Wait = 3 };

    static constexpr float SCALE_UP_ANIMATION_INTERVAL = 0.2f;
    static constexpr float SCALE_DOWN_ANIMATION_INTERVAL = 0.1f;
    static constexpr float SCALE_UP_MAX = 1.2f;
    static constexpr float WAIT_TIME = 1.5f;
    static constexpr Vector2 ICON_FRAME_SCALE{420, 420};
    static constexpr Vector2 ICON_KAHOU_SCALE{400, 400};
    static constexpr Vector2 ICON_BUSYO_SCALE{512, 512};
    static constexpr Vector2 ICON_OUGON_SCALE{600, 600};
    static constexpr Vector2 ICON_HOUGYOKU_SCALE{256, 192};
    static constexpr Vector2 SPRITE_BUSYO_SCALE{512, 512};
    static constexpr Vector2 SPRITE_KAHOU_SCALE{256, 256};
    static constexpr Vector2 SPRITE_ITEM_SCALE{256, 256};
    /// A building's base size by its grid size, 1 to 4.
    static constexpr Vector2 SPRITE_SIZE_ARRAY[] = {{80, 80}, {107, 107}, {134, 134}, {160, 160}};
    static constexpr const char* SPRITE_OUGON_NAME = "UI_main_gold_01";
    static constexpr const char* SPRITE_HOUGYOKU_NAME = "UI_main_button_R_25";
    /// The atlas of the large gold and gems, loaded when a box first gives them.
    static constexpr const char* ATLAS_CASTLE_LOW = "TreasureOpening";
    static constexpr const char* SPRITE_GEAR_ENPOWER_ITEM = "UI_main_koduchi";
    static constexpr const char* SPRITE_GEAR_LIMITBREAK_ITEM = "UI_main_koduchi_02";

    /// Prepares the thing's picture: a commander's or gear's is loaded, the others are at hand.
    void AtlasLoadRequest(const TreasureInfo& info);
    void Play(bool bShortcut);
    bool IsPlaying() const { return m_eState != State::Idle; }
    State GetState() const { return m_eState; }
    bool IsLoading() const { return m_bLoadingFlag; }
    void AtlasUnload();
    /// The frame of a gear of this rank; empty for another rank.
    static std::string FrameSpriteOfRank(int rank);

protected:
    void Update() override;
    void OnDestroy() override { AtlasUnload(); }

private:
    /// The icon of a treasure whose picture comes with the game, at its scale.
    void ShowIconAtHand(const TreasureInfo& info);
    void ShowItemIcon(int itemID);
    void ShowBuildingIcon(int buildingID);
    /// The large pictures of gold and gems; the common atlas stands in when they are missing.
    std::shared_ptr<Atlas> CastleLow();

    void UpdateLoading();
    void UpdatePhases();
    void SetAlphas(float frameAndIcon, float glow);
    void ApplyScale(float factor);

    std::shared_ptr<Atlas> m_AtlasCastleLow;
    Ref<Sprite> m_SpriteIconFrame;
    Ref<Sprite> m_SpriteIcon;
    Ref<Sprite> m_SpriteBGEffect;
    State m_eState = State::Idle;
    AssetTicket m_unLoadAtlasHandle = kNoTicket;
    bool m_bLoadingFlag = false;
    Vector2 m_fIconScale{0, 0};
    TreasureInfo m_LoadTreasureInfo;
    std::optional<ABVersionRow> m_LoadABVersionParam;
    float m_DeltaTime = 0;
    float m_ScaleUpAnimationInterval = SCALE_UP_ANIMATION_INTERVAL;
    float m_ScaleDownAnimationInterval = SCALE_DOWN_ANIMATION_INTERVAL;
    float m_WaitTime = WAIT_TIME;
};

}  // namespace tw
