#include "platform/window.h"

#include "platform/end_signals.h"
#include "platform/socket.h"
#include "platform/system.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

namespace platform {
namespace {

bool video_on = false;
struct KeypadState {
    bool as_cursor = true;
    /// A keypad key was taken as a cursor key, so the character it would type is not wanted.
    bool swallow_text = false;
};
KeypadState keypad_state;

SDL_Window* sdl(void* window) {
    return static_cast<SDL_Window*>(window);
}

struct SpecialRow {
    SDL_Scancode scancode;
    SpecialKey key;
};

constexpr SpecialRow special_keys[] = {
    {SDL_SCANCODE_HOME, SpecialKey::home},      {SDL_SCANCODE_UP, SpecialKey::up},
    {SDL_SCANCODE_PAGEUP, SpecialKey::page_up}, {SDL_SCANCODE_LEFT, SpecialKey::left},
    {SDL_SCANCODE_RIGHT, SpecialKey::right},    {SDL_SCANCODE_END, SpecialKey::end},
    {SDL_SCANCODE_DOWN, SpecialKey::down},      {SDL_SCANCODE_PAGEDOWN, SpecialKey::page_down},
    {SDL_SCANCODE_INSERT, SpecialKey::insert},  {SDL_SCANCODE_DELETE, SpecialKey::del},
    {SDL_SCANCODE_F1, SpecialKey::f1},          {SDL_SCANCODE_F2, SpecialKey::f2},
    {SDL_SCANCODE_F3, SpecialKey::f3},          {SDL_SCANCODE_F4, SpecialKey::f4},
    {SDL_SCANCODE_F5, SpecialKey::f5},          {SDL_SCANCODE_F6, SpecialKey::f6},
    {SDL_SCANCODE_F7, SpecialKey::f7},          {SDL_SCANCODE_F8, SpecialKey::f8},
    {SDL_SCANCODE_F9, SpecialKey::f9},          {SDL_SCANCODE_F10, SpecialKey::f10},
    {SDL_SCANCODE_F11, SpecialKey::f11},        {SDL_SCANCODE_F12, SpecialKey::f12},
};

/// The keypad with NumLock off. Its 5 is a key that types nothing.
constexpr SpecialRow keypad_keys[] = {
    {SDL_SCANCODE_KP_7, SpecialKey::home},      {SDL_SCANCODE_KP_8, SpecialKey::up},
    {SDL_SCANCODE_KP_9, SpecialKey::page_up},   {SDL_SCANCODE_KP_4, SpecialKey::left},
    {SDL_SCANCODE_KP_5, SpecialKey::none},      {SDL_SCANCODE_KP_6, SpecialKey::right},
    {SDL_SCANCODE_KP_1, SpecialKey::end},       {SDL_SCANCODE_KP_2, SpecialKey::down},
    {SDL_SCANCODE_KP_3, SpecialKey::page_down}, {SDL_SCANCODE_KP_0, SpecialKey::insert},
    {SDL_SCANCODE_KP_PERIOD, SpecialKey::del},
};

Modifiers modifiers_of(Uint16 mod) {
    return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

/// The byte that a key stands for on its own, or 0.
char control_byte(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return '\r';
    case SDLK_TAB: return '\t';
    case SDLK_BACKSPACE: return '\b';
    case SDLK_ESCAPE: return 27;
    default: break;
    }
    if (!(key.mod & KMOD_CTRL)) return 0;
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<char>(key.sym - SDLK_a + 1);
    if (key.sym == SDLK_LEFTBRACKET) return 27;
    if (key.sym == SDLK_BACKSLASH) return 28;
    if (key.sym == SDLK_RIGHTBRACKET) return 29;
    return 0;
}

std::optional<Event> key_event(const SDL_KeyboardEvent& key) {
    keypad_state.swallow_text = false;
    Event event{Event::Type::key, key.windowID};
    event.modifiers = modifiers_of(key.keysym.mod);
    for (const SpecialRow& row : special_keys)
        if (row.scancode == key.keysym.scancode) {
            event.special = row.key;
            return event;
        }
    if (keypad_state.as_cursor || !(key.keysym.mod & KMOD_NUM))
        for (const SpecialRow& row : keypad_keys)
            if (row.scancode == key.keysym.scancode) {
                keypad_state.swallow_text = true;
                if (row.key == SpecialKey::none) return std::nullopt;
                event.special = row.key;
                return event;
            }
    event.control = control_byte(key.keysym);
    if (event.control == 0) return std::nullopt;
    return event;
}

std::optional<Event> window_event(const SDL_WindowEvent& window) {
    Event event{Event::Type::none, window.windowID};
    switch (window.event) {
    case SDL_WINDOWEVENT_RESIZED:
        event.type = Event::Type::resized;
        event.size = {window.data1, window.data2};
        break;
    case SDL_WINDOWEVENT_MINIMIZED: event.type = Event::Type::minimised; break;
    case SDL_WINDOWEVENT_RESTORED: event.type = Event::Type::restored; break;
    case SDL_WINDOWEVENT_EXPOSED: event.type = Event::Type::exposed; break;
    case SDL_WINDOWEVENT_CLOSE: event.type = Event::Type::close; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: event.type = Event::Type::focus; break;
    default: return std::nullopt;
    }
    return event;
}

std::optional<Event> translate(const SDL_Event& raw) {
    switch (raw.type) {
    case SDL_QUIT: return Event{Event::Type::quit};
    case SDL_WINDOWEVENT: return window_event(raw.window);
    case SDL_KEYDOWN: return key_event(raw.key);
    case SDL_TEXTINPUT: {
        if (std::exchange(keypad_state.swallow_text, false)) return std::nullopt;
        Event event{Event::Type::text, raw.text.windowID};
        event.text = bytes_from_utf8(raw.text.text);
        event.modifiers = held_modifiers();
        if (event.text.empty()) return std::nullopt;
        return event;
    }
    default: return std::nullopt;
    }
}

Uint32 wake_event_type() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

/// The display server is gone. Nothing can be drawn or closed any more: tidying up would wait on
/// the lost connection for ever, so the program ends here.
int display_lost(::Display*) {
    constexpr std::string_view text = "The connection to the display was lost.\n";
    (void)!write(STDERR_FILENO, text.data(), text.size());
    _exit(EXIT_FAILURE);
}

/// Lets a socket wait end when the window system has something for us.
void watch_window_system(SDL_Window* window) {
    static bool watching = false;
    if (watching) return;
    watching = true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        watch_in_socket_waits(ConnectionNumber(info.info.x11.display));
        XSetIOErrorHandler(display_lost);
    }
    window_events_pending = [] {
        SDL_PumpEvents();
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    };
}

/// A window's picture on the screen that a canvas can draw into as it is.
bool drawable(const SDL_Surface* surface) {
    return surface && !SDL_MUSTLOCK(surface) && surface->format->BytesPerPixel == 4 &&
           surface->format->Rmask == 0xFF0000 && surface->format->Gmask == 0xFF00 &&
           surface->format->Bmask == 0xFF && surface->pitch % 4 == 0;
}

} // namespace

bool video_start() {
    if (video_on) return true;
    // Drawing goes into the window's own memory, which stays small and quick without a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The program catches the signals that end it itself (platform/end_signals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        write_printable(stderr, std::string("No display (") + SDL_GetError() +
                                    "): running without windows.\n");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    }
    SDL_StartTextInput();
    video_on = true;
    return true;
}

void video_stop() {
    if (!video_on) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out also closes what SDL opened for all of them, such as its bus connection.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    video_on = false;
}

bool video_running() {
    return video_on;
}

bool video_is_headless() {
    if (!video_on) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

int screen_depth() {
    SDL_DisplayMode mode{};
    if (!video_on || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 24;
    return static_cast<int>(SDL_BITSPERPIXEL(mode.format)) >= 24 ? 24
                                                                 : SDL_BITSPERPIXEL(mode.format);
}

// ---- Window

std::unique_ptr<Window> Window::open(const WindowLayout& layout) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | (layout.shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    // A tool window is an ordinary one here: window managers keep utility windows above the
    // others, where they would cover the main window whenever it grows.
    SDL_Window* raw =
        SDL_CreateWindow(layout.title.c_str(), layout.x, layout.y, std::max(layout.client_w, 1),
                         std::max(layout.client_h, 1), flags);
    if (!raw) return nullptr;
    watch_window_system(raw);
    std::unique_ptr<Window> window(new Window);
    window->window_ = raw;
    window->id_ = SDL_GetWindowID(raw);
    const Size client{std::max(layout.client_w, 1), std::max(layout.client_h, 1)};
    if (!window->draw_in_window_memory(client)) window->canvas_.resize(client.w, client.h);
    return window;
}

// The surface's memory lasts until SDL is next asked for the surface after the window's size
// changed, so the canvas lets go of it before every such question.
bool Window::draw_in_window_memory(Size client) {
    if (canvas_.in_lent_memory()) return true;
    SDL_Surface* surface = SDL_GetWindowSurface(sdl(window_));
    if (!drawable(surface) || surface->w != client.w || surface->h != client.h) return false;
    canvas_.lend(static_cast<Pixel*>(surface->pixels), client.w, client.h, surface->pitch / 4,
                 BLACK);
    return true;
}

Window::~Window() {
    SDL_DestroyWindow(sdl(window_));
}

void Window::set_title(std::string_view title) {
    SDL_SetWindowTitle(sdl(window_), std::string(title).c_str());
}

void Window::show() {
    SDL_ShowWindow(sdl(window_));
}

void Window::show_passive() {
    SDL_ShowWindow(sdl(window_));
}

void Window::hide() {
    SDL_HideWindow(sdl(window_));
}

void Window::raise() {
    SDL_RaiseWindow(sdl(window_));
}

void Window::bring_up() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdl(window_), &info) || info.subsystem != SDL_SYSWM_X11) return;
    // SDL raises only together with the focus. A window manager takes this as a request.
    XRaiseWindow(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
}

bool Window::shown() const {
    return (SDL_GetWindowFlags(sdl(window_)) & SDL_WINDOW_SHOWN) != 0;
}

bool Window::minimised() const {
    return (SDL_GetWindowFlags(sdl(window_)) & SDL_WINDOW_MINIMIZED) != 0;
}

// A new window's frame goes where it is asked to, while the window system reports and moves the
// client area: the frame is added and taken off here, so that a position read back and used at
// the next start puts the window where it was.
Position Window::position() const {
    Position p;
    SDL_GetWindowPosition(sdl(window_), &p.x, &p.y);
    const FrameSize f = frame();
    return {p.x - f.left, p.y - f.top};
}

void Window::move(Position position) {
    const FrameSize f = frame();
    SDL_SetWindowPosition(sdl(window_), position.x + f.left, position.y + f.top);
}

Size Window::client_size() const {
    Size s;
    SDL_GetWindowSize(sdl(window_), &s.w, &s.h);
    return s;
}

void Window::resize(Size client) {
    client = {std::max(client.w, 1), std::max(client.h, 1)};
    SDL_SetWindowSize(sdl(window_), client.w, client.h);
    if (canvas_.width() == client.w && canvas_.height() == client.h) return;
    // Nothing is kept, so the old picture need not be copied out of the window's memory.
    canvas_.resize(0, 0);
    if (!draw_in_window_memory(client)) canvas_.resize(client.w, client.h);
}

FrameSize Window::frame() const {
    FrameSize f;
    if (SDL_GetWindowBordersSize(sdl(window_), &f.top, &f.left, &f.bottom, &f.right) != 0)
        return {};
    return f;
}

void Window::set_size_limits(Size smallest, Size largest) {
    SDL_SetWindowMinimumSize(sdl(window_), std::max(smallest.w, 1), std::max(smallest.h, 1));
    SDL_SetWindowMaximumSize(sdl(window_), std::max(largest.w, 1), std::max(largest.h, 1));
}

void Window::present() {
    PixelRect changed = canvas_.take_changes();
    if (changed.empty()) return;
    if (canvas_.in_lent_memory()) {
        const SDL_Rect rect{changed.x, changed.y, changed.w, changed.h};
        if (SDL_UpdateWindowSurfaceRects(sdl(window_), &rect, 1) == 0) return;
        // The window system changed the window's size, and the memory of the picture goes with
        // the old surface: the picture moves out first, then into the new one if it fits.
        canvas_.take_back();
        changed = {0, 0, canvas_.width(), canvas_.height()};
    }
    if (draw_in_window_memory({canvas_.width(), canvas_.height()})) {
        const SDL_Rect all{0, 0, canvas_.width(), canvas_.height()};
        SDL_UpdateWindowSurfaceRects(sdl(window_), &all, 1);
        return;
    }
    copy_to_screen(changed);
}

void Window::copy_to_screen(const PixelRect& changed) {
    SDL_Surface* surface = SDL_GetWindowSurface(sdl(window_));
    if (!surface) return;
    const PixelRect area = changed.clipped(surface->w, surface->h);
    if (area.empty()) return;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const bool plain = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
                       surface->format->Gmask == 0xFF00 && surface->format->Bmask == 0xFF;
    for (int y = area.y; y < area.bottom(); ++y) {
        auto* target = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
        const Pixel* source = canvas_.row(y);
        if (plain) {
            std::memcpy(target + area.x, source + area.x, sizeof(Pixel) * area.w);
            continue;
        }
        for (int x = area.x; x < area.right(); ++x) {
            const Pixel p = source[x];
            const Uint32 mapped =
                SDL_MapRGB(surface->format, static_cast<Uint8>(red_of(p)),
                           static_cast<Uint8>(green_of(p)), static_cast<Uint8>(blue_of(p)));
            SDL_memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch +
                           x * surface->format->BytesPerPixel,
                       &mapped, surface->format->BytesPerPixel);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_UpdateWindowSurfaceRects(sdl(window_), &rect, 1);
}

void Window::present_all() {
    canvas_.touch_all();
    present();
}

void Window::flash() {
    SDL_FlashWindow(sdl(window_), SDL_FLASH_BRIEFLY);
}

void Window::set_icon(const Image& icon) {
    std::vector<Uint32> pixels(icon.pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | icon.pixels[i];
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(sdl(window_), surface);
    SDL_FreeSurface(surface);
}

// ---- Events

void reset_window_state() {
    keypad_state = {};
}

void set_keypad_as_cursor_keys(bool on) {
    keypad_state.as_cursor = on;
}

Modifiers held_modifiers() {
    return modifiers_of(static_cast<Uint16>(SDL_GetModState()));
}

namespace {

/// A signal that ends the program comes as the quit event, ahead of what the windows have.
std::optional<Event> end_signal_event() {
    if (take_end_signal() == 0) return std::nullopt;
    return Event{Event::Type::quit};
}

/// The window system's wait is cut into slices of this length, since a signal does not end it.
constexpr int SIGNAL_CHECK_MS = 100;

} // namespace

std::optional<Event> poll_event() {
    if (auto signalled = end_signal_event()) return signalled;
    SDL_Event raw;
    while (video_on && SDL_PollEvent(&raw))
        if (auto event = translate(raw)) return event;
    return std::nullopt;
}

std::optional<Event> wait_event(int timeout_ms) {
    if (auto signalled = end_signal_event()) return signalled;
    if (!video_on) return std::nullopt;
    SDL_Event raw;
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeout_ms, 0));
    for (;;) {
        const int left =
            timeout_ms < 0 ? -1 : static_cast<int>(deadline - std::min(deadline, SDL_GetTicks64()));
        const int slice = left < 0 ? SIGNAL_CHECK_MS : std::min(left, SIGNAL_CHECK_MS);
        const bool got = SDL_WaitEventTimeout(&raw, slice) != 0;
        if (auto signalled = end_signal_event()) return signalled;
        if (got && raw.type == wake_event_type()) return std::nullopt;
        if (got)
            if (auto event = translate(raw)) return event;
        if (timeout_ms >= 0 && SDL_GetTicks64() >= deadline) return std::nullopt;
    }
}

void wake_event_wait() {
    if (!video_on) return;
    SDL_Event raw{};
    raw.type = wake_event_type();
    SDL_PushEvent(&raw);
}

// ---- Messages and text

void show_message_box(std::string_view title, std::string_view text, BoxKind kind,
                      const Window* owner) {
    const std::string title_text(title), body = utf8_from_bytes(text);
    write_printable(stderr, title);
    std::fputs(": ", stderr);
    write_printable(stderr, text);
    std::fputc('\n', stderr);
    if (video_is_headless()) return;
    constexpr Uint32 flags[] = {SDL_MESSAGEBOX_ERROR, SDL_MESSAGEBOX_WARNING,
                                SDL_MESSAGEBOX_INFORMATION};
    SDL_ShowSimpleMessageBox(flags[static_cast<int>(kind)], title_text.c_str(), body.c_str(),
                             owner ? sdl(owner->window_) : nullptr);
}

std::string bytes_from_utf8(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80       ? 1
                           : lead >> 5 == 6  ? 2
                           : lead >> 4 == 14 ? 3
                           : lead >> 3 == 30 ? 4
                                             : 0;
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        unsigned code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        i += valid ? length : 1;
        if (valid && code < 256) bytes += static_cast<char>(code);
    }
    return bytes;
}

std::string utf8_from_bytes(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | byte >> 6);
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

} // namespace platform
