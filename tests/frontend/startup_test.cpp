#include "common/upcalls.h"
#include "frontend/win/settings_file.h"
#include "frontend/win/startup.h"
#include "state/login.h"
#include "state/session.h"
#include "support/frontend_fixture.h"

namespace {

class Leaving : public FrontendTest {
protected:
    Leaving() {
        write_ini("; mine\n[Base]\n[Recall window]\nPositionX=5\n");
        read_settings();
        open_windows();
        steps.clear();
        upcalls.save_session_files = [] { steps += "session files "; };
    }
    static inline std::string steps;
};

TEST_F(Leaving, ForAnotherLoginEverythingIsSavedAndTheWindowsStay) {
    client_state = ClientState::leaving_for_login;
    term_windows[2].pos_x = 77; // the window itself says where it is
    quit_hook_win(std::nullopt);
    EXPECT_EQ(steps, "session files ");
    EXPECT_TRUE(quitting);
    EXPECT_TRUE(term_windows[0].window) << "the windows stay for the next login";
    platform::IniFile saved(ini_path());
    EXPECT_EQ(saved.lines().front(), "; mine");
    EXPECT_EQ(saved.get("Recall window", "PositionX"), "5");
    EXPECT_EQ(saved.get("Main window", "Rows"), "24");
}

TEST(Quitting, AQuitWithAnEmptyTextExitsWithMinusOne) {
    EXPECT_EXIT(quit_hook_early(""), ::testing::ExitedWithCode(255), "");
    EXPECT_EXIT(quit_hook_early(std::nullopt), ::testing::ExitedWithCode(0), "");
}

} // namespace
