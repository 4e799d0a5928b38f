#include "wiring.h"

#include "common/upcalls.h"
#include "state/mirror_window.h"

void wire_layers() {
    upcalls.refresh_mirror_window = mirror_main_screen;
}
