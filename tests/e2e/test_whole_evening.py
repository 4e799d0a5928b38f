"""A whole evening with the installed program, in real windows: the server picked from the list of a
meta server on loopback, the account, a new character, a walk, a potion, the store, a chat line, a
book of spells that the server's new scripts make readable, a spell cast from it, death, the next
login and the end of the program. Each step is checked by what reached the stand-in and by what
the screen shows. Screenshots of every step go to CAVRUNE_SHOTS when it is set."""

import time

from player import SLOWDOWN, MetaServer, Player, installed_folder, needs_windows, shot_path, wait_until
from standin import Server, scenes
from standin.goods import STORE_DOOR
from standin.rooms import MAP_LEFT, MAP_TOP, START
from standin.whole_evening import BOOK_OPENS, CAST_ANSWER, SPELL_INDEX, TV_SCRIPT_BOOK

pytestmark = needs_windows

PKT_CHAT, PKT_WALK, PKT_QUAFF, PKT_PURCHASE, PKT_SELL, PKT_CONFIRM, PKT_LEAVE = 46, 70, 82, 107, 62, 109, 108
PKT_ACTIVATE_SKILL = 155
PKT_QUIT = 4
ACTION_CAST, DIRECTION_EAST = 11, 6
GREETING = "Good evening, all"
GOLD_ROW = 6  # of the sidebar


def test_a_whole_evening_with_the_installed_program(display, tmp_path):
    started = time.monotonic()
    server = Server(contact_flags=1)
    scenes.SCENES["whole_evening"](server)
    goods, evening = server.goods, server.whole_evening
    port = server.start()
    meta = MetaServer.far_and_near(port)
    folder = installed_folder(tmp_path)
    # As a player who has just installed the program and named the meta server: the settings file
    # is the default one with that key, so the first-start questions come too.
    default = (folder / "cavrune.ini.default").read_text()
    assert "meta=\n" in default
    (folder / "cavrune.ini").write_text(default.replace("meta=\n", f"meta=127.0.0.1:{meta.port}\n"))
    player = Player(display, folder, None)
    step = [0]

    def shot(name):
        step[0] += 1
        player.shot(shot_path(f"whole-{step[0]:02d}-{name}.png"))

    def sent(ptype):
        return [list(v) for t, v in list(server.received) if t == ptype]

    def wait_sent(ptype, values):
        assert server.wait_for(lambda: values in sent(ptype), 60 * SLOWDOWN), (ptype, values, sent(ptype))

    def map_cell(rows, x, y):
        return rows[MAP_TOP + y][MAP_LEFT + x]

    try:
        # The first start tells of audio packs in a box of its own, which holds the focus until
        # it is answered; then the list of servers, with the stand-in second.
        player.dismiss_box("Warning")
        player.find_window()
        assert wait_until(lambda: meta.served >= 1), "the meta server was not asked"
        player.wait_probe()  # the loopback entry shows its time
        shot("server-list")
        player.type("b")

        # The account, then the server is asked.
        player.wait_screen(lambda text: "you need to create an account" in text)
        shot("account")
        player.enter_account()
        assert server.wait_for(lambda: "setup" in server.reached), server.reached
        assert server.contact["port"] != 0 and server.contact["account"] == "Tester"
        assert server.verify["account"] == "Tester"
        assert server.verify["password"] != "secret", "the password went out unscrambled"
        shot("overview")

        # A new character, after the first-start question about the bigger screen.
        player.create_character(server, "Hero", first_start=True)
        player.wait_message("You are in the west hall.")
        rows = player.wait_screen(lambda text: "Warrior" in text)
        shot("arrived")
        assert map_cell(rows, *START) == "@", "\n".join(rows)

        # A step east.
        player.key("Right")
        wait_sent(PKT_WALK, [DIRECTION_EAST])
        rows = player.wait_screen(lambda text: True)
        assert map_cell(rows, START[0] + 1, START[1]) == "@", "\n".join(rows)

        # A potion from the pack.
        player.type("q")
        player.shows("q", "Quaff which potion?")
        player.type("a")
        wait_sent(PKT_QUAFF, [0])
        player.wait_message("You feel better.")
        shot("quaffed")

        # Into the store: two rations bought, the last potion sold.
        for x in range(START[0] + 2, STORE_DOOR[0] + 1):
            player.key("Right")
            assert server.wait_for(lambda: (server.rooms.x, server.rooms.y) == (x, START[1])), (x, sent(PKT_WALK))
        assert server.wait_for(lambda: goods.store_open), sent(PKT_WALK)
        player.wait_screen(lambda text: "General Store" in text)
        shot("store")
        player.type("p")
        player.type("c")
        player.wait_screen(lambda text: "Quantity" in text)
        player.key("BackSpace")
        player.type("2\r")
        wait_sent(PKT_PURCHASE, [2, 2])
        assert server.wait_for(lambda: goods.gold == 244)
        player.wait_screen(lambda text: "244" in text)
        player.type("s")
        player.type("a")
        wait_sent(PKT_SELL, [0, 1])
        shot("selling")
        player.type("y")
        wait_sent(PKT_CONFIRM, [])
        assert server.wait_for(lambda: goods.gold == 254)
        player.wait_screen(lambda text: "254" in text)
        player.key("Escape")
        wait_sent(PKT_LEAVE, [])
        rows = player.wait_screen(lambda text: "General Store" not in text)
        assert rows[GOLD_ROW][:MAP_LEFT].split() == ["AU", "254"], "\n".join(rows)

        # A word to the others, said back by the server.
        player.type(":")
        player.shows(":", "Message: ")
        player.type(GREETING + "\r")
        wait_sent(PKT_CHAT, [GREETING])
        player.wait_message("[Alf] " + GREETING)
        shot("chat")

        # The server's new scripts: the book can be read once they run.
        evening.send_book()
        assert server.wait_for(evening.book_taken, 60 * SLOWDOWN), sent(14)
        player.wait_message(BOOK_OPENS)
        scripts = player.home / "Cavrune-scpt"
        assert BOOK_OPENS in (scripts / "c-init.lua").read_text()

        # The spell, from the skill menu, out of the book, to the east.
        book = next(i for i, item in enumerate(goods.pack) if item.tval == TV_SCRIPT_BOOK)

        player.type("m")
        player.shows("m", "Cast a spell")
        shot("skills")
        player.type("a")
        player.shows("a", "Cast from which book?")
        shot("which-book")
        player.type(chr(ord("a") + book))
        shot("book")
        player.type("a")
        shot("direction")
        player.type("6")
        assert server.wait_for(lambda: evening.casts), "the spell was never cast"
        assert evening.casts == [(book, SPELL_INDEX, DIRECTION_EAST)], evening.casts
        assert sent(PKT_ACTIVATE_SKILL)[-1][:4] == [ACTION_CAST, book, SPELL_INDEX, DIRECTION_EAST]
        player.wait_message(CAST_ANSWER)
        shot("cast")

        # Death, the tombstone, and back to the overview.
        player.commit_suicide(server)
        shot("death")
        player.type("0")
        # The weather goes on falling over the tombstone, so a drop may cover a letter for a moment.
        on_the_stone = ("Committed suicide", "AU: 254", "Hero")
        player.wait_screen(lambda text: all(part in text for part in on_the_stone))
        shot("tombstone")
        player.key("space")
        player.wait_screen(lambda text: "Your tracks" in text)
        shot("tracks")
        player.key("Escape")
        player.dismiss_box("Error")
        # Leaving offers to keep the chat of the session, under a name of its own.
        player.xdotool("windowactivate", "--sync", player.window)
        player.type("y")
        player.key("Return")
        assert server.wait_for(lambda: server.reached.count("setup") == 2), server.reached
        logs = list((player.home / "Cavrune-user").glob("cavrune-chat_*.txt"))
        assert len(logs) == 1 and GREETING in logs[0].read_text(errors="replace"), logs
        shot("relogin")

        # The next login: the character of the evening is listed.
        player.play_known_character(server, account=False)
        rows = player.wait_screen(lambda text: "Warrior" in text)
        assert map_cell(rows, server.rooms.x, server.rooms.y) == "@", "\n".join(rows)
        assert rows[GOLD_ROW][:MAP_LEFT].split() == ["AU", "254"], "\n".join(rows)
        shot("again")

        # The end of the evening: to the overview, without keeping this short chat, and out.
        player.leave_for_login(server)
        assert server.wait_for(lambda: server.reached.count("setup") == 3), server.reached
        shot("leaving")
        player.type("Q")
        assert player.process.wait(timeout=60 * SLOWDOWN) == 0
        assert server.wait_for(lambda: server.reached.count("closed") == 3), server.reached
        assert len(list((player.home / "Cavrune-user").glob("cavrune-chat_*.txt"))) == 1
        # The account is remembered, its password is not written down.
        settings = (folder / "cavrune.ini").read_text()
        assert "Tester" in settings and "secret" not in settings
    finally:
        player.shot(shot_path("whole-last.png"))
        player.stop()
        server.stop()
        meta.stop()
        print(f"the evening took {time.monotonic() - started:.1f} s")
