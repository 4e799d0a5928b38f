// Placeholders for functions that are already called but not built yet. Whoever builds one deletes
// its placeholder; the file goes when the last one has.

// Weak, so that work in progress on a real definition links beside its placeholder.
#define PENDING [[gnu::weak]]

// ---- Front end

// ----

// ---- Keys, prompts and messages

// ----

// ---- Pref files, options and screenshots

// ----

// ---- Scripts

// ----

// ---- Connection and senders

// ----

// ---- Login and main loop

#include <optional>
#include <string_view>

PENDING void client_start(std::optional<std::string_view>, bool) {}

// ----

// ---- Sidebar, status line and sub-windows

// ----

// ---- Items, targets and server requests

// ----

// ---- Stores and auto-inscriptions

// ----

// ---- Script bindings, file transfer and the server list

// ----

// ---- Character sheet and death

// ----

// ---- Skills, spells and powers

// ----

// ---- Chat, recall, server pages, parties and administration

// ----

// ---- Macro and option menus

// ----

// ---- Guide, lore and knowledge

// ----

// ---- Audio and weather

PENDING void fade_out_all_audio() {}

// ----
