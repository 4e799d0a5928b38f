"""Named scenes: each adds to a server what a run needs to show. A scene is a function of the
Server that appends steps to server.scene (each a function of the Connection, run once play
starts, whose packets go out with the play reply) and handlers with server.on() for packets that
the client sends while playing:

    def rooms(server):
        server.scene.append(lambda conn: conn.send_packet("%c%d%d", 23, 100, 0))
        server.on(70, lambda conn, values: conn.send_packet("%c%S", 46, "You walk."))

    SCENES["rooms"] = rooms
"""

from .character import character
from .evening import evening
from .files import updates
from .floods import floods
from .hostile import hostile
from .rooms import rooms
from .weather import rain
from .whole_evening import whole_evening


def empty(server):
    """The login and nothing after it."""


def rooms_and_character(server):
    """The rooms, and the character who walks them: body, history, boni, skills and death."""
    rooms(server)
    character(server)


SCENES = {"empty": empty, "evening": evening, "rooms": rooms_and_character, "rain": rain, "updates": updates,
          "whole_evening": whole_evening, "hostile": hostile, "floods": floods}
