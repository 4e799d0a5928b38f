/*
 * Shows the party and guild pages and turns keys into packets for the server. The pages draw what
 * party_info, guild_info and the other guild values hold, and the key handlers assign none of
 * these: a command just sends its request. party_guild_menu draws its page and handles one key in
 * turn until handle_main_key gives false, and 'e' opens the settings page on top. party_menu_open
 * and guild_config_open are true while their page is up. The drawing functions outside the unnamed
 * namespace erase or overwrite their own rows, so they also work on a page that is already drawn.
 */
#include "menus/party_menu.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/scope.h"
#include "common/term.h"
#include "common/version.h"
#include "net/send.h"
#include "state/account.h"
#include "state/party.h"
#include "state/server.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui/text_output.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr version_type PARTY_LINES_AFTER{4, 4, 7, 0, 0, 0};
constexpr version_type GUILD_SETTINGS_AFTER{4, 5, 2, 0, 0, 0};
constexpr version_type IRON_TEAM_CLOSING_AFTER{4, 7, 1, 1, 0, 0};
constexpr int NAME_LENGTH = 79;
constexpr int QUESTION_ROW = 19, COMMAND_ROW = 18;
constexpr int SETTINGS_COLUMN = 5;
constexpr int SCREENSHOT_MODE = 2;

// The commands of the party, guild and guild-settings packets.
enum PartyCommand {
    PARTY_CREATE = 1,
    PARTY_ADD = 2,
    PARTY_DELETE = 3,
    PARTY_LEAVE = 4,
    PARTY_HOSTILE = 5,
    PARTY_PEACE = 6,
    PARTY_CREATE_IRON_TEAM = 7,
    PARTY_CLOSE = 8,
};
// The numbers of these enums go to the send functions unchanged, so renumbering one would ask the
// server for something else.
enum GuildCommand { GUILD_CREATE = 1, GUILD_ADD = 2, GUILD_DELETE = 3, GUILD_LEAVE = 4 };
enum GuildSetting { SETTING_FLAGS = 0, SETTING_MIN_LEVEL = 1, SETTING_ADDER = 2 };

// The kind sits in the two lowest bits; the mask keeps further bits of party_kind from spoiling
// the comparison.
bool in_iron_team() {
    return (party_kind & 3) == PARTY_IRON_TEAM;
}

// An empty name stands for no membership, here and in the wording of the lines that offer to add
// somebody.
void draw_membership(int row, const party_info_type& info, std::string_view none) {
    Term_erase(0, row, 90);
    if (info.name.empty()) c_put_text(TERM_SLATE, none, row, 0);
    else put_text(format_str("%s (%s, %s)", info.name, info.mode, info.owner), row, 0);
}

/// A name asked at the question row; nothing on ESC.
std::optional<std::string> ask_name(std::string_view question, Attr attr = TERM_YELLOW) {
    c_prt(attr, question, QUESTION_ROW, 0);
    std::string name;
    if (!input_line(name, NAME_LENGTH, INPUT_PLAIN)) return std::nullopt;
    return name;
}

void send_party_with_name(int command, std::string_view question, Attr attr = TERM_YELLOW) {
    if (const auto name = ask_name(question, attr)) Send_party(command, *name);
}

void send_guild_with_name(int command, std::string_view question) {
    if (const auto name = ask_name(question)) Send_guild(command, *name);
}

// Leaves out the lines for '3', '0' and 'b', because their wording or presence depends on
// membership; draw_party_lines and draw_guild_lines add them, and must come after the clearing.
void draw_main_page() {
    clear_topline_force();
    Term_clear();
    c_put_text(TERM_L_GREEN, "============== Party/Guild commands ==============", 0, 0);
    put_text("(\377G1\377w) Create or rename a party", 2, 5);
    put_text("(\377G2\377w) Create or rename an 'Iron Team' party", 3, 5);
    put_text("(\377G4\377w) Delete a player from party", 5, 5);
    put_text("(\377G5\377w) Leave your current party", 6, 5);
    put_text("(\377Ua\377w) Create a new guild", 8, 5);
    put_text("(\377UC\377w) Remove player from guild", 10, 5);
    put_text("(\377UD\377w) Leave guild", 11, 5);
    if (server_newer_than(GUILD_SETTINGS_AFTER))
        put_text("(\377Ue\377w) Set/view guild options and adders", 12, 5);
    // handle_main_key refuses 'A' and 'P' under the same condition, so both places belong
    // together.
    if (!server_kind_bit8) {
        put_text("(\377RA\377w) Declare war on player/party (not recommended!)", 14, 5);
        put_text("(\377gP\377w) Make peace with player", 15, 5);
    }
    draw_party_lines();
    draw_guild_lines();
}

void draw_settings_page() {
    Term_clear();
    c_put_text(TERM_L_UMBER, "============== Guild configuration ===============", 0, 0);
    if (guild_info.name.empty()) {
        c_put_text(TERM_L_UMBER, "You are not in a guild.", 2, SETTINGS_COLUMN);
    } else {
        draw_guild_settings(AddersLabel::with_adders);
        if (guild_is_master) {
            put_text("(\377U1\377w) Toggle 'enable-adders' flag", 15, 5);
            put_text("(\377U2\377w) Toggle 'auto-re-add' flag", 16, 5);
            put_text("(\377U3\377w) Set minimum level required to join the guild", 17, 5);
            put_text("(\377Ua\377w) View list of 'adders' who may add players in your stead", 18,
                     5);
            put_text("(\377Ub\377w) Add/remove 'adders' who may add players in your stead", 19, 5);
        }
    }
    put_text("Command: ", 21, 0);
}

void guild_settings_page() {
    // The page is marked closed before the packets that waited are handled, so that they do not
    // draw on the screen given back.
    const MenuScreen screen;
    // Locals are destroyed in reverse order, so this one has to stand after the screen to be reset
    // before it.
    const ScopedValue open(guild_config_open, true);
    for (;;) {
        draw_settings_page();
        const Key key = read_menu_key();
        if (key == ESCAPE || key == ctrl('Q')) return;
        if (handle_common_menu_key(key, SCREENSHOT_MODE)) continue;
        if (!guild_is_master) {
            sound_bell();
            continue;
        }
        switch (key) {
        // XOR flips one flag and keeps the others, and the whole set is sent: with a flag worth 1,
        // a set of 3 would go out as 2. guild_flags itself stays as it is, so a second press
        // before it is updated sends the same value again.
        case '1': Send_guild_config(SETTING_FLAGS, guild_flags ^ GUILD_ADDERS, ""); break;
        case '2': Send_guild_config(SETTING_FLAGS, guild_flags ^ GUILD_AUTO_READD, ""); break;
        case '3': {
            std::string level = "0";
            if (prompt_string("Specify new minimum level: ", level, 4))
                Send_guild_config(SETTING_MIN_LEVEL, std::atoi(level.c_str()), "");
            break;
        }
        case 'a': Send_msg("/xguild_adders"); break;
        case 'b': {
            std::string name;
            // One request serves for adding and removing, with the name as its content and -1 in
            // the number's place.
            if (prompt_string("Specify player name: ", name, static_cast<int>(MAX_ADDER_NAME) + 1))
                Send_guild_config(SETTING_ADDER, -1, name);
            break;
        }
        default: sound_bell();
        }
    }
}

/// False when the menu closes.
bool handle_main_key(Key key) {
    switch (key) {
    case '1': send_party_with_name(PARTY_CREATE, "Enter party name: "); break;
    case '2': send_party_with_name(PARTY_CREATE_IRON_TEAM, "Enter party name: "); break;
    case '3':
        send_party_with_name(PARTY_ADD, party_info.name.empty() ? "Enter party name: "
                                                                : "Enter player name: ");
        break;
    case '4': send_party_with_name(PARTY_DELETE, "Enter player name: "); break;
    case '5': Send_party(PARTY_LEAVE, ""); break;
    case '0':
        // Outside an Iron Team the key gives just the bell; inside one, the player has to confirm
        // before the request is sent.
        if (!in_iron_team()) sound_bell();
        else if (get_check2("Close your Iron Team?", false)) Send_party(PARTY_CLOSE, "");
        break;
    case 'A':
        if (server_kind_bit8) sound_bell();
        else send_party_with_name(PARTY_HOSTILE, "Enter player/party to attack: ", TERM_L_RED);
        break;
    case 'P':
        if (server_kind_bit8) sound_bell();
        else send_party_with_name(PARTY_PEACE, "Make peace with: ");
        break;
    case 'a': send_guild_with_name(GUILD_CREATE, "Enter guild name: "); break;
    case 'b':
        send_guild_with_name(GUILD_ADD, guild_info.name.empty() ? "Enter guild name: "
                                                                : "Enter player name: ");
        break;
    case 'C': send_guild_with_name(GUILD_DELETE, "Enter player name: "); break;
    case 'D':
        if (get_check2("Leave the guild?", false)) Send_guild(GUILD_LEAVE, "");
        break;
    case 'e':
        if (server_newer_than(GUILD_SETTINGS_AFTER)) guild_settings_page();
        else sound_bell();
        break;
    case ESCAPE:
    case ctrl('Q'): return false;
    default:
        if (!handle_common_menu_key(key, SCREENSHOT_MODE)) sound_bell();
    }
    clear_topline_force();
    return true;
}

} // namespace

void draw_party_lines() {
    // Older servers get a layout with the party's name, mode and owner on rows 20 to 22; newer
    // ones get all three on row 21, which leaves row 22 to the guild.
    if (!server_newer_than(PARTY_LINES_AFTER)) {
        Term_erase(0, COMMAND_ROW, 70);
        Term_erase(0, 20, 90);
        Term_erase(0, 21, 20);
        Term_erase(0, 22, 50);
        put_text("Command: ", COMMAND_ROW, 0);
        put_text(party_info.name, 20, 0);
        put_text(party_info.mode, 21, 0);
        put_text(party_info.owner, 22, 0);
        put_text("(\377G3\377w) Add a player to party", 4, 5);
        return;
    }
    Term_erase(0, COMMAND_ROW, 70);
    put_text("Command: ", COMMAND_ROW, 0);
    draw_membership(21, party_info, "(You are not in a party.)");
    // Both texts are equally long, so one overwrites the other without erasing the row.
    put_text(party_info.name.empty() ? "(\377G3\377w) Add yourself to party"
                                     : "(\377G3\377w) Add a player to party",
             4, 5);
    // Row 6 also holds the line for '5', so it can't be erased whole: thirty blanks cover the 24
    // columns of this text once the team is gone.
    if (server_newer_than(IRON_TEAM_CLOSING_AFTER))
        put_text(in_iron_team() ? "(\377G0\377w) Close your iron team" : std::string(30, ' '), 6,
                 40);
}

void draw_guild_lines() {
    Term_erase(0, COMMAND_ROW, 70);
    put_text("Command: ", COMMAND_ROW, 0);
    const bool newer = server_newer_than(PARTY_LINES_AFTER);
    // On older servers row 22 shows the party's owner, so the guild is not drawn there.
    if (newer) draw_membership(22, guild_info, "(You are not in a guild.)");
    put_text(newer && guild_info.name.empty() ? "(\377Ub\377w) Add yourself to guild"
                                              : "(\377Ub\377w) Add a player to guild",
             9, 5);
}

void draw_guild_settings(AddersLabel label) {
    constexpr int column = SETTINGS_COLUMN;
    constexpr Attr EXPLAIN = TERM_L_WHITE;
    Term_erase(column, 2, REST_OF_ROW);
    // Three cases: from 0 up a location, -1 no hall, and any other negative value leaves the
    // erased row blank.
    if (guild_hall_x >= 0)
        c_put_text(TERM_L_UMBER,
                   format_str("The guild hall is located in the %s area of (%d,%d).",
                              guild_hall_area, guild_hall_x, guild_hall_y),
                   2, column);
    else if (guild_hall_x == -1)
        c_put_text(TERM_SLATE, "The guild does not own a guild hall.", 2, column);
    // The blank after 'no' makes both answers three columns wide, so a 'no' covers a 'YES' fully.
    const auto yes_no = [](bool yes) { return yes ? "\377GYES" : "\377rno "; };
    put_text(format_str("adders     : %s", yes_no(guild_flags & GUILD_ADDERS)), 4, column);
    c_put_text(EXPLAIN, "    Allows players designated via /guild_adder command to add others.", 5,
               column);
    put_text(format_str("autoreadd  : %s", yes_no(guild_flags & GUILD_AUTO_READD)), 6, column);
    c_put_text(EXPLAIN, "    If a guild mate ghost-dies then the next character he logs on with", 7,
               column);
    c_put_text(EXPLAIN, "    - if it is newly created - is automatically added to the guild again.",
               8, column);
    const int m = guild_minlev;
    // The first bound that fits decides: 25 is past 19 but within 29 and gives 'y', and a level
    // above 50 gives 'v'.
    const char colour = m <= 1    ? 'w'
                        : m <= 10 ? 'G'
                        : m <= 19 ? 'g'
                        : m <= 29 ? 'y'
                        : m <= 39 ? 'o'
                        : m <= 50 ? 'r'
                                  : 'v';
    put_text(format_str("minlev     : \377%c%d   ", colour, m), 9, column);
    c_put_text(EXPLAIN, "    Minimum character level required to get added to the guild.", 10,
               column);

    Term_erase(column, 11, 69);
    Term_erase(column, 12, 69);
    std::string first, rest;
    // Counts the names placed, not the slots, as empty slots are skipped. The first three go to
    // one line and the rest to the next; at counts 0 and 3 a line begins, so no comma is put
    // there. Five names A to E give 'A, B, C' and 'D, E'.
    int shown = 0;
    for (const std::string& name : guild_adders) {
        if (name.empty()) continue;
        std::string& line = shown < 3 ? first : rest;
        if (shown != 0 && shown != 3) line += ", ";
        line += name;
        ++shown;
    }
    if (shown > 0 || label == AddersLabel::always)
        c_put_text(TERM_SLATE, "Adders are: " + first, 11, column);
    // Column 17 is column 5 plus the 12 characters of 'Adders are: ', so the second line starts
    // under the first name.
    if (!rest.empty()) c_put_text(TERM_SLATE, rest, 12, 17);
}

void party_guild_menu() {
    const MenuScreen screen;
    // Declared after the screen for the same reason as in guild_settings_page: the flag falls back
    // first when the menu closes.
    const ScopedValue open(party_menu_open, true);
    do draw_main_page();
    while (handle_main_key(read_menu_key()));
}
