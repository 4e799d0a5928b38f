"""Named scenes: each adds to a server what a run needs to show. A scene is a function of the
Server that appends steps to server.scene (each a function of the Connection, run once play
starts, whose packets go out with the play reply) and handlers with server.on() for packets that
the client sends while playing:

    def rooms(server):
        server.scene.append(lambda conn: conn.send_packet("%c%d%d", 23, 100, 0))
        server.on(70, lambda conn, values: conn.send_packet("%c%S", 46, "You walk."))

    SCENES["rooms"] = rooms
"""

from .evening import evening
from .files import updates
from .rooms import rooms
from .weather import rain


def empty(server):
    """The login and nothing after it."""


SCENES = {"empty": empty, "evening": evening, "rooms": rooms, "rain": rain, "updates": updates}
