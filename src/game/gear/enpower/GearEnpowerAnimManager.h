#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "game/master/GearData.h"
#include "game/master/item_param.h"

namespace tw {

class Atlas;
class Label;
class Sprite;

/// The presentation that follows a limit break or a generation on the enhancement screen: the spent item flies into
/// the gear's large picture, or the first material into the item being made; a flash goes over it, the picture glows
/// and the caption says what happened. It plays on its own clock and ends by itself after LENGTH_SEC, or at once when
/// the player skips it.
class GearEnpowerAnimManager : public Component {
    COMPONENT(GearEnpowerAnimManager, Component);

public:
    static constexpr float FLIGHT_START_SEC = 15 / 30.0f;
    static constexpr float FLIGHT_SEC = 25 / 30.0f;
    static constexpr float FLASH_SEC = 12 / 30.0f;
    static constexpr float CAPTION_SEC = 60 / 30.0f;
    static constexpr float LENGTH_SEC = 120 / 30.0f;

    static constexpr const char* kLimitBreakCaption = "限界突破";
    static constexpr const char* kGeneratedCaption = "兎の炎を生成";
    static constexpr const char* kStoredCaption = "素材を蓄えた";
    static constexpr const char* kGrantFailedCaption = "付与ならず";

    /// A limit break; clears the generation.
    void SetLimitBreakFlg(bool flag);
    /// A generation, which `complete` says made the item; the centre shows the item and clears the limit break.
    void SetGenerateItemFlg(bool complete);
    /// A draw of an extra ability: `granted` names what it gave, or is empty when it gave nothing.
    void SetGrantExtraAbilityFlg(const std::string& granted);
    /// The gear whose small icon flies in.
    void SetMaterialGear(const GearPtr& gear);
    /// The gear's large picture, the whole of `atlas` (null leaves the well empty), in the frame of its rank.
    void SetBaseGear(const GearPtr& gear, const std::shared_ptr<Atlas>& atlas, const std::string& spriteName);
    /// The item that flies in.
    void SetMaterial(item_param::eType type);
    void Play();
    bool IsPlaying() const { return m_bPlaying; }
    /// Ends at once, as the skip button does.
    void End();
    void OnClickSkipButton() { End(); }

    Ref<SceneObject> m_Root;
    Ref<Sprite> m_SpriteGear;
    Ref<Sprite> m_SpriteFrame;
    Ref<Sprite> m_SpriteMaterial;
    Ref<Sprite> m_Halo;
    Ref<Sprite> m_Flash;
    Ref<Label> m_Caption;

protected:
    void Update() override;

private:
    void Step(float time);

    bool m_bPlaying = false;
    bool m_bLimitBreak = false;
    bool m_bGenerateItem = false;
    bool m_bCompleteGenerateItem = false;
    bool m_bGrantExtraAbility = false;
    std::string m_GrantText;
    bool m_bFlashSounded = false;
    float m_Time = 0;
};

}  // namespace tw
