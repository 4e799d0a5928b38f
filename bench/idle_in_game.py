"""Idle in the game: logs the program in against the stand-in server, with a character on the
map, and prints the processor time that it then takes over ten seconds without a key, and the
memory that it holds then.

    python3 idle_in_game.py PROGRAM_FOLDER

Needs a display (DISPLAY), xdotool and the stand-in server of tests/e2e. Prints table rows.
"""

import os
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))

from standin import Character, Server, scenes  # noqa: E402

SETTLE_SECONDS = 3
MEASURED_SECONDS = 10


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20).stdout.strip()


def main_window(pid):
    for _ in range(200):
        ids = xdotool("search", "--onlyvisible", "--name", "^Cavrune ").split()
        if ids:
            return ids[0]
        time.sleep(0.05)
    raise SystemExit(f"no window of process {pid} appeared")


def type_text(window, text):
    # Without a window manager the focus is given straight to the window.
    xdotool("windowfocus", "--sync", window)
    xdotool("type", "--delay", "40", text)


def cpu_ticks(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def resident_megabytes(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) * 1024 / 1e6
    return 0.0


def main(folder):
    server = Server(contact_flags=1, characters=[Character("Hero", 1)])
    scenes.SCENES["rooms"](server)
    port = server.start()
    home = Path(folder) / "home"
    home.mkdir(exist_ok=True)
    program = subprocess.Popen([str(Path(folder) / "cavrune"), f"127.0.0.1:{port}"], cwd=folder,
                               env=dict(os.environ, HOME=str(home), SDL_AUDIODRIVER="dummy"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = main_window(program.pid)
        time.sleep(0.5)
        type_text(window, "Tester\rsecret\r")
        if not server.wait_for(lambda: "overview" in server.reached):
            raise SystemExit(f"the login stopped after {server.reached}")
        time.sleep(0.3)
        type_text(window, "a")
        if not server.wait_for(lambda: "login" in server.reached):
            raise SystemExit(f"the character was not chosen: {server.reached}")
        # A key typed while the program awaits a reply would end its wait.
        time.sleep(1)
        type_text(window, " ")
        if not server.wait_for(lambda: "playing" in server.reached):
            raise SystemExit(f"the game did not start: {server.reached}")
        time.sleep(SETTLE_SECONDS)
        before = cpu_ticks(program.pid)
        time.sleep(MEASURED_SECONDS)
        after = cpu_ticks(program.pid)
        memory = resident_megabytes(program.pid)
        if program.poll() is not None:
            raise SystemExit("the program ended in the game")
    finally:
        program.kill()
        program.wait()
        server.stop()
    share = 100 * (after - before) / os.sysconf("SC_CLK_TCK") / MEASURED_SECONDS
    print(f"| idle in the game, on the map against the stand-in, 10 s | {share:.2f} % of one core | - "
          f"| at most 2 % |")
    print(f"| memory of the program in the game, ten windows | {memory:.1f} MB | - | at most 40 MB |")


if __name__ == "__main__":
    main(sys.argv[1])
