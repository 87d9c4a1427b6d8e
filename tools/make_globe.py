#!/usr/bin/env python3
"""Draws the turning globe of the About window and writes it as an animated GIF.

    tools/make_globe.py [--out resources/bolamundo.gif] [--preview DIR] [--icons DIR]

The globe is drawn with the standard library only: an orthographic view of a sphere with a
few made-up continents, polar caps, meridians and parallels, lit from the upper left. Each
frame turns it a little further; the frames loop for ever. The GIF (LZW included) is written
here as well. With --preview, every frame and a sheet of all of them are also written as PNG
pictures into DIR, to look at or to compare with what a GIF reader makes of the file.
With --icons, the first frame is drawn again as the program's icon for the desktop's icon
theme: smooth PNG pictures at every size the theme uses, and a scalable SVG one (its coasts
traced from the same continents), into DIR as zarvela-<size>.png and zarvela.svg.
"""

import argparse
import math
from collections import defaultdict
import struct
import zlib
from pathlib import Path

# The picture viewer of the About window grows 4 pixels larger than its picture: at 61 × 53
# the viewer keeps exactly its place on the window.
WIDTH = 61
HEIGHT = 53
FRAMES = 16
DELAY_CENTISECONDS = 9
RADIUS = 25.5
CENTRE_X = WIDTH / 2
CENTRE_Y = HEIGHT / 2
TILT = math.radians(20)  # the axis leans to the right
NOD = math.radians(18)  # and its north end towards the viewer
SHADES = 6

TRANSPARENT = 0
OUTLINE = 1

# Base colours of each surface; the shades run from dark to light.
SURFACES = {
    "ocean": ((18, 52, 128), (88, 160, 232)),
    "land": ((34, 88, 30), (128, 200, 84)),
    "ice": ((150, 160, 178), (250, 252, 255)),
    "grid": ((96, 128, 168), (214, 232, 250)),
}
SURFACE_ORDER = ("ocean", "land", "ice", "grid")

# Continents: clusters of soft blobs (longitude, latitude, reach, all in degrees).
CONTINENTS = [
    [(-100, 45, 28), (-88, 28, 20), (-118, 58, 24), (-78, 12, 10)],  # north-west landmass
    [(-60, -10, 24), (-64, -30, 17), (-70, -48, 10)],  # its southern partner
    [(15, 48, 20), (42, 52, 26), (82, 50, 30), (104, 34, 20), (72, 24, 13)],  # the long one
    [(18, 8, 22), (25, -12, 21), (28, -30, 12)],  # the one below it
    [(135, -25, 19), (147, -18, 11)],  # an island continent
    [(168, 62, 12), (-32, 70, 13)],  # northern islands
]


def palette():
    colours = [(0, 0, 0), (20, 30, 60)]
    for name in SURFACE_ORDER:
        dark, light = SURFACES[name]
        for level in range(SHADES):
            t = level / (SHADES - 1)
            colours.append(tuple(round(d + (l - d) * t) for d, l in zip(dark, light)))
    while len(colours) < 32:
        colours.append((255, 255, 255))
    return colours


def surface_index(name, shade):
    return 2 + SURFACE_ORDER.index(name) * SHADES + shade


def angular_distance(lon1, lat1, lon2, lat2):
    cos_d = math.sin(lat1) * math.sin(lat2) + math.cos(lat1) * math.cos(lat2) * math.cos(
        lon1 - lon2
    )
    return math.acos(max(-1.0, min(1.0, cos_d)))


def land_field(lon, lat):
    """Above zero on land, below it at sea; the coast is where it crosses zero."""
    field = 0.0
    for continent in CONTINENTS:
        for blob_lon, blob_lat, reach in continent:
            d = angular_distance(lon, lat, math.radians(blob_lon), math.radians(blob_lat))
            field += math.exp(-((d / math.radians(reach)) ** 2))
    # A ragged coast rather than round blobs.
    field += 0.12 * math.sin(7 * lon + 2 * lat) * math.cos(5 * lat - lon)
    return field - 0.55


def is_land(lon, lat):
    return land_field(lon, lat) > 0


def on_grid(lon, lat, width):
    step = math.radians(30)
    meridian = abs(((lon + step / 2) % step) - step / 2) * math.cos(lat)
    parallel = abs(((lat + step / 2) % step) - step / 2)
    return min(meridian, parallel) < width and abs(lat) < math.radians(80)


def globe_point(x, y, z, turn):
    """Longitude and latitude of the point seen at (x, y, z) of the unit sphere."""
    # Undo the axis' lean, then its nod, to find the point on the globe.
    wx = x * math.cos(TILT) - y * math.sin(TILT)
    wy = x * math.sin(TILT) + y * math.cos(TILT)
    wy, wz = wy * math.cos(NOD) + z * math.sin(NOD), z * math.cos(NOD) - wy * math.sin(NOD)
    lat = math.asin(max(-1.0, min(1.0, wy)))
    lon = math.atan2(wx, wz) + turn
    lon = (lon + math.pi) % (2 * math.pi) - math.pi
    return lon, lat


def draw_frame(turn):
    light = (-0.55, 0.6, 0.58)
    norm = math.sqrt(sum(c * c for c in light))
    light = tuple(c / norm for c in light)
    pixels = bytearray(WIDTH * HEIGHT)
    for py in range(HEIGHT):
        for px in range(WIDTH):
            x = (px + 0.5 - CENTRE_X) / RADIUS
            y = (CENTRE_Y - (py + 0.5)) / RADIUS
            r2 = x * x + y * y
            if r2 > 1.0:
                continue
            if r2 > (1 - 1.3 / RADIUS) ** 2:
                pixels[py * WIDTH + px] = OUTLINE
                continue
            z = math.sqrt(1.0 - r2)
            lon, lat = globe_point(x, y, z, turn)
            lit = max(0.0, x * light[0] + y * light[1] + z * light[2])
            shade = min(SHADES - 1, int((0.2 + 0.8 * lit) * SHADES))
            if abs(lat) > math.radians(72):
                surface = "ice"
            elif on_grid(lon, lat, 0.017 / max(z, 0.5)):
                surface = "grid"
            elif is_land(lon, lat):
                surface = "land"
            else:
                surface = "ocean"
            pixels[py * WIDTH + px] = surface_index(surface, shade)
    return pixels


def lzw_encode(indices, min_code_size):
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def emit(code, size):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += size
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def fresh_table():
        return {(None, i): i for i in range(clear)}

    table = fresh_table()
    code_size = min_code_size + 1
    next_code = end + 1
    emit(clear, code_size)
    current = indices[0]
    for value in indices[1:]:
        key = (current, value)
        if key in table:
            current = table[key]
            continue
        emit(current, code_size)
        table[key] = next_code
        next_code += 1
        # The reader adds its entries one code behind us, so it widens its codes when our
        # next free code has passed the current width.
        if next_code > (1 << code_size) and code_size < 12:
            code_size += 1
        if next_code == 4096:
            emit(clear, code_size)
            table = fresh_table()
            code_size = min_code_size + 1
            next_code = end + 1
        current = value
    emit(current, code_size)
    emit(end, code_size)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def sub_blocks(data):
    blocks = bytearray()
    for start in range(0, len(data), 255):
        chunk = data[start : start + 255]
        blocks.append(len(chunk))
        blocks += chunk
    blocks.append(0)
    return bytes(blocks)


def write_gif(path, frames, colours):
    min_code_size = 5  # 32 colours
    gif = bytearray(b"GIF89a")
    # Global colour table of 2^(4+1) entries, 8 bits per primary.
    gif += struct.pack("<HHBBB", WIDTH, HEIGHT, 0x80 | 0x70 | 0x04, TRANSPARENT, 0)
    for colour in colours:
        gif += bytes(colour)
    gif += b"\x21\xff\x0bNETSCAPE2.0\x03\x01" + struct.pack("<H", 0) + b"\x00"  # loop
    for pixels in frames:
        # Restore to background after each frame; index 0 is transparent.
        gif += b"\x21\xf9\x04" + struct.pack("<BHB", (2 << 2) | 1, DELAY_CENTISECONDS, 0)
        gif += b"\x00"
        gif += b"\x2c" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
        gif.append(min_code_size)
        gif += sub_blocks(lzw_encode(pixels, min_code_size))
    gif += b"\x3b"
    Path(path).write_bytes(bytes(gif))


def write_png(path, width, height, rgba_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def rgba(index, colours):
    if index == TRANSPARENT:
        return (0, 0, 0, 0)
    return colours[index] + (255,)


def write_previews(folder, frames, colours):
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    for number, pixels in enumerate(frames):
        rows = []
        for y in range(HEIGHT):
            row = bytearray()
            for x in range(WIDTH):
                row += bytes(rgba(pixels[y * WIDTH + x], colours))
            rows.append(row)
        write_png(folder / f"frame_{number:02d}.png", WIDTH, HEIGHT, rows)

    # All frames side by side, four times as large, on the About window's back colour.
    scale, columns = 4, 4
    lines = (len(frames) + columns - 1) // columns
    width, height = WIDTH * scale * columns, HEIGHT * scale * lines
    back = (255, 238, 233, 255)
    rows = [bytearray(bytes(back) * width) for _ in range(height)]
    for number, pixels in enumerate(frames):
        left = (number % columns) * WIDTH * scale
        top = (number // columns) * HEIGHT * scale
        for y in range(HEIGHT * scale):
            for x in range(WIDTH * scale):
                index = pixels[(y // scale) * WIDTH + x // scale]
                if index != TRANSPARENT:
                    at = (left + x) * 4
                    rows[top + y][at : at + 4] = bytes(rgba(index, colours))
    write_png(folder / "sheet.png", width, height, rows)

# ---- the desktop's icons --------------------------------------------------------------------

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
OUTLINE_RGB = (20, 30, 60)
LIGHT = (-0.55, 0.6, 0.58)


def lit_colour(surface, x, y, z):
    norm = math.sqrt(sum(c * c for c in LIGHT))
    lit = max(0.0, (x * LIGHT[0] + y * LIGHT[1] + z * LIGHT[2]) / norm)
    t = 0.2 + 0.8 * lit
    dark, light = SURFACES[surface]
    return tuple(d + (l - d) * t for d, l in zip(dark, light))


def icon_colour(x, y, outline, grid):
    """The colour at (x, y) of the unit disk, or None outside it."""
    r2 = x * x + y * y
    if r2 > 1.0:
        return None
    if r2 > (1 - outline) ** 2:
        return OUTLINE_RGB
    z = math.sqrt(1.0 - r2)
    lon, lat = globe_point(x, y, z, 0.0)
    if abs(lat) > math.radians(72):
        surface = "ice"
    elif on_grid(lon, lat, grid / max(z, 0.5)):
        surface = "grid"
    elif is_land(lon, lat):
        surface = "land"
    else:
        surface = "ocean"
    return lit_colour(surface, x, y, z)


def draw_icon(size):
    """The globe filling a square of `size` pixels, smoothed by sampling each pixel often."""
    samples = 4 if size <= 64 else 2
    radius = size * 0.47
    outline = max(0.9, size / 48) / radius
    # The grid's lines keep the frame's width up to the frame's size, and about a pixel or
    # two beyond it.
    grid = 0.017 * min(1.0, 48 / size) ** 0.5
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples - size / 2) / radius
                    y = (size / 2 - (py + (sy + 0.5) / samples)) / radius
                    colour = icon_colour(x, y, outline, grid)
                    if colour is None:
                        continue
                    covered += 1
                    total = [t + c for t, c in zip(total, colour)]
            if not covered:
                row += bytes(4)
                continue
            row += bytes(round(t / covered) for t in total)
            row.append(round(255 * covered / samples**2))
        rows.append(row)
    return rows


def on_screen(lon, lat, turn=0.0):
    """Where a point of the globe is seen: (x, y, z), z below zero on the far side."""
    lon -= turn
    wx, wy, wz = math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon)
    wy1 = wy * math.cos(NOD) - wz * math.sin(NOD)
    z = wy * math.sin(NOD) + wz * math.cos(NOD)
    x = wx * math.cos(TILT) + wy1 * math.sin(TILT)
    y = -wx * math.sin(TILT) + wy1 * math.cos(TILT)
    return x, y, z


def contours(value, cells, low, high):
    """Closed outlines where value(x, y) crosses zero, by marching squares over the square."""
    step = (high - low) / cells
    grid = [[value(low + i * step, low + j * step) for i in range(cells + 1)]
            for j in range(cells + 1)]

    def crossing(edge):
        kind, i, j = edge
        a = grid[j][i]
        b = grid[j][i + 1] if kind == "h" else grid[j + 1][i]
        t = a / (a - b)
        if kind == "h":
            return low + (i + t) * step, low + j * step
        return low + i * step, low + (j + t) * step

    links = defaultdict(list)
    for j in range(cells):
        for i in range(cells):
            inside = [grid[j][i] > 0, grid[j][i + 1] > 0, grid[j + 1][i + 1] > 0,
                      grid[j + 1][i] > 0]
            edges = [("h", i, j), ("v", i + 1, j), ("h", i, j + 1), ("v", i, j)]
            cut = [k for k in range(4) if inside[k] != inside[(k + 1) % 4]]
            if len(cut) == 2:
                pairs = [(cut[0], cut[1])]
            elif len(cut) == 4:
                centre = sum(grid[j + dj][i + di] for dj in (0, 1) for di in (0, 1)) > 0
                pairs = [(0, 1), (2, 3)] if centre == inside[0] else [(3, 0), (1, 2)]
            else:
                pairs = []
            for a, b in pairs:
                links[edges[a]].append(edges[b])
                links[edges[b]].append(edges[a])

    outlines, seen = [], set()
    for start in links:
        if start in seen:
            continue
        outline, edge, previous = [], start, None
        while edge not in seen:
            seen.add(edge)
            outline.append(crossing(edge))
            following = [e for e in links[edge] if e != previous and e not in seen]
            previous, edge = edge, (following[0] if following else start)
        outlines.append(outline)
    return outlines


def svg_path(outlines, centre, radius):
    parts = []
    for outline in outlines:
        points, last = [], None
        for x, y in outline:
            point = (centre + x * radius, centre - y * radius)
            if last and math.dist(point, last) < 1.2:
                continue
            points.append(point)
            last = point
        if len(points) > 2:
            parts.append("M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points) + " Z")
    return " ".join(parts)


def surface_value(field):
    """A field of the globe's surface read over the square around the disk: beyond the rim
    it keeps the rim's value (the disk is clipped there), at the square's edge it is out."""

    def value(x, y):
        r = math.hypot(x, y)
        if r > 1.04:
            return -1.0
        if r > 0.999:
            x, y = x * 0.999 / r, y * 0.999 / r
        z = math.sqrt(max(0.0, 1.0 - x * x - y * y))
        lon, lat = globe_point(x, y, z, 0.0)
        return field(lon, lat)

    return value


def grid_lines(centre, radius):
    lines = []
    step = math.radians(30)
    curves = [[(lon * step, math.radians(lat)) for lat in range(-80, 81, 2)]
              for lon in range(12)]
    curves += [[(math.radians(lon), lat * step) for lon in range(-180, 181, 3)]
               for lat in (-2, -1, 0, 1, 2)]
    for curve in curves:
        run = []
        for lon, lat in curve:
            x, y, z = on_screen(lon, lat)
            if z > 0:
                run.append((centre + x * radius, centre - y * radius))
                continue
            if len(run) > 1:
                lines.append(run)
            run = []
        if len(run) > 1:
            lines.append(run)
    return " ".join("M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in run) for run in lines)


def hex_colour(rgb):
    return "#" + "".join(f"{round(c):02x}" for c in rgb)


def draw_svg():
    size, centre, radius = 256, 128, 120
    mid = {name: hex_colour(lit_colour(name, 0, 0, 1)) for name in SURFACES}
    land = contours(surface_value(land_field), 160, -1.05, 1.05)
    ice = contours(surface_value(lambda lon, lat: abs(lat) - math.radians(72)), 160, -1.05, 1.05)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">
  <title>Zarvela</title>
  <defs>
    <clipPath id="disk"><circle cx="{centre}" cy="{centre}" r="{radius}"/></clipPath>
    <radialGradient id="light" cx="0.5" cy="0.5" r="0.5" fx="0.3" fy="0.28">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/>
      <stop offset="0.45" stop-color="#ffffff" stop-opacity="0"/>
      <stop offset="1" stop-color="#000020" stop-opacity="0.5"/>
    </radialGradient>
  </defs>
  <g clip-path="url(#disk)">
    <circle cx="{centre}" cy="{centre}" r="{radius}" fill="{mid["ocean"]}"/>
    <path fill="{mid["land"]}" fill-rule="evenodd" d="{svg_path(land, centre, radius)}"/>
    <path fill="none" stroke="{mid["grid"]}" stroke-width="2" stroke-opacity="0.8"
          d="{grid_lines(centre, radius)}"/>
    <path fill="{mid["ice"]}" fill-rule="evenodd" d="{svg_path(ice, centre, radius)}"/>
    <circle cx="{centre}" cy="{centre}" r="{radius}" fill="url(#light)"/>
  </g>
  <circle cx="{centre}" cy="{centre}" r="{radius - 1.5}" fill="none"
          stroke="{hex_colour(OUTLINE_RGB)}" stroke-width="3"/>
</svg>
"""


def write_icons(folder):
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    for size in ICON_SIZES:
        write_png(folder / f"zarvela-{size}.png", size, size, draw_icon(size))
    (folder / "zarvela.svg").write_text(draw_svg(), encoding="utf-8")



def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_out = Path(__file__).resolve().parent.parent / "resources" / "bolamundo.gif"
    parser.add_argument("--out", default=str(default_out))
    parser.add_argument("--preview", help="folder for PNG pictures of the frames")
    parser.add_argument("--icons", help="folder for the desktop's icons of the program")
    args = parser.parse_args()

    colours = palette()
    # Turning eastwards: the surface moves from left to right as seen from the front.
    frames = [draw_frame(-2 * math.pi * k / FRAMES) for k in range(FRAMES)]
    write_gif(args.out, frames, colours)
    if args.preview:
        write_previews(args.preview, frames, colours)
    if args.icons:
        write_icons(args.icons)


if __name__ == "__main__":
    main()
