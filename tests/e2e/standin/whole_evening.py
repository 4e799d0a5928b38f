"""The scene "whole_evening": the rooms with their goods and store, the character with a school of
magic to cast from, the company of the evening, and a book of spells in the pack that the shipped
scripts know nothing of. When the test calls send_book(), the scene replaces the client's
"c-init.lua" with one that defines the book and its one spell, as a server sends its own scripts;
casting that spell is answered with a message. Death comes by suicide, as in the rooms."""

from .character import character
from .codec import pack
from .evening import evening
from .files import ACK, SHIPPED_C_INIT, Files, batch_bytes
from .goods import Item

PKT_MESSAGE, PKT_ACTIVATE_SKILL, PKT_FILE = 46, 155, 14
ACTION_CAST = 11
TV_SCRIPT_BOOK, BOOK_SVAL, L_BLUE = 111, 7, 14
BOOK = Item("a Book of the Evening Star", TV_SCRIPT_BOOK, BOOK_SVAL, 1, 30, L_BLUE, price=25)
SPELL_NAME = "Evening Star"
SPELL_INDEX = 0
CAST_ANSWER = "A star of the evening flares and streaks away."
BOOK_OPENS = "The Book of the Evening Star may be read now."

# The book in the dialect of the server's scripts: one school, one spell, and the functions that
# the spell menus ask. The spell asks for a direction, as a bolt does.
BOOK_SCRIPT = f"""
-- The stand-in's one school and its one book.
BOOK_EVENING = {BOOK_SVAL}
__schools_num = 1
__tmp_spells_num = 1

function finish_school(i)
  new_school(i, "Starlore", 15)
end

function finish_spell(i)
  new_spell(i, "{SPELL_NAME}")
  local s = spell(i)
  s.skill_level = 1
  s.mana = 2
  s.fail = 5
  s.level = 1
end

function book_spells_num2(item, book)
  if book == BOOK_EVENING then return 1 end
  return 0
end

function spell_x2(item, book, x, pos)
  if book == BOOK_EVENING and pos == 0 then return {SPELL_INDEX} end
  return -1
end

function print_book2(x, item, book, y)
  c_prt(TERM_WHITE, "     Name                          Lv Mana Fail", 1, 20)
  if book ~= BOOK_EVENING then return 2 end
  local s = spell({SPELL_INDEX})
  c_prt(TERM_L_GREEN, "  a) " .. s.name .. "                   " .. s.level .. "    " .. s.mana .. "   " .. s.fail .. "%", 2, 20)
  return 3
end

function print_spell_desc(s, row)
  c_prt(TERM_L_BLUE, "Calls down a star of the evening in a line.", row, 20)
  return row + 1
end

function is_ok_spell(x, s)
  if s == {SPELL_INDEX} then return 1 end
  return 0
end

function is_ok_spell2(x, s)
  return is_ok_spell(x, s)
end

function get_spellname_in_book(item, pos)
  if pos == 1 then return "{SPELL_NAME}" end
  return ""
end

function find_spell_from_item(item, pos, name)
  if pos == 1 then return {SPELL_INDEX} end
  return -1
end

function pre_exec_spell_dir(s)
  return 1
end

c_msg_print("{BOOK_OPENS}")
"""

BOOK_BATCH = [(11, "scpt/c-init.lua", SHIPPED_C_INIT + BOOK_SCRIPT)]


class WholeEvening:
    def __init__(self, server):
        self.server = server
        self.casts = []  # (item, spell, direction) of every cast

    def send_book(self):
        """The new scripts, to the last connection."""
        self.server.connections[-1].send(batch_bytes(BOOK_BATCH))
        self.server.note("book sent")

    def book_taken(self):
        """Every part of the book's batch acknowledged."""
        acks = [v for t, v in self.server.received if t == PKT_FILE and v and v[0] == ACK]
        return len(acks) >= Files.acknowledgements(BOOK_BATCH)

    def activate(self, conn, values):
        action, item, spell, direction = values[:4]
        if action != ACTION_CAST:
            return
        self.casts.append((item, spell, direction))
        conn.send(pack("%c%S", PKT_MESSAGE, f"\377o{CAST_ANSWER}"))


def whole_evening(server):
    evening(server)
    character(server)
    server.goods.pack.append(BOOK)
    scene = WholeEvening(server)
    server.whole_evening = scene
    server.on(PKT_ACTIVATE_SKILL, scene.activate)
    # The acknowledgements need no answer: the batch is sent whole.
    server.on(PKT_FILE, lambda conn, values: None)
