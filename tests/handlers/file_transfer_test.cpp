/*
 * Drives the client's side of file transfers with packets written by hand and checks the answers,
 * the files on disk, the message log and the Lua state. Each feed dispatches at once, so the
 * effects of a packet can be read right after it, while take_sent empties the write buffer and so
 * marks off which answers belong to which step. A download runs from a new-file packet through
 * data to an end; an upload runs the other way and moves on as the server acknowledges. The
 * transfer list, interpreter, buffers and flags are global, so the fixture sets them up and clears
 * them around every test.
 */
#include "handlers/incoming.h"

#include "common/paths.h"
#include "net/connection.h"
#include "net/file_transfer.h"
#include "platform/files.h"
#include "script/interpreter.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "state/guide_index.h"
#include "state/message_log.h"
#include "state/session.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/key_reader.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

constexpr int PKT_FILE = 14;

// Four bytes: type, command and a two-byte id. Every transfer packet starts this way, and what the
// command needs is appended behind.
Bytes file_packet(int command, int id) {
    return Bytes().c(PKT_FILE).c(command).h(id);
}
Bytes new_file(int id, std::string_view path) {
    return file_packet(XFER_NEW_FILE, id).s(path);
}
// The contents are counted, not NUL-ended, so they may hold any byte. They start at offset 6: four
// bytes of header and two of length.
Bytes data(int id, std::string_view bytes) {
    return file_packet(XFER_DATA, id).h(static_cast<int>(bytes.size())).raw(bytes);
}
Bytes end(int id) {
    return file_packet(XFER_END, id);
}
std::string answer(int command, int id) {
    return file_packet(command, id).str();
}

/// A connection without a socket, folders of its own and a running interpreter.
class FileTransfer : public testing::Test {
protected:
    // The script has to exist before the interpreter opens, because opening runs it. Every test
    // thus starts with marker at 1, and a different value later proves that the scripts ran again.
    void SetUp() override {
        put_file(join_path(script_dir, "c-init.lua"), "marker = 1");
        init_lua();
        open_lua();
    }
    // The globals outlive the fixture, so whatever a test leaves would reach the next one. The
    // write fault goes first, and the Lua state is closed only if it was opened, then forgotten so
    // that the next SetUp starts from nothing.
    void TearDown() override {
        platform::set_write_fault(std::nullopt);
        xfer_list.clear();
        if (lua_initialised) script_close_state(lua_state);
        lua_state = nullptr;
        lua_initialised = lua_opened = false;
        no_lua_updates = false;
        audio_lua_updated = guide_lua_updated = false;
        guide_index = {};
    }
    /// The newest messages, newest last.
    std::vector<std::string> messages(int n) {
        // Age 0 is the newest message, so counting down to it puts the oldest first: messages(2)
        // gives ages 1 and 0.
        std::vector<std::string> out;
        for (int age = n - 1; age >= 0; --age) out.emplace_back(message_log_main.get(age));
        return out;
    }
    // Looks only at the newest n messages and compares whole texts, including the \377 and the
    // letter after it. An octal escape takes at most three digits, so that letter is a character
    // of its own.
    int count_message(std::string_view text, int n = 40) {
        int found = 0;
        for (const auto& m : messages(n)) found += m == text;
        return found;
    }
    std::vector<std::string> files_in(const std::string& folder) {
        return platform::list_directory(folder);
    }

    // Built in this order before SetUp runs and destroyed in reverse after TearDown, so the
    // folders outlast the connection and the interpreter.
    TestFolders folders;
    TestTerminal screen;
    Incoming in;
};

} // namespace

// Three downloads are open at once, and the scripts must restart when the last of them ends, not
// at each replaced script. Otherwise a new script could run beside others that have not been
// replaced yet.
TEST_F(FileTransfer, AReplacedScriptRunsOnceTheBatchEnds) {
    put_file(join_path(script_dir, "audio.lua"), "old = 1");
    in.feed(new_file(7, "scpt/c-init.lua"));
    in.feed(new_file(8, "scpt/audio.lua"));
    in.feed(new_file(9, "text/news.txt"));
    EXPECT_EQ(in.take_sent(), answer(XFER_ACK, 7) + answer(XFER_ACK, 8) + answer(XFER_ACK, 9));
    EXPECT_EQ(count_message("\377oReceiving updated file scpt/c-init.lua [7]"), 1);

    in.feed(data(7, "marker = 2"));
    in.feed(data(8, "old = 2"));
    in.feed(data(9, "Hello"));
    EXPECT_EQ(in.take_sent(), answer(XFER_ACK, 7) + answer(XFER_ACK, 8) + answer(XFER_ACK, 9));
    // Until its end the old file stands whole.
    EXPECT_EQ(contents_of(join_path(script_dir, "audio.lua")), "old = 1");

    // Both scripts are finished here, but transfer 9 is still open, so the interpreter goes on
    // with the old marker.
    in.feed(end(7).str() + end(8).str());
    EXPECT_EQ(exec_lua("return marker"), 1);
    in.feed(end(9));
    EXPECT_EQ(in.take_sent(), answer(XFER_ACK, 7) + answer(XFER_ACK, 8) + answer(XFER_ACK, 9));
    EXPECT_EQ(contents_of(join_path(script_dir, "c-init.lua")), "marker = 2");
    EXPECT_EQ(contents_of(join_path(lib_dir, "text/news.txt")), "Hello");
    EXPECT_EQ(count_message("\377gReceived file 9"), 1);
    EXPECT_EQ(count_message("\377GReinitializing Lua"), 1);
    EXPECT_EQ(exec_lua("return marker"), 2);
    EXPECT_TRUE(audio_lua_updated);
    EXPECT_EQ(count_message("\377R   Without a restart, you might be hearing the wrong sound "
                            "effects or music."),
              1);
    EXPECT_EQ(count_xfers(), 0);
    // The exact listing also shows that no temporary file stayed beside the scripts.
    EXPECT_EQ(files_in(script_dir), (std::vector<std::string>{"audio.lua", "c-init.lua"}));
}

// A rebuild closes the interpreter, which must not happen under a script that is still running.
// The batch end then only sets lua_rebuild_pending, and the rebuild follows when the script is
// done.
TEST_F(FileTransfer, TheGuideListsComeFromTheNewScriptsAlsoWhenTheRebuildWaits) {
    in.feed(new_file(5, "scpt/guide.lua"));
    in.feed(data(5, "guide_races = 2 guide_race = {'Hobbit', 'Ent'}"));
    {
        // A script waits in a prompt while the batch ends.
        const ScriptEntry running;
        in.feed(end(5));
        EXPECT_TRUE(lua_rebuild_pending);
        // The old interpreter still answers, and it knows nothing of the new guide.lua, hence 0.
        EXPECT_EQ(exec_lua("return guide_races"), 0);
    }
    // Leaving the block destroyed the ScriptEntry, and the waiting rebuild has run by now, reading
    // the lists as well.
    EXPECT_FALSE(lua_rebuild_pending);
    EXPECT_EQ(guide_index.races, (std::vector<std::string>{"Hobbit", "Ent"}));

    // Without a script running, the lists are read at once.
    in.feed(new_file(6, "scpt/guide.lua"));
    in.feed(data(6, "guide_races = 1 guide_race = {'Dwarf'}"));
    in.feed(end(6));
    EXPECT_EQ(guide_index.races, (std::vector<std::string>{"Dwarf"}));
}

TEST_F(FileTransfer, AConnectionThatEndsMidBatchLeavesNoTransferBehind) {
    put_file(join_path(script_dir, "guide.lua"), "kept");
    in.feed(new_file(2, "scpt/guide.lua"));
    in.feed(data(2, "half"));
    // An upload is open besides the half-finished download, so that closing has to clear both
    // kinds.
    request_file_upload(0, "scpt/guide.lua", XFER_UPLOAD_CHUNK_MD5);
    Net_close();
    EXPECT_EQ(count_xfers(), 0);
    EXPECT_EQ(files_in(script_dir), (std::vector<std::string>{"c-init.lua", "guide.lua"}));
    EXPECT_EQ(contents_of(join_path(script_dir, "guide.lua")), "kept");

    // The next connection's batch restarts the scripts when it ends.
    const Incoming again;
    // Feeding through the older object works because both use the same global buffers, which the
    // new one has just set up again. Id 2 is free for reuse only because the close removed its
    // first transfer.
    in.feed(new_file(2, "scpt/c-init.lua"));
    in.feed(data(2, "marker = 3"));
    in.feed(end(2));
    EXPECT_EQ(exec_lua("return marker"), 3);
}

// Each path is refused at its new-file packet, so no transfer opens that later data could write
// to. The cases cover absolute paths, parent steps at the start, middle and end of a path, a
// tilde, a backslash, an empty component and a missing file name.
TEST_F(FileTransfer, HostilePathsAreRefusedAndWriteNothing) {
    for (const char* path : {"/etc/passwd", "scpt/../x.lua", "..", "user/a/../../b", "~/x", "\\x",
                             "scpt//x", "user/~x", "scpt/"}) {
        in.feed(new_file(3, path));
        EXPECT_EQ(in.take_sent(), answer(XFER_ERROR, 3)) << path;
        EXPECT_EQ(count_xfers(), 0) << path;
    }
    // The scpt and user prefixes are replaced by their own folders, while game stays as a folder
    // below lib_dir.
    EXPECT_EQ(map_xfer_path("scpt/sub/x.lua"), join_path(script_dir, "sub/x.lua"));
    EXPECT_EQ(map_xfer_path("user/x.prf"), join_path(user_dir, "x.prf"));
    EXPECT_EQ(map_xfer_path("game/k_info.txt"), join_path(lib_dir, "game/k_info.txt"));
}

TEST_F(FileTransfer, WithoutUpdatesEveryFileIsRefused) {
    no_lua_updates = true;
    in.feed(new_file(4, "scpt/c-init.lua"));
    EXPECT_EQ(in.take_sent(), answer(XFER_ERROR, 4));
    EXPECT_EQ(count_message("\377yIgnoring update for file scpt/c-init.lua [4]"), 1);
    EXPECT_EQ(count_xfers(), 0);
}

TEST_F(FileTransfer, DataArrivingInPiecesIsHandledOnceWhole) {
    in.feed(new_file(5, "scpt/x.lua"));
    in.take_sent();
    // Twelve bytes: six of header and length, six of contents. The cut after 8 leaves the length
    // known but only "ab" of the contents there, so nothing may be consumed or acknowledged yet.
    const std::string packet = data(5, "abcdef").str();
    in.feed(packet.substr(0, 8));
    EXPECT_EQ(in.take_sent(), "");
    EXPECT_EQ(in.waiting(), 8u);
    in.feed(packet.substr(8));
    EXPECT_EQ(in.take_sent(), answer(XFER_ACK, 5));
    in.feed(end(5));
    EXPECT_EQ(contents_of(join_path(script_dir, "x.lua")), "abcdef");
}

TEST_F(FileTransfer, DataNoDownloadCanTakeIsConsumedAndRefused) {
    request_file_upload(0, "user/up.txt", XFER_UPLOAD_CHUNK_MD5);
    // The client chooses the ids of its uploads, so the test reads this one from the list.
    const int upload = xfer_list.front().id;
    in.take_sent();
    in.feed(new_file(6, "scpt/x.lua"));
    in.take_sent();
    // The bytes would read as a quit packet if they were taken for packets.
    const std::string quit_bytes = Bytes().c(4).str();
    // The three go in as one read. Transfer 6 is acknowledged only if both refused packets were
    // consumed exactly to the end of their contents.
    in.feed(data(99, quit_bytes).str() + data(upload, quit_bytes).str() + data(6, "ok").str());
    EXPECT_EQ(in.take_sent(),
              answer(XFER_ERROR, 99) + answer(XFER_ERROR, upload) + answer(XFER_ACK, 6));
    EXPECT_EQ(in.waiting(), 0u);
    in.feed(end(6));
    EXPECT_EQ(contents_of(join_path(script_dir, "x.lua")), "ok");
}

TEST_F(FileTransfer, AnEndNoDownloadAwaitsIsRefusedAndTouchesNothing) {
    // This variable exists only in the running interpreter and in no script, so a restart would
    // lose it.
    exec_lua("left_by_the_player = 1");
    request_file_upload(0, "user/up.txt", XFER_UPLOAD_CHUNK_MD5);
    const int upload = xfer_list.front().id;
    in.take_sent();
    in.feed(end(99).str() + end(upload).str() + end(99).str());
    EXPECT_EQ(in.take_sent(),
              answer(XFER_ERROR, 99) + answer(XFER_ERROR, upload) + answer(XFER_ERROR, 99));
    EXPECT_EQ(exec_lua("return left_by_the_player"), 1) << "the scripts were restarted";
    EXPECT_EQ(count_message("\377GReinitializing Lua"), 0);
    EXPECT_EQ(count_message("\377rFile could not be written!"), 3);
    EXPECT_EQ(count_xfers(), 1) << "the upload goes on";
}

TEST_F(FileTransfer, AChunkTooLongToTakeEndsItsDownloadAndTheOldFileStays) {
    put_file(join_path(script_dir, "x.lua"), "old");
    in.feed(new_file(6, "scpt/x.lua"));
    in.feed(data(6, std::string(1000, 'a')));
    in.take_sent();
    // A chunk of 1000 bytes was taken, but 1500 are too many and end the download. The 10 bytes
    // behind would fit; they are refused because their transfer is already gone.
    in.feed(data(6, std::string(1500, 'b')).str() + data(6, std::string(10, 'c')).str());
    EXPECT_EQ(in.take_sent(), answer(XFER_ERROR, 6) + answer(XFER_ERROR, 6))
        << "the download ended with the chunk that did not fit";
    EXPECT_EQ(in.waiting(), 0u);
    EXPECT_EQ(count_xfers(), 0);
    EXPECT_EQ(files_in(script_dir), (std::vector<std::string>{"c-init.lua", "x.lua"}))
        << "no temporary file is left";
    // A late end must not put the partial contents in place of the old file.
    in.feed(end(6));
    EXPECT_EQ(in.take_sent(), answer(XFER_ERROR, 6));
    EXPECT_EQ(count_message("\377gReceived file 6"), 0);
    EXPECT_EQ(contents_of(join_path(script_dir, "x.lua")), "old");
}

TEST_F(FileTransfer, AChunkTooLongForTheReadBufferIsRefusedByItsLengthAndTheStreamStaysInStep) {
    in.feed(new_file(1, "scpt/x.lua"));
    in.take_sent();
    // With its header the chunk is longer than the read buffer: it could never arrive whole.
    const std::string chunk(65535, '\x04');
    // 65535 is the largest length the two-byte field can state. The pieces are 30000, 20000 and
    // 15535 bytes; the refusal comes with the first, and the rest is dropped as it arrives. A
    // packet of type 146 directly behind the last byte shows that the count came out even.
    in.feed(file_packet(XFER_DATA, 1).h(65535).raw(chunk.substr(0, 30000)));
    EXPECT_EQ(in.take_sent(), answer(XFER_ERROR, 1));
    in.feed(chunk.substr(30000, 20000));
    in.feed(chunk.substr(50000) + Bytes().c(146).c(5).str());
    EXPECT_EQ(reply_code, 5);
    EXPECT_EQ(in.waiting(), 0u);
    // One refusal answers the whole chunk; the later pieces add none.
    EXPECT_EQ(in.take_sent(), "");
}

TEST_F(FileTransfer, ABrokenOffDownloadLeavesTheOldFileAndNoTemporaryFile) {
    put_file(join_path(script_dir, "guide.lua"), "kept");
    in.feed(new_file(2, "scpt/guide.lua"));
    in.feed(data(2, "half"));
    EXPECT_EQ(files_in(script_dir).size(), 3u); // the new file beside the old one
    in.feed(file_packet(XFER_ERROR, 2));
    EXPECT_EQ(count_xfers(), 0);
    EXPECT_EQ(contents_of(join_path(script_dir, "guide.lua")), "kept");
    EXPECT_EQ(files_in(script_dir), (std::vector<std::string>{"c-init.lua", "guide.lua"}));
    // The end of an unknown transfer writes nothing and says so.
    in.take_sent();
    in.feed(end(2));
    EXPECT_EQ(count_message("\377rFile could not be written!"), 1);
    EXPECT_EQ(in.take_sent(), answer(XFER_ERROR, 2));
}

TEST_F(FileTransfer, AFullDiskOrAReadOnlyFolderIsNamedAndTheOldFileStays) {
    const std::string guide = join_path(script_dir, "guide.lua");
    put_file(guide, "kept");

    // With the fault already set when the new-file packet arrives, the download fails at opening.
    // The system's error code chooses the reason named in the message.
    platform::set_write_fault(platform::WriteFault{EROFS, std::nullopt});
    in.feed(new_file(2, "scpt/guide.lua"));
    EXPECT_EQ(in.take_sent(), answer(XFER_ERROR, 2));
    EXPECT_EQ(count_message("\377rCould not write " + guide + ": Read-only file system."), 1);
    platform::set_write_fault(platform::WriteFault{EACCES, std::nullopt});
    in.feed(new_file(3, "scpt/guide.lua"));
    EXPECT_EQ(messages(2),
              (std::vector<std::string>{"\377rCould not write " + guide + ": Permission denied.",
                                        "\377rNo access to update files"}));

    // The disk fills up in the middle of the file.
    platform::set_write_fault(std::nullopt);
    in.feed(new_file(4, "scpt/guide.lua"));
    // Set only after the download has opened, so that it is the data packet that fails.
    platform::set_write_fault(platform::WriteFault{ENOSPC, 2});
    in.feed(data(4, "new contents"));
    platform::set_write_fault(std::nullopt);
    EXPECT_EQ(messages(2), (std::vector<std::string>{"\377rCould not write " + guide +
                                                         ": No space left on device.",
                                                     "\377rWrite failed [4]"}));
    EXPECT_EQ(count_xfers(), 0);
    EXPECT_EQ(contents_of(guide), "kept");
    EXPECT_EQ(files_in(script_dir), (std::vector<std::string>{"c-init.lua", "guide.lua"}));
}

TEST_F(FileTransfer, ChecksumsOfClientFiles) {
    put_file(join_path(user_dir, "abc.txt"), "abc");
    put_file(join_path(user_dir, "empty.txt"), "");
    // The low 16 bits are 1 plus the byte values: 1 + 97 + 98 + 99 = 295. An empty file therefore
    // gives 1, which tells it from a missing one, 0.
    EXPECT_EQ(file_checksum("user/abc.txt"), 590u * 65536 + 295);
    EXPECT_EQ(file_checksum("user/empty.txt"), 1u);
    EXPECT_EQ(file_checksum("user/none.txt"), 0u);
    EXPECT_EQ(md5_file("user/none.txt"), Md5Digest{});

    in.feed(file_packet(XFER_CHECKSUM_REQUEST, 3).s("user/abc.txt"));
    const auto w = md5_words(md5_file("user/abc.txt"));
    EXPECT_EQ(w[0], 0x90015098u); // MD5("abc") begins 90 01 50 98
    EXPECT_EQ(in.take_sent(), file_packet(XFER_CHECKSUM, 3).d(w[0]).d(w[1]).d(w[2]).d(w[3]).str());
    // A path that may not be read is answered as a missing file.
    in.feed(file_packet(XFER_CHECKSUM_REQUEST, 4).s("../abc.txt"));
    EXPECT_EQ(in.take_sent(), file_packet(XFER_CHECKSUM, 4).d(0).d(0).d(0).d(0).str());

    // A server of this version gets the single 32-bit checksum in place of the four MD5 words. The
    // next test's Incoming sets the version back.
    server_version = {4, 5, 0, 0, 0, 0};
    in.feed(file_packet(XFER_CHECKSUM_REQUEST, 5).s("user/abc.txt"));
    EXPECT_EQ(in.take_sent(), file_packet(XFER_CHECKSUM, 5).d(590 * 65536 + 295).str());
}

TEST_F(FileTransfer, AnUploadGoesOutChunkByChunk) {
    std::string contents;
    // As 7 and 256 share no factor, every byte value occurs, NUL included, so contents handled as
    // text would come out wrong.
    for (int i = 0; i < 2500; ++i) contents += static_cast<char>(i * 7 % 256);
    put_file(join_path(user_dir, "big.txt"), contents);
    ASSERT_EQ(request_file_upload(0, "user/big.txt", XFER_UPLOAD_CHUNK_MD5), 1);
    const int id = xfer_list.front().id;
    EXPECT_EQ(in.take_sent(), file_packet(XFER_CHECKSUM_REQUEST, id).s("user/big.txt").str());
    // Four words that do not match the file's MD5 tell the client that the server's copy differs,
    // and the upload goes on with a new-file packet.
    in.feed(file_packet(XFER_CHECKSUM, id).d(1).d(2).d(3).d(4));
    EXPECT_EQ(in.take_sent(), new_file(id, "user/big.txt").str());
    in.feed(file_packet(XFER_ACK, id));

    std::vector<std::size_t> chunks;
    std::string arrived;
    // The limit of 12 passes makes a stalled upload fail the checks below instead of looping
    // forever. Three chunks and the end need four passes that send.
    for (int pass = 0; pass < 12 && count_xfers(); ++pass) {
        do_xfers();
        const std::string sent = in.take_sent();
        if (sent.empty()) continue;
        // Byte 0 is the packet type and byte 1 the command.
        if (sent[1] == XFER_DATA) {
            chunks.push_back(sent.size() - 6);
            arrived += sent.substr(6);
        } else EXPECT_EQ(sent, answer(XFER_END, id));
        do_xfers();
        EXPECT_EQ(in.take_sent(), ""); // nothing more before the acknowledgement
        in.feed(file_packet(XFER_ACK, id));
    }
    // 2500 = 1024 + 1024 + 452, so only the last chunk is short.
    EXPECT_EQ(chunks, (std::vector<std::size_t>{1024, 1024, 452}));
    EXPECT_EQ(arrived, contents);
    EXPECT_EQ(count_xfers(), 0);
}

TEST_F(FileTransfer, AnUploadOfAFileTheServerHasSendsNothingMore) {
    put_file(join_path(user_dir, "same.txt"), "same");
    request_file_upload(0, "user/same.txt", XFER_UPLOAD_CHUNK_MD5);
    const int id = xfer_list.front().id;
    in.take_sent();
    const auto w = md5_words(md5_file("user/same.txt"));
    // The server reports the same MD5, so the transfer is dropped before any new-file packet goes
    // out.
    in.feed(file_packet(XFER_CHECKSUM, id).d(w[0]).d(w[1]).d(w[2]).d(w[3]));
    do_xfers();
    EXPECT_EQ(in.take_sent(), "");
    EXPECT_EQ(count_xfers(), 0);
    // A refused path returns 0, opens nothing and sends no checksum request.
    EXPECT_EQ(request_file_upload(0, "user/../x", XFER_UPLOAD_CHUNK_MD5), 0);
    EXPECT_EQ(in.take_sent(), "");
}
