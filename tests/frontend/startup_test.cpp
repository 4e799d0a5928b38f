#include "common/upcalls.h"
#include "frontend/win/settings_file.h"
#include "frontend/win/startup.h"
#include "net/connection.h"
#include "platform/clock.h"
#include "platform/end_signals.h"
#include "state/login.h"
#include "state/session.h"
#include "support/frontend_fixture.h"
#include "support/net_support.h"

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <thread>
#include <unistd.h>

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

TEST_F(Leaving, ASignalEndsAWaitForTheServersReplyAtOnce) {
    // A server that answers a byte a second would keep the wait going; this one never answers.
    const SocketPair server;
    platform::catch_end_signals();
    // The signal lands on another thread, as it may in the program, so that only the wake of the
    // socket wait can tell the main thread.
    sigset_t term, earlier;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, &earlier);
    std::thread signaller([term] {
        pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(getpid(), SIGTERM);
    });
    const std::int64_t start = platform::milliseconds();
    constexpr std::int64_t FIVE_SECONDS = 5000000;
    EXPECT_EQ(quit_text_of([&] { net_wait_for_reply(server.ours, FIVE_SECONDS); }), "<no text>");
    signaller.join();
    pthread_sigmask(SIG_SETMASK, &earlier, nullptr);
    EXPECT_LT(platform::milliseconds() - start, 2000);
}

TEST(Quitting, AQuitWithAnEmptyTextExitsWithMinusOne) {
    EXPECT_EXIT(quit_hook_early(""), ::testing::ExitedWithCode(255), "");
    EXPECT_EXIT(quit_hook_early(std::nullopt), ::testing::ExitedWithCode(0), "");
}

} // namespace
