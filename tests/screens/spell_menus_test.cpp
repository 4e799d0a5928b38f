/*
 * Plays the menus for spells, powers, techniques and skills with scripted keys and compares the
 * packets they send. Small Lua functions stand in for the game's scripts, so each test decides
 * which spells exist and which can be cast. Keys have to be queued before the menu is called,
 * since it reads them until it has a choice or is left. Sent bytes pile up within a test, so later
 * checks cut off what was there before.
 */
#include "screens/activations.h"
#include "screens/spell_menus.h"

#include "handlers/incoming.h"
#include "script/interpreter.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "state/items.h"
#include "state/options.h"
#include "state/player.h"
#include "state/skills.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/key_reader.h"
#include "ui/messages.h"
#include "ui/prompts.h"

#include <gtest/gtest.h>

namespace {

/// A terminal, the connection's buffers and an interpreter holding the scripts' side of a menu.
class MenuTest : public testing::Test {
protected:
    void SetUp() override { ensure_lua_initialised(); }
    void TearDown() override {
        // Closing the state only when one was opened, and resetting the flags after it, lets the
        // next test build a fresh interpreter without the functions defined here.
        if (lua_initialised) script_close_state(lua_state);
        lua_state = nullptr;
        lua_initialised = lua_opened = false;
    }
    void script(std::string_view code) { exec_lua_noresult(code); }
    /// The activation packets sent: type, action, then the five values.
    static Bytes activation(int action, int v1, int v2, int dir, int v3, int v4) {
        return Bytes().c(155).c(action).h(v1).h(v2).c(dir).h(v3).h(v4);
    }

    TestFolders folders;
    TestTerminal t;
    Incoming in;
};

} // namespace

TEST_F(MenuTest, SpellNamesPickTheHighestCastableLevel) {
    inventory[2].tval = 111;
    // Each name at place p becomes spell 10 + p, and ok holds the castable level by place, 0
    // meaning that it cannot be cast.
    script(R"(
        names = { "Phase Door", "Heal I", "Heal II", "Heal III" }
        ok = { 1, 3, 5, 0 }
        function get_spellname_in_book(slot, p) if slot == 2 and names[p] then return names[p] end return "" end
        function find_spell_from_item(slot, p, name) return 10 + p end
        function is_ok_spell2(x, s) return ok[s - 10] end
        function is_ok_spell(x, s) return ok[s - 10] end
    )");
    struct Case {
        std::string typed;
        bool found;
        int spell;
    };
    // "heal" fits three names: level 3 for Heal I, 5 for Heal II and 0 for Heal III, so Heal II
    // wins as spell 13. The full name "Heal III" does not fall back to a lower one. Case is
    // ignored, but the mere beginning "Pha" finds nothing.
    for (const Case& c : {Case{"heal", true, 13}, Case{"Heal III", false, -1},
                          Case{"Pha", false, -1}, Case{"phase door", true, 11}}) {
        t.type(c.typed + "\r");
        int item = -1;
        // Reset for each case, so that a failed search cannot pass with the spell of the one
        // before.
        named_spell = -1;
        EXPECT_EQ(get_spell_by_name(item, 0), c.found) << c.typed;
        EXPECT_EQ(named_spell, c.spell) << c.typed;
    }
    // Nothing castable: the first prefix match.
    script("ok = { 0, 0, 0, 0 }");
    t.type("heal\r");
    int item = -1;
    EXPECT_TRUE(get_spell_by_name(item, 0));
    EXPECT_EQ(named_spell, 12);
    // A typed name with a quote reaches the scripts as the text it is.
    script("function find_spell_from_item(slot, p, name) typed = name return -1 end");
    t.type("Heal I\"\r");
    get_spell_by_name(item, 0);
    EXPECT_EQ(string_exec_lua("return typed"), "");
    EXPECT_EQ(spell_name_level("Heal IV"), 4);
    // A numeral counts as a level only after a name.
    EXPECT_EQ(spell_name_level("IV"), 0);
}

TEST_F(MenuTest, ChoosingASpellByLetter) {
    inventory[0].tval = 111;
    inventory[0].sval = 3;
    script(R"(
        function book_spells_num2(item, sval) return 3 end
        function spell_x2(item, sval, pval, pos) return 20 + pos end
        function is_ok_spell(x, s) if s == 21 then return 0 end return 1 end
        function print_book2(x, item, sval, pval) return 5 end
    )");
    t.then([&] {
        EXPECT_EQ(t.row(0), "(Spells a-c, Descs A-C, *=List, ESC=exit) Cast which spell?");
    });
    // The letter b stands for spell 21, which cannot be cast, so the menu refuses it and keeps
    // reading; c then gives 22.
    t.type("bc");
    int item = 0;
    EXPECT_EQ(get_spell_from_book("cast", item), 22);
    EXPECT_TRUE(t.all_typed());
    t.type("\x1b");
    EXPECT_EQ(get_spell_from_book("cast", item), -1);
    // Without a book in the slot the call returns at once; no key is queued for it.
    inventory[0].tval = 0;
    EXPECT_EQ(get_spell_from_book("cast", item), -1);
}

TEST_F(MenuTest, GhostPowersAndServerLines) {
    player_ptr->ghost = 1;
    auto& lines = spell_info_lines[GHOST_REALM][0];
    lines = {"a) Blink", "b) unknown", "c) Scare", "d) Haste"};
    t.then([&] { EXPECT_EQ(t.row(0), "(Powers a-c, *=List, ESC=exit) Use which power?"); });
    t.type("B");
    int index = 0;
    EXPECT_TRUE(get_power_choice(index, "use", 7));
    // A capital letter adds 64 to the position: b is 1, so B gives 65.
    EXPECT_EQ(index, 65);
    t.type("*");
    t.then([&] {
        EXPECT_EQ(t.row(1).substr(20), "     Name                          Lv Mana Fail");
        EXPECT_EQ(t.row(3).substr(20), "b) unknown");
    });
    t.type("a");
    do_ghost_power();
    EXPECT_EQ(in.sent(), Bytes().c(113).h(0).str());
    lines = {};
    EXPECT_FALSE(get_power_choice(index, "use", 0));
    // An empty list fails with -2 and asks for nothing, so a caller can tell it from a choice.
    EXPECT_EQ(index, -2);
    player_ptr->ghost = 0;
}

TEST_F(MenuTest, MimicFormsPowersAndImmunity) {
    // Bits 4 and 5 of the third word are Blink and Teleport. With the four fixed entries they make
    // six, hence the range a-f in the prompt.
    player_ptr->innate_spells = {0, 0, (1 << 4) | (1 << 5), 0};
    script("function get_monster_spell_info(w, b, i, d, m) if w == -1 then return '_d1' end return "
           "'' end");
    // The built-in name applies when the script gives no text. Otherwise the parts after the name
    // carry the cost after _m and the failure rate after _f.
    EXPECT_EQ(parse_power_info("", 2, 5).name, "Teleport");
    const PowerInfo info = parse_power_info("Blink_m5_f12_d0", 2, 4);
    EXPECT_EQ(info.name + std::to_string(info.cost) + "/" + std::to_string(info.fail), "Blink5/12");

    t.then([&] { EXPECT_EQ(t.row(0), "(Powers a-f, *=List, @=Name, ESC=exit) use which power?"); });
    t.type("@teleport\r-");
    do_mimic_powers();
    // A power that needs a direction: its code less one, and the direction.
    EXPECT_EQ(in.sent(), activation(3, 0, 4 + 64 + 5 - 1, 10, 0, 0).str());

    // The third entry asks for a number. -1 is sent as 32767, while 0 and a lone '-' both become
    // 20000; 3000 is refused, and nothing at all is sent.
    for (const auto& [typed, code] : {std::pair{"-1", 32767}, std::pair{"0", 20000},
                                      std::pair{"-", 20000}, std::pair{"3000", -1}}) {
        const std::size_t before = in.sent().size();
        t.type(std::string("c") + typed + "\r");
        do_mimic_powers();
        const std::string now = in.sent().substr(before);
        EXPECT_EQ(now, code < 0 ? std::string() : activation(3, 0, code, 0, 0, 0).str()) << typed;
    }
    const std::size_t before = in.sent().size();
    t.type("d@cold\r");
    do_mimic_powers();
    EXPECT_EQ(in.sent().substr(before), activation(3, 0, 25000, 4, 0, 0).str());
}

TEST_F(MenuTest, MimicPowersPastZAreChosenByNameOnly) {
    // 4 fixed entries and 30 powers: the last ones are lettered past 'z'.
    player_ptr->innate_spells = {0x3FFFFFFF, 0, 0, 0};
    script("function get_monster_spell_info(w, b, i, d, m) return '_d0' end");
    // '{' follows 'z' in ASCII, so simple arithmetic on the key would land on the 27th entry. It
    // must be ignored, and Escape then leaves the menu.
    t.type("{\x1b");
    do_mimic_powers();
    EXPECT_EQ(in.sent(), "") << "'{' chooses nothing";
    t.type("@Breathe Toxic Waste\r");
    do_mimic_powers();
    // The named power is bit 29 of the first word: 4 + 29 - 1 = 32.
    EXPECT_EQ(in.sent(), activation(3, 0, 4 + 29 - 1, 0, 0, 0).str());
    player_ptr->innate_spells = {};
}

TEST_F(MenuTest, TechniquesStancesAndBreath) {
    // Letters count only the techniques the player has, but the packet carries the bit number: c
    // is the third one known and sends 12, while "bash" sends 3.
    player_ptr->melee_techniques = 1 | (1 << 3) | (1 << 12);
    t.type("*");
    t.then([&] {
        EXPECT_EQ(t.row(2).substr(20), " a) Sprint");
        EXPECT_EQ(t.row(4).substr(20), " c) Berserk");
        EXPECT_EQ(save_mirror_row, 6);
    });
    t.type("c");
    do_melee_technique();
    t.type("@bash\r");
    do_melee_technique();
    t.type("b");
    do_stance_menu();
    EXPECT_EQ(in.sent(), activation(5, 0, 12, 0, 0, 0).str() + activation(5, 0, 3, 0, 0, 0).str() +
                             activation(13, 1, 0, 0, 0, 0).str());
    // The mirror row is set only while the list is shown and must be withdrawn once the menus are
    // done.
    EXPECT_EQ(save_mirror_row, NO_MIRROR);

    player_ptr->ptrait = 6;
    // This trait has no chaos breath, so the name is refused and the prompt stays open until
    // Escape, leaving element untouched.
    t.type("@chaos\r\x1b");
    int element = -1;
    EXPECT_FALSE(get_breath_element(element));
    EXPECT_EQ(element, -1);
    player_ptr->ptrait = 13;
    t.type("@Chaos\r");
    EXPECT_TRUE(get_breath_element(element));
    EXPECT_EQ(element, 11);
}

TEST_F(MenuTest, RunecraftAndTheSkillMenu) {
    script(R"(
        function rcraft_end(m) if m == 0 then return 1 end return 0 end
        function rcraft_dir(m) return 0 end
    )");
    // No keys are queued: rcraft_end reports an end for the empty choice at once, and the packet
    // goes out with no runes in it.
    do_runecraft();
    EXPECT_EQ(in.sent(), activation(12, 0, 0, 255, 0, 0).str());

    // Two skills of one code: the lower is listed; a skill below 1.000 is not.
    for (int s = 1; s <= 26; ++s) {
        skill_table[s] = {.name = "S",
                          .activation_text = "Skill " + std::to_string(s),
                          .activation_code = static_cast<std::uint16_t>(100 + s)};
        player_ptr->s_info[s].value = 1000;
    }
    skill_table[2].activation_code = 101;
    player_ptr->s_info[3].value = 999;
    skill_table[40] = {.name = "Magic", .activation_text = "Cast a spell", .activation_code = 11};
    player_ptr->s_info[40].value = 5000;
    script(
        "function pre_exec_spell_dir(s) return 0 end function pre_exec_spell_extra(s) return 0 end "
        "function pre_exec_spell_item(s) return 0 end");
    t.type("*");
    t.then([&] {
        EXPECT_EQ(t.row(2).substr(20), "  a-101) Skill 1");
        EXPECT_EQ(t.row(3).substr(20), "  b-104) Skill 4");
    });
    t.type("+");
    // A page holds 20 entries. Skills 2 and 3 are left out, so the 21st entry, first on the second
    // page, is skill 23.
    t.then([&] { EXPECT_EQ(t.row(2).substr(20), "  a-123) Skill 23"); });
    t.type("-u");
    const std::size_t before = in.sent().size();
    do_skill_menu();
    // 'u' on the first page runs the 21st entry: skill 23, without an item.
    EXPECT_EQ(in.sent().substr(before), activation(123, -1, 0, 0, 0, 0).str());
    EXPECT_TRUE(t.all_typed());
}

TEST_F(MenuTest, SafeMacrosStopAtAMessageOnTheTopLineNotAtEveryMacro) {
    safe_macros = true;
    ring_bell = true;
    player_ptr->innate_spells = {0, 0, 1 << 4, 0};
    skill_table[5] = {.name = "S", .activation_text = "Skill", .activation_code = 105};
    player_ptr->s_info[5].value = 1000;
    const struct {
        bool keep_topline, message, menu_ends;
    } cases[] = {
        // The prompt takes the top line from a message: a wrong key only rings, macro or not.
        {false, true, false},
        {true, false, false},
        // A message that the macro's prompt left standing ends the menu at a wrong key.
        {true, true, true},
    };
    // Both menus must behave alike, so every case runs through each of them.
    for (void (*menu)() : {do_mimic_powers, do_skill_menu}) {
        for (const auto& c : cases) {
            keep_topline = c.keep_topline;
            macro_running = true;
            // Clears what the previous case left on the top line, which would otherwise count as a
            // message in this one.
            clear_topline_force();
            if (c.message) c_msg_print("You feel better.");
            // If the menu is to end at the wrong key, no Escape is queued and the call has to
            // return by itself; otherwise the Escape must be read too. all_typed then proves that
            // exactly these keys were used.
            t.type(c.menu_ends ? "!" : "!\x1b");
            const int bells = t.bells;
            menu();
            EXPECT_EQ(t.bells, bells + 1);
            EXPECT_TRUE(t.all_typed()) << c.keep_topline << c.message;
            EXPECT_FALSE(macro_running);
        }
    }
    EXPECT_TRUE(in.sent().empty());

    // Outside a macro too: the message of a menu with nothing to offer throws away what was
    // typed after the command.
    keep_topline = false;
    player_ptr->s_info[5].value = 0;
    // These keys go straight into the terminal's queue, as if typed ahead. With no skill at 1.000
    // or more the menu prints its message, and the leftover keys must not run as commands.
    t.term.key_queue = {'a', 'b'};
    do_skill_menu();
    EXPECT_EQ(t.row(0), "You don't have any activable skills.");
    EXPECT_TRUE(t.term.key_queue.empty());
}
