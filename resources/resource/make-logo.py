#!/usr/bin/env python3
"""Draws bitmap 10 of the resource library, the logo behind the splash screen and in the
about box: a record on a dark gradient, with room on the left for the texts laid over it.

Run it after changing the drawing; it rewrites logo.png beside this script. Python's
standard library only, so that anyone can regenerate the picture.
"""
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 400, 240
TOP, BOTTOM = (27, 31, 58), (58, 31, 79)
DISC_CENTRE, DISC_RADIUS = (288.0, 120.0), 96.0
LABEL_RADIUS, HOLE_RADIUS = 34.0, 4.0
DISC, GROOVE, LABEL = (17, 17, 20), (34, 34, 40), (232, 163, 60)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def coverage(edge, distance):
    """How much of a pixel at this distance from the centre lies inside radius edge."""
    return max(0.0, min(1.0, edge - distance + 0.5))


def pixel(x, y):
    colour = mix(TOP, BOTTOM, y / (HEIGHT - 1))
    d = math.hypot(x + 0.5 - DISC_CENTRE[0], y + 0.5 - DISC_CENTRE[1])
    disc = DISC
    if LABEL_RADIUS + 4 < d < DISC_RADIUS - 4 and int(d) % 4 == 0:
        disc = GROOVE
    # A soft sheen across the disc, brightest towards the top left.
    angle = math.atan2(y - DISC_CENTRE[1], x - DISC_CENTRE[0])
    disc = mix(disc, (90, 90, 110), 0.25 * max(0.0, math.cos(2 * (angle + math.pi / 4))) ** 8)
    colour = mix(colour, disc, coverage(DISC_RADIUS, d))
    colour = mix(colour, LABEL, coverage(LABEL_RADIUS, d))
    colour = mix(colour, mix(TOP, BOTTOM, y / (HEIGHT - 1)), coverage(HOLE_RADIUS, d))
    return bytes(round(c) for c in colour)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, rows):
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    rows = [b"".join(pixel(x, y) for x in range(WIDTH)) for y in range(HEIGHT)]
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "logo.png")
    with open(target, "wb") as out:
        out.write(png(WIDTH, HEIGHT, rows))


if __name__ == "__main__":
    main()
