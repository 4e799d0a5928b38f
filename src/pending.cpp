// Placeholders for functions that are already called but not built yet. Whoever builds one deletes
// its placeholder; the file goes when the last one has.

#include "common/term.h"
#include "handlers/packet_reader.h"
#include "handlers/receive.h"
#include "net/packet.h"
#include "state/server.h"
#include "state/text_pages.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

// Weak, so that work in progress on a real definition links beside its placeholder.
#define PENDING [[gnu::weak]]

#include "common/format.h"
#include "common/term.h"
#include "common/upcalls.h"
#include "net/send.h"
#include "script/packages.h"
#include "state/pending.h"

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

// ----

// ---- Sidebar, status line and sub-windows

// ----

// ---- Items, targets and server requests

// ----

// ---- Stores and auto-inscriptions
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

PENDING void start_falling_weather(const FallingWeather&) {}
PENDING void stop_falling_weather() {}
// ----
