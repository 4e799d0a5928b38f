#include "common/checked.h"
#include "common/format.h"
#include "common/term.h"
#include "common/text.h"
#include "menus/lore_artifact.h"
#include "menus/lore_layout.h"
#include "state/account.h"
#include "state/info_lists.h"
#include "state/item_kinds.h"
#include "state/items.h"
#include "state/lore_flags.h"
#include "state/session.h"

#include <array>

namespace {

using namespace std::string_view_literals;

constexpr int SCREEN_FIRST_ROW = 7;
constexpr int TVAL_AMULET = 80;
constexpr int TVAL_LAUNCHER = 19;
constexpr int UNFINDABLE = 255;
/// A boss carries every special artifact but this one.
constexpr int NOT_A_BOSS_DROP = 233;
constexpr std::size_t DICE_MAX = 9;
/// Bits of the account word of the server's flags.
constexpr std::uint32_t SHIELDS_BLOCK = 4;
constexpr std::uint32_t WEAPONS_PARRY = 16;

constexpr std::array hidden_artifact_flags{"SPECIAL_GENE"sv, "HIDE_TYPE"sv, "SHOW_MODS"sv,
                                           "INSTA_ART"sv, "LEVELS"sv};

// Filter for strip_lore_prefixes: true drops the line. A condition closed by '!' is dropped for
// USE_NEW_SHIELDS, one closed by '$' for the three server names; both tests look only at how the
// condition begins.
bool other_server_line(std::string_view condition, char separator, std::string_view) {
    if (separator == '!') return condition.starts_with("USE_NEW_SHIELDS");
    return condition.starts_with("RPG_SERVER") || condition.starts_with("TEST_SERVER") ||
           condition.starts_with("ARCADE_SERVER");
}

// Field 0 is the line's letter, so in "W:20:3:125:900" field 3 is 125. A missing field counts as
// 0.
int field(std::string_view line, int k) {
    const std::vector<std::string_view> fields = split(line, ':');
    return k < std::ssize(fields) ? leading_int(fields[k]) : 0;
}

// Negative numbers bring their own minus when formatted; zero is shown as "+0".
std::string_view sign(int value) {
    return value >= 0 ? "+" : "";
}

// The bounds are uneven: 100000 is still Uncommon, 9999 is Rare, 1000 is Very rare, and 125 or
// less is Extremely rare.
std::string_view rarity_label(int score) {
    if (score > 100000) return "Common";
    if (score > 9999) return "Uncommon";
    if (score > 1000) return "Rare";
    if (score >= 126) return "Very rare";
    return "Extremely rare";
}

struct Stats {
    const artifact_entry& slot;
    int index;
    LoreCursor at;
    int tval = 0, sval = 0, pval = 0;
    std::string pending_label;
    int multiplier = 2;
    // -1 until a launcher's figures have been written; flags_line tests this before it changes
    // them.
    int multiplier_line = -1, multiplier_row = -1;
    bool weight_done = false, p_done = false, flags_started = false, extra_might = false,
         activation = false;

    // Every call uses up one chat line and one screen row. The chat copy needs a colour code in
    // front, while the screen copy gets its colour from the attribute.
    void put(std::string_view text) {
        lore_set(at.page, ++at.line, "\377u" + std::string(text));
        Term_putstr(1, SCREEN_FIRST_ROW + at.row++, WHOLE_TEXT, TERM_UMBER, text);
    }

    void kind_line(std::string_view line);
    void weight_line(std::string_view line);
    void figures_line(std::string_view line);
    void flags_line(std::string_view line);
    void finish();
};

void Stats::kind_line(std::string_view line) {
    tval = field(line, 1);
    sval = field(line, 2);
    pval = field(line, 3);
    const std::string_view label = rarity_label(slot.rarity_score);
    if (pval == 0) {
        // Without a bonus there is no line of its own to write, so the label waits and weight_line
        // puts it in front of its text.
        pending_label = label;
        return;
    }
    pending_label.clear();
    put(tval == TVAL_AMULET
            ? format_str("%s.", label)
            : format_str("%s. Magical bonus (to stats and/or abilities): \377s(%s%d)\377u.", label,
                         sign(pval), pval));
}

void Stats::weight_line(std::string_view line) {
    if (weight_done) return;
    weight_done = true;
    std::string text = slot.special && index != NOT_A_BOSS_DROP
                           ? std::string("Carried by a dungeon boss. ")
                           : format_str("Found around depth: \377s%d\377u. ", field(line, 1));
    // A waiting label goes first, as in "Rare. Found around depth: ...".
    if (!pending_label.empty()) text = format_str("%s. ", pending_label) + text;
    // Replaces the whole text so far, the rarity label and the depth or boss note included, so
    // this test has to follow them.
    if (field(line, 2) == UNFINDABLE) text = "This artifact is unfindable. ";
    const int weight = field(line, 3);
    // The weight is in tenths of a pound: 125 is shown as "12.5 lb".
    text += format_str("Weight: \377s%d.%d lb\377u. ", weight / 10, weight % 10);
    text += format_str("Value: \377s%d Au\377u.", field(line, 4));
    put(text);
}

void Stats::figures_line(std::string_view line) {
    if (p_done) return;
    p_done = true;
    const int ac = field(line, 1), to_hit = field(line, 3), to_dam = field(line, 4),
              bonus = field(line, 5);
    const std::vector<std::string_view> fields = split(line, ':');
    // The dice stay text, such as "2d5", and are therefore taken from the split fields and not
    // through field().
    const std::string dice = cut_to(fields.size() > 2 ? fields[2] : std::string_view(), DICE_MAX);
    const std::string hits = format_str("To-hit/to-dam: \377s(%s%d,%s%d)\377u", sign(to_hit),
                                        to_hit, sign(to_dam), to_dam);
    const std::string ac_bonus = format_str("AC bonus: \377s[%s%d]\377u", sign(bonus), bonus);
    std::string text;
    if (tval >= TV_ARMOUR_FIRST && tval <= TV_ARMOUR_LAST) {
        if (tval == TV_SHIELD && (server_flags.account & SHIELDS_BLOCK))
            text = format_str("Base block chance: \377s%d%%\377u", ac);
        else if (tval == TV_SHIELD)
            text = format_str("AC: \377s[%d%%,%s%d]\377u", ac, sign(bonus), bonus);
        else text = format_str("AC: \377s[%d,%s%d]\377u", ac, sign(bonus), bonus);
        if (to_dam) text += ". " + hits;
        else if (to_hit < 0)
            text += format_str(". Bulkiness affecting to-hit: \377s(%d)\377u", to_hit);
    } else if ((tval >= 15 && tval <= 18) || (tval >= 21 && tval <= 24)) {
        text = format_str("Damage dice: \377s(%s)\377u. ", dice) + hits;
        if (bonus && tval >= 21 && (server_flags.account & WEAPONS_PARRY))
            text += format_str(". Parry bonus: \377s[%s%d%%]\377u", sign(bonus), bonus);
        else if (bonus) text += ". " + ac_bonus;
    } else if (tval == TVAL_LAUNCHER) {
        multiplier = sval == 23 ? 3 : sval == 24 ? 4 : sval == 13 ? 3 : 2;
        // Covers an F line with XTRA_MIGHT that came before this line. When it comes later,
        // flags_line raises the written digit instead.
        if (extra_might) ++multiplier;
        text = format_str("Damage/range multiplier: \377s(x%d)\377u. ", multiplier) + hits;
        if (bonus) text += ". " + ac_bonus;
        // Noted before put() runs: put() advances the line before writing but the row after it,
        // hence + 1 for the line only.
        multiplier_line = at.line + 1;
        multiplier_row = at.row;
    } else if (!to_hit && !to_dam) {
        // Nothing to show, so neither a chat line nor a screen row is used up.
        if (!bonus) return;
        text = ac_bonus;
    } else {
        text = hits;
        if (bonus) text += ", " + ac_bonus;
    }
    put(text + ".");
}

// May run several times for one entry. The first call writes the "Flags:" label, and later calls
// go on from where the cursor stands.
void Stats::flags_line(std::string_view line) {
    if (!flags_started) {
        flags_started = true;
        Term_putstr(1, SCREEN_FIRST_ROW + at.row, WHOLE_TEXT, TERM_UMBER, "Flags:");
        lore_set(at.page, ++at.line, "\377uFlags: \377s");
        // "Flags:" fills columns 1 to 6 and column 7 stays blank, so the names begin at column 8.
        at.x = 8;
    }
    std::string text = normalise_flags(line.substr(2));
    if (contains(text, "XTRA_MIGHT")) {
        if (multiplier_line >= 0 && multiplier_line < LORE_PAGE_LINES) {
            std::string& chat = at.page[multiplier_line];
            // Raises the digit after "(x" in place, turning "(x3)" into "(x4)". One digit is
            // enough, since the multiplier written there starts at 4 at most.
            if (const std::size_t x = chat.find("(x"); x != npos && x + 2 < chat.size())
                ++chat[x + 2];
            // Writes the changed chat line over its old screen row, without the two bytes of its
            // leading colour code.
            Term_putstr(1, SCREEN_FIRST_ROW + multiplier_row, WHOLE_TEXT, TERM_UMBER,
                        slice(chat, 2));
        }
        extra_might = true;
    }
    // Has to come before the colouring: cutting takes the character after a name, which must still
    // be the separating space and not the start of a colour code.
    cut_flag_names(text, hidden_artifact_flags);
    if (contains(text, "ACTIVATE")) activation = true;
    colour_flag_names(text, artifact_flag_names, pval < 0);
    std::string_view rest = text;
    // With nothing but spaces left find_first_not_of gives npos, and min turns that into the full
    // length, so the text becomes empty.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (rest.empty()) return;
    flags_to_chat(at, rest, flags_chat_limit());
    // The layout calls both callbacks unconditionally, so empty ones are passed where nothing is
    // to be done.
    lay_out_on_screen(
        at, rest, [](std::string_view p) { return count_artifact_flags(p); }, [](LoreCursor&) {},
        [](LoreCursor&, std::string_view) {});
}

void Stats::finish() {
    if (!activation) return;
    // Only the tval is filled in, for the test of whether the item has to be equipped first.
    object_type item{};
    item.tval = static_cast<decltype(item.tval)>(tval);
    const std::string_view lead = object_tval_flag_test(item)
                                      ? "When equipped, it can be activated for.."
                                      : "It can be activated for..";
    const std::string what = element_or(activation_texts, slot.index);
    // The cursor still stands on the last line and row of flags, so the two texts go one and two
    // below it. It is not moved, as nothing is written after them.
    lore_set(at.page, at.line + 1, "\377u" + std::string(lead));
    Term_putstr(1, SCREEN_FIRST_ROW + 1 + at.row, WHOLE_TEXT, TERM_UMBER, lead);
    lore_set(at.page, at.line + 2, "\377u " + std::string(what));
    Term_putstr(1, SCREEN_FIRST_ROW + 2 + at.row, WHOLE_TEXT, TERM_UMBER, " " + std::string(what));
}

} // namespace

void show_artifact_stats(int index, const artifact_entry& slot, LorePage& lore_page) {
    const std::optional<std::vector<std::string>> entry = read_lore_entry("a_info.txt", index);
    if (!entry) return;
    const std::string header = artifact_header(slot);
    lore_set(lore_page, 0, header);
    Term_putstr(5, 5, WHOLE_TEXT, TERM_L_UMBER, slice(header, 2));

    Stats stats{slot, index, {lore_page}};
    for (const std::string& raw : *entry) {
        // Other servers' lines are dropped here, before the figures take the first line of their
        // kind. What comes back has at least three characters, so reading the first one is in
        // range.
        const std::optional<std::string_view> line = strip_lore_prefixes(raw, other_server_line);
        if (!line) continue;
        switch ((*line)[0]) {
        case 'I': stats.kind_line(*line); break;
        case 'W': stats.weight_line(*line); break;
        case 'P': stats.figures_line(*line); break;
        case 'F': stats.flags_line(*line); break;
        default: break;
        }
    }
    stats.finish();
}
