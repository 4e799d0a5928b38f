"""The character in real windows: the sheet in its three modes and both boni layouts, a dump, the
skills screen with a point trained, then death by suicide, the tombstone, "Your tracks" and the
next login; on the normal and on the big screen. Screenshots go to CAVRUNE_SHOTS when it is set."""

import os
from pathlib import Path

import pytest

from message_boxes import message_boxes
from player import Player, needs_windows, program_folder, wait_until
from standin import Server, scenes

pytestmark = needs_windows

PKT_SKILL_MOD = 65
SWORD = 3
# On every mode of the character sheet.
SHEET_LABEL = "Race :"


def log_in_new_character(player, server):
    player.enter_account()
    assert server.wait_for(lambda: "setup" in server.reached), server.reached
    player.create_character(server)


@pytest.mark.parametrize("rows", [24, 46])
def test_sheet_skills_dump_death_and_the_next_login(display, tmp_path, rows):
    server = Server(contact_flags=1)
    scenes.SCENES["rooms"](server)
    port = server.start()
    folder = program_folder(tmp_path)
    ini = folder / "cavrune.ini"
    ini.write_text(ini.read_text().replace("Rows=24", f"Rows={rows}"))
    player = Player(display, folder, port)
    shots_dir = os.environ.get("CAVRUNE_SHOTS")

    def shot(name):
        # Each step waits for the screen before the next key, shot or not.
        player.settle()
        if shots_dir:
            player.shot(Path(shots_dir) / f"{rows}-{name}")

    try:
        log_in_new_character(player, server)
        shot("1-map.png")

        player.type("C")
        player.shows("C", SHEET_LABEL)
        shot("2-sheet-ratings.png")
        player.type("h")
        shot("3-sheet-history.png")
        player.type("h")
        shot("4-sheet-boni.png")
        player.type("v")
        shot("5-sheet-boni-across.png")
        player.type("v")
        player.type("h")
        player.type("f")
        player.shows("f", "Filename(")
        player.key("Return")
        dumps = []
        assert wait_until(lambda: dumps.extend((folder / "home").rglob("Hero.txt")) or dumps), "no dump was written"
        text = dumps[0].read_text(errors="replace")
        for part in ("Character Dump]", "Race : Human", "[Skill Chart]", "Sword-mastery",
                     "[Unique Monsters]"):
            assert part in text, part
        player.key("Escape")
        player.hides("Escape", SHEET_LABEL)

        # Each screen takes its keys once it is drawn, as a player waits to see it. The skills
        # screen takes no screenshot: the point trained tells that every key arrived.
        player.type("G")
        shot("6-skills.png")
        player.key("Return")
        player.type("2")
        player.type("6")
        assert server.wait_for(lambda: [PKT_SKILL_MOD, [SWORD]] in [[t, list(v)] for t, v in server.received]), \
            server.received
        shot("7-skills-trained.png")
        player.key("Escape")

        player.commit_suicide(server)
        shot("8-death.png")
        player.type("0")
        shot("9-tombstone.png")
        player.key("space")
        shot("10-tracks.png")
        # The reason stays in a message box until the player has read it; then leaving offers to
        # save the messages of the session: not this time.
        player.key("Escape")
        assert wait_until(lambda: message_boxes(player.env, "Error")), "Escape did not lead to the reason's box"
        shot("11-reason.png")
        player.dismiss_box("Error")
        player.xdotool("windowactivate", "--sync", player.window)
        player.type("n")
        assert server.wait_for(lambda: server.reached.count("contact") == 2), server.reached
        assert server.wait_for(lambda: server.reached.count("setup") == 2), server.reached
        shot("12-relogin.png")
    finally:
        player.stop()
        server.stop()
