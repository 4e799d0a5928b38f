/*
 * Moves settings between the INI file and the program's shared state. `init_ini_and_paths` has to
 * run first: it loads `ini_file` and settles the folders, after which `read_ini_settings` fills
 * the palette, audio, window and login variables. The save functions put the current values back
 * into `ini_file`, and `write_ini_file` brings them to disk when something changed. Passwords take
 * a separate path through the key ring, with only a marker left in the file.
 */
#include "frontend/win/settings_file.h"

#include "common/format.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "frontend/win/fonts.h"
#include "frontend/win/palette.h"
#include "net/scramble.h"
#include "platform/files.h"
#include "platform/keyring.h"
#include "state/audio_settings.h"
#include "state/login.h"
#include "state/server.h"
#include "state/session.h"

#include <algorithm>

namespace {

constexpr std::string_view BASE = "Base";
constexpr std::string_view ONLINE = "Online";

constexpr std::size_t LIB_PATH_LIMIT = 999;
constexpr std::size_t COLOUR_TEXT_LIMIT = 7;
constexpr std::size_t TILES_NAME_LIMIT = 254;
constexpr std::size_t FOLDER_LIMIT = 126;
constexpr std::size_t FONT_LIMIT = 126;
constexpr std::size_t META_LIMIT = 78;
constexpr std::size_t NICK_LIMIT = 69;
constexpr std::size_t PASSWORD_LIMIT = 18;
constexpr int DEFAULT_FPS = 100;

// The limit cuts the fallback as well as a value from the file.
std::string text_of(std::string_view section, std::string_view key, std::string_view fallback,
                    std::size_t limit) {
    return cut_to(ini_file.get_text(section, key, fallback), limit);
}

int int_of(std::string_view section, std::string_view key, int fallback) {
    return ini_file.get_int(section, key, fallback);
}

// Any number but 0 counts as on, so 2 reads as true.
bool flag_of(std::string_view section, std::string_view key, int fallback) {
    return int_of(section, key, fallback) != 0;
}

std::string_view bit(bool on) {
    return on ? "1" : "0";
}

/// The default copy, line by line, becomes the settings file.
void create_from_default(const std::string& path, const std::string& default_path) {
    // Only logged here: `init_ini_and_paths` tests for the settings file again afterwards and
    // quits if it is still absent.
    if (!platform::file_exists(default_path) || platform::is_directory(default_path)) {
        log_format("Error: Neither %s nor %s exists", path, default_path);
        return;
    }
    const auto contents = platform::read_file(default_path);
    if (!contents) {
        quit_format("error: can't open %s for reading", default_path);
        return;
    }
    if (!platform::write_file(path, *contents))
        quit_format("error: can't open %s for writing", path);
}

void require_folder(const std::string& path) {
    if (!platform::is_directory(path)) quit_format("Cannot find required directory:\n%s", path);
}

void read_colours() {
    for (int k = 0; k < BASE_PALETTE_SIZE; ++k) {
        // The colour in force is the fallback, so a missing key changes nothing. A key that is
        // present but unreadable stores -1, which draws as white.
        const ClientColour colour = colour_setting(ini_file, k, client_colours[k]);
        client_colours[k] = client_colours[k + BASE_PALETTE_SIZE] = colour;
    }
    lighter_dark_blue = flag_of(BASE, "LighterDarkBlue", 1);
    // Comes after the file's colours and before the drawing colours are built. A player's own
    // choice for colour 6 is left alone, because only the pure blue 0x0000ff is replaced.
    if (lighter_dark_blue && dark_blue_is_pure()) apply_lighter_dark_blue();
    build_drawing_colours();
}

int volume_of(std::string_view key) {
    // Out-of-range numbers are pulled to the nearest end: -5 becomes 0.
    return std::clamp(int_of(BASE, key, DEFAULT_VOLUME), 0, MAX_VOLUME);
}

void read_audio() {
    // Two variables, because `audio_available` can be switched off later for this run while
    // `ini_sound_on` keeps the choice that `save_prefs_ini` writes back.
    ini_sound_on = audio_available = flag_of(BASE, "Sound", 1);
    // Only ever set here, so a quiet mode already chosen is not undone by "Sound" being on.
    if (!audio_available) quiet_mode = true;
    hint_sound = flag_of(BASE, "HintSound", 1);
    // The file gets "0" at once while `hint_sound` stays true for this run, so the hint is due
    // once. The change reaches the disk with the write at the end of `read_ini_settings`.
    if (hint_sound) ini_file.set(BASE, "HintSound", "0");
    // The key says whether to cache, the variable whether not to, hence the reversed test.
    audio_cache_disabled = int_of(BASE, "CacheAudio", 1) == 0;
    audio_sample_rate = int_of(BASE, "SampleRate", 44100);
    audio_max_channels = int_of(BASE, "MaxChannels", 32);
    audio_buffer_size = int_of(BASE, "AudioBuffer", 1024);
    mixer_settings.enabled[MIXER_MASTER] = flag_of(BASE, "AudioMaster", 1);
    sound_pack_folder = text_of(BASE, "SoundpackFolder", "sound", FOLDER_LIMIT);
    music_pack_folder = text_of(BASE, "MusicpackFolder", "music", FOLDER_LIMIT);
    mixer_settings.enabled[MIXER_MUSIC] = flag_of(BASE, "AudioMusic", 1);
    mixer_settings.enabled[MIXER_SOUND] = flag_of(BASE, "AudioSound", 1);
    mixer_settings.enabled[MIXER_WEATHER] = flag_of(BASE, "AudioWeather", 1);
    mixer_settings.volume[MIXER_MASTER] = volume_of("AudioVolumeMaster");
    mixer_settings.volume[MIXER_MUSIC] = volume_of("AudioVolumeMusic");
    mixer_settings.volume[MIXER_SOUND] = volume_of("AudioVolumeSound");
    mixer_settings.volume[MIXER_WEATHER] = volume_of("AudioVolumeWeather");
}

/// The password is kept in the key ring; "pass" only says so. A plain value from an older file
/// is used, and moves into the key ring at the next login.
std::string stored_password(std::string_view value) {
    if (value != PASSWORD_IN_KEYRING) return std::string(value);
    // The account name is the key for the lookup; without one there is nothing to look up.
    if (account_name.empty()) return {};
    return platform::keyring_lookup(account_name).value_or(std::string());
}

void read_online() {
    meta_server_name = text_of(ONLINE, "meta", "", META_LIMIT);
    // Read before the password, because `stored_password` looks it up under this name.
    account_name = text_of(ONLINE, "nick", "", NICK_LIMIT);
    account_password =
        cut_to(stored_password(ini_file.get_text(ONLINE, "pass", "")), PASSWORD_LIMIT);
    game_port = int_of(ONLINE, "port", DEFAULT_GAME_PORT);
    // The frame rate divides time: it is never below one.
    client_fps = std::max(int_of(ONLINE, "fps", DEFAULT_FPS), 1);
}

} // namespace

ClientColour colour_setting(const platform::IniFile& file, int k, ClientColour fallback) {
    // The fallback is written out in the file's own notation and parsed back, so both cases take
    // the same path: 0x0000ff becomes "#0000ff" and then 0x0000ff again.
    const std::string text = file.get_text(BASE, format_str("Colormap_%d", k),
                                           format_str<long>("#%06lx", static_cast<long>(fallback)));
    // Without the cut, further hexadecimal digits would join the number: "#ff8d0012" has to read
    // as 0xff8d00.
    return parse_hex_colour(cut_to(text, COLOUR_TEXT_LIMIT));
}

std::string init_ini_and_paths() {
    const std::string path = join_path(program_dir, INI_FILE_NAME);
    if (!platform::file_exists(path))
        create_from_default(path, path + std::string(INI_DEFAULT_SUFFIX));
    ini_file_path = path;
    // Tested again because creating the file from the default copy may have failed, and because a
    // folder of that name passes the first test.
    if (!platform::file_exists(path) || platform::is_directory(path)) {
        quit_format("Cannot find required file:\n%s", path);
        // Leaves the function even if the quit call returns, so nothing below runs without a
        // settings file.
        return graphics_dir;
    }
    ini_file = platform::IniFile(path);

    std::string library =
        lib_path_override.value_or(text_of(BASE, "LibPath", "lib", LIB_PATH_LIMIT));
    // Has to be tested before the slash is added below, after which the text is never empty.
    if (library.empty()) {
        quit_with_message("LibPath shouldn't be empty in DUNMIRE.INI");
        return graphics_dir;
    }
    library = join_path(program_dir, library);
    // `init_file_paths` gets the path with its closing slash, while the folder check takes it
    // without: "lib/" is tested as "lib".
    if (!library.ends_with('/')) library += '/';
    require_folder(library.substr(0, library.size() - 1));

    dont_move_user = flag_of(BASE, "DontMoveUser", 0);
    // The folder variables, `xtra_dir` among them, are read only after this call has been given
    // the library path.
    upcalls.init_file_paths(library);
    for (const std::string* folder : {&script_dir, &text_dir, &user_dir, &xtra_dir, &game_dir})
        require_folder(*folder);

    font_dir = join_path(xtra_dir, "font");
    require_folder(font_dir);
    // This is the font that `load_fonts` falls back to, so its absence is reported here, before
    // any window is made.
    const std::string default_font = platform::resolve_case(join_path(font_dir, DEFAULT_FONT));
    if (!platform::file_exists(default_font))
        quit_format("Cannot find required file:\n%s", default_font);
    graphics_dir = join_path(xtra_dir, "graphics");
    return graphics_dir;
}

void load_window_prefs(term_window& record, std::string_view section) {
    // The main window's visibility is not taken from the file. For the others the record's present
    // value is the fallback, as it is for size and position.
    if (!record.is_main()) record.visible = flag_of(section, "Visible", record.visible);
    const std::string font = text_of(section, "Font", DEFAULT_FONT, FONT_LIMIT);
    // Drops any folder: "C:\fonts\10X14X.FON" becomes "10X14X.FON". With no separator the search
    // gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    record.font_name = font.substr(font.find_last_of(":\\/") + 1);
    record.cols = int_of(section, "Columns", record.cols);
    if (record.cols == 0) record.cols = SCREEN_COLS;
    record.rows = int_of(section, "Rows", record.rows);
    if (record.rows == 0) record.rows = SCREEN_ROWS;
    record.pos_x = int_of(section, "PositionX", record.pos_x);
    record.pos_y = int_of(section, "PositionY", record.pos_y);

    // The number in the section, not the section itself, picks whose title is set. Without the key
    // it is 0, which the range test rejects, so no title changes.
    const int number = int_of(section, "WindowNumber", 0);
    if (number > 0 && number < MAX_WINDOWS)
        window_titles[number] =
            text_of(section, "WindowTitle", window_titles[number], WINDOW_TITLE_SIZE - 1);

    if (record.is_main()) {
        // The map view has 22 or 44 rows: nothing in between exists.
        record.cols = SCREEN_COLS;
        // The file's row count only chooses between the two sizes; two rows are not part of the
        // map. 24 rows give 22, which is not above 22, so the small view stays. 25 rows give 23,
        // so the big view is taken and the window gets 44 + 2 = 46 rows.
        big_screen = record.rows - 2 > MAP_VIEW_ROWS;
        big_map_active = big_screen;
        map_view_cols = MAP_VIEW_COLS;
        map_view_rows = big_screen ? BIG_MAP_VIEW_ROWS : MAP_VIEW_ROWS;
        record.rows = map_view_rows + 2;
    }
}

void read_ini_settings() {
    numlock_off_at_start = flag_of(BASE, "DisableNumlock", 1);
    read_colours();
    // The chosen flag is the one saved, so turning tiles off for the run through the other does
    // not alter the file.
    use_graphic_tiles = graphic_tiles_chosen = flag_of(BASE, "Graphics", 0);
    // Named without ".bmp", as the shipped settings name it: the name is also the graphics pref
    // file's, "graphics-9x15.prf".
    graphic_tiles_name = to_lower(text_of(BASE, "GraphicTiles", "9X15", TILES_NAME_LIMIT));
    read_audio();

    for (int n = 0; n < MAX_WINDOWS; ++n) load_window_prefs(term_windows[n], window_sections[n]);
    // A separate loop, because a section can set another window's title through "WindowNumber":
    // the titles are final only once all sections are read.
    for (int n = 1; n < MAX_WINDOWS; ++n) term_windows[n].title = window_titles[n];

    first_start_questions = flag_of(BASE, "HintBigmap", 1);
    if (!first_start_questions) first_start = false;
    // Answered in the file already, while `first_start_questions` keeps its value for this run;
    // the next start finds 0 and also clears `first_start`.
    ini_file.set(BASE, "HintBigmap", "0");

    read_online();
    // Saves the cleared hint keys; if nothing changed, the file is not touched.
    write_ini_file();
}

void save_term_window_ini(const term_window& record, std::string_view section) {
    if (record.is_main()) {
        // Without a font file in use the key keeps its former value.
        if (record.font_file) ini_file.set(section, "Font", *record.font_file);
        // A small screen no taller than SCREEN_ROWS is saved as exactly SCREEN_ROWS. With the big
        // map the real height is saved, up to MAX_TERM_ROWS, and the remaining case saves
        // MAX_TERM_ROWS. "Columns" is not written for the main window, since loading sets it to
        // SCREEN_COLS anyway.
        const int rows = !big_screen && record.rows <= SCREEN_ROWS ? SCREEN_ROWS
                         : map_view_rows > MAP_VIEW_ROWS ? std::min(record.rows, MAX_TERM_ROWS)
                                                         : MAX_TERM_ROWS;
        ini_file.set(section, "Rows", format_str("%d", rows));
    } else {
        ini_file.set(section, "Visible", bit(record.visible));
        if (record.font_file) ini_file.set(section, "Font", *record.font_file);
        ini_file.set(section, "Columns", format_str("%d", record.cols));
        ini_file.set(section, "Rows", format_str("%d", record.rows));
    }
    // A minimised window has no real position, so the last one in the file stays. Each coordinate
    // is tested by itself.
    if (record.pos_x != MINIMISED_POSITION)
        ini_file.set(section, "PositionX", format_str("%d", record.pos_x));
    if (record.pos_y != MINIMISED_POSITION)
        ini_file.set(section, "PositionY", format_str("%d", record.pos_y));
}

void save_prefs_ini() {
    ini_file.set(BASE, "Graphics", bit(graphic_tiles_chosen));
    ini_file.set(BASE, "GraphicTiles", graphic_tiles_name);
    ini_file.set(BASE, "Sound", bit(ini_sound_on));
    ini_file.set(BASE, "SoundpackFolder", sound_pack_folder);
    ini_file.set(BASE, "MusicpackFolder", music_pack_folder);
    ini_file.set(BASE, "AudioMaster", bit(mixer_settings.enabled[MIXER_MASTER]));
    ini_file.set(BASE, "AudioMusic", bit(mixer_settings.enabled[MIXER_MUSIC]));
    ini_file.set(BASE, "AudioSound", bit(mixer_settings.enabled[MIXER_SOUND]));
    ini_file.set(BASE, "AudioWeather", bit(mixer_settings.enabled[MIXER_WEATHER]));
    // Indexed by mixer part, so the order has to follow the MIXER_ constants; otherwise volumes
    // would be saved under each other's keys.
    constexpr std::string_view volume_keys[] = {"AudioVolumeMaster", "AudioVolumeMusic",
                                                "AudioVolumeSound", "AudioVolumeWeather"};
    for (int part = 0; part < MIXER_PARTS; ++part)
        ini_file.set(BASE, volume_keys[part], format_str("%d", mixer_settings.volume[part]));
    for (int n = 0; n < MAX_WINDOWS; ++n) save_term_window_ini(term_windows[n], window_sections[n]);
    write_ini_file();
}

void save_login_ini(std::string_view password_in_clear) {
    ini_file.set(ONLINE, "nick", account_name);
    // Never in the clear: without a key ring the password is not remembered at all.
    const bool kept = !password_in_clear.empty() && !account_name.empty() &&
                      platform::keyring_store(account_name, password_in_clear);
    // The marker is written only after the key ring has accepted the password. In every other case
    // the key is emptied, which also removes a plain password left by an older file.
    ini_file.set(ONLINE, "pass", kept ? PASSWORD_IN_KEYRING : "");
    write_ini_file();
}

void save_login_ini() {
    // The password was scrambled for the server; scrambling a copy again gives it back.
    std::string password = account_password;
    // Works on the copy, so `account_password` itself stays scrambled.
    scramble_buffer(password);
    save_login_ini(password);
}

void save_audio_pack_folders_ini() {
    ini_file.set(BASE, "SoundpackFolder", sound_pack_folder);
    ini_file.set(BASE, "MusicpackFolder", music_pack_folder);
    // Writes the whole of `ini_file`, so other changes still waiting go to disk too.
    write_ini_file();
}

bool write_ini_file() {
    // Nothing to write counts as success, as does a settings object that has no path yet.
    if (!ini_file.changed() || ini_file.path().empty()) return true;
    if (ini_file.save()) return true;
    log_format("Cannot write the settings file %s: %s", ini_file.path(),
               platform::last_error_text());
    return false;
}

bool show_first_start_questions() {
    return upcalls.ask_first_start_options();
}
