#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/gear/anim/EnpowerAnimStage.h"
#include "game/master/CardData.h"

namespace tw {

class CardEnpowerAnim;
class CardSpecialArousalAnim;
class EnpowerAnimBGLoader;

/// The screens' handle on the enhancement presentation (`CardEnpowerAnim`): it loads the backdrop, fills the base
/// and the material slots, forwards the result and plays. IsPlaying holds from Play until the presentation has ended
/// by itself or by Skip, including the short wait for the backdrop. The sale screen's copy plays the generation.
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

    Ref<CardEnpowerAnim> m_Anim;
    Ref<CardSpecialArousalAnim> m_SpecialArousalAnim;
    Ref<EnpowerAnimBGLoader> m_BGLoader;

protected:
    void Update() override;

private:
    EnpowerAnimRun m_Run;
};

}  // namespace tw
