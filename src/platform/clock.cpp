/*
 * One atomic holds either RUNNING or a hand-driven time in microseconds. While it holds a time,
 * steady reads return it and sleeps add to it; otherwise both use the real steady clock. Calendar
 * time ignores the switch.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

constexpr std::int64_t RUNNING = -1;
std::atomic<std::int64_t> manual_time = RUNNING;

} // namespace

std::int64_t microseconds() {
    using Clock = std::chrono::steady_clock;
    // Fixed by the first call, so real time counts from there.
    static const Clock::time_point start = Clock::now();

    if (ManualClock::in_use()) return manual_time;
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

void sleep_microseconds(std::int64_t duration) {
    // Keeps a negative duration from turning manual time back.
    if (duration <= 0) return;
    if (ManualClock::in_use()) manual_time += duration;
    else std::this_thread::sleep_for(std::chrono::microseconds(duration));
}

std::int64_t calendar_seconds() {
    return std::time(nullptr);
}

LocalTime local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
}

ManualClock::ManualClock() {
    manual_time = 0;
}

ManualClock::~ManualClock() {
    manual_time = RUNNING;
}

bool ManualClock::in_use() {
    return manual_time != RUNNING;
}

} // namespace platform
