// The spell and power menus.

#include "screens/spell_menus.h"

#include "common/format.h"
#include "common/term.h"
#include "common/text.h"
#include "net/connection.h"
#include "net/send.h"
#include "screens/list_prompt.h"
#include "script/script_calls.h"
#include "state/account.h"
#include "state/audio.h"
#include "state/item_kinds.h"
#include "state/player.h"
#include "state/skills.h"
#include "state/spell_tables.h"
#include "ui/item_choice.h"
#include "ui/key_reader.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/text_output.h"

#include <array>
#include <string>

namespace {

// Turns key presses into a spell or power choice from two sources. For script books, the scripts
// are asked for names, counts, permission and the drawing of the list; for other books and for
// ghosts, the lines in `spell_info_lines` are counted and shown. The list drawers take no
// arguments, so the book being shown is put in file-level state before a prompt opens. The choice
// by name passes its result through `named_spell`, which get_spell_from_book clears before its
// prompt and reads after it.
constexpr int LEVEL_FACTOR = 1000;
constexpr int BOOK_MODE = 0x40B, BOOK_MODE_LIMIT = 0x44B;
/// Bit of the account word: the book prompt offers the level limit.
constexpr std::uint32_t ACCOUNT_SPELL_LIMIT = 8;
constexpr int LIST_COLUMN = 20;
// Keeps capitals apart from small letters in one number: 'b' gives 1 and 'B' gives 65.
constexpr int CAPITAL_OFFSET = 64;

/// The book whose list the prompt's list drawer shows.
struct OpenBook {
    int item, sval, pval;
};
struct OpenBookState {
    OpenBook open_book{};
    int open_book_first_free_row = 0;
    // Not owned. It is set only while get_power_choice is asking and is null otherwise.
    const object_type* power_book = nullptr;
};
OpenBookState open_book_state;
auto& open_book = open_book_state.open_book;
auto& open_book_first_free_row = open_book_state.open_book_first_free_row;
auto& power_book = open_book_state.power_book;

// The script returns the first row below the list, which is kept so that a spell description can
// be printed there. `open_book` must be filled before this runs.
void print_book() {
    open_book_first_free_row = exec_lua(format_str("return print_book2(0, %d, %d, %d)",
                                                   open_book.item, open_book.sval, open_book.pval));
}

bool is_script_book(int item) {
    return item >= 0 && item < INVEN_TOTAL && inventory[item].tval == TV_BOOK;
}

// Packs two numbers in one: spell 37 with level limit 5 becomes 5037. Without a limit the spell
// number is unchanged.
int with_level(int spell) {
    return spell + LEVEL_FACTOR * hack_force_spell_level;
}

std::string capitalised(std::string_view verb) {
    std::string text(verb);
    if (!text.empty()) text[0] = to_upper(text[0]);
    return text;
}

std::string spell_name_in_book(int slot, int position) {
    return string_exec_lua(format_str("return get_spellname_in_book(%d, %d)", slot, position));
}

/// The realm and book of an object, or of a ghost's powers.
std::pair<int, int> lines_of(const object_type& book) {
    // Tested first, so for a ghost the object passed in is ignored and may be an empty one.
    if (player_ptr->ghost) return {GHOST_REALM, 0};
    return {tval_to_book_index(book.tval), book.sval};
}

// Null when the realm or book number falls outside the table, for instance for an object that is
// no spell book. Callers must test for it.
const SpellBookLines* book_lines(const object_type& book) {
    const auto [realm, index] = lines_of(book);
    if (realm < 0 || realm >= SPELL_REALMS || index < 0 || index >= SPELL_BOOKS) return nullptr;
    return &spell_info_lines[static_cast<std::size_t>(realm)][static_cast<std::size_t>(index)];
}

void print_power_book() {
    if (power_book) print_spell_info_lines(*power_book);
}

} // namespace

int spell_name_level(std::string_view name) {
    if (name.size() <= 3) return 0;
    // The leading space lets at most one suffix match: "Heal VI" ends in "I" but not in " I", so
    // it gives 6, not 1. Names of three characters or fewer give 0, as nothing would stand before
    // the suffix.
    constexpr std::array<std::string_view, 6> suffixes{" I", " II", " III", " IV", " V", " VI"};
    int level = 0;
    for (int i = 0; i < 6; ++i)
        if (ends_with_nocase(name, suffixes[static_cast<std::size_t>(i)])) level = i + 1;
    return level;
}

// Searches every script book in the inventory, worn slots included. A typed name with a level must
// match in full; one without a level also matches the start of names that carry one. `item` and
// `named_spell` are written only at the end, so a false return leaves both as they were.
bool get_spell_by_name(int& item, int) {
    std::string typed;
    if (!prompt_string("Spell name? ", typed, 79)) return false;
    const bool typed_level = spell_name_level(typed) != 0;
    bool found = false;
    int weight = 0, level = 0, choice_item = -1, choice_spell = -1;
    for (int slot = 0; slot < INVEN_TOTAL; ++slot) {
        if (inventory[slot].tval != TV_BOOK) continue;
        for (int p = 1;; ++p) {
            const std::string name = spell_name_in_book(slot, p);
            // Positions count from 1, and the first empty name marks the end of the book.
            if (name.empty()) break;
            const int name_level = spell_name_level(name);
            const bool prefix = name_level != 0 && !typed_level;
            if (prefix ? !starts_with_nocase(name, typed) : !equals_nocase(name, typed)) continue;
            // The typed text becomes part of a script line, so it goes through script_quote to
            // arrive as one string.
            const int s = exec_lua(format_str("return find_spell_from_item(%d, %d, %s)", slot, p,
                                              script_quote(typed)));
            if (s == -1) return false;
            const int v = exec_lua(format_str("return is_ok_spell2(0, %d)", s));
            if (!prefix) {
                // For a full match the highest nonzero rating wins. The comparison is strict, so
                // among equal books the earliest slot is kept.
                if (v != 0 && v > weight) {
                    choice_item = slot, choice_spell = s, weight = v;
                    found = true;
                }
                continue;
            }
            // The first match is kept even if it cannot be cast, so that the caller can refuse it
            // by name instead of finding nothing. A castable one replaces it: "Fire" with castable
            // "Fire I" and "Fire III" moves `level` from 0 to 1 to 3 and picks the latter, while
            // an uncastable "Fire III" would leave "Fire I".
            if (!found) choice_item = slot, choice_spell = s;
            found = true;
            if (v == 0) continue;
            if (v > weight && name_level == level) choice_item = slot, choice_spell = s, weight = v;
            else if (name_level > level) choice_item = slot, choice_spell = s, level = name_level;
        }
    }
    if (found) {
        item = choice_item;
        named_spell = choice_spell;
    }
    return found;
}

int get_spell_from_book(std::string_view verb, int& item) {
    // Both are read after the prompt, so values from an earlier choice must not survive into this
    // one.
    hack_force_spell_level = 0;
    named_spell = -1;
    if (item < 0) {
        item_name_hook = get_spell_by_name;
        item_tester_tval = TV_BOOK;
        const int mode = (server_flags.account & ACCOUNT_SPELL_LIMIT) ? BOOK_MODE_LIMIT : BOOK_MODE;
        if (!c_get_item(item, format_str("%s from which book? ", capitalised(verb)), mode)) {
            // -2 means that there was no book to offer; other failures end without a message.
            if (item == -2) c_msg_format("You have no book to %s from.", verb);
            return -1;
        }
    }
    // Also covers a slot given by the caller, which did not pass through the prompt's book filter.
    if (!is_script_book(item)) return -1;
    if (named_spell != -1) {
        if (exec_lua(format_str("return is_ok_spell(0, %d)", named_spell)))
            return with_level(named_spell);
        sound_bell();
        c_msg_format("You may not %s that spell.", verb);
        return -1;
    }

    const object_type& book = inventory[item];
    // Must be set before the list prompt can call print_book. With n = 0 both letter ranges below
    // are empty, so ESC is the only way out.
    open_book = {item, book.sval, book.pval};
    const int n = exec_lua(format_str("return book_spells_num2(%d, %d)", item, book.sval));
    const std::string question =
        n > 0
            ? format_str("(Spells %c-%c, Descs %c-%c, *=List, ESC=exit) %^s which spell? ", 'a',
                         static_cast<char>('a' + n - 1), 'A', static_cast<char>('A' + n - 1), verb)
            : std::string("No spells available - ESC=exit");
    ListPrompt list(print_book, false);
    for (;;) {
        const Key key = list.ask(question);
        if (key == ESCAPE) return -1;
        if (key >= 'A' && key < 'A' + n) {
            // The list is shown and printed first because printing sets the free row where the
            // description starts. 'C' asks for the third spell, index 2.
            list.show();
            print_book();
            exec_lua(format_str("print_spell_desc(spell_x2(%d, %d, %d, %d), %d)", item, book.sval,
                                book.pval, key - 'A', open_book_first_free_row));
            continue;
        }
        if (key >= 'a' && key < 'a' + n) {
            const int s = exec_lua(format_str("return spell_x2(%d, %d, %d, %d)", item, book.sval,
                                              book.pval, key - 'a'));
            // A refused spell keeps the prompt open for another choice, unlike a refused name
            // above, which ends it.
            if (exec_lua(format_str("return is_ok_spell(0, %d)", s))) {
                list.hide();
                return with_level(s);
            }
            sound_bell();
            c_msg_format("You may not %s that spell.", verb);
            continue;
        }
        sound_bell();
    }
}

void browse_book_spells(int item, int sval, int pval) {
    audio_play_sound(special_sound_ids[sval == 255 ? SOUND_BROWSE : SOUND_BROWSE_BOOK], 0, 100, 0,
                     0, 0);
    const int n = exec_lua(format_str("return book_spells_num2(%d, %d)", item, sval));
    const std::string question = n > 0 ? format_str("(Spells %c-%c, ESC=exit) which spell? ", 'a',
                                                    static_cast<char>('a' + n - 1))
                                       : std::string("No spells available - ESC=exit");
    open_book = {item, sval, pval};
    const SavedScreen saved;
    print_book();
    // Follows the last row in use: first the end of the list, later the row that the description
    // script returns. It is set back to NO_MIRROR on leaving, so that it does not apply to other
    // screens.
    save_mirror_row = open_book_first_free_row;
    for (;;) {
        Key key = 0;
        prompt_key(question, key);
        if (key == ESCAPE) break;
        // Removes the previous description before the list is printed again; a shorter new one
        // would leave old lines below it.
        Term_reload_screen();
        print_book();
        // Both cases do the same here, as there is nothing to cast: 'B' becomes 'b', index 1.
        if (key >= 'A' && key <= 'Z') key = static_cast<Key>(key - 'A' + 'a');
        if (key >= 'a' && key < 'a' + n) {
            print_book();
            save_mirror_row =
                exec_lua(format_str("return print_spell_desc(spell_x2(%d, %d, %d, %d), %d)", item,
                                    sval, pval, key - 'a', open_book_first_free_row));
        } else sound_bell();
    }
    save_mirror_row = NO_MIRROR;
}

void print_spell_info_lines(const object_type& book) {
    Term_erase(LIST_COLUMN, 1);
    put_text("Name", 1, 25);
    put_text("Lv Mana Fail", 1, 55);
    const SpellBookLines* lines = book_lines(book);
    int row = 2;
    if (lines)
        for (const std::string& line : *lines) {
            // The first empty line ends the book. The row after the last one is then blanked to
            // set the list off from the map; without any lines that is row 2, under the headings.
            if (line.empty()) break;
            prt(line, row++, LIST_COLUMN);
        }
    Term_erase(LIST_COLUMN, row);
}

void browse_spell_info(const object_type& book) {
    {
        const SavedScreen saved;
        print_spell_info_lines(book);
        clear_topline();
        put_text("[Press any key to continue]", 0, 23);
        read_key();
    }
    // Runs after the block, when `saved` is gone, so that what the queued packets draw is not
    // covered by the restored screen.
    Net_process_queued();
}

bool get_power_choice(int& index, std::string_view verb, int item) {
    // Static because `power_book` may point to it while the prompt is open. It stands in for any
    // slot number outside the inventory.
    static const object_type no_book{};
    const object_type& book = item >= 0 && item < INVEN_TOTAL ? inventory[item] : no_book;
    const std::string_view noun = player_ptr->ghost ? "power" : "spell";
    // Tells the caller why no choice was made: -2 when there is nothing known to choose, -1 when
    // the player left the prompt.
    index = -2;
    const SpellBookLines* lines = book_lines(book);
    int known = 0;
    if (lines)
        for (const std::string& line : *lines)
            if (!line.empty() && !contains(line, "unknown")) ++known;
    if (known == 0) return false;
    index = -1;
    power_book = &book;
    // Clears the pointer on each way out of the loop, so that the drawer is not left with an old
    // book.
    const OnScopeExit forget([] { power_book = nullptr; });
    const std::string question = format_str("(%^ss %c-%c, *=List, ESC=exit) %^s which %s? ", noun,
                                            'a', static_cast<char>('a' + known - 1), verb, noun);
    ListPrompt list(print_power_book, true);
    for (;;) {
        const Key key = list.ask(question);
        if (key == ESCAPE) return false;
        if (key >= 'a' && key < 'a' + known) {
            index = key - 'a';
            return true;
        }
        if (key >= 'A' && key < 'A' + known) {
            index = key - 'A' + CAPITAL_OFFSET;
            return true;
        }
        sound_bell();
    }
}

void do_ghost_power() {
    int index = 0;
    // Slot 0 is only a filler: a ghost's powers are looked up without the book.
    if (get_power_choice(index, "use", 0)) Send_ghost(index);
}

void reset_open_book_state() {
    open_book_state = {};
}
