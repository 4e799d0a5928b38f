/*
 * Runs Lua chunks in a real interpreter and checks what they read from and write to the C++ state
 * through the util, player and spell packages. A chunk sets a field and the test looks at the C++
 * record, or the other way round. The fixture replaces Lua's error handler, so an error's message
 * lands in the global err, where error_of fetches it. Since the records, tables and settings are
 * global, the fixture or the test itself puts them back afterwards. Lua counts array elements from
 * one, C++ from zero, so the same element appears here under two numbers.
 */
#include "bindings/packages.h"
#include "bindings/spells.h"
#include "common/paths.h"
#include "common/upcalls.h"
#include "net/sockbuf.h"
#include "script/interpreter.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "state/player.h"
#include "state/server.h"
#include "state/spell_tables.h"
#include "state/store.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

// Collects the messages the program shows. It is emptied before the interpreter starts, so that
// what it holds comes from that start onward.
std::vector<std::string> shown;

/// A real interpreter with the three packages, started from an empty script folder.
class Bindings : public testing::Test {
protected:
    void SetUp() override {
        shown.clear();
        // Hooked up before init_lua, because errors during the start are reported as messages and
        // would be lost otherwise.
        upcalls.show_message = [](std::string_view text) { shown.emplace_back(text); };
        saved_player = *player_ptr;
        // The start-up script must exist before init_lua runs; an empty one is enough.
        put_file(join_path(script_dir, "c-init.lua"), "");
        init_lua();
        // Comes last on purpose: errors during the start still go to the message hook, and only
        // later ones are kept in err.
        exec_lua("_ERRORMESSAGE = function(m) err = m end");
    }
    void TearDown() override {
        // Closes the state only if the start got that far. The pointer and both flags are then
        // reset, so that the next init_lua begins anew.
        if (lua_initialised) script_close_state(lua_state);
        lua_state = nullptr;
        lua_initialised = lua_opened = false;
        // An empty function instead of none, so that a later message can still be sent.
        upcalls.show_message = [](std::string_view) {};
        Players_real[0] = player_type{};
        *player_ptr = saved_player;
        // Each table and its count are reset together, since the count tells how many entries may
        // be used.
        spell_table.clear();
        spell_count = 0;
        school_table.clear();
        school_count = 0;
    }
    /// The error that the chunk raised, or "" when it ran.
    std::string error_of(std::string_view chunk) {
        // Without this, a chunk that runs well would return the error of an earlier one.
        exec_lua("err = nil");
        exec_lua(chunk);
        return string_exec_lua("return err");
    }
    std::string text(std::string_view chunk) { return string_exec_lua(chunk); }
    int number(std::string_view chunk) { return exec_lua(chunk); }

    TestFolders folders;
    TestTerminal screen;
    player_type saved_player;
};

constexpr std::string_view assignment_error =
    "invalid type in variable assignment.\n     value is '%s'; '%s' expected.\n";

// Fills the first placeholder with the type that was given, then finds the second by the same
// search, as the first is gone by then.
std::string assignment(std::string_view given, std::string_view expected) {
    std::string s(assignment_error);
    s.replace(s.find("%s"), 2, given);
    s.replace(s.find("%s"), 2, expected);
    return s;
}

} // namespace

TEST_F(Bindings, StartUpMakesPlayerTheOwnRecordWithoutErrors) {
    for (const auto& line : shown) EXPECT_EQ(line.find("LUA:"), std::string::npos) << line;
    // The comparison is turned into 1 or 0 because number() reads a number.
    EXPECT_EQ(number("return player == Players_real[2] and 1 or 0"), 1);
    exec_lua("player.lev = 31; Players_real[2].au = 500");
    EXPECT_EQ(player_ptr->lev, 31);
    EXPECT_EQ(number("return player.au"), 500);
    // The first record is blank; the player's own is the second.
    EXPECT_EQ(number("return Players_real[1].lev + Players_real[1].stat_max[1]"), 0);
    EXPECT_EQ(number("return Ind"), 1);
}

TEST_F(Bindings, NumberMembersKeepTheirWidthAndSign) {
    struct Case {
        std::string_view chunk;
        int read;
    };
    // A value too large wraps to the width of its member: 40000 - 65536 is -25536, and 300 - 256
    // is 44. A bool does not wrap: anything but zero becomes 1, so 7 reads back as 1. A text that
    // spells a number is converted.
    const Case cases[] = {
        {"player.lev = 40000; return player.lev", -25536}, // s16
        {"player.prace = 300; return player.prace", 44},   // u8
        {"player.party = -1; return player.party", 65535}, // u16
        {"player.lives = 200; return player.lives", -56},  // s8
        {"player.window = -1; return player.window", -1},  // 32
        {"player.icky_wield = -1; return player.icky_wield", 1},
        {"player.icky_wield = 7; return player.icky_wield", 1},
        {"player.icky_wield = 0; return player.icky_wield", 0},
        {"player.lev = '12'; return player.lev", 12},
        {"player.s_info[50].value = 1234; return player.s_info[50].value", 1234},
    };
    for (const auto& c : cases) EXPECT_EQ(number(c.chunk), c.read) << c.chunk;
    EXPECT_EQ(player_ptr->s_info[49].value, 1234);
    // A false bool arrives in Lua as the number 0, not as nil.
    EXPECT_EQ(number("return player.icky_wield == 0 and 1 or 2"), 1);
}

TEST_F(Bindings, AssignmentsOfTheWrongTypeChangeNothing) {
    player_ptr->lev = 5;
    // Unlike '12', this text spells no number. The message gives the type of the value, and for a
    // record the name of its class.
    EXPECT_EQ(error_of("player.lev = 'twelve'"), assignment("string", "number"));
    EXPECT_EQ(error_of("player.lev = {}"), assignment("table", "number"));
    EXPECT_EQ(player_ptr->lev, 5);
    // wpos lies inside the player, so there is nothing nil could mean for it.
    EXPECT_EQ(error_of("player.wpos = nil"), assignment("nil", "worldpos"));
    EXPECT_EQ(error_of("player.wpos = player.version"), assignment("version_type", "worldpos"));
    EXPECT_EQ(error_of("player.hostile = player.wpos"), assignment("worldpos", "hostile_type"));
    EXPECT_EQ(error_of("player.s_info[1] = 5"), assignment("number", "skill_player"));
}

TEST_F(Bindings, RecordMembersReferToTheirOwnerInPlace) {
    // w refers to the player's own position; writing to it changes the record.
    exec_lua("local w = player.wpos; w.wz = 7; w.wx = -2");
    EXPECT_EQ(player_ptr->wpos.wz, 7);
    EXPECT_EQ(player_ptr->wpos.wx, -2);
    exec_lua("player.recall_pos = player.wpos");
    EXPECT_EQ(player_ptr->recall_pos.wz, 7);
    EXPECT_EQ(player_ptr->recall_pos.wx, -2);
    // Assigning a whole record copies its contents: dev is set in the source afterwards and does
    // not show in the copy.
    exec_lua("player.s_info[3] = player.s_info[2]; player.s_info[2].dev = 1");
    EXPECT_TRUE(player_ptr->s_info[1].dev);
    EXPECT_FALSE(player_ptr->s_info[2].dev);
    // A pointer member, unlike an embedded record, takes nil and then reads as nil.
    EXPECT_EQ(error_of("player.hostile = nil"), "");
    EXPECT_EQ(text("return type(player.hostile)"), "nil");
    EXPECT_EQ(text("return type(player.current_telekinesis)"), "nil");
    // Reading an unknown name gives nil, but assigning to one raises an error, as checked below.
    EXPECT_EQ(text("return type(player.nothing_of_that_name)"), "nil");
    // What a script puts into a class's table, its values see.
    player_ptr->lev = 21;
    // The colon passes player itself as p, so 21 comes back as 42.
    EXPECT_EQ(number("function player_type.twice(p) return p.lev * 2 end return player:twice()"),
              42);
    EXPECT_EQ(error_of("player.no_such_field = 1"),
              "cannot assign to 'no_such_field' of a player_type");
}

TEST_F(Bindings, ArraysAreIndexedFromOneWithinTheirLength) {
    player_ptr->stat_max = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(number("return player.stat_max[6]"), 6);
    EXPECT_EQ(number("return player.stat_max[1]"), 1);
    EXPECT_EQ(error_of("return player.stat_max[0]"), "array indexing out of range.");
    EXPECT_EQ(error_of("return player.stat_max[7]"), "array indexing out of range.");
    EXPECT_EQ(error_of("return player.stat_max['a']"), "invalid type in array indexing.");
    EXPECT_EQ(error_of("player.stat_max[7] = 1"), "array indexing out of range.");
    // Element 16 is the last of name that a script can reach, and element 128 of savefile is still
    // inside.
    EXPECT_EQ(error_of("return player.name[17]"), "array indexing out of range.");
    EXPECT_EQ(error_of("return player.savefile[128]"), "");
    // An element of a text is a number to Lua. The letter 'a' spells none, so 0 is stored and no
    // error is raised, unlike for a plain number member.
    EXPECT_EQ(number("player.name[1] = 'a'; return player.name[1]"), 0);
    // 200 does not fit a signed char and comes back as 200 - 256.
    EXPECT_EQ(number("player.name[16] = 200; return player.name[16]"), -56);
    EXPECT_EQ(number("player.obj_aware[1280] = 5; return player.obj_aware[1280]"), 1);
    EXPECT_EQ(number("player.innate_spells[4] = '77'; return player.innate_spells[4]"), 77);
    EXPECT_EQ(player_ptr->innate_spells[3], 77);
    // The pointer to the record's own item array stays empty.
    EXPECT_EQ(text("return type(player.inventory[1])"), "nil");
    EXPECT_EQ(error_of("player.inventory[1] = nil"), "");
    EXPECT_EQ(error_of("return player.inventory[39]"), "array indexing out of range.");
}

TEST_F(Bindings, PlayersRealHoldsTwoRecords) {
    player_ptr->lev = 20;
    EXPECT_EQ(error_of("return Players_real[3]"), "array indexing out of range.");
    EXPECT_EQ(error_of("return Players_real[0]"), "array indexing out of range.");
    EXPECT_EQ(error_of("return Players_real.x"), "invalid type in array indexing.");
    EXPECT_EQ(error_of("Players_real[1] = 5"), assignment("number", "player_type"));
    // Copies the whole record, so both slots hold level 20 and the source is unchanged.
    exec_lua("Players_real[1] = Players_real[2]");
    EXPECT_EQ(Players_real[0].lev, 20);
    EXPECT_EQ(player_ptr->lev, 20);
}

TEST_F(Bindings, FunctionsTestEveryArgumentAndNoMore) {
    const std::string_view tail_number = "'; 'number' expected.\n";
    // A missing argument counts as nil and is reported by its position. One too many is refused as
    // well, with 'no object' as the expected type.
    EXPECT_EQ(error_of("get_inven_pval(1)"),
              "error in function 'get_inven_pval'.\n     argument #2 is 'nil" +
                  std::string(tail_number));
    EXPECT_EQ(error_of("get_inven_pval(1, 2, 3)"),
              "error in function 'get_inven_pval'.\n     argument #3 is 'number'; 'no object' "
              "expected.\n");
    EXPECT_EQ(error_of("band(1, 2, 3)").substr(0, 28), "error in function 'band'.\n  ");
    EXPECT_EQ(error_of("Send_walk('x')"),
              "error in function 'Send_walk'.\n     argument #1 is 'string" +
                  std::string(tail_number));
    // Only a text that the function gives a meaning to may be nil.
    EXPECT_EQ(error_of("prt(nil, 1, 1)"),
              "error in function 'prt'.\n     argument #1 is 'nil'; 'string' expected.\n");
    EXPECT_EQ(error_of("c_msg_print(nil)"), "");
    EXPECT_EQ(error_of("Term_putch(2, 3, 1, 200); prt('abc', 4, 1)"), "");
    // char may be signed, in which case 200 would compare as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(screen.row(3).at(2)), 200);
    // Row 4, column 1: the blank in front is column 0.
    EXPECT_EQ(screen.row(4), " abc");
    EXPECT_EQ(error_of("spell()").substr(0, 26), "error in function 'spell'.");
}

TEST_F(Bindings, UtilityFunctionsConvertAsTheirParametersSay) {
    EXPECT_EQ(number("return band(12, 10) + bor(1, 2) * 100"), 8 + 300);
    // Bit 31 is the sign bit, so the result is the smallest 32-bit number.
    EXPECT_EQ(number("return bshl(1, 31)"), -2147483647 - 1);
    // The shift keeps the sign: -16 divided by 4 is -4.
    EXPECT_EQ(number("return bshr(-16, 2)"), -4);
    // mod(7, -3) is 1 and gives the 10. A divisor of zero gives 0 where C++ would have no defined
    // result.
    EXPECT_EQ(number("return mod(7, -3) * 10 + mod(5, 0)"), 10);
    // The quotient of this pair does not fit 32 bits, so a plain C++ remainder would be undefined.
    EXPECT_EQ(number("return mod(-2147483647 - 1, -1)"), 0);
    EXPECT_EQ(number("return exec_lua(1, 'return 41') + 1"), 42);
    // A chunk that returns nothing gives nil, while one that does not compile gives an empty text.
    EXPECT_EQ(text("return type(string_exec_lua(1, 'x = 1'))"), "nil");
    EXPECT_EQ(text("return string_exec_lua(1, 'return +')"), "");
    EXPECT_EQ(text("return string_exec_lua(1, 'return 12')"), "12");

    EXPECT_EQ(error_of("server_protocol = 'two'"), assignment("string", "number"));
    EXPECT_EQ(server_protocol, 2);
    exec_lua("server_protocol = 1");
    EXPECT_EQ(server_protocol, 1);
    EXPECT_EQ(number("return server_protocol"), 1);
    // A plain global that the fixture does not restore; the forced spell level below is put back
    // for the same reason.
    server_protocol = 2;

    exec_lua("hack_force_spell_level = 12");
    EXPECT_EQ(hack_force_spell_level, 12);
    hack_force_spell_level = 0;
    EXPECT_EQ(number("return TERM_L_UMBER + PROJECT_TRAP + SKILL_PICK_BREATH + GF_CROSSHAIR"),
              15 + 2097152 + 111 + 250);
}

TEST_F(Bindings, SendersPackTheirPacket) {
    Sockbuf_init(wbuf, -1, 4096, SOCKBUF_WRITE);
    // The text '3' is converted to a number. The packet is two bytes long, with the direction
    // second.
    exec_lua("Send_walk('3')");
    ASSERT_EQ(wbuf.len, 2);
    EXPECT_EQ(wbuf.buf[1], 3);
    EXPECT_EQ(error_of("Send_walk()").substr(0, 30), "error in function 'Send_walk'.");
    // The arguments are tested before anything is written, so a refused call leaves the buffer as
    // it was.
    EXPECT_EQ(wbuf.len, 2);
    Sockbuf_cleanup(wbuf);
}

TEST_F(Bindings, ItemPromptsGiveTheirResultThenTheItem) {
    // Nothing is chosen here: the first result is 0 and the item comes back as -2.
    EXPECT_EQ(text("local ok, item = c_get_item(0, 'Which? ', 3); return ok .. ',' .. item"),
              "0,-2");
    EXPECT_EQ(error_of("c_get_item(0, nil, 3)").substr(0, 31), "error in function 'c_get_item'.");
    inventory[3].sval = 9;
    inventory[3].pval = -1;
    inventory[3].xtra3 = -1;
    store_stock[0].xtra9 = 77;
    EXPECT_EQ(number("return get_inven_sval(1, 3)"), 9);
    EXPECT_EQ(number("return get_inven_pval(1, 3)"), -1);
    EXPECT_EQ(number("return get_inven_xtra(1, 3, 3)"), -1);
    // There is no tenth extra value, and the answer is 0 instead of an error.
    EXPECT_EQ(number("return get_inven_xtra(1, 3, 10)"), 0);
    // A negative item means the store: -1 is the first entry of store_stock. Numbers outside
    // either array give 0.
    EXPECT_EQ(number("return get_inven_xtra(1, -1, 9)"), 77);
    EXPECT_EQ(number("return get_inven_xtra(1, -121, 9) + get_inven_sval(1, 38)"), 0);
    EXPECT_EQ(number("return get_inven_pval(1, -1)"), 0);
}

TEST_F(Bindings, SpellTablesAreFilledAndReadThroughTheScripts) {
    EXPECT_EQ(text("return type(spell(0))"), "nil");
    // With an empty table the index is still returned, though no spell is stored.
    EXPECT_EQ(number("return new_spell(0, 'x')"), 0);
    spell_table.resize(2);
    spell_count = 2;
    school_table.resize(3);
    school_count = 3;
    // The second call names the same index and replaces the first spell.
    exec_lua("new_spell(0, 'Magic Missile'); new_spell(0, 'Stinking Cloud')");
    EXPECT_EQ(spell_table[0].name, "Stinking Cloud");
    EXPECT_EQ(text("return spell('0').name"), "Stinking Cloud");
    // The numbers are kept in one byte: 300 - 256 is 44, and -1 becomes 255.
    exec_lua("local s = spell(1); s.name = 'Fire Bolt'; s.mana = 300; s.skill_level = -1");
    EXPECT_EQ(spell_table[1].name, "Fire Bolt");
    EXPECT_EQ(spell_table[1].mana, 44);
    EXPECT_EQ(spell_table[1].skill_level, 255);
    exec_lua("spell(1).name = nil");
    EXPECT_FALSE(spell_table[1].name);
    EXPECT_EQ(text("return type(spell(1).name)"), "nil");
    EXPECT_EQ(error_of("spell(1).name = {}"), assignment("table", "string"));
    EXPECT_EQ(error_of("spell(1).level = 'x'"), assignment("string", "number"));

    EXPECT_EQ(number("return new_school(2, 'Fire', 70000)"), 2);
    // A skill is kept in 16 bits: 70000 - 65536 is 4464.
    EXPECT_EQ(school_table[2].skill, 4464);
    EXPECT_EQ(text("return school(2).name"), "Fire");
    EXPECT_EQ(text("return type(school(3)) .. type(school(-1))"), "nilnil");
    // Index 5 is beyond the three schools, yet the call returns it like any other.
    EXPECT_EQ(number("return new_school(5, 'Out', 1)"), 5);
}

TEST_F(Bindings, SpellLevelFormula) {
    spell_table.resize(1);
    spell_count = 1;
    spell_table[0].skill_level = 1;
    EXPECT_EQ(lua_get_level(1, 0, 150, 50, 1, 0), 1);
    EXPECT_EQ(lua_get_level(1, 0, 99, 50, 1, 500), 1); // below 100 the bonus is not added
    // 300 and the bonus of 100 make 400, which is level 4.
    EXPECT_EQ(lua_get_level(1, 0, 300, 50, 1, 100), 4);
    EXPECT_EQ(lua_get_level(1, 0, -5000, 50, -99, 0), -50);
    // t = -100 for y just below -5000: rounding down comes after the first division.
    EXPECT_EQ(lua_get_level(1, 0, -5040, 1, -99, 0), -1);
    // The raw value is far below zero, so the minimum of 1 decides. Above, a minimum of -99 let
    // -50 through.
    EXPECT_EQ(lua_get_level(1, 0, -9000, 50, 1, 0), 1);
    // Spell 5 is not in the table of one; the result is the minimum, 3.
    EXPECT_EQ(lua_get_level(1, 5, 150, 50, 3, 0), 3);
    spell_table[0].spell_power = 1;
    player_ptr->s_info[SKILL_SPELL].value = 50000; // scaled to 4000: a 40 % raise
    // The raise takes level 2 to 2.8, which is cut back to 2. With a maximum of 100 the next line
    // starts from level 5 and reaches 7.
    EXPECT_EQ(lua_get_level(1, 0, 200, 50, 1, 0), 2);
    EXPECT_EQ(lua_get_level(1, 0, 250, 100, 1, 0), 7);
}

TEST_F(Bindings, SpellChanceFormula) {
    player_ptr->stat_ind[1] = 18;
    player_ptr->stun = 0;
    player_ptr->icky_wield = false;
    EXPECT_EQ(lua_spell_chance(1, 30, 5, 5, 0, 0, 1), 22);
    EXPECT_EQ(lua_spell_chance(1, 200, 5, 5, 0, 0, 1), 5); // read as -56: the floor decides
    player_ptr->stun = 60;
    // The stun is added after the floor has been applied: 5 becomes 30.
    EXPECT_EQ(lua_spell_chance(1, 200, 5, 5, 0, 0, 1), 30);
    player_ptr->stun = 3;
    player_ptr->icky_wield = true;
    // The light stun and icky_wield together add 30 to the 22 from above.
    EXPECT_EQ(lua_spell_chance(1, 30, 5, 5, 0, 0, 1), 52);
    player_ptr->stun = 0;
    player_ptr->icky_wield = false;
    player_ptr->stat_ind[2] = 3;
    // The spell is far above the player's level, and the chance stops at 95.
    EXPECT_EQ(lua_spell_chance(1, 0, 50, 1, 0, 0, 2), 95);
    // Out of range stats and stat indexes stay within the tables.
    player_ptr->stat_ind[1] = 200;
    // The floor depends on the stat: with the best one it is 0, not the 5 seen above.
    EXPECT_EQ(lua_spell_chance(1, 30, 5, 5, 0, 0, 1), 0);
    player_ptr->stat_ind[1] = -4;
    EXPECT_EQ(lua_spell_chance(1, 30, 5, 5, 0, 0, 1), 95);
    EXPECT_EQ(lua_spell_chance(1, 30, 5, 5, 0, 0, 9), 95);
    EXPECT_EQ(number("return lua_spell_chance(1, 30, 5, 5, 0, 0, -1)"), 95);
}

TEST_F(Bindings, ClosingAPackageRemovesItsGlobals) {
    // Only the packages are closed, not the Lua state, which has to stay open so that it can be
    // asked what is left. TearDown closes it later.
    close_spells_bindings(lua_state);
    close_player_bindings(lua_state);
    close_util_bindings(lua_state);
    EXPECT_EQ(text("return type(spell) .. type(Players_real) .. type(GF_FIRE) .. type(Send_walk)"),
              "nilnilnilnil");
    EXPECT_EQ(text("return type(server_protocol) .. type(player_type)"), "nilnil");
}
