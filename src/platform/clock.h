// Time: a steady clock that tests can drive, and the calendar.
#pragma once

#include <cstdint>

namespace platform {

/// Time since the program started. Never goes back.
std::int64_t microseconds();
inline std::int64_t milliseconds() {
    return microseconds() / 1000;
}

void sleep_microseconds(std::int64_t duration);
inline void sleep_milliseconds(std::int64_t duration) {
    sleep_microseconds(duration * 1000);
}

/// Seconds since 1970.
std::int64_t calendar_seconds();

struct LocalTime {
    int year, month, day; ///< As written: 2026, 1 to 12, 1 to 31.
    int hour, minute, second;
    int weekday; ///< 0 is Sunday.
};
LocalTime local_time();

/// While one exists the steady clock stands still, and a sleep moves it on without waiting.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advance_milliseconds(std::int64_t duration) { sleep_milliseconds(duration); }

    /// A timed wait asks this, and then polls and sleeps in place of blocking.
    static bool in_use();
};

} // namespace platform
