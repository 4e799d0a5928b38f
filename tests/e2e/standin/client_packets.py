"""The layouts of the packets that the client sends while playing, so that the stand-in server can
find where each one ends. A layout may depend on the server's version."""

from .versions import newer, older

# Type: format after the type byte, or a function of the version giving it.
LAYOUTS = {
    4: "",  # quit
    13: "",  # keepalive
    46: "%S",
    61: "%hd", 62: "%hd%hd", 63: "%hd%s", 65: "%d", 66: "%hd%hd", 68: "%hd", 69: "%c",
    70: "%c", 71: "%c", 72: "%c", 73: "%hd%c", 74: "%hd%hd", 75: "%c", 76: "", 77: "%hd%hd",
    78: lambda v: "%hd" if newer(v, (4, 4, 9, 3, 0, 0)) else "%c",
    79: "%hd%hd", 80: "%c", 82: "%hd", 83: "%hd", 84: "", 85: "%hd", 86: "%hd", 87: "%c%hd",
    88: "%hd", 89: "%hd", 90: "%hd", 91: "%hd%s", 92: "%hd", 93: "%hd", 94: "%c", 95: "%c",
    96: "%hd", 97: "%hd", 98: "%c", 99: "%c", 100: "", 103: "%c", 105: "", 106: "",
    107: "%hd%hd", 108: "", 109: "", 110: "%d", 111: "%c", 112: "", 113: "%hd",
    114: lambda v: "%c%c" if newer(v, (4, 4, 2, 3, 0, 0)) else "",
    115: "%c",
    116: lambda v: "%c" * option_count(v),
    117: "%hd", 118: "%hd%s", 120: "%hd%s", 123: "", 125: "", 126: "%hd%c", 127: "%hd%c",
    128: "%d%c", 131: "%d%d", 132: "%d%d%s", 135: "%hd",
    144: lambda v: visual_maps_layout(v, full=True),
    151: "%hd", 152: "%c", 153: "%hd%s", 155: "%c%hd%hd%c%hd%hd", 156: "%c",
    159: "%hd%hd%hd%hd%d", 166: "%c%d%d%d%S", 167: "", 168: "", 169: "", 170: "%hd", 171: "",
    178: "%d", 179: "", 180: "%s%s", 182: "%hd", 184: "%d%c", 185: "%d%d", 186: "%d%s",
    187: "%d%d", 193: "", 194: "", 195: "%hd%hd", 202: "", 204: "%hd", 205: "%hd%hd",
    207: lambda v: "%s%s%d" if newer(v, (4, 9, 1, 0, 0, 0)) else "%s%s",
    208: "%hd%s%s", 210: "%c", 211: "%d%d",
    64: lambda v: "%c%d%s" if newer(v, (4, 7, 4, 5, 0, 0))
    else "%c%d" if newer(v, (4, 4, 7, 0, 0, 0)) else "%c%hd",
}


def option_count(v):
    if newer(v, (4, 5, 8, 1, 0, 1)):
        return 154
    return 128 if newer(v, (4, 5, 5, 0, 0, 0)) else 96


def visual_maps_layout(v, full):
    entry = "%c%c" if older(v, (4, 8, 1, 0, 0, 0)) else "%c%u"
    big = full or newer(v, (4, 6, 1, 2, 0, 0))
    return entry * (127 + 256 + (1280 if big else 1024) + (1280 if big else 1152))


def layout(packet_type, version):
    found = LAYOUTS.get(packet_type)
    return found(version) if callable(found) else found


def play_layout(v):
    """The play packet after its type byte."""
    if not older(v, (4, 8, 1, 2, 0, 0)):
        birth = "%hd" * 7 + "%s%s"
    elif newer(v, (4, 4, 5, 10, 0, 0)):
        birth = "%hd" * 6
    else:
        birth = "%hd" * 3
    screen = "%d%d" if newer(v, (4, 4, 9, 1, 0, 1)) else ""
    return birth + "%hd" * 6 + "%c" * option_count(v) + screen + visual_maps_layout(v, full=False)
