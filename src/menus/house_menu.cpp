/*
 * Asks for a direction, then shows a menu whose choices become requests to the server about the
 * house that lies there. Apart from buying and selling, each request is a short text sent through
 * HouseMenu::send(), with a leading letter for the command and its arguments behind it. run()
 * draws the menu, lets handle() act on one key and repeats until the outcome is to leave. The code
 * changes nothing about the house itself; it only sends.
 */
#include "menus/house_menu.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/term.h"
#include "net/send.h"
#include "state/item_filter.h"
#include "state/player.h"
#include "ui/item_choice.h"
#include "ui/key_reader.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/text_output.h"

#include <string>

namespace {

constexpr int SCREENSHOT_MODE = 2;
constexpr int OWNER_NAME_LENGTH = 60, TAG_LENGTH = 19;
constexpr std::int32_t MAX_MIN_LEVEL = 127;
constexpr int POTION_QUESTION_MODE = USE_QUIET | USE_NAME | USE_INVEN;
/// What the item question answers when no item fits.
constexpr int NO_ITEM_FITS = -2;

// The bits of the permissions byte.
enum HouseAccess : std::uint8_t {
    ACCESS_PARTY = 1 << 0,
    ACCESS_CLASS = 1 << 1,
    ACCESS_RACE = 1 << 2,
    ACCESS_MIN_LEVEL = 1 << 3,
    ACCESS_WINNERS = 1 << 4,
    ACCESS_FALLEN_WINNERS = 1 << 5,
    ACCESS_NO_GHOSTS = 1 << 6,
};

// What run() does after a key: stay draws the menu again and reads the next key, leave closes it.
enum class Outcome { stay, leave };

class HouseMenu {
public:
    explicit HouseMenu(int direction) : direction_(direction) {}
    void run();

private:
    void draw() const;
    Outcome handle(Key key);
    Outcome owner_page();
    Outcome permissions();
    Outcome paint();
    Outcome tag();
    void send(std::string_view text) const { Send_admin_house(direction_, text); }

    int direction_;
};

void HouseMenu::draw() const {
    Term_clear();
    c_put_text(TERM_BLUE, "House commands", 2, 0);
    put_text("(1) Buy/Sell house", 4, 5);
    put_text("(2) Change house owner", 5, 5);
    put_text("(3) Change house permissions", 6, 5);
    put_text("(4) Paint house", 7, 5);
    put_text("(5) Add houses-list tag", 8, 5);
    put_text("(s) Enter player store", 10, 5);
    put_text("(k) Knock on house door", 11, 5);
    if (player_ptr->is_admin())
        c_put_text(TERM_L_DARK, "(D) Delete house (server administrators only)", 20, 5);
}

// Replaces the menu with its own page and reads keys until one settles the matter. Each way out,
// ESC and a cancelled name included, leaves the whole house menu and does not return to its first
// page.
Outcome HouseMenu::owner_page() {
    Term_clear();
    c_put_text(TERM_BLUE, "Select owner type", 2, 0);
    put_text("(1) Player", 4, 5);
    put_text("(2) Guild", 5, 5);
    for (;;) {
        const Key key = read_menu_key();
        switch (key) {
        case '1': {
            std::string name;
            if (prompt_string("Enter new name:", name, OWNER_NAME_LENGTH)) send("O1" + name);
            return Outcome::leave;
        }
        case '2': send("O2"); return Outcome::leave;
        case ESCAPE: return Outcome::leave;
        // Leaves only the switch, so the key is swallowed without a bell and the loop reads on.
        case ctrl('Q'): break;
        default:
            if (!handle_common_menu_key(key, SCREENSHOT_MODE)) sound_bell();
        }
    }
}

// Collects the yes answers as bits of one byte and sends "M", that byte and the level in digits.
// Party access with level 20 gives 1 + 8 = 9, so the text is 'M', the byte 9, "20". The text is
// sent after the last question whatever the answers were; with no bit set it is a bare "M".
Outcome HouseMenu::permissions() {
    Term_clear();
    c_put_text(TERM_BLUE, "Set new permissions", 2, 0);
    std::uint8_t flags = 0;
    const std::pair<std::string_view, HouseAccess> questions[] = {
        {"Allow party access?", ACCESS_PARTY},
        {"Restrict access to class?", ACCESS_CLASS},
        {"Restrict access to race?", ACCESS_RACE},
        {"Restrict access to winners?", ACCESS_WINNERS},
        {"Restrict access to fallen winners?", ACCESS_FALLEN_WINNERS},
        {"Restrict access to no-ghost players?", ACCESS_NO_GHOSTS},
    };
    for (const auto& [question, bit] : questions)
        if (get_check2(question, false)) flags |= bit;
    const std::int32_t level = prompt_quantity("Minimum level: ", MAX_MIN_LEVEL);
    // Levels 0 and 1 set no bit, though their digit is still sent when another bit is set.
    if (level >= 2) flags |= ACCESS_MIN_LEVEL;
    // A flags byte of 0 ends the text, so the level goes only behind a byte that is not.
    std::string text = "M";
    if (flags != 0) text += static_cast<char>(flags) + format_str("%d", level);
    send(text);
    return Outcome::leave;
}

Outcome HouseMenu::paint() {
    // The hooks are globals shared with other item questions, so they must be set before
    // c_get_item() runs.
    item_tester_hook = item_tester_quaffable;
    item_name_hook = get_item_by_name;
    item_name_prompt = "Potion name? ";
    int item = 0;
    if (c_get_item(item, "Use which potion for colouring? ", POTION_QUESTION_MODE))
        send(format_str("P%d", item));
    else if (item == NO_ITEM_FITS) c_msg_print("You need a potion to extract the colour from!");
    return Outcome::leave;
}

Outcome HouseMenu::tag() {
    std::string text;
    if (prompt_string("Enter a tag for the houses list (max 19 characters): ", text, TAG_LENGTH))
        send("T" + text);
    return Outcome::leave;
}

Outcome HouseMenu::handle(Key key) {
    switch (key) {
    case '1':
        if (!get_check2("Are you sure you really want to buy or sell the house?", false))
            return Outcome::stay;
        Send_purchase_house(direction_);
        return Outcome::leave;
    case '2': return owner_page();
    case '3': return permissions();
    case '4': return paint();
    case '5': return tag();
    case 's': send("S"); return Outcome::leave;
    case 'k': send("H"); return Outcome::leave;
    case 'D':
        // draw() merely hides this entry from other players; the key still arrives here, so the
        // right is checked again.
        if (!player_ptr->is_admin()) {
            sound_bell();
            return Outcome::stay;
        }
        // A refusal leaves the menu as well, unlike a refused purchase, which stays.
        if (get_check2("Are you sure you really want to destroy the house?", false)) send("K");
        return Outcome::leave;
    case ESCAPE: return Outcome::leave;
    case ctrl('Q'): return Outcome::stay;
    default:
        if (!handle_common_menu_key(key, SCREENSHOT_MODE)) sound_bell();
        return Outcome::stay;
    }
}

void HouseMenu::run() {
    const MenuScreen screen;
    for (;;) {
        draw();
        const Outcome outcome = handle(read_menu_key());
        clear_topline_force();
        if (outcome == Outcome::leave) return;
    }
}

} // namespace

void house_menu() {
    int direction = 0;
    // Without a direction there is no house to address, so no menu opens.
    if (!prompt_direction(direction)) return;
    HouseMenu(direction).run();
}
