/*
 * Turns a typed line into a local action or a chat message. cmd_message reads the line, handles
 * screenshots, puts in item names through expand_item_references, and then offers the result to
 * client_command; what that declines goes to Send_msg. Item references are resolved against the
 * pack, equipment, floor and store state at the moment of sending. send_chat_message is a separate
 * way out for finished text: it adds the mark of the chat mode or guards a colon, and neither
 * expands references nor runs commands.
 */
#include "screens/chat_line.h"

#include "common/colours.h"
#include "common/format.h"
#include "common/scope.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "net/send.h"
#include "platform/clock.h"
#include "screens/option_edits.h"
#include "screens/store.h"
#include "state/guide_index.h"
#include "state/items.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "state/store.h"
#include "state/windows.h"
#include "ui/guide_index.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/option_effects.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"
#include "ui/sound_indices.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr std::size_t CHAT_LINE_MAX = 255;
/// The chat line leaves room for the character's name in front of it.
constexpr int CHAT_ROOM = 239;
constexpr std::string_view NAME_START = "\377s";
constexpr std::string_view COLOUR_BACK = "\377-";
// Both ranges index inventory_name: 'a' to 'w' are its first 23 entries, 'A' to 'N' the 14 from
// INVEN_WIELD on.
constexpr char LAST_PACK_LETTER = 'w', LAST_EQUIP_LETTER = 'N';
constexpr char LAST_STORE_LETTER = 'l', LAST_BIG_STORE_LETTER = 'z';

/// Doubles the first ':' of the inserted text unless one stands earlier in the line, so that the
/// server does not take what comes before it for the name of a chat target.
std::string guard_colon(std::string text, std::string_view before) {
    // An earlier colon has already settled how the server reads the line, so the inserted text can
    // stay as it is.
    if (contains(before, ':')) return text;
    if (const std::size_t colon = text.find(':'); colon != npos) text.insert(colon, 1, ':');
    return text;
}

/// The text that a reference at the start of `rest` names, and the length of the reference.
struct Reference {
    std::string text;
    // Counts the backslashes and the letter: 4 for a store item, 3 for the others. The caller cuts
    // this much out of the line.
    std::size_t length;
    bool store;
};

// Expects `rest` to begin with the two backslashes that starts_reference found. A third one marks
// a store item and moves the letter one place on. With no valid letter or no such store item the
// result is empty, and the caller leaves the typed text as it stands.
std::optional<Reference> reference_at(std::string_view rest) {
    if (rest.size() >= 4 && rest[2] == '\\') {
        const char letter = rest[3];
        const char last =
            map_view_rows == BIG_MAP_VIEW_ROWS ? LAST_BIG_STORE_LETTER : LAST_STORE_LETTER;
        // The letter counts from the top of the page shown, which is where the stock is checked.
        const int index = store_page_top + letter - 'a';
        if (letter < 'a' || letter > last || index >= store_item_count) return std::nullopt;
        return Reference{format_store_item_for_chat(index), 4, true};
    }
    if (rest.size() < 3) return std::nullopt;
    const char letter = rest[2];
    if (letter >= 'a' && letter <= LAST_PACK_LETTER)
        return Reference{inventory_name[letter - 'a'], 3, false};
    if (letter >= 'A' && letter <= LAST_EQUIP_LETTER)
        return Reference{inventory_name[INVEN_WIELD + letter - 'A'], 3, false};
    if (letter == '_') return Reference{floor_item_name, 3, false};
    return std::nullopt;
}

/// The name put in for a reference, or nothing when it would make the line too long.
std::optional<std::string> replacement(const Reference& reference, std::string_view before,
                                       bool& first_store_reference) {
    std::string inserted;
    // The first store item in a line brings the store's chat prefix with it, and later ones just
    // their name. A colon at the end of the prefix is doubled for the same reason as in
    // guard_colon.
    if (reference.store && first_store_reference) {
        std::string prefix = format_store_chat_prefix();
        if (prefix.ends_with(':') && !contains(before, ':')) prefix += ':';
        inserted = prefix + " " + reference.text;
    } else if (reference.store) {
        inserted = std::string(NAME_START) + reference.text;
    } else {
        inserted = std::string(NAME_START) + guard_colon(reference.text, before);
    }
    // This return comes before the flag is cleared, so a store item dropped for its length leaves
    // the prefix to the next one that fits.
    if (before.size() + inserted.size() > CHAT_LINE_MAX) return std::nullopt;
    if (reference.store) first_store_reference = false;
    return inserted;
}

// The check of the preceding character lets a run of backslashes match just at its start.
// Otherwise the second and third backslash of a store reference would be taken for a pack
// reference.
bool starts_reference(std::string_view line, std::size_t i) {
    return line.substr(i, 2) == "\\\\" && (i == 0 || line[i - 1] != '\\');
}

// ---- The client's own commands

void print_usage(std::string_view command) {
    if (command == "/optvt") command = "/optt";
    c_msg_print(format_str("Usage: %s <option name>", command));
}

enum class OptionChange { enable, disable, toggle };

void change_option(std::string_view name, OptionChange change, bool verbose) {
    // big_map is changed through set_big_map alone, with 1 for on, 0 for off and -1 for toggle,
    // and skips the table below.
    if (name == "big_map") {
        set_big_map(change == OptionChange::enable    ? 1
                    : change == OptionChange::disable ? 0
                                                      : -1,
                    verbose);
        return;
    }
    int row = -1;
    for (int i = 0; i < OPTION_COUNT; ++i) {
        const option_entry& entry = option_table[i];
        // Rows without a description or a name cannot be changed from the chat line; to the player
        // they do not exist.
        if (entry.description && *entry.description && entry.name && name == entry.name) {
            row = i;
            break;
        }
    }
    if (row < 0) {
        c_msg_format("Option '%s' does not exist.", name);
        return;
    }
    bool& value = *option_table[row].variable;
    // An option already in the wanted state returns here, so nothing is applied or sent to the
    // server again.
    if (change == OptionChange::enable && value) {
        if (verbose) c_msg_format("Option '%s' is already enabled.", name);
        return;
    }
    if (change == OptionChange::disable && !value) {
        if (verbose) c_msg_format("Option '%s' is already disabled.", name);
        return;
    }
    // The paired calls enclose the change: the first runs while the old value is in place, the
    // second once both the variable and option_values hold the new one. Keep both writes between
    // them.
    options_snapshot_or_apply(true);
    value = change == OptionChange::toggle ? !value : change == OptionChange::enable;
    option_values[row] = value ? 1 : 0;
    options_snapshot_or_apply(false);
    if (verbose) {
        switch (change) {
        case OptionChange::enable: c_msg_format("Option '%s' has been enabled.", name); break;
        case OptionChange::disable: c_msg_format("Option '%s' has been disabled.", name); break;
        case OptionChange::toggle:
            c_msg_format("Option '%s' has been toggled (%s).", name,
                         value ? "enabled" : "disabled");
            break;
        }
    }
    apply_option_effects(row, value, true);
    Send_options();
}

/// "/opty name" and its forms. False when the line is none of them.
bool option_command(std::string_view line) {
    struct Form {
        std::string_view command;
        OptionChange change;
        bool verbose;
    };
    static constexpr Form forms[] = {
        {"/optvy", OptionChange::enable, true},  {"/optvn", OptionChange::disable, true},
        {"/optvt", OptionChange::toggle, true},  {"/opty", OptionChange::enable, false},
        {"/optn", OptionChange::disable, false}, {"/optt", OptionChange::toggle, false},
    };
    for (const Form& form : forms) {
        if (!starts_with_nocase(line, form.command)) continue;
        const std::string_view rest = line.substr(form.command.size());
        // The name needs a blank in front and at least one character. "/opty" alone or "/optyfoo"
        // prints the usage and still counts as handled, so a mistyped command is not sent as chat.
        if (rest.size() < 2 || rest[0] != ' ') print_usage(form.command);
        else change_option(rest.substr(1), form.change, form.verbose);
        return true;
    }
    return false;
}

void flip(bool& option, std::string_view format_kind) {
    option = !option;
    const char* state = option ? "on" : "off";
    if (format_kind == "pickup") c_msg_format("Auto-pickup mode is %s.", state);
    else if (format_kind == "destroy") c_msg_format("Auto-destroy mode is %s.", state);
    else c_msg_format("Destroy-all-unmatched mode (requires auto_destroy) is %s.", state);
}

/// Runs the line when it is one of the client's commands; false otherwise.
bool client_command(std::string_view line) {
    // "%:hi" is echoed to the player alone as "<%> hi". A second colon takes the line out of this
    // case.
    if (line.starts_with("%:") && !line.starts_with("%::")) {
        c_msg_format("\377o<%%>\377w %s", line.substr(2));
        return true;
    }
    if (equals_nocase(line, "/ctime")) {
        const platform::LocalTime t = platform::local_time();
        c_msg_format("\374\376\377yYour current local time: %04d/%02d/%02d - %02d:%02d:%02dh",
                     t.year, t.month, t.day, t.hour, t.minute, t.second);
        return true;
    }
    if (equals_nocase(line, "/cver") || equals_nocase(line, "/cversion")) {
        c_msg_format("Client version: %d.%d.%d.%d.%d.%d%s, OS %d.", 4, 9, 1, 0, 0, 1, "-Test", 1);
        return true;
    }
    // These commands must match the whole line, so "/png now" falls through and is sent as chat.
    // option_command does its work inside the condition, which is why its branch is empty.
    if (equals_nocase(line, "/apickup")) flip(auto_pickup, "pickup");
    else if (equals_nocase(line, "/adestroy")) flip(auto_destroy, "destroy");
    else if (equals_nocase(line, "/daunmatched")) flip(destroy_all_unmatched, "unmatched");
    else if (option_command(line)) {
    } else if (equals_nocase(line, "/know")) upcalls.open_knowledge_menu();
    else if (equals_nocase(line, "/png")) screenshot_to_png();
    else if (line.size() == 4 && line.starts_with("/? ") && line[3] >= 'a' && line[3] <= 't')
        upcalls.open_guide(line.substr(3));
    else if (equals_nocase(line, "/reinit_guide")) {
        init_guide();
        c_msg_format("Guide reinitialized. (errno %d,lastline %d,endofcontents %d,chapters %d)",
                     guide_index.open_error, guide_index.last_line, guide_index.contents_end,
                     static_cast<int>(guide_index.chapters.size()));
    } else if (equals_nocase(line, "/reinit_audio")) {
        // Success is reported on 0. With another result the line still counts as handled.
        if (refresh_sound_indices() == 0)
            message_add("Audio packs have been reloaded and audio been reinitialized "
                        "successfully.");
    } else {
        return false;
    }
    return true;
}

} // namespace

// Scans from left to right and rebuilds the line at each reference. One that resolves but does not
// fit is removed without a replacement, while one that does not resolve stays as typed.
std::string expand_item_references(std::string_view line) {
    std::string out(line);
    bool first_store_reference = true;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!starts_reference(out, i)) continue;
        const std::optional<Reference> reference = reference_at(std::string_view(out).substr(i));
        if (!reference) continue;
        const std::string before = out.substr(0, i);
        std::string rest = out.substr(i + reference->length);
        const std::optional<std::string> inserted =
            replacement(*reference, before, first_store_reference);
        std::string joined = before + inserted.value_or("");
        const std::size_t next = joined.size();
        if (!rest.empty() && inserted) {
            // Two references typed side by side would otherwise give names that run together.
            if (rest.front() == '\\') joined += ' ';
            joined += COLOUR_BACK;
        }
        joined += rest;
        // The limit in replacement keeps the inserted name whole, so the cut falls on the text
        // after it.
        out = cut_to(joined, CHAT_LINE_MAX);
        // Scanning resumes right after the inserted name, so backslashes in a name are not
        // expanded again. With next at 10, i becomes 9 and the loop raises it to 10. With next at
        // 0 it becomes the largest value and wraps round to 0.
        i = next == 0 ? static_cast<std::size_t>(-1) : next - 1;
    }
    return out;
}

void cmd_message() {
    const ScopedValue menu(menu_active, true);
    std::string line;
    // A ten-letter name leaves 229 characters. The lower bound of 0 keeps a very long name from
    // giving a negative length.
    const int room = std::max(CHAT_ROOM - static_cast<int>(character_name.size()), 0);
    if (!prompt_string("Message: ", line, room)) return;

    // Handled before the brace replacement below, so a '{' in the file name is kept.
    if (line.starts_with("/shot") || line.starts_with("/screenshot")) {
        const std::size_t blank = line.find(' ');
        if (blank != npos && blank + 1 < line.size())
            save_screenshot_xhtml(std::string_view(line).substr(blank + 1), 0);
        else save_screenshot_xhtml("screenshot????", 0);
        return;
    }
    // Done before the item names go in, so a brace within a name is not turned into a colour code.
    std::ranges::replace(line, '{', COLOUR_CODE);
    line = expand_item_references(line);
    if (!client_command(line)) Send_msg(line);
}

void send_chat_message(std::string_view text) {
    // Indexed by chat_mode, so the constants from CHAT_PARTY to CHAT_GUILD have to match the order
    // and size of this table.
    constexpr char mode_marks[] = {0, '!', '#', '$'};
    if (chat_mode >= CHAT_PARTY && chat_mode <= CHAT_GUILD) {
        const char mark = mode_marks[chat_mode];
        // A leading colon would stand right against the one after the mark, so a colour code
        // separates them: ":x" in the '!' mode goes out as "!:", the code and ":x".
        if (text.starts_with(':'))
            Send_msg(std::string{mark, ':'} + std::string(COLOUR_BACK) + std::string(text));
        else Send_msg(std::string{mark, ':', ' '} + std::string(text));
        return;
    }
    std::string line(text);
    // Without a mode mark, the first colon is doubled unless it already is: "Potion: red" becomes
    // "Potion:: red".
    if (const std::size_t colon = line.find(':'); colon != npos && char_at(line, colon + 1) != ':')
        line.insert(colon + 1, 1, ':');
    Send_msg(line);
}
