/*
 * Checks text conversion between single bytes and UTF-8, and a canvas that records changed pixels
 * and can draw into memory owned by someone else. The canvas tests follow one picture through
 * lending, taking back, copying and resizing. take_changes() both reports and clears the record,
 * so it is called first wherever earlier drawing must not count.
 */
#include "platform/window.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Text, BytesAndUtf8RoundTripAndUnknownCharactersDrop) {
    EXPECT_EQ(platform::bytes_from_utf8("a\xc3\xa9z"), "a\xe9z");
    EXPECT_EQ(platform::bytes_from_utf8("\xe2\x82\xac!"), "!")
        << "no single byte for the euro sign";
    EXPECT_EQ(platform::bytes_from_utf8("\xff\xc3"), "") << "broken sequences";
    EXPECT_EQ(platform::utf8_from_bytes("a\xe9"), "a\xc3\xa9");
}

TEST(Canvas, RemembersWhatChanged) {
    platform::Canvas canvas;
    canvas.resize(10, 10);
    canvas.take_changes();
    canvas.fill({2, 3, 2, 2}, platform::WHITE);
    canvas.fill({8, 8, 5, 5}, platform::WHITE);
    // The result is one rectangle around both fills, cut at the canvas edge: x runs from 2 to 10
    // and y from 3 to 10, hence 8 by 7.
    EXPECT_EQ(canvas.take_changes(), (platform::PixelRect{2, 3, 8, 7}));
    EXPECT_TRUE(canvas.take_changes().empty());
    EXPECT_EQ(canvas.at(9, 9), platform::WHITE);
    EXPECT_EQ(canvas.at(1, 1), platform::BLACK);
}

TEST(Canvas, DrawsIntoLentMemoryUntilItTakesThePictureBack) {
    using platform::Pixel;
    // A stride of 5 over a width of 3 leaves two foreign pixels at the end of each row, which must
    // stay red.
    constexpr int W = 3, H = 2, STRIDE = 5;
    constexpr Pixel RED = platform::rgb(255, 0, 0), BLUE = platform::rgb(0, 0, 255);
    std::vector<Pixel> lent(STRIDE * H, RED);
    platform::Canvas canvas;
    canvas.resize(W, H);
    canvas.set(1, 1, platform::WHITE);
    canvas.take_changes();

    canvas.lend(lent.data(), W, H, STRIDE);
    EXPECT_TRUE(canvas.take_changes().empty()) << "the picture moved over as it stood";
    EXPECT_EQ(lent[1 * STRIDE + 1], platform::WHITE);
    EXPECT_EQ(lent[1 * STRIDE + 0], platform::BLACK);
    EXPECT_EQ(lent[0 * STRIDE + 4], RED) << "beyond the width is not the canvas's";
    canvas.fill({0, 0, W, 1}, BLUE);
    EXPECT_EQ(lent[0 * STRIDE + 2], BLUE);
    canvas.resize(W, H, platform::WHITE);
    EXPECT_TRUE(canvas.in_lent_memory()) << "the same size stays in lent memory";
    EXPECT_EQ(lent[1 * STRIDE + 2], platform::WHITE);

    canvas.set(0, 1, BLUE);
    canvas.take_back();
    EXPECT_FALSE(canvas.in_lent_memory());
    canvas.set(2, 1, RED);
    EXPECT_EQ(lent[1 * STRIDE + 2], platform::WHITE) << "lent memory is no longer drawn into";
    EXPECT_EQ(canvas.at(0, 1), BLUE);
    EXPECT_EQ(canvas.at(2, 1), RED);

    // Memory of another size starts blank, and all of it counts as changed.
    std::vector<Pixel> larger(4 * 4, RED);
    canvas.lend(larger.data(), 4, 4, 4, BLUE);
    EXPECT_EQ(canvas.take_changes(), (platform::PixelRect{0, 0, 4, 4}));
    EXPECT_EQ(canvas.at(3, 3), BLUE);
    const platform::Canvas copy = canvas;
    canvas.set(3, 3, RED);
    EXPECT_EQ(copy.at(3, 3), BLUE) << "a copy draws into memory of its own";
    canvas.resize(2, 2);
    EXPECT_FALSE(canvas.in_lent_memory());
    // Index 15 is pixel (3, 3), 3 * 4 + 3, last drawn red. Resizing must not blank it.
    EXPECT_EQ(larger[15], RED) << "a new size lets go of the lent memory";
}

} // namespace
