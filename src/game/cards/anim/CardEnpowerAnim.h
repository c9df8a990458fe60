#pragma once

#include <vector>

#include "game/gear/anim/EnpowerAnimStage.h"
#include "game/master/CardData.h"

namespace tw {

class UnitEditIconListButtonController;

/// The commander enhancement presentation: the material cards fly in and are cut, their energy flows into the base
/// card, and the caption names the result (success, great success, limit breaks, arousal). The sale screen's copy
/// plays the generation, in which the grey card comes to life at the sixth second once its total is gathered.
class CardEnpowerAnim : public EnpowerAnimStage {
    COMPONENT(CardEnpowerAnim, EnpowerAnimStage);

public:
    /// The flight frame of each card's cue; card 7 leaves before card 6, and the cue player sorts them.
    static constexpr std::array<int, MAX_MATERIALNUM> FLIGHT_FRAMES{0, 15, 30, 43, 49, 53, 58, 56, 61, 59};

    /// The base in the middle.
    void SetRootCard(const CardPtr& card);
    /// The card of a material slot; an empty card leaves the slot as it is.
    void SetMaterialCard(int id, const CardPtr& card);
    void SetLimitBreakFlg(bool flag) { m_bLimitBleak = flag; }
    void SetPremiumLimitBreakFlag(bool flag) { m_bPremiumLimitBreakFlag = flag; }
    void SetSPremiumLimitBreakFlag(bool flag) { m_bSPremiumLimitBreakFlag = flag; }
    void SetArousalFlag(bool flag) { m_bArousalFlag = flag; }
    void SetGenerateFlg(bool flag, bool completeFlag) {
        m_bGenerate = flag;
        m_bCompleteGenerate = completeFlag;
    }
    /// The six low cues of a super-premium limit break, as (frame, pitch, volume).
    static std::vector<EnpowerAnimCurves::SEData> AddSeData();

    Ref<SceneObject> m_RendererChara;
    Ref<SceneObject> m_RendererCharaEffect;
    Ref<UnitEditIconListButtonController> m_RootIcon;
    Ref<UnitEditIconListButtonController> m_RootEffectIcon;
    std::vector<Ref<UnitEditIconListButtonController>> m_MaterialIcons;

protected:
    Ref<SceneObject> RootObject() const override { return m_RendererChara; }
    Ref<SceneObject> RootEffectObject() const override { return m_RendererCharaEffect; }
    std::vector<EnpowerAnimCurves::SEData> CueTable() const override;
    std::vector<EnpowerAnimCurves::SEData> ExtraCues() const override;
    void PrepareCaption() override;
    void OnPlay() override;
    Color FinalRootColor() const override;

private:
    bool m_bLimitBleak = false;
    bool m_bPremiumLimitBreakFlag = false;
    bool m_bSPremiumLimitBreakFlag = false;
    bool m_bArousalFlag = false;
    bool m_bGenerate = false;
    bool m_bCompleteGenerate = false;
};

/// Switches the base of the enhancement presentation to the card that a special arousal made, at the moment that
/// the clip's event names. Without a card, as after an ordinary arousal, the event changes nothing.
class CardSpecialArousalAnim : public Component {
    COMPONENT(CardSpecialArousalAnim, Component);

public:
    /// The card to switch to, or none; set before each presentation.
    void SetCard(const CardPtr& card) { m_Card = card; }
    /// The clip's event.
    void SwitchTexture();

private:
    CardPtr m_Card;
};

}  // namespace tw
