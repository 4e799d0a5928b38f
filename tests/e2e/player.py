"""The program in real windows, as a player drives it: a display of the test's own, the program's
folder (a copy of the build's, or installed from it), a Player who types into the windows and reads
the screen, the login steps that the scenarios share, and a meta server on loopback. Needs the
built program, Xvfb, a window manager and xdotool; the tests that use it are skipped without them."""

import html
import os
import re
import shutil
import socket
import subprocess
import threading
import time
from pathlib import Path

import pytest

from message_boxes import message_boxes

BUILD = Path(os.environ["CAVRUNE_BUILD_DIR"]) if os.environ.get("CAVRUNE_BUILD_DIR") else None
PROGRAM = BUILD / "cavrune" if BUILD else None
# For a build with the sanitizers: what the system's libraries keep is not ours to free.
LEAK_SUPPRESSIONS = Path(__file__).resolve().parent / "frontend" / "leaks.supp"
# A sanitized build runs several times slower; its screens need longer before they take keys.
SLOWDOWN = float(os.environ.get("CAVRUNE_SLOWDOWN", "1"))

needs_windows = pytest.mark.skipif(
    not (PROGRAM and PROGRAM.exists() and shutil.which("Xvfb") and shutil.which("xdotool")
         and shutil.which("openbox")),
    reason="needs the built program, Xvfb, a window manager and xdotool")


def pause(seconds):
    time.sleep(seconds * SLOWDOWN)


def wait_until(predicate, timeout=10):
    """Polls until predicate() holds; False when the time ran out."""
    end = time.monotonic() + timeout * SLOWDOWN
    while not predicate():
        if time.monotonic() > end:
            return False
        time.sleep(0.05)
    return True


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
    env = dict(os.environ, DISPLAY=f":{number}")
    # xdotool presses and releases a key with two requests; a key held past the repeat delay
    # (660 ms) repeats, and on a busy machine the release can come that late: without repeating,
    # each key is typed once.
    if shutil.which("xset"):
        subprocess.run(["xset", "r", "off"], env=env, capture_output=True, timeout=20)
    # Keys typed with xdotool reach a window that a window manager has given the focus.
    manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    yield f":{number}"
    manager.terminate()
    manager.wait()
    xvfb.terminate()
    xvfb.wait()


def shot_path(name):
    """Where a screenshot goes: only where CAVRUNE_SHOTS names a folder for them."""
    return Path(os.environ["CAVRUNE_SHOTS"]) / name if os.environ.get("CAVRUNE_SHOTS") else None


def settled_settings(into):
    """A settings file as after the first run: the first-start hints are done."""
    default = (into / "cavrune.ini.default").read_text() if (into / "cavrune.ini.default").exists() else ""
    lines = [line for line in default.splitlines() if not line.startswith(("HintSound=", "HintBigmap="))]
    base = lines.index("[Base]") + 1 if "[Base]" in lines else 0
    if not lines:
        lines = ["[Base]", "LibPath=lib"]
        base = 1
    lines[base:base] = ["HintSound=0", "HintBigmap=0"]
    (into / "cavrune.ini").write_text("\n".join(lines) + "\n")


def program_folder(into):
    """The program with its data, beside a settings file and a home of this test's own."""
    for name in ("cavrune", "cavrune.ini.default", "Cavrune-Guide.txt"):
        if (BUILD / name).exists():
            shutil.copy2(BUILD / name, into / name)
    shutil.copytree(BUILD / "lib", into / "lib")
    settled_settings(into)
    (into / "home").mkdir()
    return into


def installed_folder(into):
    """The folder that the install step lays out, as a player gets it, and a home of its own."""
    folder = into / "installed"
    subprocess.run([shutil.which("cmake") or "cmake", "--install", str(BUILD), "--prefix", str(folder)],
                   check=True, capture_output=True, timeout=120)
    (folder / "home").mkdir()
    return folder


def screen_rows(page):
    """The rows of the main window in one of the program's own XHTML screenshots."""
    body = page[page.index("<pre"):page.index("</pre>")]
    body = body[body.index(">") + 1:].removeprefix("\n")
    return html.unescape(re.sub(r"<[^>]*>", "", body)).split("\n")


class Player:
    def __init__(self, display, folder, port, *switches):
        self.folder = folder
        self.home = folder / "home"
        self.env = dict(os.environ, DISPLAY=display, HOME=str(self.home), SDL_AUDIODRIVER="dummy",
                        LSAN_OPTIONS=f"suppressions={LEAK_SUPPRESSIONS}:print_suppressions=0")
        # Without a port the program is given no server and shows the list of servers.
        arguments = [f"127.0.0.1:{port}"] if port else []
        self.process = subprocess.Popen([str(folder / "cavrune"), *switches, *arguments], env=self.env,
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

    # ---- The login, as the scenarios share it

    def enter_account(self, name="Tester", password="secret"):
        """The account screen, once the window is there."""
        if self.window is None:
            self.find_window()
        self.type(name + "\r")
        self.type(password + "\r")

    def play_known_character(self, server, letter="a", account=True):
        """The account, a character of the overview and the message of the day, up to the game.
        Without the account, the overview is on the screen already (as after a death)."""
        playing = server.reached.count("playing")
        overviews = server.reached.count("overview")
        if account:
            self.enter_account()
            assert server.wait_for(lambda: server.reached.count("overview") > overviews), server.reached
        pause(0.3)
        logins = server.reached.count("login")
        self.type(letter)
        assert server.wait_for(lambda: server.reached.count("login") > logins), server.reached
        # A key typed while the client awaits a reply would end its wait: none until the game.
        pause(1)
        self.key("space")  # the message of the day
        assert server.wait_for(lambda: server.reached.count("playing") > playing), server.reached

    def create_character(self, server, name="Hero", first_start=False):
        """From the overview: a new character, male, of the first class and race, with the body
        and the stat points as they stand, confirmed, in the normal mode, then the message of the
        day and the game. On a first start the program asks about the bigger screen first (not
        now) and gives a hint on fonts."""
        playing = server.reached.count("playing")
        logins = server.reached.count("login")
        self.type("N")
        self.type(name + "\r")
        assert server.wait_for(lambda: server.reached.count("login") > logins), server.reached
        if first_start:
            pause(0.5)
            self.type("n")
            pause(0.3)
            self.key("space")
            pause(0.3)
        for keys in ("m", "a", "a", "n"):
            self.type(keys)
            pause(0.1)
        self.key("Return")
        self.type("y")
        self.type("n")
        pause(0.2)
        self.key("space")
        pause(0.2)
        self.key("space")
        assert server.wait_for(lambda: server.reached.count("playing") > playing), server.reached

    def commit_suicide(self):
        """Asks for a suicide and answers both its questions; give it to until(), as a key may be lost."""
        self.type("Q")
        pause(0.3)
        self.type("y")
        pause(0.3)
        self.type("@")

    def until(self, keys, done, timeout=5, tries=3):
        """Keys that lead somewhere, typed again from the map when a busy machine lost one of them:
        keys() types them, done() tells that they arrived (a packet at the stand-in, say)."""
        for _ in range(tries):
            try:
                keys()
            except AssertionError:
                pass  # a screen that keys() waited for did not come
            end = time.monotonic() + timeout * SLOWDOWN
            while time.monotonic() < end:
                if done():
                    return
                time.sleep(0.1)
            self.key("Escape", "Escape", "Escape")
            pause(0.5)
        raise AssertionError("the keys never got there")

    # ---- Looking

    def dismiss_box(self, title):
        """Answers the message box with this title. The window manager may leave the focus where it
        was when the box opens, so the box is given it."""
        for _ in range(300):
            boxes = message_boxes(self.env, title)
            if boxes:
                self.xdotool("windowfocus", boxes[0])
                time.sleep(0.1)
                self.key("Return")
                return
            time.sleep(0.1)
        raise AssertionError(f"no box titled {title} came")

    def shot(self, path):
        """Only where CAVRUNE_SHOTS names a folder for them."""
        if path is None or not shutil.which("import"):
            return
        subprocess.run(["import", "-window", "root", "-display", self.env["DISPLAY"], str(path)],
                       capture_output=True, timeout=20)

    def screenshots(self):
        """The program's own screenshots: name and time of change."""
        return {p: p.stat().st_mtime_ns for p in (self.home / "Cavrune-user").glob("screenshot*.xhtml")}

    def screen(self):
        """The main window's rows as the program's own screenshot (Ctrl-T) writes them; the screens
        that take Ctrl-T are the map, the store, item prompts and the line editor. Two in the same
        second share a name, so the one written is the one that changed."""
        before = self.screenshots()
        self.key("ctrl+t")
        for _ in range(int(100 * SLOWDOWN)):
            changed = [p for p, t in self.screenshots().items() if before.get(p) != t]
            if changed:
                break
            time.sleep(0.1)
        else:
            raise AssertionError("no screenshot was written")
        time.sleep(0.2)
        return screen_rows(changed[0].read_text(encoding="latin-1"))

    def wait_screen(self, predicate, timeout=10):
        """The screen once predicate(text of all rows) holds; an AssertionError with the last
        screen when it never does."""
        end = time.monotonic() + timeout * SLOWDOWN
        while True:
            rows = self.screen()
            text = "\n".join(rows)
            if predicate(text):
                return rows
            if time.monotonic() > end:
                raise AssertionError(text)
            time.sleep(0.3)

    def wait_message(self, text, timeout=10):
        """The message recall (Ctrl-P) once it holds the text; the top line that shows a message
        is cleared by the next key, the recall keeps it."""
        end = time.monotonic() + timeout * SLOWDOWN
        while True:
            self.key("ctrl+p")
            pause(0.3)
            rows = self.screen()
            self.key("Escape")
            pause(0.2)
            if text in "\n".join(rows):
                return rows
            if time.monotonic() > end:
                raise AssertionError("\n".join(rows))
            time.sleep(0.3)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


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

    @classmethod
    def far_and_near(cls, port):
        """A list of two servers: one that cannot be reached, then the stand-in on this port."""
        return cls(f"""<meta>
  <server url="nowhere.invalid" port="1"><notes>Far away</notes></server>
  <server url="127.0.0.1" port="{port}"><notes>The stand-in</notes><player>Ann</player></server>
</meta>""")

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
