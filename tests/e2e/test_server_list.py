"""Choosing the game server from a list that a meta server on loopback serves, in real windows: the
list shows with its ping times, and the letter of an entry connects to that server. Needs what
the main road needs."""


from player import MetaServer, Player, needs_windows, program_folder, wait_until
from standin import Server

pytestmark = needs_windows


def test_a_server_is_picked_from_the_list(display, tmp_path):
    server = Server()
    port = server.start()
    meta = MetaServer.far_and_near(port)
    folder = program_folder(tmp_path)
    ini = folder / "cavrune.ini"
    ini.write_text(ini.read_text().replace("meta=\n", f"meta=127.0.0.1:{meta.port}\n"))
    player = Player(display, folder, None)
    try:
        player.find_window()
        assert wait_until(lambda: meta.served >= 1)
        player.wait_probe()  # the loopback entry shows its time
        player.shot(tmp_path / "list.png")
        player.type("c")  # no such entry
        player.type("b")
        player.type("Tester\r")
        player.type("secret\r")
        assert server.wait_for(lambda: "setup" in server.reached), server.reached
    finally:
        player.shot(tmp_path / "last.png")
        player.stop()
        server.stop()
        meta.stop()
