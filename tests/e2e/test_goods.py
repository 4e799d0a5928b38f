"""The goods of the scene in real windows: a character who wields, quaffs, stows, answers an item
request that came while the inventory screen was open, has one potion inscribed and one dagger
destroyed by its rules, and buys and sells in the store. Needs what test_main_road needs."""

import os
import shutil
from pathlib import Path

from player import Player, needs_windows, program_folder
from standin import Character, Server, pack, scenes
from standin.goods import STORE_DOOR
from standin.rooms import START

pytestmark = needs_windows

PKT_ITEM_REQUEST, PKT_MESSAGE, PKT_WIELD, PKT_QUAFF, PKT_INSCRIBE = 61, 46, 88, 82, 91
PKT_PURCHASE, PKT_SELL, PKT_CONFIRM, PKT_LEAVE, PKT_STOW = 107, 62, 109, 108, 204
PKT_WALK = 70
DESTROY_COMMAND = "/xdis fa"
MENU_TITLE = "*** Current Auto-Inscriptions List"
LOAD_TITLE = "*** Load an .ins file ***"

# Rules in the file layout of the current client: match, inscription, pick up, destroy.
RULES = ["Auto-Inscriptions file for Cavrune v4.9.1-Test",
         "Cure", "@q1", "0", "0",
         "Rusty", "", "0", "1"]


def user_folder(folder):
    """The player's user folder as the first start makes it, with the rules and the option that
    lets them destroy."""
    user = folder / "home" / "Cavrune-user"
    shutil.copytree(folder / "lib" / "user", user)
    (user / "Hero.ins").write_text("\n".join(RULES) + "\n")
    (user / "global.opt").write_text("Y:auto_destroy\n")


def test_wield_quaff_stow_answer_a_held_request_inscribe_destroy_buy_and_sell(display, tmp_path):
    server = Server(characters=[Character("Hero")])
    scenes.SCENES["rooms"](server)
    goods = server.goods
    port = server.start()
    folder = program_folder(tmp_path)
    user_folder(folder)
    player = Player(display, folder, port)
    shots_dir = os.environ.get("CAVRUNE_SHOTS")

    def shot(name):
        player.shot(Path(shots_dir) / name if shots_dir else None)

    def sent(ptype):
        return [list(v) for t, v in list(server.received) if t == ptype]

    def wait_sent(ptype, values):
        assert server.wait_for(lambda: values in sent(ptype)), (ptype, values, server.received)

    try:
        player.play_known_character(server)
        shot("goods-1-arrived.png")

        # The rules load in their menu, which applies them: the one for Cure inscribes the
        # potions, and nothing else of the pack.
        player.key("ampersand")
        player.shows("&", MENU_TITLE)
        player.type("l")
        player.shows("l", LOAD_TITLE)
        player.key("Return")
        wait_sent(PKT_INSCRIBE, [0, "@q1"])
        shot("goods-1-rules.png")
        player.key("Escape")
        player.hides("Escape", MENU_TITLE)
        assert len(sent(PKT_INSCRIBE)) == 1, sent(PKT_INSCRIBE)

        player.type("w")
        player.shows("w", "Wear/Wield which item?")
        player.type("b")
        wait_sent(PKT_WIELD, [1])
        assert server.wait_for(lambda: 0 in goods.equipment)

        player.type("q")
        player.shows("q", "Quaff which potion?")
        player.type("a")
        wait_sent(PKT_QUAFF, [0])

        # The pack is now the potion, the bag and the rations: stow the rations. The inventory
        # screen closes for a screenshot, so the stow packet tells that it and its prompt came.
        player.type("i")
        player.type("s")
        shot("goods-2-stow.png")
        player.type("c")
        wait_sent(PKT_STOW, [2])
        assert server.wait_for(lambda: [item.tval for item in goods.bag] == [80])
        player.key("Escape")

        # An item request while the inventory screen is open waits until it closes.
        player.type("i")
        player.settle()  # the screen is open
        server.connections[-1].send(pack("%c%c", PKT_ITEM_REQUEST, 0))
        player.settle()  # the request has arrived
        assert sent(PKT_ITEM_REQUEST) == []
        player.key("Escape")
        player.shows("Escape", "Which item?")
        shot("goods-3-request.png")
        player.type("a")
        wait_sent(PKT_ITEM_REQUEST, [0])

        # Two daggers lie to the south: the rule names only the rusty one.
        walks = len(sent(PKT_WALK))
        player.key("Down")
        assert server.wait_for(lambda: len(sent(PKT_WALK)) > walks), "the step south never went out"
        assert server.wait_for(lambda: [DESTROY_COMMAND] in sent(PKT_MESSAGE)), server.received
        # What the second dagger leads to goes out before the next step, once the client has read
        # the answer to this one.
        walks = len(sent(PKT_WALK))
        player.key("Down")
        assert server.wait_for(lambda: len(sent(PKT_WALK)) > walks)
        assert server.wait_for(lambda: server.handled == len(server.received))
        player.key("Up")
        assert server.wait_for(lambda: len(sent(PKT_WALK)) > walks + 1)
        step_back = [i for i, (t, _) in enumerate(list(server.received)) if t == PKT_WALK][walks + 1]
        assert [list(v) for t, v in server.received[:step_back] if t == PKT_MESSAGE].count([DESTROY_COMMAND]) == 1
        # Back to the hall and along it to the store's door, each step once it has been taken.
        x, y = START
        for key, cell in (("Up", (x, y)), ("Right", (x + 1, y)), ("Right", (x + 2, y)), ("Right", STORE_DOOR)):
            player.key(key)
            assert server.wait_for(lambda: (server.rooms.x, server.rooms.y) == cell), (key, cell)
        assert server.wait_for(lambda: goods.store_open)
        shot("goods-4-store.png")

        # Two rations at 3 gold each.
        player.type("p")
        player.type("c")
        player.key("BackSpace")
        player.type("2\r")
        wait_sent(PKT_PURCHASE, [2, 2])
        assert server.wait_for(lambda: goods.gold == 244)

        # Sell the potion, and accept the price.
        player.type("s")
        player.type("a")
        wait_sent(PKT_SELL, [0, 1])
        shot("goods-5-sell.png")
        player.type("y")
        wait_sent(PKT_CONFIRM, [])
        assert server.wait_for(lambda: goods.gold == 254)
        assert all(item.tval != 71 for item in goods.pack)

        player.key("Escape")
        wait_sent(PKT_LEAVE, [])
        shot("goods-6-left.png")
    finally:
        player.stop()
        server.stop()
