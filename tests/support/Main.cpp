#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/render/Screen.h"

namespace {

/// The frame loop survives a faulty component by logging the error, so a test would not see it otherwise.
class FailOnLoggedErrors : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { m_errorsBefore = tw::Log::ErrorCount(); }
    void OnTestEnd(const testing::TestInfo&) override {
        EXPECT_EQ(tw::Log::ErrorCount(), m_errorsBefore) << "An error was logged during this test.";
    }

    decltype(tw::Log::ErrorCount()) m_errorsBefore = 0;
};

/// Tests that try other screens leave their size behind; each test starts on the size that the game starts with.
class StartOnTheFirstScreen : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { tw::Screen::SetSize(1136, 640); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FailOnLoggedErrors);
    testing::UnitTest::GetInstance()->listeners().Append(new StartOnTheFirstScreen);
    return RUN_ALL_TESTS();
}
