// Files over the game connection: the server sends new script and library files, and the client
// uploads one of its files when the server's copy differs. Each transfer is a node of `xfer_list`
// under a 16-bit id. A download is written beside its destination and renamed over it at its end,
// so that a failed or broken-off one leaves the old file whole; an upload goes out a chunk per
// main-loop pass, each after the server acknowledged the one before.
#pragma once

#include "common/md5.h"
#include "common/version.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// The subcommands of the file packet, both ways.
enum XferCommand : std::uint8_t {
    XFER_NONE = 0,
    XFER_DATA = 1,
    XFER_END = 2,
    XFER_CHECKSUM_REQUEST = 3,
    XFER_ACK = 4,
    XFER_ERROR = 5,
    XFER_CHECKSUM = 6,
    XFER_NEW_FILE = 7,
};

enum XferFlag : std::uint16_t {
    XFER_ACKED = 1, ///< The peer answered the last step.
    XFER_UPLOAD = 2,
    XFER_AT_EOF = 8,
    XFER_CHECKSUM_PENDING = 16,
};

inline constexpr std::size_t XFER_DATA_MAX = 1024;
inline constexpr std::size_t XFER_NAME_MAX = 255;
inline constexpr std::uint16_t XFER_DOWNLOAD_CHUNK = 256;
/// Servers after this one compare MD5 digests, and take uploads in larger chunks.
inline constexpr version_type XFER_MD5_SINCE{4, 6, 1, 1, 0, 1};
inline constexpr int XFER_UPLOAD_CHUNK_MD5 = 1024;
inline constexpr int XFER_UPLOAD_CHUNK_OLD = 256;
/// The chunk size of an upload to the connected server.
int xfer_upload_chunk();

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

struct xfer_node {
    std::array<std::uint8_t, XFER_DATA_MAX> data{};
    std::string file_name; ///< As the peer names it.
    /// A download's file beside its destination; removed unless it replaced the destination.
    std::string temp_name;
    /// An upload's file, read a chunk at a time.
    OwnedFile file;
    std::int32_t connection = 0;
    std::uint16_t id = 0;
    std::uint16_t flags = 0;
    std::uint16_t chunksize = 0;

    bool is_download() const { return !temp_name.empty(); }

    xfer_node() = default;
    xfer_node(const xfer_node&) = delete;
    xfer_node& operator=(const xfer_node&) = delete;
    ~xfer_node();
};

struct FileTransferState {
    /// New nodes go to the front.
    std::list<xfer_node> xfer_list;
    std::uint32_t xfer_id_counter = 0;
    std::uint32_t xfer_temp_counter = 0;
    /// Set for the rest of the run once such a file was received.
    bool audio_lua_updated = false;
    bool guide_lua_updated = false;
};
inline FileTransferState file_transfer_state;
inline auto& xfer_list = file_transfer_state.xfer_list;
inline auto& xfer_id_counter = file_transfer_state.xfer_id_counter;
inline auto& xfer_temp_counter = file_transfer_state.xfer_temp_counter;
inline auto& audio_lua_updated = file_transfer_state.audio_lua_updated;
inline auto& guide_lua_updated = file_transfer_state.guide_lua_updated;

/// The file that a transfer's path names: "scpt/" in the script folder, "user/" in the user
/// folder, anything else in the library folder. None for a path that would leave its folder (it
/// holds "..", or begins with '/', '\' or '~'); every transfer and checksum goes through this.
std::optional<std::string> map_xfer_path(std::string_view path);

xfer_node* find_xfer(int id);
int count_xfers();
void remove_xfer(int id);
/// Ends every transfer; an unfinished download leaves its destination as it was.
void clear_xfers();

/// Subcommand 7. False, with `error` set to an errno value (0 for a refused path), when no
/// download could start.
bool start_download(int id, std::string_view path, int& error);
/// Appends a chunk; on a failed write the download is given up, its node removed and `error` set.
bool write_download(xfer_node& node, std::span<const std::uint8_t> bytes, int& error);
/// Subcommand 2: the download replaces its destination, and its node goes. False, with `error`
/// set to an errno value (0 for no such download), when the destination was not replaced.
bool finish_download(int id, int& error);

/// The peer acknowledged a step: an upload may send its next chunk; one whose end went out is
/// done.
void xfer_ack(int id);
/// The peer refused: the transfer ends.
void xfer_error(int id);

/// Sixteen zero bytes for a file that cannot be read.
Md5Digest md5_file(std::string_view path);
/// The checksum of servers before MD5: 0 for a file that cannot be read, 1 for an empty one.
std::uint32_t file_checksum(std::string_view path);

/// A digest as the packet carries it: four 32-bit values, most significant byte first.
std::array<std::uint32_t, 4> md5_words(const Md5Digest& digest);
Md5Digest md5_from_words(const std::array<std::uint32_t, 4>& words);

/// The server's answer to a checksum request, in the kind its version uses.
struct XferChecksum {
    std::optional<Md5Digest> md5;
    std::uint32_t old = 0;
};
/// The client's checksum of the file at that transfer path, of the kind the server uses.
XferChecksum client_checksum(std::string_view path);
/// Subcommand 6: equal checksums end the upload; otherwise it is announced and begins.
void compare_checksum(int id, const XferChecksum& theirs);

/// Asks the server for its checksum of the file; 1 when started, 0 for a path refused.
int request_file_upload(int connection, std::string_view path, int chunk_size);
/// Sends the next step of every upload that may go on; once per main-loop pass.
void do_xfers();

/// Fills the destination from `rbuf`'s read position and moves it on; 0, with nothing read, when
/// not all of the bytes have arrived.
int Net_read_raw(std::span<std::uint8_t> destination);

int Send_file_check(int connection, int id, std::string_view path);
int Send_file_init(int connection, int id, std::string_view path);
int Send_file_data(int connection, int id, std::span<const std::uint8_t> bytes);
int Send_file_end(int connection, int id);
/// The answers 4 and 5.
int Send_file_answer(int id, XferCommand answer);

/// Everything above as at start-up.
inline void reset_file_transfer_state() {
    file_transfer_state = {};
}
