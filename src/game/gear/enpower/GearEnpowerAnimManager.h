#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/gear/anim/EnpowerAnimStage.h"
#include "game/master/GearData.h"
#include "game/master/item_param.h"

namespace tw {

class Atlas;
class EnpowerAnimBGLoader;
class GearEnpowerAnim;
class Label;

/// The gear screen's handle on its presentation (`GearEnpowerAnim`): it fills the middle and the material slots with
/// gear, items and their frames, forwards the result flags, loads the backdrop and plays. IsPlaying holds from Play
/// until the presentation has ended by itself or by the skip button, including the short wait for the backdrop.
class GearEnpowerAnimManager : public Component {
    COMPONENT(GearEnpowerAnimManager, Component);

public:
    static constexpr const char* ITEM_FRAME_SPRITE = "UI_main_koduchi_iconframe";
    static constexpr const char* ITEM_BG_SPRITE = "UI_goods_iconframe_00_00d";

    /// The mallet sprite of an item type; only the three gear items have one.
    static std::string ItemSprite(item_param::eType type);

    void Play();
    bool IsPlaying() const { return m_Run.IsPlaying(); }
    /// Ends at once, as the skip button does.
    void End();
    void OnClickSkipButton() { End(); }

    /// The middle shows the gear's large picture, the whole of `gearAtlas` (null leaves it empty), in the frame of
    /// its rank.
    void SetBaseGear(const GearPtr& gear, const std::shared_ptr<Atlas>& gearAtlas);
    /// The middle shows the item being generated, always the flame, in its frame on its plate.
    void SetBaseItem();
    /// Slot 0 shows the spent item; one material.
    void SetMaterial(item_param::eType itemType);
    /// Slots 0.. show the spent gear up to the first empty entry.
    void SetMaterialArray(const std::vector<GearPtr>& dataArray);

    void SetFeverFlg(bool flag);
    void SetLimitBreakFlg(bool flag);
    void SetGenerateItemFlg(bool flag, bool completeFlag);
    void SetGrantExtraAbilityFlg(bool flag);
    void SetFailed(bool flag);
    /// The text of the granted extra ability, under the caption.
    void SetGrantValue(const std::string& text);

    Ref<GearEnpowerAnim> m_Anim;
    Ref<EnpowerAnimBGLoader> m_BGLoader;
    Ref<Label> m_LabelGrantValue;
    /// The small gear frames of the materials, the sheet of the items with their frame and plate, and the frames of
    /// the gear in the middle.
    std::shared_ptr<Atlas> m_AtlasFrame;
    std::shared_ptr<Atlas> m_AtlasCommonHeight;
    std::shared_ptr<Atlas> m_AtlasGeneralFrameSmallHeight;

protected:
    void Update() override;

private:
    /// Lays a sprite of the item sheet on the middle, made square about its middle, cut to the sprite.
    void SetBaseItemPart(const std::string& sprite, std::string_view materialName, Vector2 scale);

    EnpowerAnimRun m_Run;
};

}  // namespace tw
