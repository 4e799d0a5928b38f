// Windows on the desktop, each showing a canvas, and the events that come from them.
#pragma once

#include "platform/pixels.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Starts the window system. Without a display it still starts a system that shows nothing, so
/// that the program runs. False when even that fails.
bool video_start();
void video_stop();
bool video_running();
/// The window system only pretends, as in tests and on machines without a display.
bool video_is_headless();
/// Bits per pixel of the screen.
int screen_depth();

enum class WindowKind {
    main, ///< A normal window with a frame.
    tool, ///< A small window kept beside the main one.
};

struct WindowLayout {
    std::string title;
    int x = 0, y = 0;
    int client_w = 1, client_h = 1;
    WindowKind kind = WindowKind::main;
    bool shown = true;
};

struct Size {
    int w = 0, h = 0;
};
struct Position {
    int x = 0, y = 0;
};
/// The frame's thickness on each side of the client area.
struct FrameSize {
    int left = 0, top = 0, right = 0, bottom = 0;
};

using WindowId = std::uint32_t;

enum class BoxKind { error, warning, plain };

class Window {
public:
    static std::unique_ptr<Window> open(const WindowLayout& layout);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowId id() const { return id_; }

    void set_title(std::string_view title);
    void show();
    /// Shows the window without taking the keyboard from the one that has it.
    void show_passive();
    void hide();
    void raise();
    /// Puts the window above the others without taking the keyboard.
    void bring_up();
    bool shown() const;
    bool minimised() const;

    /// The top-left corner of the window's frame on the screen, where open() puts it.
    Position position() const;
    void move(Position position);
    Size client_size() const;
    /// Resizes the client area; the canvas follows at once.
    void resize(Size client);
    FrameSize frame() const;
    /// Client-area sizes beyond which the player cannot drag.
    void set_size_limits(Size smallest, Size largest);

    Canvas& canvas() { return canvas_; }
    /// Copies what changed on the canvas to the screen.
    void present();
    /// Copies all of it, as after the window was uncovered.
    void present_all();
    /// Draws the player's attention without taking the focus.
    void flash();
    /// The picture that the desktop shows for the window.
    void set_icon(const Image& icon);

private:
    friend void show_message_box(std::string_view, std::string_view, BoxKind, const Window*);
    Window() = default;
    /// Lets the canvas draw straight into the window's picture on the screen, when that has the
    /// canvas's layout and this size. False when the canvas must keep memory of its own.
    bool draw_in_window_memory(Size client);
    /// Copies the area from the canvas's own memory to the screen.
    void copy_to_screen(const PixelRect& changed);
    void* window_ = nullptr;
    WindowId id_ = 0;
    Canvas canvas_;
};

// ---- Events

/// What a key that types no character is: the PC keyboard's scan code.
enum class SpecialKey : std::uint8_t {
    none = 0,
    f1 = 0x3B,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    home = 0x47,
    up = 0x48,
    page_up = 0x49,
    left = 0x4B,
    right = 0x4D,
    end = 0x4F,
    down = 0x50,
    page_down = 0x51,
    insert = 0x52,
    del = 0x53,
    f11 = 0x57,
    f12 = 0x58,
};

struct Modifiers {
    bool shift = false, ctrl = false, alt = false;
};

struct Event {
    enum class Type {
        none,
        key,     ///< `special` or `control` is set.
        text,    ///< `text` holds the typed characters as single bytes.
        resized, ///< The player changed the client size to `size`.
        minimised,
        restored,
        exposed, ///< The window must be shown again.
        close,   ///< The player asked the window to close.
        focus,
        quit, ///< The system asks the program to end, as a signal does (end_signals.h).
    };
    Type type = Type::none;
    WindowId window = 0;
    SpecialKey special = SpecialKey::none;
    /// A key that stands for a byte: Enter, Tab, Backspace, Escape, a Ctrl-letter.
    char control = 0;
    Modifiers modifiers;
    std::string text;
    Size size;
};

/// Whether the keypad's number keys count as cursor keys, whatever the NumLock.
void set_keypad_as_cursor_keys(bool on);
/// The keypad as at start-up. Whether video is on stays with the open window.
void reset_window_state();

/// The modifiers held now.
Modifiers held_modifiers();

std::optional<Event> poll_event();
/// Waits at most this long; a negative time waits for ever.
std::optional<Event> wait_event(int timeout_ms);
/// Makes wait_event() return, from any thread.
void wake_event_wait();

// ---- Messages

/// A modal box with an OK button, also written to standard error. Without a display, or while
/// the window system only pretends, the text goes to standard error alone.
void show_message_box(std::string_view title, std::string_view text, BoxKind kind,
                      const Window* owner = nullptr);

/// UTF-8 to single bytes, characters above 255 left out.
std::string bytes_from_utf8(std::string_view text);
std::string utf8_from_bytes(std::string_view bytes);

} // namespace platform
