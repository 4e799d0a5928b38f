/*
 * Types keys into a test terminal, runs the account login prompt on them and checks the account
 * globals and screen rows it leaves behind. Those globals outlive a test, so the fixture clears
 * them before each one.
 */
#include "client/creation.h"

#include "state/login.h"
#include "state/session.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

class Account : public ::testing::Test {
protected:
    TestTerminal terminal;
    void SetUp() override {
        account_name.clear();
        account_password.clear();
        password_only_prompt = false;
    }
};

TEST_F(Account, TheNameIsTrimmedAndCapitalisedAndThePasswordHidden) {
    // The bare return after the name does not end the login: an empty password is not accepted,
    // and pw is still read.
    terminal.type("  ann  \r"
                  "\r"
                  "pw\r");
    get_account_login();
    EXPECT_EQ(account_name, "Ann");
    EXPECT_EQ(account_password, "pw");
    EXPECT_EQ(terminal.row(13).substr(15), "Ann");
    EXPECT_EQ(terminal.row(14).substr(15), "xx");
    EXPECT_EQ(terminal.row(21), " Connecting to server....");
    EXPECT_EQ(terminal.row(14).find("pw"), std::string::npos);
}

TEST_F(Account, OnlyThePasswordWhenTheServerAsksForIt) {
    account_name = "Ann";
    password_only_prompt = true;
    terminal.type("new\r");
    get_account_login();
    EXPECT_EQ(account_name, "Ann");
    EXPECT_EQ(account_password, "new");
    EXPECT_FALSE(password_only_prompt);
}

TEST_F(Account, EscapeOnThePasswordAsksForTheNameAgain) {
    // Escape drops Bob before a password is read, so the next text is taken as a name again.
    terminal.type("Bob\r"
                  "\x1b"
                  "Cid\r"
                  "pw\r");
    get_account_login();
    EXPECT_EQ(account_name, "Cid");
}

} // namespace
