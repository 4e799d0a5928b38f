// Birth files: the choices a character was created with, kept in the user folder so that its next
// creation can offer them again.
#pragma once

#include <string_view>

enum class BirthSource { current, previous };

/// Reports a failure on the message line.
void save_birth_file(std::string_view name, BirthSource which);
/// Fills the previous choices. A missing or short file is not reported.
void load_birth_file(std::string_view name);
