// The macro wizard of the macro menu: it builds an action from a game action and what it applies
// to, with a targeting method, chains several actions with delays between them, and binds the
// result to a key.
#pragma once

#include <string>
#include <string_view>

void macro_wizard();

/// The delay in milliseconds that the wizard suggests for the average ping time.
int suggested_delay(int ping_ms);
/// The two digits of a delay in tenths of a second for the milliseconds typed, or nothing for
/// no delay.
std::string delay_digits(int milliseconds);
