/*
 * Orders program versions and fills the texts that name this build and its system. The comparisons
 * look at the four release numbers first and turn to branch and build only when those are equal.
 * init_version_strings() has to run before usage_text(), which prints two of the texts.
 */
#include "common/version.h"

#include "common/format.h"
#include "platform/system.h"

#include <tuple>

namespace {

constexpr std::string_view PRODUCT = "Cavrune";
/// What the server's log calls the client's kind and platform.
constexpr std::string_view CLIENT_KIND = "client";
constexpr std::string_view BUILT_FOR = "WINDOWS";

auto release(const version_type& v) {
    return std::tie(v.major, v.minor, v.patch, v.extra);
}

} // namespace

bool version_older_than(const version_type& version, const version_type& other) {
    if (release(version) != release(other)) return release(version) < release(other);
    return version.branch == other.branch && version.build < other.build;
}

bool version_newer_than(const version_type& version, const version_type& other) {
    if (version.major == 0) return true;
    if (release(version) != release(other)) return release(version) > release(other);
    return version.branch == other.branch && version.build > other.build;
}

bool version_equal_to(const version_type& version, const version_type& other) {
    return release(version) == release(other) && version.branch == other.branch &&
           version.build == other.build;
}

void init_version_strings() {
    const version_type& v = client_version;
    // The short text is made first because the long one begins with it.
    version_text_short =
        format_str("%s %d.%d.%d.%d%s", PRODUCT, v.major, v.minor, v.patch, v.extra, "");
    version_text_long = version_text_short + format_str(" %s (Compiled %s %s for %s)", CLIENT_KIND,
                                                        __DATE__, __TIME__, BUILT_FOR);

    const std::optional<std::string> os = platform::operating_system_name();
    os_name_text = !os ? "<unavailable>" : os->empty() ? "<empty>" : *os;
}
