/*
 * Starts one of two sets of emitters over the unit, then the base class's texts unless effects
 * were cancelled or the short form is on.
 */
#include "game/battle/effect/BattleUnitEffect_ChangeTolerance.h"

#include "game/battle/flow/BattleMainManager.h"

namespace tw {

DEFINE_COMPONENT(BattleUnitEffect_ChangeTolerance) {}

// The element and both statuses go unread here, so a null element does no harm.
void BattleUnitEffect_ChangeTolerance::SetParam(Vector3 pos, float zoom_scale, const BattleSkillParam::Element*,
                                                eDispUnitEffect eff, const RDHTypes::StatusChange&,
                                                const RDHTypes::StatusChange&) {
    m_StateCnt = 0;
    Object()->SetPosition(pos);
    if (eff == eDispUnitEffect::UpTolerance)
        UseEmitters({0, 1, 2}, zoom_scale, false);
    else
        UseEmitters({3, 4}, zoom_scale, false);
    if (m_rootParticle) m_rootParticle->SetLocalPosition({0, 0, 0});
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    // Without a manager the full form is assumed and the texts play.
    if (eff == eDispUnitEffect::CancelState || (mgr && mgr->isSimpleIndirectSkillEffect())) return;
    // The tolerances' own words come from the message-only effect; this one has none to lay out.
    PlayTexts();
}

}  // namespace tw
