// The file packet: downloads of script and library files, answers to checksum requests, and the
// server's answers to an upload.

#include "net/file_transfer.h"
#include "common/format.h"
#include "handlers/packet_reader.h"
#include "handlers/receive.h"
#include "net/packet_types.h"
#include "net/sockbuf.h"
#include "script/interpreter.h"
#include "state/server.h"
#include "state/session.h"
#include "ui/guide_index.h"
#include "ui/messages.h"

#include <cerrno>

namespace {

constexpr std::int32_t data_header_bytes = 6;

/// Why a file the server sent could not be written, by its name here; nothing for a path that
/// was refused.
void report_transfer_failure(std::string_view path, int error) {
    if (error != 0) report_write_failure(map_xfer_path(path).value_or(std::string(path)), error);
}

/// Data: the chunk is consumed whole even when no download of this id can take it, so that its
/// bytes are never read as packets. A chunk too long to take ends its download: the file would
/// otherwise be installed with a hole where the chunk belonged.
int receive_data(PacketReader& packet, std::uint16_t id) {
    std::uint16_t length;
    if (!packet.scan("%hu", length)) return packet.failure();
    // Refused by its length before its bytes come: with its header it may not even fit the read
    // buffer.
    if (length > XFER_DATA_MAX) {
        if (const xfer_node* node = find_xfer(id); node && node->is_download()) remove_xfer(id);
        Net_drop_incoming(length);
        Send_file_answer(id, XFER_ERROR);
        return 1;
    }
    if (std::ssize(rbuf.unread()) < length) {
        Sockbuf_rollback(rbuf, data_header_bytes);
        return 0;
    }
    xfer_node* node = find_xfer(id);
    if (!node || !node->is_download()) {
        rbuf.ptr += length;
        Send_file_answer(id, XFER_ERROR);
        return 1;
    }
    std::array<std::uint8_t, XFER_DATA_MAX> chunk;
    const std::span bytes(chunk.data(), length);
    Net_read_raw(bytes);
    const std::string path = node->file_name;
    if (int error = 0; !write_download(*node, bytes, error)) {
        report_transfer_failure(path, error);
        c_msg_format("\377rWrite failed [%d]", int{id});
        return 0;
    }
    Send_file_answer(id, XFER_ACK);
    return 1;
}

/// The end of a download; the last of a batch restarts the interpreter on the new scripts. An
/// end that no download of ours awaits is refused and touches nothing: no file, no scripts.
void receive_end(std::uint16_t id) {
    const xfer_node* node = find_xfer(id);
    if (!node || !node->is_download()) {
        c_msg_print("\377rFile could not be written!");
        Send_file_answer(id, XFER_ERROR);
        return;
    }
    const std::string path = node->file_name;
    int error = 0;
    const bool written = finish_download(id, error);
    if (!written) report_transfer_failure(path, error);
    if (written) c_msg_format("\377gReceived file %d", int{id});
    else if (error == EACCES) c_msg_print("\377rNo access to lib directory!");
    else c_msg_print("\377rFile could not be written!");
    if (count_xfers() == 0) {
        c_msg_print("\377GReinitializing Lua");
        reinit_lua();
        if (audio_lua_updated) {
            c_msg_print("\377R* Audio information was updated - restarting the game is "
                        "recommended! *");
            c_msg_print("\377R   Without a restart, you might be hearing the wrong sound effects "
                        "or music.");
        }
        if (guide_lua_updated) after_lua_rebuild(read_guide_topic_lists);
    }
    Send_file_answer(id, written ? XFER_ACK : XFER_ERROR);
}

void receive_new_file(std::uint16_t id, const std::string& path) {
    if (no_lua_updates) {
        c_msg_format("\377yIgnoring update for file %s [%d]", path, int{id});
        Send_file_answer(id, XFER_ERROR);
        return;
    }
    int error = 0;
    if (!start_download(id, path, error)) {
        report_transfer_failure(path, error);
        if (error == EACCES) c_msg_print("\377rNo access to update files");
        Send_file_answer(id, XFER_ERROR);
        return;
    }
    c_msg_format("\377oReceiving updated file %s [%d]", path, int{id});
    if (path.find("audio.lua") != std::string::npos) audio_lua_updated = true;
    if (path.find("guide.lua") != std::string::npos) guide_lua_updated = true;
    Send_file_answer(id, XFER_ACK);
}

/// A path that the client would not map is answered as for a missing file.
void answer_checksum(std::uint16_t id, const std::string& path) {
    const XferChecksum ours = client_checksum(path);
    if (ours.md5) {
        const auto w = md5_words(*ours.md5);
        Packet_pack(wbuf, "%c%c%hd%u%u%u%u", PKT_FILE, XFER_CHECKSUM, id, w[0], w[1], w[2], w[3]);
    } else {
        Packet_pack(wbuf, "%c%c%hd%d", PKT_FILE, XFER_CHECKSUM, id, ours.old);
    }
}

int receive_checksum(PacketReader& packet, std::uint16_t id) {
    XferChecksum theirs;
    if (server_newer_than(XFER_MD5_SINCE)) {
        std::array<std::uint32_t, 4> w;
        if (!packet.scan("%u%u%u%u", w[0], w[1], w[2], w[3])) return packet.failure();
        theirs.md5 = md5_from_words(w);
    } else {
        std::int32_t old;
        if (!packet.scan("%d", old)) return packet.failure();
        theirs.old = static_cast<std::uint32_t>(old);
    }
    compare_checksum(id, theirs);
    return 1;
}

} // namespace

int Receive_file() {
    PacketReader packet;
    std::uint8_t command;
    std::uint16_t id;
    if (!packet.scan("%c%c%hu", skip, command, id)) return packet.failure();
    std::string path;
    switch (command) {
    case XFER_NONE: return 1;
    case XFER_DATA: return receive_data(packet, id);
    case XFER_END: receive_end(id); return 1;
    case XFER_CHECKSUM_REQUEST:
        if (!packet.scan("%s", path)) return packet.failure();
        answer_checksum(id, path);
        return 1;
    case XFER_ACK: xfer_ack(id); return 1;
    case XFER_ERROR: xfer_error(id); return 1;
    case XFER_CHECKSUM: return receive_checksum(packet, id);
    case XFER_NEW_FILE:
        if (!packet.scan("%s", path)) return packet.failure();
        receive_new_file(id, path);
        return 1;
    default: Send_file_answer(id, XFER_ERROR); return 1;
    }
}
