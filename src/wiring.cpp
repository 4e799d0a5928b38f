#include "wiring.h"

#include "common/upcalls.h"
#include "net/net_hooks.h"
#include "screens/subwindows.h"
#include "state/birth.h"
#include "state/mirror_window.h"

void wire_layers() {
    upcalls.refresh_mirror_window = mirror_main_screen;
    upcalls.refresh_subwindows = update_subwindows;

    net_hooks.chosen_trait = [] { return int{birth_choices.trait}; };
    net_hooks.chosen_stats = [] { return birth_choices.stats; };
}
