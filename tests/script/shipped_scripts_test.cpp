/*
 * Loads the shipped start-up scripts into a new interpreter and asks them what the client would
 * ask, through exec_lua, string_exec_lua and call_lua. The script folder and the message sink are
 * set before any file runs, and the completion script comes after the start-up files. Every
 * message goes into `shown`, which must still be empty at the end, so a complaint from any step
 * fails the test.
 */
#include "common/paths.h"
#include "common/upcalls.h"
#include "script/interpreter.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> shown;

} // namespace

// The shipped start-up files answer every question of the client quietly, so that nothing
// reaches the message line before a server sends its own scripts.
TEST(ShippedScripts, AnswerTheWholeContractQuietly) {
    TestFolders folders;
    script_dir = shipped_path("lib/scpt");
    upcalls.show_message = [](std::string_view text) { shown.emplace_back(text); };
    lua_state = script_new_state();
    lua_initialised = true;
    for (const char* name : startup_scripts) EXPECT_EQ(vell_dofile(name), 0) << name;
    EXPECT_EQ(vell_dofile(completion_script), 0);

    for (const char* name : {"thunder", "bell", "page", "warning", "rain_soft", "rain_storm",
                             "snow_soft", "snow_storm", "browse", "browse_book", "inventory",
                             "ambient_fire", "ambient_fireplace"}) {
        // The index found for a name must lead back to the same name, so the two lookups have to
        // agree.
        const int n = exec_lua("return get_sound_index(" + script_quote(name) + ")");
        EXPECT_GE(n, 0) << name;
        EXPECT_EQ(string_exec_lua("return get_sound_name(" + std::to_string(n) + ")"), name);
    }
    for (const char* name : {"title", "town_generic", "account", "tomb_insanity", "tomb"})
        EXPECT_GE(exec_lua("return get_music_index(" + script_quote(name) + ")"), 0) << name;
    // An unknown name gives -1, and an index without an entry gives an empty name, without a
    // script error in either case.
    EXPECT_EQ(exec_lua("return get_sound_index(\"no such sound\")"), -1);
    EXPECT_EQ(exec_lua("return get_music_index(\"no such music\")"), -1);
    EXPECT_EQ(string_exec_lua("return get_sound_name(399)"), "");
    EXPECT_EQ(string_exec_lua("return get_music_name(-1)"), "");

    // A global missing from this sum would be an arithmetic error on nil, which exec_lua also
    // reads as 0. The check on `shown` at the end is what would catch it.
    EXPECT_EQ(
        exec_lua(
            "return guide_races + guide_classes + guide_skills + guide_schools + guide_spells"),
        0);
    EXPECT_EQ(string_exec_lua("return get_activation_info(3)"), "");
    EXPECT_NE(exec_lua("return rcraft_end(0)"), 0);
    EXPECT_EQ(exec_lua("return spell_x2(0, 0, 0, 0)"), -1);
    EXPECT_EQ(string_exec_lua("return get_class_bpr2(\"Warrior\", 0, 0, 0)"), "N");
    EXPECT_EQ(string_exec_lua("return get_race_diz(\"Human\", 0)"), "");
    EXPECT_EQ(exec_lua("return __schools_num + __tmp_spells_num"), 0);

    // The two servers differ in form on purpose: the first has a port, notes with an entity and
    // players, the second uses single quotes, has no port and closes itself.
    const std::string list = "<?xml version=\"1.0\"?><meta><!-- two -->"
                             "<server url=\"one.example\" port=\"18400\"><notes>a &amp; b</notes>"
                             "<player>p</player><player>q</player></server>"
                             "<server url='two.example'/></meta>";
    std::int32_t count = 0, port = 0;
    std::optional<std::string> host;
    EXPECT_TRUE(call_lua("meta_display", "(s)", "d", {list}, {&count}));
    EXPECT_EQ(count, 2);
    // Servers are numbered from 0, so 1 is the second one. Its entry names no port, and 18348 is
    // filled in.
    EXPECT_TRUE(call_lua("meta_get", "(s,d)", "sd", {list, 1}, {&host, &port}));
    EXPECT_EQ(host, "two.example");
    EXPECT_EQ(port, 18348);
    EXPECT_TRUE(call_lua("meta_get", "(s,d)", "sd", {list, 0}, {&host, &port}));
    EXPECT_EQ(host, "one.example");
    EXPECT_EQ(port, 18400);
    EXPECT_EQ(string_exec_lua("return xml_child_text(xml_parse('<a><b>x &lt; y</b></a>')[1], 'b')"),
              "x < y");
    // A number past the end of the list is no failed call: it succeeds and gives an empty host.
    EXPECT_TRUE(call_lua("meta_get", "(s,d)", "sd", {list, 5}, {&host, &port}));
    EXPECT_EQ(host, "");
    // Only the success of the call is checked here, not the number it stores in `count`.
    EXPECT_TRUE(call_lua("meta_add_ping", "(d,d)", "d", {0, -2}, {&count}));

    // shown.front() is evaluated only when the check fails, and then the list has at least one
    // entry.
    EXPECT_TRUE(shown.empty()) << shown.front();
}
