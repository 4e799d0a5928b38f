"""A private X display with a window manager, and a fresh copy of the program's folder, for the
front end's end-to-end tests."""

import os
import shutil
import subprocess

import pytest

from frontend_support import build_folder
from player import start_window_manager


@pytest.fixture(scope="session")
def build():
    return build_folder()


@pytest.fixture(scope="session")
def display():
    """A display of 1920x1080 with openbox, as the players' desktops have a window manager."""
    for program in ("Xvfb", "openbox", "xdotool"):
        if not shutil.which(program):
            pytest.skip(f"{program} is not installed")
    # Xvfb chooses a free display itself and names it, so that tests side by side never share one
    # and the locks that a killed server leaves behind never run the numbers out.
    server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1920x1080x24",
                               "-nolisten", "tcp"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    number = server.stdout.readline().strip()
    assert number, "Xvfb did not start"
    name = f":{number}"
    env = dict(os.environ, DISPLAY=name)
    # A key held longer than the repeat delay repeats, and on a busy machine xdotool may release
    # it late: without repeating, each key is typed once.
    if shutil.which("xset"):
        subprocess.run(["xset", "r", "off"], env=env, capture_output=True, timeout=20)
    manager = start_window_manager(env)
    yield name
    # Asked to end rather than killed, so that each removes what it made.
    for process in (manager, server):
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@pytest.fixture()
def program(build, tmp_path):
    """A copy of the program's folder, so that its settings file starts afresh."""
    folder = tmp_path / "cavrune"
    folder.mkdir()
    shutil.copy2(build / "cavrune", folder / "cavrune")
    shutil.copy2(build / "cavrune.ini.default", folder / "cavrune.ini.default")
    shutil.copytree(build / "lib", folder / "lib")
    return folder
