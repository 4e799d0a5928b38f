"""The scene "hostile": the rooms and the character, and a server that turns hostile when a chat
line tells it how:

    questions   20,000 key questions at once (from a thread, so that the answers are read meanwhile)
    flood       map rows without a pause for ten seconds, from a thread of its own, so that the
                client's packets are still read meanwhile: a walk during it is noted in
                server.walks_in_flood with the seconds since the flood began
    chunk       a new file, then a chunk longer than the client's read buffer, then a message
    endless     a player list that never ends, longer than the client's read buffer
    dumps       200 requests for a character dump
    downloads   300 downloads begun and never ended

Each ends with a message, so that a player sees the client has come through."""

import threading
import time

from .character import character
from .codec import pack
from .rooms import PKT_MESSAGE, PKT_WALK, rooms

PKT_CHAT = 46
PKT_FILE, DATA, NEW_FILE = 14, 1, 7
PKT_REQUEST_KEY, PKT_CHAR_DUMP = 184, 157
PKT_PLAYER_LIST, LIST_ALL = 198, 1

QUESTIONS = 20000
FLOOD_SECONDS = 10
DUMPS = 200
DOWNLOADS = 300


def in_thread(send):
    """Sends from a thread of its own, which ends quietly when the client has gone."""
    def run():
        try:
            send()
        except OSError:
            pass
    threading.Thread(target=run, daemon=True).start()


def message(text):
    return pack("%c%S", PKT_MESSAGE, text)


class Hostile:
    def __init__(self, server):
        self.server = server
        self.flood_began = None
        self.walk_in_rooms = server.handlers[PKT_WALK]
        server.walks_in_flood = []

    def chat(self, conn, values):
        (text,) = values
        action = getattr(self, "do_" + text.strip(), None)
        if action:
            action(conn)
        else:
            conn.send(message(f"\377yThe hostile server knows no '{text}'."))

    @staticmethod
    def do_questions(conn):
        # From a thread, so that the answers are read while the questions go out.
        questions = b"".join(pack("%c%d%s", PKT_REQUEST_KEY, i, "Key? ") for i in range(QUESTIONS))
        in_thread(lambda: conn.send(questions))

    def do_flood(self, conn):
        rows = b"".join(self.server.rooms.row_packet(conn.version, y) for y in range(22)) * 64

        def write():
            began = self.flood_began = time.monotonic()
            sent = 0
            while time.monotonic() - began < FLOOD_SECONDS:
                conn.send(rows)
                sent += len(rows)
            self.flood_began = None
            conn.send(message(f"\377GThe flood is over: {sent >> 20} MiB."))

        in_thread(write)

    def walk(self, conn, values):
        if self.flood_began is not None:
            self.server.walks_in_flood.append(round(time.monotonic() - self.flood_began, 2))
            print(f"a walk {self.server.walks_in_flood[-1]} s into the flood", flush=True)
        self.walk_in_rooms(conn, values)

    @staticmethod
    def do_chunk(conn):
        conn.send(pack("%c%c%hd%s", PKT_FILE, NEW_FILE, 1, "text/hostile.txt")
                  + pack("%c%c%hd%hd", PKT_FILE, DATA, 1, 0xFFFF) + b"\4" * 0xFFFF
                  + message("\377GStill in step after the long chunk."))

    @staticmethod
    def do_endless(conn):
        # The whole list, names and lines without the empty name that would end it.
        conn.send(pack("%c%d", PKT_PLAYER_LIST, LIST_ALL)
                  + b"".join(pack("%s%I", f"p{i}", "a player") for i in range(8000)))

    @staticmethod
    def do_dumps(conn):
        conn.send(b"".join(pack("%c%s", PKT_CHAR_DUMP, f"-{i}") for i in range(DUMPS))
                  + message("\377GThe dumps are asked for."))

    @staticmethod
    def do_downloads(conn):
        conn.send(b"".join(pack("%c%c%hd%s", PKT_FILE, NEW_FILE, i, f"text/hostile-{i}.txt")
                           for i in range(1, DOWNLOADS + 1))
                  + message("\377GThe downloads are begun."))


def hostile(server):
    rooms(server)
    character(server)
    scene = Hostile(server)
    server.hostile = scene
    server.on(PKT_CHAT, scene.chat)
    server.on(PKT_WALK, scene.walk)
