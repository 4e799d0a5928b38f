/*
 * Fetches the list text from a meta server into meta_buffer, has the scripts draw it and waits for
 * a letter that picks an entry; without a list, or on 'Q', the player types a name instead.
 * meta_connect() leaves an open socket that meta_receive() reads and closes, and
 * meta_display_refresh() then sets the entry count, so the three run in that order. While a key is
 * awaited, meta_ping_servers() advances the probes of the hosts that collect_hosts() gathered. Its
 * refetch works on the same socket, buffer and count as the choice itself.
 */
#include "client/server_list.h"

#include "common/keys.h"
#include "common/report.h"
#include "common/settings.h"
#include "common/term.h"
#include "common/text.h"
#include "net/timing.h"
#include "platform/process.h"
#include "platform/socket.h"
#include "script/interpreter.h"
#include "script/script_calls.h"
#include "state/session.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/prompts.h"

#include <algorithm>
#include <charconv>

namespace {

// With the one-second timeout that meta_receive() sets, the first byte may take about ten seconds
// to come.
constexpr int receive_waits = 10; // of one second each
constexpr int prompt_row = 3, prompt_column = 1, input_row = 5;
constexpr int server_name_length = 79;
constexpr int blank_width = 80;

// One probe cycle is seven steps of half a second: launch at the third, collect at the first.
constexpr int ping_phases = 7, launch_phase = 2, collect_phase = 0;
// Counted in collect steps: three cycles of seven half-second steps, so about every 10.5 seconds.
constexpr int refetch_every = 3;
constexpr std::string_view ping_wait_seconds = "1";

struct MetaPingHost {
    std::string name;
    // Not the index in meta_ping_hosts, since entries without a host name are passed over there.
    int entry = 0;    ///< The list entry whose row shows its time.
    int same_as = -1; ///< An earlier host of the same name, whose time it takes.
    int ms = 0;
    // While this is set, ms is left from an earlier cycle or was never measured, and is not shown.
    bool stale = true;
    std::optional<platform::Process> probe;
};

struct ServerPingState {
    std::vector<MetaPingHost> meta_ping_hosts;
    std::optional<std::string> ping_program;
    int meta_ping_phase = 0;
    int meta_refetch_phase = 0;
};
ServerPingState server_ping_state;
// These refer to members, so a reset has to assign to the struct in place, which keeps them bound.
auto& meta_ping_hosts = server_ping_state.meta_ping_hosts;
auto& ping_program = server_ping_state.ping_program;
auto& meta_ping_phase = server_ping_state.meta_ping_phase;
auto& meta_refetch_phase = server_ping_state.meta_refetch_phase;

/// A decimal number that is the whole text.
std::optional<int> number_in(std::string_view text) {
    // An empty text, a leading blank or plus sign and an overflowing number are errors to
    // from_chars; "80a" fails because the end is not reached.
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

void show_row(int row, std::string_view text) {
    prt(std::string(blank_width, ' '), row, 0);
    prt(text, row, 0);
}

/// "host" or "host:port".
bool connect_to(std::string_view host) {
    int port = META_PORT;
    std::string name(host);
    // Only a positive number after the last colon is cut off as the port: "host:9000" becomes
    // "host" at 9000, while "host:abc" stays whole as the name and goes with META_PORT.
    if (const std::size_t colon = name.rfind(':'); colon != std::string::npos) {
        if (const auto n = number_in(std::string_view(name).substr(colon + 1)); n && *n > 0) {
            port = *n;
            name.resize(colon);
        }
    }
    meta_socket = platform::create_client_socket(name, port);
    return meta_socket >= 0;
}

// The host and port of one list entry, as the script finds them in meta_buffer. Nothing when the
// call fails; an empty host when the script gives none.
std::optional<std::pair<std::string, int>> script_entry(int index) {
    std::optional<std::string> host;
    std::int32_t port = 0;
    if (!call_lua("meta_get", "(s,d)", "sd", {std::string_view(meta_buffer), index},
                  {&host, &port}))
        return std::nullopt;
    return std::pair{host.value_or(""), static_cast<int>(port)};
}

/// Shows what was drawn with the cursor off the grid and hidden: the list is not typed into.
void fresh_without_cursor() {
    Term_park_cursor();
    Term_set_cursor(false);
    Term_fresh();
}

void show_ping(int entry, int ms) {
    std::int32_t unused = 0;
    call_lua("meta_add_ping", "(d,d)", "d", {entry, ms}, {&unused});
}

/// The hosts to probe, in list order; a host listed twice keeps a probe of its own.
void collect_hosts() {
    meta_ping_hosts.clear();
    for (int i = 0; i < meta_server_count && std::ssize(meta_ping_hosts) < META_PING_HOSTS_MAX;
         ++i) {
        const auto entry = script_entry(i);
        if (!entry || entry->first.empty()) continue;
        MetaPingHost host{.name = entry->first, .entry = i};
        // An index is kept and not a pointer, since push_back may move the hosts. The search stops
        // at the first host of that name, so in a list of one, two, one the third entry gets 0.
        // That host stands earlier and is therefore collected first.
        for (int j = 0; j < std::ssize(meta_ping_hosts); ++j)
            if (meta_ping_hosts[static_cast<std::size_t>(j)].name == host.name) {
                host.same_as = j;
                break;
            }
        show_ping(i, META_PING_MEASURING);
        meta_ping_hosts.push_back(std::move(host));
    }
    fresh_without_cursor();
    meta_ping_count = static_cast<int>(meta_ping_hosts.size());
}

void launch_probe(MetaPingHost& host) {
    // The old probe goes even when no new one is started, so that collect_probe() cannot take the
    // last cycle's output for a fresh reply.
    host.probe.reset();
    // A name that the ping command would take for an option is not probed.
    if (!ping_program || host.name.starts_with('-')) return;
    host.probe = platform::Process::start(
        {*ping_program, "-n", "-c", "1", "-W", std::string(ping_wait_seconds), host.name});
}

/// Whether the host has a fresh time.
bool collect_probe(MetaPingHost& host) {
    host.stale = true;
    if (host.same_as >= 0) {
        const MetaPingHost& earlier = meta_ping_hosts[static_cast<std::size_t>(host.same_as)];
        if (earlier.stale) return false;
        host.ms = earlier.ms;
        host.stale = false;
        return true;
    }
    if (!host.probe) return false;
    host.probe->poll();
    for (const std::string_view line : split_lines(host.probe->output())) {
        // The first reply line settles it. Output without one leaves the host stale, and its row
        // is not updated in this cycle.
        if (const auto ms = ping_reply_time(line)) {
            host.ms = *ms;
            host.stale = false;
            return true;
        }
    }
    return false;
}

void refetch_list() {
    if (meta_connect() && meta_receive()) {
        Term_clear();
        meta_display_refresh();
    }
}

/// What the player typed, from the default game server on.
bool manual_prompt(std::string& name) {
    Term_clear();
    prt("Enter the server name you want to connect to (ESCAPE to quit): ", prompt_row,
        prompt_column);
    Term_gotoxy(prompt_column, input_row);
    name = std::string(settings::game_server);
    return input_line(name, server_name_length, INPUT_PLAIN);
}

} // namespace

// "ttl=57 time=23.4 ms" gives 23, as the digits end at the point and "ms" need only follow
// somewhere after them; "time<1ms" gives 1. No digits, or more than an int holds, give nothing.
std::optional<int> ping_reply_time(std::string_view line) {
    const std::string lower = to_lower(line);
    if (lower.find("ttl") == std::string::npos) return std::nullopt;
    std::size_t at = lower.find("time=");
    if (at == std::string::npos) at = lower.find("time<");
    if (at == std::string::npos) return std::nullopt;
    // Both markers are five characters long.
    std::string_view rest = std::string_view(lower).substr(at + 5);
    std::size_t digits = 0;
    while (digits < rest.size() && is_digit(rest[digits])) ++digits;
    if (!digits) return std::nullopt;
    const auto ms = number_in(rest.substr(0, digits));
    return ms && rest.substr(digits).find("ms") != std::string_view::npos ? ms : std::nullopt;
}

// Tries the user's meta server if one is named, then the default, then the alternate, and stops at
// the first that connects. The socket stays open for meta_receive(), which closes it.
bool meta_connect() {
    if (!meta_server_name.empty()) {
        if (connect_to(meta_server_name)) return true;
        show_row(0, "Failed to connect to user-specified meta server.");
        show_row(1, "Trying to connect to default metaserver instead....");
    }
    if (connect_to(settings::meta_server)) return true;
    show_row(0, "Failed to connect to meta server.");
    show_row(1, "Trying to connect to default alternate metaserver instead....");
    if (connect_to(settings::alternate_meta_server)) return true;
    show_row(0, "Failed to connect to meta server.");
    // Row 1 still says that the alternate is being tried.
    prt(std::string(blank_width, ' '), 1, 0);
    return false;
}

bool meta_receive() {
    meta_buffer.clear();
    bool readable = false;
    platform::set_select_timeout(1, 0);
    for (int i = 0; i < receive_waits && !readable; ++i)
        readable = platform::socket_readable_ignoring_events(meta_socket) > 0;
    if (readable) {
        std::string text(META_BUFFER_SIZE - 1, '\0');
        const auto n = platform::read_until_quiet(
            meta_socket, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()),
            meta_quiet_ms);
        // A negative count from the read becomes an empty text, and so a false result.
        text.resize(static_cast<std::size_t>(std::max<std::ptrdiff_t>(n, 0)));
        // The text ends at its first NUL, as a C string would.
        text.resize(std::min(text.find('\0'), text.size()));
        meta_buffer = std::move(text);
    }
    platform::close_socket(meta_socket);
    meta_socket = -1;
    // No entry can be picked until meta_display_refresh() has had the new text counted.
    meta_server_count = 0;
    return !meta_buffer.empty();
}

// The script draws the list and returns the number of its entries. When the call fails the old
// count stays, which straight after meta_receive() is 0.
void meta_display_refresh() {
    std::int32_t count = 0;
    if (call_lua("meta_display", "(s)", "d", {std::string_view(meta_buffer)}, {&count}))
        meta_server_count = count;
    fresh_without_cursor();
}

void stop_meta_pings() {
    meta_ping_hosts.clear();
    meta_ping_count = 0;
}

// From a fresh state the second call launches and the seventh collects. A probe thus has five
// steps, about 2.5 seconds, against the one second that ping is told to wait.
void meta_ping_servers() {
    last_meta_ping_tick = ticks;
    meta_ping_phase = (meta_ping_phase + 1) % ping_phases;
    if (meta_ping_phase == launch_phase) {
        for (MetaPingHost& host : meta_ping_hosts) launch_probe(host);
        return;
    }
    if (meta_ping_phase != collect_phase) return;
    std::vector<const MetaPingHost*> reported;
    for (MetaPingHost& host : meta_ping_hosts)
        if (collect_probe(host)) reported.push_back(&host);
    // The times are gathered before the refetch but drawn after it, because the refetch clears the
    // screen and draws the list anew. The pointers in `reported` hold as long as nothing in
    // between changes meta_ping_hosts.
    meta_refetch_phase = (meta_refetch_phase + 1) % refetch_every;
    if (meta_refetch_phase == 0) refetch_list();
    for (const MetaPingHost* host : reported) show_ping(host->entry, host->ms);
    fresh_without_cursor();
}

bool choose_server(std::string& name, int& chosen_port) {
    meta_socket = -1;
    ensure_lua_initialised();
    prt("Connecting to metaserver for server list....", 1, 1);
    Term_fresh();
    if (meta_connect() && meta_receive()) {
        ping_program = platform::find_program({"ping"});
        meta_ping_count = ping_program ? 0 : -1;
        Term_clear();
        meta_display_refresh();
        // This needs the count that meta_display_refresh() has just set.
        if (ping_program) collect_hosts();
        while (true) {
            meta_redraw_requested = true;
            Term_park_cursor();
            const Key key = read_key();
            meta_redraw_requested = false;
            if (key == 'Q' || key == ctrl('Q')) break;
            if (key == ESCAPE) {
                stop_meta_pings();
                quit_with_message();
                return false;
            }
            // 'a' is entry 0 and 'c' is entry 2. A letter beyond the list is ignored, and no more
            // than 26 entries can be picked.
            if (key >= 'a' && key <= 'z' && key - 'a' < meta_server_count) {
                stop_meta_pings();
                const auto entry = script_entry(key - 'a');
                if (!entry) return false;
                name = entry->first;
                chosen_port = entry->second;
                return true;
            }
        }
        stop_meta_pings();
    }
    return manual_prompt(name);
}

void reset_server_ping_state() {
    server_ping_state = {};
}
