// Placeholders for functions that are already called but not built yet. Whoever builds one deletes
// its placeholder; the file goes when the last one has.

// Weak, so that work in progress on a real definition links beside its placeholder.
#define PENDING [[gnu::weak]]

// ---- Front end

// ----

// ---- Keys, prompts and messages

#include "client/overview_calls.h"

PENDING Key read_key() {
    return ESCAPE;
}
PENDING bool input_line(std::string&, int, int) {
    return false;
}
PENDING bool save_screenshot_xhtml(std::string_view, int) {
    return false;
}

// ----

// ---- Pref files, options and screenshots

// ----

// ---- Scripts

PENDING void ensure_lua_opened() {}
PENDING int exec_lua(std::string_view) {
    return 0;
}

// ----

// ---- Connection and senders

// ----

// ---- Login and main loop

PENDING std::string random_character_name() {
    return "Nameless";
}
PENDING void save_login_ini() {}
/// Until the birth files are in: no birth file is ever read.
PENDING bool reincarnate_from_birth_file(std::string_view) {
    return false;
}
PENDING bool overview_first_start() {
    return false;
}
PENDING void mark_slot_exclusive() {}

// ----

// ---- Sidebar, status line and sub-windows

// ----

// ---- Items, targets and server requests

// ----

// ---- Stores and auto-inscriptions

// ----

// ---- Script bindings, file transfer and the server list

// ----

// ---- Character sheet and death

// ----

// ---- Skills, spells and powers

// ----

// ---- Chat, recall, server pages, parties and administration

// ----

// ---- Macro and option menus

// ----

// ---- Guide, lore and knowledge

// ----

// ---- Audio and weather

PENDING bool audio_play_music(int) {
    return false;
}
PENDING void audio_play_ambient(int) {}
PENDING bool overview_audio_available() {
    return false;
}

// ----
