"""The scene "rooms": a small dungeon level of three rooms joined by corridors, the character's
status values, goods (a pack, a bag, daggers on the floor and a store: see goods.py) and a few
messages. Walking moves the '@' and redraws the two cells; bumping into a
wall says so; entering a room names it. Each packet is written in the layout of the version that
the server announces, with its own thresholds, apart from the client's code."""

from .codec import pack
from .goods import add_goods
from .versions import newer, older

# The map view: screen columns 13 to 78, rows 1 to 22.
MAP_LEFT, MAP_TOP = 13, 1
MAP_WIDTH, MAP_HEIGHT = 66, 22

# Rooms by their floor's corners, in map coordinates.
ROOMS = [
    ((2, 2, 11, 7), "the west hall"),
    ((30, 2, 55, 8), "the great hall"),
    ((12, 13, 27, 18), "the cellar"),
]
CORRIDORS = [((12, 4), (29, 4)), ((6, 8), (6, 15)), ((6, 15), (11, 15)), ((40, 9), (40, 15)),
             ((28, 15), (40, 15))]
DOORS = [(12, 4), (29, 4), (6, 8), (11, 15), (40, 9), (28, 15)]
STAIRS = (50, 6)
START = (5, 4)


def build_map():
    grid = [[" "] * MAP_WIDTH for _ in range(MAP_HEIGHT)]
    for (x1, y1, x2, y2), _ in ROOMS:
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                grid[y][x] = "."
    for (x1, y1), (x2, y2) in CORRIDORS:
        for y in range(min(y1, y2), max(y1, y2) + 1):
            for x in range(min(x1, x2), max(x1, x2) + 1):
                grid[y][x] = "."
    for x, y in DOORS:
        grid[y][x] = "'"
    grid[STAIRS[1]][STAIRS[0]] = ">"
    # Walls around everything carved.
    for y in range(MAP_HEIGHT):
        for x in range(MAP_WIDTH):
            if grid[y][x] == " " and any(
                    0 <= y + dy < MAP_HEIGHT and 0 <= x + dx < MAP_WIDTH and grid[y + dy][x + dx] not in " #"
                    for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                grid[y][x] = "#"
    return ["".join(row) for row in grid]


MAP = build_map()

# Colours: the terminal's numbers.
WHITE, SLATE, ORANGE, L_DARK, L_WHITE, YELLOW, L_GREEN, L_BLUE, UMBER, L_UMBER = 1, 2, 3, 8, 9, 11, 13, 14, 7, 15
CELL_COLOUR = {"#": SLATE, ".": WHITE, "'": UMBER, ">": WHITE, "@": WHITE}
PASSABLE = set(".'>")

# Walking: the keypad's directions.
DX = [0, -1, 0, 1, -1, 0, 1, -1, 0, 1]
DY = [0, 1, 1, 1, 0, 0, 0, -1, -1, -1]

PKT_MAP_ROW, PKT_MAP_CHAR, PKT_MESSAGE, PKT_WALK, PKT_REDRAW, PKT_PING = 41, 47, 46, 70, 111, 166


# Food: each step costs some, so that the status line's hunger shows; the stairs feed.
FOOD_START, FOOD_PER_STEP, FOOD_MEAL = 3200, 40, 9000


class Rooms:
    def __init__(self):
        self.x, self.y = START
        self.room = self.room_at(*START)
        self.food = FOOD_START
        self.goods = None

    @staticmethod
    def room_at(x, y):
        for (x1, y1, x2, y2), name in ROOMS:
            if x1 <= x <= x2 and y1 <= y <= y2:
                return name
        return None

    # ---- Map packets

    @staticmethod
    def char_bytes(v, ch):
        # The scene's characters all fit one byte, which every width carries.
        return pack("%c", ord(ch))

    def cell_of(self, x, y):
        if (x, y) == (self.x, self.y):
            return "@", WHITE
        on_floor = self.goods.floor_cell(x, y) if self.goods else None
        if on_floor:
            return on_floor
        ch = MAP[y][x] if 0 <= y < len(MAP) and 0 <= x < len(MAP[y]) else " "
        return ch, CELL_COLOUR.get(ch, WHITE)

    def row_packet(self, v, y):
        """A map row: the sidebar's columns transparent, then the map's cells in runs."""
        cells = [("\0", WHITE)] * MAP_LEFT + [self.cell_of(x, y) for x in range(MAP_WIDTH)]
        cells += [("\0", WHITE)] * (80 - len(cells))
        data = pack("%c%hd", PKT_MAP_ROW, y + MAP_TOP)
        i = 0
        while i < len(cells):
            n = 1
            while i + n < len(cells) and cells[i + n] == cells[i] and n < 255:
                n += 1
            ch, attr = cells[i]
            data += self.char_bytes(v, ch)
            if n == 1:
                data += pack("%c", attr)
            elif newer(v, (4, 4, 3, 0, 0, 5)):
                data += pack("%c%c%c", 0xFF, attr, n)
            else:
                data += pack("%c%c", attr | 0x40, n)
            i += n
        return data

    def cell_packet(self, v, x, y):
        ch, attr = self.cell_of(x, y)
        if (x, y) == (self.x, self.y) and not older(v, (4, 7, 3, 0, 0, 0)):
            attr |= 0x80  # the player's own cell
        return pack("%c%c%c%c", PKT_MAP_CHAR, x + MAP_LEFT, y + MAP_TOP, attr) + self.char_bytes(v, ch)

    # ---- Status packets

    def status_packets(self, v, name="Alf"):
        out = [self.char_info_packet(v, name=name)]
        for stat, value in enumerate((17, 10, 12, 16, 18, 118)):
            if not older(v, (4, 7, 4, 6, 0, 0)):
                out.append(pack("%c%c%hd%hd%hd%hd%hd", 28, stat, value, value, value, value, 0))
            else:
                out.append(pack("%c%c%hd%hd%hd%hd", 28, stat, value, value, value, value))
        if newer(v, (4, 7, 0, 2, 0, 1)):
            out.append(pack("%c%hd%hd%c", 24, 24, 20, 0))
        else:
            out.append(pack("%c%hd%hd", 24, 24, 20))
        out.append(pack("%c%hd%hd", 25, 6, 6))
        out.append(pack("%c%hd%hd", 172, 10, 10))
        if not older(v, (4, 8, 1, 3, 0, 0)):
            out.append(pack("%c%c%s%c%hd%hd", 130, L_GREEN, "Sane", 0, 10, 10))
        elif newer(v, (4, 6, 1, 2, 0, 0)):
            out.append(pack("%c%c%s%c", 130, L_GREEN, "Sane", 0))
        else:
            out.append(pack("%c%c%s", 130, L_GREEN, "Sane"))
        out.append(pack("%c%hd%hd", 21, 12, 3))
        if newer(v, (4, 5, 6, 0, 0, 1)):
            out.append(pack("%c%hu%hu%hd%d%d%d%d", 22, 3, 3, 3, 140, 140, 200, 90))
        else:
            out.append(pack("%c%hu%hu%hd%d%d%d", 22, 3, 3, 3, 140, 140, 200))
        out.append(pack("%c%d%d", 23, self.goods.gold if self.goods else 250, 0))
        out.append(pack("%c%s", 32, "Rookie"))
        out.append(pack("%c%hd", 42, 0))
        out.append(pack("%c%c%c", 129, 2, WHITE))
        out.append(pack("%c%s", 174, "Exploring"))
        out.append(pack("%c%hu", 35, self.food))
        return out

    @staticmethod
    def char_info_packet(v, race=0, cls=0, trait=0, male=1, mode=0, lives=0, name="Alf"):
        if not older(v, (4, 7, 3, 0, 0, 0)):
            return pack("%c%hd%hd%hd%hd%hd%hd%s", 26, race, cls, trait, male, mode, lives, name)
        if newer(v, (4, 5, 2, 0, 0, 0)):
            return pack("%c%hd%hd%hd%hd%hd%s", 26, race, cls, trait, male, mode, name)
        if newer(v, (4, 4, 5, 10, 0, 0)):
            return pack("%c%hd%hd%hd%hd%hd", 26, race, cls, trait, male, mode)
        return pack("%c%hd%hd%hd%hd", 26, race, cls, male, mode)

    def depth_packet(self, v):
        x, y, depth = 32, 32, 1
        if newer(v, (4, 6, 1, 2, 0, 0)):
            return pack("%c%hu%hu%hu%c%c%c%s%s%s", 34, x, y, depth, 0, WHITE, L_GREEN, "", "the Old Mine", "in")
        if newer(v, (4, 5, 9, 0, 0, 0)):
            return pack("%c%hu%hu%hu%c%c%c%s%s", 34, x, y, depth, 0, WHITE, L_GREEN, "", "the Old Mine")
        if newer(v, (4, 4, 1, 6, 0, 0)):
            return pack("%c%hu%hu%hu%c%c%c%s", 34, x, y, depth, 0, WHITE, L_GREEN, "")
        return pack("%c%hu%hu%hu%c%hu%s", 34, x, y, depth, 0, 0, "")

    @staticmethod
    def message(text):
        return pack("%c%S", PKT_MESSAGE, text)

    # ---- The scene

    def draw_all(self, conn):
        v = conn.version
        # The character's name is the one the client logged in with.
        names = [n for n in conn.server.login_names if n and not n.startswith("***")]
        for data in self.status_packets(v, names[-1] if names else "Alf"):
            conn.send(data)
        conn.send(self.depth_packet(v))
        for y in range(len(MAP)):
            conn.send(self.row_packet(v, y))
        conn.send(self.cell_packet(v, self.x, self.y))

    def arrive(self, conn):
        self.draw_all(conn)
        conn.send(self.message("\377yWelcome to the stand-in dungeon."))
        conn.send(self.message("You are in " + self.room + "."))

    def walk(self, conn, values):
        (direction,) = values
        if not 1 <= direction <= 9 or direction == 5:
            return
        x, y = self.x + DX[direction], self.y + DY[direction]
        ch = MAP[y][x] if 0 <= y < len(MAP) and 0 <= x < len(MAP[y]) else "#"
        if ch not in PASSABLE:
            conn.send(self.message("There is a wall in the way."))
            return
        old = (self.x, self.y)
        self.x, self.y = x, y
        v = conn.version
        conn.send(self.cell_packet(v, *old) + self.cell_packet(v, x, y))
        if self.goods:
            self.goods.on_step(conn, x, y)
        self.food = max(0, self.food - FOOD_PER_STEP)
        if MAP[y][x] == ">":
            self.food = FOOD_MEAL
            conn.send(self.message("You find a ration on the stairs and eat it."))
        conn.send(pack("%c%hu", 35, self.food))
        room = self.room_at(x, y)
        if room and room != self.room:
            conn.send(self.message("You enter " + room + "."))
        self.room = room


def answer_ping(conn, values):
    """Sends a ping of the client back as its answer, so that the ping bar has times to show."""
    flag, sequence, seconds, microseconds, text = values
    if flag == 0:
        conn.send(pack("%c%c%d%d%d%S", PKT_PING, 1, sequence, seconds, microseconds, text))


def rooms(server):
    """Adds the scene to a server: drawn after the play reply, walked in by walk packets."""
    scene = Rooms()
    server.rooms = scene
    add_goods(server, scene)
    server.scene.append(scene.arrive)
    server.on(PKT_WALK, scene.walk)
    server.on(PKT_REDRAW, lambda conn, values: scene.draw_all(conn))
    server.on(PKT_PING, answer_ping)
