"""An evening of chat in real windows: the player greets the others, shows them a potion from the
pack, finds the greeting again in the message recall by a regular expression and saves the log,
pages through the high scores and searches them, founds a party and looks at the lag-o-meter.
Needs what test_main_road needs."""

import os
from pathlib import Path

from player import Player, needs_windows, program_folder, wait_until
from standin import Character, Server, scenes

pytestmark = needs_windows

PKT_CHAT, PKT_PARTY, PKT_PAGE, PKT_WALK = 46, 63, 64, 70
SCORES_FILE, PAGE_ROWS = 5, 20
GREETING = "Good evening, all"
POTIONS = "2 Potions of Cure Light Wounds {magical}"
CHAT_PROMPT = "Message: "
RECALL_TITLE = "Message Recall ("
PARTY_TITLE = "Party/Guild commands"


def test_chat_paste_recall_save_page_search_and_found_a_party(display, tmp_path):
    server = Server(characters=[Character("Hero")])
    scenes.SCENES["evening"](server)
    evening = server.evening
    port = server.start()
    folder = program_folder(tmp_path)
    player = Player(display, folder, port)
    shots_dir = os.environ.get("CAVRUNE_SHOTS")

    def shot(name):
        player.shot(Path(shots_dir) / name if shots_dir else None)

    def sent(ptype):
        return [list(v) for t, v in list(server.received) if t == ptype]

    def wait_sent(ptype, values, timeout=60):
        assert server.wait_for(lambda: values in sent(ptype), timeout), (ptype, values, sent(ptype))

    def chat(line):
        player.type(":")
        player.shows(":", CHAT_PROMPT)
        player.type(line + "\r")

    def say(line, sent_as=None):
        chat(line)
        wait_sent(PKT_CHAT, [sent_as or line])

    try:
        player.play_known_character(server)

        # A greeting, and the potions from the first slot of the pack pasted into a line.
        say(GREETING)
        pasted = "Look at \377s" + POTIONS + "\377- tonight"
        say("Look at \\\\a tonight", pasted)
        # A local note is the client's own: nothing goes out.
        chat("%:remember the potions")
        player.hides("the note's Return", CHAT_PROMPT)
        # Later talk, and a walk, so that the greeting is an old message.
        for words in ("Anyone up for the cellar?", "Bring rations.", "See you there."):
            say(words)
        walks = len(sent(PKT_WALK))
        for keys in ("Up", "Up", "Down"):
            player.key(keys)
            walks += 1
            assert server.wait_for(lambda: len(sent(PKT_WALK)) == walks), (keys, sent(PKT_WALK))
        assert sent(PKT_CHAT).count([GREETING]) == 1
        assert not any("remember" in v[0] for v in sent(PKT_CHAT)), sent(PKT_CHAT)
        shot("evening-1-chat.png")

        # The message recall: the greeting found by a regular expression, then the log saved
        # under the offered name.
        player.key("ctrl+p")
        player.shows("ctrl+p", RECALL_TITLE)
        player.type("r")
        player.shows("r", "Find: ")
        player.type("good +eve.*ALL\r")
        player.hides("the search's Return", "Find: ")
        shot("evening-2-recall.png")
        player.type("f")
        player.shows("f", "Filename: ")
        player.key("Return")
        dumps = []
        assert wait_until(lambda: dumps.extend(folder.rglob("*-msg.txt")) or dumps), "no log was saved"
        shot("evening-3-saved.png")
        player.key("Escape")
        player.hides("Escape", RECALL_TITLE)
        assert len(dumps) == 1, dumps
        dump = dumps[0].read_bytes().decode("latin-1")
        assert dump.startswith("  [Cavrune 4.9.1-Test @ "), dump[:80]
        assert dump.splitlines()[0].endswith(" Message Dump]")
        assert GREETING in dump and POTIONS in dump
        # The colour codes are kept in the file as '{' and their letter.
        assert "{s" + POTIONS in dump, dump
        assert dump.index(GREETING) < dump.index("See you there.")

        # The high scores, a page at a time: the first page, the next, and a search.
        player.type("#")
        wait_sent(PKT_PAGE, [SCORES_FILE, 0, ""])
        shot("evening-4-scores.png")
        player.key("space")
        wait_sent(PKT_PAGE, [SCORES_FILE, PAGE_ROWS, ""])
        player.type("s")
        player.type("wyrmslayer\r")
        wait_sent(PKT_PAGE, [SCORES_FILE, PAGE_ROWS, "wyrmslayer"])
        shot("evening-5-found.png")
        # From the line found (58 of 95) the next page is the last one, asked for without the search.
        player.key("space")
        wait_sent(PKT_PAGE, [SCORES_FILE, 95 - PAGE_ROWS, ""])
        player.key("Escape")
        wait_sent(PKT_PAGE, [0, 0, ""])

        # A party of the player's own: the menu shows it once the server answers.
        player.type("P")
        player.shows("P", PARTY_TITLE)
        player.type("1")
        player.shows("1", "Enter party name: ")
        player.type("Fellows\r")
        wait_sent(PKT_PARTY, [1, "Fellows"])
        assert server.wait_for(lambda: evening.party[0] == "Fellows")
        shot("evening-6-party.png")
        player.key("Escape")
        player.hides("Escape", PARTY_TITLE)
        say("Welcome to the Fellows!")
        shot("evening-7-after.png")
        # Late in the evening: how is the line to the server?
        player.key("Tab")
        shot("evening-8-lag.png")
        player.key("Escape")
        player.settle()  # asserts that the client still runs
    finally:
        player.stop()
        server.stop()
