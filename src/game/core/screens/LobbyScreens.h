// The battle lobby's screens as the rest of the game sees them: the battle table, the sortie selection and the raid
// table. Other screens prepare them through the values here before the castle opens them.
//
// The hand-over from a table to the sortie selection: the table fills GlobalData::tempBattleEntryInfo (regulation,
// entry side, vsCPU) and answers LobbyMove::kSortie; the castle then opens the sortie selection with
// SortieSelection::options set for the table it came from. The sortie selection answers with the castle states of
// LobbyMove too.
#pragma once

#include <memory>

#include "game/api/records/Battle.h"
#include "game/core/screens/FeatureScreens.h"

namespace tw {

namespace RDHTypes {
struct Friendship;
}  // namespace RDHTypes

/// The castle states that the lobby's screens answer with (their GetMoveState).
namespace LobbyMove {
inline constexpr int kInitBattleTable = 39;  ///< Back to the battle table.
inline constexpr int kBattle = 45;           ///< Leave the castle for the battle in the battle store.
inline constexpr int kStartRaidMulti = 62;   ///< Into the united siege.
inline constexpr int kMain = SubSceneScreen::MOVE_MAIN;
inline constexpr int kList = SubSceneScreen::MOVE_LIST;
inline constexpr int kInvite = 102;
inline constexpr int kFriendList = 103;
inline constexpr int kMemberList = 104;
inline constexpr int kHelperList = 105;
inline constexpr int kRankingTop = 117;
/// From a table: open the sortie selection on tempBattleEntryInfo. From the sortie selection: the deck editor.
inline constexpr int kSortie = 201;
}  // namespace LobbyMove

/// How the battle table opens next; the town, the castle list, the missions and the shop menu set it.
struct BattleTableOpening {
    static constexpr int ConditionIndex_All = -1;
    static constexpr int ConditionIndex_EW = -2;
    static constexpr int ConditionIndex_Consecutive = -3;

    /// The mission the table is opened for; -1 for none.
    int missionID = -1;
    /// -1 all, -2 east-west, -3 the consecutive table, 0 and more an index into the mission's battles.
    int conditionIndex = 0;
    /// A battle against the computer to open the table on directly; 0 for none.
    int targetBattleID = 0;
    /// The info panel starts empty.
    bool initSelected = false;

    /// No mission, condition 0, no target.
    void Reset() { *this = {}; }
};

/// The battle table, BattleTableManager.
class BattleTableScreen : public SubSceneScreen {
    COMPONENT(BattleTableScreen, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddBattleTable";

    static inline BattleTableOpening opening;
    /// Empty before its scene is loaded and after it has destroyed itself.
    static inline Ref<BattleTableScreen> Instance;

    /// The row the player has chosen; null for none.
    virtual std::shared_ptr<RDHTypes::BattleRegulation> selectedData() const = 0;
    /// Lists what the table lists for any lord, once a tutorial that showed its own battle alone has ended here.
    virtual void ListAfterTutorial() = 0;
};

/// How the raid table opens next.
struct RaidTableOpening {
    int missionID = -1;
    int conditionIndex = 0;
    /// A raid battle to open the table on directly; 0 for none.
    int targetBattleID = 0;
    /// The table hides its return button.
    bool noReturn = false;

    void Reset() { *this = {}; }
};

/// The local raid table, RaidTableManager.
class RaidTableScreen : public SubSceneScreen {
    COMPONENT(RaidTableScreen, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddRaidTable";

    static inline RaidTableOpening opening;
    static inline Ref<RaidTableScreen> Instance;
};

/// The united-siege table, RaidMultiTableManager.
class RaidMultiTableScreen : public SubSceneScreen {
    COMPONENT(RaidMultiTableScreen, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddRaidMultiTable";

    static inline Ref<RaidMultiTableScreen> Instance;
};

/// What the sortie selection takes at its next set-up; the tables, the castle and the helper list set it.
struct SortieOptions {
    /// 1-based number of the deck that leads the player's local raid; 0 for none.
    int raidBattleReaderNo = 0;
    /// Show the fixed-level notice at the next set-up.
    bool viewFixedLvInfo = false;
    /// Run the automatic deck choice at the next set-up.
    bool isAutoSelectSortie = false;
    /// The helper was picked by the player on the helper list.
    bool isSelfSelectBattleHelper = false;
    /// Take the helper list's sort order over at the next helper step.
    bool isSyncBattleHelperSortState = false;
    /// The selection was opened from the united-siege table: its start enters the siege of the pending regulation.
    bool fromRaidMultiTable = false;
};

/// The sortie selection, BattleUnitSelectManager: the decks and the helper for the battle in tempBattleEntryInfo.
/// It answers kInitBattleTable (back to the screen it was opened from), kMain, kSortie (the deck editor),
/// kHelperList, kBattle or kStartRaidMulti.
class SortieSelection : public SubSceneScreen {
    COMPONENT(SortieSelection, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddBattleUnitSelect";

    static inline SortieOptions options;
    static inline Ref<SortieSelection> Instance;

    /// On a resume, ends a drag-to-swap and releases a held lord.
    virtual void OnApplicationPauseProc(bool pause) = 0;

    /// The helper who goes with the sortie, null for none. The helper list shows him first and may choose another.
    virtual std::shared_ptr<RDHTypes::Friendship> GetSelectedHelper() const { return nullptr; }
    virtual void SetSelectedHelper(std::shared_ptr<RDHTypes::Friendship>) {}
    /// The order of the automatic helper choice, a sort state of the commander lists; the helper list opens in it.
    virtual int GetHelperSortState() const { return 0; }
    /// How many decks the lord has chosen for the sortie.
    virtual int CalcSortieNum() const { return 0; }
    /// Readies the battle against the computer with the chosen decks and `helper` as the start button does, without
    /// leaving: the screen over this one takes the castle into the battle.
    virtual void PrepareVsCPU(std::shared_ptr<RDHTypes::Friendship>) {}
};

}  // namespace tw
