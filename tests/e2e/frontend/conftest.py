"""A private X display with a window manager, and a fresh copy of the program's folder, for the
front end's end-to-end tests."""

import os
import shutil
import subprocess
import time
from pathlib import Path

import pytest

from frontend_support import build_folder, free_display, wait_for


@pytest.fixture(scope="session")
def build():
    return build_folder()


@pytest.fixture(scope="session")
def display():
    """A display of 1920x1080 with openbox, as the players' desktops have a window manager."""
    for program in ("Xvfb", "openbox", "xdotool"):
        if not shutil.which(program):
            pytest.skip(f"{program} is not installed")
    number = free_display()
    name = f":{number}"
    server = subprocess.Popen(["Xvfb", name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not wait_for(lambda: Path(f"/tmp/.X11-unix/X{number}").exists()):
        server.kill()
        pytest.skip("Xvfb did not start")
    env = dict(os.environ, DISPLAY=name)
    manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    yield name
    manager.kill()
    server.kill()
    manager.wait()
    server.wait()


@pytest.fixture()
def program(build, tmp_path):
    """A copy of the program's folder, so that its settings file starts afresh."""
    folder = tmp_path / "cavrune"
    folder.mkdir()
    shutil.copy2(build / "cavrune", folder / "cavrune")
    shutil.copy2(build / "cavrune.ini.default", folder / "cavrune.ini.default")
    shutil.copytree(build / "lib", folder / "lib")
    return folder
