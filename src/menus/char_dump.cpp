// Writing the character dump. The dump is made whole in memory and then written beside the old
// file and renamed, so that a failure is seen and reported, and leaves no half file.

#include "menus/char_dump.h"

#include "common/coloured_text.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/settings.h"
#include "common/term.h"
#include "common/version.h"
#include "platform/files.h"
#include "screens/character_sheet.h"
#include "screens/message_recall.h"
#include "screens/skills_screen.h"
#include "state/character_sheet.h"
#include "state/items.h"
#include "state/server.h"
#include "ui/messages.h"
#include "ui/prompts.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int SHEET_WIDTH = 79;

/// A stream into memory, for the writers that take a file.
class MemoryFile : Pinned {
public:
    // The stream keeps the addresses of data_ and size_ and updates them when it is flushed or
    // closed, so the object must stay where it was made.
    MemoryFile() : file_(open_memstream(&data_, &size_)) {}
    ~MemoryFile() {
        // Closing comes first because it can still write to the buffer. The buffer belongs to the
        // caller of open_memstream() and is released with free(), which accepts the null left by a
        // failed open.
        if (file_) std::fclose(file_);
        std::free(data_);
    }
    std::FILE* get() const { return file_; }
    std::string text() {
        if (!file_) return {};
        // Without the flush, data_ and size_ need not cover what was written last.
        std::fflush(file_);
        return std::string(data_, size_);
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    // Declared after data_ and size_ on purpose: members are initialised in this order, and the
    // null initialisers would otherwise wipe what open_memstream() stored.
    std::FILE* file_;
};

// Copies screen rows first to last, both included, as they stand. Rows are not trimmed: each gives
// 79 characters and a line end, with a space for a missing cell.
void append_rows(std::string& out, int first, int last) {
    for (int y = first; y <= last; ++y) {
        for (int x = 0; x < SHEET_WIDTH; ++x) {
            const auto cell = Term_get_cell(x, y);
            const char32_t ch = cell ? cell->ch : U' ';
            out += ch > 255 ? '\xFF' : static_cast<char>(ch);
        }
        out += '\n';
    }
}

char surroundings_char(char32_t ch) {
    if (ch > 255) return '~';
    if (ch == 1) return '$';
    if (ch == 2 || ch == 127) return '#';
    if (ch == 31) return '.';
    if (ch >= 32 && ch <= 126) return static_cast<char>(ch);
    return '~';
}

void append_surroundings(std::string& out) {
    const bool covered = screen_save_depth != 0;
    // The map lies under the saved screen while something covers it. The call swaps, so the same
    // call at the end puts the covering screen back.
    if (covered) Term_swap_saved_screen(0);
    const TermSize size = Term_get_size();
    // Leaves out the top row and the last column.
    for (int y = 1; y < size.h; ++y) {
        for (int x = 0; x < size.w - 1; ++x) {
            const auto cell = Term_get_cell(x, y);
            out += surroundings_char(cell ? cell->ch : U' ');
        }
        out += '\n';
    }
    if (covered) Term_swap_saved_screen(0);
}

void append_uniques(std::string& out) {
    bool slain_any = false;
    for (std::uint8_t k : unique_kills) slain_any |= k == UNIQUE_SLAIN;
    // Looks at own kills only, so a character with assists alone gets this line followed by the
    // assists.
    if (!slain_any) out += "You have not slain any unique monsters yourself.\n";
    for (int i = 0; i < MAX_UNIQUES; ++i) {
        if (unique_kills[i] == UNIQUE_SLAIN)
            out += format_str("You have slain %s.\n", unique_names[i]);
        else if (unique_kills[i] == UNIQUE_ASSISTED)
            out += format_str("You have assisted in slaying %s.\n", unique_names[i]);
    }
}

} // namespace

std::string char_dump_text() {
    // The sheet pages are really drawn on the terminal and read back cell by cell; this brings the
    // player's screen back on return.
    const SavedScreen saved;
    std::string out =
        format_str("  [Cavrune %d.%d.%d%s @ %s Character Dump]\n\n", client_version.major,
                   client_version.minor, client_version.patch, "-Test", server_name);
    display_character_sheet(SHEET_RATINGS);
    // Must follow its page directly, since the next display call draws over the same rows.
    append_rows(out, 1, 21);
    display_character_sheet(SHEET_HISTORY);
    append_rows(out, 14, 18);
    display_character_sheet(SHEET_BONI);
    append_rows(out, 1, 21);

    out += "\n  [Skill Chart]\n";
    {
        MemoryFile chart;
        // If the stream could not be opened, the chart is left empty and the dump goes on.
        if (chart.get()) dump_skills(chart.get());
        out += chart.text();
    }
    out += "\n\n";

    out += "  [Character Equipment]\n\n";
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; ++slot)
        out += format_str("%c%s %s\n", inven_slot_letter(slot), ")",
                          strip_colour_codes(inventory_name[slot]));
    out += "\n\n  [Character Inventory]\n\n";
    for (int slot = 0; slot < INVEN_PACK; ++slot) {
        // Empty pack slots are skipped, while the equipment above lists all its slots.
        if (inventory_name[slot].starts_with("(nothing)")) continue;
        out += format_str("%c%s %s\n", inven_slot_letter(slot), ")", inventory_name[slot]);
    }

    out += "\n\n  [Last Messages]\n\n";
    out += messages_text(100, false, true);
    out += "\n";

    out += "  [Surroundings]\n\n";
    append_surroundings(out);

    out += "\n\n  [Unique Monsters]\n\n";
    append_uniques(out);
    out += "\n\n";
    return out;
}

int write_char_dump(std::string_view file_name, bool quiet) {
    const bool unsupported = file_name.starts_with('~');
    // A name that starts with a backslash is used as a path as it is; other names go under the
    // user folder.
    const std::string path =
        file_name.starts_with('\\') ? std::string(file_name) : user_path(file_name);
    // A name starting with '~' is refused before the dump is built, so the screen is not touched.
    // It gets the general failure message but no write error, as nothing was written.
    if (unsupported || !platform::write_file(path, char_dump_text())) {
        if (!unsupported) report_write_failure(path);
        c_msg_print("Character dump failed!");
        clear_topline_force();
        return -1;
    }
    if (!quiet) c_msg_print("Character dump successful.");
    clear_topline_force();
    return 0;
}

std::string dump_file_prompt() {
    return format_str("Filename(you can post it to %s): ", settings::ladder_url);
}
