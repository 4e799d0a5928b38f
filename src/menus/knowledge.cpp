/*
 * Shows a two-column menu of things to look up and runs the action behind the key pressed. Most
 * keys are found in the entries table, whose actions open a text page, send a list request to the
 * server, start a local screen or hand a folder or web page to the desktop. A few keys with needs
 * of their own are handled in knowledge_menu() before the table is searched. The menu stays in its
 * loop after an action, and prompt_active is set again each time because the screens opened from
 * here share that flag.
 */
#include "menus/knowledge.h"

#include "common/format.h"
#include "common/paths.h"
#include "common/scope.h"
#include "common/settings.h"
#include "common/term.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "frontend/win/settings_file.h"
#include "menus/guide.h"
#include "menus/lore_artifact.h"
#include "menus/lore_monster.h"
#include "menus/motd.h"
#include "menus/server_pager.h"
#include "menus/spoiler.h"
#include "net/send.h"
#include "platform/files.h"
#include "platform/process.h"
#include "screens/item_screens.h"
#include "screens/lag_meter.h"
#include "screens/message_recall.h"
#include "state/message_log.h"
#include "state/player.h"
#include "state/server.h"
#include "state/text_pages.h"
#include "ui/key_reader.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <array>
#include <climits>
#include <span>

namespace {

constexpr std::string_view TITLE = "Display current knowledge";
/// The player's mode bit of an everlasting character.
constexpr std::uint16_t MODE_EVERLASTING = 8;
// The path is drawn from column 44, after four spaces, so 35 characters end at column 78.
constexpr std::size_t PATH_ROW_WIDTH = 35;
/// A split earlier than this leaves too little on the first row.
constexpr std::size_t SHORTEST_FIRST_PART = 20;
// A monster request packs its answers into one number: level times 100000 plus the key's code.
// Level 30 with 'D' (68) gives 3000068. The highest level, 255, reaches only 25500000 before the
// key is added, so UNIQUES_FLAG above it cannot collide.
constexpr int LEVEL_FACTOR = 100000;
constexpr int UNIQUES_FLAG = 100000000;
constexpr int UNIQUES_ALIVE = 100000, UNIQUES_BOSSES = 200000;
// Compared with server_newer_than(), so this very version is not yet asked for a level. The two
// versions below are tested with server_older_than() and count themselves in.
constexpr version_type LEVELS_ASKED_AFTER{4, 5, 4, 0, 0, 0};
constexpr version_type UNIQUES_FLAG_FROM{4, 7, 3, 0, 0, 0};
constexpr version_type UNIQUES_ASKED_FROM{4, 8, 1, 0, 0, 0};
constexpr std::int32_t MAX_LEVEL = 255;

// The server's lists.
enum Request {
    // These numbers are sent to the server as they are, so they must not be renumbered.
    ASK_UNIQUES = 1,
    ASK_DEATHS = 9,
    ASK_SETTINGS = 10,
    ASK_MONSTERS = 11,
    ASK_OBJECTS = 12,
    ASK_HOUSES = 13,
    ASK_TRAPS = 14,
    ASK_DEPTHS = 15,
    ASK_NEWS = 16
};

/// The key of an answer to a sub-prompt, 0 for ESC and the keys below it.
int prompt_answer(std::string_view prompt) {
    Key key = 0;
    {
        // The inner block ends menu_active as soon as the key is read, before the caller goes on
        // to another prompt or to sending.
        const ScopedValue<bool> menu(menu_active, true);
        prompt_key(prompt, key);
    }
    // A byte above 127 counts as below Escape, as a signed char would.
    const int code = static_cast<unsigned char>(key);
    // The result is 0 or a code from 28 to 127: '@' gives 64, while ESC (27) and a byte of 200
    // both give 0. Callers treat 0 as "all".
    return code <= ESCAPE || code > SCHAR_MAX ? 0 : code;
}

void open_text_page(int page) {
    // browse_special_file() takes no argument; the page number reaches it through this global,
    // which must be set first.
    special_file_number = page;
    browse_special_file();
}

void ask(int request) {
    Send_special_line(request, 0);
}

// Sends one number made of the kind, the minimum level and the uniques flag, as far as the
// server's version knows them. SPACE is not sent as a kind: it becomes kind 0 plus the flag. On a
// server older than the flag it therefore asks for the same as ESC.
void ask_monsters() {
    const int key =
        prompt_answer("What kind of monsters? (ESC for all, @ for learnt, SPACE for uniques):");
    const bool uniques = key == ' ';
    const int kind = uniques ? 0 : key;
    int value = kind;
    if (server_newer_than(LEVELS_ASKED_AFTER)) {
        const int level = prompt_quantity("Specify minimum level? (ESC for none): ", MAX_LEVEL);
        value = level * LEVEL_FACTOR + kind;
        if (!server_older_than(UNIQUES_FLAG_FROM) && uniques) value += UNIQUES_FLAG;
    }
    Send_special_line(ASK_MONSTERS, value);
}

// Older servers get the text page without a question. For the others the key chooses one of three
// values; 'a' and '!' work too, though the prompt does not list them, and any other key asks for
// all.
void ask_uniques() {
    if (server_older_than(UNIQUES_ASKED_FROM)) {
        open_text_page(PAGE_UNIQUES);
        return;
    }
    const int key =
        prompt_answer("Which uniques? (ESC for all, SPACE for alive, 'b' or 'e' for bosses)");
    const int value = key == ' ' || key == 'a'                 ? UNIQUES_ALIVE
                      : key == 'b' || key == 'e' || key == '!' ? UNIQUES_BOSSES
                                                               : 0;
    Send_special_line(ASK_UNIQUES, value);
}

void ask_objects() {
    Send_special_line(ASK_OBJECTS, prompt_answer("What type of objects? (ESC for all):"));
}

/// Folders, web pages and the INI file open in the desktop's own programs.
void open_outside(const std::string& what) {
    platform::start_detached({"xdg-open", what});
}

// Looks for the folder under xtra_dir first. If it is missing, a line in the message log points to
// the 'X' entry and nothing is started.
void open_subfolder(std::string_view name) {
    const std::string path = join_path(xtra_dir, name);
    if (!platform::is_directory(path)) {
        message_add(format_str(
            "\377yA folder '%s' doesn't exist. Press 'X' instead to go to the 'xtra' folder.",
            name));
        return;
    }
    open_outside(path);
}

void open_site_page(std::string_view address) {
    // The bit test gives 8 or 0, which becomes the true or false that address_with_query()
    // expects.
    open_outside(address_with_query(address, player_ptr->mode & MODE_EVERLASTING, server_name));
}

// Drops everything through "://", then cuts at the next '/'. An address without a scheme or
// without a path works as well, since a failed search leaves that end untouched.
std::string_view host_of(std::string_view address) {
    if (const std::size_t scheme = address.find("://"); scheme != npos)
        address.remove_prefix(scheme + 3);
    return address.substr(0, address.find('/'));
}

const std::string& ladder_label() {
    // Static, so the text outlives the call and the returned reference stays valid. It is put
    // together at run time, and 'L' is drawn and handled outside the entries table.
    static const std::string label =
        format_str("Open %s ladder site", host_of(settings::ladder_url));
    return label;
}

// One menu line with its key. The label is a view and must point to text that lasts, such as a
// literal. The action is a plain function pointer, so a lambda used for it cannot capture
// anything.
struct KnowledgeEntry {
    Key key;
    // The letter that draw_entry() puts behind the colour code \377.
    char colour;
    // Column first, then row.
    Point at;
    std::string_view label;
    void (*action)();
};

// The first entry with a matching key wins, so keys must be unique here. They must also differ
// from the keys that knowledge_menu() tests earlier, such as 'l', 'L', '~' and ':', or the entry
// would never be reached. Positions are set by hand; draw_main_menu() uses further rows in both
// columns.
const std::array entries{
    KnowledgeEntry{'1', 'y', {5, 1}, "Artifacts found", [] { open_text_page(PAGE_ARTIFACTS); }},
    KnowledgeEntry{'2', 'y', {5, 2}, "Monsters killed/learnt", ask_monsters},
    KnowledgeEntry{'3', 'y', {5, 3}, "Unique monsters", ask_uniques},
    KnowledgeEntry{'4', 'y', {5, 4}, "Objects", ask_objects},
    KnowledgeEntry{'5', 'y', {5, 5}, "Traps", [] { ask(ASK_TRAPS); }},
    KnowledgeEntry{'a', 'y', {5, 6}, "Players online", [] { open_text_page(PAGE_PLAYERS); }},
    KnowledgeEntry{
        'b', 'y', {5, 7}, "Other players' equipments", [] { open_text_page(PAGE_EQUIPMENT); }},
    KnowledgeEntry{'c', 'y', {5, 8}, "High Scores", [] { open_text_page(PAGE_SCORES); }},
    KnowledgeEntry{'d', 'y', {5, 9}, "Recent Deaths", [] { ask(ASK_DEATHS); }},
    KnowledgeEntry{'e', 'y', {5, 10}, "Lag-o-meter", lagometer_screen},
    KnowledgeEntry{'?', 'y', {5, 12}, "Help", [] { open_text_page(PAGE_HELP); }},
    KnowledgeEntry{'T', 'U', {5, 15}, "Open program folder", [] { open_outside(program_dir); }},
    KnowledgeEntry{'S', 'U', {5, 16}, "Open sound folder", [] { open_subfolder("sound"); }},
    KnowledgeEntry{
        'X', 'U', {5, 17}, "Open xtra folder (fonts/audio)", [] { open_outside(xtra_dir); }},
    KnowledgeEntry{
        'W', 'U', {5, 18}, "Open Cavrune website", [] { open_site_page(settings::website_url); }},
    KnowledgeEntry{'G',
                   'U',
                   {5, 19},
                   "Open git repository site",
                   [] { open_outside(std::string(settings::repository_url)); }},
    KnowledgeEntry{'6', 'y', {40, 1}, "Artifact lore", browse_artifact_lore},
    KnowledgeEntry{'7', 'y', {40, 2}, "Monster lore", browse_monster_lore},
    KnowledgeEntry{'8', 'y', {40, 3}, "Recall depths and towns", [] { ask(ASK_DEPTHS); }},
    KnowledgeEntry{'9', 'y', {40, 4}, "Houses", [] { ask(ASK_HOUSES); }},
    KnowledgeEntry{'0', 'y', {40, 5}, "Wilderness map", [] { cmd_view_map(1); }},
    KnowledgeEntry{'f', 'y', {40, 6}, "News (Message of the day)", [] { ask(ASK_NEWS); }},
    KnowledgeEntry{'h', 'y', {40, 7}, "Intro screen", [] { show_motd(0); }},
    KnowledgeEntry{'i', 'y', {40, 8}, "Server settings", [] { ask(ASK_SETTINGS); }},
    KnowledgeEntry{'j', 'y', {40, 9}, "Message history", show_message_recall},
    KnowledgeEntry{'k', 'y', {40, 10}, "Chat history", show_important_message_recall},
    KnowledgeEntry{'g', 'y', {40, 12}, "The Guide", [] { browse_guide(GUIDE_AT_TOP_LINE, 0, {}); }},
    KnowledgeEntry{'U', 'U', {40, 15}, "Open user folder", [] { open_outside(user_dir); }},
    KnowledgeEntry{'M', 'U', {40, 16}, "Open music folder", [] { open_subfolder("music"); }},
    KnowledgeEntry{'P',
                   'U',
                   {40, 17},
                   "Open Player Stores page",
                   [] { open_site_page(settings::player_stores_url); }},
    KnowledgeEntry{'R',
                   'U',
                   {40, 18},
                   "Open Kestor's monster search",
                   [] { open_outside(std::string(settings::monster_search_url)); }},
    KnowledgeEntry{
        'C', 'o', {40, 21}, "Edit the current config file:", [] { open_outside(ini_file_path); }},
};

// Colours just the key and goes back to white for the bracket and the label: key 'k' with colour
// 'y' is written as "(", yellow k, white ") ", label.
void draw_entry(Key key, char colour, Point at, std::string_view label) {
    Term_putstr(at.x, at.y, WHOLE_TEXT, TERM_WHITE,
                format_str("(\377%c%c\377w) %s", colour, key, label));
}

void draw_main_menu() {
    Term_clear();
    for (const KnowledgeEntry& e : entries) draw_entry(e.key, e.colour, e.at, e.label);
    draw_entry('l', 'y', {40, 13}, "Spoiler files (in lib/game)");
    draw_entry('L', 'U', {40, 19}, ladder_label());
    draw_entry('~', 'o', {5, 21}, "Convert last screenshot to");
    Term_putstr(5, 22, WHOLE_TEXT, TERM_WHITE, "    a PNG and leave this menu:");
    Term_putstr(5, 13, WHOLE_TEXT, TERM_WHITE, "\377s(Type \377y/ex\377s in chat for extra info)");
    Term_putstr(5, 23, WHOLE_TEXT, TERM_WHITE,
                format_str("    %s", last_screenshot_name.empty() ? "- no screenshot taken -"
                                                                  : last_screenshot_name));
    // The path may need two rows; the second part is empty when it fits on one.
    const auto [first, rest] = split_config_path(ini_file_path);
    Term_putstr(40, 22, WHOLE_TEXT, TERM_WHITE, "    " + first);
    if (!rest.empty()) Term_putstr(40, 23, WHOLE_TEXT, TERM_WHITE, "    " + rest);
}

Key read_menu_choice(std::string_view title) {
    Term_putstr(0, 0, WHOLE_TEXT, TERM_BLUE, title);
    Term_park_cursor();
    // Held only while the key is read, so it is over before the chosen action runs.
    const ScopedValue<bool> quiet(macros_disabled, true);
    return read_key();
}

struct SpoilerEntry {
    Key key;
    int row;
    std::string_view file;
    std::string_view label;
    // Passed to browse_spoiler_file() with the file name. It does not follow the order of the
    // rows: traps are 9 on row 7, vaults 6 on row 8.
    int id;
};

constexpr std::array spoiler_entries{
    SpoilerEntry{'k', 2, "k_info.txt", "k_info.txt  - Items (aka objects)", 1},
    SpoilerEntry{'e', 3, "e_info.txt", "e_info.txt  - Ego item powers", 2},
    SpoilerEntry{'r', 4, "r_info.txt", "r_info.txt  - Monsters (races)", 3},
    SpoilerEntry{'E', 5, "re_info.txt", "re_info.txt - Ego monster types (ego races)", 4},
    SpoilerEntry{'a', 6, "a_info.txt", "a_info.txt  - Artifacts (predefined aka true ones)", 5},
    SpoilerEntry{'t', 7, "tr_info.txt", "tr_info.txt - Traps", 9},
    SpoilerEntry{'v', 8, "v_info.txt", "v_info.txt  - Vaults", 6},
    SpoilerEntry{'f', 9, "f_info.txt", "f_info.txt  - Floor tile types", 8},
    SpoilerEntry{'d', 10, "d_info.txt", "d_info.txt  - Dungeons (predefined ones)", 7},
    SpoilerEntry{'s', 11, "st_info.txt", "st_info.txt - Stores", 10},
};

// Reads keys until ESC or Ctrl-Q. The screen is not restored on return, so the caller draws its
// own menu again.
void spoiler_menu() {
    Term_clear();
    prompt_active = true;
    for (const SpoilerEntry& e : spoiler_entries) draw_entry(e.key, 'y', {10, e.row}, e.label);
    for (;;) {
        const Key key = read_menu_choice("Browse spoiler files (in Cavrune's lib/game folder)");
        if (key == ESCAPE || key == ctrl('Q')) return;
        // Tested before the table, so a key handled here would hide a spoiler entry with the same
        // key.
        if (handle_common_menu_key(key, SHOT_WHOLE)) continue;
        const auto entry = std::ranges::find(spoiler_entries, key, &SpoilerEntry::key);
        if (entry == spoiler_entries.end()) sound_bell();
        else browse_spoiler_file(entry->file, entry->id);
    }
}

} // namespace

// Appends the mode and the server's name to the address. Letters, digits and "-._~" stay; any
// other byte becomes '%' and two hex digits. For an everlasting character on "My Server" the added
// part is "?mode=el&server=My%20Server". An address that already has a '?' gets '&' as the joint.
std::string address_with_query(std::string_view address, bool everlasting,
                               std::string_view server) {
    std::string encoded;
    for (const char c : server) {
        if (is_alnum(c) || c == '-' || c == '.' || c == '_' || c == '~') encoded += c;
        else encoded += format_str("%%%02X", static_cast<unsigned char>(c));
    }
    return format_str("%s%cmode=%s&server=%s", address, contains(address, '?') ? '&' : '?',
                      everlasting ? "el" : "nel", encoded);
}

// Splits a path of more than 35 characters, preferably behind a slash. Only the last slash at or
// before index 35 is considered. At index 24 it ends a first row of 25 characters; at index 10 the
// row would be shorter than 20, so the cut falls at 35 regardless. The rest is held to one row, so
// a very long path loses its end.
std::pair<std::string, std::string> split_config_path(std::string_view path) {
    if (path.size() <= PATH_ROW_WIDTH) return {std::string(path), {}};
    std::size_t first = PATH_ROW_WIDTH;
    // The path is longer than 35 here, so index 35 exists.
    for (std::size_t p = PATH_ROW_WIDTH; p >= 1; --p) {
        if (path[p] != '/') continue;
        // A slash at index 35 itself leaves the cut at 35 and begins the second row.
        if (p < PATH_ROW_WIDTH && p + 1 >= SHORTEST_FIRST_PART) first = p + 1;
        break;
    }
    return {std::string(path.substr(0, first)), cut_to(path.substr(first), PATH_ROW_WIDTH)};
}

void knowledge_menu() {
    const MenuScreen screen;
    const ScopedValue<bool> asking(prompt_active, true);
    draw_main_menu();
    for (;;) {
        const Key key = read_menu_choice(TITLE);
        if (key == ESCAPE || key == ctrl('Q')) return;
        if (key == ':') {
            upcalls.open_chat_line();
        } else if (key == ctrl('T')) {
            // The menu is drawn again after the screenshot is saved.
            save_screenshot_xhtml("screenshot????", SHOT_FULL_MENU);
            draw_main_menu();
        } else if (key == 'L') {
            open_outside(std::string(settings::ladder_url));
        } else if (key == '~') {
            // A successful conversion closes the menu; otherwise it stays open for another key.
            if (screenshot_to_png()) return;
        } else if (key == 'l') {
            spoiler_menu();
            // spoiler_menu() and the pages it opens use the same flag and screen, so both are set
            // up again.
            prompt_active = true;
            draw_main_menu();
        } else if (const auto e = std::ranges::find(entries, key, &KnowledgeEntry::key);
                   e != entries.end()) {
            e->action();
            // An action may have cleared the flag, and this menu is still waiting for a key.
            prompt_active = true;
        } else {
            sound_bell();
        }
    }
}
