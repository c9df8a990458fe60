// The mission section of the user save, and the repairs that move the counters of older saves to their present
// columns. Stored files depend on those column numbers.
#include <rapidjson/document.h>

#include "base/Json.h"
#include "base/Number.h"
#include "game/core/JsonUtil.h"
#include "game/data/mission/MissionManager.h"

namespace tw {
namespace {

/// A counter key or value, written as a number or as the text of one.
std::optional<int> ReadInteger(const rapidjson::Value& value) {
    if (value.IsInt()) return value.GetInt();
    if (value.IsString()) return ParseInt({value.GetString(), value.GetStringLength()});
    return std::nullopt;
}

/// The counters are read loosely, entry by entry; everything else of a record must have its shape.
std::vector<MissionDataStructure> ReadProgress(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError() || !document.IsArray()) throw JsonError("the mission progress is not a JSON array");
    std::vector<MissionDataStructure> records;
    for (const rapidjson::Value& saved : document.GetArray()) {
        if (!saved.IsObject()) throw JsonError("a mission progress record is not an object");
        MissionDataStructure record;
        if (const auto id = saved.FindMember("m_Id"); id != saved.MemberEnd() && id->value.IsInt())
            record.m_Id = id->value.GetInt();
        if (const auto limit = saved.FindMember("m_bTimeLimit"); limit != saved.MemberEnd() && limit->value.IsBool())
            record.m_bTimeLimit = limit->value.GetBool();
        if (const auto end = saved.FindMember("m_MissionEndDate"); end != saved.MemberEnd() && end->value.IsString()) {
            const std::string quoted = '"' + std::string(end->value.GetString(), end->value.GetStringLength()) + '"';
            record.m_MissionEndDate = JsonMapper::ToObject<DateTime>(quoted);
        }
        if (const auto counters = saved.FindMember("m_Param");
            counters != saved.MemberEnd() && counters->value.IsObject()) {
            for (const auto& counter : counters->value.GetObject()) {
                const auto key = ReadInteger(counter.name);
                const auto value = ReadInteger(counter.value);
                if (key && value) record.m_Param[*key] = *value;
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

/// Reading a counter enters it at 0, as these repairs always did.
int Read(MissionData& record, int column) {
    return record.GetData(column);
}

}  // namespace

MissionManager::Texts MissionManager::ExportJson() const {
    std::vector<MissionDataStructure> records;
    for (const Record& record : m_ForwardingMissionData) records.push_back(record->Structure());
    OrderedMap<int, int> states;
    for (const auto& [id, state] : m_MissionSuccessDictionary) states.insert_or_assign(id, state);
    return {JsonMapper::ToJson(records), JsonUtil::ExportDictionary(states), JsonUtil::ExportList(m_AddedMissionList),
            JsonUtil::ExportList({m_CleardMissionQueue.begin(), m_CleardMissionQueue.end()})};
}

void MissionManager::ImportJson(const Texts& texts) {
    // Read whole before anything is replaced.
    const std::vector<MissionDataStructure> records = ReadProgress(texts.forward);
    const auto states = JsonUtil::ImportDictionary<int>(texts.clear);
    std::vector<int> added = JsonUtil::ImportList(texts.added);
    const std::vector<int> queue = JsonUtil::ImportList(texts.queue);

    m_ForwardingMissionData.clear();
    for (const MissionDataStructure& record : records)
        m_ForwardingMissionData.push_back(std::make_shared<MissionData>(record));
    m_MissionSuccessDictionary.clear();
    for (const auto& [id, state] : states) m_MissionSuccessDictionary[id] = state;
    m_AddedMissionList = std::move(added);
    m_CleardMissionQueue.assign(queue.begin(), queue.end());
}

void MissionManager::SaveDataRepare_1_1_2() {
    for (const Record& record : m_ForwardingMissionData) {
        MissionData& data = *record;
        data.SetData(73, Read(data, 72) + Read(data, 73));
        data.SetData(74, 0);
        if (data.GetID() != SHARED_RECORD_ID) {
            data.SetData(100, Read(data, 99) + Read(data, 100));
            data.SetData(101, 0);
        }
        data.SetData(34, Read(data, 33) + Read(data, 34));
        data.SetData(35, 0);
    }
}

void MissionManager::SaveDataRepare_2_7_2() {
    // Each counter moves ten columns on, to its place in the present numbering.
    constexpr std::pair<int, int> kMoves[] = {{33, 43}, {34, 44}, {72, 82}, {73, 83}, {74, 84}, {99, 109}, {100, 110}};
    for (const Record& record : m_ForwardingMissionData) {
        for (const auto& [source, target] : kMoves) {
            const std::optional<int> moved = record->TryGetData(source);
            if (!moved) continue;
            record->SetData(target, Read(*record, target) + *moved);
            record->RemoveData(source);
        }
    }
}

}  // namespace tw
