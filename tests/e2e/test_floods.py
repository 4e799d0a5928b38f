"""Floods of packets that each ask for an answer, sent faster than the client reads, in real windows:
every answer reaches the server, the game goes on, a key pressed meanwhile reaches the server
within a few frames, and a signal ends the program at once. The delays are printed (pytest -s
shows them)."""

import signal
import time

from player import SLOWDOWN, Player, program_folder, wait_until
from standin import scenes
from standin.floods import QUESTIONS
from standin.server import Character, Server

PKT_CHAT, PKT_FILE, PKT_PING, PKT_VALUE_ECHO = 46, 14, 166, 178
PKT_REQUEST_KEY, PKT_REQUEST_YES_NO = 184, 187
XFER_ERROR = 5
# A few frames, and the time xdotool takes to start. In a flood of packets that are answered, the
# key also waits for the stand-in, which reads far more slowly than a server, to read the answers
# that the client's socket holds ahead of it.
KEY_DELAY_MAX = 0.5
KEY_DELAY_BEHIND_ANSWERS_MAX = 3
ANSWERED_FLOODS = ("echoes", "download ends")
SIGNAL_WAIT_MAX = 5


class Tally:
    """What the client sent, by type, gathered as it arrives."""

    def __init__(self, server):
        self.server = server
        self.seen = 0
        self.by_type = {}

    def of(self, ptype):
        received = self.server.received
        while self.seen < len(received):
            t, values = received[self.seen]
            self.by_type.setdefault(t, []).append(values)
            self.seen += 1
        return self.by_type.get(ptype, [])


def test_floods_lose_no_answer_and_let_the_keys_through(display, tmp_path):
    server = Server(characters=[Character("Hero")])
    scenes.SCENES["floods"](server)
    scene = None
    player = Player(display, program_folder(tmp_path), server.start(), "-x")
    tally = Tally(server)

    def tell(line):
        """A chat line to the server."""
        player.type(":")
        player.shows(":", "Message: ")
        player.type(line + "\r")
        assert wait_until(lambda: [line] in tally.of(PKT_CHAT)), (line, tally.of(PKT_CHAT))

    directions = ["Left", "Right"]

    def key_delay():
        """Seconds from a walk's key to its packet at the server. The walks go back and forth, so
        that the character stays out of the shops."""
        directions.reverse()
        walks = len(server.walk_times)
        pressed = time.monotonic()
        player.key_now(directions[0])
        assert wait_until(lambda: len(server.walk_times) > walks), "the walk never came"
        return server.walk_times[walks] - pressed

    def delay_in_flood(flood):
        tell(flood)
        assert wait_until(scene.flooding.is_set), f"no {flood} began"
        time.sleep(1)
        delay = key_delay()
        assert wait_until(lambda: not scene.flooding.is_set()), f"the {flood} never ended"
        return delay

    try:
        player.play_known_character(server)
        scene = server.hostile
        delays = {"none": key_delay()}

        # Questions asked over each other: a few are asked, the rest answered as refused; every
        # one is answered once.
        for flood, ptype in (("keys", PKT_REQUEST_KEY), ("yesno", PKT_REQUEST_YES_NO)):
            tell(flood)
            for _ in range(40):
                if wait_until(lambda: len(tally.of(ptype)) >= QUESTIONS, timeout=2):
                    break
                player.key("Escape")
            ids = sorted(values[0] for values in tally.of(ptype))
            assert ids == list(range(QUESTIONS)), (flood, len(ids))

        tell("pings")
        echoes = lambda: [v[1] for v in tally.of(PKT_PING) if v[0] == 1]  # noqa: E731
        assert wait_until(lambda: len(echoes()) >= QUESTIONS), len(echoes())
        assert echoes()[-QUESTIONS:] == list(range(QUESTIONS))

        delays["echoes"] = delay_in_flood("echoes")
        assert wait_until(lambda: len(tally.of(PKT_VALUE_ECHO)) >= scene.sent), (
            len(tally.of(PKT_VALUE_ECHO)), scene.sent)
        assert [v[0] for v in tally.of(PKT_VALUE_ECHO)] == list(range(scene.sent))

        delays["download ends"] = delay_in_flood("ends")
        refusals = lambda: [v for v in tally.of(PKT_FILE) if v[0] == XFER_ERROR]  # noqa: E731
        assert wait_until(lambda: len(refusals()) >= scene.sent), (len(refusals()), scene.sent)

        delays["map rows"] = delay_in_flood("rows")
        print("\nkey delays (s):", {k: round(v, 3) for k, v in delays.items()}, flush=True)
        for flood, delay in delays.items():
            bound = KEY_DELAY_BEHIND_ANSWERS_MAX if flood in ANSWERED_FLOODS else KEY_DELAY_MAX
            assert delay < bound * SLOWDOWN, (flood, delay)
        assert player.process.poll() is None

        # And a signal ends the program in the middle of one.
        tell("ends")
        assert wait_until(scene.flooding.is_set), "no flood began"
        time.sleep(1)
        told = time.monotonic()
        player.process.send_signal(signal.SIGTERM)
        player.process.wait(timeout=SIGNAL_WAIT_MAX * SLOWDOWN)
        print(f"the signal took {time.monotonic() - told:.3f} s", flush=True)
    finally:
        player.stop()
        server.stop()
