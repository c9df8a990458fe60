#include "server/store/Account.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "server/routes/Route.h"

namespace tw::Server {
namespace {

/// The holdings of the player and kind, with the kind written into the statement: the store chooses among its
/// indexes over one kind of holding by the kind, so a bound kind would have it compile the statement again at every
/// run. A kind is one of the server's own names, never a text from outside.
std::string OfKind(const char* kind, std::string_view rest) {
    const std::string_view name(kind);
    if (name.empty() || !std::ranges::all_of(name, [](char letter) { return letter >= 'a' && letter <= 'z'; })) {
        throw std::logic_error(fmt::format("\"{}\" is not a kind of holding", name));
    }
    return fmt::format("holdings WHERE player = ? AND kind = '{}'{}", name, rest);
}

}  // namespace

RDHTypes::Player& Account::Record() {
    if (!m_record) {
        const std::optional<SqlValue> json = m_store->One("SELECT record FROM players WHERE id = ?", {int64_t{m_id}});
        RefuseIf(!json || m_id <= 0, GameServer::eResult::PLAYER_NOT_FOUND);
        m_recordAsRead = AsText(*json);
        m_record = JsonMapper::ToObject<RDHTypes::Player>(m_recordAsRead);
        m_record->id = m_id;
    }
    return *m_record;
}

PlayerNotes& Account::Notes() {
    if (!m_notes) {
        const std::optional<SqlValue> json = m_store->One("SELECT state FROM players WHERE id = ?", {int64_t{m_id}});
        RefuseIf(!json, GameServer::eResult::PLAYER_NOT_FOUND);
        m_notesAsRead = AsText(*json);
        m_notes = JsonMapper::ToObject<PlayerNotes>(m_notesAsRead);
    }
    return *m_notes;
}

std::optional<std::string> Account::Save() const {
    const std::optional<SqlValue> save = m_store->One("SELECT save FROM players WHERE id = ?", {int64_t{m_id}});
    if (!save || std::holds_alternative<std::monostate>(*save)) return std::nullopt;
    return AsText(*save);
}

void Account::SetSave(const std::string& text) {
    m_store->Run("UPDATE players SET save = ? WHERE id = ?", {text, int64_t{m_id}});
}

void Account::Remove(const char* kind, int64_t id) {
    m_store->Run("DELETE FROM " + OfKind(kind, " AND id = ?"), {int64_t{m_id}, id});
}

std::vector<int64_t> Account::Ids(const char* kind) const {
    std::vector<int64_t> ids;
    for (const SqlRow& row : m_store->Run("SELECT id FROM " + OfKind(kind, " ORDER BY id"), {int64_t{m_id}})) {
        ids.push_back(AsInt(row[0]));
    }
    return ids;
}

int Account::NextId(const char* kind) {
    const std::string counter = fmt::format("{}/{}", kind, m_id);
    m_store->Run("INSERT INTO counters(name, value) VALUES(?, 1) ON CONFLICT(name) DO UPDATE SET value = value + 1",
                 {counter});
    return static_cast<int>(AsInt(m_store->One("SELECT value FROM counters WHERE name = ?", {counter}).value()));
}

// A request that only read the lord writes nothing, so that its transaction ends without waiting for the disk.
void Account::Flush() {
    if (m_record) WriteIfChanged("record", JsonMapper::ToJson(*m_record), m_recordAsRead);
    if (m_notes) WriteIfChanged("state", JsonMapper::ToJson(*m_notes), m_notesAsRead);
}

void Account::WriteIfChanged(const char* column, std::string json, std::string& stored) {
    if (json == stored) return;
    m_store->Run(fmt::format("UPDATE players SET {} = ? WHERE id = ?", column), {json, int64_t{m_id}});
    stored = std::move(json);
}

std::vector<std::string> Account::AllJson(const char* kind) const {
    std::vector<std::string> found;
    for (SqlRow& row : m_store->Run("SELECT value FROM " + OfKind(kind, " ORDER BY id"), {int64_t{m_id}})) {
        found.push_back(AsText(std::move(row[0])));
    }
    return found;
}

std::optional<std::string> Account::FindJson(const char* kind, int64_t id) const {
    const std::optional<SqlValue> value =
        m_store->One("SELECT value FROM " + OfKind(kind, " AND id = ?"), {int64_t{m_id}, id});
    if (!value) return std::nullopt;
    return AsText(*value);
}

void Account::PutJson(const char* kind, int64_t id, const std::string& json) {
    m_store->Run(
        "INSERT INTO holdings(player, kind, id, value) VALUES(?, ?, ?, ?)"
        " ON CONFLICT(player, kind, id) DO UPDATE SET value = excluded.value",
        {int64_t{m_id}, kind, id, json});
}

}  // namespace tw::Server
