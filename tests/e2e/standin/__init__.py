"""A stand-in game server for end-to-end tests: loopback only, scriptable, no game rules."""

from .codec import Incomplete, Reader, pack
from .server import Character, Connection, Server, newer, older

__all__ = ["Character", "Connection", "Incomplete", "Reader", "Server", "newer", "older", "pack"]
