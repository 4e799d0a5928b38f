#include "menus/spoiler_colours.h"

#include "common/colours.h"
#include "common/text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

constexpr char HIGHLIGHT = 'R', PLAIN = 'w', PREFIX_MET = 'g', PREFIX_UNMET = 'r';
constexpr char LEVEL = 'B', LEVEL_DIMMED = 's', LAST_FIELD = 'y', COMMENT = 'D';
/// The first field of a "W:" line that is shown dimmed.
constexpr int DIMMED_FIELD = 127;
constexpr std::array files_without_level_lines{"re_info.txt", "d_info.txt", "st_info.txt"};

/// A line as the pager shows it: its characters and its own colour codes, between which the
/// pager puts the codes of the highlights and of the file's structure.
struct Piece {
    enum Kind : std::uint8_t {
        character,
        file_code,       ///< The byte after the file's 0xFF.
        highlight_start, ///< Always HIGHLIGHT.
        highlight_end,   ///< The colour the text goes on in.
        structure,       ///< A colour of the file's structure.
    };
    Kind kind;
    char byte;

    bool is(char c) const { return kind == character && byte == c; }
    bool is_mark() const { return kind == highlight_start || kind == highlight_end; }
};
using Pieces = std::vector<Piece>;

Pieces pieces_of(std::string_view line) {
    Pieces pieces;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != COLOUR_CODE) pieces.push_back({Piece::character, line[i]});
        else if (i + 1 < line.size()) pieces.push_back({Piece::file_code, line[++i]});
    }
    return pieces;
}

std::string joined(const Pieces& pieces) {
    std::string text;
    for (const Piece& piece : pieces) {
        if (piece.kind != Piece::character) text += COLOUR_CODE;
        text += piece.byte;
    }
    return text;
}

/// Each occurrence opens a highlight before its first character; where the marked stretches end,
/// white follows.
Pieces with_highlights(const Pieces& pieces, std::span<const TextRange> marks) {
    if (marks.empty()) return pieces;
    std::size_t count = 0;
    for (const Piece& piece : pieces) count += piece.kind == Piece::character;
    std::vector<bool> starts(count + 1), covered(count + 1);
    for (const TextRange& mark : marks) {
        if (mark.start >= std::min(mark.end, count)) continue;
        starts[mark.start] = true;
        std::fill(covered.begin() + static_cast<std::ptrdiff_t>(mark.start),
                  covered.begin() + static_cast<std::ptrdiff_t>(std::min(mark.end, count)), true);
    }
    Pieces marked;
    std::size_t at = 0;
    for (const Piece& piece : pieces) {
        if (piece.kind != Piece::character) {
            marked.push_back(piece);
            continue;
        }
        if (starts[at]) marked.push_back({Piece::highlight_start, HIGHLIGHT});
        marked.push_back(piece);
        if (covered[at] && !covered[at + 1]) marked.push_back({Piece::highlight_end, PLAIN});
        ++at;
    }
    return marked;
}

/// Whether a highlight that began before the place is still open there.
bool highlight_open(const Pieces& pieces, std::size_t place) {
    for (std::size_t i = place; i-- > 0;)
        if (pieces[i].is_mark()) return pieces[i].kind == Piece::highlight_start;
    return false;
}

/// A colour for what follows the place, after the highlight that may open there.
void put_colour_before(Pieces& pieces, std::size_t place, char letter) {
    while (place > 0 && pieces[place - 1].kind == Piece::highlight_start) --place;
    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(place), {Piece::structure, letter});
}

void recolour_highlight_ends(Pieces& pieces, std::size_t from, std::size_t to, char letter) {
    for (std::size_t i = from; i < std::min(to, pieces.size()); ++i)
        if (pieces[i].kind == Piece::highlight_end) pieces[i].byte = letter;
}

std::size_t next_character(const Pieces& pieces, std::size_t from) {
    while (from < pieces.size() && pieces[from].kind != Piece::character) ++from;
    return from;
}

/// Colours the condition prefixes at the line's start; where the text after them begins.
std::size_t colour_prefixes(Pieces& pieces) {
    std::size_t at = pieces.empty() || pieces[0].kind != Piece::highlight_start ? 0 : 1;
    std::size_t text_start = 0;
    while (at < pieces.size() && pieces[at].is('$')) {
        std::size_t close = at + 1;
        while (close < pieces.size() && !pieces[close].is('$') && !pieces[close].is('!')) ++close;
        if (close == pieces.size()) break;
        const char letter = pieces[close].is('$') ? PREFIX_MET : PREFIX_UNMET;
        recolour_highlight_ends(pieces, at + 1, close, letter);
        if (!highlight_open(pieces, close + 1)) {
            pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(close + 1),
                          {Piece::structure, PLAIN});
        }
        if (!highlight_open(pieces, at)) {
            pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(at),
                          {Piece::structure, letter});
            ++close;
        }
        text_start = close + 1;
        at = next_character(pieces, text_start);
    }
    return text_start;
}

/// "W:", its first field by its level, the fields between and the last one each in their colour.
void colour_level_line(Pieces& pieces, std::size_t text_start) {
    std::vector<std::size_t> characters;
    for (std::size_t i = text_start; i < pieces.size(); ++i)
        if (pieces[i].kind == Piece::character) characters.push_back(i);
    if (characters.size() < 2 || !pieces[characters[0]].is('W') || !pieces[characters[1]].is(':'))
        return;

    const std::size_t after_tag = characters[1] + 1;
    recolour_highlight_ends(pieces, after_tag, pieces.size(), LEVEL);
    std::string first_field;
    std::size_t field_end = pieces.size();
    for (std::size_t k = 2; k < characters.size(); ++k) {
        if (pieces[characters[k]].is(':')) {
            field_end = characters[k];
            break;
        }
        first_field += pieces[characters[k]].byte;
    }
    std::size_t last_colon = characters[1];
    for (const std::size_t i : characters)
        if (pieces[i].is(':')) last_colon = i;

    // From the back, so that the places found stay where they are.
    recolour_highlight_ends(pieces, last_colon + 1, pieces.size(), LAST_FIELD);
    std::size_t last_field = last_colon + 1;
    while (last_field < pieces.size() && pieces[last_field].kind == Piece::structure) ++last_field;
    put_colour_before(pieces, last_field, LAST_FIELD);
    // A single field is first and last at once: the last field's colour wins.
    if (last_colon == characters[1]) return;
    if (field_end < pieces.size()) put_colour_before(pieces, field_end, PLAIN);
    put_colour_before(pieces, after_tag,
                      leading_int(first_field) == DIMMED_FIELD ? LEVEL_DIMMED : LEVEL);
}

/// From a '#' that does not stand right after a ':' to the end of the line.
void colour_comment(Pieces& pieces, std::size_t text_start) {
    std::optional<char> previous;
    for (std::size_t i = text_start; i < pieces.size(); ++i) {
        if (pieces[i].kind != Piece::character) continue;
        if (pieces[i].byte == '#') {
            if (previous == ':') return;
            recolour_highlight_ends(pieces, i + 1, pieces.size(), COMMENT);
            put_colour_before(pieces, i, COMMENT);
            return;
        }
        previous = pieces[i].byte;
    }
}

} // namespace

std::string colour_spoiler_line(std::string_view name, std::string_view line,
                                std::span<const TextRange> marks) {
    Pieces pieces = with_highlights(pieces_of(line), marks);
    const std::size_t text_start = colour_prefixes(pieces);
    if (std::ranges::find(files_without_level_lines, name) == files_without_level_lines.end())
        colour_level_line(pieces, text_start);
    colour_comment(pieces, text_start);
    return joined(pieces);
}
