"""The stand-in server's own packet codec, written apart from the client's so that the two share
no mistake. Formats use the same conversions as the game protocol: %c, %hd/%hu, %d/%u/%ld/%lu and
the texts %s (80), %I (160) and %S (256 bytes); integers go most significant byte first."""

import re
import struct

TEXT_CAPS = {"s": 80, "I": 160, "S": 256}
_CONVERSION = re.compile(r"%(c|hd|hu|ld|lu|d|u|s|I|S)")


class Incomplete(Exception):
    """The bytes end inside a packet."""


def conversions(fmt):
    found = _CONVERSION.findall(fmt)
    if "".join("%" + c for c in found) != fmt:
        raise ValueError(f"bad packet format {fmt!r}")
    return found


def text_field(text, cap):
    data = text.encode("latin-1") if isinstance(text, str) else bytes(text)
    return data + b"\0" if len(data) < cap else data[:cap]


def pack(fmt, *values):
    out = bytearray()
    kinds = conversions(fmt)
    if len(kinds) != len(values):
        raise ValueError(f"{fmt!r} takes {len(kinds)} values, not {len(values)}")
    for kind, value in zip(kinds, values):
        if kind in TEXT_CAPS:
            out += text_field(value, TEXT_CAPS[kind])
        elif kind == "c":
            out += struct.pack(">B", value & 0xFF)
        elif kind in ("hd", "hu"):
            out += struct.pack(">H", value & 0xFFFF)
        else:
            out += struct.pack(">I", value & 0xFFFFFFFF)
    return bytes(out)


class Reader:
    """Reads values from a byte string; raises Incomplete when it runs out."""

    def __init__(self, data, at=0):
        self.data = data
        self.at = at

    def take(self, n):
        if self.at + n > len(self.data):
            raise Incomplete()
        chunk = self.data[self.at:self.at + n]
        self.at += n
        return chunk

    def text(self, cap):
        end = self.data.find(b"\0", self.at, self.at + cap)
        if end < 0:
            if len(self.data) - self.at < cap:
                raise Incomplete()
            chunk = self.take(cap)[:cap - 1]
        else:
            chunk = self.take(end - self.at + 1)[:-1]
        return chunk.decode("latin-1")

    def scan(self, fmt):
        values = []
        for kind in conversions(fmt):
            if kind in TEXT_CAPS:
                values.append(self.text(TEXT_CAPS[kind]))
            elif kind == "c":
                values.append(self.take(1)[0])
            elif kind == "hd":
                values.append(struct.unpack(">h", self.take(2))[0])
            elif kind == "hu":
                values.append(struct.unpack(">H", self.take(2))[0])
            elif kind in ("d", "ld"):
                values.append(struct.unpack(">i", self.take(4))[0])
            else:
                values.append(struct.unpack(">I", self.take(4))[0])
        return values
