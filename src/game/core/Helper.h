// Small services that effects and screens share. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/render/Renderer.h"

namespace tw::Helper {

/// From `min` up to but without `max`.
int GetIRandom(int min = 0, int max = 9'999'999);
/// With both ends.
float GetFRandom(float min = 0, float max = 1);
/// An angle of up to a full turn, in radians despite the name.
float GetDegreeRandom();
/// True with a chance from 0 to 1.
bool CalcProbability(float chance);

/// Cross-fades to the start of a clip over some frames, and returns its state; null when there is no such clip.
/// A clip that is to play once holds its last pose.
std::shared_ptr<AnimationState> InterpolateAnimation(Animation& animation, std::string_view name, float frames,
                                                     WrapMode wrapMode);
/// A looping clip always counts as playing.
bool IsAnimationPlaying(const std::shared_ptr<AnimationState>& state);
/// Sets the speed of every clip to 0, or to 1.
void PauseAnimation(Animation& animation, bool pause);

/// The first material of the renderers, of objects named `objectName` if one is given, whose name is `name` or is
/// `name` with " (Instance)". Null when none is.
std::shared_ptr<Material> SearchMaterial(const std::vector<Ref<Renderer>>& renderers, std::string_view name);
std::shared_ptr<Material> SearchMaterial(const std::vector<Ref<Renderer>>& renderers, std::string_view objectName,
                                         std::string_view name);
/// The render queue of the renderers of a tree, of a list of them, of one, or of a material.
void SetRenderOrder(const SceneObject& tree, int order);
void SetRenderOrder(const std::vector<Ref<Renderer>>& renderers, int order);
void SetRenderOrder(Renderer& renderer, int order);
void SetRenderOrder(Material& material, int order);
void SetRenderColor(const std::vector<Ref<Renderer>>& renderers, Color color);
void SetRenderColor(Renderer& renderer, Color color);
void SetMaterialColor(Material& material, Color color);
void SetTextureOffset(const std::vector<Ref<Renderer>>& renderers, Vector2 offset);
/// Empty references are passed over.
void EnableRender(const std::vector<Ref<Renderer>>& renderers, bool enable);
void EnableRender(const Ref<Renderer>& renderer, bool enable);
/// Every device here has a fine screen.
constexpr bool IsNonRetina() {
    return false;
}

/// Destroys a tree after some frames. An empty reference is ignored.
void DestroyAll(Ref<SceneObject> object, float frames = 1);

/// "3/5", in which the first number is held to the second.
std::string getFractionString(int64_t numerator, int64_t denominator);

}  // namespace tw::Helper
