/*
 * Steps a builder whose two parts run out after one and two updates, and compares their shared log
 * after each phase, so that both the calls and their order are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/effects/runtime/PartsBuilder.h"

namespace tw {
namespace {

/// A part that lives for a given number of steps and writes what is done to it into a shared log.
struct CountedPart {
    std::string name;
    std::string* log;
    int steps = 0;
    bool alive = true;

    void Update() {
        *log += name + ".update ";
        // The && stops the countdown once the part is dead: with steps 1 it ends at the first
        // update, with steps 2 at the second.
        alive = alive && --steps > 0;
    }
    bool IsAlive() const { return alive; }
    bool Kill() {
        *log += name + ".kill ";
        alive = false;
        return true;
    }
    void Dest() { *log += name + ".dest "; }
};

class TwoParts : public PartsBuilder<TwoParts> {
public:
    explicit TwoParts(std::string& log) : m_short{"short", &log, 1}, m_long{"long", &log, 2} {}
    bool Request() override { return m_isAlive = true; }

private:
    friend PartsBuilder;
    // Ties references, so the base works on the members themselves; the order here is the order
    // seen in the log.
    auto Parts() { return std::tie(m_short, m_long); }

    CountedPart m_short;
    CountedPart m_long;
};

TEST(PartsBuilderTest, LivesWhileAnyPartDoesAndKillsThemAllOnceNoneDoes) {
    std::string log;
    TwoParts builder(log);
    builder.Update();
    EXPECT_EQ(log, "") << "a builder that was never requested steps nothing";

    builder.Request();
    builder.Update();
    EXPECT_TRUE(builder.IsAlive()) << "the long part still lives";
    EXPECT_EQ(log, "short.update long.update ");

    log.clear();
    builder.Update();
    EXPECT_FALSE(builder.IsAlive());
    // The short part is still updated after its own end; both kills wait until the long one ends
    // too.
    EXPECT_EQ(log, "short.update long.update short.kill long.kill ");

    log.clear();
    EXPECT_FALSE(builder.Kill()) << "a dead builder is not killed again";
    builder.Dest();
    EXPECT_EQ(log, "short.dest long.dest ");
}

}  // namespace
}  // namespace tw
