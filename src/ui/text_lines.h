// Reading text files line by line, as every reader of the client's own text files does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A file read whole, with the place the next line starts.
class TextFile {
public:
    explicit TextFile(std::string contents) : contents_(std::move(contents)) {}

    std::string_view rest() const { return std::string_view(contents_).substr(position_); }
    void advance(std::size_t n) { position_ += n; }
    bool at_end() const { return position_ >= contents_.size(); }

private:
    std::string contents_;
    std::size_t position_ = 0;
};

/// Nothing for no path, a path that begins with '~', or a file that cannot be read.
std::optional<TextFile> open_file(std::string_view path);

enum LineResult { LINE_READ = 0, LINE_END_OF_FILE = 1, LINE_OUT_OF_MEMORY = 2 };

inline constexpr std::size_t READ_LINE_MAX = 1023;
/// One line of at most `size` - 1 characters, tabs expanded to the next multiple of 8 and other
/// unprintable bytes dropped. A line without a line end, or one that does not fit, reads as the
/// end of the file.
int read_line(TextFile& file, std::string& line, std::size_t size = READ_LINE_MAX + 1);

/// A line of any length: a tab becomes 8 blanks and other unprintable bytes are dropped. It ends
/// at LF, CR (with the LF after it, which sets `crlf`) or the byte 0xFF. A last line without a line
/// end counts.
int read_line_alloc(TextFile& file, std::string& line, bool& crlf);
