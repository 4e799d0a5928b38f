"""A hostile server in real windows: questions by the thousand, a flood of map rows, a file chunk
longer than the read buffer and a packet that never ends. The client keeps its keys and its
screen through the first three, and ends with the reason at the last."""

from player import Player, program_folder, wait_until
from standin import scenes
from standin.hostile import FLOOD_SECONDS, QUESTIONS
from standin.server import Character, Server

PKT_CHAT, PKT_REQUEST_KEY = 46, 184


def test_a_hostile_server_is_weathered_and_an_endless_packet_named(display, tmp_path):
    server = Server(characters=[Character("Hero")])
    scenes.SCENES["hostile"](server)
    player = Player(display, program_folder(tmp_path), server.start(), "-x")

    def sent(ptype):
        return [v for t, v in list(server.received) if t == ptype]

    def tell(line):
        """A chat line to the server."""
        player.type(":")
        player.shows(":", "Message: ")
        player.type(line + "\r")
        assert server.wait_for(lambda: [line] in [list(v) for v in sent(PKT_CHAT)]), (line, sent(PKT_CHAT))

    try:
        player.play_known_character(server)

        # Questions asked over each other: a few are asked, the rest are answered as cancelled,
        # up to the last. (Answers that find the write buffer full while the server does not read
        # are dropped, as any packet then is.)
        tell("questions")
        for _ in range(40):
            if [QUESTIONS - 1, 0] in sent(PKT_REQUEST_KEY):
                break
            player.key("Escape")
        assert [QUESTIONS - 1, 0] in sent(PKT_REQUEST_KEY), len(sent(PKT_REQUEST_KEY))
        assert player.process.poll() is None
        # Questions asked over the last one may still wait for an answer: each Escape answers
        # one, until an Escape finds the map and sends nothing.
        for _ in range(40):
            answers = len(sent(PKT_REQUEST_KEY))
            player.key("Escape")
            player.settle()
            if not server.wait_for(lambda: len(sent(PKT_REQUEST_KEY)) > answers, timeout=2):
                break
        else:
            raise AssertionError("the questions never ended")

        # A key reaches the server while the flood goes on.
        tell("flood")
        assert wait_until(lambda: server.hostile.flood_began is not None), "no flood began"
        player.key_now("Right")
        assert server.wait_for(lambda: server.walks_in_flood, timeout=FLOOD_SECONDS), "the walk waited for the flood"

        # The long chunk is refused and what follows it is read as packets.
        tell("chunk")
        player.wait_message("Still in step after the long chunk.", timeout=20)

        tell("endless")
        player.dismiss_box("Error")
        player.process.wait(timeout=60)
        assert player.process.returncode == 255
    finally:
        player.stop()
        server.stop()
