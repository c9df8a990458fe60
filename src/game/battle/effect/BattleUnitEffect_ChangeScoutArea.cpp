/*
 * Redraws the fog of a unit's side over time when a skill changes how far the unit sees. SetParam
 * restarts the clock, picks emitters and text by direction, and builds a timetable from the unit's
 * present sight and the skill's. Update then asks that timetable for a due sight and hands it to
 * the battle manager. The unit is held weakly, so the effect does not keep it alive.
 */
#include "game/battle/effect/BattleUnitEffect_ChangeScoutArea.h"

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/master/BattleTypes.h"
#include "game/master/GameMessage.h"
#include "game/rules/BattleUnit.h"
#include "messages/skill_window.h"

namespace tw {

DEFINE_COMPONENT(BattleUnitEffect_ChangeScoutArea) {}

namespace {

using eDispUnitEffect = BattleSkillParam::eDispUnitEffect;
constexpr auto& kSights = BattleUtil::VISIBLEAREA_HIERARCHY_INSKILL;
/// The text comes after half a second.
constexpr float kLabelDelay = 0.5f;

}  // namespace

// m_currentIndex is the cursor; m_EndIndex is one past the goal of a widening, or 0 for a
// narrowing. From index 1 to index 3 the end is 4, the step 0.5 s and the times 0, 1, 1.5, 2.
ScoutAreaSteps::ScoutAreaSteps(int currentArea, int skillArea) {
    for (int i = 0; i < std::ssize(kSights); ++i) {
        if (kSights[static_cast<size_t>(i)] == currentArea) m_currentIndex = i;
        if (kSights[static_cast<size_t>(i)] != skillArea) continue;
        // A match on the first entry means narrowing. The scan goes on, since the unit's own sight
        // may lie further along.
        if (i == 0) {
            m_EndIndex = 0;
            continue;
        }
        m_EndIndex = i + 1;
        break;
    }
    const float T = CHANGE_EFFECT_TIME;
    if (widens()) {
        // Each sight up to the new one in turn, the present one first at 1 s.
        const float step = m_EndIndex > 1 ? T / static_cast<float>(m_EndIndex - 1) : 0;
        for (int j = 0; j < m_EndIndex; ++j)
            m_ChangeCnt.push_back(j < m_currentIndex ? 0 : step * static_cast<float>(j - m_currentIndex) + 1);
        return;
    }
    // Down to the narrowest; a unit that already has it has no step to take.
    if (m_currentIndex == 0) {
        // The -1 makes Take refuse at once, and returning here avoids a division by zero below.
        m_currentIndex = -1;
        return;
    }
    // Times are stored by sight but used from the back: index 3 gives 2.5, 2, 1.5, 1.
    m_ChangeCnt.resize(static_cast<size_t>(m_currentIndex) + 1);
    for (int j = m_currentIndex; j >= 0; --j)
        m_ChangeCnt[static_cast<size_t>(j)] =
            T / static_cast<float>(m_currentIndex) * static_cast<float>(m_currentIndex - j) + 1;
}

// The cursor moves one entry per call even when several are due, so a long frame is caught up over
// later calls. A default-made object has no times, which the size check catches before indexing.
std::optional<int> ScoutAreaSteps::Take(float seconds) {
    const bool open = widens() ? m_currentIndex < m_EndIndex : m_currentIndex >= 0;
    if (!open || m_currentIndex >= std::ssize(m_ChangeCnt) ||
        seconds < m_ChangeCnt[static_cast<size_t>(m_currentIndex)])
        return std::nullopt;
    const int sight = kSights[static_cast<size_t>(m_currentIndex)];
    m_currentIndex += widens() ? 1 : -1;
    return sight;
}

void BattleUnitEffect_ChangeScoutArea::SetParam(Vector3 pos, float zoom_scale, BattleUnit& unit,
                                                const BattleSkillParam::Element& elem, eDispUnitEffect eff) {
    m_StateCnt = 0;
    m_unit = unit.weak_from_this();
    Object()->SetPosition(pos);
    const bool narrows = eff == eDispUnitEffect::ScoutAreaNarrow;
    if (narrows)
        UseEmitters({2}, zoom_scale);
    else
        UseEmitters({0, 1}, zoom_scale);
    if (m_rootParticle) m_rootParticle->SetLocalPosition({0, 0.3f * zoom_scale, 0});
    const float z = ScaleTexts(zoom_scale);
    m_steps = ScoutAreaSteps(unit.scoutArea(), elem.m_ScoutArea);
    // Only the narrowest sight and one wider than the second say so.
    if (narrows && elem.m_ScoutArea == 1) {
        FloatText(0, GameMessage::Get(Msg::BattleText_UseSkill_NarrowScoutArea), BattleStatusText::LABELCOLOR_DOWN,
                  POWERDOWN_LABELPOS_FROM * z, POWERDOWN_LABELPOS_TO * z, kLabelDelay);
    } else if (!narrows && elem.m_ScoutArea > 2) {
        FloatText(0, GameMessage::Get(Msg::BattleText_UseSkill_ExtendScoutArea), BattleStatusText::LABELCOLOR_UP,
                  POWERUP_LABELPOS_FROM * z, POWERUP_LABELPOS_TO * z, kLabelDelay);
    }
    PlayTexts();
}

void BattleUnitEffect_ChangeScoutArea::Update() {
    BattleUnitSignEffect::Update();
    const std::optional<int> sight = m_steps.Take(m_StateCnt);
    if (!sight) return;
    // The step is already spent, so without a unit or manager it is skipped, not retried.
    const auto unit = m_unit.lock();
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    // The fog of the unit's side, with the unit seeing as far as this step.
    if (unit && mgr) mgr->UpdateVisibleMap(unit->corps, false, {unit.get()}, *sight);
}

}  // namespace tw
