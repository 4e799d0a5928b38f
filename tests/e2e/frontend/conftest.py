"""A private X display with a window manager, a private session bus with a key ring, and the
program's build folder, for the front end's end-to-end tests."""

import os
import shutil
import subprocess
import time
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[3]


def build_folder():
    """The build to test: CAVRUNE_BUILD, else the release build, else the debug one."""
    if os.environ.get("CAVRUNE_BUILD"):
        return Path(os.environ["CAVRUNE_BUILD"])
    for preset in ("release", "debug"):
        folder = ROOT / "build" / preset
        if (folder / "cavrune").exists():
            return folder
    pytest.skip("no build of the program")


def free_display():
    for number in range(150, 250):
        if not Path(f"/tmp/.X11-unix/X{number}").exists() and not Path(f"/tmp/.X{number}-lock").exists():
            return number
    pytest.skip("no free display number")


def wait_for(condition, seconds=10.0):
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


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


def environment(display_name=None, **extra):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "SDL_VIDEODRIVER")}
    env["HOME"] = env.get("HOME", "/tmp")
    if display_name:
        env["DISPLAY"] = display_name
    env.update(extra)
    return env
