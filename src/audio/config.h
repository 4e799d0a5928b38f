// The packs' config files, which name the files of each event, and the player's own files that
// switch events off or give them a volume of their own.
//
// An entry is "name = file file ..."; a leading ';' switches the event off, a line that ends in
// " \" goes on in the next one, a name in double quotes may hold blanks, and in music.cfg a file
// may be marked '!' (an opening song) and '+' (the songs of another event).
#pragma once

#include "audio/names.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ConfigFileName {
    std::string name;
    bool initial = false;   ///< '!'
    bool reference = false; ///< '+': the name is another music event.
};

struct ConfigEntry {
    std::string name;
    bool disabled = false;
    std::vector<ConfigFileName> files;
};

/// The lines as the client's line reader gives them: tabs expanded, unprintable bytes dropped.
/// A line too long for it ends the file.
std::vector<std::string> read_config_lines(std::string_view contents);

/// Every entry that names at least one file, in the file's order.
std::vector<ConfigEntry> parse_config_entries(std::string_view contents, EventKind kind);

/// "sound.cfg" or "music.cfg".
std::string_view config_file_name(EventKind kind);
std::string config_path(EventKind kind);
/// The pack's config file, made from the ".default" beside it when it is missing. Nothing, after
/// a report, when neither can be read.
std::optional<std::string> provide_config(EventKind kind);

/// Sets the pack's folder and fills its event table. False when there is no config file.
bool load_pack(EventKind kind);

enum class UserAudioFile { disabled, volumes };
/// In the home folder unless the player's files are kept with the program; then in the pack's.
std::string user_audio_file_path(EventKind kind, UserAudioFile file);
/// Applies both files to the event table. A missing file is no error.
void read_user_audio_files(EventKind kind);
/// Writes both files from the event table, in the order of the pack's entries. The error to show,
/// if any.
std::optional<std::string> write_user_audio_files(EventKind kind);
