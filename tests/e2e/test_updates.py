"""Scripts replaced in mid-play, in real windows: the stand-in server sends two batches of files.
The first restarts the scripts once, after both of its files, and its new start-up script waits in
a question while the second batch arrives; the second restart waits for the answer and then runs
the second batch's start-up script. Needs what the main road needs."""


from player import Player, needs_windows, program_folder
from standin import Character, Server
from standin.files import ACK, FIRST_BATCH, KEPT, SECOND_BATCH, SECOND_RUNS, Files, updates

pytestmark = needs_windows


def test_scripts_replaced_in_mid_play_run_once_their_batch_has_ended(display, tmp_path):
    server = Server(characters=[Character("Hero", 3)])
    updates(server)
    port = server.start()
    folder = program_folder(tmp_path)
    player = Player(display, folder, port)
    scripts = folder / "home" / "Cavrune-scpt"
    try:
        player.play_known_character(server)

        # While the question waits, every step of both batches is acknowledged but the end of the
        # first, which is answered once its restart is over.
        files = server.files
        expected = Files.acknowledgements(FIRST_BATCH) + Files.acknowledgements(SECOND_BATCH)
        assert server.wait_for(lambda: len(files.answers()) == expected - 1, timeout=60), files.answers()
        assert {command for command, _ in files.answers()} == {ACK}
        assert (scripts / "stand-in.lua").read_text().startswith("-- A script")
        assert SECOND_RUNS in (scripts / "c-init.lua").read_text()
        assert not [p.name for p in scripts.iterdir() if p.name.startswith("xfer_")]
        player.settle()  # the question waits
        assert files.chat() == []
        player.shot(tmp_path / "question.png")

        player.type("y")
        assert server.wait_for(lambda: len(files.chat()) == 2), files.chat()
        assert files.chat() == [KEPT, SECOND_RUNS]
        assert len(files.answers()) == expected
        assert {command for command, _ in files.answers()} == {ACK}
        player.shot(tmp_path / "after.png")
    finally:
        player.shot(tmp_path / "last.png")
        player.stop()
        server.stop()
