// The store packets: opening the store screen, its actions, what the server draws on it, its
// closing, the two questions of a trade, and the server's own text page. Also the request to
// inscribe a new pack item by the player's rules.

#include "screens/store.h"
#include "common/format.h"
#include "common/term.h"
#include "handlers/receive.h"
#include "handlers/server_question.h"
#include "menus/server_pager.h"
#include "net/packet.h"
#include "net/send.h"
#include "screens/subwindows.h"
#include "state/options.h"
#include "state/server.h"
#include "state/store.h"
#include "state/text_pages.h"
#include "ui/auto_pickup.h"
#include "ui/key_reader.h"
#include "ui/prompts.h"
#include "ui/text_output.h"

#include <cstdint>
#include <string>

namespace {

// These handlers turn store and trade packets into global store state, drawing and replies. A
// packet is read in full before its values are checked, so that an ignored one still leaves the
// buffer at the next. Store data is kept whether or not the screen is open, whereas loose text,
// characters and row clearing are dropped without it. An open screen is told of new store data or
// of its closing through flags and is not redrawn or closed from here. Questions go through
// ask_server_question, and just a yes puts a byte in wbuf.
constexpr version_type STORE_INFO_HAS_PRICE_LEVEL_AFTER{4, 7, 4, 2};
constexpr version_type STORE_INFO_HAS_SYMBOL_AFTER{4, 4, 7, 0};
// Each of these is the whole reply: one byte without any data behind it.
constexpr std::uint8_t PKT_CONFIRM_YES = 76, PKT_SALE_ACCEPTED = 109;
constexpr int SCREEN_WIDTH = 80;

std::string cut_store_text(std::string text) {
    if (text.size() > STORE_TEXT_MAX) text.resize(STORE_TEXT_MAX);
    return text;
}

/// The store screen draws nothing of its own beyond the grid; the cursor stays hidden.
void hide_cursor() {
    Term_park_cursor();
}

} // namespace

int Receive_store_info() {
    std::int16_t number, count;
    std::string name, title;
    std::int32_t max_value;
    // Defaults for what older servers leave out. The price level starts from the current one, so a
    // packet without it changes nothing.
    std::uint8_t attr = 2, symbol = '?', price_level = store_price_level;
    int n;
    if (server_newer_than(STORE_INFO_HAS_PRICE_LEVEL_AFTER))
        n = Packet_scan(rbuf, "%c%hd%s%s%hd%d%c%c%c", skip, number, name, title, count, max_value,
                        attr, symbol, price_level);
    else if (server_newer_than(STORE_INFO_HAS_SYMBOL_AFTER))
        n = Packet_scan(rbuf, "%c%hd%s%s%hd%d%c%c", skip, number, name, title, count, max_value,
                        attr, symbol);
    else n = Packet_scan(rbuf, "%c%hd%s%s%hd%d", skip, number, name, title, count, max_value);
    if (n <= 0) return n;
    store_number = number;
    store_name = cut_store_text(name);
    store_title = cut_store_text(title);
    // The stock arrays hold no more than this; a larger count would reach past them.
    store_item_count = count < 0 ? 0 : std::min<int>(count, STORE_STOCK_MAX);
    store_max_value = max_value;
    store_attr = attr;
    store_symbol = symbol;
    store_price_level = price_level;
    // With the screen already open, the redraw is only requested and the handler returns. The
    // state above must be complete by then.
    if (store_screen_open) {
        store_redraw_pending = true;
        return 1;
    }
    // Tests the received count, since store_item_count is zero both for an empty stock and for a
    // negative count, which stands for no stock display.
    if (count < 0) display_store_no_stock();
    else display_store();
    return 1;
}

int Receive_store_action() {
    std::int8_t index;
    std::uint16_t flow, id, spare;
    std::string label;
    std::uint8_t attr, key, flags;
    if (const int n = Packet_scan(rbuf, "%c%c%hu%hu%s%c%c%hu%c", skip, index, flow, id, label, attr,
                                  key, spare, flags);
        n <= 0)
        return n;
    // The index is signed, so a byte of 255 arrives as -1; both ends need checking before the
    // array is written.
    if (index < 0 || index >= STORE_ACTIONS) return 1;
    store_actions[index] = {flow, id, cut_store_text(label), attr, key, spare, flags};
    if (store_screen_open) display_store_actions();
    return 1;
}

// The row and column are the server's, used as they come. The text is scanned even when no store
// is open, to get past it.
int Receive_store_text() {
    std::int8_t row, column;
    std::uint8_t attr;
    std::string text;
    if (const int n = Packet_scan(rbuf, "%c%c%c%c%s", skip, row, column, attr, text); n <= 0)
        return n;
    if (!store_screen_open) return 1;
    const DrawOnStoreScreen on_store;
    c_put_text(attr, text, row, column);
    hide_cursor();
    return 1;
}

int Receive_store_char() {
    std::uint8_t row, column, attr, ch;
    if (const int n = Packet_scan(rbuf, "%c%c%c%c%c", skip, row, column, attr, ch); n <= 0)
        return n;
    if (!store_screen_open) return 1;
    const DrawOnStoreScreen on_store;
    c_put_text(attr, std::string(1, static_cast<char>(ch)), row, column);
    hide_cursor();
    return 1;
}

int Receive_store_clear_rows() {
    std::int8_t first, last;
    if (const int n = Packet_scan(rbuf, "%c%c%c", skip, first, last); n <= 0) return n;
    if (!store_screen_open) return 1;
    const DrawOnStoreScreen on_store;
    // Both ends are included, and a first row beyond the last clears nothing. The counter is an
    // int, so a last row of 127 cannot wrap it.
    for (int row = first; row <= last; ++row)
        c_put_text(TERM_WHITE, std::string(SCREEN_WIDTH, ' '), row, 0);
    hide_cursor();
    return 1;
}

// Only raises the request and clears the names; the screen is not taken down in this handler.
int Receive_store_leave() {
    if (const int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    store_leave_requested = true;
    clear_store_names();
    return 1;
}

// A refusal sends nothing: the server hears only of a yes.
int Receive_confirm() {
    std::string question;
    if (const int n = Packet_scan(rbuf, "%c%s", skip, question); n <= 0) return n;
    ask_server_question([&] {
        if (get_check2(question, false)) Packet_pack(wbuf, "%c", PKT_CONFIRM_YES);
    });
    return 1;
}

// Asks before a sale unless no_verify_sell is set, in which case the acceptance goes out at once.
int Receive_sell() {
    std::int32_t price;
    if (const int n = Packet_scan(rbuf, "%c%d", skip, price); n <= 0) return n;
    bool accepted = no_verify_sell;
    if (!accepted) {
        // The answer is read right after this call. Should the question not be put, accepted stays
        // false and nothing is sent.
        ask_server_question([&] {
            accepted =
                get_check2(store_number == STORE_DONATION ? std::string("Really donate it?")
                                                          : format_str("Accept %d gold?", price),
                           false);
        });
    }
    if (accepted) Packet_pack(wbuf, "%c", PKT_SALE_ACCEPTED);
    return 1;
}

int Receive_text_page_open() {
    if (const int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    ask_server_question([] {
        // Set before the pager starts, to choose the page it opens.
        special_file_number = PAGE_ITEM_DETAILS;
        browse_special_file();
    });
    return 1;
}

int Receive_auto_inscribe() {
    std::int8_t slot;
    if (const int n = Packet_scan(rbuf, "%c%c", skip, slot); n <= 0) return n;
    // The slot is passed on as a signed byte, without a range check here.
    apply_auto_inscription(slot, false);
    return 1;
}
