#pragma once

#include <vector>

#include "game/gear/anim/EnpowerAnimStage.h"
#include "game/master/CardData.h"

namespace tw {

class Atlas;
class Texture;

/// The commander enhancement presentation: the material cards fly in and are cut, their energy flows into the base
/// card, and the caption names the result (success, great success, limit breaks, arousal). The sale screen's copy
/// plays the generation, in which the grey card comes to life at the sixth second once its total is gathered.
class CardEnpowerAnim : public EnpowerAnimStage {
    COMPONENT(CardEnpowerAnim, EnpowerAnimStage);

public:
    /// The flight frame of each card's cue; card 7 leaves before card 6, and the cue player sorts them.
    static constexpr std::array<int, MAX_MATERIALNUM> FLIGHT_FRAMES{0, 15, 30, 43, 49, 53, 58, 56, 61, 59};

    /// The root picture, its shadow and its glow show the whole of a large picture.
    void SetRootChara(const std::shared_ptr<Texture>& texture);
    /// The three parts of a small card on the root picture, for a card drawn from its small parts: its picture, its
    /// background (cut by the alpha-clip rule) and its frame, each a window of its texture (see EnpowerAnimMaterials).
    void SetRootChara(const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size, Vector2 scale,
                      const Vector4& clipRange);
    void SetRootCharaBG(const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size, Vector2 scale,
                        const Vector4& clipRange);
    void SetRootCharaFrame(const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size, Vector2 scale);
    /// The parts of material card `id`; SetMaterialBG also lays the background on the card's glow.
    void SetMaterialChara(int id, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size);
    void SetMaterialFrame(int id, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size);
    void SetMaterialBG(int id, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size);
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

protected:
    /// The object of material card `id`, or none.
    Ref<SceneObject> MaterialCard(int id) const;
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

/// Switches the root picture of the enhancement presentation to the large picture of the card that a special
/// arousal made, at the moment that the clip's event names. Without a picture, as after an ordinary arousal, the event
/// changes nothing.
class CardSpecialArousalAnim : public Component {
    COMPONENT(CardSpecialArousalAnim, Component);

public:
    /// The picture to switch to, or none; set before each presentation, as the last one's is let go after it.
    void SetAtlas(const std::shared_ptr<Atlas>& atlas) { m_Atlas = atlas; }
    /// The clip's event.
    void SwitchTexture();

private:
    std::shared_ptr<Atlas> m_Atlas;
};

}  // namespace tw
