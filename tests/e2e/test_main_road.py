"""The main road in real windows: the account screen, a new character, the map, a step, Ctrl-Q and
the second login. Needs the built program, Xvfb and xdotool; skipped without them."""

import os
import shutil
import subprocess
import time
from pathlib import Path

import pytest

from standin import Server, scenes

BUILD = Path(os.environ.get("CAVRUNE_BUILD_DIR", "")) if os.environ.get("CAVRUNE_BUILD_DIR") else None
PROGRAM = BUILD / "cavrune" if BUILD else None
PKT_WALK, PKT_RUN, PKT_TUNNEL = 70, 71, 72
DIRECTION_EAST, DIRECTION_SOUTH = 6, 2

pytestmark = pytest.mark.skipif(
    not (PROGRAM and PROGRAM.exists() and shutil.which("Xvfb") and shutil.which("xdotool")
         and shutil.which("openbox")),
    reason="needs the built program, Xvfb, a window manager and xdotool")


@pytest.fixture
def display():
    # Xvfb picks a free display itself and names it, so that tests running side by side never
    # reach for the same one.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    number = xvfb.stdout.readline().strip()
    if not number:
        xvfb.kill()
        pytest.skip("Xvfb did not start")
    # Keys typed with xdotool reach a window that a window manager has given the focus.
    manager = None
    if shutil.which("openbox"):
        manager = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=f":{number}"),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
    yield f":{number}"
    if manager:
        manager.terminate()
        manager.wait()
    xvfb.terminate()
    xvfb.wait()


def program_folder(into):
    """The program with its data, beside a settings file and a home of this test's own."""
    for name in ("cavrune", "cavrune.ini.default", "Cavrune-Guide.txt"):
        if (BUILD / name).exists():
            shutil.copy2(BUILD / name, into / name)
    shutil.copytree(BUILD / "lib", into / "lib")
    # A settings file as after the first run: the first-start hints are done.
    default = (into / "cavrune.ini.default").read_text() if (into / "cavrune.ini.default").exists() else ""
    lines = [line for line in default.splitlines() if not line.startswith(("HintSound=", "HintBigmap="))]
    base = lines.index("[Base]") + 1 if "[Base]" in lines else 0
    if not lines:
        lines = ["[Base]", "LibPath=lib"]
        base = 1
    lines[base:base] = ["HintSound=0", "HintBigmap=0"]
    (into / "cavrune.ini").write_text("\n".join(lines) + "\n")
    (into / "home").mkdir()
    return into


class Player:
    def __init__(self, display, folder, port):
        self.env = dict(os.environ, DISPLAY=display, HOME=str(folder / "home"), SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen([str(folder / "cavrune"), f"127.0.0.1:{port}"], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = None

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=20).stdout.strip()

    def find_window(self):
        for _ in range(200):
            ids = self.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid)).split()
            if ids:
                self.window = ids[0]
                time.sleep(0.5)
                self.xdotool("windowactivate", "--sync", self.window)
                return
            assert self.process.poll() is None, "the client ended"
            time.sleep(0.05)
        raise AssertionError("no window appeared")

    def type(self, text):
        self.xdotool("type", "--delay", "40", text)

    def key(self, *names):
        self.xdotool("key", "--delay", "60", *names)

    def shot(self, path):
        """Only where CAVRUNE_SHOTS names a folder for them."""
        if path is None or not shutil.which("import"):
            return
        subprocess.run(["import", "-window", "root", "-display", self.env["DISPLAY"], str(path)],
                       capture_output=True, timeout=20)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def test_login_create_walk_and_log_in_again(display, tmp_path):
    server = Server(contact_flags=1)
    scene = scenes.SCENES.get("rooms")
    if scene:
        scene(server)
    port = server.start()
    player = Player(display, program_folder(tmp_path), port)
    shots_dir = os.environ.get("CAVRUNE_SHOTS")

    def shots(name):
        return Path(shots_dir) / name if shots_dir else None

    try:
        player.find_window()
        player.shot(shots("1-account.png"))
        player.type("Tester\r")
        player.type("secret\r")
        assert server.wait_for(lambda: "setup" in server.reached), server.reached
        assert server.verify["account"] == "Tester"
        assert server.verify["password"] != "secret", "the password went out unscrambled"
        time.sleep(0.3)
        player.shot(shots("2-overview.png"))
        player.type("N")
        player.type("Hero\r")
        assert server.wait_for(lambda: "login" in server.reached)

        # Sex, class, race, body, the stat points as they stand, mode, then the message of the day.
        for keys in ("m", "a", "a", "n"):
            player.type(keys)
            time.sleep(0.1)
        player.shot(shots("3-stats.png"))
        player.key("Return")
        player.type("y")
        player.type("n")
        time.sleep(0.2)
        player.shot(shots("4-created.png"))
        player.key("space")
        time.sleep(0.2)
        player.key("space")
        assert server.wait_for(lambda: "playing" in server.reached)
        assert server.play is not None
        time.sleep(0.5)
        player.shot(shots("5-map.png"))

        # The shipped pref files give the arrows their meaning: they walk, with Shift they run and
        # with Ctrl they tunnel.
        for keys, packet in (("Right", [PKT_WALK, [DIRECTION_EAST]]),
                             ("shift+Down", [PKT_RUN, [DIRECTION_SOUTH]]),
                             ("ctrl+Right", [PKT_TUNNEL, [DIRECTION_EAST]])):
            player.key(keys)
            assert server.wait_for(lambda: packet in
                                   [[t, list(v)] for t, v in server.received]), (keys, server.received)

        # Leaving offers to save the messages of the session; not this time.
        player.key("ctrl+q")
        time.sleep(0.5)
        player.type("n")
        assert server.wait_for(lambda: server.reached.count("contact") == 2), server.reached
        assert server.wait_for(lambda: server.reached.count("setup") == 2), server.reached
        time.sleep(0.3)
        player.shot(shots("6-relogin.png"))
        assert server.contact["account"] == "Tester"
    finally:
        player.stop()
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
        end = time.monotonic() + 20
        while text.encode() not in said and time.monotonic() < end:
            chunk = process.stderr.read()
            if chunk:
                said += chunk
            elif process.poll() is not None:
                break
            time.sleep(0.1)
        assert text.encode() in said, said.decode(errors="replace")
    finally:
        if process.poll() is None:
            process.kill()
        process.wait()
        server.stop()
