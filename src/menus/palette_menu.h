// The colour palette screen: the sixteen base colours, the colour-blind palettes, one colour by
// its red, green and blue, and the palette saved to and read from the settings file.
#pragma once

void palette_menu();
