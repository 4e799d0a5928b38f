"""The front end as a player meets it: real windows under a window manager, keys, the settings
file kept with its comments, the key ring, and a start without any display."""

import configparser
import os
import shutil
import subprocess
import time

import pytest

from conftest import environment, wait_for


def xdotool(display, *arguments):
    result = subprocess.run(["xdotool", *arguments], env=environment(display), capture_output=True,
                            text=True, timeout=20)
    return result.stdout.strip()


def window_id(display, title, visible_only=False):
    arguments = ["search"] + (["--onlyvisible"] if visible_only else []) + ["--name", f"^{title}$"]
    found = xdotool(display, *arguments).splitlines()
    return found[0] if found else None


def read_ini(path):
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    parser.optionxform = str
    parser.read(path)
    return parser


def test_display_unit_tests(build, display):
    """The C++ tests that drive real windows with xdotool, one at a time."""
    result = subprocess.run([str(build / "cavrune_tests"), "--gtest_filter=Display.*"],
                            env=environment(display, CAVRUNE_DISPLAY_TESTS="1"),
                            capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, result.stdout[-4000:] + result.stderr[-2000:]
    assert "[  PASSED  ] 6 tests." in result.stdout, result.stdout[-2000:]


def test_windows_open_as_the_settings_say_and_quitting_saves_them(program, display):
    child = subprocess.Popen([str(program / "cavrune")], cwd="/", env=environment(display),
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        assert wait_for(lambda: window_id(display, "Cavrune 4.9.1-Test", True)), "no main window"
        for title in ("Msg/Chat", "Inventory", "Character", "Equipment"):
            assert wait_for(lambda: window_id(display, title, True)), f"{title} is not shown"
        for title in ("Chat", "Term-6", "Term-9"):
            assert window_id(display, title, True) is None, f"{title} should be hidden"
        main = window_id(display, "Cavrune 4.9.1-Test")
        assert "Geometry: 724x364" in xdotool(display, "getwindowgeometry", main)
        inventory = window_id(display, "Inventory")
        assert "Geometry: 722x347" in xdotool(display, "getwindowgeometry", inventory)

        xdotool(display, "windowactivate", "--sync", main)
        time.sleep(0.3)
        xdotool(display, "key", "alt+F4")
        child.wait(timeout=15)
    finally:
        if child.poll() is None:
            child.kill()
            child.wait()
    assert child.returncode == 0, child.stderr.read().decode(errors="replace")

    text = (program / "cavrune.ini").read_text()
    assert text.startswith("; Cavrune settings."), "the comments at the top stay"
    assert "; The 16 base colours as #rrggbb." in text
    ini = read_ini(program / "cavrune.ini")
    default = read_ini(program / "cavrune.ini.default")
    assert ini["Base"]["HintBigmap"] == "0" and ini["Base"]["HintSound"] == "0"
    for section in ("Main window", "Recall window", "Term-5 window", "Mirror window"):
        for key in ("PositionX", "PositionY"):
            assert ini[section][key] == default[section][key], f"{section} {key} moved by itself"
    assert ini["Term-4 window"]["Visible"] == "0"
    assert ini["Main window"]["Font"].endswith("/lib/xtra/font/9X15.FON")
    assert list(ini.sections()) == list(default.sections()), "no section moves or appears"


def test_without_a_display_nothing_waits_for_a_box(program):
    start = time.monotonic()
    result = subprocess.run([str(program / "cavrune"), "-h"], env=environment(SDL_VIDEODRIVER="dummy"),
                            capture_output=True, text=True, timeout=30)
    assert result.returncode == 0
    assert "Usage  : cavrune [options] [servername]" in result.stderr

    shutil.rmtree(program / "lib" / "xtra" / "font")
    result = subprocess.run([str(program / "cavrune")], env=environment(SDL_VIDEODRIVER="dummy"),
                            capture_output=True, text=True, timeout=30)
    assert result.returncode == 255
    assert "Cannot find required directory:" in result.stderr
    assert time.monotonic() - start < 20


def test_the_password_lives_in_a_real_key_ring(build, tmp_path):
    for program in ("dbus-run-session", "gnome-keyring-daemon"):
        if not shutil.which(program):
            pytest.skip(f"{program} is not installed")
    # A key ring of its own in a home of its own, unlocked with a throwaway password.
    home = tmp_path / "home"
    home.mkdir()
    script = ("printf test-only | gnome-keyring-daemon --unlock --components=secrets >/dev/null; "
              f"exec {build / 'cavrune_tests'} --gtest_filter='Keyring.*:SettingsFile.*KeyRing*'")
    env = environment(HOME=str(home), XDG_DATA_HOME=str(home / "data"), CAVRUNE_TEST_KEYRING="1",
                      XDG_RUNTIME_DIR=str(tmp_path))
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    result = subprocess.run(["dbus-run-session", "--", "sh", "-c", script], env=env,
                            capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, result.stdout[-3000:] + result.stderr[-2000:]
    assert "[  PASSED  ] 3 tests." in result.stdout, result.stdout[-2000:]
