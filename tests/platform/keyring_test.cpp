#include "platform/clock.h"
#include "platform/keyring.h"
#include "platform/system.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

/// Puts an environment variable back at the end of the scope.
class SavedVariable {
public:
    explicit SavedVariable(const char* name)
        : name_(name), value_(platform::environment_variable(name)) {}
    ~SavedVariable() {
        if (value_) setenv(name_, value_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

TEST(Keyring, WithoutASessionBusNothingIsStoredAndNothingWaits) {
    const SavedVariable bus("DBUS_SESSION_BUS_ADDRESS"), runtime("XDG_RUNTIME_DIR");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    const auto start = platform::milliseconds();
    EXPECT_FALSE(platform::keyring_store("alice", "secret"));
    EXPECT_FALSE(platform::keyring_lookup("alice"));
    EXPECT_LT(platform::milliseconds() - start, 500);
}

// Runs against a real key ring: the end-to-end tests start one on a private bus and set this.
TEST(Keyring, StoresLooksUpAndForgets) {
    if (!platform::environment_variable("CAVRUNE_TEST_KEYRING")) GTEST_SKIP() << "no test key ring";
    ASSERT_TRUE(platform::keyring_store("alice", "open sesame"));
    EXPECT_EQ(platform::keyring_lookup("alice"), "open sesame");
    EXPECT_FALSE(platform::keyring_lookup("bob"));
    EXPECT_TRUE(platform::keyring_forget("alice"));
    EXPECT_FALSE(platform::keyring_lookup("alice"));
}

} // namespace
