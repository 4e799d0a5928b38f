/*
 * Runs uploads and downloads as small state machines, one node of `xfer_list` each, looked up by
 * id when something arrives for it. A download passes through start_download, write_download for
 * each chunk and finish_download. An upload starts in request_file_upload, waits for
 * compare_checksum to find a difference, and then alternates between do_xfers, which sends a step
 * and clears XFER_ACKED, and xfer_ack, which sets it again. Taking a node off the list ends its
 * transfer, and the destructor cleans up the files.
 */
#include "net/file_transfer.h"

#include "common/paths.h"
#include "common/random.h"
#include "net/packet.h"
#include "net/packet_types.h"
#include "net/sockbuf.h"
#include "platform/files.h"
#include "state/server.h"

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::string_view script_prefix = "scpt/";
constexpr std::string_view user_prefix = "user/";
constexpr std::size_t file_block = 4096;

// The older checksum works modulo the largest prime below 65536.
constexpr std::uint32_t checksum_modulus = 65521;
constexpr std::uint32_t low_half = 0xFFFF;

constexpr std::string_view temp_suffix_letters =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int temp_suffix_length = 3;

std::string cut_name(std::string_view name) {
    return std::string(name.substr(0, XFER_NAME_MAX));
}

/// A draw of 62 ends the suffix early, as the end of the letter table would.
std::string temp_suffix() {
    std::string suffix;
    for (int i = 0; i < temp_suffix_length; ++i) {
        const int letter = rand_below(static_cast<int>(temp_suffix_letters.size()) + 1);
        if (letter >= static_cast<int>(temp_suffix_letters.size())) break;
        suffix += temp_suffix_letters[static_cast<std::size_t>(letter)];
    }
    return suffix;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

/// Reads a file block by block; false when it cannot be opened.
template <typename Block>
bool read_blocks(std::string_view transfer_path, Block block) {
    const auto path = map_xfer_path(transfer_path);
    if (!path) return false;
    OwnedFile file(std::fopen(path->c_str(), "rb"));
    if (!file) return false;
    std::array<char, file_block> buffer;
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get()))
        block(std::string_view(buffer.data(), n));
    return true;
}

// The counter is wider than an id, which is its low 16 bits: after 65535 it reaches 65536, whose
// low half is 0, and the loop steps on to 65537, giving id 1.
std::uint16_t next_upload_id() {
    // Id 0 means no transfer.
    do ++xfer_id_counter;
    while ((xfer_id_counter & low_half) == 0);
    return static_cast<std::uint16_t>(xfer_id_counter);
}

} // namespace

xfer_node::~xfer_node() {
    file.reset();
    // An unfinished or failed download takes its temporary file with it here; finish_download
    // empties the name once the file has moved.
    if (!temp_name.empty()) platform::remove_path(temp_name);
}

std::optional<std::string> map_xfer_path(std::string_view path) {
    std::string_view folder = lib_dir;
    if (path.starts_with(script_prefix)) {
        folder = script_dir;
        path.remove_prefix(script_prefix.size());
    } else if (path.starts_with(user_prefix)) {
        folder = user_dir;
        path.remove_prefix(user_prefix.size());
    }
    // The check comes after the prefix is cut off, because the rest is what gets joined: "scpt//a"
    // begins with a letter, but its remainder "/a" is refused.
    if (!stays_within_folder(path)) return std::nullopt;
    return join_path(folder, path);
}

xfer_node* find_xfer(int id) {
    const auto it = std::find_if(xfer_list.begin(), xfer_list.end(),
                                 [id](const xfer_node& node) { return node.id == id; });
    // List nodes do not move, so the pointer holds until this node is removed, whatever else is
    // added or erased.
    return it == xfer_list.end() ? nullptr : &*it;
}

int count_xfers() {
    return static_cast<int>(xfer_list.size());
}

void remove_xfer(int id) {
    const auto it = std::find_if(xfer_list.begin(), xfer_list.end(),
                                 [id](const xfer_node& node) { return node.id == id; });
    if (it != xfer_list.end()) xfer_list.erase(it);
}

void clear_xfers() {
    xfer_list.clear();
}

// The folder and an empty temporary file come first and the node last, so that a failure on the
// way leaves nothing in `xfer_list`.
bool start_download(int id, std::string_view path, int& error) {
    error = 0;
    const auto destination = map_xfer_path(path);
    if (!destination) return false;
    // A new file may come with a new folder, within the folder that its path names.
    if (!platform::make_directories(folder_of(*destination))) {
        error = platform::last_error();
        return false;
    }
    // Sharing the destination's folder keeps the final rename within one file system. The counter
    // separates the downloads of one run, and the random letters make a clash with a leftover file
    // unlikely.
    std::string temp_name = folder_of(*destination) + "/xfer_" +
                            std::to_string(xfer_temp_counter++) + "." + temp_suffix();
    if (!platform::write_file(temp_name, {})) {
        error = platform::last_error();
        return false;
    }
    xfer_node& node = xfer_list.emplace_front();
    node.flags = XFER_ACKED;
    node.chunksize = XFER_DOWNLOAD_CHUNK;
    node.id = static_cast<std::uint16_t>(id);
    node.file_name = cut_name(path);
    node.temp_name = std::move(temp_name);
    return true;
}

bool write_download(xfer_node& node, std::span<const std::uint8_t> bytes, int& error) {
    error = 0;
    const std::size_t n = std::min(bytes.size(), node.data.size());
    std::copy_n(bytes.begin(), n, node.data.begin());
    const std::string_view chunk(reinterpret_cast<const char*>(node.data.data()), n);
    if (node.is_download() && platform::append_to_file(node.temp_name, chunk)) return true;
    error = node.is_download() ? platform::last_error() : EBADF;
    std::fputs("Error: fwrite failed in local_file_write\n", stderr);
    // This destroys `node`, so neither this function nor its caller may use the reference after a
    // false result.
    remove_xfer(node.id);
    return false;
}

bool finish_download(int id, int& error) {
    error = 0;
    xfer_node* node = find_xfer(id);
    if (!node) return false;
    const auto destination = map_xfer_path(node->file_name);
    bool replaced = false;
    if (destination && node->is_download()) {
        replaced = platform::rename_file(node->temp_name, *destination);
        if (replaced) node->temp_name.clear();
        else error = platform::last_error();
    }
    // The node goes whether or not the rename worked; after a failed one its destructor deletes
    // the temporary file.
    remove_xfer(id);
    return replaced;
}

void xfer_ack(int id) {
    xfer_node* node = find_xfer(id);
    if (!node) return;
    if (node->flags & XFER_UPLOAD) node->flags |= XFER_ACKED;
    if (node->flags & XFER_AT_EOF) remove_xfer(id);
}

void xfer_error(int id) {
    remove_xfer(id);
}

Md5Digest md5_file(std::string_view path) {
    md5_context context = md5_init();
    if (!read_blocks(path, [&context](std::string_view block) { md5_update(context, block); }))
        return {};
    return md5_final(context);
}

// Each block adds its bytes to the low half; the high half is twice the same sum, so it is not
// carried over, and the block size does not affect the result. For a file holding just "A" (65), s
// is 1 + 65 = 66 and the value 132 << 16 | 66.
std::uint32_t file_checksum(std::string_view path) {
    std::uint32_t value = 1;
    const bool read = read_blocks(path, [&value](std::string_view block) {
        std::uint32_t s = value & low_half;
        for (const char c : block) s += static_cast<unsigned char>(c);
        value = ((2 * s) % checksum_modulus) << 16 | (s % checksum_modulus);
    });
    return read ? value : 0;
}

std::array<std::uint32_t, 4> md5_words(const Md5Digest& digest) {
    std::array<std::uint32_t, 4> words{};
    for (std::size_t i = 0; i < digest.size(); ++i) words[i / 4] = words[i / 4] << 8 | digest[i];
    return words;
}

Md5Digest md5_from_words(const std::array<std::uint32_t, 4>& words) {
    Md5Digest digest;
    for (std::size_t i = 0; i < digest.size(); ++i)
        digest[i] = static_cast<std::uint8_t>(words[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

XferChecksum client_checksum(std::string_view path) {
    if (server_newer_than(XFER_MD5_SINCE)) return {md5_file(path), 0};
    return {std::nullopt, file_checksum(path)};
}

void compare_checksum(int id, const XferChecksum& theirs) {
    xfer_node* node = find_xfer(id);
    // Only the first answer counts: once the upload has begun the pending flag is gone, and a
    // repeated answer would otherwise reopen the file in mid-transfer.
    if (!node || !(node->flags & XFER_CHECKSUM_PENDING)) return;
    const XferChecksum ours = client_checksum(node->file_name);
    if (ours.md5 == theirs.md5 && ours.old == theirs.old) {
        remove_xfer(id);
        return;
    }
    const auto path = map_xfer_path(node->file_name);
    if (path) node->file.reset(std::fopen(path->c_str(), "rb"));
    if (!node->file) {
        remove_xfer(id);
        return;
    }
    // Plain assignment drops XFER_CHECKSUM_PENDING and leaves XFER_ACKED unset, so no data goes
    // out until the server has acknowledged the announcement below.
    node->flags = XFER_UPLOAD;
    Send_file_init(node->connection, id, node->file_name);
}

int xfer_upload_chunk() {
    return server_newer_than(XFER_MD5_SINCE) ? XFER_UPLOAD_CHUNK_MD5 : XFER_UPLOAD_CHUNK_OLD;
}

int request_file_upload(int connection, std::string_view path, int chunk_size) {
    if (!map_xfer_path(path)) return 0;
    xfer_node& node = xfer_list.emplace_front();
    node.id = next_upload_id();
    node.connection = connection;
    node.flags = XFER_CHECKSUM_PENDING;
    // A size of 5000 becomes 1024, the size of the node's buffer, and a negative one 0, which
    // do_xfers later replaces.
    node.chunksize = static_cast<std::uint16_t>(std::clamp<int>(chunk_size, 0, XFER_DATA_MAX));
    node.file_name = cut_name(path);
    Send_file_check(connection, node.id, node.file_name);
    return 1;
}

void do_xfers() {
    for (xfer_node& node : xfer_list) {
        // Both flags must be set: XFER_UPLOAD alone means that a step is out and its
        // acknowledgement still due.
        if (!node.id || (node.flags & (XFER_ACKED | XFER_UPLOAD)) != (XFER_ACKED | XFER_UPLOAD))
            continue;
        // With a size of 0 fread would return 0, which below counts as the end of the file.
        if (!node.chunksize) {
            std::fputs("Error: trav->chunksize should not be 0 in do_xfers\n", stderr);
            node.chunksize = XFER_DOWNLOAD_CHUNK;
        }
        if (node.flags & XFER_AT_EOF) {
            Send_file_end(node.connection, node.id);
            node.flags &= ~XFER_ACKED;
            continue;
        }
        const std::size_t n =
            node.file ? std::fread(node.data.data(), 1, node.chunksize, node.file.get()) : 0;
        if (n) {
            Send_file_data(node.connection, node.id, std::span(node.data.data(), n));
            node.flags &= ~XFER_ACKED;
        } else {
            // Nothing was sent, so XFER_ACKED stays and the next call sends the end without a
            // further acknowledgement. An empty file gets here on its first turn.
            node.flags |= XFER_AT_EOF;
        }
    }
}

int Net_read_raw(std::span<std::uint8_t> destination) {
    const auto unread = rbuf.unread();
    if (unread.size() < destination.size()) return 0;
    std::copy_n(unread.begin(), destination.size(), destination.begin());
    rbuf.ptr += static_cast<std::int32_t>(destination.size());
    return static_cast<int>(destination.size());
}

int Send_file_check(int, int id, std::string_view path) {
    return Packet_pack(wbuf, "%c%c%hd%s", PKT_FILE, XFER_CHECKSUM_REQUEST, id, path);
}

int Send_file_init(int, int id, std::string_view path) {
    return Packet_pack(wbuf, "%c%c%hd%s", PKT_FILE, XFER_NEW_FILE, id, path);
}

int Send_file_data(int, int id, std::span<const std::uint8_t> bytes) {
    // The flush makes room for the header and the chunk together, since the raw bytes must follow
    // their header directly.
    Sockbuf_flush(wbuf);
    // The chunk's length travels in the header because the raw bytes have no end mark. On success
    // the caller gets the size of this header alone, without the data.
    const int n = Packet_pack(wbuf, "%c%c%hd%hd", PKT_FILE, XFER_DATA, id, bytes.size());
    if (n <= 0 || Sockbuf_write(wbuf, bytes) != static_cast<int>(bytes.size())) {
        std::fputs("failed sending file data\n", stdout);
        return 0;
    }
    return n;
}

int Send_file_end(int, int id) {
    return Packet_pack(wbuf, "%c%c%hd", PKT_FILE, XFER_END, id);
}

int Send_file_answer(int id, XferCommand answer) {
    return Packet_pack(wbuf, "%c%c%hd", PKT_FILE, answer, id);
}
