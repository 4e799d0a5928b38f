// The character sheet viewer.

#include "menus/character_viewer.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/term.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "menus/char_dump.h"
#include "net/connection.h"
#include "screens/character_sheet.h"
#include "screens/subwindows.h"
#include "state/birth.h"
#include "state/character_sheet.h"
#include "state/character_status.h"
#include "state/player.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"
#include "ui/text_output.h"

#include <array>
#include <string>

namespace {

// Positions in the fields table. The gaps are entries that need no name in the code: 6 to 11 are
// the six stats, ending with FIELD_CHR, and 12 to 22 are the skills and combat values.
enum Field {
    FIELD_SEX,
    FIELD_RACE,
    FIELD_CLASS,
    FIELD_BODY,
    FIELD_TRAIT,
    FIELD_MODE,
    FIELD_CHR = 11,
    FIELD_LAST = 22
};

struct SheetField {
    Point at;
    std::string_view topic; ///< Empty where the topic is the race's, class's or trait's name.
};
// Indexed by Field, so the order must match it. Each point is column, then row: Strength stands at
// column 60 of row 1.
constexpr std::array<SheetField, FIELD_LAST + 1> fields{{
    {{0, 2}, "body mod"},
    {{0, 3}, ""},
    {{0, 4}, ""},
    {{0, 5}, "mimicry details"},
    {{0, 6}, ""},
    {{0, 7}, "character modes"},
    {{60, 1}, "Strength (STR)"},
    {{60, 2}, "Intelligence (INT)"},
    {{60, 3}, "Wisdom (WIS)"},
    {{60, 4}, "Dexterity (DEX)"},
    {{60, 5}, "Constitution (CON)"},
    {{60, 6}, "Charisma (CHR)"},
    {{0, 15}, "FIGHTING$$"},
    {{0, 16}, "BOWS/THROW$$"},
    {{0, 17}, "SAVING THROW$$"},
    {{0, 18}, "STEALTH$$"},
    {{27, 15}, "PERCEPTION$$"},
    {{27, 16}, "SEARCHING$$"},
    {{27, 17}, "DISARMING$$"},
    {{27, 18}, "MAGIC DEVICE$$"},
    {{54, 15}, "BLOWS/ROUND$$"},
    {{54, 16}, "SHOTS/ROUND$$"},
    {{54, 18}, "INFRA-VISION$$"},
}};

bool has_trait() {
    return player_ptr->ptrait != 0;
}

// The field must lie within 0 to FIELD_LAST, which the caller checks. A race, class or trait
// without an entry gives an empty topic.
std::string topic_of(int field) {
    auto name = [](const auto* entry) { return entry ? entry->name : std::string(); };
    switch (field) {
    case FIELD_RACE: return name(race_entry(birth_choices.race));
    case FIELD_CLASS: return name(class_entry(birth_choices.pclass));
    case FIELD_TRAIT: return name(trait_entry(birth_choices.trait));
    default: return std::string(fields[static_cast<std::size_t>(field)].topic);
    }
}

// The wrap comes before the trait check. Without a trait, going down from the body line (3)
// reaches 4 and is moved on to 5. The history page offers only fields 0 to 11, so 11 is followed
// by 0 there.
void move_down(int mode) {
    int& s = char_sheet_selection;
    if (++s > FIELD_LAST) s = 0;
    if (s == FIELD_TRAIT && !has_trait()) s = FIELD_MODE;
    if (mode == SHEET_HISTORY && s > FIELD_CHR) s = 0;
}

// The mirror of move_down(): without a trait the skip goes back to the body line, and from 0 the
// selection wraps to 11 on the history page or 22 on the ratings page.
void move_up(int mode) {
    int& s = char_sheet_selection;
    if (--s < 0) s = mode == SHEET_HISTORY ? FIELD_CHR : FIELD_LAST;
    if (s == FIELD_TRAIT && !has_trait()) s = FIELD_BODY;
    if (mode == SHEET_HISTORY && s > FIELD_CHR) s = FIELD_CHR;
}

void ask_dump() {
    std::string name = format_to(79, "%s.txt", character_name);
    if (!prompt_string(dump_file_prompt(), name, 79)) return;
    // An empty name or one that starts with a space counts as a cancel.
    if (name.empty() || name[0] == ' ') return;
    write_char_dump(name, false);
}

void draw_pass() {
    const int mode = char_sheet_mode;
    display_character_sheet(mode);
    // The selection is shared by the pages, so one made on the ratings page, say 15, has no place
    // on the history page and returns to the top.
    if (mode == SHEET_HISTORY && char_sheet_selection > FIELD_CHR) char_sheet_selection = 0;
    if (mode != SHEET_BONI && char_sheet_selection >= 0 && char_sheet_selection <= FIELD_LAST) {
        const Point at = fields[static_cast<std::size_t>(char_sheet_selection)].at;
        // Drawn after the sheet, which would otherwise cover it. The call takes row before column,
        // the reverse of the order in the table.
        c_put_text(TERM_SELECTOR, ">", at.y, at.x);
    }
    // Marks the player window as outdated before the update, so that it follows each change made
    // here.
    player_ptr->window |= PW_PLAYER;
    update_subwindows();
    prt(mode == SHEET_BONI
            ? "[ESC: quit, f: chardump, h: history/abilities, v: toggle horizontal view]"
            : "[ESC: quit, f: chardump, h: history/abilities, up/down: select -> ?: help]",
        22, 3);
}

} // namespace

void browse_character_sheet() {
    const MenuScreen screen;
    // Page and selection are kept between openings, and the character may have changed since. The
    // body check comes first because it can hand over to the trait line, which the next check then
    // leaves if there is no trait.
    if (char_sheet_selection == FIELD_BODY && equals_nocase(char_texts.body_name, "Player"))
        char_sheet_selection = FIELD_TRAIT;
    if (char_sheet_selection == FIELD_TRAIT && !has_trait()) char_sheet_selection = FIELD_MODE;

    for (;;) {
        // The whole sheet is drawn before each key, so most keys below only change the shared
        // state and let the next pass show it.
        draw_pass();
        const Key key = read_menu_key();
        const int mode = char_sheet_mode;
        switch (key) {
        case ESCAPE:
        case 'C':
        case 'Q':
        case 'q': return;
        case 'h':
        // Cycles through the pages and returns to the first after the last.
        case 'H': char_sheet_mode = (mode + 1) % SHEET_MODES; break;
        case '2':
            if (mode != SHEET_BONI) move_down(mode);
            break;
        case '8':
            if (mode != SHEET_BONI) move_up(mode);
            break;
        case '?':
            if (mode != SHEET_BONI && char_sheet_selection >= 0 &&
                char_sheet_selection <= FIELD_LAST)
                upcalls.open_guide(topic_of(char_sheet_selection));
            break;
        case 'v':
            // The layout switch concerns only this page; elsewhere the key does nothing.
            if (mode == SHEET_BONI) char_boni_horizontal = !char_boni_horizontal;
            break;
        case 'f':
        case 'F': ask_dump(); break;
        default: handle_common_menu_key(key, 2); break;
        }
    }
}
