#include "game/core/Helper.h"

#include <numbers>

#include "base/Random.h"
#include "game/core/Frame.h"

namespace tw::Helper {

int GetIRandom(int min, int max) {
    return Random::Shared().Range(min, max);
}

float GetFRandom(float min, float max) {
    return Random::Shared().Range(min, max);
}

float GetDegreeRandom() {
    return GetFRandom(0, 2 * std::numbers::pi_v<float>);
}

bool CalcProbability(float chance) {
    return chance > 0 && GetFRandom() <= chance;
}

std::shared_ptr<AnimationState> InterpolateAnimation(Animation& animation, std::string_view name, float frames,
                                                     WrapMode wrapMode) {
    const std::shared_ptr<AnimationState> state = animation.State(name);
    if (!state) return nullptr;
    state->wrapMode = wrapMode == WrapMode::Once ? WrapMode::ClampForever : wrapMode;
    animation.CrossFade(name, Frame::FrameToSecond(frames));
    state->time = 0;
    return state;
}

bool IsAnimationPlaying(const std::shared_ptr<AnimationState>& state) {
    return state && (state->wrapMode == WrapMode::Loop || (state->enabled && state->time < state->Length()));
}

void PauseAnimation(Animation& animation, bool pause) {
    for (const std::shared_ptr<AnimationState>& state : animation.States()) state->speed = pause ? 0 : 1;
}

void DestroyAll(Ref<SceneObject> object, float frames) {
    if (object) object->Destroy(Frame::FrameToSecond(frames));
}

std::string getFractionString(int64_t numerator, int64_t denominator) {
    return fmt::format("{}/{}", std::min(numerator, denominator), denominator);
}

}  // namespace tw::Helper
