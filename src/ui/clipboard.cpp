/*
 * Turns displayed lines into plain clipboard text, and clipboard text into input for the line
 * editor. A copied line is first cleaned of display codes; if the result equals
 * last_clipboard_text, it is narrowed to its web address. Whatever was put is then remembered for
 * the next comparison. Pasting works the other way and escapes the braces and colons that cleaning
 * would take out.
 */
#include "ui/clipboard.h"

#include "common/colours.h"
#include "common/regex.h"
#include "common/text.h"
#include "platform/clipboard.h"

namespace {

constexpr std::string_view address_separators = " ,/\\?*:;+{}[]()!\"$%&'~|<>=";
constexpr std::size_t COLON_DOUBLING_FROM = 2, COLON_DOUBLING_TO = 21;

bool is_message_mark(char c) {
    return c == '\374' || c == '\375' || c == '\376';
}

std::string without_final_dot(std::string text) {
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

/// The address that starts at `start`, when a dot follows its prefix before any separator.
std::optional<std::string> address_at(std::string_view text, std::size_t start,
                                      std::size_t prefix) {
    const std::string_view rest = text.substr(start + prefix);
    const std::size_t dot = rest.find('.');
    const std::size_t separator = rest.find_first_of(address_separators);
    if (dot == npos || (separator != npos && separator < dot)) return std::nullopt;
    const std::string_view address = text.substr(start, text.find(' ', start) - start);
    return without_final_dot(std::string(address));
}

} // namespace

std::string clean_for_clipboard(std::string_view text) {
    std::string cleaned;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (is_message_mark(c)) continue;
        // A code takes the character after it along, so "{{" leaves one '{' and a code at the very
        // end is dropped.
        if (c == COLOUR_CODE || c == '{') {
            if (i + 1 == text.size()) break;
            if (c == '{' && text[i + 1] == '{') cleaned += '{';
            ++i;
            continue;
        }
        // A doubled colon becomes one, but not while the result is still empty: a leading "::"
        // stays as it is.
        if (c == ':' && !cleaned.empty() && char_at(text, i + 1) == ':') ++i;
        cleaned += c;
    }
    return cleaned;
}

std::string clipboard_address(std::string_view cleaned) {
    std::string_view searched = cleaned;
    if (cleaned.starts_with('[')) {
        const std::size_t close = cleaned.find(']');
        if (close != npos && close + 1 < cleaned.size()) searched = cleaned.substr(close + 1);
    }

    if (const std::size_t http = searched.find("http"); http != npos) {
        const std::string_view candidate = searched.substr(http);
        const std::size_t prefix = candidate.starts_with("https://")  ? 8
                                   : candidate.starts_with("http://") ? 7
                                                                      : 0;
        if (prefix == 0) return std::string(cleaned);
        return address_at(searched, http, prefix).value_or(std::string(cleaned));
    }
    if (const std::size_t www = searched.find("www."); www != npos)
        return address_at(searched, www, 4).value_or(std::string(cleaned));

    static const Regex bare_address("[a-z0-9][a-z0-9]*\\.[a-z0-9][.a-z0-9]*(/[^ ]*)?",
                                    Regex::Case::ignored);
    if (const auto match = bare_address.search(searched))
        return without_final_dot(std::string(searched.substr(match->start, match->length)));
    return std::string(cleaned);
}

void copy_to_clipboard(std::string_view text) {
    std::string cleaned = clean_for_clipboard(text);
    // After narrowing, the address is what is remembered, so a third copy of a longer line gives
    // the whole line again.
    if (cleaned == last_clipboard_text) cleaned = clipboard_address(cleaned);
    clipboard.put(cleaned);
    last_clipboard_text = std::move(cleaned);
}

std::optional<std::string> paste_from_clipboard(bool double_colons) {
    const std::optional<std::string> text = clipboard.get();
    if (!text) return std::nullopt;

    std::string pasted;
    std::size_t kept = 0;
    for (const char c : std::string_view(*text).substr(0, PASTE_MAX)) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and be
        // dropped.
        if (static_cast<unsigned char>(c) < ' ') continue;
        ++kept;
        // kept counts from 1 and leaves control bytes out, so colons in places 2 to 21 are doubled
        // and one in first place is not.
        if (c == '{') pasted += "{{";
        else if (c == ':' && double_colons && kept >= COLON_DOUBLING_FROM &&
                 kept <= COLON_DOUBLING_TO)
            pasted += "::";
        else pasted += c;
    }
    return pasted;
}
