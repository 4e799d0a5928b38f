#include "frontend/win/command_line.h"

#include "common/format.h"
#include "common/report.h"
#include "common/settings.h"
#include "common/text.h"
#include "common/version.h"
#include "frontend/win/settings_file.h"
#include "state/audio_settings.h"
#include "state/server.h"
#include "state/session.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int COMPATIBLE_PROTOCOL = 1;

/// The program's arguments, one at a time, as the system handed them over.
struct Arguments {
    std::span<const std::string_view> all;
    std::size_t next = 0;

    /// The next argument, cut to its buffer; empty after the last.
    std::string take(std::size_t size) {
        if (next >= all.size()) return {};
        return cut_to(all[next++], size > 0 ? size - 1 : 0);
    }
};

/// The digits at the start of the text, after any blanks, held at the largest int so that a long
/// row of them cannot overflow; 0 without any.
int leading_number(std::string_view text) {
    constexpr int LARGEST = std::numeric_limits<int>::max();
    int value = 0;
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    for (; at < text.size() && is_digit(text[at]); ++at) {
        const int digit = text[at] - '0';
        value = value > (LARGEST - digit) / 10 ? LARGEST : value * 10 + digit;
    }
    return value;
}

bool read_argument(std::string_view argument, Arguments& rest, CommandLine& line);

/// The switch whose letter begins `text` (what follows a '-'). A word or a number may follow the
/// letter in the same argument or come as the next one: those switches return once they have it.
/// What follows a flag's letter is read as an argument of its own, so that -mq is -m and the
/// server q. False at -h, which ends the scan.
bool take_switch(std::string_view text, Arguments& rest, CommandLine& line) {
    const char letter = text.empty() ? '\0' : text.front();
    const std::string_view after = slice(text, 1);
    const auto word = [&](std::size_t size) {
        return after.empty() ? rest.take(size) : cut_to(after, size - 1);
    };
    const auto number = [&] {
        if (!after.empty()) return leading_number(after);
        return leading_number(rest.take(CMDLINE_PATH_SIZE));
    };
    switch (letter) {
    case 'C': line.compatibility = true; break;
    case 'F': line.fps = number(); return true;
    case 'h': line.usage = true; return false;
    case 'k': line.keep_numlock = true; break;
    case 'l':
        line.nick = word(CMDLINE_WORD_SIZE);
        line.password = rest.take(CMDLINE_WORD_SIZE);
        line.auto_login = true;
        return true;
    case 'm': line.skip_motd = true; break;
    case 'R': line.auto_reincarnate = true; [[fallthrough]];
    case 'N': line.character = word(CMDLINE_WORD_SIZE); return true;
    case 'p': line.port = number(); return true;
    case 'P': line.lib_path = word(CMDLINE_PATH_SIZE); return true;
    case 'q': line.quiet = true; break;
    case 'u': line.no_lua_updates = true; break;
    case 'v': line.chatlog = ChatlogMode::save_chat; break;
    case 'V': line.chatlog = ChatlogMode::save_all; break;
    case 'x': line.chatlog = ChatlogMode::save_nothing; break;
    case 'w': line.no_weather = true; break;
    default: break;
    }
    return after.empty() || read_argument(after, rest, line);
}

/// One argument: a switch, or the server's name, the last of which wins. False at -h.
bool read_argument(std::string_view argument, Arguments& rest, CommandLine& line) {
    if (argument.starts_with('-')) return take_switch(slice(argument, 1), rest, line);
    if (!argument.empty()) line.server_name_arg = cut_to(argument, CMDLINE_WORD_SIZE - 1);
    return true;
}

} // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments) {
    CommandLine line;
    Arguments rest{arguments};
    while (rest.next < arguments.size())
        if (!read_argument(arguments[rest.next++], rest, line)) break;
    return line;
}

std::string usage_text() {
    std::string text = format_str("%s\nRunning on %s.\n", version_text_long, os_name_text);
    const std::string port_line =
        format_str("                 -p%d %s", DEFAULT_GAME_PORT, settings::game_server);
    const std::string_view lines[] = {
        "Usage  : cavrune [options] [servername]",
        "Example: cavrune -lMorgoth TarnsWeld",
        port_line,
        "  -h                 Display this help",
        "  -C                 Compatibility mode for very old servers",
        "  -F                 Client FPS",
        "  -k                 don't disable numlock on client startup",
        "  -l<nick> <passwd>  Login as",
        "  -m                 skip motd (message of the day) on login",
        "  -N<name>           character name",
        "  -R<name>           character name, auto-reincarnate",
        "  -p<num>            change game Port number",
        "  -P<path>           set the lib directory Path",
        "  -q                 disable audio capabilities ('quiet mode')",
        "  -u                 disable client-side automatic lua updates",
        "  -v                 save chat log on exit, don't prompt",
        "  -V                 save complete message log on exit, don't prompt",
        "  -w                 disable client-side weather effects",
    };
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        text += lines[i];
        if (i + 1 < std::size(lines)) text += '\n';
    }
    return text;
}

void apply_command_line(const CommandLine& line) {
    if (line.compatibility) server_protocol = COMPATIBLE_PROTOCOL;
    // The frame rate divides time: it is never below one.
    if (line.fps) client_fps = std::max(*line.fps, 1);
    if (line.keep_numlock) numlock_off_at_start = false;
    if (line.nick) account_name = *line.nick;
    if (line.password) account_password = *line.password;
    if (line.skip_motd) skip_motd = true;
    if (line.auto_reincarnate) auto_reincarnate = true;
    if (line.character) character_name = *line.character;
    if (line.port) game_port = *line.port;
    if (line.quiet) quiet_mode = true;
    if (line.no_lua_updates) no_lua_updates = true;
    if (line.chatlog) chatlog_mode = *line.chatlog;
    if (line.no_weather) no_weather_mode = true;
    if (line.usage) {
        log_message(usage_text());
        quit_with_message();
    }
}
