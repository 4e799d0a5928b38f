/*
 * Manages the pixel memory behind a canvas and moves images between BMP files and memory through
 * SDL. A canvas draws through row(), which picks lent memory when there is some and its own vector
 * otherwise, with stride_ giving the distance between rows. Code that switches memory must
 * therefore copy the picture before it changes lent_ or stride_. Drawing adds to one changed
 * rectangle, which grows until take_changes() empties it.
 */
#include "platform/pixels.h"

#include <SDL.h>
#include <memory>
#include <string>
#include <utility>

namespace platform {

Canvas::Canvas(const Canvas& other) {
    *this = other;
}

// A copy always has memory of its own: the lender knows only the original.
Canvas& Canvas::operator=(const Canvas& other) {
    // Without this check, assigning a canvas in lent memory to itself would drop the lent pointer
    // before the picture was copied.
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    stride_ = width_;
    lent_ = nullptr;
    own_.resize(static_cast<std::size_t>(width_) * height_);
    // Rows are copied singly because the strides may differ: a lent picture 3 wide with stride 8
    // is packed to stride 3 here.
    for (int y = 0; y < height_; ++y) std::copy_n(other.row(y), width_, row(y));
    changed_ = other.changed_;
    return *this;
}

void Canvas::resize(int width, int height, Pixel fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Lent memory still fits at an unchanged size. Only width_ pixels of a row are filled, so
    // padding up to the stride stays untouched.
    if (lent_ && width == width_ && height == height_) {
        for (int y = 0; y < height_; ++y) std::fill_n(row(y), width_, fill);
    } else {
        lent_ = nullptr;
        width_ = width;
        height_ = height;
        stride_ = width;
        // A size of its own is allocated anew, so that memory given back is not held on to.
        std::vector<Pixel>(static_cast<std::size_t>(width_) * height_, fill).swap(own_);
    }
    changed_ = {0, 0, width_, height_};
}

void Canvas::lend(Pixel* memory, int width, int height, int stride, Pixel fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Lending the same memory again changes nothing; the picture is not filled either.
    if (memory == lent_ && stride == stride_ && width == width_ && height == height_) return;
    if (width == width_ && height == height_) {
        for (int y = 0; y < height; ++y)
            std::copy_n(row(y), width, memory + static_cast<std::ptrdiff_t>(y) * stride);
    } else {
        for (int y = 0; y < height; ++y)
            std::fill_n(memory + static_cast<std::ptrdiff_t>(y) * stride, width, fill);
        width_ = width;
        height_ = height;
        changed_ = {0, 0, width_, height_};
    }
    // Set after the copy above, since row() must still read the old memory there.
    lent_ = memory;
    stride_ = stride;
    std::vector<Pixel>().swap(own_);
}

void Canvas::take_back() {
    if (!lent_) return;
    std::vector<Pixel> own(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        std::copy_n(row(y), width_, own.data() + static_cast<std::ptrdiff_t>(y) * width_);
    own_ = std::move(own);
    lent_ = nullptr;
    stride_ = width_;
}

// Clipping comes first, so areas may reach outside: {-2, 0, 5, 1} on a canvas 10 wide fills {0, 0,
// 3, 1}.
void Canvas::fill(PixelRect area, Pixel colour) {
    area = area.clipped(width_, height_);
    for (int y = area.y; y < area.bottom(); ++y) std::fill_n(row(y) + area.x, area.w, colour);
    touch(area);
}

void Canvas::frame(PixelRect area, Pixel colour) {
    fill({area.x, area.y, area.w, 1}, colour);
    fill({area.x, area.bottom() - 1, area.w, 1}, colour);
    fill({area.x, area.y, 1, area.h}, colour);
    fill({area.right() - 1, area.y, 1, area.h}, colour);
}

// The union is a bounding box: touching {0, 0, 1, 1} and then {9, 9, 1, 1} marks {0, 0, 10, 10}.
void Canvas::touch(PixelRect area) {
    changed_ = changed_.united(area.clipped(width_, height_));
}

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
} // namespace

std::optional<Image> load_bitmap(std::string_view path) {
    const Surface loaded(SDL_LoadBMP(std::string(path).c_str()));
    if (!loaded) return std::nullopt;
    const Surface converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_XRGB8888, 0));
    if (!converted) return std::nullopt;
    Image image(converted->w, converted->h);
    for (int y = 0; y < image.height; ++y) {
        // The pitch counts bytes, so the row is found by byte before the cast to pixels.
        const auto* source = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(converted->pixels) + y * converted->pitch);
        // The mask clears the unused top byte, so that loaded pixels compare equal to rgb()
        // values.
        for (int x = 0; x < image.width; ++x) image.at(x, y) = source[x] & 0xFFFFFF;
    }
    return image;
}

bool save_bitmap(const Image& image, std::string_view path) {
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 24, SDL_PIXELFORMAT_RGB24));
    if (!surface) return false;
    for (int y = 0; y < image.height; ++y) {
        // Rows may be padded beyond three bytes per pixel, hence the pitch.
        auto* target = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < image.width; ++x) {
            const Pixel p = image.at(x, y);
            target[3 * x] = static_cast<Uint8>(red_of(p));
            target[3 * x + 1] = static_cast<Uint8>(green_of(p));
            target[3 * x + 2] = static_cast<Uint8>(blue_of(p));
        }
    }
    return SDL_SaveBMP(surface.get(), std::string(path).c_str()) == 0;
}

} // namespace platform
