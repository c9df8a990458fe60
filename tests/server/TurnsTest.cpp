// The store's line: whoever has had the least of the store lately goes first.
#include <gmock/gmock.h>

#include <atomic>
#include <thread>
#include <vector>

#include "server/Turns.h"

namespace tw::Server {
namespace {

using std::chrono::milliseconds;

/// A line whose clock the test moves, with senders who each ask for one turn on a thread of their own and write their
/// names down as they are served.
class TurnsTest : public testing::Test {
protected:
    /// Holds the store for so long, as the sender.
    void Use(const std::string& sender, milliseconds held) {
        const RequestTurns::Turn turn(turns, sender);
        now += held.count();
    }

    /// Asks for a turn on a thread, and returns once the request waits in the line.
    void AskBehind(const std::string& sender) {
        const size_t waiting = turns.Waiting();
        asking.emplace_back([this, sender] {
            const RequestTurns::Turn turn(turns, sender);
            const std::lock_guard lock(servedMutex);
            served.push_back(sender);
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
