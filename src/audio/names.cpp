/*
 * Turns event numbers into names and names into numbers by running small script chunks through a
 * replaceable pair of functions. The search by name does not ask the scripts directly: it walks a
 * list per kind, filled through event_name() on first use. A list filled from one source therefore
 * outlives a change of source until it is forgotten.
 */
#include "audio/names.h"

#include "audio/tables.h"
#include "common/format.h"
#include "script/script_calls.h"

#include <array>
#include <optional>
#include <vector>

namespace {

std::string script_name_of(EventKind kind, int event) {
    const std::string chunk = kind == EventKind::sound
                                  ? format_str("return get_sound_name(%d)", event)
                                  : format_str("return get_music_name(%d)", event);
    return string_exec_lua(chunk);
}

// A name comes from a pack or a player's file: it enters the script only escaped.
int script_index_of(EventKind kind, std::string_view name) {
    const std::string chunk =
        (kind == EventKind::sound ? "return get_sound_index(" : "return get_music_index(") +
        script_quote(name) + ")";
    return exec_lua(chunk);
}

struct EventNamesState {
    EventNameSource event_names{script_name_of, script_index_of};
    /// Every name by kind, asked for once.
    std::array<std::optional<std::vector<std::string>>, 2> known_names;
};
EventNamesState event_names_state;
auto& known_names = event_names_state.known_names;

const std::vector<std::string>& names_of(EventKind kind) {
    auto& names = known_names[static_cast<int>(kind)];
    if (!names) {
        const int count = kind == EventKind::sound ? MAX_SOUND_EVENTS : MAX_MUSIC_EVENTS;
        names.emplace();
        // Empty names are kept too, so that a position in the list is the event's number.
        for (int event = 0; event < count; ++event) names->push_back(event_name(kind, event));
    }
    return *names;
}

} // namespace

EventNameSource& event_names = event_names_state.event_names;

void reset_event_names_state() {
    // Assigned in place, so the references bound to its fields stay valid.
    event_names_state = {};
}

int find_event_by_name(EventKind kind, std::string_view name) {
    const auto& names = names_of(kind);
    // Runs downwards so that the highest number wins: if events 3 and 7 share a name, 7 is
    // returned. An empty name never matches.
    for (int event = static_cast<int>(names.size()) - 1; event >= 0; --event)
        if (!names[event].empty() && names[event] == name) return event;
    return NO_EVENT;
}

void forget_event_names() {
    known_names = {};
}
