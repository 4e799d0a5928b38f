"""The goods of the scene "rooms": the character's pack, what it wears, a bag, two daggers on the
floor of the west hall and a general store beside them. Wielding, quaffing, stowing, buying and
selling change the pack as a server would, and send each changed slot again; the rest of the
item commands are only recorded. Each packet is written in the layout of the version that the
server announces; servers too old for carried containers get no bag contents."""

from dataclasses import dataclass, replace

from .codec import pack
from .versions import newer, older

# Server packets.
PKT_GOLD, PKT_INVEN, PKT_EQUIP, PKT_MESSAGE = 23, 30, 31, 46
PKT_STORE, PKT_STORE_INFO, PKT_SELL_PRICE, PKT_STORE_LEAVE = 51, 52, 62, 108
PKT_AUTO_INSCRIBE, PKT_STORE_ACTION, PKT_FLOOR_ITEM, PKT_SUBINVEN = 135, 158, 201, 204
# Client packets.
PKT_SELL, PKT_QUAFF, PKT_WIELD, PKT_INSCRIBE, PKT_PURCHASE = 62, 82, 88, 91, 107
PKT_LEAVE, PKT_CONFIRM, PKT_STOW = 108, 109, 204

TV_SWORD, TV_POTION, TV_FOOD, TV_CONTAINER = 23, 71, 80, 126
WHITE, L_BLUE, L_UMBER, L_WHITE = 1, 14, 15, 9
PACK_SLOTS = 23
STORE_GENERAL = 1
BAGS_AFTER = (4, 7, 0, 0, 0, 0)


@dataclass
class Item:
    name: str
    tval: int
    sval: int = 0
    number: int = 1
    weight: int = 10
    attr: int = WHITE
    pval: int = 0
    price: int = 0


def starting_pack():
    return [
        Item("2 Potions of Cure Light Wounds {magical}", TV_POTION, 34, 2, 4, L_BLUE, price=20),
        Item("a Long Sword (2d5) {average}", TV_SWORD, 17, 1, 130, L_WHITE, price=300),
        Item("a Leather Bag (4 slots)", TV_CONTAINER, 1, 1, 20, L_UMBER, pval=4),
        Item("3 Rations of Food", TV_FOOD, 35, 3, 8, L_UMBER, price=3),
    ]


STOCK = [
    Item("a Flask of Oil", 77, 0, 5, 10, 11, price=4),
    Item("a Potion of Cure Light Wounds", TV_POTION, 34, 9, 4, L_BLUE, price=20),
    Item("a Ration of Food", TV_FOOD, 35, 20, 8, L_UMBER, price=3),
]
# Slot, flow, id, label, colour, key, spare, flags: the store's own actions.
ACTIONS = [
    (0, ord(","), 1, "p) Purchase an item.", WHITE, ord("p"), 0, 0),
    (1, ord("-"), 2, "l) Examine an item.", WHITE, ord("l"), 0, 0),
    (2, ord("+"), 3, "s) Sell an item.", WHITE, ord("s"), 0, 0),
]

# Where things lie, in map coordinates of the scene.
STORE_DOOR = (8, 4)
FLOOR = {(5, 5): Item("a Rusty Dagger (1d4)", 21, 4, 1, 12, 7), (5, 6): Item("a Fine Dagger (1d4)", 21, 4, 1, 12, 9)}


def with_number(item, number):
    """The item's name for another count: "2 Potions" becomes "a Potion" and back."""
    words = item.name.split(" ", 1)
    rest = words[1] if len(words) > 1 else ""
    if number == 1 and words[0].isdigit():
        rest = rest.replace("Potions", "Potion").replace("Rations", "Ration")
        article = "an" if rest[:1] in "AEIOU" else "a"
        return replace(item, name=f"{article} {rest}", number=1)
    if number > 1 and not words[0].isdigit():
        rest = rest.replace("Potion ", "Potions ").replace("Ration ", "Rations ")
        return replace(item, name=f"{number} {rest}", number=number)
    return replace(item, name=f"{number} {rest}" if number > 1 else item.name, number=number)


class Goods:
    def __init__(self):
        self.pack = starting_pack()
        self.equipment = {}  # equipment letter index: Item
        self.bag = []  # what the bag holds
        self.gold = 250
        self.store_open = False
        self.selling = None  # the pack slot offered for sale
        self.version = (4, 9, 1, 0, 0, 0)

    # ---- Packets

    def item_packet(self, ptype, letter, item, name=None):
        """A pack or equipment slot; no item sends the slot empty."""
        v = self.version
        item = item or Item(name or "", 0, weight=0, number=0, attr=0)
        head = pack("%c%c%c%hu%hd%c%c%hd", ptype, letter, item.attr, item.weight, item.number, item.tval, item.sval,
                    item.pval)
        if newer(v, (4, 5, 2, 0, 0, 0)):
            return head + pack("%hu%c%I", 0, 0, item.name)
        if newer(v, (4, 4, 5, 10, 0, 0)):
            return head + pack("%c%I", 0, item.name)
        return head + pack("%I" if newer(v, (4, 4, 4, 2, 0, 0)) else "%s", item.name)

    def pack_packets(self, slots=range(PACK_SLOTS)):
        return [self.item_packet(PKT_INVEN, ord("a") + s, self.pack[s] if s < len(self.pack) else None)
                for s in slots]

    def equipment_packet(self, index):
        return self.item_packet(PKT_EQUIP, ord("a") + index, self.equipment.get(index), "(nothing)")

    def bag_packets(self):
        if not newer(self.version, BAGS_AFTER):
            return []
        slot = self.bag_slot()
        out = []
        for s in range(4):
            item = self.bag[s] if s < len(self.bag) else None
            if item is None:
                out.append(pack("%c%c%c%c%hu%hd%c%c%hd%hu%c%I", PKT_SUBINVEN, slot, ord("a") + s, 0, 0, 0, 0, 0, 0, 0,
                                0, ""))
            else:
                out.append(pack("%c%c%c%c%hu%hd%c%c%hd%hu%c%I", PKT_SUBINVEN, slot, ord("a") + s, item.attr,
                                item.weight, item.number, item.tval, item.sval, item.pval, 0, 0, item.name))
        return out

    def bag_slot(self):
        return next(i for i, item in enumerate(self.pack) if item.tval == TV_CONTAINER)

    @staticmethod
    def message(text):
        return pack("%c%S", PKT_MESSAGE, text)

    def gold_packet(self):
        return pack("%c%d%d", PKT_GOLD, self.gold, 0)

    def send_all(self, conn, packets):
        conn.send(b"".join(packets))

    # ---- The scene

    def arrive(self, conn):
        self.version = conn.version
        packets = self.pack_packets() + [self.equipment_packet(i) for i in range(14)] + self.bag_packets()
        # The server asks the client to apply its rules to each item that arrives.
        packets += [pack("%c%c", PKT_AUTO_INSCRIBE, s) for s in range(len(self.pack))]
        self.send_all(conn, packets)

    def changed_pack(self, conn, extra=()):
        self.send_all(conn, self.pack_packets() + list(extra))

    def take(self, slot, number=1):
        """Takes some of a pack stack; returns what was taken."""
        item = self.pack[slot]
        taken = with_number(item, number)
        if item.number <= number:
            del self.pack[slot]
        else:
            self.pack[slot] = with_number(item, item.number - number)
        return taken

    def valid_slot(self, slot):
        return 0 <= slot < len(self.pack)

    def wield(self, conn, values):
        (slot,) = values
        if not self.valid_slot(slot) or self.pack[slot].tval != TV_SWORD:
            conn.send(self.message("You cannot wield that."))
            return
        item = self.take(slot)
        old = self.equipment.get(0)
        self.equipment[0] = item
        if old:
            self.pack.append(old)
        self.changed_pack(conn, [self.equipment_packet(0), self.message(f"You are wielding {item.name}.")])

    def quaff(self, conn, values):
        (slot,) = values
        if not self.valid_slot(slot) or self.pack[slot].tval != TV_POTION:
            conn.send(self.message("You cannot drink that."))
            return
        self.take(slot)
        self.changed_pack(conn, [self.message("You feel better.")])

    def stow(self, conn, values):
        (slot,) = values
        if not self.valid_slot(slot) or self.pack[slot].tval == TV_CONTAINER or len(self.bag) >= 4:
            conn.send(self.message("You cannot stow that."))
            return
        item = self.pack[slot]
        self.bag.append(item)
        del self.pack[slot]
        self.changed_pack(conn, self.bag_packets() + [self.message(f"You stow {item.name}.")])

    # ---- The store

    def on_step(self, conn, x, y):
        if (x, y) == STORE_DOOR:
            self.open_store(conn)
        item = FLOOR.get((x, y))
        if item:
            line = "%s" if older(conn.version, (4, 7, 4, 1, 0, 0)) else "%I"
            conn.send(pack("%c%c%c%c" + line, PKT_FLOOR_ITEM, 0, 0, 0, item.name))

    def floor_cell(self, x, y):
        if (x, y) == STORE_DOOR:
            return "1", L_UMBER
        item = FLOOR.get((x, y))
        return ("|", item.attr) if item else None

    def open_store(self, conn):
        self.store_open = True
        packets = [pack("%c%c%hu%hu%s%c%c%hu%c", PKT_STORE_ACTION, *row) for row in ACTIONS]
        packets += self.stock_packets()
        packets.append(self.store_info_packet())
        self.send_all(conn, packets)

    def store_info_packet(self):
        v = self.version
        data = pack("%c%hd%s%s%hd%d", PKT_STORE_INFO, STORE_GENERAL, "Bilbo the Friendly", "General Store", len(STOCK),
                    5000)
        if newer(v, (4, 4, 7, 0, 0, 0)):
            data += pack("%c%c", L_UMBER, ord("1"))
        if newer(v, (4, 7, 4, 2, 0, 0)):
            data += pack("%c", 0)
        return data

    def stock_packets(self):
        v = self.version
        out = []
        for i, item in enumerate(STOCK):
            name = "%S" if newer(v, (4, 4, 7, 0, 0, 0)) else "%s"
            data = pack("%c%c%c%hd%hd%d" + name + "%c%c%hd", PKT_STORE, i, item.attr, item.weight, item.number,
                        item.price, item.name, item.tval, item.sval, item.pval)
            if not older(v, (4, 7, 3, 0, 0, 0)):
                data += pack("%s", "")
            out.append(data)
        return out

    def purchase(self, conn, values):
        entry, amount = values
        if not self.store_open or not 0 <= entry < len(STOCK) or amount < 1:
            return
        item = STOCK[entry]
        cost = item.price * amount
        if cost > self.gold:
            conn.send(self.message("You do not have enough gold."))
            return
        self.gold -= cost
        self.pack.append(with_number(replace(item, number=1), amount))
        self.changed_pack(conn, [self.gold_packet(), self.message(f"You bought {self.pack[-1].name} for {cost} gold.")])

    def sell(self, conn, values):
        slot, amount = values
        if not self.store_open or not self.valid_slot(slot) or self.pack[slot].price == 0:
            conn.send(self.message("I do not buy that."))
            return
        self.selling = (slot, amount)
        conn.send(pack("%c%d", PKT_SELL_PRICE, self.pack[slot].price * amount // 2))

    def confirm(self, conn, values):
        if not self.selling:
            return
        slot, amount = self.selling
        self.selling = None
        item = self.pack[slot]
        self.gold += item.price * amount // 2
        sold = self.take(slot, amount)
        self.changed_pack(conn, [self.gold_packet(), self.message(f"You sold {sold.name}.")])

    def leave(self, conn, values):
        self.store_open = False
        conn.send(pack("%c", PKT_STORE_LEAVE))


def add_goods(server, rooms):
    goods = Goods()
    server.goods = goods
    rooms.goods = goods
    server.scene.append(goods.arrive)
    server.on(PKT_WIELD, goods.wield)
    server.on(PKT_QUAFF, goods.quaff)
    server.on(PKT_STOW, goods.stow)
    server.on(PKT_PURCHASE, goods.purchase)
    server.on(PKT_SELL, goods.sell)
    server.on(PKT_CONFIRM, goods.confirm)
    server.on(PKT_LEAVE, goods.leave)
    return goods
