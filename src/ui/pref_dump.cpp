/*
 * Writes the macros and the options with their window flags as pref file lines, which the pref
 * reader can take in again. Each dump is built up completely as one string and then written in a
 * single step, with a failure reported to the player there.
 */
#include "common/format.h"
#include "common/paths.h"
#include "platform/files.h"
#include "state/options.h"
#include "state/windows.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"

namespace {

// Flag bits 0 to 10 are dumped; higher ones are left out.
constexpr int DUMPED_WINDOW_BITS = 11;

bool write_dump(std::string_view name, const std::string& contents) {
    const std::string path = user_path(name);
    if (platform::write_file(path, contents, platform::Backup::keep_as_bak)) return true;
    report_write_failure(path);
    return false;
}

} // namespace

bool macro_dump(std::string_view name) {
    std::string dump = "\n\n# Automatic macro dump\n\n";
    for (int i = 0; i < macro_count; ++i) {
        dump += format_str<int>("# Macro '%d'\n\n", i);
        // The action has to come before its trigger, since the reader binds a trigger to the last
        // "A:" line it has seen.
        dump += "A:" + keys_to_text(macro_action[i]) + "\n";
        // A macro marked both hybrid and command is written as hybrid.
        const char kind = macro_hyb[i] ? 'H' : macro_cmd[i] ? 'C' : 'P';
        dump += std::string(1, kind) + ":" + keys_to_text(macro_pattern[i]) + "\n\n\n";
    }
    dump += "\n\n\n\n";
    return write_dump(name, dump);
}

int options_dump(std::string_view name) {
    std::string dump = "\n\n# Automatic option dump\n\n";
    for (int row = 0; option_table[row].description; ++row) {
        const option_entry& option = option_table[row];
        dump += format_str<const char*>("# Option '%s'\n", option.description);
        dump += format_str<const char*, const char*>("%s:%s\n\n", *option.variable ? "Y" : "X",
                                                     option.name);
    }
    dump += "\n";
    // Starts at 1, so window 0 gets no lines.
    for (int window = 1; window < MAX_WINDOWS; ++window) {
        if (!window_terms[window]) continue;
        for (int bit = 0; bit < DUMPED_WINDOW_BITS; ++bit) {
            // Bits without a name are skipped. Bit 3 set for window 2 becomes "W:2:3".
            if (window_flag_names[bit].empty() || !(window_flags[window] & (1u << bit))) continue;
            dump += format_str<std::string_view, std::string_view>(
                "# Window '%s', Flag '%s'\n", window_title(window), window_flag_names[bit]);
            dump += format_str<int, int>("W:%d:%d\n\n", window, bit);
        }
    }
    dump += "\n\n\n\n";
    return write_dump(name, dump) ? 0 : -1;
}
