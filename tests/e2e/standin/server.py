"""The stand-in server: the contact, verify, setup, login and play exchanges of every protocol
version that the client knows, then a scene of game packets and a loop that records what the
client sends. Loopback only. It is a fixture, not a game: scenes add what a test needs.

    server = Server(version=(4, 7, 3, 0, 0, 0), byte_by_byte=True)
    server.scene.append(lambda conn: conn.send_packet("%c%d%d", 23, 500, 0))  # gold
    server.on(70, lambda conn, values: conn.send_packet(...))                 # a walk
    port = server.start()
"""

import json
import os
import socket
import threading
import time
from dataclasses import dataclass, field

from . import client_packets, files
from .codec import Incomplete, Reader, pack
from .versions import newer, older

CONTACT_MAGIC = 12345
REPLY_SUCCESS = 122
STATUS_NEW_CHARACTER = 3
MOTD_LINES, MOTD_LINE = 23, 120
PKT_PLAY = 3
PING = 166


@dataclass
class Character:
    name: str
    level: int = 1
    race: int = 0
    cls: int = 0
    flags: int = 0  # 0x80 PvP, 0x40 IDDC
    colour: str = ""
    note: str = ""


@dataclass
class Race:
    name: str
    stats: tuple = (50, 50, 50, 50, 50, 50)  # 50 is no change
    classes: int = 0xFFFFFFFF


@dataclass
class Class:
    name: str  # "13 Warrior" gives the class a colour
    stats: tuple = (50, 50, 50, 50, 50, 50)
    least: tuple = (0, 0, 0, 0, 0, 0)


@dataclass
class Trait:
    name: str
    races: int = 0xFFFFFFFF


def default_races():
    return [Race("Human"), Race("Half-Elf", (49, 51, 50, 51, 49, 51)), Race("Dwarf", (52, 47, 52, 48, 52, 48))]


def default_classes():
    return [Class("Warrior", (53, 48, 48, 52, 52, 49), (17, 0, 0, 14, 15, 0)), Class("Mage", (45, 53, 50, 51, 48, 50)),
            Class("Priest", (49, 49, 53, 48, 49, 51))]


def default_traits():
    return [Trait("Red lineage", 0b100), Trait("Blue lineage", 0b100)]


@dataclass
class Server:
    version: tuple = (4, 9, 1, 0, 0, 0)
    # The contact reply.
    announce_version: bool = True
    contact_status: int = 0
    contact_flags: int = 1  # bit 0: stats by points
    # The account. None accepts any password.
    password: str = None
    verify_status: int = REPLY_SUCCESS
    # The setup block.
    fps: int = 60
    races: list = field(default_factory=default_races)
    classes: list = field(default_factory=default_classes)
    traits: list = field(default_factory=default_traits)
    motd: str = "Welcome to the stand-in server.\nNothing here is real."
    # The character overview.
    characters: list = field(default_factory=list)
    slot_word: int = 0
    temp_word: int = 0
    account_word: int = 2  # bit 1: big maps
    kind_word: int = 0
    # The first login of every connection after this many: a reason refuses the account with a
    # quit packet, before any character is listed.
    refuse_account: str = None
    refuse_account_after: int = 1
    # The second login: a reason refuses the character with a quit packet.
    refuse_login: str = None
    play_status: int = REPLY_SUCCESS
    play_quit: str = None
    # Delivery.
    byte_by_byte: bool = False
    byte_delay: float = 0.0005  # seconds between the bytes, byte by byte
    reply_delay: float = 0  # seconds before the contact reply and the play reply, as a slow link
    silent: bool = False
    close_after_contact: bool = False
    # Written whenever an exchange is done, for a test in another process.
    report_path: str = None

    def __post_init__(self):
        self.scene = []  # functions of a Connection, run after the play reply
        self.handlers = {}  # packet type: function of (Connection, values)
        self.received = []  # (type, values) of every packet while playing
        self.handled = 0  # of those, how many the scene has answered
        self.reached = []  # the exchanges done, in order
        self.contact = None  # the contact packet's fields
        self.verify = None
        self.login_names = []
        self.play = None  # the play packet's values
        self.before_play = []  # (type, values) of the packets that came ahead of it
        self.connections = []
        self._listener = None
        self._stopping = False
        self._threads = []
        self._lock = threading.Condition()

    # ---- Running

    def start(self, port=0):
        self._listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self._listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self._listener.bind(("127.0.0.1", port))
        self._listener.listen(4)
        thread = threading.Thread(target=self._accept, daemon=True)
        thread.start()
        self._threads.append(thread)
        return self._listener.getsockname()[1]

    def stop(self):
        self._stopping = True
        if self._listener:
            self._listener.close()
        for conn in self.connections:
            conn.close()

    def report(self):
        """What the client sent, for a test in another process."""
        with self._lock:
            return dict(reached=self.reached, contact=self.contact, verify=self.verify,
                        login_names=self.login_names, play=self.play,
                        received=[[t, v] for t, v in self.received])

    def on(self, packet_type, handler):
        self.handlers[packet_type] = handler

    def wait_for(self, predicate, timeout=60):
        """Waits until predicate() holds; False when the time ran out. The bound is far beyond
        what a client on a machine busy on every core needs."""
        end = time.monotonic() + timeout
        with self._lock:
            while not predicate():
                left = end - time.monotonic()
                if left <= 0:
                    return False
                self._lock.wait(left)
        return True

    def note(self, what):
        with self._lock:
            self.reached.append(what)
            self._lock.notify_all()
        if self.report_path:
            self.write_report(self.report_path)

    def write_report(self, path):
        with open(path + ".tmp", "w") as f:
            json.dump(self.report(), f)
        os.replace(path + ".tmp", path)

    def _accept(self):
        # Only stop() ends the loop. A connection that failed between the handshake and its
        # accept, or whose options can no longer be set, is dropped alone: the client's next
        # connection must still be taken.
        while not self._stopping:
            try:
                sock, _ = self._listener.accept()
            except OSError:
                if self._stopping or self._listener.fileno() < 0:
                    return
                time.sleep(0.01)
                continue
            try:
                conn = Connection(self, sock)
            except OSError:
                sock.close()
                continue
            self.connections.append(conn)
            thread = threading.Thread(target=conn.serve, daemon=True)
            thread.start()


class Closed(Exception):
    pass


class Connection:
    def __init__(self, server, sock):
        self.server = server
        self.sock = sock
        self.version = server.version
        self.data = b""
        self._send_lock = threading.Lock()
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass

    # ---- Sending

    def send(self, data):
        # A scene may write from a thread of its own: packets never interleave.
        with self._send_lock:
            if not self.server.byte_by_byte:
                self.sock.sendall(data)
                return
            for i in range(len(data)):
                self.sock.sendall(data[i:i + 1])
                time.sleep(self.server.byte_delay)

    def send_packet(self, fmt, *values):
        self.send(pack(fmt, *values))

    # ---- Receiving

    def _more(self):
        chunk = self.sock.recv(65536)
        if not chunk:
            raise Closed()
        self.data += chunk

    def read_raw(self, n):
        while len(self.data) < n:
            self._more()
        chunk, self.data = self.data[:n], self.data[n:]
        return chunk

    def read(self, fmt):
        """Values of `fmt` from the stream, waiting for their bytes."""
        while True:
            reader = Reader(self.data)
            try:
                values = reader.scan(fmt)
            except Incomplete:
                self._more()
                continue
            self.data = self.data[reader.at:]
            return values

    # ---- The exchanges

    def serve(self):
        try:
            self._login()
            self._play()
        except (Closed, OSError):
            pass
        finally:
            self.server.note("closed")
            self.close()

    def _login(self):
        s = self.server
        magic, player, port, marker, account, host, word = self.read("%u%s%hu%c%s%s%hu")
        client_version = self.read("%d%d%d%d%d%d") if word == 0xFFFF else None
        s.contact = dict(magic=magic, player=player, port=port, marker=marker, account=account, host=host,
                         word=word, version=client_version)
        s.note("contact")
        if s.silent:
            while True:
                self._more()
        if s.close_after_contact:
            raise Closed()
        time.sleep(s.reply_delay)
        flags = s.contact_flags | (2 if s.announce_version else 0)
        reply = pack("%c%c%d%d", 1, s.contact_status, 0, flags)
        if s.announce_version:
            reply += pack("%d%d%d%d%d%d", *self.version)
        self.send(reply)
        if s.contact_status not in (0, 3):
            raise Closed()

        ptype, real, nick, password = self.read("%c%s%s%s")
        s.verify = dict(type=ptype, real=real, account=nick, password=password)
        ok = s.verify_status == REPLY_SUCCESS and (s.password is None or password == s.password)
        self.send(pack("%c%c%c", 2, 1, REPLY_SUCCESS if ok else s.verify_status or 0))
        if not ok:
            raise Closed()
        self.send(pack("%c%u", 3, 0x4E4F4E45))
        s.note("verify")
        self._send_setup()
        s.note("setup")

        while True:
            _, name = self.read("%c%s")
            s.login_names.append(name)
            if name == "" and s.refuse_account and s.reached.count("contact") > s.refuse_account_after:
                self.send_packet("%c%s", 4, s.refuse_account)
                raise Closed()
            if name == "":
                self._send_overview()
                s.note("overview")
            elif name.startswith("***") and len(name) == 6:
                self._reorder(name)
            else:
                break
        if s.refuse_login:
            self.send_packet("%c%s", 4, s.refuse_login)
            raise Closed()
        known = any(c.name == name for c in s.characters)
        self.send_packet("%c", 0 if known else STATUS_NEW_CHARACTER)
        s.note("login")

        # What the client queued after the login (its options, the windows' contents) comes
        # ahead of the play packet.
        while (ptype := self.read("%c")[0]) != PKT_PLAY:
            fmt = client_packets.layout(ptype, self.version)
            values = self.read(fmt) if fmt else []
            with s._lock:
                s.before_play.append((ptype, values))
        s.play = self.read(client_packets.play_layout(self.version))
        s.note("play")
        if not known:
            # The new character is listed at the next login.
            _, race, cls = s.play[:3]
            s.characters.append(Character(name, 1, race, cls))
        if s.play_quit:
            self.send_packet("%c%s", 4, s.play_quit)
            raise Closed()
        game = b"".join(self._scene_bytes())
        time.sleep(s.reply_delay)
        self.send(pack("%c%c%c", 2, 3, s.play_status) + game)
        if s.play_status != REPLY_SUCCESS:
            raise Closed()
        s.note("playing")

    def _scene_bytes(self):
        # Scene steps send through this connection; collect them to go out with the reply.
        collected = []
        real_send = self.send
        self.send = collected.append
        try:
            for step in self.server.scene:
                step(self)
        finally:
            self.send = real_send
        return collected

    def _send_setup(self):
        s, v = self.server, self.version
        # The message of the day is a block of lines of 120 bytes, each ending in a NUL.
        motd = b"".join(line.encode("latin-1")[:MOTD_LINE - 1].ljust(MOTD_LINE, b"\0")
                        for line in s.motd.split("\n")[:MOTD_LINES])
        if newer(v, (4, 4, 5, 10, 0, 0)):
            block = pack("%d%hd%c%c%c%d", len(motd), s.fps, len(s.races), len(s.classes), len(s.traits), 0)
        else:
            block = pack("%d%hd%c%c%d", len(motd), s.fps, len(s.races), len(s.classes), 0)
        for race in s.races:
            block += pack("%c%c%c%c%c%c%s%d", *race.stats, race.name, race.classes)
        for cls in s.classes:
            block += pack("%c%c%c%c%c%c%s", *cls.stats, cls.name)
            if newer(v, (4, 4, 3, 1, 0, 0)):
                block += pack("%c%c%c%c%c%c", *cls.least)
        if newer(v, (4, 4, 5, 10, 0, 0)):
            for trait in s.traits:
                block += pack("%s%d", trait.name, trait.races)
        self.send(block + motd)

    def _overview_bytes(self):
        s, v = self.server, self.version
        data = pack("%c%d%d%d%d", 0, s.slot_word, s.temp_word, s.account_word, s.kind_word)
        for c in s.characters + [Character("")]:
            if newer(v, (4, 5, 7, 0, 0, 0)):
                data += pack("%c%hd%s%s%hd%hd%hd%s", 0, c.flags, c.colour, c.name, c.level, c.race, c.cls, c.note)
            elif newer(v, (4, 4, 9, 2, 0, 0)):
                data += pack("%c%hd%s%s%hd%hd%hd", 0, c.flags, c.colour, c.name, c.level, c.race, c.cls)
            else:
                data += pack("%c%s%s%hd%hd%hd", 0, c.colour, c.name, c.level, c.race, c.cls)
        return data

    def _send_overview(self):
        self.send(self._overview_bytes())

    def _reorder(self, request):
        chars = self.server.characters
        first, second, mode = ord(request[3]) - ord("a"), ord(request[4]) - ord("a"), ord(request[5])
        if 0 <= first < len(chars) and 0 <= second < len(chars):
            if mode == 1:
                chars[first], chars[second] = chars[second], chars[first]
            else:
                moved = chars.pop(first)
                at = second if first > second else second - 1
                chars.insert(at if mode == 2 else at + 1, moved)
        self.server.note("reorder")
        self._send_overview()

    def _play(self):
        s = self.server
        while True:
            self._answer()
            with s._lock:
                s.handled += 1
                s._lock.notify_all()

    def _answer(self):
        """One packet of the client's, with what the scene says to it."""
        s = self.server
        (ptype,) = self.read("%c")
        fmt = client_packets.layout(ptype, self.version)
        if ptype == files.PKT_FILE:
            values = files.read_file_packet(self)
            with s._lock:
                s.received.append((ptype, values))
                s._lock.notify_all()
            if ptype in s.handlers:
                s.handlers[ptype](self, values)
            return
        if fmt is None:
            s.received.append((ptype, None))
            s.note("unknown")
            return
        values = self.read(fmt) if fmt else []
        with s._lock:
            s.received.append((ptype, values))
            s._lock.notify_all()
        if ptype == 4:
            raise Closed()
        handler = s.handlers.get(ptype)
        if handler:
            handler(self, values)
        elif ptype == PING and values[0] == 0:
            self.send_packet("%c%c%d%d%d%S", PING, 1, *values[1:])
