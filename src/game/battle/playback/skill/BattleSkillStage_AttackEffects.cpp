// Which skill animation of the battle's effect manager plays for an attack effect, and where. The few effects that the
// manager has no animation for are made by name, as before.
#include <optional>
#include <vector>

#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/skill/BattleChargeSkillEffect.h"
#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/battle/effect/skill/VolleyEffect.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/playback/skill/BattleSkillStage.h"
#include "game/battle/playback/skill/SkillHits.h"
#include "game/battle/playback/skill/SkillTiming.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "game/rules/BattleUnit.h"
#include "game/rules/BattleUtil.h"

namespace tw {
namespace {

using E = BattleSkillParam::eAttackSkillEffectID;
using eArea = BattleSkillParam::eArea;

/// The effect whose name this is; None for a name that no effect has.
E EffectOfName(std::string_view name) {
    // The ids are tried from 1 up to E::Crack and the first whose name matches wins. An id placed
    // after Crack in the enum would not be reached by this loop, and its name would count as
    // unknown.
    for (int id = 1; id <= static_cast<int>(E::Crack); ++id)
        if (SkillTiming::EffectName(static_cast<E>(id)) == name) return static_cast<E>(id);
    // None is an ordinary result, not an error. ActivateAttackEffect passes it on, and when no
    // animation claims it the effect is made by its name instead.
    return E::None;
}

/// The facings of the waves that a wave-line skill rolls, by its area.
std::vector<eDirection> WaveFacings(int areaID, eDirection user) {
    using enum eDirection;
    // Straight areas follow the user's facing, while crosses and strips roll along fixed facings
    // whichever way the user looks. Each facing in the list becomes one wave in the Area_WaveLine
    // case of ActivateAimedAnimation.
    switch (BattleSkillParam::AreaType(areaID)) {
        case eArea::Line:
        case eArea::Cannon:
        case eArea::BoldLine:
        case eArea::Blast: return {user};
        case eArea::Cross:
        case eArea::BoldCross: return {eLT, eRB, eLB, eRT};
        case eArea::Horizontal: return {eLB, eRT};
        case eArea::Vertical: return {eLT, eRB};
        // Area ids 2000 to 2099 whose type has no case above still roll one wave ahead of the
        // user. Area 2050 gives the user's facing, while 2100 gives an empty list and therefore no
        // wave.
        default: return areaID >= 2000 && areaID <= 2099 ? std::vector{user} : std::vector<eDirection>{};
    }
}

/// The animations that follow each target; nothing for any other effect.
/// `chip` is the aimed cell `pos` in the world.
std::optional<int> ActivateTargetAnimation(BattleAnimEffectManager& fx, E id, const BattleSkillParam::Element& skill,
                                           int n, BattleUnit& user, glm::vec2 pos, Vector3 chip,
                                           const SkillHits& targets) {
    // A result that holds a value means the effect was claimed here, even if the manager's handle
    // is 0. Only std::nullopt lets ActivateSkillAnimation go on to the aimed animations.
    switch (id) {
        case E::HomingLaser: {
            // The two lists are filled in step, so entry i of both speaks of the same target. A
            // target left out of one must be left out of the other.
            std::vector<BattleUnit*> units;
            std::vector<bool> avoided;
            for (const SkillTarget& target : targets.targets) {
                units.push_back(target.unit.get());
                avoided.push_back(target.FirstHit() == BattleUtil::AVOID_SKILL_DMG);
            }
            return fx.ActivateHomingLaserEffect(skill, user, n, units, avoided);
        }
        case E::Area_DimSlash: {
            // Each target takes the strokes up to the one before its first miss or dodge.
            std::vector<BattleUnit*> units;
            std::vector<int> strokes;
            std::vector<std::vector<bool>> deadly;
            for (const SkillTarget& target : targets.targets) {
                // The full number of strokes stands unless the loop below finds a miss or a dodge,
                // so a target with an empty damage list keeps it too.
                int count = skill.m_AttackNum;
                // The shorter of the attack number and the damage list ends the loop, so a short
                // list is not read past its end.
                for (int k = 0; k < skill.m_AttackNum && k < std::ssize(target.multiDamage); ++k) {
                    // The dodge test looks at the first hit whatever k is, so a dodge is already
                    // found at k = 0. There k - 1 would be -1, and the maximum with 0 turns it
                    // into no strokes.
                    if (target.multiDamage[k] == BattleUtil::MISS_DAMAGE ||
                        target.FirstHit() == BattleUtil::AVOID_SKILL_DMG) {
                        count = std::max(k - 1, 0);
                        break;
                    }
                }
                units.push_back(target.unit.get());
                strokes.push_back(count);
                deadly.push_back(target.deadlyBlow);
            }
            return fx.ActivateDimSlashEffect(user, chip, units, strokes, deadly, skill);
        }
        case E::Area_Volley:
        case E::Area_RandArrow:
        case E::Area_FanArrow: {
            // The three arrow effects take the same lists and differ only in the manager's call.
            // Entry i of damage holds the hits of entry i of units.
            std::vector<BattleUnit*> units;
            std::vector<std::vector<int>> damage;
            for (const SkillTarget& target : targets.targets) {
                units.push_back(target.unit.get());
                damage.push_back(target.multiDamage);
            }
            if (id == E::Area_Volley) return fx.ActivateVolleyEffect(pos, &user, units, skill, damage);
            if (id == E::Area_RandArrow) return fx.ActivateRandArrowEffect(pos, &user, units, skill, damage);
            return fx.ActivateFanArrowEffect(pos, &user, units, skill, damage);
        }
        default: return std::nullopt;
    }
}

}  // namespace

int BattleSkillStage::ActivateAttackEffect(std::string_view name, const Skill& skill, BattleUnit& user, glm::vec2 pos,
                                           int hits, const SkillHits& targets) {
    // Zero means that no animation claimed the effect, and only then is it made by name. The id
    // returned is therefore either a key of m_animations or a ticket of EffectManagerEx.
    // IsEffectPlaying and DeactivateEffect tell the two apart by looking in m_animations first.
    if (const int id = ActivateSkillAnimation(EffectOfName(name), skill, user, pos, hits, targets); id != 0) return id;
    return ActivateNamedEffect(name, skill, pos);
}

int BattleSkillStage::ActivateSkillAnimation(E id, const Skill& skill, BattleUnit& user, glm::vec2 pos, int n,
                                             const SkillHits& targets) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    // Without the animation manager the answer is 0, which sends the caller on to the effect made
    // by name.
    if (!effects) return 0;
    BattleAnimEffectManager& fx = *effects;
    std::vector<int> made;
    // Only positive handles are kept, so the group can end up empty although the effect was
    // claimed.
    const auto add = [&](int handle) {
        if (handle > 0) made.push_back(handle);
    };
    // The sources are asked in a fixed order, and the first to claim the effect ends the search:
    // the board, then the targets, then the aimed cell. The first two yield a single handle, while
    // the aimed one may start several animations and so fills the list itself.
    if (const std::optional<int> handle = fx.ActivateBoardSkillEffect(id, skill, n)) {
        add(*handle);
    } else if (const std::optional<int> handle =
                   ActivateTargetAnimation(fx, id, skill, n, user, pos, CellInWorld(pos), targets)) {
        add(*handle);
    } else if (!ActivateAimedAnimation(fx, id, skill, user, pos, n, targets, made)) {
        return 0;
    }
    // A wave-line skill whose area rolls no wave still has its animation: an id that plays nothing.
    m_animations[++m_lastAnimation] = std::move(made);
    // The counter is raised before it is used as the key, so it now names the group just stored.
    return m_lastAnimation;
}

bool BattleSkillStage::ActivateAimedAnimation(BattleAnimEffectManager& fx, E id, const Skill& skill, BattleUnit& user,
                                              glm::vec2 pos, int n, const SkillHits& targets, std::vector<int>& made) {
    // The cells are taken where the targets stand now and are not updated if a unit moves later.
    std::vector<GridCell> cells;
    for (const SkillTarget& target : targets.targets) cells.push_back(target.unit->GetGridPos());
    const Vector3 chip = CellInWorld(pos);
    const Vector3 origin{0, 0, 0};
    // The area comes from the user's own reading of the skill, not straight from the skill's
    // m_AreaID.
    const int area = user.skillAreaID(skill);
    const auto add = [&](int handle) {
        if (handle > 0) made.push_back(handle);
    };
    std::vector<BattleUnit*> struck;
    for (const SkillTarget& target : targets.targets) struck.push_back(target.unit.get());
    // A case that is found leads to true even if its animation gave no usable handle. Only the
    // default gives false, which makes ActivateSkillAnimation return 0 and leads to the effect
    // made by name.
    switch (id) {
        case E::Area_Fall:
        case E::Area_Burn:
            add(fx.ActivateAreaRushAttackEffect(chip, skillfx::Zoom(), skill, &user, pos, struck, n));
            break;
        case E::Area_Arrow:
            add(fx.ActivateAreaArrowAttackEffect(chip, skillfx::Zoom(), skill, &user, pos, struck, n));
            break;
        case E::Area_Gun:
        case E::Area_Gun_Pincer_fDLUR:
        case E::Area_Gun_Pincer_fDLDR:
        case E::Area_Gun_Pincer_fULUR:
        case E::Area_Gun_Pincer_fFour:
            add(fx.ActivateAreaGunAttackEffect(chip, skillfx::Zoom(), skill, &user, pos, struck, n));
            break;
        case E::Area_3Rush: add(fx.ActivateCuttingAttackEffect(chip, skill, n)); break;
        case E::Area_ThrustRush: add(fx.ActivateThrustRushEffect(chip, user.direction, skill, n)); break;
        // The tornado, the cannon, the meteor and the fire arrows are given the world's origin
        // instead of the aimed cell.
        case E::Area_Tornado: add(fx.ActivateTornadoEffect(origin, skill, n)); break;
        case E::Simplex_PenetrateArrow:
        case E::Simplex_HitArrow: {
            // The arrow flies at the first target, or at the aimed cell without one.
            const Vector3 at = targets.targets.empty() ? chip : skillfx::WorldOf(*targets.targets.front().unit);
            const Vector3 from = skillfx::WorldOf(user);
            add(id == E::Simplex_PenetrateArrow ? fx.ActivateThroughArrowEffect(at, skill, from)
                                                : fx.ActivateHitArrowEffect(at, skill, from));
            break;
        }
        case E::Area_GlassBulletHole: add(fx.ActivateGlassBulletHoleEffect(skill, &user, pos)); break;
        case E::Area_RiseLine: add(fx.ActivateRiseLineEffect(chip, user.direction, area, skill, n)); break;
        case E::Area_WaveLine:
            // An area without facings skips this loop, yet the effect still counts as claimed, so
            // it is not made by name as well.
            for (const eDirection facing : WaveFacings(area, user.direction))
                add(fx.ActivateWaveLineEffect(chip, facing, area, skill, n));
            break;
        case E::Area_RiseCross:
            add(fx.ActivateRiseLineEffect(chip, eDirection::eLT, area, skill, n));
            // The second line is added only for area ids above 99: area 99 rises along one line,
            // area 100 along two.
            if (area > 99) add(fx.ActivateRiseLineEffect(chip, eDirection::eRT, area, skill, n));
            break;
        case E::Area_Cannon: add(fx.ActivateCannonEffect(origin, skill, n)); break;
        case E::Area_ThunderBolt:
            add(fx.ActivateThunderBoltEffect(area, pos, cells, skill.m_SPAreaID, &skill, n));
            break;
        case E::Area_MultiShoot_fUnder:
            add(fx.ActivateFourDirShotEffect(static_cast<int>(skill.m_EffectID), area, pos, cells, skill.m_SPAreaID,
                                             skill, n));
            break;
        case E::Area_FireSnare:
            add(fx.ActivateFireSnareEffect(chip, area, pos, cells, skill.m_SPAreaID, skill, n));
            break;
        case E::Area_Meteor: add(fx.ActivateMeteorEffect(origin, area, skill, n)); break;
        case E::Area_FireArrows: add(fx.ActivateFireArrowsEffect(origin, area, skill, n)); break;
        case E::ExtraBoldLaser:
            // The laser starts from the user's own cell, so the aimed cell plays no part here.
            add(fx.ActivateExtraBoldLaserEffect(CellInWorld(user.GetGridPos()), user.direction, area, skill, n));
            break;
        case E::KingsArmy: add(fx.ActivateKingsArmyEffect(skill, &user, pos)); break;
        case E::SpearSlow: add(fx.ActivateSpearSlowEffect(skill, &user, skillfx::WorldOf(user), chip)); break;
        default: return false;
    }
    return true;
}

int BattleSkillStage::ActivateNamedEffect(std::string_view name, const Skill& skill, glm::vec2 pos) {
    if (!EffectManagerEx::Instance) return 0;
    // A skill's picture is tinted with the colour of its row, so that skills of one kind still tell apart.
    EffectParams params;
    // Without a tint the parameters stay empty and the effect is created with none.
    if (const std::optional<Color> tint = SkillTint(skill.m_EffectColor)) params.emplace_back(*tint);
    // The ticket travels as a plain int, and IsEffectPlaying and DeactivateEffect cast it back to
    // AssetTicket.
    return static_cast<int>(
        EffectManagerEx::Instance->Create("Skill" + std::string(name), 0, clsCommonDefine::UiMiddleGame,
                                          EffectManagerEx::eType::Particles, CellInWorld(pos), params));
}

std::vector<bool> BattleSkillStage::HitsShownByEffect(int id, int target) const {
    const auto group = m_animations.find(id);
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    // An empty list means that nothing is known about single hits here. Effects made by name end
    // up here too, since their tickets are not stored in m_animations.
    if (group == m_animations.end() || !effects) return {};
    // The first animation of the group that carries one of the two components answers for the
    // whole group. Handles whose effect is gone are passed over.
    for (const int handle : group->second) {
        const Ref<AnimEffectBase> effect = effects->GetAnimEffect(handle);
        if (!effect) continue;
        if (const Ref<VolleyEffect> volley = effect->Object()->GetComponent<VolleyEffect>())
            return volley->GetDispDamage(target);
        // A charge strikes each of its targets once, all at its arrival.
        if (const Ref<BattleChargeSkillEffect> charge = effect->Object()->GetComponent<BattleChargeSkillEffect>())
            return {charge->HitShown(static_cast<size_t>(target))};
    }
    return {};
}

int BattleSkillStage::ActivateChargeEffect(const Skill& skill, BattleUnit& user, const std::vector<GridCell>& tracks,
                                           const SkillHits& targets) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    // A path of fewer than three cells starts no charge. The check also guarantees that the first
    // two cells read for the facing below exist.
    if (!effects || tracks.size() < 3) return 0;
    std::vector<Vector3> points;
    for (const GridCell& cell : tracks) points.push_back(CellInWorld(cell));
    std::vector<BattleChargeSkillEffect::Target> aims;
    const int penetrate = user.GetStatusChange().penetrate;
    // Targets that are not struck are listed as well, marked as such. That keeps the list in the
    // order of targets.targets, so the target number that HitsShownByEffect hands to HitShown
    // still means the same unit.
    for (const SkillTarget& target : targets.targets) {
        BattleUnit& unit = *target.unit;
        const bool self = unit.IsSameUnit(user);
        const bool reflects = BattleUtil::IsReflect(unit.GetStatusChange().reflect_skill, &skill, penetrate);
        aims.push_back({.unit = &unit, .world = CellInWorld(unit.GetGridPos()), .struck = !self && !reflects});
    }
    // The first step of the path sets the facing. If it gives no direction, the user keeps the one
    // it has.
    eDirection dir = FacingTowards(tracks[0], tracks[1]);
    if (dir == eDirection::eNone) dir = user.direction;
    const int handle = effects->ActivateChargeAttackEffect({}, tracks, points, skill, &user, dir, std::move(aims));
    if (handle <= 0) return 0;
    m_animations[++m_lastAnimation] = {handle};
    return m_lastAnimation;
}

// This only tells the charge to go into its end state. The group stays in m_animations, so
// IsEffectPlaying can still follow it until DeactivateEffect removes it.
void BattleSkillStage::EndChargeEffect(int id) {
    const auto group = m_animations.find(id);
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (group == m_animations.end() || !effects) return;
    for (const int handle : group->second) {
        const Ref<AnimEffectBase> effect = effects->GetAnimEffect(handle);
        if (const Ref<BattleChargeSkillEffect> charge = ComponentOf<BattleChargeSkillEffect>(effect))
            charge->SetEndState();
    }
}

bool BattleSkillStage::IsEffectPlaying(int id) const {
    if (const auto group = m_animations.find(id); group != m_animations.end()) {
        const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
        if (!effects) return false;
        // One animation still running keeps the whole group playing, so a wave-line skill with
        // four waves ends with its last wave.
        for (const int handle : group->second)
            if (effects->IsPlaying(handle)) return true;
        // An animation that plays nothing lasts its skill's wait.
        return group->second.empty();
    }
    if (!EffectManagerEx::Instance) return false;
    const EffectManagerEx& named = *EffectManagerEx::Instance;
    // An effect whose picture could not be made lasts its stated time, so its numbers still come on time.
    const auto ticket = static_cast<AssetTicket>(id);
    // IsEffEnd is asked only once Sync reports true. Until then the effect counts as playing.
    return !named.Sync(ticket) || !named.IsEffEnd(ticket);
}

void BattleSkillStage::DeactivateEffect(int id) {
    // The group is erased even when the manager is gone, so no stale key remains. The erase comes
    // after the loop because the loop still reads the group's handles.
    if (const auto group = m_animations.find(id); group != m_animations.end()) {
        if (const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance())
            for (const int handle : group->second) effects->Deactivate(handle);
        m_animations.erase(group);
        return;
    }
    if (EffectManagerEx::Instance) EffectManagerEx::Instance->Delete(static_cast<AssetTicket>(id));
}

}  // namespace tw
