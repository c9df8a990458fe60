// The server's state in one SQLite file. Every statement binds its values, so no outside text reaches the SQL. One
// connection serves all threads, one request at a time; a request holds a transaction for its whole run. Each
// statement is compiled once and kept by its text, so that a request pays for running its statements, not for
// parsing them.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tw::Server {

/// A value to bind or a column read back.
using SqlValue = std::variant<std::monostate, int64_t, std::string>;
using SqlRow = std::vector<SqlValue>;

class Store {
public:
    /// Opens "server.sqlite" in the folder, or creates it where there is none, and brings its tables up to date.
    /// Throws std::runtime_error, naming the file, for a store that is empty, damaged or no database.
    explicit Store(const std::string& folder);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Runs one statement with its values bound to its "?" in order, and returns every row. Throws std::runtime_error.
    std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& values = {});
    /// The first column of the first row, or nothing.
    std::optional<SqlValue> One(const std::string& sql, const std::vector<SqlValue>& values = {});
    int64_t LastId() const;

    /// A transaction that is undone unless it is committed. It holds the store's lock while it lives.
    class Transaction {
    public:
        explicit Transaction(Store& store);
        ~Transaction();
        void Commit();

    private:
        Store& m_store;
        std::unique_lock<std::recursive_mutex> m_lock;
        bool m_isOpen = true;
    };

    /// A part of a request's transaction that is undone, alone, unless it is kept: for a change that must be made
    /// whole or not at all while the rest of the request goes on.
    class Savepoint {
    public:
        explicit Savepoint(Store& store);
        ~Savepoint();
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        void Keep();

    private:
        Store& m_store;
        bool m_isOpen = true;
    };

private:
    void CheckIntegrity();
    void Migrate();
    [[noreturn]] void Fail(std::string_view what) const;
    /// The compiled statement of the text, compiled now if it is not kept yet.
    sqlite3_stmt* Prepared(const std::string& sql);
    void ForgetStatements();

    std::string m_path;
    sqlite3* m_db = nullptr;
    std::recursive_mutex m_mutex;
    /// By their text; each is reset after its run, so that none holds the file or a value between runs.
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
};

/// Reading columns back.
int64_t AsInt(const SqlValue& value, int64_t missing = 0);
std::string AsText(const SqlValue& value);
/// The text, moved out of a column that is read no more.
std::string AsText(SqlValue&& value);

}  // namespace tw::Server
