#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/master/CardData.h"

namespace tw {

class Label;
class Sprite;
class UnitEditIconListButtonController;

/// The presentation after an enhancement or arousal: the base stands in the middle, the material cards fly in from a
/// ring one after another and are absorbed, a flash answers, and a caption names the result: a great success flashes
/// twice in vermilion, a special arousal turns the base into its new card at the flash. The player may skip it.
/// It runs on unscaled time, so a paused game does not stop it.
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
        /// The materials feed the generation; with `generateComplete` the grey card comes to life at the flash.
        bool generate = false;
        bool generateComplete = false;
    };

    static constexpr float APPEAR_SEC = 0.3f;
    static constexpr float FIRST_FLIGHT_AT = 0.4f;
    static constexpr float FLIGHT_GAP_SEC = 0.12f;
    static constexpr float FLIGHT_SEC = 0.45f;
    static constexpr float FLASH_SEC = 0.4f;
    static constexpr float CAPTION_SEC = 1.4f;
    /// The ring the materials start on, in UI units.
    static constexpr float RING_RADIUS = 250;

    /// Starts with the base as it was, the spent materials, and the card the base turns into (null unless a special
    /// arousal made another card).
    void Play(const CardPtr& base, const std::vector<CardPtr>& materials, const Flags& flags,
              const CardPtr& switchCard = nullptr);
    void Skip();
    bool IsPlaying() const { return m_bPlaying; }
    /// The caption of a result.
    static std::string CaptionOf(const Flags& flags);
    /// The whole length for a number of materials.
    static float LengthOf(size_t materials);

protected:
    void Update() override;

private:
    void Step(float time);
    void Finish();
    float FlashAt() const;

    // The scene.
    Ref<SceneObject> m_Root;
    Ref<UnitEditIconListButtonController> m_BaseIcon;
    std::vector<Ref<UnitEditIconListButtonController>> m_MaterialIcons;
    Ref<Sprite> m_Flash;
    Ref<Sprite> m_Halo;
    Ref<Label> m_Caption;

    bool m_bPlaying = false;
    float m_Time = 0;
    size_t m_MaterialNum = 0;
    Flags m_Flags;
    CardPtr m_SwitchCard;
    bool m_bSwitched = false;
    size_t m_NextFlightSound = 0;
    bool m_bFlashSounded = false;
};

}  // namespace tw
