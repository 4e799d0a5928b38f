// The lag-o-meter: the echo times of the last pings as a bar graph with their figures.
#pragma once

/// Draws on the active terminal; `full` adds the key hints of the lag-o-meter screen.
void show_lag_meter(bool full);
/// The lag-o-meter screen of the Tab key: the meter, and keys that switch the sidebar's ping bar
/// and clear the history.
void lagometer_screen();
/// After every ping: the open lag-o-meter screen is drawn again, and the windows that show the
/// lag-o-meter are asked to.
void update_lag_meter();
