// The mirror window: a copy of the main window's map, for a window whose contents ask for the
// mini-map, without the message line, the sidebar and the status line.
#pragma once

/// Brings the mirror window up to date. Run whenever the client waits for a key.
void mirror_main_screen();
