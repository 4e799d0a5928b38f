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

struct Scanner {
    std::string_view text;
    std::size_t at = 0;
    bool quoted = false;

    std::string word(std::size_t size) {
        std::string result;
        at += parse_cmdline_token(text.substr(std::min(at, text.size())), result, size, quoted);
        quoted = false;
        return result;
    }
    int number() {
        while (at < text.size() && text[at] == ' ') ++at;
        // Held at the largest int, so that a long row of digits cannot overflow.
        constexpr int LARGEST = std::numeric_limits<int>::max();
        int value = 0;
        for (; at < text.size() && is_digit(text[at]); ++at) {
            const int digit = text[at] - '0';
            value = value > (LARGEST - digit) / 10 ? LARGEST : value * 10 + digit;
        }
        while (at < text.size() && text[at] != ' ') ++at;
        return value;
    }
};

/// Returns false at -h, which ends the scan.
bool take_switch(Scanner& scan, CommandLine& line) {
    const char letter = scan.at < scan.text.size() ? scan.text[scan.at] : '\0';
    if (scan.at < scan.text.size()) ++scan.at;
    switch (letter) {
    case 'C': line.compatibility = true; break;
    case 'F': line.fps = scan.number(); break;
    case 'h': line.usage = true; return false;
    case 'k': line.keep_numlock = true; break;
    case 'l':
        line.nick = scan.word(CMDLINE_WORD_SIZE);
        line.password = scan.word(CMDLINE_WORD_SIZE);
        line.auto_login = true;
        break;
    case 'm': line.skip_motd = true; break;
    case 'R': line.auto_reincarnate = true; [[fallthrough]];
    case 'N': line.character = scan.word(CMDLINE_WORD_SIZE); break;
    case 'p': line.port = scan.number(); break;
    case 'P': line.lib_path = scan.word(CMDLINE_PATH_SIZE); break;
    case 'q': line.quiet = true; break;
    case 'u': line.no_lua_updates = true; break;
    case 'v': line.chatlog = ChatlogMode::save_chat; break;
    case 'V': line.chatlog = ChatlogMode::save_all; break;
    case 'x': line.chatlog = ChatlogMode::save_nothing; break;
    case 'w': line.no_weather = true; break;
    default: break;
    }
    scan.quoted = false;
    return true;
}

} // namespace

std::size_t parse_cmdline_token(std::string_view source, std::string& word, std::size_t size,
                                bool quoted) {
    std::size_t at = 0;
    while (at < source.size() && source[at] == ' ') ++at;
    std::size_t start = at, end = 0, consumed = 0;
    const auto up_to_quote = [&](std::size_t from) {
        const std::size_t close = source.find('"', from);
        end = close == source.npos ? source.size() : close;
        consumed = close == source.npos ? source.size() : close + 1;
    };
    if (at < source.size() && source[at] == '"') {
        start = at + 1;
        up_to_quote(start);
    } else if (quoted) {
        up_to_quote(at);
    } else {
        const std::size_t blank = source.find(' ', at);
        end = blank == source.npos ? source.size() : blank;
        consumed = blank == source.npos ? source.size() : blank + 1;
    }
    word = cut_to(source.substr(start, end - start), size > 0 ? size - 1 : 0);
    return consumed;
}

CommandLine parse_command_line(std::string_view text) {
    CommandLine line;
    Scanner scan{text};
    while (scan.at < text.size()) {
        const char c = text[scan.at];
        if (c == '-') {
            ++scan.at;
            if (!take_switch(scan, line)) break;
        } else if (c == ' ') {
            ++scan.at;
        } else if (c == '"') {
            scan.quoted = !scan.quoted;
            ++scan.at;
        } else {
            line.server_name_arg = scan.word(CMDLINE_WORD_SIZE);
        }
    }
    return line;
}

std::string join_arguments(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (!text.empty()) text += ' ';
        const std::string_view argument = argv[i];
        const bool blanks = contains(argument, ' ');
        // A switch keeps its letter outside the quotes, as a shell would have written it.
        const bool word_switch =
            argument.size() > 2 && argument[0] == '-' && contains("NRPl", argument[1]);
        if (blanks && word_switch)
            text.append(argument.substr(0, 2)).append("\"").append(argument.substr(2)).append("\"");
        else if (blanks) text.append("\"").append(argument).append("\"");
        else text.append(argument);
    }
    return text;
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
