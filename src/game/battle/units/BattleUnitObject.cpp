#include "game/battle/units/BattleUnitObject.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "base/Random.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleFiercePoints.h"
#include "game/battle/units/BattleUnitEffects.h"
#include "game/battle/units/BattleUnitLook.h"
#include "game/battle/units/BattleUnitTables.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/core/SoundManager.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// In the fog the player's side sees a unit when it sees any of its cells.
bool SeenByPlayer(const BattleUnit& unit, GridCell cell) {
    const Battle& battle = unit.GetBattle();
    const auto corps = battle.settings.ownCorps;
    if (battle.IsVisibleMap(cell, corps)) return true;
    return std::ranges::any_of(unit.multiGridPosList(),
                               [&](GridCell other) { return battle.IsVisibleMap(other, corps); });
}

/// The figure's picture and the place of its feet above the chip's lower edge, in chip pixels: the centre of the
/// cell's top face.
constexpr Vector2 kFigureSize{64, 80};
constexpr Vector2 kShadowSize{64, 24};
constexpr float kCellCentre = 19 + 33;
/// The feet stand 6 pixels above the picture's lower edge.
constexpr float kFeet = 6;
/// The water tables are written for a picture 128 wide.
constexpr float kTablePixel = kFigureSize.x / 128;
/// The touch area, in the tables' units: 128 across for each cell that the unit is wide, 128 high, and this much more
/// above that for the badge while the badge shows. A picture is 160 of them high, but its drawing keeps within the
/// lower 128; the room above it is for what stands behind.
constexpr float kTouchPicture = 128, kTouchIconRoom = 48;
/// The touch area stands a little in front of the figure's own plane.
constexpr float kTouchAhead = -0.25f;
/// The wave of the tables lies this high above the waterline.
constexpr float kWaveAboveWaterline = 12;
constexpr float kNumberSize = 20, kNumberRise = 28, kNumberSeconds = 1.1f;
constexpr float kFadeSeconds = 0.5f, kReviveSeconds = 1;
/// A skill's presentation may be cut short once it has stood this long.
constexpr float kSkillSkippableAfter = 0.5f;
constexpr float kBlinkSeconds = 0.5f;
constexpr Color kPoison{1, 0, 1, 1};
/// A fallen figure shrinks to this share of its size.
constexpr float kDeadScale = 0.25f;
constexpr Color kActioned{0.6784314f, 0.6784314f, 0.6784314f, 1};
constexpr Color kLossNumber = Color::FromBytes(0xff, 0x5a, 0x3c), kRecoveryNumber = Color::FromBytes(0x7c, 0xf0, 0x7a);
/// The highlight of a unit about to move: a warm glow that comes and goes.
constexpr Color kHighlight{1, 0.86f, 0.55f, 1};
constexpr float kHighlightSeconds = 0.6f;
/// The formation's variant and scale, and how long the members take to spread out or gather.
constexpr int kDeploymentType = 2;
constexpr float kDeploymentSeconds = 0.2f;
/// Cells a second of a commander's walk; each member walks a little slower and catches up at the end.
constexpr float kWalkCellsPerSecond = 2, kChargeCellsPerSecond = 4, kMemberWalkMin = 1.7f, kMemberWalkMax = 1.9f;
constexpr Color kNumberEdge = Color::FromBytes(0x1a, 0x12, 0x0c);
/// Dust rises behind a walk only on a board of at most this many units, from the feet, in puffs of this size.
constexpr size_t kSandDustUnitsMost = 30;
constexpr float kSandDustHeight = 2, kSandDustSize = 3;
constexpr const char* kSpriteEffectsAtlas = "BattleSpriteEffects";
/// Units draw over the ground's chips (at depth 0); each step away from the viewer draws 12 further back, and the
/// figures of one unit share those 12 by their height on screen. Numbers stand over every figure.
constexpr int kDepthOrigin = 725, kDepthStep = 12, kNumberDepth = 2000;

std::vector<Ref<BattleUnitObject>>& Figures() {
    static std::vector<Ref<BattleUnitObject>> figures;
    return figures;
}

/// Where the picture of a unit begins, in chip pixels from its feet: just under them, and for a unit of several cells
/// over the middle of its cells.
Vector2 Barycenter(glm::ivec2 cells) {
    const float chip = BattleUtil::kChipPictureSize;
    const float dx = static_cast<float>(cells.x - 1), dy = static_cast<float>(cells.y - 1);
    return {chip * dx * 0.25f - chip * dy * 0.25f, -kFeet + chip * dx * 0.15f * 0.5f + chip * dy * 0.15f * 0.5f};
}

Ref<Sprite> MakeSprite(const Ref<SceneObject>& parent, const char* name, Vector2 size, Pivot pivot) {
    const Ref<SceneObject> object = SceneObject::Create(name, parent);
    const Ref<Sprite> sprite = object->AddComponent<Sprite>();
    sprite->SetAtlas(Atlas::Load("BattleUnit"));
    sprite->SetPivot(pivot);
    sprite->SetSize(size * BattleMapChipManager::chipScale());
    return sprite;
}

/// The layer that the units of a board stand in: its own panel, so that the units order among themselves by their
/// depths and stand together over the ground that was laid before them.
Ref<SceneObject> UnitLayer(const Ref<SceneObject>& board) {
    if (Ref<SceneObject> layer = board->Find("Units")) return layer;
    const Ref<SceneObject> layer = SceneObject::Create("Units", board);
    layer->AddComponent<Panel>();
    return layer;
}

float Length(const BattleUnitLook::Clip& clip) {
    float length = 0;
    for (int i = 0; i < clip.count; ++i) length += static_cast<float>(clip.Hold(i));
    return length;
}

/// The picture that a looping clip shows after this many frames.
int PictureAt(const BattleUnitLook::Clip& clip, float frames) {
    const float length = Length(clip);
    float at = length > 0 ? std::fmod(frames, length) : 0;
    int picture = 0;
    while (picture < clip.count - 1 && at >= static_cast<float>(clip.Hold(picture))) {
        at -= static_cast<float>(clip.Hold(picture));
        ++picture;
    }
    return picture;
}

/// From 0 up to 1 and back over twice `seconds`.
float PingPong(float t, float seconds) {
    const float phase = std::fmod(std::max(t, 0.f) / seconds, 2.f);
    return phase <= 1 ? phase : 2 - phase;
}

bool Mounted(CardParam::eJobType job) {
    return job == CardParam::eJobType::eCavalry || job == CardParam::eJobType::eGunCavalry;
}

/// How fast the board's walks go this frame: the game's time scale, twice as fast while fast-forward is held, half as
/// fast again in a united siege.
float WalkSpeed(const BattleUnit& unit) {
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    float speed = Time::Scale();
    if (mgr && mgr->m_bPressFF) return speed * 2;
    if (unit.GetBattle().isUnitedSiege()) speed *= 1.5f;
    return speed;
}

/// The marching loops, one pool for horsemen and one for men on foot, shared by every unit: however many walk, each
/// pool plays at most one loop, and the first of them to arrive stops it.
struct MoveSounds {
    std::array<Ref<AudioSource>, 2> sources;
    int count = 0;
};
std::array<MoveSounds, 2>& MovePools() {
    static std::array<MoveSounds, 2> pools;
    return pools;
}
MoveSounds& MovePoolOf(CardParam::eJobType job) {
    return MovePools()[Mounted(job) ? 0 : 1];
}

void StartMoveSound(CardParam::eJobType job, float pitch) {
    MoveSounds& pool = MovePoolOf(job);
    if (pool.count >= static_cast<int>(pool.sources.size()) - 1 || !SoundManager::Instance) return;
    const auto se = Mounted(job) ? SoundManager::eSE::Move : SoundManager::eSE::Move2;
    pool.sources[static_cast<size_t>(pool.count++)] = SoundManager::Instance->PlaySeLoop(se, 1, pitch);
}

void StopMoveSound(CardParam::eJobType job) {
    MoveSounds& pool = MovePoolOf(job);
    if (pool.count <= 0) return;
    Ref<AudioSource>& source = pool.sources[static_cast<size_t>(--pool.count)];
    if (source && SoundManager::Instance) SoundManager::Instance->StopSeMulti(source);
    source = {};
}

}  // namespace

DEFINE_COMPONENT(BattleUnitObject) {
    HANDLERS(OnClick, OnScroll);
}

CardParam::eJobType BattleUnitObject::DrawnJob(CardParam::eJobType job) {
    const bool drawn = job >= CardParam::eJobType::eArcher && job <= CardParam::eJobType::eGunCavalry;
    return drawn ? job : CardParam::eJobType::eLancer;
}

Ref<BattleUnitObject> BattleUnitObject::Create(const Ref<SceneObject>& parent, BattleUnit& unit) {
    const Ref<SceneObject> object = SceneObject::Create(fmt::format("Unit_{}", unit.uniqueID), UnitLayer(parent));
    const Ref<BattleUnitObject> figure = object->AddComponent<BattleUnitObject>();
    figure->Build(unit);
    Figures().push_back(figure);
    BattleFierceBadge::Create(object, unit);
    return figure;
}

Ref<BattleUnitObject> BattleUnitObject::Of(const BattleUnit& unit) {
    std::erase_if(Figures(), [](const Ref<BattleUnitObject>& figure) { return !figure; });
    for (const Ref<BattleUnitObject>& figure : Figures()) {
        if (figure->m_unit.lock().get() == &unit) return figure;
    }
    return {};
}

Ref<SceneObject> BattleUnitObject::ShownOf(const BattleUnit& unit) {
    if (const Ref<BattleUnitObject> figure = Of(unit)) return figure->Object();
    if (const Ref<BattleBuildingUnitObject> building = BattleBuildingUnitObject::Of(unit)) return building->Object();
    return {};
}

void BattleUnitObject::DeleteAll() {
    // Switched off first, so that none of them runs again in the frame before it is gone.
    for (const Ref<BattleUnitObject>& figure : Figures()) {
        if (!figure) continue;
        figure->Object()->SetActive(false);
        figure->Object()->Destroy();
    }
    Figures().clear();
    BattleUnitEffects::Clear();
}

void BattleUnitObject::SetAllTouchable(bool touchable) {
    s_touchable = touchable;
    for (const Ref<BattleUnitObject>& figure : Figures()) {
        if (!figure) continue;
        if (const Ref<BoxCollider> box = figure->Object()->GetComponent<BoxCollider>())
            box->SetEnabled(touchable && figure->m_disp != eUnitDisp::UnDisp);
    }
}

void BattleUnitObject::PlaySelectSe(const BattleUnit& unit) {
    if (!SoundManager::Instance) return;
    const bool mounted = Mounted(unit.jobType);
    SoundManager::Instance->PlaySe(mounted ? SoundManager::eSE::UnitSelect2 : SoundManager::eSE::UnitSelect, 1, 1);
}

void BattleUnitObject::SetIconCollisionSize(bool withIcon) {
    const Ref<BoxCollider> box = Object()->GetComponent<BoxCollider>();
    if (!box) return;
    const auto unit = m_unit.lock();
    const glm::ivec2 cells = unit ? unit->size : glm::ivec2(1);
    // A unit deeper than one cell rises by half a picture for each further cell.
    const float deep = cells.y <= 1 ? 1 : static_cast<float>(cells.y - 1) * 0.5f + 1;
    const Vector2 size =
        Vector2(static_cast<float>(cells.x) * kTouchPicture, deep * kTouchPicture + (withIcon ? kTouchIconRoom : 0)) *
        kTablePixel * BattleMapChipManager::chipScale();
    const Vector2 base = Barycenter(cells) * BattleMapChipManager::chipScale();
    box->SetSize({size, 0});
    box->SetCenter({base.x, base.y + size.y / 2, kTouchAhead});
}

std::optional<Rect> BattleUnitObject::ShownFigureRect() const {
    const Sprite* body = m_commander.body.Get();
    if (!body || !body->Object()->IsActiveInTree() || !body->IsEnabled() || m_alpha <= 0) return std::nullopt;
    return body->ScreenRect();
}

void BattleUnitObject::OnClick() {
    const auto unit = m_unit.lock();
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    if (unit && mgr) mgr->OnClickUnit(*unit);
}

void BattleUnitObject::OnScroll(float notches) {
    // A unit takes the touches over it, but the wheel zooms the board under the pointer as a pinch over it would.
    if (const Ref<BattleGridManager>& grid = BattleObject::s_Grid) grid->OnWheelBG(notches, Input::PointerPosition());
}

void BattleUnitObject::OnDestroy() {
    StopSandDust();
    DeleteEffects();
    HideMarks();
    // A unit taken off the board silences every marching loop.
    for (MoveSounds& pool : MovePools()) {
        for (Ref<AudioSource>& source : pool.sources) {
            if (source && SoundManager::Instance) SoundManager::Instance->StopSeMulti(source);
            source = {};
        }
        pool.count = 0;
    }
    std::erase_if(Figures(), [this](const Ref<BattleUnitObject>& figure) { return figure.Get() == this; });
}

BattleUnitObject::Figure BattleUnitObject::MakeFigure(const std::string& name, CardParam::eJobType job, float size) {
    Figure figure;
    figure.job = job;
    figure.root = SceneObject::Create(name, Object());
    figure.shadow = MakeSprite(figure.root, "Shadow", kShadowSize * size, Pivot::Center);
    figure.shadow->SetSpriteName(BattleUnitLook::ShadowSpriteName(job));
    figure.body = MakeSprite(figure.root, "Body", kFigureSize * size, Pivot::Bottom);
    figure.body->Object()->SetLocalPosition({0, -kFeet * size * BattleMapChipManager::chipScale(), 0});
    figure.body->SetFillDirection(FillDirection::Vertical);
    figure.body->SetFillInverted(true);
    figure.bubble = MakeSprite(figure.root, "Bubble", Vector2(0), Pivot::Center);
    figure.bubble->SetSpriteName("BattleMapChip_bubble_00");
    figure.bubble->SetEnabled(false);
    return figure;
}

void BattleUnitObject::Build(BattleUnit& unit) {
    m_unit = unit.weak_from_this();
    m_cell = unit.GetGridPos();
    m_direction = unit.direction;
    m_job = DrawnJob(unit.jobType);
    m_commander = MakeFigure("Commander", m_job, 1);
    m_commander.direction = m_direction;
    // The figure takes a tap on it, and on its badge, unless the board is choosing a cell (SetAllTouchable).
    Object()->AddComponent<BoxCollider>()->SetEnabled(s_touchable);
    SetEnableIconCollisionSize();
    // Only the slots that the formation has places for stand in it.
    m_memberCount = unit.enableMembersCount;
    const size_t places =
        BattleUnitLook::GetFormationAllMembers(m_memberCount, kDeploymentType, 1, eDirection::eLT).size();
    for (size_t slot = 0; slot + 1 < places && slot + 1 < unit.deckCards.size(); ++slot) {
        const CardParam::Ptr card = CardParam::Get(unit.deckCards[slot + 1].cardId);
        if (unit.deckCards[slot + 1].cardId == 0 || !card) continue;
        Figure member =
            MakeFigure(fmt::format("Member_{}", slot), DrawnJob(card->m_JobType), BattleUnitLook::UNIT_SCALE);
        member.slot = static_cast<int>(slot);
        member.direction = m_direction;
        member.root->SetActive(false);
        m_members.push_back(std::move(member));
    }
    Animate(unit, 0);
    Place();
}

void BattleUnitObject::BeginMoving(std::vector<GridCell> route) {
    StartWalk(std::move(route), kWalkCellsPerSecond, false, true);
}

void BattleUnitObject::BeginChargeMoving(GridCell from, GridCell to, bool accele, bool sound) {
    m_charging = true;
    StartWalk({from, to}, kChargeCellsPerSecond, accele, sound);
}

void BattleUnitObject::EndChargeMoving() {
    SkipMoving();
}

void BattleUnitObject::StartWalk(std::vector<GridCell> route, float cellsPerSecond, bool accele, bool sound) {
    m_waitRetire = false;
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    if (route.size() < 2 || !grid) {
        if (!route.empty()) m_cell = route.back();
        m_walking = false;
        m_routeDetail.clear();
        Place();
        return;
    }
    // The walk begins where the figure stands; its object stands on the destination at once and the soldiers walk
    // to it.
    route.front() = m_cell;
    route = TweenGridMove::OptimizePosArray(route);
    m_cell = route.back();
    m_routeDetail = BattleUnitLook::CreateDetailRoute(route);
    m_routeIndex = 0;
    m_walking = true;
    m_attackFrames = 0;
    const auto unit = m_unit.lock();
    // The soldiers stand in the unit's own space, which is not scaled.
    constexpr float scale = 1;
    const bool deployed = m_spread > 0;
    const auto walk = [&](Figure& figure, int index, float speed) {
        const std::array<Vector2, 4> offsets =
            deployed ? BattleUnitLook::GetFormationAllDir(m_memberCount, kDeploymentType,
                                                          BattleUnitLook::kFormationScale, index)
                     : std::array<Vector2, 4>{};
        figure.walk.SetMoveSpeedPerGrid(speed / scale);
        Figure* const walker = &figure;
        const std::vector<GridCell> turns = route;
        const Vector3 start =
            figure.walk.SetGridPosArray(route, *grid, offsets, Vector2(0), scale, [walker, turns, grid](int next) {
                const auto n = static_cast<size_t>(next);
                if (n < turns.size())
                    walker->direction =
                        GetScreenDirection(grid->GridPosToBGPos(turns[n]) - grid->GridPosToBGPos(turns[n - 1]));
            });
        figure.root->SetLocalPosition(start);
        figure.walk.Play(accele);
        figure.direction = GetScreenDirection(grid->GridPosToBGPos(route[1]) - grid->GridPosToBGPos(route[0]));
    };
    walk(m_commander, 0, cellsPerSecond);
    if (m_walkSound) StopMoveSound(m_job);
    m_walkSound = sound;
    if (sound) StartMoveSound(m_job, 1);
    if (unit) StartSandDust(*unit);
    m_direction = m_commander.direction;
    if (unit) unit->direction = m_direction;
    if (!deployed) return Place();
    for (Figure& member : m_members) {
        const float speed =
            Random::Shared().Range(kMemberWalkMin, kMemberWalkMax) * cellsPerSecond / kWalkCellsPerSecond;
        walk(member, member.slot + 1, speed);
        member.root->SetActive(true);
    }
    Place();
}

void BattleUnitObject::Attack(GridCell target) {
    if (const eDirection facing = FacingTowards(m_cell, target); facing != eDirection::eNone) m_direction = facing;
    const auto unit = m_unit.lock();
    if (!unit) return;
    m_waitRetire = false;
    m_ranged = BattleUnitLook::StrikesFromAfar(m_job, m_cell, target);
    m_attackFrames = Length(BattleUnitLook::ClipOf(m_job, AttackClipName()));
    m_attackSeconds = 0;
    m_hitSeconds = BattleUnitLook::HitSeconds(m_job, m_ranged);
    m_clipFrames = 0;
}

void BattleUnitObject::TurnTowards(GridCell cell) {
    const eDirection facing = FacingTowards(m_cell, cell);
    if (facing == eDirection::eNone) return;
    m_direction = facing;
    // The rules keep the facing, which the figure takes up whenever it stands.
    if (const auto unit = m_unit.lock()) unit->direction = facing;
}

bool BattleUnitObject::SkipMoving() {
    if (!IsMoving()) return false;
    if (m_routeDetail.size() >= 2) {
        const GridCell from = m_routeDetail[m_routeDetail.size() - 2];
        if (const eDirection facing = FacingTowards(from, m_cell); facing != eDirection::eNone) m_direction = facing;
    }
    m_commander.walk.Stop();
    for (Figure& member : m_members) member.walk.Stop();
    m_walking = false;
    m_routeDetail.clear();
    if (std::exchange(m_walkSound, false)) StopMoveSound(m_job);
    StopSandDust();
    Place();
    return true;
}

void BattleUnitObject::CancelMoving() {
    if (m_walking && std::exchange(m_walkSound, false)) StopMoveSound(m_job);
    StopSandDust();
    m_charging = false;
    m_commander.walk.Stop();
    for (Figure& member : m_members) member.walk.Stop();
    m_walking = false;
    m_routeDetail.clear();
    if (const auto unit = m_unit.lock()) m_cell = unit->GetGridPos();
    CallUpImmediate();
    Place();
}

void BattleUnitObject::Die(BattleUnit& unit) {
    unit.presenceState = 0;
    unit.avoidState = 0;
    if (unit.HP > 0) unit.HP = 0;
    unit.died = true;
    // The hits that felled the unit have shown its losses; the fall itself counts none.
    if (const Ref<BattleUnitObject> figure = Of(unit)) {
        figure->SkipMoving();
        figure->m_attackFrames = 0;
        figure->m_shownHP = 0;
        figure->m_waitRetire = false;
    }
}

void BattleUnitObject::SetWaitRetireState() {
    SkipMoving();
    m_attackFrames = 0;
    m_skillRun = 0;
    CallUpImmediate();
    m_waitRetire = true;
}

int BattleUnitObject::RevivedHP(int current, int hp, int maxHP, int reviveStatus) {
    if (current >= 1) return current;
    if (hp != 0) return hp;
    return reviveStatus >= 1 ? 1 : maxHP;
}

void BattleUnitObject::Revive(BattleUnit& unit, GridCell cell, int hp, bool reviveAct) {
    const Ref<BattleUnitObject> figure = Of(unit);
    if (figure) figure->CallUpImmediate();
    if (reviveAct) {
        unit.presenceState = 0;
        unit.avoidState = 0;
    }
    unit.died = false;
    unit.SetGridPos(cell);
    const RDHTypes::StatusChange& status = unit.GetStatusChange();
    unit.HP = RevivedHP(unit.HP, hp, unit.maxHP, status.revive);
    if (!figure) return;
    // The figure stands on its new cell at once, rather than walking there from where it fell.
    if (figure->m_walking && std::exchange(figure->m_walkSound, false)) StopMoveSound(figure->m_job);
    figure->StopSandDust();
    figure->m_charging = false;
    figure->m_commander.walk.Stop();
    figure->m_walking = false;
    figure->m_routeDetail.clear();
    figure->m_cell = cell;
    figure->m_held = false;
    figure->m_shownHP = unit.HP;
    const bool unseen = unit.GetBattle().isUnitedSiege() || status.revive > 0 || status.survive_rate >= 1;
    figure->m_alpha = reviveAct || unseen ? 0.f : 1.f;
    figure->m_fadeInSeconds = reviveAct ? kReviveSeconds : kFadeSeconds;
    figure->Place();
}

void BattleUnitObject::Survive(BattleUnit& unit, int hp) {
    unit.HP = SurvivedHP(unit.HP, hp);
    if (const Ref<BattleUnitObject> figure = Of(unit)) figure->m_shownHP = unit.HP;
}

bool BattleUnitObject::SkipSkillPresentation() {
    if (!IsPresentingSkill() || m_skillShown <= kSkillSkippableAfter) return false;
    m_skillSeconds = 0;
    return true;
}

bool BattleUnitObject::IsFallShown(const BattleUnit& unit) {
    const Ref<BattleUnitObject> figure = Of(unit);
    return !figure || !figure->Object()->IsActive() || figure->m_alpha <= 0;
}

std::string BattleUnitObject::AttackClipName() const {
    const std::string clip = BattleUnitLook::ClipName(BattleUnitLook::ANIM2DNAME_ATTACK, m_direction);
    return m_ranged ? clip + "_lA" : clip;
}

void BattleUnitObject::ShowNumber(int amount, bool recovery) {
    const Ref<SceneObject> object = SceneObject::Create("Number", Object());
    object->SetLocalPosition({0, (kFigureSize.y - kFeet) * BattleMapChipManager::chipScale(), -0.05f});
    const Ref<Label> label = object->AddComponent<Label>();
    label->SetFontSize(kNumberSize * BattleMapChipManager::chipScale());
    label->SetText(std::to_string(amount));
    label->SetColor(recovery ? kRecoveryNumber : kLossNumber);
    label->SetEffect(LabelEffect::Outline);
    label->SetEffectColor(kNumberEdge);
    label->SetDepth(kNumberDepth);
    object->Destroy(kNumberSeconds);
    m_numbers.push_back(object);
}

void BattleUnitObject::Update() {
    const auto unit = m_unit.lock();
    if (!unit) {
        Object()->Destroy();
        return;
    }
    const float seconds = Time::Delta();
    if (IsPresentingSkill()) {
        m_skillSeconds = std::max(m_skillSeconds - seconds, 0.f);
        m_skillShown += seconds;
    }
    // A charge holds the figure where it ran until the unit's cell catches up with it.
    if (m_charging && !IsMoving() && unit->GetGridPos() == m_cell) m_charging = false;
    if (!IsMoving() && !m_charging && unit->GetGridPos() != m_cell) BeginMoving({m_cell, unit->GetGridPos()});
    Walk(*unit, seconds);
    if (!IsMoving() && !IsAttacking()) m_direction = unit->direction;
    FollowHP(*unit);
    UpdateShow(seconds);
    RaiseNumbers(seconds);
    ChooseLook(*unit, seconds);
    UpdateMarks(*unit);
    Animate(*unit, seconds);
    Place();
}

void BattleUnitObject::Walk(BattleUnit& unit, float) {
    if (!m_walking) return;
    const float speed = WalkSpeed(unit);
    const float frame = Time::UnscaledDelta();
    bool walking = false;
    const auto step = [&](Figure& figure) {
        if (!figure.walk.IsPlaying()) return;
        figure.walk.Update(frame, speed);
        figure.root->SetLocalPosition(figure.walk.Position());
        walking |= figure.walk.IsPlaying();
    };
    step(m_commander);
    for (Figure& member : m_members) step(member);
    m_direction = m_commander.direction;
    // Which cell of the walk the commander has reached.
    const GridCell under = CellUnder(m_commander);
    for (size_t i = 0; i < m_routeDetail.size(); ++i) {
        if (m_routeDetail[i] == under) {
            m_routeIndex = i;
            break;
        }
    }
    if (walking) return;
    // Everyone has arrived: the unit faces the way it walked last, and its soldiers take their places for it.
    m_walking = false;
    if (std::exchange(m_walkSound, false)) StopMoveSound(m_job);
    StopSandDust();
    unit.direction = m_direction;
    m_routeDetail.clear();
    m_routeIndex = 0;
}

bool BattleUnitObject::IsMounted() const {
    return Mounted(m_job);
}

void BattleUnitObject::StartSandDust(const BattleUnit& unit) {
    const Battle& battle = unit.GetBattle();
    if (m_sandDust != 0 || !EffectManagerEx::Instance || battle.units.unitList().size() > kSandDustUnitsMost) return;
    if (!battle.IsVisibleMap(m_cell, battle.settings.ownCorps) || unit.GetStatusChange().incubation != 0) return;
    const Ref<SceneObject> layer = Object()->Parent();
    BattleSpriteStage& stage = BattleSpriteStage::Current();
    if (!stage.atlasHi) stage.atlasHi = stage.atlasAdditive = Atlas::Load(kSpriteEffectsAtlas);
    stage.unitScale = BattleMapChipManager::chipScale();
    stage.isWaterAt = [](Vector2 at) {
        const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
        const Ref<BattleMainManager> screen = BattleMainManager::Instance();
        return grid && screen && screen->battle().map.IsWaterChip(glm::ivec2(grid->BGPosToGridPos(at)));
    };
    m_sandDust = EffectManagerEx::Instance->Create(
        "EffectSandDust", 1, static_cast<clsCommonDefine::eLayer>(Object()->Layer()), EffectManagerEx::eType::Particles,
        Vector3(0), true, false, {Object(), layer, kSandDustHeight, kSandDustSize, 0.0F});
}

void BattleUnitObject::StopSandDust() {
    if (m_sandDust != 0 && EffectManagerEx::Instance) EffectManagerEx::Instance->Delete(m_sandDust);
    m_sandDust = 0;
}

Vector2 BattleUnitObject::GetBGPos(bool calc) const {
    const Vector2 at{Object()->LocalPosition()};
    return calc && m_walking ? at + Vector2(m_commander.root->LocalPosition()) : at;
}

GridCell BattleUnitObject::CellUnder(const Figure& figure) const {
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    if (!grid || !m_walking) return m_cell;
    const Vector3 at = Object()->LocalPosition() + figure.root->LocalPosition();
    const GridCell cell = grid->BGPosToGridPos(Vector2(at));
    // Between cells a figure belongs to the walk's cell that the commander has reached.
    if (std::ranges::find(m_routeDetail, cell) != m_routeDetail.end()) return cell;
    return m_routeIndex < m_routeDetail.size() ? m_routeDetail[m_routeIndex] : m_cell;
}

void BattleUnitObject::FollowHP(const BattleUnit& unit) {
    // The rules take the soldiers off; the figure only tells how many went or came. What the battle's set-up gives
    // the unit in the frame that made it is no hit.
    if (m_shownHP < 0) m_shownHP = unit.HP;
    if (unit.HP < m_shownHP) {
        m_announcedRecovery = 0;
        ShowNumber(m_shownHP - unit.HP, false);
        m_hitBlink = kBlinkSeconds;
    } else if (unit.HP > m_shownHP && m_shownHP > 0) {
        // A recovery whose number has floated already shows only what it gives beyond it.
        const int rise = unit.HP - m_shownHP;
        const int announced = std::min(rise, m_announcedRecovery);
        m_announcedRecovery -= announced;
        if (rise > announced) ShowNumber(rise - announced, true);
    }
    m_shownHP = unit.HP;
}

void BattleUnitObject::RaiseNumbers(float seconds) {
    std::erase_if(m_numbers, [](const Ref<SceneObject>& number) { return !number; });
    for (const Ref<SceneObject>& number : m_numbers) {
        number->SetLocalPosY(number->LocalPosition().y +
                             kNumberRise * BattleMapChipManager::chipScale() * seconds / kNumberSeconds);
    }
}

void BattleUnitObject::ChooseLook(const BattleUnit& unit, float seconds) {
    const bool fallen = unit.isDead() || unit.died || m_held;
    m_alpha = std::clamp(m_alpha + (fallen ? -seconds / kFadeSeconds : seconds / m_fadeInSeconds), 0.f, 1.f);
    if (m_alpha >= 1) m_fadeInSeconds = kFadeSeconds;
    // A fallen unit shrinks into its smoke as it fades, down to a quarter of its size.
    m_dying = fallen && !m_held && m_alpha < 1;
    const float size = (m_dying ? kDeadScale + (1 - kDeadScale) * m_alpha : 1.f) * m_dispScale;
    Object()->SetLocalScale({size, size, 1});
    if (fallen && m_alpha <= 0) return SetUnitDisp(eUnitDisp::UnDisp);
    if (unit.presenceState >= 1) return SetUnitDisp(eUnitDisp::Transparent);
    if (unit.IsHidden() || m_smokeHidden)
        return SetUnitDisp(unit.IsEnemyUnit() ? eUnitDisp::UnDisp : eUnitDisp::Transparent);
    // An enemy is seen where it walks now; one that steps out of the fog shows dark until it stands still.
    if (unit.IsEnemyUnit() && !SeenByPlayer(unit, CellUnder(m_commander))) return SetUnitDisp(eUnitDisp::UnDisp);
    const bool acted = !unit.IsEnemyUnit() && (unit.enteredAction || unit.enteredMove) && IsIdle();
    SetUnitDisp(acted ? eUnitDisp::Actioned : eUnitDisp::Normal);
    if (m_highlight) m_highlightSeconds += seconds;
}

void BattleUnitObject::SetUnitDisp(eUnitDisp disp) {
    // A figure that is not drawn takes no tap: the cell under it does.
    if (disp != m_disp) {
        if (const Ref<BoxCollider> box = Object()->GetComponent<BoxCollider>())
            box->SetEnabled(s_touchable && disp != eUnitDisp::UnDisp);
    }
    m_disp = disp;
    Color body = Color::White(), shadow = Color::White();
    switch (disp) {
        case eUnitDisp::Normal: break;
        case eUnitDisp::Black: body = shadow = Color::Black(); break;
        case eUnitDisp::Transparent: body = shadow = Color::White().WithAlpha(0.5f); break;
        case eUnitDisp::Actioned: body = kActioned; break;
        case eUnitDisp::UnDisp: body = shadow = Color::Clear(); break;
    }
    // Any look but the normal one ends the highlight.
    if (disp != eUnitDisp::Normal) m_highlight = false, m_highlightSeconds = 0;
    if (m_highlight) {
        const float glow = PingPong(m_highlightSeconds, kHighlightSeconds);
        body = Color{1 + (kHighlight.r - 1) * glow, 1 + (kHighlight.g - 1) * glow, 1 + (kHighlight.b - 1) * glow, 1};
    }
    // Poison blinks the figure and its shadow in its colour.
    if (m_poisonBlink) body = shadow = kPoison.WithAlpha(body.a);
    // A fall pales the figure into blue as it fades.
    if (m_dying) body = Color{m_alpha, m_alpha, 1, body.a};
    // A hit flashes the figure red; a fall fades it out.
    if (m_hitBlink > 0 && static_cast<int>(m_hitBlink * 10) % 2 == 0) body = Color{1, 0.45f, 0.4f, body.a};
    const float alpha = disp == eUnitDisp::UnDisp ? 0 : m_alpha * m_userAlpha * m_sceneAlpha;
    const auto paint = [&](const Figure& figure, float share) {
        figure.body->SetColor(body.WithAlpha(body.a * alpha * share));
        figure.shadow->SetColor(shadow.WithAlpha(shadow.a * alpha * share));
        figure.bubble->SetColor(Color::White().WithAlpha(shadow.a * alpha * share));
    };
    paint(m_commander, 1);
    // The members fade in as they spread out; walking, they show fully.
    for (const Figure& member : m_members) paint(member, member.walk.IsPlaying() ? 1 : m_spread);
}

void BattleUnitObject::Animate(const BattleUnit& unit, float seconds) {
    const float frames = seconds * Time::kFramesPerSecond;
    m_hitBlink = std::max(m_hitBlink - seconds, 0.f);
    const std::string clip =
        IsAttacking() ? AttackClipName()
                      : BattleUnitLook::ClipName(IsMoving() || m_skillRun > 0 ? BattleUnitLook::ANIM2DNAME_MOVE
                                                                              : BattleUnitLook::ANIM2DNAME_IDLE,
                                                 m_direction);
    if (clip != m_clip) {
        m_clip = clip;
        m_clipFrames = 0;
    } else if (!m_waitRetire) {
        // One about to leave holds its stance.
        m_clipFrames += frames * (m_skillRun > 0 ? m_skillRun : 1);
    }
    if (IsAttacking()) {
        m_attackFrames = std::max(m_attackFrames - frames, 0.f);
        m_attackSeconds += seconds;
    }
    m_commander.direction = m_direction;
    Dress(unit, m_commander, m_clip, PictureAt(BattleUnitLook::ClipOf(m_job, m_clip), m_clipFrames), seconds);
    for (Figure& member : m_members) {
        // A walking member faces its own side of the route; a standing one faces with its unit.
        std::string own = m_clip;
        if (member.walk.IsPlaying()) {
            own = BattleUnitLook::ClipName(BattleUnitLook::ANIM2DNAME_MOVE, member.direction);
        } else {
            member.direction = m_direction;
            if (IsMoving()) own = BattleUnitLook::ClipName(BattleUnitLook::ANIM2DNAME_IDLE, m_direction);
        }
        Dress(unit, member, own, PictureAt(BattleUnitLook::ClipOf(member.job, own), m_clipFrames), seconds);
    }
    if (m_spreading != 0) {
        m_spread = std::clamp(m_spread + static_cast<float>(m_spreading) * seconds / kDeploymentSeconds, 0.f, 1.f);
        if (m_spread <= 0 || m_spread >= 1) m_spreading = 0;
    }
}

void BattleUnitObject::Dress(const BattleUnit& unit, Figure& figure, const std::string& clip, int picture,
                             float seconds) {
    const bool commander = figure.slot < 0;
    const float size = (commander ? 1 : BattleUnitLook::UNIT_SCALE) * BattleMapChipManager::chipScale();
    const std::string sprite = BattleUnitLook::UnitSpriteName(unit.corps, figure.job, clip, picture);
    figure.body->SetSpriteName(sprite);
    const Vector2 feet{0, -kFeet * size};
    const GridCell cell = CellUnder(figure);
    const bool inWater = unit.GetBattle().map.IsWaterChip(glm::ivec2(cell));
    if (!inWater) {
        figure.inWater = false;
        figure.body->SetDrawType(SpriteType::Simple);
        figure.body->Object()->SetLocalPosition({feet, 0});
        figure.shadow->SetSpriteName(BattleUnitLook::ShadowSpriteName(figure.job));
        figure.shadow->Object()->SetLocalPosition(Vector3(0));
        figure.shadow->SetSize(kShadowSize * size);
        figure.bubble->SetEnabled(false);
        return;
    }
    // In water only the upper part of the soldier shows; the wave rings it at the waterline and the foam stands in
    // front of it.
    if (!figure.inWater) figure.wave = 0;
    figure.inWater = true;
    figure.wave += seconds;
    const bool walking = commander ? IsMoving() : figure.walk.IsPlaying();
    const BattleUnitLook::eWaterCase what = IsAttacking() ? BattleUnitLook::eWaterCase::Attack
                                            : walking     ? BattleUnitLook::eWaterCase::Move
                                                          : BattleUnitLook::eWaterCase::Idle;
    const int row = what == BattleUnitLook::eWaterCase::Attack ? BattleUnitLook::AttackVariant(figure.job, !m_ranged)
                                                               : static_cast<int>(figure.job);
    const float fill = BattleUnitLook::FillInWater(figure.job, sprite);
    figure.body->SetDrawType(SpriteType::Filled);
    figure.body->SetFillAmount(fill);
    const float pixel = kTablePixel * size;
    figure.body->Object()->SetLocalPosition(
        {feet + BattleUnitLook::InWaterAnimOffset(what, row, picture, figure.direction) * pixel, 0});
    const BattleUnitLook::Wave wave =
        WaveOf(what, figure.job, figure.direction).value_or(BattleUnitLook::Wave{{0, kWaveAboveWaterline}, {64, 28}});
    const float waterline = (1 - fill) * kFigureSize.y * size + feet.y;
    const float pulse = what == BattleUnitLook::eWaterCase::Move ? 6.f : 4.f;
    const float period = what == BattleUnitLook::eWaterCase::Move ? 0.2f : 0.3f;
    const float beat = PingPong(figure.wave, period);
    const Vector2 wavePos{wave.pos.x * pixel, waterline + (wave.pos.y - kWaveAboveWaterline) * pixel};
    const Vector2 waveSize{(wave.scale.x - pulse * beat) * pixel, wave.scale.y * pixel};
    figure.shadow->SetSpriteName("BattleMapChip_wave_00");
    figure.shadow->Object()->SetLocalPosition({wavePos, 0});
    figure.shadow->SetSize(waveSize);
    const float c = Mounted(figure.job) ? 1.f : 0.f;
    const float foamY = static_cast<float>(static_cast<int>(wave.scale.y) - 20) / 2 + 1 - 1.5f * c;
    figure.bubble->SetEnabled(true);
    figure.bubble->Object()->SetLocalPosition({wavePos.x, wavePos.y + foamY * pixel, 0});
    figure.bubble->SetSize(
        {((0.8f + 0.2f * c) * wave.scale.x + 4.5f * beat) * pixel, (0.5f + 0.125f * c) * 32 * pixel});
}

void BattleUnitObject::Place() {
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    if (!grid) return;
    const Vector2 jolt = (m_shakeOffset + Vector2(DodgeOffset(), 0)) * BattleMapChipManager::chipScale();
    Object()->SetLocalPosition(
        {grid->GridPosToBGPos(m_cell) + Vector2(0, kCellCentre * BattleMapChipManager::chipScale()) + jolt, 0});
    PlaceFigures();
    SetupDepth();
}

void BattleUnitObject::PlaceFigures() {
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    const std::vector<Vector2> places = BattleUnitLook::GetFormationAllMembers(
        m_memberCount, kDeploymentType, BattleUnitLook::kFormationScale, m_direction);
    const auto placeOf = [&](size_t index) {
        return index < places.size() ? grid->GridPosToLocalBGPos(places[index]) : Vector2(0);
    };
    m_commander.place = placeOf(0);
    if (!m_commander.walk.IsPlaying()) m_commander.root->SetLocalPosition({m_commander.place * m_spread, 0});
    for (Figure& member : m_members) {
        member.place = placeOf(static_cast<size_t>(member.slot) + 1);
        const bool walking = member.walk.IsPlaying();
        member.root->SetActive(IsShown(member));
        if (!walking) member.root->SetLocalPosition({member.place * m_spread, 0});
    }
}

void BattleUnitObject::SetupDepth() {
    const GridCell cell = CellUnder(m_commander);
    const int base = kDepthOrigin - kDepthStep * (static_cast<int>(cell.x) + static_cast<int>(cell.y));
    std::vector<Figure*> shown{&m_commander};
    for (Figure& member : m_members) {
        if (IsShown(member)) shown.push_back(&member);
    }
    // The lowest on the screen stands nearest. The board's units are small, so heights are compared whole rather
    // than cut to whole units.
    std::ranges::stable_sort(shown, {}, [](const Figure* figure) { return figure->root->LocalPosition().y; });
    for (size_t k = 0; k < shown.size(); ++k) {
        const int offset = kDepthStep - 2 * static_cast<int>(k);
        shown[k]->body->SetDepth(base + offset);
        shown[k]->shadow->SetDepth(base - 1 + offset);
        shown[k]->bubble->SetDepth(base + 1 + offset);
    }
}

bool BattleUnitObject::DeployMembers() {
    if (m_members.empty() || m_spread >= 1 || IsMoving()) return false;
    m_spreading = 1;
    return true;
}

void BattleUnitObject::CallUpMembers() {
    if (m_spread > 0 && !IsMoving()) m_spreading = -1;
}

void BattleUnitObject::CallUpImmediate() {
    m_spread = 0;
    m_spreading = 0;
    for (Figure& member : m_members) {
        member.walk.Stop();
        member.root->SetActive(false);
    }
}

}  // namespace tw
