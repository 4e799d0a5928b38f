// The pieces of the play packet that other packets repeat: the option bytes and the visual maps,
// each in the layout that the connected server reads.
#pragma once

#include "common/version.h"
#include "net/sockbuf.h"

/// Servers after this read all four visual tables at their full size.
inline constexpr version_type VISUAL_MAPS_FULL_AFTER{4, 6, 1, 2, 0, 0};

/// How many option bytes the connected server reads.
int option_byte_count();
/// False when they did not all fit; the caller drops the packet.
bool pack_option_bytes(Sockbuf& buffer);

enum class VisualMapCounts { by_server_version, full };
/// Packs the four tables and sets `map_char_width`. False when they did not all fit.
bool pack_visual_maps(Sockbuf& buffer, VisualMapCounts counts);
