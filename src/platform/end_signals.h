// The signals that tell the program to end (SIGTERM, SIGINT, SIGHUP). They are caught, so that
// the program ends through its own quit path and keeps its settings; a second one ends it at once.
#pragma once

namespace platform {

/// Installs the handlers. Call before the window system starts, which would otherwise take
/// SIGTERM and SIGINT for itself.
void catch_end_signals();

/// The signal that arrived, once: 0 when none has, or it was taken already.
int take_end_signal();

} // namespace platform
