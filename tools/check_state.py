#!/usr/bin/env python3
"""Rejects a mutable variable at namespace scope in src/ that is not a subject's state home.

A subject's shared state lives in one struct `<Subject>State` with default member initialisers
and one variable `<subject>_state` of that type, reset by assigning `{}`; a file's own lasting
state does the same in its .cpp. Anything else that is mutable and outlives a call must be named
in EXCEPTIONS below with the reason it cannot be a value.

Reads the compiler's view of every source file (through libclang, function bodies skipped) using
the flags of build/release/compile_commands.json. `--list` prints every mutable variable found,
homes included, one `file:line name` a line, and fails on nothing.
"""

import argparse
import json
import os
import re
import shlex
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

try:
    import clang.cindex as cindex
except ImportError:  # Debian's bindings live beside the system interpreter, not a private one.
    sys.path.append("/usr/lib/python3/dist-packages")
    import clang.cindex as cindex

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "src"

NOT_YET_MOVED = "not yet moved"

# Mutable state that stays outside a home on purpose: "path::qualified name" and why.
EXCEPTIONS = {
    "src/platform/clock.cpp::platform::(anonymous)::manual_time": "an atomic: the stopped clock that tests set is read from every thread",
    "src/platform/end_signals.cpp::platform::(anonymous)::arrived": "an atomic that the signal handler stores",
    "src/platform/files.cpp::platform::(anonymous)::folder_names": "a cache of folder listings behind its own mutex, kept true by every change the program makes",
    "src/platform/files.cpp::platform::(anonymous)::latest_error": "thread_local, as errno is: each thread's latest failure",
    "src/platform/socket.cpp::platform::(anonymous)::watched_descriptor": "the open window's connection; only closing the window ends it",
    "src/platform/window.cpp::platform::(anonymous)::video_on": "whether the window system's video is open; only closing it ends it",
    # Not yet moved into a home; each entry goes when its subject gets one.
    "src/audio/engine.cpp::(anonymous)::cache_thread": NOT_YET_MOVED,
    "src/audio/engine.cpp::(anonymous)::close_registered": NOT_YET_MOVED,
    "src/audio/engine.cpp::(anonymous)::layer_open": NOT_YET_MOVED,
    "src/audio/engine.cpp::(anonymous)::music_inner_lock": NOT_YET_MOVED,
    "src/audio/engine.cpp::(anonymous)::music_outer_lock": NOT_YET_MOVED,
    "src/audio/engine.cpp::(anonymous)::no_device": NOT_YET_MOVED,
    "src/audio/engine.cpp::(anonymous)::sample_inner_lock": NOT_YET_MOVED,
    "src/audio/engine.cpp::(anonymous)::sample_outer_lock": NOT_YET_MOVED,
    "src/audio/music.cpp::(anonymous)::deferred_reports": NOT_YET_MOVED,
    "src/audio/music.cpp::(anonymous)::generator": NOT_YET_MOVED,
    "src/audio/music.cpp::(anonymous)::halting": NOT_YET_MOVED,
    "src/audio/music.cpp::(anonymous)::main_thread": NOT_YET_MOVED,
    "src/audio/music.cpp::(anonymous)::random_lock": NOT_YET_MOVED,
    "src/audio/music.cpp::(anonymous)::report_lock": NOT_YET_MOVED,
    "src/audio/names.cpp::(anonymous)::known_names": NOT_YET_MOVED,
    "src/audio/names.cpp::event_names": NOT_YET_MOVED,
    "src/audio/playback.h::allocated_channels": NOT_YET_MOVED,
    "src/audio/playback.h::ambient_applied_volume": NOT_YET_MOVED,
    "src/audio/playback.h::ambient_channel": NOT_YET_MOVED,
    "src/audio/playback.h::ambient_event": NOT_YET_MOVED,
    "src/audio/playback.h::channel_event": NOT_YET_MOVED,
    "src/audio/playback.h::channel_player": NOT_YET_MOVED,
    "src/audio/playback.h::channel_restores_volume": NOT_YET_MOVED,
    "src/audio/playback.h::channel_type": NOT_YET_MOVED,
    "src/audio/playback.h::channel_volume": NOT_YET_MOVED,
    "src/audio/playback.h::current_music": NOT_YET_MOVED,
    "src/audio/playback.h::current_song": NOT_YET_MOVED,
    "src/audio/playback.h::jukebox_event": NOT_YET_MOVED,
    "src/audio/playback.h::jukebox_queued": NOT_YET_MOVED,
    "src/audio/playback.h::music_request_volume": NOT_YET_MOVED,
    "src/audio/playback.h::queued_music": NOT_YET_MOVED,
    "src/audio/playback.h::queued_song": NOT_YET_MOVED,
    "src/audio/playback.h::weather_applied_volume": NOT_YET_MOVED,
    "src/audio/playback.h::weather_channel": NOT_YET_MOVED,
    "src/audio/playback.h::weather_event": NOT_YET_MOVED,
    "src/audio/playback.h::weather_request_volume": NOT_YET_MOVED,
    "src/audio/tables.h::music_events": NOT_YET_MOVED,
    "src/audio/tables.h::music_pack_dir": NOT_YET_MOVED,
    "src/audio/tables.h::sound_events": NOT_YET_MOVED,
    "src/audio/tables.h::sound_pack_dir": NOT_YET_MOVED,
    "src/audio/volume.cpp::(anonymous)::shared": NOT_YET_MOVED,
    "src/bindings/usertypes.cpp::bind::(anonymous)::usertypes_key": NOT_YET_MOVED,
    "src/frontend/win/fonts.cpp::(anonymous)::loaded_fonts": NOT_YET_MOVED,
    "src/net/connection.h::class_table": NOT_YET_MOVED,
    "src/net/connection.h::death_screen_active": NOT_YET_MOVED,
    "src/net/connection.h::map_char_width": NOT_YET_MOVED,
    "src/net/connection.h::net_connected": NOT_YET_MOVED,
    "src/net/connection.h::race_table": NOT_YET_MOVED,
    "src/net/connection.h::server_dumps_written": NOT_YET_MOVED,
    "src/net/connection.h::server_setup": NOT_YET_MOVED,
    "src/net/connection.h::trait_table": NOT_YET_MOVED,
    "src/net/net_hooks.h::net_hooks": NOT_YET_MOVED,
    "src/screens/weather_palette.cpp::weather_palette": NOT_YET_MOVED,
    "src/script/debug_library.cpp::(anonymous)::call_hook_key": NOT_YET_MOVED,
    "src/script/debug_library.cpp::(anonymous)::entry_hooks_key": NOT_YET_MOVED,
    "src/script/debug_library.cpp::(anonymous)::line_hook_key": NOT_YET_MOVED,
    "src/script/interpreter.cpp::(anonymous)::rebuild_followers": NOT_YET_MOVED,
    "src/script/interpreter.h::lua_initialised": NOT_YET_MOVED,
    "src/script/interpreter.h::lua_opened": NOT_YET_MOVED,
    "src/script/interpreter.h::lua_rebuild_pending": NOT_YET_MOVED,
    "src/script/interpreter.h::lua_state": NOT_YET_MOVED,
    "src/script/runtime.cpp::(anonymous)::globals_key": NOT_YET_MOVED,
    "src/script/runtime.cpp::(anonymous)::helpers_key": NOT_YET_MOVED,
    "src/script/runtime.cpp::(anonymous)::library_hidden": NOT_YET_MOVED,
    "src/script/runtime.cpp::(anonymous)::main_functions_key": NOT_YET_MOVED,
    "src/script/script_calls.cpp::(anonymous)::lua_item_tester_name": NOT_YET_MOVED,
    "src/script/script_calls.cpp::(anonymous)::lua_out_file": NOT_YET_MOVED,
    "src/script/tags.cpp::(anonymous)::cache_key": NOT_YET_MOVED,
    "src/script/tags.cpp::(anonymous)::global_tm_key": NOT_YET_MOVED,
    "src/script/tags.cpp::(anonymous)::last_tag_key": NOT_YET_MOVED,
    "src/script/tags.cpp::(anonymous)::metas_key": NOT_YET_MOVED,
    "src/script/tags.cpp::(anonymous)::tag_field_key": NOT_YET_MOVED,
    "src/script/tags.cpp::(anonymous)::tags_key": NOT_YET_MOVED,
    "src/ui/clipboard.cpp::clipboard": NOT_YET_MOVED,
    "src/ui/clipboard.h::last_clipboard_text": NOT_YET_MOVED,
}

SCOPES = {cindex.CursorKind.NAMESPACE, cindex.CursorKind.LINKAGE_SPEC, cindex.CursorKind.UNEXPOSED_DECL}
REFERENCES = {cindex.TypeKind.LVALUEREFERENCE, cindex.TypeKind.RVALUEREFERENCE}


def is_mutable(type_):
    type_ = type_.get_canonical()
    # An array of constants reports itself const; its element type, oddly, does not.
    return type_.kind not in REFERENCES and not type_.is_const_qualified()


def snake(name):
    return re.sub(r"(?<!^)(?=[A-Z])", "_", name).lower()


def is_home(cursor):
    """`FooBarState foo_bar_state;`: the one variable of a subject's state struct."""
    declaration = cursor.type.get_canonical().get_declaration()
    if declaration.kind not in (cindex.CursorKind.STRUCT_DECL, cindex.CursorKind.CLASS_DECL):
        return False
    type_name = declaration.spelling
    return type_name.endswith("State") and cursor.spelling == snake(type_name)


def qualified(cursor):
    names = []
    while cursor is not None and cursor.kind != cindex.CursorKind.TRANSLATION_UNIT:
        if cursor.spelling:
            names.append(cursor.spelling)
        elif cursor.kind == cindex.CursorKind.NAMESPACE:
            names.append("(anonymous)")
        cursor = cursor.semantic_parent
    return "::".join(reversed(names))


def variables(cursor):
    for child in cursor.get_children():
        if child.kind in SCOPES:
            yield from variables(child)
        elif child.kind == cindex.CursorKind.VAR_DECL:
            yield child


def compile_flags(entry):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    flags, skip = [], False
    for word in words[1:]:
        if skip:
            skip = False
        elif word in ("-o", "-c"):
            skip = word == "-o"
        elif word == entry["file"] or word.startswith("-W") or word.startswith("-O"):
            pass
        else:
            flags.append(word)
    return flags


def scan(job):
    path, flags, directory = job
    os.chdir(directory)
    unit = cindex.Index.create().parse(
        path, args=flags, options=cindex.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES
    )
    errors = [
        str(d) for d in unit.diagnostics if d.severity >= cindex.Diagnostic.Error
    ]
    found = []
    for cursor in variables(unit.cursor):
        file = cursor.location.file
        if file is None or not cursor.is_definition():
            continue
        where = Path(os.path.realpath(file.name))
        if not where.is_relative_to(SRC) or not is_mutable(cursor.type):
            continue
        found.append(
            (
                str(where.relative_to(ROOT)),
                cursor.location.line,
                qualified(cursor),
                is_home(cursor),
            )
        )
    return path, errors, found


def units(build):
    commands = build / "compile_commands.json"
    if not commands.exists():
        sys.exit(f"{commands} is missing: configure with cmake --preset release first.")
    for entry in json.loads(commands.read_text()):
        path = Path(entry["file"]).resolve()
        if path.is_relative_to(SRC) and path.suffix == ".cpp":
            yield str(path), compile_flags(entry), entry["directory"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--list", action="store_true", help="print every mutable variable")
    parser.add_argument("--build", type=Path, default=ROOT / "build" / "release")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    options = parser.parse_args()

    seen, problems = {}, []
    with ProcessPoolExecutor(options.jobs) as pool:
        for path, errors, found in pool.map(scan, units(options.build)):
            problems += [f"{path}: cannot be read: {e}" for e in errors[:3]]
            for file, line, name, home in found:
                seen.setdefault((file, name), (line, home))

    if options.list:
        for (file, name), (line, home) in sorted(seen.items(), key=lambda i: (i[0][0], i[1][0])):
            print(f"{file}:{line} {name}{' (home)' if home else ''}")
        return 0

    for (file, name), (line, home) in sorted(seen.items()):
        if not home and f"{file}::{name}" not in EXCEPTIONS:
            problems.append(
                f"{file}:{line}: {name} is mutable state outside its subject's state struct"
            )
    found_keys = {f"{file}::{name}" for file, name in seen}
    problems += [
        f"{key}: listed as an exception but no longer found; take it off the list"
        for key in EXCEPTIONS
        if key not in found_keys
    ]
    print("\n".join(problems), file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
