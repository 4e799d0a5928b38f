// The files that carry the chat history and the guide bookmarks from one run to the next.
#pragma once

void load_chat_history();
/// Writes nothing while the history is empty.
void save_chat_history();
void load_guide_bookmarks();
/// Rewrites the file, empty when no bookmark is set; nothing before the bookmarks were loaded.
void save_guide_bookmarks();
