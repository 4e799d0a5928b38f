"""File transfers of the stand-in server: reading the client's file packets, the scene "updates",
which replaces the client's scripts in mid-play, and the receiving end of an upload.

The scene sends two batches. The first replaces "c-init.lua" with one that asks a question when it
runs, and adds a second script; the client restarts its scripts once, after both have ended, and
the new "c-init.lua" waits in its question. The second batch arrives while it waits: its restart
has to wait until the question is answered, and then its own "c-init.lua" runs."""

import threading
import time
from pathlib import Path

from .codec import pack
from .rooms import rooms
from .versions import newer

PKT_FILE = 14
DATA, END, CHECKSUM_REQUEST, ACK, ERROR, CHECKSUM, NEW_FILE = 1, 2, 3, 4, 5, 6, 7
CHUNK = 256
PKT_MESSAGE = 46

SHIPPED_C_INIT = (Path(__file__).resolve().parents[3] / "lib" / "scpt" / "c-init.lua").read_text()

QUESTION = "The stand-in sent new scripts. Keep them? "
KEPT, SECOND_RUNS = "Kept the first batch.", "The second batch of scripts runs."
# Each says so on the screen and to the server, as a chat line.
FIRST_C_INIT = SHIPPED_C_INIT + (
    f'\nif get_check2("{QUESTION}", 0) then c_msg_print("{KEPT}"); Send_msg("{KEPT}") end\n')
SECOND_C_INIT = SHIPPED_C_INIT + f'\nc_msg_print("{SECOND_RUNS}"); Send_msg("{SECOND_RUNS}")\n'
ADDED_SCRIPT = "-- A script that the stand-in server adds.\nstandin_version = 2\n"

FIRST_BATCH = [(1, "scpt/c-init.lua", FIRST_C_INIT), (2, "scpt/stand-in.lua", ADDED_SCRIPT)]
SECOND_BATCH = [(3, "scpt/c-init.lua", SECOND_C_INIT)]


def read_file_packet(conn):
    """The client's file packet after its type byte: subcommand, id, then what the subcommand
    carries (data as bytes)."""
    command, xfer_id = conn.read("%c%hd")
    if command == DATA:
        (length,) = conn.read("%hu")
        return [command, xfer_id, conn.read_raw(length)]
    if command in (CHECKSUM_REQUEST, NEW_FILE):
        return [command, xfer_id] + conn.read("%s")
    if command == CHECKSUM:
        md5 = newer(conn.version, (4, 6, 1, 1, 0, 1))
        return [command, xfer_id] + conn.read("%u%u%u%u" if md5 else "%d")
    return [command, xfer_id]


def batch_bytes(batch):
    """Every file announced first, so that the batch ends with the last end."""
    out = b"".join(pack("%c%c%hd%s", PKT_FILE, NEW_FILE, i, path) for i, path, _ in batch)
    for i, _, text in batch:
        data = text.encode("latin-1")
        for at in range(0, len(data), CHUNK):
            chunk = data[at:at + CHUNK]
            out += pack("%c%c%hd%hd", PKT_FILE, DATA, i, len(chunk)) + chunk
    return out + b"".join(pack("%c%c%hd", PKT_FILE, END, i) for i, _, _ in batch)


class Files:
    def __init__(self, server, delay=1.5):
        self.server = server
        self.delay = delay
        self.uploads = {}  # path: bytes, once an upload has ended
        self._incoming = {}  # id: [path, bytes]

    def begin(self, conn):
        threading.Timer(self.delay, self.send_batches, [conn]).start()

    def send_batches(self, conn):
        try:
            conn.send(batch_bytes(FIRST_BATCH))
            self.server.note("first batch")
            time.sleep(self.delay)
            conn.send(batch_bytes(SECOND_BATCH))
            self.server.note("second batch")
        except OSError:
            pass

    def on_file(self, conn, values):
        command, xfer_id = values[0], values[1]
        if command == CHECKSUM_REQUEST:
            # The stand-in has no copy of any file: every upload goes ahead.
            conn.send_packet("%c%c%hd%u%u%u%u", PKT_FILE, CHECKSUM, xfer_id, 0, 0, 0, 0)
        elif command == NEW_FILE:
            self._incoming[xfer_id] = [values[2], b""]
            conn.send_packet("%c%c%hd", PKT_FILE, ACK, xfer_id)
        elif command == DATA and xfer_id in self._incoming:
            self._incoming[xfer_id][1] += values[2]
            conn.send_packet("%c%c%hd", PKT_FILE, ACK, xfer_id)
        elif command == END and xfer_id in self._incoming:
            path, data = self._incoming.pop(xfer_id)
            self.uploads[path] = data
            conn.send_packet("%c%c%hd", PKT_FILE, ACK, xfer_id)
            self.server.note("upload")

    @staticmethod
    def acknowledgements(batch):
        """The answers that a client gives a batch that it takes whole: the announcement, each
        chunk and the end of every file."""
        return sum(2 + -(-len(text) // CHUNK) for _, _, text in batch)

    def chat(self):
        """The chat lines that the scripts sent."""
        return [v[0] for t, v in self.server.received if t == PKT_MESSAGE]

    def answers(self):
        """(subcommand, id) of every answer the client gave to the batches."""
        return [(v[0], v[1]) for t, v in self.server.received if t == PKT_FILE and v and v[0] in (ACK, ERROR)]


def updates(server):
    rooms(server)
    files = Files(server)
    server.files = files
    server.scene.append(files.begin)
    server.on(PKT_FILE, files.on_file)
