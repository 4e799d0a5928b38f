/*
 * Leads the player through the questions for a new character as a small state machine. Each
 * question draws itself, reads keys until one is acceptable and reports next, back or quit, from
 * which the following step is worked out. The answers gather in birth_choices, where sex, body and
 * mode share the bits of one word, so a question that is asked again first clears its own bits.
 * Class comes before race, because the class decides which races are allowed. The bits for a
 * special slot are remembered at the start and put back at the end, since the first question
 * resets the word.
 */
#include "client/creation.h"

#include "client/creation_screen.h"
#include "common/checked.h"
#include "common/format.h"
#include "common/random.h"
#include "common/report.h"
#include "common/term.h"
#include "common/text.h"
#include "menus/birth_file.h"
#include "net/connection.h"
#include "net/send.h"
#include "script/script_calls.h"
#include "state/account.h"
#include "state/birth.h"
#include "state/login.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/server.h"
#include "state/session.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// A server must be newer than this for the descriptions to be fetched; otherwise the three tables
// are emptied.
constexpr version_type DESCRIPTIONS_AFTER{4, 5, 1, 1};
constexpr version_type HIDDEN_CLASSES_AFTER{4, 7, 0, 2};
// For older servers only classes 0 to 12 are offered; newer ones mark the classes to leave out in
// the table itself.
constexpr int OLD_CLASS_LIMIT = 13;
// One column for each of the PER_ROW entries, 15 apart; the two constants have to change together.
constexpr std::array LIST_COLUMNS{2, 17, 32, 47, 62};
constexpr int PER_ROW = 5;

enum class Step { sex, pclass, race, trait, body, stats, mode, pvp_trait, finish };

// Adds an entry for every table index up to `most`, an empty one where the name is empty, so that
// a class or race number can be used directly as the index. Each line of text comes from its own
// call into Lua, with the name and the line number as arguments.
void fill_descriptions(std::vector<Description>& table, std::size_t most, std::string_view function,
                       auto names) {
    table.clear();
    for (std::size_t i = 0; i < names.size() && i < most; ++i) {
        Description lines;
        if (!names[i].name.empty())
            for (int line = 0; line < DESCRIPTION_LINES; ++line)
                lines.push_back(cut_to(string_exec_lua(format_str("return %s(\"%/s\", %d)",
                                                                  function, names[i].name, line)),
                                       DESCRIPTION_WIDTH));
        table.push_back(std::move(lines));
    }
}

std::string_view class_name(int number) {
    // An unknown number gives an empty name, because element_at returns null for it.
    const class_info* entry = element_at(class_table, number);
    return entry ? std::string_view(entry->name) : std::string_view();
}
std::string_view race_name(int number) {
    const race_info* entry = element_at(race_table, number);
    return entry ? std::string_view(entry->name) : std::string_view();
}

// Whether the extra choices are turned down. The test below is narrower and decides whether they
// are left off the screen, so an account with characters can see a choice on its first start that
// is still refused.
bool refuses_extras() {
    return first_start;
}
bool hides_extras() {
    return first_start && existing_character_count == 0;
}

void draw_summary() {
    put_text(NAME_ROW, SUMMARY_COL, TERM_WHITE, "Name  :");
    put_text(NAME_ROW, CHOICE_COL, TERM_L_BLUE, character_name);
    put_text(SEX_ROW, SUMMARY_COL, TERM_WHITE, "Sex   :");
    put_text(CLASS_ROW, SUMMARY_COL, TERM_WHITE, "Class :");
    put_text(RACE_ROW, SUMMARY_COL, TERM_WHITE, "Race  :");
    put_text(BODY_ROW, SUMMARY_COL, TERM_WHITE, "Body  :");
    put_text(MODE_ROW, SUMMARY_COL, TERM_WHITE, "Mode  :");

    const birth_choices_type& b = birth_choices;
    // Without a remembered character only the labels and the name are drawn. The remembered values
    // appear in slate until the player makes a new choice.
    if (!b.previous_known) return;
    put_text(SEX_ROW, CHOICE_COL, TERM_SLATE, b.previous_sex & SEX_MALE ? "Male" : "Female");
    if (is_index_of(class_table, b.previous_class))
        put_text(CLASS_ROW, CHOICE_COL, TERM_SLATE, b.previous_class_name);
    if (is_index_of(race_table, b.previous_race))
        put_text(RACE_ROW, CHOICE_COL, TERM_SLATE, race_name(b.previous_race));
    // The trait row appears only for a number above 0, so its label is drawn here and not with the
    // others.
    if (b.previous_trait > 0 && is_index_of(trait_table, b.previous_trait)) {
        put_text(TRAIT_ROW, SUMMARY_COL, TERM_WHITE, "Trait :");
        put_text(TRAIT_ROW, CHOICE_COL, TERM_SLATE, trait_name(b.previous_trait));
    }
    put_text(BODY_ROW, CHOICE_COL, TERM_SLATE,
             b.previous_sex & SEX_FRUIT_BAT ? "Fruit bat" : "Normal body");
    // previous_sex holds the mode bits as well, so the whole word goes to mode_name.
    put_text(MODE_ROW, CHOICE_COL, TERM_SLATE,
             mode_name(static_cast<std::uint16_t>(b.previous_sex)));
}

// `bit` may be a mask of several bits; choose_mode clears all of its own at once. The work is done
// on an unsigned copy, because the field is signed and its top bit can be in use.
void set_sex_bit(std::uint16_t bit, bool on) {
    auto sex = static_cast<std::uint16_t>(birth_choices.sex);
    birth_choices.sex = static_cast<std::int16_t>(on ? sex | bit : sex & ~bit);
}
// True when at least one of the given bits is set, not only when all are.
bool has_sex_bits(std::uint16_t bits) {
    return (static_cast<std::uint16_t>(birth_choices.sex) & bits) != 0;
}

// ---- Sex

PhaseEnd choose_sex() {
    // Clears the whole word, not just the sex bit, so stepping back to this question also drops
    // the body and mode chosen before.
    birth_choices.sex = 0;
    // Values 0 to 49 out of 100 put Male on the left, an even chance. Only the places change; the
    // keys stay the same.
    const bool male_first = rand_below(100) <= 49;
    put_text(21, male_first ? 2 : 17, TERM_WHITE, "m) Male");
    put_text(21, male_first ? 17 : 2, TERM_WHITE, "f) Female");
    for (;;) {
        draw_side_column();
        show_prompt_line(20, birth_choices.previous_known
                                 ? "Choose sex (* for random, " REINCARNATE_KEYS
                                   " to reincarnate, Q to quit): "
                                 : "Choose sex (* for random, Q to quit): ");
        Key key = creation_key();
        // This is the first step, so there is nothing to go back to. The key is caught before
        // common_phase_key could treat it as a step back.
        if (key == KEY_BACKSPACE) {
            sound_bell();
            continue;
        }
        // This question has no guide chapter, which is also why an empty one is passed below.
        if (key == '?') continue;
        PhaseEnd end = PhaseEnd::next;
        if (common_phase_key(key, "", end)) {
            if (end == PhaseEnd::quit) return end;
            continue;
        }
        if (key == '*') key = rand_below(2) ? 'm' : 'f';
        if (key == '#') {
            if (!birth_choices.previous_known) {
                refuse_previous(false);
                continue;
            }
            // The remembered answer becomes the key the player would have typed, so it takes the
            // same path as a typed one.
            key = birth_choices.previous_sex & SEX_MALE ? 'm' : 'f';
        }
        if (key != 'm' && key != 'f') {
            sound_bell();
            continue;
        }
        set_sex_bit(SEX_MALE, key == 'm');
        show_choice(SEX_ROW, key == 'm' ? "Male" : "Female");
        clear_rows_from(19);
        return PhaseEnd::next;
    }
}

// ---- Class and race lists

/// Shows a list and reads keys until an entry is picked; its index, or the end of the phase.
struct ListOutcome {
    PhaseEnd end;
    // A position in the grid, not a class or race number; -1 when the phase ended without a
    // choice.
    int picked;
};

// Shared by the class and race questions. `numbers` turns a grid position into the table number
// for the descriptions. previous_index is called only when the player asks for the earlier choice,
// and gives a grid position or -1.
template <class Previous>
ListOutcome run_list(ChoiceGrid& grid, std::string_view long_prompt, std::string_view short_prompt,
                     std::string_view chapter, const std::vector<Description>& descriptions,
                     const std::vector<int>& numbers, Previous previous_index) {
    // The number of rows less one, so that the list ends on row 22. With 16 entries d is 3: the
    // list fills rows 19 to 22 and the prompt stands on row 18.
    const int d = (grid.size() - 1) / PER_ROW;
    grid.first_row = 22 - d;
    for (;;) {
        draw_side_column();
        grid.draw();
        if (grid.size() > 0) show_description(descriptions, numbers[grid.highlighted]);
        show_prompt_line(21 - d, birth_choices.previous_known ? long_prompt : short_prompt);
        const Key key = creation_key();
        PhaseEnd end = PhaseEnd::next;
        if (common_phase_key(key, chapter, end)) {
            // The key was handled, but an end of `next` means that the question is still open, so
            // it is asked again.
            if (end != PhaseEnd::next) return {end, -1};
            continue;
        }
        // Keys that only move the highlight are used up here, and the loop draws the new
        // description.
        if (grid.navigate(key)) continue;
        int pick = -1;
        if (key == '*') {
            // Without this test the random loop below would never end when every entry is barred.
            if (!grid.any_allowed()) {
                sound_bell();
                continue;
            }
            do pick = rand_below(grid.size());
            while (!grid.allowed[pick]);
        } else if (key == '#') {
            pick = birth_choices.previous_known ? previous_index() : -1;
            // The remembered entry may be absent from this list, or barred by the class chosen
            // this time.
            if (pick < 0 || !grid.allowed[pick]) {
                refuse_previous(true);
                continue;
            }
        } else {
            pick = grid.picked_by(key);
        }
        // The last check for every way of picking: a letter past the end of the list or on a
        // barred entry only rings the bell.
        if (pick < 0 || pick >= grid.size() || !grid.allowed[pick]) {
            sound_bell();
            continue;
        }
        return {PhaseEnd::next, pick};
    }
}

// Returns -1 when the number is not in the list, for example for a remembered class that this
// server does not offer.
int index_of(const std::vector<int>& numbers, int number) {
    const auto at = std::ranges::find(numbers, number);
    return at == numbers.end() ? -1 : static_cast<int>(at - numbers.begin());
}

PhaseEnd choose_class() {
    std::vector<int> offered;
    for (int c = 0; c < static_cast<int>(class_table.size()); ++c) {
        // Newer servers hide the classes that have a colour set; for the others the table number
        // alone decides.
        if (server_newer_than(HIDDEN_CLASSES_AFTER) ? !class_table[c].has_colour
                                                    : c < OLD_CLASS_LIMIT)
            offered.push_back(c);
    }
    ChoiceGrid grid{{}, {}, PER_ROW, {LIST_COLUMNS.begin(), LIST_COLUMNS.end()}, 0};
    for (const int c : offered) {
        grid.names.emplace_back(class_name(c));
        grid.allowed.push_back(true);
    }
    const int d = (grid.size() - 1) / PER_ROW;
    erase_rows(18, 23, 1);
    put_text(18 - d, 2, TERM_SLATE, "Important - These classes are NOT RECOMMENDED for beginners:");
    // Written over the start of the line above, so that only the first word is orange.
    put_text(18 - d, 2, TERM_ORANGE, "Important");
    put_text(19 - d, 2, TERM_SLATE,
             "Istar, Priest, Archer, Ranger, Adventurer, Shaman, Runemaster.");

    const ListOutcome outcome =
        run_list(grid,
                 "Choose class (* random, " REINCARNATE_KEYS
                 " reincarnate, Q quit, BACKSPACE back, ? guide):",
                 "Choose class (* for random, Q to quit, BACKSPACE to go back, 2/4/6/8, ? guide):",
                 "classes", class_descriptions, offered,
                 [&] { return index_of(offered, birth_choices.previous_class); });
    if (outcome.end != PhaseEnd::next) {
        clear_rows_from(18 - d);
        blank_description_area();
        return outcome.end;
    }
    // Positions and class numbers part ways as soon as a class is hidden: if class 2 is left out,
    // position 2 is class 3.
    const int chosen = offered[outcome.picked];
    // A death knight is stored as a paladin for now, so the race list shows the races open to
    // paladins. choose_race turns it back when the vampire is picked; with another race the
    // character stays a paladin.
    birth_choices.pclass =
        static_cast<std::int16_t>(chosen == CLASS_DEATHKNIGHT ? CLASS_PALADIN : chosen);
    show_choice(CLASS_ROW, class_name(chosen));
    clear_rows_from(18 - d);
    blank_description_area();
    return PhaseEnd::next;
}

PhaseEnd choose_race() {
    show_previous_trait();
    std::vector<int> numbers;
    ChoiceGrid grid{{}, {}, PER_ROW, {LIST_COLUMNS.begin(), LIST_COLUMNS.end()}, 0};
    for (int r = 0; r < static_cast<int>(race_table.size()); ++r) {
        numbers.push_back(r);
        grid.names.push_back(race_table[r].name);
        // Bit number pclass of the mask says whether the class may take this race: class 3 needs
        // the bit of value 8. The range test comes first, since shifting by a negative count or by
        // 32 or more is undefined.
        grid.allowed.push_back(birth_choices.pclass >= 0 && birth_choices.pclass < 32 &&
                               (race_table[r].class_choice >> birth_choices.pclass & 1) != 0);
    }
    // The first race can be barred for this class, so the highlight must not simply start at
    // position 0.
    grid.highlight_first_allowed();
    const int d = (grid.size() - 1) / PER_ROW;
    const ListOutcome outcome =
        run_list(grid,
                 "Choose race (* random, " REINCARNATE_KEYS
                 " reincarnate, Q quit, BACKSPACE back, ? guide):",
                 "Choose race (* random, Q quit, BACKSPACE back, 2/4/6/8, ? guide):", "races",
                 race_descriptions, numbers, [] {
                     // Every race is listed in table order, so here the number is the grid
                     // position and needs only a range check.
                     return is_index_of(race_table, birth_choices.previous_race)
                                ? int{birth_choices.previous_race}
                                : -1;
                 });
    blank_description_area();
    clear_rows_from(21 - d);
    if (outcome.end != PhaseEnd::next) return outcome.end;

    birth_choices.race = static_cast<std::int16_t>(outcome.picked);
    // The other half of the exchange in choose_class: paladin and vampire together make a death
    // knight. The class line is drawn again below because it may just have changed.
    if (birth_choices.race == RACE_VAMPIRE && birth_choices.pclass == CLASS_PALADIN)
        birth_choices.pclass = CLASS_DEATHKNIGHT;
    show_choice(CLASS_ROW, class_name(birth_choices.pclass));
    show_choice(RACE_ROW, race_name(birth_choices.race));
    // Draconians keep the trait row for the next step. The width stops short of the description
    // column, so that text is left alone.
    if (birth_choices.race != RACE_DRACONIAN) Term_erase(0, TRAIT_ROW, DESCRIPTION_COL - 2);
    return PhaseEnd::next;
}

// ---- Body

PhaseEnd choose_body() {
    // Removes the answer of an earlier visit, so that stepping back and leaving again does not
    // keep the bat form.
    set_sex_bit(SEX_FRUIT_BAT, false);
    put_text(20, 2, TERM_WHITE, "n) Normal body");
    if (!hides_extras()) {
        put_text(21, 2, TERM_WHITE, "f) Fruit bat");
        switch (birth_choices.pclass) {
        case CLASS_ARCHER:
            // Drawn again in a dark colour as a warning only: an archer can still choose the bat
            // by its key.
            put_text(21, 2, TERM_L_DARK, "f) Fruit bat");
            put_text(21, 15, TERM_L_DARK,
                     "(WARNING: Do not pick this as Archer, as bats cannot use bows!)");
            break;
        case CLASS_MIMIC:
        case CLASS_DRUID:
        case CLASS_SHAMAN:
            put_text(21, 15, TERM_SLATE,
                     "(not recommended for shapeshifters: Mimics, Druids, Shamans!)");
            break;
        default:
            put_text(21, 15, TERM_SLATE,
                     "(Bats are faster and vampiric, but can't wear certain items)");
        }
    }
    for (;;) {
        draw_side_column();
        show_prompt_line(19, birth_choices.previous_known
                                 ? "Choose body mod (* random, " REINCARNATE_KEYS
                                   " reincarnate, Q quit, BACKSPC back, ? guide):"
                                 : "Choose body modification (* for random, Q quit, BACKSPACE to "
                                   "go back, ? guide): ");
        Key key = creation_key();
        PhaseEnd end = PhaseEnd::next;
        if (common_phase_key(key, "body mod", end)) {
            if (end == PhaseEnd::next) continue;
            clear_rows_from(19);
            return end;
        }
        // The random choice never gives an archer the bat form; for other classes it is an even
        // chance.
        if (key == '*') key = birth_choices.pclass == CLASS_ARCHER || rand_below(2) ? 'n' : 'f';
        if (key == '#') {
            if (!birth_choices.previous_known) {
                refuse_previous(false);
                continue;
            }
            key = birth_choices.previous_sex & SEX_FRUIT_BAT ? 'f' : 'n';
        }
        // Changed to a key that fits no answer, so the check below rings the bell. This also
        // covers a bat that came from the random or the remembered choice.
        if (key == 'f' && refuses_extras()) key = 0;
        if (key != 'n' && key != 'f') {
            sound_bell();
            continue;
        }
        set_sex_bit(SEX_FRUIT_BAT, key == 'f');
        show_choice(BODY_ROW, key == 'f' ? "Fruit bat" : "Normal body");
        clear_rows_from(19);
        return PhaseEnd::next;
    }
}

// ---- Mode

struct ModeEntry {
    char key;
    // A fixed screen row, so entries that are not listed leave a gap and the others keep their
    // places.
    int row;
    std::string_view label;
    int note_col;
    std::string_view note;
    // The bits to add to the sex word; choose_mode has cleared every mode bit by then, so an entry
    // must name all that it needs.
    std::uint16_t bits;
    std::string_view shown;
    // Such a mode is neither shown nor accepted on an rpg server.
    bool not_rpg;
    // Such a mode may be shown on a first start, but choosing it is turned down.
    bool refused_first_start;
};

constexpr std::string_view PVP_NOTE =
    "(Can't beat the game, instead special 'player vs player' rules apply)";

// Soloist and Hellish carry the no-ghost bit along with their own, so both are one-life modes as
// well.
constexpr std::array<ModeEntry, 6> NORMAL_MODES{{
    {'n', 16, "n) Normal", 12, "(3 lives)", 0, "Normal", true, false},
    {'g', 17, "g) No Ghost", 14, "('Unworldly' - One life only. The traditional rogue-like way)",
     MODE_NO_GHOST, "No Ghost", false, false},
    {'s', 18, "s) Soloist", 14, "(Same as 'No Ghost' but cannot exchange gold/items with anybody)",
     MODE_NO_GHOST | MODE_SOLOIST, "Soloist", false, false},
    {'e', 19, "e) Everlasting", 17, "(You may resurrect infinite times but cannot enter highscore)",
     MODE_EVERLASTING, "Everlasting", true, false},
    {'H', 20, "H) Hellish", 13, "(Like 'Unworldly' mode but extra hard - sort of ridiculous)",
     MODE_NO_GHOST | MODE_HARD, "Hellish", false, true},
    {'p', 21, "p) PvP", 9, PVP_NOTE, MODE_PVP, "PvP", true, true},
}};

// The list for a special slot. Each entry also carries the slot's own bit, with a separate one for
// PvP.
constexpr std::array<ModeEntry, 4> SPECIAL_MODES{{
    {'i', 16, "i) Ironman Deep Dive Challenge", 33, "(Unworldly - one life only.)",
     MODE_SPECIAL | MODE_NO_GHOST, "No Ghost", false, false},
    {'s', 17, "s) Ironman Deep Dive Challenge Soloist", 41, "(Cannot trade with other players)",
     MODE_SPECIAL | MODE_NO_GHOST | MODE_SOLOIST, "Soloist", false, false},
    {'H', 18, "H) Hellish Ironman Deep Dive Challenge", 41, "(Extra hard, sort of ridiculous)",
     MODE_SPECIAL | MODE_NO_GHOST | MODE_HARD, "Hellish", false, false},
    {'p', 19, "p) PvP", 9, PVP_NOTE, MODE_SPECIAL_PVP | MODE_PVP, "PvP", true, false},
}};

/// The key of a mode word by the rule that names modes.
char key_of_mode(std::uint16_t mode, bool special) {
    // Works from the displayed name, so the key agrees with what the summary shows. In a special
    // slot 'n' and 'e' match no entry, and choose_mode then refuses the remembered mode.
    const std::string_view name = mode_name(mode);
    if (name == "Hellish") return 'H';
    if (name == "Soloist") return 's';
    if (name == "No Ghost") return special ? 'i' : 'g';
    if (name == "Everlasting") return 'e';
    if (name == "PvP") return 'p';
    return 'n';
}

bool mode_listed(const ModeEntry& entry, bool special) {
    if (entry.not_rpg && server_kind_rpg) return false;
    // In the normal list Hellish disappears while the extras are hidden; the special list shows it
    // regardless.
    return special || entry.key != 'H' || !hides_extras();
}

PhaseEnd choose_mode(bool special) {
    // Every bit that a mode can set, so that a second visit starts clean and two modes cannot mix.
    constexpr std::uint16_t MODE_BITS =
        MODE_SOLOIST | MODE_HARD | MODE_NO_GHOST | MODE_EVERLASTING | MODE_PVP | SPECIAL_SLOT_BITS;
    set_sex_bit(MODE_BITS, false);
    const std::span<const ModeEntry> modes = special ? std::span<const ModeEntry>(SPECIAL_MODES)
                                                     : std::span<const ModeEntry>(NORMAL_MODES);
    for (const ModeEntry& entry : modes) {
        if (!mode_listed(entry, special)) continue;
        put_text(entry.row, 2, TERM_WHITE, entry.label);
        put_text(entry.row, entry.note_col, TERM_SLATE, entry.note);
    }
    // The order matters: an rpg server draws only from the first three keys, which are exactly the
    // modes it accepts in either list.
    const std::string_view random_keys = special ? "isHpa" : "gHspen";
    const int random_count = server_kind_rpg ? 3 : special ? 4 : 6;
    for (;;) {
        draw_side_column();
        show_prompt_line(
            15, birth_choices.previous_known
                    ? "Choose mode (* random, " REINCARNATE_KEYS
                      " reincarnate, Q quit, BACKSPACE back, ? guide): "
                    : "Choose mode (* for random, Q to quit, BACKSPACE to go back, ? guide): ");
        Key key = creation_key();
        PhaseEnd end = PhaseEnd::next;
        if (common_phase_key(key, "modes", end)) {
            if (end == PhaseEnd::next) continue;
            clear_rows_from(15);
            return end;
        }
        if (key == '*') key = random_keys[rand_below(random_count)];
        const bool reincarnating = key == '#';
        // With no remembered character the key becomes 0, which matches no entry and is refused
        // below.
        if (reincarnating)
            key = birth_choices.previous_known
                      ? key_of_mode(static_cast<std::uint16_t>(birth_choices.previous_sex), special)
                      : 0;
        const auto entry =
            std::ranges::find_if(modes, [key](const ModeEntry& e) { return e.key == key; });
        // The end test has to come first, since the other two read the entry.
        const bool refused = entry == modes.end() || !mode_listed(*entry, special) ||
                             (entry->refused_first_start && refuses_extras());
        if (refused) {
            if (reincarnating) refuse_previous(false);
            else sound_bell();
            continue;
        }
        set_sex_bit(entry->bits, true);
        show_choice(MODE_ROW, entry->shown);
        clear_rows_from(15);
        return PhaseEnd::next;
    }
}

// ---- Finish

void finish(bool special) {
    // The slot bit has to agree with the mode: a PvP character gets the PvP form of it.
    if (special) set_sex_bit(has_sex_bits(MODE_PVP) ? MODE_SPECIAL_PVP : MODE_SPECIAL, true);
    // Saved after the slot bit is back in place, so that the choices are complete at this point.
    save_birth_file(character_name, BirthSource::current);
    put_text(21, 1, TERM_WHITE, "Entering game...  [Hit any key]");
    read_key();
    clear_rows_from(20);
}

Step after(Step step, PhaseEnd end) {
    // A quit never arrives here, because create_character returns before it asks for the next
    // step; anything but `next` therefore means back.
    const bool forward = end == PhaseEnd::next;
    switch (step) {
    // choose_sex ends only with next or quit, so there is no way back to cover.
    case Step::sex: return Step::pclass;
    case Step::pclass: return forward ? Step::race : Step::sex;
    case Step::race: return forward ? Step::trait : Step::pclass;
    case Step::trait: return forward ? Step::body : Step::race;
    case Step::body:
        if (forward) return Step::stats;
        // A trait of -1 makes the way back from the body question pass over the trait step and go
        // straight to the race.
        return birth_choices.trait == -1 ? Step::race : Step::trait;
    case Step::stats: return forward ? Step::mode : Step::body;
    case Step::mode: return forward ? Step::pvp_trait : Step::stats;
    case Step::pvp_trait: return forward ? Step::finish : Step::stats;
    case Step::finish: return Step::finish;
    }
    return Step::finish;
}

PhaseEnd from_bool(bool go_on) {
    // Tested first, because the questions that return a bool give no separate answer for quitting,
    // and a false would otherwise count as a step back.
    if (quit_requested) return PhaseEnd::quit;
    return go_on ? PhaseEnd::next : PhaseEnd::back;
}

} // namespace

void create_character() {
    birth_choices_type& b = birth_choices;
    // The caller marks a special slot in the sex word before the call. It is read now, because
    // choose_sex sets that word to 0.
    const bool special = (static_cast<std::uint16_t>(b.sex) & SPECIAL_SLOT_BITS) != 0;
    b.special_slot = special;
    set_sex_bit(SPECIAL_SLOT_BITS, false);

    if (server_newer_than(DESCRIPTIONS_AFTER)) {
        fill_descriptions(race_descriptions, MAX_RACE_DESCRIPTIONS, "get_race_diz", race_table);
        fill_descriptions(class_descriptions, MAX_CLASS_DESCRIPTIONS, "get_class_diz", class_table);
        fill_descriptions(trait_descriptions, MAX_TRAIT_DESCRIPTIONS, "get_trait_diz", trait_table);
    } else {
        race_descriptions.clear();
        class_descriptions.clear();
        trait_descriptions.clear();
    }
    // Loaded before the summary is drawn, which shows the remembered values in slate.
    load_birth_file(character_name);
    draw_summary();
    clear_rows_from(20);
    draw_side_column();

    Step step = Step::sex;
    while (step != Step::finish) {
        PhaseEnd end = PhaseEnd::next;
        switch (step) {
        case Step::sex: end = choose_sex(); break;
        case Step::pclass: end = choose_class(); break;
        case Step::race: end = choose_race(); break;
        case Step::trait: end = from_bool(choose_trait()); break;
        case Step::body: end = choose_body(); break;
        case Step::stats:
            end = from_bool(choose_stats());
            // Settled only on the way forward: when the player steps back instead, after() still
            // needs the -1.
            if (end == PhaseEnd::next && b.trait == -1) b.trait = 0;
            break;
        case Step::mode: end = choose_mode(special); break;
        case Step::pvp_trait:
            // A Maia's trait question depends on the mode, which was not known at the first trait
            // step. So it is asked again here for PvP on servers with this bit; all others pass
            // straight through.
            end = has_sex_bits(MODE_PVP) && b.race == RACE_MAIA && server_kind_bit9
                      ? from_bool(choose_trait())
                      : PhaseEnd::next;
            break;
        case Step::finish: break;
        }
        // Leaves the choices half made, with no birth file saved and the slot bits not restored,
        // so a caller must look at quit_requested before using them.
        if (end == PhaseEnd::quit || quit_requested) return;
        step = after(step, end);
    }
    finish(special);
}
