#pragma once

#include <string>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;
class TweenPosition;

/// A tooltip that explains what the player is pressing, with an optional title and an arrow to the pressed spot. The
/// caller sets it up beside that spot, opens it while the press lasts and closes it on release.
class PressBalloon : public CommonWindowController {
    COMPONENT(PressBalloon, CommonWindowController);

public:
    static constexpr Vector3 EXPLA_POS_DEFAULT{-108, 69, -1};
    static constexpr Vector3 EXPLA_POS_NOTITLE{-108, 116, -1};
    /// Wider explanations get the taller plate.
    static constexpr float kWideExplanation = 410;
    static constexpr float kExplanationWidth = 288;

    static inline Ref<PressBalloon> Instance;

    /// One side of the pressed spot.
    struct Placement;

    /// Fills the balloon and puts it to the right of `fromPos` (in its parent's space) when `offsetPos.x` > 0, to the
    /// left when it is < 0, and above when x is 0 and y > 0. Any other offset places nothing. With a title, the
    /// explanation's line breaks become "、".
    void SetUp(const std::string& title, const std::string& expla, Vector3 fromPos, Vector3 offsetPos);

protected:
    void Awake() override;
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    void Place(const Placement& placement, Vector3 fromPos, bool wide);
    void PlayArrow(bool forward);

    Ref<Label> m_LabelTitle;
    Ref<Label> m_LabelExpla;
    Ref<Sprite> m_SpriteTitle;
    Ref<Sprite> m_SpriteBack;
    Ref<Sprite> m_SpriteArrow;
    Ref<TweenPosition> m_tweenPos;
    Ref<SceneObject> m_TouchBlocker;
};

}  // namespace tw
