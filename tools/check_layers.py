#!/usr/bin/env python3
"""Rejects an include that points up the layers, or a system header in a layer not meant for it."""

import re
import sys
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)', re.M)

# Beyond the standard C++ headers. The platform layer may include anything.
LIBRARY_HEADERS = {
    "common": r"regex\.h",
    "script": r"lua\.hpp|lua\.h|lualib\.h|lauxlib\.h",
    "bindings": r"lua\.hpp|lua\.h|lualib\.h|lauxlib\.h",
    "audio": r"SDL\.h|SDL_mixer\.h",
}
STANDARD_HEADER = r"(?!filesystem$)[a-z_]+"


def is_allowed(layer, below, bracket, header):
    if bracket == '"':
        return any(header.startswith(folder + "/") for folder in [layer, *below])
    if layer == "platform" or re.fullmatch(STANDARD_HEADER, header):
        return True
    return layer in LIBRARY_HEADERS and re.fullmatch(LIBRARY_HEADERS[layer], header)


def faults():
    layers = re.findall(r"^add_layer\(([\w/]+)", (SRC / "CMakeLists.txt").read_text(), re.M)
    for height, layer in enumerate(layers):
        for path in sorted((SRC / layer).rglob("*.[ch]*")):
            for bracket, header in INCLUDE.findall(path.read_text()):
                if not is_allowed(layer, layers[:height], bracket, header):
                    yield f"{path.relative_to(SRC.parent)}: {layer} may not include {header}"


if __name__ == "__main__":
    sys.exit("\n".join(faults()) or 0)
