// The sidebar: the strip at the main window's left edge, beside the map. Each field has one
// operation that draws it at once when its value arrives. Every operation but the party rows puts
// the cursor back, so that an update never disturbs a prompt being typed.
#pragma once

#include "common/colours.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int SIDEBAR_WIDTH = 13;

// Rows of the fields.
inline constexpr int ROW_RACE = 1;
inline constexpr int ROW_CLASS = 2;
inline constexpr int ROW_TITLE = 3;
inline constexpr int ROW_LEVEL = 4;
inline constexpr int ROW_EXP = 5;
inline constexpr int ROW_GOLD = 6;
inline constexpr int ROW_EXTRA_STATUS = 7;
inline constexpr int ROW_LAG_BAR = 8;
inline constexpr int ROW_FIRST_STAT = 9;
inline constexpr int ROW_SANITY = 15;
inline constexpr int ROW_AC = 16;
inline constexpr int ROW_HP = 17;
inline constexpr int ROW_MANA = 18;
inline constexpr int ROW_STAMINA = 19;
inline constexpr int ROW_STATUS_TEXT = 20;
inline constexpr int ROW_SECTOR = 21;
// In party mode.
inline constexpr int ROW_PARTY_HP = 8;
inline constexpr int ROW_PARTY_MANA = 9;
inline constexpr int ROW_FIRST_MEMBER = 11;
inline constexpr int ROWS_PER_MEMBER = 4;

inline constexpr int COL_AFK = 7;

/// A maximum or current value of the pools that the server does not give.
inline constexpr int NO_POOL_VALUE = -9999;

inline constexpr std::array<std::string_view, 6> stat_names{
    "STR: ", "INT: ", "WIS: ", "DEX: ", "CON: ", "CHR: "};
inline constexpr std::array<std::string_view, 6> stat_names_reduced{
    "Str: ", "Int: ", "Wis: ", "Dex: ", "Con: ", "Chr: "};

/// The six characters in which a stat is shown: above 18, a value counts hundredths past 18.
std::string format_stat_value(int value);

void show_race_class();
void show_title(std::string_view title);
void show_level_exp(int lev, int max_lev, int max_plv, int max_exp, int exp, int exp_next,
                    int exp_prev);
/// Draws the level and experience again from the player record.
void show_level_exp();
void show_gold(int au);

/// The flags of the extra-status packet, in its order.
using ExtraStatus = std::array<std::uint8_t, 15>;
void show_extra_status(const ExtraStatus& flags);

/// A ping's time in milliseconds; LAG_LOST for one that took too long, LAG_NONE for no value.
inline constexpr int LAG_LOST = 9999;
inline constexpr int LAG_NONE = -1;
void show_lag_bar(int ms);

void show_stat(int stat, bool highlight);
void show_sanity(Attr colour, std::string_view text);
void show_ac(int ac, bool highlight);
void show_hp(int max, int cur, bool bar, bool highlight);
void show_mana(int max, int cur, bool bar);
void show_stamina(int max, int cur, bool bar);
void show_party_member(int slot, Attr colour, std::string_view name, bool shown, int cur_hp,
                       int max_hp, int cur_sp, int max_sp);
void show_status_text(std::string_view text);
/// Blanks the recording marker, which the server's status text may be too short to cover.
void clear_recording_marker();
void show_afk(bool afk);
/// Colour 0 means that no monster is tracked: the row shows the sector again.
void show_monster_health(int stars, Attr colour);
void show_cut(int cut);

/// The huge bars below the sidebar on the big map: mana, sanity or hit points.
void draw_side_bar(int kind, int cur, int max);
void clear_side_panel();
/// Blanks the side panel and draws the bars that are on from the player record, as after their
/// options change.
void redraw_side_bars();
