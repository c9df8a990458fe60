#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/gear/anim/EnpowerAnimStage.h"

namespace tw {

class Atlas;
class Sprite;

/// The gear enhancement presentation that follows a limit break, an item generation or an extra-ability grant: the
/// spent item or gear flies in and is cut, its energy flows into the gear or item in the middle, which glows, and
/// the caption names the result. An item being generated stays grey until the generation has gathered its total.
class GearEnpowerAnim : public EnpowerAnimStage {
    COMPONENT(GearEnpowerAnim, EnpowerAnimStage);

public:
    /// The flight frame of each slot's cue.
    static constexpr std::array<int, MAX_MATERIALNUM> FLIGHT_FRAMES{0, 15, 30, 43, 49, 53, 56, 58, 61, 59};

    /// The picture and frame in the middle; a null atlas leaves the picture empty.
    void SetBase(const std::shared_ptr<Atlas>& atlas, const std::string& sprite, const std::string& frame,
                 bool itemBackground);
    /// The picture and frame of a material slot.
    void SetMaterial(int id, const std::shared_ptr<Atlas>& atlas, const std::string& sprite, const std::string& frame);

    void SetLimitBreakFlg(bool flag) { m_bLimitBleak = flag; }
    void SetGenerateItemFlg(bool flag, bool completeFlag) {
        m_bGenerateItem = flag;
        m_bCompleteGenerateItem = completeFlag;
    }
    void SetGrantExtraAbilityFlg(bool flag) { m_bGrantExtraAbility = flag; }
    void SetFailed(bool flag) { m_bFailed = flag; }

    Ref<SceneObject> m_RendererGear;
    Ref<SceneObject> m_RendererGearEffect;
    Ref<Sprite> m_SpriteGear;
    Ref<Sprite> m_SpriteGearFrame;
    /// The round plate behind an item in the middle, which a gear's picture has no need of.
    Ref<SceneObject> m_ItemBackground;
    std::vector<Ref<Sprite>> m_MaterialSprites;
    std::vector<Ref<Sprite>> m_MaterialFrames;

protected:
    Ref<SceneObject> RootObject() const override { return m_RendererGear; }
    Ref<SceneObject> RootEffectObject() const override { return m_RendererGearEffect; }
    std::vector<EnpowerAnimCurves::SEData> CueTable() const override;
    void PrepareCaption() override;
    Color FinalRootColor() const override;

private:
    bool m_bLimitBleak = false;
    bool m_bGenerateItem = false;
    bool m_bCompleteGenerateItem = false;
    bool m_bGrantExtraAbility = false;
    bool m_bFailed = false;
};

}  // namespace tw
