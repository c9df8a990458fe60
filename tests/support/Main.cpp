#include <gtest/gtest.h>

#include "base/Log.h"

namespace {

/// The frame loop survives a faulty component by logging the error, so a test would not see it otherwise.
class FailOnLoggedErrors : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { m_errorsBefore = tw::Log::ErrorCount(); }
    void OnTestEnd(const testing::TestInfo&) override {
        EXPECT_EQ(tw::Log::ErrorCount(), m_errorsBefore) << "An error was logged during this test.";
    }

    decltype(tw::Log::ErrorCount()) m_errorsBefore = 0;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FailOnLoggedErrors);
    return RUN_ALL_TESTS();
}
