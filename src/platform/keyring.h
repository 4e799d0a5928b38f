// The desktop key ring, where the remembered account password is kept. Every call gives up
// quickly when there is no key ring, so that the program never waits for one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Whether a key ring can be reached at all: a session bus must exist.
bool keyring_reachable();

/// The password stored for this account, if any.
std::optional<std::string> keyring_lookup(std::string_view account);
/// False when it could not be stored.
bool keyring_store(std::string_view account, std::string_view password);
bool keyring_forget(std::string_view account);

} // namespace platform
