// Several requests' writes as one transaction of the store's writer.
#include <gmock/gmock.h>

#include <future>
#include <stdexcept>

#include "server/store/Store.h"
#include "support/TemporaryFolder.h"

namespace tw::Server {
namespace {

class StoreBatch : public testing::Test {
protected:
    /// One request's write of a setting, kept or not.
    void Write(const std::string& name, bool isKept) {
        Store::Transaction transaction(store);
        store.Run("INSERT INTO settings(name, value) VALUES(?, 'set')", {name});
        if (isKept) transaction.Commit();
    }
    /// The settings as a reader sees them, from another thread, as another request would.
    std::vector<std::string> Seen() {
        return std::async(std::launch::async,
                          [&] {
                              const Store::Transaction reading(store, StoreUse::Reads);
                              std::vector<std::string> names;
                              for (const SqlRow& row : store.Run("SELECT name FROM settings ORDER BY name"))
                                  names.push_back(AsText(row[0]));
                              return names;
                          })
            .get();
    }

    TemporaryFolder folder;
    Store store{folder.Path()};
};

TEST_F(StoreBatch, KeepsTheWritesCommittedUndoesTheOthersAloneAndTellsOnlyOnceCommitted) {
    Store::Batch batch(store);
    Write("first", true);
    Write("refused", false);
    Write("third", true);
    bool isTold = false;
    store.AfterCommit([&] { isTold = true; });
    EXPECT_FALSE(isTold);
    EXPECT_THAT(Seen(), testing::IsEmpty()) << "nothing is in the store for others before the batch's commit";
    batch.Commit();
    EXPECT_TRUE(isTold);
    EXPECT_THAT(Seen(), testing::ElementsAre("first", "third"));

    // Outside a batch, a write commits and tells at once.
    Write("alone", true);
    bool isToldAlone = false;
    store.AfterCommit([&] { isToldAlone = true; });
    EXPECT_TRUE(isToldAlone);
    EXPECT_THAT(Seen(), testing::ElementsAre("alone", "first", "third"));
}

TEST_F(StoreBatch, WhoseTransactionEndedUnderItKeepsNothing) {
    {
        Store::Batch batch(store);
        Write("first", true);
        // As a statement that fails on a full disk ends the transaction, and what the batch kept in it with it.
        store.Run("ROLLBACK");
        EXPECT_THROW(Write("second", true), std::runtime_error) << "it must not begin a transaction of its own";
        EXPECT_THROW(batch.Commit(), std::runtime_error);
    }
    EXPECT_THAT(Seen(), testing::IsEmpty());
    Write("after", true);
    EXPECT_THAT(Seen(), testing::ElementsAre("after")) << "the writer goes on";
}

}  // namespace
}  // namespace tw::Server
