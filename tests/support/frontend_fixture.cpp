/*
 * Gives each front-end test its own fonts, settings file and hooks, and takes them down again. A
 * test writes its settings with write_ini(), then calls read_settings() and open_windows() in that
 * order, since the settings fill the records that the windows are made from. A quit inside the
 * front end arrives as a Quit exception.
 */
#include "support/frontend_fixture.h"

#include "common/paths.h"
#include "frontend/win/fonts.h"
#include "frontend/win/settings_file.h"
#include "frontend/win/term_window.h"
#include "platform/files.h"
#include "platform/system.h"

#include <cstdlib>

namespace {

void copy_shipped_fonts() {
    const std::string shipped = shipped_path("lib/xtra/font");
    for (const std::string& name : platform::list_directory(shipped))
        put_file(join_path(xtra_dir, "font/" + name), contents_of(join_path(shipped, name)));
    put_file(join_path(xtra_dir, "graphics/.keep"), "");
}

} // namespace

FrontendTest::FrontendTest(bool display) {
    quit_hook = [](QuitText text) { throw Quit(std::string(text.value_or("<no text>"))); };
    message_hook = [](std::string_view) {};
    copy_shipped_fonts();
    if (display) {
        // Leaves video_ok false, by which a test can tell that there is no display.
        if (!platform::environment_variable("DISPLAY")) return;
        unsetenv("SDL_VIDEODRIVER");
    } else {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    video_ok = platform::video_start();
}

FrontendTest::~FrontendTest() {
    // Windows and fonts go before video_stop(), because they belong to the video system it shuts
    // down.
    for (term_window& record : term_windows) {
        record.window.reset();
        record.font.reset();
        record.font_file.reset();
    }
    for (term_type*& term : window_terms) term = nullptr;
    active_term = nullptr;
    platform::video_stop();
    quit_hook = nullptr;
    message_hook = nullptr;
}

std::string FrontendTest::ini_path() const {
    return join_path(program_dir, INI_FILE_NAME);
}

void FrontendTest::write_ini(std::string_view contents) {
    put_file(ini_path(), contents);
}

void FrontendTest::read_settings() {
    init_ini_and_paths();
    init_term_windows();
    read_ini_settings();
    // A font that fails to load is replaced by the default.
    for (term_window& record : term_windows)
        if (set_window_font(record, record.font_name) != 0) set_window_font(record, DEFAULT_FONT);
}

void FrontendTest::open_windows() {
    create_term_windows();
    Term_activate(window_terms[0]);
}
