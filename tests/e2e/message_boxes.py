"""Finding the program's message boxes on a test display."""

import subprocess


def message_boxes(env, title):
    """Message boxes carry no class, so xdotool's search misses them: read the window tree, where
    each window is its id, its title in quotes and its class in brackets, empty or not."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True, text=True,
                          timeout=20).stdout
    return [line.split()[0] for line in tree.splitlines() if f'"{title}": (' in line]
