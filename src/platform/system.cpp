/*
 * Asks the C library, /proc and uname about the host, giving none or a fallback on failure, and
 * also filters console text and tunes the allocator.
 */
#include "platform/system.h"

#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <sys/utsname.h>

namespace platform {

std::optional<std::string> environment_variable(const char* name) {
    if (const char* value = std::getenv(name)) return value;
    return std::nullopt;
}

std::optional<std::string> home_directory() {
    auto home = environment_variable("HOME");
    // A HOME that is set but empty counts as missing.
    return home && !home->empty() ? home : std::nullopt;
}

std::string executable_directory() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "." : executable.parent_path().string();
}

std::optional<std::string> operating_system_name() {
    utsname name{};
    if (uname(&name) != 0) return std::nullopt;
    return std::string(name.sysname) + ' ' + name.release + ' ' + name.machine;
}

void write_printable(std::FILE* stream, std::string_view text) {
    constexpr unsigned char FIRST_LATIN = 0xA0;
    for (const char c : text) {
        // Plain char may be signed: without the cast 0xE9 would be negative and come out as '?'.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n' || byte == '\t' || (byte >= ' ' && byte <= '~')) {
            std::fputc(byte, stream);
        } else if (byte >= FIRST_LATIN) {
            // The text's bytes are Latin-1; the console reads UTF-8.
            std::fputc(0xC0 | byte >> 6, stream);
            // 0xE9 goes out as 0xC3 0xA9: its top two bits in the lead byte, its low six here.
            std::fputc(0x80 | (byte & 0x3F), stream);
        } else {
            std::fputc('?', stream);
        }
    }
}

void keep_freed_memory_for_reuse() {
    constexpr int kept_bytes = 1 << 20;
    // The padding also applies when the heap grows, so each extension requests this much extra.
    mallopt(M_TOP_PAD, kept_bytes);
}

} // namespace platform
