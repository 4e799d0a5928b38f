// Calls into the sound engine, which are now real: this header stays for the files that include it.
#pragma once

#include "audio/hooks.h"
