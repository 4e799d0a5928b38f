#include "wiring.h"

void wire_layers() {}
