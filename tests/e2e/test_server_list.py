"""Choosing the game server from a list that a meta server on loopback serves, in real windows: the
list shows with its ping times, and the letter of an entry connects to that server. Needs what
the main road needs."""

import socket
import threading
import time

from standin import Server
from test_main_road import Player, display, program_folder, pytestmark  # noqa: F401


class MetaServer:
    """Sends the list to every connection and closes it, as a meta server does."""

    def __init__(self, text):
        self.text = text.encode()
        self.served = 0
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(4)
        self.port = self.sock.getsockname()[1]
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                client, _ = self.sock.accept()
            except OSError:
                return
            with client:
                client.sendall(self.text)
            self.served += 1

    def stop(self):
        self.sock.close()


def test_a_server_is_picked_from_the_list(display, tmp_path):
    server = Server()
    port = server.start()
    meta = MetaServer(f"""<meta>
  <server url="nowhere.invalid" port="1"><notes>Far away</notes></server>
  <server url="127.0.0.1" port="{port}"><notes>The stand-in</notes><player>Ann</player></server>
</meta>""")
    folder = program_folder(tmp_path)
    ini = folder / "cavrune.ini"
    ini.write_text(ini.read_text().replace("meta=\n", f"meta=127.0.0.1:{meta.port}\n"))
    player = Player(display, folder, None)
    try:
        player.find_window()
        deadline = time.monotonic() + 10
        while meta.served == 0 and time.monotonic() < deadline:
            time.sleep(0.1)
        assert meta.served >= 1
        time.sleep(3)  # a probe cycle: the loopback entry shows its time
        player.shot(tmp_path / "list.png")
        player.type("c")  # no such entry
        player.type("b")
        time.sleep(0.5)
        player.type("Tester\r")
        player.type("secret\r")
        assert server.wait_for(lambda: "setup" in server.reached), server.reached
    finally:
        player.shot(tmp_path / "last.png")
        player.stop()
        server.stop()
        meta.stop()
