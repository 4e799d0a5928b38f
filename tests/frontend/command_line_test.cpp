#include "frontend/win/command_line.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CommandLine, SwitchesWordsAndTheServer) {
    const CommandLine line = parse_command_line("-p 18348 -mq host.example -N\"Bob Smith\" -F0");
    EXPECT_EQ(line.port, 18348);
    EXPECT_TRUE(line.skip_motd);
    EXPECT_FALSE(line.quiet) << "-mq is -m followed by the free word q";
    EXPECT_EQ(line.server_name_arg, "host.example") << "the last free word wins";
    EXPECT_EQ(line.character, "Bob Smith");
    EXPECT_EQ(line.fps, 0);
}

TEST(CommandLine, EdgeCases) {
    const struct {
        std::string_view text;
        std::string server;
        std::optional<int> port;
    } cases[] = {
        {"-pabc", "", 0},                  // a number switch without digits stores 0
        {"-mhost", "host", std::nullopt},  // the switch, then the server word
        {"host -m", "host", std::nullopt}, // switches after the server
        {"\"my server\"", "my server", std::nullopt},
        {"\"unterminated rest", "unterminated rest", std::nullopt},
        {"-Z host", "host", std::nullopt}, // an unknown switch is skipped
        {"-p 99999999999999 host", "host", std::numeric_limits<int>::max()}, // no overflow
    };
    for (const auto& c : cases) {
        const CommandLine line = parse_command_line(c.text);
        EXPECT_EQ(line.server_name_arg, c.server) << c.text;
        EXPECT_EQ(line.port, c.port) << c.text;
    }
}

TEST(CommandLine, LoginWithAndWithoutPassword) {
    CommandLine line = parse_command_line("-lMorgoth TarnsWeld");
    EXPECT_TRUE(line.auto_login);
    EXPECT_EQ(line.nick, "Morgoth");
    EXPECT_EQ(line.password, "TarnsWeld");
    EXPECT_EQ(line.server_name_arg, "");

    line = parse_command_line("-lMorgoth");
    EXPECT_TRUE(line.auto_login);
    EXPECT_EQ(line.password, "") << "an empty password";
}

TEST(CommandLine, LogModesAndReincarnation) {
    EXPECT_EQ(parse_command_line("-x").chatlog, ChatlogMode::save_nothing);
    EXPECT_EQ(parse_command_line("-v").chatlog, ChatlogMode::save_chat);
    EXPECT_EQ(parse_command_line("-V").chatlog, ChatlogMode::save_all);
    const CommandLine line = parse_command_line("-RGhost -P/opt/lib");
    EXPECT_TRUE(line.auto_reincarnate);
    EXPECT_EQ(line.character, "Ghost");
    EXPECT_EQ(line.lib_path, "/opt/lib");
}

TEST(CommandLine, UsageStopsTheScan) {
    const CommandLine line = parse_command_line("-m -h -q host");
    EXPECT_TRUE(line.usage);
    EXPECT_TRUE(line.skip_motd);
    EXPECT_FALSE(line.quiet);
    EXPECT_EQ(line.server_name_arg, "");
}

TEST(CommandLine, WordsAreCutToTheirBuffer) {
    const std::string long_name(200, 'a');
    EXPECT_EQ(parse_command_line(long_name).server_name_arg.size(), CMDLINE_WORD_SIZE - 1);
    std::string word;
    EXPECT_EQ(parse_cmdline_token("  \"\" rest", word, 80, false), 4U);
    EXPECT_EQ(word, "");
}

TEST(CommandLine, ArgumentsJoinWithQuotesWhereTheyHoldBlanks) {
    char program[] = "cavrune", name[] = "-NBob Smith", host[] = "my host";
    char* argv[] = {program, name, host};
    const std::string joined = join_arguments(3, argv);
    EXPECT_EQ(joined, "-N\"Bob Smith\" \"my host\"");
    const CommandLine line = parse_command_line(joined);
    EXPECT_EQ(line.character, "Bob Smith");
    EXPECT_EQ(line.server_name_arg, "my host");
}

TEST(CommandLine, UsageTextHasEveryLine) {
    const std::string text = usage_text();
    EXPECT_NE(text.find("Usage  : cavrune [options] [servername]\n"), std::string::npos);
    EXPECT_NE(text.find("\n                 -p18348 "), std::string::npos);
    EXPECT_TRUE(text.ends_with("  -w                 disable client-side weather effects"));
    EXPECT_EQ(text.find("  -x"), std::string::npos);
}

} // namespace
