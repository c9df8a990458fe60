#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/gear/anim/EnpowerAnimStage.h"
#include "game/master/CardData.h"

namespace tw {

class Atlas;
class CardEnpowerAnim;
class EnpowerAnimBGLoader;
class Texture;

/// The sale screen's handle on its own copy of the enhancement presentation, which plays the generation: the cards
/// given up fly into the card being generated, which stays grey until the generation has gathered its total and
/// comes to life at the sixth second once it has. The caller sets the materials, the card and the flag, then Play,
/// and polls IsPlaying.
class CardGenerateAnimManager : public Component {
    COMPONENT(CardGenerateAnimManager, Component);

public:
    /// The given-up cards, up to the first empty one.
    void SetMaterialArray(const std::vector<CardPtr>& dataArray);
    /// The card being generated, in the middle, drawn from its small frame, background and icon.
    void SetBaseChara(const CardPtr& cardData);
    /// The caption's backdrop; the run sets it once the backdrop has loaded.
    void SetBackgroundAtlas(const std::shared_ptr<Atlas>& atlas);
    void SetFeverFlg(bool flag);
    void SetLimitBreakFlg(bool flag);
    void SetPremiumLimitBreakFlag(bool flag);
    void SetArousalFlag(bool flag);
    void SetGenerateFlag(bool flag, bool completeFlag);
    void Play();
    bool IsPlaying() const { return m_Run.IsPlaying(); }
    void OnClickSkipButton();

    Ref<CardEnpowerAnim> m_Anim;
    Ref<EnpowerAnimBGLoader> m_BGLoader;
    /// The small card frames, and the texture of the small cards' background.
    std::shared_ptr<Atlas> m_AtlasFrame;
    std::shared_ptr<Texture> m_AtlasBG;

protected:
    void Update() override;

private:
    EnpowerAnimRun m_Run;
};

}  // namespace tw
