/*
 * Turns a pack's config text into entries and fills the sound or music event table from them, then
 * lays the player's own switches and volumes on top. Text goes through read_config_lines, then
 * parse_config_entries, which joins continued lines; load_pack looks each entry's event up by name
 * and stores the paths that pack_file_path accepts. For each kind load_pack has to come first,
 * because it sets the folder that the other paths are built from, and the player's files touch
 * configured events only. write_user_audio_files reads the config again, so that what it saves
 * follows the pack's order.
 */
#include "audio/config.h"

#include "audio/tables.h"
#include "common/checked.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/text.h"
#include "platform/files.h"
#include "platform/system.h"
#include "state/audio.h"
#include "state/session.h"

#include <cstdio>

namespace {

// The line reader's limits: a longer line, or one that grows too long with its tabs, ends the
// file, as it always has for these files.
constexpr std::size_t MAX_RAW_LINE = 1022;
// Exclusive, unlike the raw limit: a raw line of 1022 bytes is still taken, but an expanded one
// must stay below 4095. A line of 512 tabs expands to 4096 blanks and so ends the file.
constexpr std::size_t MAX_EXPANDED_LINE = 4095;
constexpr int TAB_WIDTH = 8;
// Inclusive: an entry joined from several lines may reach exactly 4095 characters.
constexpr std::size_t MAX_ENTRY = 4095;
// Shared by all entries of one load; a '+' name beyond it is dropped without a message.
constexpr int MAX_REFERENCES = 100;

// The blank belongs to the mark: a line that ends in a backslash right after a letter does not go
// on.
constexpr std::string_view CONTINUATION = " \\";
// Compared as prefixes of the entry's text, before the '=' is looked for.
constexpr std::string_view PACK_INFO_KEYS[] = {"packname", "author", "description"};

void to_stderr(const std::string& text) {
    platform::write_printable(stderr, text);
}

// Tabs need no test here, since read_config_lines has already turned them into blanks.
bool is_blank(char c) {
    return c == ' ';
}

std::string_view skip_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    return text;
}

// The reference is to the session's own string, which holds the right folder only once load_pack
// has set it.
const std::string& pack_folder_path(EventKind kind) {
    return kind == EventKind::sound ? sound_pack_dir : music_pack_dir;
}

/// One file name of an entry, from `text`, which begins at it; moves `text` past it.
ConfigFileName next_file_name(std::string_view& text, EventKind kind) {
    // For music, '!+"Old Town"x b.ogg' gives the name Old Town with both marks and leaves ' b.ogg'
    // for the next call.
    ConfigFileName file;
    // The '!' must come before the '+': in '+!a' the '!' stays part of the name. In a sound entry
    // both characters are ordinary parts of a file name.
    if (kind == EventKind::music && text.starts_with('!')) {
        file.initial = true;
        text.remove_prefix(1);
    }
    if (kind == EventKind::music && text.starts_with('+')) {
        file.reference = true;
        text.remove_prefix(1);
    }
    if (text.starts_with('"')) {
        text.remove_prefix(1);
        const std::size_t close = text.find('"');
        file.name = std::string(text.substr(0, close));
        // Without a closing quote the name runs to the end of the entry. This has to be settled
        // before close + 1 is used, since npos + 1 wraps to 0 and the same text would be read
        // again as another name.
        if (close == npos) {
            text = {};
            return file;
        }
        // What follows the closing quote, up to the next blank, is ignored.
        text.remove_prefix(close + 1);
        const std::size_t blank = text.find(' ');
        text = blank == npos ? std::string_view() : text.substr(blank);
        return file;
    }
    // The rest begins at the blank itself; parse_entry skips it before it asks for the next name.
    const std::size_t blank = text.find(' ');
    file.name = std::string(text.substr(0, blank));
    text = blank == npos ? std::string_view() : text.substr(blank);
    return file;
}

// Returns nothing for whatever is not an entry, such as remarks, blank lines and pack information,
// so a file may hold free text without any error.
std::optional<ConfigEntry> parse_entry(std::string_view text, EventKind kind) {
    ConfigEntry entry;
    if (text.starts_with(';')) {
        entry.disabled = true;
        text.remove_prefix(1);
    }
    // The letter must follow the ';' at once: ';bell = a.wav' is a disabled entry, while '; bell =
    // a.wav' is only a remark.
    if (text.empty() || !is_alpha(text.front())) return std::nullopt;
    for (std::string_view key : PACK_INFO_KEYS)
        if (text.starts_with(key)) return std::nullopt;

    // The first '=' divides the entry, so a file name may contain one but an event name may not.
    const std::size_t equals = text.find('=');
    if (equals == npos) return std::nullopt;
    std::string_view name = text.substr(0, equals);
    while (!name.empty() && is_blank(name.back())) name.remove_suffix(1);
    entry.name = std::string(name);

    std::string_view files = skip_blanks(text.substr(equals + 1));
    if (files.empty()) return std::nullopt;
    // Ends because each call takes at least one character: the text is not empty and does not
    // start with a blank here.
    while (!(files = skip_blanks(files)).empty())
        entry.files.push_back(next_file_name(files, kind));
    return entry;
}

/// A readable file within the pack's folder, or nothing.
std::optional<std::string> pack_file_path(EventKind kind, std::string_view written) {
    // Converted before the folder check, so that the check judges the same text that is joined to
    // the folder.
    std::string relative = replace_all(written, "\\", "/");
    if (!stays_within_folder(relative)) return std::nullopt;
    std::string path = join_path(pack_folder_path(kind), relative);
    if (!platform::file_exists(path) || platform::is_directory(path)) return std::nullopt;
    std::string resolved = platform::resolve_case(path);
    // The whole file is read and its contents thrown away, just to learn that it can be opened.
    // Loading a pack therefore reads every file it names once.
    if (!platform::read_file(resolved)) return std::nullopt;
    return resolved;
}

// Called for each file added, but the counter moves only on an event's first one, so it counts
// events and not files.
void count_configured(sound_event& event) {
    if (!event.configured) ++configured_sound_count;
    event.configured = true;
}
void count_configured(music_event& event) {
    if (!event.configured) ++configured_music_count;
    event.configured = true;
}

// Files are appended, so two entries for one event add up until MAX_EVENT_FILES; the rest is
// dropped silently. A file that can't be found takes no slot and does not stop the ones after it.
void add_sound_files(sound_event& event, const ConfigEntry& entry) {
    for (const ConfigFileName& file : entry.files) {
        if (event.file_count >= MAX_EVENT_FILES) break;
        const auto path = pack_file_path(EventKind::sound, file.name);
        if (!path) {
            to_stderr(format_str("Can't find sample '%s'\n", file.name));
            continue;
        }
        event.path[event.file_count++] = *path;
        event.channel = NO_CHANNEL;
        count_configured(event);
    }
}

// A '+' name put aside until all entries are read, because the event it names may stand further
// down in the file.
struct MusicReference {
    int referencing_event;
    // The mark of the reference itself; every song copied through it gets this value.
    bool initial;
    std::string name;
};

// Songs named directly are stored at once and references follow later, so '+town own.ogg' puts
// own.ogg before the songs of town. A reference alone does not configure the event; that happens
// when it yields a song.
void add_music_files(int event_number, const ConfigEntry& entry,
                     std::vector<MusicReference>& references) {
    music_event& event = music_events[event_number];
    for (const ConfigFileName& file : entry.files) {
        if (event.song_count >= MAX_EVENT_FILES) break;
        if (file.reference) {
            if (std::ssize(references) < MAX_REFERENCES)
                references.push_back({event_number, file.initial, file.name});
            continue;
        }
        const auto path = pack_file_path(EventKind::music, file.name);
        if (!path) {
            to_stderr(format_str("Can't find song '%s'\n", file.name));
            continue;
        }
        event.initial[event.song_count] = file.initial;
        event.path[event.song_count++] = *path;
        count_configured(event);
    }
}

// Works in the order of the file, on the tables as they stand at that moment: a source passes on
// what it gained from earlier references, but not what it will gain from later ones.
void resolve_references(const std::vector<MusicReference>& references) {
    for (const MusicReference& reference : references) {
        const int source_number = find_event_by_name(EventKind::music, reference.name);
        if (source_number == NO_EVENT) {
            to_stderr(format_str("Referenced music event '%s' not in audio.lua\n", reference.name));
            continue;
        }
        const music_event& source = music_events[source_number];
        music_event& target = music_events[reference.referencing_event];
        // Counted first, so that an event that names itself does not feed on what it gains.
        const int songs = source.song_count;
        for (int song = 0; song < songs && target.song_count < MAX_EVENT_FILES; ++song) {
            // Opening songs stay with their own event. A source with '!a.ogg b.ogg c.ogg' gives
            // the target b.ogg and c.ogg.
            if (source.initial[song]) continue;
            target.initial[target.song_count] = reference.initial;
            target.path[target.song_count++] = source.path[song];
            count_configured(target);
        }
    }
}

// The order matters: user_audio_file_path uses comparisons as indexes, with sound in row 0 and
// music in row 1, the disabled list in column 0 and the volumes in column 1.
constexpr std::string_view user_file_names[2][2] = {
    {"Cavrune-nosound.cfg", "Cavrune-soundvol.cfg"},
    {"Cavrune-nomusic.cfg", "Cavrune-musicvol.cfg"},
};

// Also the range check for disabled_flag and volume_byte, which index the tables directly: a
// number without an event gives a null pointer here and so false.
bool is_configured(EventKind kind, int event) {
    if (kind == EventKind::sound) {
        const sound_event* found = sound_event_at(event);
        return found && found->configured;
    }
    const music_event* found = music_event_at(event);
    return found && found->configured;
}

std::atomic<bool>& disabled_flag(EventKind kind, int event) {
    return kind == EventKind::sound ? sound_events[event].disabled : music_events[event].disabled;
}
std::atomic<std::uint8_t>& volume_byte(EventKind kind, int event) {
    return kind == EventKind::sound ? sound_events[event].volume : music_events[event].volume;
}

} // namespace

// Lines come without their newline. A last line without one still counts, and a newline at the
// very end adds no empty line.
std::vector<std::string> read_config_lines(std::string_view contents) {
    std::vector<std::string> lines;
    while (!contents.empty()) {
        const std::size_t end = contents.find('\n');
        const std::string_view raw = contents.substr(0, end);
        // Stops instead of skipping: the lines before the long one are kept, everything from it on
        // is lost.
        if (raw.size() > MAX_RAW_LINE) break;

        std::string line;
        for (char c : raw) {
            // Fills up to the next multiple of eight, counted in characters kept so far: after 5
            // characters a tab gives 3 blanks, after 8 it gives 8.
            if (c == '\t') line.append(TAB_WIDTH - line.size() % TAB_WIDTH, ' ');
            else if (is_printable(c)) line += c;
        }
        if (line.size() >= MAX_EXPANDED_LINE) break;
        lines.push_back(std::move(line));
        if (end == npos) break;
        contents.remove_prefix(end + 1);
    }
    return lines;
}

// The outer loop starts an entry at each line not yet used, and the inner one takes in the lines
// that continue it.
std::vector<ConfigEntry> parse_config_entries(std::string_view contents, EventKind kind) {
    const std::vector<std::string> lines = read_config_lines(contents);
    std::vector<ConfigEntry> entries;
    for (std::size_t i = 0; i < lines.size();) {
        std::string entry(skip_blanks(lines[i]));
        // The line added last, which alone decides whether the entry goes on. The entry always
        // ends with it, so cutting the mark off the entry removes that line's mark. The resize
        // below outdates this view, which is set anew before it is read again.
        std::string_view last = entry;
        std::string last_copy;
        ++i;
        while (last.size() >= CONTINUATION.size() && last.ends_with(CONTINUATION)) {
            // Cut before the two checks that may leave the loop, so the mark never ends up as a
            // file name.
            entry.resize(entry.size() - CONTINUATION.size());
            if (i == lines.size()) break;
            const std::string& next = lines[i];
            // A line that is empty or starts with a blank needs no separator. Otherwise one is put
            // in, so that 'bell = a.wav \' followed by 'b.wav' names two files and not
            // 'a.wavb.wav'.
            const bool joined_bare = next.empty() || is_blank(next.front());
            const std::size_t separator = joined_bare ? 0 : 1;
            // The line that does not fit is not used up: i stays on it, and it is read as the
            // start of an entry of its own.
            if (entry.size() + separator + next.size() > MAX_ENTRY) break;
            if (separator) entry += ' ';
            entry += next;
            last_copy = next;
            last = last_copy;
            ++i;
        }
        if (auto parsed = parse_entry(entry, kind)) entries.push_back(std::move(*parsed));
    }
    return entries;
}

std::string_view config_file_name(EventKind kind) {
    return kind == EventKind::sound ? "sound.cfg" : "music.cfg";
}

std::string config_path(EventKind kind) {
    return join_path(pack_folder_path(kind), config_file_name(kind));
}

// Every failure is logged here, so callers need only pass the missing result on.
std::optional<std::string> provide_config(EventKind kind) {
    const std::string path = config_path(kind);
    if (auto contents = platform::read_file(path)) return contents;

    const bool sound = kind == EventKind::sound;
    const std::string default_path =
        join_path(pack_folder_path(kind),
                  kind == EventKind::sound ? "sound.cfg.default" : "music.cfg.default");
    const auto original = platform::read_file(default_path);
    if (!original) {
        if (sound)
            log_format("Failed to open default sound config (%s):\n    %s", default_path,
                       platform::last_error_text());
        else
            log_format("Failed to open default music config (%s):\n    %s", default_path,
                       platform::last_error_text());
        return std::nullopt;
    }
    std::string copy;
    // The copy is what the line reader makes of the default, with tabs expanded, and it ends where
    // the reader stops at a line too long.
    for (const std::string& line : read_config_lines(*original)) copy += line + "\n";
    if (!platform::write_file(path, copy)) {
        if (sound)
            log_format("Failed to write sound config (%s):\n    %s", path,
                       platform::last_error_text());
        else
            log_format("Failed to write music config (%s):\n    %s", path,
                       platform::last_error_text());
        return std::nullopt;
    }
    // Read back from the disk, so the result is what the next start will find.
    auto contents = platform::read_file(path);
    if (!contents) {
        if (sound)
            log_format("Failed to open sound config (%s):\n    %s", path,
                       platform::last_error_text());
        else
            log_format("Failed to open music config (%s):\n    %s", path,
                       platform::last_error_text());
    }
    return contents;
}

// Adds to the event table without emptying it, so a second load needs the tables cleared first, as
// close_audio does. Unknown events and missing files are reported but do not make the load fail.
bool load_pack(EventKind kind) {
    const bool sound = kind == EventKind::sound;
    (sound ? sound_pack_dir : music_pack_dir) =
        join_path(xtra_dir, sound ? sound_pack_folder : music_pack_folder);
    const auto contents = provide_config(kind);
    if (!contents) return false;

    std::vector<MusicReference> references;
    for (const ConfigEntry& entry : parse_config_entries(*contents, kind)) {
        const int event = find_event_by_name(kind, entry.name);
        if (event == NO_EVENT) {
            to_stderr(sound ? format_str("Sound effect '%s' not in audio.lua\n", entry.name)
                            : format_str("Music event '%s' not in audio.lua\n", entry.name));
            continue;
        }
        if (sound) add_sound_files(sound_events[event], entry);
        else add_music_files(event, entry, references);
        // Set after the files are added, so a switched-off event still has its files and counts as
        // configured. The flag is never cleared here: of two entries for one event, a single ';'
        // is enough.
        if (entry.disabled) disabled_flag(kind, event) = true;
    }
    // Only now does every event hold the songs named directly for it, wherever its entry stood.
    if (!sound) resolve_references(references);
    return true;
}

std::string user_audio_file_path(EventKind kind, UserAudioFile file) {
    const std::string_view name =
        user_file_names[kind == EventKind::music][file == UserAudioFile::volumes];
    // Without a home folder the pack's folder serves as well, so there is always a path to return.
    if (!dont_move_user)
        if (const auto home = platform::home_directory()) return join_path(*home, name);
    return join_path(pack_folder_path(kind), name);
}

// Runs after load_pack, since names of events that the pack gives no files are passed over.
void read_user_audio_files(EventKind kind) {
    if (const auto text = platform::read_file(user_audio_file_path(kind, UserAudioFile::disabled)))
        for (const std::string& line : read_config_lines(*text)) {
            const int event = event_index(kind, line);
            if (is_configured(kind, event)) disabled_flag(kind, event) = true;
        }

    if (const auto text = platform::read_file(user_audio_file_path(kind, UserAudioFile::volumes))) {
        const std::vector<std::string> lines = read_config_lines(*text);
        // Names and numbers alternate, as in 'bell' followed by '80'. An unknown name still uses
        // up its number, which keeps the pairs in step, and a last name without a number is
        // ignored.
        for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
            const int event = event_index(kind, lines[i]);
            if (is_configured(kind, event))
                volume_byte(kind, event) = static_cast<std::uint8_t>(leading_int(lines[i + 1]));
        }
    }
}

std::optional<std::string> write_user_audio_files(EventKind kind) {
    const bool sound = kind == EventKind::sound;
    const std::string path = config_path(kind);
    const auto contents = platform::read_file(path);
    // Tells a file that is there but can't be read from one that is missing, as the player is
    // shown different messages.
    if (!contents && platform::file_exists(path))
        return sound ? "Error: Failed to read from file 'sound.cfg'."
                     : "Error: Failed to read from file 'music.cfg'.";
    if (!contents)
        return sound ? "Error: File 'sound.cfg' not found." : "Error: File 'music.cfg' not found.";

    // Both texts are complete before the first file is written, so a config that can't be read
    // leaves the old files as they were.
    std::string disabled, volumes;
    for (const ConfigEntry& entry : parse_config_entries(*contents, kind)) {
        const int event = event_index(kind, entry.name);
        if (!is_configured(kind, event)) continue;
        if (disabled_flag(kind, event)) disabled += entry.name + "\n";
        // A default volume is left out, and reading the file back does not touch that event's
        // volume.
        if (const int volume = volume_byte(kind, event); volume != DEFAULT_EVENT_VOLUME)
            volumes += entry.name + format_str("\n%d\n", volume);
    }
    // Written even when empty, so that a list from an earlier save does not live on. If the second
    // write fails, this one has already taken effect.
    if (!platform::write_file(user_audio_file_path(kind, UserAudioFile::disabled), disabled))
        return sound ? "Error: Cannot write to disabled-sound config file."
                     : "Error: Cannot write to disabled-music config file.";
    if (!platform::write_file(user_audio_file_path(kind, UserAudioFile::volumes), volumes))
        return sound ? "Error: Cannot write to sound volume config file."
                     : "Error: Cannot write to music volume config file.";
    return std::nullopt;
}
