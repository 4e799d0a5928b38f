// The pack selector: the sound and music packs installed side by side under the xtra folder, with
// the name, author and description that each pack's config file declares.
#include "common/paths.h"
#include "common/scope.h"
#include "common/term.h"
#include "common/text.h"
#include "frontend/win/settings_file.h"
#include "menus/audio_menus.h"
#include "net/connection.h"
#include "platform/files.h"
#include "state/audio.h"
#include "state/message_log.h"
#include "ui/key_reader.h"
#include "ui/screenshot.h"
#include "ui/text_output.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Applies to each list separately, so sound packs do not use up the room for music packs.
constexpr int MAX_PACKS = 100;
constexpr int LIST_ROWS = 10, LIST_TOP = 4;
// A description of 239 characters fits the three lines of DESCRIPTION_WIDTH that `draw_selected`
// can print.
constexpr std::size_t MAX_FOLDER = 79, MAX_NAME = 79, MAX_AUTHOR = 79, MAX_DESCRIPTION = 239;
constexpr int DESCRIPTION_WIDTH = 80;

// The defaults remain for keys that the config file leaves out. A key with nothing after its
// equals sign replaces the default.
struct PackInfo {
    std::string folder;
    std::string name = "No name";
    std::string author = "nobody";
    std::string description = "No description";
};

// One side of the selector. The packs are gathered anew at each opening, while the references
// write through to the kept cursor and to the folder setting. `selected` is an index into `packs`
// and `row` is its place in the window, so `selected - row` is the first pack shown.
struct PackList {
    std::vector<PackInfo> packs;
    int& selected;
    int& row;
    std::string& folder_setting;
};

struct AudioPacksState {
    // Kept between openings.
    int sound_pack_selected = 0, sound_pack_row = 0;
    int music_pack_selected = 0, music_pack_row = 0;
};
AudioPacksState audio_packs_state;
// These references stay valid across a reset, because `reset_audio_packs_state` assigns to the
// same object and does not replace it.
auto& sound_pack_selected = audio_packs_state.sound_pack_selected;
auto& sound_pack_row = audio_packs_state.sound_pack_row;
auto& music_pack_selected = audio_packs_state.music_pack_selected;
auto& music_pack_row = audio_packs_state.music_pack_row;

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Splits each line at its first equals sign, so "description = a=b" yields "a=b". Lines without
// one and unknown keys are ignored, and a repeated key keeps its last value.
void read_pack_info(PackInfo& pack, std::string_view contents) {
    for (std::string_view line : split_lines(contents)) {
        line = trim_blanks(line);
        const std::size_t equals = line.find('=');
        if (equals == npos) continue;
        const std::string_view key = trim_blanks(line.substr(0, equals));
        const std::string_view value = trim_blanks(line.substr(equals + 1));
        if (key == "packname") pack.name = cut_to(value, MAX_NAME);
        else if (key == "author") pack.author = cut_to(value, MAX_AUTHOR);
        else if (key == "description") pack.description = cut_to(value, MAX_DESCRIPTION);
    }
}

// Adds the folders that have the prefix and a readable config file. If one of them is the folder
// in use, the cursor moves onto it. Otherwise the cursor keeps its earlier position, which may lie
// beyond a list that has become shorter, so the code that uses it checks the range.
void list_packs(const std::vector<std::string>& names, std::string_view prefix,
                std::string_view config, PackList& list) {
    for (const std::string& name : names) {
        if (!name.starts_with(prefix) || std::ssize(list.packs) >= MAX_PACKS) continue;
        const auto contents = platform::read_file(join_path(join_path(xtra_dir, name), config));
        if (!contents) continue;
        // Has to run before the pack is appended, while the size still equals the index the pack
        // will get. Index 14 gets row 9, so the window starts at pack 5. The comparison uses the
        // full name, before it is cut to MAX_FOLDER.
        if (name == list.folder_setting) {
            list.selected = static_cast<int>(list.packs.size());
            list.row = std::min(list.selected, LIST_ROWS - 1);
        }
        PackInfo pack;
        pack.folder = cut_to(name, MAX_FOLDER);
        read_pack_info(pack, *contents);
        list.packs.push_back(std::move(pack));
    }
}

void draw_list(const PackList& list, int column) {
    const int first = list.selected - list.row;
    for (int row = 0; row < LIST_ROWS; ++row) {
        const int index = first + row;
        if (index < 0 || index >= std::ssize(list.packs)) continue;
        c_put_text(index == list.selected ? TERM_SELECTOR : TERM_WHITE, list.packs[index].folder,
                   LIST_TOP + row, column);
    }
}

// With the cursor outside the list, as with no packs at all, just the label is printed.
void draw_selected(const PackList& list, int row, std::string_view label) {
    c_put_text(TERM_L_UMBER, label, row, 0);
    if (list.selected < 0 || list.selected >= std::ssize(list.packs)) return;
    const PackInfo& pack = list.packs[list.selected];
    c_put_text(TERM_YELLOW, pack.name + " [by " + pack.author + "]", row, 13);
    // A description of 170 characters takes lines of 80, 80 and 10. The first line is written even
    // when it is empty, and later ones stop at the end of the text.
    for (int part = 0; part < 3; ++part) {
        const std::string_view text = slice(pack.description, part * DESCRIPTION_WIDTH);
        if (part > 0 && text.empty()) break;
        // Raw, so that a description cannot switch colours.
        Term_gotoxy(0, row + 1 + part);
        Term_addstr(DESCRIPTION_WIDTH, TERM_L_WHITE, text.substr(0, DESCRIPTION_WIDTH));
    }
}

void draw(const PackList& sounds, const PackList& music) {
    Term_clear();
    c_put_text(TERM_L_UMBER, "*** Audio Pack Selector ***", 0, 25);
    c_put_text(TERM_L_WHITE,
               "Press \377yq\377w/\377ya\377w to navigate sound packs, \377yw\377w/\377ys\377w to "
               "navigate music packs, \377yESC\377w to accept.",
               1, 1);
    c_put_text(TERM_L_UMBER, "Available sound packs:", 3, 5);
    c_put_text(TERM_L_UMBER, "Available music packs:", 3, 45);
    draw_list(sounds, 0);
    draw_list(music, 40);
    // Each block takes up to four rows, one for the name and three for the description: 15 to 18
    // here and 20 to 23 for music.
    draw_selected(sounds, 15, "Selected SP:");
    draw_selected(music, 20, "Selected MP:");
}

// The highlight climbs within the window first. Once `row` is 0 it stays there while `selected`
// falls, which scrolls the list by one.
void move_up(PackList& list) {
    if (list.selected <= 0) return;
    --list.selected;
    if (list.row > 0) --list.row;
}

void move_down(PackList& list) {
    // The size has to be signed here: an empty list gives -1, so index 0 stops. An unsigned size
    // would wrap to a huge value and let the cursor run off.
    if (list.selected >= std::ssize(list.packs) - 1) return;
    ++list.selected;
    // With `selected` and `row` both 9, a step gives 10 and 9, so the window now starts at pack 1.
    if (list.row <= LIST_ROWS - 2) ++list.row;
}

/// True when the folder setting changed.
bool accept(PackList& list, bool sound) {
    if (list.selected < 0 || list.selected >= std::ssize(list.packs)) return false;
    const std::string& folder = list.packs[list.selected].folder;
    // Picking the folder already in use is no change, which avoids a needless reload. If the
    // setting matched no listed pack, the pack under the cursor is taken on leaving even when no
    // key moved it.
    if (folder == list.folder_setting) return false;
    message_add((sound ? "Switched sound pack to '" : "Switched music pack to '") + folder + "'.");
    list.folder_setting = folder;
    return true;
}

} // namespace

// Moving the cursor changes no setting. Both choices are taken when ESC ends the loop, and there
// is no key that leaves without accepting them.
void audio_pack_menu() {
    bool changed = false;
    {
        SavedScreen saved;
        ScopedValue menu(menu_active, true);
        if (!platform::is_directory(xtra_dir)) {
            message_add("\377oError: Couldn't scan audio pack folders.");
            return;
        }
        const std::vector<std::string> names = platform::list_directory(xtra_dir);
        PackList sounds{{}, sound_pack_selected, sound_pack_row, sound_pack_folder};
        PackList music{{}, music_pack_selected, music_pack_row, music_pack_folder};
        // Both lists come from one directory listing and are told apart by the folder's prefix and
        // the config file's name.
        list_packs(names, "sound", "sound.cfg", sounds);
        list_packs(names, "music", "music.cfg", music);

        for (bool leave = false; !leave;) {
            draw(sounds, music);
            Term_park_cursor();
            switch (const Key key = read_key()) {
            case 'q': move_up(sounds); break;
            case 'a': move_down(sounds); break;
            case 'w': move_up(music); break;
            case 's': move_down(music); break;
            case ctrl('T'): save_screenshot_xhtml("screenshot????", 2); break;
            case ESCAPE: leave = true; break;
            default:
                (void)key;
                sound_bell();
                break;
            }
        }
        changed = accept(sounds, true);
        // `accept` stands to the left of the `||` so that it always runs. The other way round, a
        // changed sound pack would short-circuit the test and the music choice would be dropped.
        changed = accept(music, false) || changed;
    }
    Net_process_queued();
    // Writing the settings and reloading happen once, even when both packs changed, and not at all
    // when neither did.
    if (!changed) return;
    save_audio_pack_folders_ini();
    if (reloaded_audio())
        message_add("Audio packs have been reloaded and audio been reinitialized successfully.");
}

// Puts both cursors back to the top and leaves the chosen folders alone.
void reset_audio_packs_state() {
    audio_packs_state = {};
}
