// The status line below the map: the character's conditions in fixed columns, and the depth or
// place name at its right end. On the big map the sidebar's rows below the sector line carry
// indicator letters. Like the sidebar's, each operation puts the cursor back.
#pragma once

#include "common/colours.h"

#include <cstdint>
#include <string_view>

inline constexpr int COL_HUNGER = 0;
inline constexpr int COL_BLIND = 8;
inline constexpr int COL_CONFUSED = 14;
inline constexpr int COL_AFRAID = 23;
inline constexpr int COL_POISONED = 30;
inline constexpr int COL_STATE = 39;
inline constexpr int COL_SPEED = 51;
inline constexpr int COL_BLOWS = 61;
inline constexpr int COL_SKILL_NOTICE = 62;
inline constexpr int COL_DEPTH = 69;
inline constexpr int COL_DEPTH_MARK = 77;

/// Bit 1 of the blindness and poison flags: hallucinating, diseased.
inline constexpr std::uint8_t STATUS_OTHER_KIND = 0x02;
/// The speed carries this bit when it is shown as a boost of its own.
inline constexpr int SPEED_MARKER = 0x100;
inline constexpr int SECTOR_UNKNOWN = 127;
inline constexpr int BLOWS_WRAITH = 255;
/// The value that asks the hunger field to draw its last value again.
inline constexpr int FOOD_REDRAW = -1;

void show_hunger(int food);
void show_blind_hallu(std::uint8_t flags);
void show_confused(bool confused);
void show_afraid(bool afraid);
void show_poisoned(std::uint8_t flags);
void show_state(bool paralyzed, bool searching, bool resting);
void show_stun(int stun);
void show_speed(int speed);
void show_bpr(int bpr, Attr colour);
void show_skill_notice(bool unspent);
void show_depth(int wx, int wy, int wz, bool named, Attr depth_colour, Attr sector_colour,
                std::string_view text);
void show_indicators(std::uint32_t flags);
