#include "server/store/Store.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

namespace tw::Server {
namespace {

/// Each step brings the file from the version before it; a file is never taken back.
constexpr const char* kMigrations[] = {
    // Accounts. Credentials are kept only as their digests.
    "CREATE TABLE players(id INTEGER PRIMARY KEY, uuid TEXT UNIQUE, account TEXT, token TEXT, session TEXT,"
    " banned INTEGER NOT NULL DEFAULT 0, record TEXT NOT NULL, state TEXT NOT NULL DEFAULT '{}', save TEXT);"
    "CREATE INDEX players_account ON players(account);"
    "CREATE INDEX players_session ON players(session);"
    // The uuids of devices whose account has moved to another device.
    "CREATE TABLE old_devices(uuid TEXT PRIMARY KEY, player INTEGER NOT NULL);"
    // Everything a player holds, one JSON record a row, by kind and id.
    "CREATE TABLE holdings(player INTEGER NOT NULL, kind TEXT NOT NULL, id INTEGER NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY(player, kind, id));"
    "CREATE TABLE counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "CREATE TABLE settings(name TEXT PRIMARY KEY, value TEXT NOT NULL);",
    // Field battles: each field with its rules and state, its entrants, and its turns, each a JSON record.
    "CREATE TABLE battle_fields(id INTEGER PRIMARY KEY, rules TEXT NOT NULL, seed INTEGER NOT NULL);"
    "CREATE TABLE battle_entries(field INTEGER NOT NULL, player INTEGER NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY(field, player));"
    "CREATE INDEX battle_entries_player ON battle_entries(player, field);"
    "CREATE TABLE battle_turns(field INTEGER NOT NULL, turn INTEGER NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY(field, turn));",
    // United sieges: each round's state, and its history entries by their rising ids.
    "CREATE TABLE sieges(id INTEGER PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE siege_history(siege INTEGER NOT NULL, id INTEGER NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY(siege, id));",
    // When each player's device last asked anything, to the minute, so that the server knows who is away.
    "ALTER TABLE players ADD COLUMN seen INTEGER NOT NULL DEFAULT 0;",
    // Indexes by which a request finds what it needs of other players without reading them all: invitation codes and
    // who entered them, each ranking's order, a box's presents apart from its treasure boxes, and unread letters.
    "CREATE INDEX players_invitation ON players(json_extract(record, '$.invitationId'));"
    "CREATE INDEX players_invited_by ON players(json_extract(state, '$.invitedBy'));"
    "CREATE INDEX players_active ON players(id) WHERE banned = 0;"
    "CREATE INDEX players_by_likes ON players(json_extract(record, '$.like') DESC, id) WHERE banned = 0;"
    "CREATE INDEX players_by_visitors ON players(json_extract(state, '$.visitors') DESC, id) WHERE banned = 0;"
    "CREATE INDEX players_by_movement ON players(json_extract(record, '$.totalMovement') DESC, id) WHERE banned = 0;"
    "CREATE INDEX players_by_specialities ON players(json_array_length(state, '$.specialityIds') DESC, id)"
    " WHERE banned = 0;"
    "CREATE INDEX holdings_by_kills ON holdings(json_extract(value, '$.day'), json_extract(value, '$.kills') DESC,"
    " player) WHERE kind = 'daykills';"
    "CREATE INDEX holdings_by_activity ON holdings(json_extract(value, '$.day'), json_extract(value, '$.activity')"
    " DESC, player) WHERE kind = 'daykills';"
    "CREATE INDEX holdings_by_turns ON holdings(id, json_extract(value, '$.turn'), player) WHERE kind = 'series';"
    "CREATE INDEX holdings_by_rating ON holdings(json_extract(value, '$.rate') DESC, player) WHERE kind = 'psbrating';"
    "CREATE INDEX holdings_boxes ON holdings(player, json_extract(value, '$.treasureBoxType') != 0, id)"
    " WHERE kind = 'present';"
    "CREATE INDEX holdings_unread ON holdings(player, json_extract(value, '$.isRead')) WHERE kind = 'mail';",
    // The lords by their prefecture, and by their last login as their profile tells it, which is the later of the
    // login's time and its day (the day alone for a lord without a device), written so that it sorts as text.
    "CREATE INDEX players_by_location ON players(json_extract(record, '$.location'), id) WHERE banned = 0;"
    "CREATE INDEX players_by_login ON players(max(substr(json_extract(state, '$.lastLoginAt'), 7, 4) ||"
    " substr(json_extract(state, '$.lastLoginAt'), 1, 2) || substr(json_extract(state, '$.lastLoginAt'),"
    " 4, 2) || substr(json_extract(state, '$.lastLoginAt'), 12), substr(json_extract(state,"
    " '$.lastLoginDay'), 7, 4) || substr(json_extract(state, '$.lastLoginDay'), 1, 2) ||"
    " substr(json_extract(state, '$.lastLoginDay'), 4, 2) || substr(json_extract(state,"
    " '$.lastLoginDay'), 12)) DESC, id) WHERE banned = 0;",
    // Each lord's specialities and buildings as rows, kept by the store itself as his notes change, so that the
    // searches of allies by a speciality or a building read only the lords who hold it; and the lords by level.
    "CREATE TABLE lord_specialities(speciality INTEGER NOT NULL, player INTEGER NOT NULL,"
    " PRIMARY KEY(speciality, player)) WITHOUT ROWID;"
    "CREATE INDEX lord_specialities_player ON lord_specialities(player);"
    "CREATE TABLE lord_buildings(building INTEGER NOT NULL, player INTEGER NOT NULL,"
    " PRIMARY KEY(building, player)) WITHOUT ROWID;"
    "CREATE INDEX lord_buildings_player ON lord_buildings(player);"
    "INSERT OR IGNORE INTO lord_specialities SELECT held.value, players.id FROM players,"
    " json_each(players.state, '$.specialityIds') AS held;"
    "INSERT OR IGNORE INTO lord_buildings SELECT held.value, players.id FROM players,"
    " json_each(players.state, '$.buildingIds') AS held;"
    "CREATE TRIGGER lord_lists_new AFTER INSERT ON players BEGIN"
    " INSERT OR IGNORE INTO lord_specialities SELECT value, new.id FROM json_each(new.state, '$.specialityIds');"
    " INSERT OR IGNORE INTO lord_buildings SELECT value, new.id FROM json_each(new.state, '$.buildingIds'); END;"
    "CREATE TRIGGER lord_specialities_changed AFTER UPDATE OF state ON players"
    " WHEN json_extract(old.state, '$.specialityIds') IS NOT json_extract(new.state, '$.specialityIds') BEGIN"
    " DELETE FROM lord_specialities WHERE player = old.id;"
    " INSERT OR IGNORE INTO lord_specialities SELECT value, new.id FROM json_each(new.state, '$.specialityIds'); END;"
    "CREATE TRIGGER lord_buildings_changed AFTER UPDATE OF state ON players"
    " WHEN json_extract(old.state, '$.buildingIds') IS NOT json_extract(new.state, '$.buildingIds') BEGIN"
    " DELETE FROM lord_buildings WHERE player = old.id;"
    " INSERT OR IGNORE INTO lord_buildings SELECT value, new.id FROM json_each(new.state, '$.buildingIds'); END;"
    "CREATE TRIGGER lord_lists_gone AFTER DELETE ON players BEGIN"
    " DELETE FROM lord_specialities WHERE player = old.id; DELETE FROM lord_buildings WHERE player = old.id; END;"
    "CREATE INDEX players_by_level ON players(json_extract(record, '$.level'), id) WHERE banned = 0;",
    // How many presents and treasure boxes each box holds of each kind of present, kept by the store itself as the
    // box changes, so that a box's count costs what its kinds are, not what it holds. A present whose sort does not
    // read is in neither sort; one whose kind does not read counts only for every kind, as -1.
    "CREATE TABLE box_counts(player INTEGER NOT NULL, treasure INTEGER NOT NULL, kind INTEGER NOT NULL,"
    " count INTEGER NOT NULL, PRIMARY KEY(player, treasure, kind)) WITHOUT ROWID;"
    "INSERT INTO box_counts SELECT player, json_extract(value, '$.treasureBoxType') != 0,"
    " ifnull(json_extract(value, '$.kind'), -1), count(*) FROM holdings WHERE kind = 'present'"
    " AND json_extract(value, '$.treasureBoxType') IS NOT NULL GROUP BY 1, 2, 3;"
    "CREATE TRIGGER box_counts_added AFTER INSERT ON holdings"
    " WHEN new.kind = 'present' AND json_extract(new.value, '$.treasureBoxType') IS NOT NULL BEGIN"
    " INSERT INTO box_counts VALUES(new.player, json_extract(new.value, '$.treasureBoxType') != 0,"
    " ifnull(json_extract(new.value, '$.kind'), -1), 1) ON CONFLICT DO UPDATE SET count = count + 1; END;"
    "CREATE TRIGGER box_counts_removed AFTER DELETE ON holdings"
    " WHEN old.kind = 'present' AND json_extract(old.value, '$.treasureBoxType') IS NOT NULL BEGIN"
    " UPDATE box_counts SET count = count - 1 WHERE player = old.player"
    " AND treasure = (json_extract(old.value, '$.treasureBoxType') != 0)"
    " AND kind = ifnull(json_extract(old.value, '$.kind'), -1); END;"
    // A change is the old entry's removal and the new one's addition, in the trigger of each.
    "CREATE TRIGGER box_counts_changed_from AFTER UPDATE ON holdings"
    " WHEN old.kind = 'present' AND json_extract(old.value, '$.treasureBoxType') IS NOT NULL BEGIN"
    " UPDATE box_counts SET count = count - 1 WHERE player = old.player"
    " AND treasure = (json_extract(old.value, '$.treasureBoxType') != 0)"
    " AND kind = ifnull(json_extract(old.value, '$.kind'), -1); END;"
    "CREATE TRIGGER box_counts_changed_to AFTER UPDATE ON holdings"
    " WHEN new.kind = 'present' AND json_extract(new.value, '$.treasureBoxType') IS NOT NULL BEGIN"
    " INSERT INTO box_counts VALUES(new.player, json_extract(new.value, '$.treasureBoxType') != 0,"
    " ifnull(json_extract(new.value, '$.kind'), -1), 1) ON CONFLICT DO UPDATE SET count = count + 1; END;",
    // What the lists of other lords show of each, kept in indexes from which a page of lords is read whole: the
    // fields of his profile, the faces of his cards, and the ids of the lord of his first town and of the leader of
    // his first deck, whose records are many times the size of what is read of them. The step makes only what a store
    // lacks.
    "CREATE INDEX IF NOT EXISTS players_faces ON players(id, json_extract(record, '$.name'),"
    " json_extract(record, '$.level'), json_extract(record, '$.gender'), json_extract(record, '$.location'),"
    " json_extract(record, '$.introduction'), json_extract(state, '$.lastLoginAt'),"
    " json_extract(state, '$.lastLoginDay'));"
    "CREATE INDEX IF NOT EXISTS holdings_cards ON holdings(player, kind, id, json_extract(value, '$.cardId'),"
    " json_extract(value, '$.level'), json_extract(value, '$.arousal'), json_extract(value, '$.break_count'),"
    " json_extract(value, '$.p_break_count'), json_extract(value, '$.sp_break_count')) WHERE kind = 'card';"
    "CREATE INDEX IF NOT EXISTS holdings_town_lords ON holdings(player, kind, id,"
    " json_extract(value, '$.playersCommanderId')) WHERE kind = 'town' AND id = 1;"
    "CREATE INDEX IF NOT EXISTS holdings_deck_leaders ON holdings(player, kind, id,"
    " json_extract(value, '$.manageIds[0]')) WHERE kind = 'deck' AND id = 0;",
    // The commander who stands for each lord in the lists of other lords, kept by the store itself as his cards, his
    // first town and his first deck change, so that a page of lords finds each in one row: the lord of his first
    // town, or else the leader of his first deck, from what the indexes above keep of them. The step makes only what
    // a store lacks.
    "CREATE VIEW IF NOT EXISTS lord_stand_in_now AS SELECT players.id AS player, lord.id IS NOT NULL AS isTownLord,"
    " iif(lord.id IS NULL, json_extract(leader.value, '$.cardId'),"
    " json_extract(lord.value, '$.cardId')) AS cardId,"
    " iif(lord.id IS NULL, json_extract(leader.value, '$.level'),"
    " json_extract(lord.value, '$.level')) AS level,"
    " iif(lord.id IS NULL, json_extract(leader.value, '$.arousal'),"
    " json_extract(lord.value, '$.arousal')) AS arousal,"
    " iif(lord.id IS NULL, json_extract(leader.value, '$.break_count'),"
    " json_extract(lord.value, '$.break_count')) AS break_count,"
    " iif(lord.id IS NULL, json_extract(leader.value, '$.p_break_count'),"
    " json_extract(lord.value, '$.p_break_count')) AS p_break_count,"
    " iif(lord.id IS NULL, json_extract(leader.value, '$.sp_break_count'),"
    " json_extract(lord.value, '$.sp_break_count')) AS sp_break_count"
    " FROM players LEFT JOIN holdings AS lord INDEXED BY holdings_cards ON lord.player = players.id AND"
    " lord.kind = 'card' AND lord.id = (SELECT json_extract(value, '$.playersCommanderId') FROM holdings INDEXED BY"
    " holdings_town_lords WHERE player = players.id AND kind = 'town' AND id = 1 AND"
    " json_extract(value, '$.playersCommanderId') > 0)"
    " LEFT JOIN holdings AS leader INDEXED BY holdings_cards ON lord.id IS NULL AND leader.player = players.id AND"
    " leader.kind = 'card' AND leader.id = CASE WHEN lord.id IS NULL THEN (SELECT json_extract(value,"
    " '$.manageIds[0]') FROM holdings INDEXED BY holdings_deck_leaders WHERE player = players.id AND kind = 'deck'"
    " AND id = 0 AND json_extract(value, '$.manageIds[0]') > 0) END"
    " WHERE lord.id IS NOT NULL OR leader.id IS NOT NULL;"
    "CREATE TABLE IF NOT EXISTS lord_stand_ins(player INTEGER PRIMARY KEY, isTownLord INTEGER NOT NULL,"
    " cardId INTEGER, level INTEGER, arousal INTEGER, break_count INTEGER, p_break_count INTEGER,"
    " sp_break_count INTEGER);"
    "INSERT OR REPLACE INTO lord_stand_ins SELECT * FROM lord_stand_in_now;"
    "CREATE TRIGGER IF NOT EXISTS lord_stand_ins_added AFTER INSERT ON holdings"
    " WHEN new.kind IN ('card', 'town', 'deck') BEGIN DELETE FROM lord_stand_ins WHERE player = new.player;"
    " INSERT INTO lord_stand_ins SELECT * FROM lord_stand_in_now WHERE player = new.player; END;"
    "CREATE TRIGGER IF NOT EXISTS lord_stand_ins_changed AFTER UPDATE ON holdings"
    " WHEN new.kind IN ('card', 'town', 'deck') BEGIN DELETE FROM lord_stand_ins WHERE player = new.player;"
    " INSERT INTO lord_stand_ins SELECT * FROM lord_stand_in_now WHERE player = new.player; END;"
    "CREATE TRIGGER IF NOT EXISTS lord_stand_ins_removed AFTER DELETE ON holdings"
    " WHEN old.kind IN ('card', 'town', 'deck') BEGIN DELETE FROM lord_stand_ins WHERE player = old.player;"
    " INSERT INTO lord_stand_ins SELECT * FROM lord_stand_in_now WHERE player = old.player; END;"
    "CREATE TRIGGER IF NOT EXISTS lord_stand_ins_gone AFTER DELETE ON players BEGIN"
    " DELETE FROM lord_stand_ins WHERE player = old.id; END;",
    // The digest of each lord's session before his last login, which is his too. The step makes only what a store
    // lacks.
    "CREATE TABLE IF NOT EXISTS previous_sessions(session TEXT PRIMARY KEY, player INTEGER NOT NULL UNIQUE);",
    // The commander who stands for a lord is worked out again only when what it follows from changes: a card's face,
    // the lord of his first town, or the leader of his first deck. A save of his town or of another deck, or a card's
    // experience, leaves it as it is, and costs the writer no more than the save itself.
    "DROP TRIGGER IF EXISTS lord_stand_ins_changed;"
    "CREATE TRIGGER lord_stand_ins_changed AFTER UPDATE ON holdings"
    " WHEN (new.kind = 'card' AND (json_extract(old.value, '$.cardId') IS NOT json_extract(new.value, '$.cardId')"
    " OR json_extract(old.value, '$.level') IS NOT json_extract(new.value, '$.level')"
    " OR json_extract(old.value, '$.arousal') IS NOT json_extract(new.value, '$.arousal')"
    " OR json_extract(old.value, '$.break_count') IS NOT json_extract(new.value, '$.break_count')"
    " OR json_extract(old.value, '$.p_break_count') IS NOT json_extract(new.value, '$.p_break_count')"
    " OR json_extract(old.value, '$.sp_break_count') IS NOT json_extract(new.value, '$.sp_break_count')))"
    " OR (new.kind = 'town' AND new.id = 1 AND json_extract(old.value, '$.playersCommanderId') IS NOT"
    " json_extract(new.value, '$.playersCommanderId'))"
    " OR (new.kind = 'deck' AND new.id = 0 AND json_extract(old.value, '$.manageIds[0]') IS NOT"
    " json_extract(new.value, '$.manageIds[0]')) BEGIN DELETE FROM lord_stand_ins WHERE player = new.player;"
    " INSERT INTO lord_stand_ins SELECT * FROM lord_stand_in_now WHERE player = new.player; END;",
};

/// More statements than the server's code holds, which only statements built from changing parts would reach: the
/// store then compiles its statements afresh rather than keep ever more of them.
constexpr size_t kMostKeptStatements = 512;

/// Binds the value to the statement's parameter of that index, from 1; SQLite's result. A text is bound where it
/// lies, since the statement's bindings are cleared before the values go (see Reset).
int Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
    if (const auto* number = std::get_if<int64_t>(&value)) return sqlite3_bind_int64(statement, index, *number);
    if (const auto* text = std::get_if<std::string>(&value)) {
        return sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    }
    return sqlite3_bind_null(statement, index);
}

/// The row that the statement's step has just reached. Every value that is neither empty nor a whole number is read
/// as its text.
SqlRow ReadRow(sqlite3_stmt* statement) {
    SqlRow row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        switch (sqlite3_column_type(statement, column)) {
            case SQLITE_NULL: row.emplace_back(); break;
            case SQLITE_INTEGER: row.emplace_back(int64_t{sqlite3_column_int64(statement, column)}); break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row.emplace_back(std::string(text, sqlite3_column_bytes(statement, column)));
            }
        }
    }
    return row;
}

/// Readies a kept statement for its next run however this one ends: a statement left stepping would hold its read
/// of the file open, and keep the transaction from committing.
struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

/// The transaction that the thread holds, of which store, on which connection; a thread holds one at a time.
struct OpenTransaction {
    const void* store = nullptr;
    void* connection = nullptr;
};
thread_local OpenTransaction t_open;
/// The batch of writes open on the thread, of which store.
thread_local Store::Batch* t_batch = nullptr;

/// Stops SQLite's count of the memory that it holds, before it opens its first connection (later, it cannot be
/// stopped, and the count goes on). The count takes one lock of the whole process at every allocation of every
/// connection: the writer slept on it at nearly every request, while the readers allocated beside it.
void StopCountingMemory() {
    static const bool isStopped = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)isStopped;
}

/// How long a connection waits for the file, as while the writer checkpoints the journal.
constexpr int kBusyMilliseconds = 5000;

}  // namespace

struct Store::Connection {
    const std::string& path;
    sqlite3* db = nullptr;
    bool isReader = false;
    /// By their text; each is reset after its run, so that none holds the file or a value between runs.
    std::unordered_map<std::string, sqlite3_stmt*> statements;

    Connection(const std::string& path, int mode, bool isReader) : path(path), isReader(isReader) {
        // A connection that fails to open still holds a handle, which tells why and must be closed.
        if (sqlite3_open_v2(path.c_str(), &db, mode, nullptr) != SQLITE_OK) Fail("cannot be opened");
        sqlite3_busy_timeout(db, kBusyMilliseconds);
    }
    ~Connection() {
        Forget();
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    [[noreturn]] void Fail(std::string_view what) const {
        throw std::runtime_error(
            fmt::format("the server's store {}: {}: {}", path, what, db ? sqlite3_errmsg(db) : "no database"));
    }

    void Forget() {
        for (const auto& [sql, statement] : statements) sqlite3_finalize(statement);
        statements.clear();
    }

    /// The compiled statement of the text, compiled now if it is not kept yet.
    sqlite3_stmt* Prepared(const std::string& sql) {
        if (const auto kept = statements.find(sql); kept != statements.end()) return kept->second;
        // No statement is running between two runs, so all can go at once.
        if (statements.size() >= kMostKeptStatements) Forget();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            Fail(sql);
        }
        statements.emplace(sql, statement);
        return statement;
    }
};

Store::Store(const std::string& folder) : m_path(folder + "/server.sqlite") {
    StopCountingMemory();
    // Only a folder without a store gets a new one: an emptied or damaged file holds players who must not be
    // replaced by a new world, so it stops the start until someone has looked at it.
    std::error_code error;
    const bool exists = std::filesystem::exists(m_path, error);
    if (exists && std::filesystem::file_size(m_path, error) == 0) {
        throw std::runtime_error(fmt::format("the server's store {} is empty; restore it or remove it", m_path));
    }
    const int mode = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
    m_writer = std::make_unique<Connection>(m_path, mode, false);
    // In write-ahead mode a commit is written to the journal before it returns, and the journal is synced only as it
    // is copied back into the file: so a commit is in the system's hands, and outlives a kill of the process, once
    // acknowledged, though not a loss of the machine's power. Readers see the last commit without waiting for the
    // writer, and the writer need not wait for them.
    Run("PRAGMA journal_mode=WAL");
    Run("PRAGMA synchronous=NORMAL");
    Migrate();
    if (exists) CheckIntegrity();
    OpenReaders();
}

void Store::OpenReaders() {
    for (int reader = 0; reader < kReaders + 1; ++reader) {
        // Each is used by one thread at a time, which the pool sees to; and none can change the file.
        auto connection = std::make_unique<Connection>(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, false);
        RunOn(*connection, "PRAGMA query_only=1", {});
        connection->isReader = true;
        m_freeReaders.push_back(connection.get());
        m_readers.push_back(std::move(connection));
    }
}

void Store::CheckIntegrity() {
    std::string problems;
    try {
        for (const SqlRow& row : Run("PRAGMA integrity_check(8)")) {
            if (AsText(row[0]) != "ok") problems += "\n  " + AsText(row[0]);
        }
    } catch (const std::runtime_error&) {
        // The indexes over a record's fields cannot be checked when the record itself does not read.
        problems += "\n  indexes over records that do not read";
    }
    // The structure's check cannot see damage inside a record's text, and every record is JSON.
    const int64_t damaged = AsInt(
        One("SELECT (SELECT count(*) FROM players WHERE NOT json_valid(record) OR NOT "
            "json_valid(state)) + (SELECT count(*) FROM holdings WHERE NOT json_valid(value)) + (SELECT count(*) FROM "
            "battle_turns WHERE NOT json_valid(value))")
            .value_or(SqlValue{}));
    if (damaged > 0) problems += fmt::format("\n  {} records that do not read", damaged);
    if (problems.empty()) return;
    throw std::runtime_error(
        fmt::format("the server's store {} is damaged; restore it from a copy:{}", m_path, problems));
}

Store::~Store() {
    // The writer goes last: the last connection to close copies the journal back into the file.
    m_readers.clear();
    m_writer.reset();
}

void Store::Migrate() {
    Transaction transaction(*this);
    const int64_t version = AsInt(One("PRAGMA user_version").value_or(SqlValue{}));
    const int64_t latest = std::size(kMigrations);
    for (int64_t step = version; step < latest; ++step) {
        char* error = nullptr;
        if (sqlite3_exec(m_writer->db, kMigrations[step], nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string text = error ? error : "";
            sqlite3_free(error);
            throw std::runtime_error(fmt::format("the server's store {}: cannot update its tables: {}", m_path, text));
        }
    }
    // A store that is up to date is not written, so that one that does not pass its check is left as it was found.
    if (version == latest) return;
    Run(fmt::format("PRAGMA user_version={}", latest));
    transaction.Commit();
}

Store::Connection& Store::Current() const {
    if (t_open.store == this) return *static_cast<Connection*>(t_open.connection);
    return *m_writer;
}

std::vector<SqlRow> Store::Run(const std::string& sql, const std::vector<SqlValue>& values) {
    Connection& connection = Current();
    if (connection.isReader) return RunOn(connection, sql, values);
    const std::lock_guard lock(m_mutex);
    return RunOn(connection, sql, values);
}

std::vector<SqlRow> Store::RunOn(Connection& connection, const std::string& sql, const std::vector<SqlValue>& values) {
    sqlite3_stmt* statement = connection.Prepared(sql);
    // A reader's connection would refuse the change too; this says that the request must write.
    if (connection.isReader && !sqlite3_stmt_readonly(statement)) throw MustWrite{};
    const Reset reset{statement};
    for (size_t i = 0; i < values.size(); ++i) {
        if (Bind(statement, static_cast<int>(i) + 1, values[i]) != SQLITE_OK) connection.Fail(sql);
    }
    std::vector<SqlRow> rows;
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) connection.Fail(sql);
        rows.push_back(ReadRow(statement));
    }
    return rows;
}

std::optional<SqlValue> Store::One(const std::string& sql, const std::vector<SqlValue>& values) {
    std::vector<SqlRow> rows = Run(sql, values);
    if (rows.empty() || rows.front().empty()) return std::nullopt;
    return std::move(rows.front().front());
}

int64_t Store::LastId() const {
    return sqlite3_last_insert_rowid(Current().db);
}

Store::Connection& Store::TakeReader() {
    std::unique_lock lock(m_readersMutex);
    m_readerFree.wait(lock, [&] { return !m_freeReaders.empty(); });
    Connection* reader = m_freeReaders.back();
    m_freeReaders.pop_back();
    return *reader;
}

void Store::GiveBack(Connection& reader) {
    {
        const std::lock_guard lock(m_readersMutex);
        m_freeReaders.push_back(&reader);
    }
    m_readerFree.notify_one();
}

Store::Transaction::Transaction(Store& store, StoreUse use)
    : m_connection(use == StoreUse::Reads ? &store.TakeReader() : store.m_writer.get()),
      m_store(store),
      m_outerStore(t_open.store),
      m_outerConnection(static_cast<Connection*>(t_open.connection)),
      m_isInBatch(use == StoreUse::Writes && t_batch && &t_batch->m_store == &store) {
    if (!m_connection->isReader) m_lock = std::unique_lock(store.m_mutex);
    t_open = {&store, m_connection};
    if (m_isInBatch) {
        // A statement that failed on a full disk may have ended the batch's transaction, and the writes kept in it
        // before with it: the batch then keeps nothing more, and its commit fails for all.
        if (sqlite3_get_autocommit(m_connection->db)) m_connection->Fail("the batch's transaction has ended");
        m_store.RunOn(*m_connection, "SAVEPOINT request", {});
        return;
    }
    try {
        // A writer takes the file's write lock at once: one that began as a reader could not write later, once
        // another's commit came between.
        m_store.RunOn(*m_connection, m_connection->isReader ? "BEGIN" : "BEGIN IMMEDIATE", {});
    } catch (...) {
        t_open = {m_outerStore, m_outerConnection};
        if (m_connection->isReader) m_store.GiveBack(*m_connection);
        throw;
    }
}

Store::Transaction::~Transaction() {
    if (m_isOpen) {
        try {
            if (m_isInBatch) {
                // Rolling back to a savepoint leaves it open; releasing it then ends it with nothing of what it held.
                m_store.RunOn(*m_connection, "ROLLBACK TO request", {});
                m_store.RunOn(*m_connection, "RELEASE request", {});
            } else {
                m_store.RunOn(*m_connection, "ROLLBACK", {});
            }
        } catch (const std::exception&) {
            // A failed statement may already have ended the transaction.
        }
    }
    t_open = {m_outerStore, m_outerConnection};
    if (m_connection->isReader) m_store.GiveBack(*m_connection);
}

void Store::Transaction::Commit() {
    m_store.RunOn(*m_connection, m_isInBatch ? "RELEASE request" : "COMMIT", {});
    m_isOpen = false;
}

Store::Batch::Batch(Store& store) : m_store(store), m_transaction(store) {
    t_batch = this;
}

Store::Batch::~Batch() {
    if (t_batch == this) t_batch = nullptr;
}

void Store::Batch::Commit() {
    t_batch = nullptr;
    m_transaction.Commit();
    for (const std::function<void()>& kept : m_afterCommit) kept();
}

void Store::AfterCommit(std::function<void()> kept) {
    if (t_batch && &t_batch->m_store == this) {
        t_batch->m_afterCommit.push_back(std::move(kept));
    } else {
        kept();
    }
}

Store::Savepoint::Savepoint(Store& store) : m_store(store) {
    m_store.Run("SAVEPOINT part");
}

Store::Savepoint::~Savepoint() {
    if (!m_isOpen) return;
    try {
        // Rolling back to a savepoint leaves it open; releasing it then ends it with nothing of what it held.
        m_store.Run("ROLLBACK TO part");
        m_store.Run("RELEASE part");
    } catch (const std::exception&) {
        // A failed statement may already have ended the transaction, and the savepoint with it.
    }
}

void Store::Savepoint::Keep() {
    m_store.Run("RELEASE part");
    m_isOpen = false;
}

int64_t AsInt(const SqlValue& value, int64_t missing) {
    if (const auto* number = std::get_if<int64_t>(&value)) return *number;
    return missing;
}

std::string AsText(const SqlValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

std::string AsText(SqlValue&& value) {
    if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
    return {};
}

}  // namespace tw::Server
