// The store's lines: whoever has had the least of the store lately goes first, and reads go beside each other.
#include <gmock/gmock.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "server/http/Turns.h"

namespace tw::Server {
namespace {

using std::chrono::milliseconds;

/// A line whose clock the test moves, with senders who each ask for one turn on a thread of their own and write their
/// names down as they are served.
class TurnsTest : public testing::Test {
protected:
    /// Holds the store for so long, as the sender, whose time counts to the account.
    void Use(const std::string& sender, milliseconds held, const std::string& account = {}) {
        const RequestTurns::Turn turn(turns, sender, StoreUse::Writes, account);
        now += held.count();
    }

    /// Asks for a turn on a thread, and returns once the request waits; it is written down as `name` when served.
    void AskBehind(const std::string& sender, const std::string& name = {}, const std::string& account = {}) {
        const size_t waiting = turns.Waiting();
        asking.emplace_back([this, sender, name, account] {
            const RequestTurns::Turn turn(turns, sender, StoreUse::Writes, account);
            const std::lock_guard lock(servedMutex);
            served.push_back(name.empty() ? sender : name);
        });
        while (turns.Waiting() == waiting) std::this_thread::yield();
    }

    /// The order in which the senders are served, who ask one after the other while another holds the store.
    std::vector<std::string> ServedBehindABusyStore(std::initializer_list<std::string> senders) {
        {
            const RequestTurns::Turn busy(turns, "other");
            for (const std::string& sender : senders) AskBehind(sender);
        }
        for (std::thread& thread : asking) thread.join();
        asking.clear();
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
        const RequestTurns::Turn busy(turns, "other");
        for (const char* login : {"first", "second", "third", "fourth"}) AskBehind("device", login);
    }
    for (std::thread& thread : asking) thread.join();
    EXPECT_THAT(served, testing::ElementsAre("first", "second", "third", "fourth"));
}

TEST_F(TurnsTest, TheDevicesOfOneAccountShareItsTimeInFull) {
    // Two devices before their login, behind one address, each used the store; their time adds up to more than the
    // lord's, who goes first, though a third device of their address is new.
    Use("@address/one", milliseconds{6}, "@address");
    Use("@address/two", milliseconds{6}, "@address");
    Use("lord", milliseconds{4});
    {
        const RequestTurns::Turn busy(turns, "other");
        AskBehind("@address/three", {}, "@address");
        AskBehind("lord");
    }
    for (std::thread& thread : asking) thread.join();
    EXPECT_THAT(served, testing::ElementsAre("lord", "@address/three"));
}

TEST_F(TurnsTest, ReadsGoBesideEachOtherAndBesideTheWriterAsFarAsTheReadersGo) {
    RequestTurns twoReaders([this] { return std::chrono::nanoseconds(milliseconds{now.load()}); }, 2);
    // Each is served at once though the others hold the store: else this would never return.
    const RequestTurns::Turn writer(twoReaders, "writer");
    std::optional<RequestTurns::Turn> first(std::in_place, twoReaders, "first", StoreUse::Reads);
    const RequestTurns::Turn second(twoReaders, "second", StoreUse::Reads);
    std::atomic<bool> isThirdServed = false;
    std::thread third([&] {
        const RequestTurns::Turn turn(twoReaders, "third", StoreUse::Reads);
        isThirdServed = true;
    });
    while (twoReaders.Waiting() == 0) std::this_thread::yield();
    EXPECT_FALSE(isThirdServed) << "both readers are taken";
    first.reset();
    third.join();
    EXPECT_TRUE(isThirdServed);
}

TEST_F(TurnsTest, AReaderThatMustWriteKeepsItsSendersNextWaitingForIt) {
    {
        const RequestTurns::Turn busy(turns, "other");
        const size_t waiting = turns.Waiting();
        asking.emplace_back([this] {
            RequestTurns::Turn turn(turns, "lord", StoreUse::Reads);
            turn.Writes();
            const std::lock_guard lock(servedMutex);
            served.push_back("written");
        });
        while (turns.Waiting() == waiting) std::this_thread::yield();
        asking.emplace_back([this] {
            const RequestTurns::Turn turn(turns, "lord", StoreUse::Reads);
            const std::lock_guard lock(servedMutex);
            served.push_back("read next");
        });
        while (turns.Waiting() == waiting + 1) std::this_thread::yield();
        EXPECT_TRUE(served.empty()) << "the lord's next read waits for his write, though a reader is free";
    }
    for (std::thread& thread : asking) thread.join();
    EXPECT_THAT(served, testing::ElementsAre("written", "read next"));
}

TEST_F(TurnsTest, ASendersRequestsAreServedOneAfterTheOther) {
    std::atomic<int> inStore = 0;
    std::atomic<int> most = 0;
    std::vector<std::thread> connections;
    for (int connection = 0; connection < 8; ++connection) {
        connections.emplace_back([&] {
            for (int request = 0; request < 20; ++request) {
                const RequestTurns::Turn turn(turns, "lord");
                most = std::max(most.load(), ++inStore);
                --inStore;
            }
        });
    }
    for (std::thread& thread : connections) thread.join();
    EXPECT_EQ(most, 1);
}

}  // namespace
}  // namespace tw::Server
