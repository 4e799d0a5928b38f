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

# Mutable state that stays outside a home on purpose: "path::qualified name" and why.
EXCEPTIONS = {
    "src/platform/clock.cpp::platform::(anonymous)::manual_time": "an atomic: the stopped clock that tests set is read from every thread",
    "src/platform/end_signals.cpp::platform::(anonymous)::arrived": "an atomic that the signal handler stores",
    "src/platform/files.cpp::platform::(anonymous)::folder_names": "a cache of folder listings behind its own mutex, kept true by every change the program makes",
    "src/platform/files.cpp::platform::(anonymous)::latest_error": "thread_local, as errno is: each thread's latest failure",
    "src/platform/socket.cpp::platform::(anonymous)::watched_descriptor": "the open window's connection; only closing the window ends it",
    "src/platform/window.cpp::platform::(anonymous)::video_on": "whether the window system's video is open; only closing it ends it",
    "src/platform/watch.cpp::platform::(anonymous)::ticks": "an atomic: the watch thread counts it, the thread it watches reads it",
    "src/platform/watch.cpp::platform::(anonymous)::deadline": "an atomic: set by the watched thread, read by the watch thread",
    "src/platform/watch.cpp::platform::(anonymous)::alarm": "an atomic read in the signal handler that the watch sends",
    # The layers above: what the audio threads share and what the script watch's signal handler reads.
    "src/script/time_bound.cpp::(anonymous)::time_up": "an atomic stored by the watch's signal handler",
    "src/script/time_bound.cpp::(anonymous)::running_thread": "an atomic read by the watch's signal handler",
    "src/audio/engine.cpp::(anonymous)::cache_thread": "owned by the open audio layer and its cache thread; close_audio() frees and clears them",
    "src/audio/engine.cpp::(anonymous)::close_registered": "the exit handler is registered once a process",
    "src/audio/engine.cpp::(anonymous)::layer_open": "owned by the open audio layer and its cache thread; close_audio() frees and clears them",
    "src/audio/engine.cpp::(anonymous)::music_inner_lock": "owned by the open audio layer and its cache thread; close_audio() frees and clears them",
    "src/audio/engine.cpp::(anonymous)::music_outer_lock": "owned by the open audio layer and its cache thread; close_audio() frees and clears them",
    "src/audio/engine.cpp::(anonymous)::no_device": "owned by the open audio layer and its cache thread; close_audio() frees and clears them",
    "src/audio/engine.cpp::(anonymous)::sample_inner_lock": "owned by the open audio layer and its cache thread; close_audio() frees and clears them",
    "src/audio/engine.cpp::(anonymous)::sample_outer_lock": "owned by the open audio layer and its cache thread; close_audio() frees and clears them",
    "src/audio/music.cpp::(anonymous)::deferred_reports": "shared with the mixer's thread under its mutex",
    "src/audio/music.cpp::(anonymous)::generator": "shared with the mixer's thread under its mutex",
    "src/audio/music.cpp::(anonymous)::halting": "an atomic, shared with the mixer's thread",
    "src/audio/music.cpp::(anonymous)::main_thread": "the process's main thread, taken once at start-up",
    "src/audio/music.cpp::(anonymous)::random_lock": "a mutex cannot be assigned",
    "src/audio/music.cpp::(anonymous)::report_lock": "a mutex cannot be assigned",
    "src/audio/playback.h::ambient_channel": "atomic, shared with the mixer's thread, so it cannot be assigned; reset_playback_state() sets it",
    "src/audio/playback.h::channel_event": "atomic, shared with the mixer's thread, so it cannot be assigned; reset_playback_state() sets it",
    "src/audio/playback.h::channel_player": "atomic, shared with the mixer's thread, so it cannot be assigned; reset_playback_state() sets it",
    "src/audio/playback.h::channel_restores_volume": "atomic, shared with the mixer's thread, so it cannot be assigned; reset_playback_state() sets it",
    "src/audio/playback.h::channel_type": "atomic, shared with the mixer's thread, so it cannot be assigned; reset_playback_state() sets it",
    "src/audio/playback.h::channel_volume": "atomic, shared with the mixer's thread, so it cannot be assigned; reset_playback_state() sets it",
    "src/audio/playback.h::current_music": "atomic, shared with the mixer's thread, so it cannot be assigned; reset_playback_state() sets it",
    "src/audio/playback.h::current_song": "atomic, shared with the mixer's thread, so it cannot be assigned; reset_playback_state() sets it",
    "src/audio/playback.h::queued_music": "atomic, shared with the mixer's thread, so it cannot be assigned; reset_playback_state() sets it",
    "src/audio/playback.h::queued_song": "atomic, shared with the mixer's thread, so it cannot be assigned; reset_playback_state() sets it",
    "src/audio/playback.h::weather_channel": "atomic, shared with the mixer's thread, so it cannot be assigned; reset_playback_state() sets it",
    "src/audio/tables.h::music_events": "the events hold atomics that the cache thread reads; reset_tables_state() clears them",
    "src/audio/tables.h::sound_events": "the events hold atomics that the cache thread reads; reset_tables_state() clears them",
    "src/audio/volume.cpp::(anonymous)::shared": "atomic settings that the mixer's thread reads; published afresh from the settings",
    "src/script/runtime.cpp::(anonymous)::library_hidden": "the program's own functions that scripts may not see: the same for every interpreter, only added to",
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
