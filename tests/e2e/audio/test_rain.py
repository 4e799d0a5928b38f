"""Rain in the rooms, as a player sees it: it falls over the map, and when it stops the map is
whole again. The screen is read from the client's own XHTML screenshots."""

import time

from player import PATIENCE, SLOWDOWN, Player, needs_windows, program_folder
from standin import Character, Server
from standin.rooms import MAP, MAP_LEFT, MAP_TOP, MAP_WIDTH, PKT_WALK
from standin.scenes import SCENES
from standin.weather import STEPS_OF_RAIN

pytestmark = needs_windows

RAIN_DROP = "|"


def map_rows(rows):
    return [rows[MAP_TOP + y][MAP_LEFT:MAP_LEFT + MAP_WIDTH].ljust(MAP_WIDTH)
            for y in range(len(MAP)) if MAP_TOP + y < len(rows)]


def scene_rows(server):
    """The map as the scene draws it now: walls, floor, what lies on it and the character."""
    return ["".join(server.rooms.cell_of(x, y)[0] for x in range(MAP_WIDTH)) for y in range(len(MAP))]


def take_screenshot(player):
    # The sub-windows that open with the game may have taken the focus.
    player.xdotool("windowactivate", "--sync", player.window)
    return map_rows(player.screen())


def screen_until(player, holds):
    """The map once holds(rows) is true, or the last one read when that never came."""
    end = time.monotonic() + PATIENCE * SLOWDOWN
    while True:
        rows = take_screenshot(player)
        if holds(rows) or time.monotonic() > end:
            return rows


def test_rain_falls_over_the_map_and_leaves_it_whole(display, tmp_path):
    server = Server(characters=[Character("Alf", 5)])
    SCENES["rain"](server)
    port = server.start()
    folder = program_folder(tmp_path)
    player = Player(display, folder, port)
    try:
        player.play_known_character(server)

        def drops(rows):
            return sum(seen == RAIN_DROP != under for row, dry_row in zip(rows, scene_rows(server))
                       for seen, under in zip(row, dry_row))

        raining = screen_until(player, drops)
        assert drops(raining) > 0, "\n".join(raining)

        # The third step ends the rain; the drops take the cells they covered with them. West,
        # where nothing lies in the way.
        player.xdotool("windowactivate", "--sync", player.window)
        for step in range(1, STEPS_OF_RAIN + 1):
            player.key("Left")
            assert server.wait_for(lambda: sum(t == PKT_WALK for t, _ in server.received) >= step), f"step {step}"
        after = screen_until(player, lambda rows: rows == scene_rows(server))
        assert after == scene_rows(server), "\n".join(after)
    finally:
        player.stop()
        server.stop()
