// Program versions, their order, and the texts that name this build.
#pragma once

#include <cstdint>
#include <string>

struct version_type {
    std::int32_t major = 0, minor = 0, patch = 0, extra = 0, branch = 0, build = 0, os = 0;
};

inline constexpr version_type client_version{4, 9, 1, 0, 0, 0};

// The comparisons are strict, and `os` takes no part in them. Builds of different branches are
// neither older nor newer than each other, so "not older" does not mean "newer or equal".

bool version_older_than(const version_type& version, const version_type& other);
/// A version that is not known yet (major 0) is newer than every other.
bool version_newer_than(const version_type& version, const version_type& other);
bool version_equal_to(const version_type& version, const version_type& other);

struct VersionState {
    std::string version_text_short, version_text_long, os_name_text;
};
inline VersionState version_state;

inline std::string& version_text_short = version_state.version_text_short;
inline std::string& version_text_long = version_state.version_text_long;
inline std::string& os_name_text = version_state.os_name_text;
void init_version_strings();

/// Everything above as at start-up.
inline void reset_version_state() {
    version_state = {};
}
