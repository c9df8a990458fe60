/*
 * Picks emitters by whether turns grow or shrink, sets them over the unit, then floats one
 * matching text; in the short form the light plays without it.
 */
#include "game/battle/effect/BattleUnitEffect_ChangeTurn.h"

#include "game/battle/flow/BattleMainManager.h"
#include "game/master/GameMessage.h"
#include "messages/battle_status_texts.h"

namespace tw {

DEFINE_COMPONENT(BattleUnitEffect_ChangeTurn) {}

void BattleUnitEffect_ChangeTurn::SetParam(Vector3 pos, float zoom_scale, const BattleSkillParam::Element& elem,
                                           eDispUnitEffect eff) {
    Object()->SetPosition(pos);
    const bool shortens = eff == eDispUnitEffect::DownEffectTurn;
    if (shortens)
        UseEmitters({3, 4, 5}, zoom_scale);
    else
        UseEmitters({0, 1, 2}, zoom_scale);
    if (m_rootParticle) m_rootParticle->SetLocalPosition({0, 0.3f * zoom_scale, 0});
    const float z = ScaleTexts(zoom_scale);
    // This works out to a quarter of the text scale downward: 0.25 at z = 1, 0.125 at z = 0.5.
    if (m_rootExplain) ShiftTexts({0, (1 - z) * 0.25f - 0.25f, 0});
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    if (mgr && mgr->isSimpleIndirectSkillEffect()) return;
    // The sign of the turn change must agree with the direction; a change of 0 gets light but no
    // words.
    if (!shortens && elem.m_ChangeTurn > 0) {
        FloatText(0, GameMessage::Get(Msg::BattleText_UseSkill_SkillTurnUp), UpTurnColor, POWERUP_LABELPOS_FROM * z,
                  POWERUP_LABELPOS_TO * z, 0);
    } else if (shortens && elem.m_ChangeTurn < 0) {
        FloatText(0, GameMessage::Get(Msg::BattleText_UseSkill_SkillTurnDown), DownTurnColor,
                  POWERDOWN_LABELPOS_FROM * z, POWERDOWN_LABELPOS_TO * z, 0);
    }
    PlayTexts();
}

}  // namespace tw
