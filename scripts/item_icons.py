#!/usr/bin/env python3
"""Draws the demo's item icons (content/sprites/*.png): medkit, grenade, star and rifle ammunition.

Plain shapes on a transparent ground, written with the standard library only.
Usage: scripts/item_icons.py
"""
import math
import pathlib
import struct
import zlib

SIZE = 48
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "sprites"


def write_png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, height - 1 - y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                     chunk(b"IEND", b""))


CLEAR = (0, 0, 0, 0)


def medkit(x, y):
    inside = 4 <= x < SIZE - 4 and 8 <= y < SIZE - 8
    cross = (abs(x - SIZE / 2 + 0.5) < 5 and abs(y - SIZE / 2 + 0.5) < 13) or \
            (abs(y - SIZE / 2 + 0.5) < 5 and abs(x - SIZE / 2 + 0.5) < 13)
    return (220, 30, 40, 255) if cross else (240, 240, 240, 255) if inside else CLEAR


def grenade(x, y):
    cx, cy = SIZE / 2 - 0.5, SIZE / 2 - 4.5
    if math.hypot(x - cx, y - cy) < 16:
        return (60, 95, 45, 255)
    if abs(x - cx) < 4 and cy + 14 <= y < cy + 21:
        return (120, 120, 120, 255)
    return CLEAR


def star(x, y):
    cx = cy = SIZE / 2 - 0.5
    angle = math.atan2(y - cy, x - cx) - math.pi / 2
    # Five points: the rim swings between the outer and inner radius.
    rim = 12 + 10 * abs(math.cos(2.5 * angle)) ** 3
    return (255, 210, 30, 255) if math.hypot(x - cx, y - cy) < rim else CLEAR


def rifle_ammo(x, y):
    # 12 x 32: a brass case under a copper tip.
    if not 2 <= x < 10:
        return CLEAR
    return (200, 80, 40, 255) if y >= 22 else (210, 170, 60, 255) if y >= 1 else CLEAR


for name, width, height, pixel in (("medkitIcon", SIZE, SIZE, medkit), ("grenadeIcon", SIZE, SIZE, grenade),
                                   ("starIcon", SIZE, SIZE, star), ("rifleAmmo", 12, 32, rifle_ammo)):
    write_png(OUT / f"{name}.png", width, height, pixel)
