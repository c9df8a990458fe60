/*
 * Wraps random draws, clip fades, material search and bulk changes to renderers. Durations come in
 * as frames and reach the engine as seconds. The order, colour and offset setters write to a
 * renderer's shared material, so whatever else uses that material changes with it, while
 * EnableRender switches the renderer itself.
 */
#include "game/core/Helper.h"

#include <numbers>

#include "base/Random.h"
#include "engine/render/Material.h"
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
    // The draw can be exactly 0, so without the first test a chance of 0 could still succeed. A
    // chance of 1 passes on every draw.
    return chance > 0 && GetFRandom() <= chance;
}

std::shared_ptr<AnimationState> InterpolateAnimation(Animation& animation, std::string_view name, float frames,
                                                     WrapMode wrapMode) {
    const std::shared_ptr<AnimationState> state = animation.State(name);
    if (!state) return nullptr;
    // The state then reads ClampForever, not Once, so its end is told by its time, as
    // IsAnimationPlaying does.
    state->wrapMode = wrapMode == WrapMode::Once ? WrapMode::ClampForever : wrapMode;
    animation.CrossFade(name, Frame::FrameToSecond(frames));
    // Rewinds a clip that was already part of the way through; a fade over 15 frames takes half a
    // second.
    state->time = 0;
    return state;
}

bool IsAnimationPlaying(const std::shared_ptr<AnimationState>& state) {
    // A loop counts even while its state is disabled. Other modes count until the time reaches the
    // length.
    return state && (state->wrapMode == WrapMode::Loop || (state->enabled && state->time < state->Length()));
}

void PauseAnimation(Animation& animation, bool pause) {
    // Resuming sets 1, so a clip that ran at another speed before the pause does not get it back.
    for (const std::shared_ptr<AnimationState>& state : animation.States()) state->speed = pause ? 0 : 1;
}

void DestroyAll(Ref<SceneObject> object, float frames) {
    if (object) object->Destroy(Frame::FrameToSecond(frames));
}

namespace {

constexpr std::string_view kInstanceSuffix = " (Instance)";

bool IsNamed(const Material& material, std::string_view name) {
    std::string_view own = material.name;
    // One suffix is removed: "Glow (Instance)" matches "Glow", but "Glow (Instance) (Instance)"
    // does not. The full name is compared as well.
    if (own.ends_with(kInstanceSuffix)) own.remove_suffix(kInstanceSuffix.size());
    return material.name == name || own == name;
}

}  // namespace

std::shared_ptr<Material> SearchMaterial(const std::vector<Ref<Renderer>>& renderers, std::string_view name) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer && IsNamed(*renderer->SharedMaterial(), name)) return renderer->SharedMaterial();
    }
    return nullptr;
}

std::shared_ptr<Material> SearchMaterial(const std::vector<Ref<Renderer>>& renderers, std::string_view objectName,
                                         std::string_view name) {
    for (const Ref<Renderer>& renderer : renderers) {
        // The object's name has to match exactly, with no suffix removed. The first hit in list
        // order wins.
        if (renderer && renderer->Object()->Name() == objectName && IsNamed(*renderer->SharedMaterial(), name)) {
            return renderer->SharedMaterial();
        }
    }
    return nullptr;
}

void SetRenderOrder(const SceneObject& tree, int order) {
    // Inactive objects are included, so parts that are shown later already have the right queue.
    SetRenderOrder(tree.GetComponentsInChildren<Renderer>(Search::IncludeInactive), order);
}

void SetRenderOrder(const std::vector<Ref<Renderer>>& renderers, int order) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) SetRenderOrder(*renderer, order);
    }
}

void SetRenderOrder(Renderer& renderer, int order) {
    SetRenderOrder(*renderer.SharedMaterial(), order);
}

void SetRenderOrder(Material& material, int order) {
    material.queue = order;
}

void SetRenderColor(const std::vector<Ref<Renderer>>& renderers, Color color) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) SetRenderColor(*renderer, color);
    }
}

void SetRenderColor(Renderer& renderer, Color color) {
    SetMaterialColor(*renderer.SharedMaterial(), color);
}

void SetMaterialColor(Material& material, Color color) {
    material.color = color;
}

void SetTextureOffset(const std::vector<Ref<Renderer>>& renderers, Vector2 offset) {
    for (const Ref<Renderer>& renderer : renderers) {
        // The offset replaces the old one, so a caller that scrolls a texture has to keep the
        // running sum.
        if (renderer) renderer->SharedMaterial()->offset = offset;
    }
}

void EnableRender(const std::vector<Ref<Renderer>>& renderers, bool enable) {
    for (const Ref<Renderer>& renderer : renderers) EnableRender(renderer, enable);
}

void EnableRender(const Ref<Renderer>& renderer, bool enable) {
    if (renderer) renderer->SetEnabled(enable);
}

std::string getFractionString(int64_t numerator, int64_t denominator) {
    // 7 of 5 gives "5/5". There is no lower bound, so -1 of 5 gives "-1/5".
    return fmt::format("{}/{}", std::min(numerator, denominator), denominator);
}

}  // namespace tw::Helper
