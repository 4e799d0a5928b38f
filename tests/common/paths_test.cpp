/*
 * Checks joining, shortening and cleaning of path text, and its conversion to a file URL.
 */
#include "common/paths.h"

#include <gtest/gtest.h>

TEST(Paths, JoiningWithSlashes) {
    EXPECT_EQ(join_path("lib", "game/r_info.txt"), "lib/game/r_info.txt");
    EXPECT_EQ(join_path("lib/", "x"), "lib/x");
    // An absolute or "~" path replaces the folder instead of being appended to it.
    EXPECT_EQ(join_path("lib", "/etc/x"), "/etc/x");
    EXPECT_EQ(join_path("lib", "~/x"), "~/x");
    EXPECT_EQ(join_path("", "x"), "x");
    EXPECT_EQ(base_name("lib\\xtra/font/9X15.FON"), "9X15.FON");
    EXPECT_EQ(base_name("plain"), "plain");
}

TEST(Paths, NamesFromOutsideBecomePlainNames) {
    EXPECT_EQ(plain_file_name("Bob the Brave"), "Bob the Brave");
    // Dots inside a longer name are kept, since without separators they cannot climb; only a name
    // that is ".." as a whole is rewritten.
    EXPECT_EQ(plain_file_name("../../etc/passwd"), ".._.._etc_passwd");
    EXPECT_EQ(plain_file_name("~root"), "_root");
    EXPECT_EQ(plain_file_name(".."), "__");
    EXPECT_EQ(plain_file_name("a\nb*?"), "a_b__");

    for (const std::string_view ok : {"scpt/guide.lua", "user/a.prf"})
        EXPECT_TRUE(stays_within_folder(ok)) << ok;
    for (const std::string_view bad : {"", "/etc/passwd", "\\x", "~/x", "a/../../b"})
        EXPECT_FALSE(stays_within_folder(bad)) << bad;
}

TEST(Paths, AFileAddressKeepsEveryCharacterOfThePath) {
    EXPECT_EQ(file_url("/home/ann/Cavrune-user/shot_0001.xhtml"),
              "file:///home/ann/Cavrune-user/shot_0001.xhtml");
    // Escaping works byte by byte, so the two UTF-8 bytes of one letter become %C3%A9, while '/'
    // stays.
    EXPECT_EQ(file_url("/home/a b/#1?x%y/\xc3\xa9.xhtml"),
              "file:///home/a%20b/%231%3Fx%25y/%C3%A9.xhtml");
}
