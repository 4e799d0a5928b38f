#include "wiring.h"

#include "client/character_overview.h"
#include "common/upcalls.h"
#include "net/net_hooks.h"
#include "state/mirror_window.h"

void wire_layers() {
    upcalls.refresh_mirror_window = mirror_main_screen;
    net_hooks.character_overview = character_overview;
}
