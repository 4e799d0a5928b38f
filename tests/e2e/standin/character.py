"""The character's side of the scene "rooms": body, history, the boni of the equipment, a small
skill tree with points to train, spell book lines, and death by suicide. Each packet is written in
the layout of the version that the server announces."""

from .codec import pack
from .versions import newer, older

PKT_SKILL_MOD, PKT_SUICIDE = 65, 114

# Number, father, order, name, value, modifier, description.
SKILLS = [
    (1, -1, 1, "Combat", 1000, 800, "General ability to fight."),
    (3, 1, 2, "Sword-mastery", 5500, 1200, "Ability to use swords."),
    (12, -1, 3, "Magic", 2000, 1000, "General ability to use magic.\nIt also raises your mana."),
    (15, 12, 4, "Magery", 1500, 1000, "Ability to cast spells of the mages."),
    (33, -1, 5, "Misc", 0, 0, "Skills that fit nowhere else."),
    (42, 33, 6, "Dodging", 0, 600, "Ability to dodge blows."),
]
CAST_SKILL = 15
BOOK_LINES = ["a) Magic Missile        1    1  20%", "b) Detect Monsters     2    1  24%",
              "c) Phase Door           3    2  26%"]


def skill_info(v, number, value, mod, dev=2, action=0):
    if newer(v, (4, 4, 4, 1, 0, 0)):
        return pack("%c%d%d%d%d%c%d", 65, number, value, mod, dev, 0, action)
    return pack("%c%d%d%d%d%d%d%d", 65, number, value, mod, dev, 0, 0, action)


def boni(v, slot, values, flags, colour, symbol):
    first = values + [0] * (21 - len(values))
    second = flags + [0] * (16 - len(flags))
    if not older(v, (4, 8, 1, 0, 0, 0)):
        return pack("%c%c" + "%c" * 37 + "%c%d", 133, slot, *first, *second, colour, symbol)
    if newer(v, (4, 6, 1, 2, 0, 0)):
        return pack("%c%c" + "%c" * 37 + "%c%c", 133, slot, *first, *second, colour, symbol)
    if newer(v, (4, 5, 9, 0, 0, 0)):
        return pack("%c%c" + "%c" * 34 + "%c%c", 133, slot, *first, *second[:13], colour, symbol)
    return pack("%c%c" + "%c" * 32 + "%c", 133, slot, *first[:19], *second[:13], colour)


class Character:
    def __init__(self):
        self.values = {n: value for n, _, _, _, value, _, _ in SKILLS}
        self.points = 3

    def arrive(self, conn):
        v = conn.version
        conn.send(pack("%c%hu%hu%hu%hu%s", 27, 19, 71, 180, 42, "Player"))
        for line, text in enumerate(["You are the son of a farmer.", "You have dark eyes,",
                                     "straight black hair", "and a fair complexion."]):
            conn.send(pack("%c%hd%s", 29, line, text))
        for n, father, order, name, value, mod, desc in SKILLS:
            action, flags, text, tval = 0, 0, "", 0
            if n == CAST_SKILL:
                action, text, tval = 11, "Cast a spell", 111
            conn.send(pack("%c%hu%hd%hd%hd%d%c%S%S%S", 154, n, father, order, action, flags,
                           tval, name, desc, text))
            conn.send(skill_info(v, n, value, mod, action=action))
        conn.send(pack("%c%d", 160, self.points))
        # A sword with fire resistance and a slay, armour with stealth, and the body's sight.
        conn.send(boni(v, 0, [0, 0, 0, 0, 0, 0, 2], [0x02, 0, 0, 0, 0, 0, 0, 0x08], 1, ord("|")))
        conn.send(boni(v, 5, [0, 0, 2], [0, 0, 0, 0, 0x40], 7, ord("(")))
        conn.send(boni(v, 14, [0, 0, 0, 0, 3], [0, 0, 0, 0, 0, 0, 0x40], 1, ord("@")))
        for line, text in enumerate(BOOK_LINES):
            conn.send(pack("%c%d%d%d%hu%hu%hu%s", 48, 0, 0, 0, 0, 0, line, text))

    def train(self, conn, values):
        (number,) = values
        mod = next((m for n, _, _, _, _, m, _ in SKILLS if n == number), None)
        if mod is None or self.points <= 0 or mod == 0:
            return
        self.points -= 1
        self.values[number] += mod
        conn.send(skill_info(conn.version, number, self.values[number], mod))
        conn.send(pack("%c%d", 160, self.points))

    @staticmethod
    def suicide(conn, values):
        conn.send(pack("%c%s", 4, "Committed suicide"))


def character(server):
    scene = Character()
    server.character = scene
    server.scene.append(scene.arrive)
    server.on(PKT_SKILL_MOD, scene.train)
    server.on(PKT_SUICIDE, scene.suicide)
