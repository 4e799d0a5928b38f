// Colour numbers, and the letters that name them in texts and pref files.
#pragma once

#include <cstdint>
#include <string_view>

/// The colour number of a cell.
using Attr = std::uint8_t;

// The base colours.
inline constexpr Attr TERM_DARK = 0;
inline constexpr Attr TERM_WHITE = 1;
inline constexpr Attr TERM_SLATE = 2;
inline constexpr Attr TERM_ORANGE = 3;
inline constexpr Attr TERM_RED = 4;
inline constexpr Attr TERM_GREEN = 5;
inline constexpr Attr TERM_BLUE = 6;
inline constexpr Attr TERM_UMBER = 7;
inline constexpr Attr TERM_L_DARK = 8;
inline constexpr Attr TERM_L_WHITE = 9;
inline constexpr Attr TERM_VIOLET = 10;
inline constexpr Attr TERM_YELLOW = 11;
inline constexpr Attr TERM_L_RED = 12;
inline constexpr Attr TERM_L_GREEN = 13;
inline constexpr Attr TERM_L_BLUE = 14;
inline constexpr Attr TERM_L_UMBER = 15;

// The animated colours, painted in a base colour that is chosen afresh each time.
inline constexpr Attr TERM_MULTI = 16;
inline constexpr Attr TERM_POIS = 17;
inline constexpr Attr TERM_FIRE = 18;
inline constexpr Attr TERM_COLD = 19;
inline constexpr Attr TERM_ACID = 20;
inline constexpr Attr TERM_ELEC = 21;
inline constexpr Attr TERM_CONF = 22;
inline constexpr Attr TERM_SOUN = 23;
inline constexpr Attr TERM_SHAR = 24;
inline constexpr Attr TERM_LITE = 25;
inline constexpr Attr TERM_DARKNESS = 26;
inline constexpr Attr TERM_SHIELDM = 27;
inline constexpr Attr TERM_SHIELDI = 28;
inline constexpr Attr TERM_CURSE = 29;
inline constexpr Attr TERM_ANNI = 30;
inline constexpr Attr TERM_HALF = 31;
inline constexpr Attr TERM_PSI = 32;
inline constexpr Attr TERM_NEXU = 33;
inline constexpr Attr TERM_NETH = 34;
inline constexpr Attr TERM_DISE = 35;
inline constexpr Attr TERM_INER = 36;
inline constexpr Attr TERM_FORC = 37;
inline constexpr Attr TERM_GRAV = 38;
inline constexpr Attr TERM_TIME = 39;
inline constexpr Attr TERM_METEOR = 40;
inline constexpr Attr TERM_MANA = 41;
inline constexpr Attr TERM_DISI = 42;
inline constexpr Attr TERM_WATE = 43;
inline constexpr Attr TERM_ICE = 44;
inline constexpr Attr TERM_PLAS = 45;
inline constexpr Attr TERM_DETO = 46;
inline constexpr Attr TERM_NUKE = 47;
inline constexpr Attr TERM_UNBREATH = 48;
inline constexpr Attr TERM_HOLYORB = 49;
inline constexpr Attr TERM_HOLYFIRE = 50;
inline constexpr Attr TERM_HELLFIRE = 51;
inline constexpr Attr TERM_THUNDER = 52;
inline constexpr Attr TERM_LAMP = 53;
inline constexpr Attr TERM_LAMP_DARK = 54;
inline constexpr Attr TERM_EMBER = 55;
inline constexpr Attr TERM_SPARK = 56;
inline constexpr Attr TERM_STARLITE = 57;
inline constexpr Attr TERM_HAVOC = 58;
inline constexpr Attr TERM_SELECTOR = 59;
inline constexpr Attr TERM_SMOOTHPAL = 60;
inline constexpr Attr TERM_SEL_RED = 61;
inline constexpr Attr TERM_SEL_BLUE = 62;
inline constexpr Attr TERM_BNW = 120;
inline constexpr Attr TERM_BNWM = 121;
inline constexpr Attr TERM_BNWSR = 122;
inline constexpr Attr TERM_BNWKS = 123;
inline constexpr Attr TERM_BNWKS2 = 124;
inline constexpr Attr TERM_PVPBB = 125;
inline constexpr Attr TERM_PVP = 126;

inline constexpr int BASE_PALETTE_SIZE = 16;

// These numbers name the palette entries after the base colours, in order.
inline constexpr Attr TERM_FIRST_EXTRA = 64;
inline constexpr Attr TERM_LAST_EXTRA = 86;

/// In a text, this byte and a colour letter switch the colour. Literals spell it "\377".
inline constexpr char COLOUR_CODE = '\377';

/// Letter n names colour n. Three colours have no letter of their own and show as 'w'.
inline constexpr std::string_view colour_letters =
    "dwsorgbuDWvyRGBUmpfcaeCSHLAMIwwhPxnTqFVtENQYilOkKjJXz23Zw014567";

/// -1 for a byte that names no colour.
int colour_letter_to_attr(char letter);
char colour_attr_to_letter(int attr);

/// One of the first `choices` of: red, green, blue, yellow, and on through all but black.
Attr random_base_colour(int choices);
