/*
 * Checks the program's own printf-like formatter, from ordinary conversions to its extensions,
 * limits and error handling. Most tests go through `format_str` or the length-limited `format_to`;
 * `run_time` hands `format_v` a bare format and argument list, so that malformed formats can be
 * tried too. An error gives the empty text for the whole call.
 */
#include "common/format.h"

#include <gtest/gtest.h>

namespace {

std::string run_time(std::string_view format, std::span<const FormatArgument> arguments,
                     std::size_t max_length = std::string::npos) {
    return format_v(format, arguments, max_length);
}

// The hook receives the conversion as written, flags and width included, so "%-3V" comes back
// unchanged in front of the argument.
std::string hook_text(std::string_view conversion, const void* argument) {
    return std::string(conversion) + "=" + static_cast<const char*>(argument);
}

} // namespace

TEST(Format, PrintfConversions) {
    // 2.25 is exact in binary, so the tie rounds to the even digit: 2.2, then zeros up to width 5.
    EXPECT_EQ(format_str("%d %5d|%-4d|%05.1f", 42, -7, 3, 2.25), "42    -7|3   |002.2");
    EXPECT_EQ(format_str("%s and %.3s", "text", "abcdef"), "text and abc");
    EXPECT_EQ(format_str("%c%c", 'o', 'k'), "ok");
    EXPECT_EQ(format_str("%x %X %o %u", 255, 255, 8, 4294967295u), "ff FF 10 4294967295");
    EXPECT_EQ(format_str("100%%"), "100%");
    EXPECT_EQ(format_str("%s", static_cast<const char*>(nullptr)), "");
}

TEST(Format, WidthsFromArgumentsComeInOrder) {
    EXPECT_EQ(format_str("%*s%s%*s", 4, "a", "b", 3, "c"), "   ab  c");
    // A negative width argument means left-aligned, as the '-' flag does.
    EXPECT_EQ(format_str("%*d", -4, 1), "1   ");
}

TEST(Format, IntegersHave32BitsUnlessLongLong) {
    const std::int64_t big = 0x1'0000'0005;
    // Without "ll" only the low 32 bits are used: 0x100000005 becomes 5.
    EXPECT_EQ(format_str("%ld", big), "5");
    EXPECT_EQ(format_str("%lld", big), "4294967301");
    EXPECT_EQ(format_str("%llu", std::uint64_t{18446744073709551615u}), "18446744073709551615");
}

TEST(Format, CapitaliseAndEscape) {
    EXPECT_EQ(format_str("%^s", "  sword of might"), "  Sword of might");
    // The first character that is not a space is the one considered; a digit there ends the
    // search, so "arrows" keeps its small letter.
    EXPECT_EQ(format_str("%^s", "3 arrows"), "3 arrows");
    EXPECT_EQ(format_str("%^s", "   "), "   ");
    EXPECT_EQ(format_str("%/s", "say \"hi\" \\o/"), "say \\\"hi\\\" \\\\o/");
    // Room for one more character only: the escaped pair is dropped whole.
    EXPECT_EQ(format_to(3, "ab%/s", "\"x"), "ab");
    EXPECT_EQ(format_to(4, "ab%/s", "\"x"), "ab\\\"");
}

TEST(Format, MalformedFormatsGiveTheEmptyText) {
    const FormatArgument one[] = {FormatArgument(1)};
    const FormatArgument text[] = {FormatArgument("x")};
    for (const std::string_view format : {"50%", "%hd", "%Ld", "%5", "%q", "%5n", "%5r"})
        EXPECT_EQ(run_time(format, one), "") << format;
    // An argument of the wrong kind, or one too few.
    EXPECT_EQ(run_time("%d", text), "");
    EXPECT_EQ(run_time("%d %d", one), "");

    // Flags, width and precision of 100 characters before the letter are the most there may be.
    EXPECT_EQ(run_time("%" + std::string(98, '0') + "5d", one), "00001");
    EXPECT_EQ(run_time("%" + std::string(99, '0') + "5d", one), "");
}

TEST(Format, LengthLimit) {
    EXPECT_EQ(format_to(0, "abc"), "");
    EXPECT_EQ(format_to(5, "%s-%d", "abcd", 12), "abcd-");
    EXPECT_EQ(format_to(2, "a%%b"), "a%");
    // One conversion renders at most 1023 characters, however long its argument.
    const std::string long_text(2000, 'x');
    EXPECT_EQ(format_str("%s", long_text).size(), 1023u);
    EXPECT_EQ(format_str("%s%s", long_text, long_text).size(), 2046u);
}

TEST(Format, CounterAndHook) {
    int written = -1;
    EXPECT_EQ(format_str("abc%n!", &written), "abc!");
    EXPECT_EQ(written, 3);

    const char* value = "seven";
    // This must come before the "%r" below, which installs a hook that stays in force for later
    // calls, as the last check shows.
    EXPECT_EQ(format_str("%v", static_cast<const void*>(value)).substr(0, 2), "<<");
    EXPECT_EQ(format_str("%r%-3V", FormatHook(hook_text), static_cast<const void*>(value)),
              "%-3V=seven");
    EXPECT_EQ(format_str("%v", static_cast<const void*>(value)), "%v=seven");
}

TEST(Format, TableFormatsAreCheckedWhenTheyRun) {
    const TableFormat row{"%s has %d"};
    const auto named = format_str<std::string_view, int>;
    EXPECT_EQ(named(row, "Bob", 3), "Bob has 3");
    const auto numbers = format_str<int, int>;
    // The same row fails here because its "%s" meets an int.
    EXPECT_EQ(numbers(row, 1, 3), "");
}
