"""The scene "evening": the rooms with company. Chat comes back as the server says it to everyone,
the high-score list is a server text of many lines that the pager asks for a page at a time (with
its title, its line count and, for a search, the line found), and the party and guild commands
are answered with the new membership. What the client sent is in server.received as ever."""

import re

from .codec import pack
from .rooms import rooms
from .versions import newer

# Server packets.
PKT_MESSAGE, PKT_PARTY_INFO, PKT_SPECIAL_LINE, PKT_GUILD_INFO, PKT_SPECIAL_OFFSET = 46, 63, 64, 153, 206
# Client packets.
PKT_CHAT, PKT_PARTY, PKT_PAGE, PKT_GUILD = 46, 63, 64, 153

SCORES_FILE = 5
SCORES_TITLE = "High Scores"
PAGE_ROWS = 20  # the page of a map view of 22 rows
REGEX_LINE = 1000000000
BACKWARD = "\373"
WIDE_PAGE_LINES_AFTER = (4, 4, 7, 0, 0, 0)
CHAT_SPEAKER = "Alf"

# A party command and what the server makes of it.
PARTY_CREATE, PARTY_ADD, PARTY_LEAVE, PARTY_CREATE_IRON = 1, 2, 4, 7
GUILD_CREATE, GUILD_LEAVE = 1, 4


def score_lines():
    names = ["Bilbo", "Dora", "Fenn", "Gorm", "Ilse", "Kesh", "Mira", "Odo", "Rusk", "Tavi"]
    lines = []
    for i in range(95):
        # One line far down the list is the one a search looks for.
        who = "Wyrmslayer" if i == 57 else names[i % len(names)]
        lines.append(f"{i + 1:3d}) {100000 - 997 * i:7d}  {who} the level {50 - i // 2} adventurer")
    return lines


class Evening:
    def __init__(self):
        self.texts = {SCORES_FILE: (SCORES_TITLE, score_lines())}
        self.party = ("", "", "")
        self.guild = ("", "", "")

    # ---- Chat

    def chat(self, conn, values):
        (text,) = values
        if text.startswith("/"):
            conn.send(pack("%c%S", PKT_MESSAGE, f"\377yUnknown command '{text.split()[0]}'."))
            return
        # The server marks chat important (0xFE) and names the speaker.
        conn.send(pack("%c%S", PKT_MESSAGE, f"\376\377B[{CHAT_SPEAKER}] \377w{text}"))

    # ---- Server texts

    def page(self, conn, values):
        kind, line, search = values
        if kind == 0:
            return  # the pager closed
        title, lines = self.texts.get(kind, ("Nothing here", []))
        regex = line >= REGEX_LINE
        top = line - REGEX_LINE if regex else line
        if search:
            backward = search.startswith(BACKWARD)
            found = self.find(lines, top, search.lstrip(BACKWARD), regex, backward)
            if found is None:
                conn.send(pack("%c%S", PKT_MESSAGE, "\377yNothing found."))
            else:
                top = found
                conn.send(pack("%c%d", PKT_SPECIAL_OFFSET, top))
        self.send_page(conn, title, lines, top)

    @staticmethod
    def find(lines, top, text, regex, backward):
        """The next line after the top (or before it, backwards) that holds the text."""
        order = range(top - 1, -1, -1) if backward else range(top + 1, len(lines))
        for i in order:
            if (re.search(text, lines[i], re.I) if regex else text.lower() in lines[i].lower()):
                return i
        return None

    @staticmethod
    def send_page(conn, title, lines, top):
        def line_packet(n, colour, text):
            if newer(conn.version, WIDE_PAGE_LINES_AFTER):
                return pack("%c%d%d%c%I", PKT_SPECIAL_LINE, len(lines), n, colour, text)
            return pack("%c%hd%hd%c%I", PKT_SPECIAL_LINE, len(lines), n, colour, text)

        data = line_packet(-1, 11, title)
        for n, text in enumerate(lines[top:top + PAGE_ROWS]):
            data += line_packet(n, 1, text)
        conn.send(data)

    # ---- Parties and guilds

    def party_command(self, conn, values):
        command, name = values
        if command in (PARTY_CREATE, PARTY_CREATE_IRON) and name:
            kind = "Iron Team" if command == PARTY_CREATE_IRON else "Normal"
            self.party = (name, kind, conn.server.login_names[-1] if conn.server.login_names else "")
            conn.send(pack("%c%S", PKT_MESSAGE, f"\377yYou have created the party '{name}'."))
        elif command == PARTY_LEAVE:
            self.party = ("", "", "")
            conn.send(pack("%c%S", PKT_MESSAGE, "\377yYou leave your party."))
        else:
            conn.send(pack("%c%S", PKT_MESSAGE, "\377yNobody by that name is here."))
            return
        conn.send(pack("%c%s%s%s", PKT_PARTY_INFO, *self.party))

    def guild_command(self, conn, values):
        command, name = values
        if command == GUILD_CREATE and name:
            self.guild = (name, "Normal", conn.server.login_names[-1] if conn.server.login_names else "")
        elif command == GUILD_LEAVE:
            self.guild = ("", "", "")
        else:
            return
        conn.send(pack("%c%s%s%s", PKT_GUILD_INFO, *self.guild))


def evening(server):
    """The rooms, and the company of the evening."""
    rooms(server)
    scene = Evening()
    server.evening = scene
    server.on(PKT_CHAT, scene.chat)
    server.on(PKT_PAGE, scene.page)
    server.on(PKT_PARTY, scene.party_command)
    server.on(PKT_GUILD, scene.guild_command)
