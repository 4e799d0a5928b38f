/*
 * Drives the macro menu and its wizard through a scripted terminal, then checks the macro table,
 * the message log and the bytes left for the server. A test queues keys, triggers and callbacks
 * first; the menu call then uses them up in that order, so a callback sees the screen exactly
 * between two keys. Macros, options and the send buffer are globals shared by the whole program,
 * which is why the fixture resets them before each test. The wizard tests build on the same
 * fixture and enter through the macro menu.
 */
#include "menus/macro_menu.h"
#include "menus/macro_wizard.h"

#include "client/commands.h"
#include "common/paths.h"
#include "net/packet_types.h"
#include "net/sockbuf.h"
#include "net/timing.h"
#include "screens/sidebar.h"
#include "script/interpreter.h"
#include "script/runtime.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/key_reader.h"
#include "ui/macros.h"
#include "ui/pref_file.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view F1 = "\x1f"
                                "x3B\r";
constexpr std::string_view SHIFT_F1 = "\x1f"
                                      "Sx3B\r";

// The two members are built before the constructor body runs and destroyed after the destructor
// body, so the game state is set up and torn down while the folders and the terminal exist.
class MacroMenu : public ::testing::Test {
protected:
    // The options are reset before keymap_init(), because the keymap is built from the keyset
    // option: a leftover roguelike setting would otherwise shape the keys of the next test.
    MacroMenu() {
        // With -1 in place of a socket, the packets written by the code under test stay in the
        // buffer, where packed() can read them.
        Sockbuf_init(wbuf, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE);
        server_version = {4, 9, 1, 0, 0, 0};
        reset_options_to_defaults();
        keymap_init();
        macros_clear();
        macro_buffer.clear();
        // The name matters to the tests that save and load, since the menu offers it as the file
        // name, as in Hero.prf.
        character_name = "Hero";
    }
    ~MacroMenu() override { Sockbuf_cleanup(wbuf); }

    // Built from a start and an end pointer, so zero bytes inside a packet are kept.
    std::string packed() const { return std::string(wbuf.buf.get(), wbuf.buf.get() + wbuf.len); }

    /// A trigger arrives as one burst: the capture's look for more keys finds none after it.
    void trigger(std::string_view keys) {
        terminal.type_at_once(keys);
        // The empty step marks the end of the burst. Keys queued later, such as the letter of the
        // next menu entry, would otherwise count as part of the trigger.
        terminal.then([] {});
    }
    /// The menu, with the keys typed and ESC to close it.
    void run_menu(std::string_view keys = {}) {
        // These keys go behind whatever the test queued before the call, and the ESC goes last.
        // The check after the menu returns catches a menu that closed early and left keys unread.
        terminal.type(keys);
        terminal.type("\033");
        interact_macros();
        EXPECT_TRUE(terminal.all_typed());
    }
    std::string action_of(std::string_view trigger) const {
        const int i = macro_find_exact(trigger);
        return i < 0 ? "<none>" : macro_action[i];
    }
    // The trigger must be in the table, because the index found is used directly; the same holds
    // for command().
    bool hybrid(std::string_view trigger) const { return macro_hyb[macro_find_exact(trigger)]; }
    bool command(std::string_view trigger) const { return macro_cmd[macro_find_exact(trigger)]; }

    TestFolders folders;
    TestTerminal terminal;
};

// Both creations run in a single menu session, and each takes its action from macro_buffer. The
// later empty macro ignores the buffer, which still holds "abc", and stores "".
TEST_F(MacroMenu, CreatesEachKindFromTheCurrentAction) {
    macro_buffer = "abc";
    terminal.type("h");
    trigger("q");
    terminal.type("c");
    trigger("r");
    run_menu();
    EXPECT_TRUE(hybrid("q"));
    EXPECT_TRUE(command("r"));
    EXPECT_EQ(action_of("q"), "abc");
    terminal.type("e");
    trigger(F1);
    run_menu();
    EXPECT_EQ(action_of(F1), "");
    EXPECT_EQ(message_log_main.get(0), "Created a new empty macro.");
}

TEST_F(MacroMenu, WarnsOfKeysThatTypeTextAndRefusesEscapeAndPercent) {
    macro_buffer = "x";
    terminal.type("h");
    trigger("a");
    run_menu();
    // Index 0 is the newest message, so the warning at index 1 was logged before the macro was
    // created. The warning doesn't stop the creation.
    EXPECT_EQ(
        message_log_main.get(1),
        "\377oWarning: This key may only work with command macros, not hybrid or normal ones!");
    EXPECT_EQ(message_log_main.get(0), "Created a new hybrid macro.");
    terminal.type("c");
    trigger("%");
    // The capture takes this ESC as a trigger, so it doesn't close the menu; the one from
    // run_menu() does.
    terminal.type("c");
    trigger("\033");
    run_menu();
    // The one macro is "a" from the first session; neither refused key added an entry.
    EXPECT_EQ(macro_count, 1);
    EXPECT_EQ(message_log_main.get(0), "\377yKeys <ESC> and '%' aren't allowed to carry a macro.");
    // Only a lone '%' is refused. A longer trigger that merely starts with it is accepted.
    terminal.type("c");
    trigger("%x");
    run_menu();
    EXPECT_EQ(action_of("%x"), "x");
}

TEST_F(MacroMenu, AFullTableIsNotAnnouncedAsANewMacro) {
    // The two flags of macro_set() are command and hybrid, in that order. The numbered triggers
    // k0, k1 and so on all differ, so each takes a slot of its own and the table ends up exactly
    // full.
    for (int i = 0; i < MAX_MACROS; ++i) macro_set("k" + std::to_string(i), "a", true, false);
    macro_buffer = "y";
    terminal.type("c");
    trigger("z");
    run_menu();
    EXPECT_EQ(macro_find_exact("z"), -1);
    EXPECT_EQ(message_log_main.get(0), "\377yThe macro table is full, so no macro was created.");
}

// One macro is followed through the table: it starts on a, moves to b, is switched onto c, is
// tested there and is at last deleted. Each part relies on the state the one before it left.
TEST_F(MacroMenu, TestsSwapsAndDeletesKeys) {
    macro_set("a", "first", false, true);
    // The swap reads two triggers in turn. As b carries nothing yet, the macro is moved rather
    // than switched.
    terminal.type("w");
    trigger("a");
    trigger("b");
    run_menu();
    EXPECT_EQ(message_log_main.get(0), "Moving hybrid macro from first key to second key.");
    EXPECT_EQ(action_of("b"), "first");
    // An empty action still counts as a macro, so this time the two keys are switched and b is
    // left with the empty one.
    macro_set("c", "", false, false);
    terminal.type("w");
    trigger("b");
    trigger("c");
    run_menu();
    EXPECT_EQ(message_log_main.get(0),
              "Switching macros of first key (hybrid) and second key (empty).");
    EXPECT_EQ(action_of("c"), "first");

    terminal.type("t");
    trigger("c");
    run_menu();
    EXPECT_EQ(message_log_main.get(0), "A hybrid macro was found.");
    // Testing a key also copies its action into macro_buffer, ready for the next creation.
    EXPECT_EQ(macro_buffer, "first");

    // The A line gives the action and the P line then binds it to a key, so the action has to come
    // first. From here on c has a default to fall back on.
    put_file(user_path("pref.prf"), "A:default\nP:c\n");
    terminal.type("d");
    trigger("c");
    // The prompt is read while it stands, before the key passed to run_menu() answers it.
    terminal.then([&] {
        EXPECT_EQ(terminal.row(22),
                  "This key resets to the following default normal macro. Delete it too? [y/N]");
        EXPECT_EQ(terminal.row(23), "default");
    });
    // Declining to delete the default too leaves it on the key, so the hybrid "first" gives way to
    // the normal "default".
    run_menu("n");
    EXPECT_EQ(action_of("c"), "default");
    terminal.type("d");
    trigger("c");
    run_menu("y");
    EXPECT_EQ(action_of("c"), "<none>");
    // The key now carries no macro at all, and the answers work the other way round: n leaves it
    // bare, while Y brings the default back.
    terminal.type("d");
    trigger("c");
    run_menu("n");
    EXPECT_EQ(action_of("c"), "<none>") << "only a yes keeps the default";
    terminal.type("d");
    trigger("c");
    run_menu("Y");
    EXPECT_EQ(action_of("c"), "default");
}

TEST_F(MacroMenu, ListsTwentyToAPageBothWays) {
    // The triggers 'A' to 'Y' fill the indices 0 to 24; the Shift-F1 macro below becomes index 25,
    // the last of 26.
    for (int i = 0; i < 25; ++i)
        macro_set(std::string(1, static_cast<char>('A' + i)), "x", true, false);
    macro_set(SHIFT_F1, "\033)q@Cure\r", false, true);
    std::vector<std::string> titles;
    const auto title = [&] { titles.push_back(terminal.row(1)); };
    terminal.type("i");
    terminal.then(title);
    terminal.type(" ");
    terminal.then([&] {
        title();
        // Entries start at row 2 and a page holds 20, so index 25 falls on row 2 + 25 % 20 = 7 of
        // the second page. Control characters in the action are shown as text, ESC as \e and
        // Return as \r.
        EXPECT_EQ(terminal.row(2 + 25 % 20), "SHF         F1        [HY]  \\e)q@Cure\\r");
        // Index 20 is 'A' + 20 = 'U', the first entry of the second page.
        EXPECT_EQ(terminal.row(2), "            U         [C ]  x");
    });
    // From page two, the first p goes back to page one and the second wraps round to page two. The
    // space after that wraps forward to page one.
    terminal.type("p");
    terminal.then(title);
    terminal.type("p");
    terminal.then(title);
    terminal.type(" ");
    terminal.then(title);
    // One ESC leaves the list and the one added by run_menu() leaves the menu.
    run_menu("\033");
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "  *** Current Macro List (Entry 1-20) ***",
                          "  *** Current Macro List (Entry 21-26) ***",
                          "  *** Current Macro List (Entry 1-20) ***",
                          "  *** Current Macro List (Entry 21-26) ***",
                          "  *** Current Macro List (Entry 1-20) ***",
                      }));
}

TEST_F(MacroMenu, NamesTriggersAsTheListShowsThem) {
    // Names are padded to nine characters so that the list's columns line up. A control character
    // counts as Ctrl with a letter, so \x01 is shown as A with ctrl set, and a key code without a
    // name shows its digits, as 99 does. The literals are split after \x1f because a hex escape
    // swallows all hex digits that follow, and C and F are such digits.
    const struct {
        std::string_view trigger, name;
        bool shift, ctrl, alt;
    } cases[] = {
        {"a", "a        ", false, false, false},
        {"\r", "Enter    ", false, false, false},
        {"\x01", "A        ", false, true, false},
        {"\\", "\\\\       ", false, false, false},
        {SHIFT_F1, "F1       ", true, false, false},
        {"\x1f"
         "CAx48\r",
         "Up       ", false, true, true},
        {"\x1f"
         "FFBE\r",
         "F1       ", false, false, false},
        {"\x1f"
         "x99\r",
         "99       ", false, false, false},
    };
    for (const auto& c : cases) {
        const TriggerName name = trigger_name(c.trigger);
        EXPECT_EQ(name.name, c.name) << keys_to_text(c.trigger);
        EXPECT_EQ(name.shift, c.shift);
        EXPECT_EQ(name.ctrl, c.ctrl);
        EXPECT_EQ(name.alt, c.alt);
    }
}

TEST_F(MacroMenu, QuickMacrosExpandTheirShorthand) {
    EXPECT_EQ(quick_macro_text("I12@foo\\R"), "\\e)m@3\\rc12foo\\rm@12\\r");
    EXPECT_EQ(quick_macro_text("I5"), "\\e)m@3\\rc5\\r");
    EXPECT_EQ(quick_macro_text("@Cure\\q"), "\\e)@Cure\\rq");
    // The backspaces remove what the prompt offers, so that S alone is expanded.
    terminal.type("q\b\bS\r");
    trigger(F1);
    run_menu();
    EXPECT_EQ(action_of(F1), "\033)m@6\r");
    EXPECT_TRUE(hybrid(F1));
}

TEST_F(MacroMenu, ARecordingEndsWithoutTheKeyThatOpenedTheMenu) {
    macro_recording = true;
    show_status_text("Exploring");
    // The '%' at the end is the key that opened the menu and was recorded along with the rest, so
    // it has to be cut off. The later "abc" doesn't end in it and is kept whole.
    macro_record_buffer = "ab%";
    run_menu();
    EXPECT_EQ(macro_buffer, "ab");
    EXPECT_FALSE(macro_recording);
    // The braces keep the zero byte as a character; a plain C string would end in front of it.
    EXPECT_EQ(packed(), (std::string{static_cast<char>(PKT_REDRAW), 0}));
    // The server's redraw puts back a status text shorter than the marker it replaces.
    show_status_text("Exploring");
    EXPECT_EQ(terminal.row(ROW_STATUS_TEXT).substr(0, 13), "Exploring");

    macro_recording = true;
    macro_record_buffer = "abc";
    run_menu();
    EXPECT_EQ(macro_buffer, "abc") << "a full recording keeps its last key";

    // The earlier sessions left their redraw packets in the buffer; without clearing it, the
    // comparison below would see those too.
    Sockbuf_clear(wbuf);
    // The r starts a recording and leaves the menu by itself, so interact_macros() is called
    // directly: run_menu() would queue an ESC that the menu no longer reads.
    terminal.type("rx");
    interact_macros();
    EXPECT_TRUE(macro_recording);
    EXPECT_TRUE(macro_record_buffer.empty());
    EXPECT_EQ(packed(), (std::string{static_cast<char>(PKT_REDRAW), 0}));
}

// Three sources give one macro each: g from the global file, h from the character's file and d
// from pref.prf. Reinitialising loads all three, G then drops g, U drops h too, and X empties the
// table. Loading Hero.prf at the end brings back h alone.
TEST_F(MacroMenu, SavesForgetsAndReloadsFiles) {
    macro_set("g", "global", false, true);
    run_menu("S\r");
    // Without this, g would also be saved into the character's file, and forgetting the global
    // macros could no longer be told apart.
    macros_clear();
    macro_set("h", "hero", true, false);
    run_menu("s\r");
    put_file(user_path("pref.prf"), "A:default\nP:d\n");
    run_menu("I");
    EXPECT_EQ(message_log_main.get(0), "Reninitialized all macros.");
    EXPECT_EQ(macro_count, 3);
    run_menu("G");
    EXPECT_EQ(action_of("g"), "<none>");
    EXPECT_EQ(action_of("h"), "hero");
    run_menu("U");
    EXPECT_EQ(macro_count, 1);
    EXPECT_EQ(message_log_main.get(0),
              " 'global.prf', 'Hero.prf', 'NO_RACE.prf', 'NO_TRAIT.prf, 'NO_CLASS.prf'");
    run_menu("X");
    EXPECT_EQ(macro_count, 0);
    EXPECT_FALSE(macros_only_mode);
    run_menu("l\r");
    EXPECT_EQ(action_of("h"), "hero");

    put_file(user_path("Other/inside"), "a folder where the file would go");
    // Eight backspaces erase the eight characters of the offered "Hero.prf". The folder made above
    // then stands at the path of the new name, so the file can't be written.
    run_menu("s\b\b\b\b\b\b\b\bOther\r");
    EXPECT_EQ(message_log_main.get(0), "\377oCouldn't save the macros to 'Other'.");
}

TEST_F(MacroMenu, ALoadedPrefFileShowsItsWindowContentsAtOnce) {
    // The third argument makes this terminal window 3, the one the W line of the pref file
    // addresses.
    TestTerminal sub_window(80, 24, 3);
    window_flags = {};
    window_flags[3] = PW_MINIMAP;
    Term_activate(&sub_window.term);
    Term_putstr(0, 2, WHOLE_TEXT, TERM_WHITE, "#..@..#");
    // Drawing goes to the active terminal, so the main one has to be active again before the menu
    // runs.
    Term_activate(&terminal.term);
    put_file(user_path("Hero.prf"), "W:3:2\n");
    run_menu("l\r");
    EXPECT_EQ(window_flags[3], PW_PLAYER);
    EXPECT_EQ(sub_window.row(2).find("#..@..#"), std::string::npos);
}

// ---- The wizard

class MacroWizard : public MacroMenu {
protected:
    /// The wizard from the macro menu, then the keys, then the trigger at once.
    void make(std::string_view keys, std::string_view trigger) {
        terminal.type("z");
        terminal.type(keys);
        // The parameter hides the method of the same name, hence the explicit this.
        this->trigger(trigger);
        run_menu();
    }
};

TEST_F(MacroWizard, BuildsTheActionsOfTheCategories) {
    // The first key picks the category and the rest answer its questions. In the C{bad} row the
    // last key a puts *t before the command and - behind it, while in the K@/0 row the last key e
    // gives * and 5. An empty answer drops its part: g with only Return ends in a bare c, and the
    // second H prompt left empty adds no second name.
    const struct {
        std::string_view keys, action;
        bool roguelike;
    } cases[] = {
        {"aCure\r", "\033)q@Cure\r", false},
        {"C{bad}\ra", "\033)*tv@{bad}\r-", false},
        {"tdp", "<none>", false},
        {"td6", "\033)f6", true},
        {"td%", "\033)f", true},
        {"cf", "\033)(f-", false},
        {"K@/0\re", "\033)*q/@@/0\r5", false},
        {"q8", "\033\033\\.8", false},
        {"u1", "\033\033\\c1", false},
        {"f0\r24\r3\r", "\033)*tm@3\rg-", false},
        {"g\r", "\033)m@3\rc", false},
        {"gFruit bat\r", "\033)m@3\rcFruit bat\r", false},
        {"Gc", "\033)m@3\rd@Electricity\r", false},
        {"Mg", "\033)m@19\r@Poison\r", false},
        {"Ib", "\033)m@13\rb", false},
        {"Jawand\ra", "\033)*ta@wand\r-", false},
        {"Jbwand\r", "\033)Z@wand\r", true},
        {"HCatapult\r\r", "\033)m@10\r@Catapult\r", false},
        {"HCatapult\rPebbl\r", "\033)m@10\r@Catapult\r@Pebbl\r", false},
        {"mb", ":\x10\r", false},
        {"mk", "\033)S0", true},
        {"mda", ":/rec\r", false},
        {"mdb-500\r", ":/rec -500\r", false},
        {"mdb\033e", ":/rec ", false},
        {"OTbig_map\r", "\033):/optvt big_map\n", false},
        {"pdtag\r", "\033):/dress tag\r", false},
        {"pb\r", "\033):/bed\r", false},
        {"pSRing\r", "\033)S@Ring\r", true},
        {"n/say a\\e\r", "\033):/say a\\e\r", false},
        {"N\\e\\e.\r", "\033\033.", false},
        {"oHero.prf\r", "\033)%lHero.prf\033", false},
    };
    for (const auto& c : cases) {
        // F1 carries the macro of the previous row, which could pass for the result of this one.
        macros_clear();
        rogue_like_commands = c.roguelike;
        // Has to follow the change of the keyset, from which the keymap is built.
        keymap_init();
        // Such a row ends without an action and so never asks for a trigger. The extra ESCs step
        // back out to the macro menu, and the empty table proves that nothing was created.
        if (c.action == "<none>") {
            terminal.type("z");
            terminal.type(c.keys);
            terminal.type("\033\033");
            run_menu();
            EXPECT_EQ(macro_count, 0) << c.keys;
            continue;
        }
        make(c.keys, F1);
        EXPECT_EQ(action_of(F1), c.action) << c.keys;
        EXPECT_TRUE(hybrid(F1)) << c.keys;
    }
}

TEST_F(MacroWizard, KeysThatTypeTextGetCommandMacros) {
    make("aCure\r", "x");
    EXPECT_TRUE(command("x"));
    EXPECT_EQ(message_log_main.get(0), "Created a new command macro.");
    make("aCure\r", "\x1f"
                    "x3F\r");
    EXPECT_TRUE(hybrid("\x1f"
                       "x3F\r"));
    EXPECT_EQ(message_log_main.get(0), "Created a new hybrid macro.");
    terminal.type("zaCure\r");
    trigger("\033");
    // The refusal leaves the wizard open, so it needs an ESC of its own before the one from
    // run_menu() closes the menu.
    terminal.type("\033");
    run_menu();
    EXPECT_EQ(macro_count, 2);
    EXPECT_EQ(message_log_main.get(0), "\377yKeys <ESC> and '%' aren't allowed to carry a macro.");
}

// A '%' in place of a trigger means that another action follows. With a ping of 0 the suggested
// delay is 100, which Return accepts and which is stored as `01. The second action is appended
// without its leading ESC and ')', so the chain has them once, at the start.
TEST_F(MacroWizard, ChainsActionsWithADelayBetween) {
    ping_average = 0;
    terminal.type("z");
    terminal.type("bPhase\r");
    trigger("%");
    terminal.then([&] { EXPECT_EQ(terminal.row(23).substr(52), "100"); });
    terminal.type("\r");
    terminal.type("aCLW\r");
    trigger(F1);
    run_menu();
    EXPECT_EQ(action_of(F1), "\033)r@Phase\r`01q@CLW\r");
    EXPECT_EQ(macro_buffer, action_of(F1));
}

TEST_F(MacroWizard, RuneLettersStopAtTheirBound) {
    // Scripts that never end the rune choice and allow every letter.
    lua_state = script_new_state();
    lua_initialised = true;
    ASSERT_EQ(script_dostring(lua_state,
                              "function rcraft_end(m) return 0 end\n"
                              "function rcraft_max(m) return 25 end\n"
                              "function rcraft_bit(m, i) return 1 end\n"
                              "function rcraft_dir(m) return 1 end\n"
                              "function rcraft_prt(m, a, b) end\n",
                              "runes"),
              script_ok);
    // As rcraft_end never returns 1, only the wizard's own bound can end the choice. After 16
    // letters the c is read as the answer to the next question and adds *t; without the bound it
    // would become a seventeenth rune.
    terminal.type("zh");
    terminal.type(std::string(16, 'b'));
    terminal.type("c");
    trigger(F1);
    run_menu();
    EXPECT_EQ(action_of(F1), "\033)m@12\r" + std::string(16, 'b') + "*t");
}

// The suggestion is in steps of 100 and changes between a ping of 74 and 75. The digits count
// hundreds, rounded up and capped at two places: 250 gives 03 and 9999 gives 99. Zero and negative
// delays give no digits.
TEST_F(MacroWizard, SuggestsADelayFromThePing) {
    EXPECT_EQ(suggested_delay(74), 100);
    EXPECT_EQ(suggested_delay(75), 200);
    EXPECT_EQ(suggested_delay(160), 300);
    EXPECT_EQ(delay_digits(250), "03");
    EXPECT_EQ(delay_digits(9999), "99");
    EXPECT_EQ(delay_digits(100), "01");
    EXPECT_EQ(delay_digits(0), "");
    EXPECT_EQ(delay_digits(-5), "");
}

TEST_F(MacroWizard, AMacroItMadeFiresAfterASaveAndAReload) {
    make("q8", F1);
    run_menu("s\rX");
    // The table must be empty here, or the check after loading would prove nothing about the file.
    ASSERT_EQ(macro_count, 0);
    run_menu("l\r");
    ASSERT_EQ(action_of(F1), "\033\033\\.8");

    Sockbuf_clear(wbuf);
    for (const char key : F1) Term_queue_key(key);
    // A single read may give no command, as for the ESCs at the start of the action, so reading
    // goes on until the queue is empty and only real commands are processed.
    while (!terminal.term.key_queue.empty()) {
        read_command();
        if (command_key) process_command();
    }
    EXPECT_EQ(packed(), (std::string{static_cast<char>(PKT_RUN), 8}));
}

} // namespace
