/*
 * Turns numbers into text with colour codes inside it, and prints labelled values. format_bignum()
 * takes its style from style_of() and splits the value into groups of three digits by division and
 * remainder: lead() pads the leftmost group with spaces, and group() pads the later ones with
 * zeros. prt_label_number() puts either that text or a plain number after a label.
 */
#include "screens/big_numbers.h"

#include "common/format.h"
#include "common/term.h"
#include "state/options.h"

#include <array>
#include <optional>

namespace {

/// The colours and width of one kind. The digit groups alternate, from the right, between the
/// colour of the last group and the group colour.
struct BignumStyle {
    char last, group;
    int width;
    bool own_maximum;
};

constexpr std::array<BignumStyle, 4> bright_styles{{
    {'w', 'y', 9, false},
    {'G', 'W', 10, true},
    {'G', 'W', 9, true},
    {'y', 'W', 10, true},
}};
// The index is the kind. Kind 3 has no dim style, so asking for it gives the empty text.
constexpr std::array<BignumStyle, 3> dim_styles{{
    {'D', 's', 9, false},
    {'D', 's', 10, true},
    {'D', 's', 9, true},
}};
/// The kind whose billions are shown as millions.
constexpr int MILLIONS_ONLY_KIND = 2;

constexpr std::int64_t THOUSAND = 1000, MILLION = 1000000, BILLION = 1000000000;

// These two bytes are not counted in a style's width.
std::string colour(char letter) {
    return std::string{'\377', letter};
}

std::string lead(char letter, int width, std::int64_t value) {
    return colour(letter) + format_str<int, long long>("%*lld", width, value);
}

// Without the zeros 1005 would read as 1 and 5.
std::string group(char letter, std::int64_t value) {
    return colour(letter) + format_str<long long>("%03lld", value);
}

std::optional<BignumStyle> style_of(int kind, bool bright) {
    if (kind < 0) return std::nullopt;
    if (bright) {
        if (kind < std::ssize(bright_styles)) return bright_styles[kind];
    } else if (kind < std::ssize(dim_styles)) {
        return dim_styles[kind];
    }
    return std::nullopt;
}

} // namespace

std::string format_bignum(std::int64_t value, std::int64_t maximum, int kind, bool bright) {
    const std::optional<BignumStyle> style = style_of(kind, bright);
    if (!style) return {};
    const auto [last, other, width, own_maximum] = *style;
    const std::int64_t thousands = (value % MILLION) / THOUSAND, units = value % THOUSAND;

    // Tested before any splitting, so the maximum has one colour throughout.
    if (own_maximum && value == maximum) return lead(bright ? 'U' : 'D', width, value);
    // With kind 1, 1234567890 has 10 - 9 = 1 column for the 1, then 234, 567 and 890.
    if (value >= BILLION && kind != MILLIONS_ONLY_KIND)
        return lead(other, width - 9, value / BILLION) + group(last, (value % BILLION) / MILLION) +
               group(other, thousands) + group(last, units);
    if (value >= MILLION)
        return lead(last, width - 6, value / MILLION) + group(other, thousands) +
               group(last, units);
    if (value >= THOUSAND) return lead(other, width - 3, value / THOUSAND) + group(last, units);
    // Negative numbers fail the tests above and end here ungrouped.
    return lead(last, width, value);
}

void prt_label_number(std::string_view label, std::int64_t value, int row, int column, Attr attr) {
    Term_putstr(column, row, WHOLE_TEXT, TERM_WHITE, label);
    const int at = column + static_cast<int>(label.size()) + 1;
    // Both kinds are ten wide, like the plain format.
    if (colourize_bignum && attr != TERM_L_UMBER)
        Term_putstr(at, row, WHOLE_TEXT, attr,
                    format_bignum(value, -1, attr == TERM_YELLOW ? 3 : 1, true));
    else Term_putstr(at, row, WHOLE_TEXT, attr, format_str<long long>("%10lld", value));
}
