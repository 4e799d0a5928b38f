// The font screen: the bitmap font of each window, and which sub-windows are shown.
#pragma once

void font_menu();
