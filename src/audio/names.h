// The names of the sound and music events. The scripts define them, so that an event number means
// the same thing to the server, the scripts and the packs.
#pragma once

#include <string>
#include <string_view>

enum class EventKind { sound, music };

/// How the audio asks for names; tests put a table of their own here.
struct EventNameSource {
    /// Empty for a number that names no event.
    std::string (*name_of)(EventKind kind, int event);
    /// -1 for a name that is not an event.
    int (*index_of)(EventKind kind, std::string_view name);
};

/// Asks the scripts.
extern EventNameSource& event_names;

/// The highest event number with this name, or -1: what the packs' config files mean by a name.
/// Asks for every name once and remembers them until forget_event_names().
int find_event_by_name(EventKind kind, std::string_view name);
void forget_event_names();
/// The scripts asked again, and no name remembered.
void reset_event_names_state();

inline std::string event_name(EventKind kind, int event) {
    return event_names.name_of(kind, event);
}
inline int event_index(EventKind kind, std::string_view name) {
    return event_names.index_of(kind, name);
}
