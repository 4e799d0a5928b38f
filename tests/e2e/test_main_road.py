"""The main road in real windows: the account screen, a new character, the map, a step, Ctrl-Q and
the second login. Needs the built program, Xvfb and xdotool; skipped without them."""

import os
import signal
import subprocess
import time

import pytest

from player import Player, needs_windows, program_folder, shot_path
from standin import Character, Server, scenes

PKT_WALK, PKT_RUN, PKT_TUNNEL = 70, 71, 72
DIRECTION_EAST, DIRECTION_SOUTH = 6, 2

pytestmark = needs_windows


def hero_server(**settings):
    """A stand-in with the rooms to walk in and one character of the account, Hero."""
    server = Server(contact_flags=1, characters=[Character("Hero", 1)], **settings)
    scenes.SCENES["rooms"](server)
    return server


def test_login_create_walk_and_log_in_again(display, tmp_path):
    server = Server(contact_flags=1)
    scene = scenes.SCENES.get("rooms")
    if scene:
        scene(server)
    port = server.start()
    player = Player(display, program_folder(tmp_path), port)
    try:
        player.find_window()
        player.shot(shot_path("1-account.png"))
        player.type("Tester\r")
        player.type("secret\r")
        assert server.wait_for(lambda: "setup" in server.reached), server.reached
        assert server.verify["account"] == "Tester"
        assert server.verify["password"] != "secret", "the password went out unscrambled"
        player.shot(shot_path("2-overview.png"))
        player.type("N")
        player.type("Hero\r")
        assert server.wait_for(lambda: "login" in server.reached)

        # Sex, class, race, body, the stat points as they stand, mode, then the message of the day.
        for keys in ("m", "a", "a", "n"):
            player.type(keys)
        player.shot(shot_path("3-stats.png"))
        player.key("Return")
        player.type("y")
        player.type("n")
        player.shot(shot_path("4-created.png"))
        player.key("space")
        player.key("space")
        assert server.wait_for(lambda: "playing" in server.reached)
        assert server.play is not None
        player.shot(shot_path("5-map.png"))

        # The shipped pref files give the arrows their meaning: they walk, with Shift they run and
        # with Ctrl they tunnel.
        for keys, packet in (("Right", [PKT_WALK, [DIRECTION_EAST]]),
                             ("shift+Down", [PKT_RUN, [DIRECTION_SOUTH]]),
                             ("ctrl+Right", [PKT_TUNNEL, [DIRECTION_EAST]])):
            player.key(keys)
            assert server.wait_for(lambda: packet in
                                   [[t, list(v)] for t, v in server.received]), (keys, server.received)

        # Leaving offers to save the messages of the session; not this time.
        player.leave_for_login(server)
        assert server.wait_for(lambda: server.reached.count("contact") == 2), server.reached
        assert server.wait_for(lambda: server.reached.count("setup") == 2), server.reached
        player.shot(shot_path("6-relogin.png"))
        assert server.contact["account"] == "Tester"
    finally:
        player.stop()
        server.stop()


PKT_SEARCH_MODE = 100
TYPED_AHEAD = 300


def test_every_key_typed_on_the_map_arrives(display, tmp_path):
    # As xdotool types them, Shift and the key come back to back, faster than the client's passes:
    # each 'S' turns the search mode over, one packet a key.
    server = hero_server()
    player = Player(display, program_folder(tmp_path), server.start())

    def toggles():
        return sum(t == PKT_SEARCH_MODE for t, _ in list(server.received))

    try:
        player.play_known_character(server)
        player.settle()
        player.xdotool("type", "--delay", "12", "S" * TYPED_AHEAD)
        server.wait_for(lambda: toggles() >= TYPED_AHEAD)
        player.settle()
        assert toggles() == TYPED_AHEAD, f"{TYPED_AHEAD - toggles()} of {TYPED_AHEAD} keys were lost"
    finally:
        player.stop()
        server.stop()


def test_keys_pressed_while_a_reply_is_awaited_do_not_end_the_login(display, tmp_path):
    # A slow server: keys typed while the contact and the play replies are on their way.
    server = hero_server(reply_delay=1.5)
    player = Player(display, program_folder(tmp_path), server.start())
    try:
        player.enter_account()
        assert server.wait_for(lambda: "contact" in server.reached), server.reached
        player.key("space", "space", "space")
        assert server.wait_for(lambda: "setup" in server.reached), server.reached
        player.type("a")  # the known character
        assert server.wait_for(lambda: "login" in server.reached), server.reached
        player.key("space")  # the message of the day
        assert server.wait_for(lambda: "play" in server.reached), server.reached
        player.key("space", "space", "space")
        assert server.wait_for(lambda: "playing" in server.reached), server.reached
        player.settle()  # the client went on to the game
    finally:
        player.stop()
        server.stop()


def test_an_account_refused_at_a_relogin_goes_back_to_the_account_screen(display, tmp_path):
    server = hero_server(refuse_account="Wrong password.")
    player = Player(display, program_folder(tmp_path), server.start())
    try:
        player.enter_account()
        assert server.wait_for(lambda: "overview" in server.reached), server.reached
        first_password = server.verify["password"]
        player.type("a")
        assert server.wait_for(lambda: "login" in server.reached), server.reached
        player.key("space")  # the message of the day
        assert server.wait_for(lambda: "playing" in server.reached), server.reached
        player.leave_for_login(server)
        assert server.wait_for(lambda: server.reached.count("contact") == 2), server.reached
        assert server.wait_for(lambda: server.reached.count("closed") == 2), server.reached
        # The refusal is shown in a box of its own.
        player.dismiss_box("Warning")
        player.settle()  # at the account screen
        assert server.reached.count("contact") == 2, "the refused account was tried again"
        player.shot(shot_path("7-refused.png"))
        player.xdotool("windowactivate", "--sync", player.window)
        # The same name and password, as the screen offers them.
        player.key("Return")
        player.key("Return")
        assert server.wait_for(lambda: server.reached.count("contact") == 3), server.reached
        assert server.wait_for(lambda: server.reached.count("verify") == 3), server.reached
        assert server.verify["account"] == "Tester"
        assert server.verify["password"] == first_password
    finally:
        player.stop()
        server.stop()


def test_the_program_ends_when_told_to_during_character_creation(display, tmp_path):
    server = Server(contact_flags=1)
    # Without the question about saving the messages, which would wait for its answer.
    player = Player(display, program_folder(tmp_path), server.start(), "-x")
    try:
        player.enter_account()
        assert server.wait_for(lambda: "setup" in server.reached), server.reached
        player.type("N")
        player.type("Hero\r")
        assert server.wait_for(lambda: "login" in server.reached)
        player.settle()  # in the creation screens
        player.process.send_signal(signal.SIGTERM)
        player.process.wait(timeout=60)
        assert server.reached.count("contact") == 1, "it went back to the login instead"
    finally:
        player.stop()
        server.stop()


def test_localhost_reaches_a_server_on_the_loopback_where_the_machine_name_does_not(display, tmp_path):
    # A machine whose name stands for 127.0.1.1, as on many installations: in namespaces of the
    # test's own, with a hosts file of its own.
    hosts = tmp_path / "hosts"
    hosts.write_text("127.0.0.1 localhost\n127.0.1.1 cavrune-box\n")
    probe = subprocess.run(["unshare", "-mu", "sh", "-c", f"mount --bind {hosts} /etc/hosts && hostname cavrune-box"],
                           capture_output=True)
    if probe.returncode != 0:
        pytest.skip("cannot give the machine a name of the test's own here")
    server = Server()
    port = server.start()
    folder = program_folder(tmp_path)
    env = dict(os.environ, DISPLAY=display, HOME=str(folder / "home"), SDL_AUDIODRIVER="dummy")
    command = f"mount --bind {hosts} /etc/hosts && hostname cavrune-box && exec {folder / 'cavrune'} -lTester secret localhost:{port}"
    process = subprocess.Popen(["unshare", "-mu", "sh", "-c", command], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        assert server.wait_for(lambda: "contact" in server.reached), "the server was not reached"
        assert server.contact["host"] == "cavrune-box"
    finally:
        process.kill()
        process.wait()
        server.stop()


@pytest.mark.parametrize("setting, text", [
    (dict(contact_status=2), "Sorry, the game is full.  Try again later."),
    (dict(contact_status=5), "Connection failed with status 5."),
    (dict(close_after_contact=True), "Server didn't respond!"),
    (dict(silent=True), "Server didn't respond!"),
])
def test_a_server_that_refuses_is_silent_or_vanishes_gives_its_text(display, tmp_path, setting, text):
    server = Server(**setting)
    port = server.start()
    folder = program_folder(tmp_path)
    env = dict(os.environ, DISPLAY=display, HOME=str(folder / "home"), SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen([str(folder / "cavrune"), "-lTester", "secret", f"127.0.0.1:{port}"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    os.set_blocking(process.stderr.fileno(), False)
    said = b""
    try:
        end = time.monotonic() + 60
        while text.encode() not in said and time.monotonic() < end:
            chunk = process.stderr.read()
            if chunk:
                said += chunk
            elif process.poll() is not None:
                break
        assert text.encode() in said, said.decode(errors="replace")
    finally:
        if process.poll() is None:
            process.kill()
        process.wait()
        server.stop()


PKT_OPTIONS = 116


def test_an_option_from_the_menu_and_a_wizard_macro_reach_the_server(display, tmp_path):
    server = hero_server()
    player = Player(display, program_folder(tmp_path), server.start())
    try:
        player.play_known_character(server)

        # The first option of the first page, the rogue-like keyset, goes out when the menu closes.
        player.type("=")
        player.shows("=", "Audio options")
        player.type("1")
        player.type("A")
        player.key("Escape")
        player.key("Escape")
        assert server.wait_for(lambda: any(t == PKT_OPTIONS and v and v[0] == 1
                                           for t, v in server.received)), server.received

        # The wizard's custom action "4" bound to F6: a step west with each press of F6.
        player.type("%")
        player.shows("%", "Interact with Macros")
        player.type("z")
        player.shows("z", "*** Macro Wizard ***")
        player.type("N")
        player.type("4\r")
        player.key("F6")
        player.key("Escape")
        player.key("F6")
        assert server.wait_for(lambda: [PKT_WALK, [4]] in
                               [[t, list(v or [])] for t, v in server.received]), server.received
    finally:
        player.stop()
        server.stop()


@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGINT, signal.SIGHUP],
                         ids=["SIGTERM", "SIGINT", "SIGHUP"])
def test_a_signal_in_play_ends_the_program_at_once_and_keeps_the_settings(display, tmp_path, number):
    folder = program_folder(tmp_path)
    settings = folder / "cavrune.ini"
    # A key the program writes on its way out: gone before, back after.
    lines = [line for line in settings.read_text().splitlines() if not line.startswith("AudioVolumeWeather=")]
    settings.write_text("\n".join(lines) + "\n")
    server = hero_server()
    # Leaving in play would ask whether to save the messages: nobody is there to answer.
    player = Player(display, folder, server.start())
    try:
        # The welcome is a message, which the question would offer to save.
        player.play_known_character(server)
        player.settle()  # in the game
        started = time.monotonic()
        player.process.send_signal(number)
        try:
            player.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            player.shot(shot_path(f"signal-{number.name}.png"))
            raise AssertionError(f"still running 5 s after {number.name}")
        assert time.monotonic() - started < 5
        assert player.process.returncode == 0, player.process.returncode
        assert "AudioVolumeWeather=" in settings.read_text(), "the settings were not saved"
        assert not list((folder / "home").rglob("cavrune-*.txt")), "no message log was saved unasked"
    finally:
        player.stop()
        server.stop()
