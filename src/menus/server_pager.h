// Paging through a text that the server holds: every page is asked for, and the server's lines
// are drawn under the pager as they arrive.
#pragma once

/// Shows `special_file_number` until the player leaves.
void browse_special_file();
/// The pager's prompt line with the lines shown and the lines of the file.
void draw_special_file_prompt();
