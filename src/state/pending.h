// Calls and records that the program already uses while their own subjects are still being built.
// Their stand-ins are in pending.cpp; each declaration here goes when its subject's header exists.
#pragma once

#include "common/keys.h"
#include "common/report.h"
#include "state/account.h"
#include "state/audio.h"
#include "state/item_filter.h"
#include "state/items.h"
#include "state/player.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---- The client's own sounds

// Now with the audio, in state/audio.h, and ui/sound_indices.h.

// ---- Scripts and audio

// The script layer's own headers bring the interpreter's with them.
void ensure_lua_initialised();
/// Completes the interpreter after the first login.
void ensure_lua_opened();
int exec_lua(std::string_view code);
/// Empty when the script gives no text.
std::string string_exec_lua(std::string_view code);
/// A string literal of the scripts' dialect that stands for exactly these bytes.
std::string script_quote(std::string_view text);

/// Rain (type 51) or snow (52) falling over the whole view, as over the tombstone.
struct FallingWeather {
    int type, wind, intensity, horizontal_speed, vertical_speed;
};
void start_falling_weather(const FallingWeather& weather);
/// Ends falling weather: type and particles 0.
void stop_falling_weather();

// ---- Screens, items and menus of other subjects

/// A string literal of the scripts' dialect that stands for exactly these bytes.
std::string script_quote(std::string_view text);
