"""Named scenes: each adds to a server what a run needs to show. A scene is a function of the
Server that appends steps to server.scene and handlers with server.on()."""


def empty(server):
    """The login and nothing after it."""


SCENES = {"empty": empty}
