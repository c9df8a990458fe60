#pragma once

#include "game/effects/runtime/FlipbookAnimation.h"

namespace tw {

class BuildingObject;

/// The sprite-frame animation of a building. Unless it is random, every building of an animation shows the same
/// frame, counted from one global frame counter, so that none needs a timer of its own.
class BuildingAnimation : public FlipbookAnimationNotEditor {
    COMPONENT(BuildingAnimation, FlipbookAnimationNotEditor);

public:
    /// `frames` are the holds of the sets; the component ends disabled. `buildingSize` has no effect.
    void Setup(BuildingObject* bo, int buildingSize, const std::vector<std::string>& names,
               const std::vector<int>& frames, bool random);
    void Begin();
    void End();
    /// Puts the animation on the frame that the global counter gives, or on a random one.
    void CorrectFrame();
    void SpriteHack() override;
    bool IsPlayable() const { return m_bPlayable; }
    int GetTotalAnimFrame() const { return m_TotalAnimFrame; }
    int GetAnimIndex() const { return mAnimIdx; }
    float GetFrameCount() const { return mFrameCount; }

protected:
    void Start() override {}

private:
    int m_TotalAnimFrame = 0;
    bool m_bPlayable = false;
    bool m_bRandamPlay = false;
    Ref<BuildingObject> m_BuildingObject;
};

}  // namespace tw
