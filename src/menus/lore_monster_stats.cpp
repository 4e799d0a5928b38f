/*
 * Turns one monster's entry in "r_info.txt" into coloured text, written twice: as chat lines in a
 * lore page and as rows on the screen. A loop strips each line's prefixes and picks a Stats method
 * by the line's first letter. The cursor, the attack counter and the started marks in Stats carry
 * over from line to line, so the output follows the order of the lines in the file. Level, speed,
 * drops and limbs are finished in one call, while attacks, flags and abilities grow over several
 * lines of the entry.
 */
#include "common/format.h"
#include "common/term.h"
#include "common/text.h"
#include "menus/lore_layout.h"
#include "menus/lore_monster.h"
#include "state/info_lists.h"
#include "state/lore_flags.h"
#include "state/session.h"

#include <array>

namespace {

using namespace std::string_view_literals;

// The speed shown as "Normal". Others show their distance from it: 120 in the file gives "Fast
// +10" and 100 gives "Slow -10".
constexpr int NORMAL_SPEED = 110;

// The screen row that belongs to row 0 of the cursor.
constexpr int SCREEN_FIRST_ROW = 7;

// Names cut from the 'F' lines before the rest is coloured, so they reach neither chat nor screen.
constexpr std::array hidden_monster_flags{"PLURAL"sv,      "SPECIAL_GENE"sv,  "FORCE_SLEEP"sv,
                                          "DROP_CORPSE"sv, "DROP_SKELETON"sv, "HAS_EGG"sv,
                                          "IMPRESSED"sv,   "MORTAL"sv,        "POSSESSOR"sv,
                                          "DEATH_ORB"sv,   "AI_SPECIAL"sv};
constexpr std::array hidden_abilities{"RAISE_DEAD"sv};

// The test that strip_lore_prefixes() applies to a line's condition. After '!' only a HALLOWEEN
// condition on a line with that one name counts; after another separator the condition has to
// start with one of the three server kinds.
bool other_server_line(std::string_view condition, char separator, std::string_view line) {
    if (separator == '!')
        return condition.starts_with("HALLOWEEN") && contains(line, "JOKEDUNMIRE");
    return condition.starts_with("RPG_SERVER") || condition.starts_with("TEST_SERVER") ||
           condition.starts_with("ARCADE_SERVER");
}

// Field 0 is the letter itself, so "I:120" has 120 in field 1. A field past the end of a short
// line reads as 0.
int field(std::string_view line, int k) {
    const std::vector<std::string_view> fields = split(line, ':');
    return k < std::ssize(fields) ? leading_int(fields[k]) : 0;
}

// The result points into the line and must not outlive it. Hit points use it because they are
// shown as the file writes them, not as a number.
std::string_view text_field(std::string_view line, int k) {
    const std::vector<std::string_view> fields = split(line, ':');
    return k < std::ssize(fields) ? fields[k] : std::string_view();
}

// Carries the output position and the marks for one monster; a new one is built for each call. The
// cursor and the symbol have to stay the first two members, in this order, because
// show_monster_stats() fills them by position.
struct Stats {
    LoreCursor at;
    char symbol;
    // The first mark lets one 'W' line through. The other two print a heading once, and later 'F'
    // or 'S' lines continue below it.
    bool level_done = false, flags_started = false, abilities_started = false;
    // Still zero when the first flags line arrives if no attack came before it.
    int blows = 0;

    /// A finished text: a chat line of its own, and a screen row.
    void put(std::string_view chat, std::string_view screen) {
        // The line steps before the write and the row after it. So at.line stays on the text just
        // written, where lore_append() can extend it, while at.row is the next free row.
        lore_set(at.page, ++at.line, chat);
        Term_putstr(1, SCREEN_FIRST_ROW + at.row++, WHOLE_TEXT, TERM_UMBER, screen);
    }

    void level_line(std::string_view line);
    void info_line(std::string_view line);
    void drops_line(std::string_view line);
    void limbs_line(std::string_view line);
    void blow_line(std::string_view line);
    void flags_line(std::string_view line);
    void abilities_line(std::string_view line);
};

// The test for 255 has to come before the last return, or it would read as "Rare". A rarity of 0,
// as from an absent field, falls in with 2 and 3.
std::string rarity_text(int rarity, bool screen) {
    if (rarity == 1) return "\377sCommon\377u. ";
    if (rarity <= 3)
        return format_str("\377s%s (%d)\377u. ", screen ? "Less common" : "L.common", rarity);
    if (rarity == 255) return format_str("\377sUnfindable (%d)\377u. ", rarity);
    return format_str("\377sRare (%d)\377u. ", rarity);
}

// Weights are in tenths of a pound. The limits end in 9 so that the class agrees with the whole
// pounds shown: 1009 is "Light (100 lb)" and 1010 is "Medium (101 lb)".
std::string weight_text(int weight, bool screen) {
    const int pounds = weight / 10;
    if (weight <= 1009) return format_str("\377sLight (%d lb)\377u. ", pounds);
    if (weight <= 4509) return format_str("\377sMedium (%d lb)\377u. ", pounds);
    if (weight <= 20009) return format_str("\377sHeavy (%d lb)\377u. ", pounds);
    return format_str("\377s%s (%d lb)\377u. ", screen ? "Super-heavy" : "S-heavy", pounds);
}

void Stats::level_line(std::string_view line) {
    // Only the first 'W' line of an entry is shown.
    if (level_done) return;
    level_done = true;
    const int level = field(line, 1), rarity = field(line, 2), weight = field(line, 3),
              exp = field(line, 4);
    const std::string start = format_str("\377uLevel (depth): \377s%d\377u. ", level);
    const std::string end = format_str("XP: \377s%d\377u.", exp);
    const std::string chat = start + rarity_text(rarity, false) + weight_text(weight, false) + end;
    const std::string screen = start + rarity_text(rarity, true) + weight_text(weight, true) + end;
    put("\377u" + chat, screen);
}

void Stats::info_line(std::string_view line) {
    const int d = field(line, 1) - NORMAL_SPEED;
    // "Slow " has no sign of its own because the negative difference brings its minus.
    std::string text =
        d == 0 ? std::string("\377uSpeed: \377sNormal\377u. ")
               : format_str("\377uSpeed: \377s%s%d\377u. ", d > 0 ? "Fast +" : "Slow ", d);
    text += format_str("HP: \377s%s\377u. ", text_field(line, 2));
    text += format_str("Radius: \377s%d\377u. ", field(line, 3));
    text += format_str("AC: \377s%d\377u. ", field(line, 4));
    const int sleep = field(line, 5);
    // The steps are 0, up to 26, up to 120, and above.
    text += sleep == 0     ? "\377sAwake\377u."
            : sleep <= 26  ? "\377sSleeps lightly\377u."
            : sleep <= 120 ? "\377sSleeps\377u."
                           : "\377sSleeps deeply\377u.";
    put("\377u" + text, text);
}

// Lists the percentages that aren't zero and gives what remains up to 100 to junk. Values of 30,
// 40, 0 and 0 become "30% treasure, 40% combat, 30% junk".
void Stats::drops_line(std::string_view line) {
    const std::array values{field(line, 1), field(line, 2), field(line, 3), field(line, 4)};
    constexpr std::array chat_words{"treasure"sv, "combat"sv, "magic"sv, "tools"sv};
    constexpr std::array screen_words{"treasure"sv, "combat"sv, "magic items"sv, "tools"sv};
    std::string chat = "\377uDrops: ", screen = "Usual drops: ";
    int sum = 0;
    bool any = false;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!values[k]) continue;
        const std::string_view separator = any ? ", " : "";
        chat += format_str("%s\377s%d%% %s\377u", separator, values[k], chat_words[k]);
        screen += format_str("%s\377s%d%% %s\377u", separator, values[k], screen_words[k]);
        sum += values[k];
        any = true;
    }
    // A sum of 100 or more leaves no share for junk. With no value at all the text below stands
    // in, instead of "100% junk".
    if (any && sum < 100) {
        const std::string junk = format_str(", \377s%d%% junk\377u", 100 - sum);
        chat += junk;
        screen += junk;
    }
    if (!any) {
        chat += "\377sNothing or any item\377u";
        screen += "\377sNothing or any item\377u";
    }
    put(chat + ".", screen + ".");
}

void Stats::limbs_line(std::string_view line) {
    const int hands = field(line, 1), torso = field(line, 2), arms = field(line, 3),
              fingers = field(line, 4), heads = field(line, 5), legs = field(line, 6);
    // These symbols change the list: '~' renames hands to tentacles and drops arms and fingers,
    // while 'S' lists fingers only together with arms.
    const bool tentacles = symbol == '~', spider = symbol == 'S';
    std::string list;
    // Adds one limb, with a capital when it opens the list and a comma before it otherwise. The
    // word gets an "s" unless the count is 1.
    const auto part = [&](std::string_view first, std::string_view later, int count) {
        const std::string_view plural = count == 1 ? "" : "s";
        list += list.empty() ? format_str(TableFormat{first}, plural)
                             : "\377u, \377s" + format_str(TableFormat{later}, plural);
    };
    const bool arms_listed = arms && !tentacles;
    // Fingers as the only limb get a fixed text, except for the two special symbols, which end up
    // with "None" further down.
    if (!hands && !torso && !arms && !heads && !legs && fingers && !tentacles && !spider) {
        list = "Hand, fingers";
    } else {
        if (hands) list = tentacles ? "Tentacles" : "Hands";
        // The count is fixed at 1, so the word stays singular whatever the file says.
        if (torso) part("Torso%s", "torso%s", 1);
        if (arms_listed) part("Arm%s", "arm%s", arms);
        // Without hands the fingers are called claws. Two hands, two arms and ten fingers give
        // "Hands, arms, fingers".
        if (fingers && !tentacles && (!spider || arms_listed))
            hands ? part("Finger%s", "finger%s", fingers) : part("Claw%s", "claw%s", fingers);
        if (heads) part("Head%s", "head%s", heads);
        if (legs) part("Leg%s", "leg%s", legs);
        if (list.empty()) list = "None";
    }
    put("\377uLimbs (mimicry): \377s" + list + ".",
        "Usable limbs (mimicry users): \377s" + list + ".");
}

// Runs all attacks together on one chat line and one screen row; the first call writes the heading
// and opens that chat line.
void Stats::blow_line(std::string_view line) {
    if (blows++ == 0) {
        Term_putstr(1, SCREEN_FIRST_ROW + at.row++, WHOLE_TEXT, TERM_UMBER,
                    "Melee attacks (see guide for explanation):");
        lore_set(at.page, ++at.line, "\377s");
    }
    // The length of the chat line so far gives the screen column, so it has to be read before the
    // attack is appended. A line past the end of the page gives column 0.
    const int column = at.line < LORE_PAGE_LINES ? length_of(at.page[at.line]) : 0;
    const std::string blow = std::string(line.substr(2)) + " ";
    Term_putstr(column, SCREEN_FIRST_ROW + at.row, WHOLE_TEXT, TERM_SLATE, blow);
    lore_append(at.page, at.line, blow);
}

void Stats::flags_line(std::string_view line) {
    if (!flags_started) {
        flags_started = true;
        // blow_line() leaves at.row on the row of the attacks, so "Flags:" goes one row below it.
        // Without attacks this text fills that row, and the same offset fits.
        if (!blows)
            Term_putstr(1, SCREEN_FIRST_ROW + at.row, WHOLE_TEXT, TERM_UMBER, "No melee attacks.");
        Term_putstr(1, SCREEN_FIRST_ROW + 1 + at.row, WHOLE_TEXT, TERM_UMBER, "Flags:");
        lore_set(at.page, ++at.line, "\377uFlags: \377s");
        // The first column after "Flags: ", which starts in column 1 and is seven characters long.
        at.x = 8;
        ++at.row;
    }
    std::string text = normalise_flags(line.substr(2));
    cut_flag_names(text, hidden_monster_flags);
    colour_flag_names(text, monster_flag_names);
    std::string_view rest = text;
    // For blank text the search returns npos, which std::min() turns into the full size, so the
    // view becomes empty instead of being cut past its end.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (rest.empty()) return;
    // Chat gets its flags here, which is why the last callback of the screen layout below does
    // nothing.
    flags_to_chat(at, rest, flags_chat_limit());
    lay_out_on_screen(
        at, rest, [](std::string_view p) { return count_monster_flags(p); },
        [](LoreCursor& c) { c.breaks ^= 1; }, [](LoreCursor&, std::string_view) {});
}

void Stats::abilities_line(std::string_view line) {
    std::string text = normalise_flags(line.substr(2));
    cut_flag_names(text, hidden_abilities);
    std::string_view rest = text;
    if (!abilities_started) {
        abilities_started = true;
        // Read before "1_IN_" is removed, as the number starts at offset 5: "1_IN_4" gives 4. Only
        // the first 'S' line is searched for it.
        const int frequency = leading_int(slice(rest, 5));
        const std::string title = format_str("Abilities (~1 in %d turns): \377s", frequency);
        Term_putstr(1, SCREEN_FIRST_ROW + 1 + at.row, WHOLE_TEXT, TERM_UMBER, title);
        lore_set(at.page, ++at.line, format_str("\377uAbilities (1 in %d): \377s", frequency));
        at.x = length_of(title) - 1;
        ++at.row;
        // Drops the frequency, now part of the heading, so that it isn't listed as an ability.
        if (rest.starts_with("1_IN_")) rest.remove_prefix(5);
        while (!rest.empty() && is_digit(rest[0])) rest.remove_prefix(1);
    }
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    lay_out_on_screen(
        at, rest, [](std::string_view) { return 0; },
        [](LoreCursor& c) {
            // When the count reaches 2 a new chat line opens and the count starts over. The
            // callback after this one appends each laid-out piece to the current chat line.
            if (++c.breaks == 2) {
                lore_set(c.page, ++c.line, "\377s");
                c.breaks = 0;
            }
        },
        [](LoreCursor& c, std::string_view piece) { lore_append(c.page, c.line, piece); });
}

} // namespace

void show_monster_stats(int index, const monster_race_entry& race, LorePage& lore_page,
                        bool paste) {
    const std::optional<std::vector<std::string>> entry = read_lore_entry("r_info.txt", index);
    // Without an entry in the file nothing is drawn, not even the header.
    if (!entry) return;
    show_monster_lore_header(index, race, lore_page, paste);
    Stats stats{{lore_page}, race.symbol};
    for (const std::string& raw : *entry) {
        const std::optional<std::string_view> line = strip_lore_prefixes(raw, other_server_line);
        if (!line) continue;
        switch ((*line)[0]) {
        case 'W': stats.level_line(*line); break;
        case 'I': stats.info_line(*line); break;
        case 'O': stats.drops_line(*line); break;
        case 'E': stats.limbs_line(*line); break;
        case 'B': stats.blow_line(*line); break;
        case 'F': stats.flags_line(*line); break;
        case 'S': stats.abilities_line(*line); break;
        // Lines with other letters add nothing to the statistics.
        default: break;
        }
    }
}
