#include "client/character_overview.h"

#include "client/creation.h"
#include "common/colours.h"
#include "common/format.h"
#include "common/report.h"
#include "common/term.h"
#include "frontend/win/settings_file.h"
#include "menus/birth_file.h"
#include "net/connection.h"
#include "net/packet.h"
#include "net/packet_types.h"
#include "platform/clock.h"
#include "script/interpreter.h"
#include "script/script_calls.h"
#include "state/account.h"
#include "state/audio.h"
#include "state/audio_settings.h"
#include "state/birth.h"
#include "state/login.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr version_type NOTES_AFTER{4, 5, 7, 0, 0, 0};
constexpr version_type MODE_FLAGS_AFTER{4, 4, 9, 2, 0, 0};
constexpr version_type SLOT_COUNTS_AFTER{4, 5, 8, 1, 0, 0};
constexpr version_type FREE_SLOT_KINDS_AFTER{4, 5, 8, 1, 0, 1};
constexpr version_type KIND_LIMITS_FROM{4, 9, 0, 5, 0, 0};
constexpr version_type REORDER_FROM{4, 7, 3, 0, 0, 0};

constexpr int MODE_PVP = 0x80, MODE_IDDC = 0x40;
constexpr int MAX_LISTED = 16;
constexpr int NEW_NAME_LENGTH = 15;

struct Entry {
    std::int16_t flags = 0;
    std::string colour, name, note;
    std::int16_t level = 0, race = 0, cls = 0;
};

/// The next entry of the list: none at its end or when it cannot be read.
std::optional<Entry> scan_entry() {
    Entry e;
    const int n = scan_login_reply([&] {
        if (server_newer_than(NOTES_AFTER))
            return Packet_scan(rbuf, "%c%hd%s%s%hd%hd%hd%s", skip, e.flags, e.colour, e.name,
                               e.level, e.race, e.cls, e.note);
        if (server_newer_than(MODE_FLAGS_AFTER))
            return Packet_scan(rbuf, "%c%hd%s%s%hd%hd%hd", skip, e.flags, e.colour, e.name, e.level,
                               e.race, e.cls);
        return Packet_scan(rbuf, "%c%s%s%hd%hd%hd", skip, e.colour, e.name, e.level, e.race, e.cls);
    });
    if (n <= 0 || e.name.empty()) return std::nullopt;
    return e;
}

/// Reads the rest of the list, so that it is not taken for the login status.
void consume_list() {
    while (scan_entry()) {
    }
}

/// The header of an overview; the list that follows a reordering repeats it, unused.
bool scan_header(bool keep = true) {
    std::int32_t words[4];
    if (scan_login_reply([&] {
            return Packet_scan(rbuf, "%c%d%d%d%d", skip, words[0], words[1], words[2], words[3]);
        }) > 0) {
        if (!keep) return true;
        server_flags = {static_cast<std::uint32_t>(words[0]), static_cast<std::uint32_t>(words[1]),
                        static_cast<std::uint32_t>(words[2]), static_cast<std::uint32_t>(words[3])};
        return true;
    }
    log_message("Packet scan error when trying to read server flags.");
    quit_requested = true;
    return false;
}

void put(int row, int col, Attr attr, std::string_view text) {
    Term_putstr(col, row, WHOLE_TEXT, attr, text);
}

std::string uppercase_first(std::string name) {
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string_view race_name(int race) {
    const race_info* r = race_entry(race);
    return r ? std::string_view(r->name) : "?";
}
std::string_view class_name(int cls) {
    const class_info* c = class_entry(cls);
    return c ? std::string_view(c->name) : "?";
}

/// The limits of the account on this server.
struct Slots {
    int base = 0, iddc = 0, pvp = 0, exclusive = 0, total = 0;
};

Slots account_slots() {
    Slots s;
    const std::uint32_t w = server_flags.slots;
    s.base = (w & 0xFF) ? w & 0xFF : 8;
    s.iddc = (w >> 8 & 0xFF) ? w >> 8 & 0xFF : 2;
    s.pvp = (w >> 16 & 0xFF) ? w >> 16 & 0xFF : 1;
    // Slots of a kind that is not enabled are no slots at all.
    if (!iddc_slots_enabled) s.iddc = 0;
    if (!pvp_slots_enabled) s.pvp = 0;
    // Older servers keep one slot of each kind that they enable.
    if (!server_newer_than(SLOT_COUNTS_AFTER))
        s.iddc = std::min(s.iddc, 1), s.pvp = std::min(s.pvp, 1);
    s.exclusive = s.iddc + s.pvp;
    return s;
}

/// With -R: the birth file's choices become the current ones, when there is one.
bool reincarnate_from_birth_file() {
    birth_choices.previous_known = false;
    load_birth_file(character_name);
    birth_choices_type& b = birth_choices;
    if (!b.previous_known) return false;
    b.sex = b.previous_sex;
    b.race = b.previous_race;
    b.pclass = b.previous_class;
    b.trait = b.previous_trait;
    return true;
}

class Overview {
public:
    void run();

private:
    void draw_frame();
    bool list_pass();
    void draw_free_slots();
    void draw_menu();
    bool keys();
    bool name_new_character(bool exclusive);
    bool reorder(int mode);
    int read_letter();

    Slots slots_;
    bool reorder_allowed_ = false;
    int first_row_ = 4;
    int menu_row_ = 0;
    int prompt_row_ = 0;
    bool new_allowed_ = false;
    bool exclusive_allowed_ = false;
    bool account_name_listed_ = false;
    int pvp_count_ = 0, iddc_count_ = 0;
    std::vector<std::string> names_;
};

void Overview::draw_frame() {
    Slots& s = slots_;
    if (server_kind_arcade) {
        put(21, 10, TERM_SLATE, "The server is running 'ARCADE_SERVER' settings.");
        if (server_older_than(KIND_LIMITS_FROM)) s.iddc = s.pvp = s.exclusive = 0;
    }
    if (server_kind_rpg) {
        if (!server_kind_arcade)
            put(21, 10, TERM_SLATE, "The server is running 'IRONMAN_SERVER' settings.");
        if (server_older_than(KIND_LIMITS_FROM)) {
            s.iddc = s.pvp = s.exclusive = 0;
            if (!server_kind_bit5) s.base = 1;
        }
    }
    s.total = s.base + s.exclusive;
    if (server_kind_test) put(22, 25, TERM_SLATE, "The server is running 'TEST_SERVER' settings.");
    else if (server_kind_fun)
        put(22, 25, TERM_SLATE, "The server is running 'FUN_SERVER' settings.");
    if (server_kind_party)
        put(23, 25, TERM_SLATE, "This server is running 'PARTY_SERVER' settings.");

    put(0, 30, TERM_L_GREEN, "Character Overview");
    if (s.exclusive != 0)
        put(1, 10, TERM_L_GREEN,
            format_str("(You can create up to %d+%d different characters to play with)", s.base,
                       s.exclusive));
    else if (s.total == 1)
        put(1, 10, TERM_L_GREEN, "(You can create only ONE characters at a time to play with)");
    else
        put(1, 10, TERM_L_GREEN,
            format_str("(You can create up to %d different characters to play with)", s.total));

    if (audio_available) {
        if (!audio_play_music(exec_lua("return get_music_index(\"account\")")))
            audio_play_music(-4);
        audio_play_ambient(exec_lua("return get_sound_index(\"ambient_fireplace\")"));
    }

    for (const int col : {1, 78}) put(7, col, TERM_FIRE, "^");
    for (const int col : {0, 77}) put(8, col, TERM_FIRE, " * ");
    for (const int col : {0, 77}) put(9, col, TERM_EMBER, " # ");
    for (const int col : {1, 78}) {
        for (int row = 10; row <= 13; ++row) put(row, col, TERM_UMBER, "|");
        put(14, col, TERM_L_DARK, "~");
    }

    reorder_allowed_ = !server_older_than(REORDER_FROM);
    int title_row = 3;
    first_row_ = 4;
    if (s.total > 15) {
        s.total = MAX_LISTED;
        first_row_ = 2;
        reorder_allowed_ = false;
        title_row = -1;
    } else if (s.total > 12) {
        title_row = 2;
        first_row_ = 3;
    }
    if (title_row >= 0)
        put(title_row, 2, TERM_L_GREEN,
            reorder_allowed_ ? "Choose an existing character: (S/I/A to reorder)"
                             : "Choose an existing character:");
}

/// False when the character named on the command line was listed: it is logged in at once.
bool Overview::list_pass() {
    names_.clear();
    pvp_count_ = iddc_count_ = 0;
    account_name_listed_ = false;
    while (const auto entry = scan_entry()) {
        const Entry& e = *entry;
        if (std::ssize(names_) >= slots_.total) continue;
        if (e.name == character_name) {
            consume_list();
            return false;
        }
        if (e.name == account_name) account_name_listed_ = true;
        const int row = first_row_ + static_cast<int>(names_.size());
        const char letter = static_cast<char>('a' + names_.size());
        names_.push_back(e.name);
        put(row, 4, TERM_WHITE, std::string(73, ' '));
        put(row, 4, TERM_WHITE,
            format_str("%c) %s%s (%d), %s %s", letter, e.colour, e.name, e.level, race_name(e.race),
                       class_name(e.cls)));
        if (e.flags & MODE_PVP) put(row, 52, TERM_WHITE, e.colour + "PVP"), ++pvp_count_;
        if (e.flags & MODE_IDDC) put(row, 52, TERM_WHITE, e.colour + "IDDC"), ++iddc_count_;
        if (!e.note.empty()) put(row, 57, TERM_WHITE, e.colour + e.note);
    }
    existing_character_count = static_cast<std::int32_t>(names_.size());
    return true;
}

void Overview::draw_free_slots() {
    int pvp = pvp_count_, iddc = iddc_count_;
    const int listed = static_cast<int>(names_.size());
    for (int row = first_row_ + slots_.total - 1; row >= first_row_ + listed; --row) {
        std::string_view text = "<free slot>";
        if (server_newer_than(FREE_SLOT_KINDS_AFTER)) {
            if (slots_.exclusive != 0 && pvp < slots_.pvp)
                text = "<free PvP-exclusive slot>", ++pvp;
            else if (slots_.exclusive != 0 && iddc < slots_.iddc)
                text = "<free IDDC-exclusive slot>", ++iddc;
        } else if (slots_.exclusive == 2) {
            if (pvp == 0) text = "<free PvP-exclusive slot>", pvp += slots_.pvp;
            else if (iddc == 0) text = "<free IDDC-exclusive slot>", iddc += slots_.iddc;
        }
        put(row, 4, TERM_SLATE, text);
    }
}

void Overview::draw_menu() {
    const int total = slots_.total;
    const int listed = static_cast<int>(names_.size());
    const int row = first_row_ + (total >= 11 ? total : 11) + 1;
    menu_row_ = row;
    prompt_row_ = total <= 13 ? row + 3 : row + 2;
    new_allowed_ = listed - pvp_count_ - iddc_count_ < total - slots_.pvp - slots_.iddc;
    exclusive_allowed_ = false;
    const auto maximum_reached = [&] {
        put(row, 2, TERM_L_GREEN, format_str("(Maximum of %d character reached.", total));
        put(row + 1, 2, TERM_L_GREEN, " Get rid of one (suicide) before creating another.)");
    };
    const bool exclusive_free = pvp_count_ < slots_.pvp || iddc_count_ < slots_.iddc;
    if (slots_.exclusive != 0 && exclusive_free) {
        if (listed >= total) {
            maximum_reached();
        } else {
            exclusive_allowed_ = true;
            if (new_allowed_) put(row, 2, TERM_L_GREEN, "N) Create a new character");
            if (!first_start || listed != 0)
                put(row + 1, 2, TERM_L_GREEN,
                    "E) Create a new slot-exclusive character (IDDC or PvP only)");
        }
    } else if (listed >= total) {
        maximum_reached();
    } else if (new_allowed_) {
        put(row, 2, TERM_L_GREEN, "N) Create a new character");
    }
    const int quit_row = total <= 13   ? row + 6
                         : total == 14 ? row + 5
                         : total == 15 ? row + 4
                                       : row + 3;
    put(quit_row, 2, TERM_L_GREEN, "Q) Quit the game");
}

/// A letter of a listed character, or -1 for ESC.
int Overview::read_letter() {
    for (;;) {
        const Key key = read_key();
        if (key == ESCAPE) return -1;
        const int index = key - 'a';
        if (index >= 0 && index < std::ssize(names_)) return index;
    }
}

bool Overview::reorder(int mode) {
    constexpr std::string_view first_prompts[] = {
        "", "Press the slot letter of the first of two characters to swap..",
        "Press the slot letter of the character to move..",
        "Press the slot letter of the character to move.."};
    constexpr std::string_view second_prompts[] = {
        "", "Press the slot letter of the second of two characters to swap..",
        "Press the slot letter of a character before which to insert..",
        "Press the slot letter of a character after which to insert.."};
    const std::string blank(63, ' ');
    const auto clear_rows = [&] {
        put(prompt_row_, 5, TERM_WHITE, blank);
        put(prompt_row_ + 1, 5, TERM_WHITE, blank);
    };
    put(prompt_row_, 5, TERM_L_BLUE, first_prompts[mode]);
    const int first = read_letter();
    if (first < 0) {
        clear_rows();
        return false;
    }
    put(prompt_row_ + 1, 5, TERM_SLATE, format_str("Selected: %c) %s", 'a' + first, names_[first]));
    put(prompt_row_, 5, TERM_WHITE, blank);
    put(prompt_row_, 5, TERM_L_BLUE, second_prompts[mode]);
    const int second = read_letter();
    clear_rows();
    if (second < 0) return false;

    const std::string request = format_str("***%c%c%c", 'a' + first, 'a' + second, mode);
    Sockbuf_advance(rbuf, rbuf.ptr);
    if (Packet_pack(wbuf, "%c%s", PKT_LOGIN, request) <= 0 || net_send_now() == -1) return false;
    return scan_header(false);
}

bool Overview::name_new_character(bool exclusive) {
    std::string name = !character_name.empty()        ? character_name
                       : !dead_character_name.empty() ? dead_character_name
                       : !account_name_listed_        ? account_name
                                                      : std::string();
    const bool full_list = slots_.total == MAX_LISTED;
    if (full_list)
        put(prompt_row_, 35, TERM_SLATE, "(Keep blank to pick a random name, ESC to cancel)");
    else put(prompt_row_ + 1, 4, TERM_SLATE, "(Keep blank to pick a random name, ESC to cancel)");
    for (;;) {
        put(prompt_row_, 4, TERM_YELLOW, "New name: ");
        Term_gotoxy(14, prompt_row_);
        if (!input_line(name, NEW_NAME_LENGTH, INPUT_PLAIN)) {
            Term_erase(0, prompt_row_, 80);
            if (!full_list) Term_erase(0, prompt_row_ + 1, 80);
            return false;
        }
        if (name.empty()) {
            name = random_character_name();
            continue;
        }
        break;
    }
    const auto first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string()
                                      : name.substr(first, name.find_last_not_of(' ') - first + 1);
    name = uppercase_first(name);
    if (exclusive) birth_choices.sex |= SPECIAL_SLOT_BITS;
    Term_clear();
    character_name = name;
    return true;
}

/// True when the overview is done.
bool Overview::keys() {
    const int listed = static_cast<int>(names_.size());
    Term_park_cursor();
    const Key key = read_key();
    if (key >= 'a' && key < 'a' + listed) {
        Term_clear();
        character_name = names_[key - 'a'];
        return true;
    }
    switch (key) {
    case 'N':
        if (new_allowed_ && listed < slots_.total) return name_new_character(false);
        break;
    case 'E':
        if (exclusive_allowed_ && !first_start && listed < slots_.total)
            return name_new_character(true);
        break;
    case 'S':
    case 'I':
    case 'A':
        if (!reorder_allowed_) break;
        if (reorder(key == 'S' ? 1 : key == 'I' ? 2 : 3)) {
            if (!list_pass()) return true;
            draw_free_slots();
            draw_menu();
        }
        return quit_requested;
    case 'Q':
    case ctrl('Q'): quit_with_message(); return true;
    case ctrl('T'):
        save_screenshot_xhtml("screenshot????", 2);
        Term_fresh();
        platform::sleep_milliseconds(1000);
        Term_erase(0, 0, REST_OF_ROW);
        put(0, 30, TERM_L_GREEN, "Character Overview");
        break;
    default: break;
    }
    return false;
}

void Overview::run() {
    slots_ = account_slots();
    draw_frame();
    if (!list_pass()) return;
    draw_free_slots();
    draw_menu();
    while (!keys()) {
    }
}

} // namespace

void character_overview() {
    if (rbuf.peek() == PKT_QUIT) {
        quit_requested = true;
        std::string reason;
        scan_login_reply([&] { return Packet_scan(rbuf, "%c%s", skip, reason); });
        log_message(reason);
        if (reason.find("a different name") != std::string::npos) account_name.clear();
        else if (reason.find("enter a password") != std::string::npos) password_only_prompt = true;
        return;
    }
    quit_deferred = false;
    if (!scan_header()) return;

    save_login_ini();
    for (std::size_t bit = 0; bit < server_kind_flags.size(); ++bit)
        if (server_flags.kind & (1u << bit)) *server_kind_flags[bit] = true;
    if (server_flags.account & ACCOUNT_PARTY_SIDEBAR) party_sidebar = true;
    if (!(server_flags.account & ACCOUNT_BIG_MAP) &&
        (map_view_cols != MAP_VIEW_COLS || map_view_rows != MAP_VIEW_ROWS)) {
        map_view_cols = MAP_VIEW_COLS;
        map_view_rows = MAP_VIEW_ROWS;
        resize_hook(SCREEN_COLS, SCREEN_ROWS);
    }
    server_temp_flags = server_flags.temp;

    ensure_lua_opened();
    if (!character_name.empty()) {
        character_name = uppercase_first(character_name);
        if (auto_reincarnate && reincarnate_from_birth_file()) {
            consume_list();
            return;
        }
    }
    Term_clear();
    Overview().run();
}
