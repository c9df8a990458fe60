#include "game/battle/effect/skill/VolleyEffect.h"

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/units/BattleAttackShow.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleShot.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/core/clsCommonDefine.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "game/effects/sprites/BattleSpriteEffects.h"
#include "game/master/ABVersionParam.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Atlas.h"

namespace tw {

DEFINE_COMPONENT(VolleyEffect) {}

namespace {

using E = VolleyEffect::eEffect;

/// The arrows and their sparks, as the battle's sprite effects draw them.
constexpr const char* kSpriteAtlas = "BattleSpriteEffects";
/// The arrow effect's template, when the bundle table has no row for it.
constexpr const char* kArrowTemplate = "EffectArrow";
/// The arrows rise this high over their straight line, are drawn this large, and fly so many grid steps a second.
constexpr float kLift = 64, kArrowSize = 1.5f, kArrowSpeed = 6;
/// A volley's rows of six leave 0.15 s apart from 0.1 s on; a fan's groups leave half a second apart from 0.2 s.
constexpr int kRow = 6;
constexpr float kFirstRow = 0.1f, kRowStep = 0.15f, kFirstGroup = 0.2f, kGroupStep = 0.5f;
/// A landing arrow jolts its target for a moment; every fourth shows a spark.
constexpr float kJoltSeconds = 0.2f;
constexpr size_t kSparkEvery = 4;
/// An arrow at a unit on water lands this much lower.
constexpr float kWaterDrop = 4;

Ref<SceneObject> ShownObject(const BattleUnit& unit) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) return figure->Object();
    if (const Ref<BattleBuildingUnitObject> building = BattleBuildingUnitObject::Of(unit)) return building->Object();
    return {};
}

Vector2 BGPos(GridCell cell) {
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    return grid ? grid->GridPosToBGPos(cell) : Vector2(0);
}

}  // namespace

void VolleyEffect::FillSpriteStage(const Ref<SceneObject>& board) {
    BattleSpriteStage& stage = BattleSpriteStage::Current();
    if (!stage.atlasHi) stage.atlasHi = stage.atlasAdditive = Atlas::Load(kSpriteAtlas);
    stage.effectRoot = board;
    // The arrows' sizes and heights are in the figures' own pixels, which the board draws at the chips' scale.
    stage.unitScale = BattleMapChipManager::chipScale();
    if (const Ref<BattleGridManager>& grid = BattleObject::s_Grid) stage.gridXAxis = grid->xAxis();
}

void VolleyEffect::SetParams(GridCell tarPos, BattleUnit* attacker, const std::vector<BattleUnit*>& targets,
                             const skillfx::Skill* elem, eEffect effID, const std::vector<std::vector<int>>& damage) {
    m_attacker = attacker ? attacker->weak_from_this() : std::weak_ptr<BattleUnit>();
    m_elem = elem ? std::make_shared<const skillfx::Skill>(*elem) : nullptr;
    m_effID = effID;
    m_damage = damage;
    m_damage.resize(targets.size());
    m_dispDamage.clear();
    for (const std::vector<int>& hits : m_damage) m_dispDamage.emplace_back(hits.size(), false);
    m_ArrowNum = targets.empty() ? 0 : std::min(WHOLE_ARROW_MAX / static_cast<int>(targets.size()), ARROW_MAX);
    m_effList.assign(targets.size(), {});
    m_targets.clear();
    for (BattleUnit* target : targets)
        m_targets.push_back(target ? target->weak_from_this() : std::weak_ptr<BattleUnit>());

    // The arrows fly over the board that the targets stand on.
    for (BattleUnit* target : targets)
        if (const Ref<SceneObject> shown = target ? ShownObject(*target) : Ref<SceneObject>{}; shown && !m_board)
            m_board = shown->Parent();
    if (m_board) FillSpriteStage(m_board);

    ONSHOT_ARROW_NUM = effID == E::Area_FanArrow ? 4 : 2;
    for (size_t i = 0; i < targets.size(); ++i) {
        BattleUnit* target = targets[i];
        if (!target) continue;
        if (effID == E::Area_FanArrow) {
            for (size_t h = 0; h < m_damage[i].size(); ++h) {
                const float delay = kFirstGroup + kGroupStep * static_cast<float>(h);
                for (int k = 0; k < ONSHOT_ARROW_NUM; ++k)
                    m_effList[i].push_back(AddArrow(tarPos, *target, delay, k, effID));
            }
        } else {
            for (int j = 0; j < m_ArrowNum; ++j) {
                const float delay = kFirstRow + kRowStep * static_cast<float>(j / kRow);
                m_effList[i].push_back(AddArrow(tarPos, *target, delay, j, effID));
            }
        }
    }
}

AssetTicket VolleyEffect::AddArrow(GridCell tarPos, BattleUnit& target, float delay, int index, eEffect effID) {
    const Ref<SceneObject> shown = ShownObject(target);
    if (!shown || !m_board || !EffectManagerEx::Instance) return kNoTicket;
    Random& dice = skillfx::Dice();
    const int e = index % ONSHOT_ARROW_NUM;
    const float tx = tarPos.x, ty = tarPos.y;
    GridCell from = tarPos;
    switch (effID) {
        case E::Area_FanArrow: {
            constexpr GridCell kFan[] = {{5, -1}, {-5, 1}, {1, -5}, {-1, 5}};
            from = tarPos + kFan[e];
            break;
        }
        case E::Area_RandArrow: {
            const auto f = static_cast<float>(dice.Range(4, 11));
            const auto g = static_cast<float>(dice.Range(1, static_cast<int>(f) + 1));
            from = e % 2 == 0 ? GridCell{tx + (f - g), ty - g} : GridCell{tx - (f - g), ty + g};
            break;
        }
        default: from = e == 0 ? GridCell{tx + 3, ty - 3} : GridCell{tx - 3, ty + 3}; break;
    }
    // Both ends stand as high over their cells as the target's figure stands over its own.
    const Vector3 feet = shown->LocalPosition();
    const Vector2 lift = Vector2(feet) - BGPos(target.GetGridPos());
    Vector3 start(BGPos(from) + lift, feet.z);
    if (effID == E::Area_RandArrow) {
        const auto r1 = static_cast<float>(dice.Range(0, 65));
        const auto r2 = static_cast<float>(dice.Range(0, 65));
        start += Vector3(32 - r1, 32 - r2, 0);
    } else if (effID == E::Area_Volley) {
        start.y += static_cast<float>(index % kRow) * 8 - 32;
    }
    const Vector2 step = BattleObject::s_Grid ? BattleObject::s_Grid->xAxis() : Vector2(40, 20);
    const float u = dice.Range(-step.x, step.x);
    const float w = dice.Range(-step.y, step.y);
    Vector3 end = feet;
    if (effID == E::Area_FanArrow) {
        end.x += u / 6 + (index % 2 == 1 ? -2.0f : 2.0f);
        end.y += w * 0.25f;
    } else {
        end.x += u * 0.5f;
        end.y += w * 0.5f;
    }
    if (target.GetBattle().map.IsWaterChip(glm::ivec2(target.GetGridPos()))) end.y -= kWaterDrop;

    float speed = kArrowSpeed;
    if (effID == E::Area_RandArrow) {
        // The short form asks for its range the other way round, 10 down to 8: its arrows fly 8 to 10.
        speed = skillfx::Simple() ? static_cast<float>(dice.Range(8, 11)) : static_cast<float>(dice.Range(5, 9));
    }
    const auto bundle = ABVersionParam::Get(ABVersionParam::eABVersion_BEffect00001_001);
    const auto layer = static_cast<clsCommonDefine::eLayer>(m_board->Layer());
    return EffectManagerEx::Instance->Create(
        bundle ? bundle->m_FileName : kArrowTemplate, bundle ? bundle->m_Version : 1, layer,
        EffectManagerEx::eType::Particles, Vector3(0), true, true,
        {end, start, m_board, kLift, kArrowSize, delay, std::string("arrow_00"), speed, effID == E::Area_FanArrow});
}

void VolleyEffect::Land(size_t i, size_t k) {
    const std::shared_ptr<BattleUnit> target = m_targets[i].lock();
    const Ref<SceneObject> shown = target ? ShownObject(*target) : Ref<SceneObject>{};
    if (!shown) return;
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*target))
        figure->Shake(kJoltSeconds, BattleAttackShow::RecoilPixels(0.15f));
    if (k % kSparkEvery == 0 && shown->Parent())
        BattleShot::Flash(shown->Parent(), "BattleHits_spark", shown->LocalPosition() + Vector3(0, 20, -2), 1, 0.3f);
}

void VolleyEffect::Update() {
    const Ref<EffectManagerEx> effects = EffectManagerEx::Instance;
    const auto ended = [&effects](AssetTicket ticket) { return !effects || !effects->IsContain(ticket); };
    int running = 0;
    for (size_t i = 0; i < m_effList.size(); ++i) {
        std::vector<AssetTicket>& list = m_effList[i];
        if (m_effID == E::Area_FanArrow) {
            // A hit is shown as the fourth arrow of its group lands.
            bool flying = false;
            for (size_t k = 0; k < list.size(); ++k) {
                const size_t h = k / 4;
                if (!ended(list[k])) {
                    flying = true;
                } else if (k % 4 == 3 && h < m_dispDamage[i].size() && !m_dispDamage[i][h]) {
                    m_dispDamage[i][h] = true;
                    Land(i, 1);
                }
            }
            if (flying) ++running;
            continue;
        }
        if (list.empty()) continue;
        ++running;
        // Each arrow makes its target react once, as it lands.
        for (size_t k = 0; k < list.size(); ++k)
            if (ended(list[k])) Land(i, k);
        std::erase_if(list, ended);
    }
    if (running == 0) AnimEffectBase::Deactivate();
}

std::vector<bool> VolleyEffect::GetDispDamage(int i) const {
    return i >= 0 && i < std::ssize(m_dispDamage) ? m_dispDamage[static_cast<size_t>(i)] : std::vector<bool>{};
}

void VolleyEffect::Deactivate() {
    AnimEffectBase::Deactivate();
    for (std::vector<AssetTicket>& list : m_effList) {
        if (EffectManagerEx::Instance)
            for (const AssetTicket ticket : list) EffectManagerEx::Instance->Delete(ticket);
        list.clear();
    }
}

}  // namespace tw
