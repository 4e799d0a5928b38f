#include "platform/window.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(canvas.take_changes(), (platform::PixelRect{2, 3, 8, 7}));
    EXPECT_TRUE(canvas.take_changes().empty());
    EXPECT_EQ(canvas.at(9, 9), platform::WHITE);
    EXPECT_EQ(canvas.at(1, 1), platform::BLACK);
}

} // namespace
