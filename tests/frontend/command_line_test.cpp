/*
 * Feeds argument lists to the command line parser and checks the fields it fills. Switches and
 * free words may be mixed: a switch's value can be attached or be the next argument, and a word
 * that no switch claims becomes the server name. Optional fields tell a switch that was not given
 * from one with an empty or zero value.
 */
#include "frontend/win/command_line.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string_view>;

// The arguments are views, so their characters have to outlive the parse. A temporary string lasts
// until the end of the full expression, which is why the length tests read their result there.
CommandLine parse(Args arguments) {
    return parse_command_line(arguments);
}

TEST(CommandLine, SwitchesWordsAndTheServer) {
    const CommandLine line =
        parse({"-p", "18348", "-mq", "host.example", "-NBob Smith", "-F0", "-k-w"});
    EXPECT_EQ(line.port, 18348);
    EXPECT_TRUE(line.skip_motd);
    EXPECT_FALSE(line.quiet) << "-mq is -m followed by the free word q";
    EXPECT_EQ(line.server_name_arg, "host.example") << "the last free word wins";
    EXPECT_EQ(line.character, "Bob Smith");
    EXPECT_EQ(line.fps, 0);
    EXPECT_TRUE(line.keep_numlock);
    EXPECT_TRUE(line.no_weather) << "a switch may follow a flag in one argument";
}

TEST(CommandLine, EdgeCases) {
    const struct {
        Args arguments;
        std::string server;
        // Without -p the port stays empty; -p without digits gives 0. The two must not be
        // confused.
        std::optional<int> port;
    } cases[] = {
        {{"-pabc"}, "", 0},                     // a number switch without digits stores 0
        {{"-p", "abc", "host"}, "host", 0},     // the word after it is its number all the same
        {{"-p12x", "host"}, "host", 12},        // the rest of the number's word is skipped
        {{"-mhost"}, "host", std::nullopt},     // the switch, then the server word
        {{"host", "-m"}, "host", std::nullopt}, // switches after the server
        {{"my server"}, "my server", std::nullopt},
        {{"\"quoted\""}, "\"quoted\"", std::nullopt}, // quotes are the shell's business
        {{"-Z", "host"}, "host", std::nullopt},       // an unknown switch is skipped
        {{"-Zhost"}, "host", std::nullopt},
        {{"", "-", "host"}, "host", std::nullopt},
        {{"-p", "99999999999999", "host"}, "host", std::numeric_limits<int>::max()}, // no overflow
        {{"-p"}, "", 0},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.server_name_arg, c.server) << c.arguments.front();
        EXPECT_EQ(line.port, c.port) << c.arguments.front();
    }
}

TEST(CommandLine, LoginWithAndWithoutPassword) {
    // -l claims two words, the nick and then the password, so the second argument does not become
    // the server here.
    CommandLine line = parse({"-lMorgoth", "TarnsWeld"});
    EXPECT_TRUE(line.auto_login);
    EXPECT_EQ(line.nick, "Morgoth");
    EXPECT_EQ(line.password, "TarnsWeld");
    EXPECT_EQ(line.server_name_arg, "");

    line = parse({"-l", "Morgoth", "pass", "host"});
    EXPECT_EQ(line.nick, "Morgoth");
    EXPECT_EQ(line.password, "pass");
    EXPECT_EQ(line.server_name_arg, "host");

    // A password arrives exactly as typed, blanks and quotes included.
    line = parse({"-lMorgoth", "two \"words\" ", "host"});
    EXPECT_EQ(line.password, "two \"words\" ");
    EXPECT_EQ(line.server_name_arg, "host");

    line = parse({"-lMorgoth"});
    EXPECT_TRUE(line.auto_login);
    // The comparison also needs the optional to hold a value: a missing password is stored as
    // empty text, not left unset.
    EXPECT_EQ(line.password, "") << "an empty password";
}

TEST(CommandLine, LogModesAndReincarnation) {
    EXPECT_EQ(parse({"-x"}).chatlog, ChatlogMode::save_nothing);
    // Case matters: -v and -V choose different modes.
    EXPECT_EQ(parse({"-v"}).chatlog, ChatlogMode::save_chat);
    EXPECT_EQ(parse({"-V"}).chatlog, ChatlogMode::save_all);
    // -R names the character as -N does and also turns on auto_reincarnate.
    CommandLine line = parse({"-RGhost", "-P/opt/my lib"});
    EXPECT_TRUE(line.auto_reincarnate);
    EXPECT_EQ(line.character, "Ghost");
    EXPECT_EQ(line.lib_path, "/opt/my lib");
    line = parse({"-N", "Ghost", "-P", "/opt/lib"});
    EXPECT_FALSE(line.auto_reincarnate);
    EXPECT_EQ(line.character, "Ghost") << "the word may be the next argument";
    EXPECT_EQ(line.lib_path, "/opt/lib");
}

TEST(CommandLine, UsageStopsTheScan) {
    // The scan ends at -h: -m before it has taken effect, while -q and the server word after it
    // are not read.
    const CommandLine line = parse({"-m", "-h", "-q", "host"});
    EXPECT_TRUE(line.usage);
    EXPECT_TRUE(line.skip_motd);
    EXPECT_FALSE(line.quiet);
    EXPECT_EQ(line.server_name_arg, "");
}

TEST(CommandLine, WordsAreCutToTheirBuffer) {
    // 200 letters must exceed the word limit, and the six copies below, 1200 letters, the path
    // limit. If either constant grows past that, the test needs longer text.
    const std::string long_name(200, 'a');
    EXPECT_EQ(parse({long_name}).server_name_arg.size(), CMDLINE_WORD_SIZE - 1);
    EXPECT_EQ(parse({"-l", long_name, long_name}).password->size(), CMDLINE_WORD_SIZE - 1);
    EXPECT_EQ(parse({"-P" + long_name + long_name + long_name + long_name + long_name + long_name})
                  .lib_path->size(),
              CMDLINE_PATH_SIZE - 1);
}

TEST(CommandLine, UsageTextHasEveryLine) {
    const std::string text = usage_text();
    EXPECT_NE(text.find("Usage  : cavrune [options] [servername]\n"), std::string::npos);
    EXPECT_NE(text.find("\n                 -p18348 "), std::string::npos);
    EXPECT_TRUE(text.ends_with("  -w                 disable client-side weather effects"));
    // The parser accepts -x, but the usage text does not list it.
    EXPECT_EQ(text.find("  -x"), std::string::npos);
}

} // namespace
