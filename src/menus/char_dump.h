// The character dump: a text file in the user folder with the three pages of the character sheet as
// they show, the skill chart, the equipment and pack, the last messages, the screen around the
// character and the unique monsters slain.
#pragma once

#include <string>
#include <string_view>

/// 0 when written, -1 when not. The name is relative to the user folder. Quiet: no success message.
int write_char_dump(std::string_view file_name, bool quiet);

/// The text of a dump, as write_char_dump() writes it.
std::string char_dump_text();

/// "Filename(you can post it to ...): ", with the ladder site that the knowledge menu opens.
std::string dump_file_prompt();
