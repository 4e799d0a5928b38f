"""The stand-in server's codec and exchanges, spoken to by a small client written here."""

import socket

import pytest

from standin import Character, Reader, Server, pack
from standin.codec import Incomplete


def test_codec_round_trips_every_conversion():
    data = pack("%c%hd%hu%d%u%s%I%S", 7, -2, 65535, -3, 4000000000, "a", "b" * 200, "c")
    assert data[:3] == bytes([7, 0xFF, 0xFE])
    assert Reader(data).scan("%c%hd%hu%d%u%s%I%S") == [7, -2, 65535, -3, 4000000000, "a", "b" * 159, "c"]


def test_codec_tells_an_incomplete_packet():
    with pytest.raises(Incomplete):
        Reader(pack("%s", "abc")[:-1]).scan("%s")


def contact(sock, account="Tester"):
    sock.sendall(pack("%u%s%hu%c%s%s%hu", 12345, "PLAYER", 1, 255, account, "host", 0xFFFF)
                 + pack("%d%d%d%d%d%d", 4, 9, 1, 0, 0, 1000001))


def read_exact(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        assert chunk, "the server closed"
        data += chunk
    return data


@pytest.mark.parametrize("byte_by_byte", [False, True])
def test_login_reaches_the_overview(byte_by_byte):
    server = Server(version=(4, 7, 3, 0, 0, 0), byte_by_byte=byte_by_byte, characters=[Character("Alf", 5)])
    port = server.start()
    try:
        with socket.create_connection(("127.0.0.1", port)) as sock:
            contact(sock)
            assert Reader(read_exact(sock, 34)).scan("%c%c%d%d%d%d%d%d%d%d")[6:] == [4, 7, 3, 0, 0, 0][2:]
            sock.sendall(pack("%c%s%s%s", 1, "PLAYER", "Tester", "secret"))
            assert read_exact(sock, 8)[:3] == bytes([2, 1, 122])
            assert server.wait_for(lambda: "setup" in server.reached)
            assert server.verify["password"] == "secret"
    finally:
        server.stop()
