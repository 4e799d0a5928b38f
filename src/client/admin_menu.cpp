/*
 * Shows the administrator's tree of menus and turns choices into short texts for the server.
 * admin_menu opens the top menu. Each menu is an AdminMenu whose run loop draws the entries, reads
 * a key and hands it to a lambda, which carries out the command, opens a deeper menu or reports
 * the key as unknown. Apart from the log page and the script upload, server commands pass through
 * send_admin, which cuts the text at its first 0 byte. The order of bytes in a record and the
 * values kept away from 0 follow from that cut.
 */
#include "client/admin_menu.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/random.h"
#include "common/term.h"
#include "common/version.h"
#include "net/file_transfer.h"
#include "net/send.h"
#include "script/script_calls.h"
#include "state/items.h"
#include "state/message_log.h"
#include "state/player.h"
#include "state/server.h"
#include "ui/key_reader.h"
#include "ui/menu.h"
#include "ui/prompts.h"

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int SCREENSHOT_MODE = 2;
constexpr int TITLE_ROW = 2, FIRST_ENTRY_ROW = 4, LOWEST_COMMAND_ROW = 14;

// The administrator packet's command numbers: the menu that sent it.
enum AdminCommand {
    ADMIN_LEVEL = 1,
    ADMIN_BUILD = 2,
    ADMIN_SUMMON = 3,
    ADMIN_GENERATE = 4,
    ADMIN_PLAYER = 5,
    ADMIN_SCRIPT = 9,
};

// This bound is exclusive, being tested with server_newer_than, while DUNGEON_FLAGS_FROM is
// inclusive. A server that takes custom flags is thus also one that takes themes, which the record
// in add_dungeon relies on.
constexpr version_type DUNGEON_THEME_AFTER{4, 5, 6, 0, 0, 1};
constexpr version_type DUNGEON_FLAGS_FROM{4, 9, 0, 5, 0, 0};
/// The server's log, as a text page.
constexpr int SERVER_LOG_PAGE = 8;
constexpr int SCRIPT_LINE_SENT = 79, SCRIPT_LINE_LOCAL = 80;

/// The text goes out up to its first 0 byte, which a value of 0 therefore puts an end to.
void send_admin(int command, std::string_view text) {
    // find gives npos when there is no 0 byte, and substr then takes the whole text. Of a T
    // followed by 0, only the T is sent.
    Send_master(command, text.substr(0, text.find('\0')));
}

char byte_of(int value) {
    // Keeps the low eight bits, so a negative value wraps: -5 becomes the byte 251.
    return static_cast<char>(value & 0xFF);
}

/// False when the menu closes.
using KeyHandler = bool (*)(Key key);

struct AdminEntry {
    Key key;
    std::string_view label;
};

/// A menu of the tree: drawn, then keys until its handler or ESC ends it. Keys that the handler
/// does not claim ring the bell; Ctrl-T and ':' work everywhere.
class AdminMenu {
public:
    // Holds views only, so the title and the entries must outlive the menu. A constexpr table
    // does; a vector built at run time has to be a named local that stays alive during run.
    AdminMenu(std::string_view title, std::span<const AdminEntry> entries)
        : title_(title), entries_(entries) {}

    void draw() const {
        Term_clear();
        Term_putstr(0, TITLE_ROW, WHOLE_TEXT, TERM_L_BLUE, title_);
        int row = FIRST_ENTRY_ROW;
        for (const AdminEntry& entry : entries_)
            Term_putstr(5, row++, WHOLE_TEXT, TERM_WHITE, entry.label);
        // One blank row follows the entries, but the prompt never rises above row 14: 3 entries
        // end at row 6 and still prompt at 14, while 14 entries fill rows 4 to 17 and prompt at
        // 19.
        Term_putstr(0, std::max(row + 1, LOWEST_COMMAND_ROW), WHOLE_TEXT, TERM_WHITE, "Command: ");
    }

    /// `handle` answers false for a key it does not know.
    template <class Handle>
    void run(Handle handle, bool redraw_after = true) const {
        bool drawn = false;
        for (;;) {
            if (!drawn) draw();
            drawn = true;
            const Key key = read_menu_key();
            // Taken before the handler, so no handler can give ESC a meaning of its own.
            if (key == ESCAPE) return;
            const AdminAction action = handle(key);
            if (action == AdminAction::leave) return;
            // The handler has first claim on a key; the common keys are tried only after it
            // answered unknown.
            if (action == AdminAction::unknown && !handle_common_menu_key(key, SCREENSHOT_MODE))
                sound_bell();
            clear_topline_force();
            // A handler may have covered the screen with another menu, so by default the list is
            // redrawn after each key. With redraw_after false only done skips this; after an
            // unknown key the list is still redrawn, as a common key may have been carried out.
            if (redraw_after || action != AdminAction::done) drawn = false;
        }
    }

    enum class AdminAction { done, unknown, leave };

private:
    std::string_view title_;
    std::span<const AdminEntry> entries_;
};
using AdminAction = AdminMenu::AdminAction;

std::string ask_text(std::string_view prompt, int length, std::string initial = {}) {
    std::string answer = std::move(initial);
    // ESC gives the empty text even where `initial` was not empty, so callers cannot tell ESC from
    // an empty answer.
    if (!prompt_string(prompt, answer, length)) answer.clear();
    return answer;
}

// ---- Level commands

/// The flag bits of the add-dungeon record's three flag bytes.
enum DungeonFlags {
    // First byte.
    NO_SIMPLE_STORES = 8,
    HIDDEN_LIBRARY = 4,
    // Goes with NOT_MAPPABLE_2 in the second byte: add_dungeon sets both or neither.
    NOT_MAPPABLE_1 = 2,
    // Second byte.
    HELLISH = 4,
    NOT_MAPPABLE_2 = 8,
    IRONMAN = 16,
    TOWNS_ON_PREMATURE_RECALL = 32,
    TOWNS_RANDOMLY = 64,
    TOWNS_FIXED = 128,
    // Third byte.
    MISC_IRON_STORES = 4,
    RANDOM_RECALL_INTERVALS = 8,
};
// Indexed by the answer less one: 1, 2 and 3 give 16, 32 and 64.
constexpr int FREQUENCY_BITS[] = {16, 32, 64};
constexpr int FREQUENCY_ANY_OTHER = 128;
constexpr int THEME_SETS_TYPE = 100;

/// The hexadecimal answer right-aligned in eight characters, padded with '0'.
std::string hex_flags(std::string_view prompt) {
    std::string answer = ask_text(prompt, 8);
    // The limit of eight characters keeps the subtraction from going below 0. "1F" becomes
    // "0000001F", and ESC becomes eight zeros. The fixed width lets the three answers stand back
    // to back with no separator.
    return std::string(8 - answer.size(), '0') + answer;
}

/// False when the theme chose the dungeon's type, which sends the short record.
bool add_dungeon() {
    const bool themed = server_newer_than(DUNGEON_THEME_AFTER);
    const bool custom_flags = !server_older_than(DUNGEON_FLAGS_FROM);
    int theme = 0;
    if (themed) {
        // ESC gives an empty text, for which atoi yields 0, the same as the suggested answer.
        theme = std::atoi(
            ask_text("Theme (ESC/0 = default vanilla, +100 to set type instead): ", 3, "0")
                .c_str());
        if (theme >= THEME_SETS_TYPE) {
            // The excess over 100 goes out negated: an answer of 105 gives 100 - 105 = -5, the
            // byte 251. The other fields are fixed, so none of the later questions is asked.
            std::string record = {'D', 1, 127, 'd', 1, 1, 1, byte_of(THEME_SETS_TYPE - theme), 0};
            send_admin(ADMIN_LEVEL, record);
            return false;
        }
    }
    int base = prompt_quantity("Base level: ", 127);
    // A 0 byte here would end the record right after the D, so 0 turns into level 1. The depth
    // below gets 3 in the same way.
    if (base == 0) base = 1;
    int depth = prompt_quantity("Max depth (1-127): ", 127);
    if (depth == 0) depth = 3;
    const char tower = get_check2("Is it a tower?", false) ? 't' : 'd';
    // Each flag byte starts at 1, a bit that no flag uses, so that none of them is ever 0 and cuts
    // the record short. As each flag is added at most once, adding works like setting bits:
    // hellish and not mappable give second = 1 + 4 + 8 = 13 and first = 1 + 2 = 3.
    int first = 1, second = 1, third = 1;
    if (get_check2("Hellish?", false)) second += HELLISH;
    if (get_check2("Not mappable?", false)) {
        first += NOT_MAPPABLE_1;
        second += NOT_MAPPABLE_2;
    }
    const bool ironman = get_check2("Ironman?", true);
    if (ironman) {
        second += IRONMAN;
        // Shared by two branches below, of which at most one runs, so its flag is never added
        // twice.
        const auto town_placement = [&] {
            second += get_check2("Generate towns randomly (y) or in fixed intervals (n) ?", false)
                          ? TOWNS_RANDOMLY
                          : TOWNS_FIXED;
        };
        if (get_check2("Recallable from, before reaching its end?", false)) {
            if (get_check2("Random recall depth intervals (y) or fixed ones (n) ?", false))
                third += RANDOM_RECALL_INTERVALS;
            const int frequency = prompt_quantity("Frequency (random)? (1=often..4=rare): ", 4);
            // An answer of 2 adds 32; anything outside 1 to 3 adds 128. The range test also keeps
            // the index within the array.
            third += frequency >= 1 && frequency <= 3 ? FREQUENCY_BITS[frequency - 1]
                                                      : FREQUENCY_ANY_OTHER;
            if (get_check2("Generate towns inbetween?", false)) {
                if (get_check2("Generate towns when premature recall is allowed?", false))
                    second += TOWNS_ON_PREMATURE_RECALL;
                else town_placement();
            }
        } else if (get_check2("Generate towns inbetween?", false)) {
            town_placement();
        }
    }
    bool ask_library = true;
    if (get_check2("Disallow generation of simple stores (misc iron + low level)?", false)) {
        first += NO_SIMPLE_STORES;
    } else if (get_check2("Generate misc iron stores (RPG rules style)?", false)) {
        third += MISC_IRON_STORES;
        // Only this choice skips the library question; after simple stores are disallowed it is
        // still asked.
        ask_library = false;
    }
    if (ask_library && get_check2("Generate at least the hidden library?", false))
        first += HIDDEN_LIBRARY;

    // The last byte is the theme, raised by one when flag texts follow: theme 0 goes out as 1,
    // since a 0 would cut the flags off. Without those texts theme 0 may stay 0, as nothing comes
    // after it.
    std::string record = {'D',
                          byte_of(base),
                          byte_of(depth),
                          tower,
                          byte_of(first),
                          byte_of(second),
                          byte_of(third),
                          themed ? byte_of(theme + (custom_flags ? 1 : 0)) : '\0'};
    if (custom_flags) {
        record += hex_flags("Custom DF1 flags (string of 8 hex chars, logical OR): ");
        record += hex_flags("Custom DF2 flags (string of 8 hex chars, logical OR): ");
        record += hex_flags("Custom DF3 flags (string of 8 hex chars, logical OR): ");
    }
    record += '\0';
    send_admin(ADMIN_LEVEL, record);
    return true;
}

constexpr AdminEntry LEVEL_ENTRIES[] = {
    {'1', "(1) Static your current level"},
    {'2', "(2) Unstatic your current level"},
    {'3', "(3) Add dungeon"},
    {'4', "(4) Remove dungeon"},
    {'5', "(5) Town generation"},
    {'6', "(6) Save level to module file"},
    {'7', "(7) Load level from module file"},
    {'8', "(8) Generate a blank level"},
    {'9', "(9) Set entry position"},
};

void send_level_text(char letter, std::string_view prompt) {
    std::string name;
    if (prompt_string(prompt, name, 19)) send_admin(ADMIN_LEVEL, letter + name);
}

void level_commands() {
    AdminMenu("Level commands", LEVEL_ENTRIES).run([](Key key) {
        switch (key) {
        case '1': send_admin(ADMIN_LEVEL, "s"); break;
        case '2': send_admin(ADMIN_LEVEL, "u"); break;
        case '3':
            if (!add_dungeon()) {
                // run returns at once on leave, before its own clearing of the top line, so the
                // handler has to do it here.
                clear_topline_force();
                return AdminAction::leave;
            }
            break;
        case '4': send_admin(ADMIN_LEVEL, "R"); break;
        case '5':
            send_admin(ADMIN_LEVEL,
                       std::string{'T', byte_of(prompt_quantity("Base level: ", 127))});
            break;
        case '6': send_level_text('S', "Save module name (max 19 char):"); break;
        case '7': send_level_text('L', "Load module name (max 19 char):"); break;
        case '8': send_level_text('B', "WxH string (eg. 1x1-5x5):"); break;
        case '9': {
            std::string entry;
            // The typed character is itself the whole text, with no command letter before it, so
            // it has to differ from the letters used above.
            if (prompt_string("Set level entry (> < or +):", entry, 1))
                send_admin(ADMIN_LEVEL, entry);
            break;
        }
        default: return AdminAction::unknown;
        }
        return AdminAction::done;
    });
}

// ---- Building

constexpr AdminEntry BUILD_ENTRIES[] = {
    {'1', "(1) Granite Mode"},   {'2', "(2) Permanent Mode"},    {'3', "(3) Tree Mode"},
    {'4', "(4) Evil Tree Mode"}, {'5', "(5) Grass Mode"},        {'6', "(6) Dirt Mode"},
    {'7', "(7) Floor Mode"},     {'8', "(8) Special Door Mode"}, {'9', "(9) Signpost"},
    {'0', "(0) Any feature"},    {'a', "(a) Build Mode Off"},
};

// The features that the build modes lay.
enum Feature {
    FEAT_FLOOR = 1,
    FEAT_SIGN = 21,
    FEAT_SPECIAL_DOOR = 25,
    FEAT_GRANITE = 56,
    FEAT_PERMANENT = 60,
    FEAT_DIRT = 88,
    FEAT_GRASS = 89,
    FEAT_EVIL_TREE = 92,
    FEAT_TREE = 96,
    FEAT_BUSH = 219,
};

void build_mode(int feature, std::string_view after = {}) {
    // The feature comes first and must not be 0, or the T and all after it would be cut off; a
    // value above 255 would lose its high bits.
    send_admin(ADMIN_BUILD, std::string{byte_of(feature), 'T'} + std::string(after));
}

void building_commands() {
    AdminMenu("Building commands", BUILD_ENTRIES).run([](Key key) {
        switch (key) {
        case '1': build_mode(FEAT_GRANITE); break;
        case '2': build_mode(FEAT_PERMANENT); break;
        // rand_below(100) exceeds 79 for 80 to 99, so one key press in five picks the bush. The
        // draw is made once per key press, before the mode is sent.
        case '3': build_mode(rand_below(100) > 79 ? FEAT_BUSH : FEAT_TREE); break;
        case '4': build_mode(FEAT_EVIL_TREE); break;
        case '5': build_mode(FEAT_GRASS); break;
        case '6': build_mode(FEAT_DIRT); break;
        case '7': build_mode(FEAT_FLOOR); break;
        case '8':
            // A value up to 65535 does not fit a byte, so it goes as decimal digits behind the T:
            // 300 is sent as "300".
            build_mode(FEAT_SPECIAL_DOOR,
                       std::to_string(prompt_quantity("Enter key pval:", 65535)));
            break;
        case '9': build_mode(FEAT_SIGN, ask_text("Sign:", 77)); break;
        case '0':
            // 0 counts as no answer; as a byte it would leave the whole text empty.
            if (const int feature = prompt_quantity("Enter feature value:", 255); feature != 0)
                build_mode(feature);
            break;
        // An octal escape takes at most three digits, so this is the byte 1 and then F. The 1
        // fills the feature's place, where a 0 would end the text before the F.
        case 'a': send_admin(ADMIN_BUILD, "\001F"); break;
        default: return AdminAction::unknown;
        }
        return AdminAction::done;
    });
}

// ---- Summoning

struct SummonChoice {
    Key key;
    std::string_view label;
    // This is what gets sent; it may differ from the label in case, as with the giant skeleton
    // troll.
    std::string_view name;
};

constexpr SummonChoice ORCS[] = {
    {'1', "(1) Snagas", "Snaga"},       {'2', "(2) Cave Orcs", "Cave orc"},
    {'3', "(3) Hill Orcs", "Hill orc"}, {'4', "(4) Black Orcs", "Black orc"},
    {'5', "(5) Half-Orcs", "Half-orc"}, {'6', "(6) Uruks", "Uruk"},
    {'7', "(7) Random", "random"},
};
constexpr SummonChoice LOW_UNDEAD[] = {
    {'1', "(1) Poltergeist", "Poltergeist"},
    {'2', "(2) Green glutton ghost", "Green glutton ghost"},
    {'3', "(3) Lost soul", "Lost soul"},
    {'4', "(4) Skeleton kobold", "Skeleton kobold"},
    {'5', "(5) Skeleton orc", "Skeleton orc"},
    {'6', "(6) Skeleton human", "Skeleton human"},
    {'7', "(7) Zombified orc", "Zombified orc"},
    {'8', "(8) Zombified human", "Zombified human"},
    {'9', "(9) Mummified orc", "Mummified orc"},
    {'a', "(a) Moaning spirit", "Moaning spirit"},
    {'b', "(b) Vampire bat", "Vampire bat"},
    {'c', "(c) Random", "random"},
};
// After 9 the keys go on with letters, as a choice is a single key. The keys within a list must
// differ, since choose_summons takes the first match.
constexpr SummonChoice HIGH_UNDEAD[] = {
    {'1', "(1) Vampire", "Vampire"},
    {'2', "(2) Giant Skeleton troll", "Giant skeleton troll"},
    {'3', "(3) Lich", "Lich"},
    {'4', "(4) Master vampire", "Master vampire"},
    {'5', "(5) Dread", "Dread"},
    {'6', "(6) Nether wraith", "Nether wraith"},
    {'7', "(7) Night mare", "Night mare"},
    {'8', "(8) Vampire lord", "Vampire lord"},
    {'9', "(9) Archpriest", "Archpriest"},
    {'a', "(a) Undead beholder", "Undead beholder"},
    {'b', "(b) Dreadmaster", "Dreadmaster"},
    {'c', "(c) Nightwing", "Nightwing"},
    {'d', "(d) Nightcrawler", "Nightcrawler"},
    {'e', "(e) Random", "random"},
};

constexpr AdminEntry PLACEMENT_ENTRIES[] = {
    {'1', "(1) X here"},         {'2', "(2) X at random locations"},
    {'3', "(3) Group here"},     {'4', "(4) Group at random location"},
    {'5', "(5) Summoning mode"},
};
/// What the menu leaves unset in a text: the count of a group, the rest of "mode off".
constexpr char UNSET_BYTE = 1;

/// Where and how many: the placement letter, the count, then the kind and what names it. The menu
/// stays for more of the same until ESC.
void place_summons(char kind, std::string what) {
    AdminMenu("Summon . . .", PLACEMENT_ENTRIES).run([&](Key key) {
        char letter;
        // Stays 1 for the placements that ask for no number; a 0 would cut off the kind and the
        // name behind it.
        char count = UNSET_BYTE;
        switch (key) {
        case '1':
        case '2':
            letter = key == '1' ? 'x' : 'X';
            count = byte_of(prompt_quantity("Summon how many? ", 127));
            break;
        case '3': letter = 'g'; break;
        case '4': letter = 'G'; break;
        case '5': letter = 'T'; break;
        default: return AdminAction::unknown;
        }
        // Three single bytes, then `what` up to the end: three snagas at this spot are x, the byte
        // 3, o and Snaga.
        send_admin(ADMIN_SUMMON, std::string{letter, count, kind} + what);
        return AdminAction::done;
    });
}

/// A list of monsters to choose from; the choice goes on to the placement menu.
void choose_summons(std::string_view question, char kind, std::span<const SummonChoice> list) {
    // A named local, because the menu only views the entries; the labels in turn view the
    // constexpr lists.
    std::vector<AdminEntry> entries;
    for (const SummonChoice& choice : list) entries.push_back({choice.key, choice.label});
    AdminMenu(question, entries).run([&](Key key) {
        for (const SummonChoice& choice : list) {
            if (choice.key != key) continue;
            place_summons(kind, std::string(choice.name));
            // Once the placement menu closes, this list closes too, which leads back to the
            // summoning menu.
            return AdminAction::leave;
        }
        return AdminAction::unknown;
    });
}

constexpr AdminEntry SUMMON_ENTRIES[] = {
    {'1', "(1) Orcs"},
    {'2', "(2) Low Undead"},
    {'3', "(3) High Undead"},
    {'4', "(4) Depth"},
    {'5', "(5) Specific"},
    {'6', "(6) Obliteration"},
    {'7', "(7) Summoning mode off"},
};

void summoning_commands() {
    AdminMenu("Summon . . .", SUMMON_ENTRIES).run([](Key key) {
        switch (key) {
        case '1': choose_summons("Summon which orcs?", 'o', ORCS); break;
        case '2': choose_summons("Summon which low undead?", 'u', LOW_UNDEAD); break;
        case '3': choose_summons("Summon which high undead?", 'U', HIGH_UNDEAD); break;
        case '4':
            // The depth travels as one raw byte in the place where the other kinds have a name.
            place_summons(
                'd', std::string(1, byte_of(prompt_quantity("Summon from which depth? ", 127))));
            break;
        case '5':
            // An empty name, which ESC also gives, opens no placement menu and sends nothing.
            if (std::string name = ask_text("Summon which monster or character? ", 76);
                !name.empty())
                place_summons('s', name);
            break;
        // The bytes are T, 1 and the digit 0: the octal escape ends after its third digit.
        case '6': send_admin(ADMIN_SUMMON, "T\0010"); break;
        case '7': send_admin(ADMIN_SUMMON, std::string{'F', UNSET_BYTE, UNSET_BYTE}); break;
        default: return AdminAction::unknown;
        }
        return AdminAction::done;
    });
}

// ---- Generation

constexpr AdminEntry GENERATION_ENTRIES[] = {{'1', "(1) Vault"}};
constexpr AdminEntry VAULT_ENTRIES[] = {{'1', "(1) By number"}, {'2', "(2) By name"}};
/// The vault number goes out as its distance from this, a byte.
constexpr int VAULT_NUMBER_BIAS = 127;

void vault_commands() {
    AdminMenu("Generate Vault", VAULT_ENTRIES).run([](Key key) {
        switch (key) {
        // Number 130 goes out as 3, and 7 as 7 - 127 = -120, the byte 136. Numbers from 0 to 255
        // stay distinct despite the wrap.
        case '1':
            // The number whose byte would be 0 would end the text before it: it sends nothing.
            if (const char number =
                    byte_of(prompt_quantity("Vault number? ", 255) - VAULT_NUMBER_BIAS);
                number != 0)
                send_admin(ADMIN_GENERATE, std::string{'v', '#', number});
            break;
        case '2':
            if (std::string name = ask_text("Enter vault name: ", 77); !name.empty())
                send_admin(ADMIN_GENERATE, "vn" + name);
            break;
        default: return AdminAction::unknown;
        }
        return AdminAction::done;
    });
}

void generation_commands() {
    AdminMenu("Generation commands", GENERATION_ENTRIES).run([](Key key) {
        if (key != '1') return AdminAction::unknown;
        vault_commands();
        return AdminAction::done;
    });
}

// ---- Players

struct PlayerCommand {
    Key key;
    std::string_view label;
    char letter;
};
constexpr PlayerCommand PLAYER_COMMANDS[] = {
    {'1', "(1) Editor (offline)", 'E'}, {'2', "(2) Acquirement", 'A'},
    {'3', "(3) Invoke wrath", 'k'},     {'4', "(4) Static player", 'S'},
    {'5', "(5) Unstatic player", 'U'},  {'6', "(6) Delete player", 'r'},
    {'7', "(7) Telekinesis", 't'},      {'8', "(8) Broadcast", 'B'},
};
// A message may have 69 characters, but only a brace among the first 60 is changed to the byte
// 255; a later one stays as typed.
constexpr std::size_t BROADCAST_COLOUR_BYTES = 60;

void player_commands() {
    std::vector<AdminEntry> entries;
    for (const PlayerCommand& command : PLAYER_COMMANDS)
        entries.push_back({command.key, command.label});
    // The final argument turns off the redraw after a command: this handler uses prompts and opens
    // no further menu, so the list can stay as drawn.
    AdminMenu("Player commands", entries)
        .run(
            [](Key key) {
                for (const PlayerCommand& command : PLAYER_COMMANDS) {
                    if (command.key != key) continue;
                    // Sent even after ESC, with the answer left empty.
                    std::string text;
                    if (command.letter == 'B') {
                        text = ask_text("Message:", 69);
                        for (std::size_t i = 0; i < std::min(text.size(), BROADCAST_COLOUR_BYTES);
                             ++i)
                            if (text[i] == '{') text[i] = '\377';
                    } else {
                        text = ask_text("Enter player name:", 15);
                    }
                    send_admin(ADMIN_PLAYER, command.letter + text);
                    return AdminAction::done;
                }
                return AdminAction::unknown;
            },
            false);
}

// ---- System

constexpr AdminEntry SYSTEM_ENTRIES[] = {
    {'1', "(1) View cavrune.log"},
    {'e', "(e) Execute script command"},
    {'u', "(u) Upload script file"},
    {'c', "(c) Execute local script command"},
};

void system_commands() {
    AdminMenu("System commands", SYSTEM_ENTRIES).run([](Key key) {
        std::string text;
        switch (key) {
        case '1': Send_special_line(SERVER_LOG_PAGE, 0, ""); break;
        case 'e':
            // The packet's text field keeps 79 characters of a longer line: ask for no more.
            if (prompt_string("Script> ", text, SCRIPT_LINE_SENT)) send_admin(ADMIN_SCRIPT, text);
            break;
        case 'u':
            if (prompt_string("Script name: ", text, 30))
                request_file_upload(0, text, xfer_upload_chunk());
            break;
        case 'c':
            // Runs on this client, so no packet is sent and the packet's text field sets no limit.
            if (prompt_string("Script> ", text, SCRIPT_LINE_LOCAL)) exec_lua(text);
            break;
        // Claimed without doing anything: left unknown, it would go on to the common keys and
        // perhaps ring the bell.
        case ctrl('Q'): break;
        default: return AdminAction::unknown;
        }
        return AdminAction::done;
    });
}

constexpr AdminEntry MAIN_ENTRIES[] = {
    {'1', "(1) Level Commands"},
    {'2', "(2) Building Commands"},
    {'3', "(3) Summoning Commands"},
    {'4', "(4) Generation Commands"},
    {'5', "(5) Player Commands"},
    {'6', "(6) System Commands"},
    {'a', "(a) Test 1"},
    {'b', "(b) Test 2"},
    {'c', "(c) Test 3"},
};

} // namespace

void admin_menu() {
    // The name matters: an unnamed temporary would be destroyed at the end of its own statement,
    // while this object lasts until the menu is closed. The submenus run within its lifetime and
    // create none of their own.
    const MenuScreen screen;
    AdminMenu("Dungeon Master commands (server administrators only)", MAIN_ENTRIES)
        .run([](Key key) {
            switch (key) {
            case '1': level_commands(); break;
            case '2': building_commands(); break;
            case '3': summoning_commands(); break;
            case '4': generation_commands(); break;
            case '5': player_commands(); break;
            case '6': system_commands(); break;
            case 'a':
                message_add(
                    format_str("sizeof(object_type)=%d", static_cast<int>(sizeof(object_type))));
                break;
            case 'b':
                message_add(format_str("admin_dm=%d", player_ptr->admin_dm ? 1 : 0));
                message_add(format_str("admin_wiz=%d", player_ptr->admin_wiz ? 1 : 0));
                message_add(format_str("total_winner=%d", int{player_ptr->total_winner}));
                message_add(format_str("ghost=%d", int{player_ptr->ghost}));
                break;
            case 'c':
            case ctrl('Q'): break;
            default: return AdminAction::unknown;
            }
            return AdminAction::done;
        });
}
