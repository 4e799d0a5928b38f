"""The scene "floods": the hostile scene, and floods of packets that each ask for an answer, sent
faster than a client reads, each started by a chat line:

    keys      20,000 key questions at once
    yesno     20,000 yes/no questions at once
    pings     20,000 pings at once
    echoes    value echoes without a pause for five seconds
    ends      download ends for an id that no download has, without a pause for five seconds
    rows      map rows without a pause for five seconds

Each is sent from a thread of its own, so that the answers are read meanwhile, and ends with a
message. The moment each walk arrives is noted in server.walk_times (time.monotonic()), for a
test that measures how long a key takes to reach the server."""

import socket
import threading
import time

from .character import character
from .codec import pack
from .hostile import Hostile, in_thread, message
from .rooms import PKT_WALK, rooms

PKT_FILE, END = 14, 2
PKT_REQUEST_KEY, PKT_REQUEST_YES_NO, PKT_PING, PKT_VALUE_ECHO = 184, 187, 166, 178
QUESTIONS = 20000
FLOOD_SECONDS = 5
NO_DOWNLOAD = 777
RECEIVE_BUFFER = 32768


class Floods(Hostile):
    def __init__(self, server):
        super().__init__(server)
        server.walk_times = []
        self.flooding = threading.Event()
        self.sent = 0

    # Answers go out from a thread: while a flood's send waits for the client to read, and the
    # client waits for the server to read its answers, an answer sent here would keep the server
    # from reading, and neither would go on.

    @staticmethod
    def ping(conn, values):
        if values[0] == 0:
            in_thread(lambda: conn.send_packet("%c%c%d%d%d%S", PKT_PING, 1, *values[1:]))

    def walk(self, conn, values):
        self.server.walk_times.append(time.monotonic())
        in_thread(lambda: super(Floods, self).walk(conn, values))

    def at_once(self, conn, packets, what):
        in_thread(lambda: conn.send(b"".join(packets) + message(f"\377GThe {what} are sent.")))

    def do_keys(self, conn):
        self.at_once(conn, (pack("%c%d%s", PKT_REQUEST_KEY, i, "Key? ") for i in range(QUESTIONS)),
                     "key questions")

    def do_yesno(self, conn):
        self.at_once(conn, (pack("%c%d%s%c", PKT_REQUEST_YES_NO, i, "Sure? ", 1) for i in range(QUESTIONS)),
                     "yes/no questions")

    def do_pings(self, conn):
        self.at_once(conn, (pack("%c%c%d%d%d%S", PKT_PING, 0, i, 1, 2, "") for i in range(QUESTIONS)),
                     "pings")

    def for_seconds(self, conn, batch, what):
        """Sends batches of packets for FLOOD_SECONDS; self.sent counts the packets."""
        def write():
            self.sent = 0
            self.flooding.set()
            began = time.monotonic()
            while time.monotonic() - began < FLOOD_SECONDS:
                packets = batch(self.sent)
                conn.send(b"".join(packets))
                self.sent += len(packets)
            self.flooding.clear()
            conn.send(message(f"\377GThe {what} are over: {self.sent} packets."))

        in_thread(write)

    def do_echoes(self, conn):
        self.for_seconds(conn, lambda at: [pack("%c%d", PKT_VALUE_ECHO, at + i) for i in range(4096)],
                         "echoes")

    def do_ends(self, conn):
        end = pack("%c%c%hd", PKT_FILE, END, NO_DOWNLOAD)
        self.for_seconds(conn, lambda at: [end] * 16384, "download ends")

    def do_rows(self, conn):
        rows = [self.server.rooms.row_packet(conn.version, y) for y in range(22)] * 64
        self.for_seconds(conn, lambda at: rows, "map rows")


def read_little_ahead(conn):
    """A receive buffer of a fixed, small size: what the client sent ahead of a key is read before
    the key, and the stand-in reads far more slowly than a server would, so that a buffer that
    grows with the flood would hold up the key for as long as it takes to read it."""
    conn.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, RECEIVE_BUFFER)


def floods(server):
    rooms(server)
    character(server)
    server.scene.append(read_little_ahead)
    scene = Floods(server)
    server.hostile = scene
    server.on(46, scene.chat)
    server.on(PKT_WALK, scene.walk)
    server.on(PKT_PING, scene.ping)
