// Browsing the message logs a screen at a time, and writing them to text files.
#pragma once

#include <string>
#include <string_view>

/// Every message of the game, repeats folded into one line. Ctrl-P.
void show_message_recall();
/// Chat and the messages marked important. Ctrl-O.
void show_important_message_recall();

/// The newest `max` messages of the main log, oldest first, repeats folded. `chat` keeps only the
/// messages marked important; `clean` drops colour codes, where otherwise each 0xFF is written
/// as '{'.
std::string messages_text(int max, bool chat, bool clean);

/// A dump file with a header line in the user folder, reported on the top line. 0 when it was
/// written whole, -1 otherwise; a file of that name is then left as it was.
int dump_message_log(std::string_view name, int max, bool chat);
