// What the board shows of a command before it is decided: the cells where the current unit may go, the enemies it
// may strike from where it stands, and the command lists. Under them lies the ground, dark where the fog hides the
// board from the player. While the danger button is on, every cell that no other overlay colours pulses in the danger
// colour where an enemy could strike next turn; each overlay's show and hide ends by filling it in again.
#include <algorithm>

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/data/BattleEntryInfo.h"
#include "game/master/CardParam.h"
#include "game/ui/PartShown.h"
#include "widgets/Button.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UIRoot.h"

namespace tw {

namespace {

constexpr Color kUnseen{0.2f, 0.2f, 0.2f, 1};
constexpr Color kPlain{};

void TintChip(BattleMapChipManager& chips, GridCell cell, Color color) {
    const Ref<BattleObject> chip = chips.Get(cell);
    if (chip && chip->GetSprite()) chip->GetSprite()->SetColor(color);
}

}  // namespace

/// The ground of a cell, which an overlay covers while it is up: unseen in the fog, else plain.
static Color GroundColor(const BattleMainManager& mgr, GridCell cell) {
    return mgr.battle().IsVisibleMap(cell, mgr.ownCorps()) ? kPlain : kUnseen;
}

/// Every chip: `color` on the cells that `area` covers, its ground elsewhere. Without an area, the ground alone.
void BattleMainManager::TintBoard(const CellMap* area, Color color) {
    if (!m_MapChipManager) return;
    const glm::ivec2 size = m_battle->map.Size();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const GridCell cell{x, y};
            const bool covered = area && area->Covers(cell);
            TintChip(*m_MapChipManager, cell, covered ? color : GroundColor(*this, cell));
        }
    }
}

/// Every chip's overlay: the move or attack colour where `area` covers the cell, cleared elsewhere.
static void ShowRange(BattleMapChipManager& chips, glm::ivec2 size, const CellMap* area, bool attack, bool movable) {
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const Ref<BattleObject> chip = chips.Get(x, y);
            if (!chip) continue;
            if (!area || !area->Covers(GridCell(x, y))) {
                chip->SetAreaNormal(false);
            } else if (attack) {
                chip->SetAttackArea(0, 0, movable, false, false);
            } else {
                chip->SetMoveArea(movable, false, false);
            }
        }
    }
}

void BattleMainManager::DispMovableArea(bool movable, bool reset) {
    BattleUnit* unit = GetCurrentUnit();
    if (!unit) return;
    CellMapPtr area = MovableAreaOf(*unit, reset);
    if (!area) area = MovableAreaOf(*unit, true);
    TintBoard(nullptr, kPlain);
    // The own unit's cells pulse in the move colour; a unit that may not move shows its reach steady.
    if (m_MapChipManager) ShowRange(*m_MapChipManager, m_battle->map.Size(), area.get(), false, movable);
    DispDangerRangeMap();
}

void BattleMainManager::HideMovableArea() {
    TintBoard(nullptr, kPlain);
    if (m_MapChipManager) ShowRange(*m_MapChipManager, m_battle->map.Size(), nullptr, false, false);
    DispDangerRangeMap();
}

void BattleMainManager::DispAttackRange() {
    BattleUnit* unit = GetCurrentUnit();
    if (!unit) return;
    // Only the cells of enemies in reach: the whole range would hide where the unit may still go.
    const CellMapPtr range = unit->GetAttackRange(true);
    CellMap targets(m_battle->map.Size());
    for (BattleUnit* other : m_battle->units.unitList()) {
        if (!other || other->isDead() || !unit->IsEnemyUnit(*other) || other->IsHidden()) continue;
        if (!m_battle->IsVisibleMap(other->GetGridPos(), m_ownCorps)) continue;
        if (range->Covers(other->GetGridPos())) targets.Set(other->GetGridPos(), 0);
        for (GridCell cell : other->multiGridPosList()) {
            if (range->Covers(cell)) targets.Set(cell, 0);
        }
    }
    if (!m_MapChipManager) return;
    targets.ForEachCell([&](GridCell cell) {
        const Ref<BattleObject> chip = m_MapChipManager->Get(cell);
        if (chip && targets.Covers(cell)) chip->SetAttackArea(0, 0, true, false, false);
    });
    DispDangerRangeMap();
}

void BattleMainManager::DispAllEnemyAttackRange() {
    if (!m_MapChipManager) return;
    CellMap range(m_battle->map.Size());
    for (BattleUnit* unit : m_battle->units.CorpsList(BattleUtil::eCorps::Enemy)) {
        if (!unit || unit->isDead()) continue;
        const CellMapPtr reach = unit->GetAttackRange(true);
        if (!reach) continue;
        range.ForEachCell([&](GridCell cell) {
            if (reach->Covers(cell)) range.Set(cell, 1);
        });
    }
    TintBoard(nullptr, kPlain);
    ShowRange(*m_MapChipManager, m_battle->map.Size(), &range, true, false);
    DispDangerRangeMap();
}

void BattleMainManager::HideAttackRange() {
    HideMovableArea();
}

void BattleMainManager::DispVisibleArea() {
    TintBoard(nullptr, kPlain);
}

// ---- The danger button

CellMap BattleMainManager::CalcDangerRange() {
    CellMap danger(m_battle->map.Size());
    if (BattleEntryInfo::isUnitedSiege()) return danger;
    const auto& others =
        m_ownCorps == BattleUtil::eCorps::East ? m_battle->units.westUnitList() : m_battle->units.eastUnitList();
    // Only the enemies on show count: the range of one that the fog hides would give away where it stands.
    const auto seen = [&](const BattleUnit& unit) {
        const auto visible = [&](GridCell cell) { return m_battle->IsVisibleMap(cell, m_ownCorps); };
        return visible(unit.GetGridPos()) || std::ranges::any_of(unit.multiGridPosList(), visible);
    };
    for (BattleUnit* unit : others) {
        if (!unit || unit->isDead() || unit->IsHidden() || !seen(*unit)) continue;
        // From scratch and without the movable filter: every cell that the unit could reach, and strike from there.
        const CellMap area = *unit->GetMovableArea(true, false);
        const CellMapPtr strikes = unit->GetAllAttackRange(area, true);
        danger.ForEachCell([&](GridCell cell) {
            if (area.Covers(cell) || strikes->Covers(cell)) danger.Set(cell, 1);
        });
    }
    return danger;
}

void BattleMainManager::OnClickDispDangerRange() {
    // A turn begins with no command state yet, which is the board with nothing chosen, as Main is.
    if (m_state != eState::Main && !(m_state == eState::None && isEndProc())) return;
    m_dispDangerRange = !m_dispDangerRange;
    if (!m_dispDangerRange) return HideDangerRangeMap();
    m_DangerRangeMapArray = CalcDangerRange();
    DispDangerRangeMap();
}

void BattleMainManager::DispDangerRangeMap() {
    if (!m_dispDangerRange || !m_MapChipManager) return;
    // The enemies may have moved since: the map follows them.
    m_DangerRangeMapArray = CalcDangerRange();
    m_DangerRangeMapArray.ForEachCell([&](GridCell cell) {
        const Ref<BattleObject> chip = m_MapChipManager->Get(cell);
        if (chip && m_DangerRangeMapArray.At(cell) > 0) chip->DispDangerArea();
    });
}

void BattleMainManager::HideDangerRangeMap() {
    m_dispDangerRange = false;
    if (!m_MapChipManager) return;
    m_DangerRangeMapArray.ForEachCell([&](GridCell cell) {
        if (const Ref<BattleObject> chip = m_MapChipManager->Get(cell)) chip->HideDangerArea();
    });
}

// ---- The command lists. They stand under the command root, which the set-up leaves hidden until a command is first
// offered.

bool BattleMainManager::IsRootCommandListShown() const {
    return m_rootCommandShown && m_rootCommandList && m_rootCommandList->IsActive();
}

namespace {

using eCommandButton = BattleMainManager::eCommandButton;

/// The step between two buttons of the row, and how far a button rises into place from below the screen.
constexpr float BUTTON_STANDARD_W = 120, kRise = 150;
/// A siege's row rises from lower down, to the right of the middle, and stands over the waiting bar at the foot.
constexpr float kSiegeFrom = -234, kSiegeTo = -84, kSiegeLift = 190;
/// Each button rises and sinks this much after the one to its left.
constexpr float kButtonDelay = 0.0125f;
/// The row keeps clear of the home button at the left of the foot and the drawer at its right.
constexpr float kFootMargin = 80, kButtonHalfWidth = 56;
/// The skill window stands over the row, its middle above the chosen skill's button as far as the sides allow: half
/// its frame's width, and what it keeps clear of the screen's side.
constexpr float kSkillWindowHalfWidth = 280, kSkillWindowMargin = 8;

/// How far above its place at the foot the row stands once risen.
float RowStandingY(bool siege) {
    return siege ? kSiegeTo + kSiegeLift : 0;
}

/// The row's buttons from left to right; the tower, which a unit may raise where it has stopped, comes after the wait.
constexpr eCommandButton kRowOrder[] = {eCommandButton::Info,  eCommandButton::Attack, eCommandButton::Avoid,
                                        eCommandButton::Skill, eCommandButton::Skill2, eCommandButton::Wait,
                                        eCommandButton::Build, eCommandButton::Cancel};

/// Whether some enemy that the unit's side can see stands in the unit's attack range from where it is.
bool HasTargetInReach(const Battle& battle, BattleUnit& unit) {
    const CellMapPtr range = unit.GetAttackRange(true);
    bool found = false;
    range->ForEachCell([&](GridCell cell) {
        if (!found && range->Covers(cell) && battle.IsExistEnemyUnitInGrid(cell, unit.corps)) found = true;
    });
    return found;
}

/// Whether the skill of the slot may be used at once: it exists, is not sealed and its points are gathered.
bool SkillReady(const BattleUnit& unit, int slot) {
    const BattleSkillParam::Ptr skill = unit.GetBattleSkill(slot);
    return skill && unit.GetStatusChange().seal_skill == 0 && unit.skillpoint >= skill->m_SkillPoint;
}

/// The button of a command in the row, by the name that the scene gives it.
std::string_view ButtonName(eCommandButton command) {
    switch (command) {
        case eCommandButton::Info: return "ButtonInfo";
        case eCommandButton::Attack: return "ButtonAttack";
        case eCommandButton::Avoid: return "ButtonAvoid";
        case eCommandButton::Skill: return "ButtonSkill";
        case eCommandButton::Skill2: return "ButtonSkill2";
        case eCommandButton::Wait: return "ButtonWait";
        case eCommandButton::Build: return "ButtonBuild";
        case eCommandButton::Cancel: return "ButtonBack";
        case eCommandButton::Max: break;
    }
    return {};
}

/// Shows or hides a button of the row; a shown one may be greyed.
void Offer(const SceneObject& row, std::string_view name, bool shown, bool available = true) {
    const Ref<SceneObject> object = row.Find(name);
    if (!object) return;
    object->SetActive(shown);
    if (const Ref<Button> button = object->GetComponent<Button>()) button->SetAvailable(available);
}

}  // namespace

std::vector<float> BattleMainManager::CreateButtonsPosition(int len, bool siege, float width) {
    std::vector<float> x(static_cast<size_t>(std::max(len, 0)));
    const int h = len / 2;
    // The outermost button's middle, were the row to keep its full step.
    const float outer = len % 2 == 1 ? BUTTON_STANDARD_W * h : BUTTON_STANDARD_W * (h - 0.5f);
    const float shift = !siege || len <= 3 ? 0 : len == 4 ? 60 : 120;
    const float room = width / 2 - kFootMargin - kButtonHalfWidth - shift;
    const float step = outer > room && outer > 0 ? BUTTON_STANDARD_W * room / outer : BUTTON_STANDARD_W;
    for (int n = 0; n < len; ++n) x[static_cast<size_t>(n)] = (n - (len - 1) / 2.0f) * step + shift;
    return x;
}

bool BattleMainManager::CanBuildHere(const BattleUnit& unit) const {
    return !unit.IsBuilding() && !unit.enteredAction &&
           m_battle->CanBuildTower(unit.GetGridPos(), m_turnInfo.initial_towers);
}

bool BattleMainManager::SetButtonAttackDisp() {
    const Ref<SceneObject> row = m_rootCommandList ? m_rootCommandList->Find("Right") : nullptr;
    BattleUnit* unit = GetCurrentUnit();
    if (!row || !unit) return false;
    // An attack needs a visible enemy in reach; one that may not attack keeps the button, greyed.
    const bool shown = !unit->enteredAction && HasTargetInReach(*m_battle, *unit);
    Offer(*row, ButtonName(eCommandButton::Attack), shown, unit->GetStatusChange().disable_attack != 1);
    return shown;
}

void BattleMainManager::SetButtonsPosition(const std::vector<float>& x_pos, std::span<const eCommandButton> order) {
    for (size_t n = 0; n < order.size() && n < x_pos.size(); ++n)
        SetButtonXPosition(order[n], x_pos[n], static_cast<int>(n));
}

void BattleMainManager::SetButtonXPosition(eCommandButton command, float x, int number) {
    const Ref<SceneObject> row = m_rootCommandList ? m_rootCommandList->Find("Right") : nullptr;
    const Ref<TweenPosition> tween = row ? ComponentOf<TweenPosition>(row->Find(ButtonName(command))) : nullptr;
    if (!tween) return;
    const bool siege = BattleEntryInfo::isUnitedSiege();
    tween->from = {x, siege ? kSiegeFrom + kSiegeLift : -kRise, 0};
    tween->to = {x, RowStandingY(siege), 0};
    tween->forwardDelay = tween->reverceDelay = static_cast<float>(number) * kButtonDelay;
    // A button that has sunk goes out: a siege's row sinks only onto the waiting bar, where it would stay in sight and
    // under the finger.
    tween->onFinished = [](UITweener& done) {
        if (done.IsForward()) return;
        done.Object()->SetActive(false);
        if (const Ref<BattleMainManager> mgr = BattleMainManager::Instance()) mgr->PutAwaySunkRow();
    };
}

namespace {

/// Every command that the unit may give where it stands besides the attack, with the lamps of the skills that it may
/// use at once.
void OfferUnitCommands(const SceneObject& row, BattleUnit& unit, bool canBuild) {
    const bool siege = BattleEntryInfo::isUnitedSiege();
    Offer(row, "ButtonSkill", true);
    Offer(row, "ButtonSkill2", unit.existSecondarySkill() && unit.GetBattleSkillID(1) != -1);
    Offer(row, "ButtonAvoid", true, unit.GetStatusChange().seal_avoid != 1);
    Offer(row, "ButtonWait", true);
    // A tower goes up only on free ground for towers where the unit has stopped.
    Offer(row, "ButtonBuild", canBuild);
    // A siege's lord acts against the acting order's clock: no looking and no turning back.
    Offer(row, "ButtonInfo", !siege);
    Offer(row, "ButtonBack", !siege);
    for (int slot = 0; slot < 2; ++slot) {
        const Ref<SceneObject> light = row.Find(slot == 0 ? "ButtonSkill/Light" : "ButtonSkill2/Light");
        if (light) light->SetActive(SkillReady(unit, slot));
    }
}

}  // namespace

void BattleMainManager::DispRootCommandList(eCommandType type) {
    if (m_mode != eMode::EastTurn && m_mode != eMode::WestTurn) return;
    if (m_root) m_root->SetActive(true);
    if (!m_rootCommandList) return;
    m_rootCommandList->SetActive(true);
    BattleUnit* unit = GetCurrentUnit();
    const Ref<SceneObject> row = m_rootCommandList->Find("Right");
    if (!row || (!unit && type == eCommandType::All)) return;
    if (type == eCommandType::All) {
        SetButtonAttackDisp();
        OfferUnitCommands(*row, *unit, CanBuildHere(*unit));
    } else {
        // Only the way back, in the middle, or with `Info_Cancel` the unit's information to its left.
        for (const eCommandButton command : kRowOrder) {
            Offer(*row, ButtonName(command),
                  command == eCommandButton::Cancel ||
                      (command == eCommandButton::Info && type == eCommandType::Info_Cancel));
        }
    }
    // The buttons offered, left to right, each a step from the next.
    std::vector<eCommandButton> offered;
    for (const eCommandButton command : kRowOrder) {
        const Ref<SceneObject> button = row->Find(ButtonName(command));
        if (button && button->IsActive()) offered.push_back(command);
    }
    const float width = m_root ? UIRoot::ViewSize().x : 0;
    const int len = static_cast<int>(offered.size());
    SetButtonsPosition(CreateButtonsPosition(len, BattleEntryInfo::isUnitedSiege(), width), offered);
    m_rootCommandShown = true;
    ResetTween(m_rootCommandList, true, TWGRP_RootCommandList);
    PlayTween(m_rootCommandList, true, TWGRP_RootCommandList);
}

void BattleMainManager::HideRootCommandList() {
    HideRootCommandList(eCommandButton::Max);
}

void BattleMainManager::HideRootCommandList(eCommandButton command) {
    if (!m_rootCommandList || !m_rootCommandList->IsActive()) return;
    const Ref<SceneObject> row = m_rootCommandList->Find("Right");
    if (command == eCommandButton::Max || !row) {
        m_rootCommandShown = false;
        PlayTween(m_rootCommandList, false, TWGRP_RootCommandList);
        return PutAwaySunkRow();
    }
    if (command != eCommandButton::Skill && command != eCommandButton::Skill2) return;
    // The chosen skill's button stands; the others sink.
    const std::string_view kept = command == eCommandButton::Skill ? "ButtonSkill" : "ButtonSkill2";
    for (const eCommandButton other : kRowOrder) {
        if (ButtonName(other) != kept) PlayTween(row->Find(ButtonName(other)), false, TWGRP_RootCommandList);
    }
}

void BattleMainManager::PutAwaySunkRow() {
    if (m_rootCommandShown || !m_rootCommandList) return;
    const Ref<SceneObject> row = m_rootCommandList->Find("Right");
    const auto up = [](const Ref<SceneObject>& button) { return button->IsActive(); };
    if (!row || std::ranges::none_of(row->GetChildren(), up)) m_rootCommandList->SetActive(false);
}

bool BattleMainManager::IsSkillButtonMoving() const {
    const Ref<SceneObject> row = m_rootCommandList ? m_rootCommandList->Find("Right") : nullptr;
    if (!row) return false;
    return std::ranges::any_of(std::array{"ButtonSkill", "ButtonSkill2"}, [&](const char* name) {
        const Ref<TweenPosition> tween = ComponentOf<TweenPosition>(row->Find(name));
        return tween && tween->IsRunning();
    });
}

void BattleMainManager::PlaceSkillInfoWindow(int slot) {
    const Ref<SceneObject> frame = m_SkillInfoWindow ? m_SkillInfoWindow->Find("Frame") : nullptr;
    if (!frame) return;
    const Ref<SceneObject> row = m_rootCommandList ? m_rootCommandList->Find("Right") : nullptr;
    const Ref<SceneObject> button = row ? row->Find(slot == 0 ? "ButtonSkill" : "ButtonSkill2") : nullptr;
    const float reach = std::max(0.0f, UIRoot::ViewSize().x / 2 - kSkillWindowHalfWidth - kSkillWindowMargin);
    const float x = button ? std::clamp(button->LocalPosition().x, -reach, reach) : 0;
    frame->SetLocalPosition({x, RowStandingY(BattleEntryInfo::isUnitedSiege()), 0});
}

// ---- The lists that fade in: the decide and cancel pair, and the kinds of attack.

namespace {

/// Whether a list that fades in by its tween group stands or comes in, rather than fades away or is out.
bool IsFadingListShown(const Ref<SceneObject>& list) {
    const Ref<TweenAlpha> fade = ComponentOf<TweenAlpha>(list);
    return list && list->IsActive() && (!fade || fade->IsForward());
}

/// Brings the list into view, from nothing unless it already stands or comes in. Sent away, it goes out once it has
/// faded, so that no button of it lies unseen under the finger.
void FadeListIn(const Ref<SceneObject>& list, int group) {
    if (!list) return;
    const bool shown = IsFadingListShown(list);
    list->SetActive(true);
    if (const Ref<TweenAlpha> fade = ComponentOf<TweenAlpha>(list)) {
        fade->onFinished = [](UITweener& done) {
            if (!done.IsForward()) done.Object()->SetActive(false);
        };
    }
    if (!shown) ResetTween(list, true, group);
    PlayTween(list, true, group);
}

/// With a second kind, the close-range attack stands this far left of the middle and the other as far right.
constexpr float kAttackKindX = 48;

}  // namespace

void BattleMainManager::DispDecideCancelCommand() {
    if (m_root) m_root->SetActive(true);
    FadeListIn(m_DecideCancelCommandList, TWGRP_DecideCancelCommandList);
}

bool BattleMainManager::IsDecideCancelCommandShown() const {
    return IsFadingListShown(m_DecideCancelCommandList);
}

void BattleMainManager::HideDecideCancelCommand() {
    PlayTween(m_DecideCancelCommandList, false, TWGRP_DecideCancelCommandList);
}

void BattleMainManager::DispAttackCommandList() {
    if (m_root) m_root->SetActive(true);
    FadeListIn(m_attackCommandList, TWGRP_AttackCommandList);
    PartShown::Show(m_commandCloseRangeAttack, true);
    PartShown::Show(m_commandAttackCancel, true);
    const BattleUnit* unit = GetCurrentUnit();
    if (!unit) return;
    // The kind that the job offers beside the close-range attack, if any.
    using J = CardParam::eJobType;
    const Ref<SceneObject>* extra = nullptr;
    switch (unit->jobType) {
        case J::eArcher: extra = &m_commandShootBowAttack; break;
        case J::eCavalry: extra = &m_commandRushAttack; break;
        case J::eArtillery: extra = &m_commandShootGunAttack; break;
        case J::eLancer:
        case J::eNinja: break;
        // A job of no other kind of attack, a building's, keeps the list as it stood.
        default: return;
    }
    for (const Ref<SceneObject>* button : {&m_commandRushAttack, &m_commandShootBowAttack, &m_commandShootGunAttack})
        PartShown::Show(*button, button == extra);
    if (m_commandCloseRangeAttack) m_commandCloseRangeAttack->SetLocalPosition({extra ? -kAttackKindX : 0, 0, 0});
    if (extra && *extra) (*extra)->SetLocalPosition({kAttackKindX, 0, 0});
    // The way back stands a button's step right of the last kind.
    if (m_commandAttackCancel) m_commandAttackCancel->SetLocalPosition({kAttackKindX * (extra ? 3 : 2), 0, 0});
}

void BattleMainManager::HideAttackCommandList() {
    PlayTween(m_attackCommandList, false, TWGRP_AttackCommandList);
}

}  // namespace tw
