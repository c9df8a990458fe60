// Whether a unit uses a skill, which one, and where it aims it.
#include <algorithm>

#include "game/master/BattleSkillEffects.h"
#include "game/rules/AI.h"
#include "game/rules/Battle.h"

namespace tw {

namespace {

constexpr float kPlayerSkillChance = 0.3f;
constexpr float kSkillChanceByTens[] = {0, 0, 0.1f, 0.25f, 0.4f, 0.5f, 0.65f, 0.8f, 0.9f, 1};
/// For the levels below 10.
constexpr float kSkillChanceByOnes[] = {1, 0, 0.3f, 0.3f, 0.5f, 0.8f, 1, 1, 1, 1};

/// A cell that a skill could be aimed at, and how many units of each side it would then affect.
struct Aim {
    GridCell cell;
    int allies = 0;
    int enemies = 0;
};

Aim CountHits(const BattleUnit& user, const BattleSkillParam::Element& skill, GridCell cell, auto covers) {
    const Battle& battle = user.GetBattle();
    Aim aim{cell};
    for (const BattleUnit* unit : battle.units.unitList()) {
        const glm::ivec2 place = unit->GetNextGridPos();
        if (unit->DeadinAI || !battle.map.HasCell(place) || !covers(place)) continue;
        const bool enemy = user.IsEnemyUnit(*unit);
        if (!(enemy && unit->IsHidden()) && unit->IsSkillTargetType(skill, user)) ++(enemy ? aim.enemies : aim.allies);
    }
    return aim;
}

/// Whether the area runs from the user's cell through the aim, so that where the user stands shapes it.
bool RunsFromUser(int areaID) {
    switch (BattleSkillParam::AreaType(areaID)) {
        case BattleSkillParam::eArea::Line:
        case BattleSkillParam::eArea::BoldLine:
        case BattleSkillParam::eArea::Blast:
        case BattleSkillParam::eArea::Hammer: return true;
        default: return false;
    }
}

std::vector<Aim> AimsInRange(BattleUnit& user, const BattleSkillParam::Ptr& skill, glm::ivec2 centre) {
    const int range = user.skillRange(*skill) % BattleSkillParam::kLineRange;
    int areaID = user.skillAreaID(*skill);
    if (range == 0 && areaID == BattleSkillParam::SkillAllRange_All) areaID += static_cast<int>(skill->m_TargetType);
    const std::vector<glm::ivec2> cells = user.GetSkillRange(true, skill.get(), range, areaID)->CoveredCells();

    // A chain depends on who stands where, and a line on where it runs from: each is drawn at every aim. Any other
    // area is drawn once, at the centre, and shifted to each aim.
    const bool chains = skill->m_SPAreaID == BattleSkillParam::eSPAreaID::GridChain;
    const bool perAim = chains || RunsFromUser(areaID);
    CellMapPtr area = perAim ? nullptr : user.GetSkillArea(true, areaID, centre, skill, -1, nullptr, true);
    std::vector<Aim> aims;
    for (glm::ivec2 cell : cells) {
        if (perAim) area = user.GetSkillArea(true, areaID, cell, skill, chains ? 0 : -1, nullptr, true);
        const glm::ivec2 shift = perAim ? glm::ivec2(0) : centre - cell;
        aims.push_back(CountHits(user, *skill, cell, [&](glm::ivec2 place) { return area->Covers(place + shift); }));
    }
    return aims;
}

std::vector<Aim> AimsAtUnits(const BattleUnit& user, const BattleSkillParam::Element& skill) {
    std::vector<Aim> aims;
    for (const BattleUnit* unit : user.GetBattle().units.unitList()) {
        const glm::ivec2 cell = unit->GetNextGridPos();
        if (!unit->DeadinAI)
            aims.push_back(CountHits(user, skill, cell, [&](glm::ivec2 place) { return place == cell; }));
    }
    return aims;
}

std::vector<Aim> PossibleAims(BattleUnit& user, const BattleSkillParam::Ptr& skill) {
    const glm::ivec2 centre = user.GetBattle().map.Size() / 2;
    if (skill->m_SPAreaID == BattleSkillParam::eSPAreaID::GridChain) return AimsInRange(user, skill, centre);
    switch (BattleSkillParam::AreaType(skill->m_AreaID)) {
        case BattleSkillParam::eArea::Select: return AimsAtUnits(user, *skill);
        case BattleSkillParam::eArea::All: return {CountHits(user, *skill, centre, [](glm::ivec2) { return true; })};
        case BattleSkillParam::eArea::UnitCross: {
            const CellMapPtr area = user.GetSkillArea(true, skill->m_AreaID, centre, skill, -1, nullptr, true);
            return {CountHits(user, *skill, centre, [&](glm::ivec2 place) { return area->Covers(place); })};
        }
        default: return AimsInRange(user, skill, centre);
    }
}

/// Whether the skill is for the user's own side. Nothing for a skill of which the AI cannot tell.
std::optional<bool> IsForAllies(const BattleSkillParam::Element& skill, bool simpleEffects) {
    if (skill.DealsDamage()) return false;
    const int up = BattleSkillParam::GetCnt_PowerUpStatus(skill) + BattleSkillParam::GetCnt_UpToleranceSkill(skill);
    const int down = BattleSkillParam::GetCnt_PowerDownStatus(skill, simpleEffects) +
                     BattleSkillParam::GetCnt_DownToleranceSkill(skill, true);
    if (up > 0 || down > 0) return up > down;
    if (skill.m_TargetType == BattleSkillParam::eTargetType::Player) return true;
    if (skill.m_TargetType == BattleSkillParam::eTargetType::Enemy) return false;
    return std::nullopt;
}

}  // namespace

int AI::ChooseSkill() const {
    const int first = m_unit.GetBattleSkillID(0), second = m_unit.GetBattleSkillID(1);
    if (second == -1) return first;
    if (m_unit.UnitType == eUnitType::Tenshu) return m_unit.GetBattleSkillID(m_battle.settings.tenshuSkillIndex);

    const auto affordable = [&](int slot) {
        const BattleSkillParam::Ptr skill = m_unit.GetBattleSkill(slot);
        return skill && m_unit.skillpoint >= skill->m_SkillPoint;
    };
    const float draw = m_battle.RandomFloatTSafe();
    if (!affordable(0)) return second;
    if (m_unit.BuildingElem) return m_unit.BuildingElem->m_UseRateSkill1 < draw ? second : first;
    return !affordable(1) || draw > 0.5f ? first : second;
}

BattleSkillParam::Ptr AI::UsableSkill(int skillID) const {
    const BattleSkillParam::Ptr skill = BattleSkillParam::GetByIntelligence(skillID, m_unit.intelligence);
    const bool usable = skill && m_unit.GetStatusChange().seal_skill == 0 && m_unit.skillpoint >= skill->m_SkillPoint;
    return usable ? skill : nullptr;
}

float AI::SkillChance() const {
    if (m_battle.isMyTurn() || m_unit.corps == m_battle.settings.ownCorps) return kPlayerSkillChance;
    const int tens = AILevel / 10;
    return tens > 0 ? kSkillChanceByTens[std::min(tens, 9)] : kSkillChanceByOnes[TargetingLevel()];
}

std::optional<GridCell> AI::IsUseSkill(const BattleSkillParam::Ptr& skill) const {
    const std::vector<Aim> aims = PossibleAims(m_unit, skill);
    const std::optional<bool> forAllies = IsForAllies(*skill, m_battle.settings.isSimpleIndirectSkillEffect);
    if (!forAllies) return std::nullopt;

    // The most units of the side that it is meant for, and none of the other. The first of equal aims wins.
    std::optional<GridCell> best;
    int most = 0;
    for (const Aim& aim : aims) {
        const int wanted = *forAllies ? aim.allies : aim.enemies, unwanted = *forAllies ? aim.enemies : aim.allies;
        if (unwanted > 0 || wanted <= most) continue;
        most = wanted;
        best = aim.cell;
    }
    return best;
}

}  // namespace tw
