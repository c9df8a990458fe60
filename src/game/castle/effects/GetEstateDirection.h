#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "game/castle/effects/GetEstateDirectionParticle.h"

namespace tw {

class Label;

/// The flight of collected coins or rice: small sprites burst out of the storehouse button and fly to the counter,
/// while a "+" amount rises from the button. The town reads once a frame whether some arrived.
class GetEstateDirection : public Component {
    COMPONENT(GetEstateDirection, Component);

public:
    enum class eAnswer { eNone, eEnd, eAllEnd };
    using eAnim = GetEstateDirectionParticle::eAnim;
    using ParticleParam = GetEstateDirectionParticle::ParticleParam;

    /// The town's flight; empty while its scene is not loaded.
    static inline Ref<GetEstateDirection> Instance;

    /// The tween group of the "+" amount's rise.
    static constexpr int AMOUNT_TWEEN_GROUP = 50;
    /// The amount stands a little in front of the button.
    static constexpr float AMOUNT_Z = -0.1f;

    /// Launches up to `emitNum` idle particles of that kind and shows "+" and `addNum` at the departure.
    void Launch(eAnim anim, int emitNum, int addNum);
    /// World positions, at depth 0.
    void SetDeperturePos(Vector3 worldPos);
    void SetDestinationPos(Vector3 worldPos);
    /// Reads once.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    /// The kinds that arrived in this frame.
    const std::vector<eAnim>& GetKilledAnimList() const { return m_KilledList; }
    bool IsPlay() const { return m_EmitNum > 0; }
    int GetEmitNum() const { return m_EmitNum; }
    /// Every particle in flight arrives at once.
    void ForceKill();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    eAnswer m_Answer = eAnswer::eNone;
    ParticleParam m_Param;
    std::shared_ptr<const ParticleParam> m_SharedParam;
    std::vector<Ref<GetEstateDirectionParticle>> m_ParticleArray;
    Ref<SceneObject> m_DeprTrans;
    Ref<SceneObject> m_DestTrans;
    Ref<SceneObject> m_KomeNumObject;
    Ref<Label> m_LabelKomeNum;
    Ref<SceneObject> m_RyoNumObject;
    Ref<Label> m_LabelRyoNum;
    int m_EmitNum = 0;
    std::vector<eAnim> m_KilledList;
    /// The town's own flight, which Instance reaches; a screen that keeps flights of its own clears it.
    bool m_bShared = true;
};

}  // namespace tw
