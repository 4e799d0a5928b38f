// Pictures in memory: colours, a canvas that remembers which part of it changed, and images
// loaded from bitmap files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// 0x00RRGGBB.
using Pixel = std::uint32_t;

constexpr Pixel rgb(int red, int green, int blue) {
    return static_cast<Pixel>((red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF));
}
constexpr int red_of(Pixel p) {
    return static_cast<int>(p >> 16 & 0xFF);
}
constexpr int green_of(Pixel p) {
    return static_cast<int>(p >> 8 & 0xFF);
}
constexpr int blue_of(Pixel p) {
    return static_cast<int>(p & 0xFF);
}

inline constexpr Pixel BLACK = rgb(0, 0, 0);
inline constexpr Pixel WHITE = rgb(255, 255, 255);
inline constexpr Pixel MAGENTA = rgb(255, 0, 255);

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    PixelRect united(const PixelRect& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        const int left = std::min(x, other.x), top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left,
                std::max(bottom(), other.bottom()) - top};
    }
    PixelRect clipped(int width, int height) const {
        const int left = std::max(x, 0), top = std::max(y, 0);
        const int w_ = std::min(right(), width) - left, h_ = std::min(bottom(), height) - top;
        if (w_ <= 0 || h_ <= 0) return {};
        return {left, top, w_, h_};
    }
    bool operator==(const PixelRect&) const = default;
};

/// What is to be shown in a window. Drawing marks the area that the next present must copy.
///
/// The pixels lie in the canvas's own memory, or in memory lent to it, such as the window's own
/// picture on the screen, so that a window does not hold its picture twice.
class Canvas {
public:
    Canvas() = default;
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas& other);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Keeps nothing: the whole canvas takes the colour and counts as changed. Lent memory is
    /// kept while the size stays.
    void resize(int width, int height, Pixel fill = BLACK);

    /// Draws from now on into `memory`, `width` by `height` pixels with rows `stride` pixels
    /// apart: filled with the colour when the size changes, else given the picture as it stands.
    /// The memory must outlive its use here, which ends with take_back() or the next resize
    /// that changes the size.
    void lend(Pixel* memory, int width, int height, int stride, Pixel fill = BLACK);
    /// Moves the picture out of lent memory into the canvas's own.
    void take_back();
    bool in_lent_memory() const { return lent_ != nullptr; }

    Pixel at(int x, int y) const { return row(y)[x]; }
    void set(int x, int y, Pixel p) { row(y)[x] = p; }
    const Pixel* row(int y) const { return pixels() + static_cast<std::ptrdiff_t>(y) * stride_; }
    Pixel* row(int y) { return pixels() + static_cast<std::ptrdiff_t>(y) * stride_; }

    void fill(PixelRect area, Pixel colour);
    /// A one-pixel outline inside the area.
    void frame(PixelRect area, Pixel colour);

    /// The caller has drawn into this area with set() or row().
    void touch(PixelRect area);
    void touch_all() { touch({0, 0, width_, height_}); }
    /// The changed area, which counts as unchanged afterwards.
    PixelRect take_changes() { return std::exchange(changed_, PixelRect{}); }
    const PixelRect& changes() const { return changed_; }

private:
    Pixel* pixels() { return lent_ ? lent_ : own_.data(); }
    const Pixel* pixels() const { return lent_ ? lent_ : own_.data(); }

    int width_ = 0, height_ = 0, stride_ = 0;
    std::vector<Pixel> own_;
    Pixel* lent_ = nullptr;
    PixelRect changed_;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;

    Image() = default;
    Image(int w, int h, Pixel fill = BLACK)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

/// A ".bmp" file. Nothing when it cannot be read.
std::optional<Image> load_bitmap(std::string_view path);
/// Writes a ".bmp" file.
bool save_bitmap(const Image& image, std::string_view path);

} // namespace platform
