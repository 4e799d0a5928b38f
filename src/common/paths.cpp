/*
 * Finds the temporary and per-user folders, builds paths with join_path, and checks or rewrites
 * names before they are joined.
 */
#include "common/paths.h"

#include "common/text.h"
#include "platform/system.h"

#include <algorithm>

void init_temp_dir() {
    temp_dir = ".";
    // The first variable that is set wins; with none set, the working folder stays.
    for (const char* name : {"TEMP", "TMP", "TEMPDIR", "TMPDIR"}) {
        if (const auto value = platform::environment_variable(name)) {
            temp_dir = *value;
            return;
        }
    }
}

std::optional<std::string> home_user_dir() {
    const auto home = platform::home_directory();
    return home ? std::optional(join_path(*home, USER_FOLDER_NAME)) : std::nullopt;
}

std::optional<std::string> home_script_dir() {
    const auto home = platform::home_directory();
    return home ? std::optional(join_path(*home, SCRIPT_FOLDER_NAME)) : std::nullopt;
}

std::string join_path(std::string_view folder, std::string_view name) {
    if (folder.empty() || name.starts_with('/') || name.starts_with('~')) return std::string(name);
    std::string path(folder);
    // "a" and "a/" joined with "b" both give "a/b".
    if (!path.ends_with('/')) path += '/';
    return path.append(name);
}

std::string_view base_name(std::string_view path) {
    // Without a separator, npos + 1 wraps to 0 and the whole path is returned; "a/" gives an empty
    // name.
    return path.substr(path.find_last_of("/\\") + 1);
}

std::string plain_file_name(std::string_view name) {
    if (name == "." || name == "..") return std::string(name.size(), '_');

    std::string plain(name);
    for (char& c : plain)
        if (c < ' ' || contains("\\/:*?\"<>|&%^", c)) c = '_';
    // Only a leading '~' matters, as join_path would then drop the folder.
    if (plain.starts_with('~')) plain.front() = '_';
    return plain;
}

// Refuses ".." anywhere, so a harmless "a..b" is turned down as well.
bool stays_within_folder(std::string_view relative_path) {
    return !relative_path.empty() && !contains("/\\~", relative_path.front()) &&
           !contains(relative_path, "..") && !contains(relative_path, '\0');
}

std::string file_url(std::string_view absolute_path) {
    constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : absolute_path) {
        // Unsigned, so that the shift below gives an index from 0 to 15; a blank, 0x20, becomes
        // "%20".
        const auto byte = static_cast<unsigned char>(c);
        if (is_alnum(byte) || contains("-._~/", c)) {
            url += c;
        } else {
            url += '%';
            url += HEX_DIGITS[byte >> 4];
            url += HEX_DIGITS[byte & 0xF];
        }
    }
    return url;
}
