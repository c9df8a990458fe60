// The steps that show a batch of a united siege's history on the board. A batch of the players' acts plays entry by
// entry (entries grouped so that a lord walks in before he strikes, retirements last); a batch that reaches the
// garrison plays its moves together, then its skills one by one, its attacks together and its poison. Each act
// turns, strikes, shows reflected blows, the keep's gauge, the worn stages of turrets and watchtowers, the deaths
// with their words and drops; the next unit takes its skill points and status from the act's record. The steps only
// queue: nothing on the field changes until they run, save where a comment says at once.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/api/WtbApi.h"
#include "game/battle/siege/SiegeHistory.h"
#include "game/master/GridCell.h"
#include "game/rules/BattleUtil.h"

namespace tw {

class BattleMainManager;
class BattleUnit;
class BattleUnitMessage;
class ProcessBase;

/// How many stages a turret or watchtower of building level `rowLevel`, now shown at `buildingLevel`, has lost once
/// `remainHp` of `maxHp` soldiers are left: two-stage buildings (levels 2 and 5) lose their stage at half, three-stage
/// ones (3 and 6) at two thirds and one third. Counted from the intact state; 0 when nothing more is lost.
int SiegeLessenNum(int rowLevel, int buildingLevel, int maxHp, int remainHp);

/// Shows a lord's tower on its cell: the building under construction with the garrison's rounds `buildRemain` that
/// the server counts it still needs (finished at 0), and its icon. A builder other than the player's own is logged as
/// beginning it; the player's own device raised the tower when its build was taken.
void RaiseSiegeTower(BattleMainManager& screen, BattleUnit& tower, BattleUnit* builder, int buildRemain);
/// Sets the count of a tower already raised on the cell to the server's; nothing while none stands there.
void RecountSiegeTower(BattleMainManager& screen, GridCell cell, int buildRemain);
/// The building of a tower on the cell goes, if one stands there.
void HideSiegeTowerAt(BattleMainManager& screen, GridCell cell);
/// Takes a fallen tower off the field: its building and its icon go, and no list counts it any more.
void FellSiegeTower(BattleMainManager& screen, BattleUnit& tower);
/// Each act of the garrison marks a round of the siege, by which every tower going up is a turn nearer done.
void CountDownSiegeTowers(BattleMainManager& screen);

/// The fierce points, box levels and box kinds of East and West after an act that felled `target`.
struct SiegeFierce {
    std::array<int, 2> points{};
    std::array<int, 2> boxLv{1, 1};
    std::array<int, 2> boxType{};
};
/// The totals that a history carries stand as they are; without them the felled unit's points go to the side that
/// gained them (a West unit's to East, an East unit's to West, the garrison's to the player's own side) on top of
/// `current`.
SiegeFierce SiegeFierceAfter(const RDHTypes::WTBHistory& history, const std::array<int, 2>& current,
                             BattleUtil::eCorps targetCorps, int targetPoints, BattleUtil::eCorps ownCorps);

/// The lords' acts of a batch sorted for playing: an entry plays before the act of its lord (or a blow on him) that
/// follows it in the batch, else after everything; retirements play last.
struct SiegeAllyOrder {
    std::vector<std::shared_ptr<RDHTypes::WTBHistory>> enterBefore, enterAfter, retire, acts;
};
/// `exists` tells whether the battle holds the unit of a serial id; `isUnit` whether an act's result names it.
SiegeAllyOrder SortSiegeAllyActs(const SiegeHistories& batch, const std::function<bool(int uid)>& exists,
                                 const std::function<bool(int uid, const RDHTypes::ActResult&)>& isUnit);

/// The garrison's acts of a batch sorted for playing: revivals, retirements and entries are not shown; routes play
/// together first, then the skills, the attacks and the poison, each in the server's order.
struct SiegeEnemyOrder {
    std::vector<std::shared_ptr<RDHTypes::WTBHistory>> moves, skills, attacks, poison;
};
SiegeEnemyOrder SortSiegeEnemyActs(const SiegeHistories& batch);

/// The texts that rise over the skill caption's place, newest at the bottom: an older one moves up as each comes, and
/// the oldest go beyond six.
class SiegeWorldMessages {
public:
    static constexpr int kMostShown = 6;
    static constexpr float kStep = 42;

    int AddWorldUnitMessage(BattleMainManager& screen, const std::string& text, Color color, float y, float delay,
                            float dispTime);
    /// Forgets the texts that have gone.
    void Prune();
    void Clear() { m_shown.clear(); }

private:
    std::vector<Ref<BattleUnitMessage>> m_shown;
};

/// Queues the steps of the siege's batches on the battle screen.
class SiegeActSteps {
public:
    using History = RDHTypes::WTBHistory;
    using HistoryPtr = std::shared_ptr<History>;
    using Histories = std::vector<HistoryPtr>;

    /// Where the words put a space around the side's name and what follows the lord's name.
    struct Wording {
        const char* inTag;
        const char* afterTag;
        const char* suffix;
    };

    SiegeActSteps(BattleMainManager& screen, SiegeWorldMessages& messages);

    // ---- A batch

    /// A batch whose garrison acts begin at `enemyActIndex`; acts from `removeNextActIndex` on (0: none) come again
    /// with the next answer. True when the lords' part felled the keep.
    bool backgroundCreateTurnProc_US(const Histories& histories, int enemyActIndex, int removeNextActIndex);
    /// The lords' acts; true when they felled the keep. `turnStart`, when given, is queued right after the last act
    /// that concerns the player (a skill, his own act, a blow on him, a poison that fells him), so that his turn
    /// begins while the harmless rest plays on; `turnStarted` tells whether it was.
    bool backgroundCreateTurnProcAllyAct(const Histories& histories, const std::function<void()>& turnStart = {},
                                         bool* turnStarted = nullptr);
    void backgroundCreateTurnProcEnemyAct(const Histories& histories);
    /// A whole recorded siege, act by act, for a spectator: no grouping, no reserved cells, no turn of his own, and
    /// the camera follows no route. `createEntrant` brings onto the field the lord whom an entry names while the
    /// battle lacks him, and answers his unit (or nothing). True when the last strike built felled the keep.
    bool backgroundCreateTurnProcReplayAct(const Histories& histories,
                                           const std::function<BattleUnit*(const History&)>& createEntrant);

    // ---- A lord's act

    bool PlayerAttackPushProc_US(BattleUnit& attacker, const History& history, GridCell target);
    bool PlayerRangeAttackPushProc_US(BattleUnit& unit, const History& history);
    bool PlayerSkillPushProc_US(BattleUnit& caster, const History& history);
    void PlayerRevivePushProc_US(BattleUnit& unit, const History& history);
    /// A lord's build: once he has walked there, his tower stands on his cell.
    void PlayerBuildPushProc_US(BattleUnit& builder, const History& history);
    /// True when the poisoned unit is a keep that fell.
    bool PoisonPushProc_US(BattleUnit& unit, const History& history);
    /// Every entry walks in together; `entered` gathers the lords who walked, so that a second entry walks no more.
    void PlayerEnterPushProc_US(const Histories& entries, std::vector<int>& entered);
    /// `entered`, when given, holds the lords who came in this batch.
    void PlayerRetirePushProc_US(const Histories& retirements, const std::vector<int>* entered);
    /// A lord's entry in a replay: the camera goes to where he stops, and he walks there.
    void PlayerEnterPushProc_US_Replay(BattleUnit& unit, const History& entry);
    /// A lord's leaving in a replay: he falls, goes and is named; nothing more, since he is not the watcher's.
    void PlayerRetirePushProc_US_Replay(BattleUnit& unit, const History& retirement);

    // ---- The garrison's acts

    void EnemyMovePushProc_US(const Histories& moves);
    void EnemySkillPushProc_US(const Histories& skills, bool& keepDown);
    void EnemyAttackPushProc_US(const Histories& attacks, const bool& keepDown);
    /// What comes before the garrison's first blow of a turn: the board seen whole, the keep in view when it strikes.
    void OpenGarrisonAttacks(BattleUnit& attacker, BattleUnit& hit);
    bool EnemyPoisonPushProc_US(const Histories& poison, bool focus);
    /// Units of the garrison that come onto the field walk in together. The server sends none yet.
    void EnemyEnterPushProc_US(const Histories& entries);

    // ---- What the acts share

    /// The next unit of the acting order takes its skill points and status from the history.
    void UpdateUnitState(const History& history);
    /// Reserves the cells that other lords' units walk to in this batch, at once.
    void SetMoveToGrid(const Histories& entries, const Histories& acts);
    void RemoveMoveToGrid(const BattleUnit& unit);
    void UpdateFiercePoint(const History& history, const BattleUnit& target);
    /// The units that a range attack hit, each once, and every hit's damage by unit.
    void createRangeAttackTargetAndDamageList_US(const History& history, std::vector<BattleUnit*>& targets,
                                                 std::map<int, std::vector<int>>& damages);
    /// The deaths of one act, with the keep's fall; true when the keep fell.
    bool DeadPushProc_US(BattleUnit* assailant, const History* history, const std::vector<BattleUnit*>& dead,
                         const RDHTypes::ActResult* keepResult);
    void LessenPushProc_US(BattleUnit& target, const RDHTypes::ActResult& result, bool parallel);

private:
    void Queue(std::shared_ptr<ProcessBase> step);
    void Join(std::shared_ptr<ProcessBase> step);
    /// The units that an act felled fall together; fallen towers and the player's own icons go with them.
    void QueueFalls(BattleUnit* assailant, const std::vector<BattleUnit*>& dead);
    /// The lines that announce the fallen: towers, buildings taken, lords withdrawn and the garrison's keep.
    std::vector<std::string> DeathTexts(const std::vector<BattleUnit*>& dead);
    void QueueCallback(std::function<void()> callback);
    void JoinCallback(std::function<void()> callback);
    void ShowText(const std::string& text, float y, float delay, float dispTime);
    /// The unit walks from where it stands to the cell of its entry, which must name an act; `withLast` joins the
    /// walk to the step before.
    void WalkIn(BattleUnit& unit, const History& entry, bool withLast);
    /// Automatic clipping on or off, as a step of its own or joined to the last.
    void QueueClipping(bool on);
    void JoinClipping(bool on);
    /// A blow that `reflecting` sends back to `attacker`, joined to the last step; an attacker that it fells joins
    /// `dead`.
    void JoinReflection(BattleUnit& reflecting, BattleUnit& attacker, const RDHTypes::ActResult& result,
                        std::vector<int>& reflected, std::vector<BattleUnit*>& dead);
    /// The lord's name after his side in its colour, as the siege's words put it before a verb; nothing for the
    /// garrison.
    std::string Named(const BattleUnit& unit, const Wording& wording) const;
    /// The hits of a range attack or a skill: the worn buildings lose their stages with the last step, the felled
    /// units join `dead`, a blow on the keep lowers its gauge. True when the keep fell.
    bool TallyHits(const History& history, std::vector<BattleUnit*>& dead, const RDHTypes::ActResult*& keepResult);
    /// The blows of a lord's attack, which `struck` answers for, or with `several` each unit struck for its own: the
    /// worn buildings lose their stages, the felled join `dead`. Gives the last blow's result when it struck the keep.
    const RDHTypes::ActResult* AnswerBlows(const History& history, BattleUnit& struck, bool several,
                                           std::vector<BattleUnit*>& dead);
    void QueuePresenceRefresh(BattleUnit& unit, const History& history);
    /// The steps of a strike, a revival or poison, which the lords' batches and the replay share; a replay also
    /// clears a building's picture of its blow. The keep-fell flag of a strike, or nothing for another act.
    std::optional<bool> QueueActSteps(BattleUnit& unit, const History& entry, bool replay);
    /// The soldiers that a unit regains, with a short pause after.
    void QueueRecovery(BattleUnit& unit, const History& entry);
    /// The words that say a lord has come, and the presence that his entry gives him, once the step is reached.
    void QueueEntryText(BattleUnit& unit, const History& entry, float height);
    /// The words that say a lord has gone: sent away after his missed turns, or left of his own accord.
    std::string LeavingText(const BattleUnit& unit, const History& retirement) const;
    /// A building's strike leaves its compound picture of the blow behind unless it is cleared after.
    void QueueClearCompound(BattleUnit& unit);
    void QueueFierceValor(BattleUnit& unit, const History& history);
    /// Whether an act from `from` on concerns the player, so that his turn must wait for it.
    bool ConcernsThePlayer(const Histories& acts, std::size_t from) const;
    /// The first unit of a hit list that survives a deadly blow, for the survive effect.
    std::vector<int> SurviveList(const History& history) const;
    BattleUnit* UnitOfResult(const RDHTypes::ActResult& result) const;
    BattleUnit* UnitOf(int uid) const;

    BattleMainManager& m_screen;
    SiegeWorldMessages& m_messages;
    bool m_ownForceLeave = false;
};

}  // namespace tw
