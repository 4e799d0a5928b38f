"""The program in real windows, as a player drives it: a display of the test's own, the program's
folder (a copy of the build's, or installed from it), a Player who types into the windows and reads
the screen, the login steps that the scenarios share, and a meta server on loopback. Needs the
built program, Xvfb, a window manager and xdotool; the tests that use it are skipped without them."""

import html
import os
import platform
import re
import shutil
import socket
import struct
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
# A sanitized build runs several times slower; the bounds of its waits are longer.
SLOWDOWN = float(os.environ.get("CAVRUNE_SLOWDOWN", "1"))
# How long a wait for the program may take before the test gives up: far beyond what a machine
# busy on every core needs, short enough that a wait that can never end fails the test.
PATIENCE = 60
# The calls of a thread that waits for input, by machine, as the kernel numbers them there: poll,
# select, epoll_wait, pselect6, ppoll, epoll_pwait and epoll_pwait2 (machines without the older
# calls have only the newer). A thread in nanosleep is pausing, not waiting for a key. The second
# number is wait4: the program waiting on a message box, which runs in a process of its own. On
# another machine any sleep counts as a wait.
SYSTEM_CALLS = {
    "x86_64": ({7, 23, 232, 270, 271, 281, 441}, 61),
    "aarch64": ({22, 72, 73, 441}, 260),
}
WAITING_CALLS, WAIT_FOR_CHILD = SYSTEM_CALLS.get(platform.machine(), (None, None))
PKT_SUICIDE = 114

needs_windows = pytest.mark.skipif(
    not (PROGRAM and PROGRAM.exists() and shutil.which("Xvfb") and shutil.which("xdotool")
         and shutil.which("openbox")),
    reason="needs the built program, Xvfb, a window manager and xdotool")


def main_thread(pid):
    """State, call and processor time of a process's main thread; None when it is gone."""
    return main_thread_of(pid, pid)


def main_thread_of(pid, tid):
    try:
        stat = Path(f"/proc/{pid}/task/{tid}/stat").read_text()
        call = Path(f"/proc/{pid}/task/{tid}/syscall").read_text().split()[0]
    except (OSError, IndexError):
        return None
    fields = stat[stat.rindex(")") + 2:].split()
    return fields[0], int(call) if call.isdigit() else None, int(fields[11]) + int(fields[12])


def sleeps_in_a_wait(thread):
    return thread is not None and thread[0] == "S" and (WAITING_CALLS is None or thread[1] in WAITING_CALLS)


def socket_inodes(pid):
    """The inodes of the sockets that the process holds open."""
    inodes = set()
    try:
        descriptors = list(Path(f"/proc/{pid}/fd").iterdir())
    except OSError:
        return inodes
    for descriptor in descriptors:
        try:
            target = os.readlink(descriptor)
        except OSError:
            continue
        if target.startswith("socket:["):
            inodes.add(int(target[8:-1]))
    return inodes


# The kernel's socket diagnostics: one request lists every socket of a family in this network, with
# the bytes waiting in its receive queue, far faster than reading the tables under /proc/net.
NETLINK_SOCK_DIAG, SOCK_DIAG_BY_FAMILY = 4, 20
NLM_F_REQUEST, NLM_F_DUMP, NLMSG_ERROR, NLMSG_DONE = 1, 0x300, 2, 3
ALL_STATES = 0xFFFFFFFF
UDIAG_SHOW_RQLEN, UNIX_DIAG_RQLEN = 0x10, 4


def diag_messages(request):
    """The messages that answer one request for a list of sockets, without their headers."""
    header = struct.pack("=IHHII", 16 + len(request), SOCK_DIAG_BY_FAMILY, NLM_F_REQUEST | NLM_F_DUMP, 1, 0)
    with socket.socket(socket.AF_NETLINK, socket.SOCK_RAW, NETLINK_SOCK_DIAG) as diag:
        diag.sendall(header + request)
        while True:
            data = diag.recv(1 << 16)
            at = 0
            while at + 16 <= len(data):
                length, kind = struct.unpack_from("=IH", data, at)
                if kind in (NLMSG_DONE, NLMSG_ERROR) or length < 16:
                    return
                yield data[at + 16:at + length]
                at += (length + 3) & ~3


def tcp_unread(inodes):
    """Bytes unread on each of these TCP sockets (the server's)."""
    unread = {}
    for family in (socket.AF_INET, socket.AF_INET6):
        # inet_diag_req_v2 with an empty socket id; inet_diag_msg has the receive queue at 56 and
        # the inode at 68.
        request = struct.pack("=BBBxI", family, socket.IPPROTO_TCP, 0, ALL_STATES) + bytes(48)
        for message in diag_messages(request):
            queued, inode = struct.unpack_from("=I8xI", message, 56)
            if inode in inodes:
                unread[inode] = queued
    return unread


def unix_unread(inodes):
    """Bytes unread on each of these local sockets (the window system's connection among them)."""
    unread = {}
    # unix_diag_req asking for the queue lengths; unix_diag_msg holds the inode at 4 and is followed
    # by attributes.
    request = struct.pack("=BBHIIIII", socket.AF_UNIX, 0, 0, ALL_STATES, 0, UDIAG_SHOW_RQLEN, 0, 0)
    for message in diag_messages(request):
        inode = struct.unpack_from("=I", message, 4)[0]
        at = 16
        while inode in inodes and at + 4 <= len(message):
            size, name = struct.unpack_from("=HH", message, at)
            if size < 4:
                break
            if name == UNIX_DIAG_RQLEN:
                unread[inode] = struct.unpack_from("=I", message, at + 4)[0]
            at += (size + 3) & ~3
    return unread


def unread_on_sockets(pid):
    """Bytes unread on the process's sockets, by inode."""
    inodes = socket_inodes(pid)
    return {**tcp_unread(inodes), **unix_unread(inodes)}


def waits_for_input(pid):
    """The processor time of the program's main thread while it sleeps in a wait for input with
    nothing unread on its sockets (the window system's and the server's): it has taken every key
    and packet sent so far and shows what they led to. None otherwise; a thread that is runnable
    but not yet running, as on a busy machine, does not count. While a message box is open, what
    counts is the box's process."""
    thread = main_thread(pid)
    if thread is not None and thread[0] == "S" and WAIT_FOR_CHILD is not None and thread[1] == WAIT_FOR_CHILD:
        try:
            boxes = Path(f"/proc/{pid}/task/{pid}/children").read_text().split()
        except OSError:
            return None
        box = main_thread(int(boxes[0])) if len(boxes) == 1 else None
        return (thread[2], box[2]) if sleeps_in_a_wait(box) else None
    if not sleeps_in_a_wait(thread):
        return None
    if any(unread_on_sockets(pid).values()):
        return None
    return thread[2]


def what_it_does(pid):
    """The state and call of each thread of the program and of its children, and what waits unread on
    its sockets: for a message that says why it did not come to wait."""
    parts = []
    for task in sorted(Path(f"/proc/{pid}/task").glob("*")):
        thread = main_thread_of(pid, task.name)
        try:
            children = (task / "children").read_text().split()
        except OSError:
            children = []
        parts.append(f"thread {task.name}: {thread}" + (f", children {children}" if children else ""))
        for child in children:
            parts.append(f"child {child}: {main_thread(int(child))}")
    parts.append(f"unread on its sockets, by inode: {unread_on_sockets(pid)}")
    return "\n".join(parts)


def waits_still(pid):
    """Whether the program waits for input and stays so across a moment without using the processor."""
    before = waits_for_input(pid)
    if before is None:
        return False
    time.sleep(0.05)
    return waits_for_input(pid) == before


def settle(process):
    """Waits until the program waits for input. False when it ended; an AssertionError when it
    never came to wait."""
    if not wait_until(lambda: process.poll() is not None or waits_still(process.pid)):
        raise AssertionError("the program never came to wait for input: " + what_it_does(process.pid))
    return process.poll() is None


def wait_until(predicate, timeout=PATIENCE):
    """Polls until predicate() holds; False when the time ran out."""
    end = time.monotonic() + timeout * SLOWDOWN
    while not predicate():
        if time.monotonic() > end:
            return False
        time.sleep(0.05)
    return True


def start_window_manager(env, tries=3):
    """Openbox on the display, once it has taken over: the root window names it then. On a busy
    machine it has been seen to end while starting; it is started again then."""
    said = ""
    for _ in range(tries):
        manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   text=True)

        def managing():
            if manager.poll() is not None:
                return True
            named = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                   capture_output=True, text=True, timeout=20).stdout
            return "window id" in named

        if not wait_until(managing):
            raise AssertionError("the window manager never took over")
        if manager.poll() is None:
            # What it says from now on is not read: no pipe may fill up.
            threading.Thread(target=manager.stderr.read, daemon=True).start()
            return manager
        said = manager.stderr.read()
    raise AssertionError("the window manager ended: " + said)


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
    manager = start_window_manager(env)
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
        return self.on_display("xdotool", *args)

    def on_display(self, *command):
        """A command of the window system's tools on this display: what it printed."""
        return subprocess.run(command, env=self.env, capture_output=True, text=True,
                              timeout=20).stdout.strip()

    def find_window(self):
        def shown():
            assert self.process.poll() is None, "the client ended"
            ids = self.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid)).split()
            self.window = ids[0] if ids else None
            return self.window is not None

        if not wait_until(shown):
            raise AssertionError("no window appeared\n" + self.on_display("xwininfo", "-root", "-tree"))
        self.settle()
        self.xdotool("windowactivate", "--sync", self.window)

    def settle(self):
        """Waits until the program waits for input: what a player sees before typing on."""
        assert settle(self.process), "the client ended"

    def children(self):
        """The names of the program's running child processes."""
        names = []
        for tasks in Path(f"/proc/{self.process.pid}/task").glob("*/children"):
            for child in tasks.read_text().split():
                try:
                    names.append(Path(f"/proc/{child}/comm").read_text().strip())
                except OSError:
                    pass
        return names

    def wait_probe(self):
        """The list of servers through one probe of its hosts: a ping started and collected."""
        if not shutil.which("ping"):
            return
        if not wait_until(lambda: "ping" in self.children()):
            raise AssertionError("no host was probed")
        if not wait_until(lambda: "ping" not in self.children()):
            raise AssertionError("the probe never ended")
        self.settle()

    def type(self, text):
        """Once the program waits for input, as every key below."""
        self.settle()
        self.xdotool("type", "--delay", "40", text)

    def key(self, *names):
        self.settle()
        self.key_now(*names)

    def key_now(self, *names):
        """Without waiting for the program: a key pressed while it is busy, on purpose."""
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
        logins = server.reached.count("login")
        self.type(letter)
        # A key typed while the client awaits a reply would end its wait: none until the reply is
        # out and the program waits on the message of the day.
        assert server.wait_for(lambda: server.reached.count("login") > logins), server.reached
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
            self.type("n")
            self.key("space")
        for keys in ("m", "a", "a", "n"):
            self.type(keys)
        self.key("Return")
        self.type("y")
        self.type("n")
        self.key("space")
        self.key("space")
        assert server.wait_for(lambda: server.reached.count("playing") > playing), server.reached

    def leave_for_login(self, server):
        """Ctrl-Q, which ends the connection, then no to keeping the messages of the session."""
        closed, contacts = server.reached.count("closed"), server.reached.count("contact")
        self.key("ctrl+q")
        assert server.wait_for(lambda: server.reached.count("closed") > closed), "Ctrl-Q kept the connection"
        self.type("n")
        assert server.wait_for(lambda: server.reached.count("contact") > contacts), \
            f"no new login: {server.reached}, {len(server.connections)} connections accepted; " \
            f"the program: {self.describe()}"

    def describe(self):
        """What the program does now, for a message of a test that failed."""
        if self.process.poll() is not None:
            return f"ended with {self.process.returncode}"
        return what_it_does(self.process.pid)

    def commit_suicide(self, server):
        """Asks for a suicide and answers both its questions, each once it is asked; the server hears
        of it."""
        self.type("Q")
        self.type("y")
        self.type("@")
        assert server.wait_for(lambda: any(t == PKT_SUICIDE for t, _ in list(server.received))), \
            "the suicide never reached the server"

    # ---- Looking

    def dismiss_box(self, title):
        """Answers the message box with this title. The window manager may leave the focus where it
        was when the box opens, so the box is given it."""
        boxes = []

        def shown():
            boxes[:] = [box for box in message_boxes(self.env, title)
                        if "IsViewable" in self.on_display("xwininfo", "-id", box)]
            return boxes

        if not wait_until(shown):
            raise AssertionError(f"no box titled {title} came")
        # The box is a process of its own, which takes keys once it is mapped.
        self.xdotool("windowfocus", "--sync", boxes[0])
        self.xdotool("key", "Return")

    def shot(self, path):
        """Only where CAVRUNE_SHOTS names a folder for them, once the screen is drawn."""
        if path is None or not shutil.which("import"):
            return
        self.settle()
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
        changed = []
        if not wait_until(lambda: changed.extend(p for p, t in self.screenshots().items()
                                                 if before.get(p) != t) or changed):
            raise AssertionError("no screenshot was written")
        self.settle()  # the file is whole once the program waits again
        return screen_rows(changed[0].read_text(encoding="latin-1"))

    def wait_screen(self, predicate, timeout=PATIENCE):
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

    def shows(self, after, text, timeout=PATIENCE):
        """The screen once it shows the text that the keys `after` lead to; a failure names them."""
        try:
            return self.wait_screen(lambda screen: text in screen, timeout)
        except AssertionError as last:
            raise AssertionError(f"{after!r} did not lead to {text!r}; the screen:\n{last}") from None

    def hides(self, after, text, timeout=PATIENCE):
        """The screen once the text that the keys `after` close is gone; a failure names them."""
        try:
            return self.wait_screen(lambda screen: text not in screen, timeout)
        except AssertionError as last:
            raise AssertionError(f"{after!r} did not close {text!r}; the screen:\n{last}") from None

    def wait_message(self, text, timeout=PATIENCE):
        """The message recall (Ctrl-P) once it holds the text; the top line that shows a message
        is cleared by the next key, the recall keeps it."""
        end = time.monotonic() + timeout * SLOWDOWN
        while True:
            self.key("ctrl+p")
            rows = self.screen()
            self.key("Escape")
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
