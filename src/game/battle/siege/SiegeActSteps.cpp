#include "game/battle/siege/SiegeActSteps.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleUnitMessage.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleSkillStringWindow.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/playback/ArmySteps.h"
#include "game/battle/playback/AttackSteps.h"
#include "game/battle/playback/DeathSteps.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/MoveSteps.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/playback/skill/BattleSkillStage.h"
#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/data/BattleEntryInfo.h"
#include "game/master/BattleSkillEffects.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/GameMessage.h"
#include "game/rules/BattleBuilding.h"
#include "game/rules/BattleUnit.h"
#include "messages/battle_flow.h"
#include "messages/siege.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using GameServer::eAct;
using RDHTypes::ActResult;
using RDHTypes::WTBHistory;
using eCorps = BattleUtil::eCorps;

constexpr float kTextHeight = 128;
constexpr float kTextHeightBeforeBattle = 176;
constexpr float kDeathTextHeight = 172;
constexpr float kTextDelay = 0.1f;
constexpr float kTextSeconds = 2.5f;
constexpr float kDeathTextSeconds = 2;
constexpr float kStackSeconds = 0.4f;
/// A siege is played as one long turn.
constexpr int kSiegeTurn = 1;
/// The heights of the siege's texts are counted from this far below the skill caption, which stands high on this
/// screen: so they rise over the middle of the board, under the clock, and six stacked ones stay on the screen.
constexpr float kBelowCaption = 300;

// How the siege's words name a lord of each side.
constexpr SiegeActSteps::Wording kRevived{"", "  ", "さん "};
constexpr SiegeActSteps::Wording kEntered{"", "に ", "さん "};
constexpr SiegeActSteps::Wording kFell{" ", "", "さん が"};
constexpr SiegeActSteps::Wording kTowerFell{" ", "", "さん の"};

bool IsKeep(const BattleUnit& unit) {
    return unit.UnitType == eUnitType::Tenshu;
}
bool WearsDown(const BattleUnit& unit) {
    return unit.UnitType == eUnitType::Turrent || unit.UnitType == eUnitType::Yagura;
}
bool IsReflection(const ActResult& result) {
    return result.statusChange && result.statusChange->reflect_num > 0;
}
bool ActIs(const WTBHistory& history, eAct act) {
    return history.act && history.act->act == act;
}
bool IsStrike(const WTBHistory& history) {
    return ActIs(history, eAct::Attack) || ActIs(history, eAct::RangeAttack) || ActIs(history, eAct::Skill);
}
GridCell ActCell(const WTBHistory& history) {
    return history.act ? GridCell(history.act->x, history.act->y) : GridCell{};
}
/// The route's last cell lies on the board.
bool HasRoute(const WTBHistory& history) {
    return history.tracks.size() >= 2 && history.tracks.back().x >= 0 && history.tracks.back().y >= 0;
}
/// The record that the battle's steps read of a siege's entry.
std::shared_ptr<RDHTypes::BattleHistory> AsBattleHistory(const WTBHistory& history, const BattleUnit& actor) {
    auto converted = std::make_shared<RDHTypes::BattleHistory>();
    converted->playerId = actor.userID;
    converted->deckId = actor.deckID;
    converted->tracks = history.tracks;
    converted->act = history.act;
    converted->results = history.results;
    converted->message = history.message;
    return converted;
}
/// A unit is down for good: no status and no gear brings it back, and it has no soldiers.
/// Whether the act plays steps of its own beyond its route.
bool IsTower(const BattleUnit& unit) {
    return unit.UnitType == eUnitType::Tower;
}

/// The lord whose tower it is: the commander's unit of the tower's owner.
BattleUnit* OwnerOf(const BattleUnitManager& units, const BattleUnit& tower) {
    for (BattleUnit* unit : units.unitList()) {
        if (unit && unit->userID == tower.userID && !unit->IsBuilding()) return unit;
    }
    return nullptr;
}

bool ShowsAnAct(const WTBHistory& history) {
    return IsStrike(history) || ActIs(history, eAct::Revive) || ActIs(history, eAct::Poison);
}

void AddOnce(std::vector<BattleUnit*>& units, BattleUnit* unit) {
    if (unit && std::ranges::find(units, unit) == units.end()) units.push_back(unit);
}

/// The tower as it stands, with `buildRemain` rounds left; true when that finishes it.
bool ShowTowerCount(BattleBuildingObject& building, int buildRemain) {
    const GridCell cell = building.GetGridPos();
    return building.Build({.x = static_cast<int>(cell.x),
                           .y = static_cast<int>(cell.y),
                           .kind = building.kind,
                           .hp = building.HP,
                           .maxhp = building.maxHP,
                           .buildRemain = std::max(0, buildRemain),
                           .belonging = building.belonging});
}

}  // namespace

// ---- Pure rules

void RaiseSiegeTower(BattleMainManager& screen, BattleUnit& tower, BattleUnit* builder, int buildRemain) {
    const GridCell cell = tower.GetGridPos();
    RDHTypes::TowerData record{
        .x = static_cast<int>(cell.x),
        .y = static_cast<int>(cell.y),
        .hp = tower.HP,
        .maxhp = tower.maxHP,
        .buildRemain = std::max(0, buildRemain),
        .playerId = tower.userID,
        .belonging = tower.corps == eCorps::West ? BattleBuildingObject::kWest : BattleBuildingObject::kEast};
    screen.BuildTower(screen.turnCount(), builder && !builder->isSelf ? builder : nullptr, record);
    // The build command offers no build where a tower stands.
    std::vector<RDHTypes::TowerData>& standing = screen.m_turnInfo.initial_towers;
    if (std::ranges::none_of(standing, [&](const auto& t) { return t.x == record.x && t.y == record.y; }))
        standing.push_back(record);
    screen.battle().units.UpdateTowerGuards();
    // A tower in which its lord stands shows no icon of its own.
    if (const Ref<BattleUnitIconManager> icons = screen.GetIconManager()) icons->SetAlpha(tower, 1);
}

void RecountSiegeTower(BattleMainManager& screen, GridCell cell, int buildRemain) {
    const Ref<BattleGridManager> grid = screen.GetGridManager();
    const Ref<BattleBuildingObject> shown = grid ? grid->GetBuildingObject(cell) : nullptr;
    if (shown && !shown->hidden() && shown->buildRemain != buildRemain) ShowTowerCount(*shown, buildRemain);
}

void HideSiegeTowerAt(BattleMainManager& screen, GridCell cell) {
    const Ref<BattleGridManager> grid = screen.GetGridManager();
    if (const Ref<BattleBuildingObject> building = grid ? grid->GetBuildingObject(cell) : nullptr)
        building->setHidden(true);
    std::erase_if(screen.m_turnInfo.initial_towers,
                  [&](const RDHTypes::TowerData& tower) { return GridCell(tower.x, tower.y) == cell; });
}

void FellSiegeTower(BattleMainManager& screen, BattleUnit& tower) {
    HideSiegeTowerAt(screen, tower.GetGridPos());
    tower.HP = 0;
    tower.died = true;
    if (const Ref<BattleUnitIconManager> icons = screen.GetIconManager()) icons->SetAlpha(tower, 0);
    screen.battle().units.Remove(tower);
}

void CountDownSiegeTowers(BattleMainManager& screen) {
    const Ref<BattleGridManager> grid = screen.GetGridManager();
    if (!grid) return;
    for (const Ref<BattleBuildingObject>& building : grid->GetBuildingObjects()) {
        // A tower with no count known keeps saying that it is going up.
        if (!building || building->hidden() || building->buildRemain <= 0) continue;
        const GridCell cell = building->GetGridPos();
        if (!ShowTowerCount(*building, building->buildRemain - 1)) continue;
        // The log tells whose tower now stands.
        const BattleUnitManager& units = screen.battle().units;
        for (BattleUnit* tower : units.unitList()) {
            BattleUnit* owner =
                tower && IsTower(*tower) && tower->GetGridPos() == cell ? OwnerOf(units, *tower) : nullptr;
            if (!owner) continue;
            screen.Log(
                screen.turnCount(), owner,
                GameMessage::Get(Msg::BattleLog_FinishedBuilding, GameMessage::eKeyword::STR1, owner->user_name));
            break;
        }
    }
}

int SiegeLessenNum(int rowLevel, int buildingLevel, int maxHp, int remainHp) {
    if (rowLevel == 2 || rowLevel == 5) return buildingLevel == rowLevel && remainHp <= maxHp / 2 ? 1 : 0;
    if (rowLevel != 3 && rowLevel != 6) return 0;
    const bool lowest = remainHp >= 1 && remainHp <= maxHp / 3;
    if (buildingLevel == rowLevel) {
        if (lowest) return 2;
        return remainHp > maxHp / 3 && remainHp <= 2 * maxHp / 3 ? 1 : 0;
    }
    return buildingLevel == rowLevel - 1 && lowest ? 2 : 0;
}

SiegeFierce SiegeFierceAfter(const WTBHistory& history, const std::array<int, 2>& current, eCorps targetCorps,
                             int targetPoints, eCorps ownCorps) {
    SiegeFierce after;
    // A record holds both sides or neither.
    if (history.boxLvs.size() >= 2) {
        after.boxLv = {history.boxLvs[0].lv, history.boxLvs[1].lv};
        after.boxType = {history.boxLvs[0].type, history.boxLvs[1].type};
    }
    if (history.FPs.size() >= 2) {
        after.points = {history.FPs[0], history.FPs[1]};
        return after;
    }
    std::array<int, 2> gained{};
    if (targetCorps == eCorps::West) gained[0] = targetPoints;
    if (targetCorps == eCorps::East) gained[1] = targetPoints;
    if (targetCorps == eCorps::Enemy) {
        if (ownCorps == eCorps::West) gained[1] = targetPoints;
        if (ownCorps == eCorps::East) gained[0] = targetPoints;
    }
    after.points = {current[0] + gained[0], current[1] + gained[1]};
    return after;
}

SiegeAllyOrder SortSiegeAllyActs(const SiegeHistories& batch, const std::function<bool(int uid)>& exists,
                                 const std::function<bool(int uid, const ActResult&)>& isUnit) {
    SiegeAllyOrder order;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const auto& entry = batch[i];
        if (!entry || !ActIs(*entry, eAct::Enter)) continue;
        // A lord whom the battle lacks stays among the acts, which pass him over.
        if (!exists(entry->uid)) continue;
        bool before = false;
        for (std::size_t later = i + 1; later < batch.size() && !before; ++later) {
            const auto& next = batch[later];
            if (!next) continue;
            if (next->uid == entry->uid) {
                before = IsStrike(*next) || !next->tracks.empty();
            } else if (IsStrike(*next)) {
                before = std::ranges::any_of(next->results, [&](const ActResult& r) { return isUnit(entry->uid, r); });
            }
        }
        (before ? order.enterBefore : order.enterAfter).push_back(entry);
    }
    for (const auto& entry : batch) {
        if (!entry || (ActIs(*entry, eAct::Enter) && exists(entry->uid))) continue;
        (ActIs(*entry, eAct::Retire) ? order.retire : order.acts).push_back(entry);
    }
    return order;
}

SiegeEnemyOrder SortSiegeEnemyActs(const SiegeHistories& batch) {
    SiegeEnemyOrder order;
    for (const auto& entry : batch) {
        if (!entry || !entry->act) continue;
        const eAct act = entry->act->act;
        if (act == eAct::Revive || act == eAct::Retire || act == eAct::Enter) continue;
        if (!entry->tracks.empty()) order.moves.push_back(entry);
        if (act == eAct::Skill) order.skills.push_back(entry);
        if (act == eAct::Attack) order.attacks.push_back(entry);
        if (act == eAct::Poison) order.poison.push_back(entry);
    }
    return order;
}

// ---- The rising texts

int SiegeWorldMessages::AddWorldUnitMessage(BattleMainManager& screen, const std::string& text, Color color, float y,
                                            float delay, float dispTime) {
    const Ref<BattleAnimEffectManager>& effects = screen.m_animEffectManager;
    const Ref<BattleSkillStringWindow>& anchor = screen.skillNameWindow();
    if (!effects || !anchor) return 0;
    Ref<BattleUnitMessage> message;
    const int id = effects->ActivateUnitMessageEffect(
        anchor->Object()->Position(), {}, text, color, delay, true, {0, y - kBelowCaption, 0}, &message,
        clsCommonDefine::UiMiddleGame, BattleUnitMessage::eMoveType::FromUnder_ToUp, false, dispTime,
        UITweener::Style::Once, 1, 1, true);
    Prune();
    // The texts already shown make room upwards; beyond six the oldest go.
    const int count = static_cast<int>(m_shown.size());
    for (int index = 0; index < count; ++index) {
        const Ref<SceneObject> object = m_shown[index]->Object();
        const Vector3 at = object->LocalPosition();
        TweenPosition::Begin(object, kStackSeconds, {0, at.y + kStep * static_cast<float>(count - index), 0});
    }
    while (static_cast<int>(m_shown.size()) >= kMostShown) {
        m_shown.front()->Object()->SetActive(false);
        m_shown.erase(m_shown.begin());
    }
    if (message) m_shown.push_back(message);
    return id;
}

void SiegeWorldMessages::Prune() {
    std::erase_if(m_shown, [](const Ref<BattleUnitMessage>& message) {
        return !message || !message->Object() || !message->Object()->IsActiveInTree();
    });
}

// ---- Queueing

SiegeActSteps::SiegeActSteps(BattleMainManager& screen, SiegeWorldMessages& messages)
    : m_screen(screen), m_messages(messages) {}

// The acts play on the background queue, which runs on while the player commands his own unit.
void SiegeActSteps::Queue(std::shared_ptr<ProcessBase> step) {
    m_screen.PushProcBackground(kSiegeTurn, std::move(step), 0);
}
void SiegeActSteps::Join(std::shared_ptr<ProcessBase> step) {
    m_screen.PushProcBackgroundParallel(kSiegeTurn, std::move(step), 0);
}
void SiegeActSteps::QueueCallback(std::function<void()> callback) {
    Queue(std::make_shared<PROC_Callback>(std::move(callback), "SiegeCallback"));
}
void SiegeActSteps::JoinCallback(std::function<void()> callback) {
    Join(std::make_shared<PROC_Callback>(std::move(callback), "SiegeCallback"));
}

BattleUnit* SiegeActSteps::UnitOf(int uid) const {
    return uid == 0 ? nullptr : m_screen.battle().units.GetUnitBySerial(uid);
}
BattleUnit* SiegeActSteps::UnitOfResult(const ActResult& result) const {
    return m_screen.battle().units.GetUnit(result.playerId, result.deckId);
}

void SiegeActSteps::ShowText(const std::string& text, float y, float delay, float dispTime) {
    QueueCallback([screen = BattleMainManager::Instance(), messages = &m_messages, text, y, delay, dispTime] {
        if (screen) messages->AddWorldUnitMessage(*screen, text, Color::White(), y, delay, dispTime);
    });
}

std::string SiegeActSteps::Named(const BattleUnit& unit, const Wording& wording) const {
    // The garrison is named only where it falls.
    const char* side = unit.corps == eCorps::East   ? "[ff4c4c]東軍"
                       : unit.corps == eCorps::West ? "[4c80ff]西軍"
                                                    : nullptr;
    if (!side) return {};
    return fmt::format("{}{}[-]{}{}{}", side, wording.inTag, wording.afterTag, unit.userName, wording.suffix);
}

void SiegeActSteps::QueuePresenceRefresh(BattleUnit& unit, const History& history) {
    QueueCallback([handle = HandleOf(&unit), presence = history.presence, avoid = history.avoid_state] {
        if (const auto shown = handle.lock()) {
            shown->presenceState = presence;
            shown->avoidState = avoid;
        }
    });
}

void SiegeActSteps::QueueFierceValor(BattleUnit& unit, const History& history) {
    if (unit.fiercePoint >= history.valor) return;
    QueueCallback([handle = HandleOf(&unit), valor = history.valor] {
        if (const auto shown = handle.lock()) shown->fiercePoint = std::max(shown->fiercePoint, valor);
    });
}

void SiegeActSteps::QueueClipping(bool on) {
    QueueCallback([screen = BattleMainManager::Instance(), on] {
        if (screen) screen->SetAutoClipSetting(on);
    });
}
void SiegeActSteps::JoinClipping(bool on) {
    JoinCallback([screen = BattleMainManager::Instance(), on] {
        if (screen) screen->SetAutoClipSetting(on);
    });
}

void SiegeActSteps::JoinReflection(BattleUnit& reflecting, BattleUnit& attacker, const ActResult& result,
                                   std::vector<int>& reflected, std::vector<BattleUnit*>& dead) {
    // The camera stays where it is while the first reflected blow flies back.
    if (reflected.empty()) JoinClipping(false);
    Join(std::make_shared<PROC_ReflectAttack>(&reflecting, &attacker, result.damage, reflected));
    if (result.remainHp < 1 && result.damage > 0) AddOnce(dead, &attacker);
    reflected.push_back(reflecting.uniqueID);
}

bool SiegeActSteps::ConcernsThePlayer(const Histories& acts, std::size_t from) const {
    const auto own = [this](const ActResult& result) {
        const BattleUnit* unit = UnitOfResult(result);
        return unit && unit->isSelf;
    };
    for (std::size_t i = from; i < acts.size(); ++i) {
        const HistoryPtr& entry = acts[i];
        if (!entry || !entry->act) continue;
        const BattleUnit* actor = UnitOf(entry->uid);
        if (ActIs(*entry, eAct::Skill) && !entry->results.empty()) return true;
        if (actor && actor->isSelf) return true;
        const bool blow = ActIs(*entry, eAct::Attack) || ActIs(*entry, eAct::RangeAttack);
        if (blow && std::ranges::any_of(entry->results, own)) return true;
        if (ActIs(*entry, eAct::Poison) &&
            std::ranges::any_of(entry->results, [&](const ActResult& r) { return own(r) && r.remainHp < 1; }))
            return true;
    }
    return false;
}

std::vector<int> SiegeActSteps::SurviveList(const History& history) const {
    for (const ActResult& result : history.results) {
        const BattleUnit* unit = UnitOfResult(result);
        if (unit && result.statusChange && result.statusChange->survive == 1) return {unit->uniqueID};
    }
    return {};
}

// ---- A batch

bool SiegeActSteps::backgroundCreateTurnProc_US(const Histories& histories, int enemyActIndex, int removeNextActIndex) {
    const int size = static_cast<int>(histories.size());
    const int end = removeNextActIndex < 1 ? size : std::min(removeNextActIndex, size);
    const int split = std::clamp(enemyActIndex, 0, end);
    const Histories allies(histories.begin(), histories.begin() + split);
    const Histories enemies(histories.begin() + split, histories.begin() + end);
    const bool keepFell = !allies.empty() && backgroundCreateTurnProcAllyAct(allies);
    backgroundCreateTurnProcEnemyAct(enemies);
    return keepFell;
}

bool SiegeActSteps::backgroundCreateTurnProcAllyAct(const Histories& histories, const std::function<void()>& turnStart,
                                                    bool* turnStarted) {
    if (turnStarted) *turnStarted = false;
    if (histories.empty()) return false;
    const SiegeAllyOrder order = SortSiegeAllyActs(
        histories, [this](int uid) { return UnitOf(uid) != nullptr; },
        [this](int uid, const ActResult& r) {
            const BattleUnit* unit = UnitOf(uid);
            return unit && unit->IsSameUnit(r.playerId, r.deckId);
        });
    std::vector<int> entered;
    if (!order.enterBefore.empty()) {
        PlayerEnterPushProc_US(order.enterBefore, entered);
        SetMoveToGrid(order.enterBefore, order.acts);
    }
    bool keepFell = false;
    bool started = false;
    for (std::size_t index = 0; index < order.acts.size(); ++index) {
        const HistoryPtr& entry = order.acts[index];
        if (!entry || !entry->act) continue;
        // Once the keep has fallen only revivals are still shown.
        if (keepFell && !ActIs(*entry, eAct::Revive)) break;
        BattleUnit* unit = UnitOf(entry->uid);
        if (!unit) continue;
        if (ActIs(*entry, eAct::Regenerate)) QueueRecovery(*unit, *entry);
        if (HasRoute(*entry) && !unit->IsBuilding()) {
            QueuePresenceRefresh(*unit, *entry);
            Queue(std::make_shared<PROC_MoveUnitBackground>(unit->userID, unit->deckID, entry->tracks, entry->act.get(),
                                                            unit->isSelf));
            QueueCallback([this, handle = HandleOf(unit)] {
                if (const auto walked = handle.lock()) RemoveMoveToGrid(*walked);
            });
        }
        if (const std::optional<bool> fell = QueueActSteps(*unit, *entry, false)) keepFell = *fell;
        // The members come back once the act is over.
        QueueCallback([handle = HandleOf(unit)] {
            if (const auto acted = handle.lock())
                if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*acted)) figure->CallUpMembers();
        });
        // The player's turn starts right after the last act that still concerns him; the rest plays on behind it.
        if (turnStart && !started && ShowsAnAct(*entry) && !ConcernsThePlayer(order.acts, index + 1)) {
            Queue(std::make_shared<PROC_Callback>(turnStart, "SiegeTurnStart"));
            started = true;
        }
        if (!unit->isSelf) UpdateUnitState(*entry);
    }
    if (turnStarted) *turnStarted = started;
    if (!order.enterAfter.empty()) PlayerEnterPushProc_US(order.enterAfter, entered);
    if (!order.retire.empty()) PlayerRetirePushProc_US(order.retire, &entered);
    QueueClipping(true);
    return keepFell;
}

void SiegeActSteps::backgroundCreateTurnProcEnemyAct(const Histories& histories) {
    if (histories.empty()) return;
    m_screen.m_moveToGrid.clear();
    const SiegeEnemyOrder order = SortSiegeEnemyActs(histories);
    // The garrison's turn has come: its count and its notice go, and the towers going up are a round nearer done.
    QueueCallback([screen = BattleMainManager::Instance()] {
        if (!screen) return;
        screen->HideRemainEnemy();
        screen->DeactivateWaitEnemy();
        CountDownSiegeTowers(*screen);
    });
    // The garrison's hidden units that its acts bring out of hiding.
    std::vector<BattleUnit*> revealed;
    for (const HistoryPtr& entry : histories) {
        if (!entry || !entry->enemyParam || entry->enemyParam->hp <= 0) continue;
        BattleUnit* unit = UnitOf(entry->uid);
        const bool stillHidden = entry->enemyParam->statusChange && entry->enemyParam->statusChange->incubation == 1;
        if (unit && unit->IsHidden() && !stillHidden) AddOnce(revealed, unit);
    }
    if (!revealed.empty()) Queue(std::make_shared<PROC_WholeIncubationCancel>(false, revealed));
    bool keepDown = false;
    if (!order.moves.empty()) EnemyMovePushProc_US(order.moves);
    if (!order.skills.empty()) EnemySkillPushProc_US(order.skills, keepDown);
    if (!order.attacks.empty()) EnemyAttackPushProc_US(order.attacks, keepDown);
    if (!order.poison.empty()) EnemyPoisonPushProc_US(order.poison, true);
    // Afterwards each standing unit of the garrison holds what its record says.
    QueueCallback([this, histories] {
        for (const HistoryPtr& entry : histories) {
            if (!entry || !entry->enemyParam || entry->enemyParam->hp <= 0) continue;
            BattleUnit* unit = UnitOf(entry->uid);
            if (!unit) continue;
            unit->skillpoint = entry->enemyParam->sp;
            if (entry->enemyParam->statusChange) unit->SetStatusChange(entry->enemyParam->statusChange);
            unit->statusChangeRecord = entry->enemyParam->statusChangeRecord;
            if (m_screen.GetIconManager()) {
                m_screen.GetIconManager()->SetDispSkill(*unit, false);
                m_screen.GetIconManager()->SetPUPIcon(*unit);
            }
        }
        m_screen.SetAutoClipSetting(true);
        for (BattleUnit* unit : m_screen.battle().units.unitList()) {
            if (const Ref<BattleUnitObject> figure = unit ? BattleUnitObject::Of(*unit) : Ref<BattleUnitObject>{})
                if (figure->IsIdle()) figure->CallUpImmediate();
        }
    });
}

void SiegeActSteps::QueueRecovery(BattleUnit& unit, const History& entry) {
    // A recovery without its result has nothing to show.
    if (entry.results.empty()) return;
    Queue(std::make_shared<PROC_WholeRecovery>(&unit, entry.results.front().damage, entry.results.front().remainHp));
    Queue(std::make_shared<PROC_WaitTime>(0.25f));
}

std::optional<bool> SiegeActSteps::QueueActSteps(BattleUnit& unit, const History& entry, bool replay) {
    std::optional<bool> keepFell;
    switch (entry.act->act) {
        case eAct::Attack:
            QueuePresenceRefresh(unit, entry);
            keepFell = PlayerAttackPushProc_US(unit, entry, ActCell(entry));
            if (replay && unit.IsBuilding()) QueueClearCompound(unit);
            break;
        case eAct::Skill:
            QueuePresenceRefresh(unit, entry);
            if (!replay) {
                QueueCallback([screen = BattleMainManager::Instance()] {
                    if (!screen) return;
                    screen->HideRemainEnemy();
                    if (screen->waitPlayerController()) screen->waitPlayerController()->HideUSPlayerInfo();
                });
            }
            keepFell = PlayerSkillPushProc_US(unit, entry);
            if (replay && unit.IsBuilding()) QueueClearCompound(unit);
            break;
        case eAct::RangeAttack:
            QueuePresenceRefresh(unit, entry);
            keepFell = PlayerRangeAttackPushProc_US(unit, entry);
            break;
        case eAct::Revive:
            PlayerRevivePushProc_US(unit, entry);
            QueuePresenceRefresh(unit, entry);
            break;
        case eAct::Poison: PoisonPushProc_US(unit, entry); break;
        case eAct::Tower: PlayerBuildPushProc_US(unit, entry); break;
        default: break;
    }
    return keepFell;
}

bool SiegeActSteps::backgroundCreateTurnProcReplayAct(const Histories& histories,
                                                      const std::function<BattleUnit*(const History&)>& createEntrant) {
    Queue(std::make_shared<PROC_WaitTime>(0.25f));
    Queue(std::make_shared<PROC_FadeIn>());
    bool keepFell = false;
    for (const HistoryPtr& entry : histories) {
        if (!entry || !entry->act) continue;
        BattleUnit* unit = UnitOf(entry->uid);
        // A lord who came after the start is brought onto the field by his entry, a tower by its build.
        if (!unit && entry->unit && createEntrant) unit = createEntrant(*entry);
        if (unit && ActIs(*entry, eAct::Tower) && entry->unit && !UnitOf(entry->unit->uid) && createEntrant)
            createEntrant(*entry);
        if (!unit) continue;
        if (HasRoute(*entry) && !unit->IsBuilding()) {
            QueuePresenceRefresh(*unit, *entry);
            Queue(std::make_shared<PROC_MoveUnitBackground>(unit->userID, unit->deckID, entry->tracks, entry->act.get(),
                                                            false));
        }
        if (const std::optional<bool> fell = QueueActSteps(*unit, *entry, true)) keepFell = *fell;
        switch (entry->act->act) {
            case eAct::Enter: PlayerEnterPushProc_US_Replay(*unit, *entry); break;
            case eAct::Retire: PlayerRetirePushProc_US_Replay(*unit, *entry); break;
            case eAct::Regenerate: QueueRecovery(*unit, *entry); break;
            default: break;
        }
        if (!entry->message.empty() && (m_screen.isUnitedFront() || unit->corps == m_screen.ownCorps())) {
            QueueCallback([screen = BattleMainManager::Instance(), handle = HandleOf(unit), text = entry->message] {
                if (const auto speaker = handle.lock(); screen && speaker)
                    screen->LogComment(speaker.get(), text, false);
            });
        }
        QueueCallback([handle = HandleOf(unit)] {
            if (const auto acted = handle.lock())
                if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*acted)) figure->CallUpMembers();
        });
        UpdateUnitState(*entry);
    }
    return keepFell;
}

// ---- A lord's act

bool SiegeActSteps::PlayerAttackPushProc_US(BattleUnit& attacker, const History& history, GridCell target) {
    std::vector<int> survive = SurviveList(history);
    if (!attacker.IsBuilding()) {
        Queue(std::make_shared<PROC_SetDirectionBackground>(&attacker, target));
        Queue(std::make_shared<PROC_WaitTime>(0.1f));
    }
    Queue(std::make_shared<PROC_DeployUnit>(&attacker));
    std::map<int, std::vector<int>> damages;
    std::vector<int> reflected;
    std::vector<BattleUnit*> dead;
    BattleUnit* struck = nullptr;
    bool anyUnit = false;
    for (const ActResult& result : history.results) {
        BattleUnit* unit = UnitOfResult(result);
        if (!unit) continue;
        anyUnit = true;
        struck = unit;
        if (!IsReflection(result)) {
            damages[unit->uniqueID].push_back(result.damage);
            continue;
        }
        JoinReflection(*unit, attacker, result, reflected, dead);
    }
    if ((!damages.empty() || !anyUnit) && !history.results.empty()) {
        Queue(std::make_shared<PROC_AttackToTargetBackground>(&attacker, struck, target, history.results.back(),
                                                              struck ? damages[struck->uniqueID] : std::vector<int>{}));
        Queue(std::make_shared<PROC_WaitTime>(0.1f));
    }
    bool keepFell = false;
    const ActResult* keepResult = nullptr;
    for (std::size_t i = 0; struck && i < history.results.size(); ++i) {
        const ActResult& result = history.results[i];
        const bool plain = !IsReflection(result);
        if (plain && IsKeep(*struck) && i + 1 == history.results.size() && result.damage >= 1) {
            Join(std::make_shared<PROC_EnemyDamageBackground>(result.remainHp, result.hp));
            keepResult = &result;
            keepFell = result.remainHp < 1;
        }
        if (plain && (result.remainHp > 0 || result.damage < 1)) {
            if (WearsDown(*struck)) LessenPushProc_US(*struck, result, false);
        } else if (plain) {
            AddOnce(dead, struck);
        }
        if (result.remainHp <= 0 && result.damage >= 1 && !m_screen.isUnitedFront())
            UpdateFiercePoint(history, *struck);
    }
    Queue(std::make_shared<PROC_WaitTime>(0.1f));
    for (const BattleUnit* unit : dead) std::erase(survive, unit->uniqueID);
    Queue(std::make_shared<PROC_SurviveEffect>(survive));
    if (!dead.empty()) DeadPushProc_US(&attacker, &history, dead, keepResult);
    return keepFell;
}

bool SiegeActSteps::PlayerRangeAttackPushProc_US(BattleUnit& unit, const History& history) {
    std::vector<BattleUnit*> targets;
    std::map<int, std::vector<int>> damages;
    createRangeAttackTargetAndDamageList_US(history, targets, damages);
    if (targets.empty()) return false;
    BattleUnit* attacker = UnitOf(history.uid);
    if (!attacker) attacker = &unit;
    std::vector<int> survive = SurviveList(history);
    const GridCell cell = ActCell(history);
    if (!unit.IsBuilding()) {
        Queue(std::make_shared<PROC_SetDirection>(&unit, cell));
        QueueCallback([handle = HandleOf(&unit)] {
            if (const auto shown = handle.lock())
                if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*shown)) figure->DeployMembers();
        });
        Queue(std::make_shared<PROC_WaitTime>(0.25f));
    }
    Queue(std::make_shared<PROC_AttackToTarget>(&unit, targets, cell, damages, AsBattleHistory(history, unit)));
    std::vector<int> reflected;
    std::vector<BattleUnit*> dead;
    for (const ActResult& result : history.results) {
        BattleUnit* hit = UnitOfResult(result);
        if (!hit || !IsReflection(result)) continue;
        JoinReflection(*hit, *attacker, result, reflected, dead);
    }
    if (!reflected.empty()) QueueClipping(true);
    Queue(std::make_shared<PROC_WaitTime>(0.1f));
    const ActResult* keepResult = nullptr;
    const bool keepFell = TallyHits(history, dead, keepResult);
    if (!m_screen.isUnitedFront() && !dead.empty()) UpdateFiercePoint(history, *dead.front());
    for (const BattleUnit* fallen : dead) std::erase(survive, fallen->uniqueID);
    Queue(std::make_shared<PROC_SurviveEffect>(survive));
    if (!dead.empty()) DeadPushProc_US(&unit, &history, dead, keepResult);
    return keepFell;
}

bool SiegeActSteps::TallyHits(const History& history, std::vector<BattleUnit*>& dead, const ActResult*& keepResult) {
    bool keepFell = false;
    for (const ActResult& result : history.results) {
        BattleUnit* hit = UnitOfResult(result);
        // A reflected blow is shown by its own step.
        if (!hit || IsReflection(result)) continue;
        if (result.damage < 1 || hit->HP < 1 || result.remainHp > 0) {
            if (WearsDown(*hit)) LessenPushProc_US(*hit, result, true);
        } else {
            AddOnce(dead, hit);
        }
        if (IsKeep(*hit) && result.damage > 0) {
            Join(std::make_shared<PROC_EnemyDamageBackground>(result.remainHp, result.hp));
            keepResult = &result;
            keepFell = result.remainHp < 1;
        }
    }
    return keepFell;
}

bool SiegeActSteps::PlayerSkillPushProc_US(BattleUnit& caster, const History& history) {
    if (history.results.empty() || !history.act) return false;
    const BattleSkillParam::Ptr row = BattleSkillParam::GetByIntelligence(history.act->actParam, caster.intelligence);
    Queue(std::make_shared<PROC_UseSkill>(BattleSkillStage::Make(), history));
    Queue(std::make_shared<PROC_WaitTime>(0.1f));
    if (!row || (!row->DealsDamage() && row->m_Soldier <= 0)) return false;
    const ActResult* keepResult = nullptr;
    std::vector<BattleUnit*> dead;
    const bool keepFell = TallyHits(history, dead, keepResult);
    if (!m_screen.isUnitedFront() && !dead.empty()) UpdateFiercePoint(history, *dead.front());
    if (!dead.empty()) DeadPushProc_US(&caster, &history, dead, keepResult);
    return keepFell;
}

void SiegeActSteps::PlayerBuildPushProc_US(BattleUnit& builder, const History& history) {
    // A build without its tower's record raised nothing that the others can see.
    BattleUnit* tower = history.unit ? UnitOf(history.unit->uid) : nullptr;
    if (!tower || !IsTower(*tower)) return;
    Queue(std::make_shared<PROC_Callback>(
        [screen = BattleMainManager::Instance(), handle = HandleOf(tower), by = HandleOf(&builder),
         rounds = history.unit->buildRemain] {
            const auto raised = handle.lock();
            if (screen && raised) RaiseSiegeTower(*screen, *raised, by.lock().get(), rounds);
        },
        "SiegeRaiseTower"));
}

void SiegeActSteps::PlayerRevivePushProc_US(BattleUnit& unit, const History& history) {
    const GridCell cell = ActCell(history);
    if (unit.isSelf) {
        QueueClipping(false);
        Queue(MakeGridScaling(3));
        Queue(MakeGridFocus(cell));
    } else {
        ShowText(Named(unit, kRevived) + GameMessage::Get(Msg::BattleMessageUSContinued), kTextHeight, kTextDelay,
                 kTextSeconds);
    }
    const ActResult* first = history.results.empty() ? nullptr : &history.results.front();
    Queue(std::make_shared<PROC_Revive>(&unit, cell, first ? first->remainHp : 0, first ? first->statusChange : nullptr,
                                        first ? first->statusChangeRecord : std::nullopt));
    QueueFierceValor(unit, history);
    // The revived lord waits his turn in the bar again.
    QueueCallback([screen = BattleMainManager::Instance(), handle = HandleOf(&unit)] {
        if (const auto revived = handle.lock(); revived && screen && screen->waitPlayerController())
            screen->waitPlayerController()->AddUnitIcon(*revived);
    });
    if (unit.isSelf) QueueClipping(true);
}

bool SiegeActSteps::PoisonPushProc_US(BattleUnit& unit, const History& history) {
    const BattleMode mode = m_screen.mode();
    if (mode == BattleMode::PlayingAllyAction || mode == BattleMode::PlayingReplayAction)
        Queue(MakeGridFocus(unit.GetNextGridPos(false, -1)));
    Queue(std::make_shared<PROC_Poison>(&unit, AsBattleHistory(history, unit)));
    if (history.results.empty()) return false;
    const ActResult& result = history.results.front();
    const int hpAfter =
        BattleEntryInfo::vsCPU() ? (result.remainHp < 1 ? 0 : unit.HP - result.damage) : result.remainHp;
    std::vector<BattleUnit*> dead;
    const ActResult* keepResult = nullptr;
    if (hpAfter < 1) {
        dead.push_back(&unit);
        if (IsKeep(unit)) keepResult = &result;
    }
    if (WearsDown(unit) && result.remainHp > 0) LessenPushProc_US(unit, result, false);
    if (!dead.empty()) DeadPushProc_US(nullptr, nullptr, dead, keepResult);
    return keepResult != nullptr;
}

void SiegeActSteps::PlayerEnterPushProc_US(const Histories& entries, std::vector<int>& entered) {
    bool first = true;
    for (const HistoryPtr& entry : entries) {
        BattleUnit* unit = entry ? UnitOf(entry->uid) : nullptr;
        if (!unit || std::ranges::find(entered, unit->uniqueID) != entered.end()) continue;
        entered.push_back(unit->uniqueID);
        const GridCell from = unit->GetGridPos();
        const std::vector<RDHTypes::TrackData> route{{.y = static_cast<int>(from.y), .x = static_cast<int>(from.x)},
                                                     {.y = entry->act->y, .x = entry->act->x}};
        auto walk = std::make_shared<PROC_MoveUnitBackground>(unit->userID, unit->deckID, route, nullptr, false);
        // Every lord who comes walks in with the others.
        first ? Queue(std::move(walk)) : Join(std::move(walk));
        first = false;
    }
    const float height = m_screen.mode() == BattleMode::BattleNotStartedYet ? kTextHeightBeforeBattle : kTextHeight;
    for (const HistoryPtr& entry : entries) {
        if (BattleUnit* unit = entry ? UnitOf(entry->uid) : nullptr) QueueEntryText(*unit, *entry, height);
    }
}

void SiegeActSteps::QueueEntryText(BattleUnit& unit, const History& entry, float height) {
    const std::string text = Named(unit, kEntered) + GameMessage::Get(Msg::UnitedSiegePlayerIn);
    QueueCallback([screen = BattleMainManager::Instance(), messages = &m_messages, handle = HandleOf(&unit), text,
                   height, presence = entry.presence] {
        if (screen) messages->AddWorldUnitMessage(*screen, text, Color::White(), height, kTextDelay, kTextSeconds);
        const auto shown = handle.lock();
        if (!shown) return;
        shown->presenceState = presence;
        // A lord of the player's side who comes waits his turn in the bar; a spectator has no bar.
        if (screen && !screen->watchingMode && screen->waitPlayerController())
            screen->waitPlayerController()->AddUnitIcon(*shown);
    });
}

std::string SiegeActSteps::LeavingText(const BattleUnit& unit, const History& retirement) const {
    const bool sentAway = retirement.act && retirement.act->actParam == 4;
    return sentAway ? GameMessage::Get(Msg::UnitedSiegePlayerOut, GameMessage::eKeyword::STR1, unit.userName)
                    : Named(unit, kFell) + "合戦場から離脱しました。";
}

void SiegeActSteps::QueueClearCompound(BattleUnit& unit) {
    QueueCallback([handle = HandleOf(&unit)] {
        if (const auto building = handle.lock())
            if (const auto figure = BattleBuildingUnitObject::Of(*building)) figure->ClearCompoundAnimSprite();
    });
}

void SiegeActSteps::PlayerEnterPushProc_US_Replay(BattleUnit& unit, const History& entry) {
    if (!entry.act) return;
    const GridCell from = unit.GetGridPos();
    const std::vector<RDHTypes::TrackData> route{{.y = static_cast<int>(from.y), .x = static_cast<int>(from.x)},
                                                 {.y = entry.act->y, .x = entry.act->x}};
    Queue(MakeGridFocus(ActCell(entry)));
    Queue(std::make_shared<PROC_MoveUnitBackground>(unit.userID, unit.deckID, route, nullptr, false));
    QueueEntryText(unit, entry, kTextHeight);
}

void SiegeActSteps::PlayerRetirePushProc_US_Replay(BattleUnit& unit, const History& retirement) {
    QueueCallback([screen = BattleMainManager::Instance(), messages = &m_messages, handle = HandleOf(&unit),
                   text = LeavingText(unit, retirement)] {
        const auto leaving = handle.lock();
        if (!screen || !leaving) return;
        BattleUnitObject::Die(*leaving);
        screen->battle().units.Remove(*leaving);
        messages->AddWorldUnitMessage(*screen, text, Color::White(), kTextHeight, kTextDelay, kTextSeconds);
    });
}

void SiegeActSteps::PlayerRetirePushProc_US(const Histories& retirements, const std::vector<int>* entered) {
    for (const HistoryPtr& entry : retirements) {
        BattleUnit* unit = entry ? UnitOf(entry->uid) : nullptr;
        if (!unit) continue;
        if (unit->isSelf) m_ownForceLeave = true;
        // A lord who leaves without having come in this batch stands still until his turn to go comes.
        const bool cameNow = entered && std::ranges::find(*entered, unit->uniqueID) != entered->end();
        if (entered && !cameNow)
            if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->SetWaitRetireState();
        const std::string text = LeavingText(*unit, *entry);
        const float height = m_screen.mode() == BattleMode::BattleNotStartedYet ? kTextHeightBeforeBattle : kTextHeight;
        QueueCallback(
            [screen = BattleMainManager::Instance(), messages = &m_messages, handle = HandleOf(unit), text, height] {
                const auto leaving = handle.lock();
                if (!screen || !leaving) return;
                if (leaving->isSelf) screen->HideWaitPlayer(false);
                BattleUnitObject::Die(*leaving);
                screen->battle().units.Remove(*leaving);
                messages->AddWorldUnitMessage(*screen, text, Color::White(), height, kTextDelay, kTextSeconds);
                if (screen->waitPlayerController()) screen->waitPlayerController()->RemoveUnitIcon(*leaving);
            });
    }
    if (entered && m_ownForceLeave) Queue(std::make_shared<PROC_WaitTime>(0.5f));
}

// ---- The garrison's acts

void SiegeActSteps::EnemyMovePushProc_US(const Histories& moves) {
    const BattleMapData& map = m_screen.battle().map;
    Queue(MakeGridScaling(2));
    Queue(MakeGridFocus(GridCell(map.mapWidth() / 2, map.mapHeight() / 2)));
    bool first = true;
    for (const HistoryPtr& entry : moves) {
        BattleUnit* unit = UnitOf(entry->uid);
        if (!unit || unit->IsBuilding()) continue;
        auto walk = std::make_shared<PROC_MoveUnitBackground>(unit->userID, unit->deckID, entry->tracks,
                                                              entry->act.get(), unit->isSelf);
        // The garrison marches all at once.
        first ? Queue(std::move(walk)) : Join(std::move(walk));
        first = false;
    }
    Queue(std::make_shared<PROC_WaitTime>(0.1f));
}

void SiegeActSteps::EnemySkillPushProc_US(const Histories& skills, bool& keepDown) {
    for (const HistoryPtr& entry : skills) {
        if (keepDown) break;
        if (!ActIs(*entry, eAct::Skill)) continue;
        BattleUnit* caster = UnitOf(entry->uid);
        if (!caster) continue;
        const BattleSkillParam::Ptr row =
            BattleSkillParam::GetByIntelligence(entry->act->actParam, caster->intelligence);
        Queue(std::make_shared<PROC_SetCurrentUnit>(caster));
        if (row && row->DealsDamage() && caster->skillAreaID(*row) <= 1 &&
            BattleSkillParam::GetCnt_StatusChange(*row, true, 0) == 0) {
            QueueCallback([screen = BattleMainManager::Instance(), cell = ActCell(*entry)] {
                if (!screen) return;
                if (BattleUnit* target = screen->battle().units.GetUnitByGridPos(cell, -1, false, true))
                    screen->DispTargetUnitStatus(target, true);
            });
        }
        if (!entry->results.empty()) {
            if (IsKeep(*caster)) Queue(MakeGridScaling(2));
            Queue(std::make_shared<PROC_UseSkill>(BattleSkillStage::Make(), *entry));
            if (caster->IsBuilding()) QueueClearCompound(*caster);
            if (row && (row->DealsDamage() || row->m_Soldier > 0)) {
                Queue(std::make_shared<PROC_WaitTime>(0.1f));
                std::vector<BattleUnit*> dead;
                const ActResult* keepResult = nullptr;
                if (TallyHits(*entry, dead, keepResult)) keepDown = true;
                if (!dead.empty()) DeadPushProc_US(caster, entry.get(), dead, keepResult);
            }
        }
        QueueFierceValor(*caster, *entry);
    }
    Queue(std::make_shared<PROC_WaitTime>(0.2f));
}

void SiegeActSteps::EnemyAttackPushProc_US(const Histories& attacks, const bool& keepDown) {
    for (const HistoryPtr& entry : attacks) {
        if (keepDown) break;
        BattleUnit* unit = UnitOf(entry->uid);
        if (unit && !unit->IsBuilding()) Queue(std::make_shared<PROC_SetDirectionBackground>(unit, ActCell(*entry)));
    }
    Queue(std::make_shared<PROC_WaitTime>(0.1f));
    std::vector<int> survive, reflected;
    std::vector<BattleUnit*> dead, towers;
    bool setUp = false;
    for (const HistoryPtr& entry : attacks) {
        if (keepDown) break;
        BattleUnit* attacker = UnitOf(entry->uid);
        if (!attacker) continue;
        for (const int id : SurviveList(*entry)) {
            if (std::ranges::find(survive, id) == survive.end()) survive.push_back(id);
        }
        std::vector<BattleUnit*> targets;
        std::map<int, std::vector<int>> damages;
        for (const ActResult& result : entry->results) {
            BattleUnit* hit = UnitOfResult(result);
            if (!hit) continue;
            if (IsReflection(result)) {
                JoinReflection(*hit, *attacker, result, reflected, dead);
                continue;
            }
            AddOnce(targets, hit);
            damages[hit->uniqueID].push_back(result.damage);
            if (!setUp) {
                // The garrison strikes on a board seen whole, its marks out of the way.
                setUp = true;
                Queue(std::make_shared<PROC_SetCurrentUnit>(attacker));
                Queue(std::make_shared<PROC_SetCurrentTargetUnit>(hit));
                QueueCallback([screen = BattleMainManager::Instance(), handle = HandleOf(attacker)] {
                    const auto striking = handle.lock();
                    if (!screen || !striking) return;
                    if (IsKeep(*striking)) screen->DispAttackRange();
                    if (!striking->IsBuilding())
                        if (const auto figure = BattleUnitObject::Of(*striking)) figure->DeployMembers();
                });
                QueueCallback([screen = BattleMainManager::Instance()] {
                    if (!screen) return;
                    screen->SetBattleStatusDisp(false);
                    if (screen->GetIconManager()) screen->GetIconManager()->SetAllUnitIconAlpha(0);
                });
                const BattleMapData& map = m_screen.battle().map;
                Queue(MakeGridScaling(2));
                Queue(MakeGridFocus(GridCell((map.mapWidth() - 1) / 2, (map.mapHeight() - 1) / 2)));
                if (IsKeep(*attacker)) {
                    GridCell keepCell{};
                    for (const BattleUnit* enemy : m_screen.battle().units.unitList()) {
                        if (enemy && enemy->corps == eCorps::Enemy && IsKeep(*enemy)) {
                            keepCell = enemy->GetGridPos() - GridCell(2, 2);
                            break;
                        }
                    }
                    Queue(MakeGridFocus(keepCell));
                    Queue(std::make_shared<PROC_WaitTime>(0.2f));
                }
            }
            if (result.remainHp < 1) AddOnce(dead, hit);
        }
        // All the garrison's blows land together.
        if (!targets.empty()) {
            Join(std::make_shared<PROC_AttackToTarget>(attacker, targets, ActCell(*entry), damages,
                                                       AsBattleHistory(*entry, *attacker)));
        }
        if (attacker->IsBuilding()) AddOnce(towers, attacker);
        QueueFierceValor(*attacker, *entry);
    }
    if (!reflected.empty()) QueueClipping(true);
    for (const BattleUnit* fallen : dead) std::erase(survive, fallen->uniqueID);
    Queue(std::make_shared<PROC_SurviveEffect>(survive));
    if (!dead.empty()) DeadPushProc_US(nullptr, nullptr, dead, nullptr);
    std::vector<UnitHandle> towerHandles;
    for (BattleUnit* tower : towers) towerHandles.push_back(HandleOf(tower));
    QueueCallback([screen = BattleMainManager::Instance(), towerHandles] {
        for (BattleUnit* tower : Units(towerHandles)) {
            if (const auto figure = BattleBuildingUnitObject::Of(*tower)) figure->ClearCompoundAnimSprite();
        }
        if (screen) screen->HideAttackRange();
    });
}

bool SiegeActSteps::EnemyPoisonPushProc_US(const Histories& poison, bool focus) {
    const BattleMapData& map = m_screen.battle().map;
    if (focus) {
        GridCell low(map.mapWidth(), map.mapHeight()), high(0, 0);
        for (const HistoryPtr& entry : poison) {
            if (const BattleUnit* unit = UnitOf(entry->uid)) {
                const GridCell at = unit->GetNextGridPos(false, -1);
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
        }
        const bool wide = high.x - low.x > map.mapWidth() || high.y - low.y > map.mapHeight();
        Queue(MakeGridScaling(wide ? 2 : 5));
        const int cx = static_cast<int>(low.x) + (static_cast<int>(high.x) - static_cast<int>(low.x)) / 2;
        const int cy = static_cast<int>(low.y) + (static_cast<int>(high.y) - static_cast<int>(low.y)) / 2;
        Queue(MakeGridFocus(GridCell(cx, cy)));
    }
    std::vector<BattleUnit*> dead;
    const ActResult* keepResult = nullptr;
    bool first = true;
    for (const HistoryPtr& entry : poison) {
        BattleUnit* unit = UnitOf(entry->uid);
        if (!unit) continue;
        auto step = std::make_shared<PROC_Poison>(unit, AsBattleHistory(*entry, *unit));
        // The poison works on every unit at once.
        first ? Queue(std::move(step)) : Join(std::move(step));
        first = false;
        if (entry->results.empty()) continue;
        const ActResult& result = entry->results.front();
        const int hpAfter =
            BattleEntryInfo::vsCPU() ? (result.remainHp < 1 ? 0 : unit->HP - result.damage) : result.remainHp;
        if (hpAfter <= 0) {
            AddOnce(dead, unit);
            if (IsKeep(*unit)) keepResult = &result;
        }
    }
    bool firstLessen = true;
    for (const HistoryPtr& entry : poison) {
        BattleUnit* unit = UnitOf(entry->uid);
        if (!unit || !WearsDown(*unit) || entry->results.empty() || entry->results.front().remainHp < 1) continue;
        LessenPushProc_US(*unit, entry->results.front(), !firstLessen);
        firstLessen = false;
    }
    if (!dead.empty()) DeadPushProc_US(nullptr, nullptr, dead, keepResult);
    return keepResult != nullptr;
}

void SiegeActSteps::EnemyEnterPushProc_US(const Histories& entries) {
    if (entries.empty()) return;
    const BattleMapData& map = m_screen.battle().map;
    QueueClipping(false);
    Queue(MakeGridScaling(2));
    Queue(MakeGridFocus(GridCell(map.mapWidth() / 2 - 2, map.mapHeight() / 2 - 2)));
    bool first = true;
    for (const HistoryPtr& entry : entries) {
        BattleUnit* unit = entry && entry->act ? UnitOf(entry->uid) : nullptr;
        if (!unit) continue;
        const GridCell from = unit->GetGridPos();
        const std::vector<RDHTypes::TrackData> route{{.y = static_cast<int>(from.y), .x = static_cast<int>(from.x)},
                                                     {.y = entry->act->y, .x = entry->act->x}};
        auto walk = std::make_shared<PROC_MoveUnitBackground>(unit->userID, unit->deckID, route, nullptr, false);
        first ? Queue(std::move(walk)) : Join(std::move(walk));
        first = false;
    }
    QueueClipping(true);
}

// ---- What the acts share

void SiegeActSteps::UpdateUnitState(const History& history) {
    if (history.turns.empty() || !history.nextParam) return;
    BattleUnit* next = UnitOf(history.turns.front());
    if (!next) return;
    QueueCallback([this, handle = HandleOf(next), param = history.nextParam] {
        const auto unit = handle.lock();
        if (!unit) return;
        unit->skillpoint = param->sp;
        RDHTypes::StatusChange status =
            param->statusChange ? BattleUtil::CloneStatusChange(*param->statusChange) : RDHTypes::StatusChange{};
        // Only the reveal below ends a unit's hiding.
        if (unit->IsHidden()) status.incubation = 1;
        unit->SetStatusChange(status);
        unit->statusChangeRecord = param->statusChangeRecord;
        if (m_screen.GetIconManager()) {
            m_screen.GetIconManager()->SetDispSkill(*unit, false);
            m_screen.GetIconManager()->SetPUPIcon(*unit);
        }
    });
    const bool revealed = history.nextParam->statusChange && history.nextParam->statusChange->incubation == 0;
    if (next->IsHidden() && revealed)
        Queue(std::make_shared<PROC_WholeIncubationCancel>(false, std::vector<BattleUnit*>{next}));
}

void SiegeActSteps::SetMoveToGrid(const Histories& entries, const Histories& acts) {
    std::vector<BattleUnit*> walkers;
    for (const HistoryPtr& entry : entries) {
        BattleUnit* unit = entry ? UnitOf(entry->uid) : nullptr;
        if (!unit || unit->isSelf || !entry->act) continue;
        unit->moveTargetPos = ActCell(*entry);
        AddOnce(walkers, unit);
    }
    for (const HistoryPtr& entry : acts) {
        BattleUnit* unit = entry ? UnitOf(entry->uid) : nullptr;
        if (!unit || unit->isSelf || unit->IsBuilding() || !HasRoute(*entry)) continue;
        if (std::ranges::find(walkers, unit) == walkers.end() && unit->moveTargetPos.x >= 0) RemoveMoveToGrid(*unit);
        unit->moveTargetPos = GridCell(entry->tracks.back().x, entry->tracks.back().y);
        AddOnce(walkers, unit);
    }
    for (const BattleUnit* unit : walkers) m_screen.m_moveToGrid.push_back(unit->moveTargetPos);
}

void SiegeActSteps::RemoveMoveToGrid(const BattleUnit& unit) {
    if (unit.isSelf) return;
    std::vector<GridCell>& reserved = m_screen.m_moveToGrid;
    if (const auto found = std::ranges::find(reserved, unit.GetGridPos()); found != reserved.end())
        reserved.erase(found);
}

void SiegeActSteps::UpdateFiercePoint(const History& history, const BattleUnit& target) {
    if (m_screen.isUnitedFront()) return;
    const SiegeFierce after =
        SiegeFierceAfter(history, m_screen.fiercePoint, target.corps, target.fiercePoint, m_screen.ownCorps());
    m_screen.fiercePoint = after.points;
    m_screen.fiercePointLv = after.boxLv;
    m_screen.FPTreasureType = after.boxType;
}

void SiegeActSteps::createRangeAttackTargetAndDamageList_US(const History& history, std::vector<BattleUnit*>& targets,
                                                            std::map<int, std::vector<int>>& damages) {
    for (const ActResult& result : history.results) {
        BattleUnit* unit = UnitOfResult(result);
        if (!unit) continue;
        AddOnce(targets, unit);
        damages[unit->uniqueID].push_back(result.damage);
    }
}

bool SiegeActSteps::DeadPushProc_US(BattleUnit* assailant, const History* history, const std::vector<BattleUnit*>& dead,
                                    const ActResult* keepResult) {
    const bool keepFell = keepResult && keepResult->remainHp < 1;
    if (keepFell) {
        QueueClipping(false);
        Queue(MakeGridScaling(2));
        const BattleUnit* keep = UnitOfResult(*keepResult);
        Queue(MakeGridFocus(keep ? keep->GetNextGridPos(false, -1) : GridCell{}));
    }
    // Everyone whom the act felled falls together.
    for (std::size_t i = 0; i < dead.size(); ++i) {
        auto die = std::make_shared<PROC_UnitDie>(dead[i], assailant);
        i == 0 ? Queue(std::move(die)) : Join(std::move(die));
    }
    std::vector<UnitHandle> towers;
    for (BattleUnit* unit : dead) {
        if (IsTower(*unit)) towers.push_back(HandleOf(unit));
    }
    if (!towers.empty()) {
        QueueCallback([screen = BattleMainManager::Instance(), towers] {
            if (!screen) return;
            for (BattleUnit* tower : Units(towers)) FellSiegeTower(*screen, *tower);
        });
    }
    std::vector<UnitHandle> fallen;
    for (BattleUnit* unit : dead) fallen.push_back(HandleOf(unit));
    QueueCallback([screen = BattleMainManager::Instance(), fallen] {
        if (!screen || !screen->waitPlayerController()) return;
        for (BattleUnit* unit : Units(fallen)) {
            if (unit->corps == screen->ownCorps()) screen->waitPlayerController()->RemoveUnitIcon(*unit);
        }
    });
    bool ownFell = false;
    for (BattleUnit* unit : dead) {
        if (!unit->isSelf) continue;
        ownFell = true;
        Queue(std::make_shared<PROC_DeadAnime>(unit, false));
    }
    std::vector<std::string> texts;
    for (const BattleUnit* unit : dead) {
        if (IsTower(*unit)) {
            const BattleUnit* owner = OwnerOf(m_screen.battle().units, *unit);
            texts.push_back((owner ? Named(*owner, kTowerFell) : std::string{}) + unit->userName +
                            "が落とされました！！");
            continue;
        }
        // Of the garrison only its keep is announced.
        if (unit->isSelf || (unit->corps == eCorps::Enemy && !IsKeep(*unit))) continue;
        const std::string who =
            unit->corps == eCorps::Enemy ? fmt::format("[ff4cff]敵軍 [-]{} を", unit->userName) : Named(*unit, kFell);
        texts.push_back(who + (unit->IsBuilding() ? "制圧しました！！" : "撤退しました！！"));
    }
    QueueCallback([screen = BattleMainManager::Instance(), messages = &m_messages, texts] {
        if (!screen) return;
        for (const std::string& text : texts)
            messages->AddWorldUnitMessage(*screen, text, Color::White(), kDeathTextHeight, kTextDelay,
                                          kDeathTextSeconds);
    });
    if (ownFell) Queue(std::make_shared<PROC_WaitTime>(0.5f));
    if (assailant && assailant->isSelf && history && !history->drops.empty()) {
        for (BattleUnit* unit : dead) Queue(std::make_shared<PROC_Drop>(history->drops, unit));
    }
    if (!keepFell) return false;
    QueueClipping(true);
    Queue(std::make_shared<PROC_WaitTime>(1.0f));
    return true;
}

void SiegeActSteps::LessenPushProc_US(BattleUnit& target, const ActResult& result, bool parallel) {
    if (!target.BuildingElem) return;
    const int lost = SiegeLessenNum(target.BuildingElem->m_Level, target.buildingLevel, target.maxHP, result.remainHp);
    if (lost <= 0) return;
    auto lessen = [handle = HandleOf(&target), lost] {
        if (const auto building = handle.lock())
            if (const auto figure = BattleBuildingUnitObject::Of(*building)) figure->Lessen(lost);
    };
    parallel ? JoinCallback(std::move(lessen)) : QueueCallback(std::move(lessen));
}

}  // namespace tw
