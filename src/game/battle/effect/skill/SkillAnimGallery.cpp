#include "game/battle/effect/skill/SkillAnimGallery.h"

#include <fmt/format.h>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleUnitEffect_ChangeTolerance.h"
#include "game/battle/effect/BattleUnitEffect_Reflect.h"
#include "game/battle/effect/FPUpEffect.h"
#include "game/battle/effect/skill/BattleSkillDimSlash.h"
#include "game/battle/effect/skill/BattleSkillHomingLaser.h"
#include "game/battle/effect/skill/BattleStrikeEffects.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(SkillAnimGallery) {
    BINDS(m_effects, m_board, m_pageLabel, m_nameLabel);
    BUTTONS(OnClickButton, ButtonPrev, ButtonNext, ButtonReplay);
}

namespace {

using E = SkillAnimGallery::eEffect;
using T = BattleSkillParam::eEffectColor;

/// The board is so many cells each way; its middle cell is where the skills aim.
constexpr int kCells = 9;
constexpr GridCell kMiddle{4, 4};
/// A chip's half width and half height on the board, in UI units.
constexpr float kHalfW = 40, kHalfH = 20;
/// A chip's picture is 128 wide.
constexpr float kChipScale = 2 * kHalfW / 128;
/// Where soldiers stand, as cells, and in what colour.
constexpr struct {
    GridCell cell;
    const char* sprite;
} kSoldiers[] = {{{4, 4}, "unit_red_yari_c01"},  {{3, 5}, "unit_red_yumi_c01"},   {{5, 3}, "unit_red_uma_c01"},
                 {{2, 2}, "unit_blue_yari_b01"}, {{6, 6}, "unit_blue_teppo_b01"}, {{1, 5}, "unit_blue_ninja_b01"},
                 {{7, 2}, "unit_red_yari_c01"}};
/// The line of the skill's area that the facing skills take: a line of three.
constexpr int kLineArea = 103;
constexpr int kCrossArea = 201;
/// The homing laser's slot, and the soldier who shoots it.
constexpr int kHomingLaserSlot = 37;
constexpr GridCell kLaserUser{6, 6};
/// The soldiers that the skills made once for each target strike, in turn.
constexpr GridCell kStruck[] = {{4, 4}, {3, 5}, {5, 3}};
constexpr int kMultiWayShots = 4;
/// The dimension slash's slot, and the soldier who cuts.
constexpr int kDimSlashSlot = 17;
constexpr GridCell kSlashUser{2, 2};

/// The kind of area attack whose rule an effect's page follows: the close blows, the bows and the guns.
BattleSkillParam::eSkillType AreaAttackType(E effect) {
    using K = BattleSkillParam::eSkillType;
    switch (effect) {
        case E::Area_Fall:
        case E::Area_Burn: return K::AreaAttack_CloseRange;
        case E::Area_Arrow: return K::AreaAttack_Bow;
        case E::Area_Gun:
        case E::Area_Gun_Pincer_fFour: return K::AreaAttack_Gun;
        default: return K::None;
    }
}

/// A copy of the template under the effects, and the effect that it carries; none without the template.
template <class Effect>
Ref<Effect> Copy(BattleAnimEffectManager& fx, const std::shared_ptr<Template>& source) {
    return source ? source->Instantiate(fx.Object())->GetComponent<Effect>() : Ref<Effect>();
}

}  // namespace

const std::vector<SkillAnimGallery::Entry>& SkillAnimGallery::Entries() {
    static const std::vector<Entry> entries{
        {"三段斬り", E::Area_3Rush, T::None, 1.7f},
        {"突撃", E::Area_ThrustRush, T::Red, 2.8f},
        {"竜巻", E::Area_Tornado, T::Green, 3.5f},
        {"鶴翼", E::Area_Fall, T::None, 3.5f},
        {"火計", E::Area_Burn, T::None, 3.5f},
        {"矢衾", E::Area_Arrow, T::None, 3.5f},
        {"狙い撃ち", E::Area_Gun, T::None, 3.5f},
        {"四方挟み撃ち", E::Area_Gun_Pincer_fFour, T::Red, 3.5f},
        {"昇り火", E::Area_RiseLine, T::Yellow, 1.5f},
        {"十字昇り", E::Area_RiseCross, T::Blue, 1.5f},
        {"波濤", E::Area_WaveLine, T::Blue, 2.5f},
        {"大筒", E::Area_Cannon, T::None, 4.0f},
        {"雷撃", E::Area_ThunderBolt, T::Yellow, 4.0f},
        {"四方射ち", E::Area_MultiShoot_fUnder, T::None, 3.5f},
        {"火罠", E::Area_FireSnare, T::Red, 4.0f},
        {"流星", E::Area_Meteor, T::Red, 3.5f},
        {"火矢", E::Area_FireArrows, T::None, 3.5f},
        {"津波", E::Area_TidalWave, T::None, 7.0f},
        {"地震", E::Area_EarthQuake, T::None, 5.5f},
        {"大爆発", E::Area_Explosion, T::Red, 6.0f},
        {"爆炎雲", E::Area_MushroomCloud, T::None, 4.0f},
        {"大流星", E::Area_BigMeteor, T::None, 8.5f},
        {"吹雪", E::Area_Blizzard, T::Blue, 5.0f},
        {"光芒", E::Area_ProtonBeam, T::Yellow, 5.0f},
        {"鎌鼬", E::PneumaticSlash, T::Green, 4.5f},
        {"毒沼", E::PoisonousBog, T::None, 3.5f},
        {"氷柱落とし", E::FreezingFall, T::Blue, 3.5f},
        {"雷球", E::BallLightning, T::None, 6.0f},
        {"投げ槍", E::Javelin, T::Red, 8.5f},
        {"極太光線", E::ExtraBoldLaser, T::Yellow, 4.0f},
        {"放電", E::ElectricalEmission, T::Blue, 6.0f},
        {"地割れ", E::Crack, T::None, 6.0f},
        {"強化の印", E::None, T::None, 2.0f, eExtra::SymbolUp},
        {"弱化の印", E::None, T::None, 2.0f, eExtra::SymbolDown},
        {"解除の印", E::None, T::None, 2.0f, eExtra::SymbolCancel},
        {"気勢の高まり", E::None, T::None, 2.0f, eExtra::CounterBurst},
        {"踏破の褒賞", E::None, T::None, 2.5f, eExtra::ClearBonus},
        {"耐性の強化", E::None, T::None, 2.5f, eExtra::ToleranceUp},
        {"耐性の弱化", E::None, T::None, 2.5f, eExtra::ToleranceDown},
        {"打ち消し", E::None, T::None, 2.5f, eExtra::ToleranceCancel},
        {"反射の構え", E::None, T::None, 3.5f, eExtra::WardGranted},
        {"計略返し", E::None, T::None, 4.5f, eExtra::WardSkillBounced},
        {"攻撃返し", E::None, T::None, 4.5f, eExtra::WardAttackBounced},
        {"効果の短縮", E::None, T::None, 2.5f, eExtra::TurnDown},
        {"効果の延長", E::None, T::None, 2.5f, eExtra::TurnUp},
        {"重圧", E::None, T::None, 3.5f, eExtra::Gravity},
        {"天守の落城", E::None, T::None, 6.0f, eExtra::CastleFall},
        {"貫き矢", E::Simplex_PenetrateArrow, T::None, 2.0f},
        {"必中の矢", E::Simplex_HitArrow, T::Yellow, 2.0f},
        {"硝子弾", E::Area_GlassBulletHole, T::None, 2.5f},
        {"背後討ち", E::None, T::None, 6.0f, eExtra::BackStab},
        {"隠れの煙", E::None, T::None, 2.0f, eExtra::Smoke},
        {"猛突", E::RushCharge, T::Red, 5.0f},
        {"突き抜け", E::PenetrateCharge, T::Yellow, 5.0f},
        {"大軍突撃", E::KingsArmy, T::None, 4.5f},
        {"槍投げ", E::SpearSlow, T::None, 3.0f},
        {"次元斬", E::Area_DimSlash, T::Blue, 2.5f},
        {"跳弾", E::Area_Ricochet, T::Yellow, 6.5f},
        {"乱れ撃ち", E::Area_MultiWay, T::Red, 3.0f},
        {"追尾光線", E::HomingLaser, T::Blue, 3.6f},
        {"返し矢の光", E::None, T::None, 2.0f},
    };
    return entries;
}

void SkillAnimGallery::Start() {
    LayBoard();
    ShowPage(0);
}

void SkillAnimGallery::OnDestroy() {
    Stop();
}

Vector3 SkillAnimGallery::Cell(GridCell cell) const {
    // The middle cell sits a little below the screen's middle, as a skill's target does once the board is aimed.
    const Vector2 at{(cell.x - cell.y) * kHalfW, (kMiddle.x + kMiddle.y - cell.x - cell.y) * kHalfH - 40};
    return m_board ? m_board->TransformPoint({at, 0}) : Vector3(0);
}

void SkillAnimGallery::LayBoard() {
    if (!m_board) return;
    const std::shared_ptr<Atlas> map = Atlas::Load("BattleMap");
    const std::shared_ptr<Atlas> units = Atlas::Load("BattleUnit");
    // The far cells first, so that the near ones cover them.
    for (int sum = 0; sum <= 2 * (kCells - 1); ++sum) {
        for (int x = 0; x < kCells; ++x) {
            const int y = sum - x;
            if (y < 0 || y >= kCells) continue;
            const Vector3 at = m_board->InverseTransformPoint(Cell({x, y}));
            const Ref<SceneObject> chip = SceneObject::Create(fmt::format("Chip{}_{}", x, y), m_board);
            chip->SetLocalPosition({at.x, at.y - 12, 0});
            const Ref<Sprite> sprite = chip->AddComponent<Sprite>();
            sprite->SetAtlas(map);
            sprite->SetSpriteName((x + y) % 5 == 0 ? "BattleMapChip_000003" : "BattleMapChip_000000");
            sprite->SetDepth(sum);
            chip->SetLocalScale({128 * kChipScale, 128 * kChipScale, 1});
        }
    }
    for (const auto& soldier : kSoldiers) {
        const Vector3 at = m_board->InverseTransformPoint(Cell(soldier.cell));
        const Ref<SceneObject> figure = SceneObject::Create(soldier.sprite, m_board);
        figure->SetLocalPosition({at.x, at.y + 14, 0});
        const Ref<Sprite> sprite = figure->AddComponent<Sprite>();
        sprite->SetAtlas(units);
        sprite->SetSpriteName(soldier.sprite);
        sprite->SetDepth(100 + static_cast<int>(soldier.cell.x + soldier.cell.y));
        figure->SetLocalScale({64, 80, 1});
    }
}

void SkillAnimGallery::ShowPage(int page) {
    const int count = static_cast<int>(Entries().size());
    m_page = ((page % count) + count) % count;
    const Entry& entry = Entries()[static_cast<size_t>(m_page)];
    if (m_pageLabel) m_pageLabel->SetText(fmt::format("スキル効果見本 {} / {}", m_page + 1, count));
    if (m_nameLabel) m_nameLabel->SetText(entry.title);
    Play();
}

void SkillAnimGallery::Stop() {
    if (m_effects)
        for (const int id : m_playing) m_effects->Deactivate(id);
    m_playing.clear();
    if (m_actor) m_actor->Destroy();
    m_actor = {};
}

Ref<SceneObject> SkillAnimGallery::MakeActor(GridCell cell, const char* sprite) {
    const Vector3 at = m_board->InverseTransformPoint(Cell(cell));
    const Ref<SceneObject> actor = SceneObject::Create("Actor", m_board);
    actor->SetLocalPosition({at.x, at.y + 14, 0});
    const Ref<Sprite> body = actor->AddComponent<Sprite>();
    body->SetAtlas(Atlas::Load("BattleUnit"));
    body->SetSpriteName(sprite);
    body->SetDepth(100 + 2 * kCells);
    actor->SetLocalScale({64, 80, 1});
    return actor;
}

void SkillAnimGallery::Play() {
    Stop();
    m_clock = 0;
    if (!m_effects) return;
    const Entry& entry = Entries()[static_cast<size_t>(m_page)];
    m_skill = {};
    m_skill.m_EffectID = entry.effect;
    m_skill.m_EffectColor = entry.tint;
    // The skills that strike each target several times count as delayed attacks; they keep the page's tint.
    m_skill.m_DelayEffectColor = entry.tint;
    m_skill.m_AttackNum = 1;
    m_skill.m_AreaID = entry.effect == E::Area_RiseCross ? kCrossArea : kLineArea;
    m_skill.m_Type = AreaAttackType(entry.effect);
    m_skill.m_SkillRange = 3;
    if (entry.extra != eExtra::None) return PlayExtra(entry.extra);
    if (const std::optional<int> id = m_effects->ActivateBoardSkillEffect(entry.effect, m_skill, 1)) return Keep(*id);
    PlayAimed(entry.effect);
}

void SkillAnimGallery::PlayAimed(E effect) {
    BattleAnimEffectManager& fx = *m_effects;
    const Vector3 target = Cell(kMiddle);
    const Vector3 origin = target + Vector3(0, 0.2f, 0);
    const BattleSkillParam::Element& s = m_skill;
    const GridCell aim = kMiddle;
    const std::vector<GridCell> cells{aim};
    const std::vector<BattleUnit*> none;
    switch (effect) {
        case E::Area_Fall:
        case E::Area_Burn: Keep(fx.ActivateAreaRushAttackEffect(target, 1, s, nullptr, aim, none, 1)); break;
        case E::Area_Arrow:
            // A bow's rain over a cross of five cells: a strip two cells and a half wide.
            m_skill.m_AreaID = kCrossArea;
            Keep(fx.ActivateAreaArrowAttackEffect(target, 1, s, nullptr, aim, none, 1));
            break;
        case E::Area_Gun:
        case E::Area_Gun_Pincer_fFour: Keep(fx.ActivateAreaGunAttackEffect(target, 1, s, nullptr, aim, none, 1)); break;
        case E::Area_3Rush: Keep(fx.ActivateCuttingAttackEffect(target, s, 1)); break;
        case E::Area_ThrustRush: Keep(fx.ActivateThrustRushEffect(target, eDirection::eLT, s, 1)); break;
        case E::Area_Tornado: Keep(fx.ActivateTornadoEffect(origin, s, 1)); break;
        case E::Area_RiseLine: Keep(fx.ActivateRiseLineEffect(target, eDirection::eRB, kLineArea, s, 1)); break;
        case E::Area_RiseCross:
            Keep(fx.ActivateRiseLineEffect(target, eDirection::eLT, kCrossArea, s, 1));
            Keep(fx.ActivateRiseLineEffect(target, eDirection::eRT, kCrossArea, s, 1));
            break;
        case E::Area_WaveLine:
            for (const eDirection facing : {eDirection::eLT, eDirection::eRB, eDirection::eLB, eDirection::eRT})
                Keep(fx.ActivateWaveLineEffect(target, facing, kCrossArea, s, 1));
            break;
        case E::Area_Cannon: Keep(fx.ActivateCannonEffect(origin, s, 1)); break;
        case E::Area_ThunderBolt:
            Keep(fx.ActivateThunderBoltEffect(302, aim, cells, BattleSkillParam::eSPAreaID::None, &s, 1));
            break;
        case E::Area_MultiShoot_fUnder:
            Keep(fx.ActivateFourDirShotEffect(static_cast<int>(effect), 302, aim, cells,
                                              BattleSkillParam::eSPAreaID::None, s, 1));
            break;
        case E::Area_FireSnare:
            Keep(fx.ActivateFireSnareEffect(target, 201, aim, cells, BattleSkillParam::eSPAreaID::None, s, 1));
            break;
        case E::Area_Meteor: Keep(fx.ActivateMeteorEffect(origin, 302, s, 1)); break;
        case E::Area_FireArrows: Keep(fx.ActivateFireArrowsEffect(origin, 302, s, 1)); break;
        case E::ExtraBoldLaser:
            Keep(fx.ActivateExtraBoldLaserEffect(Cell({6, 6}), eDirection::eLT, kLineArea, s, 1));
            break;
        case E::HomingLaser: PlayHomingLaser(); break;
        case E::KingsArmy: Keep(fx.ActivateKingsArmyEffect(s, nullptr, aim)); break;
        case E::SpearSlow:
            Keep(fx.ActivateSpearSlowEffect(s, nullptr, Cell(kSlashUser) + Vector3(0, 0.05f, 0), target));
            break;
        case E::Area_DimSlash: PlayDimSlash(); break;
        case E::Area_Ricochet:
        case E::Area_MultiWay: PlayOneAfterAnother(effect == E::Area_Ricochet); break;
        case E::Simplex_PenetrateArrow:
            Keep(fx.ActivateThroughArrowEffect(target + Vector3(0, 0.05f, 0), s,
                                               Cell(kSlashUser) + Vector3(0, 0.05f, 0)));
            break;
        case E::Simplex_HitArrow:
            Keep(fx.ActivateHitArrowEffect(target + Vector3(0, 0.05f, 0), s, Cell(kSlashUser) + Vector3(0, 0.05f, 0)));
            break;
        case E::Area_GlassBulletHole:
            // Five shots from a soldier whom the page has no unit for: the glass cracks all the same.
            m_skill.m_AttackNum = 5;
            Keep(fx.ActivateGlassBulletHoleEffect(s, nullptr, aim));
            break;
        case E::RushCharge:
        case E::PenetrateCharge: PlayCharge(effect == E::PenetrateCharge); break;
        case E::None: PlayThrownBack(); break;
        default: break;
    }
}

void SkillAnimGallery::PlayThrownBack() {
    // A skill thrown back flies along five curves from the soldier who threw it to its user.
    BattleAnimEffectManager& fx = *m_effects;
    const SceneObject& space = *fx.Object();
    const Vector3 from = space.InverseTransformPoint(Cell({1, 5}) + Vector3(0, 0.08f, 0));
    const Vector3 to = space.InverseTransformPoint(Cell({5, 3}) + Vector3(0, 0.08f, 0));
    Keep(fx.ActivateRisingEffect(from, to, {}, Color{1, 0.86f, 0.5f, 1}, true, 5, false, 1));
}

void SkillAnimGallery::PlayHomingLaser() {
    // The soldiers stand for the targets, which have no units here.
    BattleAnimEffectManager& fx = *m_effects;
    const Ref<BattleSkillHomingLaser> laser = Copy<BattleSkillHomingLaser>(fx, fx.SkillTemplate(kHomingLaserSlot));
    if (!laser) return;
    std::vector<BattleSkillHomingLaser::Target> aims;
    for (const auto& soldier : kSoldiers)
        if (soldier.cell != kLaserUser) aims.push_back({.point = Cell(soldier.cell) + Vector3(0, 0.05f, 0)});
    laser->SetParam(Cell(kLaserUser) + Vector3(0, 0.05f, 0), &m_skill, 1, aims,
                    BattleSkillHomingLaser::IntervalFor(static_cast<int>(aims.size())));
    Keep(fx.Add(laser));
}

void SkillAnimGallery::PlayDimSlash() {
    // The soldier at the near corner cuts three others; the last of them falls to a deadly blow.
    BattleAnimEffectManager& fx = *m_effects;
    const Ref<BattleSkillDimSlash> slash = Copy<BattleSkillDimSlash>(fx, fx.SkillTemplate(kDimSlashSlot));
    if (!slash) return;
    const BattleSkillDimSlash::Figure user{.world = Cell(kSlashUser) + Vector3(0, 0.05f, 0),
                                           .cell = kSlashUser,
                                           .atlas = Atlas::Load("BattleUnit"),
                                           .sprite = "unit_blue_yari_b01",
                                           .size = Vector2(m_board->TransformVector({64, 80, 0}))};
    std::vector<BattleSkillDimSlash::Target> aims;
    for (size_t i = 0; i < std::size(kStruck); ++i)
        aims.push_back({.figure = {.world = Cell(kStruck[i]) + Vector3(0, 0.05f, 0), .cell = kStruck[i]},
                        .attacks = 3,
                        .deadly = i + 1 == std::size(kStruck)});
    slash->SetParams(user, aims, &m_skill);
    Keep(fx.Add(slash));
}

void SkillAnimGallery::PlayOneAfterAnother(bool ricochet) {
    // One animation for each of three soldiers, each starting when the one before has had its time.
    BattleAnimEffectManager& fx = *m_effects;
    float wait = 0;
    for (const GridCell& cell : kStruck) {
        const Vector3 at = Cell(cell) + Vector3(0, 0.05f, 0);
        if (ricochet) {
            Keep(fx.ActivateRicochetEffect(at, at, nullptr, wait, &m_skill));
            wait += 2;
        } else {
            Keep(fx.ActivateMultiWayEffect(at, 0.8f, kMultiWayShots, wait, &m_skill));
            wait += 0.2f * kMultiWayShots;
        }
    }
}

void SkillAnimGallery::PlayCharge(bool through) {
    // A horseman at the near edge charges the soldier in the middle; the rush runs back a little, the charge that
    // goes through runs on past it.
    if (!m_board) return;
    const std::vector<GridCell> tracks{
        {4, 8}, through ? GridCell{4, 3} : GridCell{4, 5}, through ? GridCell{4, 2} : GridCell{4, 6}};
    m_actor = MakeActor(tracks.front(), "unit_blue_uma_b01");
    std::vector<Vector3> points;
    for (const GridCell& cell : tracks)
        points.push_back(m_board->TransformPoint(m_actor->LocalPosition()) + (Cell(cell) - Cell(tracks.front())));
    std::vector<BattleChargeSkillEffect::Target> aims{{.world = Cell(kMiddle) + Vector3(0, 0.05f, 0)}};
    if (through) aims.push_back({.world = Cell({3, 5}) + Vector3(0, 0.05f, 0)});
    Keep(m_effects->ActivateChargeAttackEffect({}, tracks, points, m_skill, nullptr, eDirection::eRT, aims, m_actor));
}

void SkillAnimGallery::PlayExtra(eExtra extra) {
    BattleAnimEffectManager& fx = *m_effects;
    const Vector3 middle = Cell(kMiddle) + Vector3(0, 0.05f, 0);
    switch (extra) {
        case eExtra::BackStab: PlayBackStab(); break;
        case eExtra::Smoke: {
            const Ref<BattleBehindSmokeEffect> smoke = Copy<BattleBehindSmokeEffect>(fx, fx.BehindSmokeTemplate());
            if (!smoke) break;
            smoke->SetParams(middle, nullptr, 1);
            Keep(fx.Add(smoke));
            break;
        }
        case eExtra::SymbolUp:
        case eExtra::SymbolDown:
        case eExtra::SymbolCancel: PlayStatusSymbol(extra); break;
        case eExtra::CounterBurst: PlayCounterBursts(); break;
        case eExtra::ClearBonus: Keep(fx.ActivateUSClearBonus(0)); break;
        case eExtra::TurnDown:
        case eExtra::TurnUp: {
            // A skill that lengthens or shortens the turns of what the soldier in the middle has.
            m_skill = {};
            const bool up = extra == eExtra::TurnUp;
            m_skill.m_ChangeTurn = up ? 1 : -1;
            using enum BattleSkillParam::eDispUnitEffect;
            Keep(OnBoard(fx.ActivateChangeTurnEffect(Cell(kMiddle), 1, m_skill, up ? UpEffectTurn : DownEffectTurn)));
            break;
        }
        case eExtra::ToleranceUp:
        case eExtra::ToleranceDown:
        case eExtra::ToleranceCancel: {
            using enum BattleSkillParam::eDispUnitEffect;
            // The soldier in the middle is hardened, weakened, or loses what was raised.
            const auto kind = extra == eExtra::ToleranceUp     ? UpTolerance
                              : extra == eExtra::ToleranceDown ? DownTolerance
                                                               : CancelState;
            Ref<BattleUnitEffect_ChangeTolerance> ward;
            Keep(OnBoard(fx.ActivateChangeToleranceEffect(ward, Cell(kMiddle), 1, nullptr, nullptr, kind, {}, {})));
            break;
        }
        case eExtra::WardGranted:
        case eExtra::WardSkillBounced:
        case eExtra::WardAttackBounced: PlayWard(extra); break;
        case eExtra::Gravity:
            // A skill that takes a share of the soldiers left from the soldier in the middle.
            m_skill = {};
            m_skill.m_PDamageRate = 0.3f;
            Keep(OnBoard(fx.ActivateGravityEffect(Cell(kMiddle), m_skill)));
            break;
        case eExtra::CastleFall: Keep(OnBoard(fx.ActivateCastleFallEffect(middle))); break;
        case eExtra::None: break;
    }
}

void SkillAnimGallery::PlayBackStab() {
    // The ninja at the left steps out behind the soldier in the middle, who faces down the board.
    BattleAnimEffectManager& fx = *m_effects;
    const Ref<BattleBackStabSkillEffect> stab = Copy<BattleBackStabSkillEffect>(fx, fx.BackStabTemplate());
    if (!stab) return;
    const BattleBackStabSkillEffect::Figure ninja{.world = Cell({1, 5}),
                                                  .facing = eDirection::eLB,
                                                  .atlas = Atlas::Load("BattleUnit"),
                                                  .sprite = "unit_blue_ninja_b01",
                                                  .size = Vector2(m_board->TransformVector({64, 80, 0}))};
    stab->SetParam(ninja, {.world = Cell(kMiddle) + Vector3(0, 0.05f, 0), .facing = eDirection::eRB}, {120, 80});
    Keep(fx.Add(stab));
}

void SkillAnimGallery::PlayStatusSymbol(eExtra extra) {
    using enum BattleSkillParam::eDispUnitEffect;
    // A skill that raises, cuts or cancels what the soldier in the middle has, shown in the short form.
    m_skill = {};
    StatusChangeTexts::Change change{.skill = &m_skill};
    BattleSkillParam::eDispUnitEffect kind = PowerUp;
    if (extra == eExtra::SymbolUp) {
        m_skill.m_Attack = 1.5f;
        m_skill.m_Diffence = 1.2f;
    } else if (extra == eExtra::SymbolDown) {
        m_skill.m_Attack = -0.3f;
        kind = PowerDown;
    } else {
        m_skill.m_AtkCngCancel = static_cast<int>(BattleSkillParam::eChangeCancelState::All);
        change.sc.atk = 1.3f;
        kind = CancelState;
    }
    Keep(OnBoard(m_effects->ActivateUnitEffectOnlyMes(Cell(kMiddle), 1, change, kind, 0, {.simple = true})));
}

void SkillAnimGallery::PlayCounterBursts() {
    // The east side's points rise at the left; the west side reaches a new level at the right. Without a status bar
    // each burst starts where it is put.
    BattleAnimEffectManager& fx = *m_effects;
    const auto burst = [&](BattleUtil::eCorps corps, bool lvup, GridCell cell) {
        const Ref<FPUpEffect> effect = Copy<FPUpEffect>(fx, fx.RiseQuadTemplate());
        if (!effect) return;
        effect->Object()->SetPosition(Cell(cell));
        effect->SetParams(corps, lvup);
        Keep(OnBoard(fx.Add(effect)));
    };
    burst(BattleUtil::eCorps::East, false, {2, 6});
    burst(BattleUtil::eCorps::West, true, {6, 2});
}

void SkillAnimGallery::PlayWard(eExtra extra) {
    // The soldier in the middle takes a ward against skills and blows, or sends one of them back.
    m_skill = {};
    m_skill.m_ReflectSkill = m_skill.m_ReflectAttack = 1;
    RDHTypes::StatusChange bounced;
    (extra == eExtra::WardAttackBounced ? bounced.reflect_attack : bounced.reflect_skill) = 1;
    const bool granted = extra == eExtra::WardGranted;
    Ref<BattleUnitEffect_Reflect> ward;
    Keep(
        OnBoard(m_effects->ActivateReflectEffect(ward, Cell(kMiddle), 1, &m_skill, bounced, granted, granted ? 3 : 4)));
}

void SkillAnimGallery::Keep(int id) {
    if (id > 0) m_playing.push_back(id);
}

int SkillAnimGallery::OnBoard(int id) const {
    // The battle draws these over its board from a layer of their own; here they join the board's.
    if (const Ref<AnimEffectBase> effect = m_effects->GetAnimEffect(id))
        effect->Object()->SetLayerRecursively(m_effects->Object()->Layer());
    return id;
}

void SkillAnimGallery::Update() {
    m_clock += Time::Delta();
    // As the battle does, the animation is stopped when its skill's wait is over; then it plays again.
    if (m_clock > Entries()[static_cast<size_t>(m_page)].wait + 0.5f) Play();
}

void SkillAnimGallery::OnButtonPrev() {
    ShowPage(m_page - 1);
}

void SkillAnimGallery::OnButtonNext() {
    ShowPage(m_page + 1);
}

void SkillAnimGallery::OnButtonReplay() {
    Play();
}

}  // namespace tw
