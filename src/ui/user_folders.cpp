#include "common/paths.h"
#include "platform/files.h"
#include "platform/system.h"
#include "state/session.h"
#include "ui/pref_file.h"

namespace {

/// The player's own copy of a library folder, made when missing. A copy is made beside the folder
/// and renamed when whole, so that a failed one is tried again at the next start; until then the
/// library's folder serves.
std::string own_copy(const std::string& home, std::string_view own_name,
                     std::string_view lib_name) {
    std::string own = join_path(home, own_name);
    if (platform::is_directory(own)) return own;
    std::string source = lib_dir + std::string(lib_name);
    const std::string partial = own + ".part";
    platform::remove_path(partial);
    if (platform::copy_directory(source, partial) && platform::rename_file(partial, own))
        return own;
    platform::remove_path(partial);
    return source;
}

} // namespace

void init_file_paths(std::string_view library_path) {
    lib_dir = library_path;
    text_dir = lib_dir + "text";
    xtra_dir = lib_dir + "xtra";
    game_dir = lib_dir + "game";

    const std::optional<std::string> home = platform::home_directory();
    if (!dont_move_user && home) {
        script_dir = own_copy(*home, "Cavrune-scpt", "scpt");
        user_dir = own_copy(*home, "Cavrune-user", "user");
    } else {
        script_dir = lib_dir + "scpt";
        user_dir = lib_dir + "user";
    }
}
