/*
 * Turns the battle section of the save into JSON texts and back, and looks up mission records and
 * map replies for it. Export walks the public members, and one helper writes both kinds of deck,
 * each deck as its own text. Import replaces the deck lists but appends maps and records, so Init
 * has to come first where the old content must not stay beside the new.
 */
#include "game/data/BattleDataManager.h"

#include "base/Json.h"
#include "game/api/BattleApi.h"

namespace tw {

// The values go in by position and must follow the declaration order of the members, where h comes
// second and w last. Swapping two of the ints would still compile.
BattleMapDataStructure BattleMapDataStructure::FromReply(const RDHBattleGetmap& reply, int mapId) {
    return {reply.mapdata, reply.h, reply.backgroundId, mapId, reply.w};
}

void BattleDataManager::Init() {
    mapDataList = nullptr;
    battleEntryDecks.reset();
    battleEntryDecks_raid.reset();
    cpuRecordList.clear();
}

StartedBattleMissionStructure BattleDataManager::GetCpuRecord(int mission_id) const {
    const auto found = std::ranges::find(cpuRecordList, mission_id, &StartedBattleMissionStructure::m_missionID);
    // The record is returned by value, so changing it does not change the list.
    return found == cpuRecordList.end() ? StartedBattleMissionStructure{} : *found;
}

namespace {

// One text for each deck, up to the first missing one.
template <class Deck, class Record>
std::optional<std::vector<std::string>> ExportDecks(const std::optional<std::vector<Deck>>& decks, Record record) {
    // An unset list stays unset, while a list without decks gives an empty list of texts.
    // ImportJson leaves its decks alone for the first and empties them for the second.
    if (!decks) return std::nullopt;
    std::vector<std::string> texts;
    for (const Deck& deck : *decks) {
        // With decks A, missing, B, just A is written, so each written text keeps the index of its
        // deck.
        if (!deck) break;
        // The call inside decltype is not evaluated, so an empty deck is no problem here.
        std::vector<decltype(record(deck->front()))> records;
        for (const auto& position : *deck) records.push_back(record(position));
        texts.push_back(JsonMapper::ToJson(records));
    }
    return texts;
}

}  // namespace

BattleDataManager::Texts BattleDataManager::ExportJson() const {
    Texts texts;
    if (mapDataList) texts.mapJson = JsonMapper::ToJson(*mapDataList);
    texts.deckJson = ExportDecks(battleEntryDecks, [](const std::shared_ptr<CardData>& card) {
        // The cast cuts the card down to its saved record. A null card is written as an empty
        // record, from which ImportJson makes a card object, not null.
        return card ? static_cast<const CardDataStructure&>(*card) : CardDataStructure{};
    });
    // A position without a card keeps no level.
    texts.raidDeckJson = ExportDecks(battleEntryDecks_raid, [](const BattleUtil::UnitCardData& card) {
        return card.cardID == 0 ? BattleUtil::UnitCardData{} : card;
    });
    texts.recordJson = JsonMapper::ToJson(cpuRecordList);
    return texts;
}

void BattleDataManager::ImportJson(const Texts& texts) {
    if (texts.deckJson) {
        battleEntryDecks.emplace();
        for (const std::string& text : *texts.deckJson) {
            std::vector<std::shared_ptr<CardData>> deck;
            for (const CardDataStructure& record : JsonMapper::ToObject<std::vector<CardDataStructure>>(text))
                deck.push_back(std::make_shared<CardData>(record));
            battleEntryDecks->emplace_back(std::move(deck));
        }
    }
    if (texts.raidDeckJson) {
        battleEntryDecks_raid.emplace();
        for (const std::string& text : *texts.raidDeckJson)
            battleEntryDecks_raid->emplace_back(JsonMapper::ToObject<std::vector<BattleUtil::UnitCardData>>(text));
    }
    if (!texts.mapJson.empty()) {
        // An existing list is extended in place, so everyone who shares the pointer sees the added
        // maps.
        if (!mapDataList) mapDataList = std::make_shared<std::vector<BattleMapDataStructure>>();
        std::ranges::copy(JsonMapper::ToObject<std::vector<BattleMapDataStructure>>(texts.mapJson),
                          std::back_inserter(*mapDataList));
    }
    if (!texts.recordJson.empty()) {
        std::ranges::copy(JsonMapper::ToObject<std::vector<StartedBattleMissionStructure>>(texts.recordJson),
                          std::back_inserter(cpuRecordList));
    }
}

}  // namespace tw
