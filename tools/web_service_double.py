#!/usr/bin/env python3
"""The maker's web service for tests of the connection test, on 127.0.0.1.

It answers every POST with the reply container the game reads: the magic
0x01020304, the payload's length and MD5, then the payload, ini text with
the master server's address (--master) and a message. It writes its port
("127.0.0.1:port", as the game's webServiceHost setting takes it) to
--port-file and ends after --lifetime seconds.
"""
import argparse
import hashlib
import http.server
import os
import struct
import sys
import threading


def container(payload):
    return struct.pack("<II", 0x01020304, len(payload)) + hashlib.md5(payload).digest() + payload


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--master", required=True, help="a.b.c.d:port")
    parser.add_argument("--lifetime", type=float, default=600.0)
    args = parser.parse_args()
    body = container(("masterServer=%s\nmessage=Welcome to the test service.\n" % args.master).encode())

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            if 0 < length <= 1 << 20:
                self.rfile.read(length)
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, form, *values):
            print(form % values, flush=True)

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    with open(args.port_file + ".part", "w") as out:
        out.write("127.0.0.1:%d\n" % server.server_address[1])
    os.replace(args.port_file + ".part", args.port_file)
    timer = threading.Timer(args.lifetime, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
