// Two jobs of the options menu that outside programs do: unpacking a sound or music pack that the
// player put beside the program, with the 7-Zip archiver, and downloading the guide anew, with
// wget. Both wait for the program to end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings.h"

void install_audio_pack();
/// The guide is replaced only by a whole download.
void update_guide(std::string_view address = settings::guide_download_url);

/// One entry of an archive's listing.
struct ArchiveEntry {
    std::string path;
    bool folder = false;
    bool link = false;
};
/// The entries of 7-Zip's technical listing ("l -slt").
std::vector<ArchiveEntry> parse_archive_listing(std::string_view listing);

/// The top folder that a pack unpacks into: the first folder entry, which must lie at the top
/// and begin with the kind's word ("sound" or "music"). Nothing when there is none.
std::optional<std::string> pack_top_folder(const std::vector<ArchiveEntry>& entries,
                                           std::string_view kind);
/// Every entry is a plain file or folder inside the top folder, so that unpacking it writes
/// nothing elsewhere.
bool pack_stays_in_folder(const std::vector<ArchiveEntry>& entries, std::string_view folder);
