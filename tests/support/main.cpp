// The unit tests' start: each test begins from a clean client, so that the tests pass in one
// process, in any order.
#include "support/clean_client.h"

#include <gtest/gtest.h>

namespace {

class CleanClient : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { reset_client(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    remember_start_environment();
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanClient);
    return RUN_ALL_TESTS();
}
