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

/// The presentation that follows a limit break on the enhancement screen: the spent item flies into the gear's large
/// picture, a flash goes over it, the picture glows and the caption says what happened. It plays on its own clock and
/// ends by itself after LENGTH_SEC, or at once when the player skips it.
class GearEnpowerAnimManager : public Component {
    COMPONENT(GearEnpowerAnimManager, Component);

public:
    static constexpr float FLIGHT_START_SEC = 15 / 30.0f;
    static constexpr float FLIGHT_SEC = 25 / 30.0f;
    static constexpr float FLASH_SEC = 12 / 30.0f;
    static constexpr float CAPTION_SEC = 60 / 30.0f;
    static constexpr float LENGTH_SEC = 120 / 30.0f;

    static constexpr const char* kLimitBreakCaption = "限界突破";

    void SetLimitBreakFlg(bool flag) { m_bLimitBreak = flag; }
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
    bool m_bFlashSounded = false;
    float m_Time = 0;
};

}  // namespace tw
