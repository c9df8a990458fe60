// The server's state in one SQLite file, in write-ahead mode. Every statement binds its values, so no outside text
// reaches the SQL. Writes go through one writer connection, one transaction at a time; reads go beside them and beside
// each other, each on a reader connection of its own, in a transaction that sees the store as it stood when it began.
// A request holds a transaction for its whole run. Each connection compiles each statement once and keeps it by its
// text, so that a request pays for running its statements, not for parsing them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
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

/// Whether a transaction may change the store, or only reads it.
enum class StoreUse { Reads, Writes };

class Store {
    /// A connection to the file with its compiled statements, used by one thread at a time.
    struct Connection;

public:
    /// How many requests that only read are served at once, each on a reader connection of its own. The store keeps
    /// one more, so that a short look outside the requests' turns, as whose a session is, need not wait for them.
    static constexpr int kReaders = 8;

    /// Thrown by a statement that would change the store, run in a transaction that only reads: the request is to be
    /// run again, whole, through the writer. It is no std::exception, so that no handler takes it for a failure.
    struct MustWrite {};

    /// Opens "server.sqlite" in the folder, or creates it where there is none, and brings its tables up to date.
    /// Throws std::runtime_error, naming the file, for a store that is empty, damaged or no database.
    explicit Store(const std::string& folder);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// Runs one statement with its values bound to its "?" in order, and returns every row, on the connection of the
    /// thread's transaction, or on the writer outside one. Throws std::runtime_error, or MustWrite (see there).
    std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& values = {});
    /// The first column of the first row, or nothing.
    std::optional<SqlValue> One(const std::string& sql, const std::vector<SqlValue>& values = {});
    int64_t LastId() const;

    /// A transaction that is undone unless it is committed. One that writes holds the writer while it lives, and
    /// begins at once, so that it never meets another's write; one that only reads holds a reader connection, and
    /// sees what was committed before its first statement.
    class Transaction {
    public:
        explicit Transaction(Store& store, StoreUse use = StoreUse::Writes);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        Connection* m_connection;
        Store& m_store;
        std::unique_lock<std::recursive_mutex> m_lock;
        /// The transaction of another store that the thread held when this one began.
        const void* m_outerStore;
        Connection* m_outerConnection;
        bool m_isOpen = true;
        /// A write inside a batch is a savepoint of the batch's transaction.
        bool m_isInBatch = false;
    };

    /// Several requests' writes as one transaction of the writer, committed once for them all, so that a crowd's
    /// writes share the cost of a commit. While it is open on the thread, each request's own transaction that writes
    /// is a savepoint of it, undone alone unless it is committed; and what is to follow a request's commit
    /// (AfterCommit) waits for the batch's.
    class Batch {
    public:
        explicit Batch(Store& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        /// Throws std::runtime_error where the store could not keep it: then nothing of the batch is kept.
        void Commit();

    private:
        friend class Store;
        Store& m_store;
        Transaction m_transaction;
        std::vector<std::function<void()>> m_afterCommit;
    };

    /// Runs `kept` once the thread's transaction has committed: at once, or after the batch's commit inside a batch.
    void AfterCommit(std::function<void()> kept);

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
    void OpenReaders();
    /// The connection of the thread's transaction on this store, or the writer.
    Connection& Current() const;
    std::vector<SqlRow> RunOn(Connection& connection, const std::string& sql, const std::vector<SqlValue>& values);
    Connection& TakeReader();
    void GiveBack(Connection& reader);

    std::string m_path;
    std::unique_ptr<Connection> m_writer;
    /// Held by a transaction that writes, and by each statement run outside a transaction.
    std::recursive_mutex m_mutex;
    std::vector<std::unique_ptr<Connection>> m_readers;
    std::mutex m_readersMutex;
    std::condition_variable m_readerFree;
    std::vector<Connection*> m_freeReaders;
};

/// Reading columns back.
int64_t AsInt(const SqlValue& value, int64_t missing = 0);
std::string AsText(const SqlValue& value);
/// The text, moved out of a column that is read no more.
std::string AsText(SqlValue&& value);

}  // namespace tw::Server
