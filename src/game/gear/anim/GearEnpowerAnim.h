#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/gear/anim/EnpowerAnimStage.h"

namespace tw {

class Texture;

/// The gear enhancement presentation that follows a limit break, an item generation or an extra-ability grant: the
/// spent item or gear flies in and is cut, its energy flows into the gear or item in the middle, which glows, and
/// the caption names the result. An item being generated stays grey until the generation has gathered its total.
class GearEnpowerAnim : public EnpowerAnimStage {
    COMPONENT(GearEnpowerAnim, EnpowerAnimStage);

public:
    /// The flight frame of each slot's cue.
    static constexpr std::array<int, MAX_MATERIALNUM> FLIGHT_FRAMES{0, 15, 30, 43, 49, 53, 56, 58, 61, 59};

    /// The texture window of the central object's materials named `materialName`, with the widening of a scale below
    /// 1 (see EnpowerAnimMaterials::Map). For a gear, the picture is cut clear of its edge and the frame lies over it.
    void SetBaseGear(const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size, Vector2 scale,
                     std::string_view materialName);
    /// The same for the item being generated, each part cut to its range and greyed until the end decides.
    void SetBaseItem(const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size, Vector2 scale,
                     std::string_view materialName, bool clip, const Vector4& clipRange);
    /// A part of material slot `id`: cut to its range by the alpha-clip shader, or drawn whole.
    void SetMaterial(int id, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size, Vector2 scale,
                     std::string_view materialName, bool clip, const Vector4& clipRange);
    /// A cell of an icon page on a part of material slot `id`, as it stands.
    void SetMaterialGenerateItem(int id, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size,
                                 std::string_view materialName);

    void SetLimitBreakFlg(bool flag) { m_bLimitBleak = flag; }
    void SetGenerateItemFlg(bool flag, bool completeFlag) {
        m_bGenerateItem = flag;
        m_bCompleteGenerateItem = completeFlag;
    }
    void SetGrantExtraAbilityFlg(bool flag) { m_bGrantExtraAbility = flag; }
    void SetFailed(bool flag) { m_bFailed = flag; }

    Ref<SceneObject> m_RendererGear;
    Ref<SceneObject> m_RendererGearEffect;

protected:
    Ref<SceneObject> RootObject() const override { return m_RendererGear; }
    Ref<SceneObject> RootEffectObject() const override { return m_RendererGearEffect; }
    std::vector<EnpowerAnimCurves::SEData> CueTable() const override;
    void PrepareCaption() override;
    Color FinalRootColor() const override;

private:
    Ref<SceneObject> MaterialItem(int id) const;

    bool m_bLimitBleak = false;
    bool m_bGenerateItem = false;
    bool m_bCompleteGenerateItem = false;
    bool m_bGrantExtraAbility = false;
    bool m_bFailed = false;
};

}  // namespace tw
