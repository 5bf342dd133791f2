#!/usr/bin/env python3
"""Draws the player's 16 x 16 tray icon: a white note on an orange disc.

Writes tray.ico in the exact 1150-byte form: ICO header, one directory entry,
a 40-byte bitmap header (height 32 for colour and mask), 32-bit BGRA pixels
bottom-up, then the 1-bit AND mask padded to 4 bytes a row.
"""
import math
import struct
import sys

SIZE = 16


def pixel(x, y):
    """RGBA of the pixel at column x, row y (top row 0)."""
    cx, cy = 7.5, 7.5
    d = math.hypot(x - cx, y - cy)
    if d > 7.6:
        return (0, 0, 0, 0)
    # Disc: orange at the top to deep red at the bottom, soft edge.
    t = y / (SIZE - 1)
    r = int(250 - 40 * t)
    g = int(160 - 110 * t)
    b = int(40 - 20 * t)
    a = 255 if d <= 7.0 else int(255 * (7.6 - d) / 0.6)
    # The note: a stem, a flag and an oval head, in white.
    note = False
    if 8 <= x <= 9 and 3 <= y <= 10:
        note = True            # stem
    if 10 <= x <= 11 and (y == 3 or y == 4 or (x == 10 and y == 5)):
        note = True            # flag
    if math.hypot((x - 6.5) / 1.6, (y - 11) / 1.2) <= 1.15:
        note = True            # head
    if note:
        r, g, b = 255, 255, 255
    return (r, g, b, a)


def build():
    colour = bytearray()
    mask = bytearray()
    for y in range(SIZE - 1, -1, -1):          # bottom-up rows
        bits = 0
        for x in range(SIZE):
            r, g, b, a = pixel(x, y)
            colour += bytes((b, g, r, a))
            if a == 0:
                bits |= 1 << (15 - x)
        mask += struct.pack(">H", bits) + b"\0\0"  # 16 bits, padded to 32
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    image = header + colour + mask
    ico = struct.pack("<HHH", 0, 1, 1)
    ico += struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    ico += image
    assert len(image) == 1128 and len(ico) == 1150, (len(image), len(ico))
    return ico


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "tray.ico"
    with open(out, "wb") as f:
        f.write(build())
