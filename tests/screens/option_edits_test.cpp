/*
 * Checks numbers coloured in groups of three, the account page, and what is redrawn or loaded once
 * options change. The tests set global options, player fields and flags, call the drawing code,
 * then read text and colour letters back from a test terminal. The option tests need an order of
 * calls: a snapshot first, then the edit, then the apply step, which acts on differences from that
 * snapshot.
 */
#include "screens/account_info.h"
#include "screens/big_numbers.h"
#include "screens/option_edits.h"

#include "common/paths.h"
#include "state/account.h"
#include "state/character_status.h"
#include "state/options.h"
#include "state/party.h"
#include "state/player.h"
#include "state/session.h"
#include "state/status_display.h"
#include "state/windows.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

namespace {

TEST(BigNumbers, GroupsOfThreeAlternateTheirColours) {
    // Colours alternate from the lowest group upwards, so the last three digits of a kind keep
    // their colour however long the number is: kind 1 ends in G for both 999 and 1234567890.
    // Leading blanks take the colour of the highest group. In kinds 1 and 2 a value equal to its
    // maximum changes colour, while kind 0 ignores this.
    const struct {
        std::int64_t value, maximum;
        int kind;
        bool bright;
        std::string_view text;
    } cases[] = {
        {1234567, -1, 0, true, "\377w  1\377y234\377w567"},
        {999, -1, 1, true, "\377G       999"},
        {999, 999, 1, true, "\377U       999"},
        {999, 999, 0, true, "\377w      999"},
        {12345, -1, 3, true, "\377W     12\377y345"},
        {1234567890, -1, 1, true, "\377W1\377G234\377W567\377G890"},
        {1234567890, -1, 0, true, "\377y1\377w234\377y567\377w890"},
        // The narrow kind shows billions as millions.
        {1234567890, -1, 2, true, "\377G1234\377W567\377G890"},
        {1234567, -1, 1, false, "\377D   1\377s234\377D567"},
        {5, 5, 2, false, "\377D        5"},
        {5, -1, 3, false, ""},
        {5, -1, 4, true, ""},
        {-5, -1, 1, true, "\377G        -5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_bignum(c.value, c.maximum, c.kind, c.bright), c.text) << c.value;
}

TEST(BigNumbers, LabelledNumbersFollowTheOption) {
    TestTerminal terminal;
    colourize_bignum = true;
    prt_label_number("AU", 1234, 0, 0, TERM_L_UMBER);
    prt_label_number("XP", 1234, 1, 0, TERM_YELLOW);
    prt_label_number("HP", 1234, 2, 0, TERM_L_GREEN);
    EXPECT_EQ(terminal.row(0), "AU       1234");
    EXPECT_EQ(terminal.row(1), "XP       1234");
    // The number fills ten cells from column 3. For 1234 the six blanks and the 1 form the upper
    // group, seven cells of W, and 234 takes the colour passed in.
    EXPECT_EQ(terminal.colours(3, 1, 10), "WWWWWWWyyy");
    EXPECT_EQ(terminal.colours(3, 2, 10), "WWWWWWWGGG");
}

TEST(AccountPage, ShowsTheFirstFlagOfEachRow) {
    TestTerminal terminal;
    show_account_info();
    EXPECT_EQ(terminal.row(3), "  Retrieving data...");

    account_flags_known = true;
    // Flags that compete for one row are set together, so each expected line also shows which flag
    // takes precedence.
    account_flags = ACCOUNT_ADMIN | ACCOUNT_RESTRICTED | ACCOUNT_EXTRA_RESTRICTED | ACCOUNT_NO_PVP |
                    ACCOUNT_PVP | ACCOUNT_PARTIALLY_SILENCED;
    player_ptr->admin_wiz = true;
    show_account_info();
    EXPECT_EQ(terminal.row(3), "  Your account is valid.");
    EXPECT_EQ(terminal.row(4), "  Your account is an administrator.");
    EXPECT_EQ(terminal.row(5), "  Your account cannot participate in PvP.");
    EXPECT_EQ(terminal.row(6), "  Your account is partially silenced.");
    EXPECT_EQ(terminal.row(10), "Account-based character information:");
    EXPECT_EQ(terminal.row(12), "  Dungeon Wizard");

    account_flags = ACCOUNT_NOT_VALIDATED;
    Term_clear();
    show_account_info_if_open();
    EXPECT_EQ(terminal.row(3), "");
    account_page_open = true;
    show_account_info_if_open();
    EXPECT_EQ(terminal.row(3), "  Your account hasn't been validated.");
    EXPECT_EQ(terminal.row(4), "");
}

TEST(OptionEdits, RedrawWhatTheChangedOptionsShow) {
    TestTerminal terminal;
    colourize_bignum = false;
    options_snapshot_or_apply(true);
    player_ptr->au = 1234567;
    hp_field_last = {100, 50, false, false};
    hp_bar = true;
    // Flipping the value makes this a change whatever the default is, and the cleared window mask
    // below means that PW_EQUIP can only come from the apply step.
    equip_set_colour = !equip_set_colour;
    player_ptr->window = 0;
    options_snapshot_or_apply(false);
    EXPECT_TRUE(hp_field_last.bar);
    EXPECT_EQ(player_ptr->window & PW_EQUIP, PW_EQUIP);
    EXPECT_EQ(terminal.row(6), "") << "gold is left alone";

    options_snapshot_or_apply(true);
    colourize_bignum = true;
    apply_option_edits();
    EXPECT_NE(terminal.row(6).find("1234567"), std::string::npos);
}

TEST(OptionEdits, SwitchingFormMacrosOnLoadsTheFormsFile) {
    const TestFolders folders;
    character_name = "Hero";
    const struct {
        std::string_view form, file;
    } cases[] = {
        {"Player", "Hero.prf"}, {"Fruit bat", "Hero^Fruit bat.prf"}, {"../x", "Hero^.._x.prf"}};
    // The form "Player" uses the character's plain file; another form is appended after '^'. A
    // slash becomes '_', so "../x" cannot lead to another folder.
    for (const auto& c : cases) {
        char_texts.body_name = c.form;
        EXPECT_EQ(form_pref_file_name(), c.file);
    }
    char_texts.body_name = "Fruit bat";
    put_file(user_path("Hero^Fruit bat.prf"), "A:xyz\nP:^E\n");
    load_form_macros = false;
    options_snapshot_or_apply(true);
    load_form_macros = true;
    apply_option_edits();
    EXPECT_EQ(macro_find_exact("\x05"), 0);
    macros_clear();
    // Here the option is already on when the snapshot is taken, so applying finds no change and
    // the emptied macro table stays empty.
    options_snapshot_or_apply(true);
    apply_option_edits();
    EXPECT_EQ(macro_count, 0) << "only a switch from off to on loads the file";
}

} // namespace
