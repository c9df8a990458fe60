/*
 * Draws one battle building from the state of its BattleUnit and plays its wear, fall and revival.
 * Create builds the pictures and enters the figure in a shared list, through which Of finds it
 * again by its unit. From then on Update polls the unit's HP and died flag, moves m_state on,
 * advances the attack's compound animation and ends in Place, which sets positions, depths and
 * colours anew. Data also flows back: buildingLevel is written to the unit as stages go.
 * StartCompoundAnim takes an id such as AttackAnimID gives, and the shots its steps loose gather
 * in m_fired until TakeFiredSlots empties it.
 */
#include "game/battle/units/BattleBuildingUnitObject.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/Time.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/units/BattleFiercePoints.h"
#include "game/battle/units/BattleShot.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/core/SoundManager.h"
#include "game/data/SystemDataManager.h"
#include "game/rules/BattleMapData.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eCorps = BattleUtil::eCorps;
using eSE = SoundManager::eSE;

constexpr const char* kAtlas = "BattleBuildings";
/// The pictures of the buildings' compound animations: their soldiers at work and their smoke.
constexpr const char* kAnimAtlas = "BattleBuildingAnim";
/// A picture of a compound animation fades in and out this fast.
constexpr float kCompoundFadeSeconds = 0.15f;
constexpr const char* kCastleBase = "eBuilding_multi_castle_00";
/// Pictures in chip pixels: a tower rises above its chip's frame, a camp fills it.
constexpr Vector2 kTallSize{128, 176}, kChipSize{128, 128};
/// A building draws in front of the chip of its cell, like a unit.
constexpr float kInFrontOfChip = 0.2f;
/// A stage goes every half second; a clip frame stands half a second.
constexpr float kStageSeconds = 0.5f, kFrameSeconds = 0.5f;
/// The fall: a building shrinks and fades over this long; the keep sinks off its base at 3 s and goes at 6 s.
constexpr float kFadeSeconds = 0.6f, kKeepSinkAt = 3, kKeepGoneAt = 6, kKeepSink = 30;
/// The keep bursts into flame once the view has drawn back over the castle.
constexpr float kKeepBurnsAt = 1;
constexpr float kShakeSeconds = 0.5f, kShakePixels = 3, kBlinkSeconds = 0.5f;
/// The keep comes down with a crash louder than any other sound of the battle.
constexpr float kKeepFallVolume = 5;
/// A ruin lies just behind where its building stood, under what walks over it.
constexpr float kRuinBehind = 0.05f;

// The one list of figures, shared by Create, Of, DeleteAll and OnDestroy. An entry can outlast its
// component and then tests false, so readers sweep or skip such entries before using them.
std::vector<Ref<BattleBuildingUnitObject>>& Figures() {
    static std::vector<Ref<BattleBuildingUnitObject>> figures;
    return figures;
}

// Picks the body's frame in Build: 128 by 176 chip pixels for each type but the headquarters,
// gates and storehouses included.
bool Tall(eUnitType type) {
    return type != eUnitType::Headquarters;
}

// Only these types wear down in stages. LessenFor, the idle check in Update and the stepwise fall
// all ask here, so a new type with stages has to be added here and given its levels in LessenFor.
bool LosesStages(eUnitType type) {
    return type == eUnitType::Turrent || type == eUnitType::Yagura;
}

/// A building crashes down lower the more it counted: the boss's lower still.
float DestroyPitch(bool boss) {
    return boss ? 1.f / 3 : 0.5f;
}

void PlaySe(eSE se, float volume, float pitch) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(se, volume, pitch);
}

/// The walls that join a building: those on the cells along its side at x - 1 that run along x to it, and those along
/// its side at y - 1 that run along y.
constexpr int kWallsAlongX[] = {34, 36, 39, 40, 41, 43, 44};
// Chips 39, 40, 41 and 44 stand in both lists, so a wall of these kinds joins a building from
// either side.
constexpr int kWallsAlongY[] = {35, 37, 39, 40, 41, 42, 44};

/// Draws the tops of the walls that join the building again over its foot, as the upper chips of their cells.
void RaiseWallTops(const Ref<SceneObject>& parent, const BattleUnit& unit) {
    // Without a builder on the parent or a chip manager nothing is raised; the building itself is
    // unaffected.
    const Ref<BattleObjectBuilder> builder = parent ? parent->GetComponent<BattleObjectBuilder>() : nullptr;
    const Ref<BattleMapChipManager>& chips = BattleMapChipManager::Instance;
    if (!builder || !chips) return;
    const BattleMapData& map = unit.GetBattle().map;
    const glm::ivec2 origin(unit.GetGridPos());
    // Raises one cell's wall top if the map holds one of the given wall chips there; a cell for
    // which the builder makes no chip is passed over.
    const auto raise = [&](glm::ivec2 cell, bool x_line, std::span<const int> walls) {
        if (std::ranges::find(walls, map.getMapData(cell)) == walls.end()) return;
        if (const Ref<SceneObject> top = builder->CreateUpperMapChip(unit.UnitType, GridCell(cell), x_line, map))
            chips->AddAdditionalChip(top, GridCell(cell), BattleMapChipManager::eAChipType::wall);
    };
    // Walks the two sides next to the origin. A 2 by 2 building at (5, 5) checks (4, 5) and (4, 6)
    // for walls along x, then (5, 4) and (6, 4) for walls along y.
    for (int i = 0; i < unit.size.y; ++i) raise(origin + glm::ivec2(-1, i), true, kWallsAlongX);
    for (int i = 0; i < unit.size.x; ++i) raise(origin + glm::ivec2(i, -1), false, kWallsAlongY);
}

}  // namespace

DEFINE_COMPONENT(BattleBuildingUnitObject) {}

std::string BattleBuildingUnitObject::SpriteName(eUnitType type, int level, eCorps corps, eDirection facing,
                                                 int frame) {
    // Levels 4 to 6 share the pictures of 1 to 3: a turret of level 5 at frame 1 gives
    // eBuilding_multi_gun_02b. The clamps below keep a level outside the range on a valid picture
    // number.
    const int l = level > 3 ? level - 3 : level;
    const char suffix = frame == 1 ? 'b' : 'a';
    switch (type) {
        case eUnitType::Turrent: return fmt::format("eBuilding_multi_gun_{:02}{}", std::clamp(l, 1, 3), suffix);
        case eUnitType::Yagura: return fmt::format("eBuilding_multi_arrow_{:02}{}", std::clamp(l, 1, 3), suffix);
        case eUnitType::ReinforceYagura:
            return fmt::format("eBuilding_multi_support_{:02}{}", std::clamp(l, 1, 3), suffix);
        case eUnitType::Tenshu: {
            // The keep has two pictures, and its levels 3 and 4 use them again: level 3 gives 1
            // and level 4 gives 2. Anything higher is clamped to 2.
            const int k = std::clamp(level > 2 ? level - 2 : level, 1, 2);
            return frame == 0 ? fmt::format("commander_lv{}_00", k)
                              : fmt::format("commander_lv{}_idling_0{}", k, frame);
        }
        // The map draws a gate's walls; the gatehouse between them is the building's own picture.
        case eUnitType::Gate: return fmt::format("BattleBuildings_gate_0{}", l >= 2 ? 2 : 1);
        case eUnitType::FoodStorehouse: return "BattleBuildings_storehouse_01";
        case eUnitType::Headquarters: {
            // A camp ignores level and frame; only its side and whether it faces eLT or eRT choose
            // the picture.
            const bool away = facing == eDirection::eLT || facing == eDirection::eRT;
            return fmt::format("unit_{}_honjin_{}", corps == eCorps::East ? "red" : "blue", away ? 'c' : 'a');
        }
        default: return "";
    }
}

int BattleBuildingUnitObject::LessenFor(eUnitType type, int level, int hp, int maxHP) {
    // A unit without soldiers counts as having lost no stage, because its end is shown by the fall
    // and not by wear.
    if (!LosesStages(type) || hp < 1) return 0;
    if (level == 2 || level == 5) return hp <= maxHP / 2 ? 1 : 0;
    // The deeper loss is tested first, since HP at a third also lies under two thirds. The
    // divisions are whole: with maxHP 100 the bounds are 66 and 33, so 67 loses nothing, 66 loses
    // one stage and 33 loses two.
    if (level == 3 || level == 6) return hp <= maxHP / 3 ? 2 : hp <= 2 * maxHP / 3 ? 1 : 0;
    return 0;
}

Ref<BattleBuildingUnitObject> BattleBuildingUnitObject::Create(const Ref<SceneObject>& parent, BattleUnit& unit) {
    const Ref<SceneObject> object = SceneObject::Create(fmt::format("Building_{}", unit.uniqueID), parent);
    const Ref<BattleBuildingUnitObject> figure = object->AddComponent<BattleBuildingUnitObject>();
    figure->Build(unit);
    RaiseWallTops(parent, unit);
    // Entered in the list only once built, so a figure that Of returns has its unit and its
    // pictures.
    Figures().push_back(figure);
    BattleFierceBadge::Create(object, unit);
    return figure;
}

Ref<BattleBuildingUnitObject> BattleBuildingUnitObject::Of(const BattleUnit& unit) {
    // Drops entries whose component is gone before the search reads m_unit through them. A figure
    // whose unit has expired locks to null and so matches no unit.
    std::erase_if(Figures(), [](const Ref<BattleBuildingUnitObject>& figure) { return !figure; });
    for (const Ref<BattleBuildingUnitObject>& figure : Figures()) {
        if (figure->m_unit.lock().get() == &unit) return figure;
    }
    return {};
}

// Takes down every figure and empties the list, so that a later Of finds none of them.
void BattleBuildingUnitObject::DeleteAll() {
    for (const Ref<BattleBuildingUnitObject>& figure : Figures()) {
        if (!figure) continue;
        figure->Object()->SetActive(false);
        figure->Object()->Destroy();
    }
    Figures().clear();
}

bool BattleBuildingUnitObject::IsFallShown(const BattleUnit& unit) {
    const Ref<BattleBuildingUnitObject> figure = Of(unit);
    // A unit that still stands with a figure also answers false, as only the end of the fall, or
    // being built already fallen, sets Dead.
    return !figure || figure->m_state == eState::Dead;
}

// The looped sound and the castle's fire do not hang under this object, so they would go on after
// it unless they were stopped here.
void BattleBuildingUnitObject::OnDestroy() {
    if (m_loopSe && SoundManager::Instance) SoundManager::Instance->StopSeMulti(m_loopSe);
    EndCastleFall();
    std::erase_if(Figures(), [this](const Ref<BattleBuildingUnitObject>& figure) { return figure.Get() == this; });
}

void BattleBuildingUnitObject::Build(BattleUnit& unit) {
    m_unit = unit.weak_from_this();
    m_type = unit.UnitType;
    // The full level is fixed here and all lost stages are counted from it. The unit's
    // buildingLevel is only the fallback, because this class lowers that value as stages go.
    m_fullLevel = unit.BuildingElem ? unit.BuildingElem->m_Level : std::max(unit.buildingLevel, 1);
    const auto make = [&](const char* name, Vector2 size) {
        const Ref<SceneObject> object = SceneObject::Create(name, Object());
        const Ref<Sprite> sprite = object->AddComponent<Sprite>();
        sprite->SetAtlas(Atlas::Load(kAtlas));
        sprite->SetPivot(Pivot::Bottom);
        sprite->SetSize(size * BattleMapChipManager::chipScale() * (unit.isLargeSize() ? 1.5f : 1.f));
        return sprite;
    };
    // Only the keep gets a base. Place later takes the presence of m_base as the sign that the
    // body stands raised and can sink.
    if (m_type == eUnitType::Tenshu) {
        m_base = make("Base", kChipSize);
        m_base->SetSpriteName(kCastleBase);
    }
    m_body = make("Body", Tall(m_type) ? kTallSize : kChipSize);
    // Kept as the unscaled size. Place multiplies it afresh each frame, so the shrinking of a fall
    // does not build up on itself.
    m_bodySize = Vector2(m_body->Object()->LocalScale());
    m_damage = make("Damage", kChipSize);
    m_damage->Object()->SetLocalPosition({0, 24 * BattleMapChipManager::chipScale(), -0.01f});
    m_damage->SetEnabled(false);
    if (m_body && m_base) m_body->Object()->SetLocalPosition({0, 18 * BattleMapChipManager::chipScale(), -0.01f});
    // A building re-created in a battle under way shows the stages its soldiers have cost it; one that had fallen
    // already, as a resumed raid brings it, stands as its ruin and does not fall again.
    SetLessen();
    // Going straight to Dead passes over StartFall, which Update calls only from Idle or
    // WaitBuildingLessen.
    if (unit.HP < 1 || unit.died) {
        m_state = eState::Dead;
        m_alpha = 0;
        LeaveRuin();
    }
    Place();
}

void BattleBuildingUnitObject::ShowLevel(int level) {
    m_shownLevel = std::max(level, 1);
    const auto unit = m_unit.lock();
    // Two frames alternate on the running clock: 0.7 s gives frame 1 and 1.3 s gives frame 0
    // again. Outside Idle the clip is held at frame 0.
    const int frame = static_cast<int>(m_frameCnt / kFrameSeconds) % 2;
    if (m_body && unit)
        m_body->SetSpriteName(
            SpriteName(m_type, m_shownLevel, unit->corps, unit->direction, m_state == eState::Idle ? frame : 0));
    // The damage picture follows the stages missing from the shown level: one lost shows the first
    // picture, two or more the second, none hides it.
    const int lost = m_fullLevel - m_shownLevel;
    if (m_damage) {
        m_damage->SetEnabled(lost > 0 && m_state != eState::Disappear);
        m_damage->SetSpriteName(fmt::format("BattleBuildings_damage_0{}", std::clamp(lost, 1, 2)));
    }
}

void BattleBuildingUnitObject::SetLessen() {
    const auto unit = m_unit.lock();
    if (!unit) return;
    const int lost = LessenFor(m_type, m_fullLevel, unit->HP, unit->maxHP);
    // Stages never come back here: if soldiers have been regained, the earlier loss stays and only
    // the picture is refreshed. For a level 3 turret with 30 of 100 soldiers, lost is 2 and
    // buildingLevel becomes 1.
    if (lost <= m_lessenNum) return ShowLevel(m_fullLevel - m_lessenNum);
    m_lessenNum = lost;
    unit->buildingLevel = m_fullLevel - m_lessenNum;
    ShowLevel(unit->buildingLevel);
}

void BattleBuildingUnitObject::Lessen(int lessenNum) {
    const auto unit = m_unit.lock();
    // A number no higher than the present loss is ignored, so asking again for the same stages
    // does not restart the show.
    if (!unit || unit->isDead() || unit->HPinAI < 1 || lessenNum <= m_lessenNum) return;
    CrumbleStart(1);
    if (SoundManager::Instance) {
        // The old loop is stopped before its handle is overwritten; otherwise nothing could stop
        // it any more.
        if (m_loopSe) SoundManager::Instance->StopSeMulti(m_loopSe);
        m_loopSe = SoundManager::Instance->PlaySeMulti(eSE::Move3, 1, 1.f / 6);
    }
    // The picture steps up from the old count while m_lessenNum already holds the new one.
    // LessenNum() is therefore ahead of both the picture and the unit's buildingLevel until Update
    // finishes the steps.
    m_disappearIndex = m_lessenNum;
    m_lessenNum = lessenNum;
    m_state = eState::WaitBuildingLessen;
    m_stateCnt = 0;
}

void BattleBuildingUnitObject::TakeHit() {
    m_hitBlink = kBlinkSeconds;
}

void BattleBuildingUnitObject::CrumbleStart(float dustSize) {
    m_shake = kShakeSeconds;
    // The dust hangs under the parent, not the figure, so it neither shrinks nor goes with the
    // building. Its lower z puts it in front. The looped sound is left to the callers.
    BattleShot::Flash(Object()->Parent(), "BattleHits_dust",
                      Object()->LocalPosition() + Vector3(0, 20 * BattleMapChipManager::chipScale(), -0.5f),
                      dustSize * 1.2f, 1.2f);
}

void BattleBuildingUnitObject::StartFall(const BattleUnit& unit) {
    m_stateCnt = 0;
    // The attack's pictures have their own sprites, which the building's fade in Place does not
    // touch, so they go before the fall begins.
    ClearCompoundAnimSprite();
    CrumbleStart(m_type == eUnitType::Tenshu ? 2 : 1.4f);
    if (SoundManager::Instance) {
        if (m_loopSe) SoundManager::Instance->StopSeMulti(m_loopSe);
        const bool keep = m_type == eUnitType::Tenshu;
        m_loopSe = SoundManager::Instance->PlaySeMulti(eSE::Move3, keep ? 2.f : 1.f, keep ? 1.f / 7 : 1.f / 6);
    }
    if (m_type == eUnitType::Tenshu) {
        m_state = eState::DisappearTenshu;
        PlaySe(eSE::Attack3, kKeepFallVolume, 0.2f);
        return;
    }
    // A turret or watchtower crumbles stage by stage down to its lowest; others stand one step first.
    m_disappearIndex = LosesStages(m_type) ? m_fullLevel - unit.buildingLevel : 0;
    m_state = eState::DisappearBuilding;
}

// Advances the fall by one frame. m_stateCnt is set back at each change of stage, so the limits
// count from the start of the present one.
void BattleBuildingUnitObject::UpdateFall(float seconds) {
    const auto unit = m_unit.lock();
    m_stateCnt += seconds;
    switch (m_state) {
        case eState::DisappearBuilding:
            if (m_stateCnt <= kStageSeconds) return;
            m_stateCnt = 0;
            // A full level 3 that had lost nothing shows level 2 after 0.5 s and level 1 after 1
            // s, then starts to fade at 1.5 s. A type without stages fades after the first half
            // second.
            if (LosesStages(m_type) && m_fullLevel - m_disappearIndex > 1) {
                ++m_disappearIndex;
                m_shake = kShakeSeconds / 2;
                ShowLevel(m_fullLevel - m_disappearIndex);
                PlaySe(eSE::Attack3, 1, 0.5f);
                return;
            }
            m_state = eState::Disappear;
            PlaySe(eSE::eBuild_Destroy, 1, DestroyPitch(unit && unit->isBoss));
            return;
        case eState::DisappearTenshu:
            // Update has already taken this frame's time off the shake, so lifting it to at least
            // 0.1 here keeps the keep trembling whenever Place reads it.
            m_shake = std::max(m_shake, 0.1f);
            // Zero means that no fire is lit yet, so an attempt that found no effect manager is
            // made again on the next frame.
            if (m_castleFall == 0 && m_stateCnt >= kKeepBurnsAt) StartCastleFall();
            // The sinking takes 1.5 s: at 3.75 s the keep is 15 chip pixels down, and from 4.5 s
            // on it stays at 30.
            if (m_stateCnt > kKeepSinkAt) m_sink = std::min((m_stateCnt - kKeepSinkAt) / 1.5f, 1.f) * kKeepSink;
            // The keep's crash was its fall; it fades without another.
            if (m_stateCnt > kKeepGoneAt) {
                m_stateCnt = 0;
                m_state = eState::Disappear;
            }
            return;
        case eState::Disappear:
            // Halfway, at 0.3 s, alpha is 0.5, and Place draws the body at 0.6 + 0.4 * 0.5 = 0.8
            // of its size.
            m_alpha = std::max(1 - m_stateCnt / kFadeSeconds, 0.f);
            if (m_alpha > 0) return;
            LeaveRuin();
            EndCastleFall();
            if (m_loopSe && SoundManager::Instance) SoundManager::Instance->StopSeMulti(m_loopSe);
            m_loopSe = {};
            // Set once the ruin is left and the effects are stopped, as IsFallShown reports the
            // end of the fall from this state.
            m_state = eState::Dead;
            return;
        default: return;
    }
}

void BattleBuildingUnitObject::StartCastleFall() {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (!effects) return;
    // It burns from the middle of the keep's body, whose picture stands on its foot, wherever its shake has it.
    const float middle = m_body ? m_body->Object()->LocalPosition().y + m_body->Object()->LocalScale().y * 0.45f : 0;
    const Vector3 at = Object()->TransformPoint({0, middle, 0});
    m_castleFall = effects->ActivateCastleFallEffect(at);
    // Its fire and smoke stand with the board, which the view may still be moving.
    if (const Ref<AnimEffectBase> fall = effects->GetAnimEffect(m_castleFall))
        fall->Object()->SetParentKeepingPlace(Object()->Parent());
}

void BattleBuildingUnitObject::EndCastleFall() {
    // Setting the id back to 0 lets both the end of the fall and OnDestroy call this without
    // stopping an effect twice.
    if (m_castleFall <= 0) return;
    if (const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance())
        effects->Deactivate(m_castleFall);
    m_castleFall = 0;
}

void BattleBuildingUnitObject::LeaveRuin() {
    const auto unit = m_unit.lock();
    // Camps, towers and storehouses leave no ruin: their ground stays clear.
    if (!unit || m_type < eUnitType::Gate || m_ruin) return;
    const Ref<SceneObject> parent = Object()->Parent();
    const Ref<BattleObjectBuilder> builder = parent ? parent->GetComponent<BattleObjectBuilder>() : nullptr;
    if (!builder) return;
    m_ruin = builder->CreateRuin(m_type, Object()->LocalPosition() + Vector3(0, 0, kRuinBehind), *unit);
    // The cell is remembered so that ClearRuin removes the chip from where it was added, wherever
    // the unit is by then.
    m_ruinCell = unit->GetGridPos();
    if (BattleMapChipManager::Instance)
        BattleMapChipManager::Instance->AddAdditionalChip(m_ruin, m_ruinCell, BattleMapChipManager::eAChipType::ruin);
}

void BattleBuildingUnitObject::ClearRuin() {
    if (!m_ruin) return;
    if (BattleMapChipManager::Instance) BattleMapChipManager::Instance->DeleteAdditionalChip(m_ruinCell);
    // Tested again because taking the chip off the map may already have destroyed the object.
    if (m_ruin) m_ruin->Destroy();
    m_ruin = {};
}

void BattleBuildingUnitObject::Update() {
    const auto unit = m_unit.lock();
    // The figure does not keep its unit alive; once the rules let go of the unit, the figure
    // removes itself.
    if (!unit) {
        Object()->Destroy();
        return;
    }
    const float seconds = Time::Delta();
    m_frameCnt += seconds;
    m_shake = std::max(m_shake - seconds, 0.f);
    m_hitBlink = std::max(m_hitBlink - seconds, 0.f);
    const bool fallen = unit->died || unit->HP < 1;
    // Only these two states can begin a fall, so it starts once. The switch below then already
    // counts this frame towards it.
    if (fallen && (m_state == eState::Idle || m_state == eState::WaitBuildingLessen)) StartFall(*unit);
    // A unit revived in the middle of its fall is still shown falling to the end; only the frame
    // after Dead stands it up again.
    if (!fallen && m_state == eState::Dead) {
        // Revived: it stands again, its ruin cleared.
        ClearRuin();
        m_state = eState::Idle;
        m_alpha = 1;
        m_sink = 0;
        // Stages count from the full level again. If the unit comes back with few soldiers, the
        // Idle case below starts a new wear show in this same frame.
        m_lessenNum = 0;
        unit->buildingLevel = m_fullLevel;
    }
    UpdateCompoundAnim(seconds);
    switch (m_state) {
        case eState::Idle:
            if (LosesStages(m_type)) {
                const int due = LessenFor(m_type, m_fullLevel, unit->HP, unit->maxHP);
                if (due > m_lessenNum) Lessen(due);
            }
            // Lessen may just have left Idle with m_lessenNum raised. Showing that level now would
            // jump to the last picture before the steps have played.
            if (m_state == eState::Idle) ShowLevel(m_fullLevel - m_lessenNum);
            break;
        case eState::WaitBuildingLessen:
            m_stateCnt += seconds;
            if (m_stateCnt <= kStageSeconds) break;
            m_stateCnt = 0;
            // Going from 0 to 2 lost stages at full level 3, the index reaches 1 after half a
            // second and shows level 2; after another half it reaches 2 and the show ends at level
            // 1.
            ++m_disappearIndex;
            if (m_disappearIndex < m_lessenNum) {
                m_shake = kShakeSeconds / 2;
                ShowLevel(m_fullLevel - m_disappearIndex);
                PlaySe(eSE::Attack3, 1, 0.5f);
                break;
            }
            // The unit learns its lower level only here, at the end of the show.
            unit->buildingLevel = m_fullLevel - m_lessenNum;
            if (m_loopSe && SoundManager::Instance) SoundManager::Instance->StopSeMulti(m_loopSe);
            m_loopSe = {};
            m_state = eState::Idle;
            ShowLevel(unit->buildingLevel);
            break;
        case eState::Dead: break;
        default: UpdateFall(seconds); break;
    }
    Place();
}

int BattleBuildingUnitObject::AttackAnimID(const BattleUnit& unit, int lessenNum,
                                           cpu_building_unit::eTenshuSkillEffectType keepAttack) {
    if (!unit.BuildingElem) return 0;
    const auto& ids = unit.BuildingElem->m_AnimID;
    if (unit.UnitType == eUnitType::Tenshu) {
        using eKind = cpu_building_unit::eTenshuSkillEffectType;
        // The keep does not count its lost stages in; each kind of attack has a fixed place in the
        // id list, and a kind not named here plays nothing.
        switch (keepAttack) {
            case eKind::None:
            case eKind::SPAttack_00: return ids[0];
            case eKind::SPAttack_01: return ids[1];
            case eKind::Thunders: return ids[8];
            case eKind::Meteor: return ids[9];
        }
        return 0;
    }
    // A building that has lost stages plays the animation of its lower stage.
    const int id = ids[0] - std::max(lessenNum, 0);
    return ids[0] >= 1 && id >= 1 ? id : 0;
}

bool BattleBuildingUnitObject::StartCompoundAnim(int animID) {
    // An animation that still runs is replaced, and it is gone even when the new id is then
    // refused.
    ClearCompoundAnimSprite();
    if (animID < 1) return false;
    m_compoundSteps = BattleBuildingAnimeParam::GetAnimList(animID);
    int pictures = 0;
    for (const auto& step : m_compoundSteps) pictures = std::max(pictures, step->m_SpriteNum);
    if (pictures == 0) {
        m_compoundSteps.clear();
        return false;
    }
    // One picture for each place that a step fills, as many as the fullest step needs.
    size_t entries = 0;
    for (const auto& step : m_compoundSteps) entries = std::max(entries, step->m_Entries.size());
    // Slot i keeps the same sprite through all steps. That is what lets a picture move on from one
    // step's place to the next.
    for (size_t i = 0; i < entries; ++i) {
        const Ref<SceneObject> object = SceneObject::Create(fmt::format("Anim_{}", i), Object());
        const Ref<Sprite> sprite = object->AddComponent<Sprite>();
        sprite->SetPivot(Pivot::Center);
        object->SetActive(false);
        m_compoundSprites.push_back(sprite);
    }
    m_motions.assign(entries, Motion{});
    m_compoundIndex = 0;
    m_compoundCnt = 0;
    // Shots of an earlier animation that nobody has taken are dropped, so they cannot be loosed by
    // this one.
    m_fired.clear();
    ShowCompoundStep(true);
    return true;
}

// With no steps left IsCompoundAnimRunning turns false. m_fired stays as it is, so shots loosed
// before this call can still be taken.
void BattleBuildingUnitObject::ClearCompoundAnimSprite() {
    for (const Ref<Sprite>& sprite : m_compoundSprites) {
        if (sprite) sprite->Object()->Destroy();
    }
    m_compoundSprites.clear();
    m_motions.clear();
    m_compoundSteps.clear();
    m_compoundIndex = 0;
    m_compoundCnt = 0;
}

void BattleBuildingUnitObject::ShowCompoundStep(bool first) {
    const auto unit = m_unit.lock();
    // The index must point at a step; both callers make sure of that before they call.
    const BuildingFrameRow& step = *m_compoundSteps[m_compoundIndex];
    const auto offsetOf = [&](const std::string& name) {
        if (!unit || !unit->BuildingElem) return Vector2(0);
        const glm::vec3 offset = unit->BuildingElem->m_Offset[name.find("castle") != std::string::npos ? 0 : 1];
        return Vector2(offset.x, offset.y);
    };
    for (size_t i = 0; i < m_compoundSprites.size(); ++i) {
        const Ref<Sprite>& sprite = m_compoundSprites[i];
        Motion& motion = m_motions[i];
        const Ref<SceneObject> object = sprite->Object();
        const float alpha = object->IsActive() ? sprite->GetColor().a : 0;
        // Each motion starts from where the picture is and how much of it shows now, so a change
        // of step causes no jump.
        motion.from = object->LocalPosition();
        motion.fromAlpha = motion.toAlpha = alpha;
        // A slot that this step does not fill keeps its picture: its old target is already reached
        // and its alpha is held. Only the first step hides it.
        if (i >= step.m_Entries.size()) {
            if (first) object->SetActive(false);
            continue;
        }
        const BuildingFrameEntry& entry = step.m_Entries[i];
        const bool shot = entry.m_SpriteName == "arrow" || entry.m_SpriteName.starts_with("gun_") ||
                          entry.m_SpriteName == "thunder" || entry.m_SpriteName == "meteo";
        if (shot) {
            // The first step is only shown; a shot is loosed as the animation comes to its step. Without the
            // battle's effects the animation ends at its first shot.
            if (first) continue;
            if (SystemDataManager::Instance().battleSkillEffect != 1) {
                // Moving the index past the last step ends the animation while leaving the step
                // list alone, which the reference above still reads. The shot is not added to
                // m_fired.
                m_compoundIndex = m_compoundSteps.size();
                for (const Ref<Sprite>& picture : m_compoundSprites) {
                    if (picture) picture->Object()->SetActive(false);
                }
                return;
            }
            m_fired.push_back(entry.m_SpriteName);
            continue;
        }
        // A picture faded out this way stays active at alpha 0. If a later step fills its slot
        // again, it moves on from here while it fades in.
        if (entry.m_Depth <= 0) {
            // Fades out where it stands.
            motion.to = motion.from;
            motion.toAlpha = 0;
            continue;
        }
        sprite->SetAtlas(Atlas::Load(entry.m_TexID == 0 ? kAnimAtlas : kAtlas));
        sprite->SetSpriteName(entry.m_SpriteName);
        sprite->FitToPicture();
        sprite->SetSize(sprite->Size() * BattleMapChipManager::chipScale());
        sprite->SetDepth((m_body ? m_body->Depth() : 0) + entry.m_Depth);
        // Entry places and the building's offsets are in chip pixels; names with "castle" in them
        // take the first offset, others the second.
        const Vector2 at = (entry.m_DispPos + offsetOf(entry.m_SpriteName)) * BattleMapChipManager::chipScale();
        motion.to = {at, -0.02f};
        motion.toAlpha = 1;
        // A picture that shows already moves to its new place over the step; a new one fades in where it stands.
        if (!object->IsActive() || first) {
            motion.from = motion.to;
            motion.fromAlpha = first ? 1 : 0;
            object->SetLocalPosition(motion.to);
            sprite->SetAlpha(motion.fromAlpha);
            object->SetActive(true);
        }
    }
}

void BattleBuildingUnitObject::UpdateCompoundAnim(float seconds) {
    if (!IsCompoundAnimRunning()) return;
    m_compoundCnt += seconds;
    const float length = m_compoundSteps[m_compoundIndex]->m_DispTime;
    // The pictures move through the step and fade within its first moments.
    const float moved = length > 0 ? std::min(m_compoundCnt / length, 1.f) : 1.f;
    const float faded = std::min(m_compoundCnt / kCompoundFadeSeconds, 1.f);
    for (size_t i = 0; i < m_compoundSprites.size(); ++i) {
        const Ref<Sprite>& sprite = m_compoundSprites[i];
        if (!sprite || !sprite->Object()->IsActive()) continue;
        const Motion& motion = m_motions[i];
        sprite->Object()->SetLocalPosition(motion.from + (motion.to - motion.from) * moved);
        sprite->SetAlpha(motion.fromAlpha + (motion.toAlpha - motion.fromAlpha) * faded);
    }
    if (m_compoundCnt <= length) return;
    // The time left over is dropped, so one call passes at most one step, and a slow frame cannot
    // skip a step that holds a shot.
    m_compoundCnt = 0;
    if (++m_compoundIndex >= m_compoundSteps.size()) {
        // The last step's pictures go as it ends.
        for (const Ref<Sprite>& sprite : m_compoundSprites) {
            if (sprite) sprite->Object()->SetActive(false);
        }
        return;
    }
    ShowCompoundStep(false);
}

// Sets the figure's look anew each frame from the timers and the state, so those only need to
// change their members. Without a unit or a grid it leaves everything as it was.
void BattleBuildingUnitObject::Place() {
    const auto unit = m_unit.lock();
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    if (!unit || !grid) return;
    const GridCell cell = unit->GetGridPos();
    Object()->SetLocalPosition({grid->GridPosToBGPos(cell), grid->CalcMapDepth(cell) - kInFrontOfChip});
    const int depth = BattleUtil::UnitDrawDepth(static_cast<int>(cell.x), static_cast<int>(cell.y));
    if (m_base) m_base->SetDepth(depth);
    if (m_body) m_body->SetDepth(depth + 1);
    if (m_damage) m_damage->SetDepth(depth + 2);
    // Only the body gets the shake, at most 3 chip pixels to either side; the base and the damage
    // picture stand still.
    const float jitter = m_shake > 0 ? std::sin(m_frameCnt * 90) * kShakePixels * BattleMapChipManager::chipScale() : 0;
    const bool shrinking = m_state == eState::Disappear;
    const float scale = shrinking ? 0.6f + 0.4f * m_alpha : 1;
    // The flash tints the body in every other tenth of a second: from 0.4 to 0.5 s left, from 0.2
    // to 0.3 s and in the last tenth.
    Color body =
        m_hitBlink > 0 && static_cast<int>(m_hitBlink * 10) % 2 == 0 ? Color{1, 0.5f, 0.45f, 1} : Color::White();
    if (m_state == eState::Dead) body.a = 0;
    // Troops that stand behind it show through.
    const float seeThrough = unit->existHideUnit() ? cpu_building_unit::HideUnitAlpha : 1;
    body.a *= m_alpha * m_sceneAlpha * seeThrough;
    if (m_body) {
        // On its base the body stands 18 chip pixels up; fully sunk by 30 it ends 12 below the
        // figure's foot.
        const Vector3 at =
            m_base ? Vector3(0, 18 * BattleMapChipManager::chipScale() - m_sink * BattleMapChipManager::chipScale(),
                             -0.01f)
                   : Vector3(0, 0, 0);
        m_body->Object()->SetLocalPosition(at + Vector3(jitter, 0, 0));
        m_body->SetSize(m_bodySize * scale);
        m_body->SetColor(body);
    }
    // The base takes neither the flash nor the see-through for hidden troops, only the fade and
    // the scene's alpha.
    if (m_base) m_base->SetColor(Color::White().WithAlpha(m_state == eState::Dead ? 0 : m_alpha * m_sceneAlpha));
    if (m_damage) m_damage->SetAlpha(m_alpha * m_sceneAlpha);
}

}  // namespace tw
