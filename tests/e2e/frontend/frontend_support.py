"""Helpers of the front end's end-to-end tests: where the build is, waiting, and the environment that
the program runs in."""

import os
import time
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[3]


def build_folder():
    """The build to test: the one that CTest names, else the release build, else the debug one."""
    for variable in ("CAVRUNE_BUILD_DIR", "CAVRUNE_BUILD"):
        if os.environ.get(variable):
            return Path(os.environ[variable])
    for preset in ("release", "debug"):
        folder = ROOT / "build" / preset
        if (folder / "cavrune").exists():
            return folder
    pytest.skip("no build of the program")


def wait_for(condition, seconds=60.0):
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


LEAK_SUPPRESSIONS = Path(__file__).resolve().parent / "leaks.supp"


def environment(display_name=None, **extra):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "SDL_VIDEODRIVER")}
    # For a build with the sanitizers: what the system's libraries keep is not ours to free.
    env["LSAN_OPTIONS"] = f"suppressions={LEAK_SUPPRESSIONS}:print_suppressions=0"
    env["HOME"] = env.get("HOME", "/tmp")
    if display_name:
        env["DISPLAY"] = display_name
    env.update(extra)
    return env
