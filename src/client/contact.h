// The raw contact exchange that opens every connection, before any packet of the game protocol.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint32_t CONTACT_MAGIC = 12345;

/// The name that the contact packet gives for this machine: its canonical name, or its plain name
/// where that does not resolve (a server refuses an empty one). At most 80 characters.
std::string contact_host_name();

/// The packet as it goes on the wire: who is calling, from where, and which client.
std::string contact_packet(int local_port, std::string_view host_name);

struct ContactReply {
    enum class Kind { answered, silent, invalid } kind = Kind::silent;
    int status = 0;
};

/// Waits up to ten seconds for the whole reply. Takes no byte beyond it. On an answer,
/// `contact_flags` and `server_version` are set.
ContactReply await_contact_reply(int socket);

/// The text that ends the program for a status that does not let the login go on; empty for 0
/// and 3.
std::string contact_status_text(int status);
