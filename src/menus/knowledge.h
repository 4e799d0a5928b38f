// The knowledge menu: the server's lists and pages, the local lore and spoiler files, the
// message histories, the guide, and the folders and web pages of the client.
#pragma once

#include <string>
#include <string_view>
#include <utility>

void knowledge_menu();

/// A web address with the player's mode and the server's name, percent-encoded.
std::string address_with_query(std::string_view address, bool everlasting, std::string_view server);
/// How a long path is split over the two rows beside the config entry.
std::pair<std::string, std::string> split_config_path(std::string_view path);
