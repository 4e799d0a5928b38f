/*
 * Searches the artifact list by number or by part of a name, and shows the description of the
 * chosen artifact. The search screen is driven by run_lore_search, which is given the functions
 * for matching, drawing, typing and opening. Matches are slots of artifact_list, not artifact
 * numbers; the number inside the slot is what finds the entry in the info file. Typed text is
 * stored in upper case because matching compares it with upper-cased list lines.
 */
#include "menus/lore_artifact.h"

#include "common/term.h"
#include "common/text.h"
#include "menus/lore_layout.h"
#include "menus/lore_search.h"
#include "state/info_lists.h"
#include "ui/text_output.h"

#include <algorithm>

namespace {
constexpr std::string_view TITLE = "*** Artifact Lore ***";
constexpr int LIST_TOP = 5;
constexpr int TEXT_COLUMN = 54;
constexpr std::size_t TEXT_MAX = 20;
} // namespace

// The first "\377-" in the slot's line would end the header's colour, so it is turned into "\377U"
// and the rest stays light umber. The two bytes put in front serve the chat; screen callers cut
// them off and pass the colour as an attribute.
std::string artifact_header(const artifact_entry& slot) {
    std::string line = slot.lore_line;
    if (const std::size_t back = line.find("\377-"); back != npos) line[back + 1] = 'U';
    return "\377U" + line;
}

void show_artifact_lore(int index, const artifact_entry& slot, LorePage& lore_page) {
    const std::optional<std::vector<std::string>> entry = read_lore_entry("a_info.txt", index);
    // Leaving before the header is set keeps the page empty, so a paste sends nothing.
    if (!entry) return;
    const std::string header = artifact_header(slot);
    lore_set(lore_page, 0, header);
    Term_putstr(5, 5, WHOLE_TEXT, TERM_L_UMBER, slice(header, 2));
    LoreChatLines chat(lore_page, true);
    int k = 0;
    for (const std::string& raw : *entry) {
        const std::optional<std::string_view> line = strip_lore_prefixes(raw);
        if (!line || !line->starts_with("D:")) continue;
        std::string text(line->substr(2));
        // For a text of spaces alone find_last_not_of gives npos, and npos + 1 is 0, so everything
        // is erased. The one space added next separates the last word from the first word of the
        // following D line.
        text.erase(text.find_last_not_of(' ') + 1);
        text += ' ';
        Term_putstr(1, 7 + k++, WHOLE_TEXT, TERM_UMBER, text);
        chat.add(text);
    }
}

std::vector<int> artifact_lore_matches(std::string_view text) {
    std::vector<int> slots;
    const int count = static_cast<int>(artifact_list.size());
    // "#" alone or "#abc" gives 0 and skips the lookup by number.
    const int wanted = text.starts_with('#') ? leading_int(text.substr(1)) : 0;
    if (wanted != 0)
        for (int s = 0; s < count; ++s)
            if (artifact_list[s].index == wanted) {
                slots.push_back(s);
                break;
            }
    // Runs for '#' texts too, so names that contain the typed text follow the numbered slot. The
    // search in slots keeps that slot from being listed twice, and slots with index 0 are left
    // out.
    for (int s = 0; s < count; ++s) {
        if (artifact_list[s].index == 0 || std::ranges::find(slots, s) != slots.end()) continue;
        if (contains(to_upper(artifact_list[s].lore_line), text)) slots.push_back(s);
    }
    return slots;
}

namespace {

void draw_search(std::string_view text, const std::vector<int>& shown, int cursor) {
    draw_lore_title(TITLE);
    Term_putstr(TEXT_COLUMN, 2, WHOLE_TEXT, TERM_WHITE, std::string(32, ' '));
    Term_putstr(TEXT_COLUMN, 2, WHOLE_TEXT, TERM_L_GREEN, text);
    clear_rows_from(LIST_TOP);
    for (int p = 0; p < std::ssize(shown); ++p)
        Term_putstr(5, LIST_TOP + p, WHOLE_TEXT, p == cursor ? TERM_L_UMBER : TERM_UMBER,
                    artifact_list[shown[p]].lore_line);
    Term_putstr(
        2, 23, WHOLE_TEXT, TERM_WHITE,
        text.empty()
            ? "Press ESC to exit, ENTER for lore/stats, Up/Down/PgUp/PgDn/Home to navigate"
            : "Press ESC to clear, ENTER for lore/stats, Up/Down/PgUp/PgDn/Home to navigate");
    Term_gotoxy(TEXT_COLUMN + length_of(text), 2);
    Term_park_cursor();
}

void draw_intro() {
    Term_clear();
    Term_putstr(2, 2, WHOLE_TEXT, TERM_WHITE,
                "Enter (partial) artifact name to refine the search:");
    Term_putstr(
        2, 3, WHOLE_TEXT, TERM_WHITE,
        "Note that some rings and amulets have a random colour and are just \377sgrey\377w here.");
}

/// After '#' every printable key types, digits too.
bool type_index(std::string& text, Key key, int&) {
    // The '#' itself is typed through type_name, since the text does not start with it yet.
    if (!text.starts_with('#') || !is_printable(key)) return false;
    if (text.size() < TEXT_MAX) text += to_upper(key);
    return true;
}

bool type_name(std::string& text, Key key, int& page) {
    if (key == ' ') {
        // A leading space is swallowed: the text stays empty, yet the key counts as handled.
        if (!text.empty() && text.size() < TEXT_MAX) text += ' ';
        return true;
    }
    if (!is_printable(key)) return false;
    // A full text drops the character but still reports the key as handled.
    if (text.size() < TEXT_MAX) text += to_upper(key);
    page = 0;
    return true;
}

bool open_artifact(int match, bool& stats_mode) {
    const artifact_entry& slot = artifact_list[match];
    // Both readers ignore the paste flag because their page is the same either way. That is why
    // the view is told false below and pastes the page it has already filled.
    const auto lore = [&](LorePage& p, bool) { show_artifact_lore(slot.index, slot, p); };
    const auto stats = [&](LorePage& p, bool) { show_artifact_stats(slot.index, slot, p); };
    return run_lore_view(TITLE, lore, stats, stats_mode, false);
}

} // namespace

void browse_artifact_lore() {
    run_lore_search(
        {artifact_lore_matches, draw_search, draw_intro, type_index, type_name, open_artifact});
}
