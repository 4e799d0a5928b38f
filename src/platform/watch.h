// A watch over the thread that runs the scripts: a thread of its own counts ticks while the watch
// is on, and once the count reaches the deadline it interrupts the watched thread at every tick, by
// a signal whose handler calls the alarm there.
#pragma once

#include <chrono>
#include <limits>

namespace platform {

inline constexpr std::chrono::milliseconds watch_tick{10};
inline constexpr long long no_watch_deadline = std::numeric_limits<long long>::max();

/// The ticks counted so far: they only advance while the watch is on. As cheap as a variable.
long long watch_ticks();

/// The alarm runs on the watched thread in a signal handler, so it may do only what one may.
void set_watch_alarm(void (*alarm)());

/// The watch is on from the first begin to the last end, over the thread that began it.
void begin_watch();
void end_watch();

/// The tick from which the alarm sounds; no_watch_deadline for none.
long long watch_deadline();
void set_watch_deadline(long long tick);

} // namespace platform
