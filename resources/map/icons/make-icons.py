#!/usr/bin/env python3
"""Draws the map icons of the program's Map folder as small transparent GIF files.

Run it in this folder to make the files again; the build copies them next to the program.
Target icons point north: the map turns them by the target's heading.
"""
import math
import struct

SIZE = 24


def lzw_uncompressed(indices, min_code_size):
    # Codes stay min_code_size + 1 bits wide: a clear code comes before the decoder's table
    # would grow past that width.
    clear = 1 << min_code_size
    end = clear + 1
    width = min_code_size + 1
    limit = (1 << width) - clear - 3
    codes = [clear]
    run = 0
    for index in indices:
        if run == limit:
            codes.append(clear)
            run = 0
        codes.append(index)
        run += 1
    codes.append(end)
    out = bytearray()
    bits = 0
    nbits = 0
    for code in codes:
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, pixels, palette):
    # palette[0] is transparent; 8 entries.
    while len(palette) < 8:
        palette.append((0, 0, 0))
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", SIZE, SIZE, 0x80 | 0x02, 0, 0)
    for r, g, b in palette[:8]:
        data += bytes((r, g, b))
    data += b"\x21\xF9\x04\x01\x00\x00\x00\x00"  # transparent colour index 0
    data += b"\x2C" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
    min_code_size = 3
    data.append(min_code_size)
    body = lzw_uncompressed([p for row in pixels for p in row], min_code_size)
    for i in range(0, len(body), 255):
        chunk = body[i:i + 255]
        data.append(len(chunk))
        data += chunk
    data += b"\x00\x3B"
    with open(path, "wb") as f:
        f.write(data)


def canvas():
    return [[0] * SIZE for _ in range(SIZE)]


def inside_polygon(x, y, points):
    crossing = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            crossing = not crossing
        j = i
    return crossing


def fill_polygon(pixels, points, colour):
    for y in range(SIZE):
        for x in range(SIZE):
            if inside_polygon(x + 0.5, y + 0.5, points):
                pixels[y][x] = colour


def ring(pixels, cx, cy, r_outer, r_inner, colour):
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if r_inner <= d <= r_outer:
                pixels[y][x] = colour


def disc(pixels, cx, cy, r, colour):
    ring(pixels, cx, cy, r, -1, colour)


ARROW = [(12, 1), (21, 22), (12, 17), (3, 22)]
ARROW_INNER = [(12, 4), (18.5, 19.5), (12, 15.5), (5.5, 19.5)]
OUTLINE = (40, 40, 40)


def target_icon(path, fill, moving, alarm):
    pixels = canvas()
    if moving:
        fill_polygon(pixels, ARROW, 1)
        fill_polygon(pixels, ARROW_INNER, 2)
    else:
        disc(pixels, 12, 12, 9, 1)
        disc(pixels, 12, 12, 7, 2)
    if alarm:
        disc(pixels, 18.5, 5.5, 4.5, 1)
        disc(pixels, 18.5, 5.5, 3.3, 3)
    write_gif(path, pixels, [(255, 255, 255), OUTLINE, fill, (230, 30, 30)])


GREEN = (40, 170, 60)
GREY = (150, 150, 150)
RED = (220, 40, 40)

target_icon("Vehicle.GIF", (40, 110, 220), True, False)
target_icon("NormalRun.GIF", GREEN, True, False)
target_icon("NormalStop.GIF", GREEN, False, False)
target_icon("AlarmRun.GIF", RED, True, True)
target_icon("AlarmStop.GIF", RED, False, True)
target_icon("InvalidRun.GIF", GREY, True, False)
target_icon("InvalidStop.GIF", GREY, False, False)
target_icon("InvalidAlarmRun.GIF", GREY, True, True)
target_icon("InvalidAlarmStop.GIF", GREY, False, True)

focus = canvas()
ring(focus, 12, 12, 11.5, 9, 1)
ring(focus, 12, 12, 6, 4, 1)
write_gif("Focus.gif", focus, [(255, 255, 255), (235, 40, 40)])

lock = canvas()
ring(lock, 12, 12, 11.5, 8.5, 1)
ring(lock, 12, 12, 10.5, 9.5, 2)
write_gif("Lock.gif", lock, [(255, 255, 255), (250, 170, 20), (120, 60, 0)])

point = canvas()
fill_polygon(point, [(12, 2), (19, 20), (12, 15), (5, 20)], 1)
write_gif("HisPoint.gif", point, [(255, 255, 255), (30, 90, 230)])


def rect(pixels, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(SIZE, y1)):
        for x in range(max(0, x0), min(SIZE, x1)):
            pixels[y][x] = colour


# Points of interest: the default flag of a type, the selected point of the rule point picker,
# and the demo's types.
def flag_icon(path, cloth):
    pixels = canvas()
    rect(pixels, 5, 2, 7, 23, 1)                              # the pole
    fill_polygon(pixels, [(7, 2), (21, 7), (7, 12)], 1)       # the cloth's outline
    fill_polygon(pixels, [(8, 4), (18.5, 7), (8, 10)], 2)     # the cloth
    rect(pixels, 3, 21, 10, 23, 1)                            # the foot
    write_gif(path, pixels, [(255, 255, 255), OUTLINE, cloth])


flag_icon("Flag.gif", (230, 40, 40))
flag_icon("Flag2.gif", (30, 160, 230))

depot = canvas()
fill_polygon(depot, [(1, 10), (12, 2), (23, 10)], 1)          # the roof
rect(depot, 3, 10, 21, 22, 1)                                 # the walls
rect(depot, 4, 11, 20, 21, 2)
rect(depot, 9, 14, 15, 22, 1)                                 # the gate
write_gif("Depot.gif", depot, [(255, 255, 255), OUTLINE, (200, 150, 60)])

parking = canvas()
rect(parking, 2, 2, 22, 22, 1)
rect(parking, 3, 3, 21, 21, 2)
rect(parking, 8, 6, 11, 19, 3)                                # the letter P: its stem,
rect(parking, 11, 6, 15, 8, 3)                                # its bowl
rect(parking, 11, 11, 15, 13, 3)
rect(parking, 14, 7, 17, 12, 3)
write_gif("Parking.gif", parking, [(255, 255, 255), OUTLINE, (40, 90, 200), (255, 255, 255)])

fuel = canvas()
rect(fuel, 4, 3, 15, 22, 1)                                   # the pump
rect(fuel, 5, 4, 14, 21, 2)
rect(fuel, 6, 5, 13, 10, 3)                                   # its window
rect(fuel, 2, 21, 17, 23, 1)                                  # the foot
rect(fuel, 15, 8, 18, 10, 1)                                  # the hose
rect(fuel, 17, 8, 19, 18, 1)
write_gif("Fuel.gif", fuel, [(255, 255, 255), OUTLINE, (40, 150, 70), (230, 240, 230)])
