// The system clipboard, as plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// False when there is no clipboard to write to.
bool clipboard_set_text(std::string_view text);
/// Nothing when there is no clipboard or no text on it.
std::optional<std::string> clipboard_text();

} // namespace platform
