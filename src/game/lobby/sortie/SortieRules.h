// The rules of the sortie selection that need no scene: which decks are chosen, what each deck card shows, the
// automatic choice, the SP points, the battle helper's candidates and order, and the records that go to the server and
// to the battle store. The screen gathers the facts of each deck and draws what these rules answer.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/DateTime.h"
#include "game/api/Result.h"
#include "game/api/records/Social.h"
#include "game/cards/UnitEditListSort.h"
#include "game/data/BattleDataManager.h"
#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"

namespace tw {
struct CityBattleSkillRow;
namespace BattleSkillParam {
struct Element;
}
}  // namespace tw

namespace tw::sortie {

using FriendPtr = std::shared_ptr<RDHTypes::Friendship>;

/// What a deck card shows, and so what a click or a long touch on it does.
enum class eDispState {
    eLocked,
    eEmpty,
    eStandBy,
    eSortie,
    eCantSelect,
    eSearch,
    eSearchLock,
    eRaidLock,
    eBattleLock,
    eReserve,
    eOverCost,
    eDuplication,
};

/// A click chooses or frees the deck (or opens the editor or the slot purchase) only in these states.
bool IsClickEnable(eDispState state);
/// A long touch lifts the card for a swap only in these states.
bool IsSwapEnable(eDispState state);

/// A regulation's cost is a limit for the display and the strip only from 1 to 998; 0 and 999 or more mean none.
bool HasCostLimit(int cost);
/// The cost a deck counts against the limit: every card's cost, which holds the arousal offset of a cheap aroused
/// commander already.
int DeckCost(const std::vector<CardPtr>& deck);
/// The same without the arousal offsets, as the SP points and the point row count it.
int PlainDeckCost(const std::vector<CardPtr>& deck);

/// The facts of one deck that the rules read, gathered by the screen.
struct DeckFacts {
    /// Its leader exists and has a management id.
    bool usable = false;
    bool searching = false;
    bool raidLocked = false;
    /// In another battle.
    bool battling = false;
    int cost = 0;
    /// The leader's commander, 0 for none; two decks led by copies of one commander are duplicates.
    int leaderCardID = 0;
    /// Every card of the deck fought the last battle against the computer.
    bool foughtLastCPUBattle = false;
};

/// The battle being entered, as far as the rules need it.
struct Entry {
    int cost = 0;
    bool vsCPU = false;
    bool single = false;
    /// A search expedition is being chosen for.
    bool search = false;
    bool raid = false;
};

/// The decks chosen for the sortie, one flag per deck number, and how many may be chosen.
class SortieChoice {
public:
    /// All flags cleared for `maxDeckNum` decks; the saved choice of the last visit sets its decks again.
    void Reset(int maxDeckNum, int limit, const std::vector<int>& saved = {});

    bool IsSortie(int deckNo) const;
    void Set(int deckNo, bool chosen);
    void Toggle(int deckNo) { Set(deckNo, !IsSortie(deckNo)); }
    int CalcSortieNum() const;
    bool IsSortieFull() const { return CalcSortieNum() == m_Limit; }
    int GetLimitUnitNum() const { return m_Limit; }
    int Size() const { return static_cast<int>(m_Flags.size()); }
    /// The chosen deck numbers, ascending.
    std::vector<int> CreateSortieUnitIDArray() const;
    /// Another chosen deck has a leader of the same commander.
    bool IsDuplication(int deckNo, const std::vector<DeckFacts>& decks) const;
    /// The flags follow two decks that changed places.
    void Swap(int a, int b);

    /// The automatic choice for a battle against the computer. The decks already chosen stay chosen and only the free
    /// places are filled: first with decks that fought the last battle against the computer, then with any other. A
    /// deck away, in battle, unusable or dearer than a cost of 1 or more is never chosen.
    void AutoSelect(const std::vector<DeckFacts>& decks, int regulationCost, bool hasLastBattle);

private:
    std::vector<bool> m_Flags;
    int m_Limit = 0;
};

/// What a deck card shows in a battle (the strip's rule after a change of the choice).
eDispState SortieState(const SortieChoice& choice, const std::vector<DeckFacts>& decks, int deckNo, int ownedNum,
                       int maxDeckNum, const Entry& entry, bool swapStarting);
/// What a deck card shows at set-up in a battle; a chosen deck that is over the cost or a duplicate in a one-to-one
/// battle is taken out of the choice, and `takenOut` is then set.
eDispState BattleState(SortieChoice& choice, const std::vector<DeckFacts>& decks, int deckNo, const Entry& entry,
                       bool& takenOut);
/// What a deck card shows while decks are chosen for a search expedition.
eDispState SearchState(const SortieChoice& choice, const std::vector<DeckFacts>& decks, int deckNo, const Entry& entry);

/// Whether two decks may change places: neither may be away, in another battle, held by a raid or lead the raid
/// (`raidLeader`, 0-based, -1 for none), whichever was lifted, and the first deck must keep a leader after it.
/// `hasLeader` tells, by deck number, whether a deck has a leader that the tables know.
bool CanSwapDecks(const std::vector<DeckFacts>& decks, int source, int dest, int raidLeader,
                  const std::vector<bool>& hasLeader);

/// The reserve slot where one more deck can be bought, or -1 when every slot is owned.
int ReserveDeck(int ownedNum, int maxDeckNum);

// ---- The town lord's mark ----

/// The battle being entered, as the lord's mark weighs it.
struct LordMarkBattle {
    bool vsCPU = false;
    /// A search is being sent rather than a battle entered.
    bool search = false;
    /// A raid, whose battles count as the computer's for drops and experience.
    bool raid = false;
};

/// Whether the town lord's battle skill `lord` can change the leader's own battle skill `own` (null when he has
/// none): a change of its range or its area that the skill is not already at the end of, or else any other change
/// of a status or a tolerance that the lord's skill brings to this kind of battle.
bool IsAvailableSkill(const CityBattleSkillRow& lord, const BattleSkillParam::Element* own, bool vsCPU);
/// Whether the lord's battle skill works for a deck whose leader has this job and families and this battle skill at
/// the deck's intelligence: the skill must serve this battle (more experience, which only a battle between players
/// gives; a skill for the other kind of battle only through a change that it brings to this one), aim at the
/// leader's job and family, and have something to change in the leader's skill.
bool LordSkillWorks(const CityBattleSkillRow& lord, int leaderJob, std::span<const CardParam::eFamily> families,
                    const BattleSkillParam::Element* own, const LordMarkBattle& battle);

/// The SP points of a limited battle: the chosen decks' plain cost, raised by the rates of the special commanders
/// that lead them. The product is taken in single precision and truncated.
int CalcSPPoint(int totalCost, float rate);

// ---- The battle helper ----

/// How long a helper is passed over after he helped.
inline constexpr TimeSpan kHelperRest = TimeSpan::FromMinutes(5);

/// False while the player helped less than five minutes before `now`.
bool IsUsableHelper(const std::vector<GlobalData::BattleHelperData>& used, int playerId, DateTime now);
/// The candidates of the automatic choice: the server's candidates, then the accepted allies, each only with a helper
/// deck; those who helped lately are left out unless that leaves none.
std::vector<FriendPtr> HelperCandidates(const std::vector<FriendPtr>& candidates, const std::vector<FriendPtr>& friends,
                                        const std::vector<GlobalData::BattleHelperData>& used, DateTime now);
/// Highest first by the value of the order; equal values keep their places.
void SortHelpers(std::vector<FriendPtr>& helpers, UnitEditListSort::eSortState order);
/// The helper's six cards; an entry that the record lacks is an empty card.
std::vector<CardPtr> HelperSquad(const RDHTypes::Friendship& helper);
/// Why a battle that takes no helper takes none, by its kind. A united siege carries a field id as well as its raid
/// id, so the raid is asked before the field: the siege says its own text, not that of the field battles.
GameMessage::eID NoHelperText(const GlobalData::TempBattleEntryInfo& entry);

// ---- The one-to-one matching ----

/// What a look for a rival answered.
enum class eMatchOutcome { eStillMatching, eMade, eFailed, eRefused };
/// A success, or a closed field, makes a battle only with a map; without one the rival is still being sought.
eMatchOutcome MatchOutcome(GameServer::eResult result, int mapID);
/// The pause before the next look: a second for the first twenty seconds, then three.
float NextMatchingSpan(float elapsedSeconds);

// ---- Records ----

/// The decks that "commander/setdecks" takes: one per owned deck, null for a missing one, named from "部隊0".
GearManager::Decks CreateSortieDeckCardArray(const PlayerDataManager& player, const GearManager::Decks& gear,
                                             int deckNum);
/// The decks for the battle store: one per owned deck and one for the helper, six empty cards where nothing goes. A
/// chosen deck is the player's own card array.
std::vector<BattleDataManager::Deck> CreateBattleEntryDecks(PlayerDataManager& player, const SortieChoice& choice,
                                                            int deckNum, const RDHTypes::Friendship* helper);

/// The gear of the entry decks in the player record: one entry per gear deck, and a last one for the helper's gear,
/// which is gear 0 at level 1 without a helper.
void StoreEntryGear(PlayerDataManager& player, GearManager& owned, const RDHTypes::Friendship* helper);

}  // namespace tw::sortie
