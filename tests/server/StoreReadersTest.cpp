// The store's readers beside its writer.
#include <gtest/gtest.h>

#include <future>

#include "server/store/Store.h"
#include "support/TemporaryFolder.h"

namespace tw::Server {
namespace {

// Each test gets a store of its own in a new temporary folder, holding one settings row that the
// tests read back: 'banner' with the value 'old'.
class StoreReaders : public testing::Test {
protected:
    StoreReaders() { store.Run("INSERT INTO settings(name, value) VALUES('banner', 'old')"); }
    // Reads within whatever transaction the calling thread has open, so the same call can give
    // 'old' on one thread while another has already written 'new'.
    std::string Banner() { return AsText(store.One("SELECT value FROM settings WHERE name = 'banner'").value()); }

    // Must stay above the store: members are built in the order declared and destroyed in reverse,
    // so the folder exists before the store opens and outlasts it.
    TemporaryFolder folder;
    Store store{folder.Path()};
};

TEST_F(StoreReaders, AReaderSeesTheLastCommitAndWaitsForNoWriter) {
    Store::Transaction writing(store);
    store.Run("UPDATE settings SET value = 'new' WHERE name = 'banner'");
    // Another thread reads while this one holds the writer; a reader that waited for it would never answer.
    auto read = std::async(std::launch::async, [&] {
        const Store::Transaction reading(store, StoreUse::Reads);
        return Banner();
    });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(read.get(), "old");
    writing.Commit();
    // A reading begun after the commit sees the new value; the earlier one began before it and got
    // 'old'.
    const Store::Transaction reading(store, StoreUse::Reads);
    EXPECT_EQ(Banner(), "new");
}

TEST_F(StoreReaders, AReaderThatWouldWriteIsStoppedBeforeItChangesAnything) {
    {
        const Store::Transaction reading(store, StoreUse::Reads);
        EXPECT_EQ(Banner(), "old") << "its reads are served";
        // The DELETE names no row, so if it ran it would take the banner too.
        for (const char* change : {"UPDATE settings SET value = 'new' WHERE name = 'banner'",
                                   "INSERT INTO settings(name, value) VALUES('other', 'x')", "DELETE FROM settings"}) {
            SCOPED_TRACE(change);
            EXPECT_THROW(store.Run(change), Store::MustWrite);
        }
    }
    EXPECT_EQ(Banner(), "old");
    EXPECT_FALSE(store.One("SELECT value FROM settings WHERE name = 'other'"));
}

TEST_F(StoreReaders, ManyReadersAtOnceEachTakeAConnectionInTurn) {
    // More threads than connections: each waits for one to be free, and all are served.
    std::vector<std::future<std::string>> reads;
    // With two reader connections, say, this starts eight threads.
    for (int reader = 0; reader < 4 * Store::kReaders; ++reader) {
        reads.push_back(std::async(std::launch::async, [&] {
            const Store::Transaction reading(store, StoreUse::Reads);
            return Banner();
        }));
    }
    for (auto& read : reads) EXPECT_EQ(read.get(), "old");
}

}  // namespace
}  // namespace tw::Server
