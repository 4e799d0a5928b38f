// The server's questions: an item, a spell from a book, a direction, a key, an amount, a text, yes
// or no. The first three wait in the queue while a menu or prompt holds the screen; the others
// are asked at once, over whatever is open.

#include "common/term.h"
#include "handlers/receive.h"
#include "handlers/server_question.h"
#include "net/connection.h"
#include "net/packet.h"
#include "net/send.h"
#include "screens/spell_menus.h"
#include "state/item_filter.h"
#include "state/items.h"
#include "state/options.h"
#include "state/server.h"
#include "ui/item_choice.h"
#include "ui/key_reader.h"
#include "ui/prompts.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

// Servers up to this version send an item request without a code byte; the handler then works with
// code 0.
constexpr version_type ITEM_REQUEST_HAS_CODE_AFTER{4, 4, 5, 2};
constexpr version_type YES_NO_HAS_STYLE_AFTER{4, 5, 6, 0, 0, 1};

// Each value serves twice: to put a held request back in `qbuf` with its type byte, and to open
// the answer packed into `wbuf`.
constexpr std::uint8_t PKT_ITEM_REQUEST = 61, PKT_CHOOSE_REQUEST = 79, PKT_DIRECTION_REQUEST = 60;
constexpr std::size_t REQUEST_TEXT_MAX = 159;

/// A request that would take the screen from a menu or prompt waits.
bool screen_held() {
    return screen_save_depth != 0 || prompt_active;
}

// The server's item testers, by their code.
constexpr int CODE_WEIGHT_LIMIT = 50, DEFAULT_WEIGHT_LIMIT = 4;
// Besides picking row 5 of the table, this code makes the item request offer worn equipment alone.
constexpr int CODE_WEARABLE = 5;

struct TesterRow {
    ItemTester tester;
    const char* name_prompt;
};
// The position in the table is the code that the server sends, so rows must keep their places. Row
// 0 is a filler: set_filter_for() returns before it would read it.
constexpr std::array<TesterRow, 10> TESTERS{{{nullptr, nullptr},
                                             {item_tester_trapkit_6, "Device name? "},
                                             {item_tester_tval_30_38, "Armour name? "},
                                             {item_tester_tval_range_b, "Weapon name? "},
                                             {item_tester_tval111_sval255, "Book name? "},
                                             {item_tester_tval_a, "Which item? "},
                                             {item_tester_tval_30_38_not_34, "Armour name? "},
                                             {item_tester_ident_clear6, "Which item? "},
                                             {item_tester_ident_clear4, "Which item? "},
                                             {item_tester_tval_set, "Which ingredient? "}}};

// Prepares the filter globals before c_get_item() runs. Codes 1 to 9 choose a tester and name
// prompt from the table, and codes from 50 up choose a weight limit. Code 0 and codes 10 to 49
// change nothing but the name hook.
void set_filter_for(int code) {
    item_name_hook = get_item_by_name;
    if (code >= CODE_WEIGHT_LIMIT) {
        // The weight replaces the tester here. Code 50 gives the default limit of 4, code 51 gives
        // 1 and code 60 gives 10.
        item_tester_hook = nullptr;
        item_tester_weight =
            code == CODE_WEIGHT_LIMIT ? DEFAULT_WEIGHT_LIMIT : code - CODE_WEIGHT_LIMIT;
        return;
    }
    // The code comes straight from the packet, so it is checked against the table before it
    // becomes an index.
    if (code <= 0 || code >= static_cast<int>(TESTERS.size())) return;
    item_tester_hook = TESTERS[code].tester;
    item_name_prompt = TESTERS[code].name_prompt;
}

/// Marks a request prompt open for its lifetime. A request asked over another gives the outer
/// prompt back its marks when it ends, so that the server can still withdraw that one.
class RequestPrompt {
public:
    // The outer marks are copied in the initialisers, before the body overwrites them. The new
    // prompt starts as not withdrawn even if the one beneath it already was.
    RequestPrompt() : outer_open_(request_prompt_open), outer_withdrawn_(request_withdrawn) {
        request_prompt_open = true;
        request_withdrawn = false;
    }
    // Runs when the handler's lambda ends, so the marks are back before the answer is sent. The
    // abort request is cleared, not restored: it was meant for the prompt that has just closed.
    ~RequestPrompt() {
        request_prompt_open = outer_open_;
        request_withdrawn = outer_withdrawn_;
        request_abort_requested = false;
    }
    // A copy would put the outer marks back a second time, at the wrong moment.
    RequestPrompt(const RequestPrompt&) = delete;
    RequestPrompt& operator=(const RequestPrompt&) = delete;

private:
    bool outer_open_, outer_withdrawn_;
};

} // namespace

// Nothing is sent when the player picks no item or when too many questions are already open; the
// request simply ends.
int Receive_item_request() {
    std::uint8_t code = 0;
    const bool with_code = server_newer_than(ITEM_REQUEST_HAS_CODE_AFTER);
    if (const int n =
            with_code ? Packet_scan(rbuf, "%c%c", skip, code) : Packet_scan(rbuf, "%c", skip);
        n <= 0)
        return n;
    // While an item is being activated from a container, the question is asked even over an open
    // screen. Otherwise the request is queued in the layout it was read in, with the code just
    // where this server sends one, so that the replay can scan it again.
    if (container_activation_item == NO_ITEM && screen_held()) {
        return with_code ? Packet_pack(qbuf, "%c%c", PKT_ITEM_REQUEST, code)
                         : Packet_pack(qbuf, "%c", PKT_ITEM_REQUEST);
    }
    ask_server_question([&code] {
        set_filter_for(code);
        clear_topline();
        int mode = USE_EQUIP | USE_INVEN | USE_NAME;
        if (subinventory_open == MAIN_PACK) mode |= USE_SUBINVEN;
        // Must come after the subinventory flag is added, since it replaces the whole mode and not
        // a part of it.
        if (code == CODE_WEARABLE) mode = USE_EQUIP;
        int item = NO_ITEM;
        if (c_get_item(item, "Which item? ", mode))
            Packet_pack(wbuf, "%c%hd", PKT_ITEM_REQUEST, item);
    });
    return 1;
}

int Receive_choose_request() {
    std::int32_t book;
    if (const int n = Packet_scan(rbuf, "%c%d", skip, book); n <= 0) return n;
    if (screen_held()) return Packet_pack(qbuf, "%c%d", PKT_CHOOSE_REQUEST, book);
    ask_server_question([&book] {
        clear_topline();
        // -1 means that no spell was chosen, and then no answer goes out.
        if (const int spell = get_spell_from_book("choose", book); spell != -1)
            Packet_pack(wbuf, "%c%hd%hd", PKT_CHOOSE_REQUEST, book, spell);
    });
    return 1;
}

int Receive_direction_request() {
    if (const int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    // An open store screen also holds this request, which is not so for items and spells.
    if (screen_held() || store_screen_open) return Packet_pack(qbuf, "%c", PKT_DIRECTION_REQUEST);
    ask_server_question([] {
        int dir = 0;
        if (prompt_direction(dir)) Packet_pack(wbuf, "%c%c", PKT_DIRECTION_REQUEST, dir);
    });
    return 1;
}

// Unlike the three requests above, this and the next three always send an answer carrying the
// server's `id`. A cancelled or unasked question sends key 0.
int Receive_request_key() {
    std::int32_t id;
    std::string prompt;
    if (const int n = Packet_scan(rbuf, "%c%d%s", skip, id, prompt); n <= 0) return n;
    Key key = 0;
    ask_server_question([&] {
        const RequestPrompt open;
        if (!prompt_key(prompt, key)) key = 0;
    });
    Send_request_key_answer(id, key);
    return 1;
}

int Receive_request_amount() {
    std::int32_t id, max;
    std::string prompt;
    if (const int n = Packet_scan(rbuf, "%c%d%s%d", skip, id, prompt, max); n <= 0) return n;
    // Stays 0, and is sent so, when the question cannot be asked.
    std::int32_t amount = 0;
    ask_server_question([&] {
        const RequestPrompt open;
        amount = prompt_quantity(prompt, max);
    });
    Send_request_amount_answer(id, amount);
    return 1;
}

int Receive_request_string() {
    std::int32_t id;
    std::string prompt, text;
    if (const int n = Packet_scan(rbuf, "%c%d%s%s", skip, id, prompt, text); n <= 0) return n;
    // `text` arrives holding the server's suggested answer and is edited in place. It has to be
    // emptied both on a cancel and when the question was not asked, or the suggestion would go
    // back as if the player had entered it.
    const bool asked = ask_server_question([&] {
        const RequestPrompt open;
        if (!prompt_string(prompt, text, REQUEST_TEXT_MAX)) text.clear();
    });
    if (!asked) text.clear();
    Send_request_string_answer(id, text);
    return 1;
}

int Receive_request_yes_no() {
    std::int32_t id;
    std::string prompt;
    std::int8_t style = 0;
    const int n = server_newer_than(YES_NO_HAS_STYLE_AFTER)
                      ? Packet_scan(rbuf, "%c%d%s%c", skip, id, prompt, style)
                      : Packet_scan(rbuf, "%c%d%s", skip, id, prompt);
    if (n <= 0) return n;
    // The lambda may never run, so "no" has to be set beforehand.
    bool yes = false;
    ask_server_question([&] {
        const RequestPrompt open;
        yes = get_check3(prompt, style);
        // A withdrawn question is answered no, whatever its default made of the ESC.
        if (request_withdrawn) yes = false;
    });
    Send_request_yes_no_answer(id, yes ? 1 : 0);
    return 1;
}

// Comes in while a prompt waits for keys, as that wait serves the connection. It marks the
// innermost open prompt; with none open it is read and ignored, so it cannot cancel a later
// question.
int Receive_request_abort() {
    if (const int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    if (request_prompt_open) {
        request_abort_requested = true;
        request_withdrawn = true;
    }
    return 1;
}

// Stores the code for whoever waits on it. The spell packets set the same variable.
int Receive_reply_code() {
    std::int8_t code;
    if (const int n = Packet_scan(rbuf, "%c%c", skip, code); n <= 0) return n;
    reply_code = code;
    return 1;
}

int Receive_pause() {
    if (const int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    ask_server_question([] {
        // The order matters: pending output is shown first, then keys typed earlier are thrown
        // away so that they cannot end the pause before the player has seen it.
        Term_fresh();
        Term_flush_keys();
        read_key();
        // The held requests go in front of what is still unread, which may be half a packet.
        Net_process_queued();
    });
    return 1;
}
