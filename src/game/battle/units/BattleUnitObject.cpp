#include "game/battle/units/BattleUnitObject.h"

#include <fmt/format.h>
#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/Time.h"
#include "engine/input/BoxCollider.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/units/BattleUnitLook.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using namespace BattleUnitLook;

/// In the fog the player's side sees a unit when it sees any of its cells.
bool SeenByPlayer(const BattleUnit& unit) {
    const Battle& battle = unit.GetBattle();
    const auto corps = battle.settings.ownCorps;
    if (battle.IsVisibleMap(unit.GetGridPos(), corps)) return true;
    return std::ranges::any_of(unit.multiGridPosList(),
                               [&](GridCell cell) { return battle.IsVisibleMap(cell, corps); });
}

/// The figure's picture and the place of its feet above the chip's lower edge, in chip pixels: the centre of the
/// cell's top face.
constexpr Vector2 kFigureSize{64, 80};
constexpr Vector2 kShadowSize{64, 24};
constexpr float kCellCentre = 19 + 33;
/// The feet stand 6 pixels above the picture's lower edge.
constexpr float kFeet = 6;
constexpr float kNumberSize = 20, kNumberRise = 28, kNumberSeconds = 1.1f;
/// Units stand in front of the chip of their cell and of the building on it.
constexpr float kInFrontOfChip = 0.2f;
constexpr float kCellsPerSecond = 3.5f;
constexpr float kFadeSeconds = 0.5f, kReviveSeconds = 1;
/// A skill's presentation may be cut short once it has stood this long.
constexpr float kSkillSkippableAfter = 0.5f;
constexpr float kBlinkSeconds = 0.5f;
constexpr Color kActioned{0.6784314f, 0.6784314f, 0.6784314f, 1};
constexpr Color kLoss = Color::FromBytes(0xff, 0x5a, 0x3c), kRecovery = Color::FromBytes(0x7c, 0xf0, 0x7a);
/// The formation's variant and scale, and how long the members take to spread out or gather.
constexpr int kDeploymentType = 2;
constexpr float kFormationScale = 0.5f, kDeploymentSeconds = 0.2f;
constexpr Color kNumberEdge = Color::FromBytes(0x1a, 0x12, 0x0c);

std::vector<Ref<BattleUnitObject>>& Figures() {
    static std::vector<Ref<BattleUnitObject>> figures;
    return figures;
}

float Px() {
    return BattleMapChipManager::chipScale();
}

Ref<Sprite> MakeSprite(const Ref<SceneObject>& parent, const char* name, Vector2 size, Pivot pivot) {
    const Ref<SceneObject> object = SceneObject::Create(name, parent);
    const Ref<Sprite> sprite = object->AddComponent<Sprite>();
    sprite->SetAtlas(Atlas::Load("BattleUnit"));
    sprite->SetPivot(pivot);
    sprite->SetSize(size * Px());
    return sprite;
}

float Length(const Clip& clip) {
    float length = 0;
    for (int i = 0; i < clip.count; ++i) length += static_cast<float>(clip.Hold(i));
    return length;
}

/// The picture that a looping clip shows after this many frames.
int PictureAt(const Clip& clip, float frames) {
    const float length = Length(clip);
    float at = length > 0 ? std::fmod(frames, length) : 0;
    int picture = 0;
    while (picture < clip.count - 1 && at >= static_cast<float>(clip.Hold(picture))) {
        at -= static_cast<float>(clip.Hold(picture));
        ++picture;
    }
    return picture;
}

/// A card that the tables do not know has no job; its soldiers are drawn as spearmen rather than not at all.
CardParam::eJobType DrawnJob(CardParam::eJobType job) {
    const bool drawn = job >= CardParam::eJobType::eArcher && job <= CardParam::eJobType::eGunCavalry;
    return drawn ? job : CardParam::eJobType::eLancer;
}

}  // namespace

DEFINE_COMPONENT(BattleUnitObject) {
    HANDLERS(OnClick);
}

Ref<BattleUnitObject> BattleUnitObject::Create(const Ref<SceneObject>& parent, BattleUnit& unit) {
    const Ref<SceneObject> object = SceneObject::Create(fmt::format("Unit_{}", unit.uniqueID), parent);
    const Ref<BattleUnitObject> figure = object->AddComponent<BattleUnitObject>();
    figure->Build(unit);
    Figures().push_back(figure);
    return figure;
}

Ref<BattleUnitObject> BattleUnitObject::Of(const BattleUnit& unit) {
    std::erase_if(Figures(), [](const Ref<BattleUnitObject>& figure) { return !figure; });
    for (const Ref<BattleUnitObject>& figure : Figures()) {
        if (figure->m_unit.lock().get() == &unit) return figure;
    }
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
}

void BattleUnitObject::SetAllTouchable(bool touchable) {
    s_touchable = touchable;
    for (const Ref<BattleUnitObject>& figure : Figures()) {
        if (!figure) continue;
        if (const Ref<BoxCollider> box = figure->Object()->GetComponent<BoxCollider>())
            box->SetEnabled(touchable && figure->m_disp != eUnitDisp::UnDisp);
    }
}

void BattleUnitObject::OnClick() {
    const auto unit = m_unit.lock();
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    if (unit && mgr) mgr->OnClickUnit(*unit);
}

void BattleUnitObject::OnDestroy() {
    std::erase_if(Figures(), [this](const Ref<BattleUnitObject>& figure) { return figure.Get() == this; });
}

void BattleUnitObject::Build(BattleUnit& unit) {
    m_unit = unit.weak_from_this();
    m_cell = unit.GetGridPos();
    m_direction = unit.direction;
    m_shadow = MakeSprite(Object(), "Shadow", kShadowSize, Pivot::Center);
    m_job = DrawnJob(unit.jobType);
    m_shadow->SetSpriteName(ShadowSpriteName(m_job));
    m_body = MakeSprite(Object(), "Body", kFigureSize, Pivot::Bottom);
    m_body->Object()->SetLocalPosition({0, -kFeet * Px(), 0});
    // The figure takes a tap on it, unless the board is choosing a cell (SetAllTouchable).
    const Ref<BoxCollider> box = Object()->AddComponent<BoxCollider>();
    box->SetSize({kFigureSize.x * Px(), kFigureSize.y * Px(), 0});
    box->SetCenter({0, (kFigureSize.y / 2 - kFeet) * Px(), 0});
    box->SetEnabled(s_touchable);
    // Only the slots that the formation has places for stand in it.
    m_memberCount = unit.enableMembersCount;
    const size_t places = GetFormationAllMembers(m_memberCount, kDeploymentType, 1, eDirection::eLT).size();
    for (size_t slot = 0; slot + 1 < places && slot + 1 < unit.deckCards.size(); ++slot) {
        const CardParam::Ptr card = CardParam::Get(unit.deckCards[slot + 1].cardId);
        if (unit.deckCards[slot + 1].cardId == 0 || !card) continue;
        Member member{.slot = static_cast<int>(slot), .job = DrawnJob(card->m_JobType)};
        const std::string name = fmt::format("Member_{}", slot);
        member.shadow = MakeSprite(Object(), (name + "Shadow").c_str(), kShadowSize * UNIT_SCALE, Pivot::Center);
        member.shadow->SetSpriteName(ShadowSpriteName(member.job));
        member.body = MakeSprite(Object(), name.c_str(), kFigureSize * UNIT_SCALE, Pivot::Bottom);
        m_members.push_back(member);
    }
    Animate(unit, 0);
    Place();
}

void BattleUnitObject::BeginMoving(std::vector<GridCell> route) {
    if (route.size() < 2) {
        if (!route.empty()) m_cell = route.back();
        m_route.clear();
        Place();
        return;
    }
    route.front() = m_cell;
    m_route = std::move(route);
    m_stepDone = 0;
}

void BattleUnitObject::Attack(GridCell target) {
    if (const eDirection facing = FacingTowards(m_cell, target); facing != eDirection::eNone) m_direction = facing;
    const auto unit = m_unit.lock();
    if (!unit) return;
    m_ranged = StrikesFromAfar(m_job, m_cell, target);
    m_attackFrames = Length(ClipOf(m_job, AttackClipName()));
    m_attackSeconds = 0;
    m_hitSeconds = HitSeconds(m_job, m_ranged);
    m_clipFrames = 0;
}

bool BattleUnitObject::SkipMoving() {
    if (!IsMoving()) return false;
    m_cell = m_route.back();
    if (m_route.size() >= 2) {
        const GridCell from = m_route[m_route.size() - 2];
        if (const eDirection facing = FacingTowards(from, m_cell); facing != eDirection::eNone) m_direction = facing;
    }
    m_route.clear();
    m_stepDone = 0;
    Place();
    return true;
}

void BattleUnitObject::CancelMoving() {
    m_route.clear();
    m_stepDone = 0;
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
        figure->m_route.clear();
        figure->m_attackFrames = 0;
        figure->m_shownHP = 0;
    }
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
    figure->m_route.clear();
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
    const std::string clip = ClipName(ANIM2DNAME_ATTACK, m_direction);
    return m_ranged ? clip + "_lA" : clip;
}

void BattleUnitObject::ShowNumber(int amount, bool recovery) {
    const Ref<SceneObject> object = SceneObject::Create("Number", Object());
    object->SetLocalPosition({0, (kFigureSize.y - kFeet) * Px(), -0.05f});
    const Ref<Label> label = object->AddComponent<Label>();
    label->SetFontSize(kNumberSize * Px());
    label->SetText(std::to_string(amount));
    label->SetColor(recovery ? kRecovery : kLoss);
    label->SetEffect(LabelEffect::Outline);
    label->SetEffectColor(kNumberEdge);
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
    if (!IsMoving() && unit->GetGridPos() != m_cell) BeginMoving({m_cell, unit->GetGridPos()});
    Walk(seconds);
    if (!IsMoving() && !IsAttacking()) m_direction = unit->direction;
    FollowHP(*unit);
    RaiseNumbers(seconds);
    ChooseLook(*unit, seconds);
    Animate(*unit, seconds);
    Place();
}

void BattleUnitObject::Walk(float seconds) {
    float left = seconds * kCellsPerSecond;
    while (m_route.size() >= 2 && left > 0) {
        const GridCell from = m_route[0], to = m_route[1];
        const float length = std::max(glm::distance(from, to), 0.001f);
        if (const eDirection facing = FacingTowards(from, to); facing != eDirection::eNone) m_direction = facing;
        const float step = std::min(left, length - m_stepDone);
        m_stepDone += step;
        left -= step;
        if (m_stepDone >= length) {
            m_route.erase(m_route.begin());
            m_stepDone = 0;
        }
    }
    if (m_route.size() < 2) {
        if (!m_route.empty()) m_cell = m_route.back();
        m_route.clear();
        return;
    }
    const GridCell from = m_route[0], to = m_route[1];
    // Between two cells the figure stands where its step has brought it.
    m_cell = from + (to - from) * (m_stepDone / std::max(glm::distance(from, to), 0.001f));
}

void BattleUnitObject::FollowHP(const BattleUnit& unit) {
    // The rules take the soldiers off; the figure only tells how many went or came. What the battle's set-up gives
    // the unit in the frame that made it is no hit.
    if (m_shownHP < 0) m_shownHP = unit.HP;
    if (unit.HP < m_shownHP) {
        ShowNumber(m_shownHP - unit.HP, false);
        m_hitBlink = kBlinkSeconds;
    } else if (unit.HP > m_shownHP && m_shownHP > 0) {
        ShowNumber(unit.HP - m_shownHP, true);
    }
    m_shownHP = unit.HP;
}

void BattleUnitObject::RaiseNumbers(float seconds) {
    std::erase_if(m_numbers, [](const Ref<SceneObject>& number) { return !number; });
    for (const Ref<SceneObject>& number : m_numbers) {
        number->SetLocalPosY(number->LocalPosition().y + kNumberRise * Px() * seconds / kNumberSeconds);
    }
}

void BattleUnitObject::ChooseLook(const BattleUnit& unit, float seconds) {
    const bool fallen = unit.isDead() || unit.died || m_held;
    m_alpha = std::clamp(m_alpha + (fallen ? -seconds / kFadeSeconds : seconds / m_fadeInSeconds), 0.f, 1.f);
    if (m_alpha >= 1) m_fadeInSeconds = kFadeSeconds;
    if (fallen && m_alpha <= 0) return SetUnitDisp(eUnitDisp::UnDisp);
    if (unit.IsHidden()) return SetUnitDisp(unit.IsEnemyUnit() ? eUnitDisp::UnDisp : eUnitDisp::Transparent);
    if (unit.IsEnemyUnit() && !SeenByPlayer(unit)) return SetUnitDisp(eUnitDisp::UnDisp);
    const bool acted = !unit.IsEnemyUnit() && (unit.enteredAction || unit.enteredMove) && IsIdle();
    SetUnitDisp(acted ? eUnitDisp::Actioned : eUnitDisp::Normal);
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
    // A hit flashes the figure red; a fall fades it out.
    if (m_hitBlink > 0 && static_cast<int>(m_hitBlink * 10) % 2 == 0) body = Color{1, 0.45f, 0.4f, body.a};
    const float alpha = disp == eUnitDisp::UnDisp ? 0 : m_alpha;
    m_body->SetColor(body.WithAlpha(body.a * alpha));
    m_shadow->SetColor(shadow.WithAlpha(shadow.a * alpha));
}

void BattleUnitObject::Animate(const BattleUnit& unit, float seconds) {
    const float frames = seconds * Time::kFramesPerSecond;
    m_hitBlink = std::max(m_hitBlink - seconds, 0.f);
    const std::string clip =
        IsAttacking() ? AttackClipName() : ClipName(IsMoving() ? ANIM2DNAME_MOVE : ANIM2DNAME_IDLE, m_direction);
    if (clip != m_clip) {
        m_clip = clip;
        m_clipFrames = 0;
    } else {
        m_clipFrames += frames;
    }
    if (IsAttacking()) {
        m_attackFrames = std::max(m_attackFrames - frames, 0.f);
        m_attackSeconds += seconds;
    }
    const int picture = PictureAt(ClipOf(m_job, m_clip), m_clipFrames);
    m_body->SetSpriteName(UnitSpriteName(unit.corps, m_job, m_clip, picture));
    for (const Member& member : m_members) {
        const int own = PictureAt(ClipOf(member.job, m_clip), m_clipFrames);
        member.body->SetSpriteName(UnitSpriteName(unit.corps, member.job, m_clip, own));
    }
    if (m_spreading != 0) {
        m_spread = std::clamp(m_spread + static_cast<float>(m_spreading) * seconds / kDeploymentSeconds, 0.f, 1.f);
        if (m_spread <= 0 || m_spread >= 1) m_spreading = 0;
    }
}

void BattleUnitObject::Place() {
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    if (!grid) return;
    Object()->SetLocalPosition({grid->GridPosToBGPos(m_cell) + Vector2(0, kCellCentre * Px()), 0});
    Object()->SetLocalPosZ(grid->CalcMapDepth(m_cell) - kInFrontOfChip);
    PlaceMembers(GetFormationAllMembers(m_memberCount, kDeploymentType, kFormationScale, m_direction));
}

void BattleUnitObject::PlaceMembers(const std::vector<Vector2>& places) {
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    // A soldier nearer the viewer draws over those behind it.
    const auto at = [&](Vector2 offset, float lift) {
        const Vector2 scaled = offset * m_spread;
        return Vector3(grid->GridPosToLocalBGPos(scaled) + Vector2(0, lift), grid->CalcMapDepth(scaled) - 0.5f);
    };
    m_body->Object()->SetLocalPosition(at(places[0], -kFeet * Px()));
    m_shadow->Object()->SetLocalPosition(at(places[0], 0));
    const Color body = m_body->GetColor(), shadow = m_shadow->GetColor();
    for (const Member& member : m_members) {
        const bool out = m_spread > 0 && static_cast<size_t>(member.slot) + 1 < places.size();
        member.body->Object()->SetActive(out);
        member.shadow->Object()->SetActive(out);
        if (!out) continue;
        const Vector2 place = places[static_cast<size_t>(member.slot) + 1];
        member.body->Object()->SetLocalPosition(at(place, -kFeet * UNIT_SCALE * Px()));
        member.shadow->Object()->SetLocalPosition(at(place, 0));
        member.body->SetColor(body.WithAlpha(body.a * m_spread));
        member.shadow->SetColor(shadow.WithAlpha(shadow.a * m_spread));
    }
}

bool BattleUnitObject::DeployMembers() {
    if (m_members.empty() || m_spread >= 1) return false;
    m_spreading = 1;
    return true;
}

void BattleUnitObject::CallUpMembers() {
    if (m_spread > 0) m_spreading = -1;
}

void BattleUnitObject::CallUpImmediate() {
    m_spread = 0;
    m_spreading = 0;
}

}  // namespace tw
