/*
 * Runs a fixed pool of particles as one flight. Launch wakes idle particles and shows the amount,
 * and the particles then move and end by themselves. Update gathers their answers each frame into
 * m_Answer and m_KilledList, which the owner has to read before the next Update clears the list.
 * m_EmitNum ties the two together: Launch raises it, and Update lowers it to the number still
 * active.
 */
#include "game/castle/effects/GetEstateDirection.h"

#include "game/core/clsUiRenderSupport.h"
#include "widgets/Label.h"
#include "widgets/UITweener.h"

namespace tw {

DEFINE_COMPONENT(GetEstateDirection) {
    BINDS(m_ParticleArray, m_DeprTrans, m_DestTrans, m_KomeNumObject, m_LabelKomeNum, m_RyoNumObject, m_LabelRyoNum);
    SETTINGS(m_Param, m_bShared);
}

void GetEstateDirection::OnDestroy() {
    // Another shared flight may have taken Instance over in its Awake; that one must stay.
    if (Instance.Get() == this) Instance = nullptr;
}

void GetEstateDirection::Awake() {
    if (m_bShared) Instance = this;
    // One copy serves the whole pool, so a change to m_Param after this does not reach the
    // particles.
    m_SharedParam = std::make_shared<const ParticleParam>(m_Param);
    for (const Ref<GetEstateDirectionParticle>& particle : m_ParticleArray) {
        if (!particle) continue;
        particle->Setup(m_SharedParam);
        particle->Object()->SetActive(false);
    }
    for (const Ref<SceneObject>& amount : {m_KomeNumObject, m_RyoNumObject}) {
        if (!amount) continue;
        clsUiRenderSupport::DispOn(amount);
        amount->SetActive(false);
    }
}

void GetEstateDirection::SetDeperturePos(Vector3 worldPos) {
    if (m_DeprTrans) m_DeprTrans->SetPosition({worldPos.x, worldPos.y, 0});
}

void GetEstateDirection::SetDestinationPos(Vector3 worldPos) {
    if (m_DestTrans) m_DestTrans->SetPosition({worldPos.x, worldPos.y, 0});
}

void GetEstateDirection::Launch(eAnim anim, int emitNum, int addNum) {
    m_Answer = eAnswer::eNone;
    m_KilledList.clear();
    for (const Ref<GetEstateDirectionParticle>& particle : m_ParticleArray) {
        if (emitNum < 1) break;
        // Particles still flying from an earlier launch are left to arrive.
        if (!particle || particle->Object()->IsActive()) continue;
        particle->Launch(m_DestTrans, m_DeprTrans, anim);
        // Adds to the count instead of setting it, because earlier particles may still fly: with 4
        // in flight and 10 launched it becomes 14. When too few are idle, the rest of emitNum is
        // dropped, while the label still shows the full addNum.
        ++m_EmitNum;
        --emitNum;
    }
    const bool coins = anim == eAnim::eZeni;
    const Ref<SceneObject>& amount = coins ? m_RyoNumObject : m_KomeNumObject;
    const Ref<Label>& label = coins ? m_LabelRyoNum : m_LabelKomeNum;
    if (!amount) return;
    amount->SetActive(true);
    if (label) label->SetText("+" + std::to_string(addNum));
    ResetTween(amount, true, AMOUNT_TWEEN_GROUP);
    PlayTween(amount, true, AMOUNT_TWEEN_GROUP);
    const Vector3 from = m_DeprTrans ? m_DeprTrans->Position() : amount->Position();
    amount->SetPosition({from.x, from.y, AMOUNT_Z});
}

void GetEstateDirection::Update() {
    m_KilledList.clear();
    if (m_EmitNum < 1) return;
    int flying = 0;
    for (const Ref<GetEstateDirectionParticle>& particle : m_ParticleArray) {
        if (!particle) continue;
        if (particle->Object()->IsActive()) ++flying;
        // Inactive particles are asked too, since a particle switches its object off as it
        // arrives. The answer reads once, so an arrival is listed in one frame only.
        if (particle->GetAnswer() == GetEstateDirectionParticle::eAnswer::eKill) {
            m_Answer = eAnswer::eEnd;
            m_KilledList.push_back(particle->GetAnimState());
        }
    }
    m_EmitNum = std::min(m_EmitNum, flying);
    // Replaces the eEnd set above when the last one lands. With 2 flying and one arriving the
    // count is 1 and eEnd stays; at 0 the early return keeps later frames from reporting again.
    if (m_EmitNum == 0) m_Answer = eAnswer::eAllEnd;
}

void GetEstateDirection::ForceKill() {
    for (const Ref<GetEstateDirectionParticle>& particle : m_ParticleArray) {
        // Only ends the particles; the count, the list and the answer follow in the next Update.
        if (particle && particle->Object()->IsActive()) particle->ForceKill();
    }
}

}  // namespace tw
