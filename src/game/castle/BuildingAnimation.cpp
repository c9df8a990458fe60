/*
 * Plays a building's sprite frames, in step with a global counter or from a random point. Setup
 * stores the frames and leaves the component off; Begin switches it on and lets CorrectFrame
 * choose the frame, whose texture name SpriteHack hands to the building.
 */
#include "game/castle/BuildingAnimation.h"

#include "game/castle/BuildingObject.h"
#include "game/core/AnimationFrameCounter.h"
#include "game/core/Helper.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(BuildingAnimation) {}

void BuildingAnimation::Setup(BuildingObject* bo, int, const std::vector<std::string>& names,
                              const std::vector<int>& frames, bool random) {
    m_AnimInfo.clear();
    for (const int hold : frames) m_AnimInfo.push_back({hold, hold});
    // Fewer than two names or two holds leave nothing to animate, and Begin and CorrectFrame then
    // return at once.
    m_bPlayable = names.size() > 1 && m_AnimInfo.size() > 1;
    if (m_bPlayable) {
        mAnimIdx = 0;
        m_bRandamPlay = random;
        mSprite = GetComponent<Sprite>();
        m_BuildingObject = bo;
        mSpriteName = names;
        m_TotalAnimFrame = 0;
        for (const clsAnimSet& set : m_AnimInfo) m_TotalAnimFrame += set.m_FrameFront;
        mSpeed = 1;
    }
    SetEnabled(false);
}

void BuildingAnimation::Begin() {
    if (!m_bPlayable) return;
    SetEnabled(true);
    CorrectFrame();
}

void BuildingAnimation::End() {
    SetEnabled(false);
}

void BuildingAnimation::CorrectFrame() {
    if (!m_bPlayable || m_TotalAnimFrame <= 0) return;
    if (m_bRandamPlay) {
        mAnimIdx = Helper::GetIRandom(0, static_cast<int>(mSpriteName.size()) - 1);
        const int length = m_AnimInfo[mAnimIdx].m_FrameFront;
        mFrameCount = length > 1 ? static_cast<float>(Helper::GetIRandom(0, length - 1)) : 0;
        mEndFrame = length;
    } else {
        // The counter is reduced to one cycle and walked through the holds. With holds 10, 5 and
        // 20 the cycle is 35; counter 82 leaves 12, which is frame 1 with 2 of its 5 counts spent.
        int t = static_cast<int>(AnimationFrameCounter::GetFrameCount() % static_cast<uint32_t>(m_TotalAnimFrame));
        mAnimIdx = 0;
        while (mAnimIdx < std::ssize(m_AnimInfo) - 1 && t >= m_AnimInfo[mAnimIdx].m_FrameFront) {
            t -= m_AnimInfo[mAnimIdx].m_FrameFront;
            ++mAnimIdx;
        }
        mFrameCount = static_cast<float>(t);
        mEndFrame = m_AnimInfo[mAnimIdx].m_FrameFront;
    }
    SpriteHack();
}

void BuildingAnimation::SpriteHack() {
    if (m_BuildingObject && mAnimIdx < std::ssize(mSpriteName))
        m_BuildingObject->UpdateTextureName(mSpriteName[mAnimIdx]);
    TakeHold();
}

}  // namespace tw
