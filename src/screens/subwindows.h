// The sub-windows: each shows the contents that its window flags choose, drawn again when the
// player's `window` asks for them.
#pragma once

#include "state/items.h"

#include <array>
#include <cstdint>
#include <string>

/// Draws every content whose request bit is set, into every window that shows it, and runs the
/// deferred redraws of the store and skills screens.
void update_subwindows();

void show_players_online();
/// Tells the server whether any visible window shows the player list.
void check_playerlist_window();

inline constexpr int MAX_PLAYERS_ONLINE = 100;
/// Entries by the server's key (empty for a free entry), each with the line that shows it.
struct players_online_type {
    int count = 0;
    std::array<std::string, MAX_PLAYERS_ONLINE> keys;
    std::array<std::string, MAX_PLAYERS_ONLINE> names;
    std::array<bool, MAX_PLAYERS_ONLINE> listed{};
};
struct SubwindowsState {
    // Deferred redraws, asked for by the packet handlers.
    bool skills_redraw_pending = false;
    bool store_redraw_pending = false;
    players_online_type players_online;
};
inline SubwindowsState subwindows_state;
inline auto& skills_redraw_pending = subwindows_state.skills_redraw_pending;
inline auto& store_redraw_pending = subwindows_state.store_redraw_pending;
inline auto& players_online = subwindows_state.players_online;

/// The weight of a list row, in tenths of a pound: "%3li.%1li lb " or, from a thousand pounds,
/// the thousands with one decimal.
std::string list_weight_text(std::int32_t tenths);

/// Everything above as at start-up.
inline void reset_subwindows_state() {
    subwindows_state = {};
}
