/*
 * Reads a file whole and hands out its lines by moving the position in TextFile. read_line() keeps
 * to a size limit and gives up the rest of the file when a line breaks it, while read_line_alloc()
 * takes any length.
 */
#include "ui/text_lines.h"

#include "common/text.h"
#include "platform/files.h"

namespace {
constexpr int TAB_STOP = 8;
}

std::optional<TextFile> open_file(std::string_view path) {
    if (path.empty() || path.starts_with('~')) return std::nullopt;
    std::optional<std::string> contents = platform::read_file(path);
    if (!contents) return std::nullopt;
    return TextFile(std::move(*contents));
}

int read_line(TextFile& file, std::string& line, std::size_t size) {
    line.clear();
    const std::string_view rest = file.rest();
    const std::size_t end = rest.find('\n');
    if (end == npos || end > READ_LINE_MAX) {
        // Moving to the end makes later calls report the end of the file too.
        file.advance(rest.size());
        return LINE_END_OF_FILE;
    }
    for (const char c : rest.substr(0, end)) {
        if (c == '\t') {
            // With 3 characters so far the stop is (3 / 8 + 1) * 8 = 8, and with 8 it is 16, so a
            // tab adds at least one blank.
            const std::size_t stop = (line.size() / TAB_STOP + 1) * TAB_STOP;
            if (stop >= size) {
                line.clear();
                file.advance(rest.size());
                return LINE_END_OF_FILE;
            }
            line.resize(stop, ' ');
        } else if (is_printable(static_cast<unsigned char>(c))) {
            if (line.size() + 1 >= size) {
                line.clear();
                file.advance(rest.size());
                return LINE_END_OF_FILE;
            }
            line += c;
        }
    }
    file.advance(end + 1);
    return LINE_READ;
}

int read_line_alloc(TextFile& file, std::string& line, bool& crlf) {
    line.clear();
    crlf = false;
    if (file.at_end()) return LINE_END_OF_FILE;

    const std::string_view rest = file.rest();
    std::size_t i = 0;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '\n' || c == '\377') break;
        if (c == '\r') {
            if (char_at(rest, i + 1) == '\n') {
                crlf = true;
                ++i;
            }
            break;
        }
        if (c == '\t') line.append(TAB_STOP, ' ');
        else if (is_printable(static_cast<unsigned char>(c))) line += c;
    }
    // A last line without a line end has no terminator to skip; the limit keeps the position from
    // passing the end, where rest() would throw.
    file.advance(std::min(i + 1, rest.size()));
    return LINE_READ;
}
