"""Runs the stand-in server until it is stopped. From tests/e2e:

    python3 -m standin [--port N] [--port-file PATH] [--version 4.9.1.0.0.0]
                       [--byte-by-byte | --byte-delay SECONDS]
                       [--scene NAME] [--character NAME]... [--report PATH]
                       [--silent | --vanish | --contact-status N | --refuse-login REASON]
"""

import argparse
import signal
import sys
import threading

from . import scenes
from .server import Character, Server
from .versions import parse


def main(argv):
    parser = argparse.ArgumentParser(prog="standin")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file")
    parser.add_argument("--version", default="4.9.1.0.0.0")
    parser.add_argument("--byte-by-byte", action="store_true")
    parser.add_argument("--byte-delay", type=float, help="byte by byte, this long apart, as a slow link")
    parser.add_argument("--scene", default="empty", choices=sorted(scenes.SCENES))
    parser.add_argument("--character", action="append", default=[])
    parser.add_argument("--silent", action="store_true", help="never answer the contact packet")
    parser.add_argument("--vanish", action="store_true", help="close after the contact packet")
    parser.add_argument("--contact-status", type=int, default=0)
    parser.add_argument("--password", help="the only password that the account takes")
    parser.add_argument("--refuse-login", help="refuse the chosen character with this reason")
    parser.add_argument("--report", help="where to keep what the client sent")
    args = parser.parse_args(argv)

    server = Server(version=parse(args.version), byte_by_byte=args.byte_by_byte or bool(args.byte_delay),
                    byte_delay=args.byte_delay or 0.0005, silent=args.silent,
                    close_after_contact=args.vanish, contact_status=args.contact_status,
                    password=args.password, refuse_login=args.refuse_login,
                    characters=[Character(name) for name in args.character], report_path=args.report)
    scenes.SCENES[args.scene](server)
    port = server.start(args.port)
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as f:
            f.write(f"{port}\n")
        import os
        os.replace(args.port_file + ".tmp", args.port_file)
    print(f"stand-in server on 127.0.0.1:{port}", flush=True)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    stop.wait()
    server.stop()


if __name__ == "__main__":
    main(sys.argv[1:])
