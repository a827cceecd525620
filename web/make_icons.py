#!/usr/bin/python3
"""The page's icons: a baseball on the page's dark ground, as PNG files of
the sizes given, drawn here so that the build needs nothing more.

  make_icons.py FOLDER SIZE...   (writes FOLDER/icon-SIZE.png)
"""
import math
import struct
import sys
import zlib

GROUND = (0x1E, 0x1E, 0x1E)
BALL = (0xF4, 0xF1, 0xE8)
STITCH = (0xC8, 0x20, 0x2C)


def colour_at(x, y):
    """The colour at a point of the unit square, the ball in its middle."""
    dx, dy = x - 0.5, y - 0.5
    if dx * dx + dy * dy > 0.36 * 0.36:
        return GROUND
    # The two seams: arcs of circles whose centres lie outside the ball.
    for side in (-1, 1):
        cx = 0.5 + side * 0.56
        distance = math.hypot(x - cx, dy)
        if abs(distance - 0.40) < 0.018:
            return STITCH
    return BALL


def pixels(size, samples=3):
    rows = []
    for py in range(size):
        row = bytearray([0])  # no filter
        for px in range(size):
            total = [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    for i in range(3):
                        total[i] += c[i]
            row += bytes(t // (samples * samples) for t in total)
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(size):
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels(size), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    for size in sys.argv[2:]:
        with open(f"{sys.argv[1]}/icon-{size}.png", "wb") as out:
            out.write(png(int(size)))
