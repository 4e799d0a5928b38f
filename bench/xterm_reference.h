// The terminal that the map frame is measured against: xterm paints the same 66x44 cells of
// changing colours, and the time runs from writing their bytes to its terminal until the X server
// shows the last of them (a marker cell written after the map, read back from the screen).
#pragma once

#include <optional>

/// Run by xterm: measures its frames and writes their median, in milliseconds, to the file.
int xterm_child(const char* result_path);

/// Starts xterm on the display with this program inside it. The median frame in milliseconds,
/// or nothing when xterm is not there or could not be measured.
std::optional<double> xterm_frame_milliseconds();
