// The program's shared records, terminals and hooks as a fresh start of the program has them, so
// that each test starts from a clean client whatever ran before it in the same process.
#pragma once

/// Notes the process's environment as the tests start, for reset_client() to bring back.
void remember_start_environment();

/// Closes the interpreter and the mixer, gives every shared variable its value at start-up and
/// brings back the environment of the start.
void reset_client();
