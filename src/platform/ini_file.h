// A settings file of sections and "key=value" lines. Reading is forgiving; writing changes one
// value in place and keeps every other line, comments and unknown keys as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
public:
    /// Reads the file if there is one; a missing file reads as empty.
    explicit IniFile(std::string path = {});

    const std::string& path() const { return path_; }
    /// Reads the file again, dropping unsaved changes.
    void reload();

    /// Section and key names compare without regard to case. The value has its surrounding
    /// blanks removed, and the quotes that enclose it.
    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    std::string get_text(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
    /// A value that is no number reads as 0; a missing key as the fallback.
    int get_int(std::string_view section, std::string_view key, int fallback) const;

    /// Replaces the value where the key is, or adds the key at the end of its section, or the
    /// section at the end of the file. Nothing reaches the disk before save().
    void set(std::string_view section, std::string_view key, std::string_view value);

    /// Writes beside the file and renames. False when that fails; last_error() says why.
    [[nodiscard]] bool save();
    bool changed() const { return changed_; }

    const std::vector<std::string>& lines() const { return lines_; }

private:
    struct Place {
        std::size_t section_end; ///< Where a new key of the section goes.
        std::optional<std::size_t> key_line;
        bool section_found;
    };
    Place find(std::string_view section, std::string_view key) const;

    std::string path_;
    std::vector<std::string> lines_;
    bool ends_with_newline_ = true;
    bool byte_order_mark_ = false;
    bool changed_ = false;
};

/// What a settings reader makes of a number: an optional sign and the digits that follow, or a
/// hexadecimal number after "0x"; anything else is 0.
int read_setting_int(std::string_view text);

} // namespace platform
