#!/usr/bin/env python3
"""Counts the X requests that clients send, as a proxy display in front of a real one.

    bench/count_x_requests.py <proxy display number> <count file> [map file]

Listens as display :<number> (a Unix socket in /tmp/.X11-unix), forwards every connection to
the display in $DISPLAY, and writes the number of requests sent so far by all clients to the
count file twice a second. With a map file, every MapWindow request is added to it as a line
"<nanoseconds since 1970> <window id>" the moment it has been passed on: the moment a client's
window is mapped. bench/side_by_side.sh starts the programs it measures on the proxy.
File descriptors sent along (MIT-SHM) are not passed on: clients must run without shared-memory
images (QT_XCB_NO_MITSHM=1 for Qt).
"""

import os
import signal
import socket
import struct
import sys
import threading
import time


def real_socket_path():
    display = os.environ["DISPLAY"]
    number = display.split(":")[1].split(".")[0]
    return "/tmp/.X11-unix/X" + number


count = 0
count_lock = threading.Lock()
map_file = None
MAP_WINDOW = 8  # the core protocol's MapWindow request: opcode 8, then the window


def pad4(n):
    return (n + 3) & ~3


def client_to_server(client, server):
    """Forwards the client's bytes and counts its requests."""
    global count
    buffer = b""
    setup_done = False
    order = "<"
    try:
        while True:
            data = client.recv(65536)
            if not data:
                break
            server.sendall(data)
            buffer += data
            if not setup_done:
                if len(buffer) < 12:
                    continue
                order = "<" if buffer[0:1] == b"l" else ">"
                name_len, data_len = struct.unpack(order + "HH", buffer[6:10])
                setup_len = 12 + pad4(name_len) + pad4(data_len)
                if len(buffer) < setup_len:
                    continue
                buffer = buffer[setup_len:]
                setup_done = True
            requests = 0
            while len(buffer) >= 4:
                length = struct.unpack(order + "H", buffer[2:4])[0] * 4
                if length == 0:  # BIG-REQUESTS: the length follows as 32 bits
                    if len(buffer) < 8:
                        break
                    length = struct.unpack(order + "I", buffer[4:8])[0] * 4
                if length < 4 or len(buffer) < length:
                    break
                if buffer[0] == MAP_WINDOW and map_file is not None and length >= 8:
                    window = struct.unpack(order + "I", buffer[4:8])[0]
                    with count_lock:
                        map_file.write(f"{time.time_ns()} {window:#x}\n")
                        map_file.flush()
                buffer = buffer[length:]
                requests += 1
            with count_lock:
                count += requests
    except OSError:
        pass
    finally:
        for s in (client, server):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def server_to_client(server, client):
    try:
        while True:
            data = server.recv(65536)
            if not data:
                break
            client.sendall(data)
    except OSError:
        pass


def writer(path):
    while True:
        with count_lock:
            value = count
        tmp = path + ".tmp"
        with open(tmp, "w") as f:
            f.write(f"{value}\n")
        os.replace(tmp, path)
        time.sleep(0.5)


def main():
    global map_file
    number, path = sys.argv[1], sys.argv[2]
    if len(sys.argv) > 3:
        map_file = open(sys.argv[3], "a", encoding="ascii")
    listen_path = "/tmp/.X11-unix/X" + number
    if os.path.exists(listen_path):
        os.unlink(listen_path)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(listen_path)
    listener.listen(16)
    # Ended by a signal, the proxy takes its socket away with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    threading.Thread(target=writer, args=(path,), daemon=True).start()
    target = real_socket_path()
    try:
        while True:
            client, _ = listener.accept()
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(target)
            threading.Thread(target=client_to_server, args=(client, server), daemon=True).start()
            threading.Thread(target=server_to_client, args=(server, client), daemon=True).start()
    finally:
        os.unlink(listen_path)


if __name__ == "__main__":
    main()
