#!/usr/bin/env python3
"""Turns an X window dump (24 or 32 bits a pixel, blue first) into a PNG and checks it: not
black (unless "any" is expected), and for "navy" a tenth of the screen at least in the language selection's
background 0x001030. "sparse" asks less of a screen that shows only a few lines of text on black: a thousandth lit."""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height, bytes_per_line, colours = fields[0], fields[4], fields[5], fields[12], fields[19]
    # Xvfb packs a 24-bit screen three bytes a pixel; a 32-bit one takes four.
    step = fields[11] // 8
    if step not in (3, 4) or bytes_per_line < width * step:
        sys.exit("unexpected %d bits a pixel, %d bytes a line" % (fields[11], bytes_per_line))
    offset = header_size + colours * 12
    rows = []
    for y in range(height):
        row = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        # Blue, green, red (and a spare byte) to red, green, blue, by slices.
        rgb = bytearray(3 * width)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::step], row[1::step], row[0::step]
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main():
    source, target, expected = sys.argv[1:4]
    width, height, rows = read_xwd(source)
    write_png(target, width, height, rows)
    pixels = [row[i:i + 3] for row in rows[::4] for i in range(0, len(row), 12)]
    lit = sum(1 for p in pixels if max(p) > 24) / len(pixels)
    navy = sum(1 for p in pixels if p == b"\x00\x10\x30") / len(pixels)
    print("%s: %.1f%% lit, %.1f%% navy" % (target, 100 * lit, 100 * navy))
    if expected == "any":
        return
    if lit < (0.001 if expected == "sparse" else 0.01):
        sys.exit(1)
    if expected == "navy" and navy < 0.1:
        sys.exit(1)


main()
