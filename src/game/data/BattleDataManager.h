#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "game/data/MissionData.h"
#include "game/master/BattleTypes.h"
#include "game/master/CardData.h"

namespace tw {

struct RDHBattleGetmap;

/// One battle map as the server sent it, kept so that it need not be asked for again. Cells go x fastest.
struct BattleMapDataStructure {
    std::vector<int> mapdata;
    int h = 0;
    int backgroundId = 0;
    /// The key of the cache.
    int mapId = 0;
    int w = 0;
    FIELDS(mapdata, h, backgroundId, mapId, w);

    static BattleMapDataStructure FromReply(const RDHBattleGetmap& reply, int mapId);
};

/// The battle section of the user's data: what the player record does not keep of a battle resolved on the device, the
/// cache of battle maps, and the progress of the started missions that count battles against the computer.
class BattleDataManager {
public:
    /// The index of a mission record's counts.
    enum class eBattleRecordType {
        AddNum,
        WinNum,
        KillNum,
        ArcherKillNum,
        SpearKillNum,
        HorseKillNum,
        GunKillNum,
        NinjaKillNum,
        GunHorseKillNum,
        SkillUseNum,
        Max,
    };

    using MapList = std::shared_ptr<std::vector<BattleMapDataStructure>>;
    /// A deck may be missing; a position without a card holds null.
    using Deck = std::optional<std::vector<std::shared_ptr<CardData>>>;
    using RaidDeck = std::optional<std::vector<BattleUtil::UnitCardData>>;

    /// The four entries of the user save. Texts are empty and lists unset where the save has none.
    struct Texts {
        std::string mapJson;
        std::optional<std::vector<std::string>> deckJson;
        std::optional<std::vector<std::string>> raidDeckJson;
        std::string recordJson;
    };

    BattleDataManager() { Init(); }
    /// No maps, no decks, and an empty list of mission records.
    void Init();

    /// The first record of the mission, or an empty one (id 0) when it has none.
    StartedBattleMissionStructure GetCpuRecord(int mission_id) const;

    /// The decks are written up to the first missing one.
    Texts ExportJson() const;
    /// Sets what the texts hold, and appends their maps and records to those already here. A broken text throws, and
    /// what was read before it stays.
    void ImportJson(const Texts& texts);

    /// After the battle store has been loaded or stored, the same list as the store's.
    MapList mapDataList;
    /// The entered decks of a battle against the computer.
    std::optional<std::vector<Deck>> battleEntryDecks;
    /// The entered decks of a raid, as card ids and levels.
    std::optional<std::vector<RaidDeck>> battleEntryDecks_raid;
    std::vector<StartedBattleMissionStructure> cpuRecordList;
};

}  // namespace tw
