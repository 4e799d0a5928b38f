// Calls into the sound engine and the server's settings that are not built yet. Until they are,
// src/pending.cpp stands in.
#pragma once

#include "audio/hooks.h"

/// The server's client-feature word.
unsigned server_client_features();
