#!/usr/bin/env python3
"""A bus that is wrong in one way, for the start-up tests. Prints its address once it listens.

    fake_bus.py silent unix PATH    takes connections and never says a word
    fake_bus.py silent tcp          the same on a TCP port of the loopback
    fake_bus.py no-hello unix PATH  answers the handshake, never the Hello that follows
    fake_bus.py auth-once unix PATH answers the first handshake only; silent after it
"""
import os
import selectors
import socket
import sys

GUID = b"0123456789abcdef0123456789abcdef"


def listener(kind, path):
    if kind == "tcp":
        server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        server.bind(("127.0.0.1", 0))
        address = "tcp:host=127.0.0.1,port=%d" % server.getsockname()[1]
    else:
        if os.path.exists(path):
            os.unlink(path)
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.bind(path)
        address = "unix:path=" + path
    server.listen(64)
    return server, address


def main():
    mode, kind = sys.argv[1], sys.argv[2]
    server, address = listener(kind, sys.argv[3] if len(sys.argv) > 3 else "")
    print(address, flush=True)
    watch = selectors.DefaultSelector()
    watch.register(server, selectors.EVENT_READ)
    handshakes = 0
    talks = {}  # connection -> bytes heard so far, while it is still in the handshake
    while True:
        for key, _ in watch.select():
            if key.fileobj is server:
                connection, _ = server.accept()
                answers = mode == "no-hello" or (mode == "auth-once" and handshakes == 0)
                handshakes += 1
                watch.register(connection, selectors.EVENT_READ)
                if answers:
                    talks[connection] = b""
                continue
            connection = key.fileobj
            data = connection.recv(4096)
            if not data:
                watch.unregister(connection)
                connection.close()
                talks.pop(connection, None)
                continue
            if connection not in talks:
                continue  # silent: everything heard is dropped
            talks[connection] += data
            while b"\r\n" in talks.get(connection, b""):
                line, rest = talks[connection].split(b"\r\n", 1)
                talks[connection] = rest
                line = line.lstrip(b"\0")
                if line.startswith(b"AUTH"):
                    connection.sendall(b"OK " + GUID + b"\r\n")
                elif line.startswith(b"NEGOTIATE_UNIX_FD"):
                    connection.sendall(b"AGREE_UNIX_FD\r\n")
                elif line.startswith(b"BEGIN"):
                    del talks[connection]  # what follows is Hello, never answered
                    break


if __name__ == "__main__":
    main()
