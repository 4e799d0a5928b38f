"""The front end as a player meets it: real windows under a window manager, keys, the settings
file kept with its comments, the key ring, and a start without any display."""

import configparser
import shutil
import subprocess
import time

import pytest

from frontend_support import environment, wait_for
from message_boxes import message_boxes
from player import settle, waits_still


def xdotool(display, *arguments):
    result = subprocess.run(["xdotool", *arguments], env=environment(display), capture_output=True,
                            text=True, timeout=20)
    return result.stdout.strip()


def window_id(display, title, visible_only=False):
    arguments = ["search"] + (["--onlyvisible"] if visible_only else []) + ["--name", f"^{title}$"]
    found = xdotool(display, *arguments).splitlines()
    return found[0] if found else None


def answer_boxes(display, child, titles=("Warning", "Error")):
    """Presses Enter in every message box that shows up until the program ends or waits for input
    with no box open, and gives the titles of the boxes in order."""
    answered = []
    env = environment(display)

    def boxes():
        return [(title, box) for title in titles for box in message_boxes(env, title)]

    while True:
        found = []

        def next_step():
            if child.poll() is not None:
                return True
            # A box is a process of its own, which takes keys once it is mapped.
            found[:] = [(title, box) for title, box in boxes()
                        if "IsViewable" in subprocess.run(["xwininfo", "-id", box], env=env, capture_output=True,
                                                          text=True, timeout=20).stdout]
            return bool(found) or waits_still(child.pid)

        assert wait_for(next_step), "neither a box came nor a wait for input"
        if not found:
            return answered
        title, box = found[0]
        xdotool(display, "windowfocus", "--sync", box)
        xdotool(display, "key", "Return")
        answered.append(title)
        assert wait_for(lambda: box not in [b for _, b in boxes()]), f"the box {title} stayed"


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
    assert "[  PASSED  ] 8 tests." in result.stdout, result.stdout[-2000:]


def check_layout(display):
    assert wait_for(lambda: window_id(display, "Cavrune 4.9.1-Test", True)), "no main window"
    for title in ("Msg/Chat", "Inventory", "Character", "Equipment"):
        assert wait_for(lambda: window_id(display, title, True)), f"{title} is not shown"
    for title in ("Chat", "Term-6", "Term-9"):
        assert window_id(display, title, True) is None, f"{title} should be hidden"
    main = window_id(display, "Cavrune 4.9.1-Test")
    assert "Geometry: 724x364" in xdotool(display, "getwindowgeometry", main)
    inventory = window_id(display, "Inventory")
    assert "Geometry: 722x347" in xdotool(display, "getwindowgeometry", inventory)


def check_saved_settings(program):
    text = (program / "cavrune.ini").read_text()
    assert text.startswith("; Cavrune settings."), "the comments at the top stay"
    assert "; The 16 base colours as #rrggbb." in text
    ini = read_ini(program / "cavrune.ini")
    default = read_ini(program / "cavrune.ini.default")
    assert ini["Base"]["HintBigmap"] == "0"
    for section in ("Main window", "Recall window", "Term-5 window", "Mirror window"):
        for key in ("PositionX", "PositionY"):
            assert ini[section][key] == default[section][key], f"{section} {key} moved by itself"
    assert ini["Term-4 window"]["Visible"] == "0"
    assert ini["Main window"]["Font"].endswith("/lib/xtra/font/9X15.FON")
    assert list(ini.sections()) == list(default.sections()), "no section moves or appears"
    return ini


def run_answering(program, display, arguments, titles=("Warning", "Error"), keys=()):
    """`keys` go to the main window once the first boxes are answered."""
    child = subprocess.Popen([str(program / "cavrune"), *arguments], cwd="/",
                             env=environment(display), stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
    try:
        check_layout(display)
        answered = answer_boxes(display, child, titles)
        if keys:
            xdotool(display, "windowactivate", "--sync", window_id(display, "Cavrune 4.9.1-Test"))
            xdotool(display, "key", *keys)
            answered += answer_boxes(display, child, titles)
        child.wait(timeout=60)
    finally:
        if child.poll() is None:
            child.kill()
            child.wait()
    return child.returncode, answered, child.stderr.read().decode(errors="replace")


def test_the_usage_box_then_quitting_saves_the_settings(program, display):
    code, answered, errors = run_answering(program, display, ["-h"])
    assert code == 0, errors
    assert answered == ["Warning"], "the usage text is one box"
    assert "Usage  : cavrune [options] [servername]" in errors, "and goes to standard error too"
    check_saved_settings(program)


def test_a_quit_with_an_error_shows_it_and_still_saves(program, display):
    # Without a server and without a list of servers the program asks for a name; ESC gives up.
    code, answered, errors = run_answering(program, display, [], keys=["Escape"])
    assert "Error: No server specified." in errors
    assert answered == ["Warning", "Error"], "the audio hint of the first start is one box"
    assert errors.count("Warning: ") == 1
    assert "Cavrune supports music and sound effects!\nTo enable those" in errors
    assert code == 255
    ini = check_saved_settings(program)
    assert ini["Base"]["HintSound"] == "0", "the audio hint shows once"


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


def test_a_lost_display_ends_the_program(program):
    # A display of its own, which the test takes away under the running program.
    server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24",
                               "-nolisten", "tcp"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    name = f":{server.stdout.readline().strip()}"
    ini = (program / "cavrune.ini.default").read_text().replace("HintSound=1", "HintSound=0")
    (program / "cavrune.ini").write_text(ini)
    # No server and no list of servers: the program waits at the prompt for a server's name.
    child = subprocess.Popen([str(program / "cavrune"), "-q"], cwd="/", env=environment(name),
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        assert wait_for(lambda: window_id(name, "Cavrune 4.9.1-Test")), "no main window"
        assert settle(child), "the program ended"  # at the prompt for a server's name
        server.kill()
        server.wait()
        child.wait(timeout=60)
    finally:
        if child.poll() is None:
            child.kill()
            child.wait()
        if server.poll() is None:
            server.kill()
            server.wait()
    assert child.returncode != 0
    assert "The connection to the display was lost." in child.stderr.read()
