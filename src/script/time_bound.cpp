#include "script/time_bound.h"

#include "platform/watch.h"
#include "script/runtime.h"

#include <algorithm>
#include <atomic>

namespace {

using platform::no_watch_deadline;

// Once a call has passed its bound, the interpreter calls the hook at every instruction, call and
// return, and the hook raises the error.
constexpr int stop_mask = LUA_MASKCALL | LUA_MASKRET | LUA_MASKLINE | LUA_MASKCOUNT;

std::atomic<bool> time_up{false};
/// The interpreter thread that the running call runs on: the one to stop.
std::atomic<lua_State*> running_thread{nullptr};
static_assert(std::atomic<bool>::is_always_lock_free &&
                  std::atomic<lua_State*>::is_always_lock_free,
              "read in a signal handler");

int& reports_running = time_bound_state.reports_running;
lua_Hook& debug_hook = time_bound_state.debug_hook;
std::unordered_map<const lua_State*, int>& debug_masks = time_bound_state.debug_masks;

int debug_mask_of(lua_State* L) {
    const auto found = debug_masks.find(L);
    return found == debug_masks.end() ? 0 : found->second;
}

void script_hook(lua_State* L, lua_Debug* ar);

void install_stop(lua_State* L) {
    lua_sethook(L, script_hook, stop_mask, 1);
}

void restore_hooks(lua_State* L) {
    const int mask = debug_mask_of(L);
    lua_sethook(L, mask ? script_hook : nullptr, mask, 0);
}

void script_hook(lua_State* L, lua_Debug* ar) {
    if (time_up.load(std::memory_order_relaxed)) script_error(L, script_time_up_message());
    const int mask = debug_mask_of(L);
    // The stop of a call that has ended finds the next call before the debugging events do.
    if (lua_gethookmask(L) != mask) restore_hooks(L);
    int event = LUA_MASKCALL;
    if (ar->event == LUA_HOOKCOUNT) return;
    if (ar->event == LUA_HOOKLINE) event = LUA_MASKLINE;
    if (ar->event == LUA_HOOKRET) event = LUA_MASKRET;
    if ((mask & event) && debug_hook) debug_hook(L, ar);
}

/// The watch's alarm, on the thread that runs the scripts: the running call may have ended and
/// another begun since the watch looked, so the deadline is read again here.
void on_alarm() {
    if (platform::watch_ticks() < platform::watch_deadline()) return;
    time_up.store(true);
    // The interpreter takes a new hook at any moment: this is how it is meant to be interrupted.
    if (lua_State* L = running_thread.load()) install_stop(L);
}

long long bound_ticks() {
    const auto tick = platform::watch_tick;
    return std::max<long long>((script_time_bound + tick - std::chrono::milliseconds(1)) / tick, 1);
}

} // namespace

std::string script_time_up_message() {
    const auto ms = script_time_bound.count();
    if (ms % 1000 != 0) return "script ran longer than " + std::to_string(ms) + " milliseconds";
    const auto seconds = ms / 1000;
    return "script ran longer than " + std::to_string(seconds) +
           (seconds == 1 ? " second" : " seconds");
}

bool script_time_is_up() {
    return time_up.load(std::memory_order_relaxed);
}

ScriptTimeBound::ScriptTimeBound(lua_State* L, ScriptBound kind) {
    const bool bounded = platform::watch_deadline() != no_watch_deadline;
    if (kind == ScriptBound::shared && bounded) return;
    if (kind == ScriptBound::report && reports_running > 0 && bounded) return;
    active_ = true;
    report_ = kind == ScriptBound::report;
    if (report_) ++reports_running;
    static const bool alarm_set = (platform::set_watch_alarm(on_alarm), true);
    (void)alarm_set;
    saved_deadline_ = platform::watch_deadline();
    saved_time_up_ = time_up.load();
    saved_thread_ = running_thread.load();
    running_thread.store(L);
    time_up.store(false);
    platform::set_watch_deadline(platform::watch_ticks() + bound_ticks());
    platform::begin_watch();
}

ScriptTimeBound::~ScriptTimeBound() {
    if (!active_) return;
    if (report_) --reports_running;
    lua_State* const thread = running_thread.load();
    platform::end_watch();
    platform::set_watch_deadline(saved_deadline_);
    running_thread.store(saved_thread_);
    time_up.store(saved_time_up_);
    // The call that goes on may be one whose time is up, which the report of its error interrupted.
    if (saved_time_up_ && saved_thread_) install_stop(saved_thread_);
    else if (thread && (lua_gethookmask(thread) & LUA_MASKCOUNT)) restore_hooks(thread);
}

ScriptTimePause::ScriptTimePause() {
    const long long end = platform::watch_deadline();
    if (end == no_watch_deadline) return;
    remaining_ = std::max(end - platform::watch_ticks(), 0LL);
    platform::set_watch_deadline(no_watch_deadline);
}

ScriptTimePause::~ScriptTimePause() {
    if (remaining_ < 0) return;
    platform::set_watch_deadline(platform::watch_ticks() + remaining_);
}

void script_set_debug_hook(lua_State* L, lua_Hook hook, int mask) {
    if (hook) debug_hook = hook;
    if (hook && mask) debug_masks[L] = mask;
    else debug_masks.erase(L);
    if (time_up.load() && running_thread.load() == L) install_stop(L);
    else restore_hooks(L);
}

int script_debug_hook_mask(lua_State* L) {
    return debug_mask_of(L);
}

void script_run_unhooked(lua_State* L, int nargs) {
    if (time_up.load()) {
        lua_pop(L, nargs + 1);
        return;
    }
    lua_State* thread = lua_newthread(L);
    lua_insert(L, -(nargs + 2));
    script_set_debug_hook(thread, nullptr, 0);
    lua_xmove(L, thread, nargs + 1);
    lua_State* const saved = running_thread.exchange(thread);
    if (lua_pcall(thread, nargs, 0, 0) != LUA_OK) lua_settop(thread, 0);
    running_thread.store(saved);
    lua_pop(L, 1);
}
