// The store's lines: whoever has had the least of the store lately goes first, and reads go beside each other.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/http/Turns.h"

namespace tw::Server {
namespace {

using std::chrono::milliseconds;

/// A request that holds the store until it is let go, as a long one does: it is served on a thread of its own, and
/// is being served once this is made.
class Holding {
public:
    Holding(RequestTurns& turns, std::string sender, StoreUse use = StoreUse::Writes)
        : m_thread([this, &turns, sender = std::move(sender), use] {
              turns.Serve({sender, use}, [this](StoreUse) {
                  m_isServed = true;
                  while (!m_isLetGo) std::this_thread::yield();
                  return true;
              });
          }) {
        while (!m_isServed) std::this_thread::yield();
    }
    ~Holding() { LetGo(); }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;

    void LetGo() {
        m_isLetGo = true;
        if (m_thread.joinable()) m_thread.join();
    }

private:
    std::atomic<bool> m_isServed = false;
    std::atomic<bool> m_isLetGo = false;
    std::thread m_thread;
};

/// A line whose clock the test moves, with senders who each ask for one turn on a thread of their own and write their
/// names down as they are served.
class TurnsTest : public testing::Test {
protected:
    /// Holds the store for so long, as the sender, whose time counts to the account.
    void Use(const std::string& sender, milliseconds held, const std::string& account = {}) {
        turns.Serve({sender, StoreUse::Writes, account}, [&](StoreUse) {
            now += held.count();
            return true;
        });
    }

    /// Asks for a turn on a thread, and returns once the request waits; it is written down as `name` when served.
    void AskBehind(const std::string& sender, const std::string& name = {}, const std::string& account = {}) {
        const size_t waiting = turns.Waiting();
        asking.emplace_back([this, sender, name, account] {
            turns.Serve({sender, StoreUse::Writes, account}, [&](StoreUse) {
                WriteDown(name.empty() ? sender : name);
                return true;
            });
        });
        while (turns.Waiting() == waiting) std::this_thread::yield();
    }

    void WriteDown(const std::string& name) {
        const std::lock_guard lock(servedMutex);
        served.push_back(name);
    }

    /// Waits for every request asked on a thread.
    void AllServed() {
        for (std::thread& thread : asking) thread.join();
        asking.clear();
    }

    /// The order in which the senders are served, who ask one after the other while another holds the store.
    std::vector<std::string> ServedBehindABusyStore(std::initializer_list<std::string> senders) {
        {
            const Holding busy(turns, "other");
            for (const std::string& sender : senders) AskBehind(sender);
        }
        AllServed();
        return served;
    }

    std::atomic<int64_t> now = 0;  ///< In milliseconds.
    RequestTurns turns{[this] { return std::chrono::nanoseconds(milliseconds{now.load()}); }};
    std::mutex servedMutex;
    std::vector<std::string> served;
    std::vector<std::thread> asking;
};

TEST_F(TurnsTest, TheSenderWhoHadLessOfTheStoreGoesFirstThoughHeAskedLater) {
    Use("hostile", milliseconds{40});
    Use("normal", milliseconds{1});
    // The newcomer has had nothing of the store; the normal lord a little; the hostile sender most.
    EXPECT_THAT(ServedBehindABusyStore({"hostile", "normal", "newcomer"}),
                testing::ElementsAre("newcomer", "normal", "hostile"));
}

TEST_F(TurnsTest, EqualSendersAreServedInTheOrderAsked) {
    EXPECT_THAT(ServedBehindABusyStore({"first", "second", "third"}), testing::ElementsAre("first", "second", "third"));
}

TEST_F(TurnsTest, ASenderAwayForLongStartsLevelWithTheLineNotAheadOfIt) {
    // The idle lord had a little of the store long ago, and the line has since moved on past his share: he keeps no
    // credit for his absence, and stands level with a newcomer, who asked first.
    Use("idle", milliseconds{1});
    for (int request = 0; request < 5; ++request) Use("busy", milliseconds{10});
    EXPECT_THAT(ServedBehindABusyStore({"newcomer", "idle", "busy"}), testing::ElementsAre("newcomer", "idle", "busy"));
}

TEST_F(TurnsTest, ASendersRequestsAreServedInTheOrderAsked) {
    // As a login that the device gave up on and the login that it sent again: the later must not run first.
    {
        const Holding busy(turns, "other");
        for (const char* login : {"first", "second", "third", "fourth"}) AskBehind("device", login);
    }
    AllServed();
    EXPECT_THAT(served, testing::ElementsAre("first", "second", "third", "fourth"));
}

TEST_F(TurnsTest, TheDevicesOfOneAccountShareItsTimeInFull) {
    // Two devices before their login, behind one address, each used the store; their time adds up to more than the
    // lord's, who goes first, though a third device of their address is new.
    Use("@address/one", milliseconds{6}, "@address");
    Use("@address/two", milliseconds{6}, "@address");
    Use("lord", milliseconds{4});
    {
        const Holding busy(turns, "other");
        AskBehind("@address/three", {}, "@address");
        AskBehind("lord");
    }
    AllServed();
    EXPECT_THAT(served, testing::ElementsAre("lord", "@address/three"));
}

TEST_F(TurnsTest, ReadsGoBesideEachOtherAndBesideTheWriterAsFarAsTheReadersGo) {
    RequestTurns twoReaders([this] { return std::chrono::nanoseconds(milliseconds{now.load()}); }, 2);
    // Each is served at once though the others hold the store: else this would never return.
    const Holding writer(twoReaders, "writer");
    Holding first(twoReaders, "first", StoreUse::Reads);
    const Holding second(twoReaders, "second", StoreUse::Reads);
    std::atomic<bool> isThirdServed = false;
    std::thread third([&] {
        twoReaders.Serve({"third", StoreUse::Reads}, [&](StoreUse) { return isThirdServed = true; });
    });
    while (twoReaders.Waiting() == 0) std::this_thread::yield();
    EXPECT_FALSE(isThirdServed) << "both readers are taken";
    first.LetGo();
    third.join();
    EXPECT_TRUE(isThirdServed);
}

TEST_F(TurnsTest, AReaderThatMustWriteKeepsItsSendersNextWaitingForIt) {
    std::vector<StoreUse> servedAs;
    {
        const Holding busy(turns, "other");
        const size_t waiting = turns.Waiting();
        asking.emplace_back([this, &servedAs] {
            turns.Serve({"lord", StoreUse::Reads}, [&](StoreUse use) {
                servedAs.push_back(use);
                if (use == StoreUse::Reads) return false;
                WriteDown("written");
                return true;
            });
        });
        while (turns.Waiting() == waiting) std::this_thread::yield();
        asking.emplace_back([this] {
            turns.Serve({"lord", StoreUse::Reads}, [&](StoreUse) {
                WriteDown("read next");
                return true;
            });
        });
        while (turns.Waiting() == waiting + 1) std::this_thread::yield();
        EXPECT_TRUE(served.empty()) << "the lord's next read waits for his write, though a reader is free";
    }
    AllServed();
    EXPECT_THAT(served, testing::ElementsAre("written", "read next"));
    EXPECT_THAT(servedAs, testing::ElementsAre(StoreUse::Reads, StoreUse::Writes));
}

TEST_F(TurnsTest, ASendersRequestsAreServedOneAfterTheOther) {
    std::atomic<int> inStore = 0;
    std::atomic<int> most = 0;
    std::vector<std::thread> connections;
    for (int connection = 0; connection < 8; ++connection) {
        connections.emplace_back([&, connection] {
            for (int request = 0; request < 20; ++request) {
                // Reads and writes of one lord, mixed: they still go one at a time.
                const StoreUse use = (connection + request) % 3 == 0 ? StoreUse::Writes : StoreUse::Reads;
                turns.Serve({"lord", use}, [&](StoreUse) {
                    most = std::max(most.load(), ++inStore);
                    --inStore;
                    return true;
                });
            }
        });
    }
    for (std::thread& thread : connections) thread.join();
    EXPECT_EQ(most, 1);
}

TEST_F(TurnsTest, ManySendersOfReadsAndWritesAreAllServedAndNoneIsLost) {
    // Each request is handed from one thread to another as its turn comes and ends: a wake lost on the way would leave
    // one waiting for ever, and this would not return. A hundred senders, each on several threads by turns, come and
    // go, and are swept out while they are away.
    std::atomic<int> written = 0;
    std::atomic<int> read = 0;
    std::vector<std::thread> senders;
    for (int sender = 0; sender < 16; ++sender) {
        senders.emplace_back([&, sender] {
            for (int request = 0; request < 300; ++request) {
                const StoreUse use = request % 3 == 0 ? StoreUse::Writes : StoreUse::Reads;
                turns.Serve({fmt::format("lord {}", (sender * 31 + request) % 100), use},
                            [&, request](StoreUse servedAs) {
                                // Now and then a read finds that it must write.
                                if (servedAs == StoreUse::Reads && request % 7 == 0) return false;
                                ++(servedAs == StoreUse::Writes ? written : read);
                                return true;
                            });
            }
        });
    }
    for (std::thread& thread : senders) thread.join();
    EXPECT_EQ(written + read, 16 * 300);
    EXPECT_EQ(turns.Waiting(), 0u);
}

TEST_F(TurnsTest, WritesThatWaitTogetherRunAsOneAndAreNotKeptWhereTheirBatchFails) {
    std::atomic<int> batches = 0;
    std::atomic<bool> isFailing = false;
    turns.RunWritesTogether([&](const std::function<void()>& writes) {
        ++batches;
        writes();
        if (isFailing) throw std::runtime_error("the store could not keep them");
    });
    for (const bool fails : {false, true}) {
        isFailing = fails;
        batches = 0;
        std::atomic<int> written = 0;
        std::atomic<int> refused = 0;
        {
            const Holding busy(turns, "other");
            for (int sender = 0; sender < 3; ++sender) {
                const size_t waiting = turns.Waiting();
                asking.emplace_back([&, sender] {
                    try {
                        turns.Serve({fmt::format("lord {}", sender)}, [&](StoreUse) { return ++written > 0; });
                    } catch (const std::runtime_error&) {
                        ++refused;
                    }
                });
                while (turns.Waiting() == waiting) std::this_thread::yield();
            }
        }
        AllServed();
        EXPECT_EQ(written, 3);
        EXPECT_EQ(batches, 1) << "the three that waited behind the busy one";
        EXPECT_EQ(refused, fails ? 3 : 0);
    }
}

TEST_F(TurnsTest, WhatTheWorkThrowsReachesItsRequestAndTheLineGoesOn) {
    EXPECT_THROW(turns.Serve({"lord"}, [](StoreUse) -> bool { throw std::runtime_error("refused"); }),
                 std::runtime_error);
    EXPECT_THROW(turns.Serve({"lord", StoreUse::Reads}, [](StoreUse) -> bool { throw std::runtime_error("refused"); }),
                 std::runtime_error);
    bool isServed = false;
    turns.Serve({"lord"}, [&](StoreUse) { return isServed = true; });
    EXPECT_TRUE(isServed);
}

}  // namespace
}  // namespace tw::Server
