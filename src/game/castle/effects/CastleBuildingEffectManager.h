#pragma once

#include <memory>
#include <vector>

#include "game/effects/runtime/AnimEffectManager.h"

namespace tw {

class BuildingObject;
class CastleDestructEffect;
class Template;

/// Makes the town's presentations of single buildings from their templates and ends each once it is over.
class CastleBuildingEffectManager : public AnimEffectManager {
    COMPONENT(CastleBuildingEffectManager, AnimEffectManager);

public:
    /// Smoke scale per grid cell of building width.
    static constexpr float OFFSET_PARTICLE_SCALE = 0.2f;
    /// Downward shift of the smoke per grid cell of building depth, in local units.
    static constexpr float CENTER_OFFSET_Y = 30;
    /// Factor on the duration of the second smoke wave's position tweens.
    static constexpr float OFFSET_PARTICLE_SPEED = 3;
    /// The smoke rises this far per cell of depth, in world units.
    static constexpr float RISE_PER_CELL = 0.5f * 0.1f;
    /// The display layer of the smoke.
    static constexpr int SMOKE_LAYER = 21;

    static inline Ref<CastleBuildingEffectManager> s_Instance;
    static Ref<CastleBuildingEffectManager> Instance() { return s_Instance; }

    /// A smoke over a building at `pos` (world), for the zoom's local `scale` and the building's grid size; registered
    /// and ending itself. Returns its handle, and the effect in `eff`; 0 and nothing without a template.
    int BuildingDestructEffect(Ref<CastleDestructEffect>& eff, Vector3 pos, Vector3 scale, Vector3 gridSize);

    // The smokes of one destroy flow: one for each building, started one after another, and released together.
    /// A smoke over the building at the town's current zoom; it waits until StartSmoke.
    void CreateBuildingSmoke(const BuildingObject& building, float zoom);
    /// Whether a smoke of the flow still waits for its pictures.
    bool IsSmokeLoading() const;
    /// Starts the flow's smoke number `index`; nothing for a number it has not.
    void StartSmoke(int index);
    int GetSmokeCount() const { return static_cast<int>(m_TownSmokes.size()); }
    /// Ends every smoke of the flow and lets go of their shared pictures once.
    void ReleaseSmokes();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Template> m_SmokeTemplate;
    std::vector<int> m_TownSmokes;
};

}  // namespace tw
