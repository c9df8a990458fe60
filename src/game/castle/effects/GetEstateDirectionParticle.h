#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tw {

class FlipbookAnimationManagerNotEditor;
class Sprite;

/// One coin or grain of rice of the collection flight. It bursts out freely, brakes and falls a little, then steers to
/// the counter, shrinking as it comes near, and counts as arrived when it reaches the counter or leaves the screen.
/// Its body is simulated on the fixed steps: forces change the velocity by force / mass per second.
class GetEstateDirectionParticle : public Component {
    COMPONENT(GetEstateDirectionParticle, Component);

public:
    enum class eAnswer { eNone, eKill };
    /// Coins or rice: the flight's kinds, and the index of their animation name.
    enum class eAnim { eZeni = 0, eKome = 1 };

    struct ParticleParam {
        float m_MinSpeed = 60;
        float m_MaxSpeed = 110;
        /// Degrees either side of straight up.
        float m_EmitAngle = 70;
        FIELDS(m_MinSpeed, m_MaxSpeed, m_EmitAngle);
    };

    /// Seconds of the free burst before the steering starts.
    static constexpr float SEC = 0.4f;
    /// The sprite's size at launch, shrinking within one unit of the counter.
    static constexpr float SPRITE_SCALE = 48;
    /// The free burst brakes with this, and falls with GRAVITY.
    static constexpr float BRAKE = -0.05f;
    static constexpr Vector3 GRAVITY = {0, -0.01f, 0};
    /// The steering's pull grows as the square of the distance up to here.
    static constexpr float PULL_SQUARE = 0.125f;
    /// The area of the screen, in world units; a particle beyond it has arrived.
    static constexpr float TOP = 1;
    static constexpr float SIDE = 2;

    void Setup(const std::shared_ptr<const ParticleParam>& param);
    void Launch(const Ref<SceneObject>& dest, const Ref<SceneObject>& depr, eAnim anim);
    /// Reads once.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    eAnim GetAnimState() const { return m_AnimState; }
    void ForceKill() { Arrive(); }
    bool IsAlive() const { return m_bAlive; }
    /// Within this distance of the counter, in world units, the particle touches it.
    float arriveRadius = 0.06f;

    void AddForce(Vector3 force) { m_Force += force; }

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    void Arrive();
    Vector3 ToDestination() const;

    eAnswer m_Answer = eAnswer::eNone;
    Ref<FlipbookAnimationManagerNotEditor> m_anim;
    std::shared_ptr<const ParticleParam> m_param;
    Ref<SceneObject> m_DestTrans;
    Ref<Sprite> m_Sprite;
    float m_sec = 0;
    bool m_bAlive = false;
    eAnim m_AnimState = eAnim::eZeni;
    Vector3 m_Velocity{0};
    Vector3 m_Force{0};
    float m_Mass = 1;
};

}  // namespace tw
