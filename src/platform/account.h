// Who the program runs as.
#pragma once

namespace platform {

/// The system's administrator, whom some programs refuse to run for without being told.
bool running_as_root();

} // namespace platform
