// The macro menu's files: saving the table, loading a pref file, and rebuilding the table from
// the pref files that a login reads, leaving some of them out on request.

#include "common/format.h"
#include "common/paths.h"
#include "common/scope.h"
#include "menus/macro_menu.h"
#include "menus/window_flags.h"
#include "net/connection.h"
#include "screens/option_edits.h"
#include "state/birth.h"
#include "state/session.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"

#include <array>
#include <span>

namespace {

constexpr int FILE_NAME_MAX = 70;

// The pref files that a reload may read, in the order it reads them.
enum PrefFile { PREF, PREF_SYSTEM, GLOBAL, RACE, TRAIT, CLASS, CHARACTER, PREF_FILES };

/// The name of the character's race, trait or class while the server announced its number.
std::optional<std::string> kind_name(PrefFile file) {
    const birth_choices_type& b = birth_choices;
    switch (file) {
    case RACE:
        // A null entry, or a number at or past the server's count, gives no name. Callers then
        // skip the file or put a placeholder in its place.
        if (const race_info* race = race_entry(b.race); race && b.race < server_setup.race_count)
            return race->name;
        break;
    case TRAIT:
        if (const trait_info* trait = trait_entry(b.trait);
            trait && b.trait < server_setup.trait_count)
            return trait->name;
        break;
    case CLASS:
        if (const class_info* cls = class_entry(b.pclass);
            cls && b.pclass < server_setup.class_count)
            return cls->name;
        break;
    default: break;
    }
    return std::nullopt;
}

/// A name that the server gave, as a pref file's name.
std::string pref_name(std::string_view name) {
    return plain_file_name(name) + ".prf";
}

// Empty when the file's name depends on a race, trait or class that has no name yet.
std::optional<std::string> file_name(PrefFile file) {
    switch (file) {
    case PREF: return "pref.prf";
    case PREF_SYSTEM: return format_str<std::string_view>("pref-%s.prf", system_name);
    case GLOBAL: return "global.prf";
    case CHARACTER: return pref_name(character_name);
    // Reached by RACE, TRAIT and CLASS. PREF_FILES is only the end mark of the enum and comes back
    // empty.
    default: {
        const std::optional<std::string> name = kind_name(file);
        if (!name) return std::nullopt;
        return pref_name(*name);
    }
    }
}

// Reads the files in the order given, passing over those without a name, with macros_only_mode set
// until the last is done. An empty list reads nothing.
void read_macro_files(std::initializer_list<PrefFile> files) {
    const ScopedValue<bool> macros_only(macros_only_mode, true);
    for (const PrefFile file : files)
        if (const std::optional<std::string> name = file_name(file)) process_prf_file(*name);
}

std::string class_pref_name() {
    return pref_name(kind_name(CLASS).value_or("NO_CLASS"));
}

// The proposed name is taken by value because the line editor changes it in place. Cancelling the
// input gives no name, and the callers then do nothing.
std::optional<std::string> ask_file_name(std::string proposed) {
    prt("File: ", MACRO_LABEL_ROW, 0);
    if (!input_line(proposed, FILE_NAME_MAX, INPUT_PLAIN)) return std::nullopt;
    return proposed;
}

void save_macros(std::string_view title, std::string proposed) {
    macro_menu_title(title);
    const std::optional<std::string> name = ask_file_name(std::move(proposed));
    if (name && !macro_dump(*name))
        c_msg_format<std::string>("\377oCouldn't save the macros to '%s'.", *name);
}

// Unlike reload(), this neither clears the macro table first nor sets macros_only_mode, so the
// file is read on top of what is there.
void load_macros(std::string_view title, std::string proposed) {
    macro_menu_title(title);
    const std::optional<std::string> name = ask_file_name(std::move(proposed));
    if (!name) return;
    // A pref file may also say what the windows show.
    const std::array<std::uint32_t, MAX_WINDOWS> before = window_flags;
    process_prf_file(*name);
    keymap_init();
    // The copy has to be taken before the file is read; the arrays are compared element by
    // element, and an unchanged set is not shown.
    if (window_flags != before) show_window_flag_changes(before);
}

// What one of the reload keys does. The file list doesn't own its elements, so don't store it
// beyond the call that it is written in.
struct Reload {
    char key;
    std::string_view title;
    std::initializer_list<PrefFile> files;
};

// Empties the table before reading, so macros that were never saved to one of the listed files are
// gone afterwards.
void reload(const Reload& reload) {
    macro_menu_title(reload.title);
    macros_clear();
    read_macro_files(reload.files);
}

std::string name_or(PrefFile file, std::string_view missing) {
    return std::string(kind_name(file).value_or(std::string(missing)));
}

} // namespace

// Reads the two basic pref files again with the filter set to this trigger. The table isn't
// cleared, so delete_key() can bring back one key's default and leave the other macros alone.
void reload_default_macro(std::string_view trigger) {
    const ScopedValue<std::string> filter(macro_trigger_filter, std::string(trigger));
    read_macro_files({PREF, PREF_SYSTEM});
}

// True when the key was one of these commands, even if the user cancelled its prompt; act_on_key()
// then looks no further. Capitals and small letters are different commands.
bool macro_file_key(char key) {
    switch (key) {
    case 's':
        // The proposed name can be edited at the prompt, so the save keys differ only in the name
        // they start with.
        save_macros("Command: Save a macro file (use 'global.prf' for account-wide)",
                    pref_name(character_name));
        return true;
    case 'S':
        save_macros("Command: Save a macro file to global.prf (account-wide)", "global.prf");
        return true;
    case 'F':
        save_macros("Command: Save a macro file named for form", form_pref_file_name());
        return true;
    case 'A':
        save_macros("Command: Save a class-specific macro file", class_pref_name());
        return true;
    case 'l': load_macros("Command: Load a user pref file", pref_name(character_name)); return true;
    case 'L':
        load_macros("Command: Load current class-specific pref file", class_pref_name());
        return true;
    case 'I':
        // The full set, in reading order. The keys below use the same order with some files left
        // out: 'G' drops the global one, 'C' the character's, 'B' both.
        reload({key,
                "Command: Reinitialize all macros",
                {PREF, PREF_SYSTEM, GLOBAL, RACE, TRAIT, CLASS, CHARACTER}});
        c_msg_print("Reninitialized all macros.");
        return true;
    case 'G':
        reload({key,
                "Command: Forget global macros",
                {PREF, PREF_SYSTEM, RACE, TRAIT, CLASS, CHARACTER}});
        c_msg_print("Reninitialized all macros, omitting 'global.prf'");
        return true;
    case 'C':
        reload({key,
                "Command: Forget character-specific macros",
                {PREF, PREF_SYSTEM, GLOBAL, RACE, TRAIT, CLASS}});
        c_msg_format<std::string>("Reninitialized all macros, omitting '%s.prf'", character_name);
        return true;
    case 'B':
        reload({key,
                "Command: Forget global and character-specific macros",
                {PREF, PREF_SYSTEM, RACE, TRAIT, CLASS}});
        c_msg_format<std::string>("Reninitialized all macros, omitting 'global.prf' and '%s.prf'",
                                  character_name);
        return true;
    case 'U':
        // Just the two files that are in every list but the one for 'X'.
        reload({key, "Command: Forget all auto-loaded macros", {PREF, PREF_SYSTEM}});
        c_msg_print("Reninitialized all macros, omitting all auto-loaded prf-files:");
        // A race, trait or class without a name shows its placeholder here, for example
        // "NO_RACE.prf".
        c_msg_format<std::string, std::string, std::string, std::string>(
            " 'global.prf', '%s.prf', '%s.prf', '%s.prf, '%s.prf'", character_name,
            name_or(RACE, "NO_RACE"), name_or(TRAIT, "NO_TRAIT"), name_or(CLASS, "NO_CLASS"));
        return true;
    case 'X':
        // With an empty list only the clearing is left, so not even the default macros come back.
        reload({key, "Command: Forget all macros", {}});
        c_msg_print("Unloaded all macros");
        return true;
    default: return false;
    }
}
