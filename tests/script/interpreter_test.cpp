/*
 * Takes the script interpreter through its life: starting, running the start-up files, completing
 * at login and being rebuilt. Each test writes its scripts to a folder first, then starts or opens
 * the interpreter, and reads the outcome through short chunks and the global counts and flags.
 * Those globals are shared by the whole program, so the fixture puts them back after each test.
 */
#include "script/interpreter.h"

#include "common/paths.h"
#include "common/upcalls.h"
#include "script/interpreter.h"
#include "script/libraries.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "state/account.h"
#include "state/spell_tables.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

namespace {

class Interpreter : public testing::Test {
protected:
    void TearDown() override {
        // The state has to be closed while lua_state still points to it, and only if a test really
        // started it.
        if (lua_initialised) script_close_state(lua_state);
        lua_state = nullptr;
        lua_initialised = lua_opened = false;
        server_temp_flags = 0;
        server_kind_rpg = server_kind_test = false;
        school_table.clear();
        spell_table.clear();
        school_count = spell_count = 0;
    }
    void put_script(std::string_view name, std::string_view text) {
        put_file(join_path(script_dir, name), text);
    }
    TestFolders folders;
};

int ask_rebuild(lua_State*) {
    reinit_lua();
    return 0;
}

} // namespace

TEST_F(Interpreter, StartsWithoutAnyScripts) {
    ensure_lua_initialised();
    ASSERT_TRUE(lua_initialised);
    EXPECT_EQ(exec_lua("return Ind"), 1);
    // 7 mod 3 is 1, 1 shifted left by 2 is 4 and the text has 2 characters: 7 in all.
    EXPECT_EQ(exec_lua("return imod(7, 3) + lshift(1, 2) + strlen('ab')"), 7);
    EXPECT_EQ(string_exec_lua("return type(_ALERT) .. type(_ERRORMESSAGE)"), "functionfunction");
    ensure_lua_opened();
    EXPECT_TRUE(lua_opened);
    EXPECT_EQ(school_count, 0);
    EXPECT_EQ(spell_count, 0);
}

TEST_F(Interpreter, StartUpFilesRunInOrderAndFailuresAreSkipped) {
    put_script("xml.lua", "order = 'x'");
    // The error comes after 'm' is added, so '!' never is, yet guide.lua and activations.lua still
    // run.
    put_script("meta.lua", "order = order .. 'm' error('stop') order = order .. '!'");
    put_script("guide.lua", "order = order .. 'g'");
    put_script("activations.lua", "order = order .. 'a'");
    init_lua();
    EXPECT_EQ(string_exec_lua("return order"), "xmga");
}

TEST_F(Interpreter, CompletionPublishesTheServerAndBuildsTheTables) {
    server_kind_rpg = true;
    // 0x85 is 128 + 4 + 1, so bits 0, 2 and 7 are set. Each TEMP global holds its bit's value, not
    // 1: TEMP2 is 4 and TEMP1 is 0.
    server_temp_flags = 0x85;
    // Three schools call finish_school with 0, 1 and 2; an 's' in calls would betray a spell
    // finished despite the count of zero.
    put_script("c-init.lua", "__schools_num = 3; __tmp_spells_num = 0; calls = ''\n"
                             "function finish_school(i) calls = calls .. i end\n"
                             "function finish_spell(i) calls = calls .. 's' end");
    ensure_lua_opened();
    EXPECT_EQ(string_exec_lua("return calls"), "012");
    EXPECT_EQ(school_count, 3);
    EXPECT_EQ(school_table.size(), 3u);
    EXPECT_EQ(spell_count, 0);
    EXPECT_EQ(string_exec_lua("return RPG_SERVER .. TEST_SERVER .. ARCADE_SERVER"), "100");
    EXPECT_EQ(string_exec_lua("return TEMP0 .. ',' .. TEMP1 .. ',' .. TEMP2 .. ',' .. TEMP7"),
              "1,0,4,128");
    // A second login changes nothing.
    server_kind_test = true;
    // With calls emptied, a second completion would show up as "012" before the flag.
    exec_lua("calls = ''");
    ensure_lua_opened();
    EXPECT_EQ(string_exec_lua("return calls .. TEST_SERVER"), "0");
}

TEST_F(Interpreter, RebuildStartsAfresh) {
    put_script("c-init.lua", "__schools_num = 2");
    ensure_lua_opened();
    exec_lua("old_global = 1");
    // This replaces the first file and leaves out the schools, so a school count of 2 after the
    // rebuild would be a leftover.
    put_script("c-init.lua", "__tmp_spells_num = 4");
    reinit_lua();
    EXPECT_EQ(exec_lua("return old_global"), 0);
    EXPECT_EQ(exec_lua("return Ind"), 1);
    EXPECT_EQ(school_count, 0);
    EXPECT_EQ(spell_count, 4);
    EXPECT_TRUE(lua_opened);
}

TEST_F(Interpreter, RebuildWaitsForTheRunningScript) {
    ensure_lua_opened();
    lua_pushcfunction(lua_state, ask_rebuild);
    script_raw_set_global(lua_state, "ask_rebuild");
    exec_lua("marker = 1");
    // The script goes on after asking, on the interpreter it started with.
    EXPECT_EQ(exec_lua("ask_rebuild() return marker + 1"), 2);
    EXPECT_FALSE(lua_rebuild_pending);
    // The rebuild took place before the previous exec_lua returned, so marker is now unset and
    // reads as 0.
    EXPECT_EQ(exec_lua("return marker"), 0);
}
