/*
 * Gives Lua scripts a set of global functions and numbers for integer arithmetic, console output,
 * prompts, terminal drawing and packet sending. One table holds the constants fixed at compile
 * time, another pairs script names with functions. Small adapters stand between a script name and
 * a client function where argument or result types differ or a leading argument is dropped.
 * open_util_bindings installs both tables and the server's protocol number in a Lua state.
 * close_util_bindings hands over the same tables for removal, so an entry added to a table is
 * covered both ways.
 */
#include "bindings/functions.h"
#include "bindings/packages.h"
#include "common/term.h"
#include "net/send.h"
#include "script/packages.h"
#include "script/script_calls.h"
#include "state/server.h"
#include "ui/messages.h"
#include "ui/prompts.h"

namespace {

// The integer functions that scripts have in place of operators. A zero divisor, and the one
// quotient that overflows, give 0.
int mod(int a, int b) {
    // In C++ both a % 0 and INT_MIN % -1 are undefined and often trap, so neither divisor reaches
    // the operator. For -1 the shortcut is also exact, since every integer leaves remainder 0.
    // Otherwise the result takes the sign of a: mod(7, 3) is 1 and mod(-7, 3) is -1, so a script
    // that wraps an index must deal with negatives itself.
    return b == 0 || b == -1 ? 0 : a % b;
}
int band(int a, int b) {
    // band(6, 3) is 2. Lua counts 0 as true, so a script has to compare the result with 0 rather
    // than use it directly as a condition.
    return a & b;
}
int bor(int a, int b) {
    // Joins flags without counting a shared bit twice: bor(6, 3) is 7, where adding would give 9.
    return a | b;
}
int bxor(int a, int b) {
    return a ^ b;
}
int bshl(int a, int n) {
    // Shifting as unsigned lets bits fall off the top without signed overflow. The mask keeps the
    // count in 0 to 31, since a shift by the full width or more is undefined. So bshl(1, 33)
    // shifts by 1 and gives 2, and a count of -1 shifts by 31.
    return static_cast<int>(static_cast<unsigned>(a) << (static_cast<unsigned>(n) & 31u));
}
int bshr(int a, int n) {
    // a stays signed, so the sign bit is copied in from the left: bshr(-8, 1) is -4, and a
    // negative value ends at -1, never at 0. The count wraps at 32 as in bshl.
    return a >> (static_cast<unsigned>(n) & 31u);
}
int bnot(int a) {
    // Equals -a - 1, so bnot(0) is -1, all bits set. Together with band it clears a flag: band(7,
    // bnot(2)) is 5.
    return ~a;
}

// The script's player number is taken and not used: the own player is always meant.
bool script_dofile(int, std::string_view file) {
    // Folds the integer status into a bool, so any nonzero value, negative ones included, reaches
    // the script as true.
    return vell_dofile(file) != 0;
}
int script_exec(int, std::string_view code) {
    return exec_lua(code);
}
std::optional<std::string> script_string_exec(int, std::string_view code) {
    // The optional keeps a missing result apart from an empty string.
    return string_exec_lua_result(code);
}
bool check3(std::string_view prompt, bool style) {
    return get_check3(prompt, style ? 1 : 0);
}
int set_cursor(int visible) {
    // The script passes a number; any value but 0, negative ones included, becomes true.
    return Term_set_cursor(visible != 0);
}

// Senders whose packets carry a byte.
int send_map(std::int8_t mode) {
    // bind::function receives the function itself as a template argument, so the parameter type
    // written here is the one the binding works with. The signed byte limits mode to -128 to 127.
    return Send_map(mode);
}
int send_redraw(std::int8_t mode) {
    return Send_redraw(mode);
}
int send_king(std::uint8_t command) {
    // Unsigned, unlike the two senders above: the command ranges over 0 to 255.
    return Send_King(command);
}
int send_special_line(int kind, int line, std::string_view text) {
    return Send_special_line(kind, line, text);
}

// Names may share a value, so a number cannot be traced back to one name: 64 belongs to
// TERM_OLD_PVP, TERM_OLD2_BNW, TERMA_OFFSET, TERMA_DARK and PROJECT_KILL. Some groups follow a
// rule that a new entry must keep. Each TERMA_ colour is TERMA_OFFSET plus its TERM_ twin, as in
// 64 + 4 = 68 for TERMA_RED. MAX_HOOKS is one past the last hook, 51. The PROJECT_ values are
// single bits to be joined with bor: PROJECT_STOP and PROJECT_KILL give 72.
constexpr bind::Constant constants[] = {
    {"USE_EQUIP", 1},
    {"USE_INVEN", 2},
    {"USE_SUBINVEN", 4096},
    {"BASE_PALETTE_SIZE", 16},
    {"CLIENT_PALETTE_SIZE", 32},
    {"TERM_DARK", 0},
    {"TERM_WHITE", 1},
    {"TERM_SLATE", 2},
    {"TERM_ORANGE", 3},
    {"TERM_RED", 4},
    {"TERM_GREEN", 5},
    {"TERM_BLUE", 6},
    {"TERM_UMBER", 7},
    {"TERM_L_DARK", 8},
    {"TERM_L_WHITE", 9},
    {"TERM_VIOLET", 10},
    {"TERM_YELLOW", 11},
    {"TERM_L_RED", 12},
    {"TERM_L_GREEN", 13},
    {"TERM_L_BLUE", 14},
    {"TERM_L_UMBER", 15},
    {"TERM_MULTI", 16},
    {"TERM_POIS", 17},
    {"TERM_FIRE", 18},
    {"TERM_COLD", 19},
    {"TERM_ACID", 20},
    {"TERM_ELEC", 21},
    {"TERM_CONF", 22},
    {"TERM_SOUN", 23},
    {"TERM_SHAR", 24},
    {"TERM_LITE", 25},
    {"TERM_DARKNESS", 26},
    {"TERM_SHIELDM", 27},
    {"TERM_SHIELDI", 28},
    {"TERM_CURSE", 29},
    {"TERM_ANNI", 30},
    {"TERM_HALF", 31},
    {"TERM_OLD_BNW", 32},
    {"TERM_OLD_PVP", 64},
    {"TERM_PSI", 32},
    {"TERM_NEXU", 33},
    {"TERM_NETH", 34},
    {"TERM_DISE", 35},
    {"TERM_INER", 36},
    {"TERM_FORC", 37},
    {"TERM_GRAV", 38},
    {"TERM_TIME", 39},
    {"TERM_METEOR", 40},
    {"TERM_MANA", 41},
    {"TERM_DISI", 42},
    {"TERM_WATE", 43},
    {"TERM_ICE", 44},
    {"TERM_PLAS", 45},
    {"TERM_DETO", 46},
    {"TERM_NUKE", 47},
    {"TERM_UNBREATH", 48},
    {"TERM_HOLYORB", 49},
    {"TERM_HOLYFIRE", 50},
    {"TERM_HELLFIRE", 51},
    {"TERM_THUNDER", 52},
    {"TERM_LAMP", 53},
    {"TERM_LAMP_DARK", 54},
    {"TERM_EMBER", 55},
    {"TERM_STARLITE", 57},
    {"TERM_HAVOC", 58},
    {"TERM_SELECTOR", 59},
    {"TERM_SMOOTHPAL", 60},
    {"TERM_SEL_RED", 61},
    {"TERM_SEL_BLUE", 62},
    {"TERMA_OFFSET", 64},
    {"TERMA_DARK", 64},
    {"TERMA_WHITE", 65},
    {"TERMA_SLATE", 66},
    {"TERMA_ORANGE", 67},
    {"TERMA_RED", 68},
    {"TERMA_GREEN", 69},
    {"TERMA_BLUE", 70},
    {"TERMA_UMBER", 71},
    {"TERMA_L_DARK", 72},
    {"TERMA_L_WHITE", 73},
    {"TERMA_VIOLET", 74},
    {"TERMA_YELLOW", 75},
    {"TERMA_L_RED", 76},
    {"TERMA_L_GREEN", 77},
    {"TERMA_L_BLUE", 78},
    {"TERMA_L_UMBER", 79},
    {"TERM_BNW", 120},
    {"TERM_BNWM", 121},
    {"TERM_BNWSR", 122},
    {"TERM_BNWKS", 123},
    {"TERM_BNWKS2", 124},
    {"TERM_PVPBB", 125},
    {"TERM_PVP", 126},
    {"TERM_RESERVED", 127},
    {"TERM_HILITE_PLAYER", 128},
    {"TERM_OLD2_BNW", 64},
    {"TERM_OLD2_PVP", 128},
    {"TERM_OLD3_BNW", 248},
    {"TERM_OLD3_BNWM", 249},
    {"TERM_OLD3_BNWSR", 250},
    {"TERM_OLD3_BNWKS", 251},
    {"TERM_OLD3_BNWKS2", 252},
    {"TERM_OLD3_PVPBB", 253},
    {"TERM_OLD3_PVP", 254},
    {"TERM_RESERVED_RLE", 255},
    {"TERMX_START", 80},
    {"TERMX_AMT", 7},
    {"TERMX_BLUE", 80},
    {"TERMX_GREEN", 81},
    {"TERMX_RED", 82},
    {"TERMX_YELLOW", 83},
    {"TERMX_GREY", 84},
    {"TERMX_WHITE", 85},
    {"TERMX_PURPLE", 86},
    {"HOOK_MONSTER_DEATH", 0},
    {"HOOK_OPEN", 1},
    {"HOOK_GEN_QUEST", 2},
    {"HOOK_END_TURN", 3},
    {"HOOK_FEELING", 4},
    {"HOOK_NEW_MONSTER", 5},
    {"HOOK_GEN_LEVEL", 6},
    {"HOOK_BUILD_ROOM1", 7},
    {"HOOK_NEW_LEVEL", 8},
    {"HOOK_QUEST_FINISH", 9},
    {"HOOK_QUEST_FAIL", 10},
    {"HOOK_GIVE", 11},
    {"HOOK_CHAR_DUMP", 12},
    {"HOOK_INIT_QUEST", 13},
    {"HOOK_WILD_GEN", 14},
    {"HOOK_DROP", 15},
    {"HOOK_IDENTIFY", 16},
    {"HOOK_MOVE", 17},
    {"HOOK_STAIR", 18},
    {"HOOK_MONSTER_AI", 19},
    {"HOOK_PLAYER_LEVEL", 20},
    {"HOOK_WIELD", 21},
    {"HOOK_INIT", 22},
    {"HOOK_QUAFF", 23},
    {"HOOK_AIM", 24},
    {"HOOK_USE", 25},
    {"HOOK_ACTIVATE", 26},
    {"HOOK_ZAP", 27},
    {"HOOK_READ", 28},
    {"HOOK_CALC_BONUS", 29},
    {"HOOK_PLAYER_FLAGS", 30},
    {"HOOK_KEYPRESS", 31},
    {"HOOK_CHAT", 32},
    {"HOOK_MON_SPEAK", 33},
    {"HOOK_MKEY", 34},
    {"HOOK_BIRTH_OBJECTS", 35},
    {"HOOK_ACTIVATE_DESC", 36},
    {"HOOK_INIT_GAME", 37},
    {"HOOK_ACTIVATE_POWER", 38},
    {"HOOK_ITEM_NAME", 39},
    {"HOOK_SAVE_GAME", 40},
    {"HOOK_LOAD_GAME", 41},
    {"HOOK_LEVEL_REGEN", 42},
    {"HOOK_LEVEL_END_GEN", 43},
    {"HOOK_BUILDING_ACTION", 44},
    {"HOOK_PROCESS_WORLD", 45},
    {"HOOK_WIELD_SLOT", 46},
    {"HOOK_STORE_STOCK", 47},
    {"HOOK_STORE_BUY", 48},
    {"HOOK_GEN_LEVEL_BEGIN", 49},
    {"HOOK_GET", 50},
    {"HOOK_NPCTEST", 51},
    {"MAX_HOOKS", 52},
    {"PROJECT_JUMP", 1},
    {"PROJECT_BEAM", 2},
    {"PROJECT_THRU", 4},
    {"PROJECT_STOP", 8},
    {"PROJECT_GRID", 16},
    {"PROJECT_ITEM", 32},
    {"PROJECT_KILL", 64},
    {"PROJECT_HIDE", 128},
    {"PROJECT_STAY", 256},
    {"PROJECT_SELF", 512},
    {"PROJECT_DUMY", 1024},
    {"PROJECT_GRAV", 2048},
    {"PROJECT_PLAY", 4096},
    {"PROJECT_NORF", 8192},
    {"PROJECT_FULL", 16384},
    {"PROJECT_EVSG", 32768},
    {"PROJECT_NODO", 65536},
    {"PROJECT_LODF", 131072},
    {"PROJECT_NODF", 262144},
    {"PROJECT_RNAF", 524288},
    {"PROJECT_STAR", 1048576},
    {"PROJECT_TRAP", 2097152},
    {"PROJECTOR_UNUSUAL", -1000},
    {"PROJECTOR_TRAP", -1001},
    {"PROJECTOR_POTION", -1002},
    {"PROJECTOR_TERRAIN", -1003},
    {"PROJECTOR_MON_TRAP", -1004},
    {"PROJECTOR_EFFECT", -1005},
    {"PROJECTOR_PLAYER", -1006},
    {"PROJECTOR_RUNE", -1007},
    {"TRUE", 1},
    {"FALSE", 0},
};

// The quoted text is the global name a script calls and need not match the C++ name: get_check3
// runs check3, Send_map runs send_map. Listing a wrapped function in place of its adapter would
// change the argument types that scripts see. c_msg_print and Term_erase are cast to pick one
// overload by its signature, as an overloaded name alone does not settle the template argument.
// For Term_erase that is the form with three integers.
constexpr bind::Function functions[] = {
    bind::function<mod>("mod"),
    bind::function<band>("band"),
    bind::function<bor>("bor"),
    bind::function<bxor>("bxor"),
    bind::function<bshl>("bshl"),
    bind::function<bshr>("bshr"),
    bind::function<bnot>("bnot"),
    bind::function<script_dofile>("vell_dofile"),
    bind::function<script_exec>("exec_lua"),
    bind::function<script_string_exec>("string_exec_lua"),
    bind::function<cat_script>("cat_script"),
    bind::function<prt>("prt"),
    bind::function<c_prt>("c_prt"),
    bind::function<static_cast<void (*)(std::optional<std::string_view>)>(c_msg_print)>(
        "c_msg_print"),
    bind::function<get_check2>("get_check2"),
    bind::function<check3>("get_check3"),
    bind::function<Send_raw_key>("Send_raw_key"),
    bind::function<Send_telekinesis>("Send_telekinesis"),
    bind::function<Send_search>("Send_search"),
    bind::function<Send_walk>("Send_walk"),
    bind::function<Send_run>("Send_run"),
    bind::function<Send_drop>("Send_drop"),
    bind::function<Send_drop_gold>("Send_drop_gold"),
    bind::function<Send_tunnel>("Send_tunnel"),
    bind::function<Send_stay>("Send_stay"),
    bind::function<Send_toggle_search>("Send_toggle_search"),
    bind::function<Send_rest>("Send_rest"),
    bind::function<Send_go_up>("Send_go_up"),
    bind::function<Send_go_down>("Send_go_down"),
    bind::function<Send_open>("Send_open"),
    bind::function<Send_close>("Send_close"),
    bind::function<Send_bash>("Send_bash"),
    bind::function<Send_disarm>("Send_disarm"),
    bind::function<Send_wield>("Send_wield"),
    bind::function<Send_observe>("Send_observe"),
    bind::function<Send_take_off>("Send_take_off"),
    bind::function<Send_destroy>("Send_destroy"),
    bind::function<Send_inscribe>("Send_inscribe"),
    bind::function<Send_uninscribe>("Send_uninscribe"),
    bind::function<Send_autoinscribe>("Send_autoinscribe"),
    bind::function<Send_steal>("Send_steal"),
    bind::function<Send_quaff>("Send_quaff"),
    bind::function<Send_read>("Send_read"),
    bind::function<Send_aim>("Send_aim"),
    bind::function<Send_use>("Send_use"),
    bind::function<Send_zap>("Send_zap"),
    bind::function<Send_zap_dir>("Send_zap_dir"),
    bind::function<Send_fill>("Send_fill"),
    bind::function<Send_eat>("Send_eat"),
    bind::function<Send_activate>("Send_activate"),
    bind::function<Send_target>("Send_target"),
    bind::function<Send_target_friendly>("Send_target_friendly"),
    bind::function<Send_look>("Send_look"),
    bind::function<Send_msg>("Send_msg"),
    bind::function<Send_fire>("Send_fire"),
    bind::function<Send_throw>("Send_throw"),
    bind::function<Send_item>("Send_item"),
    bind::function<Send_ghost>("Send_ghost"),
    bind::function<send_map>("Send_map"),
    bind::function<Send_locate>("Send_locate"),
    bind::function<Send_store_purchase>("Send_store_purchase"),
    bind::function<Send_store_sell>("Send_store_sell"),
    bind::function<Send_store_leave>("Send_store_leave"),
    bind::function<Send_store_confirm>("Send_store_confirm"),
    bind::function<send_redraw>("Send_redraw"),
    bind::function<send_special_line>("Send_special_line"),
    bind::function<Send_party>("Send_party"),
    bind::function<Send_guild>("Send_guild"),
    bind::function<Send_purchase_house>("Send_purchase_house"),
    bind::function<Send_suicide>("Send_suicide"),
    bind::function<Send_options>("Send_options"),
    bind::function<Send_screen_dimensions>("Send_screen_dimensions"),
    bind::function<Send_master>("Send_master"),
    bind::function<Send_clear_buffer>("Send_clear_buffer"),
    bind::function<Send_clear_actions>("Send_clear_actions"),
    bind::function<send_king>("Send_King"),
    bind::function<Send_admin_house>("Send_admin_house"),
    bind::function<Send_spike>("Send_spike"),
    bind::function<Send_skill_mod>("Send_skill_mod"),
    bind::function<Send_store_examine>("Send_store_examine"),
    bind::function<Send_store_command>("Send_store_command"),
    bind::function<Send_activate_skill>("Send_activate_skill"),
    bind::function<Term_fresh>("Term_fresh"),
    bind::function<set_cursor>("Term_set_cursor"),
    bind::function<Term_gotoxy>("Term_gotoxy"),
    bind::function<Term_draw>("Term_draw"),
    bind::function<Term_addch>("Term_addch"),
    bind::function<Term_addstr>("Term_addstr"),
    bind::function<Term_putch>("Term_putch"),
    bind::function<Term_putstr>("Term_putstr"),
    bind::function<static_cast<int (*)(int, int, int)>(Term_erase)>("Term_erase"),
    bind::function<Term_clear>("Term_clear"),
    bind::function<Term_redraw>("Term_redraw"),
};

} // namespace

void open_util_bindings(lua_State* L) {
    bind::open_constants(L, constants);
    bind::open_functions(L, functions);
    // A run-time value cannot sit in the constexpr table, so it is published on its own.
    bind::open_global_number(L, "server_protocol", server_protocol);
}

void close_util_bindings(lua_State* L) {
    bind::close_constants(L, constants);
    bind::close_functions(L, functions);
    // Belongs to neither table and so needs its own removal, under the same name as on opening.
    bind::clear_global(L, "server_protocol");
}
