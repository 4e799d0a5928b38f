// What the connection needs of the layers above it: the character overview, the client's settings
// that the play packet carries, and the displays that the clock and the pings keep current.
// wire_layers() fills the table; until then each entry does nothing or gives nothing.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// One table of visual overrides: a colour and a character per entry, 0 for none.
struct VisualTable {
    std::span<const std::uint8_t> attrs;
    std::span<const char32_t> chars;
};

/// Unidentified items by tval, dungeon features, object kinds, monster races.
using VisualTables = std::array<VisualTable, 4>;

struct NetHooksState {
    // ---- Login
    /// Reads the overview from `rbuf` and leaves the chosen name in `character_name`.
    void (*character_overview)() = [] {};

    /// The trait and the six stats of the character being created (`birth_choices`).
    int (*chosen_trait)() = [] { return 0; };
    std::array<std::int16_t, 6> (*chosen_stats)() = [] { return std::array<std::int16_t, 6>{}; };

    // ---- What the play packet and the settings packets carry
    /// `option_values`, one byte per option in table order.
    std::span<const std::uint8_t> (*option_bytes)() = [] {
        return std::span<const std::uint8_t>();
    };
    VisualTables (*visual_tables)() = [] { return VisualTables{}; };
    int (*configured_sound_count)() = [] { return 0; };
    int (*configured_music_count)() = [] { return 0; };
    /// The main window's font file name, empty without one.
    std::string (*main_font_name)() = [] { return std::string(); };

    // ---- Displays that time moves on
    void (*update_lag_meter)() = [] {};
    /// 9999 shows a lost answer, -1 clears.
    void (*show_lag_bar)(int milliseconds) = [](int) {};
    /// -1 draws the hunger field again without flashing.
    void (*show_hunger)(int food) = [](int) {};
    void (*print_music_position)() = [] {};
    void (*meta_display_refresh)() = [] {};
    void (*meta_ping_servers)() = [] {};

    // ---- Weather and audio, once a pass
    /// Draws the weather; the argument says it is switched off.
    void (*update_weather_display)(bool off) = [](bool) {};
    /// The particles that the last weather pass drew inside the map view.
    int (*weather_particles_in_view)() = [] { return 0; };
    /// The weather type (-1 none) and wind of the last weather packet.
    int (*weather_type)() = [] { return -1; };
    int (*weather_wind)() = [] { return 0; };
    /// A sound's index by its name, -1 when there is none.
    int (*sound_index)(std::string_view name) = [](std::string_view) { return -1; };
    /// -1 stops the loop.
    void (*audio_play_weather)(int sound) = [](int) {};
    bool (*audio_available)() = [] { return false; };
    bool (*ambient_volume_pending)() = [] { return false; };
    void (*apply_ambient_volume)() = [] {};
    void (*audio_update_mixer)() = [] {};

    // ---- Options the timers read
    bool (*no_weather)() = [] { return false; };
    bool (*time_stamp_chat)() = [] { return false; };
};

inline NetHooksState net_hooks_state;
inline NetHooksState& net_hooks = net_hooks_state;

/// Everything above as at start-up.
inline void reset_net_hooks_state() {
    net_hooks_state = {};
}
